/*
 * Tests the LOGUI audit row that the producer-like record window writes for each addition,
 * alteration and deletion. SetUp fixes the clock and the user so each row's date, time and user
 * can be compared exactly. auditRows reads the rows back in stored order and expectRow checks the
 * fields every register row carries. Later tests show that refused, declined or failed actions
 * write no row, and that a failed audit write undoes the record write with it.
 */
#include "RecordWindowFixture.h"

#include "common/AuditRow.h"
#include "platform/controls/ControlEvents.h"

namespace vorna::test {
namespace {

class AuditRowTest : public RecordWindowFixture {
protected:
    void SetUp() override
    {
        RecordWindowFixture::SetUp();
        // Fixes the stamp: expectRow expects "05/03/2024" and "14:07", the seconds dropped.
        setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33)));
        state().session.UserIdent = 7;
    }
    // The audit rows in the order written.
    std::vector<db::Recordset> auditRows()
    {
        std::vector<db::Recordset> rows;
        // Each visited row gets its own recordset found by its INDICE, so the vector holds one
        // recordset per row in the order `log` visits them.
        db::Recordset log = mainDatabase().openRecordset("LOGUI");
        // An empty table returns an empty vector before MoveFirst is tried.
        if (log.EOF())
            return rows;
        for (log.MoveFirst(); !log.EOF(); log.MoveNext()) {
            db::Recordset one = mainDatabase().openRecordset("LOGUI");
            one.FindFirst("INDICE = " + log.field("INDICE").toString());
            rows.push_back(one);
        }
        return rows;
    }
    void expectRow(db::Recordset& r, const Variant& code, const QString& name, const QString& remarks)
    {
        // identical is used so Variant::null(), as the alteration test passes, matches only a null
        // field.
        EXPECT_TRUE(r.field("CLIENTE").identical(code)) << r.field("CLIENTE");
        EXPECT_EQ(r.field("NOME").toString(), name);
        EXPECT_EQ(r.field("REMARKS").toString(), remarks);
        EXPECT_EQ(r.field("USUARIO").toLong(), 7);
        EXPECT_EQ(r.field("DATALOGUI").toString(), "05/03/2024");
        EXPECT_EQ(r.field("HORALOGUI").toString(), "14:07");
        EXPECT_EQ(r.field("LIQUI").toString(), "S");
        // Register rows leave DOCUMENTO and APOLICE null; only document rows fill them.
        EXPECT_TRUE(r.field("DOCUMENTO").isNull());
        EXPECT_TRUE(r.field("APOLICE").isNull());
    }
};

TEST_F(AuditRowTest, AnAdditionIsLoggedWithTheCodeItsMessageShowed)
{
    // The existing producer is in branch 2, and the first new code is still 1.
    addRow("PRODUTOR", {{"CODIGO", 4}, {"FILIAL", 2}, {"NOME", "OUTRA FILIAL"}});
    auto& w = open(declareProducerLike);
    type(w.Text2, "PEDRO");
    dialogs.expectOk("Produtor Cadastrado com Codigo: 1");
    // Each message shows the new code: 1 for the first addition, then 2.
    click(w.Command3D1);
    type(w.Text2, "PAULO");
    dialogs.expectOk("Produtor Cadastrado com Codigo: 2");
    click(w.Command3D1);

    auto rows = auditRows();
    ASSERT_EQ(rows.size(), 2u);
    expectRow(rows[0], Variant(1), "PEDRO", "INCLUSAO DE PRODUTOR");
    expectRow(rows[1], Variant(2), "PAULO", "INCLUSAO DE PRODUTOR");
    // INDICE grows with each write, which is what orders rows stamped in the same minute.
    EXPECT_LT(rows[0].field("INDICE").toLong(), rows[1].field("INDICE").toLong());
    EXPECT_EQ(focused(), w.Text2);
}

TEST_F(AuditRowTest, AnAlterationIsLoggedWithWhatTheCodeAndNameBoxesHold)
{
    addRow("PRODUTOR", {{"CODIGO", 3}, {"FILIAL", 1}, {"NOME", "PEDRO"}});
    auto& w = open(declareProducerLike);
    click(w.Command3D8);
    // Command3D8 shows the stored row; saving it unchanged still logs code 3 and "PEDRO".
    click(w.Command3D1);  // nothing changed: still logged
    click(w.Command3D8);
    type(w.Text1, "");  // the code is never rewritten; the audit row takes the box
    type(w.Text2, "PEDRO LIMA");
    click(w.Command3D1);

    EXPECT_EQ(row("PRODUTOR", "CODIGO = 3").field("NOME").toString(), "PEDRO LIMA");
    auto rows = auditRows();
    ASSERT_EQ(rows.size(), 2u);
    expectRow(rows[0], Variant(3), "PEDRO", "ALTERAÇAO DE DADOS DO PRODUTOR");
    // The second row's CLIENTE is null because the code box was emptied before saving.
    expectRow(rows[1], Variant::null(), "PEDRO LIMA", "ALTERAÇAO DE DADOS DO PRODUTOR");
}

TEST_F(AuditRowTest, ADeletionIsLoggedOnlyOnceTheRowIsGone)
{
    addRow("PRODUTOR", {{"CODIGO", 3}, {"FILIAL", 1}, {"NOME", "PEDRO"}});
    auto& w = open(declareProducerLike);
    click(w.Command3D8);
    dialogs.expectNo(msg::ConfirmDeletion);
    click(w.Command3D3);
    // A declined confirmation writes no row.
    EXPECT_TRUE(auditRows().empty());

    click(w.Command3D8);
    dialogs.expectYes(msg::ConfirmDeletion);
    click(w.Command3D3);
    // The row is logged only after PRODUTOR is empty.
    EXPECT_EQ(rowCount("PRODUTOR"), 0);
    auto rows = auditRows();
    ASSERT_EQ(rows.size(), 1u);
    expectRow(rows[0], Variant(3), "PEDRO", "EXCLUSAO DE PRODUTOR");

    // A deletion that fails (the row was deleted at another workstation
    // meanwhile) says the record is not found, logs nothing and keeps the
    // record shown.
    addRow("PRODUTOR", {{"CODIGO", 4}, {"FILIAL", 1}, {"NOME", "PAULO"}});
    click(w.Command3D7);
    // The shown row is deleted directly, outside the window, before the window tries to delete it.
    findRow("PRODUTOR", "CODIGO = 4").Delete();
    dialogs.expectYes(msg::ConfirmDeletion);
    // Scripts queue in order: the confirmation first, then the not-found box.
    dialogs.expectOk(msg::ProducerNotFoundPlain);
    click(w.Command3D3);
    EXPECT_EQ(auditRows().size(), 1u);
    EXPECT_TRUE(shown());
}

TEST_F(AuditRowTest, ARefusedOrFailedActionIsNotLogged)
{
    addRow("PRODUTOR", {{"CODIGO", 3}, {"FILIAL", 1}, {"NOME", "PEDRO"}});
    auto& w = open(declareProducerLike);
    // A blank name for a new producer.
    dialogs.expectOk(msg::RequiredName);
    // A blank name is refused before anything is written.
    click(w.Command3D1);
    // A write refused by the database, and one whose rate is not a number.
    type(w.Text2, "PAULO");
    dialogs.expectOk(msg::withNumber(msg::RecordLocked, err::RecordLocked));
    {
        // The second workstation's lock lasts only for this scope, so only this save meets it.
        SecondWorkstationLock lock(pathOf("VORNA.MDB"));
        click(w.Command3D1);
    }
    // Refused: what was typed stays to save again.
    EXPECT_EQ(text(w.Text2), "PAULO");
    // "1,,5" is no number, so the save is refused naming COMISSAO with number 13.
    type(w.MaskEdBox1, "1,,5");
    dialogs.expectOk(msg::ValueNotAccepted + "COMISSAO: 13");
    click(w.Command3D1);

    EXPECT_EQ(rowCount("PRODUTOR"), 1);
    EXPECT_TRUE(auditRows().empty());
    // The failed addition's code is given to the next one.
    EXPECT_EQ(text(w.Text2), "PAULO");
    type(w.MaskEdBox1, "1,5");
    // Code 3 is stored and the refused tries stored nothing, so the next addition gets code 4.
    dialogs.expectOk("Produtor Cadastrado com Codigo: 4");
    click(w.Command3D1);
}

TEST_F(AuditRowTest, ACodeBoxThatCannotMakeAnAuditRowStopsTheActionBeforeAnythingIsStored)
{
    addRow("PRODUTOR", {{"CODIGO", 3}, {"FILIAL", 1}, {"NOME", "PEDRO"}});
    std::vector<int> reported;
    // Collects the numbers of engine errors that reach the unexpected-failure reporter.
    ui::setUnexpectedFailureReporter([&](const std::exception& e) {
        if (auto* engine = dynamic_cast<const EngineError*>(&e))
            reported.push_back(engine->number());
    });
    auto& w = open(declareProducerLike);
    click(w.Command3D8);
    // "3x" in the code box cannot become the audit row's code, so both the save and the deletion
    // stop with TypeMismatch, leaving "PEDRO" stored and no row.
    type(w.Text1, "3x");
    type(w.Text2, "OUTRO");
    click(w.Command3D1);
    dialogs.expectYes(msg::ConfirmDeletion);
    click(w.Command3D3);
    // Removes the reporter, whose lambda holds a reference to the local vector.
    ui::setUnexpectedFailureReporter({});

    EXPECT_EQ(reported, (std::vector<int>{err::TypeMismatch, err::TypeMismatch}));
    EXPECT_EQ(row("PRODUTOR", "CODIGO = 3").field("NOME").toString(), "PEDRO");
    EXPECT_TRUE(auditRows().empty());
}

TEST_F(AuditRowTest, ADocumentRowCarriesItsDocumentAndPolicy)
{
    AuditLog log(mainDatabase());
    // The entry's fields are code, name, remarks, document and policy; empty braces leave the last
    // two null.
    log.write({Variant(12), "CLIENTE X", "INCLUSÂO DE DOCUMENTO TIPO APOLICE", Variant(345), Variant("9.87.654")});
    log.write({Variant(12), "CLIENTE X", "OUTRA", {}, {}});
    auto rows = auditRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].field("DOCUMENTO").toLong(), 345);
    EXPECT_EQ(rows[0].field("APOLICE").toString(), "9.87.654");
    EXPECT_EQ(rows[0].field("REMARKS").toString(), "INCLUSÂO DE DOCUMENTO TIPO APOLICE");
    // Two rows of one minute carry the same stamp; INDICE orders them.
    EXPECT_EQ(rows[1].field("HORALOGUI").toString(), rows[0].field("HORALOGUI").toString());
    EXPECT_TRUE(rows[1].field("DOCUMENTO").isNull());
}

}  // namespace
}  // namespace vorna::test

namespace vorna::test {
namespace {

// The record and its audit row go together: when the LOGUI row cannot be
// written, the record's own write is undone too and the write-failure box says so.
TEST_F(AuditRowTest, AFailedAuditRowStoresNothingOfTheRecord)
{
    struct Case {
        const char* action;
        std::function<void(RecordTestWindow&)> act;
        const char* storedName;  // PRODUTOR's name afterwards, or none when no row
    };
    // The trigger's abort arrives as RuleViolated, shown with the record-locked wording.
    const auto expectFailureBox = [this] { dialogs.expectOk(msg::withNumber(msg::RecordLocked, err::RuleViolated)); };
    const Case cases[] = {
        {"addition",
         [&](RecordTestWindow& w) {
             type(w.Text2, "PAULO");
             expectFailureBox();
             click(w.Command3D1);
         },
         nullptr},
        {"alteration",
         [&](RecordTestWindow& w) {
             click(w.Command3D8);
             type(w.Text2, "PEDRO ALTERADO");
             expectFailureBox();
             click(w.Command3D1);
         },
         "PEDRO"},
        {"deletion",
         [&](RecordTestWindow& w) {
             click(w.Command3D8);
             dialogs.expectYes(msg::ConfirmDeletion);
             expectFailureBox();
             click(w.Command3D3);
         },
         "PEDRO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Each case runs in a freshly set-up fixture, torn down at the end; the final SetUp leaves
        // a set-up fixture for the framework's own TearDown after the body.
        SetUp();
        if (c.storedName)
            addRow("PRODUTOR", {{"CODIGO", 3}, {"FILIAL", 1}, {"NOME", c.storedName}});
        {
            SecondWorkstation other(mainDatabase().path());
            // Created from a second connection and dropped with it before the window opens;
            // RAISE(ABORT) makes every LOGUI insert fail.
            other.exec("CREATE TRIGGER refuse BEFORE INSERT ON LOGUI BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        auto& w = open(declareProducerLike);
        c.act(w);
        dialogs.verifyAllTaken();
        // No audit row survives; the addition leaves PRODUTOR empty and the other two keep
        // "PEDRO".
        EXPECT_EQ(rowCount("LOGUI"), 0);
        if (c.storedName) {
            EXPECT_EQ(rowCount("PRODUTOR"), 1);
            EXPECT_EQ(row("PRODUTOR", "CODIGO = 3").field("NOME").toString(), c.storedName);
        } else {
            EXPECT_EQ(rowCount("PRODUTOR"), 0);
        }
        TearDown();
    }
    SetUp();
}

}  // namespace
}  // namespace vorna::test

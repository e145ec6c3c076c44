/*
 * Tests "Excluir" (Command3D3): the click opens the password panel Frame3D2 and leaving the
 * password box decides the deletion. Each test stores its documents, item rows and instalments,
 * opens the window and shows a document. deleteShown then queues the expected boxes before typing
 * the password, because the boxes appear while focus leaves Text12. The cases cover the access
 * levels, rows of every item table and instalment going with the document, rows another
 * workstation added late, a "No" answer, and failed writes that must leave everything in place.
 * They also cover a document changed, or deleted and stored again, elsewhere since it was shown.
 */
#include "DocumentEntryFixture.h"

#include "platform/controls/Twips.h"
#include "support/SecondWorkstation.h"

#include <QTest>

namespace vorna {
namespace {

// Shown for a wrong password. Typing "apaga" gets this box while " Apaga " deletes, so surrounding
// spaces are ignored but case is not.
const QString NotDeleted = QStringLiteral("SENHA INCORRETA!DOCUMENTO NÃO SERÁ EXCLUÍDO!");
// Controls the password panel hides while it is open and shows again once the password is handled.
const char* const Covered[] = {"Frame3D3",  "Frame3D5",  "Frame3D8",  "Frame3D9", "Frame3D10",
                               "Frame3D11", "Frame3D13", "Frame3D14", "Text23"};

class DocumentDelete : public test::DocumentEntryFixture {
protected:
    void SetUp() override
    {
        DocumentEntryFixture::SetUp();
        // The password every deletion below is checked against.
        state().settings.DeletionPassword = Variant("Apaga");
    }
    int document(int line, const char* policy = "P-1")
    {
        // Client 9 "DONO" and the policy end up in the audit row a successful deletion writes.
        return addDocument({{"RAMO", line}, {"APOLICE", policy}, {"CODCLIENTE", 9}, {"NOMCLIENTE", "DONO"}});
    }
    void items(const char* table, int number, int count)
    {
        for (int i = 0; i < count; ++i)
            addRow(table, {{"PROPOSTA", number}, {"FILIAL", 1}});
    }
    void instalments(int number, std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            addRow("PARCELAS", {{"PROPOSTA", number}, {"NUMERO", n}, {"FILIAL", 1}});
    }
    // Counts the table's rows whose PROPOSTA equals number by walking a fresh recordset. An empty
    // table returns 0 before any MoveFirst.
    long rowsOf(const char* table, int number)
    {
        db::Recordset rs = mainDatabase().openRecordset(QString::fromLatin1(table));
        long n = 0;
        if (rs.RecordCount() == 0)
            return 0;
        for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext())
            n += rt::CLng(rs.field("PROPOSTA")) == number;
        return n;
    }
    // "Excluir", the password typed and left, the question answered.
    void deleteShown(const QString& password, std::optional<bool> yes, const QString& thenBox = {})
    {
        test::click(button("Command3D3"));
        // Asserting here stops a test whose access was refused from going on to type a password.
        ASSERT_TRUE(control("Frame3D2")->isVisible());
        // A nullopt answer queues no question box at all.
        if (yes)
            *yes ? dialogs.expectYes(msg::ConfirmDeletion) : dialogs.expectNo(msg::ConfirmDeletion);
        if (!thenBox.isEmpty())
            dialogs.expectOk(thenBox);
        // Typing alone does not act: moving the focus to Text6 is what leaves Text12 and has the
        // password checked.
        QTest::keyClicks(box("Text12"), password);
        control("Text6")->setFocus(Qt::TabFocusReason);
    }
};

TEST_F(DocumentDelete, OnlyTheRightAndTheFirstTwoLevelsOpenThePanel)
{
    const int number = document(311);
    open();
    struct Case {
        const char* what;
        QString level;
        bool ecd;
        QString refusal;  // empty: the panel opens
    } cases[] = {
        {"no ECD", level::Total, false, msg::NoAccessToModule},
        {"third level", level::Minimum, true, msg::OnlyConsultation},
        {"second level", level::Medium, true, ""},
        {"first level", level::Total, true, ""},
    };
    // Each case first logs in with full rights so the document can be shown. It then logs in again
    // with the case's level and rights, so the refusal comes from the click itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logIn(level::Total, everyRight());
        show(number);
        std::vector<Right> rights = everyRight();
        if (!c.ecd)
            std::erase(rights, Right::ECD);
        logIn(c.level, rights);
        dialogs.clear();
        if (!c.refusal.isEmpty())
            dialogs.expectOk(c.refusal);
        test::click(button("Command3D3"));
        EXPECT_EQ(control("Frame3D2")->isVisible(), c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            // An open panel sits at 3630 twips and leaves PendingPasswordAction at 1 until the
            // password is handled, then 0.
            EXPECT_EQ(control("Frame3D2")->y(), ui::twips(3630));
            EXPECT_EQ(values().PendingPasswordAction, 1);
            for (const char* covered : Covered)
                EXPECT_FALSE(control(covered)->isVisible()) << covered;
            // A wrong-case password closes the panel, shows the covered frames again and deletes
            // nothing.
            dialogs.expectOk(NotDeleted);
            QTest::keyClicks(box("Text12"), "apaga");
            control("Text6")->setFocus(Qt::TabFocusReason);
            for (const char* covered : Covered)
                EXPECT_TRUE(control(covered)->isVisible()) << covered;
            EXPECT_EQ(values().PendingPasswordAction, 0);
        }
        EXPECT_EQ(rowCount("DOCUMENTOS"), 1);
    }
}

// Every item and instalment row of the document goes, whatever its line and
// wherever the rows stand; another document's rows stay.
TEST_F(DocumentDelete, YesDeletesTheDocumentWithEveryItemAndInstalmentRow)
{
    struct Case {
        const char* what;
        int line;
        const char* lineBox;  // the plan code as the box shows it
    } cases[] = {
        {"vehicles", 311, "311"},
        {"multi-risk", 761, "761"},
        {"another line", 763, "763"},
        {"a code that is no number", 311, "3A1"},
    };
    std::vector<int> numbers, others;
    // Each case gets its own document with 3 rows in each item table, plus a second document with
    // policy "OUTRA" and 1 row in each, which must survive.
    for (const Case& c : cases) {
        const int number = document(c.line);
        const int other = document(c.line, "OUTRA");
        for (const char* table : {"AUTOMOVEL", "MULTIRISCO", "OUTROS"}) {
            items(table, number, 3);
            items(table, other, 1);
        }
        numbers.push_back(number);
        others.push_back(other);
    }
    // The first document's twelve in a row; the second's interleaved with
    // another's, and a thirteenth row after them.
    instalments(numbers[0], {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    instalments(numbers[1], {1, 2});
    instalments(others[1], {1});
    // Rows 3 and 13 of the second document come after another document's row, so the deletion
    // cannot rely on the rows being contiguous.
    instalments(numbers[1], {3, 13});
    open();

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const int number = numbers[i];
        show(number);
        // The line box is overwritten, including with the non-numeric "3A1", yet every item table
        // is emptied all the same.
        setBox("Text4", c.lineBox);
        dialogs.clear();
        deleteShown(" Apaga ", true);
        EXPECT_TRUE(stored(number, "PROPOSTA").isEmpty());
        for (const char* table : {"AUTOMOVEL", "MULTIRISCO", "OUTROS", "PARCELAS"})
            EXPECT_EQ(rowsOf(table, number), 0) << table;
        for (const char* table : {"AUTOMOVEL", "MULTIRISCO", "OUTROS"})
            EXPECT_EQ(rowsOf(table, others[i]), 1) << table;
        EXPECT_FALSE(stored(others[i], "PROPOSTA").isEmpty());
        EXPECT_TRUE(test::text(box("Text1")).isEmpty());
        EXPECT_FALSE(button("Command3D3")->isEnabled());
        EXPECT_EQ(values().PendingPasswordAction, 0);
        const auto audit = auditRows();
        // One audit row per deletion, so after case i there are i + 1, the newest describing this
        // document.
        ASSERT_EQ(audit.size(), i + 1);
        EXPECT_EQ(rt::CLng(audit.back().client), 9);
        EXPECT_EQ(audit.back().name, "DONO");
        EXPECT_EQ(rt::CLng(audit.back().document), number);
        EXPECT_EQ(audit.back().policy, Variant("P-1"));
        EXPECT_EQ(audit.back().remarks, Variant("EXCLUSÂO DE DOCUMENTO"));
    }
    EXPECT_EQ(rowsOf("PARCELAS", others[1]), 1);
}

// The window's recordsets hold the rows there were when it opened; rows
// another workstation stores afterwards, even after the document was shown,
// go with their document all the same, whether it is archived or deleted,
// and another document's rows stay.
TEST_F(DocumentDelete, RowsAnotherWorkstationStoredAfterTheShowGoWithTheDocument)
{
    const int archived = document(311);
    const int deleted = document(311);
    const int other = document(311, "OUTRA");
    open();
    int otherRows = 0;
    // Each call stores 12 instalments for number plus one for other, numbered 1 then 2 across the
    // two calls, and one row per item table for each. After both calls other has 2 rows
    // everywhere.
    const auto storedElsewhere = [&](int number) {
        QStringList instalmentRows;
        for (int n = 1; n <= 12; ++n)
            instalmentRows << QStringLiteral("(%1, %2, 1)").arg(number).arg(n);
        instalmentRows << QStringLiteral("(%1, %2, 1)").arg(other).arg(++otherRows);
        otherWorkstation(QStringLiteral("INSERT INTO PARCELAS (PROPOSTA, NUMERO, FILIAL) VALUES ") +
                         instalmentRows.join(QStringLiteral(", ")));
        for (const char* table : {"AUTOMOVEL", "MULTIRISCO", "OUTROS"})
            otherWorkstation(QStringLiteral("INSERT INTO %1 (PROPOSTA, FILIAL) VALUES (%2, 1), (%3, 1)")
                                 .arg(QLatin1String(table))
                                 .arg(number)
                                 .arg(other));
    };

    show(archived);
    storedElsewhere(archived);
    // The archive path is triggered by calling the handler directly, with only its confirmation
    // queued.
    dialogs.expectYes(
        QStringLiteral("Você tem certeza que deseja mover definitivamente este registro para o Arquivo Morto?"));
    Form14Access::Command3D11_Click(form());
    EXPECT_TRUE(stored(archived, "PROPOSTA").isEmpty());
    EXPECT_EQ(rowCount("DOCUMORTOS"), 1);
    EXPECT_EQ(rowsOf("PARCELAS", archived), 0);

    show(deleted);
    storedElsewhere(deleted);
    deleteShown("Apaga", true);
    EXPECT_TRUE(stored(deleted, "PROPOSTA").isEmpty());
    for (const char* table : {"AUTOMOVEL", "MULTIRISCO", "OUTROS", "PARCELAS"}) {
        EXPECT_EQ(rowsOf(table, deleted), 0) << table;
        EXPECT_EQ(rowsOf(table, other), 2) << table;
    }
}

TEST_F(DocumentDelete, NoClearsTheWindowAndDeletesNothing)
{
    const int number = document(311);
    items("AUTOMOVEL", number, 1);
    open();
    show(number);
    deleteShown("Apaga", false);
    EXPECT_EQ(rowCount("DOCUMENTOS"), 1);
    EXPECT_EQ(rowCount("AUTOMOVEL"), 1);
    EXPECT_TRUE(auditRows().empty());
    EXPECT_TRUE(test::text(box("Text1")).isEmpty());
    // A "No" answer still clears the window, so the shown-document buttons go off.
    for (const char* disabled : {"Command3D3", "Command3D11", "Command3D15", "Command3D20", "Command3D22"})
        EXPECT_FALSE(button(disabled)->isEnabled()) << disabled;
}

TEST_F(DocumentDelete, TheShownDocumentGoesWhereverTheRecordsetWent)
{
    const int shown = document(311);
    const int other = document(311, "OUTRA");
    open();
    show(shown);
    // Moves the window's own recordset to the other document, so only the shown number can tell
    // the deletion which row to remove.
    form().recordsets().DOCUMENTOS.FindFirst(QStringLiteral("PROPOSTA = %1").arg(other));
    deleteShown("Apaga", true);
    EXPECT_TRUE(stored(shown, "PROPOSTA").isEmpty());
    EXPECT_FALSE(stored(other, "PROPOSTA").isEmpty());
}

TEST_F(DocumentDelete, ADeletionThatCannotWriteDeletesNothing)
{
    const int number = document(311);
    items("AUTOMOVEL", number, 2);
    items("OUTROS", number, 1);
    instalments(number, {1, 2});
    open();
    show(number);
    // Another workstation's lock, then the last instalment row refused: the
    // write-failure box with the engine's number and text each time.
    {
        // The lock lasts only as long as this object's scope, so the next attempt meets the
        // trigger instead.
        test::SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        deleteShown("Apaga", true, "Não foi possível gravar; registro bloqueado por outro usuário.: 3260");
    }
    // Only instalment 2 is refused. Instalment 1, the items and the header were already deleted
    // when that happens, and the counts below show they are all back.
    otherWorkstation(
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON PARCELAS WHEN OLD.NUMERO = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    deleteShown("Apaga", true, "O valor viola uma regra de validação do campo. refused: 3317");
    otherWorkstation(QStringLiteral("DROP TRIGGER refuse"));
    // A value a field of the audit row cannot take names the field.
    const QString name = list("Combo5")->Text();
    // 60 characters are too many for the audit row's NOME. The text is put back afterwards so the
    // final deletion succeeds.
    list("Combo5")->setText(QString(60, u'N'));
    deleteShown("Apaga", true, msg::TextTooLong + QStringLiteral("NOME: 3163"));
    list("Combo5")->setText(name);
    // Three attempts, each a question and an error box, make six.
    EXPECT_EQ(dialogs.boxes.size(), 6u);
    EXPECT_EQ(rowCount("DOCUMENTOS"), 1);
    EXPECT_EQ(rowCount("AUTOMOVEL"), 2);
    EXPECT_EQ(rowCount("OUTROS"), 1);
    EXPECT_EQ(rowCount("PARCELAS"), 2);
    EXPECT_TRUE(auditRows().empty());
    // After every failure the window still shows the document with Command3D3 enabled, so the same
    // window can retry.
    EXPECT_EQ(test::text(box("Text1")), QString::number(number));
    EXPECT_TRUE(button("Command3D3")->isEnabled());

    // Once the refusals are gone the same window deletes it all.
    deleteShown("Apaga", true);
    EXPECT_EQ(rowCount("DOCUMENTOS"), 0);
    EXPECT_EQ(rowCount("AUTOMOVEL"), 0);
    EXPECT_EQ(rowCount("OUTROS"), 0);
    EXPECT_EQ(rowCount("PARCELAS"), 0);
    EXPECT_EQ(auditRows().size(), 1u);
}

// The deletion is measured against the document as the window showed it: a
// change another workstation made since refuses it, with the document shown
// as stored, and nothing goes; the next deletion is measured against that.
TEST_F(DocumentDelete, ADocumentChangedElsewhereSinceTheShowIsShownAsStoredAndNothingIsDeleted)
{
    const int number = document(311);
    items("AUTOMOVEL", number, 1);
    instalments(number, {1, 2});
    open();
    show(number);
    otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET APOLICE = 'P-2' WHERE PROPOSTA = %1").arg(number));
    // The refusal names the record as its number, " - " and Combo5's text.
    const QString record = QString::number(number) + " - " + test::text(control("Combo5"));
    deleteShown("Apaga", true, msg::ChangedElsewhere + record + "\n" + msg::ChangedElsewhereNothingStored);
    EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttentionExclaimed);
    EXPECT_EQ(rowCount("DOCUMENTOS"), 1);
    EXPECT_EQ(rowCount("AUTOMOVEL"), 1);
    EXPECT_EQ(rowCount("PARCELAS"), 2);
    EXPECT_TRUE(auditRows().empty());
    // The refusal reloads the stored policy "P-2", and the following deletion is measured against
    // that, so it goes through.
    EXPECT_EQ(test::text(box("Text2")), "P-2");
    EXPECT_TRUE(button("Command3D3")->isEnabled());

    deleteShown("Apaga", true);
    EXPECT_EQ(rowCount("DOCUMENTOS"), 0);
    EXPECT_EQ(rowCount("AUTOMOVEL"), 0);
    EXPECT_EQ(rowCount("PARCELAS"), 0);
    EXPECT_EQ(auditRows().size(), 1u);
}

// Another workstation deleted the document and stored one again under its
// number, the same in every field: not the document shown, so nothing goes.
TEST_F(DocumentDelete, ADocumentDeletedAndStoredAgainUnderItsNumberIsToldAsNotFoundAndNothingIsDeleted)
{
    const int number = document(311);
    items("AUTOMOVEL", number, 1);
    instalments(number, {1});
    open();
    show(number);
    // Only these columns are copied back, and they hold every field the document() helper set.
    const char* fields = "PROPOSTA, FILIAL, TIPO, VIGENTE, RAMO, APOLICE, CODCLIENTE, NOMCLIENTE";
    otherWorkstation(QStringLiteral("CREATE TEMP TABLE gone AS SELECT %1 FROM DOCUMENTOS WHERE PROPOSTA = %2; "
                                    "DELETE FROM DOCUMENTOS WHERE PROPOSTA = %2; "
                                    "INSERT INTO DOCUMENTOS (%1) SELECT %1 FROM temp.gone")
                         .arg(QLatin1String(fields))
                         .arg(number));
    deleteShown("Apaga", true, "DOCUMENTO NAO ENCONTRADO");
    EXPECT_EQ(rowCount("DOCUMENTOS"), 1);
    EXPECT_EQ(rowCount("AUTOMOVEL"), 1);
    EXPECT_EQ(rowCount("PARCELAS"), 1);
    EXPECT_TRUE(auditRows().empty());
}

}  // namespace
}  // namespace vorna

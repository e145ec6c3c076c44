/*
 * Covers the producer window's record work. That means the code a new producer is given, and
 * storing, altering and deleting with their LOGUI audit rows. It also covers the warnings for
 * producers of other branches, search by code or by pieces of the name, navigation, the report
 * button and unloading. Each test seeds PRODUTOR with addProducer, opens the window, and acts
 * through typed text and clicks. Results are read back with producer(), auditRows(), rowCount()
 * and the recorded dialog boxes. setNow fixes the clock so audit dates and times are exact, and
 * each dialogs.expect call comes before the click that should raise its box.
 */
#include "ProducerFixture.h"

#include "common/AppFolder.h"
#include "common/WindowRefs.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/Twips.h"
#include "platform/controls/Window.h"

#include <QTest>

namespace vorna::test {
namespace {

const QString Added = QStringLiteral("Produtor Cadastrado com Codigo: ");
// Raised before saving a producer whose branch box differs from the installation's branch;
// OtherBranchDeletion is its counterpart before a deletion.
const QString OtherBranchAlteration =
    QStringLiteral("CUIDADO! VOCÊ ESTÁ ALTERANDO OS DADOS DE OUTRA FILIAL E ISTO PODERÁ CAUSAR SÉRIAS DIVERGÊNCIAS!!");
const QString OtherBranchDeletion =
    QStringLiteral("CUIDADO! VOCÊ ESTÁ EXCLUINDO OS DADOS DE OUTRA FILIAL E ISTO PODERÁ CAUSAR SÉRIAS DIVERGÊNCIAS!!");

class ProducerRecordTest : public ProducerFixture {};

struct StoredProducer {
    int code;
    int branch;
};
struct CodeCase {
    const char* what;
    std::vector<StoredProducer> rows;
    int expected;
};
// Each case lists rows in table order and the code the next producer of branch 1 must get: in the
// third, branch 1's last row is code 2, so it gets 3 and not 6; in the fourth the last row is 2,
// and since 3 and 4 are held the code is 5.
const CodeCase CodeCases[] = {
    {"an empty table", {}, 1},
    {"producers of another branch only", {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}, 1},
    {"the branch's last row in the table's order", {{5, 1}, {9, 2}, {2, 1}}, 3},
    // Added out of order elsewhere: the codes held after the last row's are passed.
    {"codes held after the last row's", {{1, 1}, {3, 1}, {4, 1}, {5, 2}, {2, 1}}, 5},
};

// Runs once per CodeCase while keeping the fixture's login and window helpers.
class ProducerCodeTest : public ProducerFixture, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ProducerCodeTest, ANewProducerGetsTheNextCodeOfTheInstallationsBranchAndItsAuditRow)
{
    const CodeCase& c = GetParam();
    // Fixed clock: the audit row must read 05/03/2024 and 14:07, with the seconds dropped.
    setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 30)));
    for (const StoredProducer& s : c.rows)
        addProducer(s.code, s.branch, QStringLiteral("EXISTENTE %1").arg(s.code));
    auto& w = open();
    type(w.name, "JOAO DA SILVA");
    type(w.branch, "9");  // whatever the box held: the installation's branch
    type(w.telephone, "11 5555-1234");
    // The confirmation must carry the expected code after the Added prefix.
    dialogs.expectOk(Added + QString::number(c.expected));
    click(w.save);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // A single box titled Inclusao: the confirmation, with no other prompt on the way.
    EXPECT_EQ(dialogs.box(0).title, "Inclusao");
    db::Recordset stored = producer(c.expected, Branch);
    EXPECT_EQ(stored.field("NOME").toString(), "JOAO DA SILVA");
    EXPECT_EQ(stored.field("TELEFONE").toString(), "11 5555-1234");
    const std::vector<AuditEntry> audit = auditRows();
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0].code, Variant(c.expected));
    EXPECT_EQ(audit[0].name, "JOAO DA SILVA");
    EXPECT_EQ(audit[0].remarks, "INCLUSAO DE PRODUTOR");
    EXPECT_EQ(audit[0].user, Variant(UserCode));
    EXPECT_EQ(audit[0].date, "05/03/2024");
    EXPECT_EQ(audit[0].time, "14:07");
    // The LIQUI column is S on this row, as on every other audit row checked here.
    EXPECT_EQ(audit[0].settled, "S");
    // The window is cleared for the next producer.
    EXPECT_EQ(text(w.name), "");
    EXPECT_EQ(text(w.branch), "");
    EXPECT_EQ(text(w.telephone), "");
    EXPECT_EQ(focused(), w.name);
    EXPECT_FALSE(shown());

    // The following producer gets the following code.
    type(w.name, "MARIA");
    dialogs.expectOk(Added + QString::number(c.expected + 1));
    click(w.save);
    EXPECT_EQ(producer(c.expected + 1).field("NOME").toString(), "MARIA");
    EXPECT_EQ(auditRows().back().code, Variant(c.expected + 1));
}

// Tests are named by index, since the case descriptions hold spaces.
INSTANTIATE_TEST_SUITE_P(Branches, ProducerCodeTest, ::testing::ValuesIn(CodeCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return std::to_string(info.index); });

TEST_F(ProducerRecordTest, ANewProducerNeedsANameButAnAlterationDoesNot)
{
    addProducer(1, Branch, "ANA");
    auto& w = open();
    // An empty name and a name of spaces both count as missing, so each raises the required-name
    // box and puts the focus back on the name box.
    for (const char* blank : {"", "   "}) {
        type(w.name, blank);
        dialogs.expectOk(msg::RequiredName);
        click(w.save);
        EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
        EXPECT_EQ(focused(), w.name);
    }
    EXPECT_EQ(rowCount("PRODUTOR"), 1);
    EXPECT_TRUE(auditRows().empty());

    // Once a stored producer is shown its name is not checked, so the blank name is saved and
    // audited.
    click(w.first);
    type(w.name, "");
    click(w.save);
    EXPECT_EQ(producer(1).field("NOME").toString(), "");
    EXPECT_EQ(auditRows().size(), 1u);
}

TEST_F(ProducerRecordTest, ShowFillsEveryBoxAndAnAlterationKeepsWhatWasBlankedAndWritesItsAuditRow)
{
    setNow(QDateTime(QDate(2024, 11, 30), QTime(9, 5)));
    // Every column is filled so that each box can be checked after first shows this only producer.
    addProducer(4, Branch, "CARLOS",
                {{"SENHA", "CARLOS"},
                 {"TELEFONE", "3333-0000"},
                 {"BANCO", "BANCO X"},
                 {"AGENCIA", "0123"},
                 {"CONTA", "45678-9"},
                 {"COMISSAO", 10.5},
                 {"COMISSAONOVOS", 12.25},
                 {"FIXO", 0.0},
                 {"META", 1500.0},
                 {"POSICAO", "2"},
                 {"JUROS", "C"}});
    auto& w = open();
    click(w.first);

    EXPECT_TRUE(shown());
    EXPECT_EQ(text(w.code), "4");
    EXPECT_EQ(text(w.branch), "1");
    EXPECT_EQ(text(w.name), "CARLOS");
    EXPECT_EQ(text(w.access), "CARLOS");
    EXPECT_EQ(text(w.telephone), "3333-0000");
    EXPECT_EQ(text(w.bank), "BANCO X");
    EXPECT_EQ(text(w.agency), "0123");
    EXPECT_EQ(text(w.account), "45678-9");
    // COMISSAO appears in renewalRate and COMISSAONOVOS in newRate, with a comma for decimals:
    // 10.5 reads 10,5.
    EXPECT_EQ(text(w.renewalRate), "10,5");
    EXPECT_EQ(text(w.newRate), "12,25");
    EXPECT_EQ(text(w.fixed), "0");
    EXPECT_EQ(text(w.target), "1500");
    // POSICAO 2 selects position[1] and JUROS C selects interestPassed, by the codes in
    // ProducerWindow's field comments.
    EXPECT_TRUE(w.position[1]->Value());
    EXPECT_TRUE(w.interestPassed->Value());

    // The blanked boxes keep their stored values on save, while the account, position and interest
    // take what was typed or chosen.
    type(w.telephone, "   ");
    type(w.bank, "");
    type(w.renewalRate, "");
    type(w.target, "");
    type(w.account, "1111-2");
    w.position[3]->setValue(true);
    w.interestNotPassed->setValue(true);
    click(w.save);

    EXPECT_TRUE(dialogs.boxes.empty());
    db::Recordset stored = producer(4);
    EXPECT_EQ(stored.field("TELEFONE").toString(), "3333-0000");
    EXPECT_EQ(stored.field("BANCO").toString(), "BANCO X");
    EXPECT_DOUBLE_EQ(stored.field("COMISSAO").toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(stored.field("META").toDouble(), 1500);
    EXPECT_EQ(stored.field("CONTA").toString(), "1111-2");
    // position[3] is stored as 0 and interestNotPassed as S.
    EXPECT_EQ(stored.field("POSICAO").toString(), "0");
    EXPECT_EQ(stored.field("JUROS").toString(), "S");
    const std::vector<AuditEntry> audit = auditRows();
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0].code, Variant(4));
    EXPECT_EQ(audit[0].name, "CARLOS");
    EXPECT_EQ(audit[0].remarks, "ALTERAÇAO DE DADOS DO PRODUTOR");
    EXPECT_EQ(audit[0].user, Variant(UserCode));
    EXPECT_EQ(audit[0].date, "30/11/2024");
    EXPECT_EQ(audit[0].time, "09:05");
    EXPECT_EQ(audit[0].settled, "S");
    // After an alteration the window is emptied, option choices included, and the focus goes to
    // the code box rather than the name box as after an inclusion.
    EXPECT_FALSE(shown());
    EXPECT_EQ(text(w.code), "");
    EXPECT_EQ(text(w.account), "");
    EXPECT_FALSE(w.position[3]->Value());
    EXPECT_EQ(focused(), w.code);
    EXPECT_EQ(rowCount("PRODUTOR"), 1);
}

TEST_F(ProducerRecordTest, AStoredChoiceOutsideTheKnownCodesSelectsNothingAndIsKept)
{
    // Stored codes 9 and X match no option button.
    addProducer(1, Branch, "ANA", {{"POSICAO", "9"}, {"JUROS", "X"}});
    auto& w = open();
    click(w.first);
    for (ui::OptionButton* option : w.position)
        EXPECT_FALSE(option->Value());
    EXPECT_FALSE(w.interestPassed->Value());
    EXPECT_FALSE(w.interestNotPassed->Value());
    // Saving with nothing selected writes the stored codes back unchanged.
    click(w.save);
    EXPECT_EQ(producer(1).field("POSICAO").toString(), "9");
    EXPECT_EQ(producer(1).field("JUROS").toString(), "X");
}

TEST_F(ProducerRecordTest, RatesShowTwoDecimalsWhileTheBoxIsLeftAndAreSavedAgainAsStored)
{
    addProducer(1, Branch, "ANA", {{"COMISSAO", 12.3456}, {"COMISSAONOVOS", 10.5}, {"FIXO", 1234.5}});
    auto& w = open();
    click(w.first);
    // The formatted view rounds to two decimals with a $ sign and a dot between thousands: 12.3456
    // reads $12,35 and 1234.5 reads $1.234,50.
    EXPECT_EQ(w.renewalRate->FormattedText(), "$12,35");
    EXPECT_EQ(w.newRate->FormattedText(), "$10,50");
    EXPECT_EQ(w.fixed->FormattedText(), "$1.234,50");
    EXPECT_EQ(w.renewalRate->displayText(), "$12,35");
    // The box itself holds the stored value, so saving it again changes nothing.
    EXPECT_EQ(text(w.renewalRate), "12,3456");
    click(w.save);
    EXPECT_DOUBLE_EQ(producer(1).field("COMISSAO").toDouble(), 12.3456);
    EXPECT_DOUBLE_EQ(producer(1).field("FIXO").toDouble(), 1234.5);
}

TEST_F(ProducerRecordTest, AProducerOfAnotherBranchIsAlteredAfterItsWarningAndMovesWithItsBranchBox)
{
    // Each case alters one producer; its code is its position in cases, so codes 1 to 5 line up
    // with the five cases.
    struct Case {
        const char* what;
        int storedBranch;
        const char* typedBranch;  // nullptr: the box as shown
        bool warned;
        int branchAfter;
    };
    const Case cases[] = {
        {"another branch, box untouched", 2, nullptr, true, 2},
        {"moved into this branch", 2, "1", false, 1},
        {"moved into a third branch", 2, "3", true, 3},
        {"this branch written with a leading zero", 1, "01", false, 1},
        {"this branch", 1, nullptr, false, 1},
    };
    // Every producer is seeded before the window opens, one per case, with codes 1 to 5 in order.
    int code = 0;
    for (const Case& c : cases) {
        ++code;
        addProducer(code, c.storedBranch, QStringLiteral("PRODUTOR %1").arg(code));
    }
    auto& w = open();
    code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++code;
        type(w.code, QString::number(code));
        click(w.search);
        ASSERT_TRUE(shown());
        // A null typedBranch leaves the branch box as the search filled it.
        if (c.typedBranch)
            type(w.branch, c.typedBranch);
        type(w.name, QStringLiteral("ALTERADO %1").arg(code));
        // The warning follows the branch box's value as saved, not the stored branch: moving from
        // 2 into 1 is not warned, "01" counts as 1, and "3" is warned and then stored under branch
        // 3.
        if (c.warned)
            dialogs.expectOk(OtherBranchAlteration);
        click(w.save);
        EXPECT_EQ(dialogs.boxes.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(dialogs.box(0).title, "ATENÇÃO");
        }
        // The row is looked up under branchAfter, so a moved producer must now be found in the
        // branch that was typed.
        db::Recordset stored = producer(code, c.branchAfter);
        EXPECT_EQ(stored.field("NOME").toString(), QStringLiteral("ALTERADO %1").arg(code));
        EXPECT_EQ(auditRows().back().remarks, "ALTERAÇAO DE DADOS DO PRODUTOR");
        EXPECT_EQ(auditRows().back().code, Variant(code));
        dialogs.clear();
    }
}

TEST_F(ProducerRecordTest, DeletionAsksFirstAndItsAuditRowFollowsTheDeletion)
{
    // A minute before midnight on 2 January, to check the day/month/year date and the hour:minute
    // time.
    setNow(QDateTime(QDate(2024, 1, 2), QTime(23, 59)));
    addProducer(1, Branch, "ANA");
    addProducer(2, 2, "BRUNO");
    auto& w = open();

    // No: nothing deleted, the window is cleared and lets go of the producer.
    click(w.first);
    // Answering No leaves both rows, yet the window is still cleared and lets go of the producer.
    dialogs.expectNo(msg::ConfirmDeletion);
    click(w.remove);
    EXPECT_EQ(dialogs.box(0).title, "ATENÇÃO");
    EXPECT_EQ(dialogs.box(0).buttons, dlg::Buttons::YesNo);
    EXPECT_EQ(rowCount("PRODUTOR"), 2);
    EXPECT_TRUE(auditRows().empty());
    EXPECT_FALSE(shown());
    EXPECT_EQ(text(w.name), "");

    // Yes, on a producer of another branch: the warning, then the question.
    click(w.last);
    // last reaches BRUNO of branch 2, so the other-branch warning comes before the Yes/No
    // question, which is box(1).
    dialogs.expectOk(OtherBranchDeletion).expectYes(msg::ConfirmDeletion);
    click(w.remove);
    EXPECT_EQ(dialogs.box(1).title, "ATENÇÃO");
    // CODIGO = 2 without a branch: no row of that code remains in any branch.
    EXPECT_TRUE(findRow("PRODUTOR", "CODIGO = 2").NoMatch());
    EXPECT_EQ(rowCount("PRODUTOR"), 1);
    const std::vector<AuditEntry> audit = auditRows();
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0].code, Variant(2));
    EXPECT_EQ(audit[0].name, "BRUNO");
    EXPECT_EQ(audit[0].remarks, "EXCLUSAO DE PRODUTOR");
    EXPECT_EQ(audit[0].user, Variant(UserCode));
    EXPECT_EQ(audit[0].date, "02/01/2024");
    EXPECT_EQ(audit[0].time, "23:59");
    EXPECT_EQ(audit[0].settled, "S");
    EXPECT_FALSE(shown());
    EXPECT_EQ(text(w.name), "");
    EXPECT_EQ(focused(), w.code);
}

TEST_F(ProducerRecordTest, ADeletionTheDatabaseRefusesLeavesNoAuditRow)
{
    addProducer(1, Branch, "ANA");
    auto& w = open();
    click(w.first);
    // Both answers are queued in order: Yes to the question, then OK for the lock refusal.
    dialogs.expectYes(msg::ConfirmDeletion);
    dialogs.expectOk(msg::withNumber(msg::RecordLocked, err::RecordLocked));
    {
        // While the other workstation holds BEGIN IMMEDIATE the delete cannot write, and the audit
        // row that follows a deletion is not written either.
        SecondWorkstation other(pathOf("VORNA.MDB"));
        other.exec("BEGIN IMMEDIATE");
        click(w.remove);
    }
    EXPECT_EQ(rowCount("PRODUTOR"), 1);
    EXPECT_TRUE(auditRows().empty());
    // Still shown: a second try deletes it.
    ASSERT_TRUE(shown());
    // After the block has ended the same producer is deleted and audited on a second try.
    dialogs.expectYes(msg::ConfirmDeletion);
    click(w.remove);
    EXPECT_EQ(rowCount("PRODUTOR"), 0);
    EXPECT_EQ(auditRows().size(), 1u);
}

// Only the deletion fails here (the audit table stays writable): still no audit row.
TEST_F(ProducerRecordTest, ADeletionOfARowGoneElsewhereLeavesNoAuditRow)
{
    addProducer(1, Branch, "ANA");
    auto& w = open();
    click(w.first);
    // A temporary workstation removes every producer after the window has shown one, so the shown
    // producer is gone when the deletion runs.
    SecondWorkstation(pathOf("VORNA.MDB")).exec("DELETE FROM PRODUTOR");
    dialogs.expectYes(msg::ConfirmDeletion);
    // The missing row is reported with the plain not-found message.
    dialogs.expectOk(msg::ProducerNotFoundPlain);
    click(w.remove);
    EXPECT_TRUE(auditRows().empty());
}

TEST_F(ProducerRecordTest, AfterTheBranchsLastProducerIsDeletedItsCodeIsGivenAgain)
{
    addProducer(1, Branch, "ANA");
    addProducer(2, Branch, "BRUNO");
    auto& w = open();
    // Deleting code 2, the branch's last row, leaves 1 as the last, so the next new producer gets
    // 2 again.
    click(w.last);
    dialogs.expectYes(msg::ConfirmDeletion);
    click(w.remove);
    type(w.name, "CAIO");
    dialogs.expectOk(Added + "2");
    click(w.save);
    EXPECT_EQ(producer(2).field("NOME").toString(), "CAIO");
}

TEST_F(ProducerRecordTest, ClearEmptiesEveryBoxAndChoiceButLeavesTheListOfFoundNames)
{
    // The first producer has a telephone, a rate and both choices, so the clear has something to
    // empty in each kind of control.
    addProducer(1, Branch, "ANA", {{"TELEFONE", "1"}, {"COMISSAO", 3.0}, {"POSICAO", "1"}, {"JUROS", "S"}});
    addProducer(2, Branch, "ANA PAULA");
    auto& w = open();
    type(w.name, "ANA");
    click(w.search);
    ASSERT_TRUE(shown());
    click(w.clear);
    for (QWidget* box :
         std::initializer_list<QWidget*>{w.code, w.branch, w.name, w.access, w.telephone, w.bank, w.agency, w.account,
                                         w.newRate, w.fixed, w.renewalRate, w.target})
        EXPECT_EQ(text(box), "") << box->objectName().toStdString();
    for (ui::OptionButton* option :
         {w.position[0], w.position[1], w.position[2], w.position[3], w.interestPassed, w.interestNotPassed})
        EXPECT_FALSE(option->Value()) << option->objectName().toStdString();
    EXPECT_FALSE(shown());
    EXPECT_EQ(focused(), w.name);
    // The clear leaves the list's items: both names containing ANA.
    EXPECT_EQ(items(w.list), QStringList({"ANA", "ANA PAULA"}));
}

TEST_F(ProducerRecordTest, ConsultarFindsByCodeInAnyBranchOrListsTheNamesContainingTheText)
{
    addProducer(1, Branch, "ANA MARIA");
    addProducer(5, 2, "JOSE");
    addProducer(2, Branch, "MARIANA");
    addProducer(3, Branch, "PEDRO");
    auto& w = open();

    // By code, in any branch; a name typed beside it is not looked at.
    type(w.code, "5");
    type(w.name, "PEDRO");
    click(w.search);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(w.name), "JOSE");
    EXPECT_EQ(text(w.branch), "2");
    EXPECT_FALSE(w.list->isVisible());

    // By pieces of the name: the list, placed below the visible area, and the
    // last producer found shown.
    click(w.clear);
    type(w.name, "MARIA");
    click(w.search);
    EXPECT_TRUE(w.list->isVisibleTo(&windows::Form6()));
    // The list's rectangle is given in twips, and its top lies at or below the window's height,
    // out of the visible area.
    EXPECT_EQ(w.list->geometry(), QRect(ui::twips(3300), ui::twips(1620), ui::twips(5385), ui::twips(1290)));
    EXPECT_GE(w.list->geometry().top(), windows::Form6().height());
    // Items come in table order, ANA MARIA then MARIANA; the shown code 2 is the last one found.
    EXPECT_EQ(items(w.list), QStringList({"ANA MARIA", "MARIANA"}));
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(w.code), "2");
    EXPECT_EQ(text(w.name), "MARIANA");

    // A second search without a pick adds to the list.
    click(w.clear);
    type(w.name, "PED");
    click(w.search);
    // Without a pick the list is not emptied, so PEDRO is added after the two earlier names.
    EXPECT_EQ(items(w.list), QStringList({"ANA MARIA", "MARIANA", "PEDRO"}));
}

TEST_F(ProducerRecordTest, ConsultarThatFindsNothingSaysSoAndLetsGoOfTheShownProducer)
{
    addProducer(1, Branch, "ANA");
    auto& w = open();
    struct Case {
        const char* what;
        const char* code;
        const char* name;
        QString message;
    };
    // The code search and the name search use two spellings of the not-found message, NAO and NÃO,
    // and each is checked exactly.
    const Case cases[] = {
        {"an unknown code", "77", "ANA", QStringLiteral("PRODUTOR NAO ENCONTRADO")},
        {"a name nobody has", "", "ZULMIRA", QStringLiteral("PRODUTOR NÃO ENCONTRADO")},
        {"neither code nor name", "", "", QStringLiteral("INFORME O CODIGO OU PEDAÇOS DO NOME")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(w.first);
        ASSERT_TRUE(shown());
        type(w.code, c.code);
        type(w.name, c.name);
        dialogs.expectOk(c.message);
        click(w.search);
        EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
        EXPECT_FALSE(w.list->isVisible());
        // A failed search clears neither box.
        EXPECT_EQ(text(w.code), c.code);
        EXPECT_EQ(text(w.name), c.name);
    }
    // Only the two searches that looked for something let go of the producer.
    EXPECT_TRUE(shown());
    // Each pass of the loop shows the producer again with first, so the code case is repeated here
    // to see it let go.
    type(w.code, "77");
    type(w.name, "ANA");
    dialogs.expectOk("PRODUTOR NAO ENCONTRADO");
    click(w.search);
    EXPECT_FALSE(shown());
}

TEST_F(ProducerRecordTest, ACodeNotFoundLeavesTheBoxesForANewProducerWithANewCode)
{
    addProducer(1, Branch, "ANA");
    auto& w = open();
    type(w.code, "40");
    type(w.name, "NOVO");
    type(w.bank, "BANCO Y");
    // Two boxes are queued: the search's not-found message, then the inclusion confirmation, whose
    // code 2 follows the stored 1 rather than the 40 typed.
    dialogs.expectOk("PRODUTOR NAO ENCONTRADO").expectOk(Added + "2");
    click(w.search);
    click(w.save);
    // The bank typed before the failed search is kept and saved with the new producer.
    EXPECT_EQ(producer(2).field("BANCO").toString(), "BANCO Y");
    EXPECT_EQ(rowCount("PRODUTOR"), 2);
}

TEST_F(ProducerRecordTest, ACodeLongerThanTheCodeBoxTakesIsShownWholeAndAuditedAsItIs)
{
    // Code 123456 has six digits, one more than a user can type into the box.
    addProducer(123456, Branch, "ANA");
    auto& w = open();
    // Five characters can be typed, no more.
    type(w.code, "1234567");
    EXPECT_EQ(text(w.code), "12345");

    click(w.clear);
    click(w.first);
    EXPECT_EQ(text(w.code), "123456");
    // A key typed at the end of the full box adds nothing; the six digits shown stay as they are.
    QTest::keyClick(w.code, Qt::Key_End);
    QTest::keyClick(w.code, Qt::Key_7);
    EXPECT_EQ(text(w.code), "123456");
    type(w.telephone, "5555");
    click(w.save);
    EXPECT_EQ(producer(123456).field("TELEFONE").toString(), "5555");
    ASSERT_EQ(auditRows().size(), 1u);
    // The audit row keeps the whole code.
    EXPECT_EQ(auditRows()[0].code, Variant(123456));
}

TEST_F(ProducerRecordTest, APickShowsThePickedProducerAndSavingOrDeletingActsOnIt)
{
    addProducer(1, Branch, "ANA MARIA", {{"TELEFONE", "1111"}});
    addProducer(2, Branch, "MARIA", {{"TELEFONE", "2222"}});
    addProducer(3, Branch, "MARIA JOSE", {{"TELEFONE", "3333"}});
    auto& w = open();

    type(w.name, "MARIA");
    click(w.search);
    ASSERT_EQ(items(w.list), QStringList({"ANA MARIA", "MARIA", "MARIA JOSE"}));
    // The search shows the last producer found, code 3.
    EXPECT_EQ(text(w.code), "3");
    // "MARIA" is contained in the name of the row before it, yet the picked row is shown.
    pickRow(w.list, 1);
    EXPECT_EQ(text(w.code), "2");
    EXPECT_EQ(text(w.telephone), "2222");
    EXPECT_FALSE(w.list->isVisible());
    // A pick empties the list as well as hiding it.
    EXPECT_EQ(w.list->ListCount(), 0);

    type(w.telephone, "9999");
    click(w.save);
    EXPECT_EQ(producer(2).field("TELEFONE").toString(), "9999");
    EXPECT_EQ(producer(1).field("TELEFONE").toString(), "1111");
    EXPECT_EQ(producer(3).field("TELEFONE").toString(), "3333");

    // A search shows the last one found; a pick with the arrow keys (the list
    // lies out of sight) shows another; "Excluir" deletes that one.
    type(w.name, "MARIA");
    click(w.search);
    EXPECT_EQ(text(w.code), "3");
    w.list->setFocus(Qt::TabFocusReason);
    // Down lands on the first item here, ANA MARIA, so code 1 replaces the shown 3.
    QTest::keyClick(w.list, Qt::Key_Down);
    EXPECT_EQ(text(w.code), "1");
    dialogs.expectYes(msg::ConfirmDeletion);
    click(w.remove);
    EXPECT_TRUE(findRow("PRODUTOR", "CODIGO = 1").NoMatch());
    EXPECT_EQ(rowCount("PRODUTOR"), 2);
    // The deletion's audit row names the producer reached by the arrow key.
    EXPECT_EQ(auditRows().back().code, Variant(1));
    EXPECT_EQ(auditRows().back().name, "ANA MARIA");
}

TEST_F(ProducerRecordTest, NavigationShowsTheProducerReachedAndSaysWhenThereIsNoFurther)
{
    auto& w = open();
    // An empty table.
    for (ui::PictureButton* button : {w.first, w.previous, w.next, w.last}) {
        dialogs.expectOk(msg::NoRecords);
        click(button);
        EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO");
        EXPECT_FALSE(shown());
    }
    dialogs.clear();

    addProducer(1, Branch, "ANA");
    // Code 1 again, in branch 2: navigation goes in table order, so BRUNO lies between ANA and
    // CAIO.
    addProducer(1, 2, "BRUNO");
    addProducer(2, Branch, "CAIO");
    // The window is unloaded and opened again after seeding, so it starts from the three new rows.
    windows::Form6().Unload();
    open();
    click(w.first);
    EXPECT_EQ(text(w.name), "ANA");
    dialogs.expectOk(msg::NoRecords);
    click(w.previous);
    EXPECT_EQ(text(w.name), "ANA");
    EXPECT_TRUE(shown());
    click(w.next);
    EXPECT_EQ(text(w.name), "BRUNO");
    EXPECT_EQ(text(w.branch), "2");
    click(w.last);
    EXPECT_EQ(text(w.name), "CAIO");
    dialogs.expectOk(msg::NoRecords);
    click(w.next);
    EXPECT_EQ(text(w.name), "CAIO");
    click(w.previous);
    EXPECT_EQ(text(w.name), "BRUNO");
    // Two boxes in all, one at each end.
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

TEST_F(ProducerRecordTest, ListarProdutoresRunsTheProducerReportOverEveryProducer)
{
    addProducer(1, Branch, "ANA");
    addProducer(1, 2, "BRUNO");
    auto& w = open();
    // The typed code does not narrow the report: the selection formula stays empty and both rows
    // of code 1 are in the document.
    type(w.code, "1");
    click(w.report);
    ASSERT_EQ(reports.launches.size(), 1u);
    const report::LaunchRecord& run = reports.launches[0];
    EXPECT_TRUE(run.succeeded) << run.failure.toStdString();
    EXPECT_EQ(run.owner, "Form6");
    EXPECT_EQ(run.control, "CrystalReport1");
    // The report file is looked for in the application folder, joined with a backslash.
    EXPECT_EQ(run.settings.reportFileName, appFolder() + "\\RELCDPRO.RPT");
    EXPECT_EQ(run.settings.selectionFormula, "");
    EXPECT_EQ(run.settings.windowTitle, "");
    ASSERT_TRUE(run.document);
    EXPECT_EQ(run.document->rows.size(), 2u);
}

TEST_F(ProducerRecordTest, SairUnloadsTheWindowWhichOpensEmptyAgain)
{
    addProducer(1, Branch, "ANA");
    auto& w = open();
    click(w.first);
    click(w.exit);
    // exit unloads the window rather than hiding it, and open() loads it again with empty boxes
    // and the list hidden.
    EXPECT_EQ(windows::Form6().state(), ui::Window::State::NotLoaded);
    auto& again = open();
    EXPECT_EQ(text(again.name), "");
    EXPECT_FALSE(shown());
    EXPECT_FALSE(again.list->isVisible());
}

}  // namespace
}  // namespace vorna::test

/*
 * Exercises the producer window's typing rules: the Tab order, the rules that tie the rate boxes
 * together when one is left, the keys each box filters, and what happens when the database refuses
 * a write. Tests open the window with open(), type into its controls and click its buttons. They
 * read results back through text(), shown(), producer() and auditRows(). Refusals come from a
 * SecondWorkstation on the same file whose BEGIN IMMEDIATE holds the write lock while this window
 * saves. A SQLite busy handler lets that workstation commit in the middle of a save, to check
 * which code is chosen when both add at once.
 */
#include "ProducerFixture.h"

#include "common/WindowRefs.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/Window.h"

#include <sqlite3.h>
#include <QTest>

namespace vorna::test {
namespace {

// The stored code is appended to this prefix in the box that confirms a new producer, as in Added
// + "1".
const QString Added = QStringLiteral("Produtor Cadastrado com Codigo: ");

class ProducerEntryTest : public ProducerFixture {
protected:
    // The focus moves on with Tab from the box that has it.
    static void tab() { QTest::keyClick(focused(), Qt::Key_Tab); }
    // Where the focus is: a box by its name, an option button by its group.
    static QString stop()
    {
        // Option5 and Option6 form one group and Option1 to Option4 the other, so a stop names the
        // group rather than the button that took focus; the expected order then holds whichever
        // option of a group has it.
        const QString name = focused()->objectName();
        if (name == "Option5" || name == "Option6")
            return "interest";
        if (name.startsWith("Option"))
            return "position";
        return name;
    }

    // The window after a save that did not store: nothing shown, boxes empty.
    void expectCleared(const ProducerWindow& w)
    {
        for (QWidget* box : std::initializer_list<QWidget*>{w.code, w.branch, w.name, w.telephone, w.newRate, w.fixed,
                                                            w.renewalRate, w.target})
            EXPECT_EQ(text(box), "") << box->objectName().toStdString();
        EXPECT_FALSE(shown());
    }
};

TEST_F(ProducerEntryTest, TabReachesTheBoxesOutsideTheVisibleAreaInTheirOrder)
{
    auto& w = open();
    // The window's own rect is the visible area; at 580 by 99 it is small enough that each box
    // listed below lies wholly outside it.
    const QRect visible = windows::Form6().rect();
    EXPECT_EQ(visible.size(), QSize(580, 99));
    for (QWidget* box : std::initializer_list<QWidget*>{w.access, w.telephone, w.bank, w.agency, w.account, w.newRate,
                                                        w.fixed, w.renewalRate, w.target, w.position[0], w.position[3],
                                                        w.interestPassed, w.interestNotPassed}) {
        // Each box's top-left corner is mapped into the window's coordinates, so a box nested
        // inside a frame is placed correctly before the intersection test.
        const QRect place(box->mapTo(&windows::Form6(), QPoint(0, 0)), box->size());
        EXPECT_FALSE(visible.intersects(place)) << box->objectName().toStdString();
    }

    // An option group takes one stop.
    w.code->setFocus(Qt::TabFocusReason);
    QStringList reached;
    // The walk ends when the focus comes back to the code box after at least one stop, or after 40
    // Tabs, so a chain that never returns still ends the loop.
    for (int i = 0; i < 40 && (reached.isEmpty() || focused() != w.code); ++i) {
        reached << stop();
        tab();
    }
    // The walk starts at Text1 and ends at MaskEdBox11, so the boxes outside the visible area are
    // all reached, after the option groups and the toolbar.
    const QStringList expected = {"Text1", "Text2", "interest",
                                  // the toolbar, "Excluir" being disabled
                                  "Command3D2", "Command3D1", "Command3D4", "Command3D11", "Command3D5", "Command3D8",
                                  "Command3D9", "Command3D6", "Command3D7", "Text23", "position", "Text10", "Text5",
                                  "Text12", "Text4", "Text11", "MaskEdBox1", "MaskEdBox2", "MaskEdBox6", "MaskEdBox11"};
    EXPECT_EQ(reached, expected);
}

TEST_F(ProducerEntryTest, TheListOfFoundNamesTakesItsTabStopWhileOpen)
{
    // Two names contain ANA, so the search opens the list of found names, which joins the tab
    // chain only while it is open.
    addProducer(1, Branch, "ANA");
    addProducer(2, Branch, "ANA PAULA");
    auto& w = open();
    type(w.name, "ANA");
    click(w.search);
    ASSERT_TRUE(w.list->isVisibleTo(&windows::Form6()));
    QStringList reached;
    w.name->setFocus(Qt::TabFocusReason);
    // Sixteen Tabs from the name box reach List1 between the last navigation button and the branch
    // box; Command3D3 now takes a stop because the search showed a producer and so enabled it.
    for (int i = 0; i < 16; ++i) {
        tab();
        reached << stop();
    }
    EXPECT_EQ(reached, QStringList({"interest", "Command3D2", "Command3D1", "Command3D3", "Command3D4", "Command3D11",
                                    "Command3D5", "Command3D8", "Command3D9", "Command3D6", "Command3D7", "List1",
                                    "Text23", "position", "Text10", "Text5"}));
}

TEST_F(ProducerEntryTest, TheRateBoxRulesFollowTheBoxesLeftWithTab)
{
    auto& w = open();
    struct Case {
        const char* what;
        const char* renewal;
        const char* newRate;
        const char* fixed;
        const char* renewalAfter;
        const char* newAfter;
        const char* fixedAfter;
    };
    // In the first case "10,50" comes back as "10,5": the renewal rate is copied as a number into
    // an empty new-business box, and its trailing zero is lost; a box already holding 7 keeps it.
    const Case cases[] = {
        {"the new-business rate starts from the renewal rate", "10,50", "", "", "10,50", "10,5", ""},
        {"a new-business rate already typed stays", "10", "7", "", "10", "7", ""},
        {"no renewal rate, nothing to start from", "", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first means each case starts from empty boxes.
        click(w.clear);
        // setText fills the boxes without typing keys or moving the focus, so only the Tab from
        // the telephone box can set off a rule.
        w.renewalRate->setText(c.renewal);
        w.newRate->setText(c.newRate);
        w.fixed->setText(c.fixed);
        w.telephone->setFocus(Qt::TabFocusReason);
        tab();
        ASSERT_EQ(focused(), w.newRate);
        EXPECT_EQ(text(w.renewalRate), c.renewalAfter);
        EXPECT_EQ(text(w.newRate), c.newAfter);
        EXPECT_EQ(text(w.fixed), c.fixedAfter);
    }

    // A fixed value left by Tab excludes both percentages.
    click(w.clear);
    // After these three types the focus is in the fixed box, so the Tab below leaves it holding
    // 150, and that fixed value zeroes both percentages.
    type(w.renewalRate, "10");
    type(w.newRate, "12");
    type(w.fixed, "150");
    tab();
    EXPECT_EQ(text(w.renewalRate), "0");
    EXPECT_EQ(text(w.newRate), "0");
    // A renewal percentage left by Tab excludes the fixed value.
    type(w.renewalRate, "8,5");
    tab();
    EXPECT_EQ(text(w.fixed), "0");
    EXPECT_EQ(text(w.newRate), "0");
    // Zero, or nothing, excludes nothing; leaving the new-business rate changes nothing.
    type(w.fixed, "0");
    tab();
    EXPECT_EQ(text(w.renewalRate), "8,5");
    type(w.fixed, "");
    tab();
    // An empty renewal box left by Tab leaves the fixed box empty too.
    type(w.renewalRate, "");
    tab();
    EXPECT_EQ(text(w.fixed), "");
    type(w.fixed, "40");
    // Fixed 40 and new-business 3 are typed; leaving the new-business box keeps both, and the
    // focus moves on into the fixed box.
    type(w.newRate, "3");
    tab();
    EXPECT_EQ(text(w.fixed), "40");
    EXPECT_EQ(text(w.newRate), "3");

    // The save writes whatever the boxes hold: here the fixed value left last.
    type(w.name, "ANA");
    // Typing the name took the focus out of the fixed box holding 40, which zeroed the
    // new-business rate just as the fixed-value rule above does.
    EXPECT_EQ(text(w.newRate), "0");
    dialogs.expectOk(Added + "1");
    click(w.save);
    db::Recordset stored = producer(1);
    EXPECT_DOUBLE_EQ(stored.field("COMISSAO").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored.field("COMISSAONOVOS").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored.field("FIXO").toDouble(), 40);
}

TEST_F(ProducerEntryTest, TheFilteredBoxesLetOnlyTheirKeysThrough)
{
    auto& w = open();
    struct Case {
        QWidget* box;
        QString typed;
        QString kept;
        int beeps;
    };
    // A beep counts each rejected key. The code box keeps digits only, so "12a-3." loses a, - and
    // . for 3 beeps; Ã, the parentheses, the dot, % and - are rejected likewise, while target and
    // branch let every key through.
    const Case cases[] = {
        {w.code, "12a-3.", "123", 3},
        {w.name, "JOÃO d/a,", "JOO d/a,", 1},
        {w.telephone, "(11) 5555", "11 5555", 2},
        {w.renewalRate, "12.5", "125", 1},
        {w.newRate, "12,5%", "12,5", 1},
        {w.fixed, "1-0", "10", 1},
        {w.target, "abc", "abc", 0},
        {w.branch, "x1", "x1", 0},
    };
    for (const Case& c : cases) {
        QWidget* box = c.box;
        SCOPED_TRACE(box->objectName().toStdString());
        // Beeps are reset for each box, so each count covers only that box's typing.
        dialogs.beeps = 0;
        type(box, c.typed);
        EXPECT_EQ(text(box), c.kept);
        EXPECT_EQ(dialogs.beeps, c.beeps);
    }
}

TEST_F(ProducerEntryTest, ANewProducerTheDatabaseRefusesStoresNothingAndKeepsWhatWasTyped)
{
    auto& w = open();
    struct Case {
        const char* what;
        QWidget* box;
        const char* typed;
        bool locked;
        QString told;
    };
    // A lone comma or two commas get through the rate box's key filter, but COMISSAONOVOS cannot
    // take the value, so the save is refused with a type mismatch that names the field.
    const Case cases[] = {
        {"a lone comma in a rate box", w.newRate, ",", false, notAccepted("COMISSAONOVOS")},
        {"two commas in a rate box", w.newRate, "1,,5", false, notAccepted("COMISSAONOVOS")},
        {"a target that is no number", w.target, "mil", false, notAccepted("META")},
        {"the file locked by another workstation", w.telephone, "1234", true, writeFailure(err::RecordLocked)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        type(w.name, "ANA");
        type(c.box, c.typed);
        dialogs.expectOk(c.told);
        {
            // When locked is set, the other workstation's BEGIN IMMEDIATE is taken before the save
            // inside this block, so the save meets a file it cannot write.
            SecondWorkstation other(pathOf("VORNA.MDB"));
            if (c.locked)
                other.exec("BEGIN IMMEDIATE");
            click(w.save);
        }
        // Exactly one box, with an empty title: the refusal alone, and no confirmation of a stored
        // code.
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.box(0).title, "");
        EXPECT_EQ(rowCount("PRODUTOR"), 0);
        EXPECT_TRUE(auditRows().empty());
        // What was typed stays to correct.
        EXPECT_EQ(text(w.name), "ANA");
        EXPECT_EQ(text(c.box), c.typed);
        // Clearing the window and the recorded boxes puts each case back at an empty window.
        click(w.clear);
        dialogs.clear();
    }
    // Nothing was left pending, and the code the refused producer would have had is given.
    type(w.name, "ANA");
    dialogs.expectOk(Added + "1");
    click(w.save);
    EXPECT_EQ(rowCount("PRODUTOR"), 1);
    EXPECT_EQ(producer(1).field("NOME").toString(), "ANA");
    EXPECT_TRUE(producer(1).field("TELEFONE").isNull());
}

TEST_F(ProducerEntryTest, AnAlterationTheDatabaseRefusesKeepsTheStoredProducer)
{
    addProducer(3, Branch, "ANA", {{"META", 100.0}});
    auto& w = open();
    struct Case {
        const char* what;
        const char* target;
        bool locked;
        QString told;
    };
    // Each case shows producer 3 with first, changes its name and target, and saves into a
    // refusal; the stored row must still hold ANA and 100.
    for (const Case& c : {Case{"a target that is no number", "cem", false, notAccepted("META")},
                          Case{"the file locked by another workstation", "200", true, writeFailure(err::RecordLocked)}}) {
        SCOPED_TRACE(c.what);
        click(w.first);
        type(w.name, "OUTRO NOME");
        type(w.target, c.target);
        dialogs.expectOk(c.told);
        {
            SecondWorkstation other(pathOf("VORNA.MDB"));
            if (c.locked)
                other.exec("BEGIN IMMEDIATE");
            click(w.save);
        }
        EXPECT_EQ(producer(3).field("NOME").toString(), "ANA");
        EXPECT_DOUBLE_EQ(producer(3).field("META").toDouble(), 100.0);
        EXPECT_TRUE(auditRows().empty());
        // What was typed stays, the producer still shown.
        EXPECT_TRUE(shown());
        EXPECT_EQ(text(w.name), "OUTRO NOME");
        EXPECT_EQ(text(w.target), c.target);
    }
}

// The second workstation computed the same code as this one and stores its
// producer while this one waits for the file: this one's write is refused.
int storeTheOtherProducerOnce(void* other, int attempts)
{
    // SQLite calls this busy handler with the number of earlier calls for the same lock, so the
    // commit runs once, on the first call; returning nonzero asks SQLite to try again, up to 20
    // times before the save sees the file busy.
    if (attempts == 0)
        static_cast<SecondWorkstation*>(other)->exec("COMMIT");
    return attempts < 20;
}

TEST_F(ProducerEntryTest, TwoWorkstationsAddingAtOnceCannotStoreOneCodeTwice)
{
    addProducer(1, Branch, "ANA");
    auto& w = open();
    {
        SecondWorkstation other(pathOf("VORNA.MDB"));
        // The other workstation's code 2 is inserted but not committed, so it holds the write lock
        // and its row is not yet visible here.
        other.exec("BEGIN IMMEDIATE");
        other.exec("INSERT INTO PRODUTOR (CODIGO, FILIAL, NOME) VALUES (2, 1, 'DA OUTRA ESTACAO')");
        sqlite3* here = mainDatabase().handle();
        // The busy handler replaces the connection's busy timeout and is given &other, so that
        // workstation can commit as soon as this save first waits.
        sqlite3_busy_handler(here, storeTheOtherProducerOnce, &other);
        // The code is counted once this workstation holds the file, after the
        // other one stored its producer: the next code, never the same one.
        type(w.name, "DESTA ESTACAO");
        // Code 3 is expected: with 1 stored and 2 committed by the other workstation before this
        // one counts, the next code is 3.
        dialogs.expectOk(Added + "3");
        click(w.save);
        // Setting a timeout again drops the custom handler, so the connection no longer refers to
        // other once other leaves scope.
        sqlite3_busy_timeout(here, 1000);
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(rowCount("PRODUTOR"), 3);
    EXPECT_EQ(producer(2).field("NOME").toString(), "DA OUTRA ESTACAO");
    EXPECT_EQ(producer(3).field("NOME").toString(), "DESTA ESTACAO");
    // The single audit row is this window's; the other workstation's raw insert writes none.
    EXPECT_EQ(auditRows().size(), 1u);
}

TEST_F(ProducerEntryTest, ABranchBoxThatCannotBeComparedStopsTheActionBeforeAnythingIsStored)
{
    UnhandledEngineFailures failures;
    addProducer(1, Branch, "ANA");
    auto& w = open();
    click(w.first);
    // A branch box holding only a space cannot be compared with the installation's branch, so save
    // and remove each fail with a type mismatch that no handler catches.
    type(w.branch, " ");
    type(w.name, "OUTRA");
    click(w.save);
    click(w.remove);
    // One number per click: each action stopped at its own failure before writing anything.
    EXPECT_EQ(failures.numbers, std::vector<int>({err::TypeMismatch, err::TypeMismatch}));
    EXPECT_EQ(producer(1).field("NOME").toString(), "ANA");
    EXPECT_TRUE(auditRows().empty());
    EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace vorna::test

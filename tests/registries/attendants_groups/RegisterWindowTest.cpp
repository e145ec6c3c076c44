/*
 * Runs one set of window tests against both the attendants and the groups register; each instance
 * gets its Register through GetParam in RegisterWindowTest::SetUp. The tests drive the window
 * through its buttons, keys and name box. Each one checks the message boxes recorded by dialogs,
 * the code and name boxes through showing() and shown(), and the table as storedNames and
 * storedField read it. Answers to boxes are queued with expectOk, expectYes or expectNo before the
 * click that raises them. Rows prepared with store() return keys that anchor the expected codes.
 */
#include "RegisterFixture.h"

#include "common/MessageTexts.h"
#include "platform/controls/ControlEvents.h"
#include "platform/database/Recordset.h"
#include "platform/runtime/EngineError.h"

#include <QCursor>
#include <QLabel>

namespace vorna::test {
namespace {

// The box text each navigation button shows when there is no row to move to, including on an empty
// table.
const QString NoRecords = QStringLiteral("NAO HA REGISTROS CADASTRADOS");

TEST_P(RegisterWindowTest, OpensWithNothingShownAndTheFocusInTheNameBox)
{
    // One row is stored so that the opening state is checked on a table that is not empty.
    store("PRIMEIRO");
    open();
    EXPECT_FALSE(codeBox()->isEnabled());
    EXPECT_FALSE(shown());
    EXPECT_EQ(showing(), std::make_pair(QString(), QString()));
    EXPECT_EQ(focused(), nameBox());
    // The hover captions stay hidden until the pointer is over a button.
    for (const char* caption : {"Label8", "Label9", "Label10", "Label11", "Label12", "Label14", "Label15"})
        EXPECT_FALSE(control<QLabel>(caption)->isVisible()) << caption;

    // Tab goes round the window in its own order; the disabled code box and
    // "Excluir" are passed over.
    std::vector<QString> chain{QString::fromLatin1(reg->tabChain.front())};
    // The chain starts at the name box, where opening leaves the focus. After each Tab the focused
    // object's name is recorded, and a null focus is recorded as an empty name so that the
    // comparison fails readably.
    for (size_t i = 1; i < reg->tabChain.size(); ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        chain.push_back(focused() ? focused()->objectName() : QString());
    }
    EXPECT_EQ(chain, std::vector<QString>(reg->tabChain.begin(), reg->tabChain.end()));

    // The name box takes no more than the field holds.
    type(nameBox(), QString(reg->nameLimit + 5, u'A'));
    EXPECT_EQ(nameBox()->text().size(), reg->nameLimit);
}

TEST_P(RegisterWindowTest, AddingReportsTheDatabasesNumberAndClearsTheWindow)
{
    const long existing = store("ZECA");
    open();
    // A row is shown first, so the additions below start from a window that had a row shown.
    click("Command3D8");
    click("Command3D1");  // lets go of the shown row
    ASSERT_FALSE(shown());

    // A leading blank is stored as typed.
    for (const QString& name : {QStringLiteral(" ANA"), QStringLiteral("BIA")}) {
        SCOPED_TRACE(name.toStdString());
        type(nameBox(), name);
        const size_t before = dialogs.boxes.size();
        dialogs.expectOk();
        click("Command3D1");
        ASSERT_EQ(dialogs.boxes.size(), before + 1);
        // Keys follow existing in adding order: " ANA" gets existing + 1 and BIA gets existing +
        // 2, which is existing plus the row count minus one.
        const long key = existing + long(storedNames().size()) - 1;
        expectLastBox(QString::fromLatin1(reg->newRecordText) + QString::number(key), QStringLiteral("Inclusao"));
        EXPECT_EQ(storedField(key, reg->nameField).toString(), name);
        EXPECT_EQ(showing(), std::make_pair(QString(), QString()));
        EXPECT_EQ(focused(), nameBox());
        EXPECT_FALSE(shown());
    }
    EXPECT_EQ(storedNames(), (std::vector<QString>{"ZECA", " ANA", "BIA"}));

    // The window stands on the row just added: nothing after it, the row
    // before it before it.
    dialogs.expectOk(NoRecords);
    click("Command3D6");
    EXPECT_EQ(showing(), std::make_pair(QString(), QString()));
    click("Command3D9");
    EXPECT_EQ(showing(), std::make_pair(QString::number(existing + 1), QStringLiteral(" ANA")));
    EXPECT_TRUE(shown());
}

TEST_P(RegisterWindowTest, GravarWithARowShownOnlyClearsTheWindow)
{
    store("ANA");
    open();
    click("Command3D8");
    ASSERT_TRUE(shown());
    type(nameBox(), "OUTRO NOME");
    // With a row shown, Command3D1 raises no box, stores no new row and leaves the shown row's
    // name unchanged.
    click("Command3D1");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(storedNames(), std::vector<QString>{"ANA"});
    EXPECT_EQ(showing(), std::make_pair(QString(), QString()));
    EXPECT_EQ(focused(), nameBox());
    EXPECT_FALSE(shown());
}

TEST_P(RegisterWindowTest, ANameOfNothingButBlanksIsRefused)
{
    open();
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        SCOPED_TRACE(name.size());
        type(nameBox(), name);
        // The focus is moved away first, so the check shows that the refusal puts it back in the
        // name box.
        control<QWidget>("Command3D5")->setFocus();
        dialogs.expectOk();
        click("Command3D1");
        // The empty name and the all-blank name get the same box, and the box keeps the text as
        // typed, blanks included.
        expectLastBox(QStringLiteral("PREENCHIMENTO OBRIGATORIO - CONTA"), QStringLiteral("ATENÇÃO!"));
        EXPECT_EQ(focused(), nameBox());
        EXPECT_EQ(nameBox()->text(), name);
    }
    EXPECT_TRUE(storedNames().empty());
}

TEST_P(RegisterWindowTest, NavigationStepsThroughTheRowsAndStopsAtBothEndsWithItsMessage)
{
    const long first = store("ANA");
    store("BIA");
    store("CAIO");
    // row(i, name) gives the expected code and name of the i-th stored row, counting from first.
    auto row = [&](int i, const char* name) { return std::make_pair(QString::number(first + i), QString(name)); };

    // A window just opened stands on the first row without showing it.
    open();
    dialogs.expectOk(NoRecords);
    // From the unshown first row, moving back reports NoRecords and still shows nothing.
    click("Command3D9");
    expectLastBox(NoRecords, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(showing(), std::make_pair(QString(), QString()));
    EXPECT_FALSE(shown());

    click("Command3D6");
    EXPECT_EQ(showing(), row(1, "BIA"));
    EXPECT_TRUE(shown());
    click("Command3D7");
    EXPECT_EQ(showing(), row(2, "CAIO"));
    dialogs.expectOk(NoRecords);
    // Past the last row, the NoRecords box appears and CAIO stays shown.
    click("Command3D6");
    EXPECT_EQ(showing(), row(2, "CAIO"));
    EXPECT_TRUE(shown());
    click("Command3D8");
    EXPECT_EQ(showing(), row(0, "ANA"));
    dialogs.expectOk(NoRecords);
    click("Command3D9");
    EXPECT_EQ(showing(), row(0, "ANA"));
    click("Command3D6");
    EXPECT_EQ(showing(), row(1, "BIA"));
    // Three boxes in all: one before the first row at the start, one past the last row, and one
    // before the first row from ANA.
    EXPECT_EQ(dialogs.boxes.size(), 3u);
}

TEST_P(RegisterWindowTest, EveryNavigationButtonOnAnEmptyTableShowsTheMessage)
{
    open();
    for (const char* b : {"Command3D8", "Command3D9", "Command3D6", "Command3D7"}) {
        SCOPED_TRACE(b);
        dialogs.expectOk(NoRecords);
        click(b);
        expectLastBox(NoRecords, QStringLiteral("ATENÇÃO"));
        EXPECT_FALSE(shown());
    }
    // Each of the four buttons raised exactly one box.
    EXPECT_EQ(dialogs.boxes.size(), 4u);
}

TEST_P(RegisterWindowTest, DeletionAsksFirstAndLeavesThePositionAtTheDeletedRowsPlace)
{
    for (const char* name : {"ANA", "BIA", "CAIO", "DUDA", "EVA"})
        store(name);
    open();
    // From the unshown first row, Command3D6 shows the second row, BIA.
    click("Command3D6");
    ASSERT_EQ(nameBox()->text(), "BIA");

    // No: nothing deleted, the row no longer shown.
    dialogs.expectNo(QStringLiteral("Você tem certeza que deseja excluir?"));
    click("Command3D3");
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO");
    EXPECT_EQ(dialogs.lastBox().buttons, dlg::Buttons::YesNo);
    EXPECT_FALSE(shown());
    EXPECT_EQ(showing(), std::make_pair(QString(), QString()));
    EXPECT_EQ(storedNames(), (std::vector<QString>{"ANA", "BIA", "CAIO", "DUDA", "EVA"}));

    // Yes: gone; "Próximo" from its place reaches the row that followed it...
    click("Command3D8");
    // BIA is shown again before the deletion is confirmed.
    click("Command3D6");
    dialogs.expectYes();
    click("Command3D3");
    EXPECT_EQ(storedNames(), (std::vector<QString>{"ANA", "CAIO", "DUDA", "EVA"}));
    EXPECT_FALSE(shown());
    EXPECT_EQ(showing(), std::make_pair(QString(), QString()));
    click("Command3D6");
    EXPECT_EQ(nameBox()->text(), "CAIO");

    // ... and "Anterior" the row that preceded it.
    click("Command3D6");
    ASSERT_EQ(nameBox()->text(), "DUDA");
    dialogs.expectYes();
    click("Command3D3");
    EXPECT_EQ(storedNames(), (std::vector<QString>{"ANA", "CAIO", "EVA"}));
    click("Command3D9");
    EXPECT_EQ(nameBox()->text(), "CAIO");
}

TEST_P(RegisterWindowTest, DeletingARowAnotherWorkstationDeletedMeanwhileLeavesTheWindowUsable)
{
    const long ana = store("ANA");
    store("BIA");
    open();
    click("Command3D8");
    ASSERT_EQ(nameBox()->text(), "ANA");
    {
        db::Database other = db::Database::open(pathOf(QStringLiteral("VORNA.MDB")));
        db::Recordset rs = other.openRecordset(QString::fromLatin1(reg->table));
        rs.FindFirst(QString::fromLatin1(reg->keyField) + " = " + QString::number(ana));
        ASSERT_FALSE(rs.NoMatch());
        // The row is deleted through a separate connection while the window still shows it.
        rs.Delete();
    }
    dialogs.expectYes();
    // The deletion is confirmed and then the RecordGone box is answered. Afterwards Command3D7
    // still moves to BIA.
    dialogs.expectOk(msg::RecordGone);
    click("Command3D3");
    EXPECT_EQ(storedNames(), std::vector<QString>{"BIA"});
    click("Command3D7");
    EXPECT_EQ(nameBox()->text(), "BIA");
}

TEST_P(RegisterWindowTest, AnAdditionRefusedByAnotherWorkstationsLockStoresNothingAndKeepsWhatWasTyped)
{
    store("ANA");
    open();
    type(nameBox(), "BIA");
    dialogs.expectOk();
    {
        // The lock lasts only for this block, so the save inside it meets the lock and the later
        // save does not.
        SecondWorkstationWriting lock(pathOf(QStringLiteral("VORNA.MDB")));
        click("Command3D1");
    }
    // The write-failure box alone: no number is reported for a row not stored.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    expectLastBox(msg::RecordLocked + QString::number(err::RecordLocked), QString());
    EXPECT_EQ(storedNames(), std::vector<QString>{"ANA"});
    EXPECT_EQ(showing(), std::make_pair(QString(), QStringLiteral("BIA")));
    EXPECT_FALSE(shown());

    // Nothing was left pending: the next addition stores its own row only,
    // and the number reported is the one it got.
    type(nameBox(), "CAIO");
    dialogs.expectOk();
    click("Command3D1");
    EXPECT_EQ(storedNames(), (std::vector<QString>{"ANA", "CAIO"}));
    const long key =
        findRow(reg->table, QString::fromLatin1(reg->nameField) + " = 'CAIO'").field(reg->keyField).toLong();
    expectLastBox(QString::fromLatin1(reg->newRecordText) + QString::number(key), QStringLiteral("Inclusao"));
}

TEST_P(RegisterWindowTest, SairGivesTheMainMenuBackAndTheNextOpeningStartsEmpty)
{
    store("ANA");
    open();
    click("Command3D7");
    // The main menu is disabled by hand, so the check shows that Command3D5 enables it again.
    windows::Form2().Disable();
    click("Command3D5");
    EXPECT_TRUE(windows::Form2().isEnabled());
    // Closing unloads the window rather than only hiding it.
    EXPECT_EQ(window().state(), ui::Window::State::NotLoaded);

    open();
    EXPECT_FALSE(shown());
    EXPECT_EQ(showing(), std::make_pair(QString(), QString()));
    // The new opening stands on the first row again, which is the last.
    dialogs.expectOk(NoRecords);
    // The reopened window did not keep the position that Command3D7 had left.
    click("Command3D6");
    EXPECT_EQ(showing(), std::make_pair(QString(), QString()));
}

TEST_P(RegisterWindowTest, HoverCaptionsFollowThePointer)
{
    open();
    auto captionsShown = [&] {
        std::vector<QString> names;
        for (const char* c : {"Label8", "Label9", "Label10", "Label11", "Label12", "Label14", "Label15"})
            if (control<QLabel>(c)->isVisible())
                names.push_back(control<QLabel>(c)->text());
        return names;
    };
    // The pointer reaches the top window under it; keep the main menu from under this one.
    window().move(windows::Form2().frameGeometry().right() + 50, 0);
    // Away from every window first: a move to where the pointer already is moves nothing.
    QCursor::setPos(QPoint(5000, 5000));
    QCoreApplication::processEvents();
    QTest::mouseMove(button("Command3D1"), QPoint(4, 4));
    EXPECT_EQ(captionsShown(), std::vector<QString>{"Gravar"});
    QTest::mouseMove(button("Command3D7"), QPoint(4, 4));
    EXPECT_EQ(captionsShown(), std::vector<QString>{"Último"});
    QTest::mouseMove(nameBox(), QPoint(4, 4));
    // Moving over the name box leaves the last caption shown; only the window's bare area clears
    // them.
    EXPECT_EQ(captionsShown(), std::vector<QString>{"Último"});
    QTest::mouseMove(&window(), QPoint(window().width() / 2, 2));
    EXPECT_TRUE(captionsShown().empty());
}

TEST_P(RegisterWindowTest, TheNameBoxLetsOnlyItsKeysThrough)
{
    open();
    nameBox()->setFocus(Qt::MouseFocusReason);
    for (QChar ch : QStringLiteral("Ana ç/ã-1")) {
        // Sent as the character it types, accented letters included.
        const auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, nameBox(), key, QString(ch), Qt::NoModifier);
    }
    QTest::keyClick(nameBox(), Qt::Key_Return);
    // Of "Ana ç/ã-1" the box keeps "Ana /-1": ç and ã are refused, each with a beep. Return is
    // refused too, which makes three beeps, and nothing is stored.
    EXPECT_EQ(nameBox()->text(), "Ana /-1");
    EXPECT_EQ(dialogs.beeps, 3);
    EXPECT_TRUE(storedNames().empty());
}

// Each instance is named from Register::name, so test names end in attendants or groups.
INSTANTIATE_TEST_SUITE_P(Registers, RegisterWindowTest, ::testing::Values(attendants(), groups()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorna::test

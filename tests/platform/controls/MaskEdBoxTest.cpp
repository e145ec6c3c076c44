/*
 * Tests two MaskEdBox controls in one window: a date box under a digit mask and an amount box with
 * a display format. The tests drive the boxes with QTest key events or direct setters. They then
 * compare Text(), which keeps the mask's separators and '_' placeholders, with ClipText(), which
 * holds only the entered digits, and with displayText(). Focus matters to the amount box, so tests
 * that depend on it call activate first and move focus between the two boxes. empty() is the only
 * route the tests use to blank a date box.
 */
#include "ControlsTest.h"

#include "platform/controls/ControlEvents.h"
#include "platform/controls/MaskEdBox.h"

#include <functional>

using namespace vorna::ui;

namespace {

// Each '#' takes one digit: "2a9" leaves "29", and the eight slots take at most eight digits.
const QString DateMask = QStringLiteral("##/##/####");
// The part after ';' formats negatives: "-3" shows as "($3,00)", and "1234,5" shows as
// "$1.234,50".
const QString AmountFormat = QStringLiteral("$#,##0.00;($#,##0.00)");

class MaskEdBoxTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        window.resize(200, 80);
        date->setGeometry(10, 10, 80, 20);
        date->setMask(DateMask);
        date->setFormat(QStringLiteral("dd/mm/yyyy"));
        amount->setGeometry(10, 40, 80, 20);
        amount->setFormat(AmountFormat);
    }
    // Empties a date box the way the windows do.
    void empty(MaskEdBox* box)
    {
        // The mask is dropped first so that setText clears everything; restoring the mask then
        // shows "__/__/____", and IsEmptied recognises this state.
        box->setMask(QString());
        box->setText(QString());
        box->setMask(DateMask);
    }

    QWidget window;
    MaskEdBox* date = new MaskEdBox(&window);
    MaskEdBox* amount = new MaskEdBox(&window);
};

TEST_F(MaskEdBoxTest, DateBoxReadsItsPlainTextAndItsTypedContent)
{
    struct Case {
        const char* typed;
        const char* text;
        const char* clip;
    };
    // Each case gives the typed keys, the expected Text() and the expected ClipText();
    // "2902201677" fills all eight slots, so its last two digits are lost.
    const Case cases[] = {
        {"", "__/__/____", ""},
        {"3", "3_/__/____", "3"},
        {"3102", "31/02/____", "3102"},
        {"29022016", "29/02/2016", "29022016"},
        {"2902201677", "29/02/2016", "29022016"},  // no room for more
        {"2a9", "29/__/____", "29"},               // only digits go in
    };
    activate(&window);
    for (const Case& c : cases) {
        // Each case starts from an emptied box with the cursor at 0, so digits from the previous
        // case cannot shift the result.
        empty(date);
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, c.typed);
        EXPECT_EQ(date->Text(), c.text) << c.typed;
        EXPECT_EQ(date->ClipText(), c.clip) << c.typed;
    }
}

TEST_F(MaskEdBoxTest, BackspaceUntypesAndTheBoxIsEmptyAgain)
{
    activate(&window);
    date->setFocus();
    date->setCursorPosition(0);
    QTest::keyClicks(date, "31");
    QTest::keyClick(date, Qt::Key_Backspace);
    QTest::keyClick(date, Qt::Key_Backspace);
    EXPECT_EQ(date->Text(), "__/__/____");
    EXPECT_EQ(date->ClipText(), "");
}

TEST_F(MaskEdBoxTest, MaskOffTextMaskOnPutsADateOrEmptiesTheBox)
{
    date->setMask(QString());
    date->setText(QStringLiteral("12/03/2016"));
    EXPECT_EQ(date->Text(), "12/03/2016");
    date->setMask(DateMask);
    EXPECT_EQ(date->Text(), "12/03/2016");
    EXPECT_EQ(date->ClipText(), "12032016");

    date->setMask(QString());
    EXPECT_EQ(date->Text(), "12/03/2016");  // the text stays when the mask goes
    date->setText(QString());
    EXPECT_EQ(date->Text(), "");
    EXPECT_EQ(date->ClipText(), "");
    date->setMask(DateMask);
    EXPECT_EQ(date->Text(), "__/__/____");
}

TEST_F(MaskEdBoxTest, AmountBoxShowsTheFormatOnlyWhileItHasNotTheFocus)
{
    activate(&window);
    date->setFocus();
    // The date box holds the focus here, so the amount box shows its formatted text, not the raw
    // "1234,5".
    amount->setText(QStringLiteral("1234,5"));
    EXPECT_EQ(amount->Text(), "1234,5");
    EXPECT_EQ(amount->displayText(), "$1.234,50");

    amount->setFocus();
    EXPECT_EQ(amount->displayText(), "1234,5");
    amount->selectAll();
    QTest::keyClicks(amount, "-3");
    date->setFocus();
    EXPECT_EQ(amount->Text(), "-3");
    EXPECT_EQ(amount->displayText(), "($3,00)");

    // Text that holds no number shows as it is.
    amount->setText(QStringLiteral("1,2,3"));
    EXPECT_EQ(amount->displayText(), "1,2,3");
    amount->setText(QString());
    EXPECT_EQ(amount->displayText(), "");
}

TEST_F(MaskEdBoxTest, ChangeRunsOncePerChangeOfTheTextAndNotForTheFormatting)
{
    int changes = 0;
    on(amount).Change([&] { ++changes; });
    amount->setText(QStringLiteral("10"));
    EXPECT_EQ(changes, 1);
    // Setting "10" again is no change, and moving the focus in and out only swaps the shown
    // formatting, so the count stays at 1.
    amount->setText(QStringLiteral("10"));
    EXPECT_EQ(changes, 1);
    activate(&window);
    amount->setFocus();
    date->setFocus();
    EXPECT_EQ(changes, 1);

    int dateChanges = 0;
    on(date).Change([&] { ++dateChanges; });
    date->setFocus();
    date->setCursorPosition(0);
    QTest::keyClicks(date, "12");
    // Each typed digit is a separate change, so "12" counts 2.
    EXPECT_EQ(dateChanges, 2);
}

TEST_F(MaskEdBoxTest, AmountBoxTakesAtMostSixtyFourCharacters)
{
    // Seventy characters go in; the box keeps the first 64.
    amount->setText(QString(70, u'1'));
    EXPECT_EQ(amount->Text().size(), 64);
}

// Code setting the text a box already holds skips Qt's work only when nothing
// would change: a box the user left mid-edit still ends with the cursor after
// the text and nothing to undo.
TEST_F(MaskEdBoxTest, TheSameTextSetAgainStillEndsWhatTheUserLeft)
{
    auto* plain = new TextBox(&window);
    plain->setGeometry(100, 10, 80, 20);
    activate(&window);
    struct Case {
        const char* name;
        QLineEdit* box;
        std::function<void(const QString&)> set;
    };
    const Case cases[] = {
        {"text box", plain, [&](const QString& t) { plain->setText(t); }},
        {"amount box", amount, [&](const QString& t) { amount->setText(t); }},
    };
    for (const Case& c : cases) {
        // Typing "123" and moving the cursor to 1 leaves undo history and a cursor away from the
        // end; setting the same text must clear both.
        c.set(QString());
        c.box->setFocus();
        QTest::keyClicks(c.box, "123");
        c.box->setCursorPosition(1);
        ASSERT_TRUE(c.box->isUndoAvailable()) << c.name;
        c.set(QStringLiteral("123"));
        EXPECT_EQ(c.box->cursorPosition(), 3) << c.name;
        EXPECT_FALSE(c.box->isUndoAvailable()) << c.name;
        c.box->setSelection(0, 2);
        // The same text set over a selection must also end with nothing selected.
        c.set(QStringLiteral("123"));
        EXPECT_FALSE(c.box->hasSelectedText()) << c.name;
        date->setFocus();
    }
}

TEST_F(MaskEdBoxTest, AnEmptiedDateBoxIsKnownAsSuchUntilTouched)
{
    date->setText(QStringLiteral("12/03/2016"));
    EXPECT_FALSE(date->IsEmptied(DateMask));
    empty(date);
    EXPECT_TRUE(date->IsEmptied(DateMask));
    // The check is against the given mask, so an emptied box does not count as emptied under
    // another mask.
    EXPECT_FALSE(date->IsEmptied(QStringLiteral("##/####")));
    date->setCursorPosition(0);
    // Only moving the cursor already counts as touching the box.
    EXPECT_FALSE(date->IsEmptied(DateMask));
    empty(date);
    activate(&window);
    date->setFocus();
    QTest::keyClicks(date, "1");
    QTest::keyClick(date, Qt::Key_Backspace);
    EXPECT_EQ(date->ClipText(), "");
    // The text is empty again, but the typed-then-erased digit left something to undo.
    EXPECT_FALSE(date->IsEmptied(DateMask));  // something to undo
    empty(date);
    EXPECT_TRUE(date->IsEmptied(DateMask));
}

TEST_F(MaskEdBoxTest, PasswordCharacterHidesTheText)
{
    TextBox box;
    box.setPasswordChar(QStringLiteral("#"));
    box.setText(QStringLiteral("abc"));
    EXPECT_EQ(box.text(), "abc");
    EXPECT_EQ(box.displayText(), "###");
    box.setPasswordChar(QString());
    EXPECT_EQ(box.displayText(), "abc");
}

}  // namespace

#include "ControlsTest.h"

#include "common/KeyFilters.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/OutsideText.h"
#include "platform/controls/PickList.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextBox.h"
#include "support/Interact.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>

using namespace vorna;
using namespace vorna::ui;

namespace {

enum class Route { Typed, InputMethod, CtrlV, ShiftInsert, Menu, MiddleClick, Drop };

// A drop as the desktop's drag delivers it to the control; the application
// passes no drop on while no drag of its own runs, as none does in a test.
template <class W>
struct DropInto : W {
    static void drop(W* target, const QString& text, QPoint at)
    {
        QMimeData data;
        data.setText(text);
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        (target->*(&DropInto::dropEvent))(&event);
    }
};
// Every route of a paste; an input method's commit is typing, judged character
// by character.
const Route Outside[] = {Route::CtrlV, Route::ShiftInsert, Route::Menu, Route::MiddleClick, Route::Drop};
const Route Every[] = {Route::Typed, Route::InputMethod, Route::CtrlV, Route::ShiftInsert,
                       Route::Menu,  Route::MiddleClick, Route::Drop};

const char* nameOf(Route r)
{
    switch (r) {
    case Route::Typed: return "typed";
    case Route::InputMethod: return "input method";
    case Route::CtrlV: return "Ctrl+V";
    case Route::ShiftInsert: return "Shift+Insert";
    case Route::Menu: return "menu";
    case Route::MiddleClick: return "middle click";
    case Route::Drop: return "drop";
    }
    return "";
}

QString emoji(int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QString::fromUcs4(U"\U0001F600", 1);
    return s;
}

// One box of each kind the windows use.
struct Boxes {
    QWidget window;
    TextBox* oneLine = new TextBox(&window);
    TextBox* limited = new TextBox(&window);
    TextBox* digits = new TextBox(&window);
    TextBox* upper = new TextBox(&window);
    MaskEdBox* date = new MaskEdBox(&window);
    PickList* list = new PickList(&window);

    Boxes()
    {
        window.resize(400, 240);
        int top = 10;
        for (QWidget* box : std::initializer_list<QWidget*>{oneLine, limited, digits, upper, date, list}) {
            box->setGeometry(10, top, 300, 24);
            top += 34;
        }
        limited->setMaxLength(5);
        KeyFilters::attach(digits, KeyFilters::CodeKeys);
        // A handler that types another character in place of the one pressed.
        on(upper).KeyPress([](int& k) {
            if (k >= 'a' && k <= 'z')
                k -= 32;
        });
        date->setMask(QStringLiteral("##/##/####"));
        list->setListOnly(false);
    }
};

// An input method's commit, as a dead accent and its vowel arrive.
void commit(QWidget* box, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

class OutsideTextTest : public ControlsTest {
protected:
    QLineEdit* editOf(QWidget* box)
    {
        if (auto* list = qobject_cast<PickList*>(box))
            return list->lineEdit();
        return qobject_cast<QLineEdit*>(box);
    }
    QString textOf(QWidget* box)
    {
        if (auto* masked = qobject_cast<MaskEdBox*>(box))
            return masked->Text();
        return editOf(box)->text();
    }
    void empty(QWidget* box)
    {
        if (auto* masked = qobject_cast<MaskEdBox*>(box)) {
            masked->setMask(QString());
            masked->setText(QString());
            masked->setMask(QStringLiteral("##/##/####"));
        } else {
            editOf(box)->setText(QString());
        }
    }

    // After what the box holds; an empty date box takes its first position.
    void put(Route route, QWidget* box, const QString& text)
    {
        box->setFocus();
        auto* area = qobject_cast<TextArea*>(box);
        QLineEdit* edit = area ? nullptr : editOf(box);
        QWidget* surface = area ? area->viewport() : edit;  // where the pointer acts
        QPoint end(surface->width() - 5, surface->height() / 2);
        if (area) {
            area->moveCursor(QTextCursor::End);
            end.setY(surface->height() - 5);
        } else if (!edit->inputMask().isEmpty()) {
            edit->setCursorPosition(0);
            end.setX(2);
        } else {
            edit->end(false);
        }
        switch (route) {
        case Route::Typed:
            for (qsizetype i = 0; i < text.size(); ++i) {
                const bool pair = text.at(i).isHighSurrogate();
                const QString ch = text.mid(i, pair ? 2 : 1);
                const auto key = pair ? Qt::Key_unknown : static_cast<Qt::Key>(ch.at(0).toUpper().unicode());
                QTest::sendKeyEvent(QTest::Click, box, key, ch, Qt::NoModifier);
                i += pair ? 1 : 0;
            }
            break;
        case Route::InputMethod: commit(box, text); break;
        case Route::CtrlV:
        case Route::ShiftInsert:
            QGuiApplication::clipboard()->setText(text);
            if (route == Route::CtrlV)
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Route::Menu: test::pasteWithMenu(surface, text, end); break;
        case Route::MiddleClick:
            setPrimarySelection(text);
            QTest::mouseClick(surface, Qt::MiddleButton, Qt::NoModifier, end);
            break;
        case Route::Drop:
            if (area)
                DropInto<QPlainTextEdit>::drop(area, text, end);
            else
                DropInto<QLineEdit>::drop(edit, text, end);
            break;
        }
    }
};

// Every way text gets into a box ends with what typing it would leave, and
// what no typing could bring (control characters, further lines) never gets in.
TEST_F(OutsideTextTest, EveryRouteIntoABoxEndsWithTheSameText)
{
    Boxes b;
    activate(&b.window);
    struct Case {
        QWidget* box;
        QString text;
        QString kept;
        bool typeable;  // typing it is a route too
    };
    const QString smile = emoji(1);
    std::vector<Case> cases = {
        {b.oneLine, "Av. Brasil 12", "Av. Brasil 12", true},
        {b.oneLine, "1' OR '1'='1", "1' OR '1'='1", true},
        {b.oneLine, "LINHA 1\nLINHA 2", "LINHA 1", false},
        {b.oneLine, "LINHA 1\r\nLINHA 2", "LINHA 1", false},
        {b.oneLine, "CAMPO\tOUTRO", "CAMPO", false},
        {b.oneLine, QStringLiteral("AB") + QChar(0) + "CD" + QChar(0x1B) + "E" + QChar(0x7F), "ABCDE", false},
        {b.oneLine, "Q" + emoji(3), "Q" + emoji(3), true},
        {b.limited, "Av. Brasil 12", "Av. B", true},
        {b.limited, "Q" + emoji(200), "Q" + emoji(4), true},
        {b.limited, "q\u0301q\u0301q\u0301", "q\u0301q\u0301", false},  // a letter and its accent stay together
        {b.limited, QStringLiteral("1") + QChar(0) + "2\n3", "12", false},
        {b.upper, "rua das flores", "RUA DAS FLORES", true},
        {b.upper, "av\nnova", "AV", false},
        {b.date, "12032016", "12/03/2016", true},
        {b.date, "1203\n2016", "12/03/____", false},
        {b.list, "GRUPO\nSEGUNDA LINHA", "GRUPO", false},
        {b.list, "Grupo " + smile, "Grupo " + smile, true},
        // Accents as some programs copy them, after their letters, are kept
        // composed: the name typed on the keyboard is the same name.
        {b.oneLine, "Jose\u0301 Conceic\u0327a\u0303o", "Jos\u00e9 Concei\u00e7\u00e3o", true},
        {b.limited, "Conceic\u0327a\u0303o", "Conce", true},
        {b.limited, "e\u0301e\u0301e\u0301", "\u00e9\u00e9\u00e9", true},
        {b.list, "Joa\u0303o", "Jo\u00e3o", true},
    };
    // Format characters nobody sees are dropped wherever they stand, and an
    // accent they kept from its letter composes with it.
    for (char16_t format : {u'\u200B', u'\uFEFF', u'\u00AD', u'\u200E', u'\u200F', u'\u2060', u'\u202E'}) {
        const QString f(QChar{format});
        cases.push_back({b.oneLine, f + "SILVA" + f + " JR" + f, "SILVA JR", true});
        cases.push_back({b.limited, "AB" + f + f + f + "CDE", "ABCDE", true});
        cases.push_back({b.list, "Jose" + f + "\u0301", "Jos\u00e9", true});
        cases.push_back({b.upper, "rua" + f + "s", "RUAS", true});
    }
    for (const Case& c : cases) {
        for (Route route : Every) {
            if (route == Route::Typed && !c.typeable)
                continue;
            SCOPED_TRACE(
                (c.box->metaObject()->className() + QStringLiteral(" ") + nameOf(route) + " " + c.text).toStdString());
            empty(c.box);
            put(route, c.box, c.text);
            EXPECT_EQ(textOf(c.box), c.kept);
            EXPECT_LE(characterCount(textOf(c.box)), c.box == b.limited ? 5 : 32767);
        }
    }
    EXPECT_EQ(dialogs.beeps, 0);
}

// A filtered box refuses Ctrl+V with a beep; every other paste is refused the
// same way, so no letter or quote reaches a box that types only digits.
TEST_F(OutsideTextTest, AFilteredBoxTakesTypedKeysOneByOneAndRefusesEveryPaste)
{
    Boxes b;
    activate(&b.window);
    put(Route::Typed, b.digits, "1' OR '1'='1");
    EXPECT_EQ(b.digits->text(), "111");
    EXPECT_EQ(dialogs.beeps, 9);
    for (Route route : Outside) {
        SCOPED_TRACE(nameOf(route));
        dialogs.beeps = 0;
        b.digits->setText(QStringLiteral("12"));
        for (const QString& text : {QStringLiteral("1' OR '1'='1"), QStringLiteral("345")}) {
            put(route, b.digits, text);
            EXPECT_EQ(b.digits->text(), "12");
        }
        EXPECT_EQ(dialogs.beeps, 2);
    }
}

// An accent that arrives on its own after its letter (a second paste, an
// input method's late commit) joins it: the box never holds them apart.
TEST_F(OutsideTextTest, AnAccentPutInAfterItsLetterJoinsIt)
{
    Boxes b;
    TextArea* notes = new TextArea(&b.window);
    notes->setGeometry(10, 210, 300, 24);
    activate(&b.window);
    for (Route route : Every) {
        for (QWidget* box : std::initializer_list<QWidget*>{b.oneLine, b.list, notes}) {
            if (box == notes && route == Route::MiddleClick)
                continue;  // the desktop's selection, which the test platform lacks
            SCOPED_TRACE((box->metaObject()->className() + QStringLiteral(" ") + nameOf(route)).toStdString());
            if (box == notes)
                notes->setPlainText(QStringLiteral("Jose"));
            else
                editOf(box)->setText(QStringLiteral("Jose"));
            put(route, box, QStringLiteral("\u0301"));
            EXPECT_EQ(box == notes ? notes->toPlainText() : editOf(box)->text(), "Jos\u00e9");
        }
    }
}

TEST_F(OutsideTextTest, APasteReplacesTheSelectionAndIsCutToTheRoomLeft)
{
    Boxes b;
    activate(&b.window);
    for (Route route : Outside) {
        SCOPED_TRACE(nameOf(route));
        b.limited->setText(QStringLiteral("ABC"));
        put(route, b.limited, QStringLiteral("123456"));
        EXPECT_EQ(b.limited->text(), "ABC12");
    }
    // Over a selection, the selected characters make room.
    b.limited->setText(QStringLiteral("ABC"));
    b.limited->setFocus();
    b.limited->setSelection(1, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
    QTest::keyClick(b.limited, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b.limited->text(), "A123C");
}

// A read-only box, or an amount box showing its format, takes nothing.
TEST_F(OutsideTextTest, ABoxThatCannotBeEditedTakesNoOutsideText)
{
    QWidget window;
    window.resize(300, 100);
    auto* shown = new TextBox(&window);
    shown->setGeometry(10, 10, 200, 24);
    shown->setReadOnly(true);
    shown->setText(QStringLiteral("FIXO"));
    auto* amount = new MaskEdBox(&window);
    amount->setGeometry(10, 50, 200, 24);
    amount->setFormat(QStringLiteral("$#,##0.00;($#,##0.00)"));
    amount->setText(QStringLiteral("12,5"));
    activate(&window);
    setPrimarySelection(QStringLiteral("99"));
    QTest::mouseClick(shown, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(shown->text(), "FIXO");
    // The amount shows its format until the focus comes in; a drop must
    // neither go into the shown text nor into the amount behind it.
    const QString shownAmount = amount->displayText();
    EXPECT_EQ(shownAmount, "$12,50");
    QMimeData dragged;
    dragged.setText(QStringLiteral("99"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(amount, &enter);
    EXPECT_FALSE(enter.isAccepted());
    DropInto<QLineEdit>::drop(amount, QStringLiteral("99"), QPoint(5, 5));
    EXPECT_EQ(amount->displayText(), shownAmount);
    EXPECT_EQ(amount->Text(), "12,5");
    amount->setFocus();
    EXPECT_EQ(amount->displayText(), "12,5");
}

// An input method's commit goes into a box that takes no typing neither as a
// character nor as an accent joining the one before it, even where the box
// holds that accent already.
TEST_F(OutsideTextTest, AnInputMethodCommitsNothingIntoAReadOnlyBox)
{
    QWidget window;
    window.resize(300, 140);
    const QString decomposed = QStringLiteral("A") + QChar(0x0301);
    auto* line = new TextBox(&window);
    line->setGeometry(10, 10, 200, 24);
    line->setText(decomposed);
    line->setReadOnly(true);
    auto* area = new TextArea(&window);
    area->setGeometry(10, 50, 200, 80);
    area->setPlainText(decomposed);
    area->setReadOnly(true);
    activate(&window);
    for (const QString& committed : {QString(QChar(0x0301)), QStringLiteral("7")}) {
        SCOPED_TRACE(committed.toStdString());
        line->setFocus();
        line->setCursorPosition(1);
        commit(line, committed);
        EXPECT_EQ(line->text(), decomposed);
        area->setFocus();
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(1);
        area->setTextCursor(cursor);
        commit(area, committed);
        EXPECT_EQ(area->toPlainText(), decomposed);
    }
}

// A box of several lines keeps the line breaks of a paste and nothing else
// below the blank; its KeyPress handlers judge a paste as they judge Ctrl+V.
TEST_F(OutsideTextTest, ABoxOfSeveralLinesKeepsLineBreaksOnly)
{
    QWidget window;
    window.resize(400, 300);
    auto* notes = new TextArea(&window);
    notes->setGeometry(10, 10, 380, 120);
    auto* closed = new TextArea(&window);
    closed->setGeometry(10, 150, 380, 120);
    on(closed).KeyPress([](int& k) { KeyFilters::apply(KeyFilters::TextKeys, k); });
    activate(&window);
    const QString pasted = QStringLiteral("LINHA 1\r\nLINHA 2\tX") + QChar(0) + "\rFIM";
    for (Route route : {Route::CtrlV, Route::ShiftInsert, Route::Menu, Route::Drop}) {
        SCOPED_TRACE(nameOf(route));
        notes->setPlainText(QString());
        put(route, notes, pasted);
        EXPECT_EQ(notes->toPlainText(), "LINHA 1\nLINHA 2X\nFIM");
        dialogs.beeps = 0;
        closed->setPlainText(QStringLiteral("ANTES"));
        put(route, closed, pasted);
        EXPECT_EQ(closed->toPlainText(), "ANTES");
        EXPECT_EQ(dialogs.beeps, 1);
    }
    // Accents composed with their letters, no format character, on every
    // route typing included.
    const QString copied = QStringLiteral("Jose\u200B\u0301\u00AD\nCONCEIC\u0327A\u0303O\uFEFF");
    for (Route route : {Route::Typed, Route::InputMethod, Route::CtrlV, Route::ShiftInsert, Route::Menu, Route::Drop}) {
        SCOPED_TRACE(nameOf(route));
        notes->setPlainText(QString());
        const bool typed = route == Route::Typed;  // a line break is no character typed
        put(route, notes, typed ? copied.section(u'\n', 0, 0) : copied);
        EXPECT_EQ(notes->toPlainText(), typed ? "Jos\u00e9" : "Jos\u00e9\nCONCEI\u00c7\u00c3O");
    }
}

// The key handlers judge whole characters on every route: a character beyond
// the 16-bit range reaches them as one code, never as two halves, and one they
// type in place of another is put in whole.
TEST_F(OutsideTextTest, KeyHandlersSeeAndTypeWholeCharacters)
{
    QWidget window;
    window.resize(300, 60);
    auto* box = new TextBox(&window);
    box->setGeometry(10, 10, 280, 24);
    std::vector<int> seen;
    on(box).KeyPress([&seen](int& k) {
        seen.push_back(k);
        if (k == 'x')
            k = 0x1F600;
    });
    activate(&window);
    const QString smile = emoji(1);
    for (Route route : {Route::Typed, Route::InputMethod, Route::CtrlV, Route::Drop}) {
        SCOPED_TRACE(nameOf(route));
        box->setText(QString());
        box->setFocus();
        seen.clear();
        const QString text = "a" + smile + "x";
        if (route == Route::Typed) {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, smile, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_X, QStringLiteral("x"), Qt::NoModifier);
        } else if (route == Route::InputMethod) {
            commit(box, text);
        } else if (route == Route::CtrlV) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            DropInto<QLineEdit>::drop(box, text, QPoint(box->width() - 3, 12));
        }
        EXPECT_EQ(box->text(), "a" + smile + smile);
        std::vector<int> expected = {'a', 0x1F600, 'x'};
        if (route == Route::CtrlV || route == Route::Drop)
            expected.insert(expected.begin(), 22);
        EXPECT_EQ(seen, expected);
    }
}

TEST(OutsideText, ACutNeverSplitsACharacter)
{
    const QString q = QStringLiteral("Q") + emoji(200);
    EXPECT_EQ(characterCount(q), 201);
    for (int limit : {0, 1, 2, 50}) {
        const QString cut = cutToWhole(q, limit);
        EXPECT_EQ(characterCount(cut), limit) << limit;
        EXPECT_FALSE(cut.endsWith(QChar(0xD83D))) << limit;
    }
    // A flag is two characters that read as one: both or neither.
    const QString flag = QString::fromUcs4(U"AB\U0001F1E7\U0001F1F7", 4);
    EXPECT_EQ(cutToWhole(flag, 3), "AB");
    EXPECT_EQ(cutToWhole(flag, 4), flag);
    EXPECT_EQ(cleanedOutsideText(QStringLiteral("A\r\nB\rC\tD") + QChar(0) + "E", false), "A\nB\nCDE");
}

}  // namespace

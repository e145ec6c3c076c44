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
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

using namespace vorna;
using namespace vorna::ui;

namespace {

enum class Route { Typed, CtrlV, Menu, MiddleClick, Drop };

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
const Route Outside[] = {Route::CtrlV, Route::Menu, Route::MiddleClick, Route::Drop};

const char* nameOf(Route r)
{
    switch (r) {
    case Route::Typed: return "typed";
    case Route::CtrlV: return "Ctrl+V";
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

    void put(Route route, QWidget* box, const QString& text)
    {
        QLineEdit* edit = editOf(box);
        box->setFocus();
        // After what the box holds; an empty date box takes its first position.
        const bool masked = !edit->inputMask().isEmpty();
        if (masked)
            edit->setCursorPosition(0);
        else
            edit->end(false);
        const QPoint end(masked ? 2 : edit->width() - 3, edit->height() / 2);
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
        case Route::CtrlV:
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        case Route::Menu: test::pasteWithMenu(edit, text, end); break;
        case Route::MiddleClick:
            setPrimarySelection(text);
            QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, end);
            break;
        case Route::Drop: DropInto<QLineEdit>::drop(edit, text, end); break;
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
    const Case cases[] = {
        {b.oneLine, "Av. Brasil 12", "Av. Brasil 12", true},
        {b.oneLine, "1' OR '1'='1", "1' OR '1'='1", true},
        {b.oneLine, "LINHA 1\nLINHA 2", "LINHA 1", false},
        {b.oneLine, "LINHA 1\r\nLINHA 2", "LINHA 1", false},
        {b.oneLine, "CAMPO\tOUTRO", "CAMPO", false},
        {b.oneLine, QStringLiteral("AB") + QChar(0) + "CD" + QChar(0x1B) + "E" + QChar(0x7F), "ABCDE", false},
        {b.oneLine, "Q" + emoji(3), "Q" + emoji(3), true},
        {b.limited, "Av. Brasil 12", "Av. B", true},
        {b.limited, "Q" + emoji(200), "Q" + emoji(4), true},
        {b.limited, "e\u0301e\u0301e\u0301", "e\u0301e\u0301", false},  // a letter and its accent stay together
        {b.limited, QStringLiteral("1") + QChar(0) + "2\n3", "12", false},
        {b.upper, "rua das flores", "RUA DAS FLORES", true},
        {b.upper, "av\nnova", "AV", false},
        {b.date, "12032016", "12/03/2016", true},
        {b.date, "1203\n2016", "12/03/____", false},
        {b.list, "GRUPO\nSEGUNDA LINHA", "GRUPO", false},
        {b.list, "Grupo " + smile, "Grupo " + smile, true},
    };
    for (const Case& c : cases) {
        for (Route route : {Route::Typed, Route::CtrlV, Route::Menu, Route::MiddleClick, Route::Drop}) {
            if (route == Route::Typed && !c.typeable)
                continue;
            SCOPED_TRACE((c.box->metaObject()->className() + QStringLiteral(" ") + nameOf(route) + " " + c.text).toStdString());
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
    DropInto<QLineEdit>::drop(amount, QStringLiteral("99"), QPoint(5, 5));
    EXPECT_EQ(amount->Text(), "12,5");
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
    const auto paste = [&](TextArea* box, Route route) {
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        const QPoint end(box->viewport()->width() - 5, box->viewport()->height() - 5);
        if (route == Route::CtrlV) {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else if (route == Route::Menu) {
            test::pasteWithMenu(box->viewport(), pasted, end);
        } else {
            DropInto<QPlainTextEdit>::drop(box, pasted, end);
        }
    };
    for (Route route : {Route::CtrlV, Route::Menu, Route::Drop}) {
        SCOPED_TRACE(nameOf(route));
        notes->setPlainText(QString());
        paste(notes, route);
        EXPECT_EQ(notes->toPlainText(), "LINHA 1\nLINHA 2X\nFIM");
        dialogs.beeps = 0;
        closed->setPlainText(QStringLiteral("ANTES"));
        paste(closed, route);
        EXPECT_EQ(closed->toPlainText(), "ANTES");
        EXPECT_EQ(dialogs.beeps, 1);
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

// A click that moves the focus out of a box whose LostFocus shows a message:
// the real message box comes up while the mouse button is still down, so the
// release goes to the box, not to the control the user clicked.
#include "ControlsTest.h"

#include "platform/controls/ControlEvents.h"
#include "platform/controls/LeaveCheck.h"
#include "platform/controls/PictureButton.h"
#include "platform/controls/TextBox.h"

#include <QMessageBox>
#include <QTimer>
#include <functional>

using namespace vorna;
using namespace vorna::ui;

namespace {

// Answers the program's real message boxes as a user does: `whileShown` runs
// while the box is up, then Enter presses its OK button.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(std::function<void()> whileShown = {}) : whileShown_(std::move(whileShown))
    {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            if (whileShown_)
                std::exchange(whileShown_, {})();
            QTest::keyClick(box, Qt::Key_Return);
        });
        poll_.start(0);
    }
    QStringList texts;

private:
    std::function<void()> whileShown_;
    QTimer poll_;
};

// A code box whose LostFocus looks the code up and reports a miss, a button
// and a second box, each counting its clicks.
struct LookupForm {
    QWidget window;
    TextBox* code = new TextBox(&window);
    TextBox* name = new TextBox(&window);
    PictureButton* button = new PictureButton(&window);
    int leaves = 0;
    int buttonClicks = 0;
    int nameClicks = 0;

    LookupForm()
    {
        window.resize(300, 120);
        code->setGeometry(10, 10, 100, 20);
        name->setGeometry(10, 40, 100, 20);
        button->setGeometry(150, 10, 32, 32);
        on(button).Click([this] { ++buttonClicks; });
        on(name).Click([this] { ++nameClicks; });
    }
    void reportMisses()
    {
        on(code).LostFocus([this] {
            ++leaves;
            dlg::MsgBox(QStringLiteral("CÓDIGO NÃO ENCONTRADO"), dlg::Buttons::Ok, QStringLiteral("ATENÇÃO!"));
        });
    }
};

class ClickAfterMessageTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        dlg::setDialogService(nullptr);  // the program's own boxes
    }
    // What the event loop has still to deliver (a release that was owed).
    static void settle() { QCoreApplication::processEvents(); }
};

// The offscreen platform has no window manager to give the activation back once
// a box closes, so these tests judge the window's own focus control.

TEST_F(ClickAfterMessageTest, TheClickThatLeftTheBoxActsOnceTheMessageIsAnswered)
{
    struct Case {
        const char* target;
        bool releasedDuringBox;  // else held through the box (answered by the keyboard) and released after
    };
    for (const Case& test : {Case{"button", true}, Case{"button", false}, Case{"box", true}, Case{"box", false}}) {
        SCOPED_TRACE(std::string(test.target) + (test.releasedDuringBox ? " released during" : " held through"));
        LookupForm f;
        f.reportMisses();
        QWidget* target = std::string(test.target) == "button" ? static_cast<QWidget*>(f.button) : f.name;
        activate(&f.window);
        f.code->setFocus();
        QTest::keyClicks(f.code, QStringLiteral("77"));

        BoxAnswerer answerer([&] {
            if (test.releasedDuringBox)
                QTest::mouseRelease(target, Qt::LeftButton);
        });
        QTest::mousePress(target, Qt::LeftButton);
        if (!test.releasedDuringBox)
            QTest::mouseRelease(target, Qt::LeftButton);
        settle();

        EXPECT_EQ(answerer.texts, QStringList{"CÓDIGO NÃO ENCONTRADO"});
        EXPECT_EQ(f.leaves, 1);
        EXPECT_EQ(f.window.focusWidget(), target);
        EXPECT_EQ(f.buttonClicks + f.nameClicks, 1);
        EXPECT_EQ(target == f.button ? f.buttonClicks : f.nameClicks, 1);
        EXPECT_FALSE(f.button->isDown());

        // The next click is an ordinary one.
        QTest::mouseClick(target, Qt::LeftButton);
        settle();
        EXPECT_EQ(f.buttonClicks + f.nameClicks, 2);
    }
}

TEST_F(ClickAfterMessageTest, ACheckThatKeepsTheUserInTheBoxStillHoldsTheClick)
{
    LookupForm f;
    int checks = 0;
    LeaveCheck::attach(f.code, [&] {
        ++checks;
        dlg::MsgBox(QStringLiteral("DATA INVALIDA"), dlg::Buttons::Ok, QStringLiteral("ATENÇÃO!"));
        return false;
    });
    activate(&f.window);
    f.code->setFocus();

    BoxAnswerer answerer([&] { QTest::mouseRelease(f.button, Qt::LeftButton); });
    QTest::mousePress(f.button, Qt::LeftButton);
    settle();
    EXPECT_EQ(answerer.texts, QStringList{"DATA INVALIDA"});
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(f.window.focusWidget(), f.code);
    EXPECT_EQ(f.buttonClicks, 0);
    EXPECT_FALSE(f.button->isDown());
}

TEST_F(ClickAfterMessageTest, TabOutOfTheBoxPressesNothing)
{
    LookupForm f;
    f.reportMisses();
    f.window.setTabOrder(f.code, f.button);
    activate(&f.window);
    f.code->setFocus();
    QTest::keyClicks(f.code, QStringLiteral("77"));

    BoxAnswerer answerer;
    QTest::keyClick(f.code, Qt::Key_Tab);
    settle();
    EXPECT_EQ(answerer.texts, QStringList{"CÓDIGO NÃO ENCONTRADO"});
    EXPECT_EQ(f.window.focusWidget(), f.button);
    EXPECT_EQ(f.buttonClicks, 0);
}

}  // namespace

/*
 * Tests PasswordPanel, which for a numbered operation shows a hidden frame holding a password box,
 * hides the frames that operation covers and moves the frame to the operation's place. On Check it
 * compares the entry, ignoring surrounding spaces but not case, with the operation's password and
 * calls the accepted, refused or cancelled callback, then closes and shows the covered frames
 * again. GuardedWindow builds that layout in twips and wires the box's LostFocus to Check, so the
 * fixture's enter() opens the panel, types, and tabs away to trigger the check. Wrong entries are
 * expected to raise the operation's untitled wrongPassword box through the scripted dialog fake.
 */
#include "common/PasswordPanel.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/Twips.h"
#include "platform/controls/Window.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>

namespace vorna {
namespace {

// A record window with two panels that the password panel covers, a box
// outside them, and a panel guarding two operations with their own passwords
// and places, as the document window does.
class GuardedWindow : public ui::Window {
public:
    GuardedWindow() { setFixedWithoutCloseBox(); }

    QFrame* Frame3D2 = nullptr;
    QFrame* Frame3D5 = nullptr;
    ui::TextBox* Text1 = nullptr;  // outside the covered panels
    ui::TextBox* Text4 = nullptr;  // inside Frame3D2
    QFrame* Frame3D6 = nullptr;
    ui::TextBox* Text29 = nullptr;
    PasswordPanel* panel = nullptr;
    // Read through lambdas when Check runs, so a test can change a password after the panel is
    // built.
    QString deletionPassword = QStringLiteral("Sesamo");
    QString changePassword = QStringLiteral("MUDA");
    // Each callback appends its own label, so the list shows the outcomes in call order.
    QStringList outcomes;

protected:
    void buildControls() override
    {
        resize(ui::twips(9000), ui::twips(6000));
        Text1 = new ui::TextBox(this);
        ui::placeTwips(Text1, 150, 150, 1500, 300);
        Frame3D2 = frame(600);
        Text4 = new ui::TextBox(Frame3D2);
        ui::placeTwips(Text4, 150, 150, 1500, 300);
        Frame3D5 = frame(3000);
        Frame3D6 = new QFrame(this);
        // Operation 2 gives no left, and its test expects the panel at this left of 4845 twips.
        ui::placeTwips(Frame3D6, 4845, 6150, 1590, 630);
        new QLabel(QStringLiteral("Senha"), Frame3D6);
        Text29 = new ui::TextBox(Frame3D6);
        ui::placeTwips(Text29, 60, 250, 1470, 300);
        Text29->setPasswordChar(QStringLiteral("*"));
        Text29->setMaxLength(30);
        // Hidden until Open shows it.
        Frame3D6->hide();

        panel = new PasswordPanel(Frame3D6, Text29);
        // Operation 1 covers Frame3D2 and Frame3D5, which Open hides and closing shows again.
        panel->add({.code = 1,
                    .password = [this] { return deletionPassword; },
                    .wrongPassword = QStringLiteral("SENHA INCORRETA! CLIENTE NÃO SERÁ EXCLUÍDO!"),
                    .covered = {Frame3D2, Frame3D5},
                    .left = 4650,
                    .top = 3630,
                    .accepted = [this] { outcomes << "accepted 1"; },
                    .refused = [this] { outcomes << "refused 1"; },
                    .cancelled = [this] { outcomes << "cancelled 1"; }});
        // Operation 2 covers nothing, sets only a top and has no cancelled callback, so leaving
        // its box empty records nothing.
        panel->add({.code = 2,
                    .password = [this] { return changePassword; },
                    .wrongPassword = QStringLiteral("SENHA INCORRETA!DOCUMENTO NÃO SERÁ ALTERADO!"),
                    .top = 4740,
                    .accepted = [this] { outcomes << "accepted 2"; },
                    .refused = [this] { outcomes << "refused 2"; }});
        // Check runs whenever focus leaves the password box; enter() and the tests that tab away
        // rely on this.
        ui::on(Text29).LostFocus([this] { panel->Check(); });
    }

private:
    // Each covered frame is 8000 by 2000 twips at left 150; only the top differs.
    QFrame* frame(int top)
    {
        auto* f = new QFrame(this);
        ui::placeTwips(f, 150, top, 8000, 2000);
        return f;
    }
};

class PasswordPanelRules : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        window.Show();
        window.activateWindow();
        // Focus changes are real only in an active window, so the test stops here if activation
        // fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Opens the panel for an operation, types the entry and leaves the box by Tab.
    void enter(const QString& entry, int code = 1)
    {
        window.panel->Open(code);
        // Open moves focus into the password box; typing is only meaningful once that holds.
        ASSERT_EQ(QApplication::focusWidget(), window.Text29);
        QTest::keyClicks(window.Text29, entry);
        // Tabbing to Text1 makes the password box lose focus, which fires Check.
        window.Text1->setFocus(Qt::TabFocusReason);
    }

    GuardedWindow window;
};

TEST_F(PasswordPanelRules, OpeningHidesTheCoveredPanelsAndPlacesThePanel)
{
    window.panel->Open(1);

    EXPECT_TRUE(window.Frame3D6->isVisible());
    EXPECT_EQ(window.Frame3D6->pos(), QPoint(ui::twips(4650), ui::twips(3630)));
    EXPECT_FALSE(window.Frame3D2->isVisible());
    EXPECT_FALSE(window.Frame3D5->isVisible());
    EXPECT_TRUE(window.panel->isOpen());
    EXPECT_EQ(window.panel->pendingCode(), 1);
}

TEST_F(PasswordPanelRules, EachEntryLeadsToItsOutcomeAndTheCoveredPanelsComeBack)
{
    struct Case {
        QString entry;
        QString outcome;
        bool message;
    };
    // A blank or all-space entry cancels without a box; surrounding spaces are ignored, but case
    // and length must match exactly, so "sesamo" and "Sesam" are refused.
    const Case cases[] = {
        {"", "cancelled 1", false},          {"   ", "cancelled 1", false},  {"Sesamo", "accepted 1", false},
        {"  Sesamo  ", "accepted 1", false}, {"sesamo", "refused 1", true},  {"SESAMO", "refused 1", true},
        {"Sesam", "refused 1", true},        {"Sesamo2", "refused 1", true},
    };
    for (const Case& c : cases) {
        window.outcomes.clear();
        // Clears the recorded boxes so the size check counts this case only.
        dialogs.clear();
        if (c.message)
            dialogs.expectOk("SENHA INCORRETA! CLIENTE NÃO SERÁ EXCLUÍDO!");
        enter(c.entry);

        EXPECT_EQ(window.outcomes, QStringList{c.outcome}) << c.entry.toStdString();
        EXPECT_EQ(dialogs.boxes.size(), c.message ? 1u : 0u) << c.entry.toStdString();
        if (c.message) {
            // The wrong-password box has no title.
            EXPECT_TRUE(dialogs.box(0).title.isEmpty());
        }
        EXPECT_FALSE(window.Frame3D6->isVisible());
        EXPECT_TRUE(window.Frame3D2->isVisible());
        EXPECT_TRUE(window.Frame3D5->isVisible());
        EXPECT_FALSE(window.panel->isOpen());
        // Fails if the scripted wrong-password box was never shown.
        dialogs.verifyAllTaken();
    }
}

// A right entry left in the box must not let the next protected action
// through without the password being typed again.
TEST_F(PasswordPanelRules, EveryOpeningStartsWithAnEmptyBox)
{
    enter("Sesamo");
    ASSERT_EQ(window.outcomes, QStringList{"accepted 1"});

    window.panel->Open(1);
    // Open empties the box, so the earlier right entry is gone.
    EXPECT_TRUE(window.Text29->text().isEmpty());
    window.Text1->setFocus(Qt::TabFocusReason);
    // Leaving the emptied box cancels, adding "cancelled 1" after the first acceptance.
    EXPECT_EQ(window.outcomes, (QStringList{"accepted 1", "cancelled 1"}));
}

TEST_F(PasswordPanelRules, EachOperationComparesItsOwnPasswordAtItsOwnPlace)
{
    window.panel->Open(2);
    EXPECT_EQ(window.Frame3D6->pos(), QPoint(ui::twips(4845), ui::twips(4740)));
    EXPECT_TRUE(window.Frame3D2->isVisible());  // covers nothing
    // Leaving operation 2's empty box calls nothing, as it has no cancelled callback; the outcomes
    // below start with "refused 2".
    window.Text1->setFocus(Qt::TabFocusReason);

    dialogs.expectOk("SENHA INCORRETA!DOCUMENTO NÃO SERÁ ALTERADO!");
    enter("Sesamo", 2);
    enter("MUDA", 2);
    // A code no operation has stands for the first one.
    enter("Sesamo", 7);
    EXPECT_EQ(window.outcomes, (QStringList{"refused 2", "accepted 2", "accepted 1"}));
}

TEST_F(PasswordPanelRules, AnEmptyOperationPasswordMatchesNoEntry)
{
    // A password of only spaces trims to empty, and the non-blank entry "x" is refused.
    window.deletionPassword = QStringLiteral("  ");
    dialogs.expectOk("SENHA INCORRETA! CLIENTE NÃO SERÁ EXCLUÍDO!");
    enter("x");
    EXPECT_EQ(window.outcomes, QStringList{"refused 1"});
}

TEST_F(PasswordPanelRules, LeavingTheBoxWhileThePanelIsClosedDoesNothing)
{
    window.Text29->setFocus(Qt::TabFocusReason);
    window.Text1->setFocus(Qt::TabFocusReason);
    // Neither the focus change nor a direct Check call does anything while the panel is closed.
    window.panel->Check();
    EXPECT_TRUE(window.outcomes.isEmpty());
}

}  // namespace
}  // namespace vorna

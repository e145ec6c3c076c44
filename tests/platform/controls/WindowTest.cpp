/*
 * Tests the life of a designed window and its controls: a window starts not loaded, Show or any
 * touch of a control loads it and builds its controls, and Unload drops the controls while the
 * window object and its own variables live on. windowRef hands back the same window each time.
 * Deleted controls vanish only once flushDeletes runs the deferred deletions. The remaining tests
 * cover enabling, the fixed border, tab order past the visible area, properties read from the
 * designer layout and twip-to-pixel placement.
 */
#include "ControlsTest.h"
#include "SampleWindow.h"
#include "support/TestAccess.h"

#include "platform/controls/Twips.h"

#include <QPointer>

using namespace vorna::ui;
using vorna::controlOf;
using vorna::controlsOf;

namespace {

class WindowTest : public ControlsTest {};

TEST_F(WindowTest, ShowLoadsOnceUnloadDiscardsControlsAndKeepsTheWindowsVariables)
{
    SampleWindow& w = windowRef<SampleWindow>();
    EXPECT_EQ(w.state(), Window::State::NotLoaded);
    EXPECT_EQ(w.findChild<TextBox*>("Text1"), nullptr);

    w.Show();
    EXPECT_EQ(w.state(), Window::State::Shown);
    EXPECT_EQ(w.loads, 1);
    w.remembered = QStringLiteral("kept");
    controlsOf(w).Text1->setText(QStringLiteral("typed"));

    // Showing an open window brings it to the front as it is.
    w.Show();
    EXPECT_EQ(w.loads, 1);
    EXPECT_EQ(controlsOf(w).Text1->text(), "typed");
    EXPECT_EQ(&windowRef<SampleWindow>(), &w);

    QPointer<TextBox> oldBox = controlsOf(w).Text1;
    w.Unload();
    EXPECT_EQ(w.state(), Window::State::NotLoaded);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.unloads, 1);
    // Unload puts the old controls out of reach at once, though they are not yet deleted.
    EXPECT_EQ(w.findChild<TextBox*>("Text1"), nullptr);
    flushDeletes();
    // The QPointer clears only after the deferred deletes have run.
    EXPECT_TRUE(oldBox.isNull());

    w.Show();
    EXPECT_EQ(w.loads, 2);
    // A fresh box after the reload, so the typed text is gone while the window's own variable
    // stays.
    EXPECT_EQ(controlsOf(w).Text1->text(), "");
    EXPECT_EQ(w.remembered, "kept");
    // The load step filled the list again, once.
    EXPECT_EQ(controlsOf(w).Combo1->ListCount(), 2);
}

TEST_F(WindowTest, TouchingAControlOfAWindowNotLoadedLoadsItHidden)
{
    SampleWindow& w = windowRef<SampleWindow>();
    // Reaching a control through controlsOf is enough to load the window, without showing it.
    controlsOf(w).Text1->setText(QStringLiteral("x"));
    EXPECT_EQ(w.state(), Window::State::LoadedHidden);
    EXPECT_EQ(w.loads, 1);
    EXPECT_FALSE(w.isVisible());

    EXPECT_EQ(controlOf<TextBox>(w, "Text1")->text(), "x");
    w.Show();
    EXPECT_EQ(w.loads, 1);
    EXPECT_EQ(controlsOf(w).Text1->text(), "x");
}

TEST_F(WindowTest, AButtonMayUnloadItsOwnWindowAndTheWindowLoadsAgainLater)
{
    SampleWindow& w = windowRef<SampleWindow>();
    w.Show();
    activate(&w);
    // This button unloads the window that holds it, from inside its own click.
    QTest::mouseClick(controlsOf(w).Command3D2, Qt::LeftButton);
    EXPECT_EQ(w.state(), Window::State::NotLoaded);
    // The old controls must be gone before the window is shown again.
    flushDeletes();

    w.Show();
    activate(&w);
    QTest::mouseClick(controlsOf(w).Command3D1, Qt::LeftButton);
    EXPECT_EQ(w.saves, 1);
    // A second load shows that the click reached the rebuilt controls.
    EXPECT_EQ(w.loads, 2);
}

TEST_F(WindowTest, DisabledWindowStaysVisible)
{
    SampleWindow& w = windowRef<SampleWindow>();
    w.Show();
    w.Disable();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isEnabled());
    w.Enable();
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(WindowTest, FixedWindowHasNoCloseBoxAndKeepsItsDesignedSize)
{
    SampleWindow& w = windowRef<SampleWindow>();
    w.Show();
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes keep the window at its designed 400 by 200 pixels.
    EXPECT_EQ(w.minimumSize(), QSize(400, 200));
    EXPECT_EQ(w.maximumSize(), QSize(400, 200));
}

TEST_F(WindowTest, TabReachesABoxOutsideTheVisibleAreaAndTypesIntoIt)
{
    SampleWindow& w = windowRef<SampleWindow>();
    w.Show();
    activate(&w);
    MaskEdBox* outside = controlsOf(w).MaskEdBox2;
    // The box lies wholly outside the window's area, yet it is still visible and enabled, so Tab
    // can reach it.
    ASSERT_FALSE(w.rect().intersects(outside->geometry()));
    EXPECT_TRUE(outside->isVisible());
    EXPECT_TRUE(outside->isEnabled());

    controlsOf(w).Text1->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab);
    // In the designed order, two Tabs lead from Text1 to the box outside.
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), outside);
    QTest::keyClicks(outside, "12,5");
    EXPECT_EQ(outside->Text(), "12,5");
    // And on out of it, in the designed tab order.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), controlsOf(w).Combo1);
}

TEST_F(WindowTest, DesignerLayoutBuildsThePlatformControlsWithTheirProperties)
{
    auto& c = controlsOf(windowRef<SampleWindow>());
    EXPECT_EQ(c.MaskEdBox1->Mask(), "##/##/####");
    EXPECT_EQ(c.MaskEdBox1->Text(), "__/__/____");
    EXPECT_EQ(c.MaskEdBox1->MaxLength(), 10);
    EXPECT_EQ(c.MaskEdBox2->MaxLength(), 64);
    EXPECT_EQ(c.Text1->maxLength(), 40);
    EXPECT_TRUE(c.Combo1->Sorted());
    EXPECT_EQ(c.Combo1->List(0), "CASADO");
    EXPECT_EQ(c.MSFlexGrid1->Rows(), 5);
    EXPECT_EQ(c.MSFlexGrid1->Cols(), 3);
    EXPECT_EQ(c.MSFlexGrid1->FixedCols(), 0);
    // isVisibleTo reads the label's own hidden flag; the window was only loaded hidden, so
    // isVisible would be false for every control.
    EXPECT_FALSE(c.Label16->isVisibleTo(&windowRef<SampleWindow>()));
}

TEST_F(WindowTest, TwipsArePlacedAtFifteenToThePixel)
{
    EXPECT_EQ(twips(11895), 793);
    EXPECT_EQ(twips(15), 1);
    // Twips are rounded to the nearest pixel: 7/15 is about 0.47, giving 0, and 8/15 is about
    // 0.53, giving 1.
    EXPECT_EQ(twips(7), 0);
    EXPECT_EQ(twips(8), 1);
    QWidget parent;
    QWidget child(&parent);
    placeTwips(&child, 30, 6195, 11640, 2445);
    // Each value is divided by 15: 30 gives 2, 6195 gives 413, 11640 gives 776 and 2445 gives 163.
    EXPECT_EQ(child.geometry(), QRect(2, 413, 776, 163));
}

}  // namespace

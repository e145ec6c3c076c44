/*
 * Tests borrowReportControl and installReportFailureBox against a window that builds a
 * ReportControl named CrystalReport1. Borrowing loads a window that is not loaded, and keeps it
 * hidden. Later borrowers get the same control with the settings of the last launch, until Unload
 * discards it. The failure box names the report file and the failing formula.
 */
#include "ReportFixture.h"

#include "common/ReportLaunch.h"
#include "platform/controls/Window.h"

using namespace vorna;
using namespace vorna::report;

namespace {

// A window that carries a report control, counting its load steps.
class WindowWithReportControl : public ui::Window {
public:
    // Counts Form_Load calls, showing whether a borrow loaded the window again.
    int loads = 0;

protected:
    void buildControls() override
    {
        auto* control = new ReportControl(this);
        control->setObjectName(QStringLiteral("CrystalReport1"));
    }
    void Form_Load() override { ++loads; }
};

class ReportLaunchTest : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        createRegistryTables();
        copyReport(QStringLiteral("RELCIA.RPT"));
        copyReport(QStringLiteral("FICCIA.RPT"));
        lender.setObjectName(QStringLiteral("Form2"));
    }

    WindowWithReportControl lender;
};

TEST_F(ReportLaunchTest, BorrowingTheControlOfAnUnloadedWindowLoadsItHidden)
{
    ASSERT_EQ(lender.state(), ui::Window::State::NotLoaded);
    ReportControl& control = borrowReportControl(lender);
    EXPECT_EQ(lender.state(), ui::Window::State::LoadedHidden);
    EXPECT_EQ(lender.loads, 1);
    control.setWindowLeft(150);
    control.setWindowTop(150);
    control.setWindowTitle(QStringLiteral("ASSUNTOS PENDENTES"));
    control.setReportFileName(windowsStylePath(QStringLiteral("RELCIA.RPT")));
    control.setAction(1);

    // The next borrower finds the window loaded and the settings of the last launch.
    ReportControl& again = borrowReportControl(lender);
    EXPECT_EQ(&again, &control);
    EXPECT_EQ(lender.loads, 1);
    again.setReportFileName(windowsStylePath(QStringLiteral("FICCIA.RPT")));
    again.setAction(1);
    ASSERT_EQ(sink.launches.size(), 2u);
    EXPECT_EQ(sink.launches[1].owner, QStringLiteral("Form2"));
    EXPECT_EQ(sink.launches[1].settings.windowTitle, QStringLiteral("ASSUNTOS PENDENTES"));
    EXPECT_EQ(sink.launches[1].settings.windowTop, 150);
    // Launching through a borrowed control does not show the lending window.
    EXPECT_FALSE(lender.isVisible());

    // Unloading discards the control; borrowing again loads the window again,
    // with the control as designed.
    lender.Unload();
    ReportControl& fresh = borrowReportControl(lender);
    EXPECT_EQ(lender.loads, 2);
    EXPECT_TRUE(fresh.settings().windowTitle.isEmpty());
}

TEST_F(ReportLaunchTest, FailureBoxNamesTheReportAndWhatFailed)
{
    // Installs the box that takes the place of the default failure handling for these launches.
    installReportFailureBox();
    ReportControl& control = borrowReportControl(lender);
    control.setReportFileName(windowsStylePath(QStringLiteral("RELCIA.RPT")));
    control.setFormulas(0, QStringLiteral("GRU = 123"));
    dialogs.expectOk();
    control.setAction(1);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.box(0).title, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(dialogs.box(0).text, QStringLiteral("NÃO FOI POSSÍVEL EMITIR O RELATÓRIO RELCIA.RPT.\n"
                                                  "O relatório não tem a fórmula GRU (fórmula 0: \"GRU = 123\")."));
    // The failure leaves the lender loaded and hidden.
    EXPECT_EQ(lender.state(), ui::Window::State::LoadedHidden);
}

}  // namespace

/*
 * Exercises the lines-of-business window: adding and altering lines with their twelve commission
 * boxes, required fields, deletion, leaving, key filtering, tab order and button captions. It also
 * tests the report control that other windows borrow from this window. Rows are put into RAMOS
 * with addLine before open(), boxes are reached by name or through commission(n), and results are
 * read back with line() and rowCount().
 */
#include "LinesFixture.h"

#include "common/ReportLaunch.h"
#include "platform/report/ReportControl.h"
#include "platform/runtime/Runtime.h"

#include <QFile>
#include <QTest>

namespace vorna {
namespace {

using LinesRecord = test::LinesFixture;

// Reads column COMn for instalment n, from COM1 to COM12, as a double.
double commissionOf(const db::Recordset& rs, int instalment)
{
    return rt::CDbl(rs.field(QStringLiteral("COM%1").arg(instalment)));
}

// Empty commission boxes are stored as 0, so instalments 3 to 11 read 0.0, while "2,5" and "1,125"
// are read with the comma as the decimal point. Afterwards only the code box is cleared, so a new
// code stores the same line again.
TEST_F(LinesRecord, AddsALineWithItsCommissionsAndStoresEmptyBoxesAsZero)
{
    open();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(control("Command3D2")->isEnabled());
    type("Text1", "10");
    type("Text2", "SAUDE EMPRESARIAL");
    type(commission(1), "5");
    type(commission(2), "2,5");
    type(commission(12), "1,125");
    click("Command3D1");

    EXPECT_TRUE(dialogs.boxes.empty());
    db::Recordset rs = line(10);
    EXPECT_EQ(rt::CStr(rs.field("NOME")), "SAUDE EMPRESARIAL");
    EXPECT_DOUBLE_EQ(commissionOf(rs, 1), 5.0);
    EXPECT_DOUBLE_EQ(commissionOf(rs, 2), 2.5);
    for (int i = 3; i <= 11; ++i)
        EXPECT_DOUBLE_EQ(commissionOf(rs, i), 0.0) << i;
    EXPECT_DOUBLE_EQ(commissionOf(rs, 12), 1.125);

    // Ready for a further line with the same values under another code.
    EXPECT_EQ(text("Text1"), "");
    EXPECT_EQ(focusName(), "Text1");
    EXPECT_FALSE(shown());
    EXPECT_EQ(text("Text2"), "SAUDE EMPRESARIAL");
    // An untouched commission box holds "0" after the save, matching the 0 stored for it.
    EXPECT_EQ(text(commission(3)), "0");
    type("Text1", "11");
    click("Command3D1");
    EXPECT_EQ(rowCount("RAMOS"), 2);
    EXPECT_DOUBLE_EQ(commissionOf(line(11), 12), 1.125);
}

// Stored percentages show with two decimals after a comma: 12.3456 as "12,35", 0.0 as ",00" and
// 7.0 as "7,00".
TEST_F(LinesRecord, ShowsPercentagesThroughTwoDecimalsAndKeepsThemUnroundedWhenNotChanged)
{
    addLine(3, "VIDA", {12.3456, 0.0, 7.0});
    open();
    click("Command3D8");
    EXPECT_TRUE(shown());
    EXPECT_EQ(text("Text1"), "3");
    EXPECT_EQ(text("Text2"), "VIDA");
    EXPECT_EQ(text(commission(1)), "12,35");
    EXPECT_EQ(text(commission(2)), ",00");
    EXPECT_EQ(text(commission(3)), "7,00");
    EXPECT_EQ(text(commission(4)), "");  // Null

    // Boxes left as shown keep the stored percentages, unrounded, and Null.
    type(commission(3), "7,5");
    // Only instalment 3 differs from what was shown, so only COM3 is rewritten. A save with a line
    // shown then empties the window.
    click("Command3D1");
    db::Recordset rs = line(3);
    EXPECT_DOUBLE_EQ(commissionOf(rs, 1), 12.3456);
    EXPECT_DOUBLE_EQ(commissionOf(rs, 3), 7.5);
    EXPECT_TRUE(rs.field("COM4").isNull());
    EXPECT_EQ(rowCount("RAMOS"), 1);
    // The window lets go of the line.
    EXPECT_FALSE(shown());
    EXPECT_EQ(text("Text2"), "");
    EXPECT_EQ(text(commission(1)), "");
    EXPECT_EQ(focusName(), "Text1");
}

// Saving a shown line under a new code moves its row: there is still one row, now found under 30.
TEST_F(LinesRecord, AShownLineTakesANewCode)
{
    addLine(3, "VIDA");
    open();
    click("Command3D8");
    type("Text1", "30");
    click("Command3D1");
    EXPECT_EQ(rowCount("RAMOS"), 1);
    EXPECT_EQ(rt::CStr(line(30).field("NOME")), "VIDA");
}

// name suffixes the test, code and lineName are typed, message is the expected box text, and focus
// names the box that must hold the focus afterwards.
struct RequiredCase {
    const char* name;
    const char* code;
    const char* lineName;
    const char* message;
    const char* focus;
};

class LinesRequired : public test::LinesFixture, public ::testing::WithParamInterface<RequiredCase> {};

// Only one box is raised even when both fields are blank, and it asks for the name, so the name is
// checked before the code. The code message is compared exactly, trailing space included.
TEST_P(LinesRequired, TheNameComesFirstThenTheCode)
{
    open();
    type("Text1", GetParam().code);
    type("Text2", GetParam().lineName);
    dialogs.expectOk(GetParam().message);
    click("Command3D1");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.box(0).title, "ATENÇÃO!");
    EXPECT_EQ(focusName(), GetParam().focus);
    EXPECT_EQ(rowCount("RAMOS"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinesRequired,
    ::testing::Values(RequiredCase{"BothBlank", "", "", "PREENCHIMENTO OBRIGATORIO - NOME", "Text2"},
                      RequiredCase{"NameOfBlanks", "5", "   ", "PREENCHIMENTO OBRIGATORIO - NOME", "Text2"},
                      RequiredCase{"CodeBlank", "", "VIDA", "PREENCHIMENTO OBRIGATORIO - CÓDIGO ", "Text1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Command3D3 deletes at once, with no dialog, and leaves Command3D2 disabled. Showing a line
// enables it again, and clearing with it keeps it enabled.
TEST_F(LinesRecord, DeletesWithoutAQuestionAndLeavesClearDisabledUntilALineIsShown)
{
    addLine(1, "VIDA");
    addLine(2, "AUTO");
    open();
    click("Command3D8");
    click("Command3D3");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(findRow("RAMOS", "CODIGO = 1").NoMatch());
    EXPECT_EQ(rowCount("RAMOS"), 1);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(control("Command3D2")->isEnabled());
    EXPECT_EQ(text("Text2"), "");
    EXPECT_EQ(focusName(), "Text1");

    click("Command3D8");
    EXPECT_EQ(text("Text2"), "AUTO");
    EXPECT_TRUE(control("Command3D2")->isEnabled());
    click("Command3D2");
    EXPECT_FALSE(shown());
    EXPECT_EQ(text("Text2"), "");
    EXPECT_TRUE(control("Command3D2")->isEnabled());
}

TEST_F(LinesRecord, ExitEnablesTheMainMenuAndUnloads)
{
    // Form2 is disabled first so that Command3D5 can be seen enabling it again.
    windows::Form2().Disable();
    open();
    click("Command3D5");
    EXPECT_TRUE(windows::Form2().isEnabled());
    EXPECT_FALSE(window().isLoaded());
}

// Routines of other windows borrow this control; its runs go to the print file.
TEST_F(LinesRecord, TheBorrowedReportControlWritesItsReportToAFile)
{
    addRow("CIAS", {{"CODIGO", Variant(1)}, {"NOME", Variant("ALFA")}});
    // Borrowing loads Form11 without showing it, and its report control prints to a file from the
    // start.
    report::ReportControl& rpt = borrowReportControl(windows::Form11());
    EXPECT_TRUE(window().isLoaded());
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(rpt.printsToFile());
    rpt.setReportFileName(folder() + "\\RELCIA.RPT");
    rpt.setPrintFileName(pathOf("SAIDA.TXT"));
    // Setting the action starts one run, recorded in reports.launches with Form11 as its owner.
    // failure holds the reason when the run did not succeed.
    rpt.setAction(1);
    ASSERT_EQ(reports.launches.size(), 1u);
    EXPECT_EQ(reports.launches[0].owner, "Form11");
    EXPECT_EQ(reports.launches[0].settings.destination, report::Destination::File);
    EXPECT_TRUE(reports.launches[0].succeeded) << reports.launches[0].failure.toStdString();
    // The run must have written the print file named before it.
    EXPECT_TRUE(QFile::exists(pathOf("SAIDA.TXT")));
}

TEST_F(LinesRecord, TabGoesFromTheCodeThroughTheNameAndTheTwelveCommissions)
{
    // Focus starts on Text1. One Tab per expected name walks through Text2 and MaskEdBox1 to
    // MaskEdBox12, and ends on Command3D1.
    open();
    control("Text1")->setFocus(Qt::TabFocusReason);
    QStringList expected{"Text2"};
    for (int i = 1; i <= 12; ++i)
        expected << QStringLiteral("MaskEdBox%1").arg(i);
    expected << "Command3D1";
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusName();
    }
    EXPECT_EQ(visited, expected);
}

// "1a2" loses the a with one beep, and "AÇÃO" loses Ç and Ã with two more, for a total of 3
// counted across both boxes.
TEST_F(LinesRecord, CodeAndNameBoxesRefuseKeysOutsideTheirSets)
{
    open();
    type("Text1", "1a2");
    EXPECT_EQ(text("Text1"), "12");
    type("Text2", "AÇÃO");
    EXPECT_EQ(text("Text2"), "AO");
    EXPECT_EQ(dialogs.beeps, 3);
}

// Same caption check as the insurer window's, over nine buttons, with the surface point just
// inside the lower right corner.
TEST_F(LinesRecord, EachButtonShowsItsOwnCaptionAndTheSurfaceHidesThemAll)
{
    addLine(1, "VIDA");
    open();
    click("Command3D8");
    const std::pair<const char*, const char*> captions[] = {
        {"Command3D1", "Gravar"},    {"Command3D2", "Limpar"},  {"Command3D3", "Excluir"},
        {"Command3D4", "Consultar"}, {"Command3D5", "Sair"},    {"Command3D8", "Primeiro"},
        {"Command3D9", "Anterior"},  {"Command3D6", "Próximo"}, {"Command3D7", "Último"}};
    std::vector<std::pair<QWidget*, QString>> buttons;
    for (const auto& [button, caption] : captions)
        buttons.emplace_back(control(button), QString::fromUtf8(caption));
    test::expectEachButtonsCaption(buttons, &window(), QPoint(window().width() - 2, window().height() - 1),
                                   [&] { return test::shownWindowLabels(window()); });
}

}  // namespace
}  // namespace vorna

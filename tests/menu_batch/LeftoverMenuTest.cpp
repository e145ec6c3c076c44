/*
 * Exercises the main menu's leftover items: the 79-entry item table, the level and right gates,
 * the items whose windows are lacking, the period dialog, the producer and event windows, and the
 * report items. Those reports run either on the menu's own report control or on the document
 * listings' controls. Each test drives a Form2 member on the menu that the fixture loads after its
 * login. It then reads back the recorded boxes, the handover CallerCode and the recorded report
 * launches.
 */
#include "LeftoverMenuFixture.h"

#include "menu_batch/LeftoverMenu.h"
#include "platform/report/ReportControl.h"

#include <QFile>
#include <map>
#include <set>

namespace vorna::test {
namespace {

using menu_batch::LeftoverItem;
using menu_batch::LeftoverTarget;

class LeftoverMenuTest : public LeftoverMenuFixture {
protected:
    // Dispatches by table entry instead of naming a member, so a loop over the table can reach
    // every item.
    void run(LeftoverItem item) { menu().RunLeftoverMenuItem(item); }
    void restart(const QString& levelWord, const std::vector<Right>& rights)
    {
        // Destroying every window first makes menu() load a new Form2 under the new login instead
        // of reusing the previous one.
        ui::destroyAllWindows();
        logIn(levelWord, rights);
        // Both logs are emptied so that boxes and launches from the previous gate case do not
        // count toward the next one.
        dialogs.clear();
        reports.launches.clear();
    }
    // A policy in force whose term ended before the clock's day, with one car.
    void addCarPolicy(int number, const QDate& end, const char* status = "V")
    {
        // The AUTOMOVEL row repeats this PROPOSTA number and FILIAL 1. The term starts one year
        // before end, so an end of 2024-12-01 gives a start of 2023-12-01.
        addRow(QStringLiteral("DOCUMENTOS"), {{"PROPOSTA", number},
                                              {"FILIAL", 1},
                                              {"TIPO", "A"},
                                              {"VIGENTE", status},
                                              {"RAMO", 313},
                                              {"NOMCLIENTE", "CLIENTE"},
                                              {"NOMSEGURADORA", "SEGURADORA"},
                                              {"NOMRAMO", "AUTOMÓVEL"},
                                              {"PROD1", 1},
                                              {"VIGENCIAINICIAL", Variant::date(end.addYears(-1))},
                                              {"VIGENCIAFINAL", Variant::date(end)},
                                              {"PREMIOLIQ", 1000.0}});
        addRow(QStringLiteral("AUTOMOVEL"), {{"PROPOSTA", number},
                                             {"ITEM", 1},
                                             {"FILIAL", 1},
                                             {"MARCA", "FIAT"},
                                             {"MODELO", "UNO"},
                                             {"ISCASCO", 30000.0},
                                             {"DANOSMOR", 5000.0}});
    }
};

TEST_F(LeftoverMenuTest, TheTableHoldsTheSeventyNineMembersByGroup)
{
    // Entry i must carry item value i, so indexing the table by item equals indexing by position.
    const auto& items = menu_batch::leftoverMenuItems();
    ASSERT_EQ(items.size(), 79u);
    std::map<char, int> perGroup;
    std::set<std::string> names;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(size_t(items[i].item), i);
        // The group is the first letter of the member name, so "C472" counts toward 'C'.
        ++perGroup[items[i].member[0]];
        // insert reports false in .second for a repeated name, which fails the check and prints
        // that name.
        EXPECT_TRUE(names.insert(items[i].member).second) << items[i].member;
    }
    // The twelve group counts add up to 79, the size asserted above.
    const std::map<char, int> expected = {{'A', 42}, {'B', 5}, {'C', 3}, {'D', 7}, {'E', 2}, {'F', 2},
                                          {'G', 5},  {'H', 1}, {'I', 1}, {'J', 1}, {'K', 3}, {'R', 7}};
    EXPECT_EQ(perGroup, expected);
}

// One gate probe: the member called through a pointer, the login level and rights it runs under,
// and the expected refusal.
struct GateCase {
    void (shell::Form2::*member)();
    const char* name;
    QString levelWord;
    std::vector<Right> rights;
    const char* refusal;  // nullptr: the member goes on
    // Whether the refusal box carries the ATENÇÃO! title or an empty one.
    bool titled;
};

// Several refusal texts differ only slightly, for example in the word before RELATÓRIO(S) or in a
// trailing exclamation mark, so each case names the exact constant.
const char* const PrintRefused = "DESCULPE, SUA SENHA NÃO PERMITE IMPRESSÃO DE RELATÓRIOS";
const char* const ModuleRefused = "DESCULPE, SUA SENHA NÃO PERMITE ACESSAR ESTE MÓDULO";
const char* const ReportRefused = "DESCULPE, SUA SENHA NÃO PERMITE IMPRESSÃO DESTE RELATÓRIO";
const char* const RightRefused = "DESCULPE, SUA SENHA NÃO PERMITE ACESSO A ESTE MÓDULO!";
const char* const AccessRefused = "DESCULPE, SUA SENHA NÃO PERMITE ACESSO!";

TEST_F(LeftoverMenuTest, GatesRefuseWithOneBoxAndLeaveTheCallerCode)
{
    using F = shell::Form2;
    const std::vector<Right> none;
    // Rows with a nullptr refusal only require that no box appears; what such a member opens is
    // not checked here.
    const GateCase cases[] = {
        {&F::LeftoverMenuItem_A16, "A16", level::Minimum, none, nullptr, false},
        {&F::LeftoverMenuItem_B21, "B21", level::Medium, none, nullptr, false},
        {&F::LeftoverMenuItem_B21, "B21", level::Minimum, none, PrintRefused, true},
        {&F::LeftoverMenuItem_C46, "C46", level::Total, none, nullptr, false},
        {&F::LeftoverMenuItem_C46, "C46", level::Medium, none, PrintRefused, true},
        {&F::LeftoverMenuItem_C472, "C472", level::Minimum, none, PrintRefused, true},
        {&F::LeftoverMenuItem_E1, "E1", level::Medium, none, ModuleRefused, true},
        {&F::LeftoverMenuItem_E2, "E2", level::Total, none, nullptr, false},
        {&F::LeftoverMenuItem_F1, "F1", level::Medium, none, nullptr, false},
        {&F::LeftoverMenuItem_F2, "F2", level::Minimum, none, ModuleRefused, true},
        {&F::LeftoverMenuItem_H1, "H1", level::Medium, none, ModuleRefused, true},
        {&F::LeftoverMenuItem_I1, "I1", level::Minimum, none, ModuleRefused, true},
        {&F::LeftoverMenuItem_R3, "R3", level::Medium, none, ReportRefused, true},
        {&F::LeftoverMenuItem_R3, "R3", level::Minimum, none, nullptr, false},
        {&F::LeftoverMenuItem_R5, "R5", level::Medium, none, ReportRefused, true},
        // The right is tested before the level.
        {&F::LeftoverMenuItem_J1, "J1", level::Minimum, none, RightRefused, false},
        {&F::LeftoverMenuItem_J1, "J1", level::Minimum, {Right::CGE}, AccessRefused, true},
        {&F::LeftoverMenuItem_J1, "J1", level::Total, none, RightRefused, false},
        {&F::LeftoverMenuItem_J1, "J1", level::Total, {Right::CGE}, nullptr, false},
        // The level is tested before the right.
        {&F::LeftoverMenuItem_K1, "K1", level::Medium, {Right::PRF}, PrintRefused, true},
        {&F::LeftoverMenuItem_K2, "K2", level::Minimum, none, PrintRefused, true},
        {&F::LeftoverMenuItem_K3, "K3", level::Total, none, RightRefused, false},
        {&F::LeftoverMenuItem_K3, "K3", level::Total, {Right::PRF}, nullptr, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + c.levelWord.toStdString());
        restart(c.levelWord, c.rights);
        // 999 is a marker: a refused member must leave CallerCode as it was, which the identical
        // check below confirms.
        callerCode() = Variant::integer(999);
        // The refusal box is announced to the dialog fixture before the member runs, since the box
        // is raised during the call.
        if (c.refusal)
            dialogs.expectOk(QString::fromUtf8(c.refusal));
        (menu().*c.member)();
        if (!c.refusal) {
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, QString::fromUtf8(c.refusal));
        // Every RightRefused case expects no title, and every other refusal expects ATENÇÃO!.
        EXPECT_EQ(dialogs.boxes[0].title, c.titled ? QStringLiteral("ATENÇÃO!") : QString());
        EXPECT_TRUE(callerCode().identical(Variant::integer(999)));
        // A refused report member must not launch anything.
        EXPECT_TRUE(reports.launches.empty());
    }
}

TEST_F(LeftoverMenuTest, MembersOfLackingWindowsStoreTheirCodesAndOpenNothing)
{
    // Only entries targeting a lacking window are run here. Each must store its own code as
    // CallerCode, without a box, without disabling the menu and without loading Form70.
    for (const menu_batch::LeftoverMenuItem& entry : menu_batch::leftoverMenuItems()) {
        if (entry.target != LeftoverTarget::LackingWindow)
            continue;
        SCOPED_TRACE(entry.member);
        callerCode() = Variant::integer(999);
        run(entry.item);
        // NoCode entries expect the 999 marker back; the others expect their table code as a
        // 16-bit integer, for example Variant::integer(321).
        const Variant expected = Variant::integer(int16_t(entry.code == menu_batch::NoCode ? 999 : entry.code));
        EXPECT_TRUE(callerCode().identical(expected));
    }
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(menu().isEnabled());
    EXPECT_EQ(windows::Form70().state(), ui::Window::State::NotLoaded);

    // The member with the code 0 hands the next window a normal opening.
    menu().LeftoverMenuItem_A0();
    // A0 stores an explicit 0 over whatever code the sweep left, so code 0 differs from NoCode.
    EXPECT_TRUE(callerCode().identical(Variant::integer(0)));
}

TEST_F(LeftoverMenuTest, PeriodItemsOpenTheDialogAndLeaveTheMenuEnabled)
{
    // A321 does not load Form70, while G321 below does.
    menu().LeftoverMenuItem_A321();
    EXPECT_EQ(windows::Form70().state(), ui::Window::State::NotLoaded);

    menu().LeftoverMenuItem_G321();
    // G321 stores 321 as CallerCode and shows Form70 with an empty title, and the menu is not
    // disabled meanwhile.
    EXPECT_TRUE(callerCode().identical(Variant::integer(321)));
    EXPECT_EQ(windows::Form70().state(), ui::Window::State::Shown);
    EXPECT_TRUE(windows::Form70().windowTitle().isEmpty());
    EXPECT_TRUE(menu().isEnabled());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(LeftoverMenuTest, ProducerAndEventItemsOpenTheirWindowsWithoutACode)
{
    addRow(QStringLiteral("PRODUTOR"), {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", "PRODUTOR"}});
    // 47 is a marker: H1 and I1 must show Form6 and Form7 without touching CallerCode.
    callerCode() = Variant::integer(47);
    menu().LeftoverMenuItem_H1();
    EXPECT_EQ(windows::Form6().state(), ui::Window::State::Shown);
    menu().LeftoverMenuItem_I1();
    EXPECT_EQ(windows::Form7().state(), ui::Window::State::Shown);
    EXPECT_TRUE(callerCode().identical(Variant::integer(47)));
    EXPECT_TRUE(menu().isEnabled());
}

TEST_F(LeftoverMenuTest, MainMenuReportsCascadeAndKeepTheControlsFormulas)
{
    // Two car policies with the same end date, one in force (V) and one not (N); each report must
    // list only the first.
    setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    addCarPolicy(1, QDate(2024, 12, 1));
    addCarPolicy(2, QDate(2024, 12, 1), "N");
    // An earlier run left a selection on documents and the agenda's month formula.
    report::ReportControl& rpt = *menuControls().CrystalReport1;
    // These two settings must reach every launch below, so the items do not reset the selection or
    // formula 0 of the control.
    rpt.setSelectionFormula(QStringLiteral("{DOCUMENTOS.TIPO} = 'A'"));
    rpt.setFormulas(0, QStringLiteral("MES = 3"));

    // R1 launches three reports, R2 two and R3 one, giving the six expected launches in this
    // order.
    menu().LeftoverMenuItem_R1();
    menu().LeftoverMenuItem_R2();
    menu().LeftoverMenuItem_R3();

    struct Expected {
        int position;
        const char* title;
        const char* file;
    };
    // Positions step within an item: R1 uses 10, 40 and 70, R2 starts again at 10 then 30, and
    // R3's launch carries the same position and title as R2's last one.
    const Expected expected[] = {
        {10, "ITENS AUTO X SEGURADORA", "RELITAC.RPT"},
        {40, "ITENS AUTO X MARCA", "RELITAM.RPT"},
        {70, "ITENS AUTO", "RELITAS.RPT"},
        {10, "ITENS AUTO X DANOS MORAIS X SEGURADORA", "RELDANVC.RPT"},
        {30, "ITENS AUTO X DANOS MORAIS X VIGÊNCIA", "RELDANVE.RPT"},
        {30, "ITENS AUTO X DANOS MORAIS X VIGÊNCIA", "RELRES.RPT"},
    };
    ASSERT_EQ(reports.launches.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const report::LaunchRecord& launch = reports.launches[i];
        SCOPED_TRACE(expected[i].file);
        EXPECT_TRUE(launch.succeeded) << launch.failure.toStdString();
        EXPECT_EQ(launch.owner, QStringLiteral("Form2"));
        EXPECT_EQ(launch.control, QStringLiteral("CrystalReport1"));
        EXPECT_EQ(launch.settings.windowLeft, expected[i].position);
        EXPECT_EQ(launch.settings.windowTop, expected[i].position);
        EXPECT_EQ(launch.settings.windowTitle, QString::fromUtf8(expected[i].title));
        // Each file name is the application folder joined with a backslash, such as appFolder() +
        // "\RELITAC.RPT".
        EXPECT_EQ(launch.settings.reportFileName, appFolder() + u'\\' + QLatin1String(expected[i].file));
        EXPECT_EQ(launch.settings.selectionFormula, QStringLiteral("{DOCUMENTOS.TIPO} = 'A'"));
        EXPECT_EQ(launch.settings.formulas.at(0), QStringLiteral("MES = 3"));
        ASSERT_TRUE(launch.document);
        EXPECT_EQ(launch.document->rows.size(), 1u);  // the policy in force only
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(LeftoverMenuTest, ARefusedReportShowsItsBoxAndTheNextRunGoesOn)
{
    // Without RELITAM.RPT, R1's second launch fails; its one box is answered, and the third launch
    // still succeeds.
    ASSERT_TRUE(QFile::remove(pathOf("RELITAM.RPT")));
    dialogs.expectOk();
    menu().LeftoverMenuItem_R1();
    ASSERT_EQ(reports.launches.size(), 3u);
    EXPECT_TRUE(reports.launches[0].succeeded);
    EXPECT_FALSE(reports.launches[1].succeeded);
    EXPECT_TRUE(reports.launches[2].succeeded);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

TEST_F(LeftoverMenuTest, ListingsRunOnTheLackingWindowsControls)
{
    // The three car policies ended the day before the clock, ended on the clock's day, or have
    // status R; the RAMO 311 document stays in force until 2025.
    setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    addCarPolicy(1, QDate(2024, 5, 9));
    addCarPolicy(2, QDate(2024, 5, 10));
    addCarPolicy(3, QDate(2024, 1, 1), "R");
    // Another line of business, for the fleet selection.
    addRow(QStringLiteral("DOCUMENTOS"), {{"PROPOSTA", 4},
                                          {"TIPO", "A"},
                                          {"VIGENTE", "V"},
                                          {"RAMO", 311},
                                          {"VIGENCIAFINAL", Variant::date(QDate(2025, 1, 1))}});

    // R4 to R7 run in this order, and each launch belongs to the document listings window, not to
    // the menu.
    for (auto member : {&shell::Form2::LeftoverMenuItem_R4, &shell::Form2::LeftoverMenuItem_R5,
                        &shell::Form2::LeftoverMenuItem_R6, &shell::Form2::LeftoverMenuItem_R7})
        (menu().*member)();

    ASSERT_EQ(reports.launches.size(), 4u);
    const char* const controls[] = {"CrystalReport2", "CrystalReport2", "CrystalReport1", "CrystalReport1"};
    // R4's selection keeps the two RAMO 313 documents of type A with status V. R7 lists one,
    // because of those two only the one that ended before the clock's day counts.
    const size_t rows[] = {2, 3, 3, 1};
    for (size_t i = 0; i < 4; ++i) {
        const report::LaunchRecord& launch = reports.launches[i];
        SCOPED_TRACE(launch.settings.reportFileName.toStdString());
        EXPECT_TRUE(launch.succeeded) << launch.failure.toStdString();
        EXPECT_EQ(launch.owner, QStringLiteral("DocumentListings"));
        EXPECT_EQ(launch.control, QLatin1String(controls[i]));
        // The listing launches set no window position, unlike the menu's own reports.
        EXPECT_FALSE(launch.settings.windowLeft.has_value());
        ASSERT_TRUE(launch.document);
        EXPECT_EQ(launch.document->rows.size(), rows[i]);
    }
    EXPECT_EQ(reports.launches[0].settings.selectionFormula,
              QStringLiteral("{DOCUMENTOS.RAMO} = 313 and {DOCUMENTOS.TIPO} = 'A' and {DOCUMENTOS.VIGENTE} = 'V'"));
    // R5 runs with an empty selection and R6 with no formulas, so nothing set by R4 shows up in
    // them.
    EXPECT_EQ(reports.launches[1].settings.selectionFormula, QString());
    EXPECT_TRUE(reports.launches[2].settings.formulas.empty());
    EXPECT_EQ(reports.launches[3].settings.formulas.at(0),
              QStringLiteral("TITULO = 'LISTAGEM DOS DOCUMENTOS VIGENTES VENCIDOS'"));
    // R7's title goes into formula 0 as a TITULO assignment and also becomes the document title.
    EXPECT_EQ(reports.launches[3].document->title, QStringLiteral("LISTAGEM DOS DOCUMENTOS VIGENTES VENCIDOS"));
    EXPECT_TRUE(menu().isEnabled());
    EXPECT_TRUE(dialogs.boxes.empty());

    // The stand-in is never reset: R6 again runs with the title R7 left.
    menu().LeftoverMenuItem_R6();
    // Run after R7, R6 now carries R7's TITULO formula, whereas its first run had no formulas.
    EXPECT_EQ(reports.launches.back().settings.formulas.at(0),
              QStringLiteral("TITULO = 'LISTAGEM DOS DOCUMENTOS VIGENTES VENCIDOS'"));
    EXPECT_TRUE(reports.launches.back().succeeded);
}

}  // namespace
}  // namespace vorna::test

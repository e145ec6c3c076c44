/*
 * Tests the daily agenda of reports. The pure helpers step months back and list each access
 * level's runs with their formulas. The menu's RunDailyAgendaReports then runs against a fixed
 * day, with rows that each run should or should not pick. The recorded launches are checked in
 * order for owner, control, window position and returned rows. Later tests check which settings
 * the two menu controls and the pending-matters control keep between runs, check that a missing
 * report file stops only its own run, and use an SQLite trace to check that day selections use
 * their day indexes.
 */
#include "Batch1Fixture.h"

#include "menu_batch/Agenda.h"
#include "menu_batch/StandInReports.h"

#include <sqlite3.h>
#include <QFile>

namespace vorna {
namespace {

using menu_batch::AgendaControl;
using menu_batch::AgendaRun;
using test::Batch1Fixture;
using test::Fields;
using test::joined;

// Each case steps k months back from the month of 2016. Month 1 back 3 gives 1-3 = -2, which wraps
// by twelve to month 10 of 2015. Month 10 back 9 stays in 2016 as month 1. The k values 3, 6 and 9
// are those of the three last runs' titles.
TEST(AgendaRunsTest, MonthsBackCrossTheYearEnd)
{
    const struct {
        int month, k, wantMonth, wantYear;
    } cases[] = {
        {1, 3, 10, 2015}, {1, 6, 7, 2015},  {1, 9, 4, 2015},  {3, 3, 12, 2015},
        {9, 9, 12, 2015}, {10, 9, 1, 2016}, {12, 9, 3, 2016}, {4, 3, 1, 2016},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu_batch::monthsBack(c.month, 2016, c.k), (menu_batch::MonthOfYear{c.wantMonth, c.wantYear}))
            << c.month << " - " << c.k;
}

// Minimum gets no runs, Medium gets nine and Total gets fourteen, and an empty level word also
// gets fourteen. Positions rise by 20 up to 190, then by 30. RELREC.RPT and RELREN.RPT each serve
// several runs with different titles.
TEST(AgendaRunsTest, TheRunsOfEachLevelInOrder)
{
    const QDate day(2016, 3, 5);
    EXPECT_TRUE(menu_batch::agendaRuns(level::Minimum, day).empty());
    EXPECT_EQ(menu_batch::agendaRuns(level::Medium, day).size(), 9u);
    const std::vector<AgendaRun> runs = menu_batch::agendaRuns(level::Total, day);
    ASSERT_EQ(runs.size(), 14u);
    EXPECT_EQ(menu_batch::agendaRuns(QString(), day).size(), 14u);  // any other word: the first level's runs

    const struct {
        AgendaControl control;
        int position;
        const char* title;
        const char* file;
    } want[] = {
        {AgendaControl::MenuReport1, 10, "SINISTROS PENDENTES", "RELSINE.RPT"},
        {AgendaControl::MenuReport1, 30, "RENOVACAO GERAL NO DIA", "RELREN.RPT"},
        {AgendaControl::MenuReport1, 50, "RENOVACAO DE NÃO CLIENTES", "RELNCLI3.RPT"},
        {AgendaControl::MenuReport2, 70, "HABILITAÇÕES VENCENDO", "RELCLI5.RPT"},
        {AgendaControl::MenuReport2, 90, "ANIVERSARIANTES NO DIA - NÃO CLIENTES", "RELNCLIA.RPT"},
        {AgendaControl::MenuReport2, 110, "ANIVERSARIANTES NO DIA", "RELCLI1.RPT"},
        {AgendaControl::MenuReport2, 130, "ANIVERSÁRIOS DE CASAMENTO", "RELCAS.RPT"},
        {AgendaControl::MenuReport2, 150, "EMISSÕES PENDENTES", "RELPEN1.RPT"},
        {AgendaControl::PendingMatters, 170, "ASSUNTOS PENDENTES", "RELMEMOA.RPT"},
        {AgendaControl::MenuReport1, 190, "PARCELAS VENCENDO NO DIA", "RELREC.RPT"},
        {AgendaControl::MenuReport1, 220, "PRIMEIRA PARCELA VENCENDO NO DIA", "RELREC.RPT"},
        {AgendaControl::MenuReport1, 250, "SEGUROS COMERCIALIZADOS A TRÊS MESES", "RELREN.RPT"},
        {AgendaControl::MenuReport1, 280, "SEGUROS COMERCIALIZADOS A SEIS MESES", "RELREN.RPT"},
        {AgendaControl::MenuReport1, 310, "SEGUROS COMERCIALIZADOS A NOVE MESES", "RELREN.RPT"},
    };
    // The size was asserted to fourteen, so indexing want by the runs' count stays within it.
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(runs[i].control, want[i].control);
        EXPECT_EQ(runs[i].position, want[i].position);
        EXPECT_EQ(runs[i].windowTitle, QString::fromUtf8(want[i].title));
        EXPECT_EQ(runs[i].reportFile, QString::fromLatin1(want[i].file));
    }
}

// Every run is built for the fixed day, whose day and month appear as 5 and 3 with no leading
// zero. Runs 12 and 14 carry monthsBack's results, 12/2015 for three months back and 6/2015 for
// nine.
TEST(AgendaRunsTest, FormulasCarryTheDayWithoutLeadingZeros)
{
    const std::vector<AgendaRun> runs = menu_batch::agendaRuns(level::Total, QDate(2016, 3, 5));
    // none expects the value to be absent, which the comparison tells apart from an empty string
    // that is set. Run 13 is not listed, so it is not checked.
    const std::optional<QString> none;
    const struct {
        size_t run;
        std::optional<QString> formula0;
        std::optional<QString> selection;
    } want[] = {
        {1, "TITULO = 'SINISTROS PENDENTES'", "IsNull({SINISTRO.DATA_ENCERRAMENTO})"},
        {2, "TITULO = 'RENOVACAO NO DIA'",
         "month({DOCUMENTOS.VIGENCIAFINAL}) = 3 and year({DOCUMENTOS.VIGENCIAFINAL}) = 2016 and "
         "day({DOCUMENTOS.VIGENCIAFINAL}) = 5 and {DOCUMENTOS.TIPO} = 'A' and {DOCUMENTOS.VIGENTE} = 'V'"},
        {3, "MES = 3", ""},
        {4, none, "month({CLIENTES.HABI}) = 3 and year({CLIENTES.HABI}) = 2016 and day({CLIENTES.HABI}) = 5"},
        {5, none, "month({NAOCLIENTES.ANIV}) = 3 and day({NAOCLIENTES.ANIV}) = 5"},
        {6, none, "month({CLIENTES.ANIV}) = 3 and day({CLIENTES.ANIV}) = 5"},
        {7, none, "month({CLIENTES.CASAMENTO}) = 3 and day({CLIENTES.CASAMENTO}) = 5"},
        {8, none, ""},
        {9, none, none},
        {10, "TITULO = 'PARCELAS VENCENDO NO DIA'",
         "month({PARCELAS.DV1}) = 3 and year({PARCELAS.DV1}) = 2016 and day({PARCELAS.DV1}) = 5 and "
         "{DOCUMENTOS.VIGENTE} = 'V' and IsNull({PARCELAS.DP1})"},
        {11, "TITULO = 'PRIMEIRA PARCELA VENCENDO NO DIA'",
         "month({PARCELAS.DV1}) = 3 and year({PARCELAS.DV1}) = 2016 and day({PARCELAS.DV1}) = 5 and "
         "{DOCUMENTOS.VIGENTE} = 'V' and IsNull({PARCELAS.DP1}) and {PARCELAS.NUMERO} = 1"},
        {12, "TITULO = 'SEGUROS COMERCIALIZADOS A TRÊS MESES'",
         "month({DOCUMENTOS.VIGENCIAINICIAL}) = 12 and year({DOCUMENTOS.VIGENCIAINICIAL}) = 2015 and "
         "day({DOCUMENTOS.VIGENCIAINICIAL}) = 5 and {DOCUMENTOS.TIPO} = 'A' and {DOCUMENTOS.VIGENTE} = 'V'"},
        {14, "TITULO = 'SEGUROS COMERCIALIZADOS A NOVE MESES'",
         "month({DOCUMENTOS.VIGENCIAINICIAL}) = 6 and year({DOCUMENTOS.VIGENCIAINICIAL}) = 2015 and "
         "day({DOCUMENTOS.VIGENCIAINICIAL}) = 5 and {DOCUMENTOS.TIPO} = 'A' and {DOCUMENTOS.VIGENTE} = 'V'"},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(w.run);
        // want holds 1-based run numbers, hence the minus one.
        EXPECT_EQ(runs[w.run - 1].formula0, w.formula0);
        EXPECT_EQ(runs[w.run - 1].selection, w.selection);
    }
}

// Fixes the clock and fills each table with rows that one run should list, next to near misses:
// another year, not in force, paid, day and month swapped, already closed.
class AgendaTest : public Batch1Fixture {
protected:
    void SetUp() override
    {
        Batch1Fixture::SetUp();
        // The date part of this clock is the day every selection formula is built from.
        setNow(QDateTime(QDate(2016, 3, 5), QTime(9, 0)));
        auto day = [](int y, int m, int d) { return Variant::date(QDate(y, m, d)); };
        // Row 1 has no DATA_ENCERRAMENTO and is the only row run 1 lists. Row 2 is closed.
        addRow(QStringLiteral("SINISTRO"), {{"PROCESSO", 1}, {"APOLICE", "111"}});
        addRow(QStringLiteral("SINISTRO"),
               {{"PROCESSO", 2}, {"APOLICE", "222"}, {"DATA_ENCERRAMENTO", day(2016, 1, 2)}});
        const Fields inForce{{"TIPO", "A"}, {"VIGENTE", "V"}, {"EMISSAO", day(2015, 1, 1)}};
        // EMISSAO is nulled for this document only. With the endorsement, it makes the two rows of
        // run 8.
        endsToday = addDocument(joined(inForce, {{"VIGENCIAFINAL", day(2016, 3, 5)}, {"EMISSAO", Variant::null()}}));
        addDocument(joined(inForce, {{"VIGENCIAFINAL", day(2015, 3, 5)}}));                  // another year
        addDocument({{"TIPO", "A"}, {"VIGENTE", "R"}, {"VIGENCIAFINAL", day(2016, 3, 5)}});  // not in force
        // These start 3, 6 and 9 months before the day, one for each of the last three runs.
        soldIn[0] = addDocument(joined(inForce, {{"VIGENCIAINICIAL", day(2015, 12, 5)}}));
        soldIn[1] = addDocument(joined(inForce, {{"VIGENCIAINICIAL", day(2015, 9, 5)}}));
        soldIn[2] = addDocument(joined(inForce, {{"VIGENCIAINICIAL", day(2015, 6, 5)}}));
        // Not issued yet, and no policy: only the pending issues list it.
        endorsement = addDocument({{"TIPO", "E"}, {"VIGENTE", "V"}, {"VIGENCIAINICIAL", day(2015, 12, 5)}});
        // Every instalment falls due on the day. Only unpaid ones, with DP1 null, are listed by
        // runs 10 and 11.
        auto instalment = [&](int document, int number, const Variant& paid) {
            addRow(QStringLiteral("PARCELAS"), {{"PROPOSTA", document},
                                                {"NUMERO", number},
                                                {"FILIAL", 1},
                                                {"DV1", day(2016, 3, 5)},
                                                {"DP1", paid},
                                                {"VALOR", 10.0}});
        };
        // Two unpaid instalments of one document make run 10 list it twice, while run 11 keeps
        // only number 1. The paid instalment of soldIn[0] is in neither run.
        instalment(endsToday, 1, Variant::null());
        instalment(endsToday, 2, Variant::null());
        instalment(soldIn[0], 1, day(2016, 3, 1));
        addClient({{"NOME", "HABILITADO"}, {"HABI", day(2016, 3, 5)}});
        // HABI in 2017 keeps this client out of run 4, whose selection also checks the year. Its
        // ANIV still matches run 6, which checks only month and day.
        addClient({{"NOME", "OUTRO ANO"}, {"HABI", day(2017, 3, 5)}, {"ANIV", day(1980, 3, 5)}});
        // ANIV has day and month swapped, so it is no birthday on the day. The CASAMENTO date
        // matches run 7.
        addClient({{"NOME", "CASADO"}, {"CASAMENTO", day(2000, 3, 5)}, {"ANIV", day(1980, 5, 3)}});
        // Non-client 1 is the only row runs 3 and 5 list. Non-client 2 has no ANIV and a CADA in
        // April.
        addRow(QStringLiteral("NAOCLIENTES"),
               {{"CODIGO", 1}, {"NOME", "PROSPECTO"}, {"ANIV", day(1990, 3, 5)}, {"CADA", day(2014, 3, 20)}});
        addRow(QStringLiteral("NAOCLIENTES"), {{"CODIGO", 2}, {"NOME", "ABRIL"}, {"CADA", day(2015, 4, 1)}});
        // Only the row with LIQUI 'N' appears in column 3 of run 9.
        addRow(QStringLiteral("LOGUI"), {{"NOME", "PENDENTE"}, {"LIQUI", "N"}});
        addRow(QStringLiteral("LOGUI"), {{"NOME", "LIQUIDADO"}, {"LIQUI", "S"}});
    }

    // Looks up the named report control on the main menu.
    report::ReportControl& menuControl(const char* name) { return *controlOf<report::ReportControl>(menu(), name); }

    // Codes returned by addDocument, kept so the expected first columns can name them.
    int endsToday = 0;
    int endorsement = 0;
    int soldIn[3] = {};
};

// Without a logIn the fixture's user gets all fourteen runs. Each run must succeed, be placed with
// equal left and top, and return the rows SetUp built for it.
TEST_F(AgendaTest, TheFirstLevelSeesFourteenWindowsWithTheDaysRows)
{
    menu().RunDailyAgendaReports();
    ASSERT_EQ(reports.launches.size(), 14u);
    const QString pendingMatters = menu_batch::PendingMattersWindow;
    auto n = [](int v) { return QString::number(v); };
    // An empty firstColumn is not compared here. Runs 4, 6 and 7 are checked by name in column 1
    // below, and run 9 by column 3.
    const struct {
        const char* owner;
        const char* control;
        QStringList firstColumn;
    } want[] = {
        {"Form2", "CrystalReport1", {"1"}},
        {"Form2", "CrystalReport1", {n(endsToday)}},
        {"Form2", "CrystalReport1", {"1"}},
        {"Form2", "CrystalReport2", {}},  // filled below: client codes
        {"Form2", "CrystalReport2", {"1"}},
        {"Form2", "CrystalReport2", {}},
        {"Form2", "CrystalReport2", {}},
        {"Form2", "CrystalReport2", {n(endsToday), n(endorsement)}},
        {nullptr, "CrystalReport2", {}},
        {"Form2", "CrystalReport1", {n(endsToday), n(endsToday)}},
        {"Form2", "CrystalReport1", {n(endsToday)}},
        {"Form2", "CrystalReport1", {n(soldIn[0])}},
        {"Form2", "CrystalReport1", {n(soldIn[1])}},
        {"Form2", "CrystalReport1", {n(soldIn[2])}},
    };
    for (size_t i = 0; i < 14; ++i) {
        SCOPED_TRACE(i + 1);
        const report::LaunchRecord& l = launch(i);
        EXPECT_TRUE(l.succeeded) << l.failure.toStdString();
        // A null owner in want means the pending matters window.
        EXPECT_EQ(l.owner, want[i].owner ? QString::fromLatin1(want[i].owner) : pendingMatters);
        EXPECT_EQ(l.control, QString::fromLatin1(want[i].control));
        // Left equals top for every run; the last run's 310 is its position from agendaRuns.
        EXPECT_EQ(l.settings.windowLeft, l.settings.windowTop);
        if (!want[i].firstColumn.isEmpty()) {
            EXPECT_EQ(column(l, 0), want[i].firstColumn);
        }
    }
    EXPECT_EQ(column(launch(3), 1), QStringList{"HABILITADO"});
    EXPECT_EQ(column(launch(5), 1), QStringList{"OUTRO ANO"});
    EXPECT_EQ(column(launch(6), 1), QStringList{"CASADO"});
    EXPECT_EQ(column(launch(8), 3), QStringList{"PENDENTE"});
    // The report's own title is the one formula 0 sets, not the window title of run 2.
    EXPECT_EQ(launch(1).document->title, QStringLiteral("RENOVACAO NO DIA"));
    EXPECT_EQ(launch(13).settings.windowLeft, 310);
    // No run raised a message box.
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(AgendaTest, EachLevelGetsItsRunsAndTheControlsKeepTheLastSettings)
{
    // Minimum has no runs, so nothing is launched.
    logIn(level::Minimum, everyRight());
    menu().RunDailyAgendaReports();
    EXPECT_TRUE(reports.launches.empty());

    logIn(level::Medium, everyRight());
    menu().RunDailyAgendaReports();
    ASSERT_EQ(reports.launches.size(), 9u);
    // Index 7 is run 8, whose position is 150.
    EXPECT_EQ(launch(7).settings.windowLeft, 150);
    // CrystalReport1 stays as run 3 left it, CrystalReport2 as run 8 did.
    const report::LaunchSettings& first = menuControl("CrystalReport1").settings();
    EXPECT_EQ(first.formulas.at(0), QStringLiteral("MES = 3"));
    EXPECT_EQ(first.selectionFormula, QString());
    EXPECT_EQ(first.windowTitle, QStringLiteral("RENOVACAO DE NÃO CLIENTES"));
    const report::LaunchSettings& second = menuControl("CrystalReport2").settings();
    // The file name is the application folder, a backslash and the report file.
    EXPECT_EQ(second.reportFileName, appFolder() + QStringLiteral("\\RELPEN1.RPT"));
    EXPECT_TRUE(second.formulas.empty());
    EXPECT_EQ(second.selectionFormula, QString());

    // The stand-in of run 9 is never reset: a setting given to it stays for its next run.
    report::ReportControl& standIn =
        menu_batch::standInReportControl(menu_batch::PendingMattersWindow, menu_batch::PendingMattersControl);
    standIn.setSelectionFormula(QStringLiteral("{LOGUI.NOME} = 'NADA'"));
    // Launches are not cleared between agenda runs, so the second Medium pass takes the list from
    // 9 to 18, and its run 9 is index 17.
    menu().RunDailyAgendaReports();
    ASSERT_EQ(reports.launches.size(), 18u);
    EXPECT_EQ(launch(17).settings.selectionFormula, QStringLiteral("{LOGUI.NOME} = 'NADA'"));
    // The kept selection matches no LOGUI row, so the report returns no rows.
    EXPECT_TRUE(column(launch(17), 0).isEmpty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// For each level, after the agenda has run, the first menu control is launched again with only a
// new file name, and every launch must succeed over the formulas the agenda left on that control.
TEST_F(AgendaTest, DefinitionsOnTheFirstControlRunWithWhatTheAgendaLeftThere)
{
    // A later routine that only names its file meets the agenda's formula 0
    // and selection on the main menu's first control.
    for (const QString& level : {level::Medium, level::Total}) {
        logIn(level, everyRight());
        menu().RunDailyAgendaReports();
        report::ReportControl& first = menuControl("CrystalReport1");
        const QStringList files = level == level::Medium
                                      ? QStringList{"RELSINE.RPT", "RELREN.RPT", "RELREC.RPT", "RELNCLI3.RPT"}
                                      : QStringList{"RELREN.RPT", "RELREC.RPT"};
        for (const QString& file : files) {
            // Cleared for each file so that launch(0) is always this file's launch.
            reports.launches.clear();
            first.setReportFileName(appFolder() + u'\\' + file);
            first.setAction(1);
            // setAction(1) must record exactly one launch.
            ASSERT_EQ(reports.launches.size(), 1u);
            EXPECT_TRUE(launch(0).succeeded) << file.toStdString() << ": " << launch(0).failure.toStdString();
        }
    }
}

TEST_F(AgendaTest, ARefusedReportShowsItsBoxAndTheNextRunsGoOn)
{
    // RELCLI5.RPT is run 4's file, so only the launch at index 3 should fail.
    QFile::remove(pathOf(QStringLiteral("RELCLI5.RPT")));
    // The single expected box is answered with OK.
    dialogs.expectOk();
    menu().RunDailyAgendaReports();
    ASSERT_EQ(reports.launches.size(), 14u);
    EXPECT_FALSE(launch(3).succeeded);
    for (size_t i = 4; i < 14; ++i)
        EXPECT_TRUE(launch(i).succeeded) << i;
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("RELCLI5.RPT")));
    // The menu is left enabled after the failed run.
    EXPECT_TRUE(menu().isEnabled());
}

// The statements of every connection opened while one lives (the report
// engine opens its own), as run, with their values.
class StatementsRun {
public:
    // sqlite3_auto_extension makes SQLite call traceConnection for each connection opened after
    // this point, across the whole process. Connections already open are not traced.
    StatementsRun() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection)); }
    // Cancelling stops tracing for connections opened later. Connections traced meanwhile keep
    // their trace.
    ~StatementsRun() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&traceConnection)); }
    // Shared by every instance and never cleared by one, so the test clears it before tracing.
    static inline QStringList run;

private:
    // Sets a statement trace on the new connection and returns SQLITE_OK so that the opening goes
    // on.
    static int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &traced, nullptr);
        return SQLITE_OK;
    }
    // With SQLITE_TRACE_STMT the third argument is the statement being run. sqlite3_expanded_sql
    // gives its text with the bound values in place, or null, in which case nothing is kept. The
    // returned text must be freed with sqlite3_free.
    static int traced(unsigned, void*, void* statement, void*)
    {
        if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
            run << QString::fromUtf8(sql);
            sqlite3_free(sql);
        }
        return 0;
    }
};

// Prepares EXPLAIN QUERY PLAN for the statement and joins the detail column, index 3, of each plan
// row with "; ". A statement that fails to prepare gives an empty string.
QString planOf(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* s = nullptr;
    QStringList lines;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
    // sqlite3_finalize accepts the null left by a failed prepare.
    sqlite3_finalize(s);
    return lines.join(QStringLiteral("; "));
}

// Runs the agenda with tracing on. For each day-indexed field, it then takes every traced SELECT
// containing that field followed by 6, 2 and asks the main connection for its plan, which must
// name the index. At least one such SELECT must exist for each field.
TEST_F(AgendaTest, TheDaysRowsAreFoundThroughTheirDayIndexes)
{
    StatementsRun::run.clear();
    {
        // The inner scope cancels the tracing registration before the checks run.
        StatementsRun tracing;
        menu().RunDailyAgendaReports();
    }
    // Each report that selects one day of a date reaches it through the index
    // on the day's three parts, never by reading its whole table.
    const struct {
        const char* field;
        const char* index;
    } want[] = {
        {"\"VIGENCIAFINAL\", 6, 2", "DOCUMENTOS_VIGENCIAFINAL_DIA"},
        {"\"VIGENCIAINICIAL\", 6, 2", "DOCUMENTOS_VIGENCIAINICIAL_DIA"},
        {"\"HABI\", 6, 2", "CLIENTES_HABI_DIA"},
        {"\"DV1\", 6, 2", "PARCELAS_DV1_DIA"},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(w.index);
        int reads = 0;
        // std::as_const keeps the range-for from detaching the shared QStringList.
        for (const QString& sql : std::as_const(StatementsRun::run)) {
            if (!sql.startsWith(QLatin1String("SELECT")) || !sql.contains(QLatin1String(w.field)))
                continue;
            ++reads;
            // The plan is fetched a second time only to show it in the failure message.
            EXPECT_TRUE(planOf(mainDatabase().handle(), sql).contains(QLatin1String(w.index)))
                << planOf(mainDatabase().handle(), sql).toStdString() << "\n"
                << sql.toStdString();
        }
        EXPECT_GT(reads, 0);
    }
}

}  // namespace
}  // namespace vorna

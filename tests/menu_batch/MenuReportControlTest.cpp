// Every definition run on the main menu's first report control, after the
// day's agenda left its formula 0 (TITULO or MES) and its selection there.
#include "Batch1Fixture.h"

#include <QAction>
#include <functional>

namespace vorna {
namespace {

using test::Batch1Fixture;

class MenuReportControlTest : public Batch1Fixture {
protected:
    void SetUp() override
    {
        Batch1Fixture::SetUp();
        setNow(QDateTime(QDate(2016, 3, 5), QTime(9, 0)));
        cancelled = addCarPolicy();
        addCarPolicy();
        addRow(QStringLiteral("SINISTRO"), {{"PROCESSO", 1}, {"APOLICE", "111"}});
        addRow(QStringLiteral("LOGUI"), {{"NOME", "PENDENTE"}, {"LIQUI", "N"}});
    }

    int addCarPolicy()
    {
        const int number = addDocument({{"TIPO", "A"},
                                        {"VIGENTE", "V"},
                                        {"RAMO", 313},
                                        {"NOMRAMO", "AUTOMÓVEL"},
                                        {"VIGENCIAFINAL", Variant::date(QDate(2016, 12, 1))}});
        addRow(QStringLiteral("AUTOMOVEL"),
               {{"PROPOSTA", number}, {"ITEM", 1}, {"FILIAL", 1}, {"MARCA", "FIAT"}, {"DANOSMOR", 5000.0}});
        return number;
    }

    // What the document window and the usage-log window set on the borrowed
    // control (their own tests hold them to it).
    void borrowed(const char* file, const QString& selection, std::optional<int> position = {},
                  const char* title = nullptr)
    {
        report::ReportControl& rpt = *controlOf<report::ReportControl>(menu(), "CrystalReport1");
        if (position) {
            rpt.setWindowLeft(*position);
            rpt.setWindowTop(*position);
        }
        if (title)
            rpt.setWindowTitle(QString::fromUtf8(title));
        rpt.setReportFileName(appFolder() + u'\\' + QLatin1String(file));
        rpt.setSelectionFormula(selection);
        reports.launches.clear();
        rpt.setAction(1);
        ASSERT_EQ(reports.launches.size(), 1u);
        EXPECT_TRUE(launch(0).succeeded) << file << ": " << launch(0).failure.toStdString();
    }

    // Runs `run` and expects each launch it made to go through.
    void expectAllGoThrough(const char* what, const std::function<void()>& run)
    {
        reports.launches.clear();
        run();
        EXPECT_FALSE(reports.launches.empty()) << what;
        for (const report::LaunchRecord& l : reports.launches)
            EXPECT_TRUE(l.succeeded) << what << ", " << l.settings.reportFileName.toStdString() << ": "
                                     << l.failure.toStdString();
    }

    // The leftover menu's reports on that control, each listing `rows` car items or documents.
    void leftoverReports(bool withR3, qsizetype rows, const char* after)
    {
        reports.launches.clear();
        menu().LeftoverMenuItem_R1();
        menu().LeftoverMenuItem_R2();
        if (withR3)
            menu().LeftoverMenuItem_R3();
        ASSERT_EQ(reports.launches.size(), withR3 ? 6u : 5u) << after;
        for (const report::LaunchRecord& l : reports.launches) {
            SCOPED_TRACE(l.settings.reportFileName.toStdString() + " after " + after);
            ASSERT_TRUE(l.succeeded) << l.failure.toStdString();
            EXPECT_EQ(qsizetype(l.document->rows.size()), rows);
        }
    }

    int cancelled = 0;
};

TEST_F(MenuReportControlTest, EveryDefinitionRunThereGoesThroughAfterTheAgenda)
{
    for (const QString& level : {level::Medium, level::Total}) {
        SCOPED_TRACE(level.toStdString());
        logIn(level, everyRight());
        expectAllGoThrough("the agenda", [&] { menu().RunDailyAgendaReports(); });
        const bool firstLevel = level == level::Total;

        borrowed("EMICAN.RPT", QStringLiteral("{DOCUMENTOS.PROPOSTA} = %1").arg(cancelled), 10,
                 "CARTA DE CANCELAMENTO");
        // The letter's selection is on documents: it narrows the leftover reports.
        leftoverReports(firstLevel, 1, "EMICAN");
        borrowed("EMISINI.RPT", QStringLiteral("{SINISTRO.PROCESSO} = 1"));
        leftoverReports(firstLevel, 2, "EMISINI");
        borrowed("RELLOG.RPT", QStringLiteral("{LOGUI.LIQUI} = 'N'"), 150, "ASSUNTOS PENDENTES");
        leftoverReports(firstLevel, 2, "RELLOG");
        if (firstLevel)  // the insured persons' list resets the control first
            expectAllGoThrough("menu31", [&] { controlOf<QAction>(menu(), "menu31")->trigger(); });
        expectAllGoThrough("the agenda again", [&] { menu().RunDailyAgendaReports(); });
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

}  // namespace
}  // namespace vorna

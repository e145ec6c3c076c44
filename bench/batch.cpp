// The main menu's batch routines over the large database (100,000 clients,
// 300,000 documents, 3.6 million instalment rows), each beside the same work
// done by hand through SQLite's C API: every label generator, the expiry of old
// documents, the mailing flags, the client scores, the production summary, and
// the first page of each of the day's agenda reports. Every run works on a fresh
// copy of the file. Goal: at most 3 times the raw time, and none over 30 s.
//
// A case is one row of the table at the end: its routine and its raw twin, on
// the clock and in processor time. The agenda is one run of the routine, each
// report timed from the end of the one before to its first page laid out (the
// drawing of that page shown apart), beside the rows of that page read by hand.
// With VORNA_BENCH_TRACE set, the agenda prints its slow statements.
#include "common/AppFolder.h"
#include "common/ProgramState.h"
#include "menu_batch/Agenda.h"
#include "menu_batch/ClientScoring.h"
#include "menu_batch/DocumentExpiry.h"
#include "menu_batch/Labels.h"
#include "menu_batch/MailingFlags.h"
#include "menu_batch/ProductionSummary.h"
#include "platform/database/Database.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportRender.h"
#include "platform/report/ReportRows.h"
#include "platform/runtime/Clock.h"
#include "support/BenchMain.h"
#include "support/LargeDatabase.h"
#include "support/WindowBench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vorna;

namespace {

QString source;
std::map<std::string, double> seconds;     // by case and side, on the clock
std::map<std::string, double> cpuSeconds;  // the same, the process's processor time

double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The program's folder for the runs: the copy as VORNA.MDB beside the report
// definitions, where the agenda's reports look for both.
QString folder() { return QDir::temp().filePath(QStringLiteral("vorna-batch-bench")); }

void copyReportDefinitions()
{
    QDir().mkpath(folder());
    const QDir definitions(QStringLiteral(VORNA_SCHEMA_DIR "/../../reports"));
    for (const QString& name : definitions.entryList({QStringLiteral("*.RPT")}, QDir::Files)) {
        QFile::remove(QDir(folder()).filePath(name));
        QFile::copy(definitions.filePath(name), QDir(folder()).filePath(name));
    }
}

QString freshCopy()
{
    const QString copy = QDir(folder()).filePath(QStringLiteral("VORNA.MDB"));
    QFile::remove(copy);
    if (!QFile::copy(source, copy))
        throw std::runtime_error("cannot copy the large database");
    return copy;
}

void exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// The main menu's three recordsets on the program's connection.
struct Menu {
    db::Recordset labels = state().MainDatabase.openRecordset(QStringLiteral("TMPETI"));
    db::Recordset clients = state().MainDatabase.openRecordset(QStringLiteral("CLIENTES"));
    db::Recordset documents = state().MainDatabase.openRecordset(QStringLiteral("DOCUMENTOS"));
    menu_batch::MenuTables tables{state().MainDatabase, labels, clients, documents,
                                  [this] { menu_batch::ClearLabelTable(labels); }};
};

using Work = std::function<void(sqlite3* raw)>;

// One timed run of work on a fresh copy, the program logged in on it.
void measure(benchmark::State& state, const std::string& name, const Work& work)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString copy = freshCopy();
        bench::QuietDialogs quiet;
        dlg::setDialogService(&quiet);
        sqlite3* raw = bench::openAsBenchUser(copy, SQLITE_OPEN_READWRITE);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuNow();
        work(raw);
        seconds[name] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds[name] = cpuNow() - cpuStart;
        state.PauseTiming();
        sqlite3_close(raw);
        vorna::state().MainDatabase = {};
        dlg::setDialogService(nullptr);
        QFile::remove(copy);
        state.ResumeTiming();
    }
}

const char* const KeptLines = "(211, 212, 221, 241, 541, 914, 911, 912, 811, 871, 542)";

// A code-selected generator: the clients whose field holds the letter, in the
// client table's order, each with the address it chose for labels.
Work labelsBy(menu_batch::LabelSelection by, int callerCode)
{
    return [by, callerCode](sqlite3*) {
        Menu m;
        menu_batch::addLabelsBySelection(by, Variant(callerCode), m.clients, m.labels);
    };
}

Work labelsByHand(const char* field, const char* letter)
{
    const std::string sql = std::string(
                                "BEGIN; INSERT INTO TMPETI (NOME, CONTATO, ENDERECO, BAIRRO, CIDADE, UF, CEP, OK)"
                                " SELECT c.NOME, c.CONTATO,"
                                " iif(c.TIPOETI = 'R', c.\"END-RESIDENCIA\", c.\"END-COMERCIAL\"),"
                                " iif(c.TIPOETI = 'R', c.BAIRRO, c.BAIRROCOM),"
                                " iif(c.TIPOETI = 'R', c.\"CID-RESIDENCIA\", c.\"CID-COMERCIAL\"),"
                                " iif(c.TIPOETI = 'R', c.\"EST-RESIDENCIA\", c.\"EST-COMERCIAL\"),"
                                " iif(c.TIPOETI = 'R', c.\"CEP-RESIDENCIA\", c.\"CEP-COMERCIAL\"), 'S'"
                                " FROM CLIENTES c WHERE c.TIPOETI IN ('R', 'C') AND c.") +
                            field + " LIKE '%" + letter + "%' ORDER BY c.rowid; COMMIT;";
    return [sql](sqlite3* raw) { exec(raw, sql.c_str()); };
}

// ---- the day's agenda ----------------------------------------------------------------

// A fortnight after the generated data's last day: policies in force ending
// on it, instalments falling due and not yet received, policies sold three, six
// and nine months before.
const QDate AgendaDay(2025, 7, 15);

struct AgendaReport {
    QString title;
    double ours = 0, raw = 0;
    double paint = 0;  // ours: the first page drawn, after the run
    long rows = 0;     // on the first page, read by hand
    QString failure;
};
std::vector<AgendaReport> agenda;

// Each launch of the routine, timed from the end of the one before to its first
// page painted as the preview shows it.
class TimedLaunches : public report::ReportSink {
public:
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    std::vector<AgendaReport> reports;

    void launched(const report::LaunchRecord& record) override
    {
        AgendaReport r;
        r.title = record.settings.windowTitle;
        r.failure = record.failure;
        const auto ran = std::chrono::steady_clock::now();
        r.ours = std::chrono::duration<double>(ran - last).count();
        if (record.document) {
            QImage page(1123, 1123, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            report::paintPage(painter, QRectF(45, 45, 1033, 1033), *record.document, record.document->pageAsKnown(0));
        }
        last = std::chrono::steady_clock::now();
        r.paint = std::chrono::duration<double>(last - ran).count();
        reports.push_back(r);
    }
};

// With VORNA_BENCH_TRACE set, every connection opened from then on prints each
// statement that takes a millisecond or more, with its time: where a report's
// first page spends it.
int traceSlow(unsigned, void*, void* statement, void* nanoseconds)
{
    const auto ns = *static_cast<sqlite3_int64*>(nanoseconds);
    if (ns >= 1000000) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        std::printf("  %8.1f ms  %s\n", double(ns) / 1e6, sql ? sql : "?");
        sqlite3_free(sql);
    }
    return 0;
}

int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, traceSlow, nullptr);
    return SQLITE_OK;
}

void agendaOurs(sqlite3*)
{
    if (qEnvironmentVariableIsSet("VORNA_BENCH_TRACE"))
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    TimedLaunches launches;
    report::setReportSink(&launches);
    setAppFolder(folder());
    rt::Clock::setToday(AgendaDay);
    report::ReportControl first, second;
    launches.last = std::chrono::steady_clock::now();
    menu_batch::RunDailyAgendaReports(first, second);
    rt::Clock::reset();
    sqlite3_reset_auto_extension();
    setAppFolder(QString());
    report::setReportSink(nullptr);
    agenda.resize(std::max(agenda.size(), launches.reports.size()));
    for (size_t i = 0; i < launches.reports.size(); ++i) {
        agenda[i].title = launches.reports[i].title;
        agenda[i].ours = launches.reports[i].ours;
        agenda[i].paint = launches.reports[i].paint;
        agenda[i].failure = launches.reports[i].failure;
    }
}

// The statements of the fourteen reports' first pages, in the order of the
// runs: the same columns, selection and order, a date of one day as a range of
// its stored texts (the status letters compared exactly, so that SQLite reads
// the date's index rather than the status's).
std::vector<std::string> agendaByHand()
{
    // Appended, not prefixed: GCC 12 warns falsely on a literal + a temporary string.
    const auto day = [](QDate d) {
        std::string quoted = "'";
        quoted += d.toString(Qt::ISODate).toStdString();
        quoted += '\'';
        return quoted;
    };
    const auto on = [&](const std::string& field, QDate d) {
        return field + " >= " + day(d) + " AND " + field + " < " + day(d.addDays(1));
    };
    const auto monthDay = [](const std::string& field, QDate d) {
        return "strftime('%m-%d', " + field + ") = '" + d.toString(QStringLiteral("MM-dd")).toStdString() + "'";
    };
    const std::string page = " LIMIT " + std::to_string(report::KeyedReader::FirstChunk);
    const std::string policies =
        "SELECT PROPOSTA, APOLICE, NOMCLIENTE, NOMSEGURADORA, NOMRAMO, VIGENCIAINICIAL, VIGENCIAFINAL, PREMIOLIQ"
        " FROM DOCUMENTOS WHERE ";
    const std::string policiesInForce =
        " AND TIPO = 'A' AND VIGENTE = 'V' ORDER BY NOMCLIENTE COLLATE VORNA_NOCASE_2, PROPOSTA" + page;
    const std::string instalments =
        "SELECT p.PROPOSTA, d.APOLICE, d.NOMCLIENTE, d.NOMSEGURADORA, p.NUMERO, p.DV1, p.VALOR, p.VV1"
        " FROM PARCELAS p JOIN DOCUMENTOS d ON d.PROPOSTA = p.PROPOSTA WHERE " +
        on("p.DV1", AgendaDay) + " AND d.VIGENTE = 'V' AND p.DP1 IS NULL";
    const std::string instalmentOrder = " ORDER BY d.NOMCLIENTE COLLATE VORNA_NOCASE_2, p.PROPOSTA, p.NUMERO" + page;
    const auto monthsBack = [&](int k) {
        const menu_batch::MonthOfYear back = menu_batch::monthsBack(AgendaDay.month(), AgendaDay.year(), k);
        return policies + on("VIGENCIAINICIAL", QDate(back.year, back.month, AgendaDay.day())) + policiesInForce;
    };
    return {
        "SELECT PROCESSO, APOLICE FROM SINISTRO WHERE DATA_ENCERRAMENTO IS NULL ORDER BY PROCESSO" + page,
        policies + on("VIGENCIAFINAL", AgendaDay) + policiesInForce,
        "SELECT CODIGO, NOME, CADA, VEICULO, A1CIA, \"TEL-RESIDENCIA\", CELULAR1 FROM NAOCLIENTES"
        " WHERE CAST(strftime('%m', CADA) AS INTEGER) = " +
            std::to_string(AgendaDay.month()) + " ORDER BY NOME COLLATE VORNA_NOCASE_2" + page,
        "SELECT CODIGO, NOME, CNH, HABI, \"TEL-RESIDENCIA\", CELULAR FROM CLIENTES WHERE " + on("HABI", AgendaDay) +
            " ORDER BY NOME COLLATE VORNA_NOCASE_2" + page,
        "SELECT CODIGO, NOME, ANIV, \"TEL-RESIDENCIA\", EMAIL FROM NAOCLIENTES WHERE " + monthDay("ANIV", AgendaDay) +
            " ORDER BY NOME COLLATE VORNA_NOCASE_2" + page,
        "SELECT CODIGO, NOME, ANIV, \"TEL-RESIDENCIA\", EMAIL FROM CLIENTES WHERE " + monthDay("ANIV", AgendaDay) +
            " ORDER BY NOME COLLATE VORNA_NOCASE_2" + page,
        "SELECT CODIGO, NOME, CONJUGE, CASAMENTO, \"TEL-RESIDENCIA\" FROM CLIENTES WHERE " +
            monthDay("CASAMENTO", AgendaDay) + " ORDER BY NOME COLLATE VORNA_NOCASE_2" + page,
        "SELECT PROPOSTA, TIPO, NUMPROP, NOMCLIENTE, NOMSEGURADORA, NOMRAMO, VIGENCIAINICIAL, SOLICITACAO"
        " FROM DOCUMENTOS WHERE VIGENTE = 'V' COLLATE VORNA_NOCASE_2 AND EMISSAO IS NULL"
        " ORDER BY VIGENCIAINICIAL, PROPOSTA" +
            page,
        "SELECT DATALOGUI, HORALOGUI, CLIENTE, NOME, APOLICE, REMARKS FROM LOGUI WHERE LIQUI = 'N' COLLATE VORNA_NOCASE_2"
        " ORDER BY INDICE" +
            page,
        instalments + instalmentOrder,
        instalments + " AND p.NUMERO = 1" + instalmentOrder,
        monthsBack(3),
        monthsBack(6),
        monthsBack(9),
    };
}

void agendaRaw(sqlite3* raw)
{
    const std::vector<std::string> statements = agendaByHand();
    agenda.resize(std::max(agenda.size(), statements.size()));
    for (size_t i = 0; i < statements.size(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(raw, statements[i].c_str(), -1, &q, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(raw)) + ": " + statements[i]);
        long rows = 0;
        while (sqlite3_step(q) == SQLITE_ROW) {
            std::vector<QVariant> row = bench::readRow(q);
            benchmark::DoNotOptimize(row);
            ++rows;
        }
        sqlite3_finalize(q);
        agenda[i].raw = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        agenda[i].rows = rows;
    }
}

struct Case {
    const char* name;
    Work ours, raw;
};

const Case Cases[] = {
    {"labelsMailingActive", labelsBy(menu_batch::LabelSelection::MailingStatus, 90), labelsByHand("MALAS", "A")},
    {"labelsMailingInactive", labelsBy(menu_batch::LabelSelection::MailingStatus, 80), labelsByHand("MALAS", "I")},
    {"labelsCompanies", labelsBy(menu_batch::LabelSelection::PersonType, 910), labelsByHand("PESSOA", "J")},
    {"labelsWomen", labelsBy(menu_batch::LabelSelection::Sex, 710), labelsByHand("SEXO", "F")},
    {"labelsFromPolicies",
     [](sqlite3*) {
         Menu m;
         menu_batch::FillLabelsFromActivePolicies(m.documents, m.clients, m.labels);
     },
     [](sqlite3* raw) {
         exec(raw,
              "BEGIN; DELETE FROM TMPETI;"
              "INSERT INTO TMPETI (CODIGO, NOME, CONTATO, ENDERECO, BAIRRO, CIDADE, UF, CEP, PROD1, OK)"
              " SELECT c.CODIGO, c.NOME, c.CONTATO,"
              " iif(c.TIPOETI = 'R', c.\"END-RESIDENCIA\", c.\"END-COMERCIAL\"),"
              " iif(c.TIPOETI = 'R', c.BAIRRO, c.BAIRROCOM),"
              " iif(c.TIPOETI = 'R', c.\"CID-RESIDENCIA\", c.\"CID-COMERCIAL\"),"
              " iif(c.TIPOETI = 'R', c.\"EST-RESIDENCIA\", c.\"EST-COMERCIAL\"),"
              " iif(c.TIPOETI = 'R', c.\"CEP-RESIDENCIA\", c.\"CEP-COMERCIAL\"), c.PRODUTOR, 'S'"
              " FROM CLIENTES c WHERE c.TIPOETI IN ('R', 'C') AND c.CODIGO IN"
              " (SELECT CODCLIENTE FROM DOCUMENTOS WHERE TIPO = 'A' AND VIGENTE = 'V');"
              " COMMIT;");
     }},
    {"expireOldDocuments",
     [](sqlite3*) {
         Menu m;
         menu_batch::ExpireOldDocuments(state().MainDatabase, m.documents);
     },
     [](sqlite3* raw) {
         const std::string sql =
             std::string(
                 "UPDATE DOCUMENTOS SET VIGENTE = 'N' WHERE VIGENTE = 'V' AND VIGENCIAINICIAL IS NOT NULL"
                 " AND julianday('now', 'localtime', 'start of day')"
                 " - julianday(date(VIGENCIAINICIAL)) > 396 AND RAMO NOT IN ") +
             KeptLines;
         exec(raw, sql.c_str());
     }},
    {"mailingFlags",
     [](sqlite3*) {
         Menu m;
         menu_batch::SetClientMailingFlags(m.tables);
     },
     [](sqlite3* raw) {
         exec(raw,
              "BEGIN; DELETE FROM TMPETI; INSERT INTO TMPETI (CODIGO) VALUES (0);"
              " INSERT INTO TMPETI (CODIGO) SELECT DISTINCT CODCLIENTE FROM DOCUMENTOS"
              " WHERE TIPO = 'A' AND VIGENTE = 'V' AND CODCLIENTE IS NOT NULL;"
              " UPDATE CLIENTES SET MALAS = iif(CODIGO IN (SELECT CODIGO FROM TMPETI), 'A', 'I')"
              " WHERE MALAS IS NOT iif(CODIGO IN (SELECT CODIGO FROM TMPETI), 'A', 'I'); COMMIT;");
     }},
    {"scoreClients",
     [](sqlite3*) {
         Menu m;
         menu_batch::ScoreClients(m.tables);
     },
     [](sqlite3* raw) {
         exec(raw,
              "BEGIN; UPDATE CLIENTES SET (SCO1, SCO2, SCO3, SCO4, SCO5, SCO6, SCO7, SCO8, SCO9, SCO10) ="
              " (SELECT 0, 0, 0, 0,"
              "  CASE WHEN sum(o) >= 1 THEN 37 WHEN sum(v) = 1 THEN 13 WHEN sum(v) >= 2 THEN 23 ELSE 0 END,"
              "  CASE WHEN avg(PARCELAS) <= 5 THEN 4 WHEN avg(PARCELAS) <= 8 THEN 7 ELSE 12 END,"
              "  iif(sum(CARNET = 'S') < sum(CARNET IN ('N', 'C')), 2, 1),"
              "  CASE WHEN avg(PCOMISSAO) <= 10 THEN 10 WHEN avg(PCOMISSAO) <= 20 THEN 15 ELSE 20 END,"
              "  CASE WHEN a <= 26 THEN 26 WHEN a <= 36 THEN 35 WHEN a <= 60 THEN 45 ELSE 60 END,"
              "  iif(EXISTS (SELECT 1 FROM SINISTRO_CLIENTE WHERE CLIENTE = CLIENTES.CODIGO), 1, 2)"
              "  FROM (SELECT PARCELAS, PCOMISSAO, CARNET,"
              "        TIPO = 'A' AND VIGENTE = 'V' AND RAMO IN (311, 312, 313) AS v,"
              "        TIPO = 'A' AND VIGENTE = 'V' AND RAMO NOT IN (311, 312, 313) AS o,"
              "        coalesce(strftime('%Y', 'now') - strftime('%Y', CLIENTES.ANIV), 0) AS a"
              "        FROM DOCUMENTOS WHERE CODCLIENTE = CLIENTES.CODIGO)"
              "  HAVING count(*) > 0);"
              " UPDATE CLIENTES SET SCO1 = 0, SCO2 = 0, SCO3 = 0, SCO4 = 0, SCO5 = 0, SCO6 = 0, SCO7 = 0,"
              " SCO8 = 0, SCO9 = 0, SCO10 = 0 WHERE SCO1 IS NULL; COMMIT;");
     }},
    {"productionSummary",
     [](sqlite3*) {
         Menu m;
         menu_batch::BuildProductionSummary(m.tables);
     },
     [](sqlite3* raw) {
         exec(raw,
              "BEGIN; DELETE FROM TMPETI;"
              " INSERT INTO TMPETI (CODIGO, NOME, PROD1, PREMIO, COMITOT, COMIREC, PARCELAS, CIA)"
              " SELECT c.CODIGO, c.NOME, c.PRODUTOR, sum(d.PREMIOLIQ), sum(d.VCOMISSAO), sum(d.VREPASSE),"
              " c.FILIAL, count(*) FROM CLIENTES c JOIN DOCUMENTOS d ON d.CODCLIENTE = c.CODIGO"
              " WHERE d.VIGENTE = 'V' GROUP BY c.CODIGO ORDER BY c.CODIGO; COMMIT;");
     }},
    {"agenda", agendaOurs, agendaRaw},
};

void printSummary()
{
    // The processor time leaves out the waits for the disk (each commit's),
    // which a machine shared with other work stretches most.
    std::printf("\n%-22s %10s %10s %7s %10s %10s %7s\n", "routine", "ours s", "raw s", "ratio", "ours cpu", "raw cpu",
                "ratio");
    for (const Case& c : Cases) {
        const std::string ours = std::string(c.name) + "_ours", raw = std::string(c.name) + "_raw";
        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf("%-22s %10.2f %10.2f %7.1f %10.2f %10.2f %7.1f\n", c.name, seconds[ours], seconds[raw],
                    ratio(seconds[ours], seconds[raw]), cpuSeconds[ours], cpuSeconds[raw],
                    ratio(cpuSeconds[ours], cpuSeconds[raw]));
    }
    std::printf("\nagenda report: ours = the run to its first page laid out; paint = that page drawn\n");
    std::printf("%-40s %10s %10s %7s %9s %6s\n", "", "ours ms", "raw ms", "ratio", "paint ms", "rows");
    for (const AgendaReport& r : agenda) {
        std::printf("%-40s %10.1f %10.1f %7.1f %9.1f %6ld%s%s\n", r.title.left(40).toUtf8().constData(), r.ours * 1000,
                    r.raw * 1000, r.raw > 0 ? r.ours / r.raw : 0.0, r.paint * 1000, r.rows,
                    r.failure.isEmpty() ? "" : "  FAILED: ", r.failure.toUtf8().constData());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessNamed();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    source = bench::largeDatabase();
    copyReportDefinitions();
    for (const Case& c : Cases) {
        for (const auto& [side, work] : {std::pair{"_ours", c.ours}, std::pair{"_raw", c.raw}}) {
            const std::string name = std::string(c.name) + side;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [name, work = work](benchmark::State& s) { measure(s, name, work); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    return 0;
}

// A list report over 100,000 clients whose selection keeps one in ten: the time
// to the first page on screen and to the whole PDF, beside a plain SQLite query
// of the same rows in the same order. Then a list of 1,000,000 rows: the first
// page, the count of every page, and the peak memory of the process.
#include "platform/database/Database.h"
#include "platform/database/TextRules.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportRender.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>
#include <string>

namespace {

// One in ten of these rows has UF 'SP', so Selection leaves exactly 10,000 of them.
constexpr int Rows = 100000;
constexpr int MillionRows = 1000000;
// Keeps the rows whose UF is 'SP'; how UF is assigned is in Fixture's loop.
const char* Selection = "{CLIENTES.UF} = 'SP'";

// Builds one table and one report definition in its own temporary directory. The two instances
// differ in row count and in whether NOME is indexed.
struct Fixture {
    QTemporaryDir dir;
    QString report;

    Fixture(int rows, bool indexed)
    {
        const QString db = dir.filePath(QStringLiteral("VORNA.MDB"));
        sqlite3* h = nullptr;
        sqlite3_open(db.toUtf8().constData(), &h);
        sqlite3_exec(h,
                     "CREATE TABLE CLIENTES (CODIGO LONG, NOME TEXT(50), CIDADE TEXT(30), UF TEXT(2),"
                     " ANIV DATETIME, VALOR DOUBLE); BEGIN;",
                     nullptr, nullptr, nullptr);
        const char* first[] = {"JOÃO", "MARIA", "JOSÉ", "ANA", "ANTÔNIO", "FRANCISCA", "CARLOS", "PAULA"};
        const char* last[] = {"SOUZA",   "OLIVEIRA",   "SANTOS", "PEREIRA",  "LIMA",  "COSTA",  "RODRIGUES",
                              "ALMEIDA", "NASCIMENTO", "ARAÚJO", "CARVALHO", "GOMES", "MARTINS"};
        const char* states[] = {"SP", "RJ", "MG", "PR", "PE", "BA", "RS", "SC", "GO", "CE"};
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO CLIENTES VALUES (?,?,?,?,?,?)", -1, &s, nullptr);
        for (int i = 0; i < rows; ++i) {
            // For i = 9, first[1] and last[(9 / 8) % 13] = last[1] give "MARIA OLIVEIRA 9".
            const std::string name = std::string(first[i % 8]) + " " + last[(i / 8) % 13] + " " + std::to_string(i);
            const std::string city = "CIDADE " + std::to_string(i % 211);
            // Months are always 01 to 09 and days 10 to 19. For i = 25: 1940 + 25 % 60 = 1965, 1 +
            // 25 % 9 = 8, 25 % 10 = 5, giving "1965-08-15 00:00:00".
            const std::string birthday = std::to_string(1940 + i % 60) + "-0" + std::to_string(1 + i % 9) + "-1" +
                                         std::to_string(i % 10) + " 00:00:00";
            // CODIGO runs from 1 to rows.
            sqlite3_bind_int(s, 1, i + 1);
            sqlite3_bind_text(s, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, city.c_str(), -1, SQLITE_TRANSIENT);
            // As 7 and 10 share no factor, (i * 7) % 10 takes each index once in every ten rows;
            // index 0, 'SP', comes when i is a multiple of 10, and i = 3 gives 21 % 10 = 1, 'RJ'.
            // SQLITE_STATIC is enough because the states are string literals.
            sqlite3_bind_text(s, 4, states[(i * 7) % 10], -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 5, birthday.c_str(), -1, SQLITE_TRANSIENT);
            // VALOR cycles from 0 up to 999 * 10.25 = 10,239.75.
            sqlite3_bind_double(s, 6, (i % 1000) * 10.25);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(h, "COMMIT;", nullptr, nullptr, nullptr);
        // The million rows' order has an index, as a large table's reports
        // need: each chunk then seeks where the last one ended instead of
        // sorting the whole table again.
        if (indexed) {
            // Called before CREATE INDEX so that this connection knows the collation the index
            // names.
            vorna::db::text::registerOn(h);
            sqlite3_exec(h, "CREATE INDEX CLIENTES_NOME ON CLIENTES (NOME COLLATE VORNA_NOCASE_2);", nullptr, nullptr,
                         nullptr);
        }
        sqlite3_close(h);

        report = dir.filePath(QStringLiteral("CLIENTES.RPT"));
        QFile f(report);
        f.open(QIODevice::WriteOnly);
        // The definition sorts by NOME; plainQuery orders its rows by NOME to match.
        f.write(
            "TITLE \"CLIENTES POR NOME\"\n"
            "FROM CLIENTES\n"
            "SORT {CLIENTES.NOME}\n"
            "COLUMN {CLIENTES.CODIGO} \"Código\" WIDTH 7\n"
            "COLUMN {CLIENTES.NOME} \"Nome\" WIDTH 36\n"
            "COLUMN {CLIENTES.CIDADE} \"Cidade\" WIDTH 20\n"
            "COLUMN {CLIENTES.ANIV} \"Nascimento\" WIDTH 10\n"
            "COLUMN {CLIENTES.VALOR} \"Valor\" WIDTH 14 FORMAT \"#,##0.00\"\n"
            "TOTAL COUNT \"Clientes:\"\n"
            "TOTAL SUM {CLIENTES.VALOR} \"Valor total:\"\n");
    }
};

Fixture& fixture()
{
    // Built on the first call. main calls it before the benchmarks start, so the inserts are never
    // timed.
    static Fixture f(Rows, false);
    return f;
}

Fixture& million()
{
    // The same, for the million-row file with its index on NOME.
    static Fixture f(MillionRows, true);
    return f;
}

std::shared_ptr<vorna::report::ReportDocument> runList()
{
    return vorna::report::runReport({fixture().report, QString::fromLatin1(Selection), {}},
                                    QStringLiteral("CORRETORA"));
}

std::shared_ptr<vorna::report::ReportDocument> runMillion()
{
    // With no selection, all million rows go into the report.
    return vorna::report::runReport({million().report, QString(), {}}, QStringLiteral("CORRETORA"));
}

void peakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken as kilobytes, as Linux reports it. It is the process's peak since start,
    // so it also covers both fixtures and every benchmark run before this one.
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// The same rows in the same order, read by hand.
void plainQuery(benchmark::State& state, Fixture& f, bool selected)
{
    // Opens its own Database on the fixture's file at each call.
    auto db = vorna::db::Database::open(f.dir.filePath(QStringLiteral("VORNA.MDB")));
    // With selection, the WHERE compares UF under the same collation as the ORDER BY. For the
    // 100,000-row file, the query then returns 10,000 rows sorted by NOME.
    const std::string sql = std::string("SELECT CODIGO, NOME, CIDADE, ANIV, VALOR FROM CLIENTES") +
                            (selected ? std::string(" WHERE UF = ?1 COLLATE ") + vorna::db::text::CollationName : "") +
                            " ORDER BY NOME COLLATE " + vorna::db::text::CollationName;
    long rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        // Prepared inside the loop, so each pass pays for preparing and sorting, as a fresh report
        // run does.
        sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &s, nullptr);
        if (selected)
            sqlite3_bind_text(s, 1, "SP", -1, SQLITE_STATIC);
        rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(s, 0));
            // Name and city are converted to QString, as text must be before it is drawn; the
            // other columns are only read.
            QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            QString city = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 3));
            benchmark::DoNotOptimize(sqlite3_column_double(s, 4));
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(city);
            ++rows;
        }
        sqlite3_finalize(s);
    }
    state.counters["rows"] = double(rows);
}

void BM_PlainQuery(benchmark::State& state) { plainQuery(state, fixture(), true); }
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);

// Run and draw the first page on a screen-sized image, as the preview shows
// it before the pages are counted.
void firstPage(benchmark::State& state, std::shared_ptr<vorna::report::ReportDocument> (*run)())
{
    for (auto _ : state) {
        const auto doc = run();
        // The target rect leaves 45 pixels on every side: 45 + 704 + 45 = 794 and 45 + 1033 + 45 =
        // 1123.
        QImage page(794, 1123, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        vorna::report::paintPage(painter, QRectF(45, 45, 704, 1033), *doc, doc->pageAsKnown(0));
        // Painting ends before the image and the document go out of scope.
        painter.end();
    }
}

void BM_FirstPage(benchmark::State& state) { firstPage(state, runList); }
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond);

void BM_WholePdf(benchmark::State& state)
{
    // Each iteration overwrites the same file, and its size after the last one becomes the bytes
    // counter.
    const QString pdf = fixture().dir.filePath(QStringLiteral("CLIENTES.pdf"));
    for (auto _ : state) {
        const auto doc = runList();
        // A non-empty returned string is taken as failure and ends the run with an error.
        if (!vorna::report::writePdf(*doc, pdf).isEmpty())
            state.SkipWithError("PDF not written");
    }
    state.counters["bytes"] = double(QFile(pdf).size());
}
BENCHMARK(BM_WholePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainQueryMillion(benchmark::State& state) { plainQuery(state, million(), false); }
// With no selection, all million rows are read and converted.
BENCHMARK(BM_PlainQueryMillion)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FirstPageMillion(benchmark::State& state)
{
    firstPage(state, runMillion);
    // Read after the loop, so the peak includes the three report runs.
    peakMemory(state);
}
BENCHMARK(BM_FirstPageMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every page laid out once, as the preview counts them and the last page shows.
void BM_PageCountMillion(benchmark::State& state)
{
    long pages = 0;
    QString total;
    for (auto _ : state) {
        const auto doc = runMillion();
        // The page count and the text of totals[0] are kept from the last pass for the counter and
        // the label.
        pages = doc->pageCount();
        total = doc->totals[0].second;
    }
    state.counters["pages"] = double(pages);
    state.SetLabel(total.toStdString());
    peakMemory(state);
}
// One iteration, as each pass lays out every page of a million rows.
BENCHMARK(BM_PageCountMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication is enough here: the benchmarks paint onto images and write PDFs, with no
    // widgets.
    QGuiApplication app(argc, argv);
    // Both fixtures are built after the application and before benchmark setup, so their inserts
    // stay outside every measurement.
    fixture();
    million();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The fixture, the driving of the window and the raw side's helpers the
// document benches share.
#include "DocumentBench.h"

#include "common/RecordWindowPatternFields.h"
#include "common/WindowRefs.h"
#include "platform/database/CriteriaText.h"
#include "platform/database/Database.h"
#include "platform/database/SchemaSteps.h"
#include "support/LargeDatabase.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace vorna::document_bench {

namespace {

// The condition on DOCUMENTOS d of the car policies the writing steps take.
const char* const CarPolicyWithTwelveRows =
    "d.TIPO = 'A' AND d.RAMO IN (311, 312, 313)"
    " AND (SELECT count(*) FROM PARCELAS p WHERE p.PROPOSTA = d.PROPOSTA) = 12";

}  // namespace

// Makes a fresh copy of the large database beside it and an empty quotation database, opens a raw
// read-write connection on the copy, points the program state at them, and picks every sample the
// benches draw from; any failure throws, so no bench runs on a partial fixture.
Fixture::Fixture()
{
    const QString original = bench::largeDatabase();
    path = QFileInfo(original).dir().filePath(QStringLiteral("VORNA-documents-bench.MDB"));
    // An earlier run's copy and its journal are removed first: QFile::copy does not overwrite an
    // existing file, and a leftover journal could be rolled into the new copy.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    if (!QFile::copy(original, path))
        throw std::runtime_error("cannot copy the large database");
    quotations = QFileInfo(original).dir().filePath(QStringLiteral("ATIBERA-documents-bench.MDB"));
    // Removed so the schema steps build the quotation database from nothing.
    QFile::remove(quotations);
    db::applySchemaSteps(QStringLiteral(VORNA_SCHEMA_DIR "/../ATIBERA"), quotations, false);
    dlg::setDialogService(&dialogs);
    raw = bench::openAsBenchUser(path, SQLITE_OPEN_READWRITE);
    // The window's own connection works on the same file, so the raw side waits up to five seconds
    // on its locks instead of failing at once with SQLITE_BUSY.
    sqlite3_busy_timeout(raw, 5000);
    ProgramState& s = state();
    s.QuotationDatabase = db::Database::open(quotations);
    // Commissions shown: a user who may not see them cannot save.
    s.session.right(Right::OCU) = Variant("N");
    s.settings.DeletionPassword = Variant(DeletionPassword);
    // The highest document number is the modulus of spread, so it must be read before pickSamples.
    documents = number("SELECT MAX(PROPOSTA) FROM DOCUMENTOS");
    pickSamples();
}

Fixture::~Fixture()
{
    ui::destroyAllWindows();
    state().reset();
    dlg::setDialogService(nullptr);
    sqlite3_close(raw);
    QFile::remove(path);
    QFile::remove(quotations);
}

// The first column of the first row as an integer, or 0 when the statement returns no row.
qlonglong Fixture::number(const char* sql) const
{
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(raw, sql, -1, &q, nullptr);
    const qlonglong n = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : 0;
    sqlite3_finalize(q);
    return n;
}

// Three passes of probes, each bounded so a sparse table ends the loop rather than hanging it,
// then a check that enough was found.
void Fixture::pickSamples()
{
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(raw, "SELECT PROPOSTA, trim(APOLICE), NOMCLIENTE, TIPO, RAMO FROM DOCUMENTOS WHERE PROPOSTA = ?",
                       -1, &q, nullptr);
    // Up to 1000 spread numbers are probed, keeping the first 60 that exist; those of TIPO 'A' are
    // also kept as policies.
    for (long i = 0; samples.size() < 60 && i < 1000; ++i) {
        sqlite3_bind_int64(q, 1, spread(i));
        if (sqlite3_step(q) == SQLITE_ROW) {
            samples.push_back({sqlite3_column_int64(q, 0), columnText(q, 1), columnText(q, 2)});
            if (columnText(q, 3) == QLatin1String("A"))
                policies.push_back(samples.back());
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    // Each probe takes the first car policy with twelve rows strictly above the probed number, so
    // probes falling in a gap still find one.
    sqlite3_prepare_v2(raw,
                       (std::string("SELECT d.PROPOSTA FROM DOCUMENTOS d WHERE ") + CarPolicyWithTwelveRows +
                        " AND d.PROPOSTA > ?1 ORDER BY d.PROPOSTA LIMIT 1")
                           .c_str(),
                       -1, &q, nullptr);
    std::vector<qlonglong>* const pools[] = {&carsForUs, &carsByHand, &archiveForUs, &archiveByHand};
    for (long i = 0; handedOut.size() < 160 && i < 800; ++i) {
        sqlite3_bind_int64(q, 1, spread(i * 13));
        // The insert into handedOut drops a policy reached by two probes; min_element returns the
        // first of the smallest pools, so new numbers go round the four pools in order and 160
        // numbers leave 40 in each.
        if (sqlite3_step(q) == SQLITE_ROW && handedOut.insert(sqlite3_column_int64(q, 0)).second)
            (*std::min_element(std::begin(pools), std::end(pools), [](auto* a, auto* b) {
                return a->size() < b->size();
            }))->push_back(sqlite3_column_int64(q, 0));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    sqlite3_prepare_v2(raw, "SELECT NOME FROM CLIENTES WHERE CODIGO = ?", -1, &q, nullptr);
    const qlonglong clients = number("SELECT MAX(CODIGO) FROM CLIENTES");
    for (long i = 0; clientNames.size() < 20 && i < 200; ++i) {
        // Client codes are probed with the same stride as spread, over 1 to the highest code,
        // until 20 names are found or 200 probes are made.
        sqlite3_bind_int64(q, 1, 1 + (i * 7919L) % clients);
        if (sqlite3_step(q) == SQLITE_ROW)
            clientNames.push_back(columnText(q, 0));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    // archiveByHand is the last pool to receive each round, so 20 there means at least 20 in every
    // pool.
    if (policies.empty() || archiveByHand.size() < 20 || clientNames.empty())
        throw std::runtime_error("too few sample rows");
}

// At most 400 candidates are read in the given order; those already in handedOut are skipped and
// the rest are recorded there, so no two steps are handed the same document. It throws when fewer
// than wanted remain among the 400.
std::vector<qlonglong> Fixture::unusedCarPolicies(const char* condition, const char* order, size_t wanted)
{
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(raw,
                       (std::string("SELECT d.PROPOSTA FROM DOCUMENTOS d WHERE ") + CarPolicyWithTwelveRows + " AND " +
                        condition + " ORDER BY d.PROPOSTA " + order + " LIMIT 400")
                           .c_str(),
                       -1, &q, nullptr);
    std::vector<qlonglong> found;
    while (found.size() < wanted && sqlite3_step(q) == SQLITE_ROW)
        if (handedOut.insert(sqlite3_column_int64(q, 0)).second)
            found.push_back(sqlite3_column_int64(q, 0));
    sqlite3_finalize(q);
    if (found.size() < wanted)
        throw std::runtime_error(std::string("too few car policies where ") + condition);
    return found;
}

Fixture* theFixture = nullptr;
Fixture& fixture() { return *theFixture; }

// ---- driving the window ---------------------------------------------------------------

ui::Window& window() { return bench::shown(windows::Form14()); }

QLineEdit* box(const char* name) { return control<QLineEdit>(name); }
QWidget* widget(const char* name) { return control<QWidget>(name); }

void click(const char* button) { bench::click(control<QAbstractButton>(button)); }

void setBox(const char* name, const QString& text) { record::setBoxText(widget(name), text); }

// Callers return when this is false, since the bench is already marked skipped.
bool activeOrSkipped(benchmark::State& state)
{
    if (bench::activate(window()))
        return true;
    state.SkipWithError("the document window is not active");
    return false;
}

// "Limpar", outside the time measured.
void clearWindow(benchmark::State& state)
{
    // Pausing keeps the clearing click out of the measured time of the surrounding iteration.
    state.PauseTiming();
    click("Command3D1");
    state.ResumeTiming();
}

// A document shown by "Consultar" with its number.
void showNumber(qlonglong number)
{
    click("Command3D1");
    box("Text1")->setText(QString::number(number));
    click("Command3D4");
}

documents::Form14& documentWindow() { return static_cast<documents::Form14&>(window()); }

std::map<std::string, std::set<QString>> plans;  // step -> plans of the window's statements

std::map<std::string, QString> rawPlans;  // step -> plan of the main statement by hand

sqlite3_stmt* prepare(const char* sql)
{
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(fixture().raw, sql, -1, &q, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(fixture().raw)) + ": " + sql);
    return q;
}

// A step's plan is recorded only the first time its name is seen; later calls just prepare, and
// errors throw from prepare.
sqlite3_stmt* preparePlanned(const char* step, const char* sql)
{
    if (!rawPlans.count(step))
        rawPlans[step] = bench::queryPlan(fixture().raw, sql);
    return prepare(sql);
}

void exec(const char* sql)
{
    if (sqlite3_exec(fixture().raw, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(fixture().raw)) + ": " + sql);
}

void bindText(sqlite3_stmt* q, int at, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // the function returns.
    sqlite3_bind_text(q, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The pattern the window's criteria gives VORNA_LIKE for a piece typed.
QString containsPattern(const QString& piece) { return u'*' + db::likeLiteral(piece) + u'*'; }

// The column of q named name; -1 when none.
int columnOf(sqlite3_stmt* q, const char* name)
{
    // Names are compared exactly, case included, and the first match wins.
    for (int c = 0; c < sqlite3_column_count(q); ++c)
        if (std::string(sqlite3_column_name(q, c)) == name)
            return c;
    return -1;
}

}  // namespace vorna::document_bench

// The client window over the large database (100,000 clients), driven as a
// user drives it: opening it, showing a client by its code ("Consultar"),
// listing the names holding a surname, "Próximo", leaving the CPF box with a
// number another client holds, and the nine grid searches by a piece of an
// address, city or telephone; each beside the same rows read with SQLite's C
// API. Goals: a client shown, a number checked, and a grid search, in under 50 ms.
#include "common/ProgramState.h"
#include "common/WindowRefs.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PickList.h"
#include "platform/controls/Window.h"
#include "platform/database/CriteriaText.h"
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/database/TextRules.h"
#include "platform/dialogs/Dialogs.h"
#include "support/BenchMain.h"
#include "support/LargeDatabase.h"
#include "support/Summary.h"
#include "support/WindowBench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QThread>
#include <QVariant>

#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vorna;

namespace {

using bench::click;
using bench::readRow;

// The same surname serves both sides: nameSearch_ours types it into the name box, and
// nameSearch_raw puts it between % signs in a LIKE pattern.
const char* const Surname = "FERREIRA";

// A read-only connection of its own to the large database, used beside the program's connection.
// Its dialogs become the dialog service for as long as it lives, and its boxes count is read by
// the counters and the summary.
struct Fixture {
    bench::QuietDialogs dialogs;
    sqlite3* raw = nullptr;
    // The highest client code. codeAt takes codes modulo this value, so it must be positive before
    // any benchmark asks for a code. Example with 100000: i = 0 gives 1, i = 1 gives 7920, and i =
    // 13 gives 1 + 102947 % 100000 = 2948.
    int clients = 0;

    Fixture()
    {
        const QString path = bench::largeDatabase();
        // The service is set before anything can open a window that asks a question.
        dlg::setDialogService(&dialogs);
        raw = bench::openAsBenchUser(path, SQLITE_OPEN_READONLY);
        sqlite3_stmt* q = nullptr;
        // MAX without GROUP BY always yields one row; on an empty table its value is NULL, which
        // sqlite3_column_int reads as 0.
        sqlite3_prepare_v2(raw, "SELECT MAX(CODIGO) FROM CLIENTES", -1, &q, nullptr);
        if (sqlite3_step(q) == SQLITE_ROW)
            clients = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    ~Fixture()
    {
        // The windows go first, before the program's state is reset and the dialog service
        // cleared; the raw connection is closed last.
        ui::destroyAllWindows();
        state().reset();
        dlg::setDialogService(nullptr);
        sqlite3_close(raw);
    }

    // Codes spread over the whole table, the same sequence for both sides.
    int codeAt(long i) const { return 1 + int((i * 7919L) % clients); }
};

// Handed to bench::runWithFixture in main. fixture() dereferences it unchecked, so heldNumbers and
// fewDozen, whose statics are built on their first call, must not run before the fixture exists.
Fixture* theFixture = nullptr;
Fixture& fixture() { return *theFixture; }

// Every control<T> lookup passes through this, so loops fetch their controls once before
// iterating.
ui::Window& window() { return bench::shown(windows::Form4()); }

template <class T>
T* control(const char* name)
{
    return bench::control<T>(window(), name);
}

// The using declaration above keeps bench::click on a button pointer visible beside this overload
// by name.
void click(const char* button) { click(control<QAbstractButton>(button)); }

// "Limpar", outside the time measured: a new code is typed into a clear window.
void clearWindow(benchmark::State& state)
{
    state.PauseTiming();
    // "Limpar" is pressed with the clock paused, so a timed iteration pays only for its own
    // action.
    click("Command3D2");
    // The list box is emptied too, so List1's count afterwards comes only from the timed click.
    control<ui::ListBox>("List1")->Clear();
    state.ResumeTiming();
}

// Throws with SQLite's message when the statement does not compile; the caller owns the statement
// and must finalize it.
sqlite3_stmt* prepare(const char* sql)
{
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(fixture().raw, sql, -1, &q, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(fixture().raw));
    return q;
}

// The client of q (already bound) and its producer's name; false when none.
bool readClient(sqlite3_stmt* q, sqlite3_stmt* producer)
{
    // No client: reset at once so the statement can be bound again for the next code, leaving the
    // producer statement untouched.
    if (sqlite3_step(q) != SQLITE_ROW) {
        sqlite3_reset(q);
        return false;
    }
    std::vector<QVariant> row = readRow(q);
    // Found by name on each call, because SELECT * gives the columns in the table's own order.
    const int producerColumn = [&] {
        for (int c = 0; c < sqlite3_column_count(q); ++c)
            if (std::string(sqlite3_column_name(q, c)) == "PRODUTOR")
                return c;
        return -1;
    }();
    // A NULL PRODUTOR reads as 0 and is then looked up like any other code.
    sqlite3_bind_int64(producer, 1, sqlite3_column_int64(q, producerColumn));
    QString name;
    if (sqlite3_step(producer) == SQLITE_ROW)
        name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(producer, 0)));
    // Both are reset but keep their bindings, so the next call only rebinds the parameter it
    // changes.
    sqlite3_reset(producer);
    sqlite3_reset(q);
    // Keeps the reads from being optimised away, since nothing else uses them.
    benchmark::DoNotOptimize(row);
    benchmark::DoNotOptimize(name);
    return true;
}

// ---- opening ------------------------------------------------------------------------

void open_ours(benchmark::State& state)
{
    bench::openingLoop(state, windows::Form4());
    // The boxes count is a running total since the fixture was made, not only those raised by this
    // benchmark.
    state.counters["boxes"] = fixture().dialogs.boxes;
}

// The window's recordsets become prepared statements; the producer list is read.
void open_raw(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3_stmt* clients = prepare("SELECT * FROM CLIENTES WHERE CODIGO = ?");
        sqlite3_stmt* producers = prepare("SELECT CODIGO, NOME FROM PRODUTOR WHERE CODIGO > 0 ORDER BY CODIGO");
        QStringList names;
        QStringList codes;
        // Producers with a NULL name are skipped in both lists.
        while (sqlite3_step(producers) == SQLITE_ROW) {
            if (sqlite3_column_type(producers, 1) == SQLITE_NULL)
                continue;
            codes << QString::number(sqlite3_column_int64(producers, 0));
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(producers, 1)));
        }
        sqlite3_finalize(producers);
        sqlite3_finalize(clients);
        benchmark::DoNotOptimize(names);
    }
}

// ---- a client by its code -----------------------------------------------------------

void showByCode_ours(benchmark::State& state)
{
    // Shown before the loop, so the window's opening is not part of any timed iteration.
    window();
    auto* code = control<QLineEdit>("Text1");
    auto* name = control<QLineEdit>("Text2");
    auto* consult = control<QAbstractButton>("Command3D4");
    long i = 0, shown = 0;
    for (auto _ : state) {
        clearWindow(state);
        // The same code sequence as showByCode_raw, through codeAt.
        code->setText(QString::number(fixture().codeAt(i++)));
        click(consult);
        shown += name->text().isEmpty() ? 0 : 1;
    }
    // The share of codes that filled the name box; 1 means every code found a client.
    state.counters["shown"] = double(shown) / double(i);
    state.counters["boxes"] = fixture().dialogs.boxes;
}

void showByCode_raw(benchmark::State& state)
{
    sqlite3_stmt* q = prepare("SELECT * FROM CLIENTES WHERE CODIGO = ?");
    // Prepared once, outside the loop; each iteration only binds and steps.
    sqlite3_stmt* producer = prepare("SELECT NOME FROM PRODUTOR WHERE CODIGO = ? AND FILIAL = 1");
    long i = 0, shown = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(q, 1, fixture().codeAt(i++));
        shown += readClient(q, producer) ? 1 : 0;
    }
    sqlite3_finalize(producer);
    sqlite3_finalize(q);
    state.counters["shown"] = double(shown) / double(i);
}

// ---- names holding a surname ----------------------------------------------------------

void nameSearch_ours(benchmark::State& state)
{
    window();
    auto* list = control<ui::ListBox>("List1");
    auto* byName = control<QAbstractButton>("Command3D21");
    for (auto _ : state) {
        clearWindow(state);
        // The code box is emptied and the surname typed with the clock paused; only the search
        // button's click is timed.
        state.PauseTiming();
        control<QLineEdit>("Text1")->clear();
        control<QLineEdit>("Text2")->setText(QString::fromLatin1(Surname));
        state.ResumeTiming();
        click(byName);
    }
    // The list as the last iteration left it.
    state.counters["items"] = double(list->ListCount());
    state.counters["boxes"] = fixture().dialogs.boxes;
}

void nameSearch_raw(benchmark::State& state)
{
    // With a leading %, SQLite cannot use an index for the LIKE, so every iteration scans the
    // whole table.
    const std::string sql =
        std::string("SELECT CODIGO, NOME FROM CLIENTES WHERE NOME LIKE '%") + Surname + "%' ORDER BY CODIGO";
    sqlite3_stmt* q = prepare(sql.c_str());
    sqlite3_stmt* one = prepare("SELECT * FROM CLIENTES WHERE CODIGO = ?");
    sqlite3_stmt* producer = prepare("SELECT NOME FROM PRODUTOR WHERE CODIGO = ? AND FILIAL = 1");
    long found = 0;
    for (auto _ : state) {
        QStringList names;
        std::vector<qlonglong> keys;
        while (sqlite3_step(q) == SQLITE_ROW) {
            keys.push_back(sqlite3_column_int64(q, 0));
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)),
                                       sqlite3_column_bytes(q, 1));
        }
        // A reset lets the next iteration run the same search from the start.
        sqlite3_reset(q);
        // The window shows the last client found.
        if (!keys.empty()) {
            sqlite3_bind_int64(one, 1, keys.back());
            readClient(one, producer);
        }
        // The count from the last iteration is what the items counter reports.
        found = long(names.size());
        benchmark::DoNotOptimize(names);
    }
    sqlite3_finalize(producer);
    sqlite3_finalize(one);
    sqlite3_finalize(q);
    state.counters["items"] = double(found);
}

// ---- "Próximo" ---------------------------------------------------------------------------

void next_ours(benchmark::State& state)
{
    // From the middle of the table, so that the last client is never passed.
    window();
    // Setup before the loop: clear the window, type the middle code, and press "Consultar", so
    // each timed click is only "Próximo".
    click("Command3D2");
    control<QLineEdit>("Text1")->setText(QString::number(fixture().clients / 2));
    click("Command3D4");
    auto* code = control<QLineEdit>("Text1");
    const QString before = code->text();
    auto* next = control<QAbstractButton>("Command3D6");
    for (auto _ : state)
        click(next);
    // With contiguous codes this equals the iteration count; for example, starting at 50000, 20
    // clicks end at 50020 and report 20.
    state.counters["moved"] = double(code->text().toLongLong() - before.toLongLong());
    state.counters["boxes"] = fixture().dialogs.boxes;
}

void next_raw(benchmark::State& state)
{
    // q reads the whole next row and key reads only its code, which moves at forward. Example: at
    // = 50000 reads the first client above 50000, then sets at to its code.
    sqlite3_stmt* q = prepare("SELECT * FROM CLIENTES WHERE CODIGO > ? ORDER BY CODIGO LIMIT 1");
    sqlite3_stmt* key = prepare("SELECT CODIGO FROM CLIENTES WHERE CODIGO > ? ORDER BY CODIGO LIMIT 1");
    sqlite3_stmt* producer = prepare("SELECT NOME FROM PRODUTOR WHERE CODIGO = ? AND FILIAL = 1");
    qlonglong at = fixture().clients / 2;
    for (auto _ : state) {
        sqlite3_bind_int64(q, 1, at);
        readClient(q, producer);
        // The next step starts from the row just read.
        sqlite3_bind_int64(key, 1, at);
        if (sqlite3_step(key) == SQLITE_ROW)
            at = sqlite3_column_int64(key, 0);
        sqlite3_reset(key);
    }
    sqlite3_finalize(producer);
    sqlite3_finalize(key);
    sqlite3_finalize(q);
}

// ---- leaving the CPF box with a number another client holds ----------------------------

// The query plan of each statement on CPF that one check runs, as SQLite gives it.
QStringList taxNumberPlans;

// The stored numbers of clients spread over the table, the same for both sides.
const std::vector<QString>& heldNumbers()
{
    // Built once, on the first call, from the fixture's connection, so both sides test the same
    // numbers.
    static const std::vector<QString> numbers = [] {
        std::vector<QString> out;
        sqlite3_stmt* q = prepare("SELECT CPF FROM CLIENTES WHERE CODIGO = ?");
        // Up to 200 numbers from at most 1000 probes at codeAt(0), codeAt(31), codeAt(62) and so
        // on. Only TEXT values are kept, which skips NULL and numeric CPFs.
        for (long i = 0; out.size() < 200 && i < 1000; ++i) {
            sqlite3_bind_int64(q, 1, fixture().codeAt(i * 31));
            if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_type(q, 0) == SQLITE_TEXT)
                out.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))));
            sqlite3_reset(q);
        }
        sqlite3_finalize(q);
        return out;
    }();
    return numbers;
}

// The window cleared and holding the focus, so that the boxes get their focus
// events; false when the platform would not activate it.
bool readyForTyping()
{
    // "Limpar", then activation, which the focus events need.
    click("Command3D2");
    return bench::activate(window());
}

// The box is entered and left as Tab does it; the window finds the other
// client, shows its box (answered here) and clears itself.
void taxNumber_ours(benchmark::State& state)
{
    // The skip message names whichever window holds the focus instead, and whether the client
    // window is disabled.
    if (!readyForTyping()) {
        QWidget* active = QApplication::activeWindow();
        const std::string what =
            "the client window is not active: " + (active ? active->objectName().toStdString() : std::string("none")) +
            (window().isEnabled() ? "" : ", disabled");
        state.SkipWithError(what.c_str());
        return;
    }
    auto* number = control<QLineEdit>("Text17");
    auto* next = control<QLineEdit>("Text18");
    auto* person = control<ui::PickList>("Combo2");
    const std::vector<QString>& numbers = heldNumbers();
    const int boxesBefore = fixture().dialogs.boxes;
    long i = 0;
    // On the first call only, one check runs outside the loop to record the plans of the
    // statements that name the CPF column.
    if (taxNumberPlans.isEmpty()) {
        const auto check = [&] {
            // The person type follows the number's length: more than 11 characters gives "J",
            // otherwise "F".
            person->setText(numbers.front().size() > 11 ? QStringLiteral("J") : QStringLiteral("F"));
            number->setFocus(Qt::TabFocusReason);
            number->setText(numbers.front());
            next->setFocus(Qt::TabFocusReason);
        };
        for (const auto& [plan, sql] : bench::plansOf(vorna::state().MainDatabase.handle(), check))
            if (sql.contains(QLatin1String("\"CPF\"")))
                taxNumberPlans << plan;
    }
    // The box raised by the check that recorded the plans is discounted.
    fixture().dialogs.boxes = boxesBefore;
    for (auto _ : state) {
        // Choosing the type, entering the box and typing the number all happen with the clock
        // paused; only leaving the box by Tab is timed.
        state.PauseTiming();
        const QString& n = numbers[size_t(i++) % numbers.size()];
        person->setText(n.size() > 11 ? QStringLiteral("J") : QStringLiteral("F"));
        number->setFocus(Qt::TabFocusReason);
        number->setText(n);
        state.ResumeTiming();
        next->setFocus(Qt::TabFocusReason);
    }
    // Each check found its client: one box per check.
    state.counters["found"] = double(fixture().dialogs.boxes - boxesBefore) / double(i);
    // The count is restored, so these expected boxes do not show up in the summary's list of
    // boxes.
    fixture().dialogs.boxes = boxesBefore;
}

// The same find: the first row holding the number, read whole.
void taxNumber_raw(benchmark::State& state)
{
    // VORNA_NOCASE_2 must be registered on this connection, or prepare throws. ORDER BY rowid with
    // LIMIT 1 takes the first holder, as the window's find does.
    sqlite3_stmt* q = prepare("SELECT * FROM CLIENTES WHERE CPF = ?1 COLLATE VORNA_NOCASE_2 ORDER BY rowid LIMIT 1");
    const std::vector<QString>& numbers = heldNumbers();
    long i = 0, found = 0;
    for (auto _ : state) {
        const QByteArray n = numbers[size_t(i++) % numbers.size()].toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since n is destroyed at the end of the
        // iteration.
        sqlite3_bind_text(q, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW) {
            ++found;
            std::vector<QVariant> row = readRow(q);
            benchmark::DoNotOptimize(row);
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    state.counters["found"] = double(found) / double(i);
}

// ---- the nine grid searches by address, city and telephone -----------------------------

// Each button's field, its index, and the columns its grid lists, as the window has them.
struct FieldSearch {
    // The column searched, and the index named in INDEXED BY. If that index is missing, SQLite
    // refuses to prepare the statement and prepare throws.
    const char* field;
    const char* index;
};
// Nine fields; each is registered with a found piece and with NoMatch, on both sides, which makes
// 36 benchmarks.
const FieldSearch FieldSearches[] = {
    {"END-RESIDENCIA", "CLIENTES_END-RESIDENCIA"}, {"CID-RESIDENCIA", "CLIENTES_CID-RESIDENCIA"},
    {"END-COMERCIAL", "CLIENTES_END-COMERCIAL"},   {"CID-COMERCIAL", "CLIENTES_CID-COMERCIAL"},
    {"TEL-RESIDENCIA", "CLIENTES_TEL-RESIDENCIA"}, {"TEL-COMERCIAL", "CLIENTES_TEL-COMERCIAL"},
    {"TEL-COMERCIAL2", "CLIENTES_TEL-COMERCIAL2"}, {"CELULAR", "CLIENTES_CELULAR"},
    {"TELCOMERCIAL3", "CLIENTES_TELCOMERCIAL3"},
};
// The eleven columns read for each match, by name on our side and selected on the raw side.
const char* const GridFields[] = {"NOME",           "CODIGO",        "END-RESIDENCIA", "CID-RESIDENCIA",
                                  "END-COMERCIAL",  "CID-COMERCIAL", "TEL-RESIDENCIA", "TEL-COMERCIAL",
                                  "TEL-COMERCIAL2", "CELULAR",       "TELCOMERCIAL3"};
// A piece expected to match nothing. The summary prints 0 matches for it without counting them.
const char* const NoMatch = "QZXW";

struct Fragment {
    QString text;
    long matches = 0;
};

// The pattern the window's criteria gives VORNA_LIKE for a piece typed.
QByteArray containsPattern(const QString& fragment) { return ('*' + db::likeLiteral(fragment) + '*').toUtf8(); }

// The count runs one-shot on the same index the raw search uses, with the pattern built as
// containsPattern builds it.
long countMatches(const FieldSearch& f, const QString& fragment)
{
    const std::string sql = std::string("SELECT count(*) FROM CLIENTES INDEXED BY \"") + f.index +
                            "\" WHERE VORNA_LIKE(?1, \"" + f.field + "\")";
    sqlite3_stmt* q = prepare(sql.c_str());
    const QByteArray pattern = containsPattern(fragment);
    sqlite3_bind_text(q, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
    sqlite3_step(q);
    const long n = long(sqlite3_column_int64(q, 0));
    sqlite3_finalize(q);
    return n;
}

// For each field, a piece of some client's value matching a few dozen clients
// (the nearest to that when none does); the same pieces on every run.
const std::vector<Fragment>& fewDozen()
{
    // Built once and reused by every search and by the summary's table.
    static const std::vector<Fragment> fragments = [] {
        std::vector<Fragment> out;
        for (const FieldSearch& f : FieldSearches) {
            const std::string sql = std::string("SELECT \"") + f.field + "\" FROM CLIENTES WHERE CODIGO = ?";
            sqlite3_stmt* q = prepare(sql.c_str());
            Fragment best;
            double bestDistance = 1e9;
            // Up to 40 clients are probed at codeAt(0), codeAt(101), and so on, stopping early
            // once a piece lands in the 20 to 60 range.
            for (long i = 0; i < 40 && bestDistance > 0; ++i) {
                sqlite3_bind_int64(q, 1, fixture().codeAt(i * 101));
                QString value;
                if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_type(q, 0) == SQLITE_TEXT)
                    value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))).trimmed();
                sqlite3_reset(q);
                // The value's endings from 3 up to 12 characters; for example, "RUA DAS FLORES"
                // gives "RES", "ORES", "LORES" and so on.
                for (int length = 3; length <= 12 && length <= value.size(); ++length) {
                    const QString piece = value.mid(value.size() - length);
                    const long n = countMatches(f, piece);
                    // 0 inside 20 to 60 matches, otherwise the distance of the log from 36.
                    // Example: 100 matches gives ln(100.5/36) ≈ 1.03; 10 gives about 1.23; 0 gives
                    // about 4.28. So 100 is preferred over 10.
                    const double distance = n >= 20 && n <= 60 ? 0 : std::abs(std::log((n + 0.5) / 36.0));
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = {piece, n};
                    }
                    // Each longer ending contains the shorter one, so its count can only be the
                    // same or lower; once below 20, no longer piece can reach the range.
                    if (n < 20)
                        break;
                }
            }
            sqlite3_finalize(q);
            out.push_back(best);
        }
        return out;
    }();
    return fragments;
}

// fieldSearch_ours and fieldSearch_raw call this before their loops, so building fewDozen never
// falls inside a timed iteration.
QString fragmentFor(size_t field, bool none) { return none ? QString::fromLatin1(NoMatch) : fewDozen()[field].text; }

// FindFirst, FindNext to the end and the grid's eleven fields of each match, on a
// recordset opened afresh for each search (outside the time measured).
void fieldSearch_ours(benchmark::State& state, size_t field, bool none)
{
    // Built once, outside the loop, from the bracketed field name and the piece.
    const QString criteria =
        db::containsCriteria(u'[' + QLatin1String(FieldSearches[field].field) + u']', fragmentFor(field, none));
    long listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh recordset for each search, opened with the clock paused.
        db::Recordset rs = vorna::state().MainDatabase.openRecordset(QStringLiteral("CLIENTES"));
        state.ResumeTiming();
        listed = 0;
        // Walks every match until NoMatch reports none left, reading the grid's columns for each.
        for (rs.FindFirst(criteria); !rs.NoMatch(); rs.FindNext(criteria)) {
            for (const char* column : GridFields) {
                const Variant value = rs.field(QLatin1String(column));
                benchmark::DoNotOptimize(value);
            }
            ++listed;
        }
    }
    state.counters["matches"] = double(listed);
}

// The same rows by hand: the row ids from the field's index, the rows in code order.
void fieldSearch_raw(benchmark::State& state, size_t field, bool none)
{
    const FieldSearch& f = FieldSearches[field];
    std::string columns;
    // Each name is quoted because names such as END-RESIDENCIA would otherwise parse as a
    // subtraction; the result starts "NOME","CODIGO", and so on.
    for (const char* column : GridFields)
        columns += std::string(columns.empty() ? "\"" : ",\"") + column + "\"";
    // The subquery takes the row ids from the field's index, and the outer query reads those rows
    // in rowid order.
    const std::string sql = "SELECT " + columns +
                            " FROM CLIENTES WHERE rowid IN (SELECT rowid FROM CLIENTES INDEXED BY \"" + f.index +
                            "\" WHERE VORNA_LIKE(?1, \"" + f.field + "\")) ORDER BY rowid";
    sqlite3_stmt* q = prepare(sql.c_str());
    const QByteArray pattern = containsPattern(fragmentFor(field, none));
    // Bound once; bindings survive sqlite3_reset, so each iteration reruns the same search.
    sqlite3_bind_text(q, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
    long listed = 0;
    for (auto _ : state) {
        listed = 0;
        while (sqlite3_step(q) == SQLITE_ROW) {
            std::vector<QVariant> row = readRow(q);
            benchmark::DoNotOptimize(row);
            ++listed;
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    state.counters["matches"] = double(listed);
}

std::string fieldSearchName(const char* side, size_t field, bool none)
{
    // For example, search_ours_CELULAR_dozens or search_raw_CID-RESIDENCIA_none.
    return std::string("search_") + side + "_" + FieldSearches[field].field + (none ? "_none" : "_dozens");
}

void registerFieldSearches()
{
    for (size_t field = 0; field < std::size(FieldSearches); ++field) {
        for (bool none : {false, true}) {
            // The field index and the none flag are forwarded to the benchmark function; each
            // search runs 5 times in each of 3 repetitions.
            benchmark::RegisterBenchmark(fieldSearchName("ours", field, none).c_str(), fieldSearch_ours, field, none)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5)
                ->Repetitions(3);
            benchmark::RegisterBenchmark(fieldSearchName("raw", field, none).c_str(), fieldSearch_raw, field, none)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5)
                ->Repetitions(3);
        }
    }
}

void printFieldSearches(const std::map<std::string, double>& medians)
{
    std::printf("\ngrid searches by a piece of a field (ms; goal: 50 a search)\n");
    std::printf("%-16s %-14s %8s %10s %10s %8s\n", "field", "piece", "matches", "ours", "by hand", "ratio");
    double worst = 0;
    for (size_t field = 0; field < std::size(FieldSearches); ++field) {
        for (bool none : {false, true}) {
            const auto ours = medians.find(fieldSearchName("ours", field, none));
            const auto raw = medians.find(fieldSearchName("raw", field, none));
            // A pair is left out when either side has no median, for example when a filter skipped
            // it.
            if (ours == medians.end() || raw == medians.end())
                continue;
            // The worst is taken over our side only, which is the side the goal applies to.
            worst = std::max(worst, ours->second);
            std::printf("%-16s %-14s %8ld %10.3f %10.3f %8.1f\n", FieldSearches[field].field,
                        fragmentFor(field, none).toUtf8().constData(), none ? 0L : fewDozen()[field].matches,
                        ours->second, raw->second, raw->second > 0 ? ours->second / raw->second : 0.0);
        }
    }
    if (worst > 0)
        std::printf("(goal: every search under 50 ms: %s, the slowest %.1f ms)\n", worst <= 50 ? "met" : "NOT met",
                    worst);
}

void printSummary(const bench::Medians& medians)
{
    bench::printMedians(medians, 3);
    // The ratio is printed only when both medians exist and the raw one is positive.
    for (const char* pair : {"open", "showByCode", "nameSearch", "next", "taxNumber"}) {
        const auto ours = medians.find(std::string(pair) + "_ours");
        const auto raw = medians.find(std::string(pair) + "_raw");
        if (ours != medians.end() && raw != medians.end() && raw->second > 0)
            std::printf("%-12s ours / by hand: %8.1f\n", pair, ours->second / raw->second);
    }
    // The median is compared with 50, as with the other goals.
    const auto shown = medians.find("showByCode_ours");
    if (shown != medians.end())
        std::printf("(goal: a client shown in under 50 ms: %s)\n", shown->second < 50 ? "met" : "NOT met");
    const auto checked = medians.find("taxNumber_ours");
    if (checked != medians.end())
        std::printf("(goal: a number checked in under 50 ms: %s)\n", checked->second < 50 ? "met" : "NOT met");
    for (const QString& plan : taxNumberPlans)
        std::printf("CPF check plan: %s\n", plan.toUtf8().constData());
    printFieldSearches(medians);
    // Boxes are listed only if some remain; the CPF check's expected boxes were already taken off
    // the count.
    if (fixture().dialogs.boxes > 0)
        bench::printBoxesShown(fixture().dialogs);
}

}  // namespace

// The CPF box first: the window must hold the focus, which the platform stops
// giving it once it has been unloaded and shown again.
BENCHMARK(taxNumber_ours)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3);
// The raw find runs four times as many iterations as the window's check.
BENCHMARK(taxNumber_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
// Opening runs after the CPF benchmarks, as the note above requires.
BENCHMARK(open_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(open_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(showByCode_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(showByCode_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
// A single click per repetition.
BENCHMARK(nameSearch_ours)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(nameSearch_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
// Each repetition continues from where the window's last "Próximo" left it.
BENCHMARK(next_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(next_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

int main(int argc, char** argv)
{
    // Runs once the fixture exists, so the client count is known and fewDozen can later reach the
    // connection.
    const auto ready = [](Fixture& fixture) {
        benchmark::AddCustomContext("clients", std::to_string(fixture.clients));
        // The grid searches are registered at run time, after the BENCHMARK entries above, so they
        // run after them.
        registerFieldSearches();
    };
    // theFixture is handed over by reference for the runner to set, with printSummary for the end
    // of the run.
    return bench::runWithFixture<Fixture>(argc, argv, theFixture, ready, printSummary);
}

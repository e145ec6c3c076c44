// The dynaset engine against the same work written by hand with SQLite's C API,
// over a generated table of 100,000 clients, and 100,000 instalments that one
// recordset added itself; and finds by a fragment of a name over the 500,000
// events of the large database. Prints each ratio (ours / by hand).
#include "MedianReporter.h"
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "support/LargeDatabase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using vorna::Variant;
using vorna::db::Database;
using vorna::db::Recordset;

namespace {

constexpr int Rows = 100000;

// Number of clients generated, and the modulus of the key walks in findKey. Since AUTOINCREMENT on
// an empty table numbers rows from 1, every key from 1 to Rows names a row. The product key * 7919
// stays below 100,000 * 7919 = 791,900,000, which fits in an int.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    Database db;
    sqlite3* raw = nullptr;

    Fixture()
    {
        // The file name ends in .MDB, but the file is an ordinary SQLite database created by
        // sqlite3_open.
        path = dir.filePath("CLIENTES.MDB");
        sqlite3* h = nullptr;
        sqlite3_open(path.toUtf8().constData(), &h);
        // The statement list ends with BEGIN and leaves the transaction open, so the 100,000
        // inserts below commit together at the COMMIT after the loop instead of each waiting for
        // the disk.
        sqlite3_exec(h,
                     "CREATE TABLE CLIENTES (CODIGO INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT(50),"
                     " CIDADE TEXT(30), FONE TEXT(20), ENDERECO TEXT(60), CEP TEXT(9), NASC DATETIME,"
                     " VALOR DOUBLE, ATIVO YESNO);"
                     "CREATE TABLE PARCELAS (ID INTEGER PRIMARY KEY AUTOINCREMENT, DOCUMENTO LONG,"
                     " PARCELA INTEGER, VENCIMENTO DATETIME, VALOR DOUBLE);"
                     "CREATE INDEX PARCELAS_DOCUMENTO ON PARCELAS (DOCUMENTO);"
                     "BEGIN;",
                     nullptr, nullptr, nullptr);
        // For row i the first name is first[i % 8] and the surname is last[(i / 8) % 20]. For i =
        // 7 that gives PAULA and SOUZA, and since 7 % 25 == 7 it adds DA SILVA: "PAULA SOUZA DA
        // SILVA 7". The trailing number makes every name distinct.
        const char* first[] = {"JOÃO", "MARIA", "JOSÉ", "ANA", "ANTÔNIO", "FRANCISCA", "CARLOS", "PAULA"};
        const char* last[] = {"SOUZA",   "OLIVEIRA",   "SANTOS",   "PEREIRA",  "LIMA",   "COSTA",   "RODRIGUES",
                              "ALMEIDA", "NASCIMENTO", "ARAÚJO",   "CARVALHO", "GOMES",  "MARTINS", "ROCHA",
                              "RIBEIRO", "ALVES",      "MONTEIRO", "MENDES",   "BARROS", "FREITAS"};
        const char* cities[] = {"SÃO PAULO", "RIO DE JANEIRO", "BELO HORIZONTE", "CURITIBA", "RECIFE"};
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO CLIENTES (NOME, CIDADE, FONE, ENDERECO, CEP, NASC, VALOR, ATIVO)"
                           " VALUES (?,?,?,?,?,?,?,?)",
                           -1, &s, nullptr);
        for (int i = 0; i < Rows; ++i) {
            // One client in 25 is a SILVA.
            const std::string name = std::string(first[i % 8]) + " " + last[(i / 8) % 20] +
                                     (i % 25 == 7 ? " DA SILVA" : "") + " " + std::to_string(i);
            // For i below 100,000, 10000000 + i always has eight digits, so every phone has the
            // same length.
            const std::string phone = "(11) 9" + std::to_string(10000000 + i);
            const std::string street = "RUA " + std::to_string(i % 997) + ", " + std::to_string(i % 300);
            // SQLITE_TRANSIENT makes SQLite copy strings that die at the end of the iteration;
            // literals live for the whole program and are bound with SQLITE_STATIC.
            sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, cities[i % 5], -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 3, phone.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 4, street.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 5, "01310-100", -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 6, "1980-05-17 00:00:00", -1, SQLITE_STATIC);
            // VALOR grows by 1.25 per row, and ATIVO alternates 0 and 1.
            sqlite3_bind_double(s, 7, i * 1.25);
            sqlite3_bind_int(s, 8, i % 2);
            // The statement is reset after each step so it can be bound again; return codes are
            // not checked.
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(h, "COMMIT;", nullptr, nullptr, nullptr);
        // The building connection is closed before the engine and the raw handle open the finished
        // file.
        sqlite3_close(h);

        db = Database::open(path);
        // The raw handle is opened without SQLITE_OPEN_CREATE, so it needs the file built above.
        // The busy timeout makes a locked database wait up to 1,000 ms instead of failing at once
        // with SQLITE_BUSY.
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(raw, 1000);
    }
    ~Fixture() { sqlite3_close(raw); }
};

Fixture& fixture()
{
    // This function-local static is built on its first call, which main makes before any benchmark
    // runs, so building the table is never timed.
    static Fixture f;
    return f;
}

// A statement prepared once and reset after each use: the best a hand-written
// version does.
struct Raw {
    // The statement is prepared on the raw handle, so constructing a Raw also builds the fixture
    // if it does not exist yet.
    sqlite3_stmt* s = nullptr;
    explicit Raw(const char* sql) { sqlite3_prepare_v2(fixture().raw, sql, -1, &s, nullptr); }
    ~Raw() { sqlite3_finalize(s); }
};

QString text(sqlite3_stmt* s, int c)
{
    // sqlite3_column_bytes is called after sqlite3_column_text, so the length it gives is that of
    // the UTF-8 text just returned.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}

// ---- opening a dynaset -------------------------------------------------------

void open_ours(benchmark::State& state)
{
    // Each iteration opens a new recordset and destroys it at the end of the iteration, so both
    // opening and closing are timed. The iteration reads NOME from the row the recordset stands on
    // after opening.
    Database& db = fixture().db;
    for (auto _ : state) {
        Recordset rs = db.openRecordset("CLIENTES");
        benchmark::DoNotOptimize(rs.field(QStringLiteral("NOME")));
    }
}

void open_raw(benchmark::State& state)
{
    // The raw side steps a single row of the ordered select and resets. Column 1 is NOME, because
    // CODIGO is the table's column 0.
    Raw q("SELECT * FROM CLIENTES ORDER BY CODIGO");
    for (auto _ : state) {
        sqlite3_step(q.s);
        benchmark::DoNotOptimize(text(q.s, 1));
        sqlite3_reset(q.s);
    }
}

// ---- FindFirst by key ----------------------------------------------------------

void findKey_ours(benchmark::State& state)
{
    // The recordset is opened once outside the loop, so only the finds and the field read are
    // timed.
    Recordset rs = fixture().db.openRecordset("CLIENTES");
    int key = 1;
    for (auto _ : state) {
        // Starting from 1, the walk gives (1 * 7919) % 100000 + 1 = 7920, then (7920 * 7919) %
        // 100000 + 1 = 18481, and so on. The raw side repeats the same sequence.
        key = (key * 7919) % Rows + 1;
        // The criteria text is built inside the loop, so formatting it counts on the engine's
        // side, just as binding counts on the raw side.
        rs.FindFirst(QStringLiteral("CODIGO = ") + QString::number(key));
        benchmark::DoNotOptimize(rs.field(QStringLiteral("NOME")));
    }
}

void findKey_raw(benchmark::State& state)
{
    Raw q("SELECT * FROM CLIENTES WHERE CODIGO = ?");
    int key = 1;
    for (auto _ : state) {
        key = (key * 7919) % Rows + 1;
        sqlite3_bind_int(q.s, 1, key);
        sqlite3_step(q.s);
        benchmark::DoNotOptimize(text(q.s, 1));
        sqlite3_reset(q.s);
    }
}

// ---- NOME LIKE '*SILVA*': FindFirst, then FindNext to the end ----------------------

void findLike_ours(benchmark::State& state)
{
    // found is reset each run, so the counter reports the matches of the last run. One row in 25
    // has i % 25 == 7, so 100,000 rows give 4,000 matches, and no other name part contains SILVA.
    Recordset rs = fixture().db.openRecordset("CLIENTES");
    // The engine's criteria use * as the wildcard, and the raw statement uses SQL's %.
    const QString criteria = QStringLiteral("NOME LIKE '*SILVA*'");
    long found = 0;
    for (auto _ : state) {
        found = 0;
        rs.FindFirst(criteria);
        while (!rs.NoMatch()) {
            ++found;
            benchmark::DoNotOptimize(rs.field(QStringLiteral("NOME")));
            rs.FindNext(criteria);
        }
    }
    state.counters["found"] = double(found);
}

void findLike_raw(benchmark::State& state)
{
    // With a leading %, this LIKE cannot use an index, so SQLite reads every row.
    Raw q("SELECT * FROM CLIENTES WHERE NOME LIKE '%SILVA%' ORDER BY CODIGO");
    long found = 0;
    for (auto _ : state) {
        found = 0;
        while (sqlite3_step(q.s) == SQLITE_ROW) {
            ++found;
            benchmark::DoNotOptimize(text(q.s, 1));
        }
        sqlite3_reset(q.s);
    }
    state.counters["found"] = double(found);
}

// ---- a MoveNext scan reading three fields --------------------------------------------
// Field names are written as the program writes them (QStringLiteral), so that no
// conversion of the caller's is counted as the engine's.

void scan_ours(benchmark::State& state)
{
    // MoveFirst starts each run over, because the same recordset is kept across iterations.
    Recordset rs = fixture().db.openRecordset("CLIENTES");
    for (auto _ : state) {
        rs.MoveFirst();
        while (!rs.EOF()) {
            benchmark::DoNotOptimize(rs.field(QStringLiteral("NOME")));
            benchmark::DoNotOptimize(rs.field(QStringLiteral("CIDADE")));
            benchmark::DoNotOptimize(rs.field(QStringLiteral("FONE")));
            rs.MoveNext();
        }
    }
}

void scan_raw(benchmark::State& state)
{
    // The raw side selects only the three columns, and wraps each value in a Variant so the same
    // conversion is paid on both sides.
    Raw q("SELECT NOME, CIDADE, FONE FROM CLIENTES ORDER BY CODIGO");
    for (auto _ : state) {
        while (sqlite3_step(q.s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(Variant(text(q.s, 0)));
            benchmark::DoNotOptimize(Variant(text(q.s, 1)));
            benchmark::DoNotOptimize(Variant(text(q.s, 2)));
        }
        sqlite3_reset(q.s);
    }
}

// ---- an index on the client's name ------------------------------------------------
// Building it compares names about 1.7 million times: the engine's collation
// against SQLite's own NOCASE (ASCII only), inside a transaction rolled back.

void nameIndex(benchmark::State& state, sqlite3* db, const char* collation)
{
    // With collation "NOCASE" the statement ends in "(NOME COLLATE NOCASE)". The index name is
    // fixed, so each iteration must undo the previous one.
    const std::string create = std::string("CREATE INDEX CLIENTES_NOME_BENCH ON CLIENTES (NOME COLLATE ") + collation + ")";
    for (auto _ : state) {
        // Creating the index inside BEGIN and ROLLBACK leaves nothing behind, so the next
        // iteration can create the same index again. ROLLBACK still runs after a failed CREATE
        // that skipped the benchmark.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

// SQLite looks up a collation on the connection that runs the statement, so the engine's collation
// is tested on the engine's own handle.
void nameIndex_ours(benchmark::State& state) { nameIndex(state, fixture().db.handle(), "VORNA_NOCASE_2"); }
void nameIndex_raw(benchmark::State& state) { nameIndex(state, fixture().raw, "NOCASE"); }

// ---- rows the recordset added itself -----------------------------------------------
// An instalment writer's recordset: opened on an empty table, 12 instalments
// added per document, then found again.

constexpr int OwnRows = 100000;

Recordset& instalments()
{
    // The static recordset is filled once, by whichever ownFind benchmark runs first. DOCUMENTO is
    // i / 12 + 1 and PARCELA is i % 12 + 1: rows 0 to 11 are document 1, instalments 1 to 12. Row
    // 99,999 is document 8,334, instalment 4, so PARCELA 12 appears 8,333 times.
    static Recordset rs = [] {
        Database& db = fixture().db;
        // Durability is turned off only while the 100,000 rows are added, then set back to FULL
        // before the recordset is handed out.
        sqlite3_exec(db.handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        Recordset r = db.openRecordset("PARCELAS");
        for (int i = 0; i < OwnRows; ++i) {
            r.AddNew();
            r["DOCUMENTO"] = Variant(i / 12 + 1);
            r["PARCELA"] = Variant(i % 12 + 1);
            r["VENCIMENTO"] = Variant::date(45000 + i % 365);
            r["VALOR"] = Variant(100.0 + i % 1000);
            r.Update();
        }
        sqlite3_exec(db.handle(), "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        return r;
    }();
    return rs;
}

// FindFirst and FindNext through every twelfth instalment, then MoveLast and RecordCount.
void ownFind_ours(benchmark::State& state)
{
    // The recordset is shared by reference, so its position carries over between iterations;
    // FindFirst starts each run from the top.
    Recordset& rs = instalments();
    const QString criteria = QStringLiteral("PARCELA = 12");
    long found = 0, count = 0;
    for (auto _ : state) {
        found = 0;
        for (rs.FindFirst(criteria); !rs.NoMatch(); rs.FindNext(criteria)) {
            ++found;
            benchmark::DoNotOptimize(rs.field(QStringLiteral("VALOR")));
        }
        // count keeps the RecordCount of the last run and is reported beside found.
        rs.MoveLast();
        count = rs.RecordCount();
    }
    state.counters["found"] = double(found);
    state.counters["count"] = double(count);
}

void ownFind_raw(benchmark::State& state)
{
    // Called only so that the rows exist even when this benchmark runs without the engine's side.
    instalments();
    Raw q("SELECT * FROM PARCELAS WHERE PARCELA = 12 ORDER BY ID");
    // These two statements stand for MoveLast and RecordCount: the highest ID, then count(*).
    Raw last("SELECT * FROM PARCELAS ORDER BY ID DESC LIMIT 1");
    Raw count("SELECT count(*) FROM PARCELAS");
    long found = 0;
    for (auto _ : state) {
        found = 0;
        while (sqlite3_step(q.s) == SQLITE_ROW) {
            ++found;
            // Column 4 of PARCELAS is VALOR.
            benchmark::DoNotOptimize(Variant(sqlite3_column_double(q.s, 4)));
        }
        sqlite3_reset(q.s);
        sqlite3_step(last.s);
        benchmark::DoNotOptimize(sqlite3_column_int(last.s, 0));
        sqlite3_reset(last.s);
        sqlite3_step(count.s);
        benchmark::DoNotOptimize(sqlite3_column_int(count.s, 0));
        sqlite3_reset(count.s);
    }
    state.counters["found"] = double(found);
}

// FindFirst of one document's first instalment.
void ownFindKey_ours(benchmark::State& state)
{
    Recordset& rs = instalments();
    int key = 1;
    for (auto _ : state) {
        // OwnRows / 12 is 8,333, so keys run from 1 to 8,333; each of those documents has 12
        // instalments, and document 8,334 is never asked for.
        key = (key * 7919) % (OwnRows / 12) + 1;
        rs.FindFirst(QStringLiteral("DOCUMENTO = ") + QString::number(key));
        benchmark::DoNotOptimize(rs.field(QStringLiteral("VALOR")));
    }
}

void ownFindKey_raw(benchmark::State& state)
{
    instalments();
    // ORDER BY ID LIMIT 1 gives the first instalment added for the document, the row FindFirst
    // lands on.
    Raw q("SELECT * FROM PARCELAS WHERE DOCUMENTO = ? ORDER BY ID LIMIT 1");
    int key = 1;
    for (auto _ : state) {
        key = (key * 7919) % (OwnRows / 12) + 1;
        sqlite3_bind_int(q.s, 1, key);
        sqlite3_step(q.s);
        benchmark::DoNotOptimize(Variant(sqlite3_column_double(q.s, 4)));
        sqlite3_reset(q.s);
    }
}

// ---- 1,000 AddNew/Update, each its own transaction ----------------------------------
// Durable commits wait for the disk, which varies from one run to the next; the
// same work without waiting for the disk shows what the engine itself adds.

struct Synchronous {
    // Sets the same synchronous mode on both connections, so the two sides always commit under the
    // same rule.
    explicit Synchronous(bool durable)
    {
        const char* sql = durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF";
        sqlite3_exec(fixture().db.handle(), sql, nullptr, nullptr, nullptr);
        sqlite3_exec(fixture().raw, sql, nullptr, nullptr, nullptr);
    }
    // Both connections go back to FULL whatever mode they were in before, so a later benchmark
    // never inherits OFF.
    ~Synchronous()
    {
        sqlite3_exec(fixture().db.handle(), "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(fixture().raw, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
};

// The added clients stay in CLIENTES for the rest of the process. In the registered order, every
// benchmark that reads CLIENTES runs before these.
void addOurs(benchmark::State& state, bool durable)
{
    Synchronous sync(durable);
    Recordset rs = fixture().db.openRecordset("CLIENTES");
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            rs.AddNew();
            rs["NOME"] = Variant("CLIENTE NOVO");
            rs["CIDADE"] = Variant("SÃO PAULO");
            rs["FONE"] = Variant("(11) 5555-0000");
            rs.Update();
        }
    }
}

void addRaw(benchmark::State& state, bool durable)
{
    Synchronous sync(durable);
    // BEGIN IMMEDIATE takes the write lock when the transaction starts. Wrapping each insert in
    // its own BEGIN and COMMIT gives one commit per row, the same count as one Update per AddNew.
    Raw begin("BEGIN IMMEDIATE"), commit("COMMIT");
    Raw q("INSERT INTO CLIENTES (NOME, CIDADE, FONE) VALUES (?, ?, ?)");
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            sqlite3_step(begin.s);
            sqlite3_reset(begin.s);
            sqlite3_bind_text(q.s, 1, "CLIENTE NOVO", -1, SQLITE_STATIC);
            sqlite3_bind_text(q.s, 2, "SÃO PAULO", -1, SQLITE_STATIC);
            sqlite3_bind_text(q.s, 3, "(11) 5555-0000", -1, SQLITE_STATIC);
            sqlite3_step(q.s);
            sqlite3_reset(q.s);
            sqlite3_step(commit.s);
            sqlite3_reset(commit.s);
        }
    }
}

// durable true keeps synchronous FULL, so each commit waits for the disk; the NoSync pair below
// uses OFF.
void add_ours(benchmark::State& state) { addOurs(state, true); }
void add_raw(benchmark::State& state) { addRaw(state, true); }
void addNoSync_ours(benchmark::State& state) { addOurs(state, false); }
void addNoSync_raw(benchmark::State& state) { addRaw(state, false); }

// ---- a fragment of a name over the large database's 500,000 events --------------------
// FindFirst and FindNext through every event whose NOME holds a participant's
// whole name, as the event window's search does, one name per run. The same
// finds with the name written with every second letter as a one-letter set
// ('M[A]R[I]A...'): the same matches, but no run of three characters for the
// trigram index, so the candidates come from the index on NOME as before it.

struct Events {
    // The names and the raw read-only handle are built once, from the large database's file.
    Database db;
    sqlite3* raw = nullptr;
    std::vector<QString> names;  // spread over the table
    Events()
    {
        const QString path = vorna::bench::largeDatabase();
        db = Database::open(path);
        // Opened read-only; this connection only reads names and runs the raw finds.
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, "SELECT NOME FROM PROCEDE WHERE CODIGO >= ?1 AND NOME IS NOT NULL LIMIT 1", -1, &s,
                           nullptr);
        for (int i = 0; i < 20; ++i) {
            // The probe codes are 1, 24,990, and so on up to 1 + 19 * 24,989 = 474,792. Each takes
            // the first later event that has a NOME, and a probe with no such row adds nothing, so
            // names can hold fewer than 20 entries.
            sqlite3_bind_int(s, 1, 1 + i * 24989);
            if (sqlite3_step(s) == SQLITE_ROW)
                names.push_back(text(s, 0));
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    ~Events() { sqlite3_close(raw); }
};

Events& events()
{
    // Built on first use by a fragment benchmark, and closed at program exit.
    static Events e;
    return e;
}

QString everySecondAsSet(const QString& name)
{
    QString out;
    // Every odd position is wrapped in brackets: "MARIA" becomes "M[A]R[I]A". mid(i, 1) takes one
    // UTF-16 code unit at a time.
    for (qsizetype i = 0; i < name.size(); ++i)
        out += i % 2 ? u'[' + name.mid(i, 1) + u']' : name.mid(i, 1);
    return out;
}

void fragmentOurs(benchmark::State& state, bool trigrams)
{
    Events& e = events();
    Recordset rs = e.db.openRecordset("PROCEDE");
    size_t i = 0;
    long found = 0, runs = 0;
    for (auto _ : state) {
        // The benchmarks cycle through the names, one per iteration. With 20 iterations and 20
        // names, each run meets every name once.
        const QString& name = e.names[i++ % e.names.size()];
        // For a name X the criteria read NOME LIKE '*X*', or the bracketed form when trigrams is
        // false.
        const QString criteria = "NOME LIKE '*" + (trigrams ? name : everySecondAsSet(name)) + "*'";
        for (rs.FindFirst(criteria); !rs.NoMatch(); rs.FindNext(criteria)) {
            ++found;
            benchmark::DoNotOptimize(rs.field(QStringLiteral("NOME")));
        }
        ++runs;
    }
    // found adds up the matches of all runs, so dividing by runs gives the average number of
    // events per name.
    state.counters["found"] = double(found) / double(runs);
}

void fragment_ours(benchmark::State& state) { fragmentOurs(state, true); }
void fragmentIndexScan_ours(benchmark::State& state) { fragmentOurs(state, false); }

void fragmentRaw(benchmark::State& state, const char* sql, bool phrase)
{
    Events& e = events();
    sqlite3_stmt* q = nullptr;
    // The statement is prepared once per benchmark call and finalized after the loop.
    sqlite3_prepare_v2(e.raw, sql, -1, &q, nullptr);
    size_t i = 0;
    long found = 0, runs = 0;
    for (auto _ : state) {
        const QString& name = e.names[i++ % e.names.size()];
        // ?1 is the name between % signs, and it is the filter that decides which rows match.
        const QByteArray like = ('%' + name + '%').toUtf8();
        sqlite3_bind_text(q, 1, like.constData(), int(like.size()), SQLITE_TRANSIENT);
        if (phrase) {
            // ?2 is a quoted phrase of at most the first 12 characters, for the trigram MATCH. It
            // only narrows the candidates, and the LIKE on ?1 still decides.
            const QByteArray quoted = ('"' + name.left(12) + '"').toUtf8();
            sqlite3_bind_text(q, 2, quoted.constData(), int(quoted.size()), SQLITE_TRANSIENT);
        }
        while (sqlite3_step(q) == SQLITE_ROW) {
            ++found;
            benchmark::DoNotOptimize(text(q, 1));
        }
        sqlite3_reset(q);
        ++runs;
    }
    sqlite3_finalize(q);
    state.counters["found"] = double(found) / double(runs);
}

// SQLite's own LIKE (ASCII letter case only) over the whole table.
void fragment_raw(benchmark::State& state)
{
    // The bound LIKE has a leading %, so this statement reads all 500,000 rows for each name.
    fragmentRaw(state, "SELECT rowid, NOME FROM PROCEDE WHERE NOME LIKE ?1 ORDER BY rowid", false);
}
// The best by hand: the trigram index, then the rows it names.
void fragmentTrigrams_raw(benchmark::State& state)
{
    // Only rowids the trigram table gives for the phrase are read, then filtered by the full LIKE.
    fragmentRaw(state,
                "SELECT rowid, NOME FROM PROCEDE WHERE rowid IN (SELECT rowid FROM PROCEDE_NOME_TRIGRAMAS"
                " WHERE PROCEDE_NOME_TRIGRAMAS MATCH ?2) AND NOME LIKE ?1 ORDER BY rowid",
                true);
}

// Prints each pair's ratio (ours / by hand) from the medians kept.
void printRatios(const std::map<std::string, double>& times)
{
    // Each work name is looked up with "_ours" and "_raw" appended. The goal strings are printed
    // as they stand, and "-" shows there is no goal.
    struct {
        const char* work;
        const char* goal;
    } pairs[] = {{"open", "-"},    {"findKey", "1.5"},    {"findLike", "3"}, {"scan", "3"},
                 {"ownFind", "3"}, {"ownFindKey", "1.5"}, {"add", "1.5"},    {"addNoSync", "-"},
                 {"nameIndex", "-"}};
    std::printf("\nmedians          ours        by hand    ratio   goal\n");
    for (const auto& p : pairs) {
        const auto ours = times.find(std::string(p.work) + "_ours");
        const auto raw = times.find(std::string(p.work) + "_raw");
        // A pair is left out if either median is missing or the raw one is not positive, so the
        // ratio never divides by zero.
        if (ours == times.end() || raw == times.end() || raw->second <= 0)
            continue;
        std::printf("%-10s %12.1f %14.1f %8.2f %6s\n", p.work, ours->second, raw->second, ours->second / raw->second,
                    p.goal);
    }
    // A missing large-database median reads as -1.0. The fragment line then needs fragment_raw to
    // be positive, though its other values may still print as -1.
    const auto large = [&](const char* name) {
        const auto it = times.find(name);
        return it == times.end() ? -1.0 : it->second;
    };
    if (const double raw = large("fragment_raw"); raw > 0)
        std::printf(
            "fragment   %12.1f %14.1f %8.2f %6s\n"
            "  without the trigram index %8.1f ms (%.2f); by hand through it %.1f ms\n",
            large("fragment_ours"), raw, large("fragment_ours") / raw, "-", large("fragmentIndexScan_ours"),
            large("fragmentIndexScan_ours") / raw, large("fragmentTrigrams_raw"));
    // The legend explains the units, which follow each benchmark's Unit setting.
    std::printf(
        "(open, findKey and ownFindKey in microseconds per call, the others in milliseconds per\n"
        " run; findLike: FindFirst and FindNext through all matches; ownFind: the same through\n"
        " 8,333 of 100,000 rows the recordset added, then RecordCount; add: 1,000 AddNew/Update;\n"
        " nameIndex: an index on the 100,000 names built, against SQLite's ASCII-only NOCASE;\n"
        " fragment: FindFirst and FindNext through the 500,000 events holding a participant's name,\n"
        " goal 50 ms)\n");
}

}  // namespace

// Each benchmark runs three repetitions, whose medians runWithMedians hands to printRatios.
BENCHMARK(open_ours)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(open_raw)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(findKey_ours)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(findKey_raw)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(findLike_ours)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(findLike_raw)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(scan_ours)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(scan_raw)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(nameIndex_ours)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(nameIndex_raw)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ownFind_ours)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ownFind_raw)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ownFindKey_ours)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(ownFindKey_raw)->Unit(benchmark::kMicrosecond)->Repetitions(3);
// A single iteration per repetition makes each durable repetition exactly one batch of 1,000
// commits.
BENCHMARK(add_ours)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(add_raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(addNoSync_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(addNoSync_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
// Twenty iterations cover the up to 20 sampled names once per repetition.
BENCHMARK(fragment_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(fragmentIndexScan_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(fragment_raw)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(fragmentTrigrams_raw)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

int main(int argc, char** argv)
{
    // Benchmark flags are parsed first. fixture() then builds the table before anything is timed.
    benchmark::Initialize(&argc, argv);
    fixture();
    benchmark::AddCustomContext("rows", std::to_string(Rows));
    return runWithMedians(printRatios);
}

// Transactions over several writes, nested scopes, and the wait for another
// workstation's lock.
#include "EngineFixture.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace vorna::db::testing {
namespace {

// The seed fixes what `before` counts: DOCS starts with two rows, PARC is empty and HIST holds one
// row, `EXISTE`. TEXTO in HIST is UNIQUE, so adding `EXISTE` again fails with a duplicate key.
// NOTAS takes a long text that needs new pages in the file.
const char* const Sql = R"(
CREATE TABLE DOCS (CODIGO INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT(10));
INSERT INTO DOCS (NOME) VALUES ('UM'), ('DOIS');
CREATE TABLE PARC (ID INTEGER PRIMARY KEY AUTOINCREMENT, PROPOSTA LONG, NUMERO INTEGER);
CREATE TABLE HIST (ID INTEGER PRIMARY KEY AUTOINCREMENT, TEXTO TEXT(20) UNIQUE);
INSERT INTO HIST (TEXTO) VALUES ('EXISTE');
CREATE TABLE NOTAS (ID INTEGER PRIMARY KEY AUTOINCREMENT, TEXTO LONGTEXT);
)";

using Clock = std::chrono::steady_clock;

// Measured on steady_clock, so a change to the wall clock cannot shorten or lengthen the measured
// lock wait.
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Adds one row with a single field set. Nothing is caught here, so a failing Update reaches the
// caller, and errorOf reads its number there.
void add(Recordset& rs, const char* field, const Variant& value)
{
    rs.AddNew();
    rs[field] = value;
    rs.Update();
}

// Each test gets a fresh file from Sql and one connection, db_. Other opened on path_ stands for
// another workstation reading or writing the same file.
class TransactionTest : public EngineTest {
protected:
    void SetUp() override
    {
        path_ = makeFile("VORNA.MDB", Sql);
        db_ = Database::open(path_);
    }

    // A document, its three instalments and a history line, all or nothing; the
    // history text decides whether the last write succeeds.
    void writeDocument(const char* history, bool throwAfter = false)
    {
        // The scope opens before any recordset is written. If anything throws before commit,
        // leaving the scope undoes every row written inside it, as the first test checks.
        auto t = db_.transaction();
        Recordset docs = db_.openRecordset("DOCS");
        Recordset parc = db_.openRecordset("PARC");
        Recordset hist = db_.openRecordset("HIST");
        // The history line is written last: with `EXISTE` it fails only after the document and its
        // three instalments were added, so the rollback has five rows to undo.
        add(docs, "NOME", Variant("NOVO"));
        for (int n = 1; n <= 3; ++n) {
            parc.AddNew();
            parc["PROPOSTA"] = Variant(3);
            parc["NUMERO"] = Variant(n);
            parc.Update();
        }
        add(hist, "TEXTO", Variant(history));
        // A failure that is not the database's, raised after every write succeeded.
        if (throwAfter)
            throw std::runtime_error("routine failed");
        t.commit();
    }

    // What another workstation sees: documents, instalments, history lines.
    std::vector<long long> seen()
    {
        // A new connection on each call counts only what is stored in the file, never db_'s
        // pending writes.
        Other other(path_);
        return {other.number("SELECT count(*) FROM DOCS"), other.number("SELECT count(*) FROM PARC"),
                other.number("SELECT count(*) FROM HIST")};
    }
    // The seed counts: 2 documents, 0 instalments, 1 history line.
    const std::vector<long long> before{2, 0, 1};

    QString path_;
    Database db_;
};

TEST_F(TransactionTest, ARoutineFailingAtItsLastWriteLeavesNoRowOfTheEarlierOnes)
{
    // The duplicate history text raises DuplicateKey, and none of the four rows written before it
    // may remain.
    EXPECT_EQ(errorOf([&] { writeDocument("EXISTE"); }), err::DuplicateKey);
    EXPECT_EQ(seen(), before);
    // An exception of any kind unwinding the scope rolls back as well.
    EXPECT_THROW(writeDocument("NOVO", true), std::runtime_error);
    EXPECT_EQ(seen(), before);

    writeDocument("NOVO");
    // One stored document adds 1 to 2 documents, 3 to 0 instalments and 1 to 1 history line.
    EXPECT_EQ(seen(), (std::vector<long long>{3, 3, 2}));
}

TEST_F(TransactionTest, AnotherWorkstationSeesNoneOfItUntilTheCommit)
{
    Recordset docs = db_.openRecordset("DOCS");
    Recordset parc = db_.openRecordset("PARC");
    {
        auto t = db_.transaction();
        add(docs, "NOME", Variant("TRES"));
        add(parc, "NUMERO", Variant(1));
        // With the transaction still open, another connection still sees only the seed.
        EXPECT_EQ(seen(), before);
        // The scope itself reads what it wrote.
        docs.MoveLast();
        EXPECT_EQ(docs.field("NOME").toString(), "TRES");
    }
    EXPECT_EQ(seen(), before);

    // Constructed directly; it behaves as the scope db_.transaction() returns.
    Database::Transaction t(db_);
    add(docs, "NOME", Variant("QUATRO"));
    docs.MoveFirst();
    docs.Delete();
    EXPECT_EQ(seen(), before);
    t.commit();
    // The counts equal the seed again: QUATRO added and UM deleted leave 2 documents, and the
    // earlier scope's instalment was rolled back.
    EXPECT_EQ(seen(), (std::vector<long long>{2, 0, 1}));
    Other other(path_);
    EXPECT_EQ(other.text("SELECT group_concat(NOME) FROM DOCS"), "DOIS,QUATRO");
}

TEST_F(TransactionTest, AFailedWriteInsideIsUndoneAloneAndTheScopeGoesOn)
{
    Recordset hist = db_.openRecordset("HIST");
    auto t = db_.transaction();
    add(hist, "TEXTO", Variant("PRIMEIRO"));
    // The refused insert is undone on its own, and the transaction stays open for the writes after
    // it.
    EXPECT_EQ(errorOf([&] { add(hist, "TEXTO", Variant("EXISTE")); }), err::DuplicateKey);
    // An edit refused by the same index keeps the row as it was.
    hist.FindFirst("TEXTO = 'PRIMEIRO'");
    hist.Edit();
    hist["TEXTO"] = Variant("EXISTE");
    EXPECT_EQ(errorOf([&] { hist.Update(); }), err::DuplicateKey);
    // After the refused Update the recordset still shows the row's old value.
    EXPECT_EQ(hist.field("TEXTO").toString(), "PRIMEIRO");
    add(hist, "TEXTO", Variant("SEGUNDO"));
    t.commit();
    Other other(path_);
    EXPECT_EQ(other.text("SELECT group_concat(TEXTO) FROM HIST"), "EXISTE,PRIMEIRO,SEGUNDO");
}

TEST_F(TransactionTest, InnerScopesKeepOrUndoOnlyTheirOwnWrites)
{
    Recordset hist = db_.openRecordset("HIST");
    Other other(path_);
    {
        auto outer = db_.transaction();
        add(hist, "TEXTO", Variant("A"));
        {
            auto undone = db_.transaction();
            add(hist, "TEXTO", Variant("B"));
        }
        {
            auto kept = db_.transaction();
            add(hist, "TEXTO", Variant("C"));
            {
                auto deeper = db_.transaction();
                add(hist, "TEXTO", Variant("D"));
                deeper.rollback();
                deeper.commit();  // an ended scope: nothing more happens
            }
            kept.commit();
        }
        // Until the outer scope commits, the other connection sees only the seed row.
        EXPECT_EQ(other.number("SELECT count(*) FROM HIST"), 1);
        outer.commit();
    }
    // B went with its rolled-back scope and D with `deeper`; A and C are stored.
    EXPECT_EQ(other.text("SELECT group_concat(TEXTO) FROM HIST"), "EXISTE,A,C");

    // What an inner scope kept goes with an outer rollback.
    {
        auto outer = db_.transaction();
        auto inner = db_.transaction();
        add(hist, "TEXTO", Variant("E"));
        // The inner commit hands E to the outer scope, which then ends without a commit, so HIST
        // stays at EXISTE, A and C.
        inner.commit();
    }
    EXPECT_EQ(other.number("SELECT count(*) FROM HIST"), 3);

    // Committing an outer scope while an inner one is open is refused and undoes both.
    auto outer = std::make_unique<Database::Transaction>(db_);
    add(hist, "TEXTO", Variant("F"));
    auto inner = std::make_unique<Database::Transaction>(db_);
    add(hist, "TEXTO", Variant("G"));
    // The outer commit is refused while the inner scope is open, and after it the inner commit is
    // refused too.
    EXPECT_EQ(errorOf([&] { outer->commit(); }), err::Reserved);
    EXPECT_EQ(errorOf([&] { inner->commit(); }), err::Reserved);
    // The inner scope is released before the outer one, in nesting order.
    inner.reset();
    outer.reset();
    // F and G are both gone.
    EXPECT_EQ(other.number("SELECT count(*) FROM HIST"), 3);
    add(hist, "TEXTO", Variant("H"));
    // A write outside any scope is stored at once, which shows no transaction was left open on the
    // connection.
    EXPECT_EQ(other.number("SELECT count(*) FROM HIST"), 4);
}

TEST_F(TransactionTest, ALockMetAtTheCommitRollsTheWholeTransactionBack)
{
    Recordset docs = db_.openRecordset("DOCS");
    Other reader(path_);
    {
        auto t = db_.transaction();
        {
            // What an inner scope kept goes too.
            auto inner = db_.transaction();
            add(docs, "NOME", Variant("TRES"));
            inner.commit();
        }
        add(docs, "NOME", Variant("QUATRO"));
        // Another workstation in the middle of a read keeps the file from being written.
        reader.exec("BEGIN");
        // The reader sees neither TRES nor QUATRO, and its open read keeps a lock on the file.
        EXPECT_EQ(reader.number("SELECT count(*) FROM DOCS"), 2);
        // The commit fails with RecordLocked and rolls back everything, TRES from the committed
        // inner scope included.
        EXPECT_EQ(errorOf([&] { t.commit(); }), err::RecordLocked);
        reader.exec("COMMIT");
    }
    EXPECT_EQ(seen(), before);
    // Nothing of it lingers on the connection: the next writes are stored.
    add(docs, "NOME", Variant("CINCO"));
    auto t = db_.transaction();
    add(docs, "NOME", Variant("SEIS"));
    t.commit();
    // Only the seed and the two later writes are stored; TRES and QUATRO never reached the file.
    EXPECT_EQ(reader.text("SELECT group_concat(NOME) FROM DOCS"), "UM,DOIS,CINCO,SEIS");
}

TEST_F(TransactionTest, ADiskFailureInsideLeavesNoLaterWriteOfTheScopeToStore)
{
    Recordset docs = db_.openRecordset("DOCS");
    Recordset notas = db_.openRecordset("NOTAS");
    {
        auto outer = db_.transaction();
        add(docs, "NOME", Variant("TRES"));
        auto inner = db_.transaction();
        // The file may not grow: a long memo needs new pages.
        Other probe(path_);
        // The page limit is set to the file's current page count, so any insert that needs a new
        // page fails with DiskFull.
        const QByteArray limit = "PRAGMA max_page_count = " + QByteArray::number(probe.number("PRAGMA page_count"));
        ASSERT_EQ(sqlite3_exec(db_.handle(), limit.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(errorOf([&] { add(notas, "TEXTO", Variant(QString(20000, u'x'))); }), err::DiskFull);
        // The limit is lifted again, yet the scope stays failed.
        ASSERT_EQ(sqlite3_exec(db_.handle(), "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr), SQLITE_OK);
        // The handler that ignores the failure cannot store the rest.
        EXPECT_EQ(errorOf([&] { add(docs, "NOME", Variant("QUATRO")); }), err::DiskFull);
        // Even opening a further nested scope reports DiskFull, and so do both commits.
        EXPECT_EQ(errorOf([&] { Database::Transaction again(db_); }), err::DiskFull);
        EXPECT_EQ(errorOf([&] { inner.commit(); }), err::DiskFull);
        EXPECT_EQ(errorOf([&] { outer.commit(); }), err::DiskFull);
    }
    // Nothing of the failed transaction is stored, TRES included.
    EXPECT_EQ(seen(), before);
    auto t = db_.transaction();
    add(docs, "NOME", Variant("CINCO"));
    t.commit();
    EXPECT_EQ(seen(), (std::vector<long long>{3, 0, 1}));
}

TEST_F(TransactionTest, RowsAddedInARolledBackScopeAreGoneFromTheRecordsetAndTheirNumbersComeAgain)
{
    Recordset docs = db_.openRecordset("DOCS");
    Variant bookmark;
    {
        auto t = db_.transaction();
        add(docs, "NOME", Variant("TRES"));
        add(docs, "NOME", Variant("QUATRO"));
        docs.MoveLast();
        // The seed used numbers 1 and 2 and TRES took 3, so QUATRO is 4.
        EXPECT_EQ(docs.field("CODIGO").toLong(), 4);
        // The bookmark to row 4 is kept past the rollback that removes the row.
        bookmark = docs.bookmark();
        docs.MoveFirst();
    }
    std::vector<int> codes;
    for (docs.MoveFirst(); !docs.EOF(); docs.MoveNext())
        codes.push_back(docs.field("CODIGO").toLong());
    EXPECT_EQ(codes, (std::vector<int>{1, 2}));
    docs.MoveLast();
    EXPECT_EQ(docs.field("CODIGO").toLong(), 2);
    docs.setBookmark(bookmark);
    // The bookmark now points at a row that no longer exists, so reading, editing and deleting all
    // raise RecordDeleted.
    EXPECT_EQ(errorOf([&] { (void)docs.field("NOME"); }), err::RecordDeleted);
    EXPECT_EQ(errorOf([&] { docs.Edit(); }), err::RecordDeleted);
    EXPECT_EQ(errorOf([&] { docs.Delete(); }), err::RecordDeleted);

    // The counter went back with the rows: the next row gets the first number again.
    Recordset fresh = db_.openRecordset("DOCS");
    add(fresh, "NOME", Variant("TRES"));
    Other other(path_);
    // The AUTOINCREMENT counter was rolled back with the rows, so the new TRES gets 3 again.
    EXPECT_EQ(other.text("SELECT group_concat(CODIGO || NOME) FROM DOCS"), "1UM,2DOIS,3TRES");
}

TEST_F(TransactionTest, ARecordsetAddingAgainAfterARollbackCountsAndVisitsEachRowOnce)
{
    Recordset docs = db_.openRecordset("DOCS");
    EXPECT_EQ(docs.RecordCount(), 2);
    {
        auto t = db_.transaction();
        add(docs, "NOME", Variant("TRES"));
        EXPECT_EQ(docs.RecordCount(), 3);
    }
    // The count drops back from 3 to 2 once the rolled-back row leaves the set.
    EXPECT_EQ(docs.RecordCount(), 2);
    add(docs, "NOME", Variant("OUTRO"));  // gets number 3 again
    std::vector<int> codes;
    for (docs.MoveFirst(); !docs.EOF(); docs.MoveNext())
        codes.push_back(docs.field("CODIGO").toLong());
    // Number 3 is visited once, not once for the rolled-back row and again for the new one.
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(docs.RecordCount(), 3);
    docs.FindFirst("NOME = 'OUTRO'");
    ASSERT_FALSE(docs.NoMatch());
    docs.FindNext("NOME = 'OUTRO'");
    // No second OUTRO is found, so the set does not hold the reused row twice.
    EXPECT_TRUE(docs.NoMatch());
}

// ---- the wait for another workstation's lock ---------------------------------------

TEST_F(TransactionTest, AWriteWaitsForALockHeldBriefly)
{
    Recordset docs = db_.openRecordset("DOCS");
    // The same wait is tried first with a plain write, then with one inside a transaction.
    for (const bool inTransaction : {false, true}) {
        Other other(path_);
        // BEGIN IMMEDIATE takes the write lock at once; the thread releases it after 300 ms.
        other.exec("BEGIN IMMEDIATE");
        other.exec("UPDATE DOCS SET NOME = 'OUTRO' WHERE CODIGO = 1");
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.exec("COMMIT");
        });
        const int failure = errorOf([&] {
            std::unique_ptr<Database::Transaction> t;
            if (inTransaction)
                t = std::make_unique<Database::Transaction>(db_);
            add(docs, "NOME", Variant("ESPEROU"));
            if (t)
                t->commit();
        });
        // The thread is joined before `other` leaves scope at the end of the pass, since the
        // thread uses it.
        release.join();
        EXPECT_EQ(failure, 0) << "in a transaction: " << inTransaction;
    }
    Other other(path_);
    // OUTRO is the other connection's update to row 1; each pass adds one ESPEROU.
    EXPECT_EQ(other.text("SELECT group_concat(NOME) FROM DOCS"), "OUTRO,DOIS,ESPEROU,ESPEROU");
}

TEST_F(TransactionTest, ALockHeldOnFailsWith3260AfterTheWait)
{
    Recordset docs = db_.openRecordset("DOCS");
    Other other(path_);
    // The lock is held for the whole test and released only by the ROLLBACK below.
    other.exec("BEGIN IMMEDIATE");
    // A plain write and a bare transaction scope must each wait at least 0.8 s and then fail with
    // RecordLocked; the test expects even opening a scope to wait for the lock.
    const auto tries = {std::function<void()>([&] { add(docs, "NOME", Variant("TRES")); }),
                        std::function<void()>([&] { Database::Transaction t(db_); })};
    for (const auto& attempt : tries) {
        const auto start = Clock::now();
        EXPECT_EQ(errorOf(attempt), err::RecordLocked);
        EXPECT_GE(secondsSince(start), 0.8);
    }
    other.exec("ROLLBACK");
    // Neither attempt stored anything.
    EXPECT_EQ(seen(), before);
}

}  // namespace
}  // namespace vorna::db::testing

// Read scopes: reads sharing one read transaction, which never outlives the
// scope, never holds back a write made meanwhile, and never ends a transaction
// it did not begin.
#include "EngineFixture.h"
#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace vorna::db::testing {
namespace {

using test::SecondWorkstation;
using test::SecondWorkstationWriting;

const char* const Sql = R"(
CREATE TABLE DOCS (CODIGO INTEGER PRIMARY KEY, NOME TEXT(10));
INSERT INTO DOCS VALUES (1, 'UM'), (2, 'DOIS'), (3, 'TRES'), (4, 'QUATRO'), (5, 'CINCO');
)";

class ReadScopeTest : public EngineTest {
protected:
    void SetUp() override
    {
        path_ = makeFile("VORNA.MDB", Sql);
        db_ = Database::open(path_);
        docs_ = db_.openRecordset("DOCS");
    }

    QString name(int code)
    {
        docs_.FindFirst(QStringLiteral("CODIGO = %1").arg(code));
        return docs_.NoMatch() ? QStringLiteral("<none>") : docs_.field("NOME").toString();
    }
    void rename(int code, const char* to)
    {
        docs_.FindFirst(QStringLiteral("CODIGO = %1").arg(code));
        docs_.Edit();
        docs_["NOME"] = Variant(to);
        docs_.Update();
    }
    // The reads since the last statement share a transaction still open.
    bool readHeld() const { return sqlite3_get_autocommit(db_.handle()) == 0; }
    QString storedName(int code)
    {
        Other other(path_);
        return other.text(QStringLiteral("SELECT NOME FROM DOCS WHERE CODIGO = %1").arg(code).toUtf8().constData());
    }

    QString path_;
    Database db_;
    Recordset docs_;
};

TEST_F(ReadScopeTest, TheSharedReadEndsWithTheScopeHoweverItEnds)
{
    struct Case {
        const char* how;
        std::function<void(Database&, const std::function<void()>&)> readInScope;
    };
    const Case cases[] = {
        {"leaving the block",
         [](Database& db, const std::function<void()>& reads) {
             Database::ReadScope scope(db);
             reads();
         }},
        {"end()",
         [](Database& db, const std::function<void()>& reads) {
             Database::ReadScope scope(db);
             reads();
             scope.end();
             scope.end();  // a second end does nothing
         }},
        {"an exception",
         [](Database& db, const std::function<void()>& reads) {
             try {
                 Database::ReadScope scope(db);
                 reads();
                 throw std::runtime_error("show failed");
             } catch (const std::runtime_error&) {
             }
         }},
        {"nested scopes",
         [](Database& db, const std::function<void()>& reads) {
             Database::ReadScope outer(db);
             {
                 Database::ReadScope inner(db);
                 reads();
             }
             reads();  // the outer one still holds the read
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const QByteArray renamed = "NOVO" + QByteArray::number(++n);
        c.readInScope(db_, [&] {
            EXPECT_EQ(name(1), "UM");
            EXPECT_EQ(name(3), "TRES");
            EXPECT_TRUE(readHeld());
        });
        EXPECT_FALSE(readHeld());
        // Another workstation stores at once (it would meet a lingering read's
        // lock), and the next read sees what it stored.
        SecondWorkstation(path_).exec(("UPDATE DOCS SET NOME = '" + renamed + "' WHERE CODIGO = 2").constData());
        EXPECT_EQ(name(2), QString::fromLatin1(renamed));
        EXPECT_FALSE(readHeld());
    }
}

TEST_F(ReadScopeTest, AWriteInsideTheScopeIsStoredAtOnceAndTheReadsGoOnSharing)
{
    Database::ReadScope scope(db_);
    EXPECT_EQ(name(3), "TRES");
    rename(3, "TRES2");
    EXPECT_EQ(storedName(3), "TRES2");
    EXPECT_EQ(name(3), "TRES2");
    EXPECT_TRUE(readHeld());

    // A transaction begun inside: its commit stores, its rollback undoes.
    {
        auto t = db_.transaction();
        rename(4, "QUATRO2");
        rename(5, "CINCO2");
        t.commit();
    }
    EXPECT_EQ(storedName(4), "QUATRO2");
    {
        auto t = db_.transaction();
        rename(4, "PERDIDO");
    }
    EXPECT_EQ(storedName(4), "QUATRO2");
    EXPECT_EQ(name(4), "QUATRO2");
    EXPECT_TRUE(readHeld());

    scope.end();
    EXPECT_FALSE(readHeld());
    SecondWorkstation(path_).exec("UPDATE DOCS SET NOME = 'OUTRO' WHERE CODIGO = 3");
    EXPECT_EQ(name(3), "OUTRO");
}

TEST_F(ReadScopeTest, AScopeInsideATransactionNeitherCommitsNorEndsIt)
{
    auto t = db_.transaction();
    rename(1, "PENDENTE");
    {
        Database::ReadScope scope(db_);
        EXPECT_EQ(name(1), "PENDENTE");
        rename(2, "PENDENTE");
    }
    EXPECT_EQ(storedName(1), "UM");
    // The writes are still the transaction's to keep or undo.
    rename(3, "PENDENTE");
    t.rollback();
    for (int code : {1, 2, 3})
        EXPECT_NE(storedName(code), "PENDENTE") << code;
    EXPECT_FALSE(readHeld());

    // A scope still open when the transaction ends shares a read afterwards.
    std::optional<Database::Transaction> outer;
    outer.emplace(db_);
    Database::ReadScope scope(db_);
    rename(1, "GUARDADO");
    outer->commit();
    EXPECT_EQ(storedName(1), "GUARDADO");
    EXPECT_EQ(name(1), "GUARDADO");
    EXPECT_TRUE(readHeld());
}

TEST_F(ReadScopeTest, AWriteMeetingAnotherWorkstationsLockFailsAndTheScopeGoesOn)
{
    std::optional<SecondWorkstationWriting> other(std::in_place, path_);
    other->exec("UPDATE DOCS SET NOME = 'DELES' WHERE CODIGO = 5");
    {
        Database::ReadScope scope(db_);
        EXPECT_EQ(name(1), "UM");
        EXPECT_EQ(errorOf([&] { rename(1, "MEU"); }), err::RecordLocked);
        EXPECT_EQ(errorOf([&] { Database::Transaction t(db_); }), err::RecordLocked);
        EXPECT_EQ(name(1), "UM");
        EXPECT_EQ(name(5), "CINCO");
    }
    // Once the scope is over nothing of it keeps the other workstation's commit
    // waiting, and the next read sees it.
    other->exec("COMMIT");
    other.reset();
    EXPECT_EQ(name(5), "DELES");
    EXPECT_EQ(storedName(1), "UM");
}

TEST_F(ReadScopeTest, RowsReadAheadInsideTheScopeGiveWayToAWriteMeanwhile)
{
    Database::ReadScope scope(db_);
    Recordset walk = db_.openRecordset("DOCS");
    walk.MoveFirst();
    walk.field("NOME");
    walk.ReadAhead(4);
    walk.MoveNext();
    EXPECT_EQ(walk.field("NOME").toString(), "DOIS");
    rename(4, "MUDOU");  // through another recordset of the same file
    walk.MoveNext();
    walk.MoveNext();
    EXPECT_EQ(walk.field("NOME").toString(), "MUDOU");
}

// What a message box runs before it waits: no file stays held while the user
// reads it, whichever scope opened the read, and the scopes go on afterwards.
TEST_F(ReadScopeTest, AWaitForTheUserEndsTheSharedReadOfEveryFile)
{
    const QString quotationPath = makeFile("ATIBERA.MDB", Sql);
    Database quotation = Database::open(quotationPath);
    Recordset quotes = quotation.openRecordset("DOCS");
    const auto quotationHeld = [&] { return sqlite3_get_autocommit(quotation.handle()) == 0; };

    Database::ReadScope outer(db_);
    Database::ReadScope inner(db_);
    Database::ReadScope quoting(quotation);
    EXPECT_EQ(name(1), "UM");
    quotes.FindFirst(QStringLiteral("CODIGO = 2"));
    ASSERT_TRUE(readHeld());
    ASSERT_TRUE(quotationHeld());

    rt::BeforeUserWait();
    EXPECT_FALSE(readHeld());
    EXPECT_FALSE(quotationHeld());
    // The other workstation stores while the box is up, and the reads after
    // the box see it.
    SecondWorkstation(path_).exec("UPDATE DOCS SET NOME = 'DURANTE' WHERE CODIGO = 1");
    SecondWorkstation(quotationPath).exec("UPDATE DOCS SET NOME = 'DURANTE' WHERE CODIGO = 2");
    EXPECT_EQ(name(1), "DURANTE");
    quotes.FindFirst(QStringLiteral("CODIGO = 2"));
    EXPECT_EQ(quotes.field("NOME").toString(), "DURANTE");
    EXPECT_FALSE(readHeld());

    // A write ends as it would in the scope: the reads after it share again.
    rename(3, "DEPOIS");
    EXPECT_EQ(name(3), "DEPOIS");
    EXPECT_TRUE(readHeld());
    inner.end();
    EXPECT_TRUE(readHeld());
    outer.end();
    EXPECT_FALSE(readHeld());
}

TEST_F(ReadScopeTest, AScopeOnADatabaseNotOpenDoesNothing)
{
    EXPECT_EQ(errorOf([] {
                  Database::ReadScope scope{Database()};
                  scope.end();
              }),
              0);
}

}  // namespace
}  // namespace vorna::db::testing

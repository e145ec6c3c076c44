// The write lock held on a database file while it is replaced on disk.
#include "EngineFixture.h"
#include "platform/database/WriteLockHold.h"
#include "support/ReadOnlyFiles.h"

namespace vorna::db::testing {
namespace {

// A file replaced on disk and a read-only one, on disk.
class WriteLockHoldTest : public EngineTest {
protected:
    WriteLockHoldTest() : EngineTest(test::OnDisk{}) {}
};

TEST_F(WriteLockHoldTest, WhileHeldNoOtherWorkstationReadsOrBeginsAWrite)
{
    const QString file = makeFile("VORNA.MDB", "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1);");
    Other other(file);
    {
        WriteLockHold hold(file);
        ASSERT_TRUE(hold.taken());
        EXPECT_EQ(sqlite3_exec(other.db, "SELECT count(*) FROM T", nullptr, nullptr, nullptr), SQLITE_BUSY);
        EXPECT_EQ(sqlite3_exec(other.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
    }
    other.exec("BEGIN IMMEDIATE; UPDATE T SET A = 2; COMMIT");
    EXPECT_EQ(other.number("SELECT A FROM T"), 2);
}

// Opened read-only, as SQLite silently opens a file it may not write, the file
// would take no write lock at all.
TEST_F(WriteLockHoldTest, AFileThatMayNotBeWrittenRaises3027)
{
    const QString file = makeFile("VORNA.MDB", "CREATE TABLE T (A INTEGER);");
    vorna::test::ReadOnlyFiles readOnly;
    readOnly.file(file);
    EXPECT_EQ(errorOf([&] { WriteLockHold hold(file); }), err::ReadOnly);
}

}  // namespace
}  // namespace vorna::db::testing

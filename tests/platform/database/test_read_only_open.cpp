// A file the engine could open but never write is refused at the open, unless
// it is opened for reading only.
#include "EngineFixture.h"
#include "support/ReadOnlyFiles.h"

#include <unistd.h>
#include <QFile>
#include <functional>

namespace vorna::db::testing {
namespace {

class ReadOnlyOpenTest : public EngineTest {
protected:
    ReadOnlyOpenTest() : EngineTest(test::OnDisk{}) {}  // read-only files and folders, on disk
    void SetUp() override { file_ = makeFile("VORNA.MDB", "CREATE TABLE T (A TEXT(10));"); }
    QString file_;
};

TEST_F(ReadOnlyOpenTest, AFileOrFolderThatCannotBeWrittenRaises3027NamingTheFile)
{
    for (const bool wholeFolder : {false, true}) {
        vorna::test::ReadOnlyFiles readOnly;
        if (wholeFolder)
            readOnly.folder(dir_.path());
        else
            readOnly.file(file_);
        try {
            Database::open(file_);
            ADD_FAILURE() << "opened; folder: " << wholeFolder;
        } catch (const EngineError& e) {
            EXPECT_EQ(e.number(), err::ReadOnly);
            EXPECT_TRUE(e.text().contains(file_)) << e.text().toStdString();
        }
    }
    EXPECT_TRUE(Database::open(file_).isOpen());

    // The permissions themselves, where they bind (not for root).
    if (geteuid() != 0) {
        QFile::setPermissions(file_, QFile::ReadOwner);
        EXPECT_EQ(errorOf([&] { Database::open(file_); }), err::ReadOnly);
        QFile::setPermissions(file_, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(errorOf([&] { Database::open(file_); }), err::ReadOnly);
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A protected copy, as a user without write permission meets it. The file
// layer of ReadOnlyFiles stands for the permissions, which do not stop root.
TEST_F(ReadOnlyOpenTest, ReadOnlyAccessReadsAProtectedFileAndRefusesEveryWrite)
{
    {
        // Its text index compares in the engine's collation, which a read needs too.
        Database writable = Database::open(file_);
        ASSERT_EQ(sqlite3_exec(writable.handle(),
                               "CREATE INDEX T_A ON T (A COLLATE VORNA_NOCASE_2);"
                               "INSERT INTO T VALUES ('Ária'), ('beta');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    for (const bool wholeFolder : {false, true}) {
        SCOPED_TRACE(wholeFolder ? "folder" : "file");
        vorna::test::ReadOnlyFiles readOnly;
        readOnly.file(file_);
        if (wholeFolder)
            readOnly.folder(dir_.path());
        ASSERT_EQ(errorOf([&] { Database::open(file_); }), err::ReadOnly);

        Database db = Database::open(file_, Database::Access::ReadOnly);
        Recordset rs = db.openRecordset("T");
        rs.FindFirst("A = 'ÁRIA'");
        ASSERT_FALSE(rs.NoMatch());
        EXPECT_EQ(rs.field("A").toString(), QStringLiteral("Ária"));

        const auto write = [&](const std::function<void()>& steps) {
            const int number = errorOf(steps);
            rs.CancelUpdate();
            return number;
        };
        EXPECT_EQ(write([&] {
                      rs.AddNew();
                      rs["A"] = Variant("novo");
                      rs.Update();
                  }),
                  err::ReadOnly);
        EXPECT_EQ(write([&] {
                      rs.MoveFirst();
                      rs.Edit();
                      rs["A"] = Variant("outro");
                      rs.Update();
                  }),
                  err::ReadOnly);
        EXPECT_EQ(write([&] {
                      rs.MoveFirst();
                      rs.Delete();
                  }),
                  err::ReadOnly);
        // A transaction begins (SQLite makes it a read), and refuses the write all the same.
        EXPECT_EQ(write([&] {
                      auto t = db.transaction();
                      rs.AddNew();
                      rs["A"] = Variant("novo");
                      rs.Update();
                      t.commit();
                  }),
                  err::ReadOnly);
        EXPECT_EQ(write([&] {
                      Database::ReadScope reads(db);
                      rs.MoveLast();
                  }),
                  0);
        EXPECT_EQ(rs.field("A").toString(), "beta");
    }
    Other other(file_);
    EXPECT_EQ(other.number("SELECT count(*) FROM T"), 2);
    EXPECT_EQ(other.number("SELECT count(*) FROM T WHERE A IN ('Ária', 'beta')"), 2);

    EXPECT_EQ(errorOf([&] { Database::open(dir_.filePath("FALTA.MDB"), Database::Access::ReadOnly); }),
              err::FileNotFound);
    if (geteuid() != 0) {
        QFile::setPermissions(file_, QFile::ReadOwner);
        EXPECT_EQ(Database::open(file_, Database::Access::ReadOnly).openRecordset("T").RecordCount(), 2);
        QFile::setPermissions(file_, QFile::ReadOwner | QFile::WriteOwner);
    }
}

}  // namespace
}  // namespace vorna::db::testing

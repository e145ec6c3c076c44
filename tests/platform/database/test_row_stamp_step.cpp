// The row stamps on a file an earlier program made: each of its rows gets a
// stamp of its own, the engine shows none, and a save or a deletion from a
// show acts on no other row, whatever put it in the shown one's place.
#include "UpgradeFixture.h"

namespace vorna::db::testing {
namespace {

TEST_F(UpgradeTest, TheStampsTellARowPutInTheRowidOfAnEarlierProgramsRow)
{
    const QString file = earlierFile([](int step) { return step < 23; });
    ASSERT_EQ(applySchemaSteps(programSteps(), file, false), lastStep());
    Other other(file);
    const QStringList stamped = test::columnOf(
        other.db, "SELECT t.name FROM sqlite_schema t, pragma_table_info(t.name) c WHERE t.type = 'table'"
                  " AND c.name = '_CARIMBO' AND EXISTS (SELECT 1 FROM sqlite_schema g WHERE g.type = 'trigger'"
                  " AND g.tbl_name = t.name AND g.name = t.name || '_CARIMBO') ORDER BY 1");
    EXPECT_EQ(stamped, (QStringList{"ATENDE", "CIAS", "CLIENTES", "DAMUS", "DOCUMENTOS", "GRUPO", "LOGUI", "PROCEDE",
                                    "PRODUTOR", "RAMOS", "REGISTRO", "USUARIOS", "VIDASAU"}));
    for (const QString& table : stamped) {
        const QByteArray t = table.toUtf8();
        EXPECT_EQ(test::rowsWithoutOwnStamp(other.db, t), 0) << t.constData();
        EXPECT_GT(other.number(("SELECT count(coalesce(_CARIMBO, 0)) FROM " + t).constData()), 0) << t.constData();
    }
    ASSERT_GT(other.number("SELECT count(*) FROM PRODUTOR"), 1);

    Database db = Database::open(file);
    for (const QString& table : stamped)
        EXPECT_FALSE(db.openRecordset(table).fieldNames().contains(QStringLiteral("_CARIMBO"))) << table.toStdString();
    Recordset rs = db.openRecordset("PRODUTOR");
    rs.MoveLast();
    for (const QString& f : rs.fieldNames())
        rs.field(f);
    const ShownRow shown = rs.shownRow();
    // Another program puts a copy of the last row back: it takes the freed row id.
    other.exec("CREATE TEMP TABLE LAST AS SELECT max(rowid) AS R FROM PRODUTOR;"
               "CREATE TEMP TABLE KEPT AS SELECT * FROM PRODUTOR WHERE rowid = (SELECT R FROM LAST);"
               "DELETE FROM PRODUTOR WHERE rowid = (SELECT R FROM LAST);"
               "INSERT INTO PRODUTOR SELECT * FROM KEPT;"
               "INSERT INTO PRODUTOR (rowid, CODIGO) VALUES (1000, 90001), (1001, 90002)");
    ASSERT_EQ(other.number("SELECT count(*) FROM PRODUTOR WHERE rowid = (SELECT R FROM LAST)"), 1);
    EXPECT_EQ(other.number("SELECT count(DISTINCT _CARIMBO) FROM PRODUTOR"), other.number("SELECT count(*) FROM PRODUTOR"));
    EXPECT_EQ(errorOf([&] { rs.Edit(shown); }), err::RecordDeleted);
    EXPECT_EQ(errorOf([&] { rs.Delete(shown); }), err::RecordDeleted);
    EXPECT_EQ(other.number("SELECT count(*) FROM PRODUTOR WHERE rowid = (SELECT R FROM LAST)"), 1);
    // The rows from before the step are written and deleted as ever.
    rs.MoveFirst();
    rs.Edit(rs.shownRow());
    rs["NOME"] = Variant("RENOMEADO");
    rs.Update();
    rs.Delete(rs.shownRow());
    EXPECT_EQ(other.number("SELECT count(*) FROM PRODUTOR WHERE NOME = 'RENOMEADO'"), 0);
}

// The settings, level-code and first user rows that a new file gets from
// its steps are stamped like any other.
TEST_F(UpgradeTest, ANewFilesFirstRowsHaveStampsOfTheirOwn)
{
    ASSERT_EQ(applySchemaSteps(programSteps(), file_, false), lastStep());
    Other other(file_);
    for (const char* table : {"REGISTRO", "DAMUS", "USUARIOS"}) {
        const QByteArray t(table);
        EXPECT_EQ(other.number(("SELECT count(*) FROM " + t + " WHERE _CARIMBO IS NOT NULL").constData()), 1) << table;
        EXPECT_EQ(other.number(("SELECT count(*) FROM " + t).constData()), 1) << table;
    }
}

// How another workstation or program puts an earlier program's row where the
// shown one, also an earlier program's, stood.
enum class PutInPlace {
    // The shown row deleted, the first row given its row id (for an insurer
    // or a client, its code: the key is the row id).
    AnotherRowRecodedIntoIt,
    // The shown row, the last one, deleted and added again as a copy.
    TheSameRowAddedAgain,
};

enum class FromTheShow { Save, Delete, RequireShown };

class EarlierRowsTest : public UpgradeTest,
                        public ::testing::WithParamInterface<std::tuple<const char*, PutInPlace, FromTheShow>> {};

TEST_P(EarlierRowsTest, ARowPutInTheShownOnesPlaceIsToldAsDeletedAndLeftAlone)
{
    const auto [table, how, action] = GetParam();
    const QByteArray t(table);
    const QString file = earlierFile([](int step) { return step < 23; });
    ASSERT_FALSE(HasFailure()) << "no earlier file to bring up to date";
    const QStringList earlierRows = fingerprint(file)[QString::fromLatin1(table)];
    ASSERT_GT(earlierRows.size(), 1);
    ASSERT_EQ(applySchemaSteps(programSteps(), file, false), lastStep());
    // The upgrade kept every row as it was and gave each a stamp of its own.
    ASSERT_EQ(fingerprint(file)[QString::fromLatin1(table)], earlierRows);
    ASSERT_EQ(test::rowsWithoutOwnStamp(Other(file).db, t), 0);
    Database db = Database::open(file);
    Recordset rs = db.openRecordset(QString::fromLatin1(table));
    rs.MoveFirst();
    const qint64 first = qint64(rs.bookmark().numberValue());
    rs.MoveLast();
    for (const QString& f : rs.fieldNames())
        rs.field(f);
    const ShownRow shown = rs.shownRow();
    const qint64 last = qint64(rs.bookmark().numberValue());
    ASSERT_LT(first, last);

    const QByteArray shownRowid = QByteArray::number(last);
    QByteArray putInPlace;
    switch (how) {
    case PutInPlace::AnotherRowRecodedIntoIt:
        putInPlace = "DELETE FROM " + t + " WHERE rowid = " + shownRowid + "; UPDATE " + t + " SET rowid = " +
                     shownRowid + " WHERE rowid = " + QByteArray::number(first);
        break;
    case PutInPlace::TheSameRowAddedAgain:
        putInPlace = "CREATE TEMP TABLE KEPT AS SELECT * FROM " + t + " WHERE rowid = " + shownRowid +
                     "; DELETE FROM " + t + " WHERE rowid = " + shownRowid + "; INSERT INTO " + t +
                     " SELECT * FROM KEPT";
        break;
    }
    {
        BothOrders elsewhere(file);  // its indexes need the program's collation
        ASSERT_EQ(sqlite3_exec(elsewhere.db, putInPlace.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(elsewhere.db);
    }
    ASSERT_EQ(Other(file).number(("SELECT count(*) FROM " + t + " WHERE rowid = " + shownRowid).constData()), 1);
    const auto rows = [&] { return fingerprint(file)[QString::fromLatin1(table)].join(u'\n').toStdString(); };
    const std::string before = rows();

    const int error = errorOf([&] {
        switch (action) {
        case FromTheShow::Save:
            rs.Edit(shown);
            rs.setField(rs.fieldNames().last(), Variant());
            rs.Update();
            break;
        case FromTheShow::Delete: rs.Delete(shown); break;
        case FromTheShow::RequireShown: rs.RequireShown(shown); break;
        }
    });
    EXPECT_EQ(error, err::RecordDeleted);
    EXPECT_EQ(rows(), before);
}

INSTANTIATE_TEST_SUITE_P(
    UpgradedFile, EarlierRowsTest,
    ::testing::Combine(::testing::Values("CIAS", "PRODUTOR", "REGISTRO", "DAMUS", "CLIENTES"),
                       ::testing::Values(PutInPlace::AnotherRowRecodedIntoIt, PutInPlace::TheSameRowAddedAgain),
                       ::testing::Values(FromTheShow::Save, FromTheShow::Delete, FromTheShow::RequireShown)));

// A compaction numbers anew the rows of a table with neither an index nor a
// key of its own: the settings and level-code rows must keep theirs, or a
// save from a show taken before it lands on another row.
TEST_F(UpgradeTest, TheSettingsAndLevelCodeRowsKeepTheirRowidsThroughACompaction)
{
    const QString file = earlierFile([](int step) { return step < 23; });
    ASSERT_EQ(applySchemaSteps(programSteps(), file, false), lastStep());
    const char* const rows =
        "SELECT (SELECT group_concat(rowid || ':' || quote(NOME), ' ') FROM REGISTRO) || ' / ' ||"
        " (SELECT group_concat(rowid || ':' || quote(NOTRE1), ' ') FROM DAMUS)";
    {
        Other other(file);
        other.exec("DELETE FROM REGISTRO WHERE rowid IN (1, 2, 4); DELETE FROM DAMUS WHERE rowid IN (1, 3)");
    }
    Database db = Database::open(file);
    Recordset settings = db.openRecordset("REGISTRO");
    Recordset codes = db.openRecordset("DAMUS");
    settings.MoveFirst();
    settings.MoveNext();  // row id 5
    settings.field("NOME");
    const ShownRow shownSettings = settings.shownRow();
    codes.MoveFirst();
    codes.MoveNext();  // row id 4
    codes.field("NOTRE1");
    const ShownRow shownCodes = codes.shownRow();
    const QString before = Other(file).text(rows);

    compactFile(file);

    EXPECT_EQ(Other(file).text(rows), before);
    settings.Edit(shownSettings);
    settings["NOME"] = Variant("CORRETORA COMPACTADA");
    settings.Update();
    codes.Edit(shownCodes);
    codes["NOTRE1"] = Variant("ABCDEF");
    codes.Update();
    Other other(file);
    EXPECT_EQ(other.text("SELECT group_concat(rowid, ' ') FROM REGISTRO WHERE NOME = 'CORRETORA COMPACTADA'"), "5");
    EXPECT_EQ(other.text("SELECT group_concat(rowid, ' ') FROM DAMUS WHERE NOTRE1 = 'ABCDEF'"), "4");
}

}  // namespace
}  // namespace vorna::db::testing

// The row stamps on a file an earlier program made: its rows keep a Null
// stamp that no row added later can have, and the engine shows no stamp.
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
    EXPECT_EQ(other.number("SELECT count(*) FROM PRODUTOR WHERE _CARIMBO IS NOT NULL"), 0);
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
    EXPECT_EQ(other.number("SELECT count(DISTINCT _CARIMBO) FROM PRODUTOR WHERE _CARIMBO IS NOT NULL"), 3);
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

}  // namespace
}  // namespace vorna::db::testing

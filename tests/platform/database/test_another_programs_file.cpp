// A file another program made and fills (no record of steps, user_version 0):
// the steps adopt it, taking as had each step whose tables it holds, and keep
// every row it has.
#include "UpgradeFixture.h"

#include <QDir>
#include <QFile>

namespace vorna::db::testing {
namespace {

class AnotherProgramsFileTest : public EngineTest {
protected:
    AnotherProgramsFileTest() : EngineTest(test::OnDisk{}) {}  // files another program made, on disk
    void SetUp() override
    {
        steps_ = dir_.filePath("steps");
        QDir().mkpath(steps_);
        // The data statement would fail on the other program's row 7: an
        // adopted step's statements other than its tables and indexes never run.
        writeStep("001-quotations.sql",
                  "-- Filled by another program.\n"
                  "CREATE TABLE COTACAO (COTACAO INTEGER PRIMARY KEY, VALOR11 DOUBLE);\n"
                  "CREATE TABLE COTEXTO (COTACAO INTEGER PRIMARY KEY, VENCE TEXT(50), PARCOT TEXT(50) DEFAULT ';');\n"
                  "CREATE INDEX COTEXTO_VENCE ON COTEXTO (VENCE);\n"
                  "INSERT INTO COTEXTO VALUES (7, 'x;y', '0');\n");
        writeStep("002-quotation-value-index.sql", "CREATE INDEX COTACAO_VALOR ON COTACAO (VALOR11);");
    }
    void writeStep(const char* name, const char* sql)
    {
        QFile f(QDir(steps_).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sql);
    }
    QStringList column(const QString& file, const QByteArray& sql)
    {
        Other o(file);
        return test::columnOf(o.db, sql);
    }
    QStringList recorded(const QString& file)
    {
        return column(file, QByteArray("SELECT PASSO FROM ") + AppliedStepsTable + " ORDER BY PASSO");
    }
    QStringList rows(const QString& file)
    {
        return column(file,
                      "SELECT 'A' || COTACAO || '=' || quote(VALOR11) FROM COTACAO UNION ALL "
                      "SELECT 'T' || COTACAO || '=' || VENCE || '/' || PARCOT FROM COTEXTO ORDER BY 1");
    }
    QStringList schemaNames(const QString& file)
    {
        return column(file, QByteArray("SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite%' AND name <> '") +
                                AppliedStepsTable + "' ORDER BY name");
    }

    QString steps_;
};

struct OtherProgramsFile {
    const char* name;
    const char* sql;         // how the other program made it
    QStringList rowsAfter;   // the quotation rows once adopted
    QStringList namesAfter;  // its tables and indexes once adopted
};

const OtherProgramsFile Files[] = {
    // Its own column order and an extra column; no index of ours.
    {"EveryTable",
     "CREATE TABLE COTACAO (VALOR11 REAL, COTACAO INTEGER PRIMARY KEY, NOTA TEXT);"
     "CREATE TABLE COTEXTO (COTACAO INTEGER PRIMARY KEY, VENCE TEXT, PARCOT TEXT);"
     "INSERT INTO COTACAO VALUES (150.5, 7, 'a'), (NULL, 9, NULL);"
     "INSERT INTO COTEXTO VALUES (7, '2', '10'), (9, '1', '3');",
     {"A7=150.5", "A9=NULL", "T7=2/10", "T9=1/3"},
     {"COTACAO", "COTACAO_VALOR", "COTEXTO", "COTEXTO_VENCE"}},
    {"OneTableMissing",
     "CREATE TABLE COTACAO (COTACAO INTEGER PRIMARY KEY, VALOR11 DOUBLE);"
     "INSERT INTO COTACAO VALUES (7, 150.5);",
     {"A7=150.5"},
     {"COTACAO", "COTACAO_VALOR", "COTEXTO", "COTEXTO_VENCE"}},
    // Nothing of ours in it: every step runs, its own table kept beside ours.
    {"NoQuotationTables",
     "CREATE TABLE PLANILHA (ID INTEGER PRIMARY KEY, NOME TEXT); INSERT INTO PLANILHA VALUES (1, 'X');",
     {"T7=x;y/0"},
     {"COTACAO", "COTACAO_VALOR", "COTEXTO", "COTEXTO_VENCE", "PLANILHA"}},
};

class AdoptsAnotherProgramsFile : public AnotherProgramsFileTest,
                                  public ::testing::WithParamInterface<OtherProgramsFile> {};

TEST_P(AdoptsAnotherProgramsFile, RecordsTheStepsItHoldsMakesWhatItLacksAndKeepsEveryRow)
{
    const OtherProgramsFile& c = GetParam();
    const QString file = makeFile("ATIBERA.MDB", c.sql);
    const Fingerprint before = fingerprint(file);

    EXPECT_EQ(applySchemaSteps(steps_, file, true), 2);

    EXPECT_EQ(sameTables(before, fingerprint(file)), before);
    EXPECT_EQ(rows(file), c.rowsAfter);
    EXPECT_EQ(schemaNames(file), c.namesAfter);
    EXPECT_EQ(recorded(file), (QStringList{"1", "2"}));
    EXPECT_EQ(Other(file).number("PRAGMA user_version"), 2);
    ASSERT_TRUE(QFile::exists(file + ".bak-0"));
    EXPECT_EQ(fingerprint(file + ".bak-0"), before);

    // Adopted once: the next run finds nothing to do.
    const QByteArray adopted = bytesOf(file);
    EXPECT_EQ(applySchemaSteps(steps_, file, true), 2);
    EXPECT_TRUE(bytesOf(file) == adopted);
    EXPECT_EQ(QDir(dir_.path()).entryList({"ATIBERA.MDB.*"}), QStringList{"ATIBERA.MDB.bak-0"});
}

INSTANTIATE_TEST_SUITE_P(Schema, AdoptsAnotherProgramsFile, ::testing::ValuesIn(Files),
                         [](const auto& info) { return std::string(info.param.name); });

// Holding everything the steps make, the file still gets the record, by which
// later steps judge it.
TEST_F(AnotherProgramsFileTest, AFileHoldingEverythingGetsTheRecordOnly)
{
    const QString file = makeFile("ATIBERA.MDB",
                                  "CREATE TABLE COTACAO (COTACAO INTEGER PRIMARY KEY, VALOR11 DOUBLE);"
                                  "CREATE TABLE COTEXTO (COTACAO INTEGER PRIMARY KEY, VENCE TEXT, PARCOT TEXT);"
                                  "CREATE INDEX COTEXTO_VENCE ON COTEXTO (VENCE);"
                                  "CREATE INDEX COTACAO_VALOR ON COTACAO (VALOR11);"
                                  "INSERT INTO COTEXTO VALUES (7, '2', '10');");
    EXPECT_EQ(applySchemaSteps(steps_, file, false), 2);
    EXPECT_EQ(recorded(file), (QStringList{"1", "2"}));
    EXPECT_EQ(rows(file), QStringList{"T7=2/10"});
}

// A table of ours that the other program declared otherwise (no column for an
// index of ours): nothing is adopted halfway.
TEST_F(AnotherProgramsFileTest, AFileTheStepsCannotCompleteIsLeftAsItWas)
{
    const QString file = makeFile("ATIBERA.MDB",
                                  "CREATE TABLE COTACAO (COTACAO INTEGER PRIMARY KEY);"
                                  "INSERT INTO COTACAO VALUES (7);");
    const QByteArray before = bytesOf(file);
    EXPECT_NE(errorOf([&] { applySchemaSteps(steps_, file, true); }), 0);
    EXPECT_TRUE(bytesOf(file) == before);
    EXPECT_EQ(QDir(dir_.path()).entryList({"ATIBERA.MDB.*"}), QStringList());
}

// The program at start-up takes a file the other program made as it is when it
// holds every table named, and judges any other file by its steps.
TEST_F(AnotherProgramsFileTest, TheProgramTakesTheOtherProgramsFileAsItIs)
{
    const int programSteps[] = {1, 2};
    const char* const tables[] = {"COTACAO", "COTEXTO"};
    struct Case {
        const char* name;
        const char* sql;
        int error;  // requireProgramSteps' refusal, 0 for none
    };
    const Case cases[] = {
        {"BothTables",
         "CREATE TABLE COTACAO (COTACAO INTEGER PRIMARY KEY); CREATE TABLE COTEXTO (COTACAO INTEGER PRIMARY KEY);", 0},
        {"OneTable", "CREATE TABLE COTACAO (COTACAO INTEGER PRIMARY KEY);", err::OlderDatabaseVersion},
        {"NoTable", "CREATE TABLE PLANILHA (ID INTEGER PRIMARY KEY);", err::OlderDatabaseVersion},
        // Ours, at an earlier step set: not taken for another program's.
        {"RecordedEarlier",
         "CREATE TABLE COTACAO (COTACAO INTEGER PRIMARY KEY); CREATE TABLE COTEXTO (COTACAO INTEGER PRIMARY KEY);"
         "CREATE TABLE PASSOS_APLICADOS (PASSO INTEGER PRIMARY KEY); INSERT INTO PASSOS_APLICADOS VALUES (1);"
         "PRAGMA user_version = 1;",
         err::OlderDatabaseVersion},
        {"RecordedNewer",
         "CREATE TABLE COTACAO (COTACAO INTEGER PRIMARY KEY); CREATE TABLE COTEXTO (COTACAO INTEGER PRIMARY KEY);"
         "CREATE TABLE PASSOS_APLICADOS (PASSO INTEGER PRIMARY KEY); INSERT INTO PASSOS_APLICADOS VALUES (1), (2), (3);"
         "PRAGMA user_version = 3;",
         err::NewerDatabaseVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = makeFile(QString::fromLatin1(c.name) + ".MDB", c.sql);
        const Database db = Database::open(file);
        EXPECT_EQ(errorOf([&] { requireProgramSteps(db, programSteps, tables); }), c.error);
        // Without the tables named, no file is another program's.
        EXPECT_NE(errorOf([&] { requireProgramSteps(db, programSteps); }), 0);
    }
}

}  // namespace
}  // namespace vorna::db::testing

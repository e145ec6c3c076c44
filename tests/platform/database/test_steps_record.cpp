// A file that records its steps is judged by that record, whatever its
// user_version says: another program may set user_version its own way.
#include "EngineFixture.h"
#include "platform/database/SchemaSteps.h"
#include "support/EarlierNameOrder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <vector>

namespace vorna::db::testing {
namespace {

class StepsRecordTest : public EngineTest {
protected:
    StepsRecordTest() : EngineTest(test::OnDisk{}) {}  // files others made, on disk
    void SetUp() override
    {
        steps_ = dir_.filePath("steps");
        QDir().mkpath(steps_);
        writeStep("001-clientes.sql", "CREATE TABLE CLIENTES (CODIGO INTEGER PRIMARY KEY, NOME TEXT(50));");
        // Creates nothing: a user_version above it would take it as run.
        writeStep("002-primeiro.sql", "INSERT INTO CLIENTES (NOME) VALUES ('PRIMEIRO');");
        writeStep("003-nome.sql", "CREATE INDEX CLIENTES_NOME ON CLIENTES (NOME);");
    }
    void writeStep(const char* name, const char* sql)
    {
        QFile f(QDir(steps_).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sql);
    }
    // A file that has had `had` of the steps above, its record saying so, and
    // the user_version given.
    QString fileWith(const QString& name, const std::vector<int>& had, int userVersion)
    {
        QByteArray sql = QByteArray("CREATE TABLE CLIENTES (CODIGO INTEGER PRIMARY KEY, NOME TEXT(50));") +
                         "CREATE TABLE " + AppliedStepsTable + " (PASSO INTEGER PRIMARY KEY);";
        for (const int n : had) {
            sql += "INSERT INTO " + QByteArray(AppliedStepsTable) + " VALUES (" + QByteArray::number(n) + ");";
            if (n == 2)
                sql += "INSERT INTO CLIENTES (NOME) VALUES ('PRIMEIRO');";
            if (n == 3)
                sql += "CREATE INDEX CLIENTES_NOME ON CLIENTES (NOME);";
        }
        sql += "PRAGMA user_version = " + QByteArray::number(userVersion) + ";";
        return makeFile(name, sql.constData());
    }

    QString steps_;
};

struct Recorded {
    const char* name;
    std::vector<int> had;
    int userVersion;
};

const Recorded Files[] = {
    {"AboveEveryStep", {1, 2}, 9},    // would be a newer program's
    {"AtItsHighestStep", {1, 3}, 3},  // would have had the step below it
    {"AtZero", {1}, 0},               // would have had none
    {"BelowItsSteps", {1, 2, 3}, 1},  // would lack steps it has had
};

class RecordedStepsOutweighUserVersion : public StepsRecordTest, public ::testing::WithParamInterface<Recorded> {};

TEST_P(RecordedStepsOutweighUserVersion, TheStepsRunAreThoseTheRecordLacks)
{
    const Recorded& c = GetParam();
    const QString file = fileWith(QStringLiteral("VORNA.MDB"), c.had, c.userVersion);

    EXPECT_EQ(applySchemaSteps(steps_, file, false), 3);

    Other other(file);
    EXPECT_EQ(other.number("SELECT count(*) FROM CLIENTES WHERE NOME = 'PRIMEIRO'"), 1);
    EXPECT_EQ(other.number("SELECT count(*) FROM sqlite_schema WHERE name = 'CLIENTES_NOME'"), 1);
    EXPECT_EQ(test::columnOf(other.db, QByteArray("SELECT PASSO FROM ") + AppliedStepsTable + " ORDER BY PASSO"),
              (QStringList{"1", "2", "3"}));
}

// The program at start-up: the record alone says whether it is the program's.
TEST_P(RecordedStepsOutweighUserVersion, TheProgramJudgesTheFileByTheRecord)
{
    const Recorded& c = GetParam();
    const QString file = fileWith(QStringLiteral("VORNA.MDB"), c.had, c.userVersion);
    const Database db = Database::open(file);
    const int programSteps[] = {1, 2, 3};
    const bool complete = c.had.size() == 3;
    EXPECT_EQ(errorOf([&] { requireProgramSteps(db, programSteps); }), complete ? 0 : err::OlderDatabaseVersion);
    const int earlierSteps[] = {1, 2};
    const bool beyond = std::find(c.had.begin(), c.had.end(), 3) != c.had.end();
    EXPECT_EQ(errorOf([&] { requireProgramSteps(db, earlierSteps); }),
              beyond ? err::NewerDatabaseVersion : (c.had.size() == 2 ? 0 : err::OlderDatabaseVersion));
}

INSTANTIATE_TEST_SUITE_P(Schema, RecordedStepsOutweighUserVersion, ::testing::ValuesIn(Files),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorna::db::testing

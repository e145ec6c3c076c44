// The quotation file is another program's: the start-up opens one that program
// made (its tables, no record of steps) as it is, and writes nothing to it.
#include "LoginFixture.h"

#include "common/MessageTexts.h"

#include <QFile>

namespace vorna::test {
namespace {

// Reads the whole file so its bytes can be compared before and after the start-up; a file that
// cannot be opened gives an empty array.
QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One parameter case: the SQL builds the file from nothing before the start-up, and opens chooses
// which of the two outcomes the test checks.
struct QuotationFile {
    const char* name;
    const char* sql;  // how the other program made it
    bool opens;       // false: refused as a file of an earlier version, as before
};

// Only the first case has both COTACAO and COTEXTO; a file with neither table, or with COTACAO
// alone, must be refused.
const QuotationFile Files[] = {
    {"OtherProgramsTables",
     "CREATE TABLE COTACAO (COTACAO INTEGER, VALOR11 REAL, VALOR131 REAL);"
     "CREATE TABLE COTEXTO (COTACAO INTEGER, VENCE TEXT, PARCOT TEXT);"
     "INSERT INTO COTACAO VALUES (7, 150.5, 20);"
     "INSERT INTO COTEXTO VALUES (7, '1', '10');",
     true},
    {"NoQuotationTables", "CREATE TABLE PLANILHA (ID INTEGER); INSERT INTO PLANILHA VALUES (1);", false},
    {"OnlyOneOfThem", "CREATE TABLE COTACAO (COTACAO INTEGER); INSERT INTO COTACAO VALUES (7);", false},
};

class QuotationFileStartupTest : public LoginFixture, public ::testing::WithParamInterface<QuotationFile> {};

TEST_P(QuotationFileStartupTest, OpensTheOtherProgramsFileAsItIs)
{
    const QuotationFile& c = GetParam();
    // Closes the fixture's quotation database so its file can be removed and rebuilt with only the
    // case's tables.
    state().QuotationDatabase = {};
    const QString file = pathOf(QStringLiteral("ATIBERA.MDB"));
    // Removing the file first makes sqlite3_open create a new, empty one, so it holds exactly what
    // the case's SQL builds.
    ASSERT_TRUE(QFile::remove(file));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        // The engine's error text, if any, is printed with the failure; sqlite3_free takes a null
        // pointer, so it runs in both cases.
        EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    const QByteArray before = bytesOf(file);
    // A refused file must show exactly this box; it is expected before the start-up so the dialog
    // stub can answer it.
    if (!c.opens)
        dialogs.expectOk(QStringLiteral("O ARQUIVO ") + file + msg::FromEarlierVersion);

    startProgram();

    EXPECT_EQ(programEnds, c.opens ? 0 : 1);
    if (c.opens) {
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_EQ(login().state(), ui::Window::State::Shown);
        // Reads back the rows with key 7 through the program's own recordset layer, which shows
        // the file was opened with its tables as the other program made them.
        db::Recordset choice = state().QuotationDatabase.openRecordset(QStringLiteral("COTEXTO"));
        choice.FindFirst(QStringLiteral("COTACAO = 7"));
        ASSERT_FALSE(choice.NoMatch());
        EXPECT_EQ(choice.field(QStringLiteral("PARCOT")).toString(), QStringLiteral("10"));
        db::Recordset quotation = state().QuotationDatabase.openRecordset(QStringLiteral("COTACAO"));
        quotation.FindFirst(QStringLiteral("COTACAO = 7"));
        ASSERT_FALSE(quotation.NoMatch());
        EXPECT_EQ(quotation.field(QStringLiteral("VALOR11")).toDouble(), 150.5);
    }
    // Closes the database again before the last read, so the comparison sees the file as the
    // program left it.
    state().QuotationDatabase = {};
    EXPECT_TRUE(bytesOf(file) == before);
}

INSTANTIATE_TEST_SUITE_P(Startup, QuotationFileStartupTest, ::testing::ValuesIn(Files),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorna::test

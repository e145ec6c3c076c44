// vorna-schema, as scripts/run runs it, on a quotation file that another
// program made: adopted, every row kept, the file copied aside first.
#include "ToolsFixture.h"

#include <QDir>
#include <QFile>

namespace vorna::test {
namespace {

// Runs the tool with the schema/ATIBERA steps on the given file.
class QuotationFileToolTest : public ToolsTest {
protected:
    Run upgrade(const QString& file) const
    {
        return run(QStringLiteral(VORNA_SCHEMA_TOOL), {QStringLiteral(VORNA_SOURCE_DIR "/schema/ATIBERA"), file});
    }
    static QByteArray bytesOf(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(QuotationFileToolTest, AdoptsTheOtherProgramsFileKeepingItsRows)
{
    const QString file = dir_.filePath(QStringLiteral("ATIBERA.MDB"));
    const QByteArray rows =
        "SELECT COTACAO, VALOR11, VALRO21, VALOR133 FROM COTACAO;"
        "SELECT COTACAO, VENCE, PARCOT FROM COTEXTO;";
    // The tables are made by the plain shell without the extension, as a program without it would
    // make them; the column name VALRO21 is kept as written.
    ASSERT_EQ(shellOn(file,
                      "CREATE TABLE COTACAO (COTACAO INTEGER PRIMARY KEY, VALOR11 DOUBLE, VALRO21 DOUBLE, "
                      "VALOR133 DOUBLE);"
                      "CREATE TABLE COTEXTO (COTACAO INTEGER PRIMARY KEY, VENCE TEXT, PARCOT TEXT);"
                      "INSERT INTO COTACAO VALUES (7, 150.5, NULL, 20), (9, 80, 1, 2);"
                      "INSERT INTO COTEXTO VALUES (7, '1', '10'), (9, '3', '2');",
                      false)
                  .status,
              0);
    const Run rowsBefore = shellOn(file, rows, false);
    // 20 in a DOUBLE column reads back as 20.0 and NULL as an empty field.
    ASSERT_TRUE(rowsBefore.output.startsWith(QStringLiteral("7|150.5||20.0\n"))) << rowsBefore.output.toStdString();

    const Run adopted = upgrade(file);
    EXPECT_EQ(adopted.status, 0) << adopted.output.toStdString();
    // The adopted file ends at step 1.
    EXPECT_TRUE(adopted.output.endsWith(": step 1\n")) << adopted.output.toStdString();
    EXPECT_EQ(shellOn(file, rows, false).output, rowsBefore.output);
    // Step 1 is the only step recorded as applied.
    EXPECT_EQ(shellOn(file, QByteArray("SELECT group_concat(PASSO) FROM ") + db::AppliedStepsTable + ";", false).output,
              QStringLiteral("1\n"));
    // The pattern matches any name that extends ATIBERA.MDB, so exactly one copy stands beside the
    // file.
    ASSERT_EQ(QDir(dir_.path()).entryList({QStringLiteral("ATIBERA.MDB?*")}), QStringList{"ATIBERA.MDB.bak-0"});
    // The copy holds the same rows as the file before the upgrade.
    EXPECT_EQ(shellOn(dir_.filePath(QStringLiteral("ATIBERA.MDB.bak-0")), rows, false).output, rowsBefore.output);

    // The next run finds it up to date.
    const QByteArray upToDate = bytesOf(file);
    // A second run on the adopted file succeeds and leaves its bytes unchanged.
    const Run again = upgrade(file);
    EXPECT_EQ(again.status, 0) << again.output.toStdString();
    EXPECT_TRUE(bytesOf(file) == upToDate);
}

}  // namespace
}  // namespace vorna::test

// vorna-schema bringing a file up to date, as scripts/run runs it.
#include "ToolsFixture.h"

#include <QDir>
#include <QFile>

namespace vorna::test {
namespace {

class UpgradeToolTest : public ToolsTest {
protected:
    Run upgrade() const
    {
        return run(QStringLiteral(VORNA_SCHEMA_TOOL), {QStringLiteral(VORNA_SOURCE_DIR "/schema/VORNA"), file_});
    }
    QByteArray bytes() const
    {
        QFile f(file_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList besideTheFile() const
    {
        return QDir(dir_.path()).entryList({QStringLiteral("VORNA.MDB?*")}, QDir::Files);
    }
};

TEST_F(UpgradeToolTest, AFileUpToDateIsLeftAloneAndANewerOneRefused)
{
    // SetUp already applied every step, so this run finds nothing to do.
    const QByteArray upToDate = bytes();
    const Run again = upgrade();
    EXPECT_EQ(again.status, 0) << again.output.toStdString();
    EXPECT_TRUE(again.output.endsWith(upToDateLine())) << again.output.toStdString();
    // The file is left byte for byte as it was, and no copy is made.
    EXPECT_TRUE(bytes() == upToDate);
    EXPECT_EQ(besideTheFile(), QStringList());

    // A step of a newer version, which these steps do not have.
    ASSERT_EQ(
        shell(QByteArray("INSERT INTO ") + db::AppliedStepsTable + " VALUES (999); PRAGMA user_version = 999;").status,
        0);
    // The applied steps now hold step 999, beyond the last step in schema/VORNA.
    const QByteArray newer = bytes();
    const Run refused = upgrade();
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.output.contains(QStringLiteral("gravado por uma versão mais nova do programa (passos 999)")))
        << refused.output.toStdString();
    // The refused file is left byte for byte as it was, and no copy sits beside it.
    EXPECT_TRUE(bytes() == newer);
    EXPECT_EQ(besideTheFile(), QStringList());
}

}  // namespace
}  // namespace vorna::test

// A message box never waits for the user with a file held for a run of reads:
// another workstation would be kept from storing until the box is answered.
#include "ControlsTest.h"

#include "platform/database/Database.h"
#include "platform/database/Recordset.h"

#include <sqlite3.h>
#include <QTemporaryDir>
#include <optional>

namespace {

using namespace vorna;

// Notes whether the file was held when the box came up.
struct HoldProbe : dlg::DialogService {
    sqlite3* file = nullptr;
    std::optional<bool> heldAtBox;
    dlg::Answer message(const dlg::MessageRequest&) override
    {
        heldAtBox = sqlite3_get_autocommit(file) == 0;
        return dlg::Answer::Ok;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QWidget*) override { return false; }
    void beep() override {}
};

class MessageBoxWaitTest : public ControlsTest {
protected:
    void TearDown() override
    {
        dlg::setDialogService(&dialogs);
        ControlsTest::TearDown();
    }
};

TEST_F(MessageBoxWaitTest, TheBoxEndsTheSharedReadBeforeItWaits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("VORNA.MDB");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "CREATE TABLE DOCS (CODIGO INTEGER PRIMARY KEY); INSERT INTO DOCS VALUES (1);", nullptr, nullptr,
                 nullptr);
    sqlite3_close(raw);

    db::Database file = db::Database::open(path);
    db::Recordset docs = file.openRecordset("DOCS");
    db::Database::ReadScope reads(file);
    docs.FindFirst(QStringLiteral("CODIGO = 1"));
    ASSERT_EQ(sqlite3_get_autocommit(file.handle()), 0) << "the read is shared";

    HoldProbe probe;
    probe.file = file.handle();
    dlg::setDialogService(&probe);
    dlg::MsgBox(QStringLiteral("AVISO"));
    ASSERT_TRUE(probe.heldAtBox.has_value());
    EXPECT_FALSE(*probe.heldAtBox);
}

}  // namespace

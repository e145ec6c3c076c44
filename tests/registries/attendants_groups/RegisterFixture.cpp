/*
 * Defines the two register descriptions that the window tests run against, together with the
 * fixture helpers that drive a register window and read back its table. attendants() and groups()
 * each return a function-local static, so the Register that a test points reg at stays valid for
 * the whole run. SetUp logs in and shows the main menu before any register window opens. TearDown
 * destroys the windows and delivers deferred deletes before the base fixture tears down.
 * storedNames opens a database connection of its own, as another workstation would.
 */
#include "RegisterFixture.h"

#include "platform/database/Recordset.h"

#include <sqlite3.h>

namespace vorna::test {

const Register& attendants()
{
    // The attendants chain runs from the name box through the target box and the buttons back to
    // Text2. It leaves out the code box and Command3D3.
    static const Register r{"attendants",
                            &windows::Form43,
                            "ATENDE",
                            "XCONPG",
                            "XCONTA",
                            "Atendente Cadastrado com Codigo: ",
                            15,
                            true,
                            {"Text2", "MaskEdBox1", "Command3D1", "Command3D8", "Command3D9", "Command3D6",
                             "Command3D7", "Command3D5", "Text2"}};
    return r;
}

const Register& groups()
{
    // Groups have no target box, so their chain goes straight from Text2 to the buttons, and
    // store() drops any target given for them.
    static const Register r{
        "groups",
        &windows::Form55,
        "GRUPO",
        "CODIGO",
        "NOME",
        "Conta Cadastrada com Codigo: ",
        50,
        false,
        {"Text2", "Command3D9", "Command3D8", "Command3D7", "Command3D6", "Command3D5", "Command3D1", "Text2"}};
    return r;
}

void RegisterFixture::SetUp()
{
    ProgramFixture::SetUp();
    logIn(level::Total, everyRight());
    windows::Form2().Show();
}

void RegisterFixture::TearDown()
{
    ui::destroyAllWindows();
    // Delivers any pending DeferredDelete events, so objects queued for deletion are freed before
    // ProgramFixture::TearDown runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProgramFixture::TearDown();
}

ui::Window& RegisterFixture::open()
{
    ui::Window& w = window();
    w.Show();
    w.activateWindow();
    // Waits for activation so that later key clicks and focus checks reach this window. A timeout
    // only records a failure, and the window is still returned.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
}

long RegisterFixture::store(const QString& name, std::optional<double> target)
{
    Fields fields{{QString::fromLatin1(reg->nameField), Variant(name)}};
    // XMETA is written only when a target is given and the register has one.
    if (target && reg->hasTarget)
        fields.emplace_back(QStringLiteral("XMETA"), Variant(*target));
    // The key is read back from the added row, so callers get whatever number the database
    // assigned.
    return addRow(QString::fromLatin1(reg->table), fields).field(QString::fromLatin1(reg->keyField)).toLong();
}

std::vector<QString> RegisterFixture::storedNames()
{
    db::Database other = db::Database::open(pathOf(QStringLiteral("VORNA.MDB")));
    db::Recordset rs = other.openRecordset(QString::fromLatin1(reg->table));
    std::vector<QString> names;
    // An empty table returns at once instead of calling MoveFirst on no rows.
    if (rs.RecordCount() == 0)
        return names;
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext()) {
        const Variant name = rs.field(QString::fromLatin1(reg->nameField));
        // A null name is listed as "<null>" so that it stays distinct from an empty string in a
        // failed comparison.
        names.push_back(name.isNull() ? QStringLiteral("<null>") : name.toString());
    }
    return names;
}

Variant RegisterFixture::storedField(long key, const char* field)
{
    db::Recordset rs =
        findRow(QString::fromLatin1(reg->table), QString::fromLatin1(reg->keyField) + " = " + QString::number(key));
    EXPECT_FALSE(rs.NoMatch()) << "no row " << key;
    // A missing row records a failure and yields an empty Variant, without reading a field from a
    // failed match.
    return rs.NoMatch() ? Variant() : rs.field(QString::fromLatin1(field));
}

void RegisterFixture::expectLastBox(const QString& text, const QString& title)
{
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.lastBox().text, text);
    EXPECT_EQ(dialogs.lastBox().title, title);
    EXPECT_EQ(dialogs.lastBox().buttons, dlg::Buttons::Ok);
}

}  // namespace vorna::test

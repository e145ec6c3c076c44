/*
 * Saves pictures of the main menu, of the period dialog filled in and of the window that menu0
 * opens, into the folder VORNA_SCREENSHOTS names, and skips itself when that variable is empty. A
 * fixed clock, a fixed user name and fixed row counts make any value the windows show the same on
 * every run.
 */
#include "MenuFixture.h"
#include "support/TestAccess.h"

#include "platform/controls/MaskEdBox.h"
#include "platform/controls/TextBox.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace vorna {
namespace {

// Pictures of the three windows for a person to look at; only when
// VORNA_SCREENSHOTS names a folder.
class Screens : public test::MenuFixture {};

TEST_F(Screens, SavesTheWindowsWhenAsked)
{
    const QString target = qEnvironmentVariable("VORNA_SCREENSHOTS");
    if (target.isEmpty())
        GTEST_SKIP() << "VORNA_SCREENSHOTS not set";
    QDir().mkpath(target);
    // Fixing the time keeps any date or hour the windows display the same from run to run.
    setNow(QDateTime(QDate(2016, 6, 14), QTime(9, 41, 27)));
    state().session.UserDisplayName = QStringLiteral("Joana Prado");

    // The rows are added before the menu opens, so whatever the menu reads from these tables is
    // already there.
    for (int i = 0; i < 1200; ++i)
        addRow("CLIENTES", {{"NOME", QStringLiteral("CLIENTE")}});
    for (int i = 0; i < 45; ++i)
        addRow("DOCUMENTOS", {{"APOLICE", QStringLiteral("1")}});
    showMainMenu();
    // Label1 is filled after the menu appears, so the grab waits up to three seconds for its text
    // rather than capturing it empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controlOf<QLabel>(mainMenu(), "Label1")->text().isEmpty(); }, 3000));
    EXPECT_TRUE(mainMenu().grab().save(target + "/main-menu.png"));

    choose("menuapor");
    // The values are set directly rather than typed, since the picture needs only the content and
    // not the path of the focus.
    periodControl<ui::MaskEdBox>("MaskEdBox1")->setText(QStringLiteral("01/06/2016"));
    periodControl<ui::MaskEdBox>("MaskEdBox2")->setText(QStringLiteral("14/06/2016"));
    periodControl<ui::TextBox>("Text1")->setText(QStringLiteral("1234"));
    EXPECT_TRUE(windows::Form70().grab().save(target + "/period-dialog.png"));
    // Closing the dialog enables the menu again, which choose requires before it triggers menu0.
    QTest::mouseClick(periodControl<QWidget>("Command3D1"), Qt::LeftButton);

    choose("menu0");
    EXPECT_TRUE(windows::Form79().grab().save(target + "/backup-reminder.png"));
}

}  // namespace
}  // namespace vorna

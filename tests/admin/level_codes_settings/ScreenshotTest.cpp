/*
 * Saves PNG pictures of the level-codes window and the settings window into the folder named by
 * VORNA_SCREENSHOTS, and skips when that variable is empty. Each window is opened and put in a
 * typical state, with text typed and the mouse resting on a button, and then grabbed. The
 * level-codes window is unloaded before the settings row is written and the settings window is
 * opened.
 */
#include "AdminFixture.h"
#include "support/TestAccess.h"

#include "admin/Form42.h"
#include "admin/Form53.h"

#include <QDir>

namespace vorna::test {
namespace {

// Pictures of the two windows for a person to look at; only when
// VORNA_SCREENSHOTS names a folder.
using AdminScreens = AdminFixture;

TEST_F(AdminScreens, SavesTheWindowsWhenAsked)
{
    const QString target = qEnvironmentVariable("VORNA_SCREENSHOTS");
    if (target.isEmpty())
        GTEST_SKIP() << "VORNA_SCREENSHOTS not set";
    // mkpath also creates any missing parent folders, so both saves below have a folder to write
    // into.
    QDir().mkpath(target);
    windows::Form2().Hide();

    auto& codes = ui::windowRef<admin::Form53>();
    open(codes);
    typeInto(controlsOf(codes).Text1, "ALPHA");
    QTest::mouseMove(controlsOf(codes).Command3D1, QPoint(3, 3));
    EXPECT_TRUE(codes.grab().save(target + "/level-codes.png"));
    codes.Unload();

    // Only the fields the picture shows are set; EMAIL O and CUSTO S show as the second option
    // button and a ticked Check3.
    setFirstRow("REGISTRO", {{"ENDERECO", Variant("RUA DAS FLORES, 100")},
                             {"UF", Variant("SP")},
                             {"CEP", Variant("11010000")},
                             {"I9", Variant(0.38)},
                             {"I8", Variant(2.38)},
                             {"I3", Variant(7.38)},
                             {"PASSE1", Variant("VASKO")},
                             {"EMAIL", Variant("O")},
                             {"CUSTO", Variant("S")}});
    auto& settings = ui::windowRef<admin::Form42>();
    open(settings);
    QTest::mouseMove(controlsOf(settings).Command3D5, QPoint(3, 3));
    EXPECT_TRUE(settings.grab().save(target + "/settings.png"));
}

}  // namespace
}  // namespace vorna::test

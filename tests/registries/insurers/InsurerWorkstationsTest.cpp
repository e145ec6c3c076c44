// The insurer window beside another workstation: a box left as shown is no
// change, and a refused value is named by the box's caption.
#include "InsurerFixture.h"

#include "common/MessageTexts.h"
#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

namespace vorna {
namespace {

using InsurerWorkstations = test::InsurerFixture;

TEST_F(InsurerWorkstations, ARenameIsStoredOverARateAnotherWorkstationChangedWhileItShowedRounded)
{
    addInsurer(7, "SUL", {{"JUR10", Variant(0.994)}, {"JUR4", Variant(1.5)}});
    open();
    click("Command3D8");
    EXPECT_EQ(text("MaskEdBox1"), ",99");
    test::SecondWorkstation(pathOf("VORNA.MDB")).exec("UPDATE CIAS SET JUR10 = 1.25 WHERE CODIGO = 7");
    type("Text2", "SUL SEGUROS");
    click("Command3D1");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(rt::CStr(insurer(7).field("NOME")), "SUL SEGUROS");
    EXPECT_DOUBLE_EQ(rt::CDbl(insurer(7).field("JUR10")), 1.25);
    EXPECT_DOUBLE_EQ(rt::CDbl(insurer(7).field("JUR4")), 1.5);
}

// "abc" in MaskEdBox1 is refused with the box's caption "Juros 10ª" in the message. The row keeps
// SUL, and the window keeps the record and both typed texts for another try.
TEST_F(InsurerWorkstations, ARefusedRateIsNamedByItsCaptionAndTheTypedValuesStay)
{
    addInsurer(7, "SUL");
    open();
    click("Command3D8");
    type("Text2", "SUL SEGUROS");
    type("MaskEdBox1", "abc");
    dialogs.expectOk(msg::ValueNotAccepted + QStringLiteral("Juros 10ª: 13"));
    click("Command3D1");
    EXPECT_EQ(rt::CStr(insurer(7).field("NOME")), "SUL");
    EXPECT_TRUE(shown());
    EXPECT_EQ(text("Text2"), "SUL SEGUROS");
    EXPECT_EQ(text("MaskEdBox1"), "abc");
}

}  // namespace
}  // namespace vorna

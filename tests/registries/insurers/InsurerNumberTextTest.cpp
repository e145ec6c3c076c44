#include "InsurerFixture.h"

#include "common/MessageTexts.h"
#include "common/RecordWindowPatternFields.h"
#include "platform/runtime/Runtime.h"

namespace vorna {
namespace {

using InsurerNumberText = test::InsurerFixture;

// The rate and target boxes take any key. A point that groups no thousands
// ("0.500" typed for half a percent) must not be read a thousand times too
// large: the save is refused and nothing is stored, the box keeping the text.
TEST_F(InsurerNumberText, APointThatGroupsNoThousandsIsRefusedAndNothingIsStored)
{
    const struct {
        const char* box;
        const char* typed;
    } cases[] = {{"MaskEdBox10", "0.500"}, {"MaskEdBox4", "0.500"}, {"MaskEdBox11", "1234.567"}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        dialogs.clear();
        type("Text1", "6");
        type("Text2", "BETA");
        type(c.box, c.typed);
        dialogs.expectOk();
        click("Command3D1");
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(dialogs.box(0).text.startsWith(msg::ValueNotAccepted)) << dialogs.box(0).text.toStdString();
        EXPECT_EQ(rowCount("CIAS"), 0);
        EXPECT_EQ(text(c.box), c.typed);
        record::clearBox(control(c.box));
    }
    // Read as the settings write them, the same amounts are stored.
    dialogs.clear();
    type("Text1", "6");
    type("MaskEdBox10", "0,500");
    type("MaskEdBox4", "0,5");
    type("MaskEdBox11", "1.234.567");
    click("Command3D1");
    EXPECT_TRUE(dialogs.boxes.empty());
    db::Recordset rs = insurer(6);
    EXPECT_EQ(rt::CDbl(rs.field("CHEIA")), 0.5);
    EXPECT_EQ(rt::CDbl(rs.field("JUR4")), 0.5);
    EXPECT_EQ(rt::CDbl(rs.field("META")), 1234567.0);
}

}  // namespace
}  // namespace vorna

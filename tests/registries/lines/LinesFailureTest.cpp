/*
 * Checks how the lines-of-business window reports a save that fails and what it leaves behind. The
 * tests cover a duplicate code, a commission that is not a number, and a write that meets another
 * workstation. Each one raises a box with the expected text. The tests then read RAMOS back to
 * prove nothing was stored, and read the boxes to see what stays typed for the next try.
 */
#include "LinesFixture.h"

#include "common/MessageTexts.h"

#include "platform/runtime/Runtime.h"

namespace vorna {
namespace {

using LinesFailure = test::LinesFixture;

// Full text of the box raised when a save meets an existing code, shared by both duplicate tests.
const QString DuplicateBox = QStringLiteral("CODIGO JÁ EXISTENTE, TENTE NOVAMENTE!: 3022");

// An addition refused as a duplicate still empties and focuses the code box, as a successful one
// does, keeps the other boxes and shows no record. The box has an empty title.
TEST_F(LinesFailure, ADuplicateCodeOnAdditionStoresNothingAndKeepsTheOtherBoxes)
{
    addLine(10, "VIDA", {1.0});
    open();
    type("Text1", "10");
    type("Text2", "OUTRA");
    type(commission(1), "3");
    dialogs.expectOk(DuplicateBox);
    click("Command3D1");
    EXPECT_EQ(dialogs.lastBox().title, "");
    EXPECT_EQ(rowCount("RAMOS"), 1);
    EXPECT_EQ(rt::CStr(line(10).field("NOME")), "VIDA");
    EXPECT_DOUBLE_EQ(rt::CDbl(line(10).field("COM1")), 1.0);
    EXPECT_EQ(text("Text1"), "");
    EXPECT_EQ(focusName(), "Text1");
    EXPECT_EQ(text("Text2"), "OUTRA");
    EXPECT_EQ(text(commission(1)), "3");
    EXPECT_FALSE(shown());

    // Nothing of the refused row is left pending: another code stores it once.
    type("Text1", "11");
    click("Command3D1");
    EXPECT_EQ(rowCount("RAMOS"), 2);
    EXPECT_EQ(rt::CStr(line(11).field("NOME")), "OUTRA");
    EXPECT_EQ(rt::CStr(line(10).field("NOME")), "VIDA");
}

// For a shown line, the duplicate refusal keeps the record shown and both typed boxes, and neither
// stored row changes.
TEST_F(LinesFailure, AShownLineGivenAnotherLinesCodeIsNotStoredAndKeepsWhatWasTyped)
{
    addLine(10, "VIDA");
    addLine(11, "SAUDE");
    open();
    click("Command3D8");
    type("Text1", "11");
    type("Text2", "VIDA NOVA");
    dialogs.expectOk(DuplicateBox);
    click("Command3D1");
    EXPECT_EQ(rt::CStr(line(10).field("NOME")), "VIDA");
    EXPECT_EQ(rt::CStr(line(11).field("NOME")), "SAUDE");
    EXPECT_EQ(rowCount("RAMOS"), 2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text("Text1"), "11");
    EXPECT_EQ(text("Text2"), "VIDA NOVA");
}

// Unlike the duplicate refusal, this one keeps the code box too, so the whole entry can be
// corrected and saved again.
TEST_F(LinesFailure, ACommissionThatIsNotANumberIsReportedAndNothingStored)
{
    open();
    type("Text1", "12");
    type("Text2", "AUTO");
    type(commission(5), "abc");
    // Named by its cause, not as a lock.
    dialogs.expectOk(msg::ValueNotAccepted + "Comissão 5ª: 13");
    click("Command3D1");
    EXPECT_EQ(dialogs.lastBox().title, "");
    EXPECT_EQ(rowCount("RAMOS"), 0);
    EXPECT_EQ(text("Text1"), "12");
    EXPECT_EQ(text(commission(5)), "abc");
}

struct LockedCase {
    const char* name;
    bool alteration;
};

class LinesLocked : public test::LinesFixture, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(LinesLocked, AWriteMeetingAnotherWorkstationsLockIsReportedAndNothingStored)
{
    addLine(10, "VIDA", {1.0});
    open();
    if (GetParam().alteration)
        click("Command3D8");
    else
        type("Text1", "20");
    type("Text2", "NOVO NOME");
    type(commission(1), "9");
    {
        // The other workstation's writing lasts only for this block, so it has ended before RAMOS
        // is read back.
        test::SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        dialogs.expectOk("REGISTRO BLOQUEADO, TENTE NOVAMENTE!: 3260");
        click("Command3D1");
    }
    EXPECT_EQ(rowCount("RAMOS"), 1);
    EXPECT_EQ(rt::CStr(line(10).field("NOME")), "VIDA");
    EXPECT_DOUBLE_EQ(rt::CDbl(line(10).field("COM1")), 1.0);
    // What was typed stays for the next try, the line still shown when it was.
    EXPECT_EQ(shown(), GetParam().alteration);
    EXPECT_EQ(text("Text1"), GetParam().alteration ? "10" : "20");
    EXPECT_EQ(text("Text2"), "NOVO NOME");
    EXPECT_EQ(text(commission(1)), "9");
}

INSTANTIATE_TEST_SUITE_P(Writes, LinesLocked,
                         ::testing::Values(LockedCase{"Addition", false}, LockedCase{"Alteration", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorna

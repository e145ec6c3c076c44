#include "InsurerFixture.h"

#include "common/MessageTexts.h"
#include "platform/runtime/Runtime.h"

namespace vorna {
namespace {

using InsurerFailure = test::InsurerFixture;

// The write-failure box: its text by cause, then the number, no title; not the
// box of a failure no handler takes ("<number> - <text>").
void expectWriteFailureBox(const test::ShownBox& box, int number)
{
    EXPECT_TRUE(box.text.endsWith(": " + QString::number(number))) << box.text.toStdString();
    EXPECT_FALSE(box.text.startsWith(QString::number(number) + " - ")) << box.text.toStdString();
    EXPECT_EQ(box.title, "");
}

// A refused write shows the write-failure box, nothing is stored, and the
// window keeps what was typed so the user can correct it.
struct RefusedAddition {
    const char* name;
    const char* box;
    const char* typed;
    int number;
};

class InsurerRefusedAddition : public test::InsurerFixture, public ::testing::WithParamInterface<RefusedAddition> {};

TEST_P(InsurerRefusedAddition, ShowsTheNumberStoresNothingAndKeepsTheBoxes)
{
    addInsurer(5, "ALFA");
    open();
    type("Text1", "6");
    type("Text2", "BETA");
    type(GetParam().box, GetParam().typed);
    dialogs.expectOk();
    click("Command3D1");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    expectWriteFailureBox(dialogs.box(0), GetParam().number);
    // The lines-of-business window's words, the cause named.
    EXPECT_TRUE(dialogs.box(0).text.startsWith(GetParam().number == 3022 ? msg::DuplicateCode : msg::ValueNotAccepted))
        << dialogs.box(0).text.toStdString();
    EXPECT_EQ(rowCount("CIAS"), 1);
    EXPECT_EQ(rt::CStr(insurer(5).field("NOME")), "ALFA");
    EXPECT_EQ(text("Text2"), "BETA");
    EXPECT_EQ(text(GetParam().box), GetParam().typed);
    EXPECT_FALSE(shown());

    // Corrected, the same boxes are stored.
    dialogs.clear();
    type("Text1", "6");
    type("MaskEdBox4", "1");
    type("MaskEdBox11", "1");
    click("Command3D1");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(rt::CStr(insurer(6).field("NOME")), "BETA");
}

INSTANTIATE_TEST_SUITE_P(Cases, InsurerRefusedAddition,
                         ::testing::Values(RefusedAddition{"RateNotANumber", "MaskEdBox4", "doze", 13},
                                           RefusedAddition{"TargetNotANumber", "MaskEdBox11", "mil", 13},
                                           RefusedAddition{"CodeAlreadyUsed", "Text1", "5", 3022},
                                           // The key numbers itself when given nothing; a blank code must not.
                                           RefusedAddition{"CodeBlank", "Text1", "", 13}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InsurerFailure, ARowLockedByAnotherWorkstationIsNotWrittenUntilTheLockGoes)
{
    addInsurer(5, "ALFA");
    open();
    click("Command3D8");
    type("Text2", "ALFA NOVA");
    {
        test::SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        dialogs.expectOk().expectOk();
        click("Command3D1");
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        expectWriteFailureBox(dialogs.box(0), err::RecordLocked);

        click("Command3D2");
        type("Text1", "6");
        type("Text2", "BETA");
        click("Command3D1");  // an addition meets the same lock
        ASSERT_EQ(dialogs.boxes.size(), 2u);
        expectWriteFailureBox(dialogs.box(1), err::RecordLocked);
    }
    EXPECT_EQ(rowCount("CIAS"), 1);
    EXPECT_EQ(rt::CStr(insurer(5).field("NOME")), "ALFA");

    // The lock gone, the same boxes are stored.
    click("Command3D1");
    EXPECT_EQ(rowCount("CIAS"), 2);
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

TEST_F(InsurerFailure, AShownInsurerThatCannotBeSavedStaysShown)
{
    addInsurer(5, "ALFA");
    open();
    click("Command3D8");
    type("MaskEdBox5", "x");
    dialogs.expectOk();
    click("Command3D1");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    expectWriteFailureBox(dialogs.box(0), err::TypeMismatch);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(insurer(5).field("JUR5").isNull());

    type("MaskEdBox5", "2,5");
    click("Command3D1");
    EXPECT_DOUBLE_EQ(rt::CDbl(insurer(5).field("JUR5")), 2.5);
    EXPECT_FALSE(shown());
}

// A write the database refuses (here a rule of the file, as a trigger) on each
// of the window's writes: the box gives the engine's text and number, the table
// is unchanged, and the window keeps its state; the rule gone, the same click stores.
enum class Write { Addition, Alteration, Deletion };

class InsurerRefusedWrite : public test::InsurerFixture, public ::testing::WithParamInterface<Write> {};

TEST_P(InsurerRefusedWrite, TellsTheEnginesTextAndNumberAndStoresNothing)
{
    const Write write = GetParam();
    static const char* const statement[] = {"INSERT", "UPDATE", "DELETE"};
    addInsurer(5, "ALFA");
    {
        test::SecondWorkstation other(pathOf("VORNA.MDB"));
        other.exec(QStringLiteral("CREATE TRIGGER RECUSA BEFORE %1 ON CIAS BEGIN SELECT RAISE(ABORT, 'RECUSADO'); END")
                       .arg(QLatin1String(statement[int(write)]))
                       .toUtf8()
                       .constData());
    }
    open();
    if (write == Write::Addition) {
        type("Text1", "6");
        type("Text2", "BETA");
    } else {
        click("Command3D8");
        if (write == Write::Alteration)
            type("Text2", "ALFA NOVA");
    }
    const char* button = write == Write::Deletion ? "Command3D3" : "Command3D1";
    if (write == Write::Deletion)
        dialogs.expectYes(msg::ConfirmDeletion);
    // The lines-of-business window's words for any other refusal.
    dialogs.expectOk(msg::withNumber(msg::RecordLocked, 3317));
    click(button);

    dialogs.verifyAllTaken();
    EXPECT_EQ(dialogs.boxes.back().title, "");
    EXPECT_EQ(rowCount("CIAS"), 1);
    EXPECT_EQ(rt::CStr(insurer(5).field("NOME")), "ALFA");
    EXPECT_EQ(shown(), write != Write::Addition);
    EXPECT_EQ(text("Text2"), write == Write::Addition ? "BETA" : write == Write::Alteration ? "ALFA NOVA" : "ALFA");

    test::SecondWorkstation(pathOf("VORNA.MDB")).exec("DROP TRIGGER RECUSA");
    dialogs.clear();
    if (write == Write::Deletion)
        dialogs.expectYes(msg::ConfirmDeletion);
    click(button);
    dialogs.verifyAllTaken();
    EXPECT_EQ(dialogs.boxes.size(), write == Write::Deletion ? 1u : 0u);
    EXPECT_EQ(rowCount("CIAS"), write == Write::Addition ? 2 : write == Write::Alteration ? 1 : 0);
    if (write == Write::Alteration) {
        EXPECT_EQ(rt::CStr(insurer(5).field("NOME")), "ALFA NOVA");
    }
    EXPECT_FALSE(shown());
}

std::string writeName(const ::testing::TestParamInfo<Write>& info)
{
    static const char* const names[] = {"Addition", "Alteration", "Deletion"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Writes, InsurerRefusedWrite,
                         ::testing::Values(Write::Addition, Write::Alteration, Write::Deletion), writeName);

}  // namespace
}  // namespace vorna

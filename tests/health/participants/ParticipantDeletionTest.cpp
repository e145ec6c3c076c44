/*
 * Tests deleting a participant from its window. Command3D3 opens the password panel Frame3D6 in
 * place of Frame3D2; leaving Text29 checks the password against the fixture's "Apagar", and a Yes
 * to the confirmation deletes the shown participant with one audit row. Blanks around the password
 * are ignored, an empty or blank entry just closes the panel, and a wrong one is refused with a
 * message. A missing ECC right or a second-level login stops the deletion before the panel opens.
 */
#include "ParticipantFixture.h"

#include "platform/runtime/Runtime.h"

namespace vorna {
namespace {

using namespace test;
using ParticipantDeletionTest = ParticipantFixture;

// Types into the password box and leaves it.
void enterPassword(ui::TextBox* box, ui::TextBox* next, const QString& password)
{
    type(box, password);
    // Moving focus to another box makes Text29 handle its leave, which is where the password is
    // checked.
    next->setFocus(Qt::TabFocusReason);
}

TEST_F(ParticipantDeletionTest, TheRightPasswordAndYesDeleteOnlyTheShownParticipant)
{
    const int holder = addHolder("JOAO");
    const int dependant = addDependant("MARIA", holder);
    const int other = addDependant("PEDRO", holder);
    addRow("PROCEDE", {{"NOME", "JOAO"}, {"CODVIDASAU", QString::number(holder)}});
    open();
    showByCode(dependant);
    // The holder look-up moves the recordset onto the holder first.
    type(box("Text44"), QString::number(holder));
    leave(box("Text44"));

    click(button("Command3D3"));
    EXPECT_TRUE(control("Frame3D6")->isVisible());
    EXPECT_FALSE(control("Frame3D2")->isVisible());
    EXPECT_EQ(focused(), box("Text29"));
    dialogs.expectYes(msg::ConfirmDeletion);
    // Blanks on both sides of the right password are accepted.
    enterPassword(box("Text29"), box("Text2"), "  Apagar ");
    EXPECT_FALSE(control("Frame3D6")->isVisible());
    EXPECT_TRUE(control("Frame3D2")->isVisible());
    // Only the dependant goes, even though the holder look-up had last loaded the holder.
    EXPECT_TRUE(participant(dependant).NoMatch());
    EXPECT_FALSE(participant(holder).NoMatch());
    ASSERT_EQ(auditRows().size(), 1u);
    EXPECT_EQ(rt::CLng(auditRows()[0].code), dependant);
    EXPECT_EQ(auditRows()[0].name, "MARIA");
    // The audit row names the deleted dependant, not the holder.
    EXPECT_EQ(auditRows()[0].remarks, "EXCLUSAO DE PARTICIPANTE");
    EXPECT_FALSE(shown());
    EXPECT_EQ(text(box("Text2")), "");
    // Afterwards the window is emptied and focus returns to Text1.
    EXPECT_EQ(focused(), box("Text1"));

    // A holder goes alone: its dependants and events stay.
    showByCode(holder);
    click(button("Command3D3"));
    dialogs.expectYes(msg::ConfirmDeletion);
    enterPassword(box("Text29"), box("Text2"), "Apagar");
    EXPECT_TRUE(participant(holder).NoMatch());
    // The remaining dependant still points at the deleted holder's code, and the holder's event in
    // PROCEDE stays.
    EXPECT_EQ(rt::CStr(stored(other, "CODTIT")), QString::number(holder));
    EXPECT_EQ(rowCount("PROCEDE"), 1);
    EXPECT_EQ(auditRows().size(), 2u);
}

// A password entry and whether it must be refused with WrongPassword; an entry that is not refused
// is a blank one, which closes the panel without any box.
struct PasswordCase {
    const char* typed;
    bool refused;
};

class PasswordTest : public ParticipantDeletionTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordTest, AnEmptyOrWrongPasswordDeletesNothing)
{
    const int code = addHolder("JOAO");
    open();
    showByCode(code);
    click(button("Command3D3"));
    if (GetParam().refused)
        dialogs.expectOk(WrongPassword);
    enterPassword(box("Text29"), box("Text2"), GetParam().typed);
    if (GetParam().refused) {
        // The refusal box has no title.
        EXPECT_EQ(dialogs.lastBox().title, "");
    }
    EXPECT_FALSE(control("Frame3D6")->isVisible());
    EXPECT_TRUE(control("Frame3D2")->isVisible());
    EXPECT_FALSE(participant(code).NoMatch());
    EXPECT_TRUE(auditRows().empty());
    EXPECT_TRUE(shown());
}

// Matching is exact and case-sensitive, so "apagar" and "Apagar1" are both refused.
INSTANTIATE_TEST_SUITE_P(Passwords, PasswordTest,
                         ::testing::Values(PasswordCase{"", false}, PasswordCase{"   ", false},
                                           PasswordCase{"apagar", true}, PasswordCase{"Apagar1", true}));

TEST_F(ParticipantDeletionTest, NoEmptiesTheWindowAndDeletesNothing)
{
    const int code = addHolder("JOAO");
    open();
    showByCode(code);
    click(button("Command3D3"));
    // Answering No still empties the window, but nothing is deleted or audited.
    dialogs.expectNo(msg::ConfirmDeletion);
    enterPassword(box("Text29"), box("Text2"), "Apagar");
    EXPECT_FALSE(participant(code).NoMatch());
    EXPECT_TRUE(auditRows().empty());
    EXPECT_FALSE(shown());
    EXPECT_EQ(text(box("Text2")), "");
}

// One right entry used to let every later deletion through unasked.
TEST_F(ParticipantDeletionTest, EachOpeningAsksForThePasswordAnew)
{
    const int first = addHolder("JOAO");
    const int second = addHolder("PEDRO");
    open();
    showByCode(first);
    click(button("Command3D3"));
    dialogs.expectNo(msg::ConfirmDeletion);
    enterPassword(box("Text29"), box("Text2"), "Apagar");
    showByCode(second);
    click(button("Command3D3"));
    // The second opening shows an empty password box, and leaving it without typing deletes
    // nothing.
    EXPECT_EQ(text(box("Text29")), "");
    box("Text2")->setFocus(Qt::TabFocusReason);  // left without typing
    EXPECT_FALSE(participant(second).NoMatch());
    EXPECT_TRUE(shown());
}

TEST_F(ParticipantDeletionTest, AParticipantDeletedMeanwhileIsReportedAndNothingElseGoes)
{
    const int code = addHolder("JOAO");
    addHolder("PEDRO");
    open();
    showByCode(code);
    // Deleted straight from the table after the window showed it, so the confirmed deletion finds
    // no row and reports NotFound.
    participant(code).Delete();
    click(button("Command3D3"));
    dialogs.expectYes(msg::ConfirmDeletion).expectOk(NotFound);
    enterPassword(box("Text29"), box("Text2"), "Apagar");
    // Only PEDRO remains; no other participant is deleted in its place.
    EXPECT_EQ(rowCount("VIDASAU"), 1);
    EXPECT_TRUE(auditRows().empty());
}

// A login level, whether the ECC right is granted beside ICC and ACC, and the box the delete
// button must raise.
struct DeletionRefusal {
    const char* what;
    QString level;
    bool withEcc;
    QString message;
};

class DeletionRefusalTest : public ParticipantDeletionTest, public ::testing::WithParamInterface<DeletionRefusal> {};

TEST_P(DeletionRefusalTest, TheRightIsTestedBeforeTheLevel)
{
    const DeletionRefusal& c = GetParam();
    const int code = addHolder("JOAO");
    std::vector<Right> rights{Right::ICC, Right::ACC};
    if (c.withEcc)
        rights.push_back(Right::ECC);
    logIn(c.level, rights);
    open();
    showByCode(code);
    dialogs.expectOk(c.message);
    click(button("Command3D3"));
    EXPECT_FALSE(control("Frame3D6")->isVisible());
    EXPECT_FALSE(participant(code).NoMatch());
}

// Without ECC both levels get NoAccessToModule, so the right is tested first; only with ECC does
// the second level get OnlyConsultation.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DeletionRefusalTest,
    ::testing::Values(DeletionRefusal{"no ECC", level::Total, false, msg::NoAccessToModule},
                      DeletionRefusal{"no ECC, second level", level::Medium, false, msg::NoAccessToModule},
                      DeletionRefusal{"second level", level::Medium, true, msg::OnlyConsultation}));

}  // namespace
}  // namespace vorna

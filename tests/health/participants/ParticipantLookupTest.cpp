/*
 * Covers the window's look-ups: the holder search into List3 and the pick from it, the hand-filled
 * List1, the holder by code in Text44, the stipulant found from the policy in Text42, the CPF
 * duplicate check in Text17, and the participant by code in Text1. Each test stores rows with the
 * add helpers before open(), then types or pastes into a box and leaves it. Every expected message
 * is queued with dialogs.expectOk before the action that raises it. Pasting with setText skips the
 * per-key filters, so apostrophes and pattern characters can reach the look-ups.
 */
#include "ParticipantFixture.h"

#include "platform/runtime/Runtime.h"

namespace vorna {
namespace {

using namespace test;
using ParticipantLookupTest = ParticipantFixture;

// ---- the holder search and pick ---------------------------------------------------------

TEST_F(ParticipantLookupTest, HolderSearchListsHoldersOnlyAndAddsToTheList)
{
    // Three holders share "SILVA" or "SOUZA"; the dependant MARIA SILVA must never be listed.
    addHolder("JOAO SILVA");
    addHolder("ana silva");
    const int holder = addHolder("PEDRO SOUZA");
    addDependant("MARIA SILVA", holder);
    open();
    type(box("Text36"), "Silva");
    click(button("Command3D21"));
    EXPECT_TRUE(listBox("List3")->isVisible());
    // The search matches any part of the name regardless of case and lists holders ignoring case,
    // so "ana silva" comes before "JOAO SILVA".
    EXPECT_EQ(items(listBox("List3")), (QStringList{"ana silva", "JOAO SILVA"}));
    type(box("Text36"), "SOUZA");
    click(button("Command3D21"));
    // A second search adds to the list and keeps the earlier rows.
    EXPECT_EQ(items(listBox("List3")), (QStringList{"ana silva", "JOAO SILVA", "PEDRO SOUZA"}));

    type(box("Text36"), "NINGUEM");
    dialogs.expectOk("TITULAR NÃO ENCONTRADO");
    click(button("Command3D21"));
    // A search with no match hides the list but keeps its three rows.
    EXPECT_FALSE(listBox("List3")->isVisible());
    EXPECT_EQ(listBox("List3")->ListCount(), 3);

    type(box("Text36"), "  ");
    // A name of blanks only counts as no name at all.
    dialogs.expectOk("DIGITE PELO MENOS ALGUM PEDAÇO DO NOME");
    click(button("Command3D21"));
}

TEST_F(ParticipantLookupTest, APickCopiesTheHolderPickedAmongNamesakes)
{
    // A dependant stored first under the same name used to be copied as holder.
    const int first = addHolder("ZE");
    // The dependant JOAO is stored before the holder JOAO and carries an e-mail, so copying the
    // wrong row would show "dep@x".
    addDependant("JOAO", first, {{"EMAIL", "dep@x"}});
    const int holder =
        addHolder("JOAO", {{"CARTAO", "H1"}, {"ENDERECO", "RUA A"}, {"UF", "RJ"}, {"EMAIL", Variant::null()}});
    const int shownCode = addHolder("SHOWN");
    open();
    showByCode(shownCode);
    // A participant is shown and marked as dependant, and an e-mail is typed, before the holder is
    // picked.
    choose(list("Combo4"), "Dependente");
    leave(list("Combo4"));
    type(box("Text16"), "mine@x");
    type(box("Text36"), "JOAO");
    click(button("Command3D21"));
    // One row only: the namesake dependant is left out.
    ASSERT_EQ(listBox("List3")->ListCount(), 1);
    pickRow(listBox("List3"), 0);
    EXPECT_EQ(text(box("Text44")), QString::number(holder));
    EXPECT_EQ(text(box("Text45")), "H1");
    EXPECT_EQ(text(box("Text4")), "RUA A");
    EXPECT_EQ(list("Combo3")->Text(), "RJ");
    EXPECT_EQ(text(box("Text16")), "mine@x");  // Null e-mail not copied
    EXPECT_FALSE(listBox("List3")->isVisible());
    // After the pick the list is hidden and emptied.
    EXPECT_EQ(listBox("List3")->ListCount(), 0);
    // Back on the shown participant: "Próximo" goes on from it.
    dialogs.expectOk(msg::NoRecords);
    // SHOWN is the last row stored, so "Próximo" from it reports NoRecords and Text1 still holds
    // its code, which shows the pick did not move the shown record.
    click(button("Command3D6"));
    EXPECT_EQ(text(box("Text1")), QString::number(shownCode));
}

TEST_F(ParticipantLookupTest, APickedHolderNoLongerStoredIsReported)
{
    const int holder = addHolder("JOAO");
    open();
    type(box("Text36"), "JOAO");
    click(button("Command3D21"));
    // The row is deleted between the search and the pick.
    participant(holder).Delete();
    dialogs.expectOk(NotFound);
    pickRow(listBox("List3"), 0);
    // The failed pick leaves the holder code empty and the typed name as it was.
    EXPECT_EQ(text(box("Text44")), "");
    EXPECT_EQ(text(box("Text36")), "JOAO");
}

// Nothing in the window fills this list; a program that did would get the
// participant of the line copied in as the holder.
TEST_F(ParticipantLookupTest, TheListNothingFillsCopiesTheParticipantOfItsLine)
{
    addHolder("JOAO", {{"CARTAO", "X"}});
    const int holder = addHolder("JOAO", {{"CARTAO", "H1"}});
    open();
    ui::ListBox* names = listBox("List1");
    // The item data holds the second JOAO's code; the first JOAO, with card X, must not be copied,
    // so the pick goes by the line's data and not by its text.
    names->setItemData(names->AddItem("JOAO"), holder);
    names->setVisible(true);
    pickRow(names, 0);
    EXPECT_EQ(text(box("Text44")), QString::number(holder));
    EXPECT_EQ(text(box("Text45")), "H1");
    EXPECT_FALSE(names->isVisible());
    EXPECT_EQ(names->ListCount(), 0);
}

// ---- the holder by code -----------------------------------------------------------------

TEST_F(ParticipantLookupTest, HolderByCode)
{
    const int holder = addHolder("JOAO", {{"CARTAO", "H1"}, {"CIDADE", "SANTOS"}});
    const int dependant = addDependant("MARIA", holder);
    const int noStatus = addParticipant("SEM STATUS", {{"CARTAO", "S1"}});
    open();
    type(box("Text44"), QString::number(holder));
    leave(box("Text44"));
    EXPECT_EQ(text(box("Text36")), "JOAO");
    EXPECT_EQ(text(box("Text5")), "SANTOS");

    // A dependant's code is refused with the Attention title, and the holder name shown before
    // stays.
    type(box("Text44"), QString::number(dependant));
    dialogs.expectOk("PARTICIPANTE REFERENCIADO NÃO É TITULAR!");
    leave(box("Text44"));
    EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttention);
    EXPECT_EQ(text(box("Text36")), "JOAO");

    // A participant with no SITUACAO stored is accepted as holder.
    type(box("Text44"), QString::number(noStatus));
    leave(box("Text44"));
    EXPECT_EQ(text(box("Text36")), "SEM STATUS");

    // Both an unknown code and a pasted code with an apostrophe report the same not-found message.
    for (const char* code : {"999", "1'"}) {
        box("Text44")->setText(code);  // pasted
        dialogs.expectOk("TITULAR NÃO ENCONTRADO");
        leave(box("Text44"));
    }
}

// ---- the stipulant by policy --------------------------------------------------------------

TEST_F(ParticipantLookupTest, PolicyBoxFillsTheStipulantOfTheFirstDocumentHoldingTheNumber)
{
    addDocument(10, "123-456", "ALVORADA LTDA");
    addDocument(11, "99*9", "ESTRELA SA");
    open();
    type(box("Text42"), "456");
    // "456" is found inside "123-456": the policy matches any part of the document number.
    leave(box("Text42"));
    EXPECT_EQ(text(box("Text34")), "ALVORADA LTDA");
    EXPECT_EQ(text(box("Text42")), "456");

    // Pattern characters and apostrophes are matched as themselves.
    box("Text42")->setText("9*9");
    leave(box("Text42"));
    EXPECT_EQ(text(box("Text34")), "ESTRELA SA");
    // As a pattern "1*6" would match "123-456"; it must find nothing, and the stipulant from the
    // last match stays.
    for (const char* typed : {"1*6", "O'B", "[1"}) {
        box("Text42")->setText(typed);
        dialogs.expectOk("APÓLICE NÃO ENCONTRADA!");
        leave(box("Text42"));
    }
    EXPECT_EQ(text(box("Text34")), "ESTRELA SA");
}

// ---- the CPF check ------------------------------------------------------------------------

TEST_F(ParticipantLookupTest, AnotherParticipantsCpfEmptiesTheWindow)
{
    const int other = addHolder("OUTRO", {{"CPF", "123"}});
    open();
    fillHolder("NOVO", "1");
    type(box("Text17"), "123");
    // The message carries the other participant's code.
    dialogs.expectOk("JÁ EXISTE UM PARTICIPANTE COM ESTE CPF E SEU CÓDIGO É: " + QString::number(other));
    leave(box("Text17"));
    EXPECT_EQ(text(box("Text2")), "");
    // After the message the window is emptied and nothing is shown.
    EXPECT_FALSE(shown());
}

TEST_F(ParticipantLookupTest, TheShownParticipantsOwnCpfIsNoDuplicate)
{
    const int code = addHolder("JOAO", {{"CPF", "123"}});
    open();
    showByCode(code);
    box("Text17")->setFocus(Qt::TabFocusReason);
    // Leaving the box with the shown participant's own CPF raises nothing.
    leave(box("Text17"));
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(box("Text2")), "JOAO");
    type(box("Text2"), "JOAO B");
    click(button("Command3D1"));
    // Saving alters the shown row: still one row, with the new name.
    EXPECT_EQ(rowCount("VIDASAU"), 1);
    EXPECT_EQ(rt::CStr(stored(code, "NOME")), "JOAO B");
}

TEST_F(ParticipantLookupTest, CpfPatternCharactersAreLiteral)
{
    addHolder("A", {{"CPF", "12345"}});
    open();
    for (const char* typed : {"1*", "1234?", "O'B", "[1"}) {
        box("Text17")->setText(typed);  // pasted
        leave(box("Text17"));
    }
    // No box at all: none of these pasted texts matches "12345", and none causes an error.
    EXPECT_TRUE(dialogs.boxes.empty());
}

// ---- the participant by code --------------------------------------------------------------

TEST_F(ParticipantLookupTest, CodeBox)
{
    const int code = addHolder("JOAO");
    open();
    showByCode(code);
    type(box("Text2"), "CHANGED");
    // Showing the same code again discards the typed change.
    showByCode(code);
    EXPECT_EQ(text(box("Text2")), "JOAO");
    for (const char* typed : {"77", "1'"}) {
        box("Text1")->setText(typed);
        dialogs.expectOk(NotFound);
        leave(box("Text1"));
        // An unknown code reports NotFound and leaves nothing shown, while the boxes keep the
        // earlier participant's values.
        EXPECT_FALSE(shown());
        EXPECT_EQ(text(box("Text2")), "JOAO");
    }
}

}  // namespace
}  // namespace vorna

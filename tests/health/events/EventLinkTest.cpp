/*
 * Drives the event window through its participant search and pick. Text in Text2 plus a click on
 * Command3D21 fills the names list. Picking a row copies that participant, and the document of its
 * policy, into the event's boxes, and Command3D1 saves. Each test seeds participants, documents or
 * events through the fixture, then calls open() before touching the window. Any message box a
 * click raises must be queued on dialogs before that click. The last link test writes the stored
 * event from a second connection between showing and saving, to see which columns the save keeps.
 */
#include "EventFixture.h"

#include "common/MessageTexts.h"
#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

namespace vorna {
namespace {

using test::click;
using test::type;
using EventLink = test::EventFixture;

// The text expected when a picked participant's policy matches no document; it is compared with
// the whole message box text.
const QString PolicyMissing =
    QStringLiteral("APÓLICE NÃO ENCONTRADA! REVEJA O CADASTRAMENTO DA APÓLICE E DO PARTICIPANTE!");

// Searches never clear the list: after the second search it holds three lines, the earlier two
// kept, and even a failed search leaves them there.
TEST_F(EventLink, TheSearchListsHoldersAndDependantsAndKeepsEarlierLines)
{
    addParticipant("ANA SILVA");
    addParticipant("JOSE SILVA", {{"SITUACAO", "Titular"}});
    addParticipant("PEDRO COSTA");
    open();

    // Two spaces count as nothing typed: the search refuses them with its message, and the list is
    // never shown.
    type(box("Text2"), "  ");
    dialogs.expectOk("DIGITE PELO MENOS ALGUM PEDAÇO DO NOME");
    click(button("Command3D21"));
    EXPECT_FALSE(names()->isVisible());

    // SILVA matches inside the names, so ANA SILVA and the holder JOSE SILVA both list, and PEDRO
    // COSTA does not.
    type(box("Text2"), "SILVA");
    click(button("Command3D21"));
    EXPECT_TRUE(names()->isVisible());
    EXPECT_EQ(test::items(names()), (QStringList{"ANA SILVA", "JOSE SILVA"}));
    type(box("Text2"), "ANA");
    click(button("Command3D21"));
    EXPECT_EQ(test::items(names()), (QStringList{"ANA SILVA", "ANA SILVA", "JOSE SILVA"}));

    // A search matching nobody shows its message and hides the list, yet the three earlier lines
    // stay in it.
    type(box("Text2"), "XAVIER");
    dialogs.expectOk("TITULAR NÃO ENCONTRADO");
    click(button("Command3D21"));
    EXPECT_FALSE(names()->isVisible());
    EXPECT_EQ(names()->ListCount(), 3);
}

// Typed text never widens or breaks the criteria.
TEST_F(EventLink, PatternCharactersAndApostrophesMatchThemselves)
{
    // ANAXSTAR would also match A*S if the star were a wildcard, and the apostrophe would break a
    // quoted criterion if it were not handled.
    addParticipant("JOANA D'ARC");
    addParticipant("ANA*STAR");
    addParticipant("ANAXSTAR");
    open();
    type(box("Text2"), "");
    box("Text2")->setText("D'A");
    click(button("Command3D21"));
    EXPECT_EQ(test::items(names()), (QStringList{"JOANA D'ARC"}));
    // The list is cleared by hand because searches append, so the next check sees only the lines
    // of the A*S search.
    names()->Clear();
    box("Text2")->setText("A*S");
    click(button("Command3D21"));
    EXPECT_EQ(test::items(names()), (QStringList{"ANA*STAR"}));
    // No message box at all: neither the apostrophe nor the star made the search fail.
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The line picked is the participant linked, also among namesakes; the
// policy's document gives the operator and plan.
TEST_F(EventLink, ThePickCopiesThePickedNamesakeAndItsPolicy)
{
    addParticipant("ANA SILVA", {{"CARTAO", "FIRST"}, {"APOLICE", "111"}});
    // Only the second namesake has an e-mail, status and validity, and each has its own card and
    // policy, so the copied boxes show which one was picked.
    const int second = addParticipant("ANA SILVA", {{"CARTAO", "SECOND"},
                                                    {"APOLICE", "222"},
                                                    {"EMAIL", "ana@x.com"},
                                                    {"SITUACAO", "Titular"},
                                                    {"VALIDADE", day(1, 1, 2030)}});
    addDocument("0111-1", {{"NOMCLIENTE", "EMPRESA A"}});
    // The document keys differ in form from the policies 111 and 222; the test expects policy 222
    // to reach the document 0222-9 and its client, branch and operator.
    addDocument("0222-9", {{"NOMCLIENTE", "EMPRESA B"},
                           {"RAMO", "58"},
                           {"NOMRAMO", "SAUDE"},
                           {"SEGURADORA", "9"},
                           {"NOMSEGURADORA", "OPERADORA NOVE"}});
    open();
    // The event date is typed before the pick so the test can show that the pick leaves it alone.
    typeDate(masked("MaskEdBox1"), "01022016");
    type(box("Text2"), "ANA");
    click(button("Command3D21"));
    ASSERT_EQ(names()->ListCount(), 2);
    // Which line is the second participant: the one whose card comes out SECOND.
    test::pickRow(names(), 1);
    // The test does not fix the order of namesakes. The pick empties the list, so if row 1 was the
    // first ANA, it searches again and takes row 0.
    if (box("Text18")->text() != QString::number(second)) {
        type(box("Text2"), "ANA");
        click(button("Command3D21"));
        test::pickRow(names(), 0);
    }
    // Text18 holds the code of the participant linked.
    EXPECT_EQ(box("Text18")->text(), QString::number(second));
    EXPECT_EQ(box("Text43")->text(), "SECOND");
    EXPECT_EQ(box("Text42")->text(), "222");
    EXPECT_EQ(box("Text34")->text(), "EMPRESA B");
    EXPECT_EQ(box("Text11")->text(), "58");
    EXPECT_EQ(box("Text12")->text(), "OPERADORA NOVE");
    EXPECT_EQ(box("Text5")->text(), "ana@x.com");
    EXPECT_EQ(list("Combo4")->Text(), "Titular");
    EXPECT_EQ(masked("MaskEdBox22")->Text(), "01/01/2030");
    EXPECT_EQ(masked("MaskEdBox1")->Text(), "01/02/2016");  // the event's own box kept
    // A successful pick hides the list and empties it.
    EXPECT_FALSE(names()->isVisible());
    EXPECT_EQ(names()->ListCount(), 0);
}

// The pick empties what an earlier participant left, so the event is never
// saved with that participant's card, policy, operator or plan.
TEST_F(EventLink, ThePickLeavesNothingOfAnEarlierParticipant)
{
    // Everything ANA has (card, policy with a document, e-mail, status) is absent from BRUNO. Any
    // of it left after BRUNO's pick could only come from ANA.
    addParticipant("ANA SILVA",
                   {{"CARTAO", "C-ANA"}, {"APOLICE", "111"}, {"EMAIL", "ana@x.com"}, {"SITUACAO", "Titular"}});
    const int bruno = addParticipant("BRUNO LIMA");
    addDocument("111", {{"RAMO", "58"}, {"SEGURADORA", "9"}});
    open();
    type(box("Text2"), "ANA");
    click(button("Command3D21"));
    test::pickRow(names(), 0);
    ASSERT_EQ(box("Text43")->text(), "C-ANA");

    type(box("Text2"), "BRUNO");
    click(button("Command3D21"));
    test::pickRow(names(), 0);
    // Each box ANA's pick filled must be blank after BRUNO's; the box name is streamed so a
    // failure tells which box.
    for (const char* name : {"Text43", "Text42", "Text11", "Text15", "Text5", "Text34"})
        EXPECT_EQ(box(name)->text(), "") << name;
    // ListIndex -1 means no status is selected.
    EXPECT_EQ(list("Combo4")->ListIndex(), -1);

    // Date and type are required before a save, as the required-box test shows.
    typeDate(masked("MaskEdBox1"), "01022016");
    list("Combo3")->setText("Exame");
    // One OK box is queued for the message the addition shows.
    dialogs.expectOk();
    click(button("Command3D1"));
    db::Recordset rs = findRow("PROCEDE", "NOME = 'BRUNO LIMA'");
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rt::CLng(rs.field("CODVIDASAU")), bruno);
    // Null card and plan in the stored row: nothing of ANA reached BRUNO's event.
    EXPECT_TRUE(rs.field("CARTAO").isNull());
    EXPECT_TRUE(rs.field("PLANO").isNull());
}

TEST_F(EventLink, APolicyInNoDocumentKeepsTheListOpen)
{
    // Policy 777 has no document, while the participant carries its own ESTIPULANTE.
    addParticipant("ANA SILVA", {{"APOLICE", "777"}, {"ESTIPULANTE", "PROPRIA"}});
    open();
    type(box("Text2"), "ANA");
    click(button("Command3D21"));
    // Queued before the pick, which is what raises it.
    dialogs.expectOk(PolicyMissing);
    test::pickRow(names(), 0);
    EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttention);
    // The participant's own policy and ESTIPULANTE are copied although the document lookup fails.
    EXPECT_EQ(box("Text42")->text(), "777");
    EXPECT_EQ(box("Text34")->text(), "PROPRIA");
    // After the failed lookup, the list stays visible with its single line rather than being
    // hidden and emptied.
    EXPECT_TRUE(names()->isVisible());
    EXPECT_EQ(names()->ListCount(), 1);
}

// Picking on a shown event alters that event, which then belongs to the new participant.
TEST_F(EventLink, APickOnAShownEventRelinksItOnSave)
{
    // ANA has a card but no plan; the event belongs to BRUNO, with card C-BRUNO and plan 10.
    const int ana = addParticipant("ANA SILVA", {{"CARTAO", "C-ANA"}});
    const int code = addEvent(
        "BRUNO", {{"CARTAO", "C-BRUNO"}, {"PLANO", "10"}, {"TIPEVENTO", "Exame"}, {"DTEVENTO", day(1, 2, 2016)}});
    open();
    showByCode(code);
    type(box("Text2"), "ANA");
    click(button("Command3D21"));
    test::pickRow(names(), 0);
    // The save alters the shown row in place; the table still has a single row afterwards.
    click(button("Command3D1"));
    db::Recordset rs = event(code);
    EXPECT_EQ(rt::CLng(rs.field("CODVIDASAU")), ana);
    EXPECT_EQ(rs.field("NOME").toString(), "ANA SILVA");
    EXPECT_EQ(rs.field("CARTAO").toString(), "C-ANA");
    EXPECT_EQ(rs.field("PLANO").toString(), "10");  // the new participant has none: kept
    EXPECT_EQ(rowCount("PROCEDE"), 1);
}

// The pick copies one participant and its policy's document: an event never
// keeps one workstation's participant with the other's policy and plan, and a
// save touching none of them keeps the other's change.
TEST_F(EventLink, AParticipantIsNeverStoredWithAPolicyFromAnotherSave)
{
    // Both participants share policy 111, so picking BIA leaves the document and plan boxes as
    // they were.
    const int ana = addParticipant("ANA SILVA", {{"CARTAO", "C-ANA"}, {"APOLICE", "111"}});
    addParticipant("BIA SOUZA", {{"CARTAO", "C-BIA"}, {"APOLICE", "111"}});
    addDocument("111", {{"NOMCLIENTE", "EMPRESA A"}, {"RAMO", "58"}, {"NOMRAMO", "SAUDE"}});
    const int code = addEvent("ANA SILVA", {{"CODVIDASAU", ana},
                                            {"CARTAO", "C-ANA"},
                                            {"APOLICE", "111"},
                                            {"ESTIPULANTE", "EMPRESA A"},
                                            {"PLANO", "58"},
                                            {"NOMPLANO", "SAUDE"},
                                            {"TIPEVENTO", "Exame"},
                                            {"DTEVENTO", day(1, 2, 2016)}});
    // Writes the shown event's row through a second connection to the same database file, between
    // the window reading the row and saving it.
    const auto elsewhere = [&](const char* assignments) {
        test::SecondWorkstation(pathOf("VORNA.MDB"))
            .exec(QStringLiteral("UPDATE PROCEDE SET %1 WHERE CODIGO = %2")
                      .arg(assignments)
                      .arg(code)
                      .toUtf8()
                      .constData());
    };
    const char* otherPolicy = "APOLICE = '222', PLANO = '60', NOMPLANO = 'ODONTO'";
    open();
    showByCode(code);
    // The row moves to policy 222, plan 60 after the window read it with policy 111, plan 58.
    elsewhere(otherPolicy);
    // Another participant of the same policy: the plan boxes show what they showed.
    type(box("Text2"), "BIA");
    click(button("Command3D21"));
    test::pickRow(names(), 0);
    ASSERT_EQ(box("Text11")->text(), "58");
    // Queued for the message the conflicting save shows.
    dialogs.expectOk();
    click(button("Command3D1"));
    // After the conflict the row still holds ANA with the other write's policy 222, while the
    // window shows BIA's card. Nothing of the pick was stored, and the other policy was not
    // overwritten.
    EXPECT_TRUE(dialogs.lastBox().text.startsWith(msg::ChangedElsewhere)) << dialogs.lastBox().text.toStdString();
    db::Recordset rs = event(code);
    EXPECT_EQ(rt::CLng(rs.field("CODVIDASAU")), ana);
    EXPECT_EQ(rs.field("NOME").toString(), "ANA SILVA");
    EXPECT_EQ(rs.field("CARTAO").toString(), "C-ANA");
    EXPECT_EQ(rs.field("APOLICE").toString(), "222");
    EXPECT_EQ(box("Text43")->text(), "C-BIA");

    // Puts the row back to policy 111 and shows it again, then changes the policy elsewhere before
    // a save that touches only the notes.
    elsewhere("APOLICE = '111', PLANO = '58', NOMPLANO = 'SAUDE'");
    showByCode(code);
    elsewhere(otherPolicy);
    notes()->setPlainText("EM ANALISE");
    // No message is queued: this save raises none despite the write made elsewhere.
    click(button("Command3D1"));
    rs = event(code);
    // The notes are written while PLANO keeps the other write's 60, so a save changing no
    // participant or policy box leaves those columns as they stand.
    EXPECT_EQ(rs.field("OBS").toString(), "EM ANALISE");
    EXPECT_EQ(rs.field("PLANO").toString(), "60");
}

TEST_F(EventLink, TheEventByCode)
{
    const int code = addEvent("ANA", {{"TIPEVENTO", "Exame"}});
    open();
    showByCode(code);
    ASSERT_TRUE(shown());
    // Leaving Text1 loads the event of its code again, so the name typed over it reverts to ANA.
    type(box("Text2"), "CHANGED");
    leave(box("Text1"));
    EXPECT_EQ(box("Text2")->text(), "ANA");

    // 999 names no event and 1x is no number. Both give the not-found message, end the shown state
    // and disable Command3D13, but leave the boxes as they were.
    for (const QString& typed : {QString("999"), QString("1x")}) {
        SCOPED_TRACE(typed.toStdString());
        showByCode(code);
        box("Text1")->setText(typed);
        dialogs.expectOk(NotFound);
        leave(box("Text1"));
        EXPECT_FALSE(shown());
        EXPECT_FALSE(button("Command3D13")->isEnabled());
        EXPECT_EQ(box("Text2")->text(), "ANA");
    }
    // An emptied code raises no message: only the two not-found boxes are counted.
    type(box("Text1"), "");
    leave(box("Text1"));
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

// Routines of the disabled boxes, run by calling their handlers.
TEST_F(EventLink, TheLookUpsOfTheDisabledBoxes)
{
    const int holder = addParticipant("JOSE", {{"CARTAO", "H-1"}, {"SITUACAO", "Titular"}});
    // A holder with a card, and a dependant whose CPF 555 the last step looks up.
    const int dependant = addParticipant("ANA", {{"SITUACAO", "Dependente"}, {"CPF", "555"}});
    addDocument("ABC-1", {{"NOMCLIENTE", "EMPRESA"}});
    open();
    // Enables the box so typing and leaving it run its handlers, then disables it again as the
    // window keeps it.
    const auto lose = [this](const char* name, const QString& text) {
        box(name)->setEnabled(true);
        type(box(name), text);
        leave(box(name));
        box(name)->setEnabled(false);
    };
    // Leaving Text44 with a holder's code fills Text36 and Text45 from that participant.
    lose("Text44", QString::number(holder));
    EXPECT_EQ(box("Text36")->text(), "JOSE");
    EXPECT_EQ(box("Text45")->text(), "H-1");
    // The dependant's code is refused as no holder, and 999 as not found.
    dialogs.expectOk("PARTICIPANTE REFERENCIADO NÃO É TITULAR!");
    lose("Text44", QString::number(dependant));
    dialogs.expectOk("TITULAR NÃO ENCONTRADO");
    lose("Text44", "999");
    // BC finds the document keyed ABC-1, so the policy lookup matches part of the key, and Text34
    // takes its client.
    lose("Text42", "BC");
    EXPECT_EQ(box("Text34")->text(), "EMPRESA");
    dialogs.expectOk("APÓLICE NÃO ENCONTRADA!");
    // ZZ matches no document, which raises the queued message.
    lose("Text42", "ZZ");
    type(box("Text2"), "TYPED");
    dialogs.expectOk("JÁ EXISTE UM PARTICIPANTE COM ESTE CPF E SEU CÓDIGO É: " + QString::number(dependant));
    // Leaving Text17 with a CPF already stored reports that participant's code and empties the
    // name typed in Text2.
    lose("Text17", "555");
    EXPECT_EQ(box("Text2")->text(), "");
}

}  // namespace
}  // namespace vorna

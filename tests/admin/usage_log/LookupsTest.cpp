/*
 * Tests the lookups of the usage-log window (Form54): leaving Text1 finds a log entry by its
 * INDICE, Text2 finds a client by code, Text3 lists clients holding part of a name in List1, Text4
 * finds a document by number and Text5 finds a policy by number or pattern. A found client fills
 * the code, the name and, if the remarks are blank, the phones; a found document also fills the
 * client. SetUp seeds clients and documents, some with apostrophes, before the window opens. Each
 * message box a step raises is queued with dialogs.expectOk before that step, because the box
 * appears while the box is being left.
 */
#include "UsageLogFixture.h"

#include "platform/controls/Twips.h"

namespace vorna {
namespace {

class UsageLogLookups : public test::UsageLogFixture {
protected:
    // Rows are added after the base SetUp, which logs in and fixes the clock, and before open(),
    // so the window sees them without a reopen.
    void SetUp() override
    {
        UsageLogFixture::SetUp();
        // The only client with all three phones, so the remarks fill can be checked in full.
        maria = addClient({{"NOME", QStringLiteral("MARIA SILVA")},
                           {"TEL-RESIDENCIA", QStringLiteral("3333-1111")},
                           {"TEL-COMERCIAL", QStringLiteral("3333-2222")},
                           {"CELULAR", QStringLiteral("99999-0000")}});
        // Has only a mobile phone, which shows how missing phones leave blanks; the apostrophe in
        // the name is matched as a character.
        mobileOnly = addClient({{"NOME", QStringLiteral("JOSE D'AVILA")}, {"CELULAR", QStringLiteral("98888-1234")}});
        // Two clients with the same name differ only by code, so a pick must map the list row to
        // the right client.
        firstNamesake = addClient({{"NOME", QStringLiteral("ANA COSTA")}});
        secondNamesake = addClient({{"NOME", QStringLiteral("ANA COSTA")}});
        // TIPO "E" marks an endorsement; its APOLICE must not be found by the policy lookup, which
        // finds only TIPO "A".
        endorsement = addDocument({{"TIPO", QStringLiteral("E")},
                                   {"APOLICE", QStringLiteral("ONLY-END")},
                                   {"CODCLIENTE", int(maria)},
                                   {"NOMCLIENTE", QStringLiteral("MARIA SILVA")}});
        // The policy's number holds an apostrophe and is typed in lower case by the tests, so both
        // quoting and case-insensitive matching are exercised.
        policy = addDocument({{"TIPO", QStringLiteral("A")},
                              {"APOLICE", QStringLiteral("AB-12'7")},
                              {"CODCLIENTE", int(mobileOnly)},
                              {"NOMCLIENTE", QStringLiteral("JOSE D'AVILA")}});
        open();
    }

    // Codes that addClient and addDocument return (CODIGO and PROPOSTA), which are typed into the
    // boxes and compared with what they fill.
    long maria = 0, mobileOnly = 0, firstNamesake = 0, secondNamesake = 0, endorsement = 0, policy = 0;
};

// ---- entry by number ----------------------------------------------------------------

TEST_F(UsageLogLookups, LeavingTheIndexBoxShowsThatEntry)
{
    addEntry({{"NOME", QStringLiteral("UM")}});
    const long second = addEntry({{"NOME", QStringLiteral("DOIS")}, {"CLIENTE", 4}});
    // These entries are added after open() in SetUp, so the window must be reopened to see them.
    reopen();
    // Out to the remarks: leaving the code box would look its client up.
    typeAndLeaveFor("Text1", QString::number(second), "Text8");
    EXPECT_EQ(box("Text3")->text(), "DOIS");
    // CLIENTE 4 of the found entry is shown as text in the code box.
    EXPECT_EQ(box("Text2")->text(), "4");
    EXPECT_TRUE(entryShown());
    // Stepping from the found entry shows "UM", so the lookup moved the log itself and not just
    // the box contents.
    click("Command3D9");
    EXPECT_EQ(box("Text3")->text(), "UM") << "the log moved to the entry found";
}

TEST_F(UsageLogLookups, AnIndexNotFoundSaysSoEndsTheShownEntryAndKeepsTheBoxes)
{
    const long entry = addEntry({{"NOME", QStringLiteral("UM")}});
    reopen();
    // A letter cannot be part of a number: it finds nothing, like a number no entry has.
    for (const QString& typed : {QStringLiteral("99"), QStringLiteral("1a"), QStringLiteral("1 OR 1")}) {
        SCOPED_TRACE(typed.toStdString());
        // Shows an entry first, so each pass can check that a failed lookup ends the shown state.
        click("Command3D8");
        ASSERT_TRUE(entryShown());
        dialogs.expectOk(QStringLiteral("LOG NAO ENCONTRADO"));
        typeAndLeave("Text1", typed);
        EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
        EXPECT_FALSE(entryShown());
        EXPECT_EQ(box("Text3")->text(), "UM");
        // Allows for a six-character box; each value here fits, so the typed text is kept whole.
        EXPECT_EQ(box("Text1")->text(), typed.left(6));
    }
    // Read from the table: the failed lookups wrote nothing to the entry.
    EXPECT_EQ(stored(entry, "NOME"), "UM");
}

// ---- client by code ------------------------------------------------------------------

TEST_F(UsageLogLookups, AKnownClientCodeFillsTheNameAndThePhonesOfBlankRemarks)
{
    typeAndLeave("Text2", QString::number(maria));
    EXPECT_EQ(box("Text3")->text(), "MARIA SILVA");
    // Residence, office and mobile phones are joined by single spaces in that order.
    EXPECT_EQ(remarks()->toPlainText(), "3333-1111 3333-2222 99999-0000");
    // After the lookup the focus moves on to the document box.
    EXPECT_EQ(focused(), box("Text4"));

    // Remarks that already hold text are not overwritten by a later lookup.
    remarks()->setPlainText(QStringLiteral("JA ANOTADO"));
    typeAndLeave("Text2", QString::number(mobileOnly));
    EXPECT_EQ(box("Text3")->text(), "JOSE D'AVILA");
    EXPECT_EQ(remarks()->toPlainText(), "JA ANOTADO");

    remarks()->clear();
    typeAndLeave("Text2", QString::number(mobileOnly));
    // Two empty phones and the mobile joined by spaces give "" + " " + "" + " " + "98888-1234",
    // hence two leading spaces.
    EXPECT_EQ(remarks()->toPlainText(), "  98888-1234") << "both blanks stay";
}

TEST_F(UsageLogLookups, AnUnknownOrLetteredClientCodeFindsNothingAndSaysSo)
{
    // The typed name must survive each failed code lookup.
    box("Text3")->setText(QStringLiteral("NOME DIGITADO"));
    for (const QString& typed : {QStringLiteral("999"), QStringLiteral("1x"), QStringLiteral("'")}) {
        SCOPED_TRACE(typed.toStdString());
        dialogs.expectOk(QStringLiteral("CLIENTE NAO ENCONTRADO"));
        // Leaving for the remarks, not tabbing, keeps the focus off Text4 so the remarks can be
        // checked empty.
        typeAndLeaveFor("Text2", typed, "Text8");
        EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
        EXPECT_EQ(box("Text3")->text(), "NOME DIGITADO");
        EXPECT_TRUE(remarks()->toPlainText().isEmpty());
    }
}

TEST_F(UsageLogLookups, LeavingBlankBoxesLooksNothingUp)
{
    // An unexpected box would fail the test.
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5"})
        typeAndLeave(name, QStringLiteral("  "));
    EXPECT_FALSE(names()->isVisible());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// ---- client by part of the name --------------------------------------------------------

TEST_F(UsageLogLookups, PartOfANameListsEveryClientHoldingItBelowTheNameBox)
{
    // Lower-case "costa" still finds the upper-case names.
    typeAndLeave("Text3", QStringLiteral("costa"));
    ASSERT_TRUE(names()->isVisible());
    EXPECT_EQ(items(names()), (QStringList{"ANA COSTA", "ANA COSTA"}));
    // The list opens at a fixed place given in twips: left 3465, top 1530, width 5310, height
    // 1980.
    EXPECT_EQ(names()->geometry(), QRect(ui::twips(3465), ui::twips(1530), ui::twips(5310), ui::twips(1980)));
    EXPECT_TRUE(box("Text2")->text().isEmpty()) << "nothing is filled before a pick";
}

TEST_F(UsageLogLookups, EachNameSearchListsOnlyItsOwnFinds)
{
    typeAndLeave("Text3", QStringLiteral("COSTA"));
    typeAndLeave("Text3", QStringLiteral("SILVA"));
    // The second search replaces the first one's two names rather than adding to them.
    EXPECT_EQ(items(names()), QStringList{"MARIA SILVA"});
}

TEST_F(UsageLogLookups, ANameNobodyHasSaysSoAndHidesTheList)
{
    // Opens the list first so the failed search can be seen hiding it.
    typeAndLeave("Text3", QStringLiteral("COSTA"));
    dialogs.expectOk(QStringLiteral("CLIENTE NÃO ENCONTRADO"));
    typeAndLeave("Text3", QStringLiteral("ZULMIRA"));
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
    EXPECT_FALSE(names()->isVisible());
}

TEST_F(UsageLogLookups, AnApostropheInTheNameIsMatchedAsACharacter)
{
    typeAndLeave("Text3", QStringLiteral("D'AV"));
    EXPECT_EQ(items(names()), QStringList{"JOSE D'AVILA"});
    dialogs.expectOk(QStringLiteral("CLIENTE NÃO ENCONTRADO"));
    // Quote and wildcard text must raise the not-found box, so it matches no name at all.
    typeAndLeave("Text3", QStringLiteral("' OR NOME LIKE '*"));
}

TEST_F(UsageLogLookups, PickingOneOfTwoNamesakesFillsThatClientsCode)
{
    // Row 1 is picked first, so a pick that took the first match would fail.
    for (int row : {1, 0}) {
        SCOPED_TRACE(row);
        remarks()->clear();
        typeAndLeave("Text3", QStringLiteral("ANA"));
        ASSERT_EQ(items(names()), (QStringList{"ANA COSTA", "ANA COSTA"}));
        pickRow(names(), row);
        EXPECT_EQ(box("Text2")->text(), QString::number(row == 0 ? firstNamesake : secondNamesake));
        EXPECT_EQ(box("Text3")->text(), "ANA COSTA");
        // Neither namesake has phones, so the cleared remarks get only the two joining spaces.
        EXPECT_EQ(remarks()->toPlainText(), "  ");
        EXPECT_FALSE(names()->isVisible());
        // The list is emptied as well as hidden.
        EXPECT_EQ(names()->ListCount(), 0);
    }
}

TEST_F(UsageLogLookups, ClickingTheOpenListStraightFromTheNameBoxPicksTheNameClicked)
{
    typeAndLeave("Text3", QStringLiteral("ANA"));
    ASSERT_EQ(items(names()), (QStringList{"ANA COSTA", "ANA COSTA"}));
    // Typed without leaving, so no new search runs; the click in the still-open list decides the
    // client.
    type("Text3", QStringLiteral("MARIA"));
    pickRow(names(), 1);
    EXPECT_EQ(box("Text2")->text(), QString::number(secondNamesake));
    EXPECT_EQ(box("Text3")->text(), "ANA COSTA");
    EXPECT_FALSE(names()->isVisible());
}

TEST_F(UsageLogLookups, APickFillsThePhonesOnlyIntoBlankRemarks)
{
    // Non-blank remarks keep their text after a pick.
    remarks()->setPlainText(QStringLiteral("RETORNAR"));
    typeAndLeave("Text3", QStringLiteral("MARIA"));
    pickRow(names(), 0);
    EXPECT_EQ(box("Text2")->text(), QString::number(maria));
    EXPECT_EQ(remarks()->toPlainText(), "RETORNAR");
}

// ---- document and policy ------------------------------------------------------------------

TEST_F(UsageLogLookups, ADocumentNumberFillsTheClientAndLeavesPolicyAndRemarks)
{
    // Preset so the test can see the document lookup leaves the policy box alone.
    box("Text5")->setText(QStringLiteral("TYPED"));
    typeAndLeave("Text4", QString::number(endorsement));
    EXPECT_EQ(box("Text2")->text(), QString::number(maria));
    EXPECT_EQ(box("Text3")->text(), "MARIA SILVA");
    EXPECT_EQ(box("Text4")->text(), QString::number(endorsement));
    EXPECT_EQ(box("Text5")->text(), "TYPED");
    EXPECT_TRUE(remarks()->toPlainText().isEmpty());
    // After a document lookup the focus goes to Check1.
    EXPECT_EQ(focused(), c("Check1"));
}

TEST_F(UsageLogLookups, AnUnknownOrLetteredDocumentNumberFindsNothingAndSaysSo)
{
    for (const QString& typed : {QStringLiteral("9999"), QStringLiteral("2b"), QStringLiteral("1 or 1")}) {
        SCOPED_TRACE(typed.toStdString());
        // Message text is compared exactly as this lookup shows it.
        dialogs.expectOk(QStringLiteral("DOCUMENTOS NAO ENCONTRADO"));
        typeAndLeave("Text4", typed);
        EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
        EXPECT_TRUE(box("Text2")->text().isEmpty());
    }
}

TEST_F(UsageLogLookups, APolicyNumberFindsThePolicyIgnoringCaseAndApostrophesStayCharacters)
{
    // Remarks must stay as typed: the policy lookup never fills phones.
    remarks()->setPlainText(QStringLiteral("NADA"));
    // Lower case and an apostrophe still find "AB-12'7".
    typeAndLeave("Text5", QStringLiteral("ab-12'7"));
    EXPECT_EQ(box("Text2")->text(), QString::number(mobileOnly));
    EXPECT_EQ(box("Text3")->text(), "JOSE D'AVILA");
    EXPECT_EQ(box("Text4")->text(), QString::number(policy));
    EXPECT_EQ(box("Text5")->text(), "ab-12'7");
    EXPECT_EQ(remarks()->toPlainText(), "NADA");
    EXPECT_EQ(focused(), c("Check1"));
}

TEST_F(UsageLogLookups, APolicyNumberMayBeTypedAsAPattern)
{
    // "*" stands for any run of characters and "?" for one, so both patterns match only the TIPO
    // "A" policy.
    for (const QString& typed : {QStringLiteral("ab*"), QStringLiteral("AB-1?'7")}) {
        SCOPED_TRACE(typed.toStdString());
        // Cleared on each pass so every pass proves its own fill.
        box("Text2")->clear();
        typeAndLeave("Text5", typed);
        EXPECT_EQ(box("Text2")->text(), QString::number(mobileOnly));
        EXPECT_EQ(box("Text4")->text(), QString::number(policy));
        EXPECT_EQ(box("Text5")->text(), typed);
    }
}

TEST_F(UsageLogLookups, APolicyHeldOnlyByAnEndorsementOrTypedAsNoPolicyIsNotFound)
{
    // "ONLY-END" and "ONLY*" match only the endorsement, "AB[" is an unclosed bracket, and the
    // quoted text matches nothing; each must end in the not-found box.
    for (const QString& typed : {QStringLiteral("ONLY-END"), QStringLiteral("ONLY*"), QStringLiteral("AB["),
                                 QStringLiteral("x' OR TIPO='E")}) {
        SCOPED_TRACE(typed.toStdString());
        dialogs.expectOk(QStringLiteral("DOCUMENTO NAO ENCONTRADO"));
        typeAndLeave("Text5", typed);
        EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
        EXPECT_TRUE(box("Text2")->text().isEmpty());
    }
}

}  // namespace
}  // namespace vorna

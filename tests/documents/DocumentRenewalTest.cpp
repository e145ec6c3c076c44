/*
 * Tests the renewal of a stored policy, both by the renewal command and through the hand-over,
 * including the load step for caller 1614. A renewal turns the window into the unsaved successor
 * one year on and marks the policy and its endorsements renewed (VIGENTE "R"), with an audit row
 * for each. Missing rights or data refuse it, as does a write a lock or a trigger rejects, and
 * then nothing is stored. policy() and endorsement() seed DOCUMENTOS rows, and otherWorkstation or
 * SecondWorkstationWriting change the database behind the window's back.
 */
#include "DocumentEntryFixture.h"

#include "support/Interact.h"
#include "support/SecondWorkstation.h"

namespace vorna {
namespace {

// Audit remark for the renewed policy; the next one is the remark for each of its endorsements.
const QString Renewed = QStringLiteral("RENOVAÇÂO DE APÓLICE");
const QString EndorsementRenewed = QStringLiteral("CANCELAMENTO DE ENDOSSO POR RENOVACÂO DE APÓLICE");
// The write-failure box: the engine's text, then its number.
const QString LockedBox = QStringLiteral("Não foi possível gravar; registro bloqueado por outro usuário.: 3260");
// The trigger's own message, 'refused', as it shows inside the engine's text.
const QString RefusedBox = QStringLiteral("O valor viola uma regra de validação do campo. refused: 3317");

// A trigger of another workstation's that refuses the marking of one document.
QString refuseMarking(int number)
{
    return QStringLiteral(
               "CREATE TRIGGER refuse BEFORE UPDATE ON DOCUMENTOS WHEN NEW.PROPOSTA = %1 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
        .arg(number);
}

class DocumentRenewal : public test::DocumentEntryFixture {
protected:
    int policy(const QString& number, const test::Fields& more = {})
    {
        // A policy in force from 15/03/2023 to 15/03/2024, requested 10/02/2023, with 12 %
        // commission, producer 7 at 10 % in slot 1, MULTIPLA "S" and net premium 900.
        test::Fields fields =
            test::joined(storedHeaderFields(number), {{"VIGENCIAINICIAL", rt::DateSerial(2023, 3, 15)},
                                                      {"VIGENCIAFINAL", rt::DateSerial(2024, 3, 15)},
                                                      {"SOLICITACAO", rt::DateSerial(2023, 2, 10)},
                                                      {"PCOMISSAO", 12},
                                                      {"PROD1", 7},
                                                      {"PREP1", 10},
                                                      {"MULTIPLA", "S"},
                                                      {"PREMIOLIQ", 900}});
        // Extra fields go after the defaults; the leap-day case expects its appended VIGENCIAFINAL
        // to be the one that counts.
        for (const auto& f : more)
            fields.push_back(f);
        return addDocument(fields);
    }
    int endorsement(const QString& number, const test::Fields& more = {})
    {
        // An endorsement in force of the given policy number; fields in more are appended after
        // these.
        test::Fields fields{{"TIPO", "E"}, {"APOLICE", number}, {"VIGENTE", "V"}};
        for (const auto& f : more)
            fields.push_back(f);
        return addDocument(fields);
    }
    QString date(const char* name) { return masked(name)->Text(); }
};

TEST_F(DocumentRenewal, TheWindowBecomesTheSuccessorOneYearOn)
{
    struct Case {
        const char* what;
        test::Fields stored;
        QString start, end, request;
    } cases[] = {
        {"the example", {}, "15/03/2024", "15/03/2025", "10/02/2024"},
        {"a leap day", {{"VIGENCIAFINAL", rt::DateSerial(2024, 2, 29)}}, "15/03/2024", "28/02/2025", "10/02/2024"},
        {"no request date", {{"SOLICITACAO", Variant::null()}}, "15/03/2024", "15/03/2025", ""},
    };
    std::vector<int> numbers;
    for (const Case& c : cases)
        numbers.push_back(policy("P-1", c.stored));
    open();
    // All three policies share the number P-1 and are renewed one after another in the same
    // window.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        show(numbers[i]);
        Form14Access::Command3D16_Click(form());
        EXPECT_TRUE(dialogs.boxes.empty());
        // Start and end each move one year on: 29/02/2024 becomes 28/02/2025, while the start
        // still comes from 15/03/2023.
        EXPECT_EQ(date("MaskEdBox8"), c.start);
        EXPECT_EQ(date("MaskEdBox7"), c.end);
        // ClipText has no mask separators, so the expected date loses its slashes; a null request
        // date stays empty.
        EXPECT_EQ(masked("MaskEdBox9")->ClipText().trimmed(), QString(c.request).remove('/'));
        EXPECT_TRUE(masked("MaskEdBox56")->ClipText().trimmed().isEmpty());
        EXPECT_TRUE(test::text(box("Text1")).isEmpty());
        EXPECT_TRUE(test::text(box("Text2")).isEmpty());
        EXPECT_EQ(test::text(box("Text13")), "P-1");
        EXPECT_EQ(test::text(box("Text11")), "1");
        EXPECT_EQ(list("Combo6")->Text(), "CIA");
        EXPECT_EQ(list("Combo1")->Text(), "VIGENTE");
        EXPECT_EQ(list("Combo2")->Text(), "APOLICE");
        EXPECT_EQ(list("Combo7")->Text(), "ANTECIPADA");
        EXPECT_EQ(masked("MaskEdBox1")->Text(), "0");
        EXPECT_EQ(check("Check1")->Value(), ui::CheckBox::Unchecked);
        for (const char* off : {"Command3D3", "Command3D20", "Command3D11"})
            EXPECT_FALSE(button(off)->isEnabled()) << off;
        // The click path marks the old policy renewed and turns MULTIPLA from "S" to "N".
        EXPECT_EQ(stored(numbers[i], "VIGENTE"), Variant("R"));
        EXPECT_EQ(stored(numbers[i], "MULTIPLA"), Variant("N"));
        EXPECT_EQ(values().operation.SourceDocumentNumber, numbers[i]);
        // Pressed again: the policy-number box is empty now.
        dialogs.expectOk("RENOVAÇÃO SEM APÓLICE?");
        Form14Access::Command3D16_Click(form());
        dialogs.verifyAllTaken();
        dialogs.clear();
    }
    // Nothing new is stored: the successor exists only in the window, and each renewal left one
    // audit row for its policy.
    EXPECT_EQ(rowCount("DOCUMENTOS"), 3);
    EXPECT_EQ(auditRows().size(), 3u);
}

TEST_F(DocumentRenewal, ThePolicysEndorsementsAreMarkedByTheTrimmedNumberLetterCaseAside)
{
    const int number = policy("ab-1");
    // Marked despite its VIGENTE "E", so the current state of an endorsement does not keep it out.
    const int plain = endorsement("AB-1", {{"VIGENTE", "E"}});
    // Another branch and client, yet marked, since only the trimmed number compared without letter
    // case decides.
    const int spaced = endorsement("  ab-1  ", {{"FILIAL", 2}, {"CODCLIENTE", 99}});
    // "AB-10" shows the match is whole, not by prefix, and "A%-1" that % is no wildcard.
    const int other = endorsement("AB-10");
    const int wide = endorsement("A%-1");
    // A second policy with the same number is not marked, since only the shown policy and the
    // endorsements are.
    const int policyOfOthers = policy("AB-1");
    open();
    show(number);
    Form14Access::Command3D16_Click(form());
    EXPECT_TRUE(dialogs.boxes.empty());
    for (int marked : {number, plain, spaced})
        EXPECT_EQ(stored(marked, "VIGENTE"), Variant("R")) << marked;
    for (int kept : {other, wide, policyOfOthers})
        EXPECT_EQ(stored(kept, "VIGENTE"), Variant("V")) << kept;
    const auto audit = auditRows();
    ASSERT_EQ(audit.size(), 3u);
    // The first audit row is the policy's, with the number as stored on it ("ab-1"); the
    // endorsement rows follow in the order they were stored.
    EXPECT_EQ(audit[0].remarks, Variant(Renewed));
    EXPECT_EQ(rt::CLng(audit[0].document), number);
    EXPECT_EQ(audit[0].policy, Variant("ab-1"));
    EXPECT_EQ(rt::CLng(audit[0].client), 5);
    EXPECT_EQ(audit[0].name, "DONO");
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(audit[i].remarks, Variant(EndorsementRenewed));
        EXPECT_EQ(audit[i].policy, Variant("ab-1"));
        EXPECT_EQ(audit[i].liqui, Variant("S"));
    }
    EXPECT_EQ(rt::CLng(audit[1].document), plain);
    EXPECT_EQ(rt::CLng(audit[2].document), spaced);
}

TEST_F(DocumentRenewal, PatternCharactersAndApostrophesMatchThemselves)
{
    // Apostrophes and pattern characters must match only themselves, never a lookalike number.
    for (const char* number : {"O'B*1", "A?1#", "[X]%_"}) {
        SCOPED_TRACE(number);
        const int own = endorsement(number);
        // Each round adds one more lookalike, and every one must still be in force.
        const int lookalike = endorsement("OXB11");
        open();
        setBox("Text13", number);
        setBox("Text9", "5");
        // Called directly with only the policy-number and client boxes set, with no document
        // shown.
        form().CancelEndorsementsOnRenewal();
        EXPECT_EQ(stored(own, "VIGENTE"), Variant("R"));
        EXPECT_EQ(stored(lookalike, "VIGENTE"), Variant("V"));
        test::click(button("Command3D5"));
    }
    // An empty box names no policy.
    const int blank = endorsement(" ");
    open();
    setBox("Text13", "  ");
    // A policy number that is only blanks marks nothing, even an endorsement whose number is a
    // blank.
    form().CancelEndorsementsOnRenewal();
    EXPECT_EQ(stored(blank, "VIGENTE"), Variant("V"));
    // One audit row per round above; the blank box adds none.
    EXPECT_EQ(auditRows().size(), 3u);
}

TEST_F(DocumentRenewal, RefusalsAndAMissingDocumentChangeNothing)
{
    const int number = policy("P-1");
    open();
    struct Case {
        const char* what;
        QString level;
        bool acd;
        const char* emptied;
        const char* numberBox;  // typed into Text1 instead
        QString box;
        bool buttonsOff;
    } cases[] = {
        {"no ACD", level::Total, false, nullptr, nullptr, msg::NoAccessToModule, false},
        {"third level", level::Minimum, true, nullptr, nullptr, msg::OnlyConsultation, false},
        {"no policy number", level::Total, true, "Text2", nullptr, "RENOVAÇÃO SEM APÓLICE?", true},
        {"no number", level::Total, true, "Text1", nullptr, "RENOVAÇÃO SEM CARREGAR A APÓLICE?", true},
        // Not the document shown: that one is shown again, its buttons with it.
        {"no such document", level::Total, true, nullptr, "999", "DOCUMENTO NAO ENCONTRADO", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Full rights first, so the document can be shown before the rights under test are set.
        logIn(level::Total, everyRight());
        show(number);
        if (c.emptied)
            setBox(c.emptied, "");
        if (c.numberBox)
            setBox("Text1", c.numberBox);
        std::vector<Right> rights = everyRight();
        if (!c.acd)
            std::erase(rights, Right::ACD);
        logIn(c.level, rights);
        dialogs.clear();
        dialogs.expectOk(c.box);
        Form14Access::Command3D16_Click(form());
        dialogs.verifyAllTaken();
        // Only the two missing-number refusals leave the buttons off; the others keep the shown
        // document's buttons on.
        EXPECT_EQ(button("Command3D3")->isEnabled(), !c.buttonsOff);
        EXPECT_EQ(stored(number, "VIGENTE"), Variant("V"));
        EXPECT_TRUE(auditRows().empty());
    }
}

TEST_F(DocumentRenewal, ALockStoresNothingAndShowsTheOldDocumentAgain)
{
    const int number = policy("P-1");
    const int first = endorsement("P-1");
    open();
    show(number);
    {
        // The second workstation writes while the click runs; leaving the block ends it.
        test::SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        dialogs.expectOk(LockedBox);
        Form14Access::Command3D16_Click(form());
        dialogs.verifyAllTaken();
    }
    EXPECT_EQ(stored(number, "VIGENTE"), Variant("V"));
    EXPECT_EQ(stored(first, "VIGENTE"), Variant("V"));
    EXPECT_TRUE(auditRows().empty());
    // After the failure the old document is shown again, with its number, policy number and its
    // own start date.
    EXPECT_EQ(test::text(box("Text1")), QString::number(number));
    EXPECT_EQ(test::text(box("Text2")), "P-1");
    EXPECT_EQ(date("MaskEdBox8"), "15/03/2023");
    EXPECT_TRUE(button("Command3D3")->isEnabled());
}

TEST_F(DocumentRenewal, ARefusalAtTheLastEndorsementStoresNothingAndNamesTheEnginesText)
{
    const int number = policy("P-1");
    const int first = endorsement("P-1");
    // The last endorsement matches only after trimming and ignoring letter case; refusing it must
    // undo the marks already made on the policy and the first endorsement.
    const int last = endorsement("p-1 ");
    open();
    show(number);
    otherWorkstation(refuseMarking(last));
    dialogs.expectOk(RefusedBox);
    Form14Access::Command3D16_Click(form());
    dialogs.verifyAllTaken();
    // A value a field of the audit row cannot take names the field.
    otherWorkstation(QStringLiteral("DROP TRIGGER refuse"));
    // Sixty characters are more than the audit row's NOME takes, so writing that row fails, and
    // the box names NOME.
    list("Combo5")->setText(QString(60, u'N'));
    dialogs.expectOk(msg::TextTooLong + QStringLiteral("NOME: 3163"));
    Form14Access::Command3D16_Click(form());
    dialogs.verifyAllTaken();
    for (int kept : {number, first, last})
        EXPECT_EQ(stored(kept, "VIGENTE"), Variant("V")) << kept;
    // MULTIPLA keeps "S", so the click path's change to "N" is undone along with the marks.
    EXPECT_EQ(stored(number, "MULTIPLA"), Variant("S"));
    EXPECT_TRUE(auditRows().empty());
    EXPECT_EQ(test::text(box("Text1")), QString::number(number));
    EXPECT_EQ(test::text(box("Text2")), "P-1");
    EXPECT_EQ(date("MaskEdBox7"), "15/03/2024");
}

TEST_F(DocumentRenewal, TheHandedOverDocumentIsRenewedWithItsEndorsementsWhenCalled)
{
    const int number = policy("P-9", {{"FILIAL", 3}});
    const int first = endorsement("P-9");
    open();
    // The hand-over names the document and its branch; the caller code 1614 is expected to become
    // 1814 once the renewal succeeds.
    state().handOver.SettlementDocumentNumber = number;
    state().handOver.ReturnDocumentBranch = 3;
    state().handOver.CallerCode = Variant(caller::Unreached1614);
    form().RenewHandedOverDocument();
    EXPECT_EQ(stored(number, "VIGENTE"), Variant("R"));
    EXPECT_EQ(stored(first, "VIGENTE"), Variant("R"));
    EXPECT_EQ(test::text(box("Text13")), "P-9");
    EXPECT_EQ(test::text(box("Text9")), "5");
    EXPECT_EQ(state().handOver.CallerCode, Variant(caller::Unreached1814));
    const auto audit = auditRows();
    // This path leaves one audit row, the endorsement's, and none for the policy itself.
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(rt::CLng(audit[0].document), first);
}

// An endorsement another workstation stores after the window opened, even
// after the policy was shown, is the policy's as much as the others, on both
// ways into the renewal.
TEST_F(DocumentRenewal, AnEndorsementStoredAfterTheShowIsMarkedToo)
{
    const auto storedElsewhere = [this](const char* policy) {
        // Stored straight into the database after open(); the new PROPOSTA is looked up by policy
        // number and type.
        otherWorkstation(QStringLiteral("INSERT INTO DOCUMENTOS (FILIAL, TIPO, VIGENTE, APOLICE) VALUES (1, 'E', 'V', '%1')")
                             .arg(QLatin1String(policy)));
        return rt::CLng(findRow("DOCUMENTOS", QStringLiteral("APOLICE = '%1' AND TIPO = 'E'").arg(policy))
                            .field("PROPOSTA"));
    };
    const int shown = policy("P-5");
    const int handedOver = policy("P-6");
    open();
    show(shown);
    const int late = storedElsewhere("P-5");
    Form14Access::Command3D16_Click(form());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(stored(late, "VIGENTE"), Variant("R"));

    const int lateToo = storedElsewhere("P-6");
    state().handOver.SettlementDocumentNumber = handedOver;
    state().handOver.ReturnDocumentBranch = 1;
    form().RenewHandedOverDocument();
    EXPECT_EQ(stored(lateToo, "VIGENTE"), Variant("R"));
    const auto audit = auditRows();
    // The shown policy's row, then its late endorsement, then the late endorsement of the
    // handed-over policy, which gets no row of its own.
    ASSERT_EQ(audit.size(), 3u);
    EXPECT_EQ(rt::CLng(audit[1].document), late);
    EXPECT_EQ(audit[1].remarks, Variant(EndorsementRenewed));
    EXPECT_EQ(rt::CLng(audit[2].document), lateToo);
}

// Nothing in the program hands over 1614: the load step is reached by
// setting the hand-over before the window opens.
TEST_F(DocumentRenewal, TheLoadStepFor1614RenewsTheDocumentAndPreparesItsSuccessor)
{
    const int number = policy("P-9", {{"FILIAL", 3}, {"VIGENCIAFINAL", rt::DateSerial(2024, 2, 29)}, {"PROD5", 4}});
    const int first = endorsement("P-9");
    HandOver& handOver = state().handOver;
    handOver.SettlementDocumentNumber = number;
    handOver.ReturnDocumentBranch = 3;
    handOver.CallerCode = Variant(caller::Unreached1614);
    // With the hand-over set beforehand, opening the window runs the renewal itself.
    open();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(stored(number, "VIGENTE"), Variant("R"));
    // Unlike the click path, this path leaves MULTIPLA at "S".
    EXPECT_EQ(stored(number, "MULTIPLA"), Variant("S"));
    EXPECT_EQ(stored(first, "VIGENTE"), Variant("R"));
    EXPECT_EQ(handOver.CallerCode, Variant(caller::Unreached1814));
    ASSERT_EQ(auditRows().size(), 1u);
    // Only the policy and its endorsement: the successor is not stored.
    EXPECT_EQ(rowCount("DOCUMENTOS"), 2);

    // The window holds the unsaved successor.
    EXPECT_TRUE(test::text(box("Text1")).isEmpty());
    EXPECT_TRUE(test::text(box("Text2")).isEmpty());
    // Slot 1 shows producer 7 at 10 % and slot 5's code box shows producer 4, both taken from the
    // renewed policy, and MaskEdBox6 shows its 12 % commission.
    const std::pair<const char*, QString> boxes[] = {
        {"Text13", "P-9"}, {"Text9", "5"},  {"Text4", "311"},     {"Text7", "1"},        {"Text11", "1"},
        {"Text18", "7"},   {"Text33", "4"}, {"MaskEdBox6", "12"}, {"MaskEdBox12", "10"}, {"MaskEdBox1", "0"}};
    for (const auto& [name, expected] : boxes)
        EXPECT_EQ(record::boxText(control(name)), expected) << name;
    for (const auto& [name, expected] : {std::pair{"Combo5", "DONO"},
                                         {"Combo6", "CIA"},
                                         {"Combo1", "VIGENTE"},
                                         {"Combo2", "APOLICE"},
                                         {"Combo7", "ANTECIPADA"}})
        EXPECT_EQ(list(name)->Text(), expected) << name;
    EXPECT_EQ(date("MaskEdBox8"), "15/03/2024");
    // 29/02/2024 one year on gives 28/02/2025, as on the click path.
    EXPECT_EQ(date("MaskEdBox7"), "28/02/2025");
    EXPECT_EQ(date("MaskEdBox9"), "10/02/2024");
    EXPECT_EQ(check("Check1")->Value(), ui::CheckBox::Unchecked);
}

TEST_F(DocumentRenewal, ARefused1614RenewalStoresNothingAndLeavesTheHandOver)
{
    const int number = policy("P-9");
    const int first = endorsement("P-9");
    // Refusing the endorsement must also undo the policy's mark made in the same renewal.
    otherWorkstation(refuseMarking(first));
    HandOver& handOver = state().handOver;
    handOver.SettlementDocumentNumber = number;
    handOver.ReturnDocumentBranch = 1;
    handOver.CallerCode = Variant(caller::Unreached1614);
    // The box is expected while the window opens, since the load step runs the renewal.
    dialogs.expectOk(RefusedBox);
    open();
    dialogs.verifyAllTaken();
    EXPECT_EQ(stored(number, "VIGENTE"), Variant("V"));
    EXPECT_EQ(stored(first, "VIGENTE"), Variant("V"));
    EXPECT_TRUE(auditRows().empty());
    // The caller code stays 1614 and the window is left empty, with no successor prepared.
    EXPECT_EQ(handOver.CallerCode, Variant(caller::Unreached1614));
    for (const char* name : {"Text13", "Text9", "Text1", "Text4"})
        EXPECT_TRUE(test::text(box(name)).isEmpty()) << name;
    EXPECT_TRUE(list("Combo5")->Text().isEmpty());
    EXPECT_TRUE(masked("MaskEdBox8")->ClipText().trimmed().isEmpty());
}

}  // namespace
}  // namespace vorna

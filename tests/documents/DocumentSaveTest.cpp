/*
 * Tests the document window's save button (Command3D2) against the test database: the order of the
 * header checks, how premium, commission and producer figures are recomputed and stored, how new
 * and stored documents are written and audited in LOGUI, what refused or failing writes leave
 * behind, and how an imported prospect becomes the document's client. The DocumentSave fixture
 * opens the window in SetUp, so tests that add rows first call reopen() before using them. Other
 * workstations are simulated with otherWorkstation SQL, SecondWorkstation and
 * SecondWorkstationWriting to raise locks, triggers and concurrent inserts. Each dialog the save
 * shows is queued with dialogs.expectOk before the click and then checked with verifyAllTaken,
 * texts() or lastBox().
 */
#include "DocumentEntryFixture.h"

#include "common/MessageTexts.h"
#include "common/RecordWindowPatternFields.h"
#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

namespace vorna {
namespace {

// Prefix of the new-document message; saveNew cuts it off with mid(Added.size()) to read the
// number, so it must match the window's text character for character, accent included.
const QString Added = QStringLiteral("Documento Cadastrado com Código: ");
// Remarks expected on the audit row written for a new document.
const QString AddedRemarks = QStringLiteral("INCLUSÂO DE DOCUMENTO TIPO APOLICE");
// Box shown when the save is refused because commissions are hidden (OCU "S") and, for a stored
// document, also when ACD is missing.
const QString NothingWillChange =
    QStringLiteral("ATENÇÃO: NENHUM DADO SERÁ ALTERADO! SUA SENHA NÃO PERMITE ACESSO A ESTE MÓDULO!");
// The write-failure box: the engine's text, then its number.
const QString Locked = QStringLiteral("Não foi possível gravar; registro bloqueado por outro usuário.: 3260");
// Built from the message constants, not typed out, so it tracks their text; expected whenever a
// box holds text that is no number, such as "1,2,3" or "x".
const QString NotANumber = msg::withNumber(msg::ValueNotAcceptedNoField + QStringLiteral(": "), err::TypeMismatch);
// Engine validation text carrying the trigger's RAISE(ABORT) message 'refused', followed by the
// engine's number.
const QString Refused = QStringLiteral("O valor viola uma regra de validação do campo. refused: 3317");

// Fixture for every save test in this file; ClientCreation below builds on it.
class DocumentSave : public test::DocumentEntryFixture {
protected:
    // Opens the window once per test, after the base fixture has set up the database and session.
    void SetUp() override
    {
        DocumentEntryFixture::SetUp();
        open();
    }
    // A plain click with no expectations; callers queue any dialogs beforehand.
    void save() { test::click(button("Command3D2")); }
    // A new save expecting the number message; returns the number shown.
    int saveNew()
    {
        // Counted first so that exactly one header row must be added. The method returns 0 when no
        // box was shown or the last box is not the number message, and later stored() calls on 0
        // then fail.
        const long before = rowCount("DOCUMENTOS");
        dialogs.expectOk();
        save();
        EXPECT_EQ(rowCount("DOCUMENTOS"), before + 1);
        if (dialogs.boxes.empty() || !dialogs.lastBox().text.startsWith(Added))
            return 0;
        EXPECT_EQ(dialogs.lastBox().title, "Inclusão");
        // For "Documento Cadastrado com Código: 3", mid drops the prefix and leaves "3", which
        // gives 3.
        return dialogs.lastBox().text.mid(Added.size()).toInt();
    }
    // The window counts as cleared only when both the document number box and the client name are
    // empty; checked after saves that end by clearing.
    bool cleared() { return test::text(box("Text1")).isEmpty() && list("Combo5")->Text().isEmpty(); }
};

// ---- validation ---------------------------------------------------------------------------

TEST_F(DocumentSave, ValidationStopsAtTheFirstFailingCheck)
{
    using Spoil = std::vector<std::pair<const char*, const char*>>;  // box, text ("" empties it)
    // One header check per case: the spoiled boxes, the box and focus the refusal must show, and
    // whether the client name box is disabled.
    struct Case {
        const char* what;
        Spoil spoil;
        QString message, title;
        const char* focus;  // nullptr: the focus stays on the button
        // With Combo5 disabled the same message appears, but focus cannot move there and stays on
        // the save button.
        bool clientNameDisabled = false;
    } cases[] = {
        {"blank client name", {{"Combo5", "   "}}, "NOME DE CLIENTE NÃO PREENCHIDO!", "ATENÇÃO", "Combo5"},
        {"client name disabled", {{"Combo5", ""}}, "NOME DE CLIENTE NÃO PREENCHIDO!", "ATENÇÃO", nullptr, true},
        {"client code", {{"Text9", " "}}, "CÓDIGO DE CLIENTE NÃO PREENCHIDO!", "ATENÇÃO", "Text9"},
        {"several missing: the first only",
         {{"Text9", ""}, {"Text7", ""}, {"Combo4", ""}},
         "CÓDIGO DE CLIENTE NÃO PREENCHIDO!",
         "ATENÇÃO",
         "Text9"},
        {"plan name", {{"Combo3", ""}}, "RAMO DE SEGURO NÃO PREENCHIDO!", "ATENÇÃO", "Combo3"},
        {"start untouched",
         {{"MaskEdBox8", ""}},
         "PREENCHIMENTO OBRIGATORIO - VIGÊNCIA INICIAL",
         "ATENÇÃO!",
         "MaskEdBox8"},
        {"start 31/02",
         {{"MaskEdBox8", "31/02/2024"}},
         "PREENCHIMENTO OBRIGATORIO - VIGÊNCIA INICIAL",
         "ATENÇÃO!",
         "MaskEdBox8"},
        {"end untouched", {{"MaskEdBox7", ""}}, "PREENCHIMENTO OBRIGATORIO - VIGÊNCIA FINAL", "ATENÇÃO!", "MaskEdBox7"},
        {"insurer name", {{"Combo4", ""}}, "SEGURADORA NÃO DEFINIDA!", "ATENÇÃO", "Combo4"},
        {"plan code", {{"Text4", ""}}, "PREENCHIMENTO OBRIGATORIO - RAMO", "ATENÇÃO!", nullptr},
        {"insurer code", {{"Text7", "  "}}, "PREENCHIMENTO OBRIGATORIO -  OPERADORA", "ATENÇÃO!", nullptr},
        {"end equal to start",
         {{"MaskEdBox7", "01/02/2024"}},
         "VIGÊNCIA FINAL MENOR QUE INICIAL!!",
         "ATENÇÃO!",
         nullptr},
        {"end before start", {{"MaskEdBox7", "31/01/2024"}}, "VIGÊNCIA FINAL MENOR QUE INICIAL!!", "ATENÇÃO!", nullptr},
    };
    // Each case starts from a cleared form filled anew, so only its own spoils differ from a valid
    // header.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied before the focus leaves a date box a case left refused.
        form().ClearDocumentForm();
        control("Text6")->setFocus(Qt::TabFocusReason);
        fillHeader();
        for (const auto& [name, typed] : c.spoil)
            setBox(name, typed);
        // Re-enabled on every case other than the disabled one, since the form reset does not
        // promise that.
        control("Combo5")->setEnabled(!c.clientNameDisabled);
        dialogs.clear();
        dialogs.expectOk(c.message);
        save();
        // Exactly one box: checking stops at the first failure. For example, "several missing"
        // empties Text9, Text7 and Combo4, yet only the client code message appears.
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.box(0).title, c.title);
        EXPECT_EQ(focused(), c.focus ? control(c.focus) : button("Command3D2"));
        // No refused case writes a header.
        EXPECT_EQ(rowCount("DOCUMENTOS"), 0);
        // The typed boxes survive the refusal; Text4 is empty only in the case that emptied it
        // itself.
        EXPECT_EQ(test::text(box("Text4")), c.what == std::string("plan code") ? "" : "311");  // the boxes stay
    }
    // Refused validation writes no audit row either.
    EXPECT_TRUE(auditRows().empty());

    // One day of cover is enough.
    test::click(button("Command3D1"));
    // fillHeader starts cover on 01/02/2024, as the "end equal to start" case shows. An end of
    // 02/02/2024 is one day later and is accepted, while an equal end is refused.
    fillHeader();
    setBox("MaskEdBox7", "02/02/2024");
    saveNew();
}

// ---- recomputation ------------------------------------------------------------------------

TEST_F(DocumentSave, PremiumCommissionAndProducerValuesAreRecomputedUnrounded)
{
    // The producer's JUROS and FIXO, the interest tick and the typed value box each change the
    // commission or producer value; the remaining boxes are the same for every case.
    struct Case {
        const char* what;
        bool onInterest;
        Variant juros, fixo;
        int producerBranch;  // 0: no producer of that code
        const char* valueBox;
        double commission, producerValue, producerShare;
    } cases[] = {
        {"ticked, JUROS S", true, Variant("S"), Variant::null(), 1, "", 110, 50, 50},
        {"unticked, JUROS C", false, Variant("C"), Variant::null(), 1, "", 100, 55, 50},
        {"JUROS Null", false, Variant::null(), Variant(0), 1, "", 100, 55, 50},
        {"JUROS other", true, Variant("X"), Variant::null(), 1, "", 110, 0, 50},
        {"JUROS empty text", true, Variant(""), Variant::null(), 1, "", 110, 0, 50},
        {"fixed value", false, Variant("C"), Variant(30), 1, "30", 100, 30, 0},
        {"producer of another branch only", false, Variant("S"), Variant::null(), 2, "", 100, 50, 50},
        {"producer missing", false, Variant("S"), Variant::null(), 0, "12", 100, 12, 50},
    };
    // Producers get codes 100 + i and are added only for a nonzero branch; reopen lets the window
    // read them.
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].producerBranch)
            addRow("PRODUTOR", {{"CODIGO", int(100 + i)},
                                {"FILIAL", cases[i].producerBranch},
                                {"NOME", "ANA"},
                                {"JUROS", cases[i].juros},
                                {"FIXO", cases[i].fixo}});
    reopen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pointer difference gives the case's index, so the code matches the 100 + i given to its
        // producer above.
        const int code = int(100 + (&c - cases));
        test::click(button("Command3D1"));
        fillHeader();
        setBox("MaskEdBox1", "1000");
        setBox("MaskEdBox2", "100");
        // An emptied box counts as 0 in the gross premium sum below.
        setBox("MaskEdBox3", "");
        setBox("MaskEdBox4", "7,38");
        setBox("MaskEdBox19", "2,5");
        setBox("MaskEdBox6", "10");
        check("Check4")->setValue(c.onInterest ? ui::CheckBox::Checked : ui::CheckBox::Unchecked);
        // Text18 takes the producer code, MaskEdBox12 its share and MaskEdBox15 its typed value.
        setBox("Text18", QString::number(code));
        setBox("MaskEdBox12", "50");
        setBox("MaskEdBox15", c.valueBox);
        setBox("Text25", "");
        setBox("MaskEdBox13", "40");
        const int number = saveNew();
        // Sum of MaskEdBox4, 1, 2, 3 and 19: 7.38 + 1000 + 100 + 0 + 2.5 = 1109.88, compared
        // unrounded.
        EXPECT_DOUBLE_EQ(rt::CDbl(stored(number, "PREMIOBRUTO")), 7.38 + 1000 + 100 + 0 + 2.5);
        // With a rate of 10, the commission is 100 (10 % of 1000) when interest is unticked and
        // 110 (10 % of 1100) when it is ticked. Producer values of 50 and 55 are half of 100 and
        // of 110.
        EXPECT_DOUBLE_EQ(rt::CDbl(stored(number, "VCOMISSAO")), c.commission);
        // DIFERENCA equals the commission in every case.
        EXPECT_DOUBLE_EQ(rt::CDbl(stored(number, "DIFERENCA")), c.commission);
        EXPECT_DOUBLE_EQ(rt::CDbl(stored(number, "VREP1")), c.producerValue);
        EXPECT_DOUBLE_EQ(rt::CDbl(stored(number, "PREP1")), c.producerShare);
        // The blank code box became "0" before it was written: the code 0, not Null.
        EXPECT_FALSE(stored(number, "PROD2").isNull());
        EXPECT_EQ(rt::CDbl(stored(number, "PROD2")), 0);
        EXPECT_DOUBLE_EQ(rt::CDbl(stored(number, "PREP2")), 0);  // a slot without a code has no share
        EXPECT_DOUBLE_EQ(rt::CDbl(stored(number, "VREPASSE")), c.producerValue);
        // When the share is 0, as in the fixed-value case, the sum reads 1E-08 rather than 0.
        EXPECT_EQ(values().ProducerShareSum, Variant(c.producerShare == 0 ? 1E-08 : c.producerShare));
        dialogs.clear();
    }
}

TEST_F(DocumentSave, AmountsKeepEveryDecimal)
{
    // Only the net premium and the rate change from fillHeader's header.
    fillHeader();
    setBox("MaskEdBox1", "1234,56");
    setBox("MaskEdBox6", "3");
    const int number = saveNew();
    // 1234.56 × 3 % = 37.0368: all four decimals are stored, not a currency rounding.
    EXPECT_DOUBLE_EQ(rt::CDbl(stored(number, "VCOMISSAO")), 37.0368);
    EXPECT_EQ(values().ProducerShareSum, Variant(1E-08));
}

// ---- a new document -----------------------------------------------------------------------

TEST_F(DocumentSave, ANewDocumentGetsTheNumberTheDatabaseGaveEvenWhileOthersAdd)
{
    // Becomes document 1; the other workstation's insert becomes 2.
    addDocument();  // an earlier document
    reopen();
    fillHeader();
    setBox("Text2", "");
    {
        // Another workstation adds a document after the window opened.
        test::SecondWorkstation other(pathOf("VORNA.MDB"));
        other.exec("INSERT INTO DOCUMENTOS (FILIAL, TIPO) VALUES (1, 'A')");
    }
    const int number = saveNew();
    // 3 is the number the database assigned at save time, not one worked out from what the window
    // saw when it opened.
    EXPECT_EQ(number, 3);
    EXPECT_EQ(stored(number, "NOMCLIENTE"), Variant("CLIENTE NOVO"));
    for (const char* one : {"FILIAL", "FILCLIENTE"})
        EXPECT_EQ(rt::CLng(stored(number, one)), 1) << one;
    for (const char* zero : {"VLRTRAN", "VLRPROP", "DEVPROP"})
        EXPECT_EQ(rt::CDbl(stored(number, zero)), 0) << zero;
    // A stored new header leaves the operation marker "1" and save mode 1, which a later finish
    // reads.
    EXPECT_EQ(values().operation.OperationMarker, Variant("1"));
    EXPECT_EQ(values().SaveMode.mode(), 1);
    EXPECT_TRUE(cleared());

    const auto audit = auditRows();
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(rt::CLng(audit[0].client), 5);
    EXPECT_EQ(audit[0].name, "CLIENTE NOVO");
    EXPECT_EQ(rt::CLng(audit[0].document), number);
    // Text2 was emptied above, so the audit row's policy is a single space.
    EXPECT_EQ(audit[0].policy, Variant(" "));
    EXPECT_EQ(audit[0].remarks, Variant(AddedRemarks));
    EXPECT_EQ(rt::CLng(audit[0].user), 42);
    EXPECT_EQ(audit[0].liqui, Variant("S"));
}

TEST_F(DocumentSave, RefusedNewDocumentsWriteNothingAndKeepTheHeader)
{
    // Each case logs in with a level and every right except those listed; hidesCommissions also
    // sets OCU to "S".
    struct Case {
        const char* what;
        QString level;
        std::vector<Right> withoutRights;
        bool hidesCommissions;
        QString message;
    } cases[] = {
        {"third level", level::Minimum, {}, false, msg::OnlyConsultation},
        {"no ICD", level::Total, {Right::ICD}, false, msg::NoAccessToModule},
        {"commissions hidden", level::Total, {}, true, NothingWillChange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Right> rights = everyRight();
        for (Right r : c.withoutRights)
            std::erase(rights, r);
        logIn(c.level, rights);
        if (c.hidesCommissions)
            state().session.right(Right::OCU) = Variant("S");
        fillHeader();
        dialogs.clear();
        dialogs.expectOk(c.message);
        save();
        // Only the refusal box appears; no write-failure box follows it.
        EXPECT_EQ(dialogs.texts(), std::vector<QString>{c.message});
        EXPECT_EQ(rowCount("DOCUMENTOS"), 0);
        EXPECT_TRUE(auditRows().empty());
        // The typed header stays in the window so it can be saved again.
        EXPECT_EQ(list("Combo5")->Text(), "CLIENTE NOVO");
    }
}

TEST_F(DocumentSave, AFailedNewSaveStoresNothingAndTheNextGetsItsOwnNumber)
{
    fillHeader();
    {
        // While this object lives it holds the table, so the save fails with Locked; leaving the
        // scope releases it.
        test::SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        dialogs.expectOk(Locked);
        save();
    }
    // The audit row refused after the document's: neither stays.
    otherWorkstation("CREATE TRIGGER refuse BEFORE INSERT ON LOGUI BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dialogs.expectOk(Refused);
    save();
    otherWorkstation("DROP TRIGGER refuse");
    // A box that is no number ends the save the same way.
    setBox("MaskEdBox1", "1,2,3");
    dialogs.expectOk(NotANumber);
    save();
    dialogs.verifyAllTaken();
    // Three failed saves, and neither a header nor an audit row remains from any of them.
    EXPECT_EQ(rowCount("DOCUMENTOS"), 0);
    EXPECT_EQ(rowCount("LOGUI"), 0);
    EXPECT_EQ(list("Combo5")->Text(), "CLIENTE NOVO");
    // No number was shown, since none was kept.
    EXPECT_TRUE(test::text(box("Text1")).isEmpty());

    setBox("MaskEdBox1", "100");
    const int number = saveNew();
    // The failures consumed no number visible to the next save: the first stored document is 1.
    EXPECT_EQ(number, 1);
    ASSERT_EQ(auditRows().size(), 1u);
    EXPECT_EQ(rt::CLng(auditRows()[0].document), 1);
}

// ---- a stored document --------------------------------------------------------------------

TEST_F(DocumentSave, TheAuditRowOfAStoredDocumentSaysWhatBecameOfItsPolicyNumber)
{
    // Stored and typed policy numbers, with the remarks and policy the audit row must carry for
    // them.
    struct Case {
        const char* what;
        QString storedPolicy, typedPolicy;
        Variant remarks, policy;
    } cases[] = {
        {"proposal kept", " ", " ", Variant("ALTERAÇAO/CONSULTA DE DOCUMENTO"), Variant(".")},
        // The box no longer equals the shown blank, so the rule reads it as a conversion.
        {"proposal emptied", " ", "", Variant("CONVERSAO DE PROPOSTA DE APOLICE EM APOLICE"), Variant(".")},
        {"proposal given a number", " ", "P-1", Variant("CONVERSAO DE PROPOSTA DE APOLICE EM APOLICE"), Variant("P-1")},
        {"policy kept", "P-1", "P-1", Variant("ALTERAÇAO/CONSULTA DE DOCUMENTO"), Variant("P-1")},
        {"policy changed", "P-1", "P-2", Variant::null(), Variant("P-2")},
        {"letter case counts", "p-1", "P-1", Variant::null(), Variant("P-1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied so that each case's save leaves the only audit row.
        otherWorkstation("DELETE FROM LOGUI");
        const int number = addDocument({{"APOLICE", c.storedPolicy},
                                        {"CODCLIENTE", 5},
                                        {"NOMRAMO", "AUTOMOVEL"},
                                        {"RAMO", 311},
                                        {"SEGURADORA", 1},
                                        {"NOMSEGURADORA", "CIA"},
                                        {"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                                        {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))}});
        // Reopened so the window sees the document just added.
        reopen();
        show(number);
        setBox("Text2", c.typedPolicy);
        save();
        EXPECT_TRUE(cleared());
        const auto audit = auditRows();
        ASSERT_EQ(audit.size(), 1u);
        // Null remarks are expected where the policy number really changed, letter case included.
        EXPECT_EQ(audit[0].remarks.isNull(), c.remarks.isNull());
        if (!c.remarks.isNull()) {
            EXPECT_EQ(audit[0].remarks, c.remarks);
        }
        EXPECT_EQ(audit[0].policy, c.policy);
        EXPECT_EQ(rt::CLng(audit[0].document), number);
        EXPECT_EQ(audit[0].name, "CLIENTE");
        // An emptied policy box is stored as a single space, like the blank proposal.
        EXPECT_EQ(stored(number, "APOLICE"), Variant(c.typedPolicy.isEmpty() ? " " : c.typedPolicy));
    }
}

TEST_F(DocumentSave, AStoredSaveWritesTheShownDocumentWhereverTheRecordsetWent)
{
    // The two documents differ only in client name, so a write to the wrong one shows in
    // NOMCLIENTE.
    const auto header = [](const char* client) {
        return test::Fields{{"NOMCLIENTE", client},
                            {"NOMRAMO", "AUTOMOVEL"},
                            {"RAMO", 311},
                            {"SEGURADORA", 1},
                            {"NOMSEGURADORA", "CIA"},
                            {"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                            {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))},
                            {"APOLICE", "P-1"}};
    };
    const int shown = addDocument(header("MOSTRADO"));
    const int other = addDocument(header("OUTRO"));
    reopen();
    show(shown);
    // A policy-number look-up moves the recordset to another document.
    form().recordsets().DOCUMENTOS.FindFirst(QStringLiteral("PROPOSTA = %1").arg(other));
    setBox("Text3", "END-9");
    setBox("MaskEdBox1", "500");
    save();
    // The save targets the document that was shown, not the one the recordset's look-up moved to.
    EXPECT_EQ(values().operation.SourceDocumentNumber, shown);
    EXPECT_EQ(stored(shown, "ENDOSSO"), Variant("END-9"));
    EXPECT_DOUBLE_EQ(rt::CDbl(stored(shown, "PREMIOBRUTO")), 500);
    // The other document keeps a Null ENDOSSO and its own client name.
    EXPECT_TRUE(stored(other, "ENDOSSO").isNull());
    EXPECT_EQ(stored(other, "NOMCLIENTE"), Variant("OUTRO"));
    EXPECT_TRUE(cleared());
    // The cleared window leaves these two boxes disabled.
    EXPECT_FALSE(control("MaskEdBox32")->isEnabled());
    EXPECT_FALSE(control("MaskEdBox55")->isEnabled());
}

// The show falls back on the old observations while the new ones are Null:
// emptied by the user, they are stored empty, and stay empty when shown again.
TEST_F(DocumentSave, ObservationsShownFromTheOldFieldAndEmptiedAreStoredEmpty)
{
    // NOVAOBS is not given and stays Null, so the show falls back on OBSERVACOES.
    const int number =
        addDocument(test::joined(storedHeaderFields("P-1"), {{"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                                                             {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))},
                                                             {"OBSERVACOES", "NOTA ANTIGA"}}));
    reopen();
    show(number);
    EXPECT_EQ(record::boxText(control("Text6")), "NOTA ANTIGA");
    setBox("Text6", "");
    save();
    const Variant observations = stored(number, "NOVAOBS");
    EXPECT_FALSE(observations.isNull());
    // A Null is turned into "~" so that it fails the comparison with empty text rather than
    // converting to it.
    EXPECT_EQ(observations.isNull() ? QStringLiteral("~") : rt::CStr(observations), "");
    show(number);
    EXPECT_EQ(record::boxText(control("Text6")), "");
}

// The message is empty for the third level: that refusal shows no box.
TEST_F(DocumentSave, AStoredSaveWithoutTheRightLogsAndChangesNothing)
{
    struct Case {
        const char* what;
        QString level;
        bool acd;
        QString ocu;
        QString message;  // empty: none
    } cases[] = {
        {"no ACD", level::Total, false, "N", NothingWillChange},
        {"commissions hidden", level::Total, true, "S", NothingWillChange},
        {"third level", level::Minimum, true, "N", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        otherWorkstation("DELETE FROM LOGUI");
        const int number = addDocument({{"NOMRAMO", "AUTOMOVEL"},
                                        {"RAMO", 311},
                                        {"SEGURADORA", 1},
                                        {"NOMSEGURADORA", "CIA"},
                                        {"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                                        {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))},
                                        {"ENDOSSO", "E"},
                                        {"PROD1", 0}});
        // The document is shown with full rights, then the rights drop before the save, so only
        // the save is checked against the case's rights.
        logIn(level::Total, everyRight());
        reopen();
        show(number);
        std::vector<Right> rights = everyRight();
        if (!c.acd)
            std::erase(rights, Right::ACD);
        logIn(c.level, rights);
        state().session.right(Right::OCU) = Variant(c.ocu);
        setBox("Text3", "MUDADO");
        dialogs.clear();
        if (!c.message.isEmpty())
            dialogs.expectOk(c.message);
        save();
        // Third level: no box at all, yet the effects below are the same.
        EXPECT_EQ(dialogs.boxes.size(), c.message.isEmpty() ? 0u : 1u);
        EXPECT_EQ(stored(number, "ENDOSSO"), Variant("E"));
        // The attempt is still logged with one audit row, though no field changed.
        EXPECT_EQ(auditRows().size(), 1u);
        EXPECT_TRUE(cleared());
        // Not left locked: another workstation writes the row at once.
        test::SecondWorkstation other(pathOf("VORNA.MDB"));
        // Succeeds only if the window left no lock on the row.
        other.exec(QStringLiteral("UPDATE DOCUMENTOS SET ENDOSSO = 'X' WHERE PROPOSTA = %1").arg(number).toUtf8());
    }
}

TEST_F(DocumentSave, AStoredSaveThatCannotWriteStoresNothing)
{
    const int number = addDocument({{"NOMRAMO", "AUTOMOVEL"},
                                    {"RAMO", 311},
                                    {"SEGURADORA", 1},
                                    {"NOMSEGURADORA", "CIA"},
                                    {"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                                    {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))},
                                    {"ENDOSSO", "E"}});
    reopen();
    show(number);
    setBox("Text3", "MUDADO");
    {
        // The lock is held only for this save; the next failure comes from the trigger.
        test::SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        dialogs.expectOk(Locked);
        save();
    }
    // Fires on update, so this second failure comes from the header write of a stored document.
    otherWorkstation("CREATE TRIGGER refuse BEFORE UPDATE ON DOCUMENTOS BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dialogs.expectOk(Refused);
    save();
    dialogs.verifyAllTaken();
    otherWorkstation("DROP TRIGGER refuse");
    // Neither failure stored the typed endorsement or an audit row; the window keeps the typed
    // text and the document number.
    EXPECT_EQ(stored(number, "ENDOSSO"), Variant("E"));
    EXPECT_TRUE(auditRows().empty());
    EXPECT_EQ(test::text(box("Text3")), "MUDADO");
    EXPECT_EQ(test::text(box("Text1")), QString::number(number));

    // Gone meanwhile: the audit row stays, nothing else is written, the window keeps it.
    otherWorkstation("DELETE FROM DOCUMENTOS");
    // With the row gone the window says so, writes no header and keeps the typed box.
    dialogs.expectOk("DOCUMENTO NAO ENCONTRADO");
    save();
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
    EXPECT_EQ(rowCount("DOCUMENTOS"), 0);
    EXPECT_EQ(auditRows().size(), 1u);
    EXPECT_EQ(test::text(box("Text3")), "MUDADO");

    // Saved again once it can write.
    addDocument({{"NOMRAMO", "AUTOMOVEL"},
                 {"RAMO", 311},
                 {"SEGURADORA", 1},
                 {"NOMSEGURADORA", "CIA"},
                 {"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                 {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))}});
    // The re-added document is expected at number + 1: the numbering does not reuse the deleted
    // one.
    reopen();
    show(number + 1);
    setBox("Text3", "DE NOVO");
    save();
    EXPECT_EQ(stored(number + 1, "ENDOSSO"), Variant("DE NOVO"));
}

// ---- the client of an imported quotation -------------------------------------------------

class ClientCreation : public DocumentSave {
protected:
    // Fills the imported prospect as an import would; the search CPF and the CPF are the same
    // text.
    void import(const QString& cpf)
    {
        documents::ImportedProspectValues& p = values().ImportedProspect;
        // Reset first, so nothing from an earlier import lingers into this one.
        p = {};
        p.SearchCpf = p.CPF = Variant(cpf);
        p.NOME = Variant("PROSPECTO");
        p.PRODUTOR = Variant(7);
        p.ANIV = Variant::date(QDate(1980, 5, 17));
        p.EMAIL = Variant("   ");
        p.CELULAR1 = Variant("99999-1111");
        p.CELULAR2 = Variant("98888-2222");
        p.CNH1 = Variant("CNH");
        p.PRIMHAB = Variant::date(QDate(2000, 1, 2));
    }
    // The client code stored on the document's header.
    int clientOf(int document) { return rt::CLng(stored(document, "CODCLIENTE")); }
};

TEST_F(ClientCreation, AnImportedProspectBecomesTheDocumentsClient)
{
    // Fixed clock, so the new client's CADA date reads 04/03/2024.
    setNow(QDateTime(QDate(2024, 3, 4), QTime(10, 0)));
    const int existing = int(rt::CLng(addRow("CLIENTES", {{"NOME", "JA CLIENTE"}, {"CPF", "111"}}).field("CODIGO")));
    // A near match for the CPF imported below; it must not be taken for it.
    addRow("CLIENTES", {{"NOME", "PARECIDO"}, {"CPF", "12'3X"}});
    reopen();

    // No import: the typed code.
    fillHeader();
    // The original box must be filled for the import to count, as the next test shows.
    setBox("Text30", "ORIGINAL");
    EXPECT_EQ(clientOf(saveNew()), 5);

    // A client with the CPF: its code, no client added.
    fillHeader();
    setBox("Text30", "ORIGINAL");
    import("111");
    EXPECT_EQ(clientOf(saveNew()), existing);
    // Found by CPF, so no client is added: two rows, as before.
    EXPECT_EQ(rowCount("CLIENTES"), 2);

    // None: created with the prospect's values; an apostrophe or a pattern
    // character matches only itself.
    fillHeader();
    setBox("Text30", "ORIGINAL");
    import("12'3*");
    const int document = saveNew();
    ASSERT_EQ(rowCount("CLIENTES"), 3);
    db::Recordset client = findRow("CLIENTES", "NOME = 'PROSPECTO'");
    ASSERT_FALSE(client.NoMatch());
    const int created = rt::CLng(client.field("CODIGO"));
    EXPECT_EQ(clientOf(document), created);
    // The audit row also names the created client.
    EXPECT_EQ(rt::CLng(auditRows().back().client), created);
    EXPECT_EQ(client.field("CPF"), Variant("12'3*"));
    EXPECT_EQ(rt::CLng(client.field("PRODUTOR")), 7);
    EXPECT_EQ(rt::Format(client.field("ANIV"), "dd/mm/yyyy"), "17/05/1980");
    EXPECT_EQ(rt::Format(client.field("PRIDATCNH"), "dd/mm/yyyy"), "02/01/2000");
    EXPECT_EQ(client.field("CELULAR"), Variant("99999-1111"));
    EXPECT_EQ(client.field("TELCOMERCIAL3"), Variant("98888-2222"));
    EXPECT_EQ(client.field("CNH"), Variant("CNH"));
    EXPECT_TRUE(client.field("EMAIL").isNull());  // blanks are not written
    EXPECT_EQ(rt::Format(client.field("CADA"), "dd/mm/yyyy"), "04/03/2024");
    EXPECT_EQ(client.field("MALAS"), Variant("A"));
    EXPECT_EQ(client.field("TIPOETI"), Variant("R"));
    EXPECT_EQ(rt::CLng(client.field("FILIAL")), 1);

    // The import belonged to that document: the next one does not get it.
    EXPECT_TRUE(rt::IsEmpty(values().ImportedProspect.SearchCpf));
}

TEST_F(ClientCreation, OnlyAnImportForThisDocumentWithTheOriginalBoxFilledCounts)
{
    // Two ways an import is ignored: the original box left blank, or the window cleared after the
    // import.
    struct Case {
        const char* what;
        bool original;
        bool clearedBetween;
    } cases[] = {
        {"original box blank", false, false},
        {"import, then Limpar", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        import("222");
        // Command3D1 clears the window, and with it the import made before.
        if (c.clearedBetween)
            test::click(button("Command3D1"));
        fillHeader();
        if (c.original)
            setBox("Text30", "ORIGINAL");
        // The typed code 5 is kept and no client is created.
        EXPECT_EQ(clientOf(saveNew()), 5);
        EXPECT_EQ(rowCount("CLIENTES"), 0);
    }
}

TEST_F(ClientCreation, AFailedSaveAddsNoClientAndKeepsTheTypedCode)
{
    fillHeader();
    setBox("Text30", "ORIGINAL");
    import("333");
    // A share of a producer the table lacks is read only once the client was added.
    setBox("Text25", "99");
    // "x" is no number, so the save ends with NotANumber after the client step.
    setBox("MaskEdBox13", "x");
    dialogs.expectOk(NotANumber);
    save();
    // The client added before the failure does not remain.
    EXPECT_EQ(rowCount("CLIENTES"), 0);
    EXPECT_EQ(rowCount("DOCUMENTOS"), 0);
    // The client code box still shows the typed 5, not a created client's code.
    EXPECT_EQ(test::text(box("Text9")), "5");
    // The import still stands for the retry.
    setBox("MaskEdBox13", "10");
    const int document = saveNew();
    EXPECT_EQ(rowCount("CLIENTES"), 1);
    // The retry creates one client, the one holding the imported CPF.
    EXPECT_EQ(clientOf(document), rt::CLng(findRow("CLIENTES", "CPF = '333'").field("CODIGO")));
}

}  // namespace
}  // namespace vorna

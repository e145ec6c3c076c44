/*
 * Checks how the document window fills itself when it shows a document, either handed over on
 * opening from the client window or consulted by number. showOnOpening writes the caller code,
 * return number and return branch into the shared handOver state before open, and shown treats a
 * non-empty number box as a shown document. The tests cover who may see a document, hidden
 * commissions and the open commission, name look-ups, the claim signal, status colours, and engine
 * errors partway through a show. Several tests use a SecondWorkstation that writes to the same
 * VORNA.MDB file, to change data or tables behind the window's back.
 */
#include "DocumentFixture.h"

#include "common/RecordWindowPatternFields.h"
#include "support/SecondWorkstation.h"

#include <QTimer>

namespace vorna {
namespace {

// A document shown as the return from the client window shows it.
class DocumentShow : public test::DocumentFixture {
protected:
    // The handover must be in place before open, because the window acts on it while it opens; the
    // branch defaults to 1, the branch the tests' rows use.
    void showOnOpening(int number, int branch = 1)
    {
        state().handOver.CallerCode = Variant(caller::ClientFromDocument);
        state().handOver.ReturnDocumentNumber = number;
        state().handOver.ReturnDocumentBranch = branch;
        open();
    }
    bool shown() { return !box("Text1")->text().isEmpty(); }
};

// Who sees a document: the consult right first, then at level VEXA only the
// user named by the producer's password.
TEST_F(DocumentShow, TheViewingRulesDecideWhoSeesTheDocument)
{
    // Producer 7's password JOAO names the one user who may see its documents at VEXA; producer 99
    // does not exist.
    addRow("PRODUTOR", {{"CODIGO", 7}, {"FILIAL", 1}, {"NOME", "PRODUTOR COM SENHA"}, {"SENHA", "JOAO"}});
    addProducer(8, 1, "PRODUTOR SEM SENHA");
    const int withPassword = addDocument({{"PROD1", 7}});
    const int withoutPassword = addDocument({{"PROD1", 8}});
    const int noProducer = addDocument({{"PROD1", 99}});
    struct Case {
        const char* what;
        QString level;
        bool consult;
        QString user;
        int document;
        QString refusal;  // empty: shown
        QString owner;
    } cases[] = {
        {"level 1, any producer", level::Total, true, "ANA", withPassword, "", "JOAO"},
        {"no consult right", level::Total, false, "JOAO", withPassword, msg::NoAccessToModule, "JOAO"},
        {"VEXA, the owner", level::Minimum, true, "JOAO", withPassword, "", "JOAO"},
        {"VEXA, another user", level::Minimum, true, "joao", withPassword, msg::NotAllowedToSeeDocument, "JOAO"},
        {"VEXA, producer without password", level::Minimum, true, "WENDOLK", withoutPassword, "", "WENDOLK"},
        {"VEXA, no producer, a blank", level::Minimum, true, " ", noProducer, "", " "},
        {"VEXA, no producer", level::Minimum, true, "JOAO", noProducer, msg::NotAllowedToSeeDocument, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared each pass, so each case's expected refusal is the only box counted.
        dialogs.clear();
        std::vector<Right> rights = everyRight();
        if (!c.consult)
            std::erase(rights, Right::CCD);
        logIn(c.level, rights);
        state().session.UserIdentification = Variant(c.user);
        if (!c.refusal.isEmpty())
            dialogs.expectOk(c.refusal);
        showOnOpening(c.document);
        EXPECT_EQ(shown(), c.refusal.isEmpty());
        EXPECT_EQ(button("Command3D3")->isEnabled(), c.refusal.isEmpty());
        // The owner is recorded whether or not the document is refused.
        EXPECT_EQ(state().session.DocumentOwner, Variant(c.owner));
        test::click(button("Command3D5"));
    }
}

// A document the user may not see, consulted over one shown, leaves the window
// as "Limpar" leaves it: nothing of either document, the cleared colour.
TEST_F(DocumentShow, ARefusedDocumentLeavesTheWindowAsAClearingDoes)
{
    // Both producers have passwords, so user JOAO at VEXA may see producer 7's document but not
    // producer 8's.
    addRow("PRODUTOR", {{"CODIGO", 7}, {"FILIAL", 1}, {"NOME", "DO JOAO"}, {"SENHA", "JOAO"}});
    addRow("PRODUTOR", {{"CODIGO", 8}, {"FILIAL", 1}, {"NOME", "DA MARIA"}, {"SENHA", "MARIA"}});
    const auto day = [](int d) { return Variant::date(QDate(2024, 3, d)); };
    const int seen = addDocument({{"PROD1", 7},
                                  {"VIGENTE", "E"},
                                  {"APOLICE", "AP-1"},
                                  {"PREMIOLIQ", 10.5},
                                  {"VIGENCIAFINAL", day(1)},
                                  {"NOVAOBS", "VISTA"}});
    const int refused = addDocument({{"PROD1", 8},
                                     {"VIGENTE", "R"},
                                     {"APOLICE", "AP-2"},
                                     {"PREMIOLIQ", 20.5},
                                     {"VIGENCIAFINAL", day(2)},
                                     {"NOVAOBS", "RECUSADA"}});
    logIn(level::Minimum, everyRight());
    state().session.UserIdentification = Variant("JOAO");
    showOnOpening(seen);
    ASSERT_EQ(box("Text2")->text(), "AP-1");
    dialogs.expectOk(msg::NotAllowedToSeeDocument);
    box("Text1")->setText(QString::number(refused));
    test::click(button("Command3D4"));
    // Nothing of either document stays: the number, policy and other fields of the shown AP-1 are
    // emptied as well.
    for (const char* empty : {"Text1", "Text2", "Text6", "Text18"})
        EXPECT_EQ(record::boxText(control(empty)), "") << empty;
    EXPECT_EQ(masked("MaskEdBox1")->Text(), "0");
    EXPECT_EQ(masked("MaskEdBox7")->ClipText(), "");
    // The shown document had status E, which colours Text2 away from this blue, so blue here shows
    // the colours were reset.
    EXPECT_EQ(box("Text2")->palette().color(QPalette::Text), QColor(0, 0, 255));
}

// Fourteen commission boxes show "0" to VEXA and to a user whose rights hide
// commissions; "Em aberto" is then the received commission with its sign reversed.
TEST_F(DocumentShow, CommissionsHiddenAndTheOpenCommission)
{
    addRow("PRODUTOR", {{"CODIGO", 7}, {"FILIAL", 1}, {"NOME", "ANA"}, {"SENHA", "ANA"}});
    // Commission 300; the one instalment below, dated with VP1 100, is the received commission.
    const int number = addDocument({{"PROD1", 7},
                                    {"PCOMISSAO", 20},
                                    {"VCOMISSAO", 300},
                                    {"PREP1", 10},
                                    {"VREP1", 30},
                                    {"VREPASSE", 30},
                                    {"PDESCONTO", 5}});
    addRow(
        "PARCELAS",
        {{"PROPOSTA", number}, {"NUMERO", 1}, {"FILIAL", 1}, {"DP1", Variant::date(QDate(2024, 1, 5))}, {"VP1", 100}});
    struct Case {
        const char* what;
        QString level;
        bool hide;
        QString commission, open;
    } cases[] = {
        {"shown", level::Total, false, "300", "200"},
        {"OCU", level::Total, true, "0", "-100"},
        {"VEXA", level::Minimum, false, "0", "-100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Right> rights = everyRight();
        if (c.hide)
            rights.push_back(Right::OCU);
        logIn(c.level, rights);
        state().session.UserIdentification = Variant("ANA");
        showOnOpening(number);
        ASSERT_TRUE(shown());
        EXPECT_EQ(masked("MaskEdBox11")->Text(), c.commission);
        // Each sampled box reads "0" exactly when the commission is hidden, so in the shown case
        // none of them may read "0".
        for (const char* hidden : {"MaskEdBox6", "MaskEdBox10", "MaskEdBox12", "MaskEdBox15", "MaskEdBox18"})
            EXPECT_EQ(masked(hidden)->Text() == "0", c.commission == "0") << hidden;
        // The producer code stays visible even when commissions are hidden.
        EXPECT_EQ(box("Text18")->text(), "7");
        EXPECT_EQ(masked("MaskEdBox83")->Text(), c.open);
        // Received commission is 100 in every case, whether hidden or not.
        EXPECT_EQ(values().ReceivedCommission, 100);
        test::click(button("Command3D5"));
    }
}

// Each show counts the received commission of the rows as they stand, those
// another workstation stored after the window opened included.
TEST_F(DocumentShow, TheOpenCommissionCountsRowsStoredAfterTheOpening)
{
    const int number = addDocument({{"PCOMISSAO", 20}, {"VCOMISSAO", 300}});
    addRow(
        "PARCELAS",
        {{"PROPOSTA", number}, {"NUMERO", 1}, {"FILIAL", 1}, {"DP1", Variant::date(QDate(2024, 1, 5))}, {"VP1", 100}});
    open();
    const auto storeElsewhere = [this](const QString& rows) {
        // A separate connection on the same database file, opened and closed for each write.
        test::SecondWorkstation other(pathOf(QStringLiteral("VORNA.MDB")));
        other.exec((QStringLiteral("INSERT INTO PARCELAS (PROPOSTA, NUMERO, FILIAL, DP1, VP1) VALUES ") + rows)
                       .toUtf8()
                       .constData());
    };
    const auto consult = [&] {
        box("Text1")->setText(QString::number(number));
        test::click(button("Command3D4"));
        ASSERT_TRUE(shown());
    };
    // The 999 row has no DP1 date and does not count: open = 300 - 100 - 50 = 150.
    storeElsewhere(QStringLiteral("(%1, 2, 1, '2024-02-05', 50), (%1, 3, 1, NULL, 999)").arg(number));
    consult();
    EXPECT_EQ(masked("MaskEdBox83")->Text(), "150");
    storeElsewhere(QStringLiteral("(%1, 4, 1, '2024-03-05', 25)").arg(number));
    consult();
    // Row 4 adds 25: open = 300 - 175 = 125, and the received commission is 100 + 50 + 25 = 175.
    EXPECT_EQ(masked("MaskEdBox83")->Text(), "125");
    EXPECT_EQ(values().ReceivedCommission, 175);
}

// Producer names come from the producer of the document's branch; the group
// name from its code; a document without a client code says so after the fill.
TEST_F(DocumentShow, NamesLookedUpAndTheMissingClientCode)
{
    addProducer(7, 1, "SETE DA MATRIZ");
    addProducer(7, 2, "SETE DA FILIAL");
    addProducer(9, 2, "NOVE DA FILIAL");
    addRow("GRUPO", {{"CODIGO", 4}, {"NOME", "GRUPO QUATRO"}});
    addRow("RAMOS", {{"CODIGO", 1}, {"NOME", "RAMO"}});
    addRow("CIAS", {{"CODIGO", 1}, {"NOME", "CIA"}});
    addRow("ATENDE", {{"XCONPG", 1}, {"XCONTA", "ATENDENTE"}});
    // Branch 2: producer 7 resolves to branch 2's name, producer 55 exists nowhere, and CHAME 4
    // names group 4.
    const int number = addDocument(
        {{"FILIAL", 2}, {"PROD1", 7}, {"PROD3", 9}, {"PROD2", 55}, {"CHAME", "4"}, {"CODCLIENTE", Variant::null()}});
    // Entry 1 keeps this value because producer 55 yields no name, while entry 0 takes PROD1's
    // name.
    values().ProducerNameBeforeEdit[1] = Variant("ANTES");
    // Queued before opening, since the missing-client-code box comes after the fields are filled.
    dialogs.expectOk("NÃO ESTÁ PREENCHIDO O CÓDIGO DO CLIENTE!");
    showOnOpening(number, 2);
    EXPECT_EQ(box("Text23")->text(), "2");
    EXPECT_EQ(list("Combo8")->Text(), "SETE DA FILIAL");
    EXPECT_EQ(list("Combo9")->Text(), "");
    EXPECT_EQ(list("Combo10")->Text(), "NOVE DA FILIAL");
    EXPECT_EQ(values().ProducerNameBeforeEdit[0], Variant("SETE DA FILIAL"));
    EXPECT_EQ(values().ProducerNameBeforeEdit[1], Variant("ANTES"));
    EXPECT_EQ(list("Combo14")->Text(), "GRUPO QUATRO");
    EXPECT_EQ(list("Combo5")->Text(), "CLIENTE");
    EXPECT_FALSE(list("Combo5")->isEnabled());
}

// A claim on the policy (the last of several) starts the signal and shows the
// claims button; the next document without one stops it, the process stays.
TEST_F(DocumentShow, AClaimOnThePolicyAndThenADocumentWithout)
{
    addRow("SINISTRO", {{"PROCESSO", 11}, {"APOLICE", " AP'1* "}});
    addRow("SINISTRO", {{"PROCESSO", 12}, {"APOLICE", "OUTRA"}});
    addRow("SINISTRO", {{"PROCESSO", 13}, {"APOLICE", "AP'1*"}});
    // Process 14 would be the last match if * acted as a pattern; ClaimProcessNumber 13 shows the
    // * and the apostrophe are taken literally.
    addRow("SINISTRO", {{"PROCESSO", 14}, {"APOLICE", "AP'12"}});
    const int claimed = addDocument({{"APOLICE", "AP'1*"}});
    const int clean = addDocument({{"APOLICE", "AP'9"}});
    showOnOpening(claimed);
    auto* timer = form().findChild<QTimer*>("Timer1");
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(control("Command3")->isHidden());
    EXPECT_EQ(values().operation.ClaimProcessNumber, 13);
    EXPECT_EQ(values().ShownPolicyNumber, Variant("AP'1*"));
    test::click(button("Command3D5"));
    showOnOpening(clean);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(form().findChild<QTimer*>("Timer1")->isActive());
    EXPECT_TRUE(control("Command3")->isHidden());
    // The clean document stops the timer and hides the button but keeps the last claim process
    // number.
    EXPECT_EQ(values().operation.ClaimProcessNumber, 13);
}

// The status colours the fields; a pick in the status list recolours it alone.
TEST_F(DocumentShow, StatusColoursAndAPickInTheStatusList)
{
    const int number = addDocument({{"VIGENTE", "E"}, {"APOLICE", "X1"}});
    showOnOpening(number);
    // Status E shows as CANCELADO, with a text colour other than the cleared blue.
    EXPECT_EQ(list("Combo1")->Text(), "CANCELADO");
    const QColor cancelled = box("Text2")->palette().color(QPalette::Text);
    EXPECT_NE(cancelled, QColor(0, 0, 255));
    list("Combo1")->setText("VIGENTE");
    // The pick recolours Combo1 only; Text2 keeps the cancelled colour until Command3D1 is
    // clicked.
    EXPECT_NE(list("Combo1")->palette().color(QPalette::Text), cancelled);
    EXPECT_EQ(box("Text2")->palette().color(QPalette::Text), cancelled);
    test::click(button("Command3D1"));
    EXPECT_EQ(box("Text2")->palette().color(QPalette::Text), QColor(0, 0, 255));
}

// A look-up of the show that meets an engine error (its table renamed away by
// another workstation) takes the part already shown off the window: no number,
// fields or buttons a save or a deletion could act on. "Consultar" names the
// engine's error; the navigation says there is nothing to show.
TEST_F(DocumentShow, AnEngineErrorMidwayLeavesNoHalfShownDocument)
{
    addProducer(7, 1, "ANA");
    addRow("GRUPO", {{"CODIGO", 4}, {"NOME", "GRUPO QUATRO"}});
    addRow("RAMOS", {{"CODIGO", 1}, {"NOME", "RAMO"}});
    addRow("CIAS", {{"CODIGO", 1}, {"NOME", "CIA"}});
    addRow("ATENDE", {{"XCONPG", 1}, {"XCONTA", "ATENDENTE"}});
    const int first = addDocument({{"APOLICE", "AP1"}, {"PROD1", 7}, {"CHAME", "4"}});
    const int second = addDocument({{"APOLICE", "AP2"}, {"PROD1", 7}, {"CHAME", "4"}});
    // A set empty when the window opened is searched without a read: each
    // table has a row.
    addRow("CLIENTES", {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", "CLIENTE"}});
    addRow("SINISTRO", {{"PROCESSO", 3}, {"APOLICE", "OUTRA"}});
    addRow("PARCELAS", {{"PROPOSTA", second}, {"NUMERO", 1}, {"FILIAL", 1}, {"VALOR", 10}});
    const auto onOtherWorkstation = [this](const QString& sql) {
        test::SecondWorkstation other(pathOf(QStringLiteral("VORNA.MDB")));
        other.exec(sql.toUtf8().constData());
    };
    const auto consult = [this](int number) {
        box("Text1")->setText(QString::number(number));
        test::click(button("Command3D4"));
    };
    open();
    // Eight runs: each of four tables is broken once before a consult and once before a "next"
    // navigation, and each run renames the table back before the next run.
    for (const char* table : {"GRUPO", "CLIENTES", "SINISTRO", "PARCELAS"}) {
        for (const bool byNavigation : {false, true}) {
            SCOPED_TRACE(std::string(table) + (byNavigation ? ", next" : ", consult"));
            dialogs.clear();
            // The first document is shown whole before the table disappears, so the failure hits a
            // show that replaces it.
            consult(first);
            ASSERT_EQ(box("Text1")->text(), QString::number(first));
            onOtherWorkstation(QStringLiteral("ALTER TABLE %1 RENAME TO FORA").arg(table));
            // Accepts one box of any text; the text is checked against the path taken below.
            dialogs.expectOk();
            if (byNavigation)
                test::click(button("Command3D6"));
            else
                consult(second);
            ASSERT_EQ(dialogs.boxes.size(), 1u);
            if (byNavigation) {
                EXPECT_EQ(dialogs.box(0).text, msg::NoRecords);
            } else {
                EXPECT_TRUE(dialogs.box(0).text.contains(table)) << dialogs.box(0).text.toStdString();
                EXPECT_EQ(dialogs.box(0).title, msg::TitleAttention);
            }
            for (const char* empty : {"Text1", "Text2", "Text9", "Text18"})
                EXPECT_EQ(box(empty)->text(), "") << empty;
            EXPECT_EQ(list("Combo8")->Text(), "");
            for (const char* off : {"Command3D3", "Command3D13", "Command3D20"})
                EXPECT_FALSE(button(off)->isEnabled()) << off;
            EXPECT_FALSE(form().findChild<QTimer*>("Timer1")->isActive());
            // The window must not be left disabled after the failed show.
            EXPECT_TRUE(form().isEnabled());

            // The table back, the same document shows whole.
            onOtherWorkstation(QStringLiteral("ALTER TABLE FORA RENAME TO %1").arg(table));
            // After the rename back, the second document shows with its group name and an enabled
            // Command3D3.
            consult(second);
            EXPECT_EQ(box("Text1")->text(), QString::number(second));
            EXPECT_EQ(list("Combo14")->Text(), "GRUPO QUATRO");
            EXPECT_TRUE(button("Command3D3")->isEnabled());
        }
    }
}

}  // namespace
}  // namespace vorna

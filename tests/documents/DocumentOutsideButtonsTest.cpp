/*
 * Tests the document window's toolbar and the buttons that act beyond it: record navigation, the
 * blinking claim label, hover captions, the insurer portal launch, the attachments window, the
 * settlement password panel, the certificate hand-over with its instalment copy, the claims
 * hand-over, the claim sheet and the cancellation letter. The DocumentToolbar fixture adds three
 * helpers: showNumber shows a document by number, hover sends a pointer move, and shownCaptions
 * lists which of a fixed set of caption labels are visible. Some tests change the database through
 * a SecondWorkstation connection after a document is shown, to check that the window reads the
 * rows again at the click. Message boxes, desktop launches and report runs are recorded, and
 * expected boxes are queued on dialogs before the action that raises them.
 */
#include "DocumentFixture.h"
#include "clients/ProposalHandOver.h"

#include "common/WindowRefs.h"
#include "documents/InsurerPortals.h"
#include "registries/Form28.h"
#include "support/SecondWorkstation.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>
#include <tuple>

#include "platform/runtime/Runtime.h"

namespace vorna {
namespace {

class DocumentToolbar : public test::DocumentFixture {
protected:
    // Takes the same path as the user: the number goes into Text1 and the show button Command3D4
    // is clicked.
    void showNumber(int number)
    {
        box("Text1")->setText(QString::number(number));
        test::click(button("Command3D4"));
    }
    // The pointer over a control, reachable or not.
    void hover(const char* name)
    {
        // The move carries no pressed button or modifier. sendEvent delivers it synchronously, so
        // any caption change has already happened when hover returns.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // "Form14" names the window itself, because control() only looks up named children.
        QWidget* target = QLatin1String(name) == "Form14" ? &form() : control(name);
        QCoreApplication::sendEvent(target, &move);
    }
    QStringList shownCaptions()
    {
        QStringList shown;
        // Only the twenty listed caption labels count, and only while they are not hidden. Label6,
        // the blinking claim label, is never counted.
        for (QLabel* label : form().findChildren<QLabel*>())
            if (!label->isHidden() && label->objectName() != "Label6" &&
                QStringList{"Label70", "Label71", "Label73", "Label72", "Label40", "Label74", "Label64",
                            "Label49", "Label66", "Label68", "Label41", "Label65", "Label75", "Label76",
                            "Label78", "Label77", "Label27", "Label23", "Label79", "Label39"}
                    .contains(label->objectName()))
                shown << label->objectName();
        // Sorting makes the result independent of the order findChildren returns.
        shown.sort();
        return shown;
    }
};

TEST_F(DocumentToolbar, NavigationAtBothEndsAndOnAnEmptyTable)
{
    // On the empty table the navigation button only raises the no-records message. The rows are
    // then added and the window is unloaded and reopened before the steps.
    open();
    dialogs.expectOk(msg::NoRecords);
    test::click(button("Command3D6"));  // empty table
    const int first = addDocument({{"APOLICE", "A1"}});
    const int last = addDocument({{"APOLICE", "A2"}});
    form().Unload();
    open();
    struct Step {
        const char* button;
        int shown;  // 0: the message, the window unchanged
    } steps[] = {{"Command3D9", 0},     {"Command3D6", last}, {"Command3D6", 0},
                 {"Command3D8", first}, {"Command3D7", last}, {"Command3D9", first}};
    // expected keeps the previous number, so a refused step checks that Text1 did not change.
    QString expected;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        if (!s.shown)
            dialogs.expectOk(msg::NoRecords);
        else
            expected = QString::number(s.shown);
        test::click(button(s.button));
        EXPECT_EQ(box("Text1")->text(), expected);
    }
}

TEST_F(DocumentToolbar, ClaimLabelBlinksOnlyForAPolicyWithAClaim)
{
    const int withClaim = addDocument({{"APOLICE", "55"}});
    const int without = addDocument({{"APOLICE", "66"}});
    // The claim row stores the policy number with surrounding blanks, yet it still matches the
    // policy "55".
    addRow("SINISTRO", {{"APOLICE", " 55 "}});
    open();
    showNumber(withClaim);
    // Either check suffices because the window may not be on screen. isHidden only reflects an
    // explicit hide.
    EXPECT_TRUE(control("Command3")->isVisible() || !control("Command3")->isHidden());
    auto* timer = form().findChild<QTimer*>("Timer1");
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    // The timeout is invoked directly. Each tick toggles Label6: the first tick shows it and the
    // second hides it again.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(control("Label6")->isHidden());
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_TRUE(control("Label6")->isHidden());
    showNumber(without);
    // Showing a document with no claim stops the timer and leaves the label hidden.
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(control("Label6")->isHidden());
}

TEST_F(DocumentToolbar, HoverCaptionsKeepEachPartsSet)
{
    open();
    struct Case {
        const char* button;
        QStringList shownAfter;  // hovered after "Consultar Cliente", "Criar Endossos" and the panel caption
    } cases[] = {
        {"Command3D8", {"Label23", "Label39", "Label64", "Label79"}},
        {"Command3D4", {"Label23", "Label39", "Label73", "Label79"}},
        {"Command3D1", {"Label39", "Label71", "Label79"}},
        {"Command6", {"Label23", "Label39", "Label71", "Label79"}},  // hides none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both labels are forced visible before each case. Command6 is hovered first to set its
        // own caption state, then the case's button. Command3D1 hides Label23 and swaps the button
        // caption, while Command6 hides neither label.
        control("Label23")->setVisible(true);
        control("Label39")->setVisible(true);
        hover("Command6");
        hover(c.button);
        EXPECT_EQ(shownCaptions(), c.shownAfter);
    }
    // The panel keeps Label23, Label39 and the caption last shown, but drops Label79. The window's
    // own surface then hides every counted caption.
    hover("Frame3D8");
    EXPECT_EQ(shownCaptions(), (QStringList{"Label23", "Label39", "Label71"}));
    hover("Form14");
    EXPECT_TRUE(shownCaptions().isEmpty());
    // "Excluir" is disabled until a document is shown: no caption.
    hover("Command3D3");
    EXPECT_TRUE(shownCaptions().isEmpty());
}

TEST_F(DocumentToolbar, PortalByInsurerCode)
{
    QFile hosts(pathOf(documents::InsurerPortalHostsFile));
    ASSERT_TRUE(hosts.open(QIODevice::WriteOnly));
    // The file holds a comment line and then lines of a host number and a host, with one line
    // carrying an extra token.
    hosts.write("# portal host\n1 p1.example\n11 p11.example\n14 p14.example ABCDEF\n20 p20.example\n");
    hosts.close();
    open();
    struct Case {
        QString code;
        // Codes 6238 and 3298 reach the same host. The extra token on host 14 becomes the page
        // parameter, and host 20 is opened over plain http. A code with no configured host, an
        // unlisted code, blanks or a code with letters launch nothing.
        QString address;  // empty: nothing starts
    } cases[] = {
        {"5321", "https://p1.example/operacional/appmanager/portais/login?_nfls=false"},
        {"6238", "https://p11.example/default.asp"},
        {"3298", "https://p11.example/default.asp"},
        {"5240", "https://p14.example/main.jsp?lumPageId=ABCDEF"},
        {"5754", "http://p20.example"},
        {"6416", ""},  // no host configured
        {"1234", ""},
        {"  ", ""},
        {"", ""},
        {"12a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        desktop.launches.clear();
        box("Text7")->setText(c.code);
        Form14Access::Command3D10_Click(form());
        if (c.address.isEmpty()) {
            EXPECT_TRUE(desktop.launches.empty());
        } else {
            ASSERT_EQ(desktop.launches.size(), 1u);
            // Each launch is a fixed browser executable path followed by a space and the address.
            EXPECT_EQ(desktop.asked().first(), "C:\\ARQUIV~1\\Intern~1\\iexplore.exe " + c.address);
        }
    }
    // No case raises a message box, including those that launch nothing.
    EXPECT_TRUE(dialogs.boxes.empty());
}

// dynamic_cast on a reference throws std::bad_cast if the shared window is not of this type. The
// cast is needed to reach ownerRowFound and isViewOnly.
registries::Form28& attachmentsWindow() { return dynamic_cast<registries::Form28&>(windows::Form28()); }

TEST_F(DocumentToolbar, AttachmentsForTheShownDocument)
{
    const int number = addDocument();
    open();
    // The button is disabled until a document is shown. Clicking it hands over the document number
    // as the owner key and the attachments caller code, and disables this window.
    EXPECT_FALSE(button("Command3D13")->isEnabled());
    showNumber(number);
    EXPECT_TRUE(button("Command3D13")->isEnabled());
    test::click(button("Command3D13"));
    EXPECT_EQ(state().handOver.AttachmentOwnerKey, number);
    EXPECT_EQ(state().handOver.CallerCode, Variant(caller::AttachmentsOfDocument));
    EXPECT_FALSE(form().isEnabled());
    EXPECT_TRUE(attachmentsWindow().ownerRowFound());
}

// The attachments window takes the document as this window showed it: one
// put under its number since is another document, whose paths it never shows
// nor stores into.
TEST_F(DocumentToolbar, AttachmentsOfADocumentPutInTheShownOnesPlaceAreNotOpenedForIt)
{
    const int number = addDocument();
    open();
    showNumber(number);
    {
        // The other connection deletes the shown row and inserts a copy under the same number with
        // a different ANEXO1 path. The block ends before the click, so the other connection is
        // gone when the window reads.
        test::SecondWorkstation other(pathOf(QStringLiteral("VORNA.MDB")));
        other.exec(QStringLiteral("CREATE TEMP TABLE KEPT AS SELECT * FROM DOCUMENTOS WHERE PROPOSTA = %1;"
                                  "DELETE FROM DOCUMENTOS WHERE PROPOSTA = %1;"
                                  "UPDATE KEPT SET ANEXO1 = '/outro/documento.pdf';"
                                  "INSERT INTO DOCUMENTOS SELECT * FROM KEPT")
                       .arg(number)
                       .toUtf8()
                       .constData());
    }
    test::click(button("Command3D13"));
    // The row does not match what the window showed, so the attachments window finds no owner row
    // and opens view-only.
    EXPECT_FALSE(attachmentsWindow().ownerRowFound());
    EXPECT_TRUE(attachmentsWindow().isViewOnly());
}

// An attachments window whose load step fails (its owner table renamed away
// by another workstation) is not left open: the missing-application box only,
// and the document window stays enabled on the document it showed.
TEST_F(DocumentToolbar, AttachmentsThatCannotLoadLeaveTheDocumentShown)
{
    const int number = addDocument({{"APOLICE", "P7"}});
    open();
    showNumber(number);
    // Each call opens its own second connection to run one statement.
    const auto rename = [this](const char* sql) {
        test::SecondWorkstation other(pathOf(QStringLiteral("VORNA.MDB")));
        other.exec(sql);
    };
    rename("ALTER TABLE DOCUMENTOS RENAME TO DOCUMENTOS_FORA");
    dialogs.expectOk(QStringLiteral("NÃO FOI INSTALADO O APLICATIVO PELVIR, VERIFIQUE!"));
    // With DOCUMENTOS renamed, the attachments window cannot load. The result is exactly one
    // attention box, the attachments window not loaded, and the document window enabled with the
    // same number, policy and delete button.
    test::click(button("Command3D13"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.box(0).title, msg::TitleAttention);
    EXPECT_FALSE(windows::Form28().isLoaded());
    EXPECT_TRUE(form().isEnabled());
    EXPECT_EQ(box("Text1")->text(), QString::number(number));
    EXPECT_EQ(box("Text2")->text(), "P7");
    EXPECT_TRUE(button("Command3D3")->isEnabled());

    // Once the table is back, the same click opens the attachments.
    rename("ALTER TABLE DOCUMENTOS_FORA RENAME TO DOCUMENTOS");
    test::click(button("Command3D13"));
    EXPECT_TRUE(windows::Form28().isVisible());
    EXPECT_FALSE(form().isEnabled());
    // After the table is renamed back, the click opens the attachments and disables this window.
    // The box count staying at one shows that no new message appeared.
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

// The settlement password, asked by "Baixas de Comissões" and by the panel's
// own action: the right one hands over the shown document's number and branch
// and touches no other hand-over value, the caller code included;
// a wrong or blank one hands over nothing.
TEST_F(DocumentToolbar, TheSettlementPasswordGuardsTheHandOver)
{
    const int number = addDocument({{"FILIAL", 2}, {"APOLICE", "B2"}});
    open();
    showNumber(number);
    ASSERT_EQ(box("Text23")->text(), "2");
    // The stored password has blanks on both sides. Accepted and refused cases show that the check
    // ignores surrounding blanks but not letter case.
    state().settings.SettlementPassword = Variant(" Baixa ");
    // Every hand-over field gets a distinct value, so any stray write would show up. An accepted
    // password should change only the settlement document number and the return branch, here 2.
    HandOver before;
    before.CallerCode = Variant(77);
    before.SecondCallerCode = Variant("S");
    before.PassedRecordCode = Variant(5);
    before.PassedRecordName = QStringLiteral("NOME");
    before.ReturnFlag = 9;
    before.AttachmentOwnerKey = 11;
    before.ReturnDocumentNumber = 13;
    before.ReturnDocumentBranch = 15;
    before.SettlementDocumentNumber = 17;
    HandOver handedOver = before;
    handedOver.SettlementDocumentNumber = number;
    handedOver.ReturnDocumentBranch = 2;

    enum Opener { Button, PanelAction };
    struct Case {
        const char* what;
        Opener opener;
        QString typed;
        bool accepted;
    } cases[] = {
        {"button, right with blanks", Button, " Baixa ", true},
        {"button, other letter case", Button, "baixa", false},
        {"button, blank", Button, "  ", false},
        {"panel, right", PanelAction, "Baixa", true},
        {"panel, another password", PanelAction, "ZORVIL", false},
        {"panel, blank", PanelAction, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        state().handOver = before;
        // The claim process number is read before the click, to check that the password path
        // leaves it alone.
        const int claim = values().operation.ClaimProcessNumber;
        if (c.opener == Button)
            Form14Access::Command3D20_Click(form());
        else
            form().OpenPasswordPanel(3);
        ASSERT_TRUE(control("Frame3D2")->isVisible());
        EXPECT_EQ(values().PendingPasswordAction, 3);
        // Only a non-blank wrong password raises the message. A blank one closes the panel
        // silently and hands nothing over.
        const bool wrong = !c.accepted && !rt::Trim(c.typed).isEmpty();
        if (wrong)
            dialogs.expectOk(QStringLiteral("SENHA INCORRETA!AS BAIXAS NÃO SERÃO ACESSADAS!"));
        box("Text12")->setText(c.typed);
        // Clearing the focus fires the box's lost-focus check, which is what tests the password.
        box("Text12")->clearFocus();

        EXPECT_EQ(dialogs.boxes.size(), wrong ? 1u : 0u);
        const auto every = [](const HandOver& h) {
            // std::tie builds tuples of references, so all nine fields are compared in one
            // assertion.
            return std::tie(h.CallerCode, h.SecondCallerCode, h.PassedRecordCode, h.PassedRecordName, h.ReturnFlag,
                            h.AttachmentOwnerKey, h.ReturnDocumentNumber, h.ReturnDocumentBranch,
                            h.SettlementDocumentNumber);
        };
        EXPECT_EQ(every(state().handOver), every(c.accepted ? handedOver : before));
        EXPECT_EQ(values().operation.ClaimProcessNumber, claim);
        if (c.accepted) {
            // After an accepted password the box is left holding a single blank.
            EXPECT_EQ(test::text(box("Text12")), " ");
        }

        // The settlement window is absent: the document window stays as it was.
        EXPECT_FALSE(control("Frame3D2")->isVisible());
        EXPECT_TRUE(control("Frame3D14")->isVisible());
        EXPECT_EQ(values().PendingPasswordAction, 0);
        EXPECT_TRUE(opened());
        EXPECT_TRUE(form().isEnabled());
        EXPECT_EQ(box("Text1")->text(), QString::number(number));
        EXPECT_EQ(box("Text2")->text(), "B2");
    }
    // The stored policy number is unchanged, so the password path saved nothing.
    EXPECT_EQ(storedInFirstRow("DOCUMENTOS", "APOLICE"), Variant("B2"));
}

TEST_F(DocumentToolbar, OutsideButtonsRefuseAndHandOver)
{
    const int number = addDocument({{"APOLICE", "P9"}, {"RAMO", 31}});
    // The first instalment has a due date and a value with thousands. The second has a Null due
    // date. The third belongs to the next document number, and the copy must stop before it.
    addRow("PARCELAS", {{"PROPOSTA", number},
                        {"NUMERO", 1},
                        {"FILIAL", 1},
                        {"DV1", Variant::date(QDate(2024, 2, 1))},
                        {"VALOR", 1234.5}});
    addRow("PARCELAS", {{"PROPOSTA", number}, {"NUMERO", 2}, {"FILIAL", 1}, {"VALOR", 0.5}});
    addRow("PARCELAS", {{"PROPOSTA", number + 1}, {"NUMERO", 1}, {"FILIAL", 1}, {"VALOR", 9}});
    open();
    showNumber(number);

    // Refusals by right and level.
    logIn(level::Total, {Right::CCD});
    // With only the consult right at Total level, all three modules refuse. At Medium level with
    // every right, Command3D11 still refuses, and printing refuses with its own message.
    dialogs.expectOk(msg::NoAccessToModule).expectOk(msg::NoAccessToModule).expectOk(msg::NoAccessToModule);
    Form14Access::Command3D11_Click(form());
    Form14Access::Command3D15_Click(form());
    Form14Access::Command3D20_Click(form());
    logIn(level::Medium, everyRight());
    dialogs.expectOk(msg::NoAccessToModule)
        .expectOk(QStringLiteral("DESCULPE, SUA SENHA NÃO PERMITE IMPRESSÃO DE RELATÓRIOS"));
    Form14Access::Command3D11_Click(form());
    Form14Access::Command3D14_Click(form());
    logIn(level::Total, everyRight());

    // "Emissões e Certificados": the hand-over and the instalment copy.
    Form14Access::Command3D15_Click(form());
    // The hand-over takes kind "1", the line of business from RAMO, the document number and branch
    // 1.
    const documents::CertificateHandOver& doc = values().certificate;
    EXPECT_EQ(doc.CertificateDocumentKind, "1");
    EXPECT_EQ(doc.PassedProductLine, "31");
    // The client window's proposal printing takes the same line of business.
    EXPECT_EQ(clients::proposalHandOver().EmissionLineOfBusiness, Variant("31"));
    EXPECT_EQ(doc.CertificateDocumentNumber, QString::number(number));
    EXPECT_EQ(doc.CertificateBranch, 1);
    // The number box read as every routine reads it, not as typed.
    box("Text1")->setText(QStringLiteral("00") + QString::number(number));
    Form14Access::Command3D15_Click(form());
    EXPECT_EQ(values().certificate.CertificateDocumentNumber, QString::number(number));
    box("Text1")->setText(QString::number(number));
    // Values are formatted with a comma decimal and a dot thousands separator. A value of 0.5
    // becomes ",50" with no leading zero.
    EXPECT_EQ(rt::CStr(doc.CertificateInstalmentValues[0]), "1.234,50");
    EXPECT_EQ(rt::CStr(doc.CertificateInstalmentValues[1]), ",50");
    EXPECT_EQ(rt::CStr(doc.CertificateDueDates[1]), "");          // Null due date
    EXPECT_EQ(rt::CStr(doc.CertificateInstalmentValues[2]), "");  // another document's row ends the copy
    EXPECT_TRUE(form().isEnabled());

    // "Baixas de Comissões": always the settlement password.
    state().settings.SettlementPassword = Variant("ZORVIL");
    // Even at Total level with every right, the button opens the password panel with pending
    // action 3. The correct password is then entered and the document shown again before the next
    // check.
    Form14Access::Command3D20_Click(form());
    EXPECT_TRUE(control("Frame3D2")->isVisible());
    EXPECT_EQ(values().PendingPasswordAction, 3);
    box("Text12")->setText(QStringLiteral("ZORVIL"));
    form().findChild<QWidget*>("Text12")->clearFocus();
    test::click(button("Command3D4"));
    box("Text1")->setText(QString::number(number));

    // The claims button.
    values().operation.ClaimProcessNumber = 0;
    // With claim process 0, the button hands over the claims caller code, the shown document
    // number and a passed code of 0. With the policy box empty, a second click leaves the caller
    // code as it was.
    Form14Access::Command3_Click(form());
    EXPECT_EQ(state().handOver.CallerCode, Variant(caller::Claims));
    EXPECT_EQ(state().handOver.ReturnDocumentNumber, number);
    EXPECT_EQ(state().handOver.PassedRecordCode, Variant(0));
    state().handOver.CallerCode = Variant(0);
    box("Text2")->setText(QString());
    Form14Access::Command3_Click(form());
    EXPECT_EQ(state().handOver.CallerCode, Variant(0));
}

// Instalment rows are stored under branch 1 whatever the document's branch.
TEST_F(DocumentToolbar, CertificateInstalmentsOfAnotherBranchsDocumentAreFoundByItsNumber)
{
    const int number = addDocument({{"APOLICE", "P2"}, {"FILIAL", 2}});
    // This row has the previous number in the document's own branch 2, and it must not be copied.
    addRow("PARCELAS", {{"PROPOSTA", number - 1}, {"NUMERO", 1}, {"FILIAL", 2}, {"VALOR", 9}});
    for (int k = 1; k <= 2; ++k)
        addRow("PARCELAS", {{"PROPOSTA", number}, {"NUMERO", k}, {"FILIAL", 1}, {"VALOR", 100 * k}});
    open();
    showNumber(number);
    ASSERT_EQ(box("Text23")->text(), "2");
    Form14Access::Command3D15_Click(form());
    const documents::CertificateHandOver& doc = values().certificate;
    // The hand-over keeps the document's branch 2, while the instalments are found under branch 1
    // by number.
    EXPECT_EQ(doc.CertificateBranch, 2);
    EXPECT_EQ(rt::CStr(doc.CertificateInstalmentValues[0]), "100,00");
    EXPECT_EQ(rt::CStr(doc.CertificateInstalmentValues[1]), "200,00");
    EXPECT_EQ(rt::CStr(doc.CertificateInstalmentValues[2]), "");
}

// Rows another workstation stored after the document was shown are copied
// like the ones there were at the opening.
TEST_F(DocumentToolbar, CertificateInstalmentsStoredAfterTheOpeningAreCopied)
{
    const int number = addDocument({{"APOLICE", "P3"}});
    addRow("PARCELAS", {{"PROPOSTA", number}, {"NUMERO", 1}, {"FILIAL", 1}, {"VALOR", 100}});
    open();
    showNumber(number);
    {
        test::SecondWorkstation other(pathOf(QStringLiteral("VORNA.MDB")));
        // Rows 2 and 3 are inserted after the document was shown. The copy takes all three rows,
        // stops at the fourth slot, and gives the Null due date of row 3 as an empty value.
        other.exec(QStringLiteral("INSERT INTO PARCELAS (PROPOSTA, NUMERO, FILIAL, DV1, VALOR) "
                                  "VALUES (%1, 2, 1, '2024-03-10', 200), (%1, 3, 1, NULL, 300)")
                       .arg(number)
                       .toUtf8()
                       .constData());
    }
    Form14Access::Command3D15_Click(form());
    const documents::CertificateHandOver& doc = values().certificate;
    const char* const expected[] = {"100,00", "200,00", "300,00", ""};
    for (size_t k = 0; k < std::size(expected); ++k)
        EXPECT_EQ(rt::CStr(doc.CertificateInstalmentValues[k]), expected[k]) << k;
    EXPECT_EQ(rt::CStr(doc.CertificateDueDates[1]), "10/03/2024");
}

TEST_F(DocumentToolbar, ClaimSheetAndCancellationLetter)
{
    const int policy = addDocument({{"APOLICE", "C1"}, {"VIGENTE", "V"}});
    addRow("SINISTRO", {{"PROCESSO", 42}, {"APOLICE", "C1"}});
    open();
    showNumber(policy);
    // The claim sheet runs one report and takes its process number from the SINISTRO row whose
    // policy matches the shown one.
    Form14Access::Command3D24_Click(form());
    ASSERT_EQ(reports.launches.size(), 1u);
    EXPECT_EQ(values().operation.ClaimProcessNumber, 42);

    list("Combo2")->setText(QStringLiteral("APOLICE"));
    list("Combo1")->setListIndex(list("Combo1")->findText("CANCELADO"));
    dialogs.expectNo(QStringLiteral("Você deseja emitir carta de Cancelamento?"));
    // Leaving the status combo on CANCELADO for a policy asks about the letter. Answering No still
    // fills the exclusion date box with today's date but launches no report, while Yes launches
    // the letter.
    Form14Access::Combo1_LostFocus(form());
    const QString today = rt::Format(rt::Date(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(masked("MaskEdBox61")->Text(), today);
    EXPECT_EQ(reports.launches.size(), 1u);
    dialogs.expectYes();
    Form14Access::Combo1_LostFocus(form());
    EXPECT_EQ(reports.launches.size(), 2u);

    // An endorsement: the date only.
    dialogs.clear();
    list("Combo2")->setText(QStringLiteral("ENDOSSO"));
    // For an endorsement, leaving the combo asks nothing.
    Form14Access::Combo1_LostFocus(form());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The exclusion date is stored only by the header save: the letter prints the
// date the window shows, today's for a status just chosen, the stored one for a
// cancelled policy only tabbed through.
TEST_F(DocumentToolbar, TheCancellationLetterPrintsTheDateTheWindowShows)
{
    // Fixing the clock makes "today" known to the first case.
    setNow(QDateTime(QDate(2024, 3, 4), QTime(10, 0)));
    struct Case {
        int policy;
        bool pickCancelled;
        const char* printed;
    };
    // The first policy has CANCELADO chosen now and prints today's date. The second already shows
    // CANCELADO from its stored VIGENTE value and prints its stored exclusion date.
    const Case cases[] = {
        {addDocument({{"APOLICE", "C1"}, {"TIPO", "A"}, {"VIGENTE", "V"}, {"NOMCLIENTE", "CLIENTE DA CARTA"}}), true,
         "04/03/2024"},
        {addDocument({{"APOLICE", "C2"},
                      {"TIPO", "A"},
                      {"VIGENTE", "E"},
                      {"NOMCLIENTE", "CLIENTE DA CARTA"},
                      {"DTEXCLUSAO", Variant::date(QDate(2024, 1, 10))}}),
         false, "10/01/2024"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        showNumber(c.policy);
        list("Combo2")->setText(QStringLiteral("APOLICE"));
        if (c.pickCancelled)
            list("Combo1")->setListIndex(list("Combo1")->findText("CANCELADO"));
        ASSERT_EQ(list("Combo1")->Text(), QStringLiteral("CANCELADO"));
        reports.launches.clear();
        dialogs.expectYes();
        Form14Access::Combo1_LostFocus(form());
        EXPECT_EQ(masked("MaskEdBox61")->Text(), QString::fromLatin1(c.printed));
        ASSERT_EQ(reports.launches.size(), 1u);
        const report::LaunchRecord& letter = reports.launches[0];
        ASSERT_TRUE(letter.succeeded) << letter.failure.toStdString();
        // The first page holds exactly one cancellation date line, which carries the expected
        // date, and the client name appears once.
        const QStringList page = letter.document->pageText(0);
        const QStringList dateLine = page.filter(QStringLiteral("Data do Cancelamento:"));
        ASSERT_EQ(dateLine.size(), 1);
        EXPECT_TRUE(dateLine[0].contains(QLatin1String(c.printed))) << dateLine[0].toStdString();
        EXPECT_EQ(page.filter(QStringLiteral("CLIENTE DA CARTA")).size(), 1);
        // The main menu's control keeps no date for the next report run on it.
        for (const auto& [index, assignment] : letter.settings.formulas)
            EXPECT_EQ(assignment.contains(QLatin1String("DTCANCEL")), index == 1) << index;
        // The main menu window's report control, which the letter runs on, is left with no formula
        // naming the cancellation date.
        const auto& control = *controlOf<report::ReportControl>(windows::Form2(), "CrystalReport1");
        for (const auto& [index, assignment] : control.settings().formulas)
            EXPECT_TRUE(assignment.isEmpty() || !assignment.contains(QLatin1String("DTCANCEL"))) << index;
    }
}

}  // namespace
}  // namespace vorna

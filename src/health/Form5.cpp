/*
 * Runs the window over the group health participants in VIDASAU. connectControls wires the
 * toolbar, the picture buttons, the click and lost-focus handlers and the input rules, and puts
 * the deletion password panel in front of "Excluir". Form_Load builds a RecordBinding over
 * VIDASAU, then the RecordButtons that read it, a DOCUMENTOS recordset for the policy look-up, the
 * grid searches and the fixed lists. The binding must exist before the buttons, because the
 * buttons take a reference to it. The caller code in the shared hand-over state then picks the
 * mode: open on a client passed from the document window, register for it (adding only), or plain
 * use.
 */
#include "health/Form5.h"

#include "common/BrazilianLists.h"
#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/Toolbar.h"
#include "common/ToolbarPictures.h"
#include "common/WindowRefs.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/Captions.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

#include <QLabel>
#include <QStyle>

namespace vorna {

namespace {

// Shown by the password panel when the typed password does not match; the participant row is then
// left in place.
const QString WrongDeletionPassword = QStringLiteral("SENHA INCORRETA! PARTICIPANTE NÃO SERÁ EXCLUÍDO!");

}  // namespace

namespace health {

Form5::Form5()
{
    setObjectName(QStringLiteral("Form5"));
    setFixedWithoutCloseBox();
}

void Form5::connectControls()
{
    // Each entry joins a button to a standard icon, a caption label and a handler; the four moving
    // buttons share the one caption Label51.
    installToolbar(this, {
                             {ui->Command3D1, QStyle::SP_DialogSaveButton, ui->Label42, &Form5::Command3D1_Click},
                             {ui->Command3D2, QStyle::SP_DialogResetButton, ui->Label41, &Form5::Command3D2_Click},
                             {ui->Command3D3, QStyle::SP_TrashIcon, ui->Label40, &Form5::Command3D3_Click},
                             {ui->Command3D4, QStyle::SP_FileDialogContentsView, ui->Label39, &Form5::Command3D4_Click},
                             {ui->Command3D5, QStyle::SP_DialogCloseButton, ui->Label36, &Form5::Command3D5_Click},
                             {ui->Command3D8, QStyle::SP_MediaSkipBackward, ui->Label51, &Form5::Command3D8_Click},
                             {ui->Command3D9, QStyle::SP_MediaSeekBackward, ui->Label51, &Form5::Command3D9_Click},
                             {ui->Command3D6, QStyle::SP_MediaSeekForward, ui->Label51, &Form5::Command3D6_Click},
                             {ui->Command3D7, QStyle::SP_MediaSkipForward, ui->Label51, &Form5::Command3D7_Click},
                         });
    // These buttons only get their icons here; their clicks are connected one by one below.
    setToolbarPictures({
        {ui->Command3D21, QStyle::SP_FileDialogContentsView},
        {ui->Command3D23, QStyle::SP_FileDialogContentsView},
        {ui->Command3D15, QStyle::SP_FileDialogContentsView},
        {ui->Command3D22, QStyle::SP_FileDialogContentsView},
    });
    // Text34 is the stipulant box and Text2 the name box (see BoundFields), so each caption covers
    // a bound box.
    ui::spreadCaptionOver(ui->Label1, ui->Text34);
    ui::spreadCaptionOver(ui->Label2, ui->Text2);
    ui->Picture4->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(24, 24));
    // Picture4_Click opens a web map of the address, and does so only when the code box holds
    // something.
    ui::on(ui->Picture4).Click(this, &Form5::Picture4_Click);

    // Changing the status list shows or hides the holder boxes through HolderToggle.
    ui::on(ui->Combo4).LostFocus(this, &Form5::Combo4_LostFocus);
    ui::on(ui->Text29).LostFocus(this, &Form5::Text29_LostFocus);
    ui::on(ui->Command3D21).Click(this, &Form5::Command3D21_Click);
    ui::on(ui->List3).Click(this, &Form5::List3_Click);
    ui::on(ui->Text44).LostFocus(this, &Form5::Text44_LostFocus);
    ui::on(ui->Text42).LostFocus(this, &Form5::Text42_LostFocus);
    ui::on(ui->Text17).LostFocus(this, &Form5::Text17_LostFocus);
    ui::on(ui->Text1).LostFocus(this, &Form5::Text1_LostFocus);
    ui::on(ui->List2).Click(this, &Form5::List2_Click);
    ui::on(ui->List1).Click(this, &Form5::List1_Click);
    ui::on(ui->Command3D23).Click(this, &Form5::Command3D23_Click);
    ui::on(ui->MSFlexGrid1).Click(this, &Form5::MSFlexGrid1_Click);
    ui::on(ui->Command3D15).Click(this, &Form5::Command3D15_Click);
    ui::on(ui->Command3D22).Click(this, &Form5::Command3D22_Click);
    connectInputRules();

    // The panel uses Frame3D6 and Text29 as its password box; Text29_LostFocus calls Check,
    // "Excluir" opens it, and a match runs DeleteShownParticipant.
    deletionPanel_ = new PasswordPanel(ui->Frame3D6, ui->Text29);
    deletionPanel_->add({.password = deletionPassword,
                         .wrongPassword = WrongDeletionPassword,
                         .covered = {ui->Frame3D2},
                         .left = 4650,
                         .top = 2630,
                         .accepted = [this] { DeleteShownParticipant(); }});
}

// ---- the load step -----------------------------------------------------------------

void Form5::Form_Load()
{
    RecordBindingDesign participant;
    participant.table = QStringLiteral("VIDASAU");
    participant.keyField = QStringLiteral("CODIGO");
    participant.codeBox = ui->Text1;
    participant.nameBox = ui->Text2;
    // The bound fields come in the order the save writes them, with CODIGO first.
    participant.fields = BoundFields();
    // The holder look-ups fill the holder's code, name and card together, and
    // the policy look-up the stipulant of the policy typed.
    participant.units = {{QStringLiteral("CODTIT"), QStringLiteral("NOMTIT"), QStringLiteral("CARTIT")},
                         {QStringLiteral("APOLICE"), QStringLiteral("ESTIPULANTE")}};
    // Read each time validation runs, so the three holder boxes are required only while the status
    // list reads exactly "Dependente". An empty status is caught by the Combo4 entry instead.
    const auto dependant = [this] { return ui->Combo4->Text() == QLatin1String("Dependente"); };
    participant.required = {
        {ui->Text2, msg::RequiredName},
        {ui->Text43, QStringLiteral("PREENCHIMENTO OBRIGATORIO - CARTÃO")},
        {ui->Combo4, QStringLiteral("PREENCHIMENTO OBRIGATORIO - STATUS")},
        {ui->Text44, QStringLiteral("PREENCHIMENTO OBRIGATORIO - CÓDIGO DO TITULAR"), dependant},
        {ui->Text36, QStringLiteral("PREENCHIMENTO OBRIGATORIO - NOME DO TITULAR"), dependant},
        {ui->Text45, QStringLiteral("PREENCHIMENTO OBRIGATORIO - CARTÃO DO TITULAR"), dependant},
    };
    // An empty window lets a code be typed again, chooses no state and no status, and shows the
    // holder boxes that HolderToggle may have hidden for a holder.
    participant.hooks.cleared = [this] {
        ui->Text1->setEnabled(true);
        ui->Combo3->setListIndex(-1);
        ui->Combo4->setListIndex(-1);
        for (QWidget* holderBox :
             {static_cast<QWidget*>(ui->Label25), static_cast<QWidget*>(ui->Text44), static_cast<QWidget*>(ui->Text36),
              static_cast<QWidget*>(ui->Text45), static_cast<QWidget*>(ui->Command3D21)})
            holderBox->setVisible(true);
    };
    // The order matters: ShowChosenLists sets Combo4 from the row first, and HolderToggle then
    // reads it.
    participant.hooks.filled = [this] {
        ShowChosenLists();
        HolderToggle();
    };
    // The binding is owned until unload; the reference it returns feeds the RecordButtons below.
    RecordBinding& binding = ownUntilUnload(participant_, std::make_unique<RecordBinding>(std::move(participant)));
    // Text42_LostFocus searches this DOCUMENTOS recordset for the stipulant of a policy, so the
    // participant recordset is not moved by that look-up.
    ownUntilUnload(documents_, std::make_unique<db::Recordset>(
                                   vorna::state().MainDatabase.openRecordset(QStringLiteral("DOCUMENTOS"))));

    RecordButtonsDesign buttons;
    buttons.shownButton = ui->Command3D3;
    buttons.clearButton = ui->Command3D2;
    buttons.navigation = NavigationKind::WithMessage;
    buttons.search.list = ui->List2;
    buttons.search.listPlace = QRect(2175, 1650, 3945, 2160);
    buttons.search.codeNotFound = msg::ParticipantNotFound;
    buttons.search.enterCodeOrName = msg::EnterCodeOrNameAccented;
    buttons.audit = audit::Participant;
    // Refuses to show a row when the session is at the minimum level and the document owner is not
    // the user.
    buttons.hooks.mayShow = [this] { return MayShowToOwner(); };
    ownUntilUnload(buttons_, std::make_unique<RecordButtons>(binding, std::move(buttons)));
    // The window starts with no participant shown, so "Gravar" adds until one is shown.
    buttons_->endShown();
    connectGridSearches();

    // The occupations go to a list outside the window that nothing reads.
    for (const QString& occupation : lists::occupations())
        ui->Combo1->AddItem(occupation);
    for (const QString& code : lists::stateCodes())
        ui->Combo3->AddItem(code);
    ui->Combo4->AddItem(QStringLiteral("Dependente"));
    // HolderToggle compares against "Titular" and the required rules against "Dependente", so
    // these texts must stay as written.
    ui->Combo4->AddItem(QStringLiteral("Titular"));

    // For a RegisterForDocument caller, "Gravar" later hands the new code back to Form14 (see
    // Command3D1_Click).
    const Variant& caller = vorna::state().handOver.CallerCode;
    if (caller == Variant(caller::ClientFromDocument)) {
        OpenForDocumentClient();
    } else if (caller == Variant(caller::RegisterForDocument)) {
        // Registering for the document window only adds.
        ui->Command3D2->setVisible(false);
        ui->Command3D3->setVisible(false);
        // "Consultar" is hidden as well, so in this mode no existing participant can be brought
        // up.
        ui->Command3D4->setVisible(false);
    }
}

// Relabels the leave caption to "Retornar" and shows the passed participant. A passed code that
// wholeNumber turns into no number, such as "ab", or a number with no row gives ClientNotFound and
// an empty window.
void Form5::OpenForDocumentClient()
{
    ui->Label36->setText(QStringLiteral("Retornar"));
    db::Recordset& rs = participant_->recordset();
    if (const auto code = db::wholeNumber(rt::CStr(vorna::state().handOver.PassedRecordCode))) {
        // For a passed code of 42 the criteria read "CODIGO = 42".
        rs.FindFirstAsStored(QStringLiteral("CODIGO = ") + *code);
        if (!rs.NoMatch()) {
            ShowParticipant();
            return;
        }
    }
    msg::notFound(msg::ClientNotFound);
    buttons_->endShown();
}

}  // namespace health

// Returns the window through windowRef, so other windows reach it as windows::Form5().
ui::Window& windows::Form5() { return ui::windowRef<health::Form5>(); }

}  // namespace vorna

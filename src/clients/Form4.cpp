/*
 * Client register window over CLIENTES. Form_Load builds a RecordBinding from the bound fields,
 * joined units and required boxes, then puts RecordButtons over it for saving, clearing,
 * navigation and search, and most handlers only forward to those buttons. The load also opens the
 * producer recordset, fills the pick lists and, when a document window asked for a client, shows
 * the passed one. Deleting goes through a password panel rather than straight through the buttons.
 */
#include "clients/Form4.h"

#include "common/AuditRow.h"
#include "common/BrazilianLists.h"
#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/Toolbar.h"
#include "common/ToolbarPictures.h"
#include "common/WindowRefs.h"
#include "platform/controls/ControlEvents.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

#include <QStyle>

namespace vorna {

namespace {

// Shown when walking the producer recordset raises an engine error.
const QString ProducersEmpty = QStringLiteral("VERIFIQUE SEU CADASTRO DE PRODUTOR POIS O MESMO ESTÁ VAZIO!");
const QString WrongDeletionPassword = QStringLiteral("SENHA INCORRETA! CLIENTE NÃO SERÁ EXCLUÍDO!");

// Appends in the given order without clearing, so entries already in the list stay.
void fill(ui::PickList* list, const QStringList& items)
{
    for (const QString& item : items)
        list->AddItem(item);
}

}  // namespace

namespace clients {

Form4::Form4()
{
    setObjectName(QStringLiteral("Form4"));
    setFixedWithoutCloseBox();
}

void Form4::connectControls()
{
    // Entries given {} get their picture and label here but no click handler.
    installToolbar(this, {
                             {ui->Command3D1, QStyle::SP_DialogSaveButton, ui->Label42, &Form4::Command3D1_Click},
                             {ui->Command3D2, QStyle::SP_DialogResetButton, ui->Label41, &Form4::Command3D2_Click},
                             {ui->Command3D3, QStyle::SP_TrashIcon, ui->Label40, &Form4::Command3D3_Click},
                             {ui->Command3D4, QStyle::SP_FileDialogContentsView, ui->Label39, &Form4::Command3D4_Click},
                             {ui->Command3D12, QStyle::SP_FileDialogDetailedView, ui->Label59, {}},
                             {ui->Command3D24, QStyle::SP_DirOpenIcon, ui->Label62, {}},
                             {ui->Command3D27, QStyle::SP_BrowserReload, ui->Label65, &Form4::Command3D27_Click},
                             {ui->Command3D5, QStyle::SP_DialogCloseButton, ui->Label36, &Form4::Command3D5_Click},
                             {ui->Command3D8, QStyle::SP_MediaSkipBackward, ui->Label51, &Form4::Command3D8_Click},
                             {ui->Command3D9, QStyle::SP_MediaSeekBackward, ui->Label51, &Form4::Command3D9_Click},
                             {ui->Command3D6, QStyle::SP_MediaSeekForward, ui->Label51, &Form4::Command3D6_Click},
                             {ui->Command3D7, QStyle::SP_MediaSkipForward, ui->Label51, &Form4::Command3D7_Click},
                             // Outside the visible area: the pointer never reaches them.
                             {ui->Command3D10, QStyle::SP_FileDialogDetailedView, ui->Label58, {}},
                             {ui->Command3D11, QStyle::SP_FileDialogDetailedView, ui->Label53, {}},
                             {ui->Command3D13, QStyle::SP_FileDialogInfoView, ui->Label57, {}},
                             {ui->Command3D28, QStyle::SP_FileDialogInfoView, ui->Label68, {}},
                             {ui->Command3D29, QStyle::SP_FileDialogInfoView, ui->Label66, {}},
                         });
    // Pictures only; of these, Command3D21 alone gets a click in this method.
    setToolbarPictures({
        {ui->Command3D21, QStyle::SP_FileDialogContentsView},
        {ui->Command3D14, QStyle::SP_FileDialogContentsView},
        {ui->Command3D22, QStyle::SP_FileDialogContentsView},
        {ui->Command3D15, QStyle::SP_FileDialogContentsView},
        {ui->Command3D23, QStyle::SP_FileDialogContentsView},
        {ui->Command3D20, QStyle::SP_FileDialogContentsView},
        {ui->Command3D17, QStyle::SP_FileDialogContentsView},
        {ui->Command3D18, QStyle::SP_FileDialogContentsView},
        {ui->Command3D19, QStyle::SP_FileDialogContentsView},
        {ui->Command3D16, QStyle::SP_FileDialogContentsView},
    });
    connectReportsAndLeaving();
    ui::on(ui->Command3D21).Click(this, &Form4::Command3D21_Click);
    ui::on(ui->Text1).LostFocus(this, &Form4::Text1_LostFocus);
    ui::on(ui->Text29).LostFocus(this, &Form4::Text29_LostFocus);
    ui::on(ui->List1).Click(this, &Form4::List1_Click);
    ui::on(ui->Combo2).LostFocus(this, &Form4::Combo2_LostFocus);
    ui::on(ui->Combo8).Click(this, &Form4::Combo8_Click);
    connectInputRules();
    connectSidePanels();
    connectGridSearches();
    connectEntryRules();

    // A correct password typed in Text29 runs DeleteShownClient; a wrong one shows
    // WrongDeletionPassword.
    deletionPanel_ = new PasswordPanel(ui->Frame3D6, ui->Text29);
    deletionPanel_->add({.password = deletionPassword,
                         .wrongPassword = WrongDeletionPassword,
                         .covered = {ui->Frame3D2, ui->Frame3D5, ui->Frame3D9, ui->Frame3D8},
                         .left = 4650,
                         .top = 3630,
                         .accepted = [this] { DeleteShownClient(); }});
}

// ---- the load step -----------------------------------------------------------------

void Form4::Form_Load()
{
    // Kept open until unload; FillProducerList walks it.
    ownUntilUnload(producers_, std::make_unique<db::Recordset>(
                                   vorna::state().MainDatabase.openRecordset(QStringLiteral("produtor"))));

    RecordBindingDesign client;
    client.table = QStringLiteral("CLIENTES");
    client.keyField = QStringLiteral("CODIGO");
    client.codeBox = ui->Text1;
    client.nameBox = ui->Text2;
    client.fields = BoundFields();
    client.otherBoxes = OtherBoxes();
    // The referral search puts a client's code and name together, and a
    // relation slot holds one relation or is emptied whole.
    client.units = {{QStringLiteral("CODIND"), QStringLiteral("NOMIND")}};
    // Each relation slot adds its code, name and complement fields as one unit, so all three are
    // emptied together.
    for (const RelationSlot& slot : relationSlots())
        client.units.push_back({slot.code.field, slot.name.field, slot.complement.field});
    // Each call gives a predicate that reads Combo2 when the rule is checked, not at load: with
    // "J" chosen, an empty Text4 passes while an empty Text9 is refused with the address message.
    const auto personIs = [this](const char* type) {
        return [this, type] { return ui->Combo2->Text() == QLatin1String(type); };
    };
    client.required = {
        {ui->Text2, msg::RequiredName},
        {ui->Combo2, QStringLiteral("PREENCHIMENTO OBRIGATORIO - PESSOA")},
        {ui->Text4, QStringLiteral("PREENCHIMENTO OBRIGATORIO - ENDEREÇO"), personIs("F")},
        {ui->Text5, QStringLiteral("PREENCHIMENTO OBRIGATORIO - CIDADE"), personIs("F")},
        {ui->Combo3, QStringLiteral("PREENCHIMENTO OBRIGATORIO - UF"), personIs("F")},
        {ui->Text7, QStringLiteral("PREENCHIMENTO OBRIGATORIO - CEP"), personIs("F")},
        {ui->Text9, QStringLiteral("PREENCHIMENTO OBRIGATORIO - ENDEREÇO"), personIs("J")},
        {ui->Text10, QStringLiteral("PREENCHIMENTO OBRIGATORIO - CIDADE"), personIs("J")},
        {ui->Combo4, QStringLiteral("PREENCHIMENTO OBRIGATORIO - UF"), personIs("J")},
        {ui->Text12, QStringLiteral("PREENCHIMENTO OBRIGATORIO - CEP"), personIs("J")},
        {ui->Text8, QStringLiteral("PREENCHIMENTO OBRIGATORIO - TELEFONE")},
        {ui->Text17, QStringLiteral("PREENCHIMENTO OBRIGATORIO - CPF/CGC")},
        {ui->Text18, QStringLiteral("PREENCHIMENTO OBRIGATORIO - PRODUTOR")},
    };
    // Runs whenever the binding clears the boxes.
    client.hooks.cleared = [this] {
        ClearClientForm();
        ui->Text54->clear();  // the profile text, which no field holds
    };
    // Runs after the binding has filled the boxes from a row.
    client.hooks.filled = [this] { ShowRuledFields(); };
    RecordBinding& binding = ownUntilUnload(client_, std::make_unique<RecordBinding>(std::move(client)));

    RecordButtonsDesign buttons;
    buttons.shownButton = ui->Command3D3;
    buttons.clearButton = ui->Command3D2;
    buttons.shownWith = {ui->Command3D11, ui->Command3D24};
    buttons.focus.afterDeletion = ui->Text1;
    buttons.focus.afterClear = ui->Text2;
    buttons.navigation = NavigationKind::WithMessage;
    buttons.search.list = ui->List1;
    buttons.search.listPlace = QRect(2520, 1245, 4200, 4020);
    buttons.search.codeNotFound = msg::ClientNotFound;
    buttons.search.nameNotFound = msg::ClientNotFoundAccented;
    buttons.search.enterCodeOrName = msg::EnterCodeOrNamePlain;
    buttons.audit = audit::Client;
    // A client is shown only if MayShowToOwner agrees.
    buttons.hooks.mayShow = [this] { return MayShowToOwner(); };
    ownUntilUnload(buttons_, std::make_unique<RecordButtons>(binding, std::move(buttons)));

    // Starts with no client shown; OpenForDocumentClient, at the end, may then show one.
    buttons_->endShown();
    LoadGridSearches();
    FillPickLists();
    FillProducerList();
    OpenPostalCodes();
    // A third-level user cannot give a client to a producer by name.
    if (vorna::state().session.AccessLevelWord == level::Minimum)
        ui->Combo8->setEnabled(false);
    // Set when a document window opened this one to show one of its clients.
    if (vorna::state().handOver.CallerCode == Variant(caller::ClientFromDocument))
        OpenForDocumentClient();
}

void Form4::FillPickLists()
{
    fill(ui->Combo1, lists::occupations());
    fill(ui->Combo2, {QStringLiteral("F"), QStringLiteral("J")});
    fill(ui->Combo9, {QStringLiteral("APTO"), QStringLiteral("CASA")});
    // Combo3 and Combo4 both take the state codes: the required rules use Combo3 for person "F"
    // and Combo4 for person "J".
    fill(ui->Combo3, lists::stateCodes());
    fill(ui->Combo4, lists::stateCodes());
    fill(ui->Combo5, {QStringLiteral("FEMININO"), QStringLiteral("JURIDICA"), QStringLiteral("MASCULINO")});
    fill(ui->Combo6, {QStringLiteral("CASADO"), QStringLiteral("DIVORCIADO"), QStringLiteral("OUTRO"),
                      QStringLiteral("SOLTEIRO"), QStringLiteral("VIUVO")});
    fill(ui->Combo7, {QStringLiteral("COLEGIAL"), QStringLiteral("POS-GRADUADO"), QStringLiteral("PRIMARIO"),
                      QStringLiteral("SUPERIOR")});
}

// Every producer of every branch by name. Each entry keeps its producer's code,
// so picking one of two namesakes gives the producer picked.
void Form4::FillProducerList()
{
    db::Recordset& rs = *producers_;
    // Rows whose CODIGO is zero or below are skipped, and so are rows with a null NOME.
    const QString criteria = QStringLiteral("CODIGO > 0");
    try {
        rs.MoveFirst();
        for (rs.FindFirst(criteria); !rs.NoMatch(); rs.FindNext(criteria)) {
            const Variant name = rs.field(QStringLiteral("NOME"));
            if (name.isNull())
                continue;
            const int at = ui->Combo8->AddItem(rt::CStr(name));
            // The code travels with the name, so Combo8_Click can copy it into Text18.
            ui->Combo8->setItemData(at, rt::CStr(rs.field(QStringLiteral("CODIGO"))));
        }
    } catch (const EngineError&) {
        // Names added before the error stay in the list.
        msg::notice(ProducersEmpty);
    }
}

void Form4::OpenForDocumentClient()
{
    // Label36 labels Command3D5, the leave button.
    ui->Label36->setText(QStringLiteral("Retornar"));
    db::Recordset& rs = client_->recordset();
    // A passed code that wholeNumber rejects is never searched and falls to the not-found message,
    // as does one that matches no row; "12" gives the criteria "CODIGO = 12".
    const std::optional<QString> code = db::wholeNumber(rt::CStr(vorna::state().handOver.PassedRecordCode));
    if (code) {
        rs.FindFirstAsStored(QStringLiteral("CODIGO = ") + *code);
        if (!rs.NoMatch()) {
            buttons_->Show();
            return;
        }
    }
    msg::notFound(msg::ClientNotFound);
    // After the message the window stays open with nothing shown.
    buttons_->endShown();
}

// ---- the handlers ------------------------------------------------------------------

void Form4::Command3D2_Click()
{
    buttons_->ClearClick();
    // Frame1 and Frame2 are hidden after the binding has been cleared.
    ui->Frame1->setVisible(false);
    ui->Frame2->setVisible(false);
}

void Form4::Command3D4_Click() { buttons_->SearchClick(); }

void Form4::Command3D21_Click()
{
    // Only blanks in the name box refuses the search.
    if (rt::Trim(ui->Text2->text()).isEmpty()) {
        msg::notFound(msg::EnterPieceOfName);
        return;
    }
    // A name that matches nothing here leaves "Anexos" as it was.
    const bool attachments = ui->Command3D24->isEnabled();
    if (!buttons_->search()->listByName())
        ui->Command3D24->setEnabled(attachments);
}

void Form4::Text1_LostFocus()
{
    // A blank code box does nothing when left.
    if (rt::Trim(ui->Text1->text()).isEmpty())
        return;
    // Only "Consultar" puts the name list away when the code is not found.
    const bool listShown = !ui->List1->isHidden();
    if (!buttons_->search()->findByCode())
        ui->List1->setVisible(listShown);
}

void Form4::List1_Click() { buttons_->PickClick(); }

void Form4::Command3D8_Click() { buttons_->FirstClick(); }
void Form4::Command3D9_Click() { buttons_->PreviousClick(); }
void Form4::Command3D6_Click() { buttons_->NextClick(); }
void Form4::Command3D7_Click() { buttons_->LastClick(); }

void Form4::Combo2_LostFocus()
{
    // Only "F" and "J" change the label; any other text leaves it as it was.
    const QString type = ui->Combo2->Text();
    if (type == QLatin1String("F"))
        ui->Label26->setText(QStringLiteral("CPF.:"));
    else if (type == QLatin1String("J"))
        ui->Label26->setText(QStringLiteral("CNPJ:"));
}

void Form4::Combo8_Click()
{
    // ListIndex is below zero when nothing is picked, and then Text18 is left alone.
    const int at = ui->Combo8->ListIndex();
    // Text18 gets the producer code stored by FillProducerList, which satisfies its required-box
    // rule.
    if (at >= 0)
        ui->Text18->setText(ui->Combo8->itemData(at).toString());
}

// Gives the proposal_ member of the Form4 window reached through windowRef.
ProposalHandOver& proposalHandOver() { return ui::windowRef<Form4>().proposal_; }

}  // namespace clients

// The same window as Form4, seen as a plain ui::Window.
ui::Window& windows::Form4() { return ui::windowRef<clients::Form4>(); }

}  // namespace vorna

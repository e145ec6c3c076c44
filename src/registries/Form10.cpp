/*
 * Runs the insurer register window over the CIAS table, keyed by CODIGO. connectControls wires
 * each toolbar button, the key filters and the search list. Form_Load then builds a RecordBinding
 * and, on top of it, a RecordButtons object; both are held only until the window unloads. Every
 * record handler forwards to buttons_ and does nothing while it is empty. Save and delete go
 * through writing(), which shows an engine refusal in the binding's failure box instead of letting
 * it escape, and the two print buttons drive the report control directly.
 */
#include "registries/Form10.h"

#include "common/AppFolder.h"
#include "common/KeyFilters.h"
#include "common/Toolbar.h"
#include "common/WindowRefs.h"
#include "platform/controls/ControlEvents.h"
#include "platform/report/FormulaText.h"
#include "platform/runtime/Runtime.h"

#include <QStyle>

namespace vorna {

namespace registries {

Form10::Form10()
{
    setObjectName(QStringLiteral("Form10"));
    setFixedWithoutCloseBox();
}

void Form10::connectControls()
{
    // Each entry pairs a toolbar button with a standard style icon, a label and the handler its
    // click runs.
    installToolbar(this,
                   {
                       {ui->Command3D1, QStyle::SP_DialogSaveButton, ui->Label16, &Form10::Command3D1_Click},
                       {ui->Command3D2, QStyle::SP_DialogResetButton, ui->Label18, &Form10::Command3D2_Click},
                       {ui->Command3D3, QStyle::SP_TrashIcon, ui->Label19, &Form10::Command3D3_Click},
                       {ui->Command3D4, QStyle::SP_FileDialogContentsView, ui->Label20, &Form10::Command3D4_Click},
                       {ui->Command3D11, QStyle::SP_FileDialogInfoView, ui->Label23, &Form10::Command3D11_Click},
                       {ui->Command3D15, QStyle::SP_FileDialogListView, ui->Label24, &Form10::Command3D15_Click},
                       {ui->Command3D5, QStyle::SP_DialogCloseButton, ui->Label21, &Form10::Command3D5_Click},
                       {ui->Command3D8, QStyle::SP_MediaSkipBackward, ui->Label13, &Form10::Command3D8_Click},
                       {ui->Command3D9, QStyle::SP_MediaSeekBackward, ui->Label12, &Form10::Command3D9_Click},
                       {ui->Command3D6, QStyle::SP_MediaSeekForward, ui->Label14, &Form10::Command3D6_Click},
                       {ui->Command3D7, QStyle::SP_MediaSkipForward, ui->Label15, &Form10::Command3D7_Click},
                   });
    // The code box gets the code-key filter and the name box the text-key filter; which keys each
    // admits is decided in KeyFilters.
    KeyFilters::attach(ui->Text1, KeyFilters::CodeKeys);
    KeyFilters::attach(ui->Text2, KeyFilters::TextKeys);
    // A double click on the search list does exactly what a single click does.
    ui::on(ui->List1).Click(this, &Form10::List1_Click).DblClick(this, &Form10::List1_DblClick);
}

// ShowInsurer, ValidateInsurer, WriteInsurerFields and ClearInsurerForm are
// the binding's four procedures over these fields.
void Form10::Form_Load()
{
    RecordBindingDesign insurer;
    insurer.table = QStringLiteral("CIAS");
    insurer.keyField = QStringLiteral("CODIGO");
    insurer.codeBox = ui->Text1;
    insurer.nameBox = ui->Text2;
    // Each box named in messages by the caption it has on the window.
    const auto box = [](record::Field field, const char* caption) {
        return std::move(field.captioned(QString::fromUtf8(caption)));
    };
    // Code and name use record::always, the two number boxes whenNotEmpty, the text boxes
    // whenNotBlank and the five interest boxes rate; each entry ties a CIAS column to its box.
    insurer.fields = {
        box(record::always("CODIGO", ui->Text1), "Código"),
        box(record::always("NOME", ui->Text2), "Nome"),
        box(record::whenNotEmpty("META", ui->MaskEdBox11), "Meta (R$)"),
        box(record::whenNotEmpty("CHEIA", ui->MaskEdBox10), "% de Comissão Cheia se Prêmio for carregado"),
        box(record::whenNotBlank("CONTATO", ui->Text3), "Contatos"),
        box(record::whenNotBlank("ENDE", ui->Text13), "Endereço"),
        box(record::whenNotBlank("TELEFONES", ui->Text4), "Telefones"),
        box(record::whenNotBlank("SITES", ui->Text12), "Sites"),
        box(record::whenNotBlank("EMAIL", ui->Text9), "E-mail 1"),
        box(record::whenNotBlank("E2", ui->Text10), "E-mail 2"),
        box(record::whenNotBlank("E3", ui->Text11), "E-mail 3"),
        box(record::whenNotBlank("ASS24", ui->Text5), "Ass.24 Horas"),
        box(record::whenNotBlank("CENTRAL", ui->Text6), "Central Fax"),
        box(record::whenNotBlank("NORMAS", ui->Text7), "Normas de Aceitação"),
        box(record::whenNotBlank("SINISTRO", ui->Text8), "Em caso de Sinistro"),
        box(record::rate("JUR4", ui->MaskEdBox4), "Juros 4ª"),
        box(record::rate("JUR5", ui->MaskEdBox5), "Juros 5ª"),
        box(record::rate("JUR7", ui->MaskEdBox7), "Juros 7ª"),
        box(record::rate("JUR10", ui->MaskEdBox1), "Juros 10ª"),
        box(record::rate("JUR12", ui->MaskEdBox12), "Juros 12ª"),
    };
    // Only the name has a required entry here; an empty code is not refused by this list.
    insurer.required = {{ui->Text2, msg::RequiredName}};
    // Told by writing(), in the lines-of-business window's words.
    insurer.writeFailures = WriteFailures::Unhandled;
    insurer.duplicateKey = msg::DuplicateCode;
    insurer.recordGone = msg::InsurerNotFound;
    // The binding is stored in insurer_ first because the buttons below are built on the reference
    // ownUntilUnload returns.
    RecordBinding& binding = ownUntilUnload(insurer_, std::make_unique<RecordBinding>(std::move(insurer)));

    RecordButtonsDesign buttons;
    buttons.shownButton = ui->Command3D3;
    // After an alteration, addition or deletion, focus goes back to the code box.
    buttons.focus.afterAlteration = buttons.focus.afterAddition = buttons.focus.afterDeletion = ui->Text1;
    buttons.deletion = Deletion::AskFirst;
    buttons.navigation = NavigationKind::Silent;
    buttons.search.list = ui->List1;
    buttons.search.listPlace = QRect(2220, 510, 4650, 4440);
    buttons.search.codeNotFound = msg::InsurerNotFound;
    buttons.search.enterCodeOrName = msg::EnterCodeOrNameAccented;
    ownUntilUnload(buttons_, std::make_unique<RecordButtons>(binding, std::move(buttons)));
}

// Save runs through writing() so that an engine refusal is shown rather than propagated out of the
// click.
void Form10::Command3D1_Click() { writing(&RecordButtons::SaveClick); }

void Form10::Command3D2_Click()
{
    if (buttons_)
        buttons_->ClearClick();
}

// Delete also goes through writing(), so a refused deletion is reported the same way as a refused
// save.
void Form10::Command3D3_Click() { writing(&RecordButtons::DeleteClick); }

void Form10::Command3D4_Click()
{
    if (buttons_)
        buttons_->SearchClick();
}

// Leaving needs no buttons_, so it works even when the table could not be opened.
void Form10::Command3D5_Click() { Unload(); }

void Form10::Command3D8_Click()
{
    if (buttons_)
        buttons_->FirstClick();
}

void Form10::Command3D9_Click()
{
    if (buttons_)
        buttons_->PreviousClick();
}

void Form10::Command3D6_Click()
{
    if (buttons_)
        buttons_->NextClick();
}

void Form10::Command3D7_Click()
{
    if (buttons_)
        buttons_->LastClick();
}

void Form10::List1_Click()
{
    if (buttons_)
        buttons_->PickClick();
}

void Form10::List1_DblClick() { List1_Click(); }

// The binding lets a refused write leave the buttons once its transaction is
// rolled back, before they clear the window or end the shown record.
void Form10::writing(void (RecordButtons::*click)())
{
    if (!buttons_)
        return;
    // Calls the chosen RecordButtons member through the pointer-to-member on the live buttons
    // object.
    try {
        (buttons_.get()->*click)();
    } catch (const EngineError& failure) {
        // A copy of the binding's failure settings is taken, so turning off rethrow here leaves
        // the binding's own setting as it was.
        StoreFailure told = insurer_->failure();
        told.rethrow = false;
        told.report(failure);
    }
}

// The card prints the stored insurer of the typed code, not the boxes.
void Form10::Command3D11_Click()
{
    // A blank or space-only code prints nothing, so no card is requested without a key.
    if (rt::Trim(ui->Text1->text()).isEmpty())
        return;
    report::ReportControl& rpt = *ui->CrystalReport1;
    rpt.setReportFileName(appFolder() + QStringLiteral("\\FICCIA.RPT"));
    // The selection matches CIAS.CODIGO against the typed code, not against the record currently
    // shown.
    rpt.setSelectionFormula(report::numberSelection(QStringLiteral("{CIAS.CODIGO}"), ui->Text1->text()));
    rpt.setAction(1);
}

void Form10::Command3D15_Click()
{
    report::ReportControl& rpt = *ui->CrystalReport1;
    rpt.setReportFileName(appFolder() + QStringLiteral("\\RELCIA.RPT"));
    // Clears any formula the card left on the shared report control, so the list is not limited to
    // one insurer.
    rpt.setSelectionFormula(QString());
    rpt.setAction(1);
}

}  // namespace registries

// windows::Form10 hands out this window through windowRef, so other windows can reach it.
ui::Window& windows::Form10() { return ui::windowRef<registries::Form10>(); }

}  // namespace vorna

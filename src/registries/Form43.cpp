/*
 * Wires the attendant register's toolbar and key filters, and on load declares how the ATENDE
 * table binds to the boxes: XCONPG is shown in the code box, XCONTA is written as typed, and XMETA
 * is written as a number when filled. Every save, delete and browse button forwards to a
 * RecordWindowPattern that the window owns from load until unload. "Sair" hands control back to
 * Form2 before unloading.
 */
#include "registries/Form43.h"

#include "common/KeyFilters.h"
#include "common/MessageTexts.h"
#include "common/Toolbar.h"
#include "common/WindowRefs.h"
#include "platform/controls/ControlEvents.h"

#include <QStyle>

namespace vorna {

namespace registries {

Form43::Form43()
{
    setObjectName(QStringLiteral("Form43"));
    setFixedWithoutCloseBox();
}

void Form43::connectControls()
{
    // Each entry ties a button to a standard icon, the label beside it and the handler it runs.
    installToolbar(this, {
                             {ui->Command3D1, QStyle::SP_DialogSaveButton, ui->Label15, &Form43::Command3D1_Click},
                             {ui->Command3D3, QStyle::SP_TrashIcon, ui->Label14, &Form43::Command3D3_Click},
                             {ui->Command3D5, QStyle::SP_DialogCloseButton, ui->Label12, &Form43::Command3D5_Click},
                             {ui->Command3D8, QStyle::SP_MediaSkipBackward, ui->Label11, &Form43::Command3D8_Click},
                             {ui->Command3D9, QStyle::SP_MediaSeekBackward, ui->Label10, &Form43::Command3D9_Click},
                             {ui->Command3D6, QStyle::SP_MediaSeekForward, ui->Label9, &Form43::Command3D6_Click},
                             {ui->Command3D7, QStyle::SP_MediaSkipForward, ui->Label8, &Form43::Command3D7_Click},
                         });
    // The code box gets the code-key filter and the name box the text-key filter; the target box
    // gets no filter here.
    KeyFilters::attach(ui->Text1, KeyFilters::CodeKeys);
    KeyFilters::attach(ui->Text2, KeyFilters::TextKeys);
}

void Form43::Form_Load()
{
    // The spec is filled completely before the pattern is built, because it is moved into the
    // pattern and not read here again.
    RecordWindowSpec attendant;
    attendant.table = QStringLiteral("ATENDE");
    attendant.keyField = QStringLiteral("XCONPG");
    attendant.nameField = QStringLiteral("XCONTA");
    attendant.codeBox = ui->Text1;
    attendant.nameBox = ui->Text2;
    // The name is stored as typed, blanks included; an empty target leaves XMETA empty.
    attendant.fields = {record::shownOnly(QStringLiteral("XCONPG"), ui->Text1),
                        record::always(QStringLiteral("XCONTA"), ui->Text2),
                        record::numberWhenNotEmpty(QStringLiteral("XMETA"), ui->MaskEdBox1)};
    attendant.required = {{ui->Text2, msg::RequiredAccount}};
    attendant.shownButton = ui->Command3D3;
    // AddOnly with ReportNewKey: a save adds a new attendant and reports its key after the
    // newRecord text.
    attendant.save = SaveMode::AddOnly;
    attendant.afterAddition = AfterAddition::ReportNewKey;
    attendant.texts.newRecord = QStringLiteral("Atendente Cadastrado com Codigo: ");
    attendant.deletion = Deletion::AskFirst;
    attendant.navigation = NavigationKind::WithMessage;
    attendant.focusAfterAlteration = attendant.focusAfterAddition = ui->Text2;
    // record_ exists only while the window is loaded, so every click handler below relies on
    // Form_Load having run.
    ownUntilUnload(record_, std::make_unique<RecordWindowPattern>(std::move(attendant)));
}

void Form43::Command3D1_Click() { record_->SaveClick(); }
void Form43::Command3D3_Click() { record_->DeleteClick(); }
void Form43::Command3D8_Click() { record_->FirstClick(); }
void Form43::Command3D9_Click() { record_->PreviousClick(); }
void Form43::Command3D6_Click() { record_->NextClick(); }
void Form43::Command3D7_Click() { record_->LastClick(); }

void Form43::Command3D5_Click()
{
    // Form2 is enabled before Unload, so control returns to it once this window closes.
    windows::Form2().Enable();
    Unload();
}

}  // namespace registries

// The reference other windows use to reach this register.
ui::Window& windows::Form43() { return ui::windowRef<registries::Form43>(); }

}  // namespace vorna

/*
 * Wires the affinity-group register's toolbar and key filters, and on load declares how GRUPO
 * binds to the boxes: CODIGO is shown only, and NOME is written as typed and is required. Saves
 * only add, a delete asks first, and each toolbar button forwards to the RecordWindowPattern owned
 * from load to unload. "Sair" enables Form2 again, then unloads.
 */
#include "registries/Form55.h"

#include "common/KeyFilters.h"
#include "common/MessageTexts.h"
#include "common/Toolbar.h"
#include "common/WindowRefs.h"
#include "platform/controls/ControlEvents.h"

#include <QStyle>

namespace vorna {

namespace registries {

Form55::Form55()
{
    setObjectName(QStringLiteral("Form55"));
    setFixedWithoutCloseBox();
}

void Form55::connectControls()
{
    installToolbar(this, {
                             {ui->Command3D1, QStyle::SP_DialogSaveButton, ui->Label15, &Form55::Command3D1_Click},
                             {ui->Command3D3, QStyle::SP_TrashIcon, ui->Label14, &Form55::Command3D3_Click},
                             {ui->Command3D5, QStyle::SP_DialogCloseButton, ui->Label12, &Form55::Command3D5_Click},
                             {ui->Command3D8, QStyle::SP_MediaSkipBackward, ui->Label11, &Form55::Command3D8_Click},
                             {ui->Command3D9, QStyle::SP_MediaSeekBackward, ui->Label10, &Form55::Command3D9_Click},
                             {ui->Command3D6, QStyle::SP_MediaSeekForward, ui->Label9, &Form55::Command3D6_Click},
                             {ui->Command3D7, QStyle::SP_MediaSkipForward, ui->Label8, &Form55::Command3D7_Click},
                         });
    KeyFilters::attach(ui->Text1, KeyFilters::CodeKeys);
    KeyFilters::attach(ui->Text2, KeyFilters::TextKeys);
}

void Form55::Form_Load()
{
    RecordWindowSpec group;
    group.table = QStringLiteral("GRUPO");
    group.keyField = QStringLiteral("CODIGO");
    group.codeBox = ui->Text1;
    group.nameBox = ui->Text2;
    // CODIGO is shown but not written from the box, so a new group's number comes from the
    // database and is reported with the newRecord text after the addition.
    group.fields = {record::shownOnly(QStringLiteral("CODIGO"), ui->Text1),
                    record::always(QStringLiteral("NOME"), ui->Text2)};
    // An empty name box stops the save with the account-required message, the same wording the
    // attendant register uses.
    group.required = {{ui->Text2, msg::RequiredAccount}};
    group.shownButton = ui->Command3D3;
    group.save = SaveMode::AddOnly;
    group.afterAddition = AfterAddition::ReportNewKey;
    group.texts.newRecord = QStringLiteral("Conta Cadastrada com Codigo: ");
    group.deletion = Deletion::AskFirst;
    group.navigation = NavigationKind::WithMessage;
    // Both focus targets point at the name box, ready for the next group name to be typed.
    group.focusAfterAlteration = group.focusAfterAddition = ui->Text2;
    // The spec is moved into the pattern; record_ is valid only while the window is loaded, and
    // every click handler below relies on that.
    ownUntilUnload(record_, std::make_unique<RecordWindowPattern>(std::move(group)));
}

void Form55::Command3D1_Click() { record_->SaveClick(); }
void Form55::Command3D3_Click() { record_->DeleteClick(); }
void Form55::Command3D8_Click() { record_->FirstClick(); }
void Form55::Command3D9_Click() { record_->PreviousClick(); }
void Form55::Command3D6_Click() { record_->NextClick(); }
void Form55::Command3D7_Click() { record_->LastClick(); }

void Form55::Command3D5_Click()
{
    // Form2 is enabled before this window unloads, so it takes control back.
    windows::Form2().Enable();
    Unload();
}

}  // namespace registries

ui::Window& windows::Form55() { return ui::windowRef<registries::Form55>(); }

}  // namespace vorna

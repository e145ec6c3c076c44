// "Gravar" and "Excluir" of the client window.
#include "clients/Form4.h"

#include "common/AuditRow.h"
#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/RecordRights.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

namespace vorna {

namespace clients {

// Whether this is an alteration or an addition is fixed before any step runs. Each failure (right,
// required field, store) returns early and leaves the boxes as typed. Only a stored client clears
// the boxes and ends the shown state.
void Form4::Command3D1_Click()
{
    const bool altering = buttons_->isShown();
    if (!mayStoreRecord(altering))
        return;
    if (!ValidateClientRequiredFields())
        return;
    if (!StoreClient(altering))
        return;
    client_->Clear();
    ui->Text2->setFocus(Qt::OtherFocusReason);
    buttons_->endShown();
}

bool Form4::StoreClient(bool altering)
{
    // When altering, the row is found again by the code box, because a search may have moved the
    // recordset. A code that is not digits, or one no row has, throws NoCurrentRecord, so the
    // store fails instead of editing another row.
    const std::optional<Variant> code = buttons_->store(!altering, [this, altering](db::Recordset& rs) {
        if (altering) {
            // The code box is locked while a client is shown: it names the row.
            const std::optional<QString> number = db::wholeNumber(ui->Text1->text());
            if (number)
                rs.FindFirstAsStored(QStringLiteral("CODIGO = ") + *number);
            if (!number || rs.NoMatch())
                throw EngineError(err::NoCurrentRecord, QStringLiteral("No current record."));
            client_->editShownRow();
        } else {
            rs.AddNew();
        }
        SaveClientFields(rs);
        rs.Update();
        return true;
    });
    if (!code)
        return false;
    // Only an added client gets its new code, as returned by the store, written into the code box
    // and reported.
    if (!altering) {
        ui->Text1->setText(rt::CStr(*code));
        msg::newRecordNumber(msg::ClientAdded, rt::CLng(*code), msg::TitleNewClient);
    }
    return true;
}

// ---- deletion --------------------------------------------------------------------------

// Only the first level deletes clients, and only behind the deletion password.
void Form4::Command3D3_Click()
{
    if (mayDeleteRecord())
        deletionPanel_->Open();
}

void Form4::Text29_LostFocus() { deletionPanel_->Check(); }

void Form4::DeleteShownClient()
{
    // Declining also ends the shown state and clears the boxes, just as a finished deletion does.
    if (!msg::confirmDeletion()) {
        buttons_->endShown();
        client_->Clear();
        return;
    }
    // The recordset is moved back to the shown row first, so the deletion takes the client shown
    // and not a row a search left current.
    client_->standOnShownRow();
    if (!buttons_->deleteStandingRecord())
        return;
    client_->Clear();
    ui->Text1->setFocus(Qt::OtherFocusReason);
    buttons_->endShown();
}

}  // namespace clients

}  // namespace vorna

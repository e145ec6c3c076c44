// The participant between row and window: show, clear, "Gravar" and "Excluir".
#include "health/Form5.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/RecordRights.h"
#include "common/WindowRefs.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

namespace vorna {

namespace {

// Followed by the new code in the message after an ordinary addition; a hand-back addition uses
// msg::ClientAdded instead.
const QString ParticipantAdded = QStringLiteral("Participante Cadastrado com Código: ");
const QString Holder = QStringLiteral("Titular");

// The item equal to the stored text, letter case and blanks counting; none
// leaves the list without a choice.
void chooseEqual(ui::PickList* list, const Variant& stored)
{
    // findText gives -1 for no match, and setListIndex(-1) then clears the choice. For example, a
    // stored "titular" matches no item, because letter case counts.
    list->setListIndex(list->findText(record::shownText(stored), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

}  // namespace

namespace health {

// Text fields go through whenNotBlank and dates through whenNotEmpty, with the day-first pattern;
// CODIGO is shownOnly and NOME always.
std::vector<record::Field> Form5::BoundFields()
{
    using namespace record;
    const QString dayFirst = QStringLiteral("dd/mm/yyyy");
    const auto text = [](const char* field, QWidget* box) { return whenNotBlank(QLatin1String(field), box); };
    const auto date = [&](const char* field, QWidget* box) {
        return whenNotEmpty(QLatin1String(field), box).shownThrough(dayFirst);
    };
    // In the order the save writes them.
    return {
        shownOnly(QStringLiteral("CODIGO"), ui->Text1),
        always(QStringLiteral("NOME"), ui->Text2),
        text("CPF", ui->Text17),
        date("ANIV", ui->MaskEdBox2),
        text("APOLICE", ui->Text42),
        text("ESTIPULANTE", ui->Text34),
        // The list's items are at most ten characters, the field's width.
        text("SITUACAO", ui->Combo4),
        text("CODTIT", ui->Text44),
        text("NOMTIT", ui->Text36),
        text("CARTIT", ui->Text45),
        text("CARTAO", ui->Text43),
        date("VALIDADE", ui->MaskEdBox22),
        text("SENHA", ui->Text13),
        text("ENDERECO", ui->Text4),
        text("BAIRRO", ui->Text20),
        text("CIDADE", ui->Text5),
        text("CEP", ui->Text7),
        text("UF", ui->Combo3),
        text("TELEFONE1", ui->Text8),
        text("TELEFONE2", ui->Text14),
        text("EMAIL", ui->Text16),
        text("BANCO", ui->Text3),
        text("AGENCIA", ui->Text9),
        text("CONTA", ui->Text6),
    };
}

// These public entry points only hand off to the buttons and the binding, so other windows get the
// same show, clear and checks as the toolbar.
void Form5::ShowParticipant() { buttons_->Show(); }

void Form5::ClearParticipantForm() { participant_->Clear(); }

bool Form5::ValidateParticipant() { return participant_->Validate(); }

// The lists select only an item equal to the stored text.
void Form5::ShowChosenLists()
{
    const db::Recordset& rs = participant_->recordset();
    chooseEqual(ui->Combo3, rs.field(QStringLiteral("UF")));
    // The status is chosen after the state because HolderToggle, run next by the filled hook,
    // reads Combo4.
    chooseEqual(ui->Combo4, rs.field(QStringLiteral("SITUACAO")));
}

// A holder has no holder of its own: its holder boxes go away, emptied.
void Form5::HolderToggle()
{
    // Only the exact text "Titular" counts as a holder; an empty or other status shows the holder
    // boxes.
    const bool holder = ui->Combo4->Text() == Holder;
    if (holder) {
        ui->Text44->clear();
        ui->Text36->clear();
        ui->Text45->clear();
    }
    for (QWidget* box :
         {static_cast<QWidget*>(ui->Label25), static_cast<QWidget*>(ui->Text44), static_cast<QWidget*>(ui->Text36),
          static_cast<QWidget*>(ui->Text45), static_cast<QWidget*>(ui->Command3D21)})
        box->setVisible(!holder);
}

void Form5::Combo4_LostFocus() { HolderToggle(); }

bool Form5::MayShowToOwner()
{
    const Session& session = vorna::state().session;
    // Same owner rule as the mayShow hook, and it is used by that hook.
    if (session.AccessLevelWord == level::Minimum && !(session.DocumentOwner == session.UserIdentification)) {
        msg::refusedByOwner();
        return false;
    }
    return true;
}

void Form5::Command3D2_Click() { buttons_->ClearClick(); }

// ---- "Gravar" --------------------------------------------------------------------------

bool Form5::FindParticipantOfCodeBox()
{
    db::Recordset& rs = participant_->recordset();
    if (const auto code = db::wholeNumber(ui->Text1->text())) {
        rs.FindFirstAsStored(QStringLiteral("CODIGO = ") + *code);
        if (!rs.NoMatch())
            return true;
    }
    msg::notFound(msg::ParticipantNotFound);
    return false;
}

// The steps run in order: rights, required boxes, locating the row for an alteration, then the
// store. Any failing step stops with nothing written.
void Form5::Command3D1_Click()
{
    const bool handBack = vorna::state().handOver.CallerCode == Variant(caller::RegisterForDocument);
    // A hand-back always adds, even while a participant is shown.
    const bool altering = !handBack && buttons_->isShown();
    if (!mayStoreRecord(altering))
        return;
    if (!ValidateParticipant())
        return;
    // The look-ups move the shared recordset (PickHolderFrom, Text17, Text44), so the row of the
    // code box is found again before it is edited.
    if (altering && !FindParticipantOfCodeBox())
        return;
    const std::optional<Variant> code = StoreParticipant(altering);
    if (!code)
        return;
    // For example, a stored code of 57 goes into the code box and into the new-record message.
    if (!altering) {
        ui->Text1->setText(rt::CStr(*code));
        msg::newRecordNumber(handBack ? msg::ClientAdded : ParticipantAdded, rt::CLng(*code), msg::TitleNewClient);
    }
    // Passes the code and name back with ReturnFlag 1, unloads, and shows Form14.
    if (handBack) {
        HandOver& handOver = vorna::state().handOver;
        handOver.PassedRecordCode = *code;
        handOver.PassedRecordName = ui->Text2->text();
        handOver.ReturnFlag = 1;
        ui->Text2->setFocus(Qt::OtherFocusReason);
        Unload();
        windows::Form14().Show();
        return;
    }
    // After a normal save the window empties, so the next "Gravar" adds.
    buttons_->endShown();
    ClearParticipantForm();
    ui->Text2->setFocus(Qt::OtherFocusReason);
}

std::optional<Variant> Form5::StoreParticipant(bool altering)
{
    // The first argument is true for an addition; the callback edits the shown row or adds a new
    // one, then writes every bound field.
    return buttons_->store(!altering, [this, altering](db::Recordset& rs) {
        if (altering)
            participant_->editShownRow();
        else
            rs.AddNew();
        participant_->writeFields();
        return true;
    });
}

// ---- "Excluir" -------------------------------------------------------------------------

// Only the first level deletes participants, and only behind the deletion password.
void Form5::Command3D3_Click()
{
    if (mayDeleteRecord())
        deletionPanel_->Open();
}

void Form5::Text29_LostFocus() { deletionPanel_->Check(); }

void Form5::DeleteShownParticipant()
{
    // Declining the confirmation also empties the window and leaves nothing shown.
    if (!msg::confirmDeletion()) {
        buttons_->endShown();
        ClearParticipantForm();
        return;
    }
    // Wherever a look-up left the recordset, the row deleted is the one of the code box.
    if (!FindParticipantOfCodeBox())
        return;
    // Stops with the form kept when the delete of the found row does not succeed.
    if (!buttons_->deleteStandingRecord())
        return;
    ClearParticipantForm();
    ui->Text1->setFocus(Qt::OtherFocusReason);
    buttons_->endShown();
}

}  // namespace health

}  // namespace vorna

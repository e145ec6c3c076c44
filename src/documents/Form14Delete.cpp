// "Excluir": the shown document with its insured objects and instalments,
// behind the deletion password.
#include "documents/Form14.h"

#include "common/AuditRow.h"
#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/RecordStore.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents {

namespace {

const QString DeletedRemarks = QStringLiteral("EXCLUSÂO DE DOCUMENTO");

// Every row of the table the criteria name, wherever it stands.
void deleteEveryRow(db::Recordset& rs, const QString& criteria)
{
    for (rs.FindFirst(criteria); !rs.NoMatch(); rs.FindNext(criteria))
        rs.Delete();
}

}  // namespace

void Form14::Command3D3_Click()
{
    const Session& session = vorna::state().session;
    if (!session.hasRight(Right::ECD)) {
        msg::refusedByRight();
        return;
    }
    if (session.AccessLevelWord == level::Minimum) {
        msg::refusedByLevel();
        return;
    }
    OpenPasswordPanel(1);
}

// The right deletion password was given. Everything the deletion removes or
// adds goes in one transaction, and only while the document is the one shown,
// as shown. A refusal deletes nothing: a document changed or deleted elsewhere
// is told as every write from the show tells it, and the window shows it as
// stored, for the user to decide on that; any other as every write tells it
// (tellWriteFailure).
void Form14::DeleteShownDocument()
{
    const auto endDeletion = [this] {
        ClearDocumentForm();
        for (QWidget* button : std::initializer_list<QWidget*>{ui->Command3D3, ui->Command3D11, ui->Command3D15,
                                                               ui->Command3D20, ui->Command3D22})
            button->setEnabled(false);
        values_.PendingPasswordAction = 0;
    };
    if (!msg::confirmDeletion()) {
        endDeletion();
        return;
    }
    values_.PendingPasswordAction = 0;
    if (!FindShownDocument()) {
        msg::notFound(DocumentNotFound);
        return;
    }
    values_.InstalmentDeleteLimit = documentNumber();
    DocumentRecordsets& rs = *recordsets_;
    try {
        deleteRecord(
            {vorna::state().MainDatabase, rs.DOCUMENTOS, {}, rs.LOGUI, {.rethrow = true}}, shownDocument_,
            [this] {
                return AuditRow{auditCodeFromBox(ui->Text9->text()), ui->Combo5->Text(), DeletedRemarks,
                                auditDocumentNumber(), Variant(ui->Text2->text())};
            },
            [this] {
                DeleteInsuredObjects();
                DeleteDocumentInstalments();
            });
    } catch (const EngineError& failure) {
        if (!tellChangedOrGone(failure))
            tellWriteFailure(failure);
        return;
    }
    endDeletion();
}

// Every item of the document in each of the three tables, whatever its line
// of business says, another workstation's included: an item left behind would
// belong to no document.
void Form14::DeleteInsuredObjects()
{
    const std::optional<int32_t> number = shownNumber();
    if (!number)
        return;
    const QString criteria = QStringLiteral("PROPOSTA = %1").arg(*number);
    DocumentRecordsets& rs = *recordsets_;
    for (db::Recordset* items : {&rs.AUTOMOVEL, &rs.MULTIRISCO, &rs.OUTROS}) {
        items->Requery();
        deleteEveryRow(*items, criteria);
    }
}

// Every instalment row of document InstalmentDeleteLimit, wherever it stands
// and another workstation's included: a row left behind would be money of a
// document no longer in DOCUMENTOS. PROPOSTA names one document whatever the
// branch, and rows are stored with branch 1.
void Form14::DeleteDocumentInstalments()
{
    if (!shownNumber())
        return;
    deleteEveryRow(instalmentRowsAsTheyStand(), QStringLiteral("PROPOSTA = %1").arg(values_.InstalmentDeleteLimit));
}

}  // namespace vorna::documents

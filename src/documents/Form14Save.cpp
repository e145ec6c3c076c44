// "Avançar e Gravar": a new document, or the stored one the window shows.
#include "documents/DocumentRecord.h"
#include "documents/Form14.h"
#include "documents/InstalmentPanel.h"
#include "documents/ScheduleBoxes.h"
#include "documents/instalments/PanelDivisors.h"

#include "common/AuditRow.h"
#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/RecordStore.h"
#include "common/RecordWindowPatternFields.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents {

namespace {

const QString DocumentAdded = QStringLiteral("Documento Cadastrado com Código: ");
const QString AddedRemarks = QStringLiteral("INCLUSÂO DE DOCUMENTO TIPO APOLICE");
const QString ProposalConverted = QStringLiteral("CONVERSAO DE PROPOSTA DE APOLICE EM APOLICE");
const QString AlteredOrConsulted = QStringLiteral("ALTERAÇAO/CONSULTA DE DOCUMENTO");

bool blank(const QString& text) { return rt::Trim(text).isEmpty(); }

// What a stored document's audit row says: a proposal (stored without a policy
// number) given one is converted; an unchanged number is an alteration or a
// consultation; a policy number changed into another says nothing.
QString storedRemarks(const Variant& shownPolicyNumber, const QString& policyBox)
{
    if (!shownPolicyNumber.isString() && !shownPolicyNumber.isEmpty())
        return {};
    const QString shown = shownPolicyNumber.isEmpty() ? QString() : shownPolicyNumber.stringValue();
    if (policyBox == shown)
        return AlteredOrConsulted;
    return shown == u" " ? ProposalConverted : QString();
}

}  // namespace

std::optional<Variant> Form14::storeOrTell(RecordStore store, const std::function<bool(db::Recordset&)>& write,
                                           const std::function<AuditRow(const Variant& key)>& auditRow)
{
    const StoreFailure byCause = store.failure;
    store.failure.rethrow = true;
    try {
        return storeRecord(std::move(store), write, auditRow);
    } catch (const EngineError& failure) {
        tellWriteFailure(failure, byCause);
        return std::nullopt;
    }
}

void Form14::Command3D2_Click()
{
    if (blank(ui->Text1->text()))
        SaveNewDocument();
    else
        SaveStoredDocument();
}

bool Form14::FindShownDocument()
{
    const std::optional<int32_t> number = shownNumber();
    const std::optional<QString> branch = db::wholeNumber(ui->Text23->text());
    if (!number || !branch)
        return false;
    db::Recordset& documents = recordsets_->DOCUMENTOS;
    documents.FindFirst(QStringLiteral("PROPOSTA = %1 AND FILIAL = %2").arg(*number).arg(*branch));
    return !documents.NoMatch();
}

// All or nothing: the document row, the client an imported quotation may need
// and the audit row go in one transaction. A failure shows the write-failure
// box and leaves the window as typed.
bool Form14::SaveNewDocument()
{
    Session& session = vorna::state().session;
    if (session.AccessLevelWord == level::Minimum) {
        msg::refusedByLevel();
        return false;
    }
    if (!ValidateDocumentHeader())
        return false;
    if (!session.hasRight(Right::ICD)) {
        msg::refusedByRight();
        return false;
    }
    // The writer would never store the row of a user who may not see
    // commissions: refused before it is begun.
    if (!SeesCommissions(session)) {
        msg::refusedByRight(NothingWillChange);
        return false;
    }
    values_.SaveMode = {DocumentSaveMode::NewDocument, std::nullopt};

    DocumentRecordsets& rs = *recordsets_;
    const QString clientCodeBefore = ui->Text9->text();
    Variant client;
    double shareSum = 0.0;
    const std::optional<Variant> stored = storeOrTell(
        {vorna::state().MainDatabase, rs.DOCUMENTOS, QStringLiteral("PROPOSTA"), rs.LOGUI, {}},
        [&](db::Recordset& documents) {
            try {
                documents.AddNew();
                RecalculatePremiumAndCommission();
                documents.setField(QStringLiteral("DIFERENCA"),
                                   Variant(rt::CDbl(Variant(record::boxText(ui->MaskEdBox11)))));
                documents.setField(QStringLiteral("FILIAL"), Variant(1));
                documents.setField(QStringLiteral("FILCLIENTE"), Variant(1));
                for (const char* zero : {"VLRTRAN", "VLRPROP", "DEVPROP"})
                    documents.setField(QLatin1String(zero), Variant(0));
                // It may replace the client code the writer then stores.
                if (!blank(ui->Text30->text()))
                    GRAVCLI();
                client = auditCodeFromBox(ui->Text9->text());
                if (!WriteDocumentHeader(*this, documents, values_))
                    throw EngineError(err::UpdateWithoutAddNew, QStringLiteral("Update without AddNew or Edit."));
                const ScheduleBoxes boxes(*ui);
                std::array<QString, ScheduleBoxes::kProducers> shares;
                for (std::size_t j = 0; j < shares.size(); ++j)
                    shares[j] = record::boxText(boxes.producerShares[j]);
                shareSum = instalments::savedShareSum(shares);
            } catch (...) {
                rs.CLIENTES.CancelUpdate();
                throw;
            }
            return true;
        },
        [&](const Variant& number) {
            return AuditRow{client, ui->Combo5->Text(), AddedRemarks, number, Variant(ui->Text2->text())};
        });
    if (!stored) {
        ui->Text9->setText(clientCodeBefore);
        return false;
    }
    const Variant number = *stored;
    takeShowOfAddedDocument(number);
    values_.SaveMode = {DocumentSaveMode::NewDocument, rt::CLng(number)};
    ui->Text1->setText(rt::CStr(number));
    values_.operation.OperationMarker = Variant(QStringLiteral("1"));
    msg::newRecordNumber(DocumentAdded, rt::CLng(number), msg::TitleNewClient);
    values_.ProducerShareSum = Variant(shareSum);
    ClearDocumentForm();
    return true;
}

// The document just added becomes the window's show: the schedule and the
// items written for it next require it as it was stored. The recordset stands
// on the stored row.
void Form14::takeShowOfAddedDocument(const Variant& number)
{
    db::Recordset& documents = recordsets_->DOCUMENTOS;
    try {
        shownDocument_ = ShowOfCurrentRow(fieldTable(), documents);
    } catch (const EngineError&) {
        shownDocument_ = {};  // gone already: nothing can be written for it
    }
    loadedInstalments_ = {int32_t(rt::CLng(number)), {}};
    shownRecordName_ = rt::CStr(number) + QStringLiteral(" - ") + ui->Combo5->Text();
}

// The audit row stays whatever follows, a refusal included; only the shown
// document's own row is ever written, and an engine failure stores nothing at
// all.
bool Form14::SaveStoredDocument()
{
    if (!ValidateDocumentHeader())
        return false;
    const Session& session = vorna::state().session;
    enum class Outcome { Written, Refused, Consulted, NotFound } outcome = Outcome::Written;
    AuditRow audit;
    RecordStore store{vorna::state().MainDatabase, recordsets_->DOCUMENTOS, {}, recordsets_->LOGUI, {}};
    store.logsRefusals = true;
    store.failure.record = ui->Text1->text() + QStringLiteral(" - ") + ui->Combo5->Text();
    const std::optional<Variant> committed = storeOrTell(
        store,
        [&](db::Recordset& documents) {
            // Read before anything changes: the row tells what the user saved.
            const QString policy = ui->Text2->text();
            audit = {auditCodeFromBox(ui->Text9->text()), ui->Combo5->Text(),
                     storedRemarks(values_.ShownPolicyNumber, policy), auditDocumentNumber(),
                     Variant(blank(policy) ? QStringLiteral(".") : policy)};
            values_.operation.SourceDocumentNumber = documentNumber();
            if (!FindShownDocument())
                outcome = Outcome::NotFound;
            else if (!session.hasRight(Right::ACD) || !SeesCommissions(session))
                outcome = Outcome::Refused;
            else if (session.AccessLevelWord == level::Minimum)
                outcome = Outcome::Consulted;
            if (outcome != Outcome::Written)
                return false;
            documents.Edit(shownDocument_);
            RecalculatePremiumAndCommission();
            if (!WriteDocumentHeader(fieldTable(), documents, values_, &shownBoxes_))
                throw EngineError(err::UpdateWithoutAddNew, QStringLiteral("Update without AddNew or Edit."));
            return true;
        },
        [&](const Variant&) { return audit; });
    if (!committed)
        return false;
    if (outcome == Outcome::NotFound) {
        msg::notFound(DocumentNotFound);
        return false;
    }
    if (outcome == Outcome::Refused)
        msg::refusedByRight(NothingWillChange);
    for (int k = 1; k <= 12; ++k) {
        panel::commissionBox(this, k)->setEnabled(false);
        panel::passOnBox(this, k)->setEnabled(false);
    }
    ClearDocumentForm();
    return outcome == Outcome::Written;
}

}  // namespace vorna::documents

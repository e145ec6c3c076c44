// "Renovar": the shown policy marked renewed with its endorsements, and the
// window turned into its unsaved successor, one year on.
#include "documents/DocumentRecord.h"
#include "documents/Form14.h"

#include "common/AuditRow.h"
#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/RecordWindowPatternFields.h"
#include "platform/controls/CheckBox.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/EngineError.h"
#include "platform/runtime/Runtime.h"

#include <functional>

namespace vorna::documents {

namespace {

const QString RenewedRemarks = QStringLiteral("RENOVAÇÂO DE APÓLICE");
const QString EndorsementRenewedRemarks = QStringLiteral("CANCELAMENTO DE ENDOSSO POR RENOVACÂO DE APÓLICE");
const QString WithoutPolicy = QStringLiteral("RENOVAÇÃO SEM APÓLICE?");
const QString WithoutDocument = QStringLiteral("RENOVAÇÃO SEM CARREGAR A APÓLICE?");
const QString DateMask = QStringLiteral("##/##/####");
constexpr int VigenteItem = 4;

// `shown`: the show the row is edited through; none for a row found by code.
void markRenewed(db::Recordset& documents, bool clearNewBusiness, const db::ShownRow& shown = {})
{
    documents.Edit(shown);
    documents.setField(QStringLiteral("VIGENTE"), Variant(QStringLiteral("R")));
    if (clearNewBusiness)
        documents.setField(QStringLiteral("MULTIPLA"), Variant(QStringLiteral("N")));
    documents.Update();
}

QString storedText(const db::Recordset& documents, const char* field)
{
    const Variant v = documents.field(QLatin1String(field));
    return v.isNull() ? QString() : rt::CStr(v);
}

// The renewal's writes as one transaction: all of them stored, or none and the
// edits in hand dropped, the engine's failure given to `failed` once the
// transaction is over (as thrown: a value a field refused keeps its field).
bool storedTogether(DocumentRecordsets& rs, const std::function<void(const EngineError&)>& failed,
                    const std::function<void()>& writes)
{
    try {
        auto t = vorna::state().MainDatabase.transaction();
        try {
            writes();
            t.commit();
        } catch (...) {
            rs.DOCUMENTOS.CancelUpdate();
            rs.LOGUI.CancelUpdate();
            throw;
        }
    } catch (const EngineError& failure) {
        failed(failure);
        return false;
    }
    return true;
}

// The window turned into the unsaved successor of the current row of
// documents, the policy it renews named as the previous one.
void prepareSuccessor(Ui::Form14& ui, const db::Recordset& documents, const QString& previousPolicy)
{
    ui.Combo1->setListIndex(VigenteItem);
    ui.Combo7->setText(QStringLiteral("ANTECIPADA"));
    ui.Combo2->setListIndex(0);
    ui.Text1->setText(QString());
    ui.Text13->setText(previousPolicy);
    ui.Text2->setText(QString());
    for (ui::MaskEdBox* box : {ui.MaskEdBox1, ui.MaskEdBox2, ui.MaskEdBox3, ui.MaskEdBox4, ui.MaskEdBox5})
        box->setText(QStringLiteral("0"));
    ui.Check1->setValue(ui::CheckBox::Unchecked);
    ui.MaskEdBox56->setMask(QString());
    ui.MaskEdBox56->setText(QString());
    ui.MaskEdBox56->setMask(DateMask);

    const auto put = [&](const char* field, QWidget* box) {
        const Variant v = documents.field(QLatin1String(field));
        if (!v.isNull())
            record::setBoxText(box, rt::CStr(v));
    };
    put("CODCLIENTE", ui.Text9);
    put("NOMCLIENTE", ui.Combo5);
    put("RAMO", ui.Text4);
    put("NOMRAMO", ui.Combo3);
    put("SEGURADORA", ui.Text7);
    ui.Text11->setText(ui.Text7->text());
    put("NOMSEGURADORA", ui.Combo4);
    ui.Combo6->setText(ui.Combo4->Text());
    put("PCOMISSAO", ui.MaskEdBox6);
    put("PDESCONTO", ui.MaskEdBox10);
    const std::pair<const char*, QWidget*> producers[] = {
        {"PROD1", ui.Text18},      {"PROD2", ui.Text25},      {"PROD3", ui.Text26},      {"PROD4", ui.Text32},
        {"PROD5", ui.Text33},      {"PREP1", ui.MaskEdBox12}, {"PREP2", ui.MaskEdBox13}, {"PREP3", ui.MaskEdBox14},
        {"PREP4", ui.MaskEdBox75}, {"PREP5", ui.MaskEdBox77}};
    for (const auto& [field, box] : producers)
        put(field, box);

    // Each date a year on from its own stored value; a box that then holds no
    // date stays empty and the renewal goes on.
    const std::pair<const char*, ui::MaskEdBox*> dates[] = {
        {"VIGENCIAFINAL", ui.MaskEdBox7}, {"VIGENCIAINICIAL", ui.MaskEdBox8}, {"SOLICITACAO", ui.MaskEdBox9}};
    for (const auto& [field, box] : dates) {
        box->setMask(QString());
        const Variant stored = documents.field(QLatin1String(field));
        if (!stored.isNull())
            box->setText(rt::Format(stored, QStringLiteral("DD/MM/YYYY")));
        const Variant shown(box->Text());
        box->setText(rt::IsDate(shown) ? rt::Format(rt::DateAdd(QStringLiteral("yyyy"), 1, rt::CDate(shown)),
                                                    QStringLiteral("DD/MM/YYYY"))
                                       : QString());
        box->setMask(DateMask);
    }
}

}  // namespace

void Form14::Command3D16_Click()
{
    ProgramState& program = vorna::state();
    if (!program.session.hasRight(Right::ACD)) {
        msg::refusedByRight();
        return;
    }
    if (program.session.AccessLevelWord == level::Minimum) {
        msg::refusedByLevel();
        return;
    }
    for (QWidget* button : {static_cast<QWidget*>(ui->Command3D3), static_cast<QWidget*>(ui->Command3D20),
                            static_cast<QWidget*>(ui->Command3D11)})
        button->setEnabled(false);
    if (rt::Trim(ui->Text2->text()).isEmpty()) {
        msg::requiredEntryMissing(WithoutPolicy);
        return;
    }
    if (rt::Trim(ui->Text1->text()).isEmpty()) {
        msg::requiredEntryMissing(WithoutDocument);
        return;
    }
    db::Recordset& documents = recordsets_->DOCUMENTOS;
    Variant source;

    // The old row, its audit row and the endorsements' marks are stored
    // together, and only while the old document is the one shown, as shown in
    // every field, since the successor is prepared from most of its header:
    // a policy renewed or changed elsewhere since is not renewed again.
    // On a failure the old document is shown again as it stands.
    const auto failed = [&](const EngineError& failure) {
        if (!tellChangedOrGone(failure)) {
            showAsStored();
            tellWriteFailure(failure);
        }
    };
    const bool stored = storedTogether(*recordsets_, failed, [&] {
        requireShownDocument({});
        source = documents.field(QStringLiteral("PROPOSTA"));
        const AuditRow audit{auditCodeFromBox(ui->Text9->text()), ui->Combo5->Text(), RenewedRemarks,
                             auditDocumentNumber(), Variant(ui->Text2->text())};
        markRenewed(documents, true, shownDocument_);
        writeAuditRow(recordsets_->LOGUI, audit);
        prepareSuccessor(*ui, documents, ui->Text2->text());
        CancelEndorsementsOnRenewal();
    });
    if (!stored)
        return;
    values_.operation.SourceDocumentNumber = rt::CLng(source);
}

// Every stored endorsement of the policy in Text13, other workstations'
// included: the trimmed number matched whole, letter case aside, whatever
// characters it holds. An empty box names no policy and marks nothing. The
// caller holds the transaction.
void Form14::CancelEndorsementsOnRenewal()
{
    const QString policy = rt::Trim(ui->Text13->text());
    if (policy.isEmpty())
        return;
    const QString criteria = QStringLiteral("TRIM(APOLICE) LIKE ") + db::quoted(db::likeLiteral(policy)) +
                             QStringLiteral(" AND TIPO LIKE 'E'");
    db::Recordset& documents = recordsets_->DOCUMENTOS;
    documents.Requery();
    const Variant client = auditCodeFromBox(ui->Text9->text());
    for (documents.FindFirst(criteria); !documents.NoMatch(); documents.FindNext(criteria)) {
        markRenewed(documents, false);
        writeAuditRow(recordsets_->LOGUI,
                      {client, ui->Combo5->Text(), EndorsementRenewedRemarks,
                       Variant(rt::CLng(documents.field(QStringLiteral("PROPOSTA")))), Variant(ui->Text13->text())});
    }
}

// Caller code 1614: the handed-over document marked renewed and its policy
// and client put where the endorsements' closing reads them, in one write;
// then the window prepared as its successor. On a failure nothing is stored
// and the window and the caller code stay as they were.
void Form14::RenewHandedOverDocument()
{
    ProgramState& program = vorna::state();
    db::Recordset& documents = recordsets_->DOCUMENTOS;
    documents.FindFirst(QStringLiteral("PROPOSTA = %1 AND FILIAL = %2")
                            .arg(program.handOver.SettlementDocumentNumber)
                            .arg(program.handOver.ReturnDocumentBranch));
    if (documents.NoMatch())
        return;
    const Variant renewed = documents.bookmark();
    const QString policy = storedText(documents, "APOLICE");
    const Variant callerBefore = program.handOver.CallerCode;
    const QString before[] = {ui->Text13->text(), ui->Text9->text(), ui->Combo5->Text()};
    const auto failed = [&](const EngineError& failure) {
        ui->Text13->setText(before[0]);
        ui->Text9->setText(before[1]);
        ui->Combo5->setText(before[2]);
        program.handOver.CallerCode = callerBefore;
        tellWriteFailure(failure);
    };
    const bool stored = storedTogether(*recordsets_, failed, [&] {
        markRenewed(documents, false);
        ui->Text13->setText(policy);
        ui->Text9->setText(storedText(documents, "CODCLIENTE"));
        ui->Combo5->setText(storedText(documents, "NOMCLIENTE"));
        program.handOver.CallerCode = Variant(caller::Unreached1814);
        CancelEndorsementsOnRenewal();
    });
    if (!stored)
        return;
    documents.setBookmark(renewed);
    prepareSuccessor(*ui, documents, policy);
}

}  // namespace vorna::documents

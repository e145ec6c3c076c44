// The routines that write from the document window find the shown document
// again inside their write transaction, by its row and stamp, and store
// nothing when it is gone or holds other values than those they rely on.
#include "documents/DocumentRecord.h"
#include "documents/Form14.h"
#include "documents/instalments/ScheduleWriterChoice.h"

#include "common/ProgramState.h"
#include "common/RecordStore.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>

namespace vorna::documents {

namespace {

const QString DocumentNotFound = QStringLiteral("DOCUMENTO NAO ENCONTRADO");

QStringList numberedFields(std::initializer_list<const char*> names)
{
    QStringList fields;
    for (const char* name : names)
        for (int j = 1; j <= 5; ++j)
            fields << QLatin1String(name) + QString::number(j);
    return fields;
}

}  // namespace

const QStringList ScheduleFigures =
    QStringList{QStringLiteral("PREMIOLIQ"), QStringLiteral("CUSTO"),          QStringLiteral("PREMIOBRUTO"),
                QStringLiteral("PARCELAS"),  QStringLiteral("PCOMISSAO"),      QStringLiteral("VCOMISSAO"),
                QStringLiteral("VREPASSE"),  QStringLiteral("VIGENCIAINICIAL")} +
    numberedFields({"PROD", "PREP", "VREP"});

const QStringList RenewalFields =
    QStringList{QStringLiteral("VIGENTE"),    QStringLiteral("APOLICE"),       QStringLiteral("CODCLIENTE"),
                QStringLiteral("NOMCLIENTE"), QStringLiteral("RAMO"),          QStringLiteral("NOMRAMO"),
                QStringLiteral("SEGURADORA"), QStringLiteral("NOMSEGURADORA"), QStringLiteral("PCOMISSAO"),
                QStringLiteral("PDESCONTO"),  QStringLiteral("VIGENCIAFINAL"), QStringLiteral("VIGENCIAINICIAL"),
                QStringLiteral("SOLICITACAO")} +
    numberedFields({"PROD", "PREP"});

const QStringList EndorsementSource = ScheduleFigures + QStringList{QStringLiteral("APOLICE"), QStringLiteral("TIPO")};

const QStringList PostSaleAnswers{QStringLiteral("DTPOS"), QStringLiteral("POS1"), QStringLiteral("POS5")};

void ReadFieldsTheRoutinesMeasure(const db::Recordset& documents)
{
    for (const QStringList* fields : {&ScheduleFigures, &RenewalFields, &EndorsementSource, &PostSaleAnswers})
        for (const QString& field : *fields)
            documents.field(field);
}

void Form14::requireShownDocument(const QStringList& fields)
{
    db::Recordset& documents = recordsets_->DOCUMENTOS;
    documents.RequireShown(shownDocument_, fields);
    const std::optional<int32_t> named = DocumentNumberIn(ui->Text1->text());
    if (!named || *named != rt::CLng(documents.field(QStringLiteral("PROPOSTA"))))
        throw EngineError(err::RecordDeleted, DocumentNotFound);
}

void Form14::showAsStored()
{
    try {
        recordsets_->DOCUMENTOS.RequireShown(shownDocument_, {QStringLiteral("PROPOSTA")});
    } catch (const EngineError&) {
        ClearWithNothingShown();
        return;
    }
    ShowDocument();
}

bool Form14::tellChangedOrGone(const EngineError& failure)
{
    if (failure.number() != err::DataChanged && !isRecordGone(failure.number()))
        return false;
    StoreFailure byCause;
    byCause.record = shownRecordName_;
    byCause.recordGone = DocumentNotFound;
    byCause.report(failure);
    showAsStored();
    return true;
}

void Form14::requireInstalmentsAsLoaded(int32_t document, const DocumentInstalments& standing) const
{
    const DocumentInstalments& loaded = loadedInstalments_.run;
    const auto sameRow = [](const Variant& a, const Variant& b) { return a.identical(b); };
    const bool asLoaded = loadedInstalments_.document == document &&
                          instalments::sameStoredRows(loaded.rows, standing.rows) &&
                          std::equal(loaded.bookmarks.begin(), loaded.bookmarks.end(), standing.bookmarks.begin(),
                                     standing.bookmarks.end(), sameRow);
    if (!asLoaded)
        throw EngineError(err::DataChanged, QStringLiteral("The instalment rows were changed elsewhere."));
}

void Form14::copyItemsToShownDocument(const std::function<void()>& copy)
{
    try {
        auto t = vorna::state().MainDatabase.transaction();
        requireShownDocument({QStringLiteral("PROPOSTA"), QStringLiteral("NOMCLIENTE")});
        copy();
        t.commit();
    } catch (const EngineError& failure) {
        if (!tellChangedOrGone(failure))
            throw;
    }
}

}  // namespace vorna::documents

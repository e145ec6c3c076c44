// The routines that write from the document window find the shown document
// again inside their write transaction, by its row and stamp, and store
// nothing when it is gone or holds other values than those they rely on.
#include "documents/DocumentFields.h"
#include "documents/DocumentRecord.h"
#include "documents/Form14.h"
#include "documents/instalments/ScheduleWriterChoice.h"

#include "common/MessageTexts.h"
#include "common/RecordStore.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>

namespace vorna::documents {

const QStringList PostSaleAnswers{QStringLiteral("DTPOS"), QStringLiteral("POS1"), QStringLiteral("POS5")};

db::ShownRow ShowOfCurrentRow(const DocumentFields& window, const db::Recordset& documents)
{
    QStringList read = PostSaleAnswers;
    for (const DocumentField& f : window.fields)
        read << f.name();
    for (const QString& field : read)
        documents.field(field);
    // What the show put for a Null, read as the show read it. The fields the
    // recordset read for other rows are no part of this show: a document shown
    // earlier must not decide what a write from this one measures.
    const std::vector<db::ShownFallback> fallbacks = window.shownFallbacks();
    for (const db::ShownFallback& f : fallbacks)
        if (documents.field(f.field).isNull()) {
            documents.field(f.shows);
            read << f.shows;
        }
    return documents.shownRow({}, window.nullShownApart(), fallbacks, read);
}

void Form14::requireShownDocument(const QStringList& fields)
{
    db::Recordset& documents = recordsets_->DOCUMENTOS;
    documents.RequireShown(shownDocument_, fields);
    const std::optional<int32_t> named = shownNumber();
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
    return tellChangedOrGone(failure, shownRecordName_, true);
}

bool Form14::tellChangedOrGone(const EngineError& failure, const QString& name, bool windowShowsIt)
{
    if (failure.number() != err::DataChanged && !isRecordGone(failure.number()))
        return false;
    StoreFailure byCause;
    byCause.record = name;
    byCause.recordGone = DocumentNotFound;
    byCause.report(failure);
    if (windowShowsIt)
        showAsStored();
    return true;
}

void Form14::tellWriteFailure(const EngineError& failure) { tellWriteFailure(failure, {}); }

void Form14::tellWriteFailure(const EngineError& failure, StoreFailure byCause)
{
    byCause.recordGone = DocumentNotFound;
    if (byCause.namesCause(failure))
        byCause.report(failure);
    else
        msg::writeFailure(failure);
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

}  // namespace vorna::documents

/*
 * Stores or deletes a window's record together with its audit row in one transaction, and tells
 * any failure only after that transaction has ended. storeRecord and deleteRecord wrap their steps
 * in inOneTransaction. On an exception it cancels the pending row and hands an engine error to
 * StoreFailure::report. report either rethrows the error or shows a box chosen by its cause,
 * falling back to the write-failure text, then passes the error number to told.
 */
#include "common/RecordStore.h"

#include "platform/runtime/Runtime.h"

namespace vorna {

bool isRecordGone(int errorNumber) { return errorNumber == err::NoCurrentRecord || errorNumber == err::RecordDeleted; }

QString recordName(const QString& code, const QString& name)
{
    const QString c = rt::Trim(code);
    const QString n = rt::Trim(name);
    // Code "30" and name "ACME" give "30 - ACME". A blank name gives "30" alone, and a blank code
    // gives the name alone.
    return c.isEmpty() || n.isEmpty() ? c + n : c + QStringLiteral(" - ") + n;
}

namespace {

bool isValueRefused(int errorNumber)
{
    switch (errorNumber) {
    case err::FieldTooSmall:
    case err::TypeMismatch:
    case err::Overflow: return true;
    default: return false;
    }
}

}  // namespace

std::function<void()> StoreFailure::causeBox(const EngineError& failure) const
{
    const int number = failure.number();
    if (number == err::DuplicateKey && !duplicateKey.isEmpty())
        return [this, number] { msg::writeFailure(number, duplicateKey); };
    if (number == err::DataChanged && !record.isEmpty())
        return [this] { msg::changedElsewhere(record); };
    if (isRecordGone(number))
        return [this] { msg::notFound(recordGone); };
    if (isValueRefused(number)) {
        // Only a FieldValueError carries the field's name. Any other refusal of these kinds shows
        // no field.
        const auto* refused = dynamic_cast<const db::FieldValueError*>(&failure);
        QString field = refused ? refused->field() : QString();
        if (!field.isEmpty() && captionOf)
            field = captionOf(field);
        return [number, field] { msg::fieldRefused(number, field); };
    }
    return {};
}

bool StoreFailure::namesCause(const EngineError& failure) const { return bool(causeBox(failure)); }

void StoreFailure::report(const EngineError& failure) const
{
    if (rethrow) {
        // The FieldValueError is thrown again as its own type, so a caller that catches it still
        // has the field.
        if (const auto* refusedValue = dynamic_cast<const db::FieldValueError*>(&failure))
            throw *refusedValue;
        throw failure;
    }
    if (const std::function<void()> box = causeBox(failure))
        box();
    else
        msg::writeFailure(failure.number(), text);
    if (told)
        told(failure.number());
}

namespace {

// Runs the steps in one transaction; a failure rolls everything back and is
// reported after.
bool inOneTransaction(RecordStore store, const std::function<bool()>& steps)
{
    db::Recordset records = store.records;
    try {
        auto t = store.database.transaction();
        try {
            // A false return leaves without a commit or a CancelUpdate, and nothing is reported.
            if (!steps())
                return false;
        } catch (...) {
            // The pending AddNew or Edit is dropped before the exception leaves, so the recordset
            // is not left in mid-update.
            records.CancelUpdate();
            throw;
        }
        t.commit();
        return true;
    } catch (const EngineError& failure) {
        // This runs after the transaction's scope has closed, so the box is shown with no
        // transaction open.
        store.failure.report(failure);
        return false;
    }
}

}  // namespace

std::optional<Variant> storeRecord(RecordStore store, const std::function<bool(db::Recordset&)>& write,
                                   const std::function<AuditRow(const Variant& key)>& auditRow)
{
    db::Recordset records = store.records;
    Variant key;
    const bool stored = inOneTransaction(store, [&] {
        if (write(records)) {
            // The recordset now stands on the row just stored, so the key read next is that row's,
            // as the engine numbered it for an addition.
            records.setBookmark(records.LastModified());
            if (!store.keyField.isEmpty())
                key = records.field(store.keyField);
        } else if (!store.logsRefusals) {
            return false;
        }
        if (store.audit.isOpen())
            writeAuditRow(store.audit, auditRow(key));
        return true;
    });
    if (!stored)
        return std::nullopt;
    return key;
}

bool deleteRecord(RecordStore store, const db::ShownRow& shown, const std::function<AuditRow()>& auditRow,
                  const std::function<void()>& alongWith)
{
    db::Recordset records = store.records;
    return inOneTransaction(store, [&] {
        records.Delete(shown);
        if (alongWith)
            alongWith();
        if (store.audit.isOpen())
            writeAuditRow(store.audit, auditRow());
        return true;
    });
}

}  // namespace vorna

#include "common/RecordStore.h"

namespace vorna {

bool isRecordGone(int errorNumber)
{
    return errorNumber == err::NoCurrentRecord || errorNumber == err::RecordDeleted;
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

bool StoreFailure::namesCause(int number) const
{
    return (number == err::DuplicateKey && !duplicateKey.isEmpty()) || (number == err::DataChanged && !record.isEmpty()) ||
           isRecordGone(number) || isValueRefused(number);
}

void StoreFailure::report(const EngineError& failure) const
{
    const auto* refusedValue = dynamic_cast<const db::FieldValueError*>(&failure);
    if (rethrow) {
        if (refusedValue)
            throw *refusedValue;
        throw failure;
    }
    const int number = failure.number();
    if (number == err::DuplicateKey && !duplicateKey.isEmpty())
        msg::writeFailure(number, duplicateKey);
    else if (number == err::DataChanged && !record.isEmpty())
        msg::changedElsewhere(record);
    else if (isRecordGone(number))
        msg::notFound(recordGone);
    else if (isValueRefused(number))
        msg::fieldRefused(number, refusedValue ? refusedValue->field() : QString());
    else
        msg::writeFailure(number, text);
    if (told)
        told(number);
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
            if (!steps())
                return false;
        } catch (...) {
            records.CancelUpdate();
            throw;
        }
        t.commit();
        return true;
    } catch (const EngineError& failure) {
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

bool deleteRecord(RecordStore store, const std::function<AuditRow()>& auditRow,
                  const std::function<bool(db::Recordset&)>& remove)
{
    db::Recordset records = store.records;
    return inOneTransaction(store, [&] {
        if (remove) {
            if (!remove(records))
                return false;
        } else {
            records.Delete();
        }
        if (store.audit.isOpen())
            writeAuditRow(store.audit, auditRow());
        return true;
    });
}

}  // namespace vorna

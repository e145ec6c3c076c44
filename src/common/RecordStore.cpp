#include "common/RecordStore.h"

namespace vorna {

void StoreFailure::report(const EngineError& failure) const
{
    if (rethrow)
        throw failure;
    const bool duplicate = failure.number() == err::DuplicateKey && !duplicateKey.isEmpty();
    msg::writeFailure(failure.number(), duplicate ? duplicateKey : text);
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

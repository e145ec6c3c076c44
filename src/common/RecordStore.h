#pragma once
#include "common/AuditRow.h"
#include "common/MessageTexts.h"
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/runtime/EngineError.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <functional>
#include <optional>

// Every window's "Gravar" and "Excluir" store the record and its audit row as
// one: both are in the file or neither is. A refusal or a failure drops the
// pending row; the box is shown once the transaction is over, so no
// workstation waits on the lock while the user reads it.
//
//   RecordStore store{database, rs, QStringLiteral("CODIGO"), logui};
//   const auto key = storeRecord(store, adding, [&](db::Recordset& rs) {
//       adding ? rs.AddNew() : rs.Edit();
//       ...fields...
//       rs.Update();
//       return true;
//   }, [&](const Variant& key) { return AuditRow{key, name, remarks}; });
namespace vorna {

// How a failed store is told.
// Each refusal is told by its cause: a lock or a change by another
// workstation with `text` and the number; a duplicate key with `duplicateKey`
// when set; a record another workstation deleted with `recordGone`; a value a
// field cannot take naming the field. A change made elsewhere since the record
// was shown names `record` when set.
struct StoreFailure {
    // Every member has an initializer, so an initialization may leave any out.
    QString text = msg::RecordLocked;  // the write-failure box, with the error number
    QString duplicateKey{};            // shown for 3022 in place of text when set
    QString recordGone = msg::RecordGone;
    QString record{};  // "30 - ACME LTDA"
    // The failure leaves the handler (nothing stored) in place of the box.
    bool rethrow = false;
    // After the box: what the window does next may depend on the cause.
    std::function<void(int errorNumber)> told{};
    // The caption of the box that writes a field, for a value the field
    // refused; none: the field's name.
    std::function<QString(const QString& field)> captionOf{};

    void report(const EngineError& failure) const;
    // Whether the failure has a box of its own cause, not the write-failure text.
    bool namesCause(const EngineError& failure) const;

private:
    // The box of the failure's own cause; empty when it has none.
    std::function<void()> causeBox(const EngineError& failure) const;
};

// Whether a failure means the record is no longer stored.
bool isRecordGone(int errorNumber);

// A record as the boxes of a refusal name it: "30 - ACME LTDA", the code or
// the name alone when the other is blank (both trimmed).
QString recordName(const QString& code, const QString& name);

struct RecordStore {
    db::Database database;  // the transaction's file
    db::Recordset records;  // the window's recordset (a copy shares its position)
    QString keyField;       // empty: the key is not read back
    db::Recordset audit;    // LOGUI; not open: no audit row
    StoreFailure failure;
    // A refusal by `write` still commits the audit row: the attempt is logged.
    bool logsRefusals = false;
};

// `write` begins the row (AddNew or Edit), fills it and stores it (Update);
// false when it refused and nothing must be stored. Then `auditRow`, given the
// stored row's key, makes the audit row; both commit together. The recordset
// then stands on the stored row. The stored row's key (an addition's as the
// engine numbered it; Empty for a refusal whose audit row was logged); none
// when nothing was committed.
std::optional<Variant> storeRecord(RecordStore store, const std::function<bool(db::Recordset&)>& write,
                                   const std::function<AuditRow(const Variant& key)>& auditRow);

// Deletes the row the recordset stands on only while it is the record the
// window showed and holds what it showed (Recordset::Delete(shown)), then the
// rows of other tables `alongWith` deletes, then writes `auditRow`'s row; all
// or nothing. False when nothing was deleted: a record changed elsewhere since
// the show (the recordset then stands on it as stored) or deleted elsewhere is
// told by its cause, with no audit row.
bool deleteRecord(RecordStore store, const db::ShownRow& shown, const std::function<AuditRow()>& auditRow,
                  const std::function<void()>& alongWith = {});

}  // namespace vorna

#pragma once
#include "documents/DocumentWindowState.h"
#include "documents/instalments/SettledSums.h"
#include "platform/database/Recordset.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorna {
struct Session;
}
namespace vorna::record {
class ShownBoxes;
}

// The document row written from the document window's header, and the
// commission already received on the shown document's instalments.
namespace vorna::documents {

class DocumentFields;
class Form14;

// Whether the user sees commission figures, which the header writer requires:
// the OCU right ("Ocultar Comissões em Documentos") is exactly "N".
bool SeesCommissions(const Session& session);
// Whether a show puts "0" in the commission boxes: for a user of the minimum
// level, or one the OCU right hides them from.
bool CommissionsMasked(const Session& session);

// Copies the header controls into the pending row of `documents` (begun with
// AddNew or opened with Edit) and stores it, following the field table in its
// order. Only for a user who sees commissions; for any other user it returns
// false at once, writing nothing and leaving the row pending. A new row is
// stored as a policy in force of branch 1; an alteration keeps the stored
// branch, type and status. A value the database refuses raises its engine
// error with the row no longer pending, so nothing of it is stored. True when
// the row was stored.
// On an alteration with `shown`, the boxes showing what they showed right after
// the show are not written: only what the user changed goes to the row. When
// a field of PremiumAndCommissionUnit is written, all of them are, measured
// against the show as one.
bool WriteDocumentHeader(const DocumentFields& window, db::Recordset& documents, const DocumentWindowState& state,
                         const record::ShownBoxes* shown = nullptr);
// The fields the premium and commission recomputation keeps consistent: the
// premium's parts and its gross, the commission rate, the choice of commission
// on the interest and the commission, each producer with its share and pass-on
// value, and the total pass-on.
extern const QStringList PremiumAndCommissionUnit;
// What the post-sale panel shows and stores: the contact's date and the two answers.
extern const QStringList PostSaleAnswers;
// The show of the current row: the fields the show read, the field table's
// and the post-sale answers. A routine writing from the show measures only
// fields among these. Where the show puts a Null otherwise than the empty
// text (the spreading flag, the new observations), the two are told apart;
// the old observations, which the new ones fall back on while Null, belong
// to the show only where it displayed them.
db::ShownRow ShowOfCurrentRow(const DocumentFields& window, const db::Recordset& documents);
bool WriteDocumentHeader(Form14& window, db::Recordset& documents, const DocumentWindowState& state);
// The header's boxes, for what the show leaves in them to be remembered.
std::vector<QWidget*> HeaderBoxes(const DocumentFields& window);

// A document's instalment rows in `rows`: the first row of its number, in any
// branch (rows are stored with branch 1 whatever the document's), and the rows
// that follow it in table order while they carry that number, twelve at most.
// With the bookmark of each, to come back to it. One find, then one batched
// read. Moves the recordset's current row.
struct DocumentInstalments {
    std::vector<instalments::StoredInstalment> rows;
    std::vector<Variant> bookmarks;
};
DocumentInstalments readInstalmentRun(db::Recordset& rows, int32_t document);

// The commission received on the instalments of the document numbered as
// written (its readInstalmentRun), each row counted when its receipt date is
// set. Sets state.ReceivedCommission (0 without such rows, or for a text that
// is no document number) and returns it.
double SumReceivedCommission(const QString& documentNumber, db::Recordset& instalments, DocumentWindowState& state);
// The same over a run already read.
double SumReceivedCommission(const DocumentInstalments& run, DocumentWindowState& state);
// The number a number box names: digits only, within what a document can be numbered.
std::optional<int32_t> DocumentNumberIn(const QString& text);
// The box of a document that is not stored, or no longer the one shown.
inline const QString DocumentNotFound = QStringLiteral("DOCUMENTO NAO ENCONTRADO");

}  // namespace vorna::documents

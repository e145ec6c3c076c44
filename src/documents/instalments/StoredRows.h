#pragma once
#include "documents/instalments/InstalmentColumns.h"
#include "documents/instalments/InstalmentValues.h"
#include "documents/instalments/SettledSums.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <array>
#include <optional>

namespace vorna::documents::instalments {

// The fields a writer changes on a stored PARCELAS row; a field left nullopt
// keeps its stored value. PROPOSTA, NUMERO, FILIAL, VCA and CA are never
// rewritten.
struct StoredRowUpdate {
    std::array<QString, InstalmentValues::kProducers> ProducerCodes;                  // P1 to P5, always
    std::optional<Variant> DueDate;                                                   // DV1
    std::optional<Variant> ReceivedDate;                                              // DP1
    std::optional<Variant> PassOnDate;                                                // DR1
    std::optional<double> Commission;                                                 // VV1
    std::optional<double> ReceivedCommission;                                         // VP1
    std::optional<double> PassOn;                                                     // VR1
    std::array<std::optional<double>, InstalmentValues::kProducers> ProducerPassOns;  // R1 to R5
    std::optional<double> Amount;                                                     // VALOR
};
using StoredRowUpdates = std::array<StoredRowUpdate, InstalmentValues::kInstalments>;

// What the update writes in each column a writer rewrites; nullopt keeps the
// stored value.
InstalmentColumns<std::optional<Variant>> writtenColumns(const StoredRowUpdate& row);

// What the rewriting writers take from the window besides the series.
struct StoredRowInputs {
    std::array<QString, InstalmentValues::kProducers> ProducerCodes;  // Text18, 25, 26, 32, 33
    // Value box k when it holds characters.
    InstalmentValues::Series<std::optional<double>> Amounts;
};

// A pass-on settled in advance, typed while the document was shown: what is
// still owed of it, in total and per producer, falls on the first instalment
// within the count not yet paid, with the settlement date; every later
// instalment within the count not yet paid carries 0 and
// kSettledInAdvanceDate. Nothing owed (0 or less, the pass-on lowered below
// what was paid) places 0, never a negative amount, for the total as for each
// producer; the total placed is what the producers are placed, with any part
// of totalOwed that no producer's amount accounts for. A paid instalment keeps
// what it was paid, and one above the count is no instalment to settle, so
// their entries are left alone; with nothing paid this is instalment 1 taking
// the whole pass-on. The commissions keep their spread.
void settleAdvancePassOn(InstalmentValues& values, const Variant& date,
                         const std::array<double, InstalmentValues::kProducers>& producersOwed, double totalOwed,
                         const InstalmentValues::Series<bool>& paid, double count);

// The due dates a writer of stored rows passes on: the panel's entries, and,
// within the count, for an instalment that neither its entry nor its stored
// row dates, the month chain from instalment 1 (the panel's date, else the
// stored one). A stored date the panel leaves empty stays with the row.
InstalmentValues::Series<Variant> dueDatesToStore(const InstalmentValues::Series<Variant>& panel,
                                                  const std::vector<StoredInstalment>& rows, double count);

// The rewrite of a stored schedule: DV1, DP1 and DR1 where the entry holds
// text; VP1 only together with DP1; VV1, VR1 and R1-R5 from the series, 0 on
// the instalments above an exact `count` of 1 to 11; P1-P5 always; VALOR
// where the box held characters. A row already received keeps its DP1, VP1
// and VV1, a row already paid its DR1, VR1 and R1-R5, whatever the count.
StoredRowUpdates rewrittenRows(const InstalmentValues& values, const StoredRowInputs& in, double count,
                               const SettledRows& settled);

// The update in place of a schedule with settled instalments, the count
// unchanged. Row k gets P1-P5; DV1 where the entry holds text; VALOR where
// the box held characters. Above `count`
// the entries are then cleared in `values` (dates empty text, amounts 0).
// VV1 only on a row not received; VR1, R1-R5 and, where it holds text, DR1
// only on a row not paid.
StoredRowUpdates updatedInPlace(InstalmentValues& values, const StoredRowInputs& in, double count,
                                const SettledRows& settled);

}  // namespace vorna::documents::instalments

/*
 * Prepares what the schedule writers send to stored PARCELAS rows, and the series edits those
 * updates need first. dueDatesToStore and settleAdvancePassOn adjust the series; rewrittenRows and
 * updatedInPlace turn it into one StoredRowUpdate per instalment, leaving a column nullopt
 * wherever the stored value must stand, as on settled rows. The SettledRows they take decide which
 * columns are left alone, and writtenColumns maps an update onto the shared column set.
 */
#include "documents/instalments/StoredRows.h"

#include "documents/instalments/InstalmentRow.h"
#include "documents/instalments/SeriesEdits.h"
#include "documents/instalments/WriterShares.h"

#include <algorithm>

namespace vorna::documents::instalments {

namespace {

constexpr std::size_t kN = InstalmentValues::kInstalments;
constexpr std::size_t kP = InstalmentValues::kProducers;

}  // namespace

InstalmentColumns<std::optional<Variant>> writtenColumns(const StoredRowUpdate& row)
{
    // Carries nullopt through, so an unset optional double leaves its column as stored instead of
    // writing a value.
    const auto optional = [](const auto& value) -> std::optional<Variant> {
        if (!value)
            return std::nullopt;
        return Variant(*value);
    };
    InstalmentColumns<std::optional<Variant>> columns;
    // The date fields are already optional Variants and pass straight across.
    columns.DV1 = row.DueDate;
    columns.DP1 = row.ReceivedDate;
    columns.DR1 = row.PassOnDate;
    columns.VV1 = optional(row.Commission);
    columns.VP1 = optional(row.ReceivedCommission);
    columns.VR1 = optional(row.PassOn);
    for (std::size_t j = 0; j < kP; ++j) {
        // Producer codes are always written, even when the box text is empty.
        columns.P[j] = Variant(row.ProducerCodes[j]);
        columns.R[j] = optional(row.ProducerPassOns[j]);
    }
    columns.VALOR = optional(row.Amount);
    return columns;
}

void settleAdvancePassOn(InstalmentValues& values, const Variant& date, const std::array<double, kP>& producersOwed,
                         double totalOwed, const InstalmentValues::Series<bool>& paid, double count)
{
    // The row's total is what its producers are paid, so the two never part.
    std::array<double, kP> placed{};
    double owedByProducers = 0.0;
    double placedForProducers = 0.0;
    for (std::size_t j = 0; j < kP; ++j) {
        // A negative amount owed is placed as 0; for example, owed {30, -10, 0, 0, 0} places {30,
        // 0, 0, 0, 0}.
        placed[j] = std::max(producersOwed[j], 0.0);
        owedByProducers += producersOwed[j];
        placedForProducers += placed[j];
    }
    // The total is the clamped producer amounts plus any positive remainder of totalOwed over the
    // unclamped producer sum: with totalOwed 25 and the amounts above, the producers owe 20, the
    // remainder is 5 and the total placed is 35.
    const double total = placedForProducers + std::max(totalOwed - owedByProducers, 0.0);
    // A count that is not exactly 1 to 11 covers all twelve instalments.
    const std::size_t within = countBelowTwelve(count).value_or(kN);
    bool owedPlaced = false;
    for (std::size_t k = 0; k < within; ++k) {
        if (paid[k])
            continue;
        // owedPlaced turns true after the first unpaid instalment, so when instalment 1 is paid
        // the amounts go to instalment 2 and instalments 3 onward take 0.
        values.InstalmentPassOnDates[k] = owedPlaced ? Variant(kSettledInAdvanceDate) : date;
        for (std::size_t j = 0; j < kP; ++j)
            values.InstalmentProducerPassOns[j][k] = Variant(owedPlaced ? 0.0 : placed[j]);
        values.InstalmentPassOns[k] = Variant(owedPlaced ? 0.0 : total);
        owedPlaced = true;
    }
}

InstalmentValues::Series<Variant> dueDatesToStore(const InstalmentValues::Series<Variant>& panel,
                                                  const std::vector<StoredInstalment>& rows, double count)
{
    // This first pass fills the panel's gaps from the stored rows only to build the chain, so an
    // instalment 1 dated only in its stored row still anchors it.
    InstalmentValues::Series<Variant> dated = panel;
    for (std::size_t k = 0; k < kN && k < rows.size(); ++k)
        if (!holdsText(dated[k]) && holdsText(rows[k].DV1))
            dated[k] = rows[k].DV1;
    dateUndatedWithinCount(dated, count);
    // The second pass starts again from the panel and takes a chained date only where neither the
    // panel nor the stored row has one. For example, with count 3, instalment 1 dated, instalment
    // 2 empty but stored and instalment 3 without a row: instalment 2 stays empty and keeps its
    // stored date, and instalment 3 gets the date two months after instalment 1.
    InstalmentValues::Series<Variant> toStore = panel;
    for (std::size_t k = 0; k < kN; ++k)
        if (!holdsText(toStore[k]) && !(k < rows.size() && holdsText(rows[k].DV1)) && holdsText(dated[k]))
            toStore[k] = dated[k];
    return toStore;
}

StoredRowUpdates rewrittenRows(const InstalmentValues& values, const StoredRowInputs& in, double count,
                               const SettledRows& settled)
{
    const std::size_t within = countBelowTwelve(count).value_or(kN);
    StoredRowUpdates rows{};
    for (std::size_t k = 0; k < kN; ++k) {
        StoredRowUpdate& row = rows[k];
        const bool above = k >= within;
        // An empty due date leaves DV1 as stored on every instalment, including those above the
        // count.
        if (holdsText(values.InstalmentDueDates[k]))
            row.DueDate = values.InstalmentDueDates[k];
        // A received row gets no DP1, VP1 or VV1, so its settled stored values stand.
        if (!settled.Received[k]) {
            if (holdsText(values.InstalmentReceivedDates[k])) {
                row.ReceivedDate = values.InstalmentReceivedDates[k];
                // VP1 is set only together with DP1, so a received amount is never written without
                // its date.
                row.ReceivedCommission = values.InstalmentReceivedCommissions[k].toDouble();
            }
            // Above an exact count the commission is written as 0 whatever the series holds; for
            // example, count 4 gives 0 on instalments 5 to 12.
            row.Commission = above ? 0.0 : values.InstalmentCommissions[k].toDouble();
        }
        if (!settled.Paid[k]) {
            if (holdsText(values.InstalmentPassOnDates[k]))
                row.PassOnDate = values.InstalmentPassOnDates[k];
            row.PassOn = above ? 0.0 : values.InstalmentPassOns[k].toDouble();
            for (std::size_t j = 0; j < kP; ++j)
                row.ProducerPassOns[j] = above ? 0.0 : values.InstalmentProducerPassOns[j][k].toDouble();
        }
        row.ProducerCodes = in.ProducerCodes;
        // Amount stays nullopt where the box was empty, which keeps the stored VALOR.
        row.Amount = in.Amounts[k];
    }
    return rows;
}

StoredRowUpdates updatedInPlace(InstalmentValues& values, const StoredRowInputs& in, double count,
                                const SettledRows& settled)
{
    StoredRowUpdates rows{};
    for (std::size_t k = 0; k < kN; ++k) {
        StoredRowUpdate& row = rows[k];
        const double number = double(k + 1);
        row.ProducerCodes = in.ProducerCodes;
        // An empty due date keeps the stored one, instalment 1's too.
        if (holdsText(values.InstalmentDueDates[k]))
            row.DueDate = values.InstalmentDueDates[k];
        row.Amount = in.Amounts[k];
        // Instalment 1 is never cleared. Any count below k + 1 clears entry k, fractions included:
        // count 3 or 3.5 clears instalments 4 to 12. DV1 and VALOR were taken above, before the
        // clearing, but the amounts read below see the zeroes.
        if (k > 0 && count < number) {
            for (auto* dates :
                 {&values.InstalmentDueDates, &values.InstalmentReceivedDates, &values.InstalmentPassOnDates})
                (*dates)[k] = Variant(QString());
            for (auto* amounts :
                 {&values.InstalmentCommissions, &values.InstalmentReceivedCommissions, &values.InstalmentPassOns})
                (*amounts)[k] = Variant(0.0);
            for (auto& producer : values.InstalmentProducerPassOns)
                producer[k] = Variant(0.0);
        }
        // Unsettled rows above the count therefore write the 0 the clearing left, while settled
        // rows keep their stored amounts.
        if (!settled.Received[k])
            row.Commission = values.InstalmentCommissions[k].toDouble();
        if (!settled.Paid[k]) {
            row.PassOn = values.InstalmentPassOns[k].toDouble();
            for (std::size_t j = 0; j < kP; ++j)
                row.ProducerPassOns[j] = values.InstalmentProducerPassOns[j][k].toDouble();
            // The date goes with the amounts it settles, as in the full rewrite.
            if (holdsText(values.InstalmentPassOnDates[k]))
                row.PassOnDate = values.InstalmentPassOnDates[k];
        }
    }
    return rows;
}

}  // namespace vorna::documents::instalments

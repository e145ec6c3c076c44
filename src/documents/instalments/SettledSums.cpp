/*
 * Reads a document's stored instalment rows into the working values. loadStoredInstalments sums
 * what was received and paid, captures the due dates and returns the value boxes; settledRowsOf
 * marks which rows are settled. Both look at no more than twelve rows and decide "set" by the same
 * isSet test.
 */
#include "documents/instalments/SettledSums.h"

#include "documents/instalments/NumberConventions.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>

namespace vorna::documents::instalments {

namespace {

// Null, Empty and an empty string count as unset; any other value, the placeholder date included,
// is set.
bool isSet(const Variant& v) { return !v.isNull() && !v.isEmpty() && !(v.isString() && v.stringValue().isEmpty()); }

// An unset amount adds 0 instead of being converted.
double amountOrZero(const Variant& v) { return isSet(v) ? rt::CDbl(v) : 0.0; }

}  // namespace

PanelRows loadStoredInstalments(const std::vector<StoredInstalment>& rows, InstalmentValues& values)
{
    // With more than twelve rows only the first twelve are read; with fewer, the later entries
    // keep the defaults set just below.
    const size_t read = std::min<size_t>(rows.size(), InstalmentValues::kInstalments);

    // Worked out apart first, so a row that fails to read leaves the values as they were.
    InstalmentValues::Series<Variant> dueDates;
    dueDates.fill(Variant(QString()));
    PanelRows panel{};
    for (PanelRow& row : panel)
        row.value = QString();
    double receivedSum = 0.0;
    int32_t receivedCount = 0;
    double paidSum = 0.0;
    int32_t paidCount = 0;
    std::array<double, InstalmentValues::kProducers> paidProducers{};

    for (size_t k = 0; k < read; ++k) {
        const StoredInstalment& row = rows[k];
        if (isSet(row.DV1))
            dueDates[k] = Variant(dueDateText(row.DV1));
        if (isSet(row.VALOR))
            panel[k].value = numberText(row.VALOR);
        // A row counts as received by its date DP1, not its amount, so a dated row with a Null VP1
        // adds 0 yet still raises the count.
        if (isSet(row.DP1)) {
            receivedSum += amountOrZero(row.VP1);
            ++receivedCount;
        }
        if (isSet(row.DR1)) {
            paidSum += amountOrZero(row.VR1);
            // Producers are summed over exactly the rows that feed PaidPassOnSum, so the
            // per-producer sums and the total cover the same instalments.
            for (size_t j = 0; j < paidProducers.size(); ++j)
                paidProducers[j] += amountOrZero(row.R[j]);
            ++paidCount;
        }
    }

    values.ReceivedCommissionSum = receivedSum;
    values.ReceivedInstalmentCount = receivedCount;
    values.PaidPassOnSum = paidSum;
    values.PaidPassOnCount = paidCount;
    values.PaidProducerPassOn = paidProducers;
    values.LoadedDueDates = dueDates;
    // For example, 0 rows give 1, 5 rows give 6, and both 11 and 12 rows give 12.
    values.CurrentInstalmentNumber = int16_t(read == 0 ? 1 : std::min<size_t>(read + 1, 12));
    return panel;
}

SettledRows settledRowsOf(const std::vector<StoredInstalment>& rows)
{
    SettledRows settled;
    for (size_t k = 0; k < std::min<size_t>(rows.size(), InstalmentValues::kInstalments); ++k) {
        settled.Received[k] = isSet(rows[k].DP1);
        settled.Paid[k] = isSet(rows[k].DR1);
    }
    return settled;
}

}  // namespace vorna::documents::instalments

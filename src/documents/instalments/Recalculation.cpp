/*
 * Spreads the still-open commission and pass-on over the open instalments and builds the panel
 * rows from the result. recalculateFromStoredRows loads a document's stored rows into a copy of
 * the working values and runs the same spread on it. It then restores the due dates the caller
 * held and moves the copy back.
 */
#include "documents/instalments/Recalculation.h"

#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/PaymentForm.h"
#include "documents/instalments/SeriesEdits.h"

#include <algorithm>
#include <utility>

namespace vorna::documents::instalments {

// With 6 instalments and 4 settled, 2 stay open; with 3 and 5 settled, the result is held at 1.
int32_t openInstalments(int32_t count, int32_t settled) { return std::max<int32_t>(1, count - settled); }

PanelRows recalculateInstalments(const RecalculationInputs& in, InstalmentValues& values)
{
    // Read before any write to values, so an out-of-range count raises while values is still
    // untouched.
    const int32_t count = instalmentCount(in.count);
    const PaymentForm form = paymentFormOf(in.paymentForm);

    if (form != PaymentForm::Other) {
        // Commission divides by the instalments not yet received, pass-ons by those not yet paid,
        // so the two divisors can differ.
        const double openCommission = openInstalments(count, values.ReceivedInstalmentCount);
        const double openPassOn = openInstalments(count, values.PaidPassOnCount);
        values.CommissionToSpread = (in.toSpread.Commission - values.ReceivedCommissionSum) / openCommission;
        values.PassOnToSpread = (in.toSpread.PassOn - values.PaidPassOnSum) / openPassOn;
        for (size_t j = 0; j < values.ProducerPassOnToSpread.size(); ++j)
            values.ProducerPassOnToSpread[j] = (in.toSpread.Producers[j] - values.PaidProducerPassOn[j]) / openPassOn;

        // Once any instalment is received, the advance forms spread the commission like the
        // others.
        if (paysInAdvance(form) && values.ReceivedInstalmentCount == 0) {
            values.InstalmentCommissions.fill(Variant(0.0));
            values.InstalmentCommissions[0] = Variant(in.toSpread.Commission);
        } else {
            values.InstalmentCommissions.fill(Variant(values.CommissionToSpread));
        }
    }
    // Under Other these take the amounts already in values, which nothing above recomputed.
    values.InstalmentPassOns.fill(Variant(values.PassOnToSpread));
    for (size_t j = 0; j < values.InstalmentProducerPassOns.size(); ++j)
        values.InstalmentProducerPassOns[j].fill(Variant(values.ProducerPassOnToSpread[j]));
    values.InstalmentDueDates = values.LoadedDueDates;
    // A raised count reaches rows stored above the old one, which have no date.
    dateUndatedWithinCount(values.InstalmentDueDates, count);

    PanelRows panel{};
    for (size_t k = 0; k < panel.size(); ++k) {
        PanelRow& row = panel[k];
        row.stripDueDateMask = true;
        // Example: a gross premium of 1000 over 4 gives 250 in each value box; rows past the count
        // are emptied just below.
        if (in.splitPremium)
            row.value = numberText(in.grossPremium / count);
        if (!values.InstalmentDueDates[k].isNull())
            row.dueDate = dueDateText(values.InstalmentDueDates[k]);
        // Runs after the date and value steps so rows past the count end empty whatever they took.
        if (int32_t(k) >= count) {
            row.dueDate = QString();
            row.value = QString();
        }
    }
    return panel;
}

void recalculateFromStoredRows(const RecalculationInputs& in, int32_t document,
                               const std::vector<StoredInstalment>& rows, InstalmentValues& values)
{
    // All work happens on a copy moved in at the end, so a raise leaves the caller's values as
    // they were.
    InstalmentValues v = values;
    if (v.SeriesDocumentNumber != document)
        forgetSeries(v);
    loadStoredInstalments(rows, v);
    recalculateInstalments(in, v);
    // The dates the spread set are replaced by the ones the caller held before the call.
    v.InstalmentDueDates = values.InstalmentDueDates;
    v.CapturedDueDates = values.CapturedDueDates;
    v.SeriesDocumentNumber = document;
    values = std::move(v);
}

}  // namespace vorna::documents::instalments

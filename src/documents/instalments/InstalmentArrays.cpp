/*
 * Builds the per-instalment series of a stored document about to be rewritten, and the panel rows
 * that show them. prepareInstalmentArrays works on a copy of the shared values: it chains the
 * month dates, spreads the amounts by payment form, and clears received data and entries above the
 * count. It then picks captured or computed rows by SameCountFlag.
 */
#include "documents/instalments/InstalmentArrays.h"

#include "documents/instalments/MonthChains.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/PaymentForm.h"
#include "documents/instalments/Quotient.h"
#include "documents/instalments/SeriesEdits.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents::instalments {

namespace {

constexpr std::size_t kN = InstalmentValues::kInstalments;

// A spread form divides by Count, so a commission of 600 over 3 fills every entry with 200.
// Entries 4 to 12 are zeroed later by clearAboveCount.
void spreadAmounts(const InstalmentArrayInputs& in, PaymentForm form, InstalmentValues& v)
{
    if (paysInAdvance(form)) {
        v.CommissionToSpread = in.ToSpread.Commission;
        v.PassOnToSpread = in.ToSpread.PassOn;
        v.ProducerPassOnToSpread = in.ToSpread.Producers;
    } else if (paysSpread(form)) {
        v.CommissionToSpread = quotient(in.ToSpread.Commission, in.Count);
        v.PassOnToSpread = quotient(in.ToSpread.PassOn, in.Count);
        for (std::size_t j = 0; j < InstalmentValues::kProducers; ++j)
            v.ProducerPassOnToSpread[j] = quotient(in.ToSpread.Producers[j], in.Count);
    }
    v.InstalmentCommissions.fill(Variant(v.CommissionToSpread));
    v.InstalmentPassOns.fill(Variant(v.PassOnToSpread));
    for (std::size_t j = 0; j < InstalmentValues::kProducers; ++j)
        v.InstalmentProducerPassOns[j].fill(Variant(v.ProducerPassOnToSpread[j]));
    if (paysInAdvance(form))
        zeroAmountsFrom(v, 1);
}

PanelRows capturedRows(const InstalmentValues& v)
{
    PanelRows rows{};
    for (std::size_t k = 0; k < kN; ++k) {
        const Variant captured(v.CapturedDueDates[k]);
        rows[k].dueDate = rt::IsDate(captured) ? dueDateText(captured) : QString();
    }
    return rows;
}

PanelRows computedRows(const InstalmentArrayInputs& in, const InstalmentValues& v)
{
    const QString value = numberText(quotient(in.GrossPremium, in.Count));
    PanelRows rows{};
    for (std::size_t k = 0; k < kN; ++k) {
        rows[k].stripDueDateMask = true;
        if (!v.InstalmentDueDates[k].isNull())
            rows[k].dueDate = dueDateText(v.InstalmentDueDates[k]);
        // Row 1 always takes the value. A premium of 1200 over a Count of 4 puts "300" in rows 1
        // to 4 and empties rows 5 to 12.
        rows[k].value = k > 0 && in.Count < static_cast<int32_t>(k + 1) ? QString() : value;
    }
    return rows;
}

}  // namespace

PanelRows prepareInstalmentArrays(const InstalmentArrayInputs& in, InstalmentValues& values)
{
    // Worked on a copy so that a failed division leaves the window's values as they were.
    InstalmentValues v = values;
    const PaymentForm form = paymentFormOf(in.PaymentForm);
    v.MonthlyDates = chainedMonths(in.StartDate);
    spreadAmounts(in, form, v);
    clearReceived(v);
    v.InstalmentPassOnDates.fill(Variant(QString()));
    // Set before clearAboveCount, so due dates above the count are emptied too.
    if (form == PaymentForm::Advance)
        v.InstalmentDueDates = v.MonthlyDates;
    clearAboveCount(v, in.Count);
    v.SeriesDocumentNumber = in.DocumentNumber;

    // Rows are built from v before it replaces values, so a Count of 0 raising in computedRows
    // leaves values unchanged.
    PanelRows rows = v.SameCountFlag == 1 ? capturedRows(v) : computedRows(in, v);
    values = std::move(v);
    return rows;
}

}  // namespace vorna::documents::instalments

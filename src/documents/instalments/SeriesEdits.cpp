/*
 * Small in-place edits of an InstalmentValues that the writers share: zeroing amounts from an
 * index, clearing above an exact count, splitting the amounts to spread by percentage columns,
 * dating undated instalments along a month chain, clearing receipts and resetting to no document.
 * In this file countBelowTwelve is the gate for the count-dependent edits, so a count of 12 or a
 * fraction leaves the entries above it untouched.
 */
#include "documents/instalments/SeriesEdits.h"

#include "documents/instalments/InstalmentRow.h"
#include "documents/instalments/MonthChains.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/Quotient.h"
#include "platform/runtime/Runtime.h"

#include <QString>
#include <utility>

namespace vorna::documents::instalments {

void zeroAmountsFrom(InstalmentValues& values, std::size_t first, int producers)
{
    for (std::size_t k = first; k < InstalmentValues::kInstalments; ++k) {
        values.InstalmentCommissions[k] = Variant(0.0);
        values.InstalmentPassOns[k] = Variant(0.0);
        for (int j = 0; j < producers; ++j)
            values.InstalmentProducerPassOns[j][k] = Variant(0.0);
    }
}

std::optional<std::size_t> countBelowTwelve(double count)
{
    // The loop stops below kInstalments, so 3.0 returns 3 while 3.5 and 12.0 both return nullopt.
    for (std::size_t n = 1; n < InstalmentValues::kInstalments; ++n)
        if (count == static_cast<double>(n))
            return n;
    return std::nullopt;
}

void clearAboveCount(InstalmentValues& values, double count, int producers)
{
    const auto n = countBelowTwelve(count);
    if (!n)
        return;
    // With n = 3, entries 3 to 11 (instalments 4 to 12) get zero amounts and empty due dates;
    // instalments 1 to 3 keep theirs.
    zeroAmountsFrom(values, *n, producers);
    for (std::size_t k = *n; k < InstalmentValues::kInstalments; ++k)
        values.InstalmentDueDates[k] = Variant(QString());
}

void splitByPercentages(const InstalmentValues::Series<double>& commissionPercents, double commissionPercentage,
                        const InstalmentValues::Series<double>& passOnPercents, double shareSum, int producers,
                        InstalmentValues& values)
{
    for (std::size_t k = 0; k < InstalmentValues::kInstalments; ++k) {
        // quotient raises on a zero divisor; for example, 2.5 of a 10 % commission with 1000 to
        // spread gives 250.
        values.InstalmentCommissions[k] =
            Variant(quotient(commissionPercents[k], commissionPercentage) * values.CommissionToSpread);
        // One fraction serves the total and every producer, so each producer's share of instalment
        // k keeps the total's proportion.
        const double fraction = quotient(passOnPercents[k], shareSum);
        values.InstalmentPassOns[k] = Variant(fraction * values.PassOnToSpread);
        for (int j = 0; j < producers; ++j)
            values.InstalmentProducerPassOns[j][k] = Variant(fraction * values.ProducerPassOnToSpread[j]);
    }
}

void dateUndatedWithinCount(InstalmentValues::Series<Variant>& dueDates, double count)
{
    // A count of 12 covers all twelve entries; any count that is neither 1 to 11 nor 12 gives 0
    // and returns at once.
    const std::size_t within = countBelowTwelve(count).value_or(count == 12.0 ? InstalmentValues::kInstalments : 0);
    // The chain is built from instalment 1, so its entry must hold text that reads as a date.
    if (within == 0 || !holdsText(dueDates[0]) || !rt::IsDate(dueDates[0]))
        return;
    const InstalmentValues::Series<Variant> chain = chainedMonths(rt::CDate(dueDates[0]));
    // Starting at 1 keeps instalment 1 as it is; chain[k] is instalment k + 1's date, and only
    // entries without text take it.
    for (std::size_t k = 1; k < within; ++k)
        if (!holdsText(dueDates[k]))
            dueDates[k] = Variant(dueDateText(chain[k]));
}

void clearReceived(InstalmentValues& values)
{
    values.InstalmentReceivedCommissions.fill(Variant(0.0));
    values.InstalmentReceivedDates.fill(Variant(QString()));
}

void forgetSeries(InstalmentValues& values)
{
    // A default-constructed InstalmentValues is the empty state; the two fields are copied into it
    // before the move so they survive the reset.
    InstalmentValues none;
    none.SameCountFlag = values.SameCountFlag;
    none.CurrentInstalmentNumber = values.CurrentInstalmentNumber;
    values = std::move(none);
}

}  // namespace vorna::documents::instalments

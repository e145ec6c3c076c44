/*
 * Works out the sequential endorsement generator's arithmetic in three calls. prepareEndorsements,
 * run once per run, fixes the month dates, a non-zero share sum and commission percentage, and the
 * panel's percentage columns, and loads the amounts to spread into the shared InstalmentValues.
 * computeEndorsementShares reads those amounts to split one endorsement into the series.
 * endorsementRows turns the series into the twelve rows a writer stores.
 */
#include "documents/instalments/EndorsementInstalments.h"

#include "documents/instalments/MonthChains.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/PanelDivisors.h"
#include "documents/instalments/PaymentForm.h"
#include "documents/instalments/Quotient.h"
#include "documents/instalments/SeriesEdits.h"

namespace vorna::documents::instalments {

namespace {

constexpr std::size_t kN = InstalmentValues::kInstalments;
constexpr int kP = InstalmentValues::kProducers;

PanelRows percentageColumns(const EndorsementPreparationInputs& in, const EndorsementPreparation& prep)
{
    PanelRows rows{};
    const QString zero = QStringLiteral("0");
    // The "+ 30dd" forms take the rule of the form they extend: the columns
    // are this policy's own, never what another document left in the boxes.
    const PaymentForm form = paymentFormOf(in.PaymentForm);
    // Under the advance forms only row 1 carries percentages, with its pass-on box disabled. Under
    // the spread forms both percentages are divided by the count, so a commission of 10 over a
    // count of 4 gives "2.5" on every row.
    if (paysInAdvance(form)) {
        rows[0].commissionPercent = prep.CommissionPercentageText.value_or(in.CommissionPercentageText);
        rows[0].passOnPercent = numberText(prep.ProducerShareSum);
        rows[0].disablePassOn = true;
        for (std::size_t k = 1; k < kN; ++k)
            rows[k].commissionPercent = rows[k].passOnPercent = zero;
    } else if (paysSpread(form)) {
        // quotient raises on a count of 0. Because values is written only after the columns are
        // built, that raise leaves values unchanged.
        const QString commission = numberText(quotient(prep.CommissionPercentage, in.InstalmentCount));
        const QString passOn = numberText(quotient(prep.ProducerShareSum, in.InstalmentCount));
        for (auto& row : rows) {
            row.commissionPercent = commission;
            row.passOnPercent = passOn;
        }
    }
    // Runs for every form, even one neither branch matched. Row 1 is never cleared: with a count
    // of 3, k starts at 3 and rows 4 to 12 read "0".
    for (std::size_t k = 1; k < kN; ++k)
        if (in.InstalmentCount < static_cast<double>(k + 1))
            rows[k].commissionPercent = rows[k].passOnPercent = zero;
    return rows;
}

}  // namespace

EndorsementPreparation prepareEndorsements(const EndorsementPreparationInputs& in, InstalmentValues& values)
{
    EndorsementPreparation prep;
    prep.MonthDates = chainedMonths(in.StartDate);
    const auto& p = in.ProducerPercentages;
    const double sum = p[0] + p[1] + p[2];
    // A zero sum is replaced so the divisor handed on to computeEndorsementShares is never zero.
    prep.ProducerShareSum = sum == 0.0 ? kNonZeroDivisor : sum;
    prep.CommissionPercentageText = nonZeroCommissionPercent(in.CommissionPercentageText);
    // Parses the replacement text when there is one, so the number matches what the box will show.
    prep.CommissionPercentage = numberOf(prep.CommissionPercentageText.value_or(in.CommissionPercentageText));
    prep.Columns = percentageColumns(in, prep);

    // Copied unchanged whatever the form; the split by the percentage columns happens later, per
    // endorsement.
    values.CommissionToSpread = in.ToSpread.Commission;
    values.PassOnToSpread = in.ToSpread.PassOn;
    values.ProducerPassOnToSpread = in.ToSpread.Producers;
    return prep;
}

void computeEndorsementShares(const EndorsementShareInputs& in, InstalmentValues& values)
{
    // Worked on a copy so that a failed division leaves the window's values as they were.
    InstalmentValues v = values;
    // Every due date from the endorsement's own start, never one a writer left
    // for another document.
    v.InstalmentDueDates = chainedMonths(in.StartDate);
    splitByPercentages(in.CommissionPercentages, in.CommissionPercentage, in.PassOnPercentages, in.ProducerShareSum, kP,
                       v);
    // Only the exact advance form zeroes slots 2 to 12 here; "+ 30dd" keeps what
    // splitByPercentages gave.
    if (paymentFormOf(in.PaymentForm) == PaymentForm::Advance)
        zeroAmountsFrom(v, 1);
    clearReceived(v);
    v.InstalmentPassOnDates.fill(Variant(QString()));
    // Runs last so the count also clears entries the earlier steps filled.
    clearAboveCount(v, in.InstalmentCount);
    values = std::move(v);
}

InstalmentRows endorsementRows(const InstalmentValues& values, std::optional<double> policyCost,
                               const std::array<QString, kP>& producerCodes)
{
    InstalmentRows rows{};
    for (std::size_t k = 0; k < kN; ++k) {
        rows[k] = seriesRow(values, k, kP);
        // Only row 1 carries VCA: a policy cost of 150 gives 30.
        if (k == 0 && policyCost)
            rows[k].PolicyCostShare = *policyCost * kPolicyCostShare;
        // seriesRow leaves P1 to P5 unset, so the codes are copied onto every row.
        for (int j = 0; j < kP; ++j)
            rows[k].ProducerCodes[j] = producerCodes[j];
    }
    return rows;
}

}  // namespace vorna::documents::instalments

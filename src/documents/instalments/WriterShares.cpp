/*
 * Computes the series of a new schedule and turns it into the rows to insert. fixedPassOnRule
 * picks a line's fixed producer-1 rule. computeWriterShares runs the percentage split, the fixed
 * rule, the payment-form and advance-settlement edits and the due-date and count rules on a copy
 * of the values. newScheduleRows then reads the finished series into twelve InstalmentRows with
 * the window's codes and amounts, so it must follow computeWriterShares.
 */
#include "documents/instalments/WriterShares.h"

#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/PaymentForm.h"
#include "documents/instalments/Quotient.h"
#include "documents/instalments/SeriesEdits.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents::instalments {

namespace {

constexpr std::size_t kN = InstalmentValues::kInstalments;

// Producer 1's fixed pass-on of instalment k (0-based) under a rule's line;
// the products run left to right, as the amounts were always computed.
double fixedShare(int line, double net, std::size_t k)
{
    switch (line) {
    case 931: return k == 0 ? net * 0.4 : net * 0.174 * 0.4;
    case 932: return k == 0 ? net * 0.4 : k == 1 ? net * 0.35 : net * 0.1995 * 0.35;
    case 933: return k == 0 ? net * 0.3 : net * 0.1995 * 0.3;
    default: return 0.0;
    }
}

}  // namespace

int fixedPassOnRule(double lineCode, const QString& documentType)
{
    // The comparison is exact, so a document type that differs in case or spacing has no fixed
    // rule.
    if (documentType != u"APOLICE")
        return 0;
    for (int line : {931, 932, 933})
        if (lineCode == line)
            return line;
    return 0;
}

void computeWriterShares(const WriterShareInputs& in, InstalmentValues& values)
{
    // Worked on a copy so that a failed division leaves the window's values as they were.
    InstalmentValues v = values;
    // The header's amounts replace whatever the copy held, before the split reads them.
    v.CommissionToSpread = in.ToSpread.Commission;
    v.PassOnToSpread = in.ToSpread.PassOn;
    v.ProducerPassOnToSpread = in.ToSpread.Producers;

    splitByPercentages(in.CommissionPercentages, in.CommissionPercentage, in.PassOnPercentages, in.ProducerShareSum,
                       InstalmentValues::kProducers, v);
    // A fixed rule replaces producer 1 alone; producers 2 to 5 keep their fractions.
    if (in.FixedRule != 0) {
        for (std::size_t k = 0; k < kN; ++k) {
            // Producer 1's fixed amount also becomes the total pass-on of each instalment, in
            // place of the split's total.
            v.InstalmentProducerPassOns[0][k] = Variant(fixedShare(in.FixedRule, in.NetPremium, k));
            v.InstalmentPassOns[k] = v.InstalmentProducerPassOns[0][k];
        }
    }

    const PaymentForm form = paymentFormOf(in.PaymentForm);
    // Only PaymentForm::Advance zeroes entries 1 to 11 (instalments 2 to 12); instalment 1 keeps
    // its share.
    if (form == PaymentForm::Advance)
        zeroAmountsFrom(v, 1);
    clearReceived(v);

    // An Empty date means no advance settlement; any other value, even one that does not read as a
    // date, counts as one.
    const bool advance = !in.AdvanceSettlementDate.isEmpty();
    for (std::size_t k = 0; k < kN; ++k)
        v.InstalmentPassOnDates[k] = !advance ? Variant(QString())
                                     : k == 0 ? in.AdvanceSettlementDate
                                              : Variant(kSettledInAdvanceDate);

    // Instalment 1 is dated from the start date only when its entry holds no text, the form is not
    // Other and the start date reads, because the chain below is built from it.
    if (!holdsText(v.InstalmentDueDates[0]) && form != PaymentForm::Other && rt::IsDate(in.StartDate))
        v.InstalmentDueDates[0] = Variant(dueDateText(firstDueDate(in.StartDate, form)));
    // Dating runs before clearAboveCount, so entries above the count are chained first and then
    // emptied.
    dateUndatedWithinCount(v.InstalmentDueDates, in.InstalmentCount);
    clearAboveCount(v, in.InstalmentCount);

    // This runs after the split, the fixed rule and the count rule, so the whole pass-on lands on
    // instalment 1 whatever those placed on it.
    if (advance) {
        for (std::size_t j = 0; j < InstalmentValues::kProducers; ++j)
            for (std::size_t k = 0; k < kN; ++k)
                v.InstalmentProducerPassOns[j][k] = Variant(k == 0 ? v.ProducerPassOnToSpread[j] : 0.0);
        for (std::size_t k = 0; k < kN; ++k)
            v.InstalmentPassOns[k] = Variant(k == 0 ? v.PassOnToSpread : 0.0);
    }
    values = std::move(v);
}

InstalmentRows newScheduleRows(const InstalmentValues& values, const NewRowInputs& in)
{
    InstalmentRows rows{};
    for (std::size_t k = 0; k < kN; ++k) {
        InstalmentRow& row = rows[k];
        // The received and pass-on dates are set only when their entries hold text, so a row
        // otherwise keeps what seriesRow gave it.
        row = seriesRow(values, k, InstalmentValues::kProducers);
        if (holdsText(values.InstalmentReceivedDates[k]))
            row.ReceivedDate = values.InstalmentReceivedDates[k];
        if (holdsText(values.InstalmentPassOnDates[k]))
            row.PassOnDate = values.InstalmentPassOnDates[k];
        // Only instalment 1 takes the policy-cost share, and only when MaskEdBox3 held characters.
        if (k == 0 && in.PolicyCost)
            row.PolicyCostShare = *in.PolicyCost * kPolicyCostShare;
        for (std::size_t j = 0; j < InstalmentValues::kProducers; ++j)
            row.ProducerCodes[j] = in.ProducerCodes[j];
        row.Amount = in.Amounts[k];
        row.Flag = QStringLiteral("N");
    }
    return rows;
}

}  // namespace vorna::documents::instalments

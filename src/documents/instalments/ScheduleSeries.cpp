/*
 * Fills the instalment panel for a new schedule from the line's commission percentage per
 * instalment. linePercentages works out each row's commission and pass-on percentage under the
 * payment form. fillScheduleFromLine adds due dates, the premium split and row disabling, then
 * writes the dates and amounts to spread into values. Every read that can raise comes before that
 * write.
 */
#include "documents/instalments/ScheduleSeries.h"

#include "documents/instalments/MonthChains.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/PaymentForm.h"
#include "platform/runtime/RegionalText.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents::instalments {

namespace {

constexpr int kRows = InstalmentValues::kInstalments;

double percentOf(const QString& text)
{
    const double percent = numberOf(text);
    // A zero percentage raises DivisionByZero here, before it can divide the pass-on shares below.
    if (percent == 0.0)
        regional::raise(err::DivisionByZero);
    return percent;
}

// Takes a variant, unlike the text version in NumberConventions: Null, or text that trims to
// nothing.
bool isBlank(const Variant& v) { return v.isNull() || rt::Trim(rt::CStr(v)).isEmpty(); }

}  // namespace

PanelRows linePercentages(const ScheduleInputs& in)
{
    const int32_t count = instalmentCount(in.count);
    const PaymentForm form = paymentFormOf(in.paymentForm);
    const double percent = percentOf(in.commissionPercent);
    // The share sum may be either the whole-number or the double variant that openingShareSum
    // returns.
    const double shareSum = rt::CDbl(in.producerShareSum);
    PanelRows panel{};

    // The line's percentage per instalment, and each one's share of the
    // producers' pass-on percentage.
    std::array<double, kRows> commissions{};
    for (int k = 0; k < kRows; ++k) {
        const Variant& line = in.lineCommissions[k];
        // A missing line percentage becomes "0"; otherwise the text comes from numberText, so the
        // shown text and the divided number agree.
        const QString text = line.isNull() || line.isEmpty() ? QStringLiteral("0") : numberText(line);
        commissions[k] = numberOf(text);
        panel[k].commissionPercent = text;
        // Example: share sum 60, commission percent 20, line figure 5 on this instalment: the
        // pass-on is 60 * (5/20) = 15.
        panel[k].passOnPercent = numberText(shareSum * (commissions[k] / percent));
    }

    if (paysInAdvance(form)) {
        // Instalment 1 shows the whole commission percentage and share sum; under plain
        // ANTECIPADA, rows 2 to 12 keep the line's figures.
        panel[0].commissionPercent = in.commissionPercent;
        panel[0].passOnPercent = numberText(in.producerShareSum);
        // The writers empty instalments 2 to 12 only for the exact word
        // "ANTECIPADA"; under the form that extends it the panel holds nothing
        // there, so that instalment 1 carries the whole amounts under both.
        if (form == PaymentForm::AdvancePlus30)
            for (std::size_t k = 1; k < panel.size(); ++k)
                panel[k].commissionPercent = panel[k].passOnPercent = QStringLiteral("0");
    } else if (paysSpread(form)) {
        // Applies only when the line's first four instalments are all zero. Example: 20 percent
        // over 4 gives 5 in every row; otherwise the line's figures stand.
        if (commissions[0] == 0.0 && commissions[1] == 0.0 && commissions[2] == 0.0 && commissions[3] == 0.0) {
            const QString commission = numberText(percent / count);
            const QString passOn = numberText(shareSum / count);
            for (PanelRow& row : panel) {
                row.commissionPercent = commission;
                row.passOnPercent = passOn;
            }
        }
    }
    // Rows past the count end empty, whatever the form chose.
    for (int k = count; k < kRows; ++k)
        panel[k].commissionPercent = panel[k].passOnPercent = QString();
    return panel;
}

PanelRows fillScheduleFromLine(const ScheduleInputs& in, InstalmentValues& values)
{
    PanelRows panel = linePercentages(in);
    const int32_t count = instalmentCount(in.count);
    const PaymentForm form = paymentFormOf(in.paymentForm);

    // The due dates: the chain within the count, the rest kept.
    InstalmentValues::Series<Variant> loaded = values.LoadedDueDates;
    // Under Other the loaded dates are kept as they are.
    if (form != PaymentForm::Other) {
        // The chain runs twelve months from the first due date, but only the entries within the
        // count replace loaded ones.
        const InstalmentValues::Series<Variant> chain = chainedMonths(firstDueDate(in.startDate, form));
        for (int k = 0; k < count; ++k)
            loaded[k] = chain[k];
    }
    InstalmentValues::Series<Variant> toStore;
    // Rows beyond the count are stored as empty strings, not Null.
    toStore.fill(Variant(QString()));
    for (int k = 0; k < count; ++k)
        toStore[k] = loaded[k];
    // Row 1 shows any non-Null date; rows 2 onwards also skip blank text.
    if (!toStore[0].isNull())
        panel[0].dueDate = dueDateText(toStore[0]);
    for (int k = 1; k < count; ++k)
        if (!isBlank(toStore[k]))
            panel[k].dueDate = dueDateText(toStore[k]);

    // Every row gets the same share, e.g. 1000 over 4 gives 250; rows past the count are emptied
    // further down.
    const QString value = numberText(in.grossPremium / count);
    for (PanelRow& row : panel)
        row.value = value;

    // Under the advance forms neither percentage column may be edited.
    if (paysInAdvance(form)) {
        for (PanelRow& row : panel) {
            row.disableCommission = true;
            row.disablePassOn = true;
        }
    }

    for (int k = count; k < kRows; ++k) {
        PanelRow& row = panel[k];
        row.dueDate = row.value = QString();
        row.stripDueDateMask = true;
        row.disableRow = true;
    }

    // values is written only here, after every step that could raise.
    values.LoadedDueDates = loaded;
    values.InstalmentDueDates = toStore;
    // Under Other the amounts to spread keep what values already held.
    if (form != PaymentForm::Other) {
        values.CommissionToSpread = in.toSpread.Commission;
        values.PassOnToSpread = in.toSpread.PassOn;
        values.ProducerPassOnToSpread = in.toSpread.Producers;
    }
    return panel;
}

}  // namespace vorna::documents::instalments

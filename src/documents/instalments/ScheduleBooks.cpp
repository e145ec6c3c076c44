/*
 * Checks whether a schedule's rows add up to the header's amounts, cents aside, and words the
 * refusal when they do not. booksToKeep sets the totals to reach. unplacedAmount and
 * unspreadAmount sum rows or series and compare them with firstDifference, which reports only the
 * first mismatch. unplacedAmountMessage turns that mismatch into the text shown to the user.
 */
#include "documents/instalments/ScheduleBooks.h"

#include "documents/instalments/SeriesEdits.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace vorna::documents::instalments {

namespace {

constexpr std::size_t kP = InstalmentValues::kProducers;
// Amounts are stored unrounded; what is less than half a cent is no amount.
constexpr double kHalfCent = 0.005;

// Null, Empty and an empty string hold no amount; they add 0 instead of reaching CDbl.
bool holds(const Variant& v) { return !v.isNull() && !v.isEmpty() && !(v.isString() && v.stringValue().isEmpty()); }
double amountOf(const Variant& v) { return holds(v) ? rt::CDbl(v) : 0.0; }

// The first amount of `keep` that `got` misses by half a cent or more.
std::optional<UnplacedAmount> firstDifference(const ScheduleBooks& keep, const ScheduleBooks& got)
{
    // Checks the commission, then the total pass-on, then producers 1 to 5 in order. amount is
    // keep minus got, so a positive amount means something is missing. The remedy stays
    // RaiseTheCount unless a caller changes it.
    const auto missing = [](double expected, double placed) { return !sameAmount(expected, placed); };
    using Of = UnplacedAmount::Of;
    if (missing(keep.Commission, got.Commission))
        return UnplacedAmount{Of::Commission, 0, keep.Commission - got.Commission, {}, keep.Commission};
    if (missing(keep.PassOn, got.PassOn))
        return UnplacedAmount{Of::PassOn, 0, keep.PassOn - got.PassOn, {}, keep.PassOn};
    for (std::size_t j = 0; j < kP; ++j)
        if (missing(keep.Producers[j], got.Producers[j]))
            return UnplacedAmount{
                Of::Producer, int(j + 1), keep.Producers[j] - got.Producers[j], {}, keep.Producers[j]};
    return std::nullopt;
}

}  // namespace

// 10.00 and 10.003 count as one amount; 10.00 and 10.01 do not.
bool sameAmount(double a, double b) { return std::abs(a - b) < kHalfCent; }

ScheduleBooks booksToKeep(const ScheduleBooks& header, const InstalmentValues& values, bool settling)
{
    // Without settling, the header's amounts are the target as they stand.
    if (!settling)
        return header;
    ScheduleBooks books = header;
    double owedByProducers = 0.0;
    double placedForProducers = 0.0;
    for (std::size_t j = 0; j < kP; ++j) {
        // A negative owed means the producer was paid above its amount; the max keeps its book at
        // what it was paid.
        const double owed = header.Producers[j] - values.PaidProducerPassOn[j];
        owedByProducers += owed;
        placedForProducers += std::max(owed, 0.0);
        books.Producers[j] = values.PaidProducerPassOn[j] + std::max(owed, 0.0);
    }
    // Negative owed amounts still lower this. Example: header pass-on 200, paid 130, producers
    // owing -20 and 40: unassigned is max(200-130-20, 0) = 50 and placed is 40, so the pass-on to
    // keep is 130+40+50 = 220.
    const double unassigned = std::max(header.PassOn - values.PaidPassOnSum - owedByProducers, 0.0);
    books.PassOn = values.PaidPassOnSum + placedForProducers + unassigned;
    return books;
}

std::optional<UnplacedAmount> unplacedAmount(const ScheduleBooks& toKeep, const std::vector<StoredInstalment>& rows,
                                             const StoredRowUpdates& updates)
{
    ScheduleBooks written;
    // Rows and updates are walked in step; entries past the shorter of the two are not counted.
    for (std::size_t k = 0; k < rows.size() && k < updates.size(); ++k) {
        const StoredInstalment& row = rows[k];
        const StoredRowUpdate& update = updates[k];
        // A received instalment counts what was received, as the spread of
        // what is still open does.
        written.Commission += holds(row.DP1) ? amountOf(row.VP1) : update.Commission.value_or(amountOf(row.VV1));
        // An unset update falls back to the stored amount, and a stored field holding nothing
        // counts as 0.
        written.PassOn += update.PassOn.value_or(amountOf(row.VR1));
        for (std::size_t j = 0; j < kP; ++j)
            written.Producers[j] += update.ProducerPassOns[j].value_or(amountOf(row.R[j]));
    }
    return firstDifference(toKeep, written);
}

std::optional<UnplacedAmount> unspreadAmount(const ScheduleBooks& header, const InstalmentValues& values, double count,
                                             bool fixedPassOn)
{
    // Without a value from countBelowTwelve all twelve instalments are summed.
    const std::size_t within = countBelowTwelve(count).value_or(InstalmentValues::kInstalments);
    ScheduleBooks spread;
    for (std::size_t k = 0; k < within; ++k) {
        spread.Commission += amountOf(values.InstalmentCommissions[k]);
        spread.PassOn += amountOf(values.InstalmentPassOns[k]);
        for (std::size_t j = 0; j < kP; ++j)
            spread.Producers[j] += amountOf(values.InstalmentProducerPassOns[j][k]);
    }
    // The header's own figures are copied in, so these two always match and firstDifference can
    // stop only at the commission or producers 2 to 5.
    if (fixedPassOn) {
        spread.PassOn = header.PassOn;
        spread.Producers[0] = header.Producers[0];
    }
    std::optional<UnplacedAmount> unplaced = firstDifference(header, spread);
    // A series mismatch is always answered with Recalculate, never RaiseTheCount.
    if (unplaced)
        unplaced->remedy = UnplacedAmount::Remedy::Recalculate;
    return unplaced;
}

QString unplacedAmountMessage(const UnplacedAmount& unplaced, bool amountsShown)
{
    // Negatives come out in brackets, e.g. -12.5 as ($12,50) under the decimal comma.
    const auto money = [](double value) { return rt::Format(Variant(value), QStringLiteral("$#,##0.00;($#,##0.00)")); };
    using Remedy = UnplacedAmount::Remedy;
    // Every remedy but RaiseTheCount means the rows don't close and names the total; RaiseTheCount
    // names the unplaced amount itself.
    const bool closes = unplaced.remedy != Remedy::RaiseTheCount;
    const QString amount =
        amountsShown ? QStringLiteral(" DE ") + money(closes ? unplaced.total : unplaced.amount) : QString();
    QString what;
    switch (unplaced.of) {
    case UnplacedAmount::Of::Commission: what = QStringLiteral("A COMISSÃO") + amount; break;
    case UnplacedAmount::Of::PassOn: what = QStringLiteral("O REPASSE") + amount; break;
    case UnplacedAmount::Of::Producer:
        what = QStringLiteral("O REPASSE") + amount + QStringLiteral(" DO PRODUTOR %1").arg(unplaced.producer);
        break;
    }
    if (closes) {
        // A positive amount means the rows carry less than the books (missing); otherwise they
        // carry more (left over).
        const bool missing = unplaced.amount > 0;
        QString difference;
        if (amountsShown)
            difference = (missing ? QStringLiteral(": FALTAM ") : QStringLiteral(": SOBRAM ")) +
                         money(std::abs(unplaced.amount));
        else
            difference = missing ? QStringLiteral(": FALTA VALOR") : QStringLiteral(": SOBRA VALOR");
        QString wayOut;
        // ChooseTheForm comes first even for a masked user. Apart from it, a user who sees amounts
        // is always asked to recalculate or correct percentages, whatever the remedy.
        if (unplaced.remedy == Remedy::ChooseTheForm)
            wayOut = QStringLiteral("! ESCOLHA A FORMA DE PAGAMENTO DA COMISSÃO. NADA FOI GRAVADO.");
        else if (amountsShown)
            wayOut = QStringLiteral("! RECALCULE AS PARCELAS OU CORRIJA SEUS PERCENTUAIS. NADA FOI GRAVADO.");
        else if (unplaced.remedy == Remedy::AskWhoSeesCommissions)
            wayOut = QStringLiteral(
                "! OS PERCENTUAIS DO RAMO NÃO FECHAM ESTE DOCUMENTO: PEÇA A UM USUÁRIO QUE VEJA AS COMISSÕES QUE "
                "LANCE AS PARCELAS. NADA FOI GRAVADO.");
        else
            wayOut = QStringLiteral("! RECALCULE AS PARCELAS. NADA FOI GRAVADO.");
        return QStringLiteral("AS PARCELAS NÃO FECHAM ") + what + difference + wayOut;
    }
    // Reached only for RaiseTheCount: there is no open instalment left to carry the amount.
    return QStringLiteral("NÃO HÁ PARCELA EM ABERTO PARA LANÇAR ") + what +
           QStringLiteral("! AUMENTE O NÚMERO DE PARCELAS. NADA FOI GRAVADO.");
}

// Wraps the box's caption into the refusal text; nothing else of the box is read.
QString amountNotStoredMessage(const AmountNotStored& notStored)
{
    return QStringLiteral("O ") + notStored.caption +
           QStringLiteral(
               " NÃO É O GRAVADO NO DOCUMENTO! GRAVE O DOCUMENTO ANTES OU CONSULTE-O NOVAMENTE. "
               "NADA FOI GRAVADO.");
}

}  // namespace vorna::documents::instalments

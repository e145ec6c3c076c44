#include "documents/instalments/ScheduleBooks.h"

#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace vorna::documents::instalments {

namespace {

constexpr std::size_t kP = InstalmentValues::kProducers;
// Amounts are stored unrounded; what is less than half a cent is no amount.
constexpr double kHalfCent = 0.005;

bool holds(const Variant& v) { return !v.isNull() && !v.isEmpty() && !(v.isString() && v.stringValue().isEmpty()); }
double amountOf(const Variant& v) { return holds(v) ? rt::CDbl(v) : 0.0; }

}  // namespace

ScheduleBooks booksToKeep(const ScheduleBooks& window, const InstalmentValues& values, bool settling)
{
    if (!settling)
        return window;
    ScheduleBooks books = window;
    double owedByProducers = 0.0;
    double placedForProducers = 0.0;
    for (std::size_t j = 0; j < kP; ++j) {
        const double owed = window.Producers[j] - values.PaidProducerPassOn[j];
        owedByProducers += owed;
        placedForProducers += std::max(owed, 0.0);
        books.Producers[j] = values.PaidProducerPassOn[j] + std::max(owed, 0.0);
    }
    const double unassigned = std::max(window.PassOn - values.PaidPassOnSum - owedByProducers, 0.0);
    books.PassOn = values.PaidPassOnSum + placedForProducers + unassigned;
    return books;
}

std::optional<UnplacedAmount> unplacedAmount(const ScheduleBooks& toKeep, const std::vector<StoredInstalment>& rows,
                                             const StoredRowUpdates& updates)
{
    ScheduleBooks written;
    for (std::size_t k = 0; k < rows.size() && k < updates.size(); ++k) {
        const StoredInstalment& row = rows[k];
        const StoredRowUpdate& update = updates[k];
        // A received instalment counts what was received, as the spread of
        // what is still open does.
        written.Commission += holds(row.DP1) ? amountOf(row.VP1) : update.Commission.value_or(amountOf(row.VV1));
        written.PassOn += update.PassOn.value_or(amountOf(row.VR1));
        for (std::size_t j = 0; j < kP; ++j)
            written.Producers[j] += update.ProducerPassOns[j].value_or(amountOf(row.R[j]));
    }
    const auto missing = [](double keep, double got) { return std::abs(keep - got) >= kHalfCent; };
    if (missing(toKeep.Commission, written.Commission))
        return UnplacedAmount{UnplacedAmount::Of::Commission, 0, toKeep.Commission - written.Commission};
    if (missing(toKeep.PassOn, written.PassOn))
        return UnplacedAmount{UnplacedAmount::Of::PassOn, 0, toKeep.PassOn - written.PassOn};
    for (std::size_t j = 0; j < kP; ++j)
        if (missing(toKeep.Producers[j], written.Producers[j]))
            return UnplacedAmount{UnplacedAmount::Of::Producer, int(j + 1),
                                  toKeep.Producers[j] - written.Producers[j]};
    return std::nullopt;
}

QString unplacedAmountMessage(const UnplacedAmount& unplaced)
{
    const QString amount = rt::Format(Variant(unplaced.amount), QStringLiteral("$#,##0.00;($#,##0.00)"));
    QString what;
    switch (unplaced.of) {
    case UnplacedAmount::Of::Commission: what = QStringLiteral("A COMISSÃO DE ") + amount; break;
    case UnplacedAmount::Of::PassOn: what = QStringLiteral("O REPASSE DE ") + amount; break;
    case UnplacedAmount::Of::Producer:
        what = QStringLiteral("O REPASSE DE %1 DO PRODUTOR %2").arg(amount).arg(unplaced.producer);
        break;
    }
    return QStringLiteral("NÃO HÁ PARCELA EM ABERTO PARA LANÇAR ") + what +
           QStringLiteral("! AUMENTE O NÚMERO DE PARCELAS. NADA FOI GRAVADO.");
}

}  // namespace vorna::documents::instalments

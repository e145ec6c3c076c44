#pragma once
#include "documents/instalments/InstalmentValues.h"
#include "documents/instalments/SettledSums.h"
#include "documents/instalments/StoredRows.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vorna::documents::instalments {

// What a document's rows add up to: the commission, the pass-on of all
// producers, and each producer's.
struct ScheduleBooks {
    double Commission = 0.0;
    double PassOn = 0.0;
    std::array<double, InstalmentValues::kProducers> Producers{};
};

// What the rows of a stored document must add up to once written for the
// header's amounts (`header`). A pass-on settled in advance (`settling`)
// never pays back: a producer already paid above its amount keeps what it was
// paid, and the total is what the producers are then paid, with any part of
// the header's total that no producer's amount accounts for. `values` holds
// the sums paid as the rows stand.
ScheduleBooks booksToKeep(const ScheduleBooks& header, const InstalmentValues& values, bool settling);

// An amount the written rows would not carry: the books to keep less what the
// rows add up to once `updates` are written over `rows` (a field an update
// leaves unset keeps its stored value; a received instalment counts its VP1).
// Cents aside.
struct UnplacedAmount {
    enum class Of { Commission, PassOn, Producer };
    // A stored schedule has no open instalment left for the amount; a new
    // one's percentages (a panel filled for another count, or typed) do not
    // spread it whole; no payment form was chosen, so nothing was spread; the
    // percentages a masked user cannot correct are those an opening would
    // keep again, so only a user who sees commissions can place the amount.
    enum class Remedy { RaiseTheCount, Recalculate, ChooseTheForm, AskWhoSeesCommissions };
    Of of = Of::Commission;
    int producer = 0;  // 1 to 5 for Of::Producer
    double amount = 0.0;
    Remedy remedy = Remedy::RaiseTheCount;
    double total = 0.0;  // the whole amount to carry, told for any remedy but RaiseTheCount
};
std::optional<UnplacedAmount> unplacedAmount(const ScheduleBooks& toKeep, const std::vector<StoredInstalment>& rows,
                                             const StoredRowUpdates& updates);

// What a new schedule's series, within the count (every instalment unless it
// is exactly 1 to 11), would leave unplaced of the header's amounts (negative
// when they place more). Cents aside. A fixed pass-on rule (`fixedPassOn`)
// spreads the total and producer 1's pass-on as fractions of the net premium,
// never the header's: those two alone are not held to the header's.
std::optional<UnplacedAmount> unspreadAmount(const ScheduleBooks& header, const InstalmentValues& values, double count,
                                             bool fixedPassOn);

// The box that refuses such a write: the amount, and what to do about it.
// To a user the window masks commission figures from (`amountsShown` false)
// it names no amount, neither the whole nor what is missing or left over,
// and asks for no percentages to be corrected: the panel's are out of its
// reach.
QString unplacedAmountMessage(const UnplacedAmount& unplaced, bool amountsShown);

// Two amounts the books take for one: they differ by less than half a cent.
bool sameAmount(double a, double b);

// A header box a schedule is made of holds what the document's header does
// not hold as stored (typed since the show, emptied, recomputed by a header
// save that stored nothing, or an amount box holding no number): an amount,
// the rate, a producer's share or code, a date, the type or the line. Its
// caption names it.
struct AmountNotStored {
    QString caption;
};
// The box that refuses such a write: the box, and what to do about it.
QString amountNotStoredMessage(const AmountNotStored& notStored);

// A new schedule for a user the window masks commission figures from, with
// no percentages kept for the document by an opening of the panel, whose
// line of business is not in RAMOS to work them out from: the panel's boxes
// hold the masks, which are no percentages to spread. Told as the panel's
// filler tells it.
struct LineNotFound {};

}  // namespace vorna::documents::instalments

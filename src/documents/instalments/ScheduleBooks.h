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
// window's amounts. A pass-on settled in advance (`settling`) never pays back:
// a producer already paid above its amount keeps what it was paid, and the
// total is what the producers are then paid, with any part of the window's
// total that no producer's amount accounts for. `values` holds the sums paid
// as the rows stand.
ScheduleBooks booksToKeep(const ScheduleBooks& window, const InstalmentValues& values, bool settling);

// An amount the written rows would not carry: the books to keep less what the
// rows add up to once `updates` are written over `rows` (a field an update
// leaves unset keeps its stored value; a received instalment counts its VP1).
// Cents aside.
struct UnplacedAmount {
    enum class Of { Commission, PassOn, Producer };
    Of of = Of::Commission;
    int producer = 0;  // 1 to 5 for Of::Producer
    double amount = 0.0;
};
std::optional<UnplacedAmount> unplacedAmount(const ScheduleBooks& toKeep, const std::vector<StoredInstalment>& rows,
                                             const StoredRowUpdates& updates);

// The box that refuses such a write: the amount, and the way to give it an
// instalment.
QString unplacedAmountMessage(const UnplacedAmount& unplaced);

}  // namespace vorna::documents::instalments

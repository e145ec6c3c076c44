/*
 * Tests the StoredRows helpers that turn the panel's InstalmentValues into writes to stored rows.
 * settleAdvancePassOn puts what is still owed on the first unpaid instalment. dueDatesToStore
 * dates instalments within the count that have no date. rewrittenRows and updatedInPlace each
 * build a StoredRowUpdate per row, where an empty optional leaves that column as stored. schedule
 * gives each of the twelve instalments amounts derived from its number, boxes gives codes and
 * amounts, and firstRows marks leading rows settled, so every expectation can be worked out from
 * k.
 */
#include "documents/instalments/StoredRows.h"

#include "documents/instalments/WriterShares.h"

#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <QDate>

using namespace vorna;
using namespace vorna::documents::instalments;

namespace {

// Twelve instalments carrying commission 10 k, pass-on k, producer j's share
// j x k, due dates "dd/03/2024" and a received date on instalment 2.
InstalmentValues schedule()
{
    // For instalment 3 (k = 2): commission 30, pass-on 3, producer 2's share 6 and due date
    // "03/03/2024". Every row has received commission 0.5, but only instalment 2 gets a received
    // date.
    InstalmentValues v;
    for (int k = 0; k < 12; ++k) {
        // The arg call pads the day to two digits with a leading zero.
        v.InstalmentDueDates[k] = Variant(QStringLiteral("%1/03/2024").arg(k + 1, 2, 10, QChar('0')));
        v.InstalmentCommissions[k] = Variant(10.0 * (k + 1));
        v.InstalmentPassOns[k] = Variant(double(k + 1));
        v.InstalmentReceivedCommissions[k] = Variant(0.5);
        v.InstalmentReceivedDates[k] = Variant(QString());
        v.InstalmentPassOnDates[k] = Variant(QString());
        for (int j = 0; j < 5; ++j)
            v.InstalmentProducerPassOns[j][k] = Variant(double((j + 1) * (k + 1)));
    }
    v.InstalmentReceivedDates[1] = Variant(QStringLiteral("05/04/2024"));
    return v;
}

StoredRowInputs boxes()
{
    StoredRowInputs in;
    // Only producers 1 and 2 have codes; the other three are empty text.
    in.ProducerCodes = {QStringLiteral("7"), QStringLiteral("8"), QString(), QString(), QString()};
    for (int k = 0; k < 12; ++k)
        in.Amounts[k] = 100.0 + k;
    in.Amounts[3].reset();
    return in;
}

// The first `received` rows received and the first `paid` rows paid.
SettledRows firstRows(int received, int paid)
{
    SettledRows settled;
    for (int k = 0; k < 12; ++k) {
        settled.Received[k] = k < received;
        settled.Paid[k] = k < paid;
    }
    return settled;
}

}  // namespace

TEST(StoredRows, AdvanceSettlementPutsWhatIsStillOwedOnTheFirstUnpaidInstalment)
{
    struct Case {
        const char* what;
        SettledRows settled;
        int first;  // the instalment that takes what is owed, 0-based
    } cases[] = {
        {"nothing paid", firstRows(0, 0), 0},
        {"instalment 1 paid", firstRows(3, 1), 1},
        {"instalments 1 and 3 paid",
         [] {
             SettledRows s = firstRows(0, 1);
             s.Paid[2] = true;
             return s;
         }(),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstalmentValues v = schedule();
        // The owed amounts {30, 20, 10, 0, 5} add up to the total of 65, with count 12. In
        // "instalment 1 paid", index 0 stays as it was. Index 1 takes the date, 65 and each
        // producer's owed amount. Indexes 2 to 11 get kSettledInAdvanceDate and zeros. The
        // received flags play no part.
        settleAdvancePassOn(v, Variant(QStringLiteral("05/03/2016")), {30, 20, 10, 0, 5}, 65, c.settled.Paid, 12);
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE(k);
            // Only the pass-on side moves: every commission keeps 10 × k.
            EXPECT_EQ(v.InstalmentCommissions[k].toDouble(), 10.0 * (k + 1));  // commissions keep their spread
            if (c.settled.Paid[k]) {
                // A paid instalment is left as it was.
                EXPECT_EQ(v.InstalmentPassOnDates[k].toString(), "");
                EXPECT_EQ(v.InstalmentPassOns[k].toDouble(), double(k + 1));
                continue;
            }
            const bool first = k == c.first;
            EXPECT_EQ(v.InstalmentPassOnDates[k].toString(), first ? "05/03/2016" : kSettledInAdvanceDate);
            EXPECT_EQ(v.InstalmentPassOns[k].toDouble(), first ? 65.0 : 0.0);
            EXPECT_EQ(v.InstalmentProducerPassOns[0][k].toDouble(), first ? 30.0 : 0.0);
            EXPECT_EQ(v.InstalmentProducerPassOns[4][k].toDouble(), first ? 5.0 : 0.0);
        }
    }
}

TEST(StoredRows, AdvanceSettlementStaysWithinTheCountAndNeverOwesANegativeAmount)
{
    struct Case {
        const char* what;
        SettledRows settled;
        double count;
        std::array<double, 5> producersOwed;
        double totalOwed;
        int first;  // the instalment that takes what is owed, 0-based; -1: none
    } cases[] = {
        {"count 4, nothing paid", firstRows(0, 0), 4, {30, 20, 0, 0, 0}, 50, 0},
        {"every instalment within the count paid", firstRows(0, 4), 4, {30, 20, 0, 0, 0}, 50, -1},
        {"nothing owed", firstRows(0, 2), 4, {0, 0, 0, 0, 0}, 0, 2},
        {"the pass-on lowered below what was paid", firstRows(0, 2), 4, {-30, 10, 0, 0, 0}, -20, 2},
        {"the pass-on moved to producer 2 after producer 1 was paid", firstRows(0, 2), 4, {-100, 100, 0, 0, 0}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstalmentValues v = schedule();
        settleAdvancePassOn(v, Variant(QStringLiteral("05/03/2016")), c.producersOwed, c.totalOwed, c.settled.Paid,
                            c.count);
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE(k);
            EXPECT_GE(v.InstalmentPassOns[k].toDouble(), 0.0);
            for (int j = 0; j < 5; ++j)
                EXPECT_GE(v.InstalmentProducerPassOns[j][k].toDouble(), 0.0);
            // For count 4, indexes 4 to 11 keep their pass-on k + 1 and their empty date.
            if (c.settled.Paid[k] || k >= c.count) {
                // Paid, or no instalment of this count: left as it was.
                EXPECT_EQ(v.InstalmentPassOnDates[k].toString(), "");
                EXPECT_EQ(v.InstalmentPassOns[k].toDouble(), double(k + 1));
                continue;
            }
            const bool first = k == c.first;
            EXPECT_EQ(v.InstalmentPassOnDates[k].toString(), first ? "05/03/2016" : kSettledInAdvanceDate);
            EXPECT_EQ(v.InstalmentProducerPassOns[1][k].toDouble(), first ? std::max(c.producersOwed[1], 0.0) : 0.0);
            // The row's total is what its producers are placed.
            double producers = 0;
            for (int j = 0; j < 5; ++j)
                producers += v.InstalmentProducerPassOns[j][k].toDouble();
            EXPECT_EQ(v.InstalmentPassOns[k].toDouble(), producers);
        }
    }
}

TEST(StoredRows, UndatedInstalmentsWithinTheCountFallDueAlongTheChain)
{
    using Dates = InstalmentValues::Series<Variant>;
    // Builds twelve panel dates: the given texts first, then empty text.
    const auto panelOf = [](std::initializer_list<const char*> texts) {
        Dates dates;
        dates.fill(Variant(QString()));
        int k = 0;
        for (const char* text : texts)
            dates[k++] = Variant(QString::fromUtf8(text));
        return dates;
    };
    // Dates the first `dated` stored rows a month apart from 31/01/2024. addMonths clamps to the
    // month's end: 29/02, then 31/03.
    const auto storedDated = [](int rows, int dated) {
        std::vector<StoredInstalment> stored(rows);
        for (int k = 0; k < dated; ++k)
            stored[k].DV1 = Variant::date(QDate(2024, 1, 31).addMonths(k));
        return stored;
    };
    struct Case {
        const char* what;
        Dates panel;
        std::vector<StoredInstalment> stored;
        double count;
        std::array<const char*, 12> expected;  // "" nothing to write: the row keeps its date or has none
    } cases[] = {
        {"a raised count, the panel empty: the new rows only",
         panelOf({}),
         storedDated(12, 4),
         6,
         {"", "", "", "", "29/05/2024", "29/06/2024", "", "", "", "", "", ""}},
        {"the panel's first date leads the chain",
         panelOf({"10/01/2024", "10/02/2024"}),
         storedDated(12, 0),
         4,
         {"10/01/2024", "10/02/2024", "10/03/2024", "10/04/2024", "", "", "", "", "", "", "", ""}},
        {"a date typed in the panel stays",
         panelOf({"10/01/2024", "", "15/03/2024"}),
         storedDated(12, 0),
         3,
         {"10/01/2024", "10/02/2024", "15/03/2024", "", "", "", "", "", "", "", "", ""}},
        {"count 12: every row dated",
         panelOf({}),
         storedDated(12, 1),
         12,
         {"", "29/02/2024", "29/03/2024", "29/04/2024", "29/05/2024", "29/06/2024", "29/07/2024", "29/08/2024",
          "29/09/2024", "29/10/2024", "29/11/2024", "29/12/2024"}},
        {"no first date: nothing",
         panelOf({}),
         storedDated(12, 0),
         6,
         {"", "", "", "", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Returns only the dates to be written. An entry holding no text means the row keeps its
        // stored date or has none.
        const Dates dates = dueDatesToStore(c.panel, c.stored, c.count);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(holdsText(dates[k]) ? rt::CStr(dates[k]) : QString(), QString::fromUtf8(c.expected[k])) << k;
    }
}

TEST(StoredRows, FullRewriteWritesDatesWhereTheyHoldTextAndReceivedCommissionWithItsDate)
{
    InstalmentValues v = schedule();
    // Whitespace is not a date, so instalment 6 writes no due date.
    v.InstalmentDueDates[5] = Variant(QStringLiteral("  "));
    v.InstalmentPassOnDates[0] = Variant(QStringLiteral("01/03/2024"));
    // Instalment 1 writes the pass-on date set here. Instalment 2 writes its received date
    // together with its received commission. Instalment 4 writes no amount, since boxes left it
    // without one.
    const StoredRowUpdates rows = rewrittenRows(v, boxes(), 12, firstRows(0, 0));
    struct Case {
        int k;
        bool due, received, passOn, amount;
    } cases[] = {
        {1, true, false, true, true},   {2, true, true, false, true},   {4, true, false, false, false},
        {6, false, false, false, true}, {12, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        const StoredRowUpdate& row = rows[c.k - 1];
        EXPECT_EQ(row.DueDate.has_value(), c.due);
        EXPECT_EQ(row.ReceivedDate.has_value(), c.received);
        EXPECT_EQ(row.ReceivedCommission.has_value(), c.received);
        EXPECT_EQ(row.PassOnDate.has_value(), c.passOn);
        EXPECT_EQ(row.Amount.has_value(), c.amount);
        // With count 12 and nothing settled, every row writes its commission, its pass-on and each
        // producer's share.
        EXPECT_EQ(row.Commission, 10.0 * c.k);
        EXPECT_EQ(row.PassOn, double(c.k));
        EXPECT_EQ(row.ProducerPassOns[1], 2.0 * c.k);
        // The codes go to every row, and empty codes are written as empty text.
        EXPECT_EQ(row.ProducerCodes[0], "7");
        EXPECT_EQ(row.ProducerCodes[4], "");
    }
}

TEST(StoredRows, RewriteEmptiesAboveTheCountAndKeepsWhatWasSettled)
{
    struct Case {
        const char* what;
        double count;
        SettledRows settled;
        int k;
        std::optional<double> commission, passOn;
        bool passOnDate;
    } cases[] = {
        {"count 6: row 6 takes its share", 6, firstRows(0, 0), 6, 60, 6, false},
        {"count 6: row 7 carries nothing", 6, firstRows(0, 0), 7, 0, 0, true},
        {"received row keeps its commission", 6, firstRows(2, 0), 2, std::nullopt, 2, false},
        {"paid row keeps its pass-on and date", 6, firstRows(2, 1), 1, std::nullopt, std::nullopt, false},
        {"settled above the count keeps both", 6, firstRows(8, 8), 8, std::nullopt, std::nullopt, false},
        {"count 12 empties nothing", 12, firstRows(0, 0), 12, 120, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstalmentValues v = schedule();
        v.InstalmentReceivedDates[1] = Variant(QStringLiteral("05/04/2024"));
        v.InstalmentPassOnDates[0] = Variant(QStringLiteral("05/03/2016"));
        v.InstalmentPassOnDates[6] = Variant(kSettledInAdvanceDate);
        const StoredRowUpdate row = rewrittenRows(v, boxes(), c.count, c.settled)[c.k - 1];
        EXPECT_EQ(row.Commission, c.commission);
        EXPECT_EQ(row.PassOn, c.passOn);
        // Producer 3's share is 3 × k, so it follows the pass-on: 18 on row 6, 0 on row 7, and
        // nothing where the pass-on is kept.
        EXPECT_EQ(row.ProducerPassOns[2], c.passOn ? std::optional<double>(3.0 * *c.passOn) : std::nullopt);
        EXPECT_EQ(row.PassOnDate.has_value(), c.passOnDate);
        // Instalment 2's received date and commission are not rewritten once it counts as
        // received.
        if (c.k == 2) {
            EXPECT_FALSE(row.ReceivedDate || row.ReceivedCommission);
        }
    }
}

TEST(StoredRows, UpdateInPlaceKeepsSettledAmountsAndClearsAboveTheCount)
{
    struct Case {
        const char* what;
        double count;
        SettledRows settled;
        int k;
        bool commission, passOn;
        double commissionValue, passOnValue;
    } cases[] = {
        {"received 3: row 3 keeps VV1", 12, firstRows(3, 0), 3, false, true, 0, 3},
        {"received 3: row 4 gets VV1", 12, firstRows(3, 0), 4, true, true, 40, 4},
        {"paid 12: no pass-on anywhere", 12, firstRows(0, 12), 12, true, false, 120, 0},
        {"count 6: row 7 gets zeros", 6, firstRows(2, 0), 7, true, true, 0, 0},
        {"count 6: row 6 keeps its share", 6, firstRows(2, 0), 6, true, true, 60, 6},
        {"count 6, paid 8: row 7 keeps pass-on", 6, firstRows(0, 8), 7, true, false, 0, 0},
        // The rows' own dates tell which are settled, not their place.
        {"only row 2 received: row 1 gets VV1", 12,
         [] {
             SettledRows s;
             s.Received[1] = true;
             return s;
         }(),
         1, true, true, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstalmentValues v = schedule();
        const StoredRowUpdates rows = updatedInPlace(v, boxes(), c.count, c.settled);
        const StoredRowUpdate& row = rows[c.k - 1];
        EXPECT_EQ(row.Commission.has_value(), c.commission);
        EXPECT_EQ(row.PassOn.has_value(), c.passOn);
        EXPECT_EQ(row.ProducerPassOns[0].has_value(), c.passOn);
        if (c.commission) {
            EXPECT_EQ(*row.Commission, c.commissionValue);
        }
        if (c.passOn) {
            EXPECT_EQ(*row.PassOn, c.passOnValue);
        }
        // The due date and value of the panel are written before the row is cleared.
        ASSERT_TRUE(row.DueDate.has_value());
        EXPECT_EQ(row.DueDate->toString(), QStringLiteral("%1/03/2024").arg(c.k, 2, 10, QChar('0')));
        // None of the checked rows writes a received date or commission.
        EXPECT_FALSE(row.ReceivedDate || row.ReceivedCommission);
    }
}

TEST(StoredRows, UpdateInPlaceKeepsStoredDueDatesAndWritesPassOnDatesWithTheirAmounts)
{
    InstalmentValues v = schedule();
    // With due dates 1 and 2 emptied, those rows keep their stored dates.
    v.InstalmentDueDates[0] = Variant(QString());
    v.InstalmentDueDates[1] = Variant(QString());
    const SettledRows settled = firstRows(2, 1);
    // Instalment 1 is paid, so the owed 30 lands on instalment 2. Every later unpaid row gets
    // kSettledInAdvanceDate and 0, and updatedInPlace writes those dates with their amounts.
    settleAdvancePassOn(v, Variant(QStringLiteral("05/03/2016")), {30, 0, 0, 0, 0}, 30, settled.Paid, 12);
    const StoredRowUpdates rows = updatedInPlace(v, boxes(), 12, settled);
    // An empty due-date box keeps the stored date, on instalment 1 as well.
    EXPECT_FALSE(rows[0].DueDate.has_value());
    EXPECT_FALSE(rows[1].DueDate.has_value());
    EXPECT_FALSE(rows[0].PassOnDate.has_value());  // paid already: neither amount nor date
    ASSERT_TRUE(rows[1].PassOnDate.has_value());
    EXPECT_EQ(rows[1].PassOnDate->toString(), "05/03/2016");
    EXPECT_EQ(rows[1].PassOn, 30.0);
    ASSERT_TRUE(rows[2].PassOnDate.has_value());
    EXPECT_EQ(rows[2].PassOnDate->toString(), kSettledInAdvanceDate);
    EXPECT_EQ(rows[2].PassOn, 0.0);
}

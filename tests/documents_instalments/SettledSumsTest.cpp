/*
 * Tests three things: the reading of stored instalment rows by loadStoredInstalments into
 * InstalmentValues and PanelRows, the flags settledRowsOf gives each row, and the divisor helpers
 * of PanelDivisors. row builds an open instalment. settledRow fills both the received date DP1 and
 * the pass-on date DR1, so a test can clear one of them to leave that side open. The expected
 * values show that the loader starts its sums from zero on each call, reads at most twelve rows
 * and adds the stored amounts unrounded. The divisor tests expect a zero result to become 1E-08
 * and unreadable text to raise an error.
 */
#include "documents/instalments/PanelDivisors.h"
#include "documents/instalments/SettledSums.h"

#include "ErrorNumber.h"
#include "platform/runtime/EngineError.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace vorna;
using namespace vorna::documents::instalments;

namespace {

// An open row with only a due date and a value. Its dates are null, its received and paid amounts
// are zero, and its producer shares are three zeros followed by two nulls.
StoredInstalment row(Variant due, Variant value)
{
    StoredInstalment r;
    r.DV1 = due;
    r.VALOR = value;
    r.DP1 = r.DR1 = Variant::null();
    r.VP1 = r.VR1 = Variant(0.0);
    r.R = {Variant(0.0), Variant(0.0), Variant(0.0), Variant::null(), Variant::null()};
    return r;
}

// Both DP1 and DR1 are set, so the row counts as received and as paid, carrying the given amounts
// and producers' shares.
StoredInstalment settledRow(double received, double paid, std::array<double, 5> producers)
{
    StoredInstalment r = row(rt::DateSerial(2016, 1, 10), Variant(100.0));
    r.DP1 = rt::DateSerial(2016, 1, 12);
    r.VP1 = Variant(received);
    r.DR1 = Variant("11/11/1111");  // the placeholder of a pass-on settled in advance
    r.VR1 = Variant(paid);
    for (size_t j = 0; j < 5; ++j)
        r.R[j] = Variant(producers[j]);
    return r;
}

}  // namespace

TEST(SettledSums, DueDatesAndValuesOfTheRowsRead)
{
    std::vector<StoredInstalment> rows = {
        row(rt::DateSerial(2016, 1, 31), Variant(1000.0 / 3)),
        row(rt::DateSerial(2016, 2, 29), Variant(250.0)),
        row(Variant::null(), Variant::null()),  // no due date, no value
        row(Variant("05/04/2016"), Variant(0.0)),
    };
    InstalmentValues values;
    // Filled with "stale" so the test proves that all twelve entries are overwritten, including
    // those past the rows read.
    values.LoadedDueDates.fill(Variant("stale"));
    const PanelRows panel = loadStoredInstalments(rows, values);

    // Date values show as dd/mm/yyyy, and a date stored as text passes through unchanged. Missing
    // rows and null values become empty text. 1000/3 shows with a comma separator at full
    // precision.
    const char* dates[] = {"31/01/2016", "29/02/2016", "", "05/04/2016", "", "", "", "", "", "", "", ""};
    const char* texts[] = {"333,333333333333", "250", "", "0", "", "", "", "", "", "", "", ""};
    for (int k = 0; k < 12; ++k) {
        EXPECT_TRUE(values.LoadedDueDates[k].identical(Variant(QString::fromLatin1(dates[k])))) << k;
        EXPECT_EQ(panel[k].value, QString::fromLatin1(texts[k])) << k;
        // No loaded row sets any of the panel's flags.
        EXPECT_FALSE(panel[k].dueDate || panel[k].commissionPercent || panel[k].passOnPercent) << k;
        EXPECT_FALSE(panel[k].stripDueDateMask || panel[k].disableRow) << k;
    }
}

TEST(SettledSums, CurrentInstalmentNumberFollowsTheRowsRead)
{
    const struct {
        size_t rows;
        int16_t current;
    } cases[] = {{0, 1}, {1, 2}, {5, 6}, {11, 12}, {12, 12}, {13, 12}};
    for (const auto& c : cases) {
        // Every row is settled, so the received count equals the number of rows read.
        std::vector<StoredInstalment> rows(c.rows, settledRow(10, 5, {1, 1, 1, 1, 1}));
        InstalmentValues values;
        loadStoredInstalments(rows, values);
        EXPECT_EQ(values.CurrentInstalmentNumber, c.current) << c.rows;
        // A thirteenth row is never read.
        EXPECT_EQ(values.ReceivedInstalmentCount, int32_t(std::min<size_t>(c.rows, 12))) << c.rows;
    }
}

TEST(SettledSums, ReceivedAndPaidRowsAreSummed)
{
    // Row 1 is both received and paid, row 2 only received, row 3 open and row 4 only paid.
    // Received: 40 + 60 = 100 over rows 1 and 2. Paid: 30 + 15 = 45 over rows 1 and 4. Producer 1:
    // 10.5 + 11.25 = 21.75.
    std::vector<StoredInstalment> rows = {
        settledRow(40, 30, {10.5, 2, 3, 4, 5}), settledRow(60, 20, {11.25, 2, 3, 0, 0}),
        row(rt::DateSerial(2016, 3, 10), Variant(100.0)),  // open
    };
    rows[1].DR1 = Variant::null();  // commission received, pass-on still open
    rows[1].R[3] = Variant::null();
    rows.push_back(settledRow(0, 15, {11.25, 0, 0, 0, 0}));
    rows.back().DP1 = Variant::null();  // pass-on paid, commission still open
    // With producers 4 and 5 null on the paid row 4, their sums stay at row 1's 4 and 5, so a null
    // share adds nothing.
    rows.back().R[3] = rows.back().R[4] = Variant::null();

    InstalmentValues values;
    loadStoredInstalments(rows, values);
    EXPECT_DOUBLE_EQ(values.ReceivedCommissionSum, 100);
    EXPECT_EQ(values.ReceivedInstalmentCount, 2);
    EXPECT_DOUBLE_EQ(values.PaidPassOnSum, 45);
    EXPECT_EQ(values.PaidPassOnCount, 2);
    // Added as stored: rounding each row would give 10 + 11 = 21 for producer 1.
    const std::array<double, 5> producers = {21.75, 2, 3, 4, 5};
    for (size_t j = 0; j < 5; ++j)
        EXPECT_DOUBLE_EQ(values.PaidProducerPassOn[j], producers[j]) << j;
}

TEST(SettledSums, EveryCallStartsFromZero)
{
    InstalmentValues values;
    // The first call leaves non-zero counters in values, and the second call must clear them.
    loadStoredInstalments({settledRow(40, 30, {10, 10, 10, 0, 0})}, values);
    EXPECT_EQ(values.PaidPassOnCount, 1);

    loadStoredInstalments({row(rt::DateSerial(2016, 1, 1), Variant(5.0))}, values);
    EXPECT_EQ(values.ReceivedCommissionSum, 0);
    EXPECT_EQ(values.ReceivedInstalmentCount, 0);
    EXPECT_EQ(values.PaidPassOnSum, 0);
    EXPECT_EQ(values.PaidPassOnCount, 0);
    for (double paid : values.PaidProducerPassOn)
        EXPECT_EQ(paid, 0);

    // With no rows, the current instalment is 1 and every panel entry is empty text, not null.
    const PanelRows panel = loadStoredInstalments({}, values);
    EXPECT_EQ(values.CurrentInstalmentNumber, 1);
    for (int k = 0; k < 12; ++k) {
        EXPECT_TRUE(values.LoadedDueDates[k].identical(Variant(QString()))) << k;
        EXPECT_EQ(panel[k].value, QString()) << k;
    }
}

TEST(SettledSums, SettledRowWithoutAnAmountAddsNothing)
{
    StoredInstalment r = settledRow(40, 30, {10, 10, 10, 0, 0});
    // The row still counts as received, but its null amounts add nothing: the sums equal the
    // second row's alone.
    r.VP1 = r.VR1 = r.R[0] = Variant::null();
    InstalmentValues values;
    loadStoredInstalments({r, settledRow(40, 30, {10, 10, 10, 0, 0})}, values);
    EXPECT_EQ(values.ReceivedInstalmentCount, 2);
    EXPECT_DOUBLE_EQ(values.ReceivedCommissionSum, 40);
    EXPECT_DOUBLE_EQ(values.PaidPassOnSum, 30);
    EXPECT_DOUBLE_EQ(values.PaidProducerPassOn[0], 10);
}

TEST(SettledSums, EachRowSaysWhetherItIsSettled)
{
    // Row 1 is received only. Row 2 is open with no due date. Row 3 has empty text as DP1, so it
    // counts as paid but not received. All entries past these three rows are false.
    std::vector<StoredInstalment> rows = {settledRow(40, 30, {10, 10, 10, 0, 0}), row(Variant::null(), Variant(1.0)),
                                          settledRow(40, 30, {10, 10, 10, 0, 0})};
    rows[0].DR1 = Variant::null();
    rows[2].DP1 = Variant(QString());
    const SettledRows settled = settledRowsOf(rows);
    // Partly initialised arrays leave the other nine entries false.
    const bool received[12] = {true, false, false};
    const bool paid[12] = {false, false, true};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(settled.Received[k], received[k]) << k;
        EXPECT_EQ(settled.Paid[k], paid[k]) << k;
    }
}

TEST(PanelDivisors, ShareSumOfTheFirstThreeProducersRoundedFirst)
{
    // openingShareSum rounds each share to a whole number before adding, half to even: "2,5" gives
    // 2 and "3,5" gives 4. So 10,4 + 20,4 + 30,4 gives 60 rather than 61. A zero sum becomes
    // 1E-08, and a negative sum passes through. Empty text raises TypeMismatch, and 2147483647 + 1
    // raises Overflow.
    const struct {
        const char* p1;
        const char* p2;
        const char* p3;
        Variant sum;
        int error;
    } cases[] = {
        {"10,4", "20,4", "30,4", Variant(60), 0},
        {"2,5", "0", "0", Variant(2), 0},
        {"3,5", "0", "0", Variant(4), 0},
        {"0", "0", "0", Variant(1E-08), 0},
        {"10", "-10", "0", Variant(1E-08), 0},
        {"10", "-20", "0", Variant(-10), 0},
        {"10", "", "0", Variant(), err::TypeMismatch},
        {"2147483647", "1", "0", Variant(), err::Overflow},
    };
    for (const auto& c : cases) {
        const QString p1 = QString::fromLatin1(c.p1), p2 = QString::fromLatin1(c.p2), p3 = QString::fromLatin1(c.p3);
        // errorOf runs the call and yields the error number raised, 0 when none is. The sum is
        // only checked where no error is expected.
        EXPECT_EQ(errorOf([&] { openingShareSum(p1, p2, p3); }), c.error) << c.p1 << " " << c.p2;
        if (c.error == 0) {
            EXPECT_TRUE(openingShareSum(p1, p2, p3).identical(c.sum)) << c.p1 << " " << c.p2;
        }
    }
}

TEST(PanelDivisors, ShareSumOfAllFiveProducersAsWritten)
{
    // savedShareSum adds all five shares unrounded: 10,5 + 20,25 + 30,25 + 0 + 5 = 66. Empty text
    // and a single space read as zero, and a zero sum again becomes 1E-08.
    const struct {
        std::array<const char*, 5> shares;
        double sum;
        int error;
    } cases[] = {
        {{"10,5", "20,25", "30,25", "0", "5"}, 66, 0},
        {{"30", "10", "", " ", "0"}, 40, 0},
        {{"0", "0", "0", "0", "0"}, 1E-08, 0},
        {{"10", "-10", "0", "0", "0"}, 1E-08, 0},
        {{"10", "x", "0", "0", "0"}, 0, err::TypeMismatch},
        // Blank as every amount box reads blank: a tab is no blank.
        {{"30", "10", "\t", "0", "0"}, 0, err::TypeMismatch},
    };
    for (const auto& c : cases) {
        std::array<QString, 5> shares;
        for (int j = 0; j < 5; ++j)
            shares[j] = QString::fromLatin1(c.shares[j]);
        EXPECT_EQ(errorOf([&] { savedShareSum(shares); }), c.error) << c.shares[0] << " " << c.shares[1];
        if (c.error == 0) {
            EXPECT_DOUBLE_EQ(savedShareSum(shares), c.sum) << c.shares[0] << " " << c.shares[1];
        }
    }
}

TEST(PanelDivisors, ZeroCommissionPercentBecomesTheTinyDivisor)
{
    // Replacement text comes back only when the percentage reads as zero. Any other readable
    // percentage gives nullopt, and empty text raises TypeMismatch.
    EXPECT_EQ(nonZeroCommissionPercent("0"), QString("1E-08"));
    EXPECT_EQ(nonZeroCommissionPercent("0,00"), QString("1E-08"));
    EXPECT_EQ(nonZeroCommissionPercent("0,01"), std::nullopt);
    EXPECT_EQ(nonZeroCommissionPercent("1E-08"), std::nullopt);  // read back as written
    EXPECT_EQ(errorOf([] { nonZeroCommissionPercent(""); }), err::TypeMismatch);
}

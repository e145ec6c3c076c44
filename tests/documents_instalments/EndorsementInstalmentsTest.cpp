/*
 * Tests for the endorsement instalment code. prepareEndorsements turns a policy's payment form,
 * instalment count and percentages into per-row percentage columns, month dates and the work
 * area's amounts to spread. computeEndorsementShares then splits those amounts by the columns, and
 * endorsementRows reads the result back as rows. Each test builds its inputs with the policy or
 * endorsement helpers, runs one step on a fresh InstalmentValues, and compares decimal-comma
 * strings or dd/mm/yyyy dates. Failing calls are checked through errorOf and by showing the work
 * area unchanged.
 */
#include "documents/instalments/EndorsementInstalments.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/PremiumSplit.h"

#include "ErrorNumber.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace vorna;
using namespace vorna::documents::instalments;

namespace {

// Percentages 10, 5 and 0 sum to 15, and the producer amounts 100, 50 and 0 sum to the pass-on of
// 150, so a form that spreads evenly over n instalments gives each row 12/n and 15/n.
EndorsementPreparationInputs policy(const char* form, double count)
{
    EndorsementPreparationInputs in;
    in.StartDate = rt::DateSerial(2024, 1, 31);
    in.ProducerPercentages = {10, 5, 0};
    in.CommissionPercentageText = QStringLiteral("12");
    in.ToSpread.Commission = 1200;
    in.ToSpread.PassOn = 150;
    in.ToSpread.Producers = {100, 50, 0};
    in.PaymentForm = QString::fromUtf8(form);
    in.InstalmentCount = count;
    return in;
}

// An empty optional means the preparation leaves that box as it is; mapping it to "<kept>" lets
// one string field of the table hold both outcomes.
QString opt(const std::optional<QString>& s) { return s ? *s : QStringLiteral("<kept>"); }

}  // namespace

TEST(EndorsementInstalments, PercentageColumnsPerPaymentFormAndCount)
{
    struct Case {
        const char* form;
        double count;
        int k;
        const char* commission;
        const char* passOn;
    };
    // PARCELADA over 9 gives 12/9 and 15/9, written to 15 significant digits with a decimal comma.
    // ANTECIPADA puts all of 12 and 15 on row 1 and zeros after it, whatever the count. For OUTRA,
    // row 1 at count 0 and row 12 at count 13 stay untouched, while row 2 is zeroed at counts 0
    // and 1.
    const Case cases[] = {
        {"PARCELADA", 3, 1, "4", "5"},
        {"PARCELADA", 3, 3, "4", "5"},
        {"PARCELADA", 3, 4, "0", "0"},
        {"PARCELADA", 9, 2, "1,33333333333333", "1,66666666666667"},
        {"ANTECIPADA", 12, 1, "12", "15"},
        {"ANTECIPADA", 12, 2, "0", "0"},
        {"ANTECIPADA", 3, 12, "0", "0"},
        // The "+ 30dd" forms split by the rule of the form they extend.
        {"ANTECIPADA + 30dd", 3, 1, "12", "15"},
        {"ANTECIPADA + 30dd", 3, 3, "0", "0"},
        {"ANTECIPADA + 30dd", 3, 4, "0", "0"},
        {"PARCELADA + 30dd", 12, 12, "1", "1,25"},
        {"PARCELADA + 30dd", 4, 4, "3", "3,75"},
        {"PARCELADA + 30dd", 4, 5, "0", "0"},
        {"OUTRA", 0, 1, "<kept>", "<kept>"},
        {"OUTRA", 0, 2, "0", "0"},
        {"OUTRA", 1, 2, "0", "0"},
        {"OUTRA", 13, 12, "<kept>", "<kept>"},
    };
    for (const auto& c : cases) {
        InstalmentValues v;
        const auto prep = prepareEndorsements(policy(c.form, c.count), v);
        // k is 1-based while Columns is indexed from 0.
        const PanelRow& row = prep.Columns[c.k - 1];
        SCOPED_TRACE(std::string(c.form) + " count " + std::to_string(c.count) + " instalment " + std::to_string(c.k));
        EXPECT_EQ(opt(row.commissionPercent), QString::fromUtf8(c.commission));
        EXPECT_EQ(opt(row.passOnPercent), QString::fromUtf8(c.passOn));
        // The pass-on box is disabled only on row 1 of the ANTECIPADA forms; startsWith lets the
        // "+ 30dd" variant count too.
        EXPECT_EQ(row.disablePassOn, c.k == 1 && QString::fromUtf8(c.form).startsWith("ANTECIPADA"));
    }
}

TEST(EndorsementInstalments, ZeroPercentagesBecomeTheTinyDivisor)
{
    // ANTECIPADA keeps the whole percentage on row 1, so Columns[0] shows what a zero turns into.
    EndorsementPreparationInputs in = policy("ANTECIPADA", 12);
    in.CommissionPercentageText = QStringLiteral("0");
    in.ProducerPercentages = {0, 0, 0};
    InstalmentValues v;
    const auto prep = prepareEndorsements(in, v);
    // A zero commission and an all-zero producer list both come back as 1E-08, in the box text,
    // the parsed value and the share sum alike, and row 1 shows that text.
    EXPECT_EQ(prep.CommissionPercentageText, "1E-08");
    EXPECT_EQ(prep.CommissionPercentage, 1E-08);
    EXPECT_EQ(prep.ProducerShareSum, 1E-08);
    EXPECT_EQ(prep.Columns[0].commissionPercent, "1E-08");
    EXPECT_EQ(prep.Columns[0].passOnPercent, "1E-08");

    // A typed percentage stays as typed, in the box and in the column.
    in.CommissionPercentageText = QStringLiteral("12,50");
    const auto typed = prepareEndorsements(in, v);
    // Here the box text comes back empty, so the box is left alone, yet the comma is still parsed:
    // "12,50" reads as 12.5 while row 1 keeps the typed text.
    EXPECT_FALSE(typed.CommissionPercentageText);
    EXPECT_EQ(typed.CommissionPercentage, 12.5);
    EXPECT_EQ(typed.Columns[0].commissionPercent, "12,50");
}

TEST(EndorsementInstalments, PreparationFailuresChangeNothing)
{
    struct Case {
        const char* name;
        const char* form;
        double count;
        const char* percentage;
        int error;
    };
    // A count of 0 under PARCELADA fails with error 11, and a percentage that is not a number, or
    // blank, fails with error 13.
    const Case cases[] = {
        {"spread over no instalment", "PARCELADA", 0, "12", 11},
        {"percentage not a number", "ANTECIPADA", 12, "doze", 13},
        {"blank percentage", "ANTECIPADA", 12, "", 13},
    };
    for (const auto& c : cases) {
        EndorsementPreparationInputs in = policy(c.form, c.count);
        in.CommissionPercentageText = QString::fromUtf8(c.percentage);
        InstalmentValues v;
        // A marker value that must survive the failed call, showing the preparation raises before
        // it writes the work area.
        v.CommissionToSpread = 7;
        EXPECT_EQ(errorOf([&] { prepareEndorsements(in, v); }), c.error) << c.name;
        EXPECT_EQ(v.CommissionToSpread, 7) << c.name;
    }
}

TEST(EndorsementInstalments, MonthDatesChainAcrossMonthAndYearEnds)
{
    struct Case {
        int startMonth, startDay, k;
        const char* date;
        int year;
    };
    // From 31/01/2024 each month steps from the previous date, so the day sticks at 29 after
    // February: entry 1 is 29/02 and entry 11 is 29/12. From 15/06, entry 7 rolls into January
    // 2025.
    const Case cases[] = {
        {1, 31, 1, "29/02/2024", 2024},  {1, 31, 2, "29/03/2024", 2024}, {1, 31, 11, "29/12/2024", 2024},
        {6, 15, 1, "15/07/2024", 2024},  {6, 15, 6, "15/12/2024", 2024}, {6, 15, 7, "15/01/2025", 2025},
        {6, 15, 11, "15/05/2025", 2025},
    };
    for (const auto& c : cases) {
        EndorsementPreparationInputs in = policy("PARCELADA", 12);
        in.StartDate = rt::DateSerial(2024, c.startMonth, c.startDay);
        InstalmentValues v;
        const auto prep = prepareEndorsements(in, v);
        // MonthDates is read at k itself, from entry 1 on, so entry k lies k months after the
        // start.
        EXPECT_EQ(dueDateText(prep.MonthDates[c.k]), QString::fromUtf8(c.date)) << c.k;
        EXPECT_EQ(rt::Year(prep.MonthDates[c.k]), c.year) << c.k;
    }
}

TEST(EndorsementInstalments, WorkAreaTakesTheBoxesWhateverTheForm)
{
    // The amounts to spread are copied into the work area for every form, OUTRA included.
    for (const char* form : {"ANTECIPADA", "PARCELADA", "PARCELADA + 30dd", "OUTRA"}) {
        EndorsementPreparationInputs in = policy(form, 3);
        in.ToSpread.PassOn = 200;
        in.ToSpread.Producers = {100, 50, 0, 30, 20};
        InstalmentValues v;
        // Stale values sit in all five slots; the check below shows all five are overwritten by
        // the producer amounts.
        v.ProducerPassOnToSpread = {9, 9, 9, 9, 9};
        prepareEndorsements(in, v);
        EXPECT_EQ(v.CommissionToSpread, 1200) << form;
        EXPECT_EQ(v.PassOnToSpread, 200) << form;
        EXPECT_EQ(v.ProducerPassOnToSpread, in.ToSpread.Producers) << form;
    }
}

namespace {

// The columns of a "PARCELADA" policy of three instalments, commission 12 %
// and shares 15, as the preparation leaves them, read back as numbers.
EndorsementShareInputs endorsement(const char* form, double count)
{
    // The columns give each row a third of each total: 4 of 12 for commission and 5 of 15 for
    // pass-on, so every amount a row receives is its total over 3.
    EndorsementShareInputs in;
    in.StartDate = rt::DateSerial(2024, 2, 29);
    in.CommissionPercentage = 12;
    in.ProducerShareSum = 15;
    in.CommissionPercentages = {4, 4, 4};
    in.PassOnPercentages = {5, 5, 5};
    in.PaymentForm = QString::fromUtf8(form);
    in.InstalmentCount = count;
    return in;
}

// Five producers sharing a pass-on of 200.
constexpr std::array<double, 5> kProducerPassOns{100, 50, 0, 30, 20};

InstalmentValues workArea()
{
    InstalmentValues v;
    v.CommissionToSpread = 1200;
    v.PassOnToSpread = 200;
    v.ProducerPassOnToSpread = kProducerPassOns;
    // Due dates and amounts another document's schedule left in the window.
    v.InstalmentDueDates[1] = Variant("10/04/2024");
    v.InstalmentDueDates[3] = Variant("10/06/2024");
    // Row 4 starts with 9 for every producer, so a zero share there proves the split overwrites
    // these values.
    v.InstalmentProducerPassOns[3].fill(Variant(9.0));
    return v;
}

}  // namespace

TEST(EndorsementInstalments, SplitPerFormAndCount)
{
    struct Case {
        const char* form;
        double count;
        int k;
        double share;  // of every amount: the row's percentages over the totals
        bool due;
    };
    // PARCELADA 3, row 1: 1200/3 = 400 commission, 200/3 pass-on and 100/3 for producer 1. Rows
    // past the three columns get 0, and they keep a due date only while within the count: count 12
    // gives row 4 a date, count 1 leaves row 2 none. Counts 0 and 13 still split row 2. ANTECIPADA
    // pays nothing on row 2 though the column holds 4, whereas its "+ 30dd" form follows the
    // columns.
    const Case cases[] = {
        {"PARCELADA", 3, 1, 1.0 / 3, true},  {"PARCELADA", 3, 2, 1.0 / 3, true},
        {"PARCELADA", 3, 4, 0, false},       {"PARCELADA", 1, 2, 0, false},
        {"PARCELADA", 12, 4, 0, true},       {"PARCELADA", 0, 2, 1.0 / 3, true},
        {"PARCELADA", 13, 2, 1.0 / 3, true}, {"ANTECIPADA", 12, 1, 1.0 / 3, true},
        {"ANTECIPADA", 12, 2, 0, true},      {"ANTECIPADA + 30dd", 12, 2, 1.0 / 3, true},
    };
    for (const auto& c : cases) {
        InstalmentValues v = workArea();
        computeEndorsementShares(endorsement(c.form, c.count), v);
        // No policy cost is passed, and the third producer code is blank; every producer pass-on
        // must still be set.
        const auto rows = endorsementRows(v, std::nullopt, {"A", "B", "", "D", "E"});
        const InstalmentRow& r = rows[c.k - 1];
        SCOPED_TRACE(std::string(c.form) + " count " + std::to_string(c.count) + " instalment " + std::to_string(c.k));
        EXPECT_DOUBLE_EQ(r.Commission, c.share * 1200);
        EXPECT_DOUBLE_EQ(r.PassOn, c.share * 200);
        double producers = 0;
        for (int j = 0; j < 5; ++j) {
            ASSERT_TRUE(r.ProducerPassOns[j]) << "producer " << j + 1;
            EXPECT_DOUBLE_EQ(*r.ProducerPassOns[j], c.share * kProducerPassOns[j]) << "producer " << j + 1;
            producers += *r.ProducerPassOns[j];
        }
        // Every producer's part of the row's total is owed to someone.
        EXPECT_NEAR(r.PassOn, producers, 1e-9);
        EXPECT_EQ(r.DueDate.has_value(), c.due);
    }
}

TEST(EndorsementInstalments, RowsOfAnEndorsement)
{
    InstalmentValues v = workArea();
    // Pass-on dates and received commissions are filled beforehand, so the checks below show the
    // rows ignore them: received commission reads 0 and no pass-on date appears.
    v.InstalmentPassOnDates.fill(rt::DateSerial(2024, 1, 1));
    v.InstalmentReceivedCommissions.fill(Variant(3.0));
    computeEndorsementShares(endorsement("PARCELADA", 12), v);
    const auto rows = endorsementRows(v, 150.0, {"0012", "", "0034", "0056", ""});
    EXPECT_EQ(dueDateText(*rows[0].DueDate), "29/02/2024");
    // A policy cost of 150 yields a share of 30, and only on row 1.
    EXPECT_DOUBLE_EQ(*rows[0].PolicyCostShare, 30);
    for (int k = 0; k < 12; ++k) {
        const InstalmentRow& r = rows[k];
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(r.Number, k + 1);
        EXPECT_EQ(r.PolicyCostShare.has_value(), k == 0);
        EXPECT_EQ(r.ReceivedCommission, 0.0);
        EXPECT_FALSE(r.ReceivedDate);
        EXPECT_FALSE(r.PassOnDate);
        EXPECT_FALSE(r.Amount);
        EXPECT_FALSE(r.Flag);
        // The producer codes passed in are repeated on every row, blanks included.
        EXPECT_EQ(r.ProducerCodes[0], "0012");
        EXPECT_EQ(r.ProducerCodes[1], "");
        EXPECT_EQ(r.ProducerCodes[2], "0034");
        EXPECT_EQ(r.ProducerCodes[3], "0056");
        EXPECT_EQ(r.ProducerCodes[4], "");
        // The columns give rows 1 to 3 a third each.
        const double share = k < 3 ? 1.0 / 3 : 0;
        // Producers 4 and 5 hold 30 and 20, so rows 1 to 3 carry 10 and 20/3, and rows 4 to 12
        // carry zero.
        EXPECT_DOUBLE_EQ(*r.ProducerPassOns[3], share * 30);
        EXPECT_DOUBLE_EQ(*r.ProducerPassOns[4], share * 20);
    }
    // Without a policy cost no row gets a cost share, and an empty code list is accepted.
    EXPECT_FALSE(endorsementRows(v, std::nullopt, {})[0].PolicyCostShare);
}

TEST(EndorsementInstalments, DueDatesFollowTheEndorsementsOwnStart)
{
    struct Case {
        const char* form;
        double count;
        Variant start;
        std::vector<const char*> due;  // rows 1 to 12, "" for none
    };
    // Row 1 is the start date itself, unlike MonthDates, where entry 1 is a month on. From
    // 31/08/2024 the day drops to 30 in September and stays there, then drops to 28 in February
    // 2025 and stays there. Rows past the count have no date.
    const Case cases[] = {
        {"PARCELADA",
         3,
         rt::DateSerial(2024, 7, 15),
         {"15/07/2024", "15/08/2024", "15/09/2024", "", "", "", "", "", "", "", "", ""}},
        // A shortened month end stays shortened, as the recalculation chains it.
        {"ANTECIPADA",
         12,
         rt::DateSerial(2024, 8, 31),
         {"31/08/2024", "30/09/2024", "30/10/2024", "30/11/2024", "30/12/2024", "30/01/2025", "28/02/2025",
          "28/03/2025", "28/04/2025", "28/05/2025", "28/06/2025", "28/07/2025"}},
        {"PARCELADA + 30dd",
         1,
         rt::DateSerial(2024, 2, 29),
         {"29/02/2024", "", "", "", "", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " count " + std::to_string(c.count));
        InstalmentValues v = workArea();
        EndorsementShareInputs in = endorsement(c.form, c.count);
        in.StartDate = c.start;
        computeEndorsementShares(in, v);
        const auto rows = endorsementRows(v, std::nullopt, {});
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(rows[k].DueDate ? dueDateText(*rows[k].DueDate) : QString(), QString::fromLatin1(c.due[k]))
                << "row " << k + 1;
    }
}

TEST(EndorsementInstalments, ZeroDivisorRaisesAndChangesNothing)
{
    EndorsementShareInputs in = endorsement("PARCELADA", 3);
    // ProducerShareSum is the divisor of the pass-on columns, as 5 of 15 gave a third above. At 0
    // the call raises error 11, and row 1's due date and commission stay empty.
    in.ProducerShareSum = 0;
    InstalmentValues v = workArea();
    EXPECT_EQ(errorOf([&] { computeEndorsementShares(in, v); }), 11);
    EXPECT_TRUE(v.InstalmentDueDates[0].isEmpty());
    EXPECT_TRUE(v.InstalmentCommissions[0].isEmpty());
}

TEST(PremiumSplit, NetAndIofByTheFixedFactor)
{
    struct Case {
        double gross, net, iof;  // to the cent
    };
    // The net is the gross divided by 1.0738 and the Iof is the remainder. So 600 gives about
    // 558.76 and 41.24, and 1073.8 gives 1000 and 73.8. Negative premiums split the same way, and
    // 0 gives 0.
    const Case cases[] = {{600, 558.76, 41.24}, {1073.8, 1000, 73.8}, {-107.38, -100, -7.38}, {0, 0, 0}};
    for (const auto& c : cases) {
        const PremiumSplit s = splitImportedPremium(c.gross);
        EXPECT_NEAR(s.NetPremium, c.net, 0.005) << c.gross;
        EXPECT_NEAR(s.Iof, c.iof, 0.005) << c.gross;
        EXPECT_EQ(s.NetPremium + s.Iof, c.gross) << c.gross;  // unrounded: nothing lost
    }
    // Exact equality shows the net is the plain quotient, not rounded to the cent.
    EXPECT_EQ(splitImportedPremium(600).NetPremium, 600 / 1.0738);
}

/*
 * Exercises the recalculation of an instalment schedule: openInstalments, recalculateInstalments
 * on a window's values, and recalculateFromStoredRows on a writer's stored rows. The inputs helper
 * builds one document with gross premium 600, commission 800, pass-on 120 and producers 60, 40 and
 * 20. Each test runs that document under a payment form and count, then reads back the spread
 * totals, the twelve per-instalment entries of InstalmentValues and the returned PanelRows.
 * Commission and pass-on are divided by the open instalments after received or paid amounts are
 * subtracted. A count outside 1 to 12 raises Overflow and leaves the values as they were.
 */
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/Recalculation.h"

#include "ErrorNumber.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace vorna;
using namespace vorna::documents::instalments;

namespace {

// Fresh inputs are built on each call so that one case's edits never reach the next; only the form
// and count vary.
RecalculationInputs inputs(const char* form, int32_t count)
{
    RecalculationInputs in;
    in.paymentForm = QString::fromUtf8(form);
    in.count = count;
    in.grossPremium = 600;
    in.toSpread.Commission = 800;
    in.toSpread.PassOn = 120;
    in.toSpread.Producers = {60, 40, 20, 0, 0};
    return in;
}

double amount(const Variant& v) { return v.toDouble(); }

// Turns an unset optional panel field into the marker <kept>, so an expectation can tell a field
// the call leaves alone from one set to empty text.
QString opt(const std::optional<QString>& s) { return s ? *s : QStringLiteral("<kept>"); }

}  // namespace

TEST(Recalculation, OpenInstalmentsAreAtLeastOne)
{
    const struct {
        int32_t count, settled, open;
    } cases[] = {{6, 0, 6}, {6, 2, 4}, {6, 6, 1}, {2, 4, 1}, {12, 11, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(openInstalments(c.count, c.settled), c.open) << c.count << " " << c.settled;
}

TEST(Recalculation, CommissionOfTheOpenInstalments)
{
    struct Case {
        const char* form;
        int32_t count;
        int32_t received;
        double receivedSum;
        double first;   // entry 1 of the commissions
        double others;  // entries 2 to 12
    };
    // With nothing received, spread forms put 800/4 = 200 on every entry, even those above the
    // count, and advance forms put all 800 on entry 1 and 0 elsewhere. Once instalments are
    // received, every form gives (800 - received sum)/open: a count of 6 with 2 received gives
    // 600/4 = 150, and a count of 3 with 3 received gives 300/1.
    const Case cases[] = {
        {"PARCELADA", 4, 0, 0, 200, 200},    {"PARCELADA + 30dd", 4, 0, 0, 200, 200},
        {"ANTECIPADA", 4, 0, 0, 800, 0},     {"ANTECIPADA + 30dd", 4, 0, 0, 800, 0},
        {"ANTECIPADA", 6, 2, 200, 150, 150},                                      // (800 - 200) / 4, whatever the form
        {"PARCELADA", 6, 2, 200, 150, 150},  {"PARCELADA", 3, 3, 500, 300, 300},  // all received: the remainder on one
        {"PARCELADA", 2, 4, 200, 600, 600},                                       // count below the received ones
    };
    for (const auto& c : cases) {
        InstalmentValues values;
        values.ReceivedInstalmentCount = c.received;
        values.ReceivedCommissionSum = c.receivedSum;
        recalculateInstalments(inputs(c.form, c.count), values);
        // CommissionToSpread is the remainder over the open count under every form; the form
        // decides only how the entries are filled.
        EXPECT_DOUBLE_EQ(values.CommissionToSpread, (800 - c.receivedSum) / openInstalments(c.count, c.received))
            << c.form << " " << c.count;
        EXPECT_DOUBLE_EQ(amount(values.InstalmentCommissions[0]), c.first) << c.form << " " << c.count;
        for (int k = 1; k < 12; ++k)
            EXPECT_DOUBLE_EQ(amount(values.InstalmentCommissions[k]), c.others) << c.form << " " << k;
    }
}

TEST(Recalculation, PassOnSpreadOverTheOpenInstalmentsUnderEveryForm)
{
    // Pass-on, unlike commission, is spread over the open instalments under the advance form too.
    for (const char* form : {"ANTECIPADA", "PARCELADA"}) {
        InstalmentValues values;
        values.PaidPassOnCount = 2;
        values.PaidPassOnSum = 40;
        values.PaidProducerPassOn = {20, 10, 10, 0, 0};
        values.ReceivedInstalmentCount = 1;  // the producers go by the pass-on divisor
        recalculateInstalments(inputs(form, 4), values);
        EXPECT_DOUBLE_EQ(values.PassOnToSpread, 40) << form;  // (120 - 40) / 2
        // (60 - 20)/2, (40 - 10)/2 and (20 - 10)/2 over the two open pass-on instalments; dividing
        // by the open received count of 3 would give other figures.
        const std::array<double, 5> producers = {20, 15, 5, 0, 0};
        for (int k = 0; k < 12; ++k) {
            // All twelve entries get the amount, those above the count of 4 included.
            EXPECT_DOUBLE_EQ(amount(values.InstalmentPassOns[k]), 40) << form << " " << k;
            for (size_t j = 0; j < 5; ++j)
                EXPECT_DOUBLE_EQ(amount(values.InstalmentProducerPassOns[j][k]), producers[j]) << form << " " << j;
        }
    }
}

TEST(Recalculation, AnyOtherFormSpreadsThePreviousAmounts)
{
    // Lower case, empty and trailing-space labels all fall to Other. Under Other the totals and
    // the commission entries stay, and the pass-on and producer entries take the previous totals.
    for (const char* form : {"parcelada", "", "ANTECIPADA "}) {
        InstalmentValues values;
        values.CommissionToSpread = 11;
        values.PassOnToSpread = 22;
        values.ProducerPassOnToSpread = {1, 2, 3, 4, 5};
        values.InstalmentCommissions.fill(Variant(9.0));
        recalculateInstalments(inputs(form, 4), values);
        EXPECT_EQ(values.CommissionToSpread, 11) << form;
        EXPECT_DOUBLE_EQ(amount(values.InstalmentCommissions[0]), 9) << form;
        EXPECT_DOUBLE_EQ(amount(values.InstalmentPassOns[11]), 22) << form;
        EXPECT_DOUBLE_EQ(amount(values.InstalmentProducerPassOns[4][0]), 5) << form;
    }
    // In a fresh window nothing was computed before: zero.
    InstalmentValues fresh;
    // A fresh window's totals are 0, so the pass-on entry becomes 0, while the commission entries,
    // never written, stay empty Variants.
    recalculateInstalments(inputs("xyz", 4), fresh);
    EXPECT_DOUBLE_EQ(amount(fresh.InstalmentPassOns[0]), 0);
    EXPECT_TRUE(fresh.InstalmentCommissions[0].isEmpty());
}

TEST(Recalculation, PanelValuesAndDueDates)
{
    struct Case {
        bool split;
        int32_t count;
    };
    const std::array<QString, 12> chain = {"31/01/2016", "29/02/2016", "29/03/2016", "29/04/2016",
                                           "29/05/2016", "29/06/2016", "29/07/2016", "29/08/2016",
                                           "29/09/2016", "29/10/2016", "29/11/2016", "29/12/2016"};
    // Split and unsplit premiums at counts 4, 12 and 1 cover the value and date boxes both inside
    // and outside the count.
    for (const Case c : {Case{true, 4}, Case{false, 4}, Case{true, 12}, Case{false, 1}}) {
        InstalmentValues values;
        // Index 1 is Null rather than empty text, and it still falls back to the month chain.
        values.LoadedDueDates.fill(Variant(QString()));
        values.LoadedDueDates[0] = Variant("31/01/2016");
        values.LoadedDueDates[1] = Variant::null();
        values.LoadedDueDates[4] = Variant("30/05/2016");  // stored beyond a count of 4
        values.LoadedDueDates[11] = Variant("31/12/2016");
        RecalculationInputs in = inputs("PARCELADA", c.count);
        in.splitPremium = c.split;
        const PanelRows panel = recalculateInstalments(in, values);

        for (int k = 0; k < 12; ++k) {
            const PanelRow& row = panel[k];
            const bool within = k < c.count;
            EXPECT_TRUE(row.stripDueDateMask) << k;
            EXPECT_FALSE(row.disableRow || row.commissionPercent || row.passOnPercent) << k;
            // Only a split premium fills the value box, with 600/count written by numberText;
            // without the split the box is left alone. Rows above the count are emptied either
            // way.
            const QString value = c.split ? numberText(600.0 / c.count) : QStringLiteral("<kept>");
            EXPECT_EQ(opt(row.value), within ? value : "") << c.count << " " << k;
            // Dated as stored, or else along the month chain from instalment 1.
            const QString due = k == 0 ? "31/01/2016" : k == 4 ? "30/05/2016" : k == 11 ? "31/12/2016" : chain[k];
            // The chain runs from instalment 1 and ignores the stored 30/05. Starting from 31
            // January it gives 29 February and then stays on the 29th instead of going back to 31.
            EXPECT_EQ(opt(row.dueDate), within ? due : "") << c.count << " " << k;
            // Within the count, the date the panel shows is written to InstalmentDueDates; above
            // it, the entry mirrors the loaded one, Null included.
            if (within)
                EXPECT_EQ(rt::CStr(values.InstalmentDueDates[k]), due) << k;
            else
                EXPECT_TRUE(values.InstalmentDueDates[k].identical(values.LoadedDueDates[k])) << k;
        }
    }
}

TEST(Recalculation, ACountOutsideOneToTwelveChangesNothing)
{
    // Zero, 13 and -1 all raise Overflow before any field is written.
    for (int32_t count : {0, 13, -1}) {
        InstalmentValues values;
        values.CommissionToSpread = 3;
        EXPECT_EQ(errorOf([&] { recalculateInstalments(inputs("PARCELADA", count), values); }), err::Overflow);
        EXPECT_EQ(values.CommissionToSpread, 3);
        EXPECT_TRUE(values.InstalmentPassOns[0].isEmpty());
    }
}

TEST(Recalculation, ForAWriterTheRowsAsTheyStandAndNothingOfAnotherDocument)
{
    // Left by another document: amounts, a pass-on date, settled sums.
    InstalmentValues values;
    // These fields are what a previous document left in the shared values; the writer must replace
    // or clear them.
    values.SeriesDocumentNumber = 5;
    values.CommissionToSpread = 99;
    values.InstalmentPassOnDates.fill(Variant("11/11/1111"));
    values.InstalmentReceivedCommissions.fill(Variant(7.0));
    values.PaidPassOnSum = 500;
    values.PaidPassOnCount = 9;
    // The due dates the completion step captured stay.
    values.CapturedDueDates[0] = "10/03/2024";
    values.InstalmentDueDates[0] = Variant("10/03/2024");

    // One settled row and one open row. The expectations below subtract the settled row's 200, 30
    // and 15 from commission, pass-on and producer 1, leaving three instalments of the count of 4
    // open.
    StoredInstalment paid;
    paid.DV1 = Variant("10/01/2016");
    paid.DP1 = paid.DR1 = Variant("12/01/2016");
    paid.VP1 = Variant(200.0);
    paid.VR1 = Variant(30.0);
    paid.R = {Variant(15.0), Variant(10.0), Variant(5.0), Variant(0.0), Variant(0.0)};
    StoredInstalment open;
    open.DV1 = Variant("10/02/2016");
    // The 6 becomes the SeriesDocumentNumber, and the old 500 paid over 9 is replaced by what the
    // stored rows show: one paid pass-on.
    recalculateFromStoredRows(inputs("PARCELADA", 4), 6, {paid, open}, values);

    EXPECT_EQ(values.SeriesDocumentNumber, 6);
    EXPECT_EQ(values.PaidPassOnCount, 1);
    EXPECT_DOUBLE_EQ(amount(values.InstalmentCommissions[1]), (800 - 200) / 3.0);
    EXPECT_DOUBLE_EQ(amount(values.InstalmentPassOns[1]), (120 - 30) / 3.0);
    EXPECT_DOUBLE_EQ(amount(values.InstalmentProducerPassOns[0][1]), (60 - 15) / 3.0);
    for (int k = 0; k < 12; ++k) {
        // Pass-on dates and received commissions from the earlier document are cleared on all
        // twelve entries.
        EXPECT_TRUE(values.InstalmentPassOnDates[k].isEmpty()) << k;
        EXPECT_TRUE(values.InstalmentReceivedCommissions[k].isEmpty()) << k;
    }
    // The due dates captured on completion survive, while the loaded dates take the stored rows'
    // dates.
    EXPECT_EQ(values.InstalmentDueDates[0].toString(), "10/03/2024");
    EXPECT_EQ(values.CapturedDueDates[0], "10/03/2024");
    EXPECT_EQ(values.LoadedDueDates[1].toString(), "10/02/2016");

    // A count outside 1 to 12 changes nothing.
    const InstalmentValues before = values;
    // The count check comes first, so neither the new document number 7 nor the single row is
    // taken.
    EXPECT_EQ(errorOf([&] { recalculateFromStoredRows(inputs("PARCELADA", 0), 7, {open}, values); }), err::Overflow);
    EXPECT_EQ(values.SeriesDocumentNumber, 6);
    EXPECT_EQ(values.PaidPassOnCount, before.PaidPassOnCount);
}

/*
 * Checks fillScheduleFromLine, which builds a new schedule's twelve panel rows and due dates from
 * a line's commission percentages, and linePercentages, which gives the same percentage columns
 * alone. lineOfThree sets up one document: commission 10 %, line percentages 4, 3, 3 and then
 * Null, producer share sum 50, count 3. Each test changes a form, count, date or percentage, then
 * compares the PanelRows and the InstalmentValues the call writes. Pass-on percentages are the
 * line's commission percentages scaled by share sum over commission percent, for example 4 x 50 /
 * 10 = 20. Rows above the count are emptied, and a bad input raises before any field is written.
 */
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/ScheduleSeries.h"

#include "ErrorNumber.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace vorna;
using namespace vorna::documents::instalments;

namespace {

// Commission 10 %, line 4, 3, 3 and Null after, producers' share 50, count 3.
ScheduleInputs lineOfThree(const char* form)
{
    ScheduleInputs in;
    in.paymentForm = QString::fromUtf8(form);
    in.count = 3;
    in.startDate = Variant("31/01/2016");
    in.grossPremium = 1000;
    // The commission percent is text read by the number conventions, while the share sum is a
    // Variant.
    in.commissionPercent = "10";
    in.toSpread.Commission = 100;
    in.toSpread.PassOn = 50;
    in.toSpread.Producers = {20, 15, 10, 5, 0};
    in.producerShareSum = Variant(50);
    // Every entry starts Null so that only the first three carry percentages, and an even-split
    // case can blank them all.
    in.lineCommissions.fill(Variant::null());
    in.lineCommissions[0] = Variant(4.0);
    in.lineCommissions[1] = Variant(3.0);
    in.lineCommissions[2] = Variant(3.0);
    return in;
}

// <kept> marks a panel field the call leaves unset, as distinct from one set to empty text.
QString opt(const std::optional<QString>& s) { return s ? *s : QStringLiteral("<kept>"); }

}  // namespace

TEST(ScheduleSeries, PercentagesFromTheLineAndRowsAboveTheCountEmptied)
{
    InstalmentValues values;
    // PARCELADA divides the premium of 1000 into three values of 333,333333333333 and copies the
    // spread totals into the values unchanged.
    const PanelRows panel = fillScheduleFromLine(lineOfThree("PARCELADA"), values);
    const char* commissions[] = {"4", "3", "3"};
    const char* passOns[] = {"20", "15", "15"};
    for (int k = 0; k < 12; ++k) {
        const PanelRow& row = panel[k];
        const bool within = k < 3;
        EXPECT_EQ(opt(row.commissionPercent), within ? commissions[k] : "") << k;
        EXPECT_EQ(opt(row.passOnPercent), within ? passOns[k] : "") << k;
        EXPECT_EQ(opt(row.value), within ? "333,333333333333" : "") << k;
        // Rows above the count have their due-date mask stripped and are disabled; rows inside it
        // stay editable.
        EXPECT_EQ(row.stripDueDateMask, !within) << k;
        EXPECT_EQ(row.disableRow, !within) << k;
        EXPECT_FALSE(row.disableCommission || row.disablePassOn) << k;
    }
    EXPECT_EQ(values.CommissionToSpread, 100);
    EXPECT_EQ(values.PassOnToSpread, 50);
    EXPECT_EQ(values.ProducerPassOnToSpread, (std::array<double, 5>{20, 15, 10, 5, 0}));
}

TEST(ScheduleSeries, AdvanceFormsPutTheWholePercentagesOnTheFirstRow)
{
    // The writers empty rows 2 to 12 for "ANTECIPADA" themselves; for the form
    // extending it the panel does, or instalment 1 would carry 100 % and the
    // later ones their line percentages on top.
    const struct {
        const char* form;
        const char *commission2, *passOn2;
    } cases[] = {{"ANTECIPADA", "3", "15"}, {"ANTECIPADA + 30dd", "0", "0"}};
    for (const auto& c : cases) {
        InstalmentValues values;
        const PanelRows panel = fillScheduleFromLine(lineOfThree(c.form), values);
        EXPECT_EQ(opt(panel[0].commissionPercent), "10") << c.form;
        EXPECT_EQ(opt(panel[0].passOnPercent), "50") << c.form;
        for (int k = 1; k < 3; ++k) {
            EXPECT_EQ(opt(panel[k].commissionPercent), c.commission2) << c.form << " " << k;
            EXPECT_EQ(opt(panel[k].passOnPercent), c.passOn2) << c.form << " " << k;
        }
        EXPECT_EQ(opt(panel[3].commissionPercent), "") << c.form;  // above the count
        // Advance forms lock both percentage columns on every row, including those above the
        // count.
        for (const PanelRow& row : panel)
            EXPECT_TRUE(row.disableCommission && row.disablePassOn) << c.form;
        EXPECT_EQ(values.CommissionToSpread, 100) << c.form;
    }
}

TEST(ScheduleSeries, SpreadFormsSplitEvenlyWhenTheFirstFourPercentagesAreZero)
{
    struct Case {
        const char* form;
        Variant first4[4];
        const char* commission;  // of rows 1 to 3
        const char* passOn;
    };
    // When the first four line percentages are all 0 or Null under a spread form, the commission
    // percent is split evenly over the count: 9/3 = 3 and 60/3 = 20. Otherwise the rows take their
    // line values, here 0 and 0 x 60 / 9 = 0.
    const Case cases[] = {
        {"PARCELADA", {Variant(0.0), Variant::null(), Variant(0.0), Variant::null()}, "3", "20"},
        {"PARCELADA + 30dd", {Variant::null(), Variant::null(), Variant::null(), Variant::null()}, "3", "20"},
        // One of the four not 0: the line's schedule stays.
        {"PARCELADA", {Variant(0.0), Variant(0.0), Variant(0.0), Variant(1.0)}, "0", "0"},
        // Not a spread form: no even split.
        {"parcelada", {Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0)}, "0", "0"},
    };
    for (const auto& c : cases) {
        ScheduleInputs in = lineOfThree(c.form);
        in.commissionPercent = "9";
        in.producerShareSum = Variant(60);
        in.lineCommissions.fill(Variant::null());
        for (int k = 0; k < 4; ++k)
            in.lineCommissions[k] = c.first4[k];
        // A fifth percentage does not prevent the even split.
        in.lineCommissions[4] = Variant(5.0);  // a later percentage does not count
        InstalmentValues values;
        const PanelRows panel = fillScheduleFromLine(in, values);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(opt(panel[k].commissionPercent), c.commission) << c.form << " " << k;
            EXPECT_EQ(opt(panel[k].passOnPercent), c.passOn) << c.form << " " << k;
        }
    }
}

TEST(ScheduleSeries, DueDatesChainedFromTheStartDate)
{
    struct Case {
        const char* form;
        const char* start;
        int count;
        std::vector<const char*> dates;
    };
    // The chain keeps the start day and clamps to the month's end, so 31 January gives 29 February
    // and later months stay on the 29th. The +30dd forms begin a month after the start date, so
    // 15/03 gives 15/04 first and 31/12/2015 gives 31/01/2016. Twelve instalments from February
    // cross into January 2017.
    const Case cases[] = {
        {"PARCELADA", "31/01/2016", 4, {"31/01/2016", "29/02/2016", "29/03/2016", "29/04/2016"}},
        {"ANTECIPADA + 30dd", "15/03/2016", 2, {"15/04/2016", "15/05/2016"}},
        {"PARCELADA + 30dd", "31/12/2015", 3, {"31/01/2016", "29/02/2016", "29/03/2016"}},
        {"ANTECIPADA",
         "10/02/2016",
         12,
         {"10/02/2016", "10/03/2016", "10/04/2016", "10/05/2016", "10/06/2016", "10/07/2016", "10/08/2016",
          "10/09/2016", "10/10/2016", "10/11/2016", "10/12/2016", "10/01/2017"}},
        {"ANTECIPADA", "10/02/2016", 1, {"10/02/2016"}},
    };
    for (const auto& c : cases) {
        ScheduleInputs in = lineOfThree(c.form);
        in.startDate = Variant(QString::fromLatin1(c.start));
        in.count = c.count;
        InstalmentValues values;
        // The marker shows which loaded entries the call overwrites and which it leaves.
        values.LoadedDueDates.fill(Variant("kept"));
        const PanelRows panel = fillScheduleFromLine(in, values);
        for (int k = 0; k < 12; ++k) {
            const QString shown = k < c.count ? QString::fromLatin1(c.dates[k]) : QString();
            EXPECT_EQ(opt(panel[k].dueDate), shown) << c.form << " " << k;
            EXPECT_EQ(dueDateText(values.InstalmentDueDates[k]), shown) << c.form << " " << k;
            // Entries above the count keep what the chain held.
            if (k >= c.count) {
                EXPECT_TRUE(values.LoadedDueDates[k].identical(Variant("kept"))) << c.form << " " << k;
            }
        }
    }
}

TEST(ScheduleSeries, AnyOtherFormComputesNoDatesAndNoAmounts)
{
    // Under an unrecognised form no dates are chained and the totals stay; the empty start date
    // would raise under a recognised form.
    ScheduleInputs in = lineOfThree("parcelada");
    in.startDate = Variant("");  // not read under this form
    InstalmentValues values;
    values.LoadedDueDates.fill(Variant(QString()));
    values.LoadedDueDates[1] = Variant("05/05/2015");
    values.CommissionToSpread = 7;
    values.PassOnToSpread = 8;
    const PanelRows panel = fillScheduleFromLine(in, values);
    EXPECT_EQ(opt(panel[0].dueDate), "");            // the empty entry shown as it is
    EXPECT_EQ(opt(panel[1].dueDate), "05/05/2015");  // an entry within the count
    EXPECT_EQ(opt(panel[2].dueDate), "<kept>");      // blank entry: the box keeps its text
    EXPECT_EQ(opt(panel[3].dueDate), "");            // above the count
    EXPECT_EQ(values.CommissionToSpread, 7);
    EXPECT_EQ(values.PassOnToSpread, 8);
    // The line percentages are still taken under this form, and the commission column stays
    // enabled.
    EXPECT_EQ(opt(panel[0].commissionPercent), "4");
    EXPECT_FALSE(panel[0].disableCommission);
}

TEST(ScheduleSeries, TheTinyDivisorsAreReadAndWritten)
{
    ScheduleInputs in = lineOfThree("ANTECIPADA");
    // A percent and a share sum of 1E-08 are read in exponent form and written back the same way;
    // their ratio is 1, so line percentages pass through unchanged.
    in.commissionPercent = "1E-08";
    in.producerShareSum = Variant(1E-08);
    InstalmentValues values;
    const PanelRows panel = fillScheduleFromLine(in, values);
    EXPECT_EQ(opt(panel[0].commissionPercent), "1E-08");
    EXPECT_EQ(opt(panel[0].passOnPercent), "1E-08");
    EXPECT_EQ(opt(panel[1].passOnPercent), "3");  // 1E-08 x 3 / 1E-08
}

TEST(ScheduleSeries, ABadInputChangesNothing)
{
    struct Case {
        const char* what;
        std::function<void(ScheduleInputs&)> spoil;
        int error;
    };
    // Counts outside 1 to 12 raise Overflow. An empty percent and an unfilled date mask raise
    // TypeMismatch. A 0 percent, as the divisor of the share sum, raises DivisionByZero. A Null
    // share sum raises InvalidUseOfNull.
    const Case cases[] = {
        {"count 0", [](ScheduleInputs& in) { in.count = 0; }, err::Overflow},
        {"count 13", [](ScheduleInputs& in) { in.count = 13; }, err::Overflow},
        {"empty commission %", [](ScheduleInputs& in) { in.commissionPercent = ""; }, err::TypeMismatch},
        {"commission % of 0", [](ScheduleInputs& in) { in.commissionPercent = "0"; }, err::DivisionByZero},
        {"no start date", [](ScheduleInputs& in) { in.startDate = Variant("__/__/____"); }, err::TypeMismatch},
        {"Null share sum", [](ScheduleInputs& in) { in.producerShareSum = Variant::null(); }, err::InvalidUseOfNull},
    };
    for (const auto& c : cases) {
        ScheduleInputs in = lineOfThree("PARCELADA");
        c.spoil(in);
        InstalmentValues values;
        // These markers must survive the failing call, which shows the inputs are all checked
        // before anything is written.
        values.LoadedDueDates.fill(Variant("before"));
        values.CommissionToSpread = 7;
        EXPECT_EQ(errorOf([&] { fillScheduleFromLine(in, values); }), c.error) << c.what;
        EXPECT_TRUE(values.LoadedDueDates[0].identical(Variant("before"))) << c.what;
        EXPECT_TRUE(values.InstalmentDueDates[0].isEmpty()) << c.what;
        EXPECT_EQ(values.CommissionToSpread, 7) << c.what;
    }
}

// The percentages alone, for a finish that takes them without a panel: the
// very columns the panel is filled with, under every form and count, read
// without a start date or premium.
TEST(ScheduleSeries, ThePercentagesAloneAreThePanelsColumns)
{
    // Every form, with and without an even split and at counts 1, 3 and 12, so linePercentages
    // must agree with the panel in every branch.
    for (const char* form : {"PARCELADA", "ANTECIPADA", "PARCELADA + 30dd", "ANTECIPADA + 30dd", "parcelada"}) {
        for (const bool evenSplit : {false, true}) {
            for (const int count : {1, 3, 12}) {
                SCOPED_TRACE(std::string(form) + (evenSplit ? ", even split" : "") + ", count " +
                             std::to_string(count));
                ScheduleInputs in = lineOfThree(form);
                in.count = count;
                if (evenSplit)
                    in.lineCommissions.fill(Variant::null());
                InstalmentValues values;
                const PanelRows filled = fillScheduleFromLine(in, values);
                // The date and premium are spoilt after the fill; linePercentages raises nothing
                // on them, where fillScheduleFromLine would raise TypeMismatch for this date.
                in.startDate = Variant("__/__/____");
                in.grossPremium = 0;
                const PanelRows alone = linePercentages(in);
                for (int k = 0; k < 12; ++k) {
                    EXPECT_EQ(opt(alone[k].commissionPercent), opt(filled[k].commissionPercent)) << k;
                    EXPECT_EQ(opt(alone[k].passOnPercent), opt(filled[k].passOnPercent)) << k;
                    // It fills neither a due date nor a value, only the two percentage columns.
                    EXPECT_FALSE(alone[k].dueDate || alone[k].value) << k;
                }
            }
        }
    }
}

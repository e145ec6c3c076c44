/*
 * Tests the Variant value type and the conversion functions under Brazilian settings. CStr writes
 * numbers with a decimal comma and booleans as "Verdadeiro" and "Falso". CDbl, CLng, CInt, CCur,
 * CBool and CDate read texts back or raise 13 for a wrong type, 6 for an overflow and 94 for Null.
 * Dates are serials counted from 30/12/1899. The comparison table checks that ==, !=, <, <=, >=
 * and > agree for each pair, and that any comparison with Null is false.
 */
#include "ErrorNumber.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vorna::EngineError;
using vorna::Variant;
namespace rt = vorna::rt;

namespace {

// Takes day, month and year in that order, as Brazilian dates are written, and gives a date with
// no time part.
Variant day(int d, int m, int y) { return Variant::date(QDate(y, m, d)); }

}  // namespace

// ---- CStr ---------------------------------------------------------------------

struct TextCase {
    Variant value;
    const char* text;
};

// Numbers keep up to 15 significant digits, which hides the binary error in 0.1 + 0.2 and cuts 1/3
// to fifteen 3s. They switch to an exponent with a sign and two digits below 0.0001 or from 1e15
// on, so 0.00001 is "1E-05". Currency keeps four decimals. A date with no time shows only the day,
// and a time on 30/12/1899 shows only the time. A negative serial's fraction still counts forward,
// so -1.25 is 29/12/1899 at 06:00.
TEST(CStr, WritesValuesInBrazilianSettings)
{
    const TextCase cases[] = {
        {Variant(0.38), "0,38"},
        {Variant(1e-08), "1E-08"},
        {Variant(0.0001), "0,0001"},
        {Variant(0.00001), "1E-05"},
        {Variant(10.5), "10,5"},
        {Variant(-2.75), "-2,75"},
        {Variant(1234567.125), "1234567,125"},
        {Variant(0.1 + 0.2), "0,3"},
        {Variant(1.0 / 3.0), "0,333333333333333"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(1e15), "1E+15"},
        {Variant(-1.5e20), "-1,5E+20"},
        {Variant(0.0), "0"},
        {Variant(37.0368), "37,0368"},
        {Variant(42), "42"},
        {Variant::integer(-7), "-7"},
        {Variant::currency(12.34567), "12,3457"},
        {Variant(true), "Verdadeiro"},
        {Variant(false), "Falso"},
        {Variant("texto"), "texto"},
        {Variant(), ""},
        {day(5, 3, 2016), "05/03/2016"},
        {Variant::date(QDate(2016, 3, 5), QTime(14, 7, 9)), "05/03/2016 14:07:09"},
        {Variant::date(QDate(1899, 12, 30), QTime(8, 30)), "08:30:00"},
        {Variant::date(0.0), "00:00:00"},
        {Variant::date(-1.25), "29/12/1899 06:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::CStr(c.value), QString::fromUtf8(c.text)) << c.value;
}

// Null cannot become text, whereas Empty gives "".
TEST(CStr, NullIsInvalidUseOfNull)
{
    EXPECT_EQ(errorNumberOf([] { rt::CStr(Variant::null()); }), 94);
}

// ---- CDbl -----------------------------------------------------------------------

struct NumberCase {
    const char* text;
    double value;
};

// Texts may carry blanks, a leading "+", a missing whole or fractional part, an exponent, "R$ " or
// "$", parentheses for a negative, or a trailing minus ("10-" is -10). Points are thousands marks
// and the comma is the decimal mark.
TEST(CDbl, ReadsTextsInBrazilianSettings)
{
    const NumberCase cases[] = {
        {"1.234,5", 1234.5},
        {"1234,5", 1234.5},
        {"0,38", 0.38},
        {"  12 ", 12},
        {"-3,25", -3.25},
        {"+7", 7},
        {",5", 0.5},
        {"5,", 5},
        {"1.000.000", 1000000},
        {"1E-08", 1e-08},
        {"2,5E+3", 2500},
        {"R$ 1.234,56", 1234.56},
        {"$1.234,56", 1234.56},
        {"($1.234,56)", -1234.56},
        {"$0,00", 0},
        {"10-", -10},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(rt::CDbl(Variant(c.text)), c.value) << c.text;
}

// Each refused text raises 13 rather than giving 0, and a date text counts as no number either.
TEST(CDbl, RefusesTextsThatAreNotNumbers)
{
    for (const char* text :
         {"", "   ", "abc", "12abc", "1,2,3", "1.234.5,6,7", "12.5.", "--1", ",", "R$", "05/03/2016",
          // A point before anything but a group of three digits is no thousands mark.
          "150.50", "1.5", "1.2345", "12.34.567", "1.234.5", "$150.5"})
        EXPECT_EQ(errorNumberOf([&] { rt::CDbl(Variant(text)); }), 13) << text;
}

// True is -1, and a date gives its serial: 01/01/2000 is 36526 days after 30/12/1899.
TEST(CDbl, ConvertsOtherTypes)
{
    EXPECT_EQ(rt::CDbl(Variant()), 0.0);
    EXPECT_EQ(rt::CDbl(Variant(true)), -1.0);
    EXPECT_EQ(rt::CDbl(day(1, 1, 2000)), 36526.0);
    EXPECT_EQ(errorNumberOf([] { rt::CDbl(Variant::null()); }), 94);
}

// ---- CLng and CInt ------------------------------------------------------------------

struct RoundCase {
    Variant value;
    int32_t expected;
};

TEST(CLng, RoundsHalfToEven)
{
    const RoundCase cases[] = {
        {Variant(0.5), 0},
        {Variant(1.5), 2},
        {Variant(2.5), 2},
        {Variant(3.5), 4},
        {Variant(-0.5), 0},
        {Variant(-1.5), -2},
        {Variant(-2.5), -2},
        {Variant(2.4999), 2},
        {Variant(2.5001), 3},
        {Variant("2,5"), 2},
        {Variant("3,5"), 4},
        {Variant("1.234"), 1234},
        {Variant(" 00012 "), 12},
        {Variant(true), -1},
        {Variant(), 0},
        {Variant(2147483647.4), 2147483647},
        {Variant(-2147483648.0), std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::CLng(c.value), c.expected) << c.value;
}

// 2147483647.5 rounds to 2147483648 and -2147483648.6 rounds to -2147483649, each one past the
// range, so the range check applies to the rounded value. Texts that read as no number raise 13,
// even when empty.
TEST(CLng, RaisesOverflowAndTypeMismatch)
{
    EXPECT_EQ(errorNumberOf([] { rt::CLng(Variant(2147483647.5)); }), 6);
    EXPECT_EQ(errorNumberOf([] { rt::CLng(Variant(-2147483648.6)); }), 6);
    EXPECT_EQ(errorNumberOf([] { rt::CLng(Variant(1e300)); }), 6);
    EXPECT_EQ(errorNumberOf([] { rt::CLng(Variant("")); }), 13);
    EXPECT_EQ(errorNumberOf([] { rt::CLng(Variant("12a")); }), 13);
    EXPECT_EQ(errorNumberOf([] { rt::CLng(Variant::null()); }), 94);
}

// Same rounding as CLng, within -32768..32767: 32767.5 rounds up to the even 32768 and overflows,
// while -32768.5 rounds to the even -32768 and fits.
TEST(CInt, RoundsHalfToEvenWithinSixteenBits)
{
    EXPECT_EQ(rt::CInt(Variant(32767.4)), 32767);
    EXPECT_EQ(rt::CInt(Variant(-32768.5)), -32768);
    EXPECT_EQ(rt::CInt(Variant(6.5)), 6);
    EXPECT_EQ(rt::CInt(Variant(7.5)), 8);
    EXPECT_EQ(errorNumberOf([] { rt::CInt(Variant(32767.5)); }), 6);
    EXPECT_EQ(errorNumberOf([] { rt::CInt(Variant(40000)); }), 6);
    EXPECT_EQ(errorNumberOf([] { rt::CInt(Variant("x")); }), 13);
}

// Amounts keep four decimals: 1.23455 gives 1.2346, while the text "10,00005" gives 10. The result
// is typed Currency, and 1e16 lies beyond its range.
TEST(CCur, KeepsFourDecimalsAndRefusesHugeAmounts)
{
    EXPECT_EQ(rt::CCur(Variant(1.23455)).numberValue(), 1.2346);
    EXPECT_EQ(rt::CCur(Variant("10,00005")).numberValue(), 10.0);
    EXPECT_EQ(rt::CCur(Variant(1.0)).type(), Variant::Type::Currency);
    EXPECT_EQ(errorNumberOf([] { rt::CCur(Variant(1e16)); }), 6);
}

// ---- CBool and CDate --------------------------------------------------------------

TEST(CBool, ReadsNumbersAndWords)
{
    // Any nonzero number is true, fractions included. Words are read in Portuguese or English with
    // letter case ignored, and a numeric text goes by its number, so "2" is true. A text that is
    // neither, such as "S", raises 13.
    EXPECT_TRUE(rt::CBool(Variant(-1)));
    EXPECT_TRUE(rt::CBool(Variant(0.1)));
    EXPECT_FALSE(rt::CBool(Variant(0)));
    EXPECT_TRUE(rt::CBool(Variant("Verdadeiro")));
    EXPECT_FALSE(rt::CBool(Variant("falso")));
    EXPECT_TRUE(rt::CBool(Variant("True")));
    EXPECT_TRUE(rt::CBool(Variant("2")));
    EXPECT_EQ(errorNumberOf([] { rt::CBool(Variant("S")); }), 13);
}

// The day comes before the month, and "-" serves as a separator as well as "/". A two-digit year
// 99 becomes 1999, while 29 becomes 2029. A time alone falls on 30/12/1899, serial 0, and blanks
// around the text are dropped.
TEST(CDate, ReadsDayMonthYearTexts)
{
    struct Case {
        const char* text;
        QDateTime expected;
    } const cases[] = {
        {"05/03/2016", QDateTime(QDate(2016, 3, 5), QTime(0, 0))},
        {"5/3/2016", QDateTime(QDate(2016, 3, 5), QTime(0, 0))},
        {"29/02/2016", QDateTime(QDate(2016, 2, 29), QTime(0, 0))},
        {"31/12/99", QDateTime(QDate(1999, 12, 31), QTime(0, 0))},
        {"01/01/29", QDateTime(QDate(2029, 1, 1), QTime(0, 0))},
        {"05-03-2016", QDateTime(QDate(2016, 3, 5), QTime(0, 0))},
        {"05/03/2016 14:30", QDateTime(QDate(2016, 3, 5), QTime(14, 30))},
        {" 05/03/2016 14:30:15 ", QDateTime(QDate(2016, 3, 5), QTime(14, 30, 15))},
        {"14:30", QDateTime(QDate(1899, 12, 30), QTime(14, 30))},
    };
    // The type is checked too, since a plain number carrying the same serial would not be a date.
    for (const auto& c : cases) {
        const Variant d = rt::CDate(Variant(c.text));
        EXPECT_EQ(d.type(), Variant::Type::Date) << c.text;
        EXPECT_EQ(d.dateTimeValue(), c.expected) << c.text;
    }
}

// Each text raises 13: the day must exist in its month and year, and placeholders and hours past
// 23 are refused.
TEST(CDate, RefusesTextsThatNameNoDay)
{
    for (const char* text : {"31/02/2016", "29/02/2015", "00/05/2020", "31/04/2020", "13/13/2020", "__/__/____",
                             "05/03/20_6", "", "abc", "05/03/2016 25:00"})
        EXPECT_EQ(errorNumberOf([&] { rt::CDate(Variant(text)); }), 13) << text;
}

// A number's whole part is the day and its fraction the time, so 42430.75 is 01/03/2016 at 18:00.
// A serial far outside the calendar raises 6, not 13.
TEST(CDate, TakesNumbersAsSerials)
{
    EXPECT_EQ(rt::CDate(Variant(36526)).dateTimeValue(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_EQ(rt::CDate(Variant(42430.75)).dateTimeValue(), QDateTime(QDate(2016, 3, 1), QTime(18, 0)));
    EXPECT_EQ(errorNumberOf([] { rt::CDate(Variant(1e9)); }), 6);
}

// Dates before serial 0, taken at 06:00, come back unchanged. 29/12/1899 06:00 is -1.25 rather
// than -0.75, so the time adds to the size of the negative day instead of subtracting from it.
TEST(VariantDate, SerialsRoundTrip)
{
    for (const QDate& d : {QDate(1899, 12, 30), QDate(1900, 1, 1), QDate(1850, 6, 15), QDate(2016, 2, 29),
                           QDate(9999, 12, 31), QDate(100, 1, 1)}) {
        const Variant v = Variant::date(d, QTime(6, 0));
        EXPECT_EQ(v.dateTimeValue(), QDateTime(d, QTime(6, 0))) << d.toString().toStdString();
    }
    EXPECT_EQ(Variant::date(QDate(1899, 12, 29), QTime(6, 0)).numberValue(), -1.25);
}

// ---- comparisons --------------------------------------------------------------------

struct CompareCase {
    Variant a;
    Variant b;
    bool equal;
    bool unequal;
    bool less;
};

// A text that reads as no number sorts after any number, so 0 < "N" and "N" > 0. Empty acts as ""
// against a text and as 0 against a number, so it is below both "S" and 3.
TEST(VariantCompare, FollowsTheRuntimeRules)
{
    // The columns are a, b, a == b, a != b and a < b; the loop derives the other three operators
    // from these.
    const CompareCase cases[] = {
        // Empty: unequal to a letter, equal to "" and to 0.
        {Variant(), Variant("S"), false, true, true},
        {Variant(), Variant(""), true, false, false},
        {Variant(), Variant(0), true, false, false},
        {Variant(), Variant(0.0), true, false, false},
        {Variant(), Variant(), true, false, false},
        {Variant(), Variant(3), false, true, true},
        // Null: every comparison is false.
        {Variant::null(), Variant("S"), false, false, false},
        {Variant::null(), Variant::null(), false, false, false},
        {Variant(1), Variant::null(), false, false, false},
        {Variant::null(), Variant(), false, false, false},
        // Texts compare exactly, letter case included.
        {Variant("S"), Variant("S"), true, false, false},
        {Variant("s"), Variant("S"), false, true, false},
        {Variant("S "), Variant("S"), false, true, false},
        {Variant("ABC"), Variant("ABD"), false, true, true},
        // Numbers of any type compare as numbers.
        {Variant(23), Variant(23.0), true, false, false},
        {Variant::integer(23), Variant(23), true, false, false},
        {Variant::currency(1.5), Variant(1.5), true, false, false},
        {Variant(2), Variant(10), false, true, true},
        {Variant(true), Variant(-1), true, false, false},
        // A number against a text: the text's number when it reads as one.
        {Variant(23), Variant("23"), true, false, false},
        {Variant("23"), Variant(23), true, false, false},
        {Variant(2), Variant("10"), false, true, true},
        {Variant("10"), Variant(2), false, true, false},
        {Variant(1.5), Variant("1,5"), true, false, false},
        {Variant(0), Variant("N"), false, true, true},
        {Variant("N"), Variant(0), false, true, false},
        // Dates.
        {day(1, 1, 2016), day(1, 1, 2016), true, false, false},
        {day(31, 12, 2015), day(1, 1, 2016), false, true, true},
        {day(1, 1, 2016), Variant("01/01/2016"), true, false, false},
        {day(1, 1, 2000), Variant(36526), true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a << " = " << c.b;
        EXPECT_EQ(c.a != c.b, c.unequal) << c.a << " <> " << c.b;
        EXPECT_EQ(c.a < c.b, c.less) << c.a << " < " << c.b;
        // With neither side Null, <=, >= and > must follow from less and equal as a total order
        // would give. With a Null every comparison is false, so >= is not the negation of < there
        // and is checked on its own.
        if (!c.a.isNull() && !c.b.isNull()) {
            EXPECT_EQ(c.a >= c.b, !c.less) << c.a << " >= " << c.b;
            EXPECT_EQ(c.a <= c.b, c.less || c.equal) << c.a << " <= " << c.b;
            EXPECT_EQ(c.a > c.b, !c.less && !c.equal) << c.a << " > " << c.b;
        } else {
            EXPECT_FALSE(c.a <= c.b);
            EXPECT_FALSE(c.a >= c.b);
            EXPECT_FALSE(c.a > c.b);
        }
    }
}

// identical compares type as well as value, unlike ==: Variant(1) differs from both Variant(1.0)
// and Variant::integer(1). Null is identical to Null even though Null == Null is false.
TEST(VariantIdentical, DistinguishesTypesAndMatchesNulls)
{
    EXPECT_TRUE(Variant::null().identical(Variant::null()));
    EXPECT_TRUE(Variant().identical(Variant()));
    EXPECT_FALSE(Variant().identical(Variant("")));
    EXPECT_FALSE(Variant(1).identical(Variant(1.0)));
    EXPECT_FALSE(Variant(1).identical(Variant::integer(1)));
    EXPECT_TRUE(Variant("a").identical(Variant(QStringLiteral("a"))));
}

// Each value prints as its type name followed by the value in parentheses, with numbers and dates
// in Brazilian form and texts quoted; Null prints its name alone.
TEST(VariantPrint, ShowsTypeAndValue)
{
    std::ostringstream os;
    os << Variant(0.5) << ' ' << Variant("S") << ' ' << Variant::null() << ' ' << day(2, 1, 2020);
    EXPECT_EQ(os.str(), "Double(0,5) String(\"S\") Null Date(02/01/2020)");
}

// The error carries its number and a Portuguese message. The FAIL line is reached only if CLng
// returns instead of raising.
TEST(EngineError, CarriesNumberAndPortugueseText)
{
    try {
        rt::CLng(Variant("abc"));
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.text(), QStringLiteral("Tipos incompatíveis"));
    }
}

#include "ErrorNumber.h"
#include "platform/runtime/RegionalText.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <random>

using vorna::Variant;
namespace regional = vorna::regional;
namespace rt = vorna::rt;

namespace {

// A point read as a thousands mark where it cannot be one reads an amount a
// thousand times too large; such a text must be no number at all.
TEST(NumberReading, APointIsAThousandsMarkOnlyBetweenBrazilianGroups)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.234", 1234},
        {"12.345,6", 12345.6},
        {"123.456.789", 123456789},
        {"-1.500", -1500},
        {"R$ 1.234,56", 1234.56},
        {"($9.999.999.999,99)", -9999999999.99},
        {"0,500", 0.5},
        {"0.500", std::nullopt},
        {"-0.250", std::nullopt},
        {"R$ 0.125", std::nullopt},
        {"1234.567", std::nullopt},
        {"12345.678", std::nullopt},
        {"1234.567,5", std::nullopt},
        {"0.001.000", std::nullopt},
        {"01.234", std::nullopt},
        {"1.234.5678", std::nullopt},
        {"1.2345.678", std::nullopt},
        {".500", std::nullopt},
        {"150.50", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> read = regional::parseNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(read, c.value);
        EXPECT_EQ(rt::IsNumeric(Variant(c.text)), c.value.has_value());
    }
}

// The conversions built on the reading refuse such a text as they refuse any
// other that is no number; Val, which reads a point as the decimal mark,
// keeps doing so.
TEST(NumberReading, ConversionsRefuseATextWhosePointGroupsNoThousands)
{
    const Variant half("0.500");
    EXPECT_FALSE(rt::IsNumeric(half));
    EXPECT_EQ(errorNumberOf([&] { rt::CDbl(half); }), 13);
    EXPECT_EQ(errorNumberOf([&] { rt::CBool(half); }), 13);
    EXPECT_EQ(errorNumberOf([] { rt::CDate(Variant("0.001.000")); }), 13);
    EXPECT_EQ(rt::Format(half, QStringLiteral("#,##0.00")), "0.500");
    EXPECT_FALSE(Variant(500.0) == half);
    EXPECT_EQ(rt::Val(half), 0.5);
    EXPECT_EQ(rt::Format(Variant("1.500"), QStringLiteral("#,##0.00")), "1.500,00");
    EXPECT_TRUE(Variant(1500.0) == Variant("1.500"));
}

// Every way the program shows an amount reads back as that amount.
TEST(NumberReading, EveryShownAmountReadsBackAsItself)
{
    std::mt19937_64 random(51);
    std::uniform_int_distribution<long long> anyCents(-999999999999LL, 999999999999LL);
    std::uniform_int_distribution<long long> smallCents(-99999, 99999);
    const QString formats[] = {QStringLiteral("$#,##0.00;($#,##0.00)"), QStringLiteral("#,##0.00"),
                               QStringLiteral("Standard"), QStringLiteral("Currency"), QStringLiteral("Fixed")};
    for (int n = 0; n < 20000; ++n) {
        const long long cents = n == 0 ? 0 : n % 2 ? anyCents(random) : smallCents(random);
        const double amount = double(cents) / 100.0;
        for (const QString& format : formats) {
            const QString shown = rt::Format(Variant(amount), format);
            const std::optional<double> read = regional::parseNumber(shown);
            ASSERT_TRUE(read.has_value()) << shown.toStdString();
            ASSERT_EQ(*read, amount) << shown.toStdString();
        }
        const QString plain = rt::CStr(Variant(amount));
        ASSERT_EQ(regional::parseNumber(plain), amount) << plain.toStdString();
    }
}

// Digits in groups with points between them, where at least one point stands
// where no thousands mark can, are no number, whatever surrounds them.
TEST(NumberReading, PointsThatGroupNoThousandsMakeNoNumber)
{
    static const QRegularExpression brazilianGrouping(QStringLiteral("^[1-9][0-9]{0,2}(\\.[0-9]{3})+$"));
    std::mt19937_64 random(5151);
    std::uniform_int_distribution<int> groupCount(2, 4);
    std::uniform_int_distribution<int> groupSize(0, 5);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> dressing(0, 5);
    int tried = 0;
    while (tried < 20000) {
        QString digits;
        const int groups = groupCount(random);
        for (int g = 0; g < groups; ++g) {
            if (g > 0)
                digits += u'.';
            // Empty groups, groups of four or more and a first group starting
            // with "0" ("0.500") all come up.
            const int size = groupSize(random);
            for (int k = 0; k < size; ++k)
                digits += QChar(u'0' + digit(random));
        }
        if (brazilianGrouping.match(digits).hasMatch())
            continue;
        ++tried;
        QString text = digits;
        switch (dressing(random)) {
        case 1: text = u'-' + text; break;
        case 2: text = QStringLiteral("R$ ") + text; break;
        case 3: text += QStringLiteral(",5"); break;
        case 4: text = QStringLiteral("($") + text + QStringLiteral(",25)"); break;
        default: break;
        }
        ASSERT_FALSE(regional::parseNumber(text).has_value()) << text.toStdString();
    }
    for (const char* text : {"0.500", "-0.250", "R$ 0.125", "1234.567", "12345.678", "1234.567,5", "0.001.000"})
        EXPECT_FALSE(regional::parseNumber(QString::fromUtf8(text)).has_value()) << text;
}

}  // namespace

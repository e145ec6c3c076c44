#include "platform/runtime/StoredText.h"

#include <gtest/gtest.h>

namespace storedtext = vorna::storedtext;

namespace {

TEST(StoredText, ComposesAccentsAndDropsFormatCharacters)
{
    const struct {
        QString text;
        QString stored;
    } cases[] = {
        {QStringLiteral("Jose\u0301 Conceic\u0327a\u0303o"), QStringLiteral("Jos\u00e9 Concei\u00e7\u00e3o")},
        {QStringLiteral("\uFEFFSILVA\u200B JR\u00AD"), QStringLiteral("SILVA JR")},
        {QStringLiteral("\u200EA\u200FB\u202EC\u2060D"), QStringLiteral("ABCD")},
        // The format character goes first, so the accent it held apart joins.
        {QStringLiteral("e\u200B\u0301"), QStringLiteral("\u00e9")},
        // A character beyond the 16-bit range stays whole; a format one there goes.
        {QString::fromUcs4(U"A\U0001F600\U000E0041B", 4), QString::fromUcs4(U"A\U0001F600B", 3)},
        {QStringLiteral("q\u0301"), QStringLiteral("q\u0301")},  // no composed form: kept as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedtext::composedWithoutFormatCharacters(c.text), c.stored) << c.text.toStdString();
}

}  // namespace

/*
 * Works out the divisors the panel's percentage columns use, putting kNonZeroDivisor in place of a
 * zero sum or percentage so later divisions have something nonzero to divide by.
 */
#include "documents/instalments/PanelDivisors.h"

#include "documents/instalments/NumberConventions.h"
#include "platform/runtime/EngineError.h"
#include "platform/runtime/RegionalText.h"

#include <cstdint>

namespace vorna::documents::instalments {

Variant openingShareSum(const QString& producer1, const QString& producer2, const QString& producer3)
{
    // The sum is held in 64 bits and checked after each addend, so INT32_MAX plus 1 raises
    // Overflow instead of wrapping.
    int64_t sum = 0;
    for (const QString* text : {&producer1, &producer2, &producer3}) {
        sum += wholeOf(*text);
        if (sum < INT32_MIN || sum > INT32_MAX)
            regional::raise(err::Overflow);
    }
    // Only an exact zero is replaced; a negative sum is returned as it is.
    if (sum == 0)
        return Variant(kNonZeroDivisor);
    return Variant(int32_t(sum));
}

double savedShareSum(const std::array<QString, 5>& producers)
{
    double sum = 0.0;
    for (const QString& text : producers)
        if (!isBlank(text))
            sum += numberOf(text);
    return sum == 0.0 ? kNonZeroDivisor : sum;
}

std::optional<QString> nonZeroCommissionPercent(const QString& text)
{
    if (numberOf(text) == 0.0)
        return numberText(kNonZeroDivisor);
    return std::nullopt;
}

}  // namespace vorna::documents::instalments

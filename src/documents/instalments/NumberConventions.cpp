/*
 * Reads box texts and stored variants through the runtime's conversions and writes numbers and
 * dates back as text. A reading that fails surfaces as the EngineError the runtime raises, and the
 * count check raises one of its own.
 */
#include "documents/instalments/NumberConventions.h"

#include "platform/runtime/EngineError.h"
#include "platform/runtime/RegionalText.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents::instalments {

double numberOf(const QString& text) { return rt::CDbl(Variant(text)); }

bool readsAsNumber(const QString& text)
{
    try {
        // The value is thrown away; only whether CDbl raises matters, so this test and numberOf
        // never disagree.
        numberOf(text);
        return true;
    } catch (const EngineError&) {
        return false;
    }
}

int32_t wholeOf(const QString& text) { return rt::CLng(Variant(text)); }

int32_t instalmentCount(const QString& text) { return instalmentCount(wholeOf(text)); }

int32_t instalmentCount(int32_t count)
{
    // Both ends are inclusive: 0 and 13 raise Overflow, while 1 and 12 are returned unchanged.
    if (count < 1 || count > 12)
        regional::raise(err::Overflow);
    return count;
}

bool isBlank(const QString& text) { return rt::Trim(text).isEmpty(); }

// Null and Empty become 0 without reaching CDbl; any other variant goes through CDbl and may
// raise.
double storedAmount(const Variant& value) { return value.isNull() || value.isEmpty() ? 0.0 : rt::CDbl(value); }

QString numberText(double value) { return rt::CStr(Variant(value)); }

QString numberText(const Variant& value) { return rt::CStr(value); }

QString dueDateText(const Variant& value) { return rt::Format(value, QStringLiteral("DD/MM/YYYY")); }

}  // namespace vorna::documents::instalments

/*
 * Drops Cf characters from a text walked as UTF-32 code points, then rebuilds and composes the
 * rest.
 */
#include "platform/runtime/StoredText.h"

#include <string>

namespace vorna::storedtext {

bool isFormatCharacter(char32_t character) { return QChar::category(character) == QChar::Other_Format; }

QString composedWithoutFormatCharacters(const QString& text)
{
    std::u32string kept;
    kept.reserve(text.size());
    // Code points, not UTF-16 units, so a surrogate pair is tested as one character.
    for (const char32_t character : QStringView(text).toUcs4())
        if (!isFormatCharacter(character))
            kept += character;
    return QString::fromUcs4(kept.data(), static_cast<qsizetype>(kept.size())).normalized(QString::NormalizationForm_C);
}

}  // namespace vorna::storedtext

#include "platform/runtime/StoredText.h"

namespace vorna::storedtext {

bool isFormatCharacter(char32_t character) { return QChar::category(character) == QChar::Other_Format; }

QString composedWithoutFormatCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const bool pair = ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t character = pair ? QChar::surrogateToUcs4(ch, text.at(i + 1)) : ch.unicode();
        if (!isFormatCharacter(character))
            kept += pair ? text.mid(i, 2) : QString(ch);
        i += pair ? 1 : 0;
    }
    return kept.normalized(QString::NormalizationForm_C);
}

}  // namespace vorna::storedtext

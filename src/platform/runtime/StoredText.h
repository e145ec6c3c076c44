#pragma once
#include <QString>

// The one form a text is kept and compared in, whatever program it was copied
// from: letters composed with their accents (NFC), so "é" is one character
// however it came, and no invisible format characters (zero-width space,
// byte-order mark, soft hyphen, direction marks, joiners), which no one can
// see in a box or on paper but a search or a column width would count.
namespace vorna::storedtext {

// A character of the Unicode category "format" (Cf).
bool isFormatCharacter(char32_t character);

// The text without format characters, composed. Format characters go first,
// so an accent they separated from its letter composes with it.
QString composedWithoutFormatCharacters(const QString& text);

}  // namespace vorna::storedtext

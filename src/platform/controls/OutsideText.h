#pragma once
#include <QString>

class QWidget;

// Text that reaches a box from outside the keyboard: a paste (Ctrl+V,
// Shift+Insert or the box's menu), the middle click's selection, a drop, an
// input method's commit. Every box takes it by the rules it applies to typing,
// so no route brings in what typing could not, and in the one form a text is
// stored in (StoredText.h), so a name copied from another program is kept as
// the same name typed.
namespace vorna::ui {

// A text's length as a field counts it: a character beyond the 16-bit range
// is one, though a QString holds it in two units.
qsizetype characterCount(const QString& text);

// The longest start of `text` of at most `limit` characters that ends between
// whole characters: a surrogate pair, a letter with its combining accents, an
// emoji with its modifiers are kept whole or left out whole.
QString cutToWhole(const QString& text, qsizetype limit);

// What a box keeps of an outside text: no character below the blank (nor
// DEL) and no format character, accents composed with their letters; a
// one-line box takes only the text before its first line break or tab, a
// multi-line box keeps its line breaks as "\n".
QString cleanedOutsideText(const QString& text, bool oneLine);

// Whether a text begins with a combining mark (an accent after its letter).
bool beginsWithAccent(const QString& text);

// Where a piece put in after `before` joins it: an accent at the start of the
// piece composes with the letter before it, as the letter typed whole would
// be. Returns the position in `before` from which `joined` replaces the rest
// of it; `before.size()` and the piece itself when nothing joins.
qsizetype joinWithBefore(const QString& before, const QString& piece, QString& joined);

// Runs the box's KeyPress handlers over an outside text as over typing: first
// the Ctrl+V code (22) when `askPasteKey` (a box that refuses Ctrl+V refuses
// every paste, with its beep), then each character, which a handler may drop
// or replace. False when the paste is refused as a whole.
bool passKeyPressHandlers(QWidget* box, QString& text, bool askPasteKey);

// The desktop's primary selection, which the middle click pastes. A platform
// without one (the offscreen one of the tests) keeps a selection of the
// program's own, set here.
QString primarySelection();
void setPrimarySelection(const QString& text);

}  // namespace vorna::ui

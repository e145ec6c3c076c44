/*
 * Filters every way text enters a several-line box: typed keys, input method commits, pastes and
 * drops all pass through cleanedOutsideText, and an accent at their start is joined to the letter
 * before it by insertJoined. A paste also passes the KeyPress handlers, which are asked about
 * Ctrl+V only when the key pressed was not Ctrl+V itself.
 */
#include "platform/controls/TextArea.h"

#include "platform/controls/ControlEvents.h"
#include "platform/controls/OutsideText.h"
#include "platform/runtime/StoredText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace vorna::ui {

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent) {}

void TextArea::keyPressEvent(QKeyEvent* event)
{
    // Only Ctrl+V has been through the KeyPress handlers; Shift+Insert and the
    // other paste keys ask them as Ctrl+V would.
    pasteKeyPassed_ = event->matches(QKeySequence::Paste) && ControlEvents::keyAsciiOf(*event) == 22;
    const QString typed = event->text();
    const char32_t first = QStringView(typed).toUcs4().value(0);
    // Only a printable or format character typed without Ctrl into a writable box counts as
    // typing.
    const bool types = !typed.isEmpty() && (QChar::isPrint(first) || storedtext::isFormatCharacter(first)) &&
                       !(event->modifiers() & Qt::ControlModifier) && !isReadOnly();
    if (types) {
        const QString kept = cleanedOutsideText(typed, true);
        // Handled here only when cleaning changed the text or it begins with an accent; any other
        // key goes to the base unchanged.
        if (kept != typed || beginsWithAccent(kept)) {
            event->accept();
            if (!kept.isEmpty())
                insertJoined(kept);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
    pasteKeyPassed_ = false;
}

void TextArea::inputMethodEvent(QInputMethodEvent* event)
{
    // The desktop's input method leaves a read-only box alone, but its base
    // would still insert a commit sent to it some other way.
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    const QString committed = event->commitString();
    const QString kept = cleanedOutsideText(committed, false);
    // Taken before the base inserts, to find the committed text afterwards.
    const int start = textCursor().selectionStart();
    if (kept == committed) {
        QPlainTextEdit::inputMethodEvent(event);
    } else {
        // The same composing state and attributes, with only the commit replaced by its cleaned
        // text.
        QInputMethodEvent cleaned(event->preeditString(), event->attributes());
        cleaned.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cleaned);
    }
    // The box ends its own composing first; an accent committed alone then
    // joins the letter before it.
    if (!beginsWithAccent(kept) || event->replacementLength() != 0)
        return;
    QTextCursor committedText = textCursor();
    committedText.setPosition(start);
    committedText.setPosition(start + static_cast<int>(kept.size()), QTextCursor::KeepAnchor);
    // Joins only when the commit landed where the cursor was.
    if (committedText.selectedText() != kept)
        return;
    setTextCursor(committedText);
    insertJoined(kept);
}

// Any text is accepted here; the cleaning happens when it is inserted.
bool TextArea::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TextArea::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source->hasText())
        return;
    QString text = cleanedOutsideText(source->text(), false);
    // Nothing is inserted when the KeyPress handlers refuse the text.
    if (!passKeyPressHandlers(this, text, !pasteKeyPassed_))
        return;
    insertJoined(text);
    ensureCursorVisible();
}

void TextArea::insertJoined(const QString& text)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int stop = cursor.selectionEnd();
    const QTextBlock block = document()->findBlock(start);
    QString joined;
    // The position within the block plus the block's start: with a block at 10 and the cursor at
    // 14, an accent joining the letter before can start the replacement at 13.
    const auto from =
        static_cast<int>(joinWithBefore(block.text().left(start - block.position()), text, joined) + block.position());
    cursor.setPosition(from);
    cursor.setPosition(stop, QTextCursor::KeepAnchor);
    cursor.insertText(joined);
    setTextCursor(cursor);
}

}  // namespace vorna::ui

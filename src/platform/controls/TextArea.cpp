#include "platform/controls/TextArea.h"

#include "platform/controls/OutsideText.h"

#include <QKeyEvent>
#include <QMimeData>

namespace vorna::ui {

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent) {}

void TextArea::keyPressEvent(QKeyEvent* event)
{
    pasteKeyPassed_ = event->matches(QKeySequence::Paste);
    QPlainTextEdit::keyPressEvent(event);
    pasteKeyPassed_ = false;
}

bool TextArea::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TextArea::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source->hasText())
        return;
    QString text = cleanedOutsideText(source->text(), false);
    if (!passKeyPressHandlers(this, text, !pasteKeyPassed_))
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

}  // namespace vorna::ui

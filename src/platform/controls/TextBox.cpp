#include "platform/controls/TextBox.h"

#include "platform/controls/ControlEvents.h"
#include "platform/controls/OutsideText.h"
#include "platform/runtime/StoredText.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProxyStyle>

namespace vorna::ui {

namespace {

// Qt takes the password character from the style, so each character gets a
// style of its own, shared by every box that shows it and kept for the life of
// the program (a box may be destroyed after its style otherwise).
class PasswordCharStyle final : public QProxyStyle {
public:
    explicit PasswordCharStyle(QChar ch) : ch_(ch) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return ch_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar ch_;
};

QStyle* styleFor(QChar ch)
{
    static QHash<char16_t, QStyle*> styles;
    QStyle*& style = styles[ch.unicode()];
    if (!style)
        style = new PasswordCharStyle(ch);
    return style;
}

}  // namespace

void setPasswordChar(QLineEdit* box, QChar ch)
{
    if (ch.isNull()) {
        box->setEchoMode(QLineEdit::Normal);
        return;
    }
    box->setStyle(styleFor(ch));
    box->setEchoMode(QLineEdit::Password);
}

bool showsAsSet(const QLineEdit& box, const QString& text)
{
    return box.text() == text && box.cursorPosition() == text.size() && !box.hasSelectedText() &&
           !box.isUndoAvailable() && !box.isRedoAvailable();
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::emitChange);
}

void TextBox::setMaxLength(int length) { typedLimit_ = length > 0 ? length : 32767; }

void TextBox::setText(const QString& text)
{
    if (inputMask().isEmpty() && showsAsSet(*this, text.left(QLineEdit::maxLength())))
        return;
    QLineEdit::setText(text);
}

int TextBox::room() const
{
    return typedLimit() - static_cast<int>(characterCount(text())) + static_cast<int>(characterCount(selectedText()));
}

void TextBox::insertOutsideText(const QString& outside, bool askPasteKey)
{
    if (!takesOutsideText())
        return;
    QString text = cleanedOutsideText(outside, true);
    if (text.isEmpty() && !hasSelectedText())
        return;
    if (!passKeyPressHandlers(this, text, askPasteKey))
        return;
    text = cutToWhole(text, std::max(room(), 0));
    if (text.isEmpty() && !hasSelectedText())
        return;
    insertJoined(text);
}

void TextBox::insertJoined(const QString& text)
{
    if (!inputMask().isEmpty()) {
        insert(text);
        return;
    }
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int stop = hasSelectedText() ? selectionEnd() : start;
    QString joined;
    const auto from = static_cast<int>(joinWithBefore(QLineEdit::text().left(start), text, joined));
    if (from != start)
        setSelection(from, stop - from);
    insert(joined);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Only Ctrl+V has been through the KeyPress handlers; Shift+Insert
        // and the other paste keys ask them as Ctrl+V would.
        insertOutsideText(QGuiApplication::clipboard()->text(), ControlEvents::keyAsciiOf(*event) != 22);
        return;
    }
    const QString typed = event->text();
    const char32_t first = QStringView(typed).toUcs4().value(0);
    const bool types = !typed.isEmpty() && (QChar::isPrint(first) || storedtext::isFormatCharacter(first)) &&
                       !(event->modifiers() & Qt::ControlModifier);
    if (types && inputMask().isEmpty() && !isReadOnly()) {
        // A format character typed is dropped, an accent typed after its
        // letter composes with it: the box holds what a paste would.
        const QString kept = cleanedOutsideText(typed, true);
        QString joined;
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        if (kept != typed || joinWithBefore(QLineEdit::text().left(start), kept, joined) != start) {
            event->accept();
            if (!kept.isEmpty() && characterCount(kept) <= room())
                insertJoined(kept);
            return;
        }
    }
    if (types && characterCount(typed) > room()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // The desktop's input method leaves a read-only box alone, but its base
    // would still insert a commit sent to it some other way.
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    const QString committed = event->commitString();
    const QString kept = cutToWhole(cleanedOutsideText(committed, true), std::max(room(), 0));
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    if (kept != committed) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&cut);
    } else {
        QLineEdit::inputMethodEvent(event);
    }
    // The line edit ends its own composing first; an accent committed alone
    // then joins the letter before it.
    if (!beginsWithAccent(kept) || event->replacementLength() != 0 || !inputMask().isEmpty() ||
        QLineEdit::text().mid(start, kept.size()) != kept)
        return;
    setSelection(start, static_cast<int>(kept.size()));
    insertJoined(kept);
}

// The line edit's own menu, whose paste goes the way of Ctrl+V.
void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    // The paste is known by what it does, the line edit's paste slot however
    // Qt connects it, not by its caption, which a translation changes.
    for (QAction* action : menu->actions()) {
        if (!disconnect(action, &QAction::triggered, this, &QLineEdit::paste) &&
            !disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            continue;
        connect(action, &QAction::triggered, this,
                [this] { insertOutsideText(QGuiApplication::clipboard()->text(), true); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The middle click pastes the desktop's selection, as Ctrl+V the clipboard.
void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::MiddleButton) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    if (!takesOutsideText())
        return;
    deselect();
    insertOutsideText(primarySelection(), true);
}

// A box that takes no text now (an amount showing its format) is no place
// to drop any.
void TextBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (!takesOutsideText()) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

// Text dragged within the box only moves; text dropped from elsewhere is
// put in where it is dropped.
void TextBox::dropEvent(QDropEvent* event)
{
    if (event->source() == this && event->dropAction() == Qt::MoveAction) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (!takesOutsideText() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
    insertOutsideText(event->mimeData()->text(), true);
}

QString TextBox::PasswordChar() const { return passwordChar_.isNull() ? QString() : QString(passwordChar_); }

void TextBox::setPasswordChar(const QString& ch)
{
    passwordChar_ = ch.isEmpty() ? QChar() : ch.at(0);
    vorna::ui::setPasswordChar(this, passwordChar_);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    const bool hadSelection = hasSelectedText();
    const int cursor = cursorPosition();
    QLineEdit::focusInEvent(event);
    const bool byKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // The text box of an editable list keeps the list's way: Tab selects its text.
    const auto* list = qobject_cast<const QComboBox*>(parentWidget());
    const bool ofAList = list && list->lineEdit() == this;
    if (byKeyboard && inputMask().isEmpty() && !hadSelection && !ofAList) {
        deselect();
        setCursorPosition(cursor);
    }
}

void TextBox::emitChange()
{
    if (!changeSuppressed_)
        emit Change();
}

}  // namespace vorna::ui

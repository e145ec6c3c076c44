/*
 * Turns the box's mask into the line edit's input mask and keeps one literal flag per mask
 * position, so ClipText can tell typed characters from fixed ones. Without a mask but with a
 * format, the box swaps between plain and formatted text as the focus comes and goes. While the
 * formatted text shows, plain_ holds the real text and Text() returns it. showPlain must run
 * before the mask or format changes, so that the line edit holds plain text again. setMask,
 * setPromptChar and setText make their inner changes through changeText, which reports Change at
 * most once.
 */
#include "platform/controls/MaskEdBox.h"

#include "platform/controls/OutsideText.h"

#include "platform/runtime/Runtime.h"

#include <QFocusEvent>

namespace vorna::ui {

namespace {

// focusOutEvent does not format the text for these reasons, so focus that goes to another window
// or to a popup leaves the plain text showing.
bool isActivationReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// The mask's placeholders in the line edit's own mask language.
QChar placeholderFor(QChar maskChar)
{
    // A null QChar marks a fixed literal; for example "#" and "9" both become the line edit's "9",
    // and "&" and "C" both become "X".
    switch (maskChar.unicode()) {
    case u'#':
    case u'9': return u'9';
    case u'?': return u'a';
    case u'A': return u'N';
    case u'a': return u'n';
    case u'&':
    case u'C': return u'X';
    default: return QChar();
    }
}

// A literal mask character found here is escaped with a backslash so the line edit shows it as
// itself.
bool isQtMaskSpecial(QChar ch)
{
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
    return special.contains(ch);
}

// The line edit counts 16-bit units; the box's own limit, in characters,
// comes first, so the line edit's must never cut a character in two.
int unitsFor(int characters) { return characters > 16383 ? 32767 : 2 * characters; }

}  // namespace

// The default 64 characters give the line edit 128 units, so even 64 characters outside the 16-bit
// range fit.
MaskEdBox::MaskEdBox(QWidget* parent) : TextBox(parent) { QLineEdit::setMaxLength(unitsFor(maxLength_)); }

// With a mask, the mask's positions bound typing, so only the line edit's widest limit applies.
int MaskEdBox::typedLimit() const { return mask_.isEmpty() ? maxLength_ : 32767; }

bool MaskEdBox::takesOutsideText() const { return TextBox::takesOutsideText() && !showingFormatted_; }

template <class F>
void MaskEdBox::changeText(F&& change)
{
    // The old suppression is restored rather than cleared, so an outer changeText or showFormatted
    // still holds it after a nested call.
    const QString before = Text();
    const bool wasSuppressed = changeSuppressed_;
    changeSuppressed_ = true;
    change();
    changeSuppressed_ = wasSuppressed;
    if (Text() != before)
        emitChange();
}

void MaskEdBox::setMask(const QString& mask)
{
    changeText([&] {
        // Text() gives the plain text whether or not the formatted one shows, so it is safe to
        // read before showPlain.
        const QString keep = Text();
        if (showingFormatted_)
            showPlain();
        mask_ = mask;
        applyMask(keep);
        if (formats() && !hasFocus())
            showFormatted();
    });
}

// literal_ is rebuilt from scratch; for example "##/##" gives the line edit "99/99;_" and the
// flags false, false, true, false, false.
void MaskEdBox::applyMask(const QString& keepText)
{
    literal_.clear();
    // Without a mask, the unit limit comes back and the kept text is cut to MaxLength whole
    // characters.
    if (mask_.isEmpty()) {
        setInputMask(QString());
        QLineEdit::setMaxLength(unitsFor(maxLength_));
        QLineEdit::setText(cutToWhole(keepText, maxLength_));
        return;
    }
    QString qtMask;
    for (qsizetype i = 0; i < mask_.size(); ++i) {
        QChar ch = mask_.at(i);
        // A backslash makes the next character a literal and takes only one position; a lone
        // trailing backslash falls through and becomes an escaped literal itself.
        if (ch == u'\\' && i + 1 < mask_.size()) {
            ch = mask_.at(++i);
            qtMask += u'\\';
            qtMask += ch;
            literal_.push_back(true);
            continue;
        }
        const QChar placeholder = placeholderFor(ch);
        if (!placeholder.isNull()) {
            qtMask += placeholder;
            literal_.push_back(false);
        } else {
            if (isQtMaskSpecial(ch))
                qtMask += u'\\';
            qtMask += ch;
            literal_.push_back(true);
        }
    }
    // The character after ";" is the one the line edit shows in untyped positions.
    qtMask += u';';
    qtMask += prompt_;
    setInputMask(qtMask);
    QLineEdit::setText(keepText);
}

void MaskEdBox::setFormat(const QString& format)
{
    // Text() comes from plain_ in both states, so changing the format reports no Change.
    if (showingFormatted_)
        showPlain();
    format_ = format;
    if (formats() && !hasFocus())
        showFormatted();
}

void MaskEdBox::setPromptChar(const QString& ch)
{
    if (ch.isEmpty())
        return;
    changeText([&] {
        // ClipText is read under the old prompt; when nothing was typed, the mask is applied to an
        // empty text, so the new prompt fills every position.
        const QString typed = ClipText();
        prompt_ = ch.at(0);
        if (!mask_.isEmpty())
            applyMask(typed.isEmpty() ? QString() : Text());
    });
}

// Escaped pairs count once, so "##/##/####" gives 10.
int MaskEdBox::MaxLength() const { return mask_.isEmpty() ? maxLength_ : static_cast<int>(literal_.size()); }

void MaskEdBox::setMaxLength(int length)
{
    maxLength_ = length;
    if (mask_.isEmpty()) {
        // While formatted, the line edit keeps its 32767 limit for the formatted text; showPlain
        // restores the character limit later.
        if (showingFormatted_)
            plain_ = cutToWhole(plain_, length);
        else
            QLineEdit::setMaxLength(unitsFor(length));
    }
}

QString MaskEdBox::Text() const
{
    if (showingFormatted_)
        return plain_;
    if (mask_.isEmpty())
        return QLineEdit::text();
    // The line edit's own text drops the prompts; the shown one keeps every
    // position.
    return displayText();
}

bool MaskEdBox::keeps(const QString& text) const
{
    // A masked box fits the text into the mask, which only setting it shows.
    if (!mask_.isEmpty())
        return false;
    if (showingFormatted_)
        return plain_ == cutToWhole(text, maxLength_) && showsAsSet(*this, QLineEdit::text());
    // An unfocused box with a format would show its text formatted again, so the call is never
    // skipped.
    if (formats() && !hasFocus())
        return false;
    return showsAsSet(*this, cutToWhole(text, maxLength_));
}

void MaskEdBox::setText(const QString& text)
{
    if (keeps(text))
        return;
    changeText([&] {
        if (showingFormatted_) {
            plain_ = cutToWhole(text, maxLength_);
            showFormatted();
        } else {
            // A masked text is passed whole; the line edit places it into the mask's positions.
            QLineEdit::setText(mask_.isEmpty() ? cutToWhole(text, maxLength_) : text);
            if (formats() && !hasFocus())
                showFormatted();
        }
    });
}

QString MaskEdBox::ClipText() const
{
    const QString text = Text();
    if (mask_.isEmpty())
        return text;
    QString typed;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Positions beyond the mask count as literals and are never taken; for example
        // "3_/__/____" gives "3".
        const bool isLiteral = i < static_cast<qsizetype>(literal_.size()) ? literal_[i] : true;
        if (!isLiteral && text.at(i) != prompt_)
            typed += text.at(i);
    }
    return typed;
}

bool MaskEdBox::IsEmptied(const QString& mask) const
{
    // Every condition must hold: same non-empty mask, nothing typed, cursor at the end, no
    // selection and no undo or redo history.
    return !mask.isEmpty() && mask_ == mask && ClipText().isEmpty() && cursorPosition() == Text().size() &&
           !hasSelectedText() && !isUndoAvailable() && !isRedoAvailable();
}

QString MaskEdBox::FormattedText() const
{
    if (!formats())
        return Text();
    return rt::Format(Variant(Text()), format_);
}

void MaskEdBox::showFormatted()
{
    const bool wasSuppressed = changeSuppressed_;
    changeSuppressed_ = true;
    // plain_ is taken only on the first switch, so a second call formats the kept text, not the
    // formatted one.
    if (!showingFormatted_)
        plain_ = QLineEdit::text();
    showingFormatted_ = true;
    // Lifting the limit keeps the formatted text from being cut.
    QLineEdit::setMaxLength(32767);
    QLineEdit::setText(rt::Format(Variant(plain_), format_));
    changeSuppressed_ = wasSuppressed;
}

void MaskEdBox::showPlain()
{
    const bool wasSuppressed = changeSuppressed_;
    changeSuppressed_ = true;
    showingFormatted_ = false;
    // The limit is restored before the text is put back, so the plain text is cut by the character
    // limit.
    QLineEdit::setMaxLength(unitsFor(maxLength_));
    QLineEdit::setText(plain_);
    plain_.clear();
    changeSuppressed_ = wasSuppressed;
}

void MaskEdBox::focusInEvent(QFocusEvent* event)
{
    if (showingFormatted_)
        showPlain();
    TextBox::focusInEvent(event);
    // An empty masked box takes typing from its first position however the
    // focus arrived (setText leaves the cursor after the prompt characters).
    if (!Mask().isEmpty() && event->reason() != Qt::MouseFocusReason && ClipText().isEmpty())
        setCursorPosition(0);
}

void MaskEdBox::focusOutEvent(QFocusEvent* event)
{
    TextBox::focusOutEvent(event);
    // Formatting follows the base handler, so the base sees the plain text as it leaves.
    if (formats() && !isActivationReason(event->reason()))
        showFormatted();
}

}  // namespace vorna::ui

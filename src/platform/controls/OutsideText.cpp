/*
 * Gives every box the same handling of text from outside the keyboard: it counts characters by
 * code point, cuts only between whole graphemes and strips control and format characters. It
 * composes an accent at the start of a piece with the letter before it and runs KeyPress handlers
 * found on the box or on its editable list. It also reads and writes the primary selection,
 * keeping a program-owned string where the platform has none.
 */
#include "platform/controls/OutsideText.h"

#include "platform/controls/ControlEvents.h"
#include "platform/runtime/StoredText.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTextBoundaryFinder>

namespace vorna::ui {

namespace {

// Besides the newline and carriage return, tab, vertical tab, form feed, next line and the Unicode
// line and paragraph separators all count as line ends here.
bool endsALine(QChar ch)
{
    switch (ch.unicode()) {
    case u'\n':
    case u'\r':
    case u'\t':
    case u'\v':
    case u'\f':
    case 0x85:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
    }
}

// The KeyPress handlers of a box; an editable list's text box answers through
// the list's own.
ControlEvents* eventsOf(QWidget* box)
{
    // The parent is tried only when it is a combo box whose line edit is this box; any other
    // parent ends the search.
    for (QWidget* w : {box, box ? box->parentWidget() : nullptr}) {
        if (!w)
            continue;
        if (w != box) {
            auto* list = qobject_cast<QComboBox*>(w);
            if (!list || list->lineEdit() != box)
                break;
        }
        if (ControlEvents* events = ControlEvents::find(w))
            return events;
    }
    return nullptr;
}

QString& selectionOfTheProgram()
{
    static QString selection;
    return selection;
}

}  // namespace

qsizetype characterCount(const QString& text)
{
    qsizetype n = text.size();
    for (QChar ch : text)
        n -= ch.isLowSurrogate() ? 1 : 0;
    return n;
}

QString cutToWhole(const QString& text, qsizetype limit)
{
    if (characterCount(text) <= limit)
        return text;
    if (limit <= 0)
        return QString();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    qsizetype count = 0;
    // The limit counts code points, not graphemes: with "e" plus a combining acute plus "x" and a
    // limit of 2, the first grapheme reaches 2 and is kept, the second reaches 3 and stops,
    // leaving the accented e.
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        count += characterCount(text.mid(kept, at - kept));
        if (count > limit)
            break;
        kept = at;
    }
    return text.left(kept);
}

QString cleanedOutsideText(const QString& text, bool oneLine)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (endsALine(ch)) {
            if (oneLine)
                break;
            if (ch == u'\t' || ch == u'\v' || ch == u'\f')
                continue;
            // A "\r\n" pair gives one "\n", and a lone "\r" gives "\n"; for example "a\r\nb\tc"
            // becomes "a\nbc", or just "a" in a one-line box.
            if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                continue;  // the "\n" that follows makes the break
            kept += u'\n';
            continue;
        }
        if (ch.category() == QChar::Other_Control)
            continue;
        kept += ch;
    }
    return storedtext::composedWithoutFormatCharacters(kept);
}

bool beginsWithAccent(const QString& text)
{
    if (text.isEmpty())
        return false;
    // toUcs4 reads a surrogate pair as one code point, so a mark beyond the 16-bit range is found
    // too.
    switch (QChar::category(QStringView(text).toUcs4().value(0))) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: return false;
    }
}

qsizetype joinWithBefore(const QString& before, const QString& piece, QString& joined)
{
    joined = piece;
    if (before.isEmpty() || !beginsWithAccent(piece))
        return before.size();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, before);
    graphemes.toEnd();
    // The clamp to 0 covers toPreviousBoundary returning -1.
    const qsizetype last = std::max<qsizetype>(graphemes.toPreviousBoundary(), 0);
    const QString tail = before.mid(last);
    const QString composed = (tail + piece).normalized(QString::NormalizationForm_C);
    // When composing leaves the tail unchanged, nothing joins; for example "cafe" with a combining
    // acute gives tail "e", composed "é", and returns 3.
    if (composed.startsWith(tail))
        return before.size();
    joined = composed;
    return last;
}

bool passKeyPressHandlers(QWidget* box, QString& text, bool askPasteKey)
{
    ControlEvents* events = eventsOf(box);
    // A box without handlers takes the text as it is.
    if (!events)
        return true;
    return events->passOutsideText(text, askPasteKey);
}

QString primarySelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : selectionOfTheProgram();
}

void setPrimarySelection(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
    else
        selectionOfTheProgram() = text;
}

}  // namespace vorna::ui

/*
 * Checks window layouts for tests. captionLayout writes each named control of a window as one line
 * of text (place, size, font, needed width, visibility), so that two openings can be compared line
 * by line. cutOrCoveredCaptions measures every word of left-aligned one-line labels with the
 * label's font, and reports words that run past the label's right edge or that a box of the same
 * parent covers. differencesBetweenOpenings keeps the first opening's layout and compares each
 * reopening with it. expectOpeningsAlikeWithCaptionsWhole does this over ten openings and then
 * checks the captions of the last one.
 */
#include "support/Captions.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QWidget>

namespace vorna::test {

namespace {

// A label that stands for itself: visible, one line, plain text.
bool isCaption(const QLabel* label)
{
    // Only plain one-line text qualifies, because wordsOf measures the text as a single line;
    // isVisibleTo accepts a label that is shown within a window that is itself still hidden.
    return label->isVisibleTo(label->window()) && !label->text().isEmpty() && !label->wordWrap() &&
           !label->text().contains(u'\n') && label->textFormat() != Qt::RichText && label->pixmap().isNull();
}

bool mayCover(const QWidget* w)
{
    // These are the control kinds the check treats as covering a label: edit fields, combos, text
    // areas, lists and buttons.
    return w->isVisibleTo(w->window()) &&
           (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QListWidget*>(w) ||
            qobject_cast<const QAbstractButton*>(w));
}

struct Word {
    QString text;
    int left;  // in the label's parent
    int right;
};

// The words of a label as it draws them (left aligned, as the windows' captions are).
std::vector<Word> wordsOf(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const QString text = label->text();
    // Left-aligned text starts at the label's x plus the left edge of its contents rect, which
    // leaves out frame and margin.
    const int origin = label->x() + label->contentsRect().left();
    std::vector<Word> words;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        // Each word is measured as the advance of the whole prefix, spaces included; for example,
        // in "Qual Apólice?" the second word starts at the advance of "Qual ".
        const int left = origin + metrics.horizontalAdvance(text.left(i));
        const int right = origin + metrics.horizontalAdvance(text.left(end));
        words.push_back({text.mid(i, end - i), left, right});
        i = end;
    }
    return words;
}

}  // namespace

QStringList captionLayout(const QWidget* window)
{
    QStringList out{QStringLiteral("window %1x%2 %3")
                        .arg(window->width())
                        .arg(window->height())
                        .arg(window->font().toString())};
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // Unnamed widgets and Qt's own qt_ children are skipped, so only the window's named
        // controls are listed.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect g = w->geometry();
        const auto* label = qobject_cast<const QLabel*>(w);
        // The size hint's width is included, so content that grows shows up as a changed line even
        // when the geometry stays the same.
        out << QStringLiteral("%1 %2 '%3' %4,%5 %6x%7 %8 needs %9 visible %10")
                   .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                        label ? label->text() : QString())
                   .arg(g.x())
                   .arg(g.y())
                   .arg(g.width())
                   .arg(g.height())
                   .arg(w->font().toString())
                   .arg(w->sizeHint().width())
                   .arg(w->isVisibleTo(window));
    }
    return out;
}

QStringList cutOrCoveredCaptions(const QWidget* window)
{
    QStringList out;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // Centred and right-aligned labels are skipped, since wordsOf places the words from the
        // left edge.
        if (!isCaption(label) || !(label->alignment() & Qt::AlignLeft))
            continue;
        const QWidget* panel = label->parentWidget();
        // QRect::right() is one less than left plus width, so 1 is added to get the exclusive edge
        // that word.right is compared with.
        const int labelRight = label->x() + label->contentsRect().right() + 1;
        for (const Word& word : wordsOf(label)) {
            const QString where = label->objectName() + QStringLiteral(" \"") + word.text + u'"';
            if (word.right > labelRight)
                out << where + QStringLiteral(" runs past the label");
            // Only siblings are checked, because the word positions are in the label's parent's
            // coordinates.
            for (const QObject* child : panel->children()) {
                const auto* box = qobject_cast<const QWidget*>(child);
                if (!box || box == label || !mayCover(box))
                    continue;
                const QRect g = box->geometry();
                const int middle = label->geometry().center().y();
                // A box counts as on the label's row when it spans the label's vertical middle;
                // for example, a label at y 10 with height 13 has its middle at 16.
                const bool overlapsRows = g.top() <= middle && g.bottom() >= middle;
                // word.right is exclusive and g.right() inclusive, hence < on one side and >= on
                // the other.
                if (overlapsRows && g.left() < word.right && g.right() >= word.left)
                    out << where + QStringLiteral(" under ") + box->objectName();
            }
        }
    }
    return out;
}

QStringList differencesBetweenOpenings(const std::function<QWidget*()>& open, const std::function<void()>& leave,
                                       int openings)
{
    // The first opening is the reference, so later openings are numbered from 2.
    const QStringList first = captionLayout(open());
    QStringList differences;
    for (int opening = 2; opening <= openings; ++opening) {
        leave();
        const QStringList now = captionLayout(open());
        // value(i) gives an empty string past the end, so a line that was added or dropped shows
        // against an empty one.
        for (qsizetype i = 0; i < std::max(first.size(), now.size()); ++i) {
            const QString was = first.value(i);
            const QString is = now.value(i);
            if (was != is)
                differences << QStringLiteral("opening %1: %2 -> %3").arg(opening).arg(was, is);
        }
    }
    return differences;
}

void expectOpeningsAlikeWithCaptionsWhole(const std::function<QWidget*()>& open, const std::function<void()>& leave)
{
    QWidget* last = nullptr;
    // The wrapper stores each opened window, so last is the tenth opening; leave runs only nine
    // times, leaving that window open for the caption check.
    const QStringList differences = differencesBetweenOpenings([&] { return last = open(); }, leave, 10);
    EXPECT_EQ(differences, QStringList());
    EXPECT_EQ(cutOrCoveredCaptions(last), QStringList());
}

}  // namespace vorna::test

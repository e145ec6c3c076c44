/*
 * Adjusts the letter spacing of QLabel captions so that they fit their space. spreadCaptionOver
 * widens one caption so that it ends just before a second box. fitCaptions narrows each plain
 * single-line caption that its font draws wider than its room. roomOf measures that room from the
 * caption's geometry and from the visible line edits, combo boxes and buttons that start on its
 * row.
 */
#include "platform/controls/Captions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace vorna::ui {

namespace {

bool isBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

// From the caption's left edge to its own right edge or the first box that
// starts beside it on its row, whichever comes first.
int roomOf(const QLabel* caption)
{
    const QRect own = caption->geometry();
    int right = own.x() + caption->contentsRect().right() + 1;
    for (const QObject* child : caption->parentWidget()->children()) {
        const auto* box = qobject_cast<const QWidget*>(child);
        // Only visible line edits, combo boxes and buttons limit the room; other siblings and the
        // caption itself are passed over.
        if (!box || box == caption || !isBox(box) || !box->isVisibleTo(caption->window()))
            continue;
        const QRect g = box->geometry();
        // A box is on the row when it spans the caption's vertical centre. It cuts the room only
        // when it starts right of the caption's left edge and left of the current limit.
        const bool sameRow = g.top() <= own.center().y() && g.bottom() >= own.center().y();
        if (sameRow && g.left() > own.left() && g.left() < right)
            right = g.left();
    }
    return right - own.x() - caption->contentsRect().left();
}

}  // namespace

void spreadCaptionOver(QLabel* caption, const QWidget* secondBox)
{
    const QString text = caption->text();
    if (text.size() < 2)
        return;
    QFont font = caption->font();
    // Spacing is reset to zero first, so the measured width is the font's own and not a spread set
    // earlier.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const int room = secondBox->x() - 3 - caption->x();
    // The leftover room is shared among the gaps between letters. For example, a room of 200 and
    // 11 characters 150 wide give 50 / 10 = 5 pixels per gap.
    const qreal extra = qreal(room - QFontMetrics(font).horizontalAdvance(text)) / qreal(text.size() - 1);
    font.setLetterSpacing(QFont::AbsoluteSpacing, extra);
    caption->setFont(font);
    // The width adds back the 3 pixels kept clear before the second box.
    caption->resize(room + 3, caption->height());
}

void fitCaptions(QWidget* window)
{
    for (QLabel* caption : window->findChildren<QLabel*>()) {
        const QString text = caption->text();
        if (text.size() < 2 || text.contains(QLatin1String("  ")) || text.contains(u'\n') || caption->wordWrap() ||
            caption->textFormat() == Qt::RichText || !caption->pixmap().isNull() || !caption->parentWidget())
            continue;
        QFont font = caption->font();
        const int room = roomOf(caption);
        // Widths come in whole pixels: a step or two more may be needed.
        for (int step = 0; step < 4; ++step) {
            const int over = QFontMetrics(font).horizontalAdvance(text) - room;
            if (over <= 0)
                break;
            const qreal spacing = font.letterSpacingType() == QFont::AbsoluteSpacing ? font.letterSpacing() : 0;
            // Each step takes the overflow divided by the character count off the current spacing.
            // For example, 11 characters 22 pixels over lose 2 pixels each.
            font.setLetterSpacing(QFont::AbsoluteSpacing, spacing - qreal(over) / qreal(text.size()));
        }
        // The caption's font is replaced only when some step changed it.
        if (font != caption->font())
            caption->setFont(font);
    }
}

}  // namespace vorna::ui

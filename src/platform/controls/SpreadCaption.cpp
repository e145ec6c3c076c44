/*
 * Spreads a caption's letters so that it fills its room up to 3 pixels before the second box;
 * under two characters, nothing changes.
 */
#include "platform/controls/SpreadCaption.h"

#include <QFontMetrics>
#include <QLabel>

namespace vorna::ui {

void spreadCaptionOver(QLabel* caption, const QWidget* secondBox)
{
    const QString text = caption->text();
    if (text.size() < 2)
        return;
    QFont font = caption->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const int room = secondBox->x() - 3 - caption->x();
    // Measured unspread: room 200, width 140 and 11 characters give 6 pixels for each of the 10
    // gaps.
    const qreal extra = qreal(room - QFontMetrics(font).horizontalAdvance(text)) / qreal(text.size() - 1);
    font.setLetterSpacing(QFont::AbsoluteSpacing, extra);
    caption->setFont(font);
    caption->resize(room + 3, caption->height());
}

}  // namespace vorna::ui

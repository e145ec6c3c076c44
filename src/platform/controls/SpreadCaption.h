#pragma once

class QLabel;
class QWidget;

namespace vorna::ui {

// A caption that names two boxes side by side ("Apólice:   Estipulante:"): its
// letters spread so that its last word ends just before the second box,
// whatever the font's widths, and the first box covers only blanks.
void spreadCaptionOver(QLabel* caption, const QWidget* secondBox);

}  // namespace vorna::ui

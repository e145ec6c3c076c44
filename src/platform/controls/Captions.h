#pragma once

class QLabel;
class QWidget;

namespace vorna::ui {

// A caption that names two boxes side by side ("Apólice:   Estipulante:"): its
// letters spread so that its last word ends just before the second box,
// whatever the font's widths, and the first box covers only blanks.
void spreadCaptionOver(QLabel* caption, const QWidget* secondBox);

// Every caption of the window that its font draws wider than its room (its
// own width, up to the first box beside it) has its letters drawn closer until
// it fits, so no caption is cut or runs under a box on a workstation whose
// fonts are wider than the design's. Captions of two boxes (long runs of
// blanks) are left to spreadCaptionOver.
void fitCaptions(QWidget* window);

}  // namespace vorna::ui

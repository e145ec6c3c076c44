#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vorna::test {

// What a person sees of a window, to compare two openings of it: each named
// control's place, size, font and the room its content needs, and each
// label's text.
QStringList captionLayout(const QWidget* window);

// The captions a person cannot read whole: a word of a label's text that runs
// past the label's edge, or that a visible box of the same panel covers. Each
// entry names the label and the word.
QStringList cutOrCoveredCaptions(const QWidget* window);

// Opens a window `openings` times (`open` shows it and returns it, `leave`
// closes it with its own button) and lists how each later opening differs from
// the first: the lines of captionLayout that changed.
QStringList differencesBetweenOpenings(const std::function<QWidget*()>& open, const std::function<void()>& leave,
                                       int openings);

// Expects of a window opened ten times that every opening looks like the
// first, and that every caption of the last reads whole.
void expectOpeningsAlikeWithCaptionsWhole(const std::function<QWidget*()>& open, const std::function<void()>& leave);

}  // namespace vorna::test

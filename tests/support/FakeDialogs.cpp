/*
 * Fakes the program's modal dialogs for tests. Message boxes, input boxes and printer dialogs each
 * take answers from their own queue, front first, and the queues are filled beforehand through
 * expect, expectInput and expectPrinterDialog. Every call is also recorded in boxes, inputPrompts
 * or printerDialogs, so a test can read the calls back with box, lastBox or texts. A dialog with
 * no queued answer fails the test but still returns a harmless answer, so the run goes on.
 * verifyAllTaken reports queued answers that were never taken; clear forgets both the queues and
 * the record.
 */
#include "support/FakeDialogs.h"

#include <gtest/gtest.h>

namespace vorna::test {

namespace {
const char* buttonsName(dlg::Buttons b) { return b == dlg::Buttons::YesNo ? "Yes/No" : "OK"; }
const char* answerName(dlg::Answer a)
{
    switch (a) {
    case dlg::Answer::Ok: return "OK";
    case dlg::Answer::Yes: return "Yes";
    case dlg::Answer::No: return "No";
    }
    return "?";
}
bool fits(dlg::Answer a, dlg::Buttons b)
{
    // A Yes/No box takes only Yes or No, and any other box takes only OK; for example, OK scripted
    // for a Yes/No box does not fit.
    return b == dlg::Buttons::YesNo ? a != dlg::Answer::Ok : a == dlg::Answer::Ok;
}
}  // namespace

const ShownBox& FakeDialogs::box(size_t index) const
{
    // A static empty box keeps the returned reference valid after a bad index; the message counts
    // from one, so index 0 reads "number 1".
    static const ShownBox none;
    if (index < boxes.size())
        return boxes[index];
    ADD_FAILURE() << "no message box number " << index + 1 << ": " << boxes.size() << " shown";
    return none;
}

const ShownBox& FakeDialogs::lastBox() const
{
    if (boxes.empty()) {
        static const ShownBox none;
        ADD_FAILURE() << "no message box was shown";
        return none;
    }
    return boxes.back();
}

FakeDialogs& FakeDialogs::expect(dlg::Answer answer, const QString& text)
{
    script_.push_back({answer, text});
    return *this;
}

FakeDialogs& FakeDialogs::expectInput(std::optional<QString> answer)
{
    inputs_.push_back(std::move(answer));
    return *this;
}

FakeDialogs& FakeDialogs::expectPrinterDialog(bool chosen)
{
    printerChoices_.push_back(chosen);
    return *this;
}

dlg::Answer FakeDialogs::message(const dlg::MessageRequest& request)
{
    // No for a Yes/No box and OK otherwise; it is returned when nothing is scripted or the
    // scripted answer does not fit the buttons.
    const dlg::Answer fallback = request.buttons == dlg::Buttons::YesNo ? dlg::Answer::No : dlg::Answer::Ok;
    dlg::Answer answer = fallback;
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected message box: \"" << request.text.toStdString() << "\" (title \""
                      << request.title.toStdString() << "\", " << buttonsName(request.buttons) << ")";
    } else {
        const Scripted next = script_.front();
        script_.pop_front();
        // A null scripted text (the default {}) accepts any box text; a mismatch fails the test
        // but the scripted answer is still used.
        if (!next.text.isNull() && next.text != request.text) {
            ADD_FAILURE() << "message box \"" << request.text.toStdString() << "\" where \"" << next.text.toStdString()
                          << "\" was expected";
        }
        if (!fits(next.answer, request.buttons)) {
            ADD_FAILURE() << "answer " << answerName(next.answer) << " scripted for the "
                          << buttonsName(request.buttons) << " box \"" << request.text.toStdString() << "\"";
        } else {
            answer = next.answer;
        }
    }
    // Recorded even after a failure, with the answer actually returned rather than the scripted
    // one.
    boxes.push_back({request.text, request.title, request.buttons, request.icon, answer});
    return answer;
}

std::optional<QString> FakeDialogs::inputBox(const QString& prompt, const QString&, const QString&)
{
    inputPrompts.push_back(prompt);
    if (inputs_.empty()) {
        ADD_FAILURE() << "unexpected input box: \"" << prompt.toStdString() << "\"";
        return std::nullopt;
    }
    // A nullopt in the queue stands for Cancel; both values are read before the front is popped.
    const bool cancelled = !inputs_.front().has_value();
    const QString text = inputs_.front().value_or(QString());
    inputs_.pop_front();
    if (cancelled)
        return std::nullopt;
    return text;
}

bool FakeDialogs::choosePrinter(QWidget*)
{
    ++printerDialogs;
    if (printerChoices_.empty()) {
        ADD_FAILURE() << "unexpected printer dialog";
        return false;
    }
    const bool chosen = printerChoices_.front();
    printerChoices_.pop_front();
    return chosen;
}

std::vector<QString> FakeDialogs::texts() const
{
    std::vector<QString> out;
    for (const ShownBox& b : boxes)
        out.push_back(b.text);
    return out;
}

// The total of all three queues, so zero means every scripted dialog was taken.
int FakeDialogs::pendingScript() const { return int(script_.size() + inputs_.size() + printerChoices_.size()); }

void FakeDialogs::verifyAllTaken()
{
    for (const Scripted& s : script_)
        ADD_FAILURE() << "scripted message box never shown: \"" << s.text.toStdString() << "\" ("
                      << answerName(s.answer) << ")";
    for (const auto& i : inputs_)
        ADD_FAILURE() << "scripted input box never shown (answer \"" << (i ? i->toStdString() : std::string("<cancel>"))
                      << "\")";
    if (!printerChoices_.empty())
        ADD_FAILURE() << printerChoices_.size() << " scripted printer dialog(s) never shown";
    // The queues are emptied so the same leftovers are not reported again by a later call.
    script_.clear();
    inputs_.clear();
    printerChoices_.clear();
}

void FakeDialogs::clear()
{
    boxes.clear();
    inputPrompts.clear();
    printerDialogs = 0;
    beeps = 0;
    script_.clear();
    inputs_.clear();
    printerChoices_.clear();
}

}  // namespace vorna::test

#include "platform/controls/LeaveCheck.h"

#include "platform/controls/ControlEvents.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vorna::ui {

namespace {

// An application-wide filter on the mouse events of one click in progress. The
// press that moved the focus is still on its way when the leave handler
// returns, so the filter must already be in place by then; it lapses when the
// program next waits for input.
class ClickFilter : public QObject {
public:
    void start(QWidget* control)
    {
        control_ = control;
        window_ = control->window();
        if (!installed_) {
            qApp->installEventFilter(this);
            installed_ = true;
        }
        ++generation_;
        const int generation = generation_;
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == generation_)
                stop();
        });
    }

    void stop()
    {
        control_.clear();
        window_.clear();
        if (installed_) {
            qApp->removeEventFilter(this);
            installed_ = false;
        }
    }

    bool active() const { return installed_ && window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        if (!window_) {
            stop();
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_)
            return false;
        const bool onControl = control_ && (widget == control_ || control_->isAncestorOf(widget));
        return mouse(widget, static_cast<QMouseEvent*>(event), onControl);
    }

    // One mouse event on a widget of the window; true swallows it.
    virtual bool mouse(QWidget* widget, QMouseEvent* event, bool onControl) = 0;

private:
    QPointer<QWidget> control_;
    QPointer<QWidget> window_;
    bool installed_ = false;
    int generation_ = 0;
};

// Swallows the mouse presses and releases aimed at the other controls of the
// held box's window.
class ClickHold final : public ClickFilter {
protected:
    bool mouse(QWidget*, QMouseEvent* event, bool onBox) override
    {
        if (onBox)
            return false;
        if (event->type() == QEvent::MouseButtonRelease)
            stop();
        return true;
    }
};

// Follows the press that reaches the control with its release.
class ClickCompletion final : public ClickFilter {
protected:
    bool mouse(QWidget* widget, QMouseEvent* event, bool onTarget) override
    {
        if (!onTarget || event->type() != QEvent::MouseButtonPress)
            return false;
        // Posted, so that the control has taken the press before it comes.
        QCoreApplication::postEvent(
            widget, new QMouseEvent(QEvent::MouseButtonRelease, event->position(), event->scenePosition(),
                                    event->globalPosition(), event->button(), event->buttons() & ~event->button(),
                                    event->modifiers(), event->pointingDevice()));
        stop();
        return false;
    }
};

ClickHold& clickHold()
{
    static ClickHold* hold = new ClickHold;  // lives as long as the program
    return *hold;
}

ClickCompletion& clickCompletion()
{
    static ClickCompletion* completion = new ClickCompletion;  // lives as long as the program
    return *completion;
}

}  // namespace

void LeaveCheck::attach(QWidget* box, std::function<bool()> check)
{
    QPointer<QWidget> guarded(box);
    on(box).LostFocus([guarded, check = std::move(check)] {
        if (!guarded)
            return;
        if (!check() && guarded)
            guarded->setFocus(Qt::OtherFocusReason);
    });
}

void LeaveCheck::holdClick(QWidget* box)
{
    if (box)
        clickHold().start(box);
}

bool LeaveCheck::holding() { return clickHold().active(); }

void LeaveCheck::completeClick(QWidget* target)
{
    if (target)
        clickCompletion().start(target);
}

}  // namespace vorna::ui

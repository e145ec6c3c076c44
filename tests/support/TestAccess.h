#pragma once
#include "platform/controls/Window.h"

#include <utility>

// The tests' side of the friend each window names: its Designer controls,
// loading the window hidden when it is not loaded. A window whose handlers the
// tests run directly gets a specialisation of its own (support/FormNAccess.h),
// included by every test of that window.
namespace vorna::ui {

template <class W>
struct TestAccess {
    static auto& controls(W& window) { return window.controls(); }
};

}  // namespace vorna::ui

// Inside a window's specialisation (which names the window `Window`): a static
// forwarder to one of its private handlers, called as Access::name(window, ...).
#define VORNA_TEST_HANDLER(name)                               \
    template <class... Args>                                   \
    static decltype(auto) name(Window& window, Args&&... args) \
    {                                                          \
        return window.name(std::forward<Args>(args)...);       \
    }

namespace vorna {

template <class W>
auto& controlsOf(W& window)
{
    return ui::TestAccess<W>::controls(window);
}

// A control of any window by its name, loading the window hidden first.
template <class Control>
Control* controlOf(ui::Window& window, const char* name)
{
    window.ensureLoaded();
    return window.findChild<Control*>(QString::fromLatin1(name));
}

}  // namespace vorna

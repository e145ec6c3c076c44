#pragma once
#include "platform/controls/Window.h"

// The tests' side of the friend each window names: its Designer controls,
// loading the window hidden when it is not loaded. A window whose Parts leave
// handlers unreachable gets a specialisation beside its tests that reaches them.
namespace vorna::ui {

template <class W>
struct TestAccess {
    static auto& controls(W& window) { return window.controls(); }
};

}  // namespace vorna::ui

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

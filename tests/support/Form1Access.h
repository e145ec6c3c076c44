#pragma once
#include "shell/Form1.h"
#include "support/TestAccess.h"

// The login window's marquee tick, run one at a time.
// Every test of the window includes this, so one specialisation stands everywhere.
template <>
struct vorna::ui::TestAccess<vorna::shell::Form1> {
    using Window = vorna::shell::Form1;
    static auto& controls(Window& window) { return window.controls(); }
    VORNA_TEST_HANDLER(Timer1_Timer)
};

namespace vorna {
using Form1Access = ui::TestAccess<shell::Form1>;
}  // namespace vorna

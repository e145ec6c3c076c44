#pragma once
#include "shell/Form2.h"
#include "support/TestAccess.h"

// The main menu's password box, left as a Tab would leave it.
// Every test of the window includes this, so one specialisation stands everywhere.
template <>
struct vorna::ui::TestAccess<vorna::shell::Form2> {
    using Window = vorna::shell::Form2;
    static auto& controls(Window& window) { return window.controls(); }
    VORNA_TEST_HANDLER(Text12_LostFocus)
};

namespace vorna {
using Form2Access = ui::TestAccess<shell::Form2>;
}  // namespace vorna

#pragma once
#include "documents/Form14.h"
#include "support/TestAccess.h"

// The document window's handlers the tests run directly: boxes and buttons outside
// the visible area, the post-sale panel and the hover handlers.
// Every test of the window includes this, so one specialisation stands everywhere.
template <>
struct vorna::ui::TestAccess<vorna::documents::Form14> {
    using Window = vorna::documents::Form14;
    static auto& controls(Window& window) { return window.controls(); }
    VORNA_TEST_HANDLER(Text23_LostFocus)
    VORNA_TEST_HANDLER(Text27_LostFocus)
    VORNA_TEST_HANDLER(Text30_LostFocus)
    VORNA_TEST_HANDLER(Combo1_LostFocus)
    VORNA_TEST_HANDLER(Command3_Click)
    VORNA_TEST_HANDLER(Command4_Click)
    VORNA_TEST_HANDLER(Command3D10_Click)
    VORNA_TEST_HANDLER(Command3D11_Click)
    VORNA_TEST_HANDLER(Command3D14_Click)
    VORNA_TEST_HANDLER(Command3D15_Click)
    VORNA_TEST_HANDLER(Command3D16_Click)
    VORNA_TEST_HANDLER(Command3D20_Click)
    VORNA_TEST_HANDLER(Command3D22_Click)
    VORNA_TEST_HANDLER(Command3D24_Click)
    VORNA_TEST_HANDLER(Command3D28_Click)
    VORNA_TEST_HANDLER(Command3D29_Click)
    VORNA_TEST_HANDLER(Command3D17_Click)
    VORNA_TEST_HANDLER(DeleteShownDocument)
    VORNA_TEST_HANDLER(Command3D17_MouseMove)
    VORNA_TEST_HANDLER(Frame3D16_MouseMove)
    // A header box as the writers read it: nullopt for the box as it stands.
    static std::optional<QString> measuredAgainstStored(Window& window, const QWidget* box)
    {
        return window.measuredAgainstStored(box);
    }
    // The show the window's writes measure against, whoever made it.
    static const db::ShownRow& shownDocument(const Window& window) { return window.shownDocument_; }
};

namespace vorna {
using Form14Access = ui::TestAccess<documents::Form14>;
}  // namespace vorna

// One show: a copy is the same show, and so is the row after the window's own
// writes through it; a show read again is another.
template <>
struct vorna::ui::TestAccess<vorna::db::ShownRow> {
    static bool same(const db::ShownRow& a, const db::ShownRow& b) { return a.d_ == b.d_; }
};

namespace vorna::db {
inline bool operator==(const ShownRow& a, const ShownRow& b) { return ui::TestAccess<ShownRow>::same(a, b); }
}  // namespace vorna::db

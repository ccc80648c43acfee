// Where the setup window opens: centred on the work area of the monitor that
// holds the mouse pointer, or at its top-left edge where it does not fit.
#include <windows.h>

#include <optional>

#include <gtest/gtest.h>

#include "shell/window_creation.hpp"
#include "shell/window_geometry.hpp"

namespace brisvane {
namespace {

struct Placement {
    const char* what;
    RECT work_area;
    SIZE outer;
    POINT expected;
};

TEST(WindowPlacement, CentredOnTheWorkAreaOrAtItsEdgeWhereItDoesNotFit)
{
    const Placement cases[] = {
        {"fits, primary monitor with the taskbar below", {0, 0, 1920, 1160}, {836, 689}, {542, 235}},
        {"fits, monitor left of the primary one", {-1280, 0, 0, 984}, {836, 689}, {-1058, 147}},
        {"fits, monitor above with a taskbar at its top", {0, -1040, 1920, 0}, {836, 689}, {542, -865}},
        {"odd remainder rounds towards the top-left", {0, 0, 1001, 801}, {500, 400}, {250, 200}},
        {"exactly as large as the work area", {0, 0, 836, 689}, {836, 689}, {0, 0}},
        {"too high: at the top, still centred across", {0, 0, 1920, 1200}, {1672, 1368}, {124, 0}},
        {"too wide: at the left, still centred down", {100, 0, 1380, 1024}, {1672, 900}, {100, 62}},
        {"larger both ways: the top-left", {1920, 40, 3200, 1024}, {1672, 1368}, {1920, 40}},
    };
    for (const Placement& placement : cases) {
        const POINT origin = centred_origin(placement.work_area, placement.outer);
        EXPECT_EQ(origin.x, placement.expected.x) << placement.what;
        EXPECT_EQ(origin.y, placement.expected.y) << placement.what;
    }
}

TEST(WindowPlacement, TheRealWindowOpensCentredOnThePointersMonitor)
{
    POINT pointer{};
    ASSERT_TRUE(GetCursorPos(&pointer));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;

    WindowState state;
    const WindowOptions options{L"Brisvane Setup (placement test)", {820, 650}, {760, 600}};
    StartResult<SetupWindow> made = create_setup_window(options, state);
    ASSERT_TRUE(std::holds_alternative<SetupWindow>(made)) << std::get<StartFailure>(made).description;
    std::optional<SetupWindow> created_window(std::move(std::get<SetupWindow>(made)));
    place_setup_window(*created_window, options, state);
    RECT rect{};
    GetWindowRect(created_window->get(), &rect);
    // Equal room on both sides, to the pixel that an odd remainder leaves.
    EXPECT_NEAR(rect.left - work.left, work.right - rect.right, 1);
    EXPECT_NEAR(rect.top - work.top, work.bottom - rect.bottom, 1);
    EXPECT_LE(rect.left - work.left, work.right - rect.right);

    created_window.reset();
    MSG quit; // the window's end posted WM_QUIT to this thread
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

} // namespace
} // namespace brisvane

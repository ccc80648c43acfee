// The setup window's procedure on a real, hidden Win32 window (under Wine in
// the test run). Wine never sends WM_DPICHANGED itself and keeps every window
// at the system DPI, so the DPI change is sent here as Windows would send it
// when the window moves to a monitor of another scale.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cstdio>

#include "shell/closing.hpp"
#include "shell/session_end.hpp"
#include "shell/window_creation.hpp"
#include "shell/window_geometry.hpp"
#include "shell/window_procedure.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {
namespace {

const WindowOptions test_window_options{L"Brisvane Setup (window test)", {820, 650}, {760, 600}};

SIZE size_of(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

RECT window_rect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

SIZE client_size(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return size_of(rect);
}

// Frame and title bar of a setup window at `dpi`: outer minus client size.
SIZE frame_at(UINT dpi)
{
    RECT rect{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&rect, setup_window_style, FALSE, 0, dpi);
    return size_of(rect);
}

// Width and height of an icon's image.
SIZE icon_size(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return {0, 0};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {bitmap.bmWidth, bitmap.bmHeight};
}

class SetupWindowProcedure : public testing::Test {
protected:
    void SetUp() override
    {
        StartResult<SetupWindow> created = create_setup_window(test_window_options, state);
        ASSERT_TRUE(std::holds_alternative<SetupWindow>(created)) << std::get<StartFailure>(created).description;
        window.emplace(std::move(std::get<SetupWindow>(created)));
        place_setup_window(*window, test_window_options, state);
    }
    void TearDown() override
    {
        window.reset();
        // The window's end posted WM_QUIT to this thread; later tests must not find it.
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    // WM_DPICHANGED as Windows sends it: the new DPI twice and the suggested window rectangle.
    void send_dpi_change(UINT dpi, RECT suggested)
    {
        SendMessageW(window->get(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }

    MINMAXINFO send_get_min_max_info()
    {
        MINMAXINFO info{};
        SendMessageW(window->get(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    }

    WindowState state; // outlives the window, as the procedure needs
    std::optional<SetupWindow> window;
};

TEST_F(SetupWindowProcedure, StartsHiddenAtTheWindowsOwnScale)
{
    const UINT dpi = GetDpiForWindow(window->get());
    EXPECT_FALSE(IsWindowVisible(window->get()));
    EXPECT_FLOAT_EQ(state.scale, dpi / 96.0f);
    const SIZE client = client_size(window->get());
    EXPECT_EQ(client.cx, MulDiv(820, dpi, 96));
    EXPECT_EQ(client.cy, MulDiv(650, dpi, 96));
}

struct DpiChange {
    UINT dpi;
    RECT suggested;
    float scale;
};

TEST_F(SetupWindowProcedure, DpiChangeRescalesAndTakesTheSuggestedRectangle)
{
    // Up to 144 and 192 DPI and back, each to another place and size. At 192
    // DPI the smallest window (600 points high, 1200 pixels and the frame) is
    // higher than the test's 1920 x 1200 screen: that one is as high as the
    // screen's work area, the smallest it may be there.
    const RECT work = work_area_of(window->get());
    const LONG smallest_at_192 = work.bottom - work.top;
    const DpiChange changes[] = {
        {144, {40, 30, 40 + 1254, 30 + 1029}, 1.5f},
        {192, {10, 5, 10 + 1672, 5 + smallest_at_192}, 2.0f},
        {96, {300, 200, 300 + 836, 200 + 689}, 1.0f},
        {120, {0, 0, 1045, 864}, 1.25f},
    };
    for (const DpiChange& change : changes) {
        SCOPED_TRACE(testing::Message() << change.dpi << " DPI");
        state.scale_changed = false;
        send_dpi_change(change.dpi, change.suggested);
        EXPECT_FLOAT_EQ(state.scale, change.scale);
        EXPECT_TRUE(state.scale_changed) << "the frame loop is not told to rebuild fonts and style";
        const RECT now = window_rect(window->get());
        EXPECT_EQ(now.left, change.suggested.left);
        EXPECT_EQ(now.top, change.suggested.top);
        EXPECT_EQ(now.right, change.suggested.right);
        EXPECT_EQ(now.bottom, change.suggested.bottom);
    }
}

struct Minimum {
    UINT dpi;
    SIZE client; // 760 x 600 points in pixels at this DPI
};

TEST_F(SetupWindowProcedure, MinimumSizeIs760By600PointsAtEachScaleOrTheWorkArea)
{
    const UINT window_dpi = GetDpiForWindow(window->get());
    // The test's screen is 1920 x 1200, all of it work area without a window
    // manager: at 192 DPI the smallest window (600 points high, 1200 pixels,
    // and the frame) is higher than that, and the work area's height is the minimum.
    const RECT work = work_area_of(window->get());
    const Minimum cases[] = {{96, {760, 600}}, {144, {1140, 900}}, {192, {1520, 1200}}};
    for (const Minimum& minimum : cases) {
        SCOPED_TRACE(testing::Message() << minimum.dpi << " DPI");
        send_dpi_change(minimum.dpi, window_rect(window->get()));

        const POINT track = send_get_min_max_info().ptMinTrackSize;
        const SIZE frame = frame_at(minimum.dpi);
        EXPECT_EQ(track.x, std::min(minimum.client.cx + frame.cx, work.right - work.left));
        EXPECT_EQ(track.y, std::min(minimum.client.cy + frame.cy, work.bottom - work.top));

        // The system applies it: asking for a tiny window gives the minimum.
        SetWindowPos(window->get(), nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const SIZE outer = size_of(window_rect(window->get()));
        EXPECT_EQ(outer.cx, track.x);
        EXPECT_EQ(outer.cy, track.y);
        // The window's frame follows its real DPI, which Wine never changes:
        // the client area is exact only where the sent DPI is the real one.
        if (minimum.dpi == window_dpi) {
            const SIZE client = client_size(window->get());
            EXPECT_EQ(client.cx, track.x - frame.cx);
            EXPECT_EQ(client.cy, track.y - frame.cy);
        }
    }
}

struct IconSizes {
    UINT dpi;
    LONG big;   // SM_CXICON at this DPI
    LONG small; // SM_CXSMICON at this DPI
};

TEST_F(SetupWindowProcedure, IconsAreTheSetupsOwnAtTheSizesOfEachDpi)
{
    // This test program has no icon group; the built setup lends its own.
    const char* exe = std::getenv("BRISVANE_SETUP_EXE");
    ASSERT_NE(exe, nullptr) << "BRISVANE_SETUP_EXE must name the built setup";
    const HMODULE setup = LoadLibraryExW(win::to_utf16(exe).c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(setup, nullptr);
    state.icon_module = setup;

    const IconSizes cases[] = {{144, 48, 24}, {192, 64, 32}, {120, 40, 20}, {96, 32, 16}};
    for (const IconSizes& sizes : cases) {
        SCOPED_TRACE(testing::Message() << sizes.dpi << " DPI");
        send_dpi_change(sizes.dpi, window_rect(window->get()));
        const auto big = reinterpret_cast<HICON>(SendMessageW(window->get(), WM_GETICON, ICON_BIG, 0));
        const auto small = reinterpret_cast<HICON>(SendMessageW(window->get(), WM_GETICON, ICON_SMALL, 0));
        ASSERT_NE(big, nullptr);
        ASSERT_NE(small, nullptr);
        EXPECT_EQ(big, state.icons.big.get());
        EXPECT_EQ(small, state.icons.small.get());
        EXPECT_EQ(icon_size(big).cx, sizes.big);
        EXPECT_EQ(icon_size(big).cy, sizes.big);
        EXPECT_EQ(icon_size(small).cx, sizes.small);
        EXPECT_EQ(icon_size(small).cy, sizes.small);
    }
    window.reset();
    FreeLibrary(setup);
}

TEST_F(SetupWindowProcedure, CloseControlIsLeftToTheFrame)
{
    SendMessageW(window->get(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(state.close_requested);
    EXPECT_TRUE(IsWindow(window->get())) << "the window closed before the frame could decide";
}

// The reason Windows shows for the window, where the system can say:
// ShutdownBlockReasonQuery, which Wine 8's user32 does not have (it has
// ...Create and ...Destroy), so under Wine only the answers to the messages
// show the block.
std::optional<std::wstring> block_reason(HWND window)
{
    using Query = BOOL(WINAPI*)(HWND, LPWSTR, DWORD*);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "ShutdownBlockReasonQuery")));
    if (!query)
        return std::nullopt;
    wchar_t reason[MAX_STR_BLOCKREASON + 1] = {};
    DWORD size = MAX_STR_BLOCKREASON + 1;
    if (!query(window, reason, &size))
        return std::wstring();
    return std::wstring(reason);
}

// Signing out or shutting down while the worker installs: refused, with the
// reason registered; when Windows ends the session anyway, the window waits
// for the outcome and the process ends inside WM_ENDSESSION with an exit
// code that tells how it ended (here the ending is only noted; the e2e test
// session_end sees the real one).
TEST_F(SetupWindowProcedure, TheSessionWaitsForTheInstallation)
{
    const bool can_query = GetProcAddress(GetModuleHandleW(L"user32.dll"), "ShutdownBlockReasonQuery") != nullptr;
    int reasons_read = 0, reasons_not_read = 0;
    const struct {
        std::optional<InstallOutcome> outcome; // none: the worker is still running when the session ends
        int exit_code;
    } cases[] = {
        {InstallOutcome::succeeded("C:\\Apps\\brisvane.exe"), 0},
        {InstallOutcome::failed("Windows Installer returned code 1603."), UNSEEN_FAILURE_EXIT_CODE},
        {std::nullopt, UNSEEN_FAILURE_EXIT_CODE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exit_code);
        SetupApp app;
        UiContext ui;
        auto [sender, receiver] = make_outcome_channel();
        app.page = WizardPage::Install;
        app.outcome_receiver.emplace(std::move(receiver));
        std::vector<int> ended_with;
        {
            // Within 50 ms when no outcome is coming.
            SessionEndGuard guard(state, window->get(), app, ui,
                                  [&](int exit_code) { ended_with.push_back(exit_code); },
                                  c.outcome ? SESSION_END_WAIT : std::chrono::milliseconds(50));
            guard.follow_installation();
            EXPECT_EQ(SendMessageW(window->get(), WM_QUERYENDSESSION, 0, 0), FALSE);
            EXPECT_EQ(SendMessageW(window->get(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
            if (can_query) {
                EXPECT_EQ(block_reason(window->get()), std::wstring(SESSION_BLOCK_REASON));
                ++reasons_read;
            } else {
                ++reasons_not_read;
            }

            if (c.outcome)
                sender.send(*c.outcome);
            EXPECT_TRUE(ended_with.empty());
            SendMessageW(window->get(), WM_ENDSESSION, TRUE, 0);
            EXPECT_TRUE(ui.close_requested);
            EXPECT_EQ(ui.exit_code, c.exit_code);
            EXPECT_EQ(ended_with, std::vector<int>{c.exit_code});

            // Once the outcome is in, the session may end and the reason is gone.
            if (c.outcome) {
                guard.follow_installation();
                EXPECT_NE(SendMessageW(window->get(), WM_QUERYENDSESSION, 0, 0), FALSE);
                if (can_query) {
                    EXPECT_EQ(block_reason(window->get()), std::wstring());
                    ++reasons_read;
                } else {
                    ++reasons_not_read;
                }
            }
        }
        EXPECT_FALSE(state.session_may_end);
    }
    // Said where it shows: a check that did not run is not a check that passed.
    std::printf("note: the registered reason read back %d times; %d times not, %s\n", reasons_read,
                reasons_not_read,
                can_query ? "all of them" : "this user32 has no ShutdownBlockReasonQuery (Wine 8)");
    RecordProperty("block_reasons_read", reasons_read);
    RecordProperty("block_reasons_not_read", reasons_not_read);
    EXPECT_EQ(reasons_read + reasons_not_read, 5);
}

TEST_F(SetupWindowProcedure, TheSessionMayEndWhenNothingIsInstalled)
{
    SetupApp app;
    UiContext ui;
    std::vector<int> ended_with;
    SessionEndGuard guard(state, window->get(), app, ui, [&](int exit_code) { ended_with.push_back(exit_code); });
    guard.follow_installation();
    EXPECT_NE(SendMessageW(window->get(), WM_QUERYENDSESSION, 0, 0), FALSE);
    SendMessageW(window->get(), WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(ui.close_requested); // Windows ends the setup as it is
    EXPECT_EQ(ui.exit_code, 0);
    EXPECT_TRUE(ended_with.empty());
}

// Handles the thread's messages (the timer's too) for `milliseconds`.
void pump_messages_for(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

TEST_F(SetupWindowProcedure, DrawsFramesWhileTheBorderOrTitleBarIsDragged)
{
    int drawn = 0;
    state.draw_frame = [&] { ++drawn; };
    const HWND hwnd = window->get();

    // Outside a drag the frame loop draws, not the procedure.
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(900, 700));
    pump_messages_for(400);
    EXPECT_EQ(drawn, 0);

    SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    pump_messages_for(700); // the timer, every 150 ms
    EXPECT_GE(drawn, 2) << "no frames while the drag holds the window still";
    const int before_size = drawn;
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1000, 760));
    EXPECT_EQ(drawn, before_size + 1) << "a new size is not drawn at once";

    SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
    const int after_drag = drawn;
    pump_messages_for(400);
    EXPECT_EQ(drawn, after_drag) << "the timer outlived the drag";
}

TEST_F(SetupWindowProcedure, FrameThatSendsMessagesToItsWindowDrawsNoFrameInside)
{
    int depth = 0, deepest = 0;
    state.draw_frame = [&] {
        deepest = std::max(deepest, ++depth);
        // As a frame that resizes or repaints its own window would.
        SendMessageW(window->get(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(900, 700));
        SendMessageW(window->get(), WM_TIMER, size_move_timer, 0);
        --depth;
    };
    SendMessageW(window->get(), WM_ENTERSIZEMOVE, 0, 0);
    SendMessageW(window->get(), WM_TIMER, size_move_timer, 0);
    SendMessageW(window->get(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(deepest, 1);
}

TEST_F(SetupWindowProcedure, DrawsFramesInsideTheSystemsOwnSizingLoop)
{
    // SC_SIZE with a border, as a press on the bottom-right corner asks for
    // it, runs the system's modal sizing loop inside DefWindowProc; only our
    // timer keeps frames coming while the pointer rests. The frame ends the
    // loop with Return once it has drawn a few times. Under Wine without a
    // window manager this is Wine's own loop.
    const HWND hwnd = window->get();
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    int drawn = 0;
    state.draw_frame = [&] {
        if (++drawn == 3)
            PostMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
    };
    // Should no frame come, Escape ends the loop after 5 s instead of the test hanging.
    const UINT_PTR give_up = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) {
        PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, 0);
    KillTimer(nullptr, give_up);
    EXPECT_GE(drawn, 3);
    EXPECT_FALSE(state.in_size_move) << "WM_EXITSIZEMOVE never came";
}

} // namespace
} // namespace brisvane

namespace brisvane {
namespace {

// Windows turns Alt alone, Alt and a letter, and Alt+Space into WM_SYSCOMMAND
// SC_KEYMENU with the character (0 for Alt alone). Only Alt+Space goes on to
// the default processing, which opens the window menu (e2e.walk_keyboard
// opens it); a letter is kept for the frame as an access key.
TEST(WindowMenuKeys, AltSpaceOpensTheWindowMenuAndAltLettersAreAccessKeys)
{
    struct Case {
        LPARAM character;
        bool handled;
        std::vector<char> kept;
    };
    const Case cases[] = {{0, true, {}}, {'n', true, {'n'}}, {'A', true, {'A'}}, {' ', false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        WindowState state;
        const std::optional<LRESULT> answer = handle_window_message(state, nullptr, WM_SYSCOMMAND, SC_KEYMENU, c.character);
        EXPECT_EQ(answer.has_value(), c.handled);
        EXPECT_EQ(state.access_keys, c.kept);
    }
    WindowState state;
    EXPECT_FALSE(handle_window_message(state, nullptr, WM_SYSCOMMAND, SC_CLOSE, 0)) << "Alt+F4 and the rest stay Windows'";
}

} // namespace
} // namespace brisvane

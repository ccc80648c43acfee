#include "shell/frame_loop.hpp"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include <imgui_impl_win32.h>

#include "shell/accessibility.hpp"
#include "shell/frame.hpp"
#include "shell/preview_decoding.hpp"
#include "shell/session_end.hpp"
#include "ui/item_log.hpp"
#include "shell/system_font_letters.hpp"
#include "shell/toolkit_session.hpp"
#include "ui/palette.hpp"
#include "ui/theme.hpp"
#include "win/high_contrast.hpp"

namespace brisvane {
namespace {

using Clock = std::chrono::steady_clock;

bool is_click_or_key(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN: case WM_XBUTTONUP: case WM_XBUTTONDBLCLK:
    case WM_KEYDOWN: case WM_KEYUP: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_CHAR:
        return true;
    default:
        return false;
    }
}

// Handles the waiting messages; false once WM_QUIT came.
bool handle_messages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return false;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // Dear ImGui keeps only the current button state: a press and its
        // release handled before one frame would be a lost click.
        if (is_click_or_key(message.message))
            break;
    }
    return true;
}

// Lets the window procedure draw frames for as long as it lives: the loop
// cannot while a drag of the window's border or title bar runs its own.
class ProcedureDrawing {
public:
    ProcedureDrawing(WindowState& state, std::function<void()> draw) : state_(state)
    {
        state_.draw_frame = std::move(draw);
    }
    ~ProcedureDrawing() { state_.draw_frame = nullptr; }
    ProcedureDrawing(const ProcedureDrawing&) = delete;
    ProcedureDrawing& operator=(const ProcedureDrawing&) = delete;

private:
    WindowState& state_;
};

} // namespace

bool draw_frame(WindowState& state, SetupApp& app, UiContext& ui, Presenter& presenter)
{
    Renderer& renderer = presenter.renderer();
    if (std::exchange(state.scale_changed, false)) {
        use_scale(ui, state.scale);
        renderer.remake_font_texture();
    }
    if (std::exchange(state.colours_changed, false)) {
        ui.palette = choose_palette(state.high_contrast_colours ? state.high_contrast_colours() : std::nullopt);
        apply_setup_style(ImGui::GetStyle(), ui.scale, ui.palette);
    }

    for (const char letter : std::exchange(state.access_keys, {}))
        ui.focus.press_access_key(letter);
    // What screen readers asked for acts as the user's own clicks and Tab would.
    if (state.accessibility) {
        for (const std::uint32_t id : state.accessibility->take_requested_presses())
            ui.focus.request_press(id);
        if (const std::optional<std::uint32_t> id = state.accessibility->take_requested_focus())
            ui.focus.arrive(*id);
    }
    ItemLog* drawn = attached_item_log();
    if (drawn)
        drawn->items.clear();

    renderer.new_frame();
    ImGui_ImplWin32_NewFrame();
    ImGui::NewFrame();
    ui.repaint_after_seconds = std::numeric_limits<double>::infinity();
    ui.window_close_requested = std::exchange(state.close_requested, false);
    update_frame(app, ui);
    ImGui::Render();
    presenter.present(*ImGui::GetDrawData(), std::exchange(state.needs_present, false));
    // Screen readers are told what this frame drew, and where its text cursor is.
    if (state.accessibility && drawn)
        state.accessibility->publish(describe_items(*drawn));
    if (state.accessibility) {
        const std::optional<ImRect> cursor = typing_cursor();
        state.accessibility->follow_text_cursor(
            cursor ? std::optional<RECT>(RECT{std::lround(cursor->Min.x), std::lround(cursor->Min.y),
                                              std::lround(cursor->Max.x), std::lround(cursor->Max.y)})
                   : std::nullopt);
    }
    return ui.close_requested;
}

std::optional<StartFailure> run_frame_loop(WindowState& state, SetupApp& app, UiContext& ui, Presenter& presenter,
                    RendererHandover* renderers)
{
    // A frame drawn during a drag that asks to close leaves ui.close_requested
    // set, and the loop's next frame ends it.
    const ProcedureDrawing drawing_during_drags(state, [&] { draw_frame(state, app, ui, presenter); });
    SessionEndGuard session_guard(state, static_cast<HWND>(ui.native_window), app, ui);
    auto next_frame = Clock::now();
    for (;;) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next_frame - Clock::now());
        if (wait.count() > 0)
            MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(wait.count()), QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE);
        if (!handle_messages())
            return std::nullopt;
        if (renderers)
            renderers->take_over_when_ready(state, presenter);
        StartResult<bool> previews = take_decoded_previews(app);
        if (auto* failure = std::get_if<StartFailure>(&previews))
            return std::move(*failure);
        if (std::get<bool>(previews)) {
            if (renderers)
                renderers->upload({&app.light_preview, &app.dark_preview});
            else
                for (TextureHandle* preview : {&app.light_preview, &app.dark_preview})
                    preview->upload(presenter.renderer().textures());
        }
        state.drawing = true;
        const bool close = draw_frame(state, app, ui, presenter);
        state.drawing = false;
        session_guard.follow_installation();
        if (close)
            return std::nullopt;
        // Letters the fonts lack, drawn for the first time: from the system's
        // fonts, shown with the next frame.
        if (add_system_font_letters(ui)) {
            presenter.renderer().remake_font_texture();
            state.needs_present = true;
            next_frame = Clock::now();
            continue;
        }
        const double delay = std::min(ui.repaint_after_seconds, 3600.0);
        next_frame = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
    }
}

} // namespace brisvane

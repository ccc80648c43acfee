#pragma once
#include <windows.h>

#include <optional>

#include "app/setup_app.hpp"
#include "shell/window_state.hpp"
#include "ui/ui_context.hpp"
#include "win/shutdown_block.hpp"

namespace brisvane {

// What Windows shows while the setup keeps the session from ending.
inline constexpr const wchar_t* SESSION_BLOCK_REASON = L"Brisvane is being installed.";

// Keeps Windows from ending the session under a running installation, for as
// long as the frame loop runs: the window answers WM_QUERYENDSESSION with
// FALSE while the worker runs, with the reason registered, and when Windows
// ends the session anyway (WM_ENDSESSION) it waits for the outcome as a close
// does, within the time Windows allows.
class SessionEndGuard {
public:
    SessionEndGuard(WindowState& state, HWND window, SetupApp& app, UiContext& ui);
    ~SessionEndGuard();
    SessionEndGuard(const SessionEndGuard&) = delete;
    SessionEndGuard& operator=(const SessionEndGuard&) = delete;

    // After each frame: the reason is registered while a worker runs and
    // removed once its outcome is in.
    void follow_installation();

private:
    WindowState& state_;
    HWND window_;
    SetupApp& app_;
    std::optional<win::ShutdownBlock> block_;
};

} // namespace brisvane

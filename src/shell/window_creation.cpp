#include "shell/window_creation.hpp"

#include "shell/last_error.hpp"
#include "shell/window_geometry.hpp"
#include "shell/window_procedure.hpp"

namespace brisvane {
namespace {

constexpr const wchar_t* window_class_name = L"BrisvaneSetupWindow";

win::UniqueWindowClass register_window_class(HINSTANCE instance)
{
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    description.style = CS_OWNDC; // the GL context draws into the one DC the window keeps
    description.lpfnWndProc = window_procedure;
    description.hInstance = instance;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = window_class_name;
    return win::UniqueWindowClass(instance, window_class_name, RegisterClassExW(&description));
}

} // namespace

StartResult<SetupWindow> create_setup_window(const WindowOptions& options, WindowState& state)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    SetupWindow created;
    created.window_class = register_window_class(instance);
    if (!created.window_class)
        return StartFailure{last_error_description("The window class could not be registered")};

    // Made on the pointer's monitor, so that its DPI is the one it opens at.
    const RECT work_area = work_area_at_pointer();
    const SIZE guess = outer_size_for(options.inner_size, 1.0f);
    created.window = win::UniqueWindow(CreateWindowExW(0, window_class_name, options.title, setup_window_style,
                                                       work_area.left, work_area.top, guess.cx, guess.cy, nullptr,
                                                       nullptr, instance, nullptr));
    if (!created.window)
        return StartFailure{last_error_description("The window could not be created")};

    created.work_area = work_area;
    state.min_inner_size = options.min_inner_size;
    state.high_contrast_colours = options.high_contrast_colours;
    state.scale = window_scale(created.window.get());
    attach_window_state(created.window.get(), state);
    return created;
}

void place_setup_window(const SetupWindow& created, const WindowOptions& options, WindowState& state)
{
    const HWND window = created.get();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    state.icon_module = instance;
    replace_window_icons(window, state.icons, load_window_icons(instance, GetDpiForWindow(window)));
    const SIZE outer = fit_within(created.work_area, outer_size_for(options.inner_size, state.scale));
    const POINT origin = centred_origin(created.work_area, outer);
    SetWindowPos(window, nullptr, origin.x, origin.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace brisvane

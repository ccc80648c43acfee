#include "shell/setup_window.hpp"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include <imgui_impl_opengl3.h>
#include <imgui_impl_opengl3_loader.h>
#include <imgui_impl_win32.h>

#include "ui/theme.hpp"
#include "shell/draw_data_fingerprint.hpp"
#include "shell/frame.hpp"
#include "ui/ui_fonts.hpp"
#include "win/high_contrast.hpp"
#include "win/opengl_context.hpp"
#include "win/text_conversion.hpp"

extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace brisvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const wchar_t* window_class_name = L"BrisvaneSetupWindow";
constexpr float default_dpi = 96.0f;
constexpr DWORD window_style = WS_OVERLAPPEDWINDOW;

std::string last_error_description(const char* what)
{
    return std::string(what) + " (os error " + std::to_string(GetLastError()) + ")";
}

// What the window procedure needs to know between messages.
struct WindowState {
    ImVec2 min_inner_size{0, 0};
    float scale = 1.0f;
    bool scale_changed = false;
    bool colours_changed = false; // the system colours or high contrast, switched while open
    bool needs_present = true; // the window's pixels were lost or never drawn
    bool close_requested = false; // the close control or Alt+F4, for the frame to decide
};

float window_scale(HWND window) { return static_cast<float>(GetDpiForWindow(window)) / default_dpi; }

SIZE outer_size_for(ImVec2 inner_points, float scale)
{
    RECT rect{0, 0, static_cast<LONG>(inner_points.x * scale + 0.5f), static_cast<LONG>(inner_points.y * scale + 0.5f)};
    AdjustWindowRectExForDpi(&rect, window_style, FALSE, 0, static_cast<UINT>(scale * default_dpi));
    return {rect.right - rect.left, rect.bottom - rect.top};
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (ImGui_ImplWin32_WndProcHandler(window, message, wparam, lparam))
        return 1;
    auto* state = reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_GETMINMAXINFO:
        if (state) {
            const SIZE minimum = outer_size_for(state->min_inner_size, state->scale);
            reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {minimum.cx, minimum.cy};
        }
        return 0;
    case WM_DPICHANGED:
        if (state) {
            state->scale = static_cast<float>(HIWORD(wparam)) / default_dpi;
            state->scale_changed = true;
            const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_SYSCOLORCHANGE:
        if (state)
            state->colours_changed = true;
        return 0;
    case WM_SETTINGCHANGE:
        if (state && wparam == SPI_SETHIGHCONTRAST)
            state->colours_changed = true;
        break;
    case WM_PAINT:
        // Frames are drawn by the loop; an exposed window only needs the next one presented.
        if (state)
            state->needs_present = true;
        ValidateRect(window, nullptr);
        return 0;
    case WM_SYSCOMMAND:
        if ((wparam & 0xfff0) == SC_KEYMENU) // no beep and no menu loop for Alt
            return 0;
        break;
    case WM_CLOSE:
        // The frame decides: while installing, the window stays until the outcome is in.
        if (state) {
            state->close_requested = true;
            return 0;
        }
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

class WindowClass {
public:
    explicit WindowClass(HINSTANCE instance) : instance_(instance)
    {
        WNDCLASSEXW description{};
        description.cbSize = sizeof(description);
        description.style = CS_OWNDC;
        description.lpfnWndProc = window_procedure;
        description.hInstance = instance;
        description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        description.lpszClassName = window_class_name;
        atom_ = RegisterClassExW(&description);
    }
    ~WindowClass()
    {
        if (atom_)
            UnregisterClassW(window_class_name, instance_);
    }
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    explicit operator bool() const { return atom_ != 0; }

private:
    HINSTANCE instance_;
    ATOM atom_ = 0;
};

class UniqueWindow {
public:
    explicit UniqueWindow(HWND window) : window_(window) {}
    ~UniqueWindow()
    {
        if (window_ && IsWindow(window_))
            DestroyWindow(window_);
    }
    UniqueWindow(const UniqueWindow&) = delete;
    UniqueWindow& operator=(const UniqueWindow&) = delete;
    HWND get() const { return window_; }

private:
    HWND window_;
};

// Dear ImGui's context with its two backends, shut down in reverse order.
class ImGuiSession {
public:
    explicit ImGuiSession(HWND window)
    {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        win32_ = ImGui_ImplWin32_Init(window);
        opengl_ = win32_ && ImGui_ImplOpenGL3_Init(nullptr);
    }
    ~ImGuiSession()
    {
        if (opengl_)
            ImGui_ImplOpenGL3_Shutdown();
        if (win32_)
            ImGui_ImplWin32_Shutdown();
        ImGui::DestroyContext();
    }
    ImGuiSession(const ImGuiSession&) = delete;
    ImGuiSession& operator=(const ImGuiSession&) = delete;
    explicit operator bool() const { return opengl_; }

private:
    bool win32_ = false;
    bool opengl_ = false;
};

void use_scale(UiContext& ui, float scale)
{
    ui.scale = scale;
    ImGuiIO& io = ImGui::GetIO();
    const UiFonts fonts = load_ui_fonts(*io.Fonts, scale);
    ui.body_font = fonts.body;
    ui.heading_font = fonts.heading;
    io.FontDefault = fonts.body;
    apply_setup_style(ImGui::GetStyle(), scale, ui.palette);
}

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

int fail(const std::string& description)
{
    std::fprintf(stderr, "Error: %s\n", description.c_str());
    return 1;
}

} // namespace

int run_setup_window(const WindowOptions& options, const CreateApp& create)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const win::OpenGlLibrary* gl = win::opengl_library();
    if (!gl)
        return fail("OpenGL is not available: opengl32.dll could not be loaded from the system folder");

    WindowClass window_class(instance);
    if (!window_class)
        return fail(last_error_description("The window class could not be registered"));

    WindowState state;
    state.min_inner_size = options.min_inner_size;
    UniqueWindow window(CreateWindowExW(0, window_class_name, options.title, window_style, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance,
                                        nullptr));
    if (!window.get())
        return fail(last_error_description("The window could not be created"));
    state.scale = window_scale(window.get());
    SetWindowLongPtrW(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    const SIZE outer = outer_size_for(options.inner_size, state.scale);
    SetWindowPos(window.get(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const HDC dc = GetDC(window.get()); // CS_OWNDC: the window keeps this DC for its lifetime
    if (!win::set_pixel_format(dc))
        return fail(last_error_description("No suitable OpenGL pixel format"));
    win::GlContext context(*gl, dc);
    if (!context)
        return fail(last_error_description("The OpenGL context could not be created"));

    ImGuiSession imgui(window.get());
    if (!imgui)
        return fail("The OpenGL renderer could not be initialised");

    UiContext ui;
    ui.palette = choose_palette(win::high_contrast_colours());
    use_scale(ui, state.scale);
    CreatedApp created = create(ui);
    if (!created.app)
        return fail(created.fatal_error);
    SetupApp& app = *created.app;

    ShowWindow(window.get(), SW_SHOWNORMAL);
    UpdateWindow(window.get());

    auto next_frame = Clock::now();
    std::uint64_t presented = 0;
    bool running = true;
    while (running) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next_frame - Clock::now());
        if (wait.count() > 0)
            MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(wait.count()), QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                running = false;
                break;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
            // Dear ImGui keeps only the current button state: a press and its
            // release handled before one frame would be a lost click.
            if (is_click_or_key(message.message))
                break;
        }
        if (!running)
            break;

        if (state.scale_changed) {
            state.scale_changed = false;
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            use_scale(ui, state.scale);
        }
        if (state.colours_changed) {
            state.colours_changed = false;
            ui.palette = choose_palette(win::high_contrast_colours());
            apply_setup_style(ImGui::GetStyle(), ui.scale, ui.palette);
        }

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplWin32_NewFrame();
        ImGui::NewFrame();
        ui.repaint_after_seconds = std::numeric_limits<double>::infinity();
        ui.window_close_requested = std::exchange(state.close_requested, false);
        update_frame(app, ui);
        ImGui::Render();

        // An unchanged frame is not rendered again: the window already shows it.
        const std::uint64_t fingerprint = draw_data_fingerprint(*ImGui::GetDrawData());
        if (state.needs_present || fingerprint != presented) {
            const ImVec2 size = ImGui::GetIO().DisplaySize;
            glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
            SwapBuffers(dc);
            presented = fingerprint;
            state.needs_present = false;
        }

        if (ui.close_requested)
            break;
        const double delay = std::min(ui.repaint_after_seconds, 3600.0);
        next_frame = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
    }
    created.app.reset(); // textures go while the GL context still exists
    return 0;
}

} // namespace brisvane

#include "shell/gl_surface.hpp"

#include <system_error>
#include <utility>

#include "shell/last_error.hpp"
#include "win/thread_priority.hpp"
#include "win/unique_window.hpp"

namespace brisvane {

StartResult<GlSurface> create_gl_surface(const win::OpenGlLibrary& gl, HWND window)
{
    GlSurface surface;
    surface.dc = GetDC(window);
    if (!win::set_pixel_format(surface.dc))
        return StartFailure{last_error_description("No suitable OpenGL pixel format")};
    surface.context = std::make_unique<win::GlContext>(gl, surface.dc);
    if (!*surface.context)
        return StartFailure{last_error_description("The OpenGL context could not be created")};
    return surface;
}

bool make_context_current(win::GlContext& context, HDC dc) { return context.make_current_on(dc); }

namespace {

LRESULT CALLBACK stand_in_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcW(window, message, wparam, lparam);
}

// A context, let go of, made on a hidden 1x1 window of its own that goes
// when this returns (a window belongs to the thread that made it).
StartResult<GlSurfaceInMaking::MadeContext> make_stand_in_context(const win::OpenGlLibrary& gl)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    constexpr const wchar_t* class_name = L"BrisvaneGlStandIn";
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    description.style = CS_OWNDC;
    description.lpfnWndProc = stand_in_procedure;
    description.hInstance = instance;
    description.lpszClassName = class_name;
    const ATOM atom = RegisterClassExW(&description);
    if (!atom && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return StartFailure{last_error_description("The OpenGL stand-in window's class could not be registered")};
    const win::UniqueWindowClass registered(instance, class_name, atom);
    const win::UniqueWindow stand_in(
        CreateWindowExW(0, class_name, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr));
    if (!stand_in)
        return StartFailure{last_error_description("The OpenGL stand-in window could not be created")};
    const HDC dc = GetDC(stand_in.get());
    if (!win::set_pixel_format(dc))
        return StartFailure{last_error_description("No suitable OpenGL pixel format")};
    GlSurfaceInMaking::MadeContext made{std::make_unique<win::GlContext>(gl, dc), win::pixel_format_of(dc)};
    if (!*made.context)
        return StartFailure{last_error_description("The OpenGL context could not be created")};
    made.context->let_go();
    return made;
}

} // namespace

GlSurfaceInMaking::GlSurfaceInMaking(const win::OpenGlLibrary& gl, HWND window, TakeOver take_over)
    : gl_(gl), window_(window), take_over_(take_over)
{
    try {
        thread_ = std::thread([this] {
            // The window's thread draws the first frame meanwhile; on two
            // cores the driver gives way to it.
            const win::LoweredThreadPriority yielding;
            made_ = make_stand_in_context(gl_);
            ready_.store(true, std::memory_order_release);
            PostMessageW(window_, WM_NULL, 0, 0);
        });
    } catch (const std::system_error&) {
    }
}

GlSurfaceInMaking::~GlSurfaceInMaking()
{
    if (thread_.joinable())
        thread_.join();
}

StartResult<GlSurface> GlSurfaceInMaking::take()
{
    if (thread_.joinable())
        thread_.join();
    if (!made_)
        return create_gl_surface(gl_, window_);
    StartResult<MadeContext> made = std::move(*made_);
    made_.reset();
    if (auto* failure = std::get_if<StartFailure>(&made))
        return std::move(*failure);
    MadeContext& context = std::get<MadeContext>(made);
    GlSurface surface;
    surface.dc = GetDC(window_);
    if (!win::set_pixel_format(surface.dc, context.format))
        return StartFailure{last_error_description("The window could not take the OpenGL pixel format")};
    surface.context = std::move(context.context);
    if (take_over_(*surface.context, surface.dc))
        return surface;
    // The pixel format stays set on the window's DC: only the context is made again, here.
    surface.context.reset();
    surface.context = std::make_unique<win::GlContext>(gl_, surface.dc);
    if (!*surface.context)
        return StartFailure{last_error_description("The OpenGL context could not be made current")};
    return surface;
}

} // namespace brisvane

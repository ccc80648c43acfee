#include "shell/gl_surface.hpp"

#include <pthread.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "shell/last_error.hpp"
#include "win/thread_priority.hpp"
#include "win/unique_window.hpp"

namespace brisvane {
namespace {

constexpr unsigned gl_version = 0x1F02; // GL_VERSION

// The major version at the start of GL_VERSION ("<major>.<minor>[.<release>]
// [vendor text]"); 0 where the string is missing or does not start so.
int major_version(const char* version)
{
    if (!version || *version < '0' || *version > '9')
        return 0;
    return std::atoi(version);
}

LRESULT CALLBACK stand_in_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace

bool make_context_current(win::GlContext& context, HDC dc) { return context.make_current_on(dc); }

// The stand-in window goes when this returns (a window belongs to the
// thread that made it); the context is let go of before.
StartResult<MadeGlContext> make_stand_in_context(const win::OpenGlLibrary& gl)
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
    MadeGlContext made{std::make_unique<win::GlContext>(gl, dc), win::pixel_format_of(dc)};
    if (!*made.context)
        return StartFailure{last_error_description("The OpenGL context could not be created")};
    const char* version = reinterpret_cast<const char*>(gl.get_string(gl_version));
    if (major_version(version) < 3)
        return StartFailure{std::string("OpenGL 3.0 or later is needed; the driver offers ") +
                            (version ? version : "no version")};
    made.context->let_go();
    return made;
}

GlSurfaceInMaking::GlSurfaceInMaking(const win::OpenGlLibrary& gl, HWND window, GlSurfaceWays ways)
    : gl_(gl), window_(window), ways_(ways), shared_(std::make_shared<Shared>())
{
    if (ways_.start_at_once)
        start();
}

void GlSurfaceInMaking::start()
{
    if (started_)
        return;
    started_ = true;
    shared_->done.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!shared_->done)
        return; // made in take(), on the window's thread
    try {
        thread_ = std::thread([shared = shared_, &gl = gl_, window = window_, make = ways_.make] {
            {
                // The window's thread goes on with its frames meanwhile; on
                // two cores the driver gives way to it.
                const win::LoweredThreadPriority yielding;
                shared->made = make(gl);
            }
            shared->ready.store(true, std::memory_order_release);
            SetEvent(shared->done.get());
            PostMessageW(window, WM_NULL, 0, 0);
        });
    } catch (const std::system_error&) {
    }
}

GlSurfaceInMaking::~GlSurfaceInMaking()
{
    if (!thread_.joinable())
        return;
    if (!shared_->ready.load(std::memory_order_acquire)) {
        ShowWindow(window_, SW_HIDE);
        SetThreadPriority(static_cast<HANDLE>(pthread_gethandle(thread_.native_handle())), THREAD_PRIORITY_NORMAL);
        if (WaitForSingleObject(shared_->done.get(), ways_.patience_ms) != WAIT_OBJECT_0) {
            // What it makes goes with the thread's share.
            thread_.detach();
            return;
        }
    }
    thread_.join();
}

StartResult<GlSurface> GlSurfaceInMaking::take()
{
    if (thread_.joinable())
        thread_.join();
    StartResult<MadeGlContext> made = shared_->made ? std::move(*shared_->made) : ways_.make(gl_);
    shared_->made.reset();
    if (auto* failure = std::get_if<StartFailure>(&made))
        return std::move(*failure);
    MadeGlContext& context = std::get<MadeGlContext>(made);
    GlSurface surface;
    surface.dc = GetDC(window_);
    if (!win::set_pixel_format(surface.dc, context.format))
        return StartFailure{last_error_description("The window could not take the OpenGL pixel format")};
    surface.context = std::move(context.context);
    if (ways_.take_over(*surface.context, surface.dc))
        return surface;
    // The pixel format stays set on the window's DC: only the context is made again, here.
    surface.context.reset();
    surface.context = std::make_unique<win::GlContext>(gl_, surface.dc);
    if (!*surface.context)
        return StartFailure{last_error_description("The OpenGL context could not be made current")};
    return surface;
}

} // namespace brisvane

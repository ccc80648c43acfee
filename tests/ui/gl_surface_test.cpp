// The window's OpenGL surface is made on a thread of its own while the
// window's thread goes on, then handed over: the window's thread draws with it.
#include <windows.h>

#include <gtest/gtest.h>

#include "shell/gl_surface.hpp"
#include "shell/window_creation.hpp"
#include "win/opengl_library.hpp"

namespace brisvane {
namespace {

TEST(GlSurfaceInMaking, TheSurfaceMadeElsewhereIsCurrentOnTheThreadThatTakesIt)
{
    const win::OpenGlLibrary* gl = win::opengl_library();
    ASSERT_NE(gl, nullptr);
    WindowState state;
    StartResult<SetupWindow> created =
        create_setup_window({L"Brisvane Setup (surface test)", {820, 650}, {760, 600}}, state);
    ASSERT_TRUE(std::holds_alternative<SetupWindow>(created)) << std::get<StartFailure>(created).description;
    const SetupWindow& window = std::get<SetupWindow>(created);

    using GetCurrentContext = HGLRC(WINAPI*)();
    using GetString = const unsigned char*(WINAPI*)(unsigned);
    const auto current_context = reinterpret_cast<GetCurrentContext>(gl->resolve("wglGetCurrentContext"));
    const auto get_string = reinterpret_cast<GetString>(gl->resolve("glGetString"));
    ASSERT_NE(current_context, nullptr);
    ASSERT_NE(get_string, nullptr);
    {
        GlSurfaceInMaking making(*gl, window.get());
        // Not current here before it is taken.
        EXPECT_EQ(current_context(), nullptr);
        StartResult<GlSurface> taken = making.take();
        ASSERT_TRUE(std::holds_alternative<GlSurface>(taken)) << std::get<StartFailure>(taken).description;
        EXPECT_NE(current_context(), nullptr);
        constexpr unsigned gl_version = 0x1F02;
        EXPECT_NE(get_string(gl_version), nullptr);
    }
    // The surface let go of its context when it went.
    EXPECT_EQ(current_context(), nullptr);
}

} // namespace
} // namespace brisvane

// The window's OpenGL surface is made on a thread of its own while the
// window's thread goes on, then handed over: the window's thread draws with
// it, also where the driver refuses the hand-over.
#include <windows.h>

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "shell/gl_surface.hpp"
#include "shell/window_creation.hpp"
#include "win/opengl_library.hpp"

namespace brisvane {
namespace {

// Some drivers refuse to make a context current on another thread than the
// one that made it: the seam refuses as they do.
bool refuse_hand_over(win::GlContext&, HDC)
{
    SetLastError(ERROR_INVALID_OPERATION);
    return false;
}

// Whether the renderer starts on the taken surface, as the setup starts it.
bool opengl_renderer_starts()
{
    ImGui::CreateContext();
    const bool started = ImGui_ImplOpenGL3_Init(nullptr) && ImGui_ImplOpenGL3_CreateDeviceObjects();
    if (ImGui::GetIO().BackendRendererUserData)
        ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
    return started;
}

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
    // Handed over as made, or, where the hand-over is refused, made again here.
    for (const TakeOver take_over : {&make_context_current, &refuse_hand_over}) {
        const char* how = take_over == &make_context_current ? "handed over" : "hand-over refused";
        {
            GlSurfaceInMaking making(*gl, window.get(), take_over);
            // Not current here before it is taken.
            EXPECT_EQ(current_context(), nullptr) << how;
            // The window keeps no pixel format until it is taken: the CPU
            // renderer's frames are GDI's alone until then.
            while (!making.ready())
                Sleep(1);
            if (take_over == &make_context_current)
                EXPECT_EQ(GetPixelFormat(GetDC(window.get())), 0) << how;
            StartResult<GlSurface> taken = making.take();
            ASSERT_TRUE(std::holds_alternative<GlSurface>(taken)) << how << ": " << std::get<StartFailure>(taken).description;
            EXPECT_NE(current_context(), nullptr) << how;
            constexpr unsigned gl_version = 0x1F02;
            EXPECT_NE(get_string(gl_version), nullptr) << how;
            EXPECT_TRUE(opengl_renderer_starts()) << how;
        }
        // The surface let go of its context when it went.
        EXPECT_EQ(current_context(), nullptr) << how;
    }
}

} // namespace
} // namespace brisvane

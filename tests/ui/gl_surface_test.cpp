// The window's OpenGL surface is made on a thread of its own while the
// window's thread goes on, then handed over: the window's thread draws with
// it, also where the driver refuses the hand-over. A driver below OpenGL 3.0
// leaves the window without a pixel format, and leaving never waits long
// for a driver still loading.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "shell/gl_surface.hpp"
#include "shell/presenter.hpp"
#include "shell/renderer_handover.hpp"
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
            GlSurfaceInMaking making(*gl, window.get(), {take_over});
            // Not current here before it is taken.
            EXPECT_EQ(current_context(), nullptr) << how;
            // The window keeps no pixel format until it is taken: the CPU
            // renderer's frames are GDI's alone until then.
            while (!making.ready())
                Sleep(1);
            if (take_over == &make_context_current) {
                EXPECT_EQ(GetPixelFormat(GetDC(window.get())), 0) << how;
            }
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

SetupWindow make_window(const wchar_t* title)
{
    WindowState state;
    StartResult<SetupWindow> created = create_setup_window({title, {820, 650}, {760, 600}}, state);
    if (auto* failure = std::get_if<StartFailure>(&created))
        ADD_FAILURE() << failure->description;
    // `state` goes with this function: the window must not keep it.
    SetWindowLongPtrW(std::get<SetupWindow>(created).get(), GWLP_USERDATA, 0);
    return std::move(std::get<SetupWindow>(created));
}

// What a driver of an older OpenGL says, in Mesa's words.
const unsigned char* WINAPI reports_2_1(unsigned) { return reinterpret_cast<const unsigned char*>("2.1 Mesa 22.3.6"); }
const unsigned char* WINAPI reports_1_1(unsigned) { return reinterpret_cast<const unsigned char*>("1.1.0"); }
const unsigned char* WINAPI reports_nothing(unsigned) { return nullptr; }

TEST(RendererHandover, BelowOpenGl30TheWindowIsNeverGivenAPixelFormat)
{
    const win::OpenGlLibrary* gl = win::opengl_library();
    ASSERT_NE(gl, nullptr);
    struct Case {
        const char* driver;
        decltype(win::OpenGlLibrary::get_string) version;
        bool taken;
    };
    const Case cases[] = {
        {"the driver itself (3.0 or later)", gl->get_string, true},
        {"2.1", &reports_2_1, false},
        {"1.1", &reports_1_1, false},
        {"no version", &reports_nothing, false},
    };
    for (const Case& c : cases) {
        win::OpenGlLibrary driver = *gl;
        driver.get_string = c.version;
        // A window of its own each time: a pixel format, once set, stays.
        const SetupWindow window = make_window(L"Brisvane Setup (old driver test)");
        ImGui::CreateContext();
        {
            WindowState state;
            GlSurfaceInMaking making(driver, window.get());
            StartResult<std::unique_ptr<Renderer>> first = first_renderer(&making, window.get(), &driver);
            ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Renderer>>(first)) << c.driver;
            RendererHandover renderers(window.get(), std::move(std::get<std::unique_ptr<Renderer>>(first)),
                                       &making, &driver);
            ASSERT_EQ(renderers.renderer().kind(), RendererKind::Cpu) << c.driver;
            Presenter presenter(renderers.renderer());
            while (!making.ready())
                Sleep(1);
            EXPECT_EQ(renderers.take_over_when_ready(state, presenter), c.taken) << c.driver;
            EXPECT_EQ(renderers.renderer().kind(), c.taken ? RendererKind::OpenGl : RendererKind::Cpu) << c.driver;
            // GDI alone draws into a window without one.
            EXPECT_EQ(GetPixelFormat(GetDC(window.get())) != 0, c.taken) << c.driver;
        }
        ImGui::DestroyContext();
    }
}

// Where the driver's context was made, and how often.
struct RecordingDriver {
    static inline std::atomic<DWORD> thread{0};
    static inline std::atomic<int> loads{0};

    static StartResult<MadeGlContext> load(const win::OpenGlLibrary& gl)
    {
        thread = GetCurrentThreadId();
        ++loads;
        return make_stand_in_context(gl);
    }
};

// The setup starts the driver's thread only once its first frame is on the
// screen: until then nothing loads; without a start, take() loads on the
// calling thread.
TEST(GlSurfaceInMaking, TheDriverLoadsOnlyOnceStarted)
{
    const win::OpenGlLibrary* gl = win::opengl_library();
    ASSERT_NE(gl, nullptr);
    for (const bool started : {true, false}) {
        const SetupWindow window = make_window(L"Brisvane Setup (start test)");
        RecordingDriver::loads = 0;
        GlSurfaceInMaking making(*gl, window.get(),
                                 GlSurfaceWays{.make = &RecordingDriver::load, .start_at_once = false});
        Sleep(100);
        EXPECT_EQ(RecordingDriver::loads, 0) << "loaded before the start";
        EXPECT_FALSE(making.ready());
        if (started) {
            making.start();
            while (!making.ready())
                Sleep(1);
            EXPECT_NE(RecordingDriver::thread, GetCurrentThreadId());
        }
        StartResult<GlSurface> taken = making.take();
        EXPECT_TRUE(std::holds_alternative<GlSurface>(taken)) << started;
        EXPECT_EQ(RecordingDriver::loads, 1) << started;
        if (!started) {
            EXPECT_EQ(RecordingDriver::thread, GetCurrentThreadId());
        }
    }
}

// A driver that loads for as long as the test keeps `release` unset.
struct SlowDriver {
    static inline HANDLE release = nullptr;
    static inline std::atomic<int> priority_while_loading{0};
    static inline std::atomic<int> priority_at_the_end{0};
    static inline std::atomic<bool> started{false};
    static inline std::atomic<bool> done{false};

    static StartResult<MadeGlContext> load(const win::OpenGlLibrary&)
    {
        priority_while_loading = GetThreadPriority(GetCurrentThread());
        started = true;
        WaitForSingleObject(release, INFINITE);
        priority_at_the_end = GetThreadPriority(GetCurrentThread());
        done = true;
        return StartFailure{"the test's slow driver"};
    }
};

TEST(GlSurfaceInMaking, LeavingWhileTheDriverLoadsHidesTheWindowAndDoesNotWaitForTheDriver)
{
    const win::OpenGlLibrary* gl = win::opengl_library();
    ASSERT_NE(gl, nullptr);
    const SetupWindow window = make_window(L"Brisvane Setup (slow driver test)");
    ShowWindow(window.get(), SW_SHOWNORMAL);
    SlowDriver::release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(SlowDriver::release, nullptr);
    // Should leaving wait for the driver, the driver ends after 30 s and
    // the test says so, instead of hanging.
    std::atomic<bool> released_by_watchdog{false};
    std::thread watchdog([&] {
        if (WaitForSingleObject(SlowDriver::release, 30000) == WAIT_TIMEOUT) {
            released_by_watchdog = true;
            SetEvent(SlowDriver::release);
        }
    });
    {
        GlSurfaceInMaking making(*gl, window.get(), {make_context_current, &SlowDriver::load, 200});
        while (!SlowDriver::started)
            Sleep(1);
        EXPECT_FALSE(making.ready());
        EXPECT_TRUE(IsWindowVisible(window.get()));
    }
    EXPECT_FALSE(released_by_watchdog) << "leaving waited for the driver to finish loading";
    EXPECT_FALSE(IsWindowVisible(window.get())) << "the window stayed on screen while leaving";
    EXPECT_EQ(SlowDriver::priority_while_loading, THREAD_PRIORITY_LOWEST);

    // The driver's thread, let be, still ends on its own, at the priority leaving gave it.
    SetEvent(SlowDriver::release);
    watchdog.join();
    for (int i = 0; i < 10000 && !SlowDriver::done; ++i)
        Sleep(1);
    EXPECT_TRUE(SlowDriver::done);
    EXPECT_EQ(SlowDriver::priority_at_the_end, THREAD_PRIORITY_NORMAL);
    CloseHandle(SlowDriver::release);
}

} // namespace
} // namespace brisvane

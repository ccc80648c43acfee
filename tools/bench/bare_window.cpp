// The yardstick for the setup's start-up and memory figures: the smallest
// Dear ImGui + OpenGL program on the same Win32/WGL backends, drawing one label
// with Dear ImGui's built-in font and nothing else, redrawn like the setup.
#include <windows.h>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_opengl3_loader.h>
#include <imgui_impl_win32.h>

// Runs a single loop that handles pending window messages and then draws one frame. Setup goes in
// a fixed order: window, pixel format, OpenGL context, Dear ImGui, its two backends, and only then
// is the window shown. Messages pass through the procedure to the Win32 backend first, and closing
// the window ends the loop through WM_QUIT.
extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND, UINT, WPARAM, LPARAM);

static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (ImGui_ImplWin32_WndProcHandler(window, message, wparam, lparam))
        return 1;
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

int main()
{
    // CS_OWNDC gives the window one device context for its whole life, so the dc fetched once
    // below serves both the OpenGL context and every SwapBuffers.
    WNDCLASSEXW description{sizeof(description), CS_OWNDC, procedure, 0, 0, GetModuleHandleW(nullptr),
                            nullptr, LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr, L"BareWindow", nullptr};
    RegisterClassExW(&description);
    HWND window = CreateWindowExW(0, L"BareWindow", L"Bare ImGui Window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 836, 689, nullptr, nullptr, description.hInstance, nullptr);
    HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof(format);
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.cColorBits = 32;
    // The pixel format has to be set before wglCreateContext, which builds the context for the
    // format the dc already has.
    SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format);
    HMODULE opengl = LoadLibraryW(L"opengl32.dll");
    auto create = reinterpret_cast<HGLRC(WINAPI*)(HDC)>(reinterpret_cast<void*>(GetProcAddress(opengl, "wglCreateContext")));
    auto make_current = reinterpret_cast<BOOL(WINAPI*)(HDC, HGLRC)>(reinterpret_cast<void*>(GetProcAddress(opengl, "wglMakeCurrent")));
    // The context must be current on this thread before the OpenGL backend starts, since that
    // loads and calls OpenGL functions.
    make_current(dc, create(dc));

    ImGui::CreateContext();
    // With no ini name, Dear ImGui neither reads nor writes a settings file.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplWin32_Init(window);
    ImGui_ImplOpenGL3_Init(nullptr);
    ShowWindow(window, SW_SHOWNORMAL);

    for (;;) {
        // Wakes for input or after 150 ms, so an idle window still redraws about six or seven
        // times a second.
        MsgWaitForMultipleObjectsEx(0, nullptr, 150, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return 0;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        ImGui_ImplOpenGL3_NewFrame();
        // Updates DisplaySize from the client area, so a resize reaches the window size and
        // viewport below in the same frame.
        ImGui_ImplWin32_NewFrame();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(46, 46, 46, 255));
        ImGui::Begin("bare", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::TextUnformatted("Hello");
        ImGui::End();
        ImGui::PopStyleColor();
        ImGui::Render();
        glViewport(0, 0, static_cast<int>(ImGui::GetIO().DisplaySize.x), static_cast<int>(ImGui::GetIO().DisplaySize.y));
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        SwapBuffers(dc);
    }
}

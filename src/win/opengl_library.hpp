#pragma once
#include <windows.h>

namespace brisvane::win {

// opengl32.dll loaded from the system folder at run time instead of through the
// import table, so the setup never picks up a copy planted beside it.
struct OpenGlLibrary {
    HMODULE module = nullptr;
    HGLRC(WINAPI* create_context)(HDC) = nullptr;
    BOOL(WINAPI* delete_context)(HGLRC) = nullptr;
    BOOL(WINAPI* make_current)(HDC, HGLRC) = nullptr;
    PROC(WINAPI* get_proc_address)(LPCSTR) = nullptr;
    void(WINAPI* flush)() = nullptr; // glFlush
    const unsigned char*(WINAPI* get_string)(unsigned) = nullptr; // glGetString

    // Resolves an OpenGL entry point: extensions through wglGetProcAddress,
    // OpenGL 1.1 functions from the DLL's exports.
    void* resolve(const char* name) const;
};

// Loads the library once per process; null when it or one of its entry points is missing.
const OpenGlLibrary* opengl_library();

} // namespace brisvane::win

#include "win/opengl_library.hpp"

#include "win/dll_export.hpp"

namespace brisvane::win {
namespace {

OpenGlLibrary load_opengl_library()
{
    OpenGlLibrary library;
    library.module = LoadLibraryExW(L"opengl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library.module)
        return library;
    const bool complete = resolve_export(library.module, "wglCreateContext", library.create_context) &&
                          resolve_export(library.module, "wglDeleteContext", library.delete_context) &&
                          resolve_export(library.module, "wglMakeCurrent", library.make_current) &&
                          resolve_export(library.module, "wglGetProcAddress", library.get_proc_address) &&
                          resolve_export(library.module, "glFlush", library.flush) &&
                          resolve_export(library.module, "glGetString", library.get_string);
    if (!complete)
        library.module = nullptr;
    return library;
}

} // namespace

void* OpenGlLibrary::resolve(const char* name) const
{
    const auto is_error_value = [](PROC p) {
        const auto value = reinterpret_cast<INT_PTR>(p);
        return value >= -1 && value <= 3;
    };
    PROC proc = get_proc_address(name);
    if (is_error_value(proc))
        proc = GetProcAddress(module, name);
    return reinterpret_cast<void*>(proc);
}

const OpenGlLibrary* opengl_library()
{
    // Loaded on first use and kept for the process: the window and every texture need it.
    static const OpenGlLibrary library = load_opengl_library();
    return library.module ? &library : nullptr;
}

} // namespace brisvane::win

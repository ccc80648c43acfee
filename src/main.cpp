#include <windows.h>

#include "shell/setup_program.hpp"

int main()
{
    // Before anything else can load a DLL: only the system folder is searched,
    // so nothing placed beside the setup (say, in Downloads) gets loaded.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    return brisvane::run_setup_program(brisvane::setup_window_options());
}

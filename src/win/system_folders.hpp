#pragma once
#include <string>

#include "win/os_error.hpp"

namespace brisvane::win {

// The folder GetSystemDirectoryW reports, where the Windows tools live.
OsResult<std::wstring> system_directory();

// The folder GetWindowsDirectoryW reports, where explorer.exe lives.
OsResult<std::wstring> windows_directory();

// The system's fonts folder: the known folder FOLDERID_Fonts, else Fonts in
// the Windows folder.
OsResult<std::wstring> fonts_folder();

// The system temporary folder, ending in a backslash: GetTempPath2W where the
// system has it (it gives SYSTEM processes a folder of their own), else
// GetTempPathW.
OsResult<std::wstring> temp_folder();

} // namespace brisvane::win

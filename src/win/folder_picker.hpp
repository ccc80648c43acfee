#pragma once
#include <optional>
#include <string>

#include <windows.h>

namespace brisvane::win {

// Shows the system's folder picker (the common item dialog in folder mode)
// without title or filters, owned by `owner` (which it disables while it is
// open, so the window behind cannot cover it or be used), and waits until
// the user closes it. Starts in `start_folder`, or, when that does not exist
// yet, in its nearest existing parent. Gives the chosen folder's file-system
// path, or nothing when the user cancelled or the dialog could not be shown.
// Call from the GUI thread.
std::optional<std::wstring> pick_folder(HWND owner, const std::wstring& start_folder);

// `folder` when it exists, else its nearest parent that does (for
// "C:\Program Files\Orlamede\Brisvane" not made yet: "C:\Program Files"),
// else empty.
std::wstring nearest_existing_folder(const std::wstring& folder);

} // namespace brisvane::win

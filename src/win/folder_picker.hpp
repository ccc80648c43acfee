#pragma once
#include <optional>
#include <string>

namespace brisvane::win {

// Shows the system's folder picker (the common item dialog in folder mode)
// without owner, title or filters, and waits until the user closes it. Starts
// in `start_folder` when it is non-empty and names a folder the shell can
// find. Gives the chosen folder's file-system path, or nothing when the user
// cancelled or the dialog could not be shown. Call from the GUI thread.
std::optional<std::wstring> pick_folder(const std::wstring& start_folder);

} // namespace brisvane::win

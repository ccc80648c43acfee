#pragma once
#include <string>
#include <vector>

namespace brisvane::win {

// The names of the files (not folders) in `folder` that match `pattern`
// (FindFirstFileW's wildcards, e.g. "*.ttf"), in the order the file system
// gives them. None when the folder is missing or unreadable.
std::vector<std::wstring> files_matching(const std::wstring& folder, const std::wstring& pattern);

} // namespace brisvane::win

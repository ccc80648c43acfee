#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "win/file_facts.hpp"
#include "win/os_error.hpp"

namespace brisvane::win {

// Creates a new file at `path` and writes `bytes` into it straight from where
// they lie. An existing name is ERROR_FILE_EXISTS: the file is never one that
// somebody else made, nor reached through a link. While it is written no other
// program may write, rename or delete it; afterwards only administrators and
// the system may change it, everybody may read it. Yields the identity of the
// file written. A partly written file is left behind on failure.
OsResult<FileIdentity> write_protected_file(const std::wstring& path, std::span<const std::byte> bytes);

} // namespace brisvane::win

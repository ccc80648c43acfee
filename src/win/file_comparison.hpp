#pragma once
#include <cstddef>
#include <span>

#include "win/os_error.hpp"
#include "win/unique_handle.hpp"

namespace brisvane::win {

// Whether the open file holds exactly `expected`, no byte more or less. Reads
// from the start in small pieces: the file is never copied into memory whole.
// Moves the file pointer.
OsResult<bool> file_holds_exactly(const UniqueFile& file, std::span<const std::byte> expected);

} // namespace brisvane::win

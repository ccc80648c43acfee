#pragma once
#include <cstdint>
#include <string>

namespace brisvane::win {

// The user-facing text of a Windows error code: the system's own message in the
// system's language, then " (os error N)". Codes carrying the NT facility bit
// are NTSTATUS values and are looked up in NTDLL.DLL's message table.
std::string system_error_text(std::uint32_t code);

} // namespace brisvane::win

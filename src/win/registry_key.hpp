#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

#include <windows.h>

#include "win/os_error.hpp"

namespace brisvane::win {

// Owns one open registry key and closes it in the destructor. A predefined
// root (HKEY_CURRENT_USER and its kin) is borrowed, never closed.
class RegistryKey {
public:
    RegistryKey() noexcept = default;
    explicit RegistryKey(HKEY key) noexcept : key_(key) {}
    RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    static RegistryKey current_user() noexcept { return RegistryKey(HKEY_CURRENT_USER); }
    static RegistryKey users() noexcept { return RegistryKey(HKEY_USERS); }

    [[nodiscard]] HKEY get() const noexcept { return key_; }

    // Creates the key at `path` below this one, with any missing keys along the
    // way, or opens it when it exists. Always non-volatile.
    [[nodiscard]] OsResult<RegistryKey> create_subkey(std::wstring_view path, REGSAM access) const;

    // Opens the existing key at `path` below this one; creates nothing.
    [[nodiscard]] OsResult<RegistryKey> open_subkey(std::wstring_view path, REGSAM access) const;

    // Each yields nothing on success, else the registry's own error code.
    // REG_DWORD as 4 little-endian bytes.
    [[nodiscard]] OsStatus set_dword(std::wstring_view name, std::uint32_t value) const;
    // REG_SZ as UTF-16 with its terminating NUL counted in the size.
    [[nodiscard]] OsStatus set_string(std::wstring_view name, std::wstring_view text) const;
    [[nodiscard]] OsStatus delete_value(std::wstring_view name) const;

private:
    void close() noexcept;

    HKEY key_ = nullptr;
};

// HKEY_CLASSES_ROOT (0x80000000) and every predefined root above it. On 64-bit
// Windows these constants are sign-extended, so compare as pointer-sized values.
bool is_predefined_root(HKEY key) noexcept;

} // namespace brisvane::win

#include "win/registry_key.hpp"

#include <string>

namespace brisvane::win {
namespace {

OsStatus status_of(LSTATUS status)
{
    if (status == ERROR_SUCCESS)
        return std::nullopt;
    return OsError{static_cast<std::uint32_t>(status)};
}

} // namespace

bool is_predefined_root(HKEY key) noexcept
{
    return reinterpret_cast<std::uintptr_t>(key) >= reinterpret_cast<std::uintptr_t>(HKEY_CLASSES_ROOT);
}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept
{
    if (this != &other) {
        close();
        key_ = std::exchange(other.key_, nullptr);
    }
    return *this;
}

RegistryKey::~RegistryKey()
{
    close();
}

void RegistryKey::close() noexcept
{
    if (key_ != nullptr && !is_predefined_root(key_))
        RegCloseKey(key_);
    key_ = nullptr;
}

OsResult<RegistryKey> RegistryKey::create_subkey(std::wstring_view path, REGSAM access) const
{
    const std::wstring terminated(path);
    HKEY created = nullptr;
    const LSTATUS status = RegCreateKeyExW(key_, terminated.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                           nullptr, &created, nullptr);
    if (status != ERROR_SUCCESS)
        return OsError{static_cast<std::uint32_t>(status)};
    return RegistryKey(created);
}

OsResult<RegistryKey> RegistryKey::open_subkey(std::wstring_view path, REGSAM access) const
{
    const std::wstring terminated(path);
    HKEY opened = nullptr;
    const LSTATUS status = RegOpenKeyExW(key_, terminated.c_str(), 0, access, &opened);
    if (status != ERROR_SUCCESS)
        return OsError{static_cast<std::uint32_t>(status)};
    return RegistryKey(opened);
}

OsStatus RegistryKey::set_dword(std::wstring_view name, std::uint32_t value) const
{
    const BYTE bytes[4] = {
        static_cast<BYTE>(value & 0xFF),
        static_cast<BYTE>((value >> 8) & 0xFF),
        static_cast<BYTE>((value >> 16) & 0xFF),
        static_cast<BYTE>((value >> 24) & 0xFF),
    };
    const std::wstring terminated_name(name);
    return status_of(RegSetValueExW(key_, terminated_name.c_str(), 0, REG_DWORD, bytes, sizeof bytes));
}

OsStatus RegistryKey::set_string(std::wstring_view name, std::wstring_view text) const
{
    const std::wstring terminated_name(name);
    const std::wstring terminated_text(text);
    const auto byte_count = static_cast<DWORD>((terminated_text.size() + 1) * sizeof(wchar_t));
    return status_of(RegSetValueExW(key_, terminated_name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(terminated_text.c_str()), byte_count));
}

OsStatus RegistryKey::delete_value(std::wstring_view name) const
{
    const std::wstring terminated_name(name);
    return status_of(RegDeleteValueW(key_, terminated_name.c_str()));
}

} // namespace brisvane::win

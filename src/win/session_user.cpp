#include "win/session_user.hpp"

#include <memory>
#include <vector>

#include <windows.h>

#include <sddl.h>
#include <wtsapi32.h>

#include "win/local_memory.hpp"

namespace brisvane::win {
namespace {

struct SessionMemoryFree {
    void operator()(void* memory) const noexcept { WTSFreeMemory(memory); }
};

OsResult<std::wstring> session_text(WTS_INFO_CLASS what)
{
    wchar_t* text = nullptr;
    DWORD bytes = 0;
    if (!WTSQuerySessionInformationW(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, what, &text, &bytes))
        return OsError{GetLastError()};
    const std::unique_ptr<wchar_t, SessionMemoryFree> owned(text);
    return std::wstring(text ? text : L"");
}

} // namespace

OsResult<std::wstring> session_account()
{
    OsResult<std::wstring> name = session_text(WTSUserName);
    if (std::holds_alternative<OsError>(name))
        return name;
    if (std::get<std::wstring>(name).empty())
        return OsError{ERROR_NO_SUCH_USER};
    OsResult<std::wstring> domain = session_text(WTSDomainName);
    if (std::holds_alternative<OsError>(domain))
        return domain;
    const std::wstring& domain_text = std::get<std::wstring>(domain);
    return domain_text.empty() ? std::get<std::wstring>(name) : domain_text + L"\\" + std::get<std::wstring>(name);
}

OsResult<std::wstring> account_sid(std::wstring_view account)
{
    const std::wstring name(account);
    // SECURITY_MAX_SID_SIZE holds any SID; the domain's name is asked for its
    // size first, as the call wants room for it.
    std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
    DWORD sid_size = static_cast<DWORD>(sid.size());
    std::vector<wchar_t> domain(256);
    DWORD domain_size = static_cast<DWORD>(domain.size());
    SID_NAME_USE use{};
    if (!LookupAccountNameW(nullptr, name.c_str(), sid.data(), &sid_size, domain.data(), &domain_size, &use)) {
        const DWORD error = GetLastError();
        if (error != ERROR_INSUFFICIENT_BUFFER)
            return OsError{error};
        domain.resize(domain_size);
        sid_size = static_cast<DWORD>(sid.size());
        if (!LookupAccountNameW(nullptr, name.c_str(), sid.data(), &sid_size, domain.data(), &domain_size, &use))
            return OsError{GetLastError()};
    }
    // A group or an alias of the same name is nobody's hive.
    if (use != SidTypeUser)
        return OsError{ERROR_NONE_MAPPED};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid.data(), &text))
        return OsError{GetLastError()};
    const std::unique_ptr<wchar_t, LocalMemoryFree> owned(text);
    return std::wstring(text);
}

} // namespace brisvane::win

/*
 * Finds out which user a process runs as and turns that user's SID into text or an account name.
 * The lookups for this process and for the desktop's process both end in process_user_sid, which
 * reads the process token and has sid_text format the SID. Each Win32 failure is returned as an
 * OsError taken from GetLastError right after the call, before another call can overwrite it.
 */
#include "win/token_user.hpp"

#include <memory>
#include <vector>

#include <sddl.h>

#include "win/local_memory.hpp"
#include "win/unique_handle.hpp"

namespace brisvane::win {
namespace {

OsResult<std::wstring> sid_text(PSID sid)
{
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return OsError{GetLastError()};
    // The system allocates the string, so it is owned from here on and freed after the copy below
    // is made.
    const std::unique_ptr<wchar_t, LocalMemoryFree> owned(text);
    return std::wstring(text);
}

} // namespace

OsResult<std::wstring> process_user_sid(HANDLE process)
{
    HANDLE opened = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &opened))
        return OsError{GetLastError()};
    const UniqueHandle token(opened);
    DWORD size = 0;
    // This call is expected to fail: without a buffer it only reports the size needed. So size is
    // tested rather than the return value.
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    if (size == 0)
        return OsError{GetLastError()};
    std::vector<std::byte> buffer(size);
    if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size))
        return OsError{GetLastError()};
    // User.Sid points into buffer, so the SID has to become text before buffer is destroyed.
    return sid_text(reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid);
}

OsResult<std::wstring> own_user_sid()
{
    return process_user_sid(GetCurrentProcess());
}

OsResult<std::optional<std::wstring>> desktop_user_sid()
{
    // Explorer registers its desktop as the shell window; a shell that does
    // not (Wine's explorer) is still found by its taskbar.
    HWND shell = GetShellWindow();
    if (!shell)
        shell = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (!shell)
        return std::optional<std::wstring>();
    DWORD process_id = 0;
    if (!GetWindowThreadProcessId(shell, &process_id) || process_id == 0)
        return OsError{GetLastError()};
    // The limited query right is enough to open the process's token.
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
    if (!process)
        return OsError{GetLastError()};
    OsResult<std::wstring> sid = process_user_sid(process.get());
    // The two results hold different value types, so the error is unwrapped and wrapped again.
    if (const auto* error = std::get_if<OsError>(&sid))
        return *error;
    return std::optional<std::wstring>(std::move(std::get<std::wstring>(sid)));
}

OsResult<std::wstring> account_name(std::wstring_view sid)
{
    PSID binary = nullptr;
    if (!ConvertStringSidToSidW(std::wstring(sid).c_str(), &binary))
        return OsError{GetLastError()};
    const std::unique_ptr<void, LocalMemoryFree> owned(binary);
    wchar_t name[256] = {};
    wchar_t domain[256] = {};
    DWORD name_size = 256;
    DWORD domain_size = 256;
    SID_NAME_USE use{};
    if (!LookupAccountSidW(nullptr, binary, name, &name_size, domain, &domain_size, &use))
        return OsError{GetLastError()};
    // On success domain_size is the length without the NUL. It is 0 for an account without a
    // domain, such as S-1-1-0 (Everyone), which then gets no leading backslash.
    return domain_size == 0 ? std::wstring(name) : std::wstring(domain) + L"\\" + name;
}

} // namespace brisvane::win

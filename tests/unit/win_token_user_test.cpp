#include <gtest/gtest.h>

#include <windows.h>

#include "win/text_conversion.hpp"
#include "win/token_user.hpp"
#include "win/unique_handle.hpp"

namespace brisvane {
namespace {

// Wine has one user, who runs the shell (Wine's explorer registers no shell
// window; its taskbar window is found instead) as well as this process: the
// real lookup finds the same user, so the settings stay in HKEY_CURRENT_USER
// as before. (Another desktop user, which only Windows' over-the-shoulder
// elevation gives, is stood in for in the DesktopUser and run_install tests.)
TEST(TokenUser, TheDesktopsUserIsSetupsOwnUnderWine)
{
    // Wine's explorer makes its taskbar a moment after the desktop, and this
    // may be the first program of a fresh Wine server: wait for the taskbar
    // (a user's shell is always there before Setup starts on Windows).
    for (int i = 0; i < 1000 && !FindWindowW(L"Shell_TrayWnd", nullptr); ++i)
        Sleep(10);
    const win::OsResult<std::wstring> own = win::own_user_sid();
    ASSERT_TRUE(std::holds_alternative<std::wstring>(own)) << std::get<win::OsError>(own).code;
    EXPECT_EQ(std::get<std::wstring>(own).rfind(L"S-1-5-", 0), 0u) << win::to_utf8(std::get<std::wstring>(own));

    const auto desktop = win::desktop_user_sid();
    ASSERT_TRUE((std::holds_alternative<std::optional<std::wstring>>(desktop)))
        << std::get<win::OsError>(desktop).code;
    const std::optional<std::wstring>& found = std::get<std::optional<std::wstring>>(desktop);
    ASSERT_TRUE(found) << "no shell window and no taskbar";
    EXPECT_EQ(*found, std::get<std::wstring>(own));
}

// Another process's user is read from that process's token, and a token
// that cannot be opened is a failure, never this process's own user in its
// place. Wine has one user, so the user read is Setup's own here; and it
// lets any handle open a process's token (Windows refuses an administrator
// another user's Explorer, whose token's access list names only that user
// and SYSTEM, and checks the handle's access): the refusal itself is stood
// in for in the DesktopUser tests, a handle that is no process's here.
TEST(TokenUser, AnotherProcesssUserComesFromItsTokenOrNotAtAll)
{
    wchar_t command[] = L"cmd.exe /c exit";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                               nullptr, nullptr, &startup, &started))
        << GetLastError();
    const win::UniqueHandle process(started.hProcess), thread(started.hThread);

    const win::OsResult<std::wstring> own = win::own_user_sid();
    ASSERT_TRUE(std::holds_alternative<std::wstring>(own));
    const win::OsResult<std::wstring> child = win::process_user_sid(process.get());
    ASSERT_TRUE(std::holds_alternative<std::wstring>(child)) << std::get<win::OsError>(child).code;
    EXPECT_EQ(std::get<std::wstring>(child), std::get<std::wstring>(own));
    TerminateProcess(process.get(), 0);

    const win::OsResult<std::wstring> none = win::process_user_sid(nullptr);
    ASSERT_TRUE(std::holds_alternative<win::OsError>(none)) << win::to_utf8(std::get<std::wstring>(none));
    EXPECT_EQ(std::get<win::OsError>(none).code, std::uint32_t{ERROR_INVALID_HANDLE});
}

TEST(TokenUser, AnAccountIsNamedAsDomainBackslashName)
{
    const std::wstring sid = std::get<std::wstring>(win::own_user_sid());
    wchar_t user[256] = {};
    DWORD size = 256;
    ASSERT_TRUE(GetUserNameW(user, &size));
    const win::OsResult<std::wstring> named = win::account_name(sid);
    ASSERT_TRUE(std::holds_alternative<std::wstring>(named)) << std::get<win::OsError>(named).code;
    const std::string name = win::to_utf8(std::get<std::wstring>(named));
    const std::string ending = "\\" + win::to_utf8(user);
    ASSERT_GT(name.size(), ending.size()) << name;
    EXPECT_EQ(name.substr(name.size() - ending.size()), ending);

    // A SID no account has: no name (the Ready page then shows the SID).
    EXPECT_TRUE(std::holds_alternative<win::OsError>(win::account_name(L"S-1-5-21-1-2-3-4242")));
}

} // namespace
} // namespace brisvane

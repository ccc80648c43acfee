#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <windows.h>

#include "win/system_error_text.hpp"

namespace brisvane::win {
namespace {

bool ends_with(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string system_message(DWORD code)
{
    wchar_t buffer[2048];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        buffer, 2048, nullptr);
    std::wstring message(buffer, length);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return std::string(message.begin(), message.end()); // the English texts are ASCII
}

// The system's message comes in the system's language, so the tests pin the
// frame around it and check it is the real message, not the fallback. The
// English wording in the comments is what this prefix (Wine 8, English) says.
TEST(SystemErrorText, SystemMessageThenTheCodeInDecimal)
{
    const struct {
        std::uint32_t code;
        const char* tail;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, " (os error 2)"},
        {ERROR_ACCESS_DENIED, " (os error 5)"},
        {ERROR_INSTALL_PACKAGE_OPEN_FAILED, " (os error 1619)"},
    };
    for (const auto& c : cases) {
        const std::string text = system_error_text(c.code);
        SCOPED_TRACE(text);
        EXPECT_TRUE(ends_with(text, c.tail));
        EXPECT_FALSE(text.starts_with("OS Error"));
        // The message's own trailing line break and blanks are gone.
        const std::string message = text.substr(0, text.size() - std::string(c.tail).size());
        ASSERT_FALSE(message.empty());
        EXPECT_NE(message.back(), '\n');
        EXPECT_NE(message.back(), '\r');
        EXPECT_NE(message.back(), ' ');
    }
}

TEST(SystemErrorText, UsesTheSystemsOwnWording)
{
    const std::string message = system_message(ERROR_ACCESS_DENIED);
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(system_error_text(ERROR_ACCESS_DENIED), message + " (os error 5)");
}

// With the NT facility bit set, the bit is cleared and the number looked up in
// NTDLL first, then in the system table. 0x10000005 has no NTDLL message, so
// the text is that of system error 5 while the suffix keeps the code as given.
TEST(SystemErrorText, NtFacilityBitIsClearedForTheLookup)
{
    EXPECT_EQ(system_error_text(0x10000005u), system_message(ERROR_ACCESS_DENIED) + " (os error 268435461)");
}

// 0xD0000005 is STATUS_ACCESS_VIOLATION (0xC0000005) carried with the NT
// facility bit. Windows finds its text in NTDLL's message table. Wine's
// NTDLL has no message table at all, so there the lookup finds nothing and
// the fallback text appears (317: ERROR_MR_MID_NOT_FOUND).
TEST(SystemErrorText, NtStatusTextComesFromNtdll)
{
    const std::string text = system_error_text(0xD0000005u);
    const HMODULE ntdll = GetModuleHandleW(L"NTDLL.DLL");
    ASSERT_NE(ntdll, nullptr);
    if (FindResourceW(ntdll, MAKEINTRESOURCEW(1), RT_MESSAGETABLE) == nullptr) {
        EXPECT_EQ(text, "OS Error 3489660933 (FormatMessageW() returned error 317) (os error 3489660933)");
    } else {
        EXPECT_FALSE(text.starts_with("OS Error")) << text;
        EXPECT_TRUE(ends_with(text, " (os error 3489660933)")) << text;
    }
}

TEST(SystemErrorText, FallbackWhenNoMessageExists)
{
    // Nothing in the system table has this number.
    const std::uint32_t code = 0x2000FFFFu;
    EXPECT_EQ(system_error_text(code),
              "OS Error 536936447 (FormatMessageW() returned error 317) (os error 536936447)");
}

} // namespace
} // namespace brisvane::win

/*
 * Checks how the settings reach the registry by saving into a scratch key under HKEY_CURRENT_USER
 * and reading type and data back. The tests give save_settings a key path, which it creates when
 * absent. For a refused write they hand write_settings a key that is already open, because a path
 * alone cannot bring that state about. Outcomes are compared as text through message_of, where
 * "<succeeded>" stands for success.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <windows.h>

#include "engine/save_settings.hpp"
#include "engine_test_support.hpp"
#include "win/system_error_text.hpp"

namespace brisvane {
namespace {

using test::dword_value;
using test::read_value;
using test::ScratchKey;
using test::string_value;

// Fills in what the settings tests vary, plus a fixed folder. start_with_windows is not set here,
// since none of the six stored values depends on it.
InstallRequest request_with(ClipboardLifetime lifetime, bool auto_clear, ThemePreference theme)
{
    InstallRequest request;
    request.install_folder = "C:\\Program Files\\Orlamede\\Brisvane";
    request.lifetime = lifetime;
    request.auto_clear_enabled = auto_clear;
    request.theme = theme;
    return request;
}

TEST(SaveSettings, WritesTheSixValuesWithTheirTypesAndBytes)
{
    const struct {
        ClipboardLifetime lifetime;
        bool auto_clear;
        ThemePreference theme;
        const wchar_t* theme_text;
    } cases[] = {
        {{0, 0, 5, 0}, true, ThemePreference::System, L"system"},
        {{365, 23, 59, 59}, true, ThemePreference::Light, L"light"},
        // Auto clear off with an all-zero lifetime: the zeros are stored.
        {{0, 0, 0, 0}, false, ThemePreference::Dark, L"dark"},
        // Stored as the editor left them: no carrying of 60 seconds into a minute.
        {{2, 0, 0, 60}, true, ThemePreference::System, L"system"},
    };
    for (const auto& c : cases) {
        // Each case starts where "Software\Orlamede" does not exist yet: the
        // whole path is created.
        const ScratchKey scratch(L"Settings");
        const std::wstring key = scratch.child(L"Orlamede\\Brisvane");
        // Guards the point of the case: if the parent were left over from an earlier run, saving
        // would succeed without showing that both levels get created.
        ASSERT_FALSE(test::key_exists(scratch.child(L"Orlamede")));

        // An ASSERT, because the reads below mean nothing after a failed save; it ends the whole
        // test, so later cases do not run either.
        ASSERT_EQ(test::message_of(save_settings(request_with(c.lifetime, c.auto_clear, c.theme), key)),
                  "<succeeded>");
        EXPECT_EQ(read_value(key, L"Days"), dword_value(c.lifetime.days));
        EXPECT_EQ(read_value(key, L"Hours"), dword_value(c.lifetime.hours));
        EXPECT_EQ(read_value(key, L"Minutes"), dword_value(c.lifetime.minutes));
        EXPECT_EQ(read_value(key, L"Seconds"), dword_value(c.lifetime.seconds));
        // The flag is stored as a number, 1 or 0, in the same value type as the lifetime parts.
        EXPECT_EQ(read_value(key, L"AutoClearEnabled"), dword_value(c.auto_clear ? 1 : 0));
        EXPECT_EQ(read_value(key, L"Theme"), string_value(c.theme_text));
        // The count catches a stray extra value, which the six reads above would not notice.
        EXPECT_EQ(test::value_names(key).size(), 6u);
    }
}

// Expected data is written out byte by byte instead of through dword_value and string_value, so a
// mistake in those helpers cannot hide one in the stored format.
TEST(SaveSettings, SpelledOutBytes)
{
    const ScratchKey scratch(L"Settings");
    ASSERT_EQ(test::message_of(save_settings(request_with({1, 2, 300, 4}, true, ThemePreference::Dark),
                                             scratch.path())),
              "<succeeded>");
    const auto b = [](int v) { return std::byte(v); };
    // 300 is 0x012C, stored lowest byte first: 2C 01 00 00. A minute count above 255 is used so
    // that a wrong byte order would show.
    EXPECT_EQ(read_value(scratch.path(), L"Minutes"), (test::RegistryValue{REG_DWORD, {b(0x2C), b(0x01), b(0), b(0)}}));
    // Four UTF-16 characters of two bytes each and a two-byte terminator make ten bytes; the
    // terminator must be part of the stored data.
    EXPECT_EQ(read_value(scratch.path(), L"Theme"),
              (test::RegistryValue{REG_SZ, {b('d'), b(0), b('a'), b(0), b('r'), b(0), b('k'), b(0), b(0), b(0)}}));
}

TEST(SaveSettings, LeavesOtherValuesAndKeysAlone)
{
    const ScratchKey scratch(L"Settings");
    test::write_string_value(scratch.path(), L"WindowPosition", L"10,20");
    test::write_string_value(scratch.child(L"History"), L"Last", L"kept");
    test::write_string_value(scratch.path(), L"Theme", L"light");

    ASSERT_EQ(test::message_of(save_settings(request_with({0, 0, 5, 0}, true, ThemePreference::Dark), scratch.path())),
              "<succeeded>");
    EXPECT_EQ(read_value(scratch.path(), L"WindowPosition"), string_value(L"10,20"));
    EXPECT_EQ(read_value(scratch.child(L"History"), L"Last"), string_value(L"kept"));
    EXPECT_EQ(read_value(scratch.path(), L"Theme"), string_value(L"dark"));
    // Six saved values and WindowPosition make seven. The earlier Theme was overwritten, not added
    // to, and History is a subkey, so neither raises the count.
    EXPECT_EQ(test::value_names(scratch.path()).size(), 7u);
}

// Wine enforces access rights that are set on a key (not those handed to
// RegCreateKeyExW, see create_write_protected_key).
TEST(SaveSettings, KeyThatCannotBeOpenedGivesTheErrorTextAlone)
{
    const ScratchKey scratch(L"Settings");
    test::create_write_protected_key(scratch.path());
    // Failing to open the key gives the bare system text, while a failed write gets the prefix
    // "Could not save settings: ". The two tests together pin down that difference.
    EXPECT_EQ(test::message_of(save_settings(request_with({0, 0, 5, 0}, true, ThemePreference::System), scratch.path())),
              win::system_error_text(ERROR_ACCESS_DENIED));
    // A refused open must leave nothing half saved.
    EXPECT_TRUE(test::value_names(scratch.path()).empty());

    // The registry's own refusal: a lasting key cannot live below a volatile one.
    HKEY volatile_raw = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, scratch.child(L"Volatile").c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                    KEY_ALL_ACCESS, nullptr, &volatile_raw, nullptr);
    const win::RegistryKey volatile_key(volatile_raw);
    EXPECT_EQ(test::message_of(save_settings(request_with({0, 0, 5, 0}, true, ThemePreference::System),
                                             scratch.child(L"Volatile\\Brisvane"))),
              win::system_error_text(ERROR_CHILD_MUST_BE_VOLATILE));
}

// RegCreateKeyExW with KEY_ALL_ACCESS either opens a key that takes values or
// fails, so a refused write is shown on keys opened without the right to set
// values, and on a key deleted while open.
TEST(SaveSettings, ValueThatCannotBeWrittenIsNamedAsSuch)
{
    const ScratchKey scratch(L"Settings");
    const InstallRequest request = request_with({0, 0, 5, 0}, true, ThemePreference::System);
    {
        // KEY_READ limits this handle, not the key itself, so creation succeeds and only the later
        // write is refused. If creation had failed, std::get would throw and fail the test.
        auto read_only = win::RegistryKey::current_user().create_subkey(scratch.path(), KEY_READ);
        EXPECT_EQ(test::message_of(write_settings(std::get<win::RegistryKey>(read_only), request)),
                  "Could not save settings: " + win::system_error_text(ERROR_ACCESS_DENIED));
    }
    {
        auto doomed = win::RegistryKey::current_user().create_subkey(scratch.child(L"Doomed"), KEY_ALL_ACCESS);
        // The order matters: the key is opened first and deleted second, so the handle outlives
        // its key and the write reports ERROR_KEY_DELETED. Deleted before opening, the key would
        // simply be created anew.
        RegDeleteKeyW(HKEY_CURRENT_USER, scratch.child(L"Doomed").c_str());
        EXPECT_EQ(test::message_of(write_settings(std::get<win::RegistryKey>(doomed), request)),
                  "Could not save settings: " + win::system_error_text(ERROR_KEY_DELETED));
    }
}

} // namespace
} // namespace brisvane

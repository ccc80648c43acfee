#include <gtest/gtest.h>

#include <windows.h>

#include "engine_test_support.hpp"
#include "win/registry_key.hpp"

namespace brisvane::win {
namespace {

// What the key's writes yield for a registry code: nothing for success.
OsStatus status(std::uint32_t code)
{
    return code == ERROR_SUCCESS ? OsStatus() : OsStatus(OsError{code});
}

using test::dword_value;
using test::read_value;
using test::ScratchKey;
using test::string_value;

TEST(RegistryKey, CreatesTheWholeMissingPath)
{
    const ScratchKey scratch(L"RegistryKey");
    const std::wstring deep = scratch.child(L"One\\Two\\Three");
    auto created = RegistryKey::current_user().create_subkey(deep, KEY_ALL_ACCESS);
    ASSERT_TRUE(std::holds_alternative<RegistryKey>(created));
    EXPECT_TRUE(test::key_exists(deep));

    // Opening what is there is no error either.
    auto opened = RegistryKey::current_user().create_subkey(deep, KEY_ALL_ACCESS);
    EXPECT_TRUE(std::holds_alternative<RegistryKey>(opened));
}

// Real refusals of the registry itself, with the codes Windows documents.
TEST(RegistryKey, ReportsTheRegistrysOwnRefusals)
{
    const ScratchKey scratch(L"RegistryKey");
    // Keys created on the way to a volatile key are volatile too; make the
    // scratch key a lasting one first.
    ASSERT_TRUE(std::holds_alternative<RegistryKey>(
        RegistryKey::current_user().create_subkey(scratch.path(), KEY_ALL_ACCESS)));
    HKEY volatile_raw = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, scratch.child(L"Volatile").c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &volatile_raw, nullptr),
              ERROR_SUCCESS);
    const RegistryKey volatile_key(volatile_raw);

    // create_subkey always asks for a non-volatile key.
    auto below_volatile = volatile_key.create_subkey(L"Child", KEY_ALL_ACCESS);
    ASSERT_TRUE(std::holds_alternative<OsError>(below_volatile));
    EXPECT_EQ(std::get<OsError>(below_volatile).code, static_cast<std::uint32_t>(ERROR_CHILD_MUST_BE_VOLATILE));

    // A key deleted while open refuses every write.
    auto doomed = RegistryKey::current_user().create_subkey(scratch.child(L"Doomed"), KEY_ALL_ACCESS);
    ASSERT_TRUE(std::holds_alternative<RegistryKey>(doomed));
    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, scratch.child(L"Doomed").c_str()), ERROR_SUCCESS);
    EXPECT_EQ(std::get<RegistryKey>(doomed).set_dword(L"Days", 1), status(ERROR_KEY_DELETED));
    EXPECT_EQ(std::get<RegistryKey>(doomed).set_string(L"Theme", L"dark"), status(ERROR_KEY_DELETED));
}

TEST(RegistryKey, WritesDwordsAsFourLittleEndianBytes)
{
    const ScratchKey scratch(L"RegistryKey");
    auto created = RegistryKey::current_user().create_subkey(scratch.path(), KEY_ALL_ACCESS);
    const RegistryKey& key = std::get<RegistryKey>(created);

    const std::uint32_t values[] = {0, 1, 59, 365, 0x01020304, 0xFFFFFFFF};
    for (const std::uint32_t value : values) {
        ASSERT_EQ(key.set_dword(L"Count", value), status(ERROR_SUCCESS));
        EXPECT_EQ(read_value(scratch.path(), L"Count"), dword_value(value)) << value;
    }
    const test::RegistryValue spelled{REG_DWORD, {std::byte{4}, std::byte{3}, std::byte{2}, std::byte{1}}};
    ASSERT_EQ(key.set_dword(L"Count", 0x01020304), status(ERROR_SUCCESS));
    EXPECT_EQ(read_value(scratch.path(), L"Count"), spelled);
}

TEST(RegistryKey, WritesStringsAsUtf16WithTheirTerminatingNul)
{
    const ScratchKey scratch(L"RegistryKey");
    auto created = RegistryKey::current_user().create_subkey(scratch.path(), KEY_ALL_ACCESS);
    const RegistryKey& key = std::get<RegistryKey>(created);

    const std::wstring texts[] = {L"", L"dark", L"\"C:\\Program Files\\Orlamede\\Brisvane\\brisvane.exe\"",
                                  L"Z\u00fcrich \u65e5\u672c"};
    for (const std::wstring& text : texts) {
        ASSERT_EQ(key.set_string(L"Text", text), status(ERROR_SUCCESS));
        const auto stored = read_value(scratch.path(), L"Text");
        ASSERT_TRUE(stored);
        EXPECT_EQ(*stored, string_value(text));
        EXPECT_EQ(stored->bytes.size(), 2 * (text.size() + 1));
    }
    const test::RegistryValue spelled{
        REG_SZ, {std::byte{'o'}, std::byte{0}, std::byte{'n'}, std::byte{0}, std::byte{0}, std::byte{0}}};
    ASSERT_EQ(key.set_string(L"Text", L"on"), status(ERROR_SUCCESS));
    EXPECT_EQ(read_value(scratch.path(), L"Text"), spelled);
}

TEST(RegistryKey, DeletesValuesAndReportsAnAbsentOne)
{
    const ScratchKey scratch(L"RegistryKey");
    auto created = RegistryKey::current_user().create_subkey(scratch.path(), KEY_ALL_ACCESS);
    const RegistryKey& key = std::get<RegistryKey>(created);
    ASSERT_EQ(key.set_dword(L"Gone", 1), status(ERROR_SUCCESS));

    EXPECT_EQ(key.delete_value(L"Gone"), status(ERROR_SUCCESS));
    EXPECT_FALSE(read_value(scratch.path(), L"Gone"));
    EXPECT_EQ(key.delete_value(L"Gone"), status(ERROR_FILE_NOT_FOUND));
}

// Wine enforces access rights set on a key, as Windows does.
TEST(RegistryKey, ReportsTheErrorWhenAccessIsRefused)
{
    const ScratchKey scratch(L"RegistryKey");
    test::create_write_protected_key(scratch.path());
    ASSERT_TRUE(test::key_exists(scratch.path()));

    auto refused = RegistryKey::current_user().create_subkey(scratch.path(), KEY_ALL_ACCESS);
    ASSERT_TRUE(std::holds_alternative<OsError>(refused));
    EXPECT_EQ(std::get<OsError>(refused).code, static_cast<std::uint32_t>(ERROR_ACCESS_DENIED));

    // A handle without the right to set values is refused each write.
    auto read_only = RegistryKey::current_user().create_subkey(scratch.path(), KEY_READ);
    ASSERT_TRUE(std::holds_alternative<RegistryKey>(read_only));
    EXPECT_EQ(std::get<RegistryKey>(read_only).set_dword(L"Days", 1), status(ERROR_ACCESS_DENIED));
    EXPECT_EQ(std::get<RegistryKey>(read_only).set_string(L"Theme", L"dark"), status(ERROR_ACCESS_DENIED));
}

TEST(RegistryKey, ClosesItsHandleWhenDestroyed)
{
    const ScratchKey scratch(L"RegistryKey");
    HKEY raw = nullptr;
    {
        auto created = RegistryKey::current_user().create_subkey(scratch.path(), KEY_ALL_ACCESS);
        raw = std::get<RegistryKey>(created).get();
        ASSERT_EQ(RegQueryInfoKeyW(raw, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
    }
    EXPECT_EQ(RegQueryInfoKeyW(raw, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_INVALID_HANDLE);
}

TEST(RegistryKey, MovingHandsOverTheHandle)
{
    const ScratchKey scratch(L"RegistryKey");
    auto created = RegistryKey::current_user().create_subkey(scratch.path(), KEY_ALL_ACCESS);
    RegistryKey first = std::move(std::get<RegistryKey>(created));
    const HKEY raw = first.get();
    RegistryKey second = std::move(first);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), raw);
    EXPECT_EQ(second.set_dword(L"Moved", 1), status(ERROR_SUCCESS));
}

TEST(RegistryKey, PredefinedRootsAreNeverClosed)
{
    const struct {
        HKEY key;
        bool predefined;
    } cases[] = {
        {HKEY_CLASSES_ROOT, true},  {HKEY_CURRENT_USER, true}, {HKEY_LOCAL_MACHINE, true},
        {HKEY_USERS, true},         {HKEY_CURRENT_CONFIG, true}, {nullptr, false},
        {reinterpret_cast<HKEY>(std::uintptr_t{0x1234}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_predefined_root(c.key), c.predefined) << c.key;

    // Dropping an owner of the root leaves the root usable.
    { const RegistryKey root = RegistryKey::current_user(); }
    const ScratchKey scratch(L"RegistryKey");
    EXPECT_TRUE(std::holds_alternative<RegistryKey>(
        RegistryKey::current_user().create_subkey(scratch.path(), KEY_ALL_ACCESS)));
}

} // namespace
} // namespace brisvane::win

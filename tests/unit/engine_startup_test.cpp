/*
 * Checks the startup entry, a registry value called Brisvane that holds the quoted path of the
 * executable. With start_with_windows on, the value is written or replaced; with it off, it is
 * removed. register_startup takes a key path and opens or creates that key, while
 * write_startup_entry works on an open key, which lets a test choose the handle's rights. A
 * scratch key takes the place of the real Run key throughout.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/product_files.hpp"
#include "engine/register_startup.hpp"
#include "engine_test_support.hpp"
#include "win/system_error_text.hpp"

namespace brisvane {
namespace {

using test::read_value;
using test::ScratchKey;
using test::string_value;

InstallRequest request_for(const char* folder, bool start_with_windows)
{
    InstallRequest request;
    request.install_folder = folder;
    request.start_with_windows = start_with_windows;
    return request;
}

TEST(RegisterStartup, RunDataIsTheQuotedExecutableWithOrWithoutTrailingBackslash)
{
    // Both spellings must give the same data, with exactly one backslash before brisvane.exe. The
    // scratch key is made inside the loop, so the second pass cannot read the first one's value.
    for (const char* folder : {"C:\\Program Files\\Orlamede\\Brisvane", "C:\\Program Files\\Orlamede\\Brisvane\\"}) {
        const ScratchKey scratch(L"Startup");
        ASSERT_EQ(test::message_of(register_startup(request_for(folder, true), typed_product_executable(folder), scratch.path())), "<succeeded>");
        // The quotes are part of the data: the path contains a space, and without them Windows
        // could take "C:\Program" for the program to start.
        EXPECT_EQ(read_value(scratch.path(), L"Brisvane"),
                  string_value(L"\"C:\\Program Files\\Orlamede\\Brisvane\\brisvane.exe\"")) << folder;
    }
}

TEST(RegisterStartup, ReplacesEarlierDataAndLeavesOtherEntriesAlone)
{
    const ScratchKey scratch(L"Startup");
    // The old data has another folder and an argument, so the later comparison shows that the
    // whole string is replaced and "--old" does not survive.
    test::write_string_value(scratch.path(), L"Brisvane", L"\"D:\\Old\\brisvane.exe\" --old");
    test::write_string_value(scratch.path(), L"OtherTool", L"\"C:\\Other\\tool.exe\"");

    ASSERT_EQ(test::message_of(register_startup(request_for("E:\\New Place", true), typed_product_executable("E:\\New Place"), scratch.path())), "<succeeded>");
    EXPECT_EQ(read_value(scratch.path(), L"Brisvane"), string_value(L"\"E:\\New Place\\brisvane.exe\""));
    EXPECT_EQ(read_value(scratch.path(), L"OtherTool"), string_value(L"\"C:\\Other\\tool.exe\""));

    // Off removes the entry, and only it.
    ASSERT_EQ(test::message_of(register_startup(request_for("E:\\New Place", false), typed_product_executable("E:\\New Place"), scratch.path())), "<succeeded>");
    EXPECT_FALSE(read_value(scratch.path(), L"Brisvane"));
    EXPECT_EQ(read_value(scratch.path(), L"OtherTool"), string_value(L"\"C:\\Other\\tool.exe\""));

    // Off again, with nothing to remove, still succeeds.
    EXPECT_EQ(test::message_of(register_startup(request_for("E:\\New Place", false), typed_product_executable("E:\\New Place"), scratch.path())), "<succeeded>");
}

// The key is opened by creating it whatever the flag says, so turning startup off on a fresh
// account leaves an empty key and still counts as success.
TEST(RegisterStartup, OffWhenTheKeyDidNotExistCreatesItEmpty)
{
    const ScratchKey scratch(L"Startup");
    EXPECT_EQ(test::message_of(register_startup(request_for("C:\\B", false), typed_product_executable("C:\\B"), scratch.child(L"Run"))), "<succeeded>");
    EXPECT_TRUE(test::key_exists(scratch.child(L"Run")));
    EXPECT_TRUE(test::value_names(scratch.child(L"Run")).empty());
}

TEST(RegisterStartup, FailuresGiveTheErrorTextAlone)
{
    const ScratchKey scratch(L"Startup");
    {
        SCOPED_TRACE("the Run key cannot be opened");
        test::create_write_protected_key(scratch.child(L"Locked"));
        EXPECT_EQ(test::message_of(register_startup(request_for("C:\\B", true), typed_product_executable("C:\\B"), scratch.child(L"Locked"))),
                  win::system_error_text(ERROR_ACCESS_DENIED));
    }
    {
        SCOPED_TRACE("the Run value cannot be written");
        auto read_only = win::RegistryKey::current_user().create_subkey(scratch.child(L"ReadOnly"), KEY_READ);
        // Unlike a refused settings write, this one carries no prefix, only the system text.
        EXPECT_EQ(test::message_of(write_startup_entry(std::get<win::RegistryKey>(read_only), request_for("C:\\B", true), typed_product_executable("C:\\B"))),
                  win::system_error_text(ERROR_ACCESS_DENIED));
    }
    {
        SCOPED_TRACE("a refused delete is no failure");
        // Same key and same read-only rights as in the block above; only the flag differs. Being
        // unable to write the entry fails the step, being unable to remove it does not.
        auto read_only = win::RegistryKey::current_user().create_subkey(scratch.child(L"ReadOnly"), KEY_READ);
        EXPECT_EQ(
            test::message_of(write_startup_entry(std::get<win::RegistryKey>(read_only), request_for("C:\\B", false), typed_product_executable("C:\\B"))),
            "<succeeded>");
    }
}

} // namespace
} // namespace brisvane

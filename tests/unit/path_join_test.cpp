/*
 * Checks two path functions against tables of exact expected strings: one joins a folder and a
 * name, the other builds the default install folder from two environment variables. The second
 * table changes the real environment of the test process, so its rows set both variables through
 * scoped objects that put the old values back before the next row runs.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "core/path_join.hpp"
#include "app/setup_app.hpp"

namespace brisvane {
namespace {

struct JoinCase {
    const char* folder;
    const char* name;
    const char* joined;
};

TEST(PathJoin, InsertsOneBackslashOnlyWhereNeeded)
{
    // A single letter with a colon gets no backslash, since C:Brisvane is relative to the drive's
    // current folder; CD: and 1: are not drives and do get one. An empty folder yields the name
    // alone.
    const JoinCase cases[] = {
        {"C:\\Program Files", "Orlamede", "C:\\Program Files\\Orlamede"},
        {"C:\\Program Files\\", "Orlamede", "C:\\Program Files\\Orlamede"},
        {"D:/Apps/", "brisvane.exe", "D:/Apps/brisvane.exe"},
        {"", "Orlamede", "Orlamede"},
        {"C:", "Brisvane", "C:Brisvane"},
        {"z:", "Brisvane", "z:Brisvane"},
        {"C:\\", "Brisvane", "C:\\Brisvane"},
        {"CD:", "x", "CD:\\x"},
        {"1:", "x", "1:\\x"},
        {"\\\\server\\share", "x", "\\\\server\\share\\x"},
        {" D:\\Apps ", "x", " D:\\Apps \\x"},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(join_path(std::string_view(c.folder), std::string_view(c.name)), c.joined) << c.folder;

    EXPECT_EQ(join_path(std::wstring_view(L"C:\\Πρόγραμμα"), std::wstring_view(L"brisvane.exe")),
              L"C:\\Πρόγραμμα\\brisvane.exe");
}

// Sets or removes an environment variable of this process for one test and restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const wchar_t* name, const wchar_t* value) : name_(name)
    {
        // Windows allows values of at most 32767 characters, so each fits with its null.
        wchar_t buffer[32768];
        const DWORD length = GetEnvironmentVariableW(name, buffer, 32768);
        had_value_ = length > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        old_.assign(buffer, length);
        SetEnvironmentVariableW(name, value);
    }
    // A null value removes the variable, so one that was unset before ends unset again, not empty.
    ~ScopedEnvironment() { SetEnvironmentVariableW(name_, had_value_ ? old_.c_str() : nullptr); }

private:
    // Not copied: the string must outlive this object, as the literals passed below do.
    const wchar_t* name_;
    std::wstring old_;
    bool had_value_ = false;
};

struct FolderCase {
    const wchar_t* program_w6432; // nullptr: unset
    const wchar_t* program_files;
    const char* expected;
};

TEST(DefaultInstallFolder, FollowsTheEnvironment)
{
    const wchar_t unpaired_surrogate[] = {L'D', L':', L'\\', 0xD800, 0};
    // ProgramW6432 wins whenever it is set, even to an empty string, which leaves a relative path.
    // Unset, or holding the lone surrogate, it gives way to ProgramFiles, and with both unset the
    // fixed C: folder is used.
    const FolderCase cases[] = {
        {L"D:\\Apps", L"E:\\Other", "D:\\Apps\\Orlamede\\Brisvane"},
        {L"D:\\Apps\\", nullptr, "D:\\Apps\\Orlamede\\Brisvane"},
        {nullptr, L"E:\\Programs", "E:\\Programs\\Orlamede\\Brisvane"},
        {nullptr, nullptr, "C:\\Program Files\\Orlamede\\Brisvane"},
        {L"", L"E:\\Programs", "Orlamede\\Brisvane"},
        {L"F:", nullptr, "F:Orlamede\\Brisvane"},
        {unpaired_surrogate, L"E:\\Programs", "E:\\Programs\\Orlamede\\Brisvane"},
        {L"C:\\Programmes Ünicode", nullptr, "C:\\Programmes Ünicode\\Orlamede\\Brisvane"},
    };
    for (const FolderCase& c : cases) {
        ScopedEnvironment w6432(L"ProgramW6432", c.program_w6432);
        ScopedEnvironment files(L"ProgramFiles", c.program_files);
        EXPECT_EQ(default_install_folder(), c.expected) << c.expected;
    }
}

} // namespace
} // namespace brisvane

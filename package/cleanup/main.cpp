// Removes what the setup wrote for the user who removes Brisvane: the
// settings key and the start-with-Windows entry. The package carries this
// program in its Binary table and runs it once the removal has succeeded,
// when the product's own files are already gone.
//
// It acts only when started with "--uninstall-cleanup", so that a copy that
// is started by hand changes nothing. Missing keys and values are not an
// error; the exit code is 0 when nothing of ours is left.
#include <windows.h>

#include <cwchar>

namespace {

constexpr wchar_t kMakerKey[] = L"Software\\Orlamede";
constexpr wchar_t kSettingsKey[] = L"Software\\Orlamede\\Brisvane";
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRunValue[] = L"Brisvane";

bool gone(LSTATUS status)
{
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

// The maker's key goes too, but only once nothing else lives in it.
void remove_maker_key_if_empty()
{
    HKEY maker = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kMakerKey, 0, KEY_QUERY_VALUE, &maker) != ERROR_SUCCESS)
        return;
    DWORD subkeys = 1;
    DWORD values = 1;
    const LSTATUS status = RegQueryInfoKeyW(maker, nullptr, nullptr, nullptr, &subkeys, nullptr,
        nullptr, &values, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(maker);
    if (status == ERROR_SUCCESS && subkeys == 0 && values == 0)
        RegDeleteKeyW(HKEY_CURRENT_USER, kMakerKey);
}

int cleanup()
{
    bool ok = gone(RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey));
    ok = gone(RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKey)) && ok;
    remove_maker_key_if_empty();

    HKEY run = nullptr;
    const LSTATUS opened = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &run);
    if (opened == ERROR_SUCCESS) {
        ok = gone(RegDeleteValueW(run, kRunValue)) && ok;
        RegCloseKey(run);
    } else {
        ok = gone(opened) && ok;
    }
    return ok ? 0 : 1;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    for (int i = 1; i < __argc; ++i) {
        if (std::wcscmp(__wargv[i], L"--uninstall-cleanup") == 0)
            return cleanup();
    }
    return 2;
}

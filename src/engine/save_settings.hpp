#pragma once
#include <string>

#include "engine/step_result.hpp"
#include "engine/install_request.hpp"
#include "win/registry_key.hpp"

namespace brisvane {

// Stores the lifetime, the auto-clear switch and the theme under the settings
// key of the user the request names (HKEY_CURRENT_USER, or the desktop
// user's hive under HKEY_USERS), where the installed product reads them.
StepResult save_settings(const InstallRequest& request, const std::wstring& settings_key);

// The six writes into an open settings key, in order, stopping at the first
// failure. Nothing else in the key is touched.
StepResult write_settings(const win::RegistryKey& key, const InstallRequest& request);

// "system", "light" or "dark": the product's own names for the themes.
std::wstring_view theme_setting(ThemePreference theme);

} // namespace brisvane

#pragma once
#include <string>

#include "core/choices.hpp"

namespace brisvane {

// The user's choices as they stood when "Install" was pressed. The worker owns
// its copy, so later edits on the pages never reach a running installation.
struct InstallRequest {
    std::string install_folder; // UTF-8, exactly as typed: not trimmed, not normalised
    ClipboardLifetime lifetime;
    bool auto_clear_enabled = true;
    bool start_with_windows = true;
    ThemePreference theme = ThemePreference::System;
    // Whose registry gets the settings and the Run entry: empty for the user
    // Setup runs as (HKEY_CURRENT_USER), else the SID of the user at the
    // desktop, when an administrator's elevation made Setup run as another.
    std::string settings_user_sid;
};

} // namespace brisvane

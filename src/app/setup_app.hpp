#pragma once
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "core/choices.hpp"
#include "engine/desktop_user.hpp"
#include "engine/install_environment.hpp"
#include "engine/install_outcome.hpp"
#include "engine/outcome_channel.hpp"
#include "ui/image_texture.hpp"
#include "app/wizard_page.hpp"

namespace brisvane {

// The two theme previews, as decoded: each a texture or why it is not.
struct DecodedPreviews {
    StartResult<TextureHandle> light;
    StartResult<TextureHandle> dark;
};

// The whole state of the setup's user interface; every control reads and
// writes it within the frame in which the user acts.
struct SetupApp {
    TextureHandle logo_texture;
    // Drawn on the Appearance page only. Checked whole at start, they are
    // decoded (most of the start's work) once the first frame is on screen,
    // off the window's thread: until then they have their size and no pixels.
    // decode_previews is the way to decode them until that starts.
    TextureHandle light_preview;
    TextureHandle dark_preview;
    std::function<DecodedPreviews()> decode_previews;
    std::optional<std::future<DecodedPreviews>> previews_decoding;
    std::optional<OutcomeReceiver> outcome_receiver;
    std::string install_folder;
    std::optional<InstallOutcome> outcome;
    WizardPage page = WizardPage::Welcome;
    ClipboardLifetime lifetime;
    bool license_accepted = false;
    bool auto_clear_enabled = true;
    bool start_with_windows = true;
    bool launch_after_finish = true;
    ThemePreference theme = ThemePreference::System;
    // The window's close control was used while the worker ran: the window
    // closes by itself once the outcome is in, so the choices are still saved.
    bool close_when_installed = false;
    // Where an installed version of the product is: asked once the user has
    // left the Welcome page (it loads the Windows Installer's library, which
    // the first frame need not wait or pay for), off the window's thread; the
    // Location page starts there instead of the default.
    std::function<std::optional<std::string>()> find_installed_folder;
    std::optional<std::future<std::optional<std::string>>> installed_folder_lookup;
    // Whose hive the settings and the Run entry go to, and whether the Ready
    // page names that account. Windows may ask a domain controller for it,
    // which can take seconds: it is found off the window's thread, started
    // once the first frame is on screen; "Install" waits for it.
    // find_settings_account is the way to find it until the lookup starts;
    // nothing to find leaves settings_account as it is (HKEY_CURRENT_USER).
    std::function<SettingsAccount()> find_settings_account;
    std::optional<std::future<SettingsAccount>> settings_account_lookup;
    SettingsAccount settings_account;
    // Where "Install" installs: empty for the real system. Tests put real
    // stand-ins here (a scratch folder and keys, a stand-in for msiexec.exe)
    // to drive the worker through the window's own code.
    std::optional<InstallEnvironment> install_environment;
};

// Whether the account the settings go to is still being found.
inline bool settings_account_pending(const SetupApp& app)
{
    return app.find_settings_account || app.settings_account_lookup;
}

// The proposed folder: ProgramW6432, else ProgramFiles, else "C:\Program Files",
// joined with Orlamede\Brisvane.
std::string default_install_folder();

} // namespace brisvane

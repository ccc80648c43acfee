#include "pages/page_body.hpp"

#include <string>

#include "core/folder_check.hpp"

#include "pages/license_viewer.hpp"
#include "pages/lifetime_editor.hpp"
#include "pages/location_row.hpp"
#include "pages/summary.hpp"
#include "ui/theme.hpp"
#include "pages/theme_previews.hpp"
#include "ui/item_log.hpp"
#include "ui/widgets.hpp"
#include "win/folder_names.hpp"
#include "win/notepad.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {
namespace {

// Every page opens with its heading and 12 points of air below it.
void page_heading(const UiContext& ui, const char* text)
{
    heading(ui, text);
    add_space(ui, 12);
}

void draw_welcome(const UiContext& ui)
{
    page_heading(ui, "Welcome to Brisvane Setup");
    label(ui, "Install the Orlamede tray utility that gives clipboard content a configurable lifetime, then clears "
              "it automatically.");
    add_space(ui, 18);
    label(ui, std::string("Version 1.00 Build ") + BUILD_NUMBER);
}

void draw_license(SetupApp& app, const UiContext& ui)
{
    page_heading(ui, "License Agreement");
    draw_license_viewer(ui);
    check_box(ui, "I accept the terms of the License Agreement", app.license_accepted, 'a');
}

void draw_location(SetupApp& app, const UiContext& ui)
{
    page_heading(ui, "Installation Location");
    label(ui, "Install Brisvane into:");
    draw_location_row(ui, app.install_folder);
    draw_restore_default_button(ui, app.install_folder);
}

void draw_appearance(SetupApp& app, const UiContext& ui)
{
    page_heading(ui, "Choose Appearance");
    label(ui, "Follow Windows automatically or choose a fixed palette. You can change this later in the app.");
    const bool follows_windows = app.theme == ThemePreference::System;
    if (radio_button(ui, "Follow Windows setting (recommended)", follows_windows, focus_group::appearance, 'F') &&
        !follows_windows)
        app.theme = ThemePreference::System;
    add_space(ui, 8);
    draw_theme_previews(ui, app.theme, app.light_preview, app.dark_preview);
}

void draw_protection(SetupApp& app, const UiContext& ui)
{
    page_heading(ui, "Clipboard Protection");
    check_box(ui, "Enable Auto Clear", app.auto_clear_enabled, 'E');
    label(ui, "Clipboard lifetime. New content starts or resets this one-shot countdown:");
    // Editable with Auto Clear off too: the lifetime is kept for when it is turned on.
    draw_lifetime_editor(ui, app.lifetime);
    add_space(ui, 12);
    label(ui, "At zero, the current clipboard and all unpinned Windows clipboard-history items are cleared.");
}

void draw_startup(SetupApp& app, const UiContext& ui)
{
    page_heading(ui, "Windows Startup");
    check_box(ui, "Start Brisvane with Windows", app.start_with_windows, 'S');
    label(ui, "The application starts quietly in the notification area and begins watching for new clipboard "
              "content.");
}

void draw_ready(const SetupApp& app, const UiContext& ui)
{
    page_heading(ui, "Ready to Install");
    for (const std::string& line : summary_lines(app))
        label(ui, line);
    if (const std::optional<std::string> line = settings_user_line(app)) {
        add_space(ui, 12);
        label(ui, *line);
    }
}

// The installer's log as text to select and copy, and a way to read it.
void draw_installer_log(const UiContext& ui, const std::string& log_path)
{
    add_space(ui, 8);
    label(ui, "The Windows Installer's log:");
    // The whole path in view: the field takes the row but for the button.
    const float width = ImGui::GetContentRegionAvail().x - push_button_size(ui, "Open Log").x -
                        ImGui::GetStyle().ItemSpacing.x;
    read_only_text_field(ui, "##installer log", log_path, width);
    ImGui::SameLine();
    if (push_button(ui, "Open Log", true, false, 'O'))
        (void)win::open_in_notepad(win::to_utf16(log_path));
    add_space(ui, 8);
}

void draw_install(SetupApp& app, const UiContext& ui)
{
    if (!app.outcome) {
        page_heading(ui, "Installing Brisvane");
        busy_spinner(ui);
        label(ui, "Installing application files, saving clipboard-protection settings, and configuring Windows "
                  "startup...");
        if (app.close_when_installed) {
            add_space(ui, 12);
            label(ui, "Setup is finishing the installation so that your choices are saved. This window closes by "
                      "itself when it is done.");
        }
    } else if (app.outcome->is_succeeded()) {
        const AnnouncedText outcome;
        page_heading(ui, "Brisvane has been installed");
        label(ui, "The application is ready. Auto Clear will wait for the next clipboard change before starting its "
                  "countdown.");
        const std::string folder = folder_of_file(app.outcome->product_path);
        if (!folder.empty() && !win::same_folder(folder, app.install_folder))
            label(ui, "Brisvane was already installed in " + folder + ", so Windows kept it there.");
        if (app.outcome->restart_required)
            label(ui, "Windows must restart to finish the installation.");
        check_box(ui, "Launch Brisvane now", app.launch_after_finish, 'L');
    } else {
        {
            const AnnouncedText outcome;
            page_heading(ui, "Installation could not be completed");
            label(ui, app.outcome->message, ui.palette.failure);
        }
        if (!app.outcome->log_path.empty())
            draw_installer_log(ui, app.outcome->log_path);
        const AnnouncedText hint;
        label(ui, "No success was reported. You may go back and try again or cancel setup.");
    }
}

} // namespace

void draw_page_body(SetupApp& app, UiContext& ui)
{
    switch (app.page) {
    case WizardPage::Welcome:
        draw_welcome(ui);
        break;
    case WizardPage::License:
        draw_license(app, ui);
        break;
    case WizardPage::Location:
        draw_location(app, ui);
        break;
    case WizardPage::Appearance:
        draw_appearance(app, ui);
        break;
    case WizardPage::Protection:
        draw_protection(app, ui);
        break;
    case WizardPage::Startup:
        draw_startup(app, ui);
        break;
    case WizardPage::Ready:
        draw_ready(app, ui);
        break;
    case WizardPage::Install:
        draw_install(app, ui);
        break;
    }
}

} // namespace brisvane

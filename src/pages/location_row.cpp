#include "pages/location_row.hpp"

#include <algorithm>
#include <optional>

#include "ui/theme.hpp"
#include "ui/widgets.hpp"
#include "app/setup_app.hpp"
#include "win/folder_picker.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {

void draw_location_row(const UiContext& ui, std::string& install_folder)
{
    const float width = std::min(ui.pt(metrics::text_field_width), ImGui::GetContentRegionAvail().x);
    text_field(ui, "##install folder", install_folder, width);
    ImGui::SameLine();
    if (push_button(ui, "Browse...", true, false, 'r')) {
        // Blocks this thread, and so the window's drawing, until the picker closes.
        const std::optional<std::wstring> chosen =
            win::pick_folder(static_cast<HWND>(ui.native_window),
                             install_folder.empty() ? std::wstring() : win::to_utf16(install_folder));
        if (chosen)
            install_folder = win::to_utf8(*chosen);
    }
}

void draw_restore_default_button(const UiContext& ui, std::string& install_folder)
{
    if (push_button(ui, "Restore Default", true, false, 'D'))
        install_folder = default_install_folder();
}

} // namespace brisvane

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

namespace brisvane {

// Every labelled thing the last frame drew, with where it landed on screen.
// Nothing keeps it in the shipped program; the UI tests attach one to find
// widgets as a user does, by the text on them. Things without text of their
// own (fields, previews, the scroll area) are logged by their "##" name.
struct LoggedItem {
    std::string label;
    ImVec2 min;
    ImVec2 max;
    bool enabled = true;
    bool checked = false; // ticked check box, selected radio or image button

    ImVec2 centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

struct ItemLog {
    std::vector<LoggedItem> items;
};

// Attaches `log` to the current Dear ImGui context (nullptr detaches it).
// It uses the context's slot for test tooling, which nothing else fills.
void attach_item_log(ItemLog* log);

// Records the item just submitted under `label`, when a log is attached.
void note_item(std::string_view label, bool enabled = true, bool checked = false);

} // namespace brisvane

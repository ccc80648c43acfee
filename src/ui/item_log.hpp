#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "core/accessible_item.hpp"

namespace brisvane {

// Every labelled thing the last frame drew, with where it landed on screen:
// what screen readers are told about the window, and how the UI tests find
// widgets as a user does, by the text on them. Things without text of their
// own (fields, previews, the scroll area) are logged by their "##" name.
struct LoggedItem {
    std::string label;
    ImVec2 min;
    ImVec2 max;
    bool enabled = true;
    bool checked = false; // ticked check box, selected radio or image button
    AccessibleRole role = AccessibleRole::Text;
    ImGuiID id = 0;      // the control's id; a hash of the text for text
    bool focused = false; // holds the keyboard focus
    bool read_only = false;
    std::string value; // a field's text or a count
    char access_key = 0;    // the letter Alt presses it with; 0: none
    bool offscreen = false; // scrolled out of its region's visible part
    bool is_default = false; // the page's default button
    bool announced = false;  // text that tells the page's outcome

    ImVec2 centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

struct ItemLog {
    std::vector<LoggedItem> items;
    bool announcing = false; // while an AnnouncedText lives
};

// Attaches `log` to the current Dear ImGui context (nullptr detaches it).
// It uses the context's slot for test tooling, which nothing else fills.
void attach_item_log(ItemLog* log);
ItemLog* attached_item_log();

// What a control adds to its entry beyond its text and place.
struct ItemFacts {
    bool enabled = true;
    bool checked = false;
    bool focused = false;
    bool read_only = false;
    std::string_view value = {};
    char access_key = 0;
    bool is_default = false;
};

// The text drawn while one lives tells how what the page was for ended (the
// installation's outcome). Readers hear it when the page appears, without
// moving: it is the description of the control that has the focus first, as
// Windows reads a message box's text with its button.
class AnnouncedText {
public:
    AnnouncedText();
    ~AnnouncedText();
    AnnouncedText(const AnnouncedText&) = delete;
    AnnouncedText& operator=(const AnnouncedText&) = delete;
};

// Records the item just submitted under `label`, when a log is attached.
void note_item(std::string_view label, AccessibleRole role = AccessibleRole::Text, const ItemFacts& facts = {});

// The last frame's items as a screen reader is told them, in client pixels.
AccessibleFrame describe_items(const ItemLog& log);

} // namespace brisvane

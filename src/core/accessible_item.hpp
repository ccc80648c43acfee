#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace brisvane {

// What a screen reader is told about one thing a frame drew. The frame
// describes itself in these plain terms; the window turns them into what
// Windows' accessibility interfaces speak.
enum class AccessibleRole {
    Text,        // a line or paragraph of text
    Heading,     // a page's heading
    PushButton,  // "Next", "Browse...", "Open Log"
    CheckBox,    // "I accept the terms of the License Agreement"
    RadioButton, // "Follow Windows setting (recommended)", "Light", "Dark"
    Preview,     // a picture of a theme that selects it when pressed
    TextField,   // the folder, the installer log's path (read only)
    CountField,  // a lifetime unit: a whole number stepped with Up and Down
    Document,    // the license text in its scroll area
    Busy,        // the turning arc while the installation runs
};

struct AccessibleItem {
    std::uint32_t id = 0; // stable while the page shows the item; actions name items by it
    AccessibleRole role = AccessibleRole::Text;
    std::string name;           // UTF-8: the caption, or what the field is for
    std::string value;          // UTF-8: a field's text, a count's number; empty for the rest
    std::string default_action; // "Press", "Check", "Uncheck", "Select", "Edit"; empty: none
    std::string description;    // UTF-8: what a reader says after the name; empty: nothing
    std::string keyboard_shortcut; // "Alt+N"; empty: none
    int left = 0, top = 0, right = 0, bottom = 0; // client-area pixels
    bool enabled = true;
    bool checked = false;   // a ticked box, a selected radio or preview
    bool focused = false;   // has the keyboard focus
    bool read_only = false; // a field that can be selected but not changed
    bool offscreen = false; // scrolled out of the visible part of its region

    bool operator==(const AccessibleItem&) const = default;
};

// Everything one frame drew, in the order it was drawn (the visual and Tab order).
struct AccessibleFrame {
    std::vector<AccessibleItem> items;

    bool operator==(const AccessibleFrame&) const = default;
};

} // namespace brisvane

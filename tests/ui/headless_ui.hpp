#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "ui/item_log.hpp"
#include "app/setup_app.hpp"
#include "ui/palette.hpp"
#include "ui/ui_context.hpp"

namespace brisvane::test {

// The setup's frames without a window: a Dear ImGui context of its own with
// the embedded font and the setup's style, an 820 x 650 display, and input
// injected through ImGuiIO as the Win32 backend would feed it. Every frame is
// the real update_frame on a real SetupApp; widgets are found by their text
// through the item log that the widgets fill.
class HeadlessUi {
public:
    explicit HeadlessUi(float scale = 1.0f, const Palette& palette = setup_palette());
    ~HeadlessUi();
    HeadlessUi(const HeadlessUi&) = delete;
    HeadlessUi& operator=(const HeadlessUi&) = delete;

    SetupApp app;
    UiContext ui;

    // One frame with the input as it stands.
    void frame();
    void frames(int count);

    // What the last frame drew.
    const std::vector<LoggedItem>& items() const { return log_.items; }
    const LoggedItem* find(std::string_view label) const;
    const LoggedItem& item(std::string_view label) const; // fails the test when missing
    bool shows(std::string_view label) const { return find(label) != nullptr; }
    std::vector<std::string> labels() const;

    // The mouse, moved and pressed frame by frame as a user does.
    void move_to(ImVec2 position);
    void hover(std::string_view label);
    void press();
    void release();
    // Moves onto the item, presses and releases: three frames, the click
    // lands in the last one.
    void click(std::string_view label);
    // Presses on the item, moves by `points` across in `steps` equal moves,
    // one frame each, and releases.
    void drag(std::string_view label, float points, int steps = 8);
    // Turns the mouse wheel by `notches` (positive: away from the user) for one frame.
    void wheel(float notches);

    // Keyboard: text as typed characters, keys by virtual-key code.
    void type(std::string_view utf8);
    // A key pressed for one frame and released in the next.
    void key(int virtual_key, bool ctrl = false, bool shift = false);
    // The label of what holds the keyboard focus in the last frame; empty for nothing.
    std::string focused() const;

    // Colours the last frame painted inside `item` (grown by `margin` pixels):
    // whether any vertex there has exactly this colour.
    bool painted(const LoggedItem& item, ImU32 colour, float margin = 2.0f) const;
    // The bounds of every vertex of this colour inside `item`; empty (Min >
    // Max) when there is none.
    ImRect painted_bounds(const LoggedItem& item, ImU32 colour) const;
    // Every opaque colour any vertex of the last frame has.
    std::vector<ImU32> painted_colours() const;

private:
    ItemLog log_;
    ImGuiContext* context_ = nullptr;
};

// Tab pressed once.
inline void tab(HeadlessUi& ui) { ui.key(0x09 /* VK_TAB */); }

// Every control Tab visits, from where the focus is until it comes back
// there (at most `limit` presses; more is a failure), with `at_each` called
// after each press.
std::vector<std::string> tab_cycle(HeadlessUi& ui, const std::function<void()>& at_each = [] {}, int limit = 20);

// The client area's size, in points at the UI's scale, as the next frame sees it.
void use_client_size(HeadlessUi& ui, ImVec2 points);

} // namespace brisvane::test

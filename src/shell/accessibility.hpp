#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/accessible_item.hpp"
#include "shell/text_caret.hpp"
#include "shell/window_state.hpp"
#include "win/com_apartment.hpp"
#include "win/com_ptr.hpp"
#include "win/accessible_object.hpp"

namespace brisvane {

// Screen readers' view of the setup window: the description of the last frame
// drawn, served through MSAA to whoever asks the window for its client
// object, and the requests they made of it.
//
// Lives on the window's thread, beside the window, and registers itself in the
// window's state for as long as it lives. COM is joined, and oleacc.dll loaded,
// only when a reader first asks: most runs never need either.
class Accessibility {
public:
    Accessibility(HWND window, WindowState& state);
    ~Accessibility();
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    // Call once per frame, after drawing, with what the frame drew. Readers
    // are then answered from it and told what changed since the last one:
    // another page, the focus, a state, a name or a value.
    // The first frame published once the window is visible counts as new
    // throughout. Focus changes are told only while the window is the
    // foreground window.
    void publish(AccessibleFrame frame);

    // The window got the keyboard (WM_SETFOCUS): readers are told which
    // control has it, as they are told of a native control that gets it.
    void announce_focus();

    // The ids of the items readers pressed ("do default action") since the
    // last call, oldest first, and the id of the item they last asked to
    // focus. The frame acts on them as if the user had clicked or tabbed.
    std::vector<std::uint32_t> take_requested_presses();
    std::optional<std::uint32_t> take_requested_focus();

    // After each frame: where the text cursor of the field being typed into
    // is (client pixels), or none; the system caret follows it.
    void follow_text_cursor(std::optional<RECT> cursor) noexcept { caret_.follow(cursor); }

    // The answer to WM_GETOBJECT for OBJID_CLIENT, or nothing when COM or
    // oleacc is not to be had (the window then gets Windows' default object).
    std::optional<LRESULT> answer_client_request(WPARAM wparam);

private:
    HWND window_;
    WindowState& state_;
    std::optional<win::ComApartment> apartment_; // joined at the first request
    win::ComPtr<win::AccessibleObject> object_;
    bool published_visible_ = false; // the window was visible at the last publish
    TextCaret caret_;
};

} // namespace brisvane

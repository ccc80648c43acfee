#include "shell/accessibility.hpp"

#include <utility>

#include "core/accessible_changes.hpp"
#include "win/accessibility_library.hpp"

namespace brisvane {
namespace {

DWORD win_event(AccessibleChangeKind kind) noexcept
{
    switch (kind) {
    case AccessibleChangeKind::Reorder: return EVENT_OBJECT_REORDER;
    case AccessibleChangeKind::Focus: return EVENT_OBJECT_FOCUS;
    case AccessibleChangeKind::State: return EVENT_OBJECT_STATECHANGE;
    case AccessibleChangeKind::Name: return EVENT_OBJECT_NAMECHANGE;
    case AccessibleChangeKind::Value: return EVENT_OBJECT_VALUECHANGE;
    }
    return EVENT_OBJECT_REORDER;
}

} // namespace

Accessibility::Accessibility(HWND window, WindowState& state)
    : window_(window), state_(state), object_(win::AccessibleObject::create(window)), caret_(window)
{
    state_.accessibility = this;
}

Accessibility::~Accessibility()
{
    state_.accessibility = nullptr;
    object_->disconnect();
    // Readers in other processes lose their connection now, not when they let go.
    if (apartment_ && *apartment_)
        CoDisconnectObject(static_cast<IAccessible*>(object_.get()), 0);
    object_.reset();
    apartment_.reset();
}

void Accessibility::publish(AccessibleFrame frame)
{
    // The first frame is described while the window is still hidden, when
    // readers pass over its events: once the window shows, all of it is new.
    const bool visible = IsWindowVisible(window_) != FALSE;
    const bool first_seen = visible && !published_visible_;
    published_visible_ = visible;
    if (!first_seen && frame == object_->shown())
        return;
    const std::vector<AccessibleChange> changes =
        accessible_changes(first_seen ? AccessibleFrame{} : object_->shown(), frame);
    // The new frame first: a reader's hook may ask about the change at once, inside NotifyWinEvent.
    object_->show(std::move(frame));
    for (const AccessibleChange& change : changes) {
        // In the background no control of the window has the keyboard; the
        // focus is told when the window gets it (announce_focus).
        if (change.kind == AccessibleChangeKind::Focus && !object_->has_keyboard())
            continue;
        NotifyWinEvent(win_event(change.kind), window_, OBJID_CLIENT, static_cast<LONG>(change.child));
    }
}

void Accessibility::announce_focus()
{
    const std::vector<AccessibleItem>& items = object_->shown().items;
    for (std::size_t index = 0; index < items.size(); ++index)
        if (items[index].focused) {
            NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, static_cast<LONG>(index + 1));
            return;
        }
}

std::vector<std::uint32_t> Accessibility::take_requested_presses()
{
    return object_->take_requested_presses();
}

std::optional<std::uint32_t> Accessibility::take_requested_focus()
{
    return object_->take_requested_focus();
}

std::optional<LRESULT> Accessibility::answer_client_request(WPARAM wparam)
{
    if (!apartment_)
        apartment_.emplace();
    const win::AccessibilityLibrary* library = win::accessibility_library();
    // Not in a single-threaded apartment (another one was joined before), the
    // object would be called from other threads: leave the answer to Windows.
    if (!*apartment_ || !library)
        return std::nullopt;
    const LRESULT answer = library->lresult_from_object(win::accessible_interface_id, wparam,
                                                        static_cast<IAccessible*>(object_.get()));
    if (answer < 0) // a failure HRESULT
        return std::nullopt;
    return answer;
}

} // namespace brisvane

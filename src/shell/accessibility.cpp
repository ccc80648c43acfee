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
    : window_(window), state_(state), object_(win::AccessibleObject::create(window))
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
    if (frame == object_->shown())
        return;
    const std::vector<AccessibleChange> changes = accessible_changes(object_->shown(), frame);
    // The new frame first: a reader's hook may ask about the change at once, inside NotifyWinEvent.
    object_->show(std::move(frame));
    for (const AccessibleChange& change : changes)
        NotifyWinEvent(win_event(change.kind), window_, OBJID_CLIENT, static_cast<LONG>(change.child));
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

/*
 * Answers a screen reader's questions about a window from a stored list of drawn items, and queues
 * what the reader asks for instead of doing it. show() replaces the list; the query methods turn a
 * child id into an item through target() and read its fields, with the window asked only for its
 * title, size, position and focus. Presses and focus requests wait in two members until the take_
 * methods empty them. A null window_ marks the object as disconnected, which the IAccessible
 * queries test before they look at the child id.
 */
#include "win/accessible_object.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "win/accessibility_library.hpp"
#include "win/text_conversion.hpp"

namespace brisvane::win {
namespace {

// UI Automation's "element not enabled": the one code that says why a
// disabled control refuses its action; MSAA has none of its own.
constexpr HRESULT element_not_enabled = static_cast<HRESULT>(0x80040200L);

// MSAA has no heading role: a heading is static text, which every reader
// speaks by its name; ROLE_SYSTEM_TITLEBAR would make readers take it for
// the window's own title bar.
long msaa_role(AccessibleRole role) noexcept
{
    // Preview shares the radio button role and Heading the static text role, so a client cannot
    // tell either pair apart by role alone.
    switch (role) {
    case AccessibleRole::Text: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Heading: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::CheckBox: return ROLE_SYSTEM_CHECKBUTTON;
    case AccessibleRole::RadioButton: return ROLE_SYSTEM_RADIOBUTTON;
    case AccessibleRole::Preview: return ROLE_SYSTEM_RADIOBUTTON;
    case AccessibleRole::TextField: return ROLE_SYSTEM_TEXT;
    case AccessibleRole::CountField: return ROLE_SYSTEM_SPINBUTTON;
    case AccessibleRole::Document: return ROLE_SYSTEM_DOCUMENT;
    case AccessibleRole::Busy: return ROLE_SYSTEM_ANIMATION;
    }
    // Reached only by a value outside the cases above, which is then reported as plain text.
    return ROLE_SYSTEM_STATICTEXT;
}

// Decides both the FOCUSABLE state and whether accSelect accepts a request, so the two agree. A
// role not listed here counts as focusable; a new passive role has to be added to the first group.
bool takes_focus(AccessibleRole role) noexcept
{
    switch (role) {
    case AccessibleRole::Text:
    case AccessibleRole::Heading:
    case AccessibleRole::Busy:
        return false;
    default:
        return true;
    }
}

// Checked is what Windows' own check boxes and radio buttons report; SELECTED
// is left out because it belongs to items of a selection container.
// `has_keyboard`: the window is the foreground window; in the background no
// control of it holds the keyboard focus, as with Windows' own controls.
long msaa_state(const AccessibleItem& item, const RECT& client, bool has_keyboard) noexcept
{
    // Flags add up independently: a disabled, checked check box gives UNAVAILABLE and CHECKED but
    // not FOCUSABLE. Item and client rectangles exclude their right and bottom edges, so in a
    // client 400 wide an item starting at 400 is off screen and one starting at 399 is not.
    long state = 0;
    if (!item.enabled)
        state |= STATE_SYSTEM_UNAVAILABLE;
    if (takes_focus(item.role) && item.enabled) // what cannot be used takes no focus either
        state |= STATE_SYSTEM_FOCUSABLE;
    if (item.focused && has_keyboard)
        state |= STATE_SYSTEM_FOCUSED;
    if (item.checked)
        state |= STATE_SYSTEM_CHECKED;
    if (item.read_only || item.role == AccessibleRole::Text || item.role == AccessibleRole::Heading)
        state |= STATE_SYSTEM_READONLY;
    if (item.role == AccessibleRole::Busy)
        state |= STATE_SYSTEM_ANIMATED;
    // Scrolled out of its region (behind the bar, say) or out of the client
    // area, or not drawn at a size at all.
    if (item.offscreen || item.right <= client.left || item.left >= client.right || item.bottom <= client.top ||
        item.top >= client.bottom || item.right <= item.left || item.bottom <= item.top)
        state |= STATE_SYSTEM_OFFSCREEN;
    return state;
}

// Writes only the type and does not clear an old value, because an out VARIANT may arrive
// uninitialised.
void set_empty(VARIANT* variant) noexcept
{
    variant->vt = VT_EMPTY;
}

void set_child(VARIANT* variant, long child) noexcept
{
    variant->vt = VT_I4;
    variant->lVal = child;
}

// A string property: S_FALSE and no string when there is nothing to say.
HRESULT give_text(const std::wstring& text, BSTR* out)
{
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    // Looked up only once there is text to hand out, so an empty property gets its S_FALSE even
    // when the libraries could not be loaded.
    const AccessibilityLibrary* library = accessibility_library();
    if (!library)
        return E_UNEXPECTED;
    *out = library->sys_alloc_string_len(text.data(), static_cast<UINT>(text.size()));
    // The length was passed explicitly, so the copy does not depend on a terminator. The caller
    // owns the string and frees it.
    return *out ? S_OK : E_OUTOFMEMORY;
}

// For the UTF-8 text of the items: converts it, then leaves the allocation and result codes to the
// overload above.
HRESULT give_text(std::string_view utf8, BSTR* out)
{
    *out = nullptr;
    if (utf8.empty())
        return S_FALSE;
    return give_text(to_utf16(utf8), out);
}

std::wstring window_title(HWND window)
{
    // One more than the length, since GetWindowTextW also writes a terminator. A title of 5
    // characters gets a buffer of 6, and the resize to the copied count brings it back to 5. An
    // empty title ends as an empty string.
    std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    title.resize(static_cast<std::size_t>(GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    return title;
}

// Screen position of the client area's top left corner: the offset between item coordinates and
// the screen coordinates clients expect.
POINT client_origin(HWND window) noexcept
{
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return origin;
}

} // namespace

ComPtr<AccessibleObject> AccessibleObject::create(HWND window)
{
    // A new object starts with a count of one, and put() takes over exactly that reference. An
    // extra AddRef here would keep the object alive for good.
    ComPtr<AccessibleObject> object;
    *object.put() = new AccessibleObject(window);
    return object;
}

void AccessibleObject::show(AccessibleFrame frame)
{
    // After disconnect() a late frame is dropped, so the object stays empty.
    if (window_)
        frame_ = std::move(frame);
}

std::vector<std::uint32_t> AccessibleObject::take_requested_presses()
{
    // The exchange leaves an empty list behind, so each press is handed out once.
    return std::exchange(requested_presses_, {});
}

std::optional<std::uint32_t> AccessibleObject::take_requested_focus()
{
    return std::exchange(requested_focus_, std::nullopt);
}

void AccessibleObject::disconnect() noexcept
{
    // Only the contents go; the object itself lives on until the last client releases it. Requests
    // not yet taken are dropped with the frame.
    window_ = nullptr;
    frame_.items.clear();
    requested_presses_.clear();
    requested_focus_.reset();
}

// Child ids count from 1 and the items from 0: with three items, id 3 gives index 2 and id 4 is
// invalid. The pointer in the result leads into frame_.items, so it must not be kept past the next
// show() or disconnect().
AccessibleObject::Target AccessibleObject::target(const VARIANT& child) const noexcept
{
    // Ids are accepted only as VT_I4; any other type is invalid, even if it holds a number.
    if (child.vt != VT_I4)
        return {};
    if (child.lVal == CHILDID_SELF)
        return {true, nullptr};
    // The lower bound is tested first, because a negative id cast to size_t would become a huge
    // number.
    if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > frame_.items.size())
        return {};
    return {true, &frame_.items[static_cast<std::size_t>(child.lVal) - 1]};
}

bool AccessibleObject::has_keyboard() const noexcept
{
    return window_ && GetForegroundWindow() == window_;
}

void AccessibleObject::wake() const noexcept
{
    // Posted, not sent, so the reader's call returns without waiting for the window to act on the
    // request.
    PostMessageW(window_, WM_NULL, 0, 0);
}

// IUnknown

HRESULT AccessibleObject::QueryInterface(REFIID id, void** object)
{
    if (!object)
        return E_POINTER;
    // All three ids yield the same pointer, which also keeps the COM rule that asking for IUnknown
    // always gives the same address.
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == accessible_interface_id) {
        *object = static_cast<IAccessible*>(this);
        // The caller receives a reference of its own and has to release it.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef()
{
    return ++references_;
}

ULONG AccessibleObject::Release()
{
    // The new count is kept in a local, since references_ is gone once the object has deleted
    // itself.
    const ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

// IDispatch

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count)
{
    // A count of zero tells clients that there is no type information, in line with the E_NOTIMPL
    // answers below.
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// IAccessible

HRESULT AccessibleObject::get_accParent(IDispatch** parent)
{
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    const AccessibilityLibrary* library = accessibility_library();
    if (!library)
        return E_UNEXPECTED;
    // The window object around the client area, as Windows makes it for every window.
    return library->create_std_accessible_object(window_, OBJID_WINDOW, __uuidof(IDispatch),
                                                 reinterpret_cast<void**>(parent));
}

HRESULT AccessibleObject::get_accChildCount(long* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    *count = static_cast<long>(frame_.items.size());
    return S_OK;
}

HRESULT AccessibleObject::get_accChild(VARIANT child, IDispatch** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    const Target found = target(child);
    // The client is not its own child, so CHILDID_SELF is refused here although target() accepts
    // it.
    if (!found.valid || !found.item)
        return E_INVALIDARG;
    return S_FALSE; // a simple element: its parent answers for it
}

// The member pointer picks which text of the item to return, so the getters for name, value,
// description, shortcut and action differ only in that argument. An empty text gives S_FALSE and a
// null string.
HRESULT AccessibleObject::item_text(const VARIANT& child, BSTR* out, std::string AccessibleItem::*text) const
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    const Target found = target(child);
    if (!found.valid)
        return E_INVALIDARG;
    if (found.item)
        return give_text(found.item->*text, out);
    // The client itself is named by the window's title and has no value or action.
    return text == &AccessibleItem::name ? give_text(window_title(window_), out) : S_FALSE;
}

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name) { return item_text(child, name, &AccessibleItem::name); }

HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value)
{
    return item_text(child, value, &AccessibleItem::value);
}

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description)
{
    return item_text(child, description, &AccessibleItem::description);
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_POINTER;
    // Emptied before the checks that follow, so a caller that ignores an error code still finds a
    // valid VARIANT.
    set_empty(role);
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    const Target found = target(child);
    if (!found.valid)
        return E_INVALIDARG;
    set_child(role, found.item ? msaa_role(found.item->role) : ROLE_SYSTEM_CLIENT);
    return S_OK;
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_POINTER;
    set_empty(state);
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    const Target found = target(child);
    if (!found.valid)
        return E_INVALIDARG;
    RECT client{};
    GetClientRect(window_, &client);
    if (found.item) {
        set_child(state, msaa_state(*found.item, client, has_keyboard()));
        return S_OK;
    }
    // The client's own state comes from the live window rather than from the frame.
    long own = STATE_SYSTEM_FOCUSABLE;
    if (!IsWindowVisible(window_))
        own |= STATE_SYSTEM_INVISIBLE;
    if (GetFocus() == window_)
        own |= STATE_SYSTEM_FOCUSED;
    set_child(state, own);
    return S_OK;
}

HRESULT AccessibleObject::get_accHelp(VARIANT child, BSTR* help)
{
    if (!help)
        return E_POINTER;
    *help = nullptr;
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    // No item carries help text, but a wrong child id is still reported as an error rather than as
    // missing help.
    return target(child).valid ? S_FALSE : E_INVALIDARG;
}

HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    if (!file || !topic)
        return E_POINTER;
    *file = nullptr;
    *topic = -1;
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    return target(child).valid ? S_FALSE : E_INVALIDARG;
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return item_text(child, shortcut, &AccessibleItem::keyboard_shortcut);
}

HRESULT AccessibleObject::get_accFocus(VARIANT* focused)
{
    if (!focused)
        return E_POINTER;
    set_empty(focused);
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    if (!has_keyboard())
        return S_FALSE; // another window has the keyboard: nothing here is focused
    // A focused item goes before the client itself: the items are not windows, so GetFocus can
    // only name the whole window. The first one marked focused wins.
    for (std::size_t index = 0; index < frame_.items.size(); ++index)
        if (frame_.items[index].focused) {
            set_child(focused, static_cast<long>(index + 1));
            return S_OK;
        }
    if (GetFocus() == window_) {
        set_child(focused, CHILDID_SELF);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT AccessibleObject::get_accSelection(VARIANT* selected)
{
    if (!selected)
        return E_POINTER;
    set_empty(selected);
    return window_ ? S_FALSE : CO_E_OBJNOTCONNECTED; // nothing here is a selection container
}

HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return item_text(child, action, &AccessibleItem::default_action);
}

HRESULT AccessibleObject::accSelect(long flags, VARIANT child)
{
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    const Target found = target(child);
    if (!found.valid)
        return E_INVALIDARG;
    // Compared as a whole, so TAKEFOCUS combined with any other selection flag is refused too.
    if (flags != SELFLAG_TAKEFOCUS)
        return DISP_E_MEMBERNOTFOUND; // no selection to change, only the focus
    if (!found.item)
        return SetFocus(window_) ? S_OK : S_FALSE;
    if (!found.item->enabled || !takes_focus(found.item->role))
        return S_FALSE;
    // Stores the item's id, not the child number, which is just a position in the current frame. A
    // second request before the first is taken replaces it.
    requested_focus_ = found.item->id;
    wake();
    return S_OK;
}

HRESULT AccessibleObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    const Target found = target(child);
    if (!found.valid)
        return E_INVALIDARG;
    // Both branches fill client coordinates, and the origin is added once for either. An item from
    // 20 to 120 in a client that starts at screen x 300 gives left 320 and width 100.
    RECT area{};
    if (found.item)
        area = {found.item->left, found.item->top, found.item->right, found.item->bottom};
    else
        GetClientRect(window_, &area);
    const POINT origin = client_origin(window_);
    *left = area.left + origin.x;
    *top = area.top + origin.y;
    *width = area.right - area.left;
    *height = area.bottom - area.top;
    return S_OK;
}

HRESULT AccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (!end)
        return E_POINTER;
    set_empty(end);
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    const Target found = target(start);
    if (!found.valid)
        return E_INVALIDARG;
    const long count = static_cast<long>(frame_.items.size());
    // target() has already checked the type and range of start, so lVal can be used directly.
    const long from = found.item ? start.lVal : CHILDID_SELF;
    // Zero stands for no such element; the cases below may also step outside the range and leave
    // it to the test after the switch.
    long to = 0;
    switch (direction) {
    case NAVDIR_FIRSTCHILD:
        to = from == CHILDID_SELF ? 1 : 0; // simple elements have no children
        break;
    case NAVDIR_LASTCHILD:
        to = from == CHILDID_SELF ? count : 0;
        break;
    case NAVDIR_NEXT:
        to = from == CHILDID_SELF ? 0 : from + 1; // the client's own siblings are the window's to tell
        break;
    case NAVDIR_PREVIOUS:
        to = from == CHILDID_SELF ? 0 : from - 1;
        break;
    case NAVDIR_UP: case NAVDIR_DOWN: case NAVDIR_LEFT: case NAVDIR_RIGHT:
        return DISP_E_MEMBERNOTFOUND; // no spatial navigation: readers move in drawing order
    default:
        return E_INVALIDARG;
    }
    // With three items, NEXT from 3 gives 4 and PREVIOUS from 1 gives 0, and both end here. So
    // does FIRSTCHILD in an empty frame, where 1 is above the count of 0.
    if (to < 1 || to > count)
        return S_FALSE;
    set_child(end, to);
    return S_OK;
}

HRESULT AccessibleObject::accHitTest(long x, long y, VARIANT* child)
{
    if (!child)
        return E_POINTER;
    set_empty(child);
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    // The point arrives in screen coordinates, while the items are kept in client coordinates.
    POINT point{x, y};
    ScreenToClient(window_, &point);
    RECT client{};
    GetClientRect(window_, &client);
    if (!PtInRect(&client, point))
        return S_FALSE;
    // The last item drawn at the point is the one on top.
    for (std::size_t index = frame_.items.size(); index-- > 0;) {
        const AccessibleItem& item = frame_.items[index];
        // Right and bottom edges are excluded, so items that touch do not both claim the shared
        // edge. If item 1 spans x 0 to 100 and item 2 spans 50 to 150 in the same row, x 60 gives
        // child 2, as the search runs from the end.
        if (point.x >= item.left && point.x < item.right && point.y >= item.top && point.y < item.bottom) {
            set_child(child, static_cast<long>(index + 1));
            return S_OK;
        }
    }
    // Inside the client area but on no item: the client itself is hit.
    set_child(child, CHILDID_SELF);
    return S_OK;
}

HRESULT AccessibleObject::accDoDefaultAction(VARIANT child)
{
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    const Target found = target(child);
    if (!found.valid)
        return E_INVALIDARG;
    // Tested before the enabled state, so a disabled item without an action reports the missing
    // action.
    if (!found.item || found.item->default_action.empty())
        return DISP_E_MEMBERNOTFOUND;
    if (!found.item->enabled)
        return element_not_enabled;
    // Unlike focus requests, presses pile up: two presses of one item before the next take give
    // its id twice.
    requested_presses_.push_back(found.item->id);
    wake();
    return S_OK;
}

HRESULT AccessibleObject::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT AccessibleObject::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

} // namespace brisvane::win

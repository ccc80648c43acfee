#pragma once
#include <windows.h>

#include <oleacc.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/accessible_item.hpp"
#include "win/com_ptr.hpp"

namespace brisvane::win {

// The client area of a window whose controls are all drawn on one surface, as
// Microsoft Active Accessibility sees it: an IAccessible with role "client",
// named by the window's title, whose children are the items of the frame last
// shown, as simple elements with child ids 1..N in drawing order.
//
// It answers from that frame only and changes nothing itself: "do default
// action" and "take focus" are queued for the frame to take, and the window
// gets a WM_NULL so that its loop wakes up and draws that frame.
//
// Lives in the window thread's single-threaded apartment: every call, also a
// screen reader's from another process, arrives on that thread.
class AccessibleObject final : public IAccessible {
public:
    static ComPtr<AccessibleObject> create(HWND window);

    // The items to answer from until the next frame.
    void show(AccessibleFrame frame);
    const AccessibleFrame& shown() const noexcept { return frame_; }
    // Whether the window is the foreground window: only then does a child
    // of it hold the keyboard focus.
    bool has_keyboard() const noexcept;

    // The ids of the items a reader pressed since the last call, oldest first.
    std::vector<std::uint32_t> take_requested_presses();
    // The id of the item a reader last asked to move the keyboard focus to since the last call.
    std::optional<std::uint32_t> take_requested_focus();

    // Forgets the frame and the window, which is about to go: from now on
    // every IAccessible call fails with CO_E_OBJNOTCONNECTED, however long a
    // client holds the object.
    void disconnect() noexcept;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: not offered (clients call IAccessible through its vtable).
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    explicit AccessibleObject(HWND window) noexcept : window_(window) {}
    ~AccessibleObject() = default;

    // What a VARIANT child id names: the client itself, one item, or nothing valid.
    struct Target {
        bool valid = false;
        const AccessibleItem* item = nullptr; // null: the client itself
    };
    Target target(const VARIANT& child) const noexcept;
    // Name, value or default action: the argument checks they share, then the item's text.
    HRESULT item_text(const VARIANT& child, BSTR* out, std::string AccessibleItem::*text) const;
    void wake() const noexcept;

    std::atomic<ULONG> references_{1};
    HWND window_;
    AccessibleFrame frame_;
    std::vector<std::uint32_t> requested_presses_;
    std::optional<std::uint32_t> requested_focus_;
};

} // namespace brisvane::win

// The setup window as a screen reader sees it: a real window with the
// setup's procedure, a hand-made description of a License-like page published
// to it, and everything read back through Wine's real oleacc
// (AccessibleObjectFromWindow and friends), in this process and from another
// one (msaa_client.exe), with the WinEvents a reader would hear.
//
// What Wine 8's oleacc does with native controls (measured with a dialog
// holding a disabled BUTTON "Next" and a checked BS_AUTOCHECKBOX "I accept",
// in the same process and from another; both gave the same answers):
// - AccessibleObjectFromWindow(OBJID_CLIENT) on the dialog gives Wine's
//   default client object: role 10 (client), the window's title as its name,
//   accChildCount 2. Its children (AccessibleChildren) are VT_DISPATCH window
//   objects whose every property (name, role, state, action, location)
//   answers E_NOTIMPL.
// - On a control's own window the client object has the control's text as its
//   name and the right location, but role 10 (client) for every kind, state
//   only UNAVAILABLE or FOCUSABLE (a checked box is not CHECKED), and no
//   default action (S_FALSE).
// Native controls are therefore no better under Wine than our own object; a
// window that answers WM_GETOBJECT itself is read fully, also across processes
// (oleacc's IAccessible proxy and stub are registered in a new prefix).
#include <windows.h>

#include <oleacc.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/accessible_item.hpp"
#include "shell/accessibility.hpp"
#include "shell/window_creation.hpp"
#include "win/accessibility_library.hpp"
#include "win/com_apartment.hpp"
#include "win/com_ptr.hpp"
#include "win/text_conversion.hpp"
#include "win/unique_handle.hpp"
#include "win/unique_window.hpp"

namespace brisvane {
namespace {

constexpr const wchar_t* window_title = L"Brisvane Setup (accessibility test)";
const WindowOptions options{window_title, {820, 650}, {760, 600}};

AccessibleItem item(std::uint32_t id, AccessibleRole role, std::string name, RECT area,
                    std::string default_action = {})
{
    AccessibleItem made;
    made.id = id;
    made.role = role;
    made.name = std::move(name);
    made.default_action = std::move(default_action);
    made.left = area.left;
    made.top = area.top;
    made.right = area.right;
    made.bottom = area.bottom;
    return made;
}

constexpr std::uint32_t heading_id = 10, document_id = 12, accept_id = 13, back_id = 14, next_id = 15;

// The License page before the user accepts: the box has the focus, Next is disabled.
AccessibleFrame license_page()
{
    AccessibleFrame frame;
    frame.items = {
        item(heading_id, AccessibleRole::Heading, "License Agreement", {24, 20, 400, 50}),
        item(11, AccessibleRole::Text, "Please read the License Agreement before you continue.", {24, 60, 600, 80}),
        item(document_id, AccessibleRole::Document, "License Agreement", {24, 90, 796, 480}),
        item(accept_id, AccessibleRole::CheckBox, "I accept the terms of the License Agreement", {24, 500, 400, 524},
             "Check"),
        item(back_id, AccessibleRole::PushButton, "Back", {480, 600, 580, 630}, "Press"),
        item(next_id, AccessibleRole::PushButton, "Next", {590, 600, 690, 630}, "Press"),
        item(16, AccessibleRole::PushButton, "Cancel", {700, 600, 800, 630}, "Press"),
    };
    frame.items[2].read_only = true;
    frame.items[3].focused = true;
    frame.items[5].enabled = false;
    return frame;
}

// The same page after the box was ticked.
AccessibleFrame license_page_accepted()
{
    AccessibleFrame frame = license_page();
    frame.items[3].checked = true;
    frame.items[3].default_action = "Uncheck";
    frame.items[5].enabled = true;
    return frame;
}

VARIANT child_id(long id)
{
    VARIANT variant{};
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

std::string text_of(BSTR text)
{
    std::string utf8 = text ? win::to_utf8(std::wstring_view(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return utf8;
}

// The WinEvents this process raised for a window's client object, as a reader's hook hears them.
struct HeardEvent {
    DWORD event;
    LONG child;
    bool operator==(const HeardEvent&) const = default;
};
std::vector<HeardEvent> heard;
HWND heard_window = nullptr;

void CALLBACK hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (window == heard_window && object == OBJID_CLIENT)
        heard.push_back({event, child});
}

std::ostream& operator<<(std::ostream& out, const HeardEvent& e)
{
    return out << "{0x" << std::hex << e.event << std::dec << ", " << e.child << "}";
}

class SetupWindowAccessibility : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(apartment);
        StartResult<SetupWindow> created = create_setup_window(options, state);
        ASSERT_TRUE(std::holds_alternative<SetupWindow>(created)) << std::get<StartFailure>(created).description;
        window.emplace(std::move(std::get<SetupWindow>(created)));
        place_setup_window(*window, options, state);
        // In front, as a window the user works in: only the foreground
        // window's controls hold the keyboard focus.
        ShowWindow(window->get(), SW_SHOWNORMAL);
        SetForegroundWindow(window->get());
        ASSERT_EQ(GetForegroundWindow(), window->get());
        accessibility.emplace(window->get(), state);
        heard.clear();
        heard_window = window->get();
    }
    void TearDown() override
    {
        accessibility.reset();
        window.reset();
        // The window's end posted WM_QUIT to this thread; later tests must not find it.
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    // The client object as any reader gets it.
    win::ComPtr<IAccessible> client_object()
    {
        win::ComPtr<IAccessible> client;
        const HRESULT result = AccessibleObjectFromWindow(window->get(), static_cast<DWORD>(OBJID_CLIENT),
                                                          win::accessible_interface_id,
                                                          reinterpret_cast<void**>(client.put()));
        EXPECT_EQ(result, S_OK);
        return client;
    }

    // Handles what is waiting for this thread: the out-of-context WinEvents
    // and the COM calls of another process.
    static void pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    POINT client_origin() const
    {
        POINT origin{0, 0};
        ClientToScreen(window->get(), &origin);
        return origin;
    }

    const win::ComApartment apartment; // this thread is a reader's too: it outlives the window's object
    WindowState state;
    std::optional<SetupWindow> window;
    std::optional<Accessibility> accessibility;
};

TEST_F(SetupWindowAccessibility, ClientObjectIsTheWindowWithThePublishedItemsAsChildren)
{
    accessibility->publish(license_page());
    const win::ComPtr<IAccessible> client = client_object();
    ASSERT_TRUE(client);

    BSTR name = nullptr;
    EXPECT_EQ(client->get_accName(child_id(CHILDID_SELF), &name), S_OK);
    EXPECT_EQ(text_of(name), win::to_utf8(window_title));
    VARIANT role{};
    EXPECT_EQ(client->get_accRole(child_id(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);
    long count = 0;
    EXPECT_EQ(client->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 7);

    VARIANT children[7]{};
    long obtained = 0;
    ASSERT_EQ(AccessibleChildren(client.get(), 0, 7, children, &obtained), S_OK);
    ASSERT_EQ(obtained, 7);
    for (long index = 0; index < obtained; ++index) {
        EXPECT_EQ(children[index].vt, VT_I4) << "child " << index << " is not a simple element";
        EXPECT_EQ(children[index].lVal, index + 1);
    }

    struct Expected {
        const char* name;
        long role;
        long state;
        const char* action;
    };
    const Expected expected[] = {
        {"License Agreement", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, ""},
        {"Please read the License Agreement before you continue.", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, ""},
        {"License Agreement", ROLE_SYSTEM_DOCUMENT, STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE, ""},
        {"I accept the terms of the License Agreement", ROLE_SYSTEM_CHECKBUTTON,
         STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE, "Check"},
        {"Back", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE, "Press"},
        {"Next", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_UNAVAILABLE, "Press"},
        {"Cancel", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE, "Press"},
    };
    const POINT origin = client_origin();
    const AccessibleFrame page = license_page();
    for (long child = 1; child <= 7; ++child) {
        const Expected& want = expected[child - 1];
        const AccessibleItem& drawn = page.items[static_cast<std::size_t>(child - 1)];
        SCOPED_TRACE(testing::Message() << "child " << child << " (" << want.name << ")");
        IDispatch* own = reinterpret_cast<IDispatch*>(1);
        EXPECT_EQ(client->get_accChild(child_id(child), &own), S_FALSE);
        EXPECT_EQ(own, nullptr);
        BSTR text = nullptr;
        client->get_accName(child_id(child), &text);
        EXPECT_EQ(text_of(text), want.name);
        VARIANT value{};
        EXPECT_EQ(client->get_accRole(child_id(child), &value), S_OK);
        EXPECT_EQ(value.lVal, want.role);
        EXPECT_EQ(client->get_accState(child_id(child), &value), S_OK);
        EXPECT_EQ(value.lVal, want.state);
        BSTR action = nullptr;
        EXPECT_EQ(client->get_accDefaultAction(child_id(child), &action), *want.action ? S_OK : S_FALSE);
        EXPECT_EQ(text_of(action), want.action);
        long left = 0, top = 0, width = 0, height = 0;
        EXPECT_EQ(client->accLocation(&left, &top, &width, &height, child_id(child)), S_OK);
        EXPECT_EQ(left, origin.x + drawn.left);
        EXPECT_EQ(top, origin.y + drawn.top);
        EXPECT_EQ(width, drawn.right - drawn.left);
        EXPECT_EQ(height, drawn.bottom - drawn.top);
    }
    // Out of range: no eighth child, and no child 0 beyond the client itself.
    BSTR none = nullptr;
    EXPECT_EQ(client->get_accName(child_id(8), &none), E_INVALIDARG);
    EXPECT_EQ(client->get_accName(child_id(-1), &none), E_INVALIDARG);

    // The parent is Windows' own window object around the client area.
    // (Wine's window object answers E_NOTIMPL to its properties, so only its presence is checked.)
    win::ComPtr<IDispatch> parent;
    EXPECT_EQ(client->get_accParent(parent.put()), S_OK);
    EXPECT_TRUE(parent);
}

TEST_F(SetupWindowAccessibility, EveryKindOfItemHasItsMsaaRoleStatesAndValue)
{
    struct Case {
        AccessibleRole role;
        bool checked, read_only;
        const char* value;
        long msaa_role;
        long state;
    };
    constexpr long focusable = STATE_SYSTEM_FOCUSABLE;
    const Case cases[] = {
        {AccessibleRole::Text, false, false, "", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY},
        {AccessibleRole::Heading, false, false, "", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY},
        {AccessibleRole::PushButton, false, false, "", ROLE_SYSTEM_PUSHBUTTON, focusable},
        {AccessibleRole::CheckBox, true, false, "", ROLE_SYSTEM_CHECKBUTTON, focusable | STATE_SYSTEM_CHECKED},
        {AccessibleRole::RadioButton, true, false, "", ROLE_SYSTEM_RADIOBUTTON, focusable | STATE_SYSTEM_CHECKED},
        {AccessibleRole::RadioButton, false, false, "", ROLE_SYSTEM_RADIOBUTTON, focusable},
        {AccessibleRole::Preview, true, false, "", ROLE_SYSTEM_RADIOBUTTON, focusable | STATE_SYSTEM_CHECKED},
        {AccessibleRole::TextField, false, false, "C:\\Program Files\\Orlamede\\Brisvane", ROLE_SYSTEM_TEXT,
         focusable},
        {AccessibleRole::TextField, false, true, "C:\\Users\\Ana\\AppData\\Local\\Temp\\Brisvane-install.log",
         ROLE_SYSTEM_TEXT, focusable | STATE_SYSTEM_READONLY},
        {AccessibleRole::CountField, false, false, "30", ROLE_SYSTEM_SPINBUTTON, focusable},
        {AccessibleRole::Document, false, true, "", ROLE_SYSTEM_DOCUMENT, focusable | STATE_SYSTEM_READONLY},
        {AccessibleRole::Busy, false, false, "", ROLE_SYSTEM_ANIMATION, STATE_SYSTEM_ANIMATED},
    };
    AccessibleFrame frame;
    for (const Case& c : cases) {
        const int top = 10 + 30 * static_cast<int>(frame.items.size());
        AccessibleItem made = item(100 + static_cast<std::uint32_t>(frame.items.size()), c.role, "Ünïcödé ✓",
                                   {10, top, 300, top + 24});
        made.checked = c.checked;
        made.read_only = c.read_only;
        made.value = c.value;
        frame.items.push_back(made);
    }
    // Scrolled below the client area.
    frame.items.push_back(item(200, AccessibleRole::Text, "Below", {10, 5000, 300, 5024}));
    accessibility->publish(frame);

    const win::ComPtr<IAccessible> client = client_object();
    ASSERT_TRUE(client);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(testing::Message() << "case " << index);
        const long child = static_cast<long>(index + 1);
        VARIANT value{};
        EXPECT_EQ(client->get_accRole(child_id(child), &value), S_OK);
        EXPECT_EQ(value.lVal, cases[index].msaa_role);
        EXPECT_EQ(client->get_accState(child_id(child), &value), S_OK);
        EXPECT_EQ(value.lVal, cases[index].state);
        BSTR text = nullptr;
        EXPECT_EQ(client->get_accValue(child_id(child), &text), *cases[index].value ? S_OK : S_FALSE);
        EXPECT_EQ(text_of(text), cases[index].value);
        client->get_accName(child_id(child), &text);
        EXPECT_EQ(text_of(text), "Ünïcödé ✓");
    }
    VARIANT state{};
    EXPECT_EQ(client->get_accState(child_id(static_cast<long>(std::size(cases) + 1)), &state), S_OK);
    EXPECT_EQ(state.lVal, STATE_SYSTEM_READONLY | STATE_SYSTEM_OFFSCREEN);
}

// The hook listens in this process: Wine 8 delivers WinEvents only to hooks
// of the process that raised them. Measured with a window raising
// EVENT_OBJECT_STATECHANGE every 100 ms for 3 s and a second process hooking
// all processes, out of context: it heard none (Windows delivers them).
TEST_F(SetupWindowAccessibility, ReadersAreToldWhatChangedAndReadTheNewFrame)
{
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_VALUECHANGE, nullptr, hear,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    const win::ComPtr<IAccessible> client = client_object();
    ASSERT_TRUE(client);

    accessibility->publish(license_page());
    pump();
    EXPECT_EQ(heard, (std::vector<HeardEvent>{{EVENT_OBJECT_REORDER, CHILDID_SELF}, {EVENT_OBJECT_FOCUS, 4}}));

    heard.clear();
    accessibility->publish(license_page()); // an unchanged frame says nothing
    pump();
    EXPECT_TRUE(heard.empty());

    accessibility->publish(license_page_accepted());
    pump();
    EXPECT_EQ(heard, (std::vector<HeardEvent>{{EVENT_OBJECT_STATECHANGE, 4}, {EVENT_OBJECT_STATECHANGE, 6}}));
    // The object a reader already holds answers from the new frame.
    VARIANT state{};
    client->get_accState(child_id(4), &state);
    EXPECT_EQ(state.lVal, STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED);
    client->get_accState(child_id(6), &state);
    EXPECT_EQ(state.lVal, STATE_SYSTEM_FOCUSABLE);
    BSTR action = nullptr;
    client->get_accDefaultAction(child_id(4), &action);
    EXPECT_EQ(text_of(action), "Uncheck");

    // The focus moves to Next, and the document's caption and value change.
    AccessibleFrame moved = license_page_accepted();
    moved.items[3].focused = false;
    moved.items[5].focused = true;
    moved.items[2].name = "License Agreement (page 2)";
    moved.items[2].value = "42%";
    heard.clear();
    accessibility->publish(moved);
    pump();
    EXPECT_EQ(heard, (std::vector<HeardEvent>{{EVENT_OBJECT_NAMECHANGE, 3},
                                              {EVENT_OBJECT_VALUECHANGE, 3},
                                              {EVENT_OBJECT_FOCUS, 6}}));
    VARIANT focus{};
    EXPECT_EQ(client->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_I4);
    EXPECT_EQ(focus.lVal, 6);

    // Another page: the children are read again.
    heard.clear();
    AccessibleFrame next_page;
    next_page.items = {item(30, AccessibleRole::Heading, "Install Location", {24, 20, 400, 50})};
    accessibility->publish(next_page);
    pump();
    EXPECT_EQ(heard, (std::vector<HeardEvent>{{EVENT_OBJECT_REORDER, CHILDID_SELF}}));
    long count = 0;
    client->get_accChildCount(&count);
    EXPECT_EQ(count, 1);
    UnhookWinEvent(hook);
}

// Windows' own controls: only the foreground window's focused control is
// focused, and a window that gets the keyboard back tells readers which
// control has it (there is no change between two frames to tell it).
TEST_F(SetupWindowAccessibility, FocusIsToldWhenTheWindowGetsTheKeyboardAndClaimedOnlyInFront)
{
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, hear,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    accessibility->publish(license_page());
    const win::ComPtr<IAccessible> client = client_object();
    ASSERT_TRUE(client);
    pump();

    // Another program's window in front.
    const win::UniqueWindow other(CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                                  0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(other);
    SetForegroundWindow(other.get());
    ASSERT_EQ(GetForegroundWindow(), other.get());
    pump();
    VARIANT focus{};
    EXPECT_EQ(client->get_accFocus(&focus), S_FALSE);
    EXPECT_EQ(focus.vt, VT_EMPTY);
    VARIANT state{};
    client->get_accState(child_id(4), &state);
    EXPECT_EQ(state.lVal, STATE_SYSTEM_FOCUSABLE) << "focused while another window is in front";
    heard.clear();
    AccessibleFrame moved = license_page();
    moved.items[3].focused = false;
    moved.items[4].focused = true; // "Back", by a reader's request
    accessibility->publish(moved);
    pump();
    EXPECT_TRUE(heard.empty()) << "a focus event from a window in the background";

    // Back in front: the focus event for "Back" follows the window's own.
    SetForegroundWindow(window->get());
    pump();
    ASSERT_FALSE(heard.empty()) << "no focus event when the window got the keyboard";
    EXPECT_EQ(heard.back(), (HeardEvent{EVENT_OBJECT_FOCUS, 5}));
    EXPECT_EQ(client->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.lVal, 5);
    client->get_accState(child_id(5), &state);
    EXPECT_EQ(state.lVal, STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE);
    UnhookWinEvent(hook);
}

// The first frame is described before the window is shown; readers ignore
// what a hidden window says, so once it shows, the same frame is told again.
TEST_F(SetupWindowAccessibility, TheFirstFrameAfterTheWindowShowsIsToldAsNew)
{
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_VALUECHANGE, nullptr, hear,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    accessibility.reset();
    ShowWindow(window->get(), SW_HIDE);
    accessibility.emplace(window->get(), state);
    accessibility->publish(license_page());
    ShowWindow(window->get(), SW_SHOWNORMAL);
    SetForegroundWindow(window->get());
    pump();
    heard.clear();
    accessibility->publish(license_page());
    pump();
    EXPECT_EQ(heard, (std::vector<HeardEvent>{{EVENT_OBJECT_REORDER, CHILDID_SELF}, {EVENT_OBJECT_FOCUS, 4}}));
    heard.clear();
    accessibility->publish(license_page());
    pump();
    EXPECT_TRUE(heard.empty()) << "told twice";
    UnhookWinEvent(hook);
}

TEST_F(SetupWindowAccessibility, DescriptionShortcutAndOffscreenAreTold)
{
    AccessibleFrame frame = license_page();
    frame.items[3].offscreen = true; // behind the bar, inside the client area
    frame.items[5].keyboard_shortcut = "Alt+N";
    frame.items[5].description = "Brisvane has been installed.";
    accessibility->publish(frame);
    const win::ComPtr<IAccessible> client = client_object();
    ASSERT_TRUE(client);
    VARIANT state{};
    client->get_accState(child_id(4), &state);
    EXPECT_EQ(state.lVal, STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_OFFSCREEN);
    BSTR text = nullptr;
    EXPECT_EQ(client->get_accKeyboardShortcut(child_id(6), &text), S_OK);
    EXPECT_EQ(text_of(text), "Alt+N");
    EXPECT_EQ(client->get_accDescription(child_id(6), &text), S_OK);
    EXPECT_EQ(text_of(text), "Brisvane has been installed.");
    EXPECT_EQ(client->get_accKeyboardShortcut(child_id(5), &text), S_FALSE);
    EXPECT_EQ(client->get_accDescription(child_id(CHILDID_SELF), &text), S_FALSE);
    EXPECT_EQ(client->get_accDescription(child_id(9), &text), E_INVALIDARG);
}

// The field's text cursor, drawn by the frame, has the system caret at its
// place while a field edits, for Magnifier and screen readers, which ask
// GetGUIThreadInfo (e2e.walk_small_screen asks it from another process).
//
// Wine is not Windows here: Windows raises EVENT_OBJECT_CREATE, _DESTROY and
// _LOCATIONCHANGE for OBJID_CARET itself when a program creates and moves
// the system caret (the setup raises none of its own, which would tell
// readers every move twice); Wine 8 raises none (measured with a hook in
// this process), and it sets GUI_CARETBLINKING for a caret never shown.
TEST_F(SetupWindowAccessibility, TheSystemCaretFollowsTheTextCursorWhileAFieldEdits)
{
    ASSERT_EQ(GetFocus(), window->get());
    const auto caret = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        EXPECT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &info));
        return info;
    };
    EXPECT_EQ(caret().hwndCaret, nullptr);

    accessibility->follow_text_cursor(RECT{120, 200, 121, 216});
    GUITHREADINFO info = caret();
    EXPECT_EQ(info.hwndCaret, window->get());
    EXPECT_EQ(info.rcCaret.left, 120);
    EXPECT_EQ(info.rcCaret.top, 200);
    EXPECT_EQ(info.rcCaret.bottom - info.rcCaret.top, 16);

    accessibility->follow_text_cursor(RECT{180, 200, 181, 216}); // a letter typed
    EXPECT_EQ(caret().rcCaret.left, 180);
    accessibility->follow_text_cursor(RECT{180, 240, 181, 260}); // another font size
    info = caret();
    EXPECT_EQ(info.rcCaret.top, 240);
    EXPECT_EQ(info.rcCaret.bottom - info.rcCaret.top, 20);

    accessibility->follow_text_cursor(std::nullopt); // the edit ended
    EXPECT_EQ(caret().hwndCaret, nullptr);

    // In the background the window has no keyboard, and no caret.
    const win::UniqueWindow other(CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                                  0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr));
    SetForegroundWindow(other.get());
    accessibility->follow_text_cursor(RECT{120, 200, 121, 216});
    EXPECT_EQ(caret().hwndCaret, nullptr);
}

// A reader's requests are queued for the frame, which acts on them; nothing
// is done by the object itself, and a wake-up is posted to the window.
TEST_F(SetupWindowAccessibility, DefaultActionAndFocusRequestsAreQueuedForTheFrame)
{
    accessibility->publish(license_page());
    const win::ComPtr<IAccessible> client = client_object();
    ASSERT_TRUE(client);
    pump();

    EXPECT_EQ(client->accDoDefaultAction(child_id(4)), S_OK);  // the check box
    EXPECT_EQ(client->accDoDefaultAction(child_id(5)), S_OK);  // Back
    EXPECT_TRUE(FAILED(client->accDoDefaultAction(child_id(6)))); // Next is disabled
    EXPECT_EQ(client->accDoDefaultAction(child_id(1)), DISP_E_MEMBERNOTFOUND); // the heading has no action
    EXPECT_EQ(client->accDoDefaultAction(child_id(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(client->accDoDefaultAction(child_id(9)), E_INVALIDARG);
    MSG wake{};
    EXPECT_TRUE(PeekMessageW(&wake, window->get(), WM_NULL, WM_NULL, PM_REMOVE)) << "the frame loop is not woken";
    EXPECT_EQ(accessibility->take_requested_presses(), (std::vector<std::uint32_t>{accept_id, back_id}));
    EXPECT_TRUE(accessibility->take_requested_presses().empty()) << "taken twice";

    EXPECT_EQ(client->accSelect(SELFLAG_TAKEFOCUS, child_id(3)), S_OK); // the document
    EXPECT_EQ(client->accSelect(SELFLAG_TAKEFOCUS, child_id(5)), S_OK); // Back: the last one counts
    EXPECT_EQ(client->accSelect(SELFLAG_TAKEFOCUS, child_id(1)), S_FALSE); // a heading takes no focus
    EXPECT_EQ(client->accSelect(SELFLAG_TAKEFOCUS, child_id(6)), S_FALSE); // nor a disabled button
    EXPECT_EQ(client->accSelect(SELFLAG_TAKESELECTION, child_id(5)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(accessibility->take_requested_focus(), std::optional<std::uint32_t>(back_id));
    EXPECT_EQ(accessibility->take_requested_focus(), std::nullopt);
}

TEST_F(SetupWindowAccessibility, NavigationAndHitTestingFollowTheDrawnItems)
{
    accessibility->publish(license_page());
    const win::ComPtr<IAccessible> client = client_object();
    ASSERT_TRUE(client);

    struct Move {
        long direction, from;
        HRESULT result;
        long to; // VT_EMPTY when 0
    };
    const Move moves[] = {
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1}, {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, 7},
        {NAVDIR_NEXT, 1, S_OK, 2},                  {NAVDIR_PREVIOUS, 4, S_OK, 3},
        {NAVDIR_NEXT, 7, S_FALSE, 0},               {NAVDIR_PREVIOUS, 1, S_FALSE, 0},
        {NAVDIR_FIRSTCHILD, 4, S_FALSE, 0},         {NAVDIR_NEXT, CHILDID_SELF, S_FALSE, 0},
        {NAVDIR_DOWN, 1, DISP_E_MEMBERNOTFOUND, 0}, {NAVDIR_NEXT, 8, E_INVALIDARG, 0},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(testing::Message() << "direction " << move.direction << " from " << move.from);
        VARIANT end{};
        EXPECT_EQ(client->accNavigate(move.direction, child_id(move.from), &end), move.result);
        EXPECT_EQ(end.vt, move.to ? VT_I4 : VT_EMPTY);
        if (move.to) {
            EXPECT_EQ(end.lVal, move.to);
        }
    }

    const POINT origin = client_origin();
    struct Hit {
        POINT client; // in client pixels
        VARTYPE type;
        long child;
    };
    const Hit hits[] = {
        {{30, 510}, VT_I4, 4},              // on the check box
        {{600, 610}, VT_I4, 6},             // on Next, disabled or not
        {{700, 20}, VT_I4, CHILDID_SELF},   // on the page, on no item
        {{-30, 20}, VT_EMPTY, 0},           // left of the client area
    };
    for (const Hit& hit : hits) {
        SCOPED_TRACE(testing::Message() << hit.client.x << "," << hit.client.y);
        VARIANT found{};
        client->accHitTest(origin.x + hit.client.x, origin.y + hit.client.y, &found);
        EXPECT_EQ(found.vt, hit.type);
        if (hit.type == VT_I4) {
            EXPECT_EQ(found.lVal, hit.child);
        }
    }
}

// A reader that keeps the object after the window's accessibility has gone
// gets an error, never a frame that no longer exists.
TEST_F(SetupWindowAccessibility, ObjectHeldAfterTheOwnerWentIsDisconnected)
{
    accessibility->publish(license_page());
    const win::ComPtr<IAccessible> client = client_object();
    ASSERT_TRUE(client);
    accessibility.reset();
    long count = -1;
    EXPECT_EQ(client->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(client->accDoDefaultAction(child_id(4)), CO_E_OBJNOTCONNECTED);
    // The window now gets Windows' default client object, with no children of ours.
    const win::ComPtr<IAccessible> standard = client_object();
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);
}

// msaa_client.exe from beside this test: another process, as a screen reader is.
std::wstring msaa_client_path()
{
    wchar_t own[MAX_PATH];
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    return (std::filesystem::path(own).parent_path() / L"msaa_client.exe").wstring();
}

struct ClientRun {
    DWORD exit_code = 0;
    std::string output;
};

// Whatever the pipe holds now, without waiting for more.
void drain(HANDLE pipe, std::string& into)
{
    DWORD available = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        std::string chunk(available, '\0');
        DWORD read = 0;
        if (!ReadFile(pipe, chunk.data(), available, &read, nullptr))
            return;
        into.append(chunk, 0, read);
    }
}

// Runs the client with `arguments` and answers its calls into this thread's
// apartment while it runs; gives its exit code and standard output.
ClientRun run_client(const std::wstring& arguments)
{
    ClientRun run;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) {
        ADD_FAILURE() << "no pipe: " << GetLastError();
        return run;
    }
    const win::UniqueHandle reading(read_end);
    win::UniqueHandle writing(write_end);
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    std::wstring command_line = L"\"" + msaa_client_path() + L"\" " + arguments;
    if (!CreateProcessW(msaa_client_path().c_str(), command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &started)) {
        ADD_FAILURE() << "msaa_client.exe did not start: " << GetLastError();
        return run;
    }
    const win::UniqueHandle process(started.hProcess);
    CloseHandle(started.hThread);
    writing.reset(); // the child holds the only write end: its end is the pipe's
    // The client's calls arrive as messages of this thread: handle them until it ends.
    bool ended = false;
    for (int rounds = 0; rounds < 1200 && !ended; ++rounds) {
        const HANDLE waited = process.get();
        ended = MsgWaitForMultipleObjects(1, &waited, FALSE, 100, QS_ALLINPUT) == WAIT_OBJECT_0;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        drain(reading.get(), run.output);
    }
    EXPECT_TRUE(ended) << "msaa_client.exe still runs";
    drain(reading.get(), run.output);
    GetExitCodeProcess(process.get(), &run.exit_code);
    return run;
}

TEST_F(SetupWindowAccessibility, AnotherProcessReadsTheChildrenAndPressesOne)
{
    accessibility->publish(license_page_accepted());
    const ClientRun run =
        run_client(L"--title \"" + std::wstring(window_title) +
                   L"\" --press \"I accept the terms of the License Agreement\" --focus Next --about Back --focused");
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_EQ(run.output, "statictext\tLicense Agreement\treadonly\t\n"
                          "statictext\tPlease read the License Agreement before you continue.\treadonly\t\n"
                          "document\tLicense Agreement\treadonly,focusable\t\n"
                          "checkbutton\tI accept the terms of the License Agreement\tfocused,checked,focusable\t\n"
                          "pushbutton\tBack\tfocusable\t\n"
                          "pushbutton\tNext\tfocusable\t\n"
                          "pushbutton\tCancel\tfocusable\t\n"
                          "about\tBack\t\t\tPress\n"
                          "pressed\tI accept the terms of the License Agreement\n"
                          "focused\tNext\n"
                          "focus\tI accept the terms of the License Agreement\t\n");
    EXPECT_EQ(accessibility->take_requested_presses(), (std::vector<std::uint32_t>{accept_id}));
    EXPECT_EQ(accessibility->take_requested_focus(), std::optional<std::uint32_t>(next_id));

    // A disabled button refuses, and the client says so in its exit code.
    accessibility->publish(license_page());
    const ClientRun refused = run_client(L"--title \"" + std::wstring(window_title) + L"\" --press Next");
    EXPECT_EQ(refused.exit_code, 5u);
    EXPECT_TRUE(accessibility->take_requested_presses().empty());
}

} // namespace
} // namespace brisvane

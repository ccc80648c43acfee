// A screen reader's view of a window, from outside its process: what
// Microsoft Active Accessibility says about the children of the window's
// client object. For the tests and for walking the real setup by hand.
//
//   msaa_client (--title TEXT | --class NAME) [--wait SECONDS] [--press NAME] [--focus NAME]
//               [--about NAME] [--focused]
//
// Prints one line per child, in the order the client gives them (UTF-8):
//
//   role<TAB>name<TAB>states<TAB>value
//
// role:   the MSAA role as a fixed word ("pushbutton", "checkbutton",
//         "statictext", "text", "spinbutton", "radiobutton", "document",
//         "animation", "client", ...), or its number when it has none here
// states: the set state bits as fixed words joined by commas, in bit order
//         ("unavailable,focused,checked,readonly,offscreen,focusable", ...);
//         "normal" when none is set
// value:  the value, empty when there is none
// Tabs, line breaks and backslashes in names and values come out as \t, \n,
// \r and \\, so that every child is one line of four fields.
//
// --wait SECONDS: look for the window until it appears, at most that long.
// --press NAME:   after printing, "do default action" on the first child of
//                 that name that has one (else the first of that name); then
//                 prints "pressed<TAB>NAME".
// --focus NAME:   after printing, "take focus" on the first focusable child
//                 of that name (else the first of that name); then prints
//                 "focused<TAB>NAME".
// --about NAME:   after printing, what a reader says of the first child of
//                 that name beyond the line above:
//                 "about<TAB>NAME<TAB>description<TAB>keyboard shortcut<TAB>default action"
// --focused:      last, the child the client says has the keyboard focus
//                 (get_accFocus) with its description:
//                 "focus<TAB>NAME<TAB>description", or "focus<TAB>none".
//
// Exit codes: 0 done; 1 wrong arguments; 2 no such window; 3 the window gave
// no IAccessible; 4 no child of that name; 5 the child refused the action
// (the HRESULT on standard error).
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "win/text_conversion.hpp"

namespace {

constexpr GUID accessible_interface_id = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

constexpr const char* role_words[] = {
    nullptr,        "titlebar",   "menubar",      "scrollbar",    "grip",        "sound",
    "cursor",       "caret",      "alert",        "window",       "client",      "menupopup",
    "menuitem",     "tooltip",    "application",  "document",     "pane",        "chart",
    "dialog",       "border",     "grouping",     "separator",    "toolbar",     "statusbar",
    "table",        "columnheader", "rowheader",  "column",       "row",         "cell",
    "link",         "helpballoon", "character",   "list",         "listitem",    "outline",
    "outlineitem",  "pagetab",    "propertypage", "indicator",    "graphic",     "statictext",
    "text",         "pushbutton", "checkbutton",  "radiobutton",  "combobox",    "droplist",
    "progressbar",  "dial",       "hotkeyfield",  "slider",       "spinbutton",  "diagram",
    "animation",    "equation",   "buttondropdown", "buttonmenu", "buttondropdowngrid", "whitespace",
    "pagetablist",  "clock",      "splitbutton",  "ipaddress",    "outlinebutton",
};

constexpr const char* state_words[] = {
    "unavailable", "selected",  "focused",    "pressed",    "checked",         "mixed",
    "readonly",    "hottracked", "default",   "expanded",   "collapsed",       "busy",
    "floating",    "marqueed",  "animated",   "invisible",  "offscreen",       "sizeable",
    "moveable",    "selfvoicing", "focusable", "selectable", "linked",         "traversed",
    "multiselectable", "extselectable", "alert_low", "alert_medium", "alert_high", "protected",
    "haspopup",
};

std::string role_text(const VARIANT& role)
{
    if (role.vt != VT_I4)
        return "?";
    if (role.lVal > 0 && static_cast<std::size_t>(role.lVal) < std::size(role_words))
        return role_words[role.lVal];
    return std::to_string(role.lVal);
}

std::string state_text(const VARIANT& state)
{
    if (state.vt != VT_I4)
        return "?";
    std::string text;
    for (std::size_t bit = 0; bit < std::size(state_words); ++bit)
        if (static_cast<unsigned long>(state.lVal) & (1ul << bit)) {
            if (!text.empty())
                text += ',';
            text += state_words[bit];
        }
    return text.empty() ? "normal" : text;
}

std::string field(BSTR text)
{
    std::string escaped;
    for (const char c : brisvane::win::to_utf8(text ? std::wstring_view(text, SysStringLen(text)) : L"")) {
        switch (c) {
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\\': escaped += "\\\\"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

void write_line(const std::string& line)
{
    const std::string out = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
}

// One child as the client object hands it out: either a simple element of
// `parent` or an object of its own, asked about itself.
struct Child {
    IAccessible* object = nullptr; // not owned when it is `parent`
    VARIANT id{};
    bool own = false;

    ~Child()
    {
        if (own)
            object->Release();
    }
};

std::vector<Child> children_of(IAccessible* parent)
{
    long count = 0;
    if (FAILED(parent->get_accChildCount(&count)) || count <= 0)
        return {};
    std::vector<VARIANT> given(static_cast<std::size_t>(count));
    long obtained = 0;
    if (FAILED(AccessibleChildren(parent, 0, count, given.data(), &obtained)))
        return {};
    std::vector<Child> children(static_cast<std::size_t>(obtained));
    for (long index = 0; index < obtained; ++index) {
        Child& child = children[static_cast<std::size_t>(index)];
        child.id.vt = VT_I4;
        child.id.lVal = CHILDID_SELF;
        child.object = parent;
        if (given[index].vt == VT_DISPATCH && given[index].pdispVal) {
            IAccessible* own = nullptr;
            if (SUCCEEDED(given[index].pdispVal->QueryInterface(accessible_interface_id,
                                                                reinterpret_cast<void**>(&own)))) {
                child.object = own;
                child.own = true;
            }
            given[index].pdispVal->Release();
        } else if (given[index].vt == VT_I4) {
            child.id.lVal = given[index].lVal;
        }
    }
    return children;
}

struct Described {
    std::wstring name;
    std::string line;
    bool focusable = false;
};

std::string text_property(const Child& child, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*))
{
    BSTR text = nullptr;
    (child.object->*get)(child.id, &text);
    const std::string read = field(text);
    SysFreeString(text);
    return read;
}

Described describe(const Child& child)
{
    BSTR name = nullptr, value = nullptr;
    VARIANT role{}, state{};
    child.object->get_accName(child.id, &name);
    child.object->get_accRole(child.id, &role);
    child.object->get_accState(child.id, &state);
    child.object->get_accValue(child.id, &value);
    Described described{name ? std::wstring(name, SysStringLen(name)) : std::wstring(),
                        role_text(role) + "\t" + field(name) + "\t" + state_text(state) + "\t" + field(value),
                        state.vt == VT_I4 && (state.lVal & STATE_SYSTEM_FOCUSABLE) != 0};
    SysFreeString(name);
    SysFreeString(value);
    VariantClear(&role);
    VariantClear(&state);
    return described;
}

int usage()
{
    std::fputs("usage: msaa_client (--title TEXT | --class NAME) [--wait SECONDS] [--press NAME] [--focus NAME]\n"
               "                   [--about NAME] [--focused]\n",
               stderr);
    return 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const wchar_t* title = nullptr;
    const wchar_t* class_name = nullptr;
    const wchar_t* press = nullptr;
    const wchar_t* focus = nullptr;
    const wchar_t* about = nullptr;
    bool report_focus = false;
    double wait_seconds = 0;
    for (int at = 1; at < argc; ++at) {
        const std::wstring option = argv[at];
        if (option == L"--focused") {
            report_focus = true;
            continue;
        }
        if (at + 1 >= argc)
            return usage();
        const wchar_t* argument = argv[++at];
        if (option == L"--title")
            title = argument;
        else if (option == L"--class")
            class_name = argument;
        else if (option == L"--press")
            press = argument;
        else if (option == L"--focus")
            focus = argument;
        else if (option == L"--about")
            about = argument;
        else if (option == L"--wait")
            wait_seconds = std::wcstod(argument, nullptr);
        else
            return usage();
    }
    if (!title && !class_name)
        return usage();

    HWND window = FindWindowW(class_name, title);
    for (double waited = 0; !window && waited < wait_seconds; waited += 0.1) {
        Sleep(100);
        window = FindWindowW(class_name, title);
    }
    if (!window) {
        std::fputs("msaa_client: no such window\n", stderr);
        return 2;
    }

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* client = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), accessible_interface_id,
                                                     reinterpret_cast<void**>(&client));
    if (FAILED(found) || !client) {
        std::fprintf(stderr, "msaa_client: AccessibleObjectFromWindow failed: 0x%08lx\n",
                     static_cast<unsigned long>(found));
        return 3;
    }

    int code = 0;
    {
        const std::vector<Child> children = children_of(client);
        const Child* pressed = nullptr;
        const Child* focused = nullptr;
        const Child* asked_about = nullptr;
        bool pressed_has_action = false, focused_takes_it = false;
        for (const Child& child : children) {
            const Described described = describe(child);
            write_line(described.line);
            // A caption and its field share a name: the action goes to the
            // one that takes it, else to the first (which then refuses).
            if (press && described.name == press &&
                (!pressed || (!pressed_has_action &&
                              !text_property(child, &IAccessible::get_accDefaultAction).empty()))) {
                pressed_has_action = !text_property(child, &IAccessible::get_accDefaultAction).empty();
                pressed = &child;
            }
            if (focus && described.name == focus && (!focused || (!focused_takes_it && described.focusable))) {
                focused_takes_it = described.focusable;
                focused = &child;
            }
            if (about && !asked_about && described.name == about)
                asked_about = &child;
        }
        if (about && !asked_about) {
            std::fprintf(stderr, "msaa_client: no child named %s\n", brisvane::win::to_utf8(about).c_str());
            code = 4;
        } else if (about) {
            write_line("about\t" + brisvane::win::to_utf8(about) + "\t" +
                       text_property(*asked_about, &IAccessible::get_accDescription) + "\t" +
                       text_property(*asked_about, &IAccessible::get_accKeyboardShortcut) + "\t" +
                       text_property(*asked_about, &IAccessible::get_accDefaultAction));
        }
        const auto act = [&](const wchar_t* name, const Child* child, const char* done, auto action) {
            if (!name || code != 0)
                return;
            if (!child) {
                std::fprintf(stderr, "msaa_client: no child named %s\n", brisvane::win::to_utf8(name).c_str());
                code = 4;
                return;
            }
            const HRESULT result = action(*child);
            if (FAILED(result)) {
                std::fprintf(stderr, "msaa_client: %s refused: 0x%08lx\n", brisvane::win::to_utf8(name).c_str(),
                             static_cast<unsigned long>(result));
                code = 5;
                return;
            }
            write_line(std::string(done) + "\t" + brisvane::win::to_utf8(name));
        };
        act(press, pressed, "pressed", [](const Child& child) { return child.object->accDoDefaultAction(child.id); });
        act(focus, focused, "focused",
            [](const Child& child) { return child.object->accSelect(SELFLAG_TAKEFOCUS, child.id); });
        if (report_focus && code == 0) {
            VARIANT held{};
            client->get_accFocus(&held);
            if (held.vt == VT_I4 && held.lVal != CHILDID_SELF) {
                Child child;
                child.object = client;
                child.id = held;
                BSTR name = nullptr;
                client->get_accName(held, &name);
                write_line("focus\t" + field(name) + "\t" + text_property(child, &IAccessible::get_accDescription));
                SysFreeString(name);
            } else {
                write_line("focus\tnone");
            }
            VariantClear(&held);
        }
    }
    client->Release();
    CoUninitialize();
    return code;
}

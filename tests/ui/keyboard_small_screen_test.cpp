// The keyboard where the page does not fit: on a small screen at 125 % or
// 200 %, with the window at its smallest, Tab reaches controls that lie below
// the page area's visible part. Each is scrolled into view as the focus
// arrives, a field reached so opens for typing, and screen readers find
// every control of the page, those out of sight marked off-screen. Then the
// access keys (Alt and a letter), and the actions screen readers ask for.
#include <windows.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless_ui.hpp"
#include "shell/frame.hpp"
#include "ui/keyboard_focus.hpp"

namespace brisvane {
namespace {

using test::HeadlessUi;
using test::tab;
using test::tab_cycle;
using test::use_client_size;

struct Screen {
    float scale;
    ImVec2 points; // the client area at the window's smallest on that screen
    const char* what;
};

// 1366 x 768 at 120 DPI (less a 40-pixel taskbar); 1920 x 1200 at 192 DPI
// (a client area 1153 pixels high); and far less height than any screen
// leaves, where even the license's area does not fit.
const Screen small_screens[] = {
    {1.25f, {760, 552}, "1366 x 768 at 125 %"},
    {2.0f, {760, 576}, "1920 x 1200 at 200 %"},
    {2.0f, {760, 450}, "450 points high at 200 %"},
};

// A page in one of its states: the last page has three.
struct PageState {
    WizardPage page;
    int outcome; // 0: none, 1: installed, 2: failed with a log
    const char* what;
};

const PageState every_page[] = {
    {WizardPage::Welcome, 0, "Welcome"},       {WizardPage::License, 0, "License"},
    {WizardPage::Location, 0, "Location"},     {WizardPage::Appearance, 0, "Appearance"},
    {WizardPage::Protection, 0, "Protection"}, {WizardPage::Startup, 0, "Startup"},
    {WizardPage::Ready, 0, "Ready"},           {WizardPage::Install, 1, "Installed"},
    {WizardPage::Install, 2, "Failed"},
};

void show(HeadlessUi& ui, const PageState& state)
{
    ui.app.page = state.page;
    ui.app.license_accepted = true; // "Next" takes its turn too
    if (state.outcome == 1)
        ui.app.outcome = InstallOutcome::succeeded();
    else if (state.outcome == 2)
        ui.app.outcome = InstallOutcome::failed("Windows Installer returned code 1603. A fatal error occurred.",
                                                "C:\\Users\\Ana\\AppData\\Local\\Temp\\Brisvane-Setup-32\\"
                                                "Brisvane-install.log");
    ui.frames(2);
}

const LoggedItem& focused_item(const HeadlessUi& ui) { return ui.item(ui.focused()); }

bool is_field(const LoggedItem& item)
{
    return (item.role == AccessibleRole::TextField || item.role == AccessibleRole::CountField) && !item.read_only;
}

TEST(KeyboardOnSmallScreens, TabRevealsEveryControlOfEveryPageAsItArrives)
{
    for (const PageState& state : every_page) {
        // The controls and their order as on a screen where everything fits.
        std::vector<std::string> expected;
        {
            HeadlessUi roomy; // one Dear ImGui context at a time
            show(roomy, state);
            expected = tab_cycle(roomy);
        }

        for (const Screen& screen : small_screens) {
            SCOPED_TRACE(testing::Message() << state.what << " on " << screen.what);
            HeadlessUi ui(screen.scale);
            use_client_size(ui, screen.points);
            show(ui, state);
            const float page_top = std::round(ui.ui.pt(layout::header_height));
            const float page_bottom = ImGui::GetIO().DisplaySize.y - std::round(ui.ui.pt(layout::bar_height));
            int hidden_before = 0; // items not wholly in view before any key
            for (const LoggedItem& logged : ui.items())
                hidden_before += logged.min.y < page_top || (logged.max.y > page_bottom && logged.min.y < page_bottom) ||
                                         logged.offscreen
                                     ? 1
                                     : 0;

            const std::vector<std::string> visited = tab_cycle(ui, [&] {
                // The key's frame scrolls; the frame after it shows.
                const LoggedItem& item = focused_item(ui);
                SCOPED_TRACE(item.label);
                EXPECT_FALSE(item.offscreen) << "reached by Tab but out of sight";
                if (item.max.y <= page_bottom + 1) { // on the page, not in the bar
                    EXPECT_GE(item.min.y, page_top);
                    if (item.max.y - item.min.y <= page_bottom - page_top) {
                        EXPECT_LE(item.max.y, page_bottom);
                    }
                }
                if (is_field(item)) {
                    EXPECT_TRUE(text_entry_active()) << "a field reached by Tab does not take typing";
                    EXPECT_EQ(ImGui::GetActiveID(), item.id);
                }
            });
            EXPECT_EQ(visited, expected);
            if (state.page == WizardPage::License) {
                EXPECT_GT(hidden_before, 0) << "everything in view: the case tests nothing";
            }
        }
    }
}

TEST(KeyboardOnSmallScreens, ReadersFindControlsOutOfSightMarkedOffscreen)
{
    HeadlessUi ui(1.25f);
    use_client_size(ui, small_screens[0].points);
    ui.app.page = WizardPage::License;
    ui.frames(2);
    const std::string box = "I accept the terms of the License Agreement";
    const AccessibleFrame frame = describe_items(ItemLog{ui.items()});
    const auto named = [&](const AccessibleFrame& f, const std::string& name) {
        for (const AccessibleItem& item : f.items)
            if (item.name == name)
                return item;
        ADD_FAILURE() << "no item named " << name;
        return AccessibleItem{};
    };
    EXPECT_TRUE(named(frame, box).offscreen);
    EXPECT_EQ(named(frame, box).default_action, "Check");
    EXPECT_FALSE(named(frame, "License Agreement").offscreen);
    EXPECT_FALSE(named(frame, "Next").offscreen);

    // Tab brings it into view, and readers hear the focus arrive on it.
    tab(ui);
    const AccessibleFrame after = describe_items(ItemLog{ui.items()});
    EXPECT_FALSE(named(after, box).offscreen);
    EXPECT_TRUE(named(after, box).focused);
}

// Alt and a letter as the window procedure hands them on (from WM_SYSCHAR).
void alt_key(HeadlessUi& ui, char letter)
{
    ui.ui.focus.press_access_key(letter);
    ui.frame();
}

// A press that no enabled control took in the frame it was meant for is
// dropped: ticking the box later never moves on to the next page unasked.
// Frame by frame: the frame after "Next" on Welcome is License's first.
TEST(AccessKeys, APressThatCouldNotBeTakenIsDropped)
{
    const char* box = "I accept the terms of the License Agreement";
    {
        SCOPED_TRACE("Alt+N again (a key repeat) in License's first frame");
        HeadlessUi ui;
        ui.frames(2);
        ui.ui.focus.press_access_key('N');
        ui.frame(); // Welcome's "Next"
        ASSERT_EQ(ui.app.page, WizardPage::License);
        ui.ui.focus.press_access_key('N');
        ui.frame(); // License's first frame: the last one drew Welcome's "Next"
        ASSERT_EQ(ui.app.page, WizardPage::License);
        ui.frame();
        ui.click(box);
        ASSERT_TRUE(ui.app.license_accepted);
        ui.frames(3);
        EXPECT_EQ(ui.app.page, WizardPage::License);
    }
    {
        SCOPED_TRACE("a screen reader's default action on the disabled Next");
        HeadlessUi ui;
        ui.frames(2);
        alt_key(ui, 'N');
        ASSERT_EQ(ui.app.page, WizardPage::License);
        ui.frame();
        ui.ui.focus.request_press(ui.item("Next").id);
        ui.frame(); // "Next" is disabled: nothing takes the press
        ASSERT_EQ(ui.app.page, WizardPage::License);
        ui.click(box);
        ASSERT_TRUE(ui.app.license_accepted);
        ui.frames(3);
        EXPECT_EQ(ui.app.page, WizardPage::License);
    }
}

TEST(AccessKeys, AltAndALetterPressTheBarsButtonsAndTickOrSelectWhereTheFocusGoes)
{
    HeadlessUi ui;
    ui.frames(2);
    alt_key(ui, 'N');
    ASSERT_EQ(ui.app.page, WizardPage::License);
    ui.frame();
    alt_key(ui, 'N');
    EXPECT_EQ(ui.app.page, WizardPage::License) << "Next is not usable before the license is accepted";
    alt_key(ui, 'A');
    EXPECT_TRUE(ui.app.license_accepted);
    EXPECT_EQ(ui.focused(), "I accept the terms of the License Agreement");
    alt_key(ui, 'N');
    ASSERT_EQ(ui.app.page, WizardPage::Location);
    ui.frame();
    alt_key(ui, 'B');
    EXPECT_EQ(ui.app.page, WizardPage::License);
    ui.frame();

    ui.app.page = WizardPage::Appearance;
    ui.frames(2);
    alt_key(ui, 'D');
    EXPECT_EQ(ui.app.theme, ThemePreference::Dark);
    EXPECT_EQ(ui.focused(), "Dark");
    alt_key(ui, 'L');
    EXPECT_EQ(ui.app.theme, ThemePreference::Light);
    alt_key(ui, 'F');
    EXPECT_EQ(ui.app.theme, ThemePreference::System);
    EXPECT_EQ(ui.focused(), "Follow Windows setting (recommended)");

    ui.app.page = WizardPage::Startup;
    ui.frames(2);
    const bool starts = ui.app.start_with_windows;
    alt_key(ui, 'S');
    EXPECT_NE(ui.app.start_with_windows, starts);
    ui.key('S'); // a letter alone is typing, not an access key
    EXPECT_NE(ui.app.start_with_windows, starts);

    ui.app.page = WizardPage::Ready;
    ui.frames(2);
    alt_key(ui, 'C');
    EXPECT_TRUE(ui.ui.close_requested);
}

TEST(AccessKeys, TheLetterIsUnderlinedOnlyWhileAltIsHeldAndReadersAreToldTheShortcut)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Location;
    ui.frames(2);
    // The caption's lowest painted row: "Next" has no descender, so only an underline goes below its baseline.
    const auto lowest_text_row = [&](const char* label) {
        return ui.painted_bounds(ui.item(label), ui.ui.palette.idle_text).Max.y;
    };
    const float plain = lowest_text_row("Next");
    ImGuiIO& io = ImGui::GetIO();
    io.KeyAlt = true;
    io.KeysDown[VK_MENU] = true;
    ui.frame();
    EXPECT_GT(lowest_text_row("Next"), plain) << "no underline while Alt is held";
    io.KeysDown[VK_MENU] = false;
    io.KeyAlt = false;
    ui.frame();
    EXPECT_EQ(lowest_text_row("Next"), plain);
    EXPECT_EQ(ui.item("Next").label, "Next") << "the caption is unchanged";

    const AccessibleFrame frame = describe_items(ItemLog{ui.items()});
    std::vector<std::string> shortcuts;
    for (const AccessibleItem& item : frame.items)
        if (!item.keyboard_shortcut.empty())
            shortcuts.push_back(item.name + " " + item.keyboard_shortcut);
    EXPECT_EQ(shortcuts, (std::vector<std::string>{"Browse... Alt+R", "Restore Default Alt+D", "Back Alt+B",
                                                   "Next Alt+N", "Cancel Alt+C"}));
}

// What a reader's "do default action" and "take focus" do with the fields,
// as the frame loop hands them to the focus.
TEST(ReaderActions, EditAndTakeFocusOpenAFieldWithItsTextSelectedAsTabDoes)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Location;
    ui.frames(2);
    ui.ui.focus.request_press(ui.item("##install folder").id);
    ui.frame();
    EXPECT_EQ(ui.focused(), "##install folder");
    ui.type("D:\\Reader");
    EXPECT_EQ(ui.app.install_folder, "D:\\Reader") << "the typing did not replace the selected text";
    ui.key(VK_RETURN);

    ui.app.page = WizardPage::Protection;
    ui.app.lifetime = {0, 0, 5, 0};
    ui.frames(2);
    ui.ui.focus.arrive(ui.item("##Minutes").id);
    ui.frame();
    EXPECT_EQ(ui.focused(), "##Minutes");
    ui.type("42");
    EXPECT_EQ(ui.app.lifetime.minutes, 42u);
    ui.ui.focus.request_press(ui.item("##Hours").id);
    ui.frame();
    ui.type("7");
    EXPECT_EQ(ui.app.lifetime.hours, 7u);
    EXPECT_EQ(ui.app.lifetime.minutes, 42u);
}

TEST(ReaderActions, AFieldOutOfSightOpensOnceScrolledIntoView)
{
    HeadlessUi ui(2.0f);
    use_client_size(ui, {760, 200});
    ui.app.page = WizardPage::Protection;
    ui.frames(2);
    ASSERT_TRUE(ui.item("##Seconds").offscreen) << "the field fits: the case tests nothing";
    ui.ui.focus.request_press(ui.item("##Seconds").id);
    ui.frames(2);
    EXPECT_FALSE(ui.item("##Seconds").offscreen);
    ui.type("9");
    EXPECT_EQ(ui.app.lifetime.seconds, 9u);
}

// The outcome is read as a message box's text: the description of the
// control the page starts its focus on.
TEST(ReaderActions, TheOutcomeIsTheDescriptionOfTheFirstFocus)
{
    struct Case {
        InstallOutcome outcome;
        const char* focused;
        const char* description;
    };
    const Case cases[] = {
        {InstallOutcome::succeeded(), "Finish",
         "Brisvane has been installed. The application is ready. Auto Clear will wait for the next clipboard change "
         "before starting its countdown."},
        {InstallOutcome::failed("Windows Installer returned code 1603.", "C:\\Temp\\Brisvane-install.log"), "Open Log",
         "Installation could not be completed. Windows Installer returned code 1603. No success was reported. You "
         "may go back and try again or cancel setup."},
        {InstallOutcome::failed("Choose a clipboard lifetime of at least one second."), "Back",
         "Installation could not be completed. Choose a clipboard lifetime of at least one second. No success was "
         "reported. You may go back and try again or cancel setup."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        HeadlessUi ui;
        ui.app.page = WizardPage::Install;
        ui.app.outcome = c.outcome;
        ui.frames(2);
        EXPECT_EQ(ui.focused(), c.focused);
        const AccessibleFrame frame = describe_items(ItemLog{ui.items()});
        for (const AccessibleItem& item : frame.items)
            EXPECT_EQ(item.description, item.name == c.focused ? c.description : "") << item.name;
    }
}

} // namespace
} // namespace brisvane

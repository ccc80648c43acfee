/*
 * Checks what the keyboard does on the setup's pages: where the focus starts and goes, which
 * control a key acts on, and what that changes. Each test builds its own HeadlessUi, jumps to a
 * page by setting app.page and runs two frames so that the focus settles before the first key. It
 * then compares the focused label, the state in app or the painted colours. Widgets are found by
 * label alone, so a changed caption has to be changed here as well.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "headless_ui.hpp"
#include "payload/payload.hpp"

namespace brisvane {
namespace {

using test::HeadlessUi;
using test::tab;
using test::tab_cycle;
using test::use_client_size;

// The page as it first shows, with the focus settled where the page starts it.
void show_page(HeadlessUi& ui, WizardPage page)
{
    ui.app.page = page;
    ui.frames(2);
}

void shift_tab(HeadlessUi& ui) { ui.key(VK_TAB, false, true); }

struct TabCase {
    WizardPage page;
    std::vector<std::string> order; // from the page's first focus, in Tab order
};

TEST(Keyboard, TabVisitsEveryControlInVisualOrderStartingOnTheDefaultButton)
{
    // tab_cycle begins with the label already focused, so the first entry of each list also pins
    // where the page starts its focus. On Location that is Next: Tab goes on to Cancel, wraps to
    // the page's own controls and ends on Back.
    const TabCase cases[] = {
        {WizardPage::Welcome, {"Next", "Cancel"}}, // "Back" is disabled
        {WizardPage::License, {"##license", "I accept the terms of the License Agreement", "Back", "Cancel"}},
        {WizardPage::Location, {"Next", "Cancel", "##install folder", "Browse...", "Restore Default", "Back"}},
        {WizardPage::Appearance,
         {"Next", "Cancel", "Follow Windows setting (recommended)", "##Light preview", "Light", "##Dark preview",
          "Dark", "Back"}},
        {WizardPage::Protection,
         {"Next", "Cancel", "Enable Auto Clear", "##Days", "##Hours", "##Minutes", "##Seconds", "Back"}},
        {WizardPage::Startup, {"Next", "Cancel", "Start Brisvane with Windows", "Back"}},
        {WizardPage::Ready, {"Install", "Cancel", "Back"}},
    };
    for (const TabCase& c : cases) {
        HeadlessUi ui;
        show_page(ui, c.page);
        EXPECT_EQ(tab_cycle(ui), c.order) << "page " << static_cast<int>(c.page);
    }
}

TEST(Keyboard, ShiftTabGoesBackwardsAndTheRingShowsOnlyOnceTheKeyboardIsUsed)
{
    HeadlessUi ui;
    show_page(ui, WizardPage::Startup);
    EXPECT_EQ(ui.focused(), "Next");
    // A margin of 4 pixels takes in a ring drawn just outside the button. The colour must match
    // exactly, so focus_ring has to differ from whatever else is painted there.
    EXPECT_FALSE(ui.painted(ui.item("Next"), ui.ui.palette.focus_ring, 4)) << "no ring before a key";

    shift_tab(ui);
    EXPECT_EQ(ui.focused(), "Back");
    EXPECT_TRUE(ui.painted(ui.item("Back"), ui.ui.palette.focus_ring, 4));
    EXPECT_FALSE(ui.painted(ui.item("Next"), ui.ui.palette.focus_ring, 4));
    shift_tab(ui);
    EXPECT_EQ(ui.focused(), "Start Brisvane with Windows");
    EXPECT_TRUE(ui.painted(ui.item("Start Brisvane with Windows"), ui.ui.palette.focus_ring, 4));
}

TEST(Keyboard, SpaceTogglesTheBoxAndReturnPressesTheDefaultButton)
{
    HeadlessUi ui;
    show_page(ui, WizardPage::Welcome);
    ui.key(VK_RETURN);
    EXPECT_EQ(ui.app.page, WizardPage::License);
    // The key's release frame was License's first, so this is its second, as many as show_page
    // runs.
    ui.frame();

    // "Next" cannot be used yet: the focus starts on the license text.
    EXPECT_EQ(ui.focused(), "##license");
    EXPECT_FALSE(ui.item("Next").enabled);
    ui.key(VK_RETURN);
    EXPECT_EQ(ui.app.page, WizardPage::License) << "a disabled default is not pressed";

    tab(ui);
    ui.key(VK_SPACE);
    EXPECT_TRUE(ui.app.license_accepted);
    EXPECT_TRUE(ui.item("I accept the terms of the License Agreement").checked);
    EXPECT_TRUE(ui.item("Next").enabled);
    EXPECT_EQ(ui.focused(), "I accept the terms of the License Agreement") << "ticking does not move the focus";
    ui.key(VK_SPACE);
    EXPECT_FALSE(ui.app.license_accepted);
    ui.key(VK_SPACE);

    // The third Space left the box ticked, so Next is enabled. The focus is still on the box,
    // which does not take Return, and the default button gets it.
    ui.key(VK_RETURN);
    EXPECT_EQ(ui.app.page, WizardPage::Location);
    ui.frame();
    EXPECT_EQ(ui.focused(), "Next") << "each page starts on its default button";
}

TEST(Keyboard, ReturnPressesAFocusedPushButtonAsInWindowsDialogs)
{
    HeadlessUi ui;
    show_page(ui, WizardPage::Startup);
    shift_tab(ui);
    ASSERT_EQ(ui.focused(), "Back");
    ui.key(VK_RETURN);
    // Protection comes before Startup, so Back was pressed; the default button would have gone
    // forward.
    EXPECT_EQ(ui.app.page, WizardPage::Protection);
}

TEST(Keyboard, TypingAFolderThenReturnCommitsTheEditAndOnlyTheNextReturnMovesOn)
{
    HeadlessUi ui;
    show_page(ui, WizardPage::Location);
    tab(ui);
    tab(ui);
    ASSERT_EQ(ui.focused(), "##install folder");
    // Reached by Tab, the field edits at once with its text selected: typing replaces it.
    ui.type("D:\\Tools\\Brisvane");
    EXPECT_EQ(ui.app.install_folder, "D:\\Tools\\Brisvane");
    ui.key(VK_RETURN);
    EXPECT_EQ(ui.app.page, WizardPage::Location);
    EXPECT_EQ(ui.focused(), "##install folder");
    ui.key(VK_RETURN);
    EXPECT_EQ(ui.app.page, WizardPage::Appearance);
    EXPECT_EQ(ui.app.install_folder, "D:\\Tools\\Brisvane");
}

TEST(Keyboard, EscapeRevertsAnEditInProgressAndOtherwiseCancels)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Location;
    const std::string before = ui.app.install_folder;
    ui.frames(2);
    tab(ui);
    tab(ui);
    ui.type("X:\\Elsewhere");
    // The folder follows the typing at once, so Escape has to put the old value back rather than
    // merely drop the text.
    ASSERT_EQ(ui.app.install_folder, "X:\\Elsewhere");
    ui.key(VK_ESCAPE);
    EXPECT_EQ(ui.app.install_folder, before);
    EXPECT_FALSE(ui.ui.close_requested);

    // The first Escape was spent on the edit; with none open, this one asks to close.
    ui.key(VK_ESCAPE);
    EXPECT_TRUE(ui.ui.close_requested);
}

TEST(Keyboard, EscapeDoesNothingWhileInstalling)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Install; // no outcome yet: the worker runs
    ui.frames(2);
    ui.key(VK_ESCAPE);
    EXPECT_FALSE(ui.ui.close_requested);
    EXPECT_EQ(ui.focused(), "");

    ui.app.outcome = InstallOutcome::succeeded();
    ui.frames(2);
    EXPECT_EQ(ui.focused(), "Finish") << "the focus goes to Finish when it appears";
}

TEST(Keyboard, ArrowsMoveBetweenTheRadiosAndBetweenThePreviewsAndSelect)
{
    HeadlessUi ui;
    show_page(ui, WizardPage::Appearance);
    tab(ui);
    tab(ui);
    ASSERT_EQ(ui.focused(), "Follow Windows setting (recommended)");
    ui.key(VK_DOWN);
    EXPECT_EQ(ui.focused(), "Light");
    EXPECT_EQ(ui.app.theme, ThemePreference::Light);
    ui.key(VK_RIGHT);
    EXPECT_EQ(ui.focused(), "Dark");
    EXPECT_EQ(ui.app.theme, ThemePreference::Dark);
    // Dark is the last of the three radios, so Down goes round to the first.
    ui.key(VK_DOWN);
    EXPECT_EQ(ui.focused(), "Follow Windows setting (recommended)") << "wraps within the group";
    EXPECT_EQ(ui.app.theme, ThemePreference::System);

    tab(ui);
    ASSERT_EQ(ui.focused(), "##Light preview");
    ui.key(VK_RIGHT);
    EXPECT_EQ(ui.focused(), "##Dark preview");
    EXPECT_EQ(ui.app.theme, ThemePreference::Dark);
    ui.key(VK_LEFT);
    EXPECT_EQ(ui.focused(), "##Light preview");
    EXPECT_EQ(ui.app.theme, ThemePreference::Light);
    ui.key(VK_RIGHT);
    // The arrow has already selected Dark, so Space must leave it selected, not toggle it.
    ui.key(VK_SPACE);
    EXPECT_EQ(ui.app.theme, ThemePreference::Dark);
}

TEST(Keyboard, TabIntoALifetimeFieldEditsItAndUpDownStepIt)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Protection;
    ui.app.lifetime = {0, 0, 5, 0};
    ui.frames(2);
    // From Next, the five presses go to Cancel, Enable Auto Clear, ##Days, ##Hours and ##Minutes.
    for (int i = 0; i < 5; ++i)
        tab(ui);
    ASSERT_EQ(ui.focused(), "##Minutes");
    // The typed 12 replaces the whole value instead of joining it; Up then makes 13, and two Downs
    // give 12 and 11.
    ui.type("12");
    EXPECT_EQ(ui.app.lifetime.minutes, 12u);
    ui.key(VK_UP);
    EXPECT_EQ(ui.app.lifetime.minutes, 13u);
    ui.key(VK_DOWN);
    ui.key(VK_DOWN);
    EXPECT_EQ(ui.app.lifetime.minutes, 11u);
    tab(ui);
    EXPECT_EQ(ui.focused(), "##Seconds");
    EXPECT_EQ(ui.app.lifetime.minutes, 11u) << "leaving keeps what was typed";
    EXPECT_EQ(ui.item("##Minutes").value, "11");
}

TEST(Keyboard, AClickMovesTheFocusToWhatWasClicked)
{
    HeadlessUi ui;
    show_page(ui, WizardPage::Startup);
    ui.click("Start Brisvane with Windows");
    EXPECT_EQ(ui.focused(), "Start Brisvane with Windows");
    // Read after the click, whose own effect does not matter here: the flip that follows shows
    // that Space reached the box.
    const bool ticked = ui.app.start_with_windows;
    ui.key(VK_SPACE);
    EXPECT_NE(ui.app.start_with_windows, ticked);
}

TEST(Keyboard, TheLicenseScrollsWithTheKeysWhileItHasTheFocus)
{
    HeadlessUi ui;
    show_page(ui, WizardPage::License);
    ASSERT_EQ(ui.focused(), "##license");
    const std::string_view text = payload::license_text();
    // The whole license text is its own label in the log. Scrolling down moves it up, so its top
    // gets a smaller y.
    const float top = ui.item(text).min.y;
    ui.key(VK_DOWN);
    const float line_down = ui.item(text).min.y;
    EXPECT_LT(line_down, top);
    ui.key(VK_NEXT);
    EXPECT_LT(ui.item(text).min.y, line_down - 300) << "a page is most of the 410-point area";
    ui.key(VK_END);
    // At the end, the text's bottom lies within 20 pixels of the area's bottom.
    EXPECT_NEAR(ui.item(text).max.y, ui.item("##license").max.y, 20);
    ui.key(VK_HOME);
    EXPECT_FLOAT_EQ(ui.item(text).min.y, top);

    tab(ui); // on the box, the keys are not the license's
    ui.key(VK_DOWN);
    EXPECT_FLOAT_EQ(ui.item(text).min.y, top);
}

} // namespace
} // namespace brisvane

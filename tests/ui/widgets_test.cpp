#include <windows.h>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "headless_ui.hpp"
#include "ui/theme.hpp"
#include "pages/theme_previews.hpp"
#include "payload/payload.hpp"

namespace brisvane {
namespace {

using test::HeadlessUi;

// Clicks a lifetime field (which turns it into a text entry), replaces its
// text and confirms with Enter.
void type_into(HeadlessUi& ui, const std::string& field, const std::string& text)
{
    ui.click(field);
    ui.key('A', true); // select all, as a user would before typing over it
    ui.type(text);
    ui.key(VK_RETURN);
}

struct TypedCase {
    const char* field;
    const char* typed;
    ClipboardLifetime expected;
};

TEST(LifetimeEditor, TypedValuesAreClampedToWholeNumbersInRange)
{
    // Only digits get into the field: a sign, a point or an operator typed
    // with them is refused, so "-5" reads 5 and "2.7" reads 27.
    const TypedCase cases[] = {
        {"##Days", "400", {365, 0, 5, 0}},   {"##Days", "-5", {5, 0, 5, 0}},
        {"##Days", "365", {365, 0, 5, 0}},   {"##Hours", "30", {0, 23, 5, 0}},
        {"##Minutes", "60", {0, 0, 59, 0}},  {"##Minutes", "0", {0, 0, 0, 0}},
        {"##Seconds", "2.7", {0, 0, 5, 27}}, {"##Seconds", "-0.5", {0, 0, 5, 5}},
        {"##Seconds", "59", {0, 0, 5, 59}},  {"##Days", "99999999999", {365, 0, 5, 0}},
        {"##Hours", "007", {0, 7, 5, 0}},
    };
    for (const TypedCase& c : cases) {
        HeadlessUi ui;
        ui.app.page = WizardPage::Protection;
        ui.frame();
        type_into(ui, c.field, c.typed);
        EXPECT_EQ(ui.app.lifetime, c.expected) << c.field << " <- " << c.typed;
    }
}

TEST(LifetimeEditor, ShowsTheTypedValueOnTheReadyPage)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Protection;
    ui.frame();
    type_into(ui, "##Days", "400");
    type_into(ui, "##Seconds", "-3"); // the minus is refused
    ui.app.page = WizardPage::Ready;
    ui.frame();
    EXPECT_TRUE(ui.shows("Lifetime: 365d 00h 05m 03s"));
}

TEST(LifetimeEditor, DragsAQuarterPerPointAndStopsAtTheEnds)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Protection;
    ui.frame();
    ui.drag("##Hours", 40); // 40 points: 10 hours
    EXPECT_EQ(ui.app.lifetime.hours, 10u);
    ui.drag("##Hours", 200); // would be 60: stops at 23
    EXPECT_EQ(ui.app.lifetime.hours, 23u);
    ui.drag("##Minutes", -100); // would be -20: stops at 0
    EXPECT_EQ(ui.app.lifetime.minutes, 0u);
    EXPECT_EQ(ui.app.lifetime.days, 0u);
}

TEST(LifetimeEditor, FourGroupsSideBySideEachACaptionAboveItsField)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Protection;
    ui.frame();
    const char* captions[] = {"Days", "Hours", "Minutes", "Seconds"};
    float right = 0;
    for (const char* caption : captions) {
        const LoggedItem& label = ui.item(caption);
        const LoggedItem& field = ui.item(std::string("##") + caption);
        EXPECT_FLOAT_EQ(label.min.y, ui.item("Days").min.y) << caption;
        EXPECT_FLOAT_EQ(field.min.y, ui.item("##Days").min.y) << caption;
        EXPECT_FLOAT_EQ(field.min.x, label.min.x) << caption;
        EXPECT_NEAR(field.min.y, label.max.y + 3, 1.0) << caption;
        EXPECT_FLOAT_EQ(field.max.y - field.min.y, 18.0f) << caption;
        EXPECT_GE(field.max.x - field.min.x, 40.0f) << caption;
        if (right > 0) {
            EXPECT_FLOAT_EQ(label.min.x, right + 8) << caption;
        }
        right = std::max(label.max.x, field.max.x);
    }
}

TEST(LifetimeEditor, StaysEditableWithAutoClearOff)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Protection;
    ui.frame();
    ui.click("Enable Auto Clear");
    EXPECT_FALSE(ui.app.auto_clear_enabled);
    EXPECT_EQ(ui.app.lifetime, (ClipboardLifetime{0, 0, 5, 0}));
    type_into(ui, "##Minutes", "0");
    EXPECT_EQ(ui.app.lifetime, (ClipboardLifetime{0, 0, 0, 0}));
}

TEST(ThemePreviews, ClickingTheDarkPreviewSelectsDarkInTheSameFrame)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Appearance;
    ui.frame();
    const char* follow = "Follow Windows setting (recommended)";
    ASSERT_EQ(ui.app.theme, ThemePreference::System);
    EXPECT_TRUE(ui.item(follow).checked);

    ui.hover("##Dark preview");
    ui.press();
    ui.release(); // the frame of the click
    EXPECT_EQ(ui.app.theme, ThemePreference::Dark);
    EXPECT_TRUE(ui.item("Dark").checked);
    // Drawn before the click was seen, these still show the old choice...
    EXPECT_TRUE(ui.item(follow).checked);
    EXPECT_FALSE(ui.item("##Dark preview").checked);

    ui.frame(); // ...and from the next frame on the new one.
    EXPECT_TRUE(ui.item("##Dark preview").checked);
    EXPECT_TRUE(ui.item("Dark").checked);
    EXPECT_FALSE(ui.item(follow).checked);
    EXPECT_FALSE(ui.item("##Light preview").checked);
    EXPECT_FALSE(ui.item("Light").checked);
    EXPECT_TRUE(ui.painted(ui.item("##Dark preview"), colours::selection_fill));
    EXPECT_TRUE(ui.painted(ui.item("##Dark preview"), colours::selection_stroke));
    EXPECT_FALSE(ui.painted(ui.item("##Light preview"), colours::selection_fill));
}

TEST(ThemePreviews, EveryControlPicksItsThemeAndAChosenOneStaysChosen)
{
    struct Click {
        const char* control;
        ThemePreference after;
    };
    const Click clicks[] = {
        {"Light", ThemePreference::Light},
        {"Light", ThemePreference::Light},
        {"##Light preview", ThemePreference::Light},
        {"##Dark preview", ThemePreference::Dark},
        {"##Dark preview", ThemePreference::Dark},
        {"Follow Windows setting (recommended)", ThemePreference::System},
        {"Follow Windows setting (recommended)", ThemePreference::System},
        {"##Light preview", ThemePreference::Light},
        {"Dark", ThemePreference::Dark},
    };
    HeadlessUi ui;
    ui.app.page = WizardPage::Appearance;
    ui.frame();
    for (const Click& click : clicks) {
        ui.click(click.control);
        EXPECT_EQ(ui.app.theme, click.after) << click.control;
    }
}

TEST(ThemePreviews, ColumnsShareTheWidthAndPreviewsStopAt230Points)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Appearance;
    ui.frame();
    const LoggedItem& light = ui.item("##Light preview");
    const LoggedItem& dark = ui.item("##Dark preview");
    // The image plus the button's inner margin of 4 x 1 points on each side.
    EXPECT_NEAR(light.max.x - light.min.x, 680.0f * 230 / 720 + 8, 0.01);
    EXPECT_NEAR(light.max.y - light.min.y, 230.0f + 2, 0.01);
    const float column = (820.0f - 2 * 22 - 8) / 2;
    EXPECT_FLOAT_EQ(light.min.x, 22.0f);
    EXPECT_FLOAT_EQ(dark.min.x, 22.0f + column + 8);
    EXPECT_FLOAT_EQ(ui.item("Dark").min.x, dark.min.x);
    EXPECT_GT(ui.item("Dark").min.y, dark.max.y);
}

TEST(ThemePreviews, TheScaleRuleKeepsTheProportions)
{
    struct SizeCase {
        float column;
        ImVec2 texture;
        ImVec2 expected;
    };
    const SizeCase cases[] = {
        {384, {680, 720}, {217.2222f, 230}}, // the height limit decides
        {217.2222f, {680, 720}, {217.2222f, 230}},
        {150, {680, 720}, {150, 158.8235f}}, // a narrow column: the width decides
        {300, {600, 0}, {300, 0}},           // no height: 230/0 is infinite, the width rule stands
    };
    for (const SizeCase& c : cases) {
        const ImVec2 size = preview_size(c.column, c.texture);
        EXPECT_NEAR(size.x, c.expected.x, 0.01) << c.column;
        EXPECT_NEAR(size.y, c.expected.y, 0.01) << c.column;
    }
    // 0/0 for both: not a number either way, the width rule's NaN is kept.
    EXPECT_TRUE(std::isnan(preview_size(0, {0, 0}).x));
}

TEST(LicenseViewer, ShowsTheWholeTextAsItStandsInAnAreaOfAtMost410Points)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::License;
    ui.frame();
    const std::string_view text = payload::license_text();
    ASSERT_TRUE(ui.shows(text));
    EXPECT_NE(text.find("\n## 1. "), std::string_view::npos); // the marks are shown, not rendered
    const LoggedItem& area = ui.item("##license");
    EXPECT_FLOAT_EQ(area.max.y - area.min.y, 410.0f);
    EXPECT_FLOAT_EQ(area.max.x - area.min.x, 820.0f - 2 * 22);
    // Wrapped inside the area: no line reaches past it, so nothing scrolls sideways.
    EXPECT_LE(ui.item(text).max.x, area.max.x);
    // No extra space before the check box.
    EXPECT_FLOAT_EQ(ui.item("I accept the terms of the License Agreement").min.y - area.max.y, 3.0f);
}

TEST(LocationRow, TheFieldIs280PointsWideWithBrowseBesideIt)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Location;
    ui.frame();
    const LoggedItem& field = ui.item("##install folder");
    EXPECT_FLOAT_EQ(field.max.x - field.min.x, 280.0f);
    EXPECT_FLOAT_EQ(field.max.y - field.min.y, 18.0f);
    EXPECT_FLOAT_EQ(ui.item("Browse...").min.x, field.max.x + 8);
    EXPECT_FLOAT_EQ(ui.item("Browse...").min.y, field.min.y);
    EXPECT_FLOAT_EQ(ui.item("Restore Default").min.x, field.min.x);
    EXPECT_FLOAT_EQ(ui.item("Restore Default").min.y, field.max.y + 3);
}

TEST(LocationRow, TypedUnicodeTextIsKeptExactlyAndRestoreDefaultReplacesIt)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Location;
    ui.frame();
    const std::string proposed = ui.app.install_folder;

    ui.click("##install folder");
    ui.key('A', true);
    ui.key(VK_BACK);
    EXPECT_EQ(ui.app.install_folder, "");
    // Accented, Greek and Cyrillic letters, a character the font lacks, blanks at both ends.
    const std::string typed = " C:\\ÜPrögramme\\Ελληνικά Кириллица\\日本 ";
    ui.type(typed);
    EXPECT_EQ(ui.app.install_folder, typed);

    ui.app.page = WizardPage::Ready;
    ui.frame();
    EXPECT_TRUE(ui.shows("Location: " + typed));

    ui.app.page = WizardPage::Location;
    ui.frame();
    ui.click("Restore Default");
    EXPECT_EQ(ui.app.install_folder, proposed);

    // Also from an empty field.
    ui.app.install_folder.clear();
    ui.frame();
    ui.click("Restore Default");
    EXPECT_EQ(ui.app.install_folder, proposed);
}

// The inherited look, as painted: the colours the scheme gives each state.
TEST(WidgetLook, HoverPressAndSelectionPaintTheSchemeColours)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Protection;
    ui.frame();
    const LoggedItem& next = ui.item("Next");
    EXPECT_TRUE(ui.painted(next, colours::idle_fill));
    EXPECT_FALSE(ui.painted(next, colours::hover_outline));

    ui.hover("Next");
    EXPECT_TRUE(ui.painted(ui.item("Next"), colours::hover_outline));
    EXPECT_TRUE(ui.painted(ui.item("Next"), colours::hovered_fill));
    ui.press();
    EXPECT_TRUE(ui.painted(ui.item("Next"), colours::pressed_button_fill));
    EXPECT_FALSE(ui.painted(ui.item("Next"), colours::pressed_fill)); // buttons stay grey
    ui.move_to({1, 100});
    ui.release();

    // A check box held down fills its box with the green.
    ui.hover("Enable Auto Clear");
    EXPECT_TRUE(ui.painted(ui.item("Enable Auto Clear"), colours::hover_outline));
    ui.press();
    EXPECT_TRUE(ui.painted(ui.item("Enable Auto Clear"), colours::pressed_fill));
    ui.release();

    // A text field is white and outlined green under the pointer.
    ui.hover("##Days");
    EXPECT_TRUE(ui.painted(ui.item("##Days"), colours::hover_outline));
    ui.app.page = WizardPage::Location;
    ui.frame();
    EXPECT_TRUE(ui.painted(ui.item("##install folder"), colours::text_field));
    ui.hover("##install folder");
    EXPECT_TRUE(ui.painted(ui.item("##install folder"), colours::hover_outline));
    // Typing in it: the selection stroke around it, selected text on dark green.
    ui.press();
    ui.release();
    ui.move_to({1, 100});
    EXPECT_TRUE(ui.painted(ui.item("##install folder"), colours::selection_stroke));
    EXPECT_FALSE(ui.painted(ui.item("##install folder"), colours::selection_fill));
    ui.key('A', true);
    EXPECT_TRUE(ui.painted(ui.item("##install folder"), colours::selection_fill));
    ui.key(VK_RETURN);

    // Disabled: no outline even under the pointer.
    ui.app.page = WizardPage::Welcome;
    ui.frame();
    ui.hover("Back");
    EXPECT_FALSE(ui.painted(ui.item("Back"), colours::hover_outline));
    EXPECT_TRUE(ui.painted(ui.item("Back"), colours::disabled_text));
}

TEST(WidgetLook, ButtonsAreAtLeast40By18PointsAtEveryScale)
{
    for (float scale : {1.0f, 1.5f}) {
        HeadlessUi ui(scale);
        ui.frame();
        for (const char* caption : {"Back", "Next", "Cancel"}) {
            const LoggedItem& button = ui.item(caption);
            EXPECT_GE(button.max.x - button.min.x, 40 * scale) << caption;
            EXPECT_FLOAT_EQ(button.max.y - button.min.y, 18 * scale) << caption;
        }
    }
}

// At 144 DPI every size in points is drawn 1.5 times as many pixels.
TEST(WidgetLook, SizesFollowTheDisplayScale)
{
    HeadlessUi ui(1.5f);
    ui.app.page = WizardPage::Appearance;
    ui.frame();
    const LoggedItem& heading = ui.item("Choose Appearance");
    EXPECT_FLOAT_EQ(heading.min.x, 22 * 1.5f);
    EXPECT_FLOAT_EQ(heading.max.y - heading.min.y, 18 * 1.5f);
    const LoggedItem& preview = ui.item("##Dark preview");
    EXPECT_NEAR(preview.max.y - preview.min.y, (230 + 2) * 1.5f, 0.01);
    EXPECT_NEAR(preview.max.x - preview.min.x, (680.0f * 230 / 720 + 8) * 1.5f, 0.01);

    ui.app.page = WizardPage::Location;
    ui.frame();
    const LoggedItem& field = ui.item("##install folder");
    EXPECT_FLOAT_EQ(field.max.x - field.min.x, 280 * 1.5f);
    EXPECT_FLOAT_EQ(field.max.y - field.min.y, 18 * 1.5f);
}

TEST(Choices, SurviveEveryMoveBetweenPages)
{
    HeadlessUi ui;
    // A click on the bar shows the new page from the next frame on.
    const auto go = [&ui](const char* button) {
        ui.click(button);
        ui.frame();
    };
    ui.frame();
    go("Next");
    ui.click("I accept the terms of the License Agreement");
    go("Next");
    ui.click("##install folder");
    ui.key('A', true);
    ui.type("D:\\My Apps\\Brisvane");
    go("Next");
    ui.click("##Dark preview");
    go("Next");
    ui.click("Enable Auto Clear");
    type_into(ui, "##Days", "2");
    type_into(ui, "##Hours", "3");
    type_into(ui, "##Minutes", "4");
    type_into(ui, "##Seconds", "5");
    go("Next");
    ui.click("Start Brisvane with Windows");
    go("Next");
    ASSERT_EQ(ui.app.page, WizardPage::Ready);

    const std::vector<std::string> summary{"Location: D:\\My Apps\\Brisvane", "Appearance: Dark", "Auto Clear: Off",
                                           "Lifetime: 2d 03h 04m 05s", "Start with Windows: No"};
    for (const std::string& line : summary)
        EXPECT_TRUE(ui.shows(line)) << line;

    // All the way back and forward again: every page shows what was chosen.
    for (int i = 0; i < 6; ++i)
        go("Back");
    ASSERT_EQ(ui.app.page, WizardPage::Welcome);
    go("Next");
    EXPECT_TRUE(ui.item("I accept the terms of the License Agreement").checked);
    go("Next");
    EXPECT_EQ(ui.app.install_folder, "D:\\My Apps\\Brisvane");
    go("Next");
    EXPECT_TRUE(ui.item("##Dark preview").checked);
    EXPECT_TRUE(ui.item("Dark").checked);
    go("Next");
    EXPECT_FALSE(ui.item("Enable Auto Clear").checked);
    EXPECT_EQ(ui.app.lifetime, (ClipboardLifetime{2, 3, 4, 5}));
    go("Next");
    EXPECT_FALSE(ui.item("Start Brisvane with Windows").checked);
    go("Next");
    for (const std::string& line : summary)
        EXPECT_TRUE(ui.shows(line)) << line;
}

} // namespace
} // namespace brisvane

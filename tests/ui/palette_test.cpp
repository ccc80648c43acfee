#include <windows.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "headless_ui.hpp"
#include "ui/palette.hpp"

namespace brisvane {
namespace {

using test::HeadlessUi;

const char* const accept = "I accept the terms of the License Agreement";

// Unticked boxes and radios are outlined; the frame paints it.
TEST(SetupLook, UntickedBoxesRadiosAndFieldsAreOutlined)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::License;
    ui.frame();
    EXPECT_TRUE(ui.painted(ui.item(accept), colours::control_outline));
    ui.app.page = WizardPage::Appearance;
    ui.frame();
    EXPECT_FALSE(ui.item("Light").checked);
    EXPECT_TRUE(ui.painted(ui.item("Light"), colours::control_outline));
    ui.app.page = WizardPage::Location;
    ui.frame();
    EXPECT_TRUE(ui.painted(ui.item("##install folder"), colours::control_outline));
    ui.app.page = WizardPage::Protection;
    ui.frame();
    EXPECT_TRUE(ui.painted(ui.item("##Days"), colours::control_outline));
}

// Selected text is repainted in the selection's text colour on the selection
// fill. (The setup's selection text is white like the field; a colour of its
// own here tells the two apart.)
TEST(SetupLook, SelectedTextIsDrawnInTheSelectionTextColour)
{
    Palette palette = setup_palette();
    palette.selection_text = colours::rgb(1, 2, 3);
    HeadlessUi ui(1.0f, palette);
    ui.app.page = WizardPage::Location;
    ui.frame();
    ui.click("##install folder");
    ui.move_to({1, 100});
    EXPECT_TRUE(ui.painted(ui.item("##install folder"), palette.field_text));
    EXPECT_FALSE(ui.painted(ui.item("##install folder"), palette.selection_text));
    ui.key('A', true);
    const LoggedItem& field = ui.item("##install folder");
    const ImRect band = ui.painted_bounds(field, palette.selection_fill);
    const ImRect letters = ui.painted_bounds(field, palette.selection_text);
    ASSERT_LT(letters.Min.x, letters.Max.x) << "no selected text painted";
    EXPECT_TRUE(band.Contains(letters));
    EXPECT_GT(letters.GetWidth(), band.GetWidth() / 2); // the whole folder text, not a letter of it

    // In a lifetime field too.
    ui.app.page = WizardPage::Protection;
    ui.frame();
    ui.click("##Minutes"); // typing, its number selected
    EXPECT_TRUE(ui.painted(ui.item("##Minutes"), palette.selection_text));
}

// The license's scroll thumb: visible on its track and at least 8 points wide.
TEST(SetupLook, TheLicenseScrollThumbIsAtLeast8PointsWide)
{
    for (float scale : {1.0f, 1.25f, 1.5f, 2.0f}) {
        HeadlessUi ui(scale);
        ui.app.page = WizardPage::License;
        ui.frames(2); // the scroll bar shows once the text's height is known
        const ImRect thumb = ui.painted_bounds(ui.item("##license"), colours::scroll_thumb);
        ASSERT_LT(thumb.Min.x, thumb.Max.x) << "no scroll thumb at " << scale;
        // Solid vertices only (its soft edge aside), to a hundredth of a pixel.
        EXPECT_GE(thumb.GetWidth(), 8 * scale - 0.01f) << scale;
        EXPECT_GE(thumb.GetHeight(), 8 * scale) << scale;
        EXPECT_TRUE(ui.painted(ui.item("##license"), colours::scroll_track)) << scale;
    }
}

// A high-contrast scheme with colours no part of the setup's own scheme has.
const SystemColours system{
    .window = {12, 20, 31},
    .window_text = {241, 229, 201},
    .button_face = {40, 52, 66},
    .button_text = {252, 247, 190},
    .highlight = {199, 121, 18},
    .highlight_text = {6, 4, 61},
    .gray_text = {151, 148, 163},
};

ImU32 opaque(Rgb colour) { return IM_COL32(colour.r, colour.g, colour.b, 255); }

TEST(HighContrast, ThePaletteIsChosenByWhatWindowsReports)
{
    EXPECT_EQ(choose_palette(std::nullopt), setup_palette());
    EXPECT_EQ(choose_palette(system), high_contrast_palette(system));
    EXPECT_NE(high_contrast_palette(system), setup_palette());
}

// Every colour the frame paints is one of the system colours (the pictures,
// tinted white, aside), page by page; the roles land where they belong.
TEST(HighContrast, TheFramePaintsWithTheSystemColoursOnly)
{
    const std::vector<ImU32> allowed{opaque(system.window),         opaque(system.window_text),
                                     opaque(system.button_face),    opaque(system.button_text),
                                     opaque(system.highlight),      opaque(system.highlight_text),
                                     opaque(system.gray_text),      IM_COL32_WHITE};
    HeadlessUi ui(1.0f, choose_palette(system));
    for (WizardPage page : {WizardPage::Welcome, WizardPage::License, WizardPage::Location, WizardPage::Appearance,
                            WizardPage::Protection, WizardPage::Startup, WizardPage::Ready}) {
        ui.app.page = page;
        ui.frame();
        for (ImU32 colour : ui.painted_colours())
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), colour), allowed.end())
                << "page " << static_cast<int>(page) << " paints " << std::hex << colour;
    }

    ui.app.page = WizardPage::Welcome;
    ui.frame();
    EXPECT_TRUE(ui.painted(ui.item("Welcome to Brisvane Setup"), opaque(system.window_text)));
    EXPECT_TRUE(ui.painted(ui.item("Next"), opaque(system.button_face)));
    EXPECT_TRUE(ui.painted(ui.item("Next"), opaque(system.button_text)));
    EXPECT_TRUE(ui.painted(ui.item("Back"), opaque(system.gray_text))); // cannot be used here
    ui.hover("Next");
    EXPECT_TRUE(ui.painted(ui.item("Next"), opaque(system.highlight)));
    EXPECT_TRUE(ui.painted(ui.item("Next"), opaque(system.highlight_text)));

    ui.app.page = WizardPage::License;
    ui.frame();
    EXPECT_TRUE(ui.painted(ui.item(accept), opaque(system.window_text))); // outline and caption
    EXPECT_TRUE(ui.painted(ui.item("##license"), opaque(system.window_text)));

    ui.app.page = WizardPage::Location;
    ui.frame();
    ui.click("##install folder");
    ui.key('A', true);
    EXPECT_TRUE(ui.painted(ui.item("##install folder"), opaque(system.highlight)));
    EXPECT_TRUE(ui.painted(ui.item("##install folder"), opaque(system.highlight_text)));
    for (ImU32 colour : ui.painted_colours())
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), colour), allowed.end()) << std::hex << colour;
}

} // namespace
} // namespace brisvane

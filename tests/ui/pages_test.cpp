/*
 * Checks what the setup's pages draw: their texts and order, some colours, sizes and gaps, and
 * which characters the body font holds. A test builds a HeadlessUi, sets fields of ui.app where it
 * needs to, draws a frame and reads back the items that frame logged. The order matters: a changed
 * field shows up in the log only after the next frame(). page_texts reduces the log to the labels
 * of the page area, and the text tests compare that list whole, so a missing, extra or moved label
 * fails. Positions are plain pixel numbers for a window of 820 by 650 at scale 1, with 57 rows of
 * header and 41 of bar.
 */
#include <gtest/gtest.h>

#include "headless_ui.hpp"
#include "ui/theme.hpp"
#include "payload/payload.hpp"

namespace brisvane {
namespace {

using test::HeadlessUi;

// One page and the full list page_texts must return for it. Labels starting with "##" are Dear
// ImGui ids of controls that show no caption of their own.
struct PageCase {
    WizardPage page;
    std::vector<std::string> texts; // every labelled thing of the page area, top to bottom
};

// The labels of the page area in the order drawn, without the header and the bar.
std::vector<std::string> page_texts(const HeadlessUi& ui)
{
    std::vector<std::string> texts;
    for (const LoggedItem& logged : ui.items()) {
        // An item counts only when it lies wholly between row 57 and row 609 (650 - 41). One that
        // crosses either edge is dropped, so these numbers hold only for a window of the default
        // size and scale.
        const bool in_page = logged.min.y >= 57 && logged.max.y <= 650 - 41;
        // The license body is logged under its entire text; leaving it out keeps the expected list
        // to the field's own "##license".
        if (in_page && logged.label != payload::license_text())
            texts.push_back(logged.label);
    }
    return texts;
}

TEST(Pages, ShowTheirTextsAndControlsWordForWord)
{
    // Only the folder and the page are set below, so the Ready and Protection rows also pin the
    // starting choices: follow Windows, Auto Clear on, five minutes, start with Windows.
    const PageCase cases[] = {
        {WizardPage::Welcome,
         {"Welcome to Brisvane Setup",
          "Install the Orlamede tray utility that gives clipboard content a configurable lifetime, then clears it "
          "automatically.",
          "Version 1.00 Build " BRISVANE_BUILD_NUMBER_TEXT}},
        {WizardPage::License, {"License Agreement", "##license", "I accept the terms of the License Agreement"}},
        {WizardPage::Location,
         {"Installation Location", "Install Brisvane into:", "##install folder", "Browse...", "Restore Default"}},
        {WizardPage::Appearance,
         {"Choose Appearance",
          "Follow Windows automatically or choose a fixed palette. You can change this later in the app.",
          "Follow Windows setting (recommended)", "##Light preview", "Light", "##Dark preview", "Dark"}},
        {WizardPage::Protection,
         {"Clipboard Protection", "Enable Auto Clear",
          "Clipboard lifetime. New content starts or resets this one-shot countdown:", "Days", "##Days", "Hours",
          "##Hours", "Minutes", "##Minutes", "Seconds", "##Seconds",
          "At zero, the current clipboard and all unpinned Windows clipboard-history items are cleared."}},
        {WizardPage::Startup,
         {"Windows Startup", "Start Brisvane with Windows",
          "The application starts quietly in the notification area and begins watching for new clipboard content."}},
        {WizardPage::Ready,
         {"Ready to Install", "Location: C:\\Program Files\\Orlamede\\Brisvane", "Appearance: Follow Windows",
          "Auto Clear: On", "Lifetime: 0d 00h 05m 00s", "Start with Windows: Yes"}},
        {WizardPage::Install,
         {"Installing Brisvane", "##installing",
          "Installing application files, saving clipboard-protection settings, and configuring Windows startup..."}},
    };
    for (const PageCase& c : cases) {
        // A new UI for each page, so no choice or scroll position carries over from the page
        // before.
        HeadlessUi ui;
        ui.app.install_folder = "C:\\Program Files\\Orlamede\\Brisvane";
        ui.app.page = c.page;
        ui.frame();
        EXPECT_EQ(page_texts(ui), c.texts) << "page " << static_cast<int>(c.page);
    }
}

TEST(Pages, TheLastPageShowsItsInstalledAndFailedStates)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Install;
    ui.app.outcome = InstallOutcome::succeeded();
    // Unticked before the frame, so that the checkbox read below has to follow this field.
    ui.app.launch_after_finish = false;
    ui.frame();
    EXPECT_EQ(page_texts(ui), (std::vector<std::string>{
                                  "Brisvane has been installed",
                                  "The application is ready. Auto Clear will wait for the next clipboard change "
                                  "before starting its countdown.",
                                  "Launch Brisvane now"}));
    EXPECT_FALSE(ui.item("Launch Brisvane now").checked);

    // The same UI goes from succeeded to failed; the whole-list comparison also proves that the
    // success lines are gone.
    ui.app.outcome = InstallOutcome::failed("Windows Installer failed with exit code 1603.");
    ui.frame();
    EXPECT_EQ(page_texts(ui), (std::vector<std::string>{
                                  "Installation could not be completed",
                                  "Windows Installer failed with exit code 1603.",
                                  "No success was reported. You may go back and try again or cancel setup."}));
    // The failure message is painted in the red (185, 71, 58) while the hint below it is not, so
    // the colour must not run on into the next text.
    EXPECT_TRUE(ui.painted(ui.item("Windows Installer failed with exit code 1603."), colours::rgb(0xB9, 0x47, 0x3A)));
    EXPECT_FALSE(ui.painted(ui.item("No success was reported. You may go back and try again or cancel setup."),
                            colours::rgb(0xB9, 0x47, 0x3A)));

    // An empty message still takes its line above the hint.
    ui.app.outcome = InstallOutcome::failed("");
    ui.frame();
    const std::vector<std::string> texts = page_texts(ui);
    // Stops the test here when the count is off, since texts[1] is read next.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "");
    const float line = ImGui::GetTextLineHeight();
    // The gap from the bottom of the heading to the top of the hint must hold at least one text
    // line, even though the message between them is empty.
    EXPECT_GE(ui.item("No success was reported. You may go back and try again or cancel setup.").min.y -
                  ui.item("Installation could not be completed").max.y,
              line);
}

TEST(Pages, TheLastPageSaysWhereTheProductIsAndWhatIsLeftToDo)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Install;
    // Stays the same for all cases: whether the "already installed" line appears depends on how
    // each outcome's path compares with this folder. The first case differs only in letter case
    // and the added file name, so it gets no line; the second names another folder and does.
    ui.app.install_folder = "D:\\New Place";
    const std::string ready = "The application is ready. Auto Clear will wait for the next clipboard change before "
                              "starting its countdown.";
    const struct {
        InstallOutcome outcome;
        std::vector<std::string> texts;
    } cases[] = {
        // Where it was asked to go, written another way: nothing more to say.
        {InstallOutcome::succeeded("d:\\new place\\brisvane.exe"),
         {"Brisvane has been installed", ready, "Launch Brisvane now"}},
        // Windows kept an installed product where it was.
        {InstallOutcome::succeeded("C:\\Program Files\\Orlamede\\Brisvane\\brisvane.exe"),
         {"Brisvane has been installed", ready,
          "Brisvane was already installed in C:\\Program Files\\Orlamede\\Brisvane, so Windows kept it there.",
          "Launch Brisvane now"}},
        {InstallOutcome::succeeded("D:\\New Place\\brisvane.exe", true),
         {"Brisvane has been installed", ready, "Windows must restart to finish the installation.",
          "Launch Brisvane now"}},
        // The installer ran and failed: its log, to read or copy.
        {InstallOutcome::failed("Windows Installer returned code 1603.", "C:\\Temp\\Brisvane-install.log"),
         {"Installation could not be completed", "Windows Installer returned code 1603.",
          "The Windows Installer's log:", "##installer log", "Open Log",
          "No success was reported. You may go back and try again or cancel setup."}},
    };
    // The outcomes replace one another in one UI, so a line left over from the previous case would
    // fail the comparison.
    for (const auto& c : cases) {
        ui.app.outcome = c.outcome;
        ui.frame();
        EXPECT_EQ(page_texts(ui), c.texts);
    }
}

struct SummaryCase {
    // In the order days, hours, minutes, seconds. The summary pads all but the days to two digits:
    // {12, 7, 0, 9} reads "12d 07h 00m 09s".
    ClipboardLifetime lifetime;
    ThemePreference theme;
    bool auto_clear;
    bool start_with_windows;
    std::string folder;
    std::vector<std::string> lines;
};

TEST(Pages, TheReadyPageSummarisesTheChoices)
{
    // The folder is shown as typed: outer spaces stay, and an empty one leaves "Location: " with
    // its trailing space. The lifetime is listed even when Auto Clear is off.
    const SummaryCase cases[] = {
        {{0, 0, 5, 0}, ThemePreference::System, true, true, "C:\\Program Files\\Orlamede\\Brisvane",
         {"Location: C:\\Program Files\\Orlamede\\Brisvane", "Appearance: Follow Windows", "Auto Clear: On",
          "Lifetime: 0d 00h 05m 00s", "Start with Windows: Yes"}},
        {{365, 23, 59, 59}, ThemePreference::Dark, true, false, "  D:\\Apps  ",
         {"Location:   D:\\Apps  ", "Appearance: Dark", "Auto Clear: On", "Lifetime: 365d 23h 59m 59s",
          "Start with Windows: No"}},
        {{0, 0, 0, 0}, ThemePreference::Light, false, true, "",
         {"Location: ", "Appearance: Light", "Auto Clear: Off", "Lifetime: 0d 00h 00m 00s",
          "Start with Windows: Yes"}},
        {{12, 7, 0, 9}, ThemePreference::System, false, false, "E:\\Ünïcødé\\Ελληνικά\\Кириллица",
         {"Location: E:\\Ünïcødé\\Ελληνικά\\Кириллица", "Appearance: Follow Windows", "Auto Clear: Off",
          "Lifetime: 12d 07h 00m 09s", "Start with Windows: No"}},
    };
    for (const SummaryCase& c : cases) {
        HeadlessUi ui;
        ui.app.page = WizardPage::Ready;
        ui.app.lifetime = c.lifetime;
        ui.app.theme = c.theme;
        ui.app.auto_clear_enabled = c.auto_clear;
        ui.app.start_with_windows = c.start_with_windows;
        ui.app.install_folder = c.folder;
        ui.frame();
        std::vector<std::string> expected{"Ready to Install"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(page_texts(ui), expected);
        // One line each, with no extra space between them (Dear ImGui starts
        // each line on a whole pixel, hence the tolerance).
        const float line = ImGui::GetTextLineHeight() + ImGui::GetStyle().ItemSpacing.y;
        // Starts at 1 because each line is measured from the one before it. With 12.5-point text
        // and 3-point spacing the step is 15.5 pixels, so whole-pixel starts give 15 or 16. The
        // folders must stay short enough not to wrap, or the step would grow.
        for (std::size_t i = 1; i < c.lines.size(); ++i)
            EXPECT_NEAR(ui.item(c.lines[i]).min.y - ui.item(c.lines[i - 1]).min.y, line, 1.0) << c.lines[i];
    }
}

TEST(Pages, HeadingsAndBodyTextUseTheirSizesAndSpaces)
{
    // No page is set: the setup opens on Welcome.
    HeadlessUi ui;
    ui.frame();
    const LoggedItem& heading = ui.item("Welcome to Brisvane Setup");
    const LoggedItem& intro = ui.item("Install the Orlamede tray utility that gives clipboard content a configurable "
                                      "lifetime, then clears it automatically.");
    const LoggedItem& version = ui.item("Version 1.00 Build " BRISVANE_BUILD_NUMBER_TEXT);
    EXPECT_FLOAT_EQ(heading.max.y - heading.min.y, 18.0f);
    EXPECT_FLOAT_EQ(version.max.y - version.min.y, 12.5f);
    // The page starts 22 points in; spaces come on top of the 3-point item
    // spacing. Lines start on whole pixels, so a gap can be half a pixel short.
    EXPECT_FLOAT_EQ(heading.min.x, 22.0f);
    // The header's 57 rows plus the page's 22-point margin put the heading at row 79.
    EXPECT_FLOAT_EQ(heading.min.y, 57.0f + 22.0f);
    EXPECT_NEAR(intro.min.y - heading.max.y, 3.0f + 12.0f, 1.0);
    EXPECT_NEAR(version.min.y - intro.max.y, 3.0f + 18.0f, 1.0);
}

TEST(Pages, LabelsWrapAtThePageWidth)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Ready;
    // Four 40-letter words with single spaces between them: too long for one line, yet with places
    // to break.
    ui.app.install_folder = "C:\\" + std::string(40, 'x') + " " + std::string(40, 'y') + " " +
                            std::string(40, 'z') + " " + std::string(40, 'w');
    ui.frame();
    const LoggedItem& location = ui.item("Location: " + ui.app.install_folder);
    // The right margin mirrors the left one, so wrapped text must end by pixel 798.
    EXPECT_LE(location.max.x, 820.0f - 22.0f);
    EXPECT_GE(location.max.y - location.min.y, 2 * 12.5f); // two lines or more
}

TEST(Pages, TheFontDrawsLatinGreekAndCyrillicAndMarksTheRest)
{
    HeadlessUi ui;
    ui.frame();
    const ImFont* font = ui.ui.body_font;
    for (ImWchar c : {L'Ü', L'ø', L'λ', L'Ж', L'\\'})
        EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << static_cast<int>(c);
    EXPECT_EQ(font->FindGlyphNoFallback(L'日'), nullptr);
    EXPECT_EQ(font->FindGlyph(L'日')->Codepoint, 0xFFFDu);
}

} // namespace
} // namespace brisvane

// The page area between the header and the bar scrolls when the page needs
// more height than it has: on a small screen, where the window is cut down to
// the work area, the License page is taller than its area. The header and the
// bar stay where they are, and nothing of the page is left behind the bar.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless_ui.hpp"
#include "shell/frame.hpp"
#include "ui/theme.hpp"

namespace brisvane {
namespace {

using test::HeadlessUi;
using test::use_client_size;

// The window's client area at its minimum size.
const ImVec2 minimum_points{760, 600};
// A 1366 x 768 screen at 120 DPI: its work area (less a 40-pixel taskbar)
// leaves the window's client area at its minimum width about 690 pixels high.
constexpr float small_screen_scale = 1.25f;
const ImVec2 small_screen_points{760, 552};

struct Rows {
    float header_bottom; // first row of the page area
    float bar_top;       // first row of the bar
};

Rows rows_of(const HeadlessUi& ui)
{
    const float header = std::round(ui.ui.pt(layout::header_height));
    const float bar = std::round(ui.ui.pt(layout::bar_height));
    return {header, ImGui::GetIO().DisplaySize.y - bar};
}

bool is_bar_button(const std::string& label)
{
    for (const char* button : {"Back", "Cancel", "Finish", "Next", "Install"})
        if (label == button)
            return true;
    return false;
}

// The page's own items: what the frame logged before the bar's first button.
std::vector<LoggedItem> page_items(const HeadlessUi& ui)
{
    std::vector<LoggedItem> items;
    for (const LoggedItem& logged : ui.items()) {
        if (is_bar_button(logged.label))
            break;
        items.push_back(logged);
    }
    return items;
}

// The page area's right strip, where its scroll bar goes.
LoggedItem scroll_bar_strip(const HeadlessUi& ui)
{
    const Rows rows = rows_of(ui);
    const float right = ImGui::GetIO().DisplaySize.x;
    LoggedItem strip;
    strip.label = "scroll bar";
    strip.min = {right - ui.ui.pt(metrics::scrollbar_width), rows.header_bottom};
    strip.max = {right, rows.bar_top};
    return strip;
}

// Over the page's left margin: the page itself, not a scrolling field on it.
void point_at_page_margin(HeadlessUi& ui)
{
    const Rows rows = rows_of(ui);
    ui.move_to({ui.ui.pt(8), (rows.header_bottom + rows.bar_top) / 2});
}

TEST(PageScrolling, TallPageScrollsItsLastControlIntoViewAboveTheBar)
{
    HeadlessUi ui(small_screen_scale);
    use_client_size(ui, small_screen_points);
    ui.app.page = WizardPage::License;
    ui.frames(2);
    const Rows rows = rows_of(ui);
    const std::string last = "I accept the terms of the License Agreement";

    // Below the bar, or so far below that the frame skipped it.
    const LoggedItem* hidden = ui.find(last);
    ASSERT_TRUE(!hidden || hidden->max.y > rows.bar_top) << "the page fits: the test needs one that does not";
    const ImVec2 back = ui.item("Back").min;
    const ImVec2 heading = ui.item("License Agreement").min;

    // A scroll bar in the setup's colours, its thumb at least 8 points wide.
    const ImRect thumb = ui.painted_bounds(scroll_bar_strip(ui), ui.ui.palette.scroll_thumb);
    ASSERT_LE(thumb.Min.x, thumb.Max.x) << "no scroll bar thumb on the page's right edge";
    EXPECT_GE(thumb.GetWidth(), ui.ui.pt(8));
    EXPECT_TRUE(ui.painted(scroll_bar_strip(ui), ui.ui.palette.scroll_track, 0));

    point_at_page_margin(ui);
    for (int notch = 0; notch < 20; ++notch)
        ui.wheel(-1);
    ui.frame();

    const LoggedItem& scrolled = ui.item(last);
    EXPECT_LE(scrolled.max.y, rows.bar_top) << "the last control is still behind the bar";
    EXPECT_GE(scrolled.min.y, rows.header_bottom);
    EXPECT_LT(ui.item("License Agreement").min.y, heading.y) << "the page did not move";
    EXPECT_EQ(ui.item("Back").min.x, back.x) << "the bar moved with the page";
    EXPECT_EQ(ui.item("Back").min.y, back.y) << "the bar moved with the page";

    // Scrolled into view, the control works.
    ui.click(last);
    EXPECT_TRUE(ui.app.license_accepted);
}

struct SizeCase {
    float scale;
    ImVec2 points; // the client area
};

TEST(PageScrolling, EveryPageEndsAboveTheBarOnceScrolledToItsEnd)
{
    const SizeCase sizes[] = {{1.0f, {820, 650}},
                              {1.5f, {820, 650}},
                              {2.0f, minimum_points},
                              {small_screen_scale, small_screen_points},
                              {2.0f, {760, 450}}};
    for (const SizeCase& size : sizes) {
        HeadlessUi ui(size.scale);
        use_client_size(ui, size.points);
        const Rows rows = rows_of(ui);
        for (int page = 0; page <= static_cast<int>(WizardPage::Install); ++page) {
            SCOPED_TRACE(testing::Message() << "scale " << size.scale << ", " << size.points.y << " points high, page "
                                            << page);
            ui.app.page = static_cast<WizardPage>(page);
            ui.frames(2);
            point_at_page_margin(ui);
            for (int notch = 0; notch < 20; ++notch)
                ui.wheel(-1);
            ui.frame();
            const std::vector<LoggedItem> items = page_items(ui);
            ASSERT_FALSE(items.empty());
            EXPECT_LE(items.back().max.y, rows.bar_top) << items.back().label << " lies behind the bar";
            // Back to the top for the next page.
            for (int notch = 0; notch < 20; ++notch)
                ui.wheel(1);
        }
    }
}

TEST(PageScrolling, PageThatFitsShowsNoScrollBar)
{
    // The window's own size at 96 DPI: every page fits.
    HeadlessUi ui;
    for (int page = 0; page <= static_cast<int>(WizardPage::Install); ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        ui.app.page = static_cast<WizardPage>(page);
        ui.frames(2);
        EXPECT_FALSE(ui.painted(scroll_bar_strip(ui), ui.ui.palette.scroll_thumb, 0));
    }
}

} // namespace
} // namespace brisvane

// The window's three regions in whole pixels at the common scales: every pixel
// row of the window is painted by the header, the page or the bar (none shows
// the clear colour), and each separator line fills exactly the rows at its
// region's edge. The rows are read from the real frame's draw data, sampled
// at pixel centres as OpenGL rasterises it, with the scissor rectangles that
// the OpenGL backend makes of the clip rectangles.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless_ui.hpp"
#include "ui/theme.hpp"

namespace brisvane {
namespace {

struct Point {
    double x, y;
};

double cross(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool inside(Point a, Point b, Point c, Point p)
{
    const double ab = cross(a, b, p), bc = cross(b, c, p), ca = cross(c, a, p);
    return (ab > 0 && bc > 0 && ca > 0) || (ab < 0 && bc < 0 && ca < 0);
}

// Whether imgui_impl_opengl3's glScissor for `clip` lets pixel (x, y) through
// (rows counted from the top; the backend truncates to whole pixels).
bool scissor_passes(const ImVec4& clip, int framebuffer_height, int x, int y)
{
    if (clip.z <= clip.x || clip.w <= clip.y)
        return false;
    const int left = static_cast<int>(clip.x), width = static_cast<int>(clip.z - clip.x);
    const int bottom = static_cast<int>(framebuffer_height - clip.w), height = static_cast<int>(clip.w - clip.y);
    const int row_from_bottom = framebuffer_height - 1 - y;
    return x >= left && x < left + width && row_from_bottom >= bottom && row_from_bottom < bottom + height;
}

// The colour of the last triangle drawn over the centre of pixel (x, y), or
// nothing when no triangle covers it and the clear colour shows. The centre
// is nudged right and down by a hair: a point on an edge belongs to the
// triangle right of it and below it, as OpenGL's top-left rule decides.
std::optional<ImU32> pixel_colour(const ImDrawData& data, int x, int y)
{
    const Point centre{x + 0.5001, y + 0.5001};
    const int height = static_cast<int>(data.DisplaySize.y);
    std::optional<ImU32> colour;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback || !scissor_passes(command.ClipRect, height, x, y))
                continue;
            for (unsigned int i = 0; i + 2 < command.ElemCount; i += 3) {
                const ImDrawVert* v[3];
                for (int k = 0; k < 3; ++k)
                    v[k] = &list.VtxBuffer[command.VtxOffset + list.IdxBuffer[command.IdxOffset + i + k]];
                if (inside({v[0]->pos.x, v[0]->pos.y}, {v[1]->pos.x, v[1]->pos.y}, {v[2]->pos.x, v[2]->pos.y}, centre))
                    colour = v[0]->col;
            }
        }
    }
    return colour;
}

std::string describe(std::optional<ImU32> colour)
{
    if (!colour)
        return "nothing (the clear colour)";
    char text[32];
    std::snprintf(text, sizeof(text), "rgba(%u,%u,%u,%u)", *colour & 255, (*colour >> 8) & 255,
                  (*colour >> 16) & 255, *colour >> 24);
    return text;
}

struct Scale {
    float scale;
    int dpi;
    int height;      // client rows: 650 points
    int header_rows; // 57 points
    int bar_rows;    // 41 points
    int line_rows;   // 1 point
};

TEST(RegionRows, EveryRowBelongsToARegionAndLinesLieOnTheEdges)
{
    // Points to whole pixels, halves rounded up: at 120 DPI the header is
    // 71.25 pixels and the bar 51.25, at 144 DPI 85.5 and 61.5.
    const Scale scales[] = {
        {1.0f, 96, 650, 57, 41, 1},
        {1.25f, 120, 813, 71, 51, 1},
        {1.5f, 144, 975, 86, 62, 2},
        {2.0f, 192, 1300, 114, 82, 2},
    };
    for (const Scale& s : scales) {
        test::HeadlessUi headless(s.scale);
        const int width = static_cast<int>(ImGui::GetIO().DisplaySize.x);
        ASSERT_EQ(static_cast<int>(ImGui::GetIO().DisplaySize.y), s.height);

        const int header_line = s.header_rows - s.line_rows;
        const int bar_top = s.height - s.bar_rows;
        const auto expected = [&](int row) {
            if (row < header_line)
                return colours::header;
            if (row < s.header_rows)
                return colours::separator;
            if (row < bar_top)
                return colours::page_area;
            if (row < bar_top + s.line_rows)
                return colours::separator;
            return colours::panel;
        };
        for (int page = 0; page <= static_cast<int>(WizardPage::Install); ++page) {
            headless.app.page = static_cast<WizardPage>(page);
            headless.frames(2);
            const ImDrawData& data = *ImGui::GetDrawData();
            // Both outer columns: no page content reaches into the margins there.
            for (const int column : {0, width - 1}) {
                int wrong = 0;
                for (int row = 0; row < s.height; ++row) {
                    const std::optional<ImU32> colour = pixel_colour(data, column, row);
                    if (colour != expected(row) && ++wrong <= 3)
                        ADD_FAILURE() << s.dpi << " DPI, page " << page << ", column " << column << ", row " << row
                                      << ": " << describe(colour) << " instead of " << describe(expected(row));
                }
                EXPECT_EQ(wrong, 0) << s.dpi << " DPI, page " << page << ", column " << column;
            }
        }
    }
}

} // namespace
} // namespace brisvane

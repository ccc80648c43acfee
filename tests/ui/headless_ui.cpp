/*
 * Runs the setup's real frame code in a Dear ImGui context that has no window and no renderer, so
 * tests can feed it input and look at the result. The input helpers write into ImGuiIO and then
 * run a frame, in which update_frame lets the widgets refill the item log. Label queries read that
 * log and colour queries read the vertices ImGui::Render left, so both speak of the last frame and
 * need one to have run. A pointer or reference into the log does not outlive the next frame.
 */
#include "headless_ui.hpp"

#include <windows.h>

#include <cmath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

#include "ui/theme.hpp"
#include "payload/payload.hpp"
#include "shell/frame.hpp"
#include "ui/image_texture.hpp"
#include "ui/ui_fonts.hpp"

namespace brisvane::test {
namespace {

// A texture handle with the picture's real size but no GL texture behind it:
// nothing is rendered here, only laid out.
TextureHandle sized_like(const char* name, std::span<const std::byte> png)
{
    const StartResult<DecodedImage> decoded = decode_image(png);
    if (const auto* failure = std::get_if<StartFailure>(&decoded)) {
        ADD_FAILURE() << name << ": " << failure->description;
        return {};
    }
    const DecodedImage& image = std::get<DecodedImage>(decoded);
    return TextureHandle(name, static_cast<int>(image.width), static_cast<int>(image.height));
}

} // namespace

HeadlessUi::HeadlessUi(float scale, const Palette& palette)
{
    // The first context created becomes the current one, and the calls below rely on that: a
    // second HeadlessUi alive at the same time would write into the first one's state.
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Whole pixels, as a real client area has.
    io.DisplaySize = {std::round(820 * scale), std::round(650 * scale)};
    // Dear ImGui's clock moves by the same step in each frame however fast the machine is, so
    // whatever it times comes out alike in each run: 20 frames make one second.
    io.DeltaTime = 0.05f;
    // The indices the Win32 backend puts into KeysDown: virtual-key codes.
    io.KeyMap[ImGuiKey_Tab] = VK_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = VK_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = VK_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = VK_UP;
    io.KeyMap[ImGuiKey_DownArrow] = VK_DOWN;
    io.KeyMap[ImGuiKey_Home] = VK_HOME;
    io.KeyMap[ImGuiKey_End] = VK_END;
    io.KeyMap[ImGuiKey_Delete] = VK_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = VK_BACK;
    io.KeyMap[ImGuiKey_Enter] = VK_RETURN;
    io.KeyMap[ImGuiKey_Escape] = VK_ESCAPE;
    io.KeyMap[ImGuiKey_Space] = VK_SPACE;
    io.KeyMap[ImGuiKey_PageUp] = VK_PRIOR;
    io.KeyMap[ImGuiKey_PageDown] = VK_NEXT;
    io.KeyMap[ImGuiKey_KeyPadEnter] = VK_RETURN; // as the Win32 backend maps it
    io.KeyMap[ImGuiKey_A] = 'A';

    ui.scale = scale;
    ui.palette = palette;
    const UiFonts fonts = load_ui_fonts(*io.Fonts, scale);
    ui.body_font = fonts.body;
    ui.heading_font = fonts.heading;
    io.FontDefault = fonts.body;
    apply_setup_style(ImGui::GetStyle(), scale, palette);
    attach_item_log(&log_);

    app.install_folder = default_install_folder();
    app.logo_texture = sized_like("logo", payload::logo_png());
    app.light_preview = sized_like("light", payload::light_png());
    app.dark_preview = sized_like("dark", payload::dark_png());
    // Outside the display, so nothing is hovered until a test moves the pointer.
    io.MousePos = {-1, -1};
}

HeadlessUi::~HeadlessUi() { ImGui::DestroyContext(context_); }

void HeadlessUi::frame()
{
    log_.items.clear();
    ImGui::NewFrame();
    ui.repaint_after_seconds = std::numeric_limits<double>::infinity();
    update_frame(app, ui);
    ImGui::Render();
}

void HeadlessUi::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

// An exact match, "##" prefix included; where two items share a label, the one logged first wins.
const LoggedItem* HeadlessUi::find(std::string_view label) const
{
    for (const LoggedItem& logged : log_.items)
        if (logged.label == label)
            return &logged;
    return nullptr;
}

const LoggedItem& HeadlessUi::item(std::string_view label) const
{
    if (const LoggedItem* found = find(label))
        return *found;
    ADD_FAILURE() << "nothing labelled '" << label << "' in the last frame";
    // A box of no size off the display, so that hovering or clicking a missing item touches no
    // widget and the test can run on to its other checks.
    static const LoggedItem nothing = [] {
        LoggedItem none;
        none.min = none.max = {-100, -100};
        return none;
    }();
    return nothing;
}

std::vector<std::string> HeadlessUi::labels() const
{
    std::vector<std::string> all;
    for (const LoggedItem& logged : log_.items)
        all.push_back(logged.label);
    return all;
}

std::string HeadlessUi::focused() const
{
    for (const LoggedItem& logged : log_.items)
        if (logged.focused)
            return logged.label;
    return {};
}

void HeadlessUi::move_to(ImVec2 position)
{
    ImGui::GetIO().MousePos = position;
    frame();
}

void HeadlessUi::hover(std::string_view label)
{
    // A click on the previous page may have moved on: the new page shows in the next frame.
    if (!shows(label))
        frame();
    move_to(item(label).centre());
}

void HeadlessUi::press()
{
    ImGui::GetIO().MouseDown[0] = true;
    frame();
}

void HeadlessUi::release()
{
    ImGui::GetIO().MouseDown[0] = false;
    frame();
}

void HeadlessUi::click(std::string_view label)
{
    hover(label);
    // Press and release take a frame each, because Dear ImGui compares the button with its state
    // in the frame before and would miss a change undone in between.
    press();
    release();
}

void HeadlessUi::drag(std::string_view label, float points, int steps)
{
    hover(label);
    press();
    // Each stop is worked out from this point, so rounding errors do not add up: 80 pixels in 8
    // steps stop at 10, 20 and so on to 80.
    const ImVec2 start = ImGui::GetIO().MousePos;
    // In steps, as a real pointer moves: Dear ImGui applies each frame's travel.
    for (int i = 1; i <= steps; ++i)
        move_to({start.x + ui.pt(points) * i / steps, start.y});
    release();
}

void HeadlessUi::wheel(float notches)
{
    ImGui::GetIO().MouseWheel = notches;
    frame();
    ImGui::GetIO().MouseWheel = 0; // Dear ImGui clears it too, after each frame
}

void HeadlessUi::type(std::string_view utf8)
{
    const std::string text(utf8);
    ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
    frame();
}

void HeadlessUi::key(int virtual_key, bool ctrl, bool shift)
{
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = ctrl;
    io.KeyShift = shift;
    io.KeysDown[virtual_key] = true;
    frame();
    // The release gets a frame of its own; without it, a second press of the same key would look
    // like one long hold.
    io.KeysDown[virtual_key] = false;
    io.KeyCtrl = io.KeyShift = false;
    frame();
}

bool HeadlessUi::painted(const LoggedItem& item, ImU32 colour, float margin) const
{
    // Only vertices are tested, with alpha compared too: a shape that covers the item but has its
    // corners outside is not found.
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawVert& vertex : list->VtxBuffer)
            if (vertex.col == colour && vertex.pos.x >= item.min.x - margin && vertex.pos.x <= item.max.x + margin &&
                vertex.pos.y >= item.min.y - margin && vertex.pos.y <= item.max.y + margin)
                return true;
    }
    return false;
}

ImRect HeadlessUi::painted_bounds(const LoggedItem& item, ImU32 colour) const
{
    // Inside out at first, so the first Add sets both corners: a lone vertex at (10, 20) gives Min
    // and Max of (10, 20).
    ImRect bounds(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l)
        for (const ImDrawVert& vertex : data->CmdLists[l]->VtxBuffer)
            if (vertex.col == colour && vertex.pos.x >= item.min.x && vertex.pos.x <= item.max.x &&
                vertex.pos.y >= item.min.y && vertex.pos.y <= item.max.y)
                bounds.Add(vertex.pos);
    return bounds;
}

std::vector<ImU32> HeadlessUi::painted_colours() const
{
    std::vector<ImU32> colours;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l)
        for (const ImDrawVert& vertex : data->CmdLists[l]->VtxBuffer)
            // Anti-aliased edges fade to transparent copies of their colour: not a colour of their own.
            if ((vertex.col & IM_COL32_A_MASK) == IM_COL32_A_MASK &&
                std::find(colours.begin(), colours.end(), vertex.col) == colours.end())
                colours.push_back(vertex.col);
    return colours;
}

std::vector<std::string> tab_cycle(HeadlessUi& ui, const std::function<void()>& at_each, int limit)
{
    const std::string start = ui.focused();
    std::vector<std::string> seen{start};
    for (int i = 0; i < limit; ++i) {
        tab(ui);
        at_each();
        // at_each has run for this closing press too, but the start is not listed twice: Next,
        // Cancel and back to Next gives two labels. Controls are told apart by label alone, so a
        // second one named like the start would end the cycle early.
        if (ui.focused() == start)
            return seen;
        seen.push_back(ui.focused());
    }
    ADD_FAILURE() << "Tab never came back to '" << start << "'";
    return seen;
}

void use_client_size(HeadlessUi& ui, ImVec2 points)
{
    // 760 x 552 points at scale 1.25 become 950 x 690 pixels.
    ImGui::GetIO().DisplaySize = {std::round(ui.ui.pt(points.x)), std::round(ui.ui.pt(points.y))};
}

} // namespace brisvane::test

#define IMGUI_DEFINE_MATH_OPERATORS // ImVec2 arithmetic from imgui_internal.h
#include "ui/selected_text.hpp"

#include <algorithm>
#include <string>

#include <imgui_internal.h>

namespace brisvane {
namespace {

// The width Dear ImGui's text field gives these characters: the sum of their
// advances, as it measures the selection (no rounding, no kerning).
float advance(const ImWchar* begin, const ImWchar* end)
{
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    const float scale = g.FontSize / g.Font->FontSize;
    float width = 0;
    for (const ImWchar* c = begin; c < end; ++c)
        width += g.Font->GetCharAdvance(*c) * scale;
    return width;
}

} // namespace

void repaint_selected_text(const Palette& palette, ImGuiID id)
{
    ImGuiContext& g = *ImGui::GetCurrentContext();
    const ImGuiInputTextState* state = ImGui::GetInputTextState(id);
    if (!state || g.ActiveId != id || !state->HasSelection())
        return;
    const int length = state->CurLenW;
    const int first = std::clamp(std::min(state->Stb.select_start, state->Stb.select_end), 0, length);
    const int last = std::clamp(std::max(state->Stb.select_start, state->Stb.select_end), 0, length);
    const ImWchar* text = state->TextW.Data;

    // Where the field drew its text, scrolled as it is now; the selection band
    // reaches a pixel above and two below the line, as Dear ImGui's does.
    const ImRect frame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    const ImVec2 origin = frame.Min + g.Style.FramePadding - ImVec2(state->ScrollX, 0);
    const float left = origin.x + advance(text, text + first);
    const float right = left + advance(text + first, text + last);
    ImRect band({left, origin.y - 1}, {right, origin.y + g.FontSize + 2});
    band.ClipWith(frame);
    if (band.GetWidth() <= 0)
        return;

    std::string selected(static_cast<std::size_t>(last - first) * 4 + 1, '\0');
    const int bytes = ImTextStrToUtf8(selected.data(), static_cast<int>(selected.size()), text + first, text + last);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddRectFilled(band.Min, band.Max, palette.selection_fill);
    const ImVec4 clip(frame.Min.x, frame.Min.y, frame.Max.x, frame.Max.y);
    draw.AddText(g.Font, g.FontSize, {left, origin.y}, palette.selection_text, selected.data(),
                 selected.data() + bytes, 0, &clip);
}

} // namespace brisvane

/*
 * Turns packed colours into contrast ratios and holds the setup's palette to a minimum ratio for
 * each pairing. `contrast` rests on `luminance`, and the first test pins both to known ratios, so
 * that a failure in the second points at a colour and not at the arithmetic. The second test
 * gathers colours from the palette, the ImGui style filled from it and the widget looks, then
 * measures them in one table.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ui/palette.hpp"
#include "ui/theme.hpp"
#include "ui/widget_look.hpp"

// The setup's colours against WCAG 2.1 AA: text at least 4.5:1 against what
// it is drawn on, the edges of controls, the focus ring and the scroll thumb
// at least 3:1. Text of things that cannot be used is exempt.
namespace brisvane {
namespace {

// Relative luminance of an sRGB colour, as WCAG 2.1 defines it.
double luminance(ImU32 colour)
{
    // Alpha is not read, so a translucent colour is measured as if it were opaque.
    const auto channel = [colour](int shift) {
        const double c = ((colour >> shift) & 0xFF) / 255.0;
        // Near black the curve is a straight line: a channel of 10 (0.039) is divided, one of 11
        // (0.043) takes the power.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so a grey's luminance equals the value of its single channel: 118
    // gives about 0.181.
    return 0.2126 * channel(IM_COL32_R_SHIFT) + 0.7152 * channel(IM_COL32_G_SHIFT) +
           0.0722 * channel(IM_COL32_B_SHIFT);
}

double contrast(ImU32 a, ImU32 b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger luminance first makes the order of the arguments irrelevant and the ratio
    // at least 1. The 0.05 keeps the divisor above zero for black: 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, TheRatioIsWcags)
{
    EXPECT_NEAR(contrast(colours::rgb(0, 0, 0), colours::rgb(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(contrast(colours::rgb(255, 255, 255), colours::rgb(0, 0, 0)), 21.0, 1e-9);
    // 1.05 / (0.181 + 0.05) is about 4.54, a grey that only just passes as text on white.
    EXPECT_NEAR(contrast(colours::rgb(118, 118, 118), colours::rgb(255, 255, 255)), 4.54, 0.01);
    // Greys cannot show channels mixed up, but pure red can: 1.05 / (0.2126 + 0.05) is about 4.00,
    // while blue's weight would give about 8.6.
    EXPECT_NEAR(contrast(colours::rgb(255, 0, 0), colours::rgb(255, 255, 255)), 4.00, 0.01);
    EXPECT_NEAR(contrast(colours::rgb(90, 90, 90), colours::rgb(90, 90, 90)), 1.0, 1e-9);
}

// `minimum` is kept per row because text and graphics share one table; `what` is printed when the
// row fails.
struct Pair {
    const char* what;
    ImU32 foreground;
    ImU32 background;
    double minimum;
};

TEST(Contrast, TheSetupsColoursMeetWcagAA)
{
    constexpr double text = 4.5;
    constexpr double graphic = 3.0;
    const Palette p = setup_palette();
    ImGuiStyle style;
    // Must run before `style_colour` is called, since that lambda reads `style` by reference.
    apply_setup_style(style, 1.0f, p);
    // ImGui keeps style colours as floats; packing them gives the 8-bit form `luminance` unpacks.
    const auto style_colour = [&style](ImGuiCol which) { return ImGui::ColorConvertFloat4ToU32(style.Colors[which]); };
    const WidgetLook button = widget_look(p, WidgetState::Idle, WidgetKind::PushButton);
    const WidgetLook hovered_button = widget_look(p, WidgetState::Hovered, WidgetKind::PushButton);
    const WidgetLook pressed_button = widget_look(p, WidgetState::Pressed, WidgetKind::PushButton);
    const WidgetLook toggle = widget_look(p, WidgetState::Idle, WidgetKind::Toggle);
    const WidgetLook hovered_toggle = widget_look(p, WidgetState::Hovered, WidgetKind::Toggle);
    const WidgetLook pressed_toggle = widget_look(p, WidgetState::Pressed, WidgetKind::Toggle);
    const WidgetLook field = text_field_look(p, false, false);
    const WidgetLook typing = text_field_look(p, false, true);

    // A toggle has two foregrounds: `caption` is measured against the page area as text, `text` is
    // the mark inside the box and is measured against the box's own fill as a graphic.
    const Pair pairs[] = {
        {"body text on the page area", p.text, p.page_area, text},
        {"body text on the navigation bar", p.text, p.panel, text},
        {"Dear ImGui's text colour on the page area", style_colour(ImGuiCol_Text), p.page_area, text},
        {"title on the header", p.header_title, p.header, text},
        {"failure message on the page area", p.failure, p.page_area, text},
        {"push button caption on its fill", button.text, button.fill, text},
        {"hovered push button caption", hovered_button.text, hovered_button.fill, text},
        {"pressed push button caption", pressed_button.text, pressed_button.fill, text},
        {"check box caption on the page area", toggle.caption, p.page_area, text},
        {"hovered check box caption on the page area", hovered_toggle.caption, p.page_area, text},
        {"text in a field", field.text, field.fill, text},
        {"text in a field being edited", typing.text, typing.fill, text},
        {"read-only field text", p.text, p.text_field, text},
        {"selected text on the selection fill", p.selection_text, p.selection_fill, text},
        {"outline of an unticked box or radio on the page area", toggle.outline, p.page_area, graphic},
        {"outline of an unticked box or radio on the bar", toggle.outline, p.panel, graphic},
        {"outline of an idle field on the page area", field.outline, p.page_area, graphic},
        {"check mark or radio dot on the idle box", toggle.text, toggle.fill, graphic},
        {"check mark on the hovered box", hovered_toggle.text, hovered_toggle.fill, graphic},
        {"check mark on the pressed box", pressed_toggle.text, pressed_toggle.fill, graphic},
        {"focus ring on the page area", p.focus_ring, p.page_area, graphic},
        {"focus ring on the navigation bar", p.focus_ring, p.panel, graphic},
        {"focus ring on the header", p.focus_ring, p.header, graphic},
        {"focus ring around a white field", p.focus_ring, p.text_field, graphic},
        {"scroll thumb on its track", style_colour(ImGuiCol_ScrollbarGrab), style_colour(ImGuiCol_ScrollbarBg),
         graphic},
        {"hovered scroll thumb on its track", style_colour(ImGuiCol_ScrollbarGrabHovered),
         style_colour(ImGuiCol_ScrollbarBg), graphic},
        {"held scroll thumb on its track", style_colour(ImGuiCol_ScrollbarGrabActive),
         style_colour(ImGuiCol_ScrollbarBg), graphic},
        {"chosen preview's selection fill on the page area", p.selection_fill, p.page_area, graphic},
        {"busy spinner on the page area", p.spinner, p.page_area, graphic},
    };
    // The ratio is not rounded first, so 4.49 fails where 4.5 is asked, and one run reports every
    // failing pair.
    for (const Pair& pair : pairs)
        EXPECT_GE(contrast(pair.foreground, pair.background), pair.minimum) << pair.what;
}

} // namespace
} // namespace brisvane

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "headless_ui.hpp"

// How the lifetime fields take typing, dragging, the wheel and the arrow keys.
namespace brisvane {
namespace {

using test::HeadlessUi;

HeadlessUi& on_protection_page(HeadlessUi& ui)
{
    ui.app.page = WizardPage::Protection;
    ui.frame();
    return ui;
}

struct TypedOverCase {
    const char* typed;
    std::uint32_t expected;
};

// The field holds 12; the typed text replaces it as a plain number. Dear
// ImGui's own scalar entry would have read "+5" as 12 + 5 and "*2" as 12 x 2.
TEST(LifetimeInput, TypedTextIsThePlainNumberOfItsDigits)
{
    const TypedOverCase cases[] = {
        {"+5", 5}, {"*2", 2}, {"/3", 3}, {"1+2", 12}, {" 7", 7}, {"1e1", 11}, {"x", 12}, {"", 12},
    };
    for (const TypedOverCase& c : cases) {
        HeadlessUi ui;
        ui.app.lifetime.hours = 12;
        on_protection_page(ui);
        ui.click("##Hours");
        ui.key('A', true);
        ui.type(c.typed);
        ui.key(VK_RETURN);
        EXPECT_EQ(ui.app.lifetime.hours, c.expected) << "typed '" << c.typed << "'";
    }
}

TEST(LifetimeInput, EscapeGivesBackTheCountBeforeTyping)
{
    HeadlessUi ui;
    ui.app.lifetime.hours = 12;
    on_protection_page(ui);
    ui.click("##Hours");
    ui.key('A', true);
    ui.type("3");
    EXPECT_EQ(ui.app.lifetime.hours, 3u);
    ui.key(VK_ESCAPE);
    EXPECT_EQ(ui.app.lifetime.hours, 12u);
}

struct DragCase {
    float points;
    int moves; // one frame each: 40 moves over 40 points is a slow drag
    std::uint32_t expected;
};

// Counted from where the button went down: the first points of a slow drag
// count as much as the rest (Dear ImGui's drag field ignores the travel
// before its drag threshold).
TEST(LifetimeInput, ADragCountsFromItsFirstPoint)
{
    const DragCase cases[] = {
        {40, 40, 15}, {40, 8, 15}, {4, 4, 6},  {7, 7, 6},     {8, 1, 7},
        {-12, 12, 2}, {-3, 3, 5},  {3, 3, 5},  {200, 50, 23}, {-100, 25, 0},
    };
    for (const DragCase& c : cases) {
        HeadlessUi ui;
        ui.app.lifetime.hours = 5;
        on_protection_page(ui);
        ui.drag("##Hours", c.points, c.moves);
        EXPECT_EQ(ui.app.lifetime.hours, c.expected) << c.points << " points in " << c.moves << " moves";
    }
}

TEST(LifetimeInput, ADragPastTheEndAndBackReturnsToWhereItStarted)
{
    HeadlessUi ui;
    ui.app.lifetime.hours = 5;
    on_protection_page(ui);
    ui.hover("##Hours");
    ui.press();
    const ImVec2 start = ImGui::GetIO().MousePos;
    ui.move_to({start.x + 200, start.y});
    EXPECT_EQ(ui.app.lifetime.hours, 23u);
    ui.move_to({start.x + 8, start.y});
    EXPECT_EQ(ui.app.lifetime.hours, 7u);
    ui.release();
    EXPECT_EQ(ui.app.lifetime.hours, 7u);
}

TEST(LifetimeInput, ADragOfAFewPointsIsAClickThatOpensTyping)
{
    HeadlessUi ui;
    on_protection_page(ui);
    ui.drag("##Minutes", 2, 2);
    EXPECT_EQ(ui.app.lifetime.minutes, 5u);
    ui.key('A', true);
    ui.type("42");
    ui.key(VK_RETURN);
    EXPECT_EQ(ui.app.lifetime.minutes, 42u);
}

TEST(LifetimeInput, TheWheelStepsByOneOverTheFieldAndStopsAtTheEnds)
{
    HeadlessUi ui;
    on_protection_page(ui);
    ui.hover("##Minutes");
    ui.wheel(1);
    EXPECT_EQ(ui.app.lifetime.minutes, 6u);
    ui.wheel(-1);
    ui.wheel(-1);
    EXPECT_EQ(ui.app.lifetime.minutes, 4u);
    ui.wheel(0.25f); // part of a notch from a smooth wheel: still one unit
    EXPECT_EQ(ui.app.lifetime.minutes, 5u);
    ui.wheel(3);
    EXPECT_EQ(ui.app.lifetime.minutes, 8u);

    ui.hover("##Seconds");
    ui.wheel(-1);
    EXPECT_EQ(ui.app.lifetime.seconds, 0u);
    ui.app.lifetime.hours = 23;
    ui.hover("##Hours");
    ui.wheel(1);
    EXPECT_EQ(ui.app.lifetime.hours, 23u);

    // Away from the fields the wheel changes nothing.
    ui.move_to({1, 100});
    ui.wheel(1);
    EXPECT_EQ(ui.app.lifetime, (ClipboardLifetime{0, 23, 8, 0}));
}

TEST(LifetimeInput, UpAndDownStepTheFocusedFieldWhileTypingAndAfter)
{
    HeadlessUi ui;
    on_protection_page(ui);
    ui.key(VK_UP); // nothing has the focus yet
    EXPECT_EQ(ui.app.lifetime, (ClipboardLifetime{0, 0, 5, 0}));

    ui.click("##Days"); // typing
    ui.key(VK_UP);
    ui.key(VK_UP);
    EXPECT_EQ(ui.app.lifetime.days, 2u);
    ui.type("0"); // the stepped text is selected: typing replaces it
    EXPECT_EQ(ui.app.lifetime.days, 0u);
    ui.key(VK_DOWN); // stops at 0
    EXPECT_EQ(ui.app.lifetime.days, 0u);
    ui.key(VK_RETURN);

    ui.move_to({1, 100}); // the focus stays on the field, wherever the pointer is
    ui.key(VK_UP);
    ui.key(VK_UP);
    ui.key(VK_DOWN);
    EXPECT_EQ(ui.app.lifetime.days, 1u);
    EXPECT_EQ(ui.app.lifetime.hours, 0u);
}

} // namespace
} // namespace brisvane

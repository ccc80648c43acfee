/*
 * Checks the arithmetic behind a number field whose value runs from 0 to an inclusive largest
 * value. Typed text, single steps and pointer drags each go through their own function, and each
 * result is held to that range.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/counts.hpp"

namespace brisvane {
namespace {

// An empty optional means the text is not a plain number; a number that is too large gives the
// largest value instead.
struct TypedCase {
    const char* text;
    std::uint32_t largest;
    std::optional<std::uint32_t> expected;
};

// 18446744073709551617 is 2^64 + 1 and would wrap to 1 in 64 bits; 4294967296 would wrap to 0 in
// 32. Both must give the largest value.
TEST(Counts, TypedTextIsReadAsPlainDigitsHeldToTheRange)
{
    const TypedCase cases[] = {
        {"0", 59, 0u},          {"42", 59, 42u},   {"60", 59, 59u},           {"007", 23, 7u},
        {"365", 365, 365u},     {"366", 365, 365u}, {"18446744073709551617", 365, 365u},
        {"4294967295", 4294967295u, 4294967295u},   {"4294967296", 4294967295u, 4294967295u},
        {"", 59, std::nullopt}, {"+5", 59, std::nullopt}, {"-5", 59, std::nullopt},
        {"2.7", 59, std::nullopt}, {" 7", 59, std::nullopt}, {"1e2", 59, std::nullopt},
    };
    for (const TypedCase& c : cases)
        EXPECT_EQ(typed_count(c.text, c.largest), c.expected) << "'" << c.text << "'";
}

struct StepCase {
    std::uint32_t value;
    std::int64_t steps;
    std::uint32_t largest;
    std::uint32_t expected;
};

// Stepping down from 0 must not wrap the unsigned value. With 0 steps, 400 still comes back as
// 365, so the start value is limited too.
TEST(Counts, StepsStopAtBothEnds)
{
    const StepCase cases[] = {
        {5, 1, 59, 6},  {5, -1, 59, 4}, {0, -1, 59, 0},   {59, 1, 59, 59},
        {5, -100, 59, 0}, {5, 100, 59, 59}, {400, 0, 365, 365}, {0, 0, 0, 0},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(stepped_count(c.value, c.steps, c.largest), c.expected) << c.value << " + " << c.steps;
}

struct DragCase {
    std::uint32_t start;
    double points;
    std::uint32_t expected;
};

// A travel of -3.9 is -0.975 units and counts as none; rounding down would give 4 instead of 5.
// 1e300 fits no integer type, so the limit has to apply before any conversion.
TEST(Counts, ADragCountsWholeUnitsOfTravelFromItsStart)
{
    // Four points per unit, toward zero either way.
    const DragCase cases[] = {
        {5, 0, 5},   {5, 3.9, 5},   {5, 4, 6},     {5, 40, 15},  {5, -3.9, 5}, {5, -4, 4},
        {5, 1e9, 23}, {5, -1e9, 0}, {5, 1e300, 23}, {5, -1e300, 0},
    };
    for (const DragCase& c : cases)
        EXPECT_EQ(dragged_count(c.start, c.points, 4.0, 23), c.expected) << c.points;
    // NaN compares false with both limits, so limiting alone would not catch it; the start value
    // must come back.
    EXPECT_EQ(dragged_count(5, std::nan(""), 4.0, 23), 5u);
}

} // namespace
} // namespace brisvane

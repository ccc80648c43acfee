/*
 * Runs `win::quote_argument` over a table of raw arguments and compares each result with the
 * quoted form expected; a failing row does not stop the rest.
 */
#include <gtest/gtest.h>

#include "win/argument_quoting.hpp"

namespace brisvane {
namespace {

struct QuoteCase {
    const wchar_t* argument;
    const wchar_t* quoted;
};

TEST(ArgumentQuoting, FollowsTheWindowsRules)
{
    // In the last row the backslash before the quote is doubled and the quote gets one of its own,
    // making three.
    const QuoteCase cases[] = {
        {L"C:\\Program Files\\Orlamede\\Brisvane\\brisvane.exe",
         L"\"C:\\Program Files\\Orlamede\\Brisvane\\brisvane.exe\""},
        {L"D:\\Apps\\brisvane.exe", L"D:\\Apps\\brisvane.exe"},
        {L"", L"\"\""},
        {L"a\tb", L"\"a\tb\""},
        {L"C:\\Ελληνικά Кириллица\\brisvane.exe", L"\"C:\\Ελληνικά Кириллица\\brisvane.exe\""},
        // Backslashes count only before a quote.
        {L"C:\\My Folder\\", L"\"C:\\My Folder\\\\\""},
        {L"say\"hi", L"say\\\"hi"},
        {L"a b\\\"c", L"\"a b\\\\\\\"c\""},
    };
    for (const QuoteCase& c : cases)
        EXPECT_EQ(win::quote_argument(c.argument), c.quoted);
}

} // namespace
} // namespace brisvane

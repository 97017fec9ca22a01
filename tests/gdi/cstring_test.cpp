// SPDX-License-Identifier: GPL-3.0-or-later
// The text value: formatting and lengths in characters.

#include <gtest/gtest.h>

#include <string>

#include "platform/base/cstring.h"

// One Format call with a single character argument: `expected` is the UTF-8 result, and `length`
// is the count that GetLength must report in characters. In the last case "Zażółć x" is 12 bytes
// of UTF-8 but 8 characters.
struct FormatCase {
    const char* format;
    char argument;
    const char* expected;
    int length;
};

class CStringFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CStringFormatTest, FormatsAndCountsCharacters)
{
    const FormatCase& c = GetParam();
    // The starting value is not empty, so a passing case shows that Format replaces the old text
    // rather than appending to it.
    CString text("previous value");
    text.Format(c.format, c.argument);
    EXPECT_EQ(text.Utf8(), c.expected);
    EXPECT_EQ(text.GetLength(), c.length);
}

INSTANTIATE_TEST_SUITE_P(StatusTexts, CStringFormatTest,
                         ::testing::Values(FormatCase { " Auto struna %c", 'E', " Auto struna E", 14 },
                                           FormatCase { "     Struna %c", 'G', "     Struna G", 13 },
                                           FormatCase { "%c", 'A', "A", 1 },
                                           FormatCase { "Zażółć %c", 'x', "Zażółć x", 8 }));

TEST(CStringTest, FormatWithoutArgumentsReplacesTheValue)
{
    CString text("something longer than the result");
    text.Format(" Pauza");
    EXPECT_EQ(text, CString(" Pauza"));
    EXPECT_EQ(text.GetLength(), 6);
}

TEST(CStringTest, FormatHasNoLengthLimit)
{
    // The result is 5000 'x' characters, then "-", then "42", so 5000 + 1 + 2 = 5003 characters.
    const std::string long_part(5000, 'x');
    CString text;
    text.Format("%s-%d", long_part.c_str(), 42);
    EXPECT_EQ(text.Utf8(), long_part + "-42");
    EXPECT_EQ(text.GetLength(), 5003);
}

TEST(CStringTest, EmptyAndNullTexts)
{
    CString empty;
    // The cast picks the const char* constructor. A null pointer gives an empty value, and
    // converting that value to LPCTSTR yields "" rather than null.
    CString fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(fromNull.IsEmpty());
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_STREQ(static_cast<LPCTSTR>(fromNull), "");
}

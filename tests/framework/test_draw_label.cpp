// Line breaking of label texts.
#include <gtest/gtest.h>

#include "framework/draw_label.h"

namespace {

using Lines = std::vector<std::string>;

TEST(LabelLines, BreakAtTheLastBlankBeforeTheWidth) {
    struct Case {
        const char* what;
        std::string text;
        int32_t wrapWidth;  // characters: round(width / 1.3)
        Lines lines;
    } cases[] = {
        {"short text", "one two", 13, {"one two"}},
        {"at the last blank", "one two three fou", 13, {"one two", "three fou"}},
        {"a rest of exactly the width is still broken",
         "one two three four",
         13,
         {"one two", "three", "four"}},
        {"no blank: at the width", "abcdefghijklmno", 13, {"abcdefghij", "klmno"}},
        {"a blank before chr(128) stays", "pay 10 \x80 now", 13, {"pay 10 \x80", "now"}},
        {"a blank before $ stays", "costs 5 $ each", 13, {"costs 5 $", "each"}},
        {"a carriage return ends the line", "one\rtwo three", 13, {"one", "two three"}},
        {"empty", "", 13, {}},
        {"width 0 moves on by one character", "abc", 0, {"a", "b", "c"}},
        {"negative width too", "ab", -40, {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::labelLines(c.text, c.wrapWidth), c.lines) << c.what;
}

}  // namespace

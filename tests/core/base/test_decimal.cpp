#include <gtest/gtest.h>

#include "core/base/decimal.h"

TEST(Decimal, OnlyWholeNumbersWithinInt32) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"0", true, 0},          {"-12", true, -12},     {"+7", true, 7},
        {"2147483647", true, 2147483647},                {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0}, {"99999999999", false, 0}, {"", false, 0},
        {"-", false, 0},         {"1 ", false, 0},       {" 1", false, 0},
        {"1a", false, 0},        {"--1", false, 0},      {"\r\n", false, 0},
    };
    for (const Case& c : cases) {
        int32_t out = 55;
        EXPECT_EQ(decimal::parseInt32(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : 55) << c.text;
    }
}

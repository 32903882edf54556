// The women's-name list of the player-name proposal: one "NAME#" after another, no line breaks.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/programs.h"
#include "tools/namecheck/namelist.h"

namespace {

TEST(NameList, NamesStandOneAfterAnotherEachEndedByAHash) {
    const struct {
        const char* source;
        bool ok;
        const char* out;  // or the error
    } cases[] = {
        {"// note\nRuth\r\n\n  Ingrid \nB\xc3\xa4rbel\n", true, "Ruth#Ingrid#B\xe4rbel#"},
        {"Ruth", true, "Ruth#"},
        {"", true, ""},
        {"Ruth\nRUTH\n", false, "line 2: RUTH is there twice"},
        {"Ruth\nAn#ke\n", false, "line 2: \"#\" would split the name"},
        {"\xe4\xb8\xad\n", false, "line 1: a character has no Windows-1252 form"},
    };
    for (const auto& c : cases) {
        std::string out, error;
        EXPECT_EQ(namelist::build(c.source, out, &error), c.ok) << c.source;
        EXPECT_EQ(c.ok ? out : error, c.out) << c.source;
    }
}

TEST(NameList, TheShippedListIsMadeFromItsSource) {
    std::string source, shipped, built, error;
    ASSERT_TRUE(files::readText(testsupport::sourceDir() + "/tools/namecheck/names.txt", source, &error))
        << error;
    ASSERT_TRUE(files::readText(testsupport::sourceDir() + "/data/help/namecheck.txt", shipped, &error))
        << error;
    ASSERT_TRUE(namelist::build(source, built, &error)) << error;
    EXPECT_EQ(shipped, built);
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(shipped.back(), '#');  // text after the last "#" would never be compared
    EXPECT_EQ(shipped.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(shipped.find("##"), std::string::npos);
}

}  // namespace

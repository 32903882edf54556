// The sounds tool: the same effects, music and voice-code tables every time, and no table that
// the program could not read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;

std::string toolPath() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    self[n] = 0;
    return (fs::path(self).parent_path().parent_path() / "tools" / "sounds").string();
}

std::string sourceDir() {
    const char* root = std::getenv("ZZ_SOURCE_DIR");
    return root ? root : ".";
}

int runTool(const std::string& args, const std::string& log) {
    const std::string cmd = "'" + toolPath() + "' --source '" + sourceDir() + "' " + args + " > '" + log + "' 2>&1";
    return std::system(cmd.c_str());
}

TEST(SoundsTool, RemakesTheSameEffectsMusicAndTables) {
    ASSERT_TRUE(files::exists(toolPath())) << toolPath();
    testsupport::TempDir out;
    ASSERT_EQ(runTool("--no-voices --data '" + out.path() + "'", out / "log.txt"), 0);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out.path())) {
        if (!entry.is_regular_file() || entry.path().filename() == "log.txt") continue;
        const std::string rel = fs::relative(entry.path(), out.path()).string();
        files::Bytes fresh, built;
        ASSERT_TRUE(files::readFile(entry.path().string(), fresh));
        ASSERT_TRUE(files::readFile(sourceDir() + "/data/" + rel, built)) << rel << " is missing in data/";
        EXPECT_TRUE(fresh == built) << rel << " differs from the file in data/";
        ++compared;
    }
    // 23 effects, 2 pieces of music, 9 tables.
    EXPECT_EQ(compared, 34);
}

TEST(SoundsTool, RefusesACategoryOfThirteenPhrases) {
    testsupport::TempDir out;
    std::string phrases = "[27] Zu viele\n";
    for (int i = 1; i <= 13; ++i) phrases += "Satz Nummer " + std::to_string(i) + "\n";
    std::ofstream(out / "phrases.txt") << phrases;
    EXPECT_NE(runTool("--codes-only --phrases '" + (out / "phrases.txt") + "' --data '" + (out / "data") + "'",
                      out / "log.txt"),
              0);
    std::string log;
    files::readText(out / "log.txt", log);
    EXPECT_NE(log.find("category 27 has 13 phrases"), std::string::npos) << log;
    EXPECT_FALSE(files::exists(out / "data/sound/npc1/_codes.txt"));
}

TEST(SoundsTool, RefusesPhrasesATableCannotHold) {
    const char* bad[] = {"[10] x\n#Raute\n", "[10] x\nProzent % hier\n", "[10] x\nXylophon\n", "[10] x\nA\n",
                         "[44] x\nZu hoch\n", "[10] x\n{0} Keine Stimme\n",
                         "[10] x\nDas ist ein Satz, der viel zu lang ist, um in eine Tabelle zu passen, ganz sicher.\n",
                         "[10] x\nGleich.\nGleich?\n"};
    for (const char* phrases : bad) {
        testsupport::TempDir out;
        std::ofstream(out / "phrases.txt") << phrases;
        EXPECT_NE(runTool("--codes-only --phrases '" + (out / "phrases.txt") + "' --data '" + (out / "data") + "'",
                          out / "log.txt"),
                  0)
            << phrases;
    }
}

}  // namespace

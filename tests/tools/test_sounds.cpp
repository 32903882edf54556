// The sounds tool: the same effects, music and voice-code tables every time, and no table that
// the program could not read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/programs.h"
#include "support/tempdir.h"
#include "tools/sounds/sounds.h"

namespace {

namespace fs = std::filesystem;

using testsupport::sourceDir;

std::string toolPath() { return testsupport::toolPath("sounds"); }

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
        if (!entry.is_regular_file() || entry.path().filename() == "log.txt" || entry.path().filename() == ".made")
            continue;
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

// Every effect, piece of music and voice file the tool makes (the phrases and the spoken game
// texts, in every voice) is in data/.
TEST(SoundsTool, EverythingItMakesIsInTheDataFolder) {
    testsupport::TempDir out;
    ASSERT_EQ(runTool("--list --data '" + sourceDir() + "/data'", out / "list.txt"), 0);
    std::string list;
    ASSERT_TRUE(files::readText(out / "list.txt", list));
    int listed = 0;
    size_t p = 0;
    while (p < list.size()) {
        size_t end = list.find('\n', p);
        std::string file = list.substr(p, end == std::string::npos ? std::string::npos : end - p);
        p = end == std::string::npos ? list.size() : end + 1;
        if (file.empty()) continue;
        EXPECT_TRUE(fs::exists(fs::u8path(file))) << file;
        ++listed;
    }
    EXPECT_GT(listed, 700);
}

// A Schafkopf game's name is said in pieces (a suit or "Sauspiel" before its hyphen, the type after
// one, "Tout", the called suit): every voice has each piece.
TEST(SoundsTool, EveryVoiceSaysTheSchafkopfNamesPieces) {
    testsupport::TempDir out;
    ASSERT_EQ(runTool("--list --data '" + sourceDir() + "/data'", out / "list.txt"), 0);
    std::string list;
    ASSERT_TRUE(files::readText(out / "list.txt", list));
    for (int v = 1; v <= 9; ++v)
        for (const char* piece : {"Sauspiel_", "Eichel", "Gruen", "Schellen", "Eichel_", "Gruen_", "Herz_",
                                  "Schellen_", "Kreuz_", "Pik_", "Karo_", "_Solo", "_Wenz", "_Geier", "Tout", "Sie",
                                  "Bettel", "Ramsch"}) {
            const std::string file = "/npc" + std::to_string(v) + "/" + piece + ".wav\n";
            EXPECT_NE(list.find(file), std::string::npos) << file;
        }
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
    const char* bad[] = {"[10] x\n#Raute\n", "[10] x\nProzent % und % hier\n", "[14] x\n%!\n",
                         "[10] x\nXylophon\n", "[10] x\nA\n",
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

// A phrase with a place for the caller's text ("Ich sage %.") keeps the place in the table, where
// the speech puts the bid's number, and gets the voice file the speech looks for: the phrase's
// name without the mark.
TEST(SoundsTool, APhraseWithAPlaceForTheTextKeepsItAndHasItsOwnVoiceFile) {
    testsupport::TempDir out;
    std::ofstream(out / "phrases.txt") << "[14] Reizen\n{3} Ich sage %.\n{3} % halte ich.\n";
    ASSERT_EQ(runTool("--codes-only --phrases '" + (out / "phrases.txt") + "' --data '" + (out / "data") + "'",
                      out / "log.txt"),
              0);
    std::string codes;
    ASSERT_TRUE(files::readText(out / "data/sound/npc3/_codes.txt", codes));
    EXPECT_NE(codes.find("14 Reizen#Ich sage %.#% halte ich.##"), std::string::npos) << codes;
    ASSERT_EQ(runTool("--list --phrases '" + (out / "phrases.txt") + "' --data '" + (out / "data") + "'",
                      out / "list.txt"),
              0);
    std::string list;
    ASSERT_TRUE(files::readText(out / "list.txt", list));
    EXPECT_NE(list.find("sound/npc3/Ich_sage__.wav\n"), std::string::npos);
    EXPECT_NE(list.find("sound/npc3/_halte_ich_.wav\n"), std::string::npos);
    // The bid values are spoken texts of their own, in every voice.
    EXPECT_NE(list.find("sound/npc3/18.wav\n"), std::string::npos);
    EXPECT_NE(list.find("sound/npc9/216.wav\n"), std::string::npos);
}

// The commands run without a shell: each one's own exit status decides, a program that cannot be
// started fails the run, and the first failure is the one named.
TEST(SoundsTool, ARunFailsWithTheFirstCommandThatFailsOrCannotStart) {
    struct Case {
        std::vector<std::vector<std::string>> commands;
        bool succeeds;
        std::string named;
    };
    const Case cases[] = {
        {{{"true"}, {"sh", "-c", "echo a line for the log >&2; echo; exit 0"}}, true, ""},
        {{{"true"}, {"sh", "-c", "exit 3"}}, false, "'sh' '-c' 'exit 3'"},
        {{{"zz-no-such-program", "x"}}, false, "'zz-no-such-program' 'x'"},
        {{}, true, ""},
    };
    for (const Case& c : cases) {
        std::string firstError;
        EXPECT_EQ(sounds::runAll(c.commands, 2, firstError), c.succeeds) << c.named;
        EXPECT_EQ(firstError, c.named);
    }
}

}  // namespace

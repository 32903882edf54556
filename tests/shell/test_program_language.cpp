// The real program under an X server in the user's language: without a "language" value in the
// key file the locale chooses German or English; with one, the key file wins.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "support/tempdir.h"

#include "program_driver.h"

namespace {

using namespace programtest;

// The captions of the main menu in the dialog states the program writes at its end.
bool statesHold(const std::string& settings, const std::string& caption) {
    for (const std::string& name : files::listDir(settings)) {
        if (name.rfind("di_", 0) != 0) continue;
        std::string text;
        if (files::readText(settings + "/" + name, text) && text.find("|" + caption + "|") != std::string::npos)
            return true;
    }
    return false;
}

TEST(Program, TheLanguageFollowsTheLocaleUnlessTheKeyFileChoosesOne) {
    // A display of its own: the pictures are of the screen's corner and the clicks go to whatever
    // lies there, which on a shared display may be another test's window.
    Display display{true};
    ASSERT_FALSE(display.name().empty()) << "no X server";
    struct Case {
        const char* name;
        const char* lang;
        const char* keyFile;  // the "language" value; nullptr: no key file
        const char* menuEntry;
        const char* otherEntry;
    } cases[] = {
        {"locale-english", "en_US.UTF-8", nullptr, "Info and Help", "Info und Hilfe"},
        {"locale-german", "de_DE.UTF-8", nullptr, "Info und Hilfe", "Info and Help"},
        {"key-file-german", "en_US.UTF-8", "de", "Info und Hilfe", "Info and Help"},
        {"key-file-english", "de_DE.UTF-8", "en", "Info and Help", "Info und Hilfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir home;
        std::string settings;
        ASSERT_TRUE(seedSettings(home, settings));
        if (c.keyFile) {
            ASSERT_TRUE(files::writeTextAtomic(
                settings + "/registry.txt",
                std::string("[HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161]\r\nlanguage=") + c.keyFile +
                    "\r\n"));
        }
        const std::string shot = home / "loading.ppm";
        Program program(display.name(), home.path(), shot, home / "run.log", c.lang);
        ASSERT_TRUE(waitFor([&] { return files::exists(shot) || !program.running(); }, 90)) << "no loading screen";
        // The main menu on the screen (its tiles' white card pictures), kept as a picture.
        Picture pic;
        EXPECT_TRUE(reachZibZibMainMenu(display.name(), home.path(), std::string("language-") + c.name, pic, 120))
            << "no main menu";
        program.terminate();
        ASSERT_TRUE(program.waitExit(60));
        std::string log;
        files::readText(home / "run.log", log);
        EXPECT_EQ(program.code(), 0) << log;
        EXPECT_TRUE(statesHold(settings, c.menuEntry)) << c.menuEntry;
        EXPECT_FALSE(statesHold(settings, c.otherEntry)) << c.otherEntry;
    }
}

}  // namespace

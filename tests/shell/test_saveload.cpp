// The save and load screens over the whole headless shell: which saved games the lists show, the
// buttons following the chosen or typed name, a Zib-Zib game saved, ended, loaded from the
// new-game menu and deleted, refused names and failed saves and loads, and the test save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/cardailist.h"
#include "menu_fixture.h"
#include "shell/Unit1.h"
#include "shell/mainstep.h"
#include "shell/saveload.h"

namespace {

using menutest::ShellTest;

constexpr int32_t kLoadEntry = 7;  // "Spiel laden" of the new-game menu

std::string saves() {
    return tableview::getSaveFolder();
}

void touch(const std::string& path, const std::string& text = "x") {
    ASSERT_TRUE(files::writeTextAtomic(path, text)) << path;
}

class SaveLoadTest : public ShellTest {
protected:
    const catalog::FileElements& save = catalog::speichern;
    const catalog::FileElements& load = catalog::laden;

    // The program's texts, so the boxes say what the user reads.
    void SetUp() override {
        ShellTest::SetUp();
        const std::string local = dir / "data/local";
        std::filesystem::create_directory_symlink(testsupport::sourceDir() + "/data/local", local);
        app->localizefrags();
        app->localizemess();
    }

    std::vector<std::string> listed(int32_t d, int32_t list) {
        std::vector<std::string> names;
        const int32_t n = app->element(d, list)->Stringscount;
        for (int32_t i = 1; i <= n; ++i)
            names.push_back(app->getListEntry(d, list, i));
        return names;
    }
    // The list's row as a click chooses it.
    void chooseRow(int32_t d, int32_t list, int32_t row) {
        TOZKElement* el = app->element(d, list);
        el->pointer = static_cast<int16_t>(5 + (row - 1) * el->rowHeight);
        app->activateElement(d, list);
        saveload::onSaveLoad(*app, d, list);
    }
    void typeName(const std::string& name) {
        app->setCaption(catalog::di_speichern, save.nameEdit, name, 0);
        saveload::slrefresh(*app);
    }
    // A quick-start Zib-Zib game of four, dealt.
    void startDealtGame() {
        Unit1::registerFrameworkServices(*app);
        app->framesPerSecond = 60;
        menus::onMainMenu(*app, catalog::mainMenuTiles[1]);
        const menus::QuickStartElements q = menus::quickStartElements(*app);
        choose(catalog::di_neuesspiel2, q.modeList, 3);
        menus::onQuickStart(*app, q.start);
        ASSERT_EQ(gameMode, 1);
        for (int32_t frame = 0; frame < 6000 && (spieler[1].count == 0 || glu::moveQueueCount != 0);
             ++frame) {
            clock.advance(16);
            mainstep::main(*app, false);
        }
        Unit1::unregisterFrameworkServices();
        ASSERT_GT(spieler[1].count, 0);
    }
    // Every pile's cards by rank and suit, to compare tables.
    static std::vector<int32_t> table() {
        std::vector<int32_t> t;
        for (int32_t p = 1; p <= kPileCount; ++p) {
            t.push_back(-p);
            for (int32_t i = 1; i <= spieler[p].count; ++i)
                t.push_back(spieler[p].k[i].rank * 10 + spieler[p].k[i].suit);
        }
        return t;
    }
};

TEST_F(SaveLoadTest, TheListsShowTheRunningGamesSavesInNameOrder) {
    ASSERT_EQ(cg.gameType, gtZibZib);
    // Nothing saved: an empty list, and nothing to load or delete. The menu between games leads
    // there too.
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_gamemenu, 4));
    EXPECT_TRUE(shown(catalog::di_laden));
    EXPECT_TRUE(listed(catalog::di_laden, load.list).empty());
    EXPECT_FALSE(enabled(catalog::di_laden, load.ok));
    EXPECT_FALSE(enabled(catalog::di_laden, load.remove));

    for (const char* file : {"beta.zib", "Alpha.zib", "autosave.zib", "AutoSave.ZIB", "autosave2.zib",
                             "gamma.ska", "delta._zib", "delta.xzib", ".zib", "  .zib", "epsilon.ZIB"})
        touch(saves() + "/" + file);
    const std::vector<std::string> expected = {"Alpha", "autosave2", "beta", "epsilon"};
    EXPECT_EQ(saveload::savedGames(saves(), "zib"), expected);
    saveload::showladen(*app, true);
    EXPECT_EQ(listed(catalog::di_laden, load.list), expected);
    saveload::showspeichern(*app, true);
    EXPECT_EQ(listed(catalog::di_speichern, save.list), expected);

    // Another game lists its own code only.
    cg.gameType = gtSkat;
    EXPECT_EQ(saveload::savedGames(saves(), gameCodes[gtSkat].str()), std::vector<std::string>{"gamma"});
}

TEST_F(SaveLoadTest, WithoutTheSaveFolderTheLoadListReadsTheBaseFoldersSaveFolder) {
    files::makeDirs(dir / "save");
    touch(dir / "save/old.zib");
    EXPECT_EQ(saveload::listFolder(*app, true), saves());
    std::filesystem::remove_all(saves());
    EXPECT_EQ(saveload::listFolder(*app, true), dir / "save");
    EXPECT_EQ(saveload::listFolder(*app, false), saves());
    saveload::showladen(*app, false);
    EXPECT_EQ(listed(catalog::di_laden, load.list), std::vector<std::string>{"old"});
    chooseRow(catalog::di_laden, load.list, 1);
    EXPECT_TRUE(enabled(catalog::di_laden, load.ok));
}

TEST_F(SaveLoadTest, TheButtonsFollowTheChosenAndTheTypedName) {
    touch(saves() + "/Partie.zib");
    touch(saves() + "/Runde.zib");
    saveload::showspeichern(*app, false);
    ASSERT_TRUE(shown(catalog::di_speichern));
    struct Case {
        const char* typed;
        bool exists;
    } cases[] = {{"Partie", true}, {"Partiex", false},  {"Parti", false}, {"Runde", true},
                 {"", false},      {"../Runde", false}, {"partie", false}};
    for (const Case& c : cases) {
        typeName(c.typed);
        EXPECT_EQ(enabled(catalog::di_speichern, save.remove), c.exists) << c.typed;
        EXPECT_TRUE(enabled(catalog::di_speichern, save.ok)) << "OK stays as it is";
    }
    // A chosen entry becomes the typed name.
    chooseRow(catalog::di_speichern, save.list, 2);
    EXPECT_EQ(caption(catalog::di_speichern, save.nameEdit), "Runde");
    EXPECT_EQ(app->getTopIndex(catalog::di_speichern, save.nameEdit), 0);
    EXPECT_TRUE(enabled(catalog::di_speichern, save.remove));

    saveload::onSaveLoad(*app, catalog::di_speichern, save.back);
    saveload::showladen(*app, false);
    EXPECT_FALSE(enabled(catalog::di_laden, load.ok)) << "the list opens with nothing chosen";
    chooseRow(catalog::di_laden, load.list, 1);
    EXPECT_EQ(caption(catalog::di_laden, load.list), "Partie");
    EXPECT_TRUE(enabled(catalog::di_laden, load.ok));
    EXPECT_TRUE(enabled(catalog::di_laden, load.remove));
}

// The whole way: a dealt game saved under a name, the match ended, the game loaded from the
// new-game menu onto the same table, then deleted from the list.
TEST_F(SaveLoadTest, AGameIsSavedLoadedFromTheMenuAndDeleted) {
    startDealtGame();
    const std::vector<int32_t> before = table();
    const int32_t seats = cg.playerCount;

    // The corner bar's save: the game halts behind the dialog.
    cg.setGameMode(2);
    saveload::showspeichern(*app, false);
    typeName("Partie");
    EXPECT_FALSE(enabled(catalog::di_speichern, save.remove));
    saveload::onSaveLoad(*app, catalog::di_speichern, save.ok);
    ASSERT_EQ(boxes->count(), 1u) << "the confirmation";
    EXPECT_NE(boxes->texts()[0].find("Partie"), std::string::npos);
    EXPECT_TRUE(files::exists(saves() + "/Partie.zib"));
    EXPECT_TRUE(files::exists(saves() + "/Partie._zib"));
    // Saved, the dialog leaves the table and the game runs on.
    EXPECT_FALSE(shown(catalog::di_speichern));
    EXPECT_EQ(gameMode, 1) << "the game runs on";
    // Opened again, the list holds the save.
    cg.setGameMode(2);
    saveload::showspeichern(*app, false);
    EXPECT_EQ(listed(catalog::di_speichern, save.list), std::vector<std::string>{"Partie"});
    typeName("Partie");
    EXPECT_TRUE(enabled(catalog::di_speichern, save.remove));
    // Not replaced: the dialog stays for another name.
    boxes->clear();
    boxes->script({msgbox::kNo});
    saveload::onSaveLoad(*app, catalog::di_speichern, save.ok);
    EXPECT_EQ(boxes->count(), 1u) << "the question";
    EXPECT_TRUE(shown(catalog::di_speichern));
    saveload::onSaveLoad(*app, catalog::di_speichern, save.back);
    EXPECT_FALSE(shown(catalog::di_speichern));
    EXPECT_EQ(gameMode, 1);

    // The match ends; the menu leads to the load dialog.
    menus::endGame(*app);
    ASSERT_EQ(gameMode, 0);
    for (int32_t p = 1; p <= kPileCount; ++p)
        spieler[p] = TSpieler();
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(enabled(catalog::di_neuesspiel, kLoadEntry));
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, kLoadEntry));
    ASSERT_TRUE(shown(catalog::di_laden));
    ASSERT_EQ(listed(catalog::di_laden, load.list), std::vector<std::string>{"Partie"});
    chooseRow(catalog::di_laden, load.list, 1);
    boxes->clear();
    saveload::onSaveLoad(*app, catalog::di_laden, load.ok);
    EXPECT_EQ(boxes->count(), 0u) << (boxes->count() ? boxes->texts()[0] : "");
    EXPECT_EQ(gameMode, 1);
    EXPECT_EQ(cg.playerCount, seats);
    EXPECT_EQ(table(), before) << "the same table";
    for (int32_t d : {catalog::di_laden, catalog::di_neuesspiel, catalog::di_hauptmenue})
        EXPECT_FALSE(shown(d)) << "nothing covers the table: " << d;

    // Deleting: a No keeps it, a Yes deletes every file and the list follows.
    saveload::showspeichern(*app, false);
    typeName("Partie");
    boxes->clear();
    boxes->script({msgbox::kNo});
    saveload::onSaveLoad(*app, catalog::di_speichern, save.remove);
    EXPECT_EQ(boxes->count(), 1u);
    EXPECT_TRUE(files::exists(saves() + "/Partie.zib"));
    boxes->clear();
    boxes->script({msgbox::kYes});
    saveload::onSaveLoad(*app, catalog::di_speichern, save.remove);
    ASSERT_EQ(boxes->count(), 2u) << "the question, then the confirmation";
    EXPECT_EQ(boxes->shown()[0].kind, msgbox::kKindYesNo);
    EXPECT_NE(boxes->texts()[0].find("\"Partie\" "), std::string::npos) << boxes->texts()[0];
    EXPECT_NE(boxes->texts()[1].find("\"Partie\" "), std::string::npos) << boxes->texts()[1];
    EXPECT_TRUE(saveload::savedGames(saves(), "zib").empty());
    EXPECT_FALSE(files::exists(saves() + "/Partie._zib"));
    EXPECT_TRUE(listed(catalog::di_speichern, save.list).empty());
    EXPECT_FALSE(enabled(catalog::di_speichern, save.remove));
}

TEST_F(SaveLoadTest, DeletingCountsWhatWasThere) {
    struct Case {
        std::vector<const char*> present;
        bool deleted;
    } cases[] = {
        {{"g.zib", "g._zib", "g.xzib"}, true},
        {{"g.zib", "g._zib"}, true},  // no computer player's state
        {{"g._zib"}, true},           // a companion alone still goes
        {{}, false},
    };
    for (const Case& c : cases) {
        for (const char* f : c.present)
            touch(saves() + "/" + f);
        EXPECT_EQ(saveload::deletegame(*app, "g"), c.deleted) << c.present.size();
        EXPECT_TRUE(files::listDir(saves()).empty());
    }
    // A name that is no plain file name deletes nothing outside the folder.
    touch(dir / "share/ZibZibDemo/x.zib");
    EXPECT_FALSE(saveload::deletegame(*app, "../x"));
    EXPECT_TRUE(files::exists(dir / "share/ZibZibDemo/x.zib"));

    // Asked to delete a save that is not there: the question, no confirmation, the list as it was.
    touch(saves() + "/keep.zib");
    saveload::showspeichern(*app, false);
    typeName("gone");
    boxes->script({msgbox::kYes});
    saveload::onSaveLoad(*app, catalog::di_speichern, save.remove);
    EXPECT_EQ(boxes->count(), 1u);
    EXPECT_EQ(listed(catalog::di_speichern, save.list), std::vector<std::string>{"keep"});
}

TEST_F(SaveLoadTest, AnEmptyOrBlankNameIsRefusedWithAMessage) {
    startDealtGame();
    saveload::showspeichern(*app, false);
    for (const char* name : {"", " ", "    "}) {
        boxes->clear();
        typeName(name);
        saveload::onSaveLoad(*app, catalog::di_speichern, save.ok);
        ASSERT_EQ(boxes->count(), 1u) << '"' << name << '"';
        EXPECT_EQ(boxes->texts()[0], app->getFragment("f_spielname_fehlt"));
        EXPECT_FALSE(boxes->texts()[0].empty());
        EXPECT_TRUE(files::listDir(saves()).empty()) << '"' << name << '"';
        EXPECT_TRUE(shown(catalog::di_speichern));
    }
}

TEST_F(SaveLoadTest, AFailedSaveSaysSoAndKeepsThePreviousSave) {
    startDealtGame();
    saveload::showspeichern(*app, false);
    typeName("Partie");
    saveload::onSaveLoad(*app, catalog::di_speichern, save.ok);
    files::Bytes kept;
    ASSERT_TRUE(files::readFile(saves() + "/Partie.zib", kept));
    ASSERT_FALSE(shown(catalog::di_speichern)) << "saved, it closed";
    saveload::showspeichern(*app, false);
    typeName("Partie");
    cg.gs.gamesPlayed += 3;
    files::setFaultHook([](const std::string& stage, const std::string&) { return stage == "rename"; });
    boxes->clear();
    boxes->script({msgbox::kYes});  // replace it
    saveload::onSaveLoad(*app, catalog::di_speichern, save.ok);
    files::setFaultHook(nullptr);
    ASSERT_EQ(boxes->count(), 2u) << "the question, then why it failed";
    EXPECT_NE(boxes->texts()[1].find("Partie"), std::string::npos) << boxes->texts()[1];
    files::Bytes now;
    ASSERT_TRUE(files::readFile(saves() + "/Partie.zib", now));
    EXPECT_TRUE(now == kept);
    EXPECT_EQ(listed(catalog::di_speichern, save.list), std::vector<std::string>{"Partie"});
    EXPECT_TRUE(shown(catalog::di_speichern));
}

TEST_F(SaveLoadTest, AFailedLoadSaysSoAndLeavesTheMenuAsItWas) {
    touch(saves() + "/broken.zib", "not a saved game");
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    menus::onMenuDialog(*app, catalog::di_neuesspiel, kLoadEntry);
    chooseRow(catalog::di_laden, load.list, 1);
    ASSERT_TRUE(enabled(catalog::di_laden, load.ok));
    const int32_t seats = cg.playerCount;
    saveload::onSaveLoad(*app, catalog::di_laden, load.ok);
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_NE(boxes->texts()[0].find("broken"), std::string::npos) << boxes->texts()[0];
    EXPECT_EQ(gameMode, 0);
    EXPECT_EQ(cg.playerCount, seats);
    EXPECT_EQ(cardailist::count(), 0);
    EXPECT_TRUE(shown(catalog::di_laden));
    EXPECT_TRUE(shown(catalog::di_hauptmenue));
}

// The developer's test save: the automatic save of the seat two turns back becomes the test
// save, and the running game is saved as the current seat's.
TEST_F(SaveLoadTest, TheTestSaveTakesTheSaveOfTwoTurnsBack) {
    startDealtGame();
    const std::string folder = dir / "save";
    ::playerCount = 4;
    struct Case {
        int32_t current, older;
    } cases[] = {{3, 1}, {4, 2}, {2, 4}, {1, 4}, {7, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        files::makeDirs(folder);
        for (int32_t seat = 1; seat <= 4; ++seat) {
            touch(folder + "/autosave" + std::to_string(seat) + ".zib", "seat " + std::to_string(seat));
            touch(folder + "/autosave" + std::to_string(seat) + "._zib", "panel " + std::to_string(seat));
        }
        cg.gs.akspieler = c.current;
        boxes->clear();
        saveload::dotestsave(*app, true);
        std::string test;
        ASSERT_TRUE(files::readText(folder + "/test.zib", test));
        EXPECT_EQ(test, "seat " + std::to_string(c.older));
        ASSERT_TRUE(files::readText(folder + "/test._zib", test));
        EXPECT_EQ(test, "panel " + std::to_string(c.older));
        EXPECT_GT(files::fileSize(folder + "/autosave" + std::to_string(c.current) + ".zib"), 100);
        ASSERT_EQ(boxes->count(), 1u);
        EXPECT_EQ(boxes->texts()[0], "Spiel gespeichert in " + folder + "/test.zib");
        std::filesystem::remove_all(folder);
    }
}

}  // namespace

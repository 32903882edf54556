// Saving and loading through the controller: the files and where they go, the order a load
// puts the game back in, refusals that change nothing, failures that keep the previous save,
// the questions asked, the names a user may type and the ticks moved to this run's clock.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>

#include "controller/cardailist.h"
#include "controller/results/resultseam.h"
#include "controller/save/saveareas.h"
#include "controller/save/savegame.h"
#include "controller/save/saverecord.h"
#include "controller/save/saveseam.h"
#include "controller/save/statecheck.h"
#include "controller_fixture.h"
#include "core/table/tableview.h"
#include "core/table/tableview_labels.h"
#include "framework/dialogrecord.h"
#include "games/casino/pokerchips_table.h"
#include "games/drawdiscard/zibzib_save.h"
#include "platform/files.h"
#include "support/running_game.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

// The first offset where two images differ, or -1.
long firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// A card-AI object that keeps one line of memory in its state file.
struct AIScript {
    bool saveSucceeds = true;
    std::string loaded;
};
AIScript aiScript;

class MemoryAI : public TAbstractCardAIImpl {
public:
    MemoryAI() : TAbstractCardAIImpl("memory", gameid::kZibZib) {}
    void cleanUp() override {}
    bool saveState(const std::string& fileName) override {
        if (!aiScript.saveSucceeds) return false;
        const std::string text = "memory";
        return files::writeFileAtomic(fileName, files::Bytes(text.begin(), text.end()));
    }
    bool loadState(const std::string& fileName) override {
        std::string text;
        if (!files::readText(fileName, text) || text != "memory") return false;
        aiScript.loaded = text;
        return true;
    }
};

class SaveGameTest : public ctltest::ControllerTest {
public:
    void SetUp() override {
        ControllerTest::SetUp();
        env.set("XDG_DATA_HOME", home.path());
        folder = tableview::getSaveFolder();
        ASSERT_TRUE(files::makeDirs(folder));
        aiScript = AIScript();
        zibzib::registerSaveArea();
        // The tables here are a few marked cards, no deal of the game: the checks of a game's
        // state have tests of their own (test_save_flips.cpp).
        statecheck::registerValidate(saveareas::kZibZibArea, nullptr);
        // A load makes the loaded game's object as a new game does, and tries the state on it.
        testsupport::setRole(gameid::kZibZib, &gameentry::Roles::createCardAI,
                             []() -> ICardAI* { return new MemoryAI(); });
        cg.gameType = gameid::kZibZib;
        setState(1);
    }
    void TearDown() override {
        files::setFaultHook(nullptr);
        cardailist::releaseAll();
        saveareas::unregisterAll();
        ControllerTest::TearDown();
    }

    // A recognisable game: `mark` goes into the counters, the names and seat 1's hand. It is
    // a table Zib-Zib can reach (its play phase, each card once), or a load would refuse it.
    void setState(int32_t mark) {
        cg.playerCount = 3;
        ::playerCount = 3;
        cg.gs.phase = 4;
        cg.gs.gamesPlayed = mark;
        cg.gs.akspieler = 2;
        cg.gs.bl.choiceCount = 2;
        cg.gs.bl.choiceTexts[1].set("Ziehen");
        for (int s = 1; s <= 3; ++s) {
            cg.gs.zibzib.seatNames[s].set("Seat" + std::to_string(s) + "-" + std::to_string(mark));
            cg.gs.seatTexts[s].name = ShortStr<255>();
            cg.gs.seatTexts[s].name.set(cg.gs.zibzib.seatNames[s].str());
            cg.avatars[s] = s + mark % 3;
            cg.playerNames[s] = cg.gs.zibzib.seatNames[s];
        }
        spieler[1].count = mark % 5 + 1;
        for (int i = 1; i <= spieler[1].count; ++i)
            spieler[1].k[i].setCode(TCardCode::fromRaw(0x0101 + i));
    }
    std::vector<uint8_t> snapshot(bool withPanel = true) const {
        std::vector<uint8_t> out;
        uint8_t chips[256] = {};
        saverecord::Head head = saverecord::headOf(cg);
        for (int s = 1; s <= 20; ++s)
            central::seatCardsToCards(head.seats[s], spieler[s]);
        // The tick fields a load moves to this run's clock are left out.
        auto gs = std::make_unique<TGameState>(cg.gs);
        gs->lastStepTick = 0;
        for (auto& b : gs->bl.bubbles)
            b.startTick = 0;
        saverecord::encode(head, *gs, chips, out, nullptr);
        if (withPanel) {
            std::vector<uint8_t> panel = dialogrecord::encode(app->diags.dialogs[tablepanels::di_ipanel]);
            out.insert(out.end(), panel.begin(), panel.end());
        }
        for (int s = 1; s <= 6; ++s) {
            const std::string n = cg.playerNames[s].str();
            out.insert(out.end(), n.begin(), n.end());
            out.push_back(static_cast<uint8_t>(cg.avatars[s]));
        }
        return out;
    }
    std::string path(const std::string& name) const { return folder + "/" + name; }
    void poke(const std::string& name, size_t offset, uint8_t value) {
        files::Bytes d;
        ASSERT_TRUE(files::readFile(path(name), d));
        ASSERT_LT(offset, d.size());
        d[offset] = value;
        ASSERT_TRUE(files::writeFileAtomic(path(name), d));
    }
    std::vector<std::string> folderFiles() const { return files::listDir(folder); }

    testsupport::TempDir home;
    std::string folder;
    testsupport::ScopedEnv env;
};

TEST_F(SaveGameTest, WritesTheRecordAndItsCompanionsIntoTheSaveFolder) {
    cardailist::add(std::make_unique<MemoryAI>());
    EXPECT_FALSE(cg.saveGame("elsewhere/sub\\game", "game", true));
    EXPECT_EQ(folderFiles(), (std::vector<std::string>{"game._zib", "game.xzib", "game.zib"}));
    EXPECT_EQ(files::fileSize(path("game.zib")), 238832);
    EXPECT_EQ(files::fileSize(path("game._zib")), 52664);
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(SaveGameTest, LoadPutsTheSavedGameBack) {
    cardailist::add(std::make_unique<MemoryAI>());
    ASSERT_FALSE(cg.saveGame("game", "game", true));
    const std::vector<uint8_t> saved = snapshot();
    setState(2);
    cg.gs.tutorialActive = 1;  // the running tutorial flag is kept, whatever the file holds
    // The game that ran before announced a special card.
    tableview::globalBubble.state = tableview::kBubbleShown;
    tableview::globalBubble.kind = tableview::kBubbleAnnouncement;
    tableview::globalBubble.text = "Richtungswechsel!";
    ASSERT_TRUE(cg.loadGame("game"));
    EXPECT_EQ(tableview::bubbleText(), "") << "the announcement goes with the game it belonged to";
    EXPECT_EQ(aiScript.loaded, "memory");
    EXPECT_EQ(cg.gs.tutorialActive, 1);
    cg.gs.tutorialActive = 0;
    EXPECT_EQ(firstDifference(snapshot(), saved), -1);
    EXPECT_EQ(cg.playerNames[2].str(), "Seat2-1");
    EXPECT_EQ(cg.avatars[1], 2);
    EXPECT_EQ(spielerView[1].count, 2);
    EXPECT_EQ(::playerCount, 3);
}

TEST_F(SaveGameTest, StoredTicksAreMovedToThisRunsClock) {
    cg.gs.lastStepTick = 100;
    cg.gs.bl.bubbles[2].startTick = 150;
    cg.gs.bl.bubbles[2].duration = 3000;
    ASSERT_FALSE(cg.saveGame("game", "game", true));
    clock.set(777777);
    ASSERT_TRUE(cg.loadGame("game"));
    EXPECT_EQ(cg.gs.lastStepTick, 777777u);
    EXPECT_EQ(cg.gs.bl.bubbles[2].startTick, 777777u);
    EXPECT_EQ(cg.gs.bl.bubbles[2].duration, 3000);
    EXPECT_EQ(cg.gs.bl.bubbles[3].startTick, 0u);
}

// Every way a file can be bad: refused with a message in the program's language that says why in
// the player's words (and names no folder), and the running game stays as it was.
TEST_F(SaveGameTest, ABadFileIsRefusedAndChangesNothing) {
    const size_t S = saverecord::kStateOffset;
    const size_t zib = S + saveareas::entry(saveareas::kZibZibArea).offset;
    struct Case {
        const char* what;
        std::function<void(SaveGameTest&)> damage;
        const char* why;
    } cases[] = {
        {"record missing", [](SaveGameTest& t) { files::removeFile(t.path("game.zib")); }, "Die Datei fehlt."},
        {"record truncated",
         [](SaveGameTest& t) {
             files::Bytes d;
             files::readFile(t.path("game.zib"), d);
             ASSERT_FALSE(d.empty());
             d.pop_back();
             files::writeFileAtomic(t.path("game.zib"), d);
         },
         "Die Datei ist beschädigt."},
        {"record longer",
         [](SaveGameTest& t) {
             files::Bytes d;
             files::readFile(t.path("game.zib"), d);
             d.push_back(0);
             files::writeFileAtomic(t.path("game.zib"), d);
         },
         "Die Datei ist beschädigt."},
        {"another game's record", [](SaveGameTest& t) { t.poke("game.zib", 0, gameid::kSkat); },
         "Der Spielstand gehört zu einem anderen Spiel."},
        {"phase out of range", [S](SaveGameTest& t) { t.poke("game.zib", S + 46108, 200); }, "Die Datei ist beschädigt."},
        {"name length past its field", [S](SaveGameTest& t) { t.poke("game.zib", S + 50152, 250); }, "Die Datei ist beschädigt."},
        {"Zib-Zib wish out of range", [zib](SaveGameTest& t) { t.poke("game.zib", zib, 9); }, "Die Datei ist beschädigt."},
        {"panel record missing", [](SaveGameTest& t) { files::removeFile(t.path("game._zib")); },
         "Die Datei \"game._zib\", die zu ihm gehört, fehlt."},
        {"panel record damaged",
         [](SaveGameTest& t) {
             // the element count
             t.poke("game._zib", dialogrecord::kDialogBytes - 152, 0xFF);
             t.poke("game._zib", dialogrecord::kDialogBytes - 151, 0x7F);
         },
         "Die Datei \"game._zib\", die zu ihm gehört, ist beschädigt."},
        {"panel record truncated",
         [](SaveGameTest& t) { files::writeFileAtomic(t.path("game._zib"), files::Bytes(100, 0)); },
         "Die Datei \"game._zib\", die zu ihm gehört, ist beschädigt."},
        {"card-AI state damaged",
         [](SaveGameTest& t) { files::writeFileAtomic(t.path("game.xzib"), files::Bytes(3, 'x')); },
         "Die Datei \"game.xzib\", die zu ihm gehört, ist beschädigt."},
        // The bank's count of 4s: -1, and 337, one past its last slot.
        {"chip count below zero",
         [](SaveGameTest& t) {
             t.poke("game.zib", saverecord::kChipOffset + 6 * 16 + 2, 0xFF);
             t.poke("game.zib", saverecord::kChipOffset + 6 * 16 + 3, 0xFF);
         },
         "Die Datei ist beschädigt."},
        {"chip count past the stack",
         [](SaveGameTest& t) {
             t.poke("game.zib", saverecord::kChipOffset + 6 * 16 + 2, 337 & 0xFF);
             t.poke("game.zib", saverecord::kChipOffset + 6 * 16 + 3, 337 >> 8);
         },
         "Die Datei ist beschädigt."},
    };
    // The chip table checks the counts (the game saved here holds none).
    const saveseam::Services savedSeam = saveseam::services();
    saveseam::Services withChips = savedSeam;
    withChips.checkChipCounts = [](const uint8_t (&counts)[256], std::string* why) {
        return pokerchips::checkChipCounts(counts, why);
    };
    saveseam::setServices(withChips);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cardailist::releaseAll();
        cardailist::add(std::make_unique<MemoryAI>());
        setState(1);
        ASSERT_FALSE(cg.saveGame("game", "game", true));
        setState(2);
        app->diags.dialogs[tablepanels::di_ipanel].elements[3].x = 123;  // the live panel differs
        const std::vector<uint8_t> before = snapshot();
        c.damage(*this);
        boxes->clear();
        EXPECT_FALSE(cg.loadGame("game"));
        EXPECT_EQ(firstDifference(snapshot(), before), -1);
        ASSERT_EQ(boxes->count(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, std::string("Der Spielstand \"game\" kann nicht geladen werden. ") + c.why);
    }
    saveseam::setServices(savedSeam);
}

// A failure at any stage of writing keeps the previous save whole and loadable.
TEST_F(SaveGameTest, AFailedSaveKeepsThePreviousSave) {
    struct Case {
        const char* stage;
        const char* file;  // "" for the card-AI state
    } cases[] = {{"temp", "game.zib"},
                 {"temp", "game._zib"},
                 {"rename", "game.zib"},
                 {"rename", "game._zib"},
                 {"rename", "game.xzib"},
                 {"ai", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " " + c.file);
        cardailist::releaseAll();
        cardailist::add(std::make_unique<MemoryAI>());
        setState(1);
        ASSERT_FALSE(cg.saveGame("game", "game", true));
        // The panel is left out: the load lays the decision bar out over it.
        const std::vector<uint8_t> first = snapshot(false);
        setState(2);
        const std::string target = path(c.file);
        aiScript.saveSucceeds = std::string(c.stage) != "ai";
        files::setFaultHook(
            [&](const std::string& stage, const std::string& p) { return stage == c.stage && p == target; });
        EXPECT_TRUE(cg.saveGame("game", "game", true));
        files::setFaultHook(nullptr);
        aiScript.saveSucceeds = true;
        EXPECT_EQ(folderFiles(), (std::vector<std::string>{"game._zib", "game.xzib", "game.zib"}));
        setState(3);
        ASSERT_TRUE(cg.loadGame("game"));
        EXPECT_EQ(cg.gs.gamesPlayed, 1);
        if (std::string(c.stage) != "rename" || std::string(c.file) != "game.zib") {
            EXPECT_EQ(firstDifference(snapshot(false), first), -1);
        }
    }
}

TEST_F(SaveGameTest, ReplacingASaveAsksFirstAndConfirms) {
    ASSERT_FALSE(cg.saveGame("game", "My game", true));
    setState(2);
    boxes->script({msgbox::kNo});
    EXPECT_FALSE(cg.saveGame("game", "My game", false));
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->shown()[0].kind, msgbox::kKindYesNo);
    EXPECT_NE(boxes->shown()[0].text.find("My game"), std::string::npos);
    setState(3);
    ASSERT_TRUE(cg.loadGame("game"));
    EXPECT_EQ(cg.gs.gamesPlayed, 1);  // declined: the old save stays

    setState(2);
    boxes->clear();
    boxes->script({msgbox::kYes});
    EXPECT_FALSE(cg.saveGame("game", "My game", false));
    ASSERT_EQ(boxes->count(), 2u);  // the question, then the confirmation
    EXPECT_EQ(boxes->shown()[1].kind, msgbox::kKindOk);
    EXPECT_NE(boxes->shown()[1].text.find("My game"), std::string::npos);
    ASSERT_TRUE(cg.loadGame("game"));
    EXPECT_EQ(cg.gs.gamesPlayed, 2);
}

TEST_F(SaveGameTest, TypedNamesStayInsideTheSaveFolder) {
    for (const char* bad : {"", " ", "   ", ".", "..", "dir/", "dir\\", "a/..", "dir/ "}) {
        SCOPED_TRACE(bad);
        boxes->clear();
        EXPECT_TRUE(cg.saveGame(bad, bad, false));
        ASSERT_EQ(boxes->count(), 1u);
        EXPECT_NE(boxes->shown()[0].text.find(" gespeichert werden. Das ist kein Name für einen Spielstand."),
                  std::string::npos)
            << boxes->shown()[0].text;
        EXPECT_FALSE(cg.loadGame(bad));
    }
    EXPECT_TRUE(folderFiles().empty());
    EXPECT_FALSE(files::exists(home.path() + "/ZibZibDemo/.zib"));

    EXPECT_FALSE(cg.saveGame("../../escape", "escape", true));
    EXPECT_EQ(folderFiles(), (std::vector<std::string>{"escape._zib", "escape.zib"}));

    // A path the program gives (a tutorial snapshot) is read where it is.
    ASSERT_TRUE(files::makeDirs(home.path() + "/data"));
    for (const char* ext : {".zib", "._zib"})
        ASSERT_TRUE(files::copyFile(path(std::string("escape") + ext), home.path() + "/data/snap" + ext));
    setState(2);
    EXPECT_TRUE(cg.loadGame(home.path() + "/data/snap", true));
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    // And the program may save to a path of its own (the developer's test save).
    EXPECT_FALSE(cg.saveGame(home.path() + "/data/test", "test", true, true));
    EXPECT_TRUE(files::exists(home.path() + "/data/test.zib"));
}

TEST_F(SaveGameTest, AGameSavedWithItsResultShownShowsItAgainWithoutBookingIt) {
    cg.gs.phase = 5;
    cg.gs.gamesPlayed = 4;
    ASSERT_FALSE(cg.saveGame("game", "game", true));
    setState(2);
    ASSERT_TRUE(cg.loadGame("game"));
    EXPECT_EQ(cg.gs.phase, 5);
    EXPECT_EQ(cg.gs.gamesPlayed, 4);
    EXPECT_EQ(cg.gs.bl.choicesShown, 0);
    EXPECT_EQ(resultseam::lastResult().skip, 1);
}

}  // namespace

namespace {

TEST_F(SaveGameTest, TheAutosaveIsSilentAndReplacesTheLastOne) {
    savegame::autosave();
    setState(2);
    savegame::autosave();
    EXPECT_EQ(boxes->count(), 0u);
    EXPECT_EQ(folderFiles(), (std::vector<std::string>{"autosave._zib", "autosave.zib"}));
    setState(3);
    ASSERT_TRUE(cg.loadGame("autosave"));
    EXPECT_EQ(cg.gs.gamesPlayed, 2);
}

}  // namespace

namespace {

// The tutorial's Rommé snapshots keep the older layout and have no panel record; a file of
// the other size is refused in either case.
TEST_F(SaveGameTest, ARommeTutorialReadsTheOlderLayout) {
    const std::string snap = home.path() + "/snap";
    files::Bytes older(saverecord::kOldRecordBytes, 0);
    older[0] = gameid::kRomme;
    older[20624] = 2;                                    // playerCount
    older[saverecord::kStateOffset + 46108] = 3;         // phase
    older[saverecord::kStateOffset + 74136 + 5] = 0x5A;  // inside Rommé's stretch
    ASSERT_TRUE(files::writeFileAtomic(snap + ".rum", older));
    cg.gameType = gameid::kRomme;
    cg.gs.tutorialActive = 1;
    ASSERT_TRUE(cg.loadGame(snap, true));
    EXPECT_EQ(cg.playerCount, 2);
    EXPECT_EQ(cg.gs.phase, 3);
    EXPECT_EQ(cg.gs.tutorialActive, 1);

    cg.gs.tutorialActive = 0;  // outside the tutorial the same file has the wrong size
    boxes->clear();
    EXPECT_FALSE(cg.loadGame(snap, true));
    EXPECT_EQ(boxes->count(), 1u);
    EXPECT_EQ(cg.gs.phase, 3);
}

}  // namespace

// The display options as the table gets them: timing and card scale by game, the card back and
// the backdrop at once, the table's "param.txt" (a broken one keeps the values), stale list
// entries taken as the first, and the choices surviving a restart through the dialog states.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "controller/meldtable.h"
#include "core/draw/glu_cardtextures.h"
#include "games/casino/pokerchips_draw.h"
#include "menu_fixture.h"
#include "net/httpserver.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "shell/cardtextures.h"
#include "support/running_game.h"

namespace {

class DisplayTest : public menutest::ShellTest {
protected:
    const catalog::DisplayElements& a = catalog::anzeige;
    int32_t d() const { return catalog::di_anzeige; }

    void SetUp() override {
        ShellTest::SetUp();
        for (int32_t n = 1; n <= 9; ++n)
            cardtextures::cardBacks[n] = 500 + n;
    }
    void TearDown() override {
        for (int32_t n = 1; n <= 9; ++n)
            cardtextures::cardBacks[n] = 0;
        glu::cardBackTexture = 0;
        k12 = Tk12Container();
        ShellTest::TearDown();
    }
    // The table environment n's "param.txt" in the detail folder loadenv uses.
    void writeParam(int32_t env, const std::string& text) {
        const std::string folder = dir / ("data/bilder/1/env" + std::to_string(env));
        files::makeDirs(folder);
        ASSERT_TRUE(files::writeTextAtomic(folder + "/param.txt", text));
    }
};

TEST_F(DisplayTest, SpeedAndDisplayTimeGiveEachGamesTiming) {
    struct Case {
        uint8_t game;
        int32_t speed, shown;  // list positions
        int32_t steps, shortDelay, longDelay;
    } cases[] = {
        {gameid::kSkat, 1, 6, 6, 900, 4200},        // "Sehr langsam", "Sehr lange"
        {gameid::kBlackjack, 3, 3, 27, 270, 1395},  // display time "Kurz" is stored as 4
        {gameid::kZibZib, 6, 1, 82, 20, 75},        // "Blitzschnell", "Minimal"
    };
    for (const Case& c : cases) {
        cg.gameType = c.game;
        choose(d(), a.cardSpeed, c.speed);
        choose(d(), a.bubbleTime, c.shown);
        display::loadenv(*app, false, true);
        EXPECT_EQ(envParam.speed, c.speed);
        EXPECT_EQ(envParam.displayTime, 7 - c.shown);
        EXPECT_EQ(envParam.animationSteps, c.steps) << int(c.game);
        EXPECT_EQ(envParam.shortDelay, c.shortDelay) << int(c.game);
        EXPECT_EQ(envParam.longDelay, c.longDelay) << int(c.game);
    }
}

// Before anyone chose, the cards fly at "Normal" and the seats' words stay the "Normal" time, as
// they do again after a restart that found no saved options; the first entries made every
// bubble and status line vanish within a tenth of a second.
TEST_F(DisplayTest, AFirstStartPlaysAtTheMiddlePace) {
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart without saved options" : "the first start");
        if (restarted) {
            restart();
            envParam = TEnvParam();
            app->loadAllDialogs();
        }
        cg.gameType = gameid::kZibZib;
        display::loadenv(*app, false, true);
        EXPECT_EQ(app->element(d(), a.cardSpeed)->TopIndex, 3);
        EXPECT_EQ(app->element(d(), a.bubbleTime)->TopIndex, 4);
        EXPECT_EQ(envParam.speed, 3);
        EXPECT_EQ(envParam.displayTime, 3);
        EXPECT_EQ(envParam.shortDelay, 420);
        EXPECT_EQ(envParam.longDelay, 1425);
    }
}

TEST_F(DisplayTest, ARelayedRoomRaisesSpeedAndDisplayTimeToItsMinimum) {
    const bool ownSession = netz::session() == nullptr;
    if (ownSession) netz::createSession();
    TNetz& s = *netz::session();
    THTTPServer* lobbyClient = lobby::createClient(true, "", "");
    lobbyClient->serverKind = 3;
    netgame::setRoomLetters([] { return std::string("d4s=5"); });
    cg.gameType = gameid::kZibZib;
    choose(d(), a.cardSpeed, 2);
    choose(d(), a.bubbleTime, 1);  // "Minimal": display time 6, beyond the minimum already
    struct Case {
        uint8_t internet, client;
        int32_t speed, shown;
    } cases[] = {{1, 1, 5, 6}, {0, 1, 2, 6}, {1, 0, 2, 6}};
    for (const Case& c : cases) {
        cg.internetGame = c.internet;
        s.isClient = c.client;
        display::loadenv(*app, false, true);
        EXPECT_EQ(envParam.speed, c.speed) << int(c.internet) << int(c.client);
        EXPECT_EQ(envParam.displayTime, c.shown);
    }
    choose(d(), a.bubbleTime, 6);  // "Sehr lange": display time 1
    cg.internetGame = 1;
    s.isClient = 1;
    display::loadenv(*app, false, true);
    EXPECT_EQ(envParam.displayTime, 5);
    s.isClient = 0;
    cg.internetGame = 0;
    netgame::setRoomLetters(nullptr);
    lobby::freeClient();
    if (ownSession) netz::freeSession();
}

TEST_F(DisplayTest, OptionsThatTheGamesFixAreOverruled) {
    choose(d(), a.fading, 2);
    choose(d(), a.view, 2);
    choose(d(), a.dealing, 1);
    cg.gameType = gameid::kZibZib;
    display::loadenv(*app, false, true);
    EXPECT_EQ(envParam.fadeMode, 4);
    EXPECT_EQ(envParam.view, 1) << "the table is always seen from above";
    EXPECT_EQ(envParam.dealMode, 2) << "one card at a time";
    EXPECT_EQ(envParam.reactionMode, 3);
    cg.gameType = gameid::kBlackjack;
    display::anzactualize(*app, a.fading);
    EXPECT_EQ(envParam.fadeMode, 2) << "a game without its own marks takes the chosen fading at once";
}

TEST_F(DisplayTest, CardScaleFollowsTheSizeAndTheGame) {
    struct Case {
        uint8_t game;
        int32_t size;
        float scale;
    } cases[] = {
        {gameid::kZibZib, 1, 0.7f * 0.98f * 0.9f * 1.18f},
        {gameid::kZibZib, 3, 1.0f * 0.98f * 0.9f * 1.18f},
        {gameid::kSkat, 2, 0.85f * 0.96f * 1.18f * 1.08f},
        {gameid::kSchwimmen, 3, 0.99f * 1.18f * 0.96f},
    };
    for (const Case& c : cases) {
        cg.gameType = c.game;
        choose(d(), a.cardSize, c.size);
        display::setksize(*app);
        EXPECT_EQ(envParam.cardSize, c.size);
        EXPECT_NEAR(cg.gs.cardScale, c.scale, 1e-6) << int(c.game) << "/" << c.size;
    }
    // The chip scale is taken before the table's enlargement.
    EXPECT_NEAR(envParam.chipScale, 0.99f * 0.46f + 0.46f, 1e-6);
}

TEST_F(DisplayTest, ACrowdedMeldTableGetsSmallerCardsWhileTheOptionStays) {
    cg.gameType = gameid::kCanasta;
    choose(d(), a.cardSize, 3);
    k12.ownRowCount = 10;
    spieler[12].count = 120;
    display::setksize(*app);
    EXPECT_EQ(envParam.cardSize, 2);
    EXPECT_NEAR(cg.gs.cardScale, 0.85f * 0.7f * 1.18f, 1e-6);
    EXPECT_EQ(app->element(d(), a.cardSize)->TopIndex, 3);
}

TEST_F(DisplayTest, StaleEntriesOfAStateFileAreTakenAsTheFirst) {
    struct Case {
        int32_t list;
        int32_t stored;
    } cases[] = {{a.cardBack, 7}, {a.cardBack, 0}, {a.cardBack, -3}, {a.cardSpeed, 9}, {a.background, 40}};
    for (const Case& c : cases) {
        choose(d(), c.list, c.stored);
        display::loadenv(*app, false, true);
        EXPECT_EQ(app->element(d(), c.list)->TopIndex, 1) << c.list << " stored " << c.stored;
    }
    EXPECT_EQ(envParam.cardBack, 1);
    EXPECT_EQ(glu::cardBackTexture, cardtextures::cardBacks[1]);
    EXPECT_EQ(envParam.speed, 1);
    EXPECT_EQ(envParam.backgroundEnv, 1);
}

TEST_F(DisplayTest, CardBackAndCardSizeTakeEffectWhileTheDialogIsOpen) {
    cg.gameType = gameid::kZibZib;
    choose(d(), a.cardSize, 3);
    display::loadenv(*app, false, true);
    choose(d(), a.cardBack, 4);
    display::anzactualize(*app, a.cardBack);
    EXPECT_EQ(glu::cardBackTexture, cardtextures::cardBacks[4]);
    const float before = cg.gs.cardScale;
    choose(d(), a.cardSize, 1);
    display::anzactualize(*app, a.cardSize + 1);  // the list's arrow
    EXPECT_EQ(envParam.cardSize, 1);
    EXPECT_LT(cg.gs.cardScale, before);
}

TEST_F(DisplayTest, ABrokenOrMissingParamFileKeepsTheTablesValues) {
    // The program reads its data below the current folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    struct Back {
        std::filesystem::path to;
        ~Back() { std::filesystem::current_path(to); }
    } back{previous};
    writeParam(
        1,
        "rund=07\r\nreflection=35\r\ntbreite=80\r\nthoehe=60\r\nkbreite=05\r\nbbreite=40\r\nbhoehe=30\r\n"
        "blight=70\r\nwbreite=90\r\nwhoehe=50\r\nwlight=60\r\ngray=44\r\ntransparenz=20\r\nref_weg=03\r\n");
    writeParam(2, "rund=zz\r\nreflection=\r\n");
    files::removeFile(dir / "data/bilder/1/env3/param.txt");
    choose(d(), a.table, 1);
    display::loadenv(*app, false, true);
    ASSERT_EQ(envParam.tableFolder, "\\1\\env1");
    EXPECT_EQ(envParam.rund, 7);
    EXPECT_EQ(envParam.gray, 44);
    EXPECT_EQ(envParam.paramLoaded, 1);
    const TEnvParam loaded = envParam;
    for (int32_t table : {2, 3}) {  // broken, missing
        choose(d(), a.table, table);
        display::loadenv(*app, false, true);
        EXPECT_EQ(envParam.tableEnv, table);
        EXPECT_EQ(envParam.rund, loaded.rund) << table;
        EXPECT_EQ(envParam.reflection, loaded.reflection) << table;
        EXPECT_EQ(envParam.gray, loaded.gray) << table;
    }
}

TEST_F(DisplayTest, ChangingOnlyTheSpeedLoadsNoTexture) {
    choose(d(), a.background, 2);
    display::loadenv(*app, false, false);
    const int32_t backdrop = app->texEnvironment;
    EXPECT_EQ(envParam.backgroundFolder, "\\1\\env2");
    choose(d(), a.cardSpeed, 5);
    display::loadenv(*app, false, false);
    EXPECT_EQ(app->texEnvironment, backdrop);
    choose(d(), a.background, 3);
    display::loadenv(*app, false, false);
    EXPECT_EQ(envParam.backgroundFolder, "\\1\\env3");
}

TEST_F(DisplayTest, TheChoicesTakeEffectThroughTheDialogAndSurviveARestart) {
    cg.gameType = gameid::kZibZib;
    choose(d(), a.cardSize, 3);
    display::loadenv(*app, false, false);
    const float largeCards = cg.gs.cardScale;
    app->showDialog(d());

    // The card back and the card size while the dialog is open.
    choose(d(), a.cardBack, 3);
    menus::onMenuDialog(*app, d(), a.cardBack);
    EXPECT_EQ(glu::cardBackTexture, cardtextures::cardBacks[3]);
    choose(d(), a.cardSize, 1);
    menus::onMenuDialog(*app, d(), a.cardSize);
    EXPECT_LT(cg.gs.cardScale, largeCards);
    // The background and the speed when it closes.
    choose(d(), a.background, 4);
    choose(d(), a.cardSpeed, 5);
    menus::onMenuDialog(*app, d(), 2);
    EXPECT_FALSE(shown(d()));
    EXPECT_EQ(envParam.backgroundFolder, "\\1\\env4");
    EXPECT_NE(app->texEnvironment, 0);
    EXPECT_EQ(envParam.speed, 5);
    const TEnvParam chosen = envParam;
    const float scale = cg.gs.cardScale;
    app->saveAllDialogs();

    // A new program: the catalogue built afresh, the saved states read back, the options read.
    restart();
    envParam = TEnvParam();
    glu::cardBackTexture = 0;
    app->loadAllDialogs();
    display::loadenv(*app, true, false);
    EXPECT_EQ(envParam.cardBack, 3);
    EXPECT_EQ(glu::cardBackTexture, cardtextures::cardBacks[3]);
    EXPECT_EQ(envParam.backgroundEnv, 4);
    EXPECT_EQ(envParam.backgroundFolder, chosen.backgroundFolder);
    EXPECT_EQ(envParam.cardSize, 1);
    EXPECT_FLOAT_EQ(cg.gs.cardScale, scale);
    EXPECT_EQ(envParam.speed, 5);
    EXPECT_EQ(envParam.animationSteps, chosen.animationSteps);
}

TEST_F(DisplayTest, ThePlayerNameComesFromTheDialogTheGameStartsFrom) {
    const menus::QuickStartElements q = menus::quickStartElements(*app);
    // A field without a typed name (blank, or its caption as built) plays under the account's name.
    testsupport::ScopedEnv env;
    env.set("USER", "ada");
    struct Case {
        std::string typed, taken;
    } cases[] = {{"Anna", "Anna"}, {" Bert", "Bert"}, {" ", "ada"}, {"", "ada"}, {"Name", "ada"}};
    cg.quickStart = 1;
    for (const Case& c : cases) {
        app->setCaption(catalog::di_neuesspiel2, q.nameEdit, c.typed, 0);
        display::loadenv(*app, false, true);
        EXPECT_EQ(cg.typedName.str(), c.taken) << '"' << c.typed << '"';
        EXPECT_EQ(caption(catalog::di_neuesspiel2, q.nameEdit), c.taken);
    }
}

// The texture reload of a new GL context brings back the chip pictures a chip game loaded.
TEST_F(DisplayTest, ANewContextsReloadBringsBackTheChipPictures) {
    cg.gameType = gameid::kPoker;
    cardtextures::chipsLoaded = 1;
    cardtextures::chipsContext = app->glContextGeneration;
    app->glContextGeneration += 7;
    display::loadenv(*app, true, true);
    EXPECT_EQ(cardtextures::chipsContext, app->glContextGeneration);
    cardtextures::chipsLoaded = 0;
    cardtextures::chipsContext = 0;
}

// A first start keeps the standard money display, so the rules dialog never chooses the chip
// pictures; nor does a saved game loaded at once. The table still draws its chips with them, in the
// money display shown, instead of as blank discs.
TEST_F(DisplayTest, AChipGameGetsItsChipPicturesWithoutItsRulesDialogChoosingThem) {
    bool cents = false;
    const std::function<bool()> before = cardtextures::centsMode;
    cardtextures::centsMode = [&cents] { return cents; };
    for (int32_t game : {gameid::kBlackjack, gameid::kPoker}) {
        testsupport::RunningGame running(game);
        cardtextures::currentChipTextures = {};
        cardtextures::chipsLoaded = cardtextures::centsChipsLoaded = 0;
        for (bool inCents : {false, true}) {
            cents = inCents;
            int32_t faces = 0, markers = 0, rims = 0;
            ASSERT_TRUE(pokerchips::drawHost().textures) << "the window hands the chip drawing its pictures";
            pokerchips::drawHost().textures(faces, markers, rims);
            const int32_t expected = inCents ? cardtextures::centsChipTextures[1] : cardtextures::chipTextures[1];
            EXPECT_NE(faces, 0) << "game " << game << (inCents ? ", cents" : "");
            EXPECT_EQ(faces, expected) << "game " << game << (inCents ? ", cents" : "");
            EXPECT_NE(markers, 0) << "game " << game << (inCents ? ", cents" : "");
        }
    }
    cardtextures::centsMode = before;
    cardtextures::currentChipTextures = {};
    cardtextures::chipsLoaded = cardtextures::centsChipsLoaded = 0;
    cardtextures::chipsContext = cardtextures::centsChipsContext = 0;
}

// The developer view's mode 2 is the table's reduced view; the chip drawing follows it.
TEST_F(DisplayTest, TheChipTableIsReducedInTheDevelopersSecondViewMode) {
    ASSERT_TRUE(pokerchips::drawHost().reducedView) << "the window tells the chip drawing its view";
    for (int32_t mode : {0, 1, 2, 3, 0}) {
        app->appopt.devViewMode = mode;
        EXPECT_EQ(pokerchips::drawHost().reducedView(), mode == 2) << "mode " << mode;
    }
}

}  // namespace

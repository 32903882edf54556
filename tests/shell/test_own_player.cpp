// The player's own name and face in each of the eighteen games, chosen as a player chooses them:
// typed and picked in the quick start ("Neues Spiel"), or on the general page of the game's rules
// dialog. Every dialog that asks for them shows what he chose last, and a game started from either
// seats him under that name with that face: his plate and portrait as the table draws them, no
// opponent wearing his face, and the game's result box and the score list naming its seats by
// those names. Everything goes through the event channel as the program's clicks and keys do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "card_games.h"
#include "controller/panels/nameplates.h"
#include "controller/panels/seatportraits.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/table/tableview_portraits.h"
#include "framework/ui.h"
#include "games/casino/blackjack.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_table.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/display.h"
#include "shell/keys.h"
#include "shell/menus.h"
#include "shell/ownplayer.h"
#include "shell/rulesdialogs.h"

namespace {

struct OwnGame {
    int32_t id;
    const char* name;
    // Its result's box names seats (the chip games' match end speaks to the player instead).
    bool resultNamesSeats = true;
};

bool seatedForChips(int32_t game) {
    return game == gameid::kPoker || game == gameid::kBlackjack || game == gameid::kSiebzehnUndVier;
}

// The account's name the program falls back on, from the key file.
constexpr const char* kAccount = "Ada";

class OwnPlayerEveryGame : public scorelisttest::ScoreListTest, public ::testing::WithParamInterface<OwnGame> {
protected:
    int32_t game() const { return GetParam().id; }

    void beforeBuild() override {
        files::writeTextAtomic(tableview::getAppDataFolder() + "/registry.txt",
                               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161]\r\nUsername=" +
                                   std::string(kAccount) + "\r\n");
        if (seatedForChips(game())) {
            pokerchips::install();
            poker::registerRoles();
            blackjack::registerRoles();
            return;
        }
        cardgames::registerAll();
    }
    void SetUp() override {
        scorelisttest::ScoreListTest::SetUp();
        // The menus' and the keys' commands, as the program's wiring registers them.
        menus::registerCommands();
        display::install(*app);  // the display settings read this application's dialogs
        dispatcher::commands().charTyped = [](TOZKApplication& a, int32_t ch) { keys::charTyped(a, ch); };
    }
    void TearDown() override {
        app->appopt.keepRunningInactive = 0;
        Unit1::unregisterFrameworkServices();
        cardgames::uninstall();
        scorelisttest::ScoreListTest::TearDown();
        if (seatedForChips(game())) pokerchips::uninstall();
    }

    // --- What the player does ----------------------------------------------------------------

    // The element a click hits, through the framework as the pointer's press delivers it.
    void click(int32_t d, int32_t e) {
        ASSERT_TRUE(app->isElement(d, e)) << "element " << e << " of dialog " << d;
        app->activateElement(d, e);
    }
    // A click into the name field, the old name rubbed out, the new one typed.
    void typeName(int32_t d, int32_t field, const std::string& name) {
        ASSERT_TRUE(app->isElement(d, field));
        app->diags.keyboardDialog = d;
        app->diags.dialogs[d].activeElement = static_cast<int16_t>(field);
        app->element(d, field)->SelIndex = static_cast<int16_t>(caption(d, field).size());
        while (!caption(d, field).empty()) app->charTyped(8);
        for (char c : name) app->charTyped(static_cast<uint8_t>(c));
        ASSERT_EQ(caption(d, field), name);
    }
    // The list's arrows clicked until it shows `entry`.
    void pickPicture(int32_t d, int32_t list, int32_t entry) {
        ASSERT_TRUE(app->isElement(d, list));
        int32_t left = 0, right = 0;
        for (int32_t e = list + 1; e <= app->diags.dialogs[d].count; ++e) {
            const TOZKElement& el = *app->element(d, e);
            if (el.owner != list || el.kind != ekArrow) continue;
            (el.checked ? right : left) = e;
        }
        ASSERT_NE(left, 0) << "the picture list's arrows";
        ASSERT_NE(right, 0);
        for (int32_t n = 0; n < 20 && app->getTopIndex(d, list) != entry; ++n)
            click(d, app->getTopIndex(d, list) > entry ? left : right);
        ASSERT_EQ(app->getTopIndex(d, list), entry);
    }

    int32_t quickStart() const { return catalog::di_neuesspiel2; }
    int32_t quickName() { return menus::quickStartElements(*app).nameEdit; }
    int32_t quickPicture() const { return catalog::seatPictureLists[0]; }
    int32_t rules() const { return catalog::dia_regeln[game() <= 17 ? game() : 0]; }
    const rulesdialogs::TabElements& tabs() const { return rulesdialogs::tabs[game()]; }

    // The game's button on the start screen, then the main menu's first tile: the quick start.
    void openQuickStart() {
        ASSERT_NE(catalog::startGameButtons[game()], 0);
        if (!shown(catalog::di_start)) {
            app->showDialog(catalog::di_start);
        }
        click(catalog::di_start, catalog::startGameButtons[game()]);
        ASSERT_EQ(cg.gameType, game());
        ASSERT_TRUE(shown(catalog::di_hauptmenue));
        click(catalog::di_hauptmenue, catalog::mainMenuTiles[1]);
        ASSERT_TRUE(shown(quickStart()));
    }
    // The main menu's second tile and "Einzelspiel": the rules dialog on its general page.
    void openRules() {
        click(catalog::di_hauptmenue, catalog::mainMenuTiles[2]);
        click(catalog::di_neuesspiel, 3);
        ASSERT_TRUE(shown(rules()));
    }
    void startFromQuickStart() {
        const menus::QuickStartElements q = menus::quickStartElements(*app);
        choose(quickStart(), q.modeList, 2);  // three players, the mode it starts
        click(quickStart(), q.start);
        ASSERT_EQ(gameMode, 1);
    }
    void startFromRules() {
        click(rules(), 2);
        ASSERT_EQ(gameMode, 1);
    }
    // The running match ended through the main menu's game choice, back at the start screen.
    void leaveTheGame() {
        Unit1::endFinishedMatch(*app);
        ASSERT_EQ(gameMode, 0);
    }

    // --- What the table draws ----------------------------------------------------------------

    // The texts the name plates draw, one a line of glyphs, read back from the font's cells
    // (sixteen a row, from the top down) the glyphs take their pictures from.
    std::vector<std::string> plateTexts() {
        ui::TOZKSkin& skin = ui::skin();
        const ui::TOZKSkin kept = skin;
        for (int f = 0; f < 4; ++f) {
            skin.fonts[f].fontTexture = 9000 + f;
            skin.fonts[f].charWidths.fill(100);
            skin.fonts[f].fontSize = 1, skin.fonts[f].fontWidth = 1, skin.fonts[f].fontSpacing = 0.1f;
            skin.fonts[f].fontColourNo = 1;
        }
        rec.clear();
        rec.keepCalls = true;
        tableview::drawNamePlates(*app);
        skin = kept;
        std::vector<std::string> lines;
        double bound = 0;
        bool glyph = false, first = false;
        for (const gl::Call& c : rec.calls) {
            if (c.name == "LoadIdentity") lines.emplace_back();
            if (c.name == "BindTexture") bound = c.args[1];
            if (c.name == "Begin") first = glyph = bound >= 9000 && bound < 9004 && !lines.empty();
            if (c.name == "TexCoord2f" && glyph && first) {
                const long col = std::lround(c.args[0] / 0.062383 + 0.11);
                const long row = std::lround(c.args[1] / 0.0625 + 0.04);
                lines.back() += static_cast<char>((15 - row) * 16 + col);
                first = false;
            }
        }
        lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
        return lines;
    }
    // The avatar of each seat's portrait as the table draws it (its first picture bound), seat by
    // seat; 0 where a seat's picture is none of the portraits.
    std::vector<int32_t> drawnFaces() {
        rec.clear();
        rec.keepCalls = true;
        tableview::drawSeatPortraits(*app);
        std::vector<int32_t> faces;
        bool fresh = false;
        for (const gl::Call& c : rec.calls) {
            if (c.name == "PushMatrix") fresh = true;
            if (c.name != "BindTexture" || !fresh) continue;
            fresh = false;
            int32_t avatar = 0;
            for (int32_t a = 1; a <= 9; ++a)
                for (int32_t p = 1; p <= 3; ++p)
                    if (tableview::portraits[a][p] == static_cast<int32_t>(c.args[1])) avatar = a;
            faces.push_back(avatar);
        }
        return faces;
    }

    // Seat 1 seated as `name` with face `face`: the table's plate and portrait, every opponent's
    // face another and a portrait's own, and its name none of the default "Name".
    void expectSeated(const std::string& name, int32_t face) {
        ASSERT_GE(cg.playerCount, 2);
        EXPECT_EQ(cg.playerNames[1].str(), name);
        const std::vector<std::string> plates = plateTexts();
        ASSERT_FALSE(plates.empty()) << "the table draws its name plates";
        EXPECT_EQ(plates.front(), name) << "seat 1's plate";
        for (const std::string& p : plates)
            EXPECT_NE(p, "Name");
        const std::vector<int32_t> faces = drawnFaces();
        ASSERT_EQ(static_cast<int32_t>(faces.size()), std::min(cg.playerCount, 6)) << "a portrait a seat";
        EXPECT_EQ(faces[0], face) << "seat 1's portrait";
        for (size_t s = 1; s < faces.size(); ++s) {
            EXPECT_GE(faces[s], 1) << "seat " << s + 1;
            EXPECT_NE(faces[s], face) << "seat " << s + 1 << " wears the player's face";
        }
    }

    // The developer's automatic play (the computer plays seat 1 too) until a game of the match is
    // over and its result's box shown, as a player sees it.
    bool playToTheFirstResult() {
        Unit1::registerFrameworkServices(*app);
        rec.keepCalls = false;
        const auto result = [&] {
            return std::any_of(resultBoxes.begin(), resultBoxes.end(),
                               [](const scorelisttest::ResultBox& b) { return b.layout <= -76 && b.layout >= -78; });
        };
        app->appopt.keepRunningInactive = 1;
        for (int32_t f = 0; f < 60000 && !result() && gameMode == 1; ++f)
            playFrame(50);
        app->appopt.keepRunningInactive = 0;
        return result();
    }
};

TEST_P(OwnPlayerEveryGame, TheNameAndFaceChosenInEitherDialogAreHisInTheGameAndInTheOtherDialog) {
    app->framesPerSecond = 20;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
    rng::setSeed(11);
    ASSERT_TRUE(tableview::portraits[9][1] != 0) << "the portraits are loaded";

    // 1. Before he types anything every dialog offers his account's name, never "Name".
    openQuickStart();
    EXPECT_EQ(caption(quickStart(), quickName()), kAccount);
    EXPECT_EQ(caption(rules(), tabs().nameEdit), kAccount);

    // 2. The quick start: a name typed and a face picked there show in the rules dialog too, and
    //    the game started from it seats him so.
    typeName(quickStart(), quickName(), "Quinn");
    pickPicture(quickStart(), quickPicture(), 5);
    EXPECT_EQ(caption(rules(), tabs().nameEdit), "Quinn");
    ASSERT_NE(tabs().pictureList, 0) << "the rules dialog's picture of the player";
    EXPECT_EQ(app->getTopIndex(rules(), tabs().pictureList), 5);
    startFromQuickStart();
    {
        SCOPED_TRACE("started from the quick start");
        expectSeated("Quinn", 5);
    }
    {
        // A save of it loads back with him seated so, also over a table that seated another.
        SCOPED_TRACE("saved and loaded back");
        ASSERT_FALSE(cg.saveGame("seated", "seated", true)) << "saved";
        cg.playerNames[1].set("Other");
        cg.gs.zibzib.seatNames[1].set("Other");
        ASSERT_TRUE(cg.loadGame("seated")) << "loaded";
        expectSeated("Quinn", 5);
    }

    // 3. The game's result names its seats by their names, and so does the score list.
    ASSERT_TRUE(playToTheFirstResult()) << "no result; phase " << int(cg.gs.phase) << ", seat " << cg.gs.akspieler;
    std::set<std::string> names;
    for (int32_t s = 1; s <= cg.playerCount && s <= 6; ++s)
        names.insert(cg.playerNames[s].str());
    const auto named = [&](const std::string& text) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& n) { return text.find(n) != std::string::npos; });
    };
    const scorelisttest::ResultBox box = *std::find_if(resultBoxes.begin(), resultBoxes.end(),
                                                       [](const scorelisttest::ResultBox& b) { return b.layout <= -76; });
    if (GetParam().resultNamesSeats) {
        EXPECT_TRUE(named(box.title + " " + box.text)) << "the result \"" << box.title << "\": " << box.text;
    }
    EXPECT_EQ((box.title + " " + box.text).find("Name"), std::string::npos) << box.title << ": " << box.text;
    const std::vector<std::string> list = cells(Unit1::di_spielliste, catalog::spielliste.list);
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const std::string& c) { return c.find("Quinn") != std::string::npos; }))
        << "the score list names the player";

    // 4. The rules dialog: another name and face, which the quick start takes over, and the game
    //    started from the rules dialog seats him so.
    leaveTheGame();
    openQuickStart();
    app->closeDialog(quickStart());
    openRules();
    EXPECT_EQ(caption(rules(), tabs().nameEdit), "Quinn");
    typeName(rules(), tabs().nameEdit, "Rhea");
    pickPicture(rules(), tabs().pictureList, 8);
    EXPECT_EQ(caption(quickStart(), quickName()), "Rhea");
    EXPECT_EQ(app->getTopIndex(quickStart(), quickPicture()), 8);
    startFromRules();
    SCOPED_TRACE("started from the rules dialog");
    expectSeated("Rhea", 8);
}

const OwnGame kOwnGames[] = {
    {gameid::kZibZib, "ZibZib"},       {gameid::kSkat, "Skat"},
    {gameid::kSchwimmen, "Schwimmen"}, {gameid::kRomme, "Romme"},
    {gameid::kCanasta, "Canasta"},     {gameid::kDoppelkopf, "Doppelkopf"},
    {gameid::kSchafkopf, "Schafkopf"}, {gameid::kSchnapsen, "Schnapsen"},
    {gameid::kPoker, "Poker"},         {gameid::kBlackjack, "Blackjack", false},
    {gameid::kSechsundsechzig, "Sechsundsechzig"}, {gameid::kSiebzehnUndVier, "SiebzehnUndVier", false},
    {gameid::kJass, "Jass"},           {gameid::kHearts, "Hearts"},
    {gameid::kGinRummy, "GinRummy"},   {gameid::kWar, "War"},
    {gameid::kGoFish, "GoFish"},       {gameid::kOldMaid, "OldMaid"}};

INSTANTIATE_TEST_SUITE_P(Games, OwnPlayerEveryGame, ::testing::ValuesIn(kOwnGames),
                         [](const ::testing::TestParamInfo<OwnGame>& i) { return std::string(i.param.name); });

}  // namespace

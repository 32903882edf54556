// Every game's saves through the save and load screens, headless, as a player reaches them: the
// game chosen on the start screen and started from its rules dialog, played by the computer seats
// until seat 1 is asked, saved under a typed name, left through the in-game menu (nothing of it
// stays over the menus), loaded from the new-game menu's list onto the same table and played on.
// And a load that is refused (another game's file, a damaged, short or missing one, a missing
// panel record or one of another dialog, a computer players' state the game cannot take) leaves
// the game halted behind the menus exactly as it was, says why in a box titled as a load, and
// "Fortsetzen" continues it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "card_games.h"
#include "controller/cardailist.h"
#include "controller/gamevariant.h"
#include "controller/panels/tablepanels.h"
#include "controller/save/saveareas.h"
#include "controller/save/saverecord.h"
#include "controller/save/saveseam.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/moves/cardai.h"
#include "core/moves/glu_moves.h"
#include "framework/dialogrecord.h"
#include "games/casino/blackjack.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_table.h"
#include "games/drawdiscard/gofishki.h"
#include "platform/files.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/saveload.h"

namespace saveloadgames {

using namespace gameid;

struct Game {
    int32_t id;     // as the start screen offers it
    int32_t limit;  // Poker: the button after its own (1 pot limit, 2 split limit)
    const char* code;
    const char* name;
};

const Game kGames[] = {
    {kZibZib, 0, "zib", "ZibZib"},        {kSkat, 0, "ska", "Skat"},
    {kSchwimmen, 0, "swi", "Schwimmen"},  {kRomme, 0, "rum", "Romme"},
    {kCanasta, 0, "can", "Canasta"},      {kDoppelkopf, 0, "dok", "Doppelkopf"},
    {kSchafkopf, 0, "shk", "Schafkopf"},  {kSchnapsen, 0, "snp", "Schnapsen"},
    {kPoker, 0, "nlp", "NoLimitPoker"},   {kPoker, 1, "plp", "PotLimitPoker"},
    {kPoker, 2, "slp", "SplitLimitPoker"}, {kBlackjack, 0, "bjk", "Blackjack"},
    {kSechsundsechzig, 0, "66_", "Sechsundsechzig"}, {kSiebzehnUndVier, 0, "174", "SiebzehnUndVier"},
    {kJass, 0, "jas", "Jass"},            {kHearts, 0, "hts", "Hearts"},
    {kGinRummy, 0, "gin", "GinRummy"},    {kWar, 0, "war", "War"},
    {kGoFish, 0, "gof", "GoFish"},        {kOldMaid, 0, "oma", "OldMaid"},
};

template <typename T>
std::vector<uint8_t> bytesOf(const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    return std::vector<uint8_t>(p, p + sizeof(T));
}

class GameSaves : public scorelisttest::ScoreListTest {
protected:
    const catalog::FileElements& save = catalog::speichern;
    const catalog::FileElements& load = catalog::laden;

    // Every game with its computer player, the meld table and the chip table, as the program's
    // start makes them.
    void beforeBuild() override {
        pokerchips::install();
        poker::registerRoles();
        poker::setPanelLabels(&catalog::di_pokerpanel, &catalog::pokerPotLabel, &catalog::pokerStakeLabel);
        blackjack::registerRoles();
        cardgames::registerAll();
    }
    void SetUp() override {
        scorelisttest::ScoreListTest::SetUp();
        rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    }
    void TearDown() override {
        textseam::setLanguageSource(nullptr);
        cardailist::releaseAll();
        Unit1::unregisterFrameworkServices();
        cardgames::uninstall();
        scorelisttest::ScoreListTest::TearDown();
        pokerchips::uninstall();
        saveareas::unregisterAll();
        cg.gs.poker = TPokerState();
    }

    static std::string saves() { return tableview::getSaveFolder(); }

    // The game's button on the start screen, "Erweitertes Spiel", "Einzelspiel", and the rules
    // dialog's start with its standard rules.
    void startFromTheMenus(const Game& g) { startFromTheStartScreen(g.id, -1, g.limit); }

    static void seat1PlayedBy(uint8_t kind) { cg.seats[1].kind = kind; }

    static bool seat1Asked() {
        return gameMode == 1 && cg.gs.akspieler == 1 && cg.seats[1].kind == kSeatLocalHuman &&
               cg.gs.bl.inputState == 2 && glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 &&
               cg.gs.phase != 5;
    }

    // The computer plays seat 1 too for a while, so the table is some turns in; then seat 1 is
    // the player's again and the game goes on until it is asked. The seat changes hands, where it
    // can, while another seat is to move: a decision the computer began is never shown to the
    // player, and the bar of one begun under the player is what the load must bring back.
    void playUntilSeat1IsAsked() {
        seat1PlayedBy(kSeatComputer);
        for (int32_t f = 0; f < 160 || (cg.gs.akspieler == 1 && f < 800); ++f)
            playFrame(50);
        seat1PlayedBy(kSeatLocalHuman);
        for (int32_t f = 0; f < 6000 && !seat1Asked(); ++f)
            playFrame(50);
        ASSERT_TRUE(seat1Asked()) << "seat 1 was never asked: phase " << int(cg.gs.phase) << ", seat "
                                  << cg.gs.akspieler;
        // The bar's buttons fade in; the question waits for seat 1.
        for (int32_t f = 0; f < 20; ++f)
            playFrame(50);
        ASSERT_TRUE(seat1Asked());
    }

    // The decision bar as it shows: its buttons and its info line.
    std::string bar() {
        const int32_t bar = tablepanels::di_ingamedialog;
        std::string t = shown(bar) ? "bar:" : "no bar";
        if (shown(bar))
            for (int32_t e = 1; e <= app->diags.dialogs[bar].count; ++e)
                if (app->isElementVisible(bar, e) && !caption(bar, e).empty()) t += " [" + caption(bar, e) + "]";
        return t;
    }

    // What stands on the table: every pile's cards, the seat to move, the open decision, the
    // match's counts and the game as the player chose it.
    std::string standing() {
        std::string t = "game " + std::to_string(cg.gameType) + " as " +
                        std::to_string(central::chosenGame(cg.gameType, cg.gs)) + ", code " +
                        gameCodes[cg.gameType].str() + ", seats " + std::to_string(cg.playerCount) + ", seat " +
                        std::to_string(cg.gs.akspieler) + ", phase " + std::to_string(cg.gs.phase) + "/" +
                        std::to_string(cg.gs.stepCounter) + "/" + std::to_string(cg.gs.subState) + ", games " +
                        std::to_string(cg.gs.gamesPlayed) + ", input " + std::to_string(cg.gs.bl.inputState) +
                        ", decision " + std::to_string(cg.gs.bl.pendingDecision) + ", may draw " +
                        std::to_string(cg.gs.bl.mayDraw) + ", may play " + std::to_string(cg.gs.bl.mayPlayCard);
        for (int32_t s = 1; s <= cg.playerCount && s <= 6; ++s)
            t += ", total " + std::to_string(cg.gs.seatTotals[s]);
        for (int32_t i = 1; i <= cg.gs.bl.choiceCount && i <= 8; ++i)
            t += ", answer " + std::to_string(cg.gs.bl.choiceValues[i]);
        for (int32_t p = 1; p <= kPileCount; ++p) {
            t += "\npile " + std::to_string(p) + ":";
            for (int32_t i = 1; i <= spieler[p].count; ++i)
                t += " " + std::to_string(spieler[p].k[i].rank) + "/" + std::to_string(spieler[p].k[i].suit);
        }
        return t;
    }

    // The corner bar's save dialog, a typed name and "OK".
    void saveThroughTheDialog(const std::string& name) {
        cg.setGameMode(2);
        saveload::showspeichern(*app, false);
        ASSERT_TRUE(shown(catalog::di_speichern));
        app->setCaption(catalog::di_speichern, save.nameEdit, name, 0);
        saveload::slrefresh(*app);
        boxes->clear();
        saveload::onSaveLoad(*app, catalog::di_speichern, save.ok);
        ASSERT_EQ(boxes->count(), 1u) << "the confirmation";
        EXPECT_NE(boxes->texts()[0].find(name), std::string::npos) << boxes->texts()[0];
        EXPECT_FALSE(shown(catalog::di_speichern));
        EXPECT_EQ(gameMode, 1);
    }

    // The main menu's "Erweitertes Spiel" and the new-game menu's "Spiel laden".
    void openTheLoadList() {
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(shown(catalog::di_neuesspiel));
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 7));
        ASSERT_TRUE(shown(catalog::di_laden));
    }

    // The list's entry of that name, chosen as a click chooses it.
    void chooseInTheList(const std::string& name) {
        const int32_t d = catalog::di_laden;
        TOZKElement* list = app->element(d, load.list);
        int32_t row = 0;
        for (int32_t i = 1; i <= list->Stringscount; ++i)
            if (app->getListEntry(d, load.list, i) == name) row = i;
        ASSERT_NE(row, 0) << name << " is listed";
        list->pointer = static_cast<int16_t>(5 + (row - 1) * list->rowHeight);
        app->activateElement(d, load.list);
        saveload::onSaveLoad(*app, d, load.list);
        ASSERT_EQ(caption(d, load.list), name);
        ASSERT_TRUE(enabled(d, load.ok));
    }
    void loadFromTheList(const std::string& name) {
        chooseInTheList(name);
        if (!HasFatalFailure()) saveload::onSaveLoad(*app, catalog::di_laden, load.ok);
    }

    static std::string path(const std::string& name, const std::string& ext) { return saves() + "/" + name + ext; }
};

class EveryGameSaves : public GameSaves, public ::testing::WithParamInterface<Game> {};

// The marker by the player's seat (the star of his turn, or what else the game marks him with):
// shown or not, and its picture.
std::string seatOneMarker(TOZKApplication& app) {
    const int32_t d = tablepanels::di_ipanel, e = tablepanels::hudSeatIcons[1];
    if (d <= 0 || e <= 0 || !app.isDialog(d) || !app.isElement(d, e)) return "no marker element";
    const TOZKElement* m = app.element(d, e);
    return std::string(app.isElementVisible(d, e) ? "shown" : "hidden") + ", picture " +
           std::to_string(m ? m->value : -1);
}

TEST_P(EveryGameSaves, ThroughTheSaveScreenAndBackOntoTheSameTable) {
    const Game& g = GetParam();
    startFromTheMenus(g);
    ASSERT_FALSE(HasFatalFailure());
    playUntilSeat1IsAsked();
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = standing(), barBefore = bar(), markerBefore = seatOneMarker(*app);

    saveThroughTheDialog("Partie");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(files::exists(path("Partie", std::string(".") + g.code))) << "saved with the game's own code";
    EXPECT_TRUE(files::exists(path("Partie", std::string("._") + g.code)));

    // Left through the in-game menu while seat 1 was asked: nothing of the game stays.
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_spielmenue, 3));
    ASSERT_EQ(gameMode, 0);
    playFrame(50);
    EXPECT_FALSE(shown(tablepanels::di_ingamedialog)) << "the decision bar stays after the game";
    EXPECT_FALSE(shown(tablepanels::di_ipanel));
    for (int32_t p = 1; p <= kPileCount; ++p)
        spieler[p] = TSpieler();

    openTheLoadList();
    ASSERT_FALSE(HasFatalFailure());
    boxes->clear();
    loadFromTheList("Partie");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(boxes->count(), 0u) << boxes->texts()[0];
    EXPECT_EQ(gameMode, 1);
    for (int32_t d : {catalog::di_laden, catalog::di_neuesspiel, catalog::di_hauptmenue})
        EXPECT_FALSE(shown(d)) << "nothing covers the table: " << d;
    EXPECT_EQ(standing(), before);
    EXPECT_EQ(central::saveCode(cg.gameType, cg.gs), g.code);
    const std::string barLoaded = bar();
    // The marker by the player's seat is back as it stood (the star of his turn after a load).
    for (int32_t f = 0; f < 10; ++f)
        playFrame(50);
    EXPECT_EQ(seatOneMarker(*app), markerBefore);

    // It plays on: the computer takes seat 1's turn and the table moves.
    seat1PlayedBy(kSeatComputer);
    const std::string loaded = standing();
    for (int32_t f = 0; f < 2000 && standing() == loaded; ++f)
        playFrame(50);
    EXPECT_NE(standing(), loaded) << "the loaded game stands still";
    EXPECT_EQ(boxes->count(), 0u);

    // The open decision shows its bar again as it did when the game was saved.
    EXPECT_EQ(barLoaded, barBefore);
}

INSTANTIATE_TEST_SUITE_P(Games, EveryGameSaves, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game>& i) { return std::string(i.param.name); });

// --- A refused load --------------------------------------------------------------------------------

// Everything of the running game a load could touch, byte for byte.
struct Held {
    std::vector<uint8_t> state, seats, piles, melds, chips, memory;
    std::vector<std::string> codes;
    const ICardAI* cardAI = nullptr;
    int32_t cardAIs = 0, mode = 0, players = 0, gameType = 0;

    static Held now(int32_t game) {
        Held h;
        h.state = bytesOf(cg.gs);
        h.seats = bytesOf(cg.seats);
        for (int32_t p = 1; p <= kPileCount; ++p) {
            const std::vector<uint8_t> a = bytesOf(spieler[p]), b = bytesOf(spielerView[p]);
            h.piles.insert(h.piles.end(), a.begin(), a.end());
            h.piles.insert(h.piles.end(), b.begin(), b.end());
        }
        auto melds = std::make_unique<TMeldTableCopy>();
        saveseam::meldToCopy(*melds);
        h.melds = bytesOf(*melds);
        uint8_t chips[saverecord::kChipBytes] = {};
        saveseam::packChipCounts(chips);
        h.chips.assign(chips, chips + sizeof chips);
        h.cardAI = cardai::getCardAIByType(game);
        if (const auto* fish = dynamic_cast<const TGoFishAI*>(h.cardAI)) h.memory = gofishki::encodeMemory(fish->memory);
        for (int32_t t = 0; t < kGameCount; ++t)
            h.codes.push_back(gameCodes[t].str());
        h.cardAIs = cardailist::count();
        h.mode = gameMode;
        h.players = ::playerCount;
        h.gameType = cg.gameType;
        return h;
    }
    bool operator==(const Held&) const = default;
};

struct Refusal {
    const char* name;
    const char* says;  // what the box says why
    int32_t onlyIn;    // -1: every game
};

const Refusal kRefusals[] = {
    {"fremd", "anderen Spiel", -1},      // the base game's, or another game's, save under this code
    {"kaputt", "beschädigt", -1},        // a seat with more cards than a pile holds
    {"kurz", "beschädigt", -1},          // the record cut short
    {"weg", "fehlt", -1},                // listed, then gone before "OK"
    {"ohnetisch", "fehlt", -1},          // the panel's record is missing
    {"fremdertisch", "beschädigt", -1},  // the panel's record is another dialog's, each value sound
    {"ki", "beschädigt", kGoFish},       // the computer players' memory of another size
};

class ARefusedLoad : public GameSaves, public ::testing::WithParamInterface<Game> {
protected:
    // A sound record of another game: the base game's for a variant, else Old Maid's (Zib-Zib's
    // for Old Maid), from an empty state.
    static files::Bytes otherGamesRecord(int32_t chosen) {
        const int32_t type = chosen == kGinRummy        ? kRomme
                             : chosen == kSiebzehnUndVier ? kBlackjack
                             : chosen == kSechsundsechzig ? kSchnapsen
                             : chosen == kOldMaid         ? kZibZib
                                                          : kOldMaid;
        saverecord::Head head;
        head.gameType = static_cast<uint8_t>(type);
        head.playerCount = 3;
        auto state = std::make_unique<TGameState>();
        const uint8_t chips[saverecord::kChipBytes] = {};
        files::Bytes out;
        std::string error;
        EXPECT_TRUE(saverecord::encode(head, *state, chips, out, &error)) << error;
        return out;
    }
};

TEST_P(ARefusedLoad, LeavesTheHaltedGameAsItWasAndItContinues) {
    const Game& g = GetParam();
    startFromTheMenus(g);
    ASSERT_FALSE(HasFatalFailure());
    playUntilSeat1IsAsked();
    ASSERT_FALSE(HasFatalFailure());
    saveThroughTheDialog("gut");
    ASSERT_FALSE(HasFatalFailure());
    const std::string code = g.code;
    files::Bytes good, panel, memory;
    ASSERT_TRUE(files::readFile(path("gut", "." + code), good));
    ASSERT_TRUE(files::readFile(path("gut", "._" + code), panel));
    if (g.id == kGoFish) {
        ASSERT_TRUE(files::readFile(path("gut", ".x" + code), memory));
        ASSERT_FALSE(memory.empty());
        ASSERT_NE(cardai::getCardAIByType(kGoFish), nullptr) << "Go Fish has its computer players' object";
    }

    // The menu halts the game; the new-game menu's load list keeps it behind the menus.
    Unit1::mainMenuToggle(*app);
    ASSERT_EQ(gameMode, 2);
    openTheLoadList();
    ASSERT_FALSE(HasFatalFailure());
    const Held held = Held::now(g.id);
    ASSERT_EQ(held.mode, 2);
    const std::string before = standing(), barBefore = bar();

    struct Language {
        const char* code;
        const char* title;
    } languages[] = {{"de", "Spiel laden"}, {"en", "Load game"}};
    for (const Language& language : languages) {
        textseam::setLanguageSource(language.code[0] == 'e' ? textseam::LanguageSource([] { return std::string("en"); })
                                                             : nullptr);
        for (const Refusal& r : kRefusals) {
            if (r.onlyIn >= 0 && r.onlyIn != g.id) continue;
            SCOPED_TRACE(std::string(language.code) + " " + r.name);
            const std::string name = r.name;
            files::Bytes record = good;
            if (name == "fremd") record = otherGamesRecord(g.id);
            if (name == "kaputt") record[4 + 800] = 0xFF;  // seat 0's card count, 255
            if (name == "kurz") record.resize(record.size() - 1000);
            ASSERT_TRUE(files::writeFileAtomic(path(name, "." + code), record));
            if (name == "fremdertisch") {
                TOZKDialog other;
                std::string error;
                ASSERT_TRUE(dialogrecord::decode(panel, app->diags.count, other, &error)) << error;
                other.name.set("#fremd");
                ASSERT_TRUE(files::writeFileAtomic(path(name, "._" + code), dialogrecord::encode(other)));
            } else if (name != "ohnetisch") {
                ASSERT_TRUE(files::writeFileAtomic(path(name, "._" + code), panel));
            }
            if (name == "ki") {
                ASSERT_TRUE(files::writeFileAtomic(path(name, ".x" + code), files::Bytes(10, 7)));
            }
            saveload::showladen(*app, true);
            chooseInTheList(name);
            ASSERT_FALSE(HasFatalFailure());
            if (name == "weg") {
                ASSERT_TRUE(files::removeFile(path(name, "." + code)));
            }
            boxes->clear();
            saveload::onSaveLoad(*app, catalog::di_laden, load.ok);
            ASSERT_FALSE(HasFatalFailure());

            ASSERT_EQ(boxes->count(), 1u) << "one box says why";
            EXPECT_EQ(boxes->shown()[0].caption, language.title);
            EXPECT_NE(boxes->texts()[0].find("\"" + name + "\""), std::string::npos) << boxes->texts()[0];
            if (language.code[0] == 'd') {
                EXPECT_NE(boxes->texts()[0].find(r.says), std::string::npos) << boxes->texts()[0];
            }
            EXPECT_TRUE(held == Held::now(g.id)) << "the running game changed";
            EXPECT_EQ(standing(), before);
            EXPECT_EQ(bar(), barBefore);
            EXPECT_TRUE(shown(catalog::di_laden)) << "the list stays for another choice";
            EXPECT_TRUE(shown(catalog::di_hauptmenue));
            for (const char* ext : {".", "._", ".x"})
                files::removeFile(path(name, ext + code));
        }
    }
    textseam::setLanguageSource(nullptr);

    // Back to the main menu, where "Fortsetzen" continues the game as it stood.
    saveload::onSaveLoad(*app, catalog::di_laden, load.back);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 2));
    ASSERT_TRUE(shown(catalog::di_hauptmenue));
    const int32_t resume = catalog::mainMenuTiles[3];
    EXPECT_TRUE(enabled(catalog::di_hauptmenue, resume));
    menus::onMainMenu(*app, resume);
    EXPECT_EQ(gameMode, 1);
    EXPECT_FALSE(shown(catalog::di_hauptmenue));
    EXPECT_EQ(standing(), before);
    seat1PlayedBy(kSeatComputer);
    for (int32_t f = 0; f < 2000 && standing() == before; ++f)
        playFrame(50);
    EXPECT_NE(standing(), before) << "the continued game stands still";
}

// Go Fish keeps its computer players' memory in an object of their own, Gin Rummy runs as Rommé
// with its melds, "17 und 4" as Blackjack at the chip table.
INSTANTIATE_TEST_SUITE_P(Games, ARefusedLoad,
                         ::testing::Values(Game{kGoFish, 0, "gof", "GoFish"}, Game{kGinRummy, 0, "gin", "GinRummy"},
                                           Game{kSiebzehnUndVier, 0, "174", "SiebzehnUndVier"}),
                         [](const ::testing::TestParamInfo<Game>& i) { return std::string(i.param.name); });

}  // namespace saveloadgames

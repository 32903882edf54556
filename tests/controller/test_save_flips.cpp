// A saved game damaged inside its game's part (its area of the state and its table records) is
// refused with the box of a damaged file and leaves the running game as it was, or it loads into
// a table that every check of its game passes and plays on without a fault. And the checks
// themselves: a card twice, a seat beyond the table, a phase the game lacks and money from
// nowhere each refuse a file whose every single value lies in its range.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/saverecord.h"
#include "controller/save/saveseam.h"
#include "controller/save/statecheck.h"
#include "core/base/filetext.h"
#include "core/base/gameid.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "games/casino/pokerchips_table.h"
#include "platform/files.h"
#include "support/driver_save.h"

namespace saveflips {

using namespace gameid;

// Every game the player can choose, each a few turns in.
const int32_t kGames[] = {kZibZib,    kSkat,      kSchwimmen, kRomme,     kCanasta,         kDoppelkopf,
                          kSchafkopf, kSchnapsen, kPoker,     kBlackjack, kSechsundsechzig, kSiebzehnUndVier,
                          kJass,      kHearts,    kGinRummy,  kWar,       kGoFish,          kOldMaid};

// A small generator of our own for the damage: the program's generator deals the games.
struct Flipper {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
    uint32_t below(uint32_t n) { return n == 0 ? 0 : next() % n; }
};

class SaveFlips : public testsupport::DriverSaveTest {
protected:
    SaveFlips() : DriverSaveTest("") {}
    void TearDown() override {
        statecheck::unregisterAll();
        DriverSaveTest::TearDown();
    }

    static std::string path(const std::string& name) {
        return tableview::getSaveFolder() + "/" + name + "." + gameCodes[cg.gameType].str().substr(0, 3);
    }
    static files::Bytes readSave(const std::string& name) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(path(name), d));
        return d;
    }
    static void writeSave(const std::string& name, const files::Bytes& data) {
        ASSERT_TRUE(files::writeFileAtomic(path(name), data));
    }

    // What stands on the table: every record's cards, the seat to move, the phase and step.
    static std::string standing() {
        std::string t = "game " + std::to_string(cg.gameType) + " seats " + std::to_string(cg.playerCount) +
                        " phase " + std::to_string(cg.gs.phase) + "/" + std::to_string(cg.gs.stepCounter) +
                        " seat " + std::to_string(cg.gs.akspieler) + " |";
        for (int32_t p = 1; p <= kPileCount; ++p) {
            t += " " + std::to_string(spieler[p].count) + ":";
            for (int32_t i = 1; i <= spieler[p].count && i <= kMaxCards; ++i)
                t += std::to_string(spieler[p].k[i].code().raw() & 0xFFFF) + ",";
        }
        return t;
    }

    // The running game as a load would check it.
    static bool passesChecks(std::string* why) {
        for (int32_t s = 1; s <= 20; ++s)
            central::seatCardsToCards(cg.seats[s], spieler[s]);
        uint8_t chips[saverecord::kChipBytes] = {};
        saveseam::packChipCounts(chips);
        const statecheck::Loaded loaded{cg.gs, &cg.seats[0], cg.playerCount, cg.gameType, chips};
        return statecheck::validateAreas(loaded, why);
    }

    // The bytes of the game's part of a record: its areas up to the last byte written, and the
    // card slots in use of its table records.
    static std::vector<size_t> gamePart(const files::Bytes& record) {
        std::vector<size_t> at;
        for (const saveareas::Area area : saveareas::areasOf(cg.gameType)) {
            if (area == saveareas::kSeatNames) continue;
            const saveareas::Entry& e = saveareas::entry(area);
            const size_t from = saverecord::kStateOffset + e.offset;
            size_t last = from;
            for (size_t i = from; i < from + e.size && i < record.size(); ++i)
                if (record[i] != 0) last = i;
            for (size_t i = from; i <= last; ++i)
                at.push_back(i);
        }
        return at;
    }
    static std::vector<size_t> tableRecords() {
        std::vector<size_t> at;
        for (int32_t s = 1; s <= 20; ++s)
            for (int32_t i = 1; i <= cg.seats[s].count && i <= 200; ++i)
                for (size_t b = 0; b < 2; ++b)  // rank and suit
                    at.push_back(4 + static_cast<size_t>(s) * TSeatCards::kBytes + (i - 1) * 4 + b);
        return at;
    }

    // A match of the game some turns in, between two of its steps.
    static bool someTurnsIn(driver::Driver& d, int32_t game, std::string* why) {
        driver::Options o;
        o.seed = 41;
        if (!d.startMatch(game, o, why)) return false;
        // A game may end before it is some turns in (a Skat deal that every seat passes).
        for (int32_t games = 0; games < 12; ++games) {
            const int32_t start = d.frames();
            if (!d.runUntil(
                    [&] { return cg.gs.phase == 5 || (d.frames() >= start + 12 && cg.gs.phase != 0); }, 4000,
                    why))
                return false;
            if (cg.gs.phase != 5) return true;
            d.nextGame();
            if (!d.runUntil([] { return cg.gs.phase != 5; }, 400, why)) return false;
        }
        if (why) *why = "every game ended before it was some turns in";
        return false;
    }

    static std::string loadBoxTitle() { return filetext::say("Spiel laden", "Load game"); }
};

TEST_F(SaveFlips, ADamagedGamePartIsRefusedOrLoadsIntoASoundTableThatPlaysOn) {
    constexpr int32_t kSeeds = 6;
    for (const int32_t game : kGames) {
        SCOPED_TRACE("game " + std::to_string(game));
        driver::Driver d;
        std::string why;
        ASSERT_TRUE(someTurnsIn(d, game, &why)) << why;
        ASSERT_FALSE(cg.saveGame("flip", "flip", true));
        const files::Bytes pristine = readSave("flip");
        ASSERT_EQ(pristine.size(), saverecord::kRecordBytes);
        // The undamaged save loads: the checks take every table the game reaches.
        ASSERT_TRUE(cg.loadGame("flip")) << (d.logLines.empty() ? "" : d.logLines.back());
        cg.restoreTable();
        ASSERT_TRUE(passesChecks(&why)) << why;
        const std::vector<size_t> area = gamePart(pristine);
        const std::vector<size_t> records = tableRecords();
        ASSERT_FALSE(area.empty());
        ASSERT_FALSE(records.empty());

        int32_t refused = 0;
        for (int32_t seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            Flipper rnd{static_cast<uint64_t>(game * 100 + seed)};
            files::Bytes damaged = pristine;
            // Odd seeds damage the game's area, even ones a card of its table records.
            const std::vector<size_t>& part = seed % 2 ? area : records;
            for (int32_t n = 0; n < (seed % 2 ? 8 : 1); ++n)
                damaged[part[rnd.below(static_cast<uint32_t>(part.size()))]] ^=
                    static_cast<uint8_t>(1 + rnd.below(255));
            writeSave("flip", damaged);
            const std::string before = standing();
            const size_t boxes = d.boxes.size();
            if (!cg.loadGame("flip")) {
                ++refused;
                ASSERT_EQ(d.boxes.size(), boxes + 1);
                EXPECT_EQ(d.boxes.back().caption, loadBoxTitle());
                EXPECT_EQ(standing(), before) << "a refused load changed the table";
                continue;
            }
            cg.restoreTable();
            EXPECT_TRUE(passesChecks(&why)) << why;
            // It plays on to the game's result (or a good way towards it) without a fault.
            const size_t errors = d.errors.size();
            d.runUntil([] { return cg.gs.phase == 5; }, 1500);
            EXPECT_EQ(d.errors.size(), errors) << d.errors.back();
            // The next seed damages the same table.
            writeSave("flip", pristine);
            ASSERT_TRUE(cg.loadGame("flip"));
            cg.restoreTable();
        }
        EXPECT_GT(refused, 0) << "no damage was refused";
    }
}

// The checks hold for every table a game reaches, not only for the few turns the flips start
// from: a save is made at every few frames through whole games (the deal, the play, the result and
// the next deal), and each one's state passes every check of its game.
TEST_F(SaveFlips, EveryTableAGameReachesPassesItsChecks) {
    for (const int32_t game : kGames) {
        SCOPED_TRACE("game " + std::to_string(game));
        driver::Driver d;
        driver::Options o;
        o.seed = 77;
        std::string why;
        ASSERT_TRUE(d.startMatch(game, o, &why)) << why;
        int32_t checked = 0, ended = 0;
        for (int32_t frame = 0; frame < 2400 && ended < 2; ++frame) {
            if (frame % 9 == 0) {
                ASSERT_FALSE(cg.saveGame("every", "every", true));
                const files::Bytes data = readSave("every");
                saverecord::Head head;
                auto gs = std::make_unique<TGameState>();
                uint8_t chips[saverecord::kChipBytes] = {};
                if (!saverecord::decode(data, saverecord::Layout::current, head, *gs, chips, &why)) {
                    ADD_FAILURE() << "its own save unreadable at frame " << frame << ": " << why;
                } else {
                    const statecheck::Loaded loaded{*gs, &head.seats[0], head.playerCount, head.gameType,
                                                    chips};
                    EXPECT_TRUE(statecheck::validateAreas(loaded, &why))
                        << why << " at frame " << frame << ": " << standing();
                    ++checked;
                }
            }
            if (cg.gs.phase == 5) {
                ++ended;
                if (d.matchOver()) break;
                d.nextGame();
            }
            d.frame();
        }
        // A Skat match whose deals are all passed in ends within a few dozen frames.
        EXPECT_GE(checked, 3);
    }
}

// The table record that holds the most cards, and its first card put in place of the next ones.
TSeatCards& fullest(saverecord::Head& h) {
    int32_t most = 1;
    for (int32_t p = 1; p <= 20; ++p)
        if (h.seats[p].count > h.seats[most].count) most = p;
    return h.seats[most];
}
void repeatFirstCard(saverecord::Head& h, int32_t times) {
    TSeatCards& pile = fullest(h);
    for (int32_t i = 2; i <= 1 + times && i <= pile.count; ++i)
        pile.cards[i] = pile.cards[1];
}

// One value changed where every field stays in its range, but the table is none the game reaches.
TEST_F(SaveFlips, ATableNoGameReachesIsRefusedAndTheRunningGameStays) {
    struct Case {
        const char* what;
        int32_t game;
        std::function<void(saverecord::Head&, TGameState&, uint8_t (&)[saverecord::kChipBytes])> damage;
    } cases[] = {
        {"a card twice", kSkat, [](saverecord::Head& h, TGameState&, auto&) { repeatFirstCard(h, 1); }},
        // Three of one card where the deck holds two.
        {"a card three times in a deck of two", kDoppelkopf,
         [](saverecord::Head& h, TGameState&, auto&) { repeatFirstCard(h, 2); }},
        {"a card the deck lacks", kSchafkopf,
         [](saverecord::Head& h, TGameState&, auto&) {
             fullest(h).cards[1] = TCardCode{kRank2, kHerz, 0};
         }},
        {"a seat to move beyond the table", kHearts,
         [](saverecord::Head&, TGameState& gs, auto&) { gs.akspieler = 5; }},
        {"a seat count the game lacks", kJass,
         [](saverecord::Head& h, TGameState&, auto&) { h.playerCount = 6; }},
        {"a phase the game lacks", kGoFish, [](saverecord::Head&, TGameState& gs, auto&) { gs.phase = 8; }},
        // A seat's stake grows past the whole pot: the stakes no longer make it.
        {"stakes that do not make the pot", kPoker,
         [](saverecord::Head&, TGameState& gs, auto&) { gs.poker.seats[1].stake += gs.poker.pot + 25; }},
        // The Jacks go out of the deck with the suit wish switched off, yet lie on the table.
        {"a card the deck of the saved options lacks", kZibZib,
         [](saverecord::Head&, TGameState& gs, auto&) {
             std::string switches = gs.zibzib.deckSwitches.str();
             ASSERT_EQ(switches.substr(0, 1), "1");
             switches[0] = '0';
             gs.zibzib.deckSwitches.set(switches);
         }},
        {"money from nowhere", kPoker,
         [](saverecord::Head&, TGameState&, auto& chips) {
             // One more chip of 200 at the first seat's stacks.
             ++chips[0 * 16 + 4 * 2];
         }},
        // Mid-hand, every seat's and the pot's chips gone, as if the stacks were never laid out.
        {"the seats' money gone", kPoker,
         [](saverecord::Head&, TGameState&, auto& chips) {
             for (int32_t seat = 1; seat <= 16; ++seat)
                 if (seat != pokerchips::kBankSeat)
                     for (int32_t b = 0; b < 10; ++b)
                         chips[(seat - 1) * 16 + b] = 0;
         }},
        // The table back at the match's start with one seat served, yet every stack lies there.
        {"stacks laid out that the bank has not served yet", kPoker,
         [](saverecord::Head&, TGameState& gs, auto&) {
             gs.phase = 2;
             gs.stepCounter = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver::Driver d;
        std::string why;
        ASSERT_TRUE(someTurnsIn(d, c.game, &why)) << why;
        ASSERT_FALSE(cg.saveGame("table", "table", true));
        const files::Bytes pristine = readSave("table");
        saverecord::Head head;
        auto gs = std::make_unique<TGameState>();
        uint8_t chips[saverecord::kChipBytes] = {};
        std::string error;
        ASSERT_TRUE(saverecord::decode(pristine, saverecord::Layout::current, head, *gs, chips, &error))
            << error;
        c.damage(head, *gs, chips);
        files::Bytes damaged;
        ASSERT_TRUE(saverecord::encode(head, *gs, chips, damaged, &error)) << error;
        ASSERT_NE(damaged, pristine);
        writeSave("table", damaged);
        const std::string before = standing();
        const size_t boxes = d.boxes.size();
        EXPECT_FALSE(cg.loadGame("table"));
        ASSERT_EQ(d.boxes.size(), boxes + 1);
        EXPECT_EQ(d.boxes.back().caption, loadBoxTitle());
        EXPECT_NE(d.boxes.back().text.find(filetext::damaged()), std::string::npos) << d.boxes.back().text;
        EXPECT_EQ(standing(), before);
        // The undamaged file still loads.
        writeSave("table", pristine);
        EXPECT_TRUE(cg.loadGame("table"));
    }
}

}  // namespace saveflips

// Canasta's area of a saved game: options, the hand's rule state and two full move plans come
// back as they were saved and fit the area's room; an area the game could not have written is
// refused and leaves the state alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/save/saveareas.h"
#include "core/base/gameid.h"
#include "core/cards/skat_1.h"
#include "games/drawdiscard/canasta_save.h"

namespace {

// A state with every field set and both plans full: 60 entries of 64 cards each.
TCanastaState fullState() {
    TCanastaState s;
    s.firstDealer = 3;
    s.nextDealer = 6;
    s.roundsLimit = 12;
    s.pointsLimit = 0;
    s.deckSets = 3;
    s.teamPlay = 1;
    s.negativeWithoutCanasta = 1;
    s.wildCanastas = 1;
    s.cardsPerHand = 13;
    s.redThreesPositive = 1;
    s.goingOutBonus = 101;
    s.concealedBonus = 202;
    s.mixedCanastaBonus = 303;
    s.naturalCanastaBonus = 505;
    s.wildCanastaBonus = 1001;
    s.redThreeBonus = 99;
    s.fourRedThreesBonus = 801;
    s.jokerValue = 45;
    s.drawCount = 2;
    s.dealCount = 16;
    s.alwaysFrozen = 1;
    for (int32_t i = 1; i <= 20; ++i) {
        TCardCode c = skat_1::makeCard(1 + i % 14, 1 + i % 4);
        c.id = static_cast<int16_t>(i);
        skat_1::handaddk(s.selhand, c);
    }
    s.wentOut = 5;
    s.wentOutConcealed = 1;
    s.pileFrozen = 1;
    s.pileTaken = 1;
    for (int32_t seat = 1; seat <= 6; ++seat) {
        s.teamOf[seat] = 1 + (seat - 1) % 3;
        s.laidThisTurn[seat] = seat % 2;
        s.sideHasCanasta[seat] = (seat + 1) % 2;
        s.laidBefore[seat] = seat % 2;
        s.firstMeldMade[seat] = 1;
    }
    s.firstMeldMinimum = 90;
    s.Kartenzwang = skat_1::makeCard(kRankKing, kHerz);
    s.spielmit2zwang = skat_1::makeCard(kRankAce, kPik);
    s.laidPoints = 125;
    s.bestHandPoints = 230;
    s.bestWithTopCard = -1;
    s.holdsTopPair = 1;
    s.takeMode = 3;
    s.topCardTaken = skat_1::makeCard(kRank7, kKaro);
    for (TCanastaMovePlan* plan : {&s.maxpunktezug, &s.Multizug}) {
        plan->count = TCanastaMovePlan::kCapacity;
        for (int32_t e = 1; e <= TCanastaMovePlan::kCapacity; ++e) {
            TCanastaPlanEntry& entry = plan->entries[e];
            for (int32_t k = 1; k <= THand64::kCapacity; ++k) {
                TCardCode c = skat_1::makeCard(1 + (e + k) % 14, 1 + k % 4);
                c.id = static_cast<int16_t>(k == 1 ? 777 : k);
                skat_1::handAddHand64(entry.cards, c);
            }
            entry.target = static_cast<int16_t>(e % 61);
            entry.points = static_cast<int16_t>(10 * e);
            entry.value = static_cast<int16_t>(-e);
        }
        plan->total = 18300;
    }
    return s;
}

std::vector<uint8_t> encoded(const TGameState& gs) {
    std::vector<uint8_t> out;
    bytes::Writer w(out);
    canasta::encodeArea(gs, w);
    return out;
}

class CanastaSaveArea : public ::testing::Test {
protected:
    void SetUp() override { canasta::registerSaveArea(); }
    void TearDown() override {
        saveareas::unregisterAll();
        cg.gs.can = TCanastaState();
    }
};

TEST_F(CanastaSaveArea, TwoFullPlansComeBackAndFitTheRoom) {
    const auto savedState = std::make_unique<TGameState>();
    TGameState& saved = *savedState;
    saved.can = fullState();
    const std::vector<uint8_t> bytesOut = encoded(saved);
    EXPECT_LE(bytesOut.size(), saveareas::entry(saveareas::kCanastaArea).size);

    // Through the saved game's state block, as a save and a load do it.
    std::vector<uint8_t> block(saveareas::kLast + 1, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(saved, gameid::kCanasta, block, &error)) << error;
    const auto loadedState = std::make_unique<TGameState>();
    TGameState& loaded = *loadedState;
    ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kCanasta, loaded, &error)) << error;
    EXPECT_EQ(encoded(loaded), bytesOut);
    EXPECT_EQ(loaded.can.Multizug.entries[60].cards.count, 64);
    EXPECT_EQ(loaded.can.Multizug.entries[60].cards.k[1].id, 777);
    EXPECT_EQ(loaded.can.maxpunktezug.entries[59].target, 59);
    EXPECT_EQ(loaded.can.maxpunktezug.total, 18300);
    EXPECT_EQ(loaded.can.bestWithTopCard, -1);
    EXPECT_EQ(loaded.can.teamOf[6], 3);
    EXPECT_EQ(loaded.can.selhand.anz, 20);
    EXPECT_EQ(loaded.can.wildCanastaBonus, 1001);
}

TEST_F(CanastaSaveArea, ADamagedAreaIsRefused) {
    const std::vector<std::pair<const char*, std::function<void(TCanastaState&)>>> damage = {
        {"a plan of 61 entries", [](TCanastaState& s) { s.Multizug.count = 61; }},
        {"a negative plan count", [](TCanastaState& s) { s.maxpunktezug.count = -1; }},
        {"a plan card of suit 7", [](TCanastaState& s) { s.maxpunktezug.entries[3].cards.k[2].suit = 7; }},
        {"a plan card of rank 15", [](TCanastaState& s) { s.Multizug.entries[60].cards.k[64].rank = 15; }},
        {"an entry of 65 cards", [](TCanastaState& s) { s.Multizug.entries[1].cards.count = 65; }},
        {"a target row 61", [](TCanastaState& s) { s.maxpunktezug.entries[1].target = 61; }},
        {"a side 7", [](TCanastaState& s) { s.teamOf[2] = 7; }},
        {"a seat 7 went out", [](TCanastaState& s) { s.wentOut = 7; }},
        {"four decks", [](TCanastaState& s) { s.deckSets = 4; }},
        {"a take mode 4", [](TCanastaState& s) { s.takeMode = 4; }},
        {"a flag 2", [](TCanastaState& s) { s.firstMeldMade[4] = 2; }},
        {"a forced card of suit 9", [](TCanastaState& s) { s.Kartenzwang.suit = 9; }},
        {"a selection card of rank 0", [](TCanastaState& s) { s.selhand.k[5].rank = 0; }},
    };
    for (const auto& [name, spoil] : damage) {
        const auto badState = std::make_unique<TGameState>();
        TGameState& bad = *badState;
        bad.can = fullState();
        spoil(bad.can);
        const std::vector<uint8_t> bytesOut = encoded(bad);
        const auto targetState = std::make_unique<TGameState>();
        TGameState& target = *targetState;
        target.can.firstDealer = 4;
        bytes::Reader r(bytesOut.data(), bytesOut.size());
        canasta::decodeArea(r, target);
        EXPECT_FALSE(r.ok()) << name;
        EXPECT_EQ(target.can.firstDealer, 4) << name << ": the state stays as it was";
    }
    // A short area.
    const auto wholeState = std::make_unique<TGameState>();
    TGameState& whole = *wholeState;
    whole.can = fullState();
    const std::vector<uint8_t> bytesOut = encoded(whole);
    bytes::Reader r(bytesOut.data(), bytesOut.size() - 7);
    const auto shortState = std::make_unique<TGameState>();
    canasta::decodeArea(r, *shortState);
    EXPECT_FALSE(r.ok());
}

}  // namespace

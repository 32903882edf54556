// Rommé's area of a saved game: written and read back byte for byte within its room, and a
// damaged area refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/save/saveareas.h"
#include "core/base/gameid.h"
#include "games/drawdiscard/romme_cards.h"
#include "games/drawdiscard/romme_save.h"

namespace {

using rommetest::rc;
using rommetest::rl;

class RommeSaveAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        central::createController();
        romme::registerSaveArea();
    }
    void TearDown() override { saveareas::unregisterAll(); }

    // A running Gin Rummy hand after a knock with every field in use.
    static void fill(TGameState& gs) {
        TRommeState& s = gs.romme;
        s.variantGinRummy = 1;
        s.markedRank = kRank5, s.markedSuit = kHerz, s.markedIndex = 4;
        TRommeOptions& o = s.options;
        o.firstDealer = 2, o.nextDealer = 5, o.positiveScoring = 0, o.roundsLimit = 10, o.pointsLimit = 0;
        o.minFirstMeld = 0, o.decks = 1, o.jokerValue = 0, o.aroundCorner = 0, o.duplicateSuits = 0;
        o.layOffOnOthers = 1, o.sortByRank = 1, o.cardsPerHand = 10, o.oklahoma = 1;
        o.layOffAtKnocker = 1, o.layOffOnGin = 0;
        s.meldSelection = rl("H5#1 H6#2 H7#3");
        s.layOutCalls = 3, s.knocked = 1, s.knockLayoutDone = 1, s.handBlocked = 0;
        s.deadwood = rl("C2#9 P4#10");
        for (int32_t i = 1; i <= kRommeHandSlots; ++i)
            s.deadwoodCache[i] = static_cast<int16_t>(i <= 11 ? i * 2 : -1);
        s.cacheHandCount = 11, s.layOffTurn = 1, s.forcedMove = 1, s.knockLimit = 7, s.knocker = 2;
        s.upcardTurns = 2;
        s.ginLayOffs = rl("K9#40");
        s.forbiddenDiscard = rc("P9#17");
        s.reserved[2][3] = 1;
        s.reserved[6][kRommeHandSlots] = 1;
        s.restockMark = 24;
        s.discarded[1] = uint64_t{1} << 55;  // the 6 of Karo
        s.discarded[2] = 0x0123456789ABCDull;
    }

    static std::vector<uint8_t> areaBytes(const TGameState& gs, int32_t game) {
        std::vector<uint8_t> block(saveareas::kLast + 1, 0);
        std::string error;
        EXPECT_TRUE(saveareas::encodeAreas(gs, game, block, &error)) << error;
        const saveareas::Entry& e = saveareas::entry(saveareas::kRommeArea);
        return std::vector<uint8_t>(block.begin() + e.offset, block.begin() + e.offset + e.size);
    }
    static bool decodes(const std::vector<uint8_t>& area, TGameState& gs, std::string& error) {
        std::vector<uint8_t> block(saveareas::kLast + 1, 0);
        const saveareas::Entry& e = saveareas::entry(saveareas::kRommeArea);
        std::copy(area.begin(), area.end(), block.begin() + e.offset);
        return saveareas::decodeAreas(block, gameid::kRomme, gs, &error);
    }
};

TEST_F(RommeSaveAreaTest, TheAreaRoundTripsByteForByte) {
    TGameState& gs = cg.gs;
    fill(gs);
    const std::vector<uint8_t> first = areaBytes(gs, gameid::kRomme);
    EXPECT_EQ(areaBytes(gs, gameid::kGinRummy), first);  // Gin Rummy keeps the same area
    // What the area takes: the options, three card lists, the cache, the reserved marks, the
    // restock mark and the seats' discards.
    std::vector<uint8_t> block(saveareas::kLast + 1, 0xEE);
    ASSERT_TRUE(saveareas::encodeAreas(gs, gameid::kRomme, block, nullptr));
    const saveareas::Entry& e = saveareas::entry(saveareas::kRommeArea);
    size_t used = e.size;
    while (used > 0 && block[e.offset + used - 1] == 0xEE)
        --used;
    EXPECT_EQ(used, 3812u);
    TGameState back;
    std::string error;
    ASSERT_TRUE(decodes(first, back, error)) << error;
    EXPECT_EQ(areaBytes(back, gameid::kRomme), first);
    EXPECT_EQ(back.romme.forbiddenDiscard, rc("P9#17"));
    EXPECT_EQ(back.romme.reserved[6][kRommeHandSlots], 1);
    EXPECT_EQ(back.romme.deadwoodCache[11], 22);
    EXPECT_EQ(back.romme.options.layOffAtKnocker, 1);
    EXPECT_EQ(back.romme.restockMark, 24);
    EXPECT_EQ(back.romme.discarded[1], uint64_t{1} << 55);
    EXPECT_EQ(back.romme.discarded[2], 0x0123456789ABCDull);
}

TEST_F(RommeSaveAreaTest, ADamagedAreaIsRefused) {
    const std::vector<std::function<void(TRommeState&)>> damages = {
        [](TRommeState& s) { s.knocker = 7; },
        [](TRommeState& s) { s.reserved[1][1] = 2; },
        [](TRommeState& s) { s.forbiddenDiscard.suit = 5; },
        [](TRommeState& s) { s.deadwood.k[1].rank = 15; },
        [](TRommeState& s) { s.cacheHandCount = kRommeHandSlots + 1; },
        [](TRommeState& s) { s.options.decks = 4; },
        [](TRommeState& s) { s.deadwoodCache[3] = -2; },
        [](TRommeState& s) { s.meldSelection.k[2].id = 201; },
        [](TRommeState& s) { s.restockMark = -1; },
        [](TRommeState& s) { s.discarded[6] = uint64_t{1} << 56; },  // a bit beyond the deck
    };
    for (size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(i);
        TGameState gs;
        fill(gs);
        damages[i](gs.romme);
        TGameState back;
        std::string error;
        EXPECT_FALSE(decodes(areaBytes(gs, gameid::kRomme), back, error));
        EXPECT_NE(error.find("Rommé"), std::string::npos) << error;
    }
}

}  // namespace

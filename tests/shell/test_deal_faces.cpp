// Every game's deal, frame by frame, as the player sees it: a card on its way to a hand shows its
// back on both sides (no face of a computer's card, not the white of a hidden face, and the
// player's own cards only once they lie in the hand); only the cards a game deals face up on
// purpose (Canasta's first discard, Schnapsen's trump) show their faces in the air. Every deal,
// a hand at a time or one by one, comes to its end.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "card_games.h"
#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/draw/glu_cardtextures.h"
#include "core/draw/glu_piles.h"
#include "core/moves/glu_moves.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/gofish.h"
#include "games/drawdiscard/oldmaid.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/drawdiscard/war.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/hearts.h"
#include "games/tricks/jass.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/schnapsenki.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/display.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"

namespace {

constexpr int32_t kBlank = 4990, kBack = 4991;
int32_t dealFaceOf(int32_t suit, int32_t rank) {
    return 5000 + 16 * suit + rank;
}

// One side the pile walk hands to the card drawer.
struct DrawnSide {
    int32_t texture, side, pile, index;
};
std::vector<DrawnSide> drawnSides;
void keepSide(int32_t texture, uint8_t, uint8_t side, float, float, float, float, float, float, float, float,
              float, float, float, int32_t, int32_t pile, int32_t index, uint8_t) {
    drawnSides.push_back({texture, side, pile, index});
}

// Table piles a game lays open cards on during its deal: the discard pile or the middle, the
// trump's place, the copy of the last discard, the extra table pile.
bool openPlace(int32_t pile) {
    const int32_t p = pile < 0 ? -pile : pile;
    return p == pileTrick || p == 13 || p == pileLastDiscard || p == 16;
}

// A game, and whether its deal lays open cards on the table (Canasta's first discard, Schnapsen's
// trump).
struct DealCase {
    int32_t game;
    bool dealsOpenCards;
};

// The game's number names the case in the test's name.
void PrintTo(const DealCase& c, std::ostream* os) {
    *os << c.game;
}

class DealFaces : public scorelisttest::ScoreListTest, public ::testing::WithParamInterface<DealCase> {
protected:
    void beforeBuild() override {
        cardgames::registerAll();
    }
    void TearDown() override {
        Unit1::unregisterFrameworkServices();
        glu::renderPass = 0;
        cardgames::uninstall();
        scorelisttest::ScoreListTest::TearDown();
    }

    // The sides of this frame's colour pass, as the frame's pile walk decides them.
    static void walkColourPass() {
        drawnSides.clear();
        const int32_t pass = glu::renderPass;
        glu::renderPass = 0;
        glu::walkPiles(-1, {keepSide, nullptr, nullptr, nullptr});
        glu::renderPass = pass;
    }
};

TEST_P(DealFaces, NoCardShowsItsFaceOnItsWayToAHand) {
    const int32_t game = GetParam().game;
    const bool dealsOpenCards = GetParam().dealsOpenCards;
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 60;
    ASSERT_NE(catalog::startGameButtons[game], 0);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[game]));
    for (int32_t dealing : {2, 1}) {
        SCOPED_TRACE(dealing == 1 ? "one by one" : "a hand at a time");
        rng::setSeed(6);
        choose(catalog::di_anzeige, catalog::anzeige.dealing, dealing);
        display::loadenv(*app, false, true);
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, catalog::dia_regeln[game], 2));
        ASSERT_EQ(gameMode, 1);
        // Every face a texture of its own, so the sides drawn name the cards.
        for (int32_t suit = 1; suit <= 4; ++suit)
            for (int32_t rank = 1; rank <= 14; ++rank) glu::cardFaceTextures[suit][rank] = dealFaceOf(suit, rank);
        glu::cardBlankTexture = kBlank;
        glu::cardBackTexture = kBack;
        std::set<int32_t> seats;
        int32_t inFlight = 0, dealt = 0, openFaces = 0;
        bool sawDeal = false;
        for (int32_t frame = 0; frame < 4000; ++frame) {
            rec.clear();  // each frame's calls alone: the check is of the frame as drawn
            playFrame(16);
            if (cg.gs.phase == 1) sawDeal = true;
            if (sawDeal && cg.gs.phase != 1 && glu::moveQueueCount == 0) break;
            if (cg.gs.phase > 1) continue;
            // The frame as drawn: no white face anywhere.
            for (const gl::Call& c : rec.calls)
                if (c.name == "BindTexture") {
                    EXPECT_NE(static_cast<int32_t>(c.args[1]), kBlank) << "frame " << frame << " shows a white face";
                }
            walkColourPass();
            for (const DrawnSide& s : drawnSides) {
                const TCard& c = spieler[s.pile].k[s.index];
                if (!c.flight.active) continue;
                ++inFlight;
                const int32_t to = c.flight.toPile < 0 ? -c.flight.toPile : c.flight.toPile;
                // A hand sorting itself shows what it shows at rest; open cards show their faces.
                if (openPlace(to) && s.texture == dealFaceOf(c.suit, c.rank)) ++openFaces;
                if (to == s.pile || openPlace(to)) continue;
                if (to >= 1 && to <= cg.playerCount) seats.insert(to);
                EXPECT_EQ(s.texture, kBack) << "frame " << frame << ": side " << s.side << " of card "
                                            << int(c.suit) << "/" << int(c.rank) << " from pile " << s.pile
                                            << " to " << c.flight.toPile
                                            << (s.texture == kBlank ? " shows a white face" : " shows its face");
            }
            if (HasFailure()) break;
        }
        EXPECT_TRUE(sawDeal) << "the game dealt";
        EXPECT_NE(cg.gs.phase, 1) << "the deal ended; step " << cg.gs.stepCounter << ", moves " << glu::moveQueueCount
                                  << ", awaited " << int(cg.gs.bl.awaitArrival) << ", stock " << spieler[pileStock].count
                                  << ", hand " << spieler[1].count << ", mode " << cg.gs.dealMode;
        EXPECT_GT(inFlight, 0);
        EXPECT_EQ(openFaces > 0, dealsOpenCards) << "open cards show their faces on their way";
        EXPECT_TRUE(seats.count(1) != 0 && seats.size() >= 2) << "cards flew to the player and another seat";
        // Once in the hand the player's cards show their faces.
        walkColourPass();
        for (const DrawnSide& s : drawnSides)
            if (s.pile == 1 && s.side == 0 && s.texture >= dealFaceOf(1, 1)) ++dealt;
        if (game != gameid::kWar) {
            EXPECT_EQ(dealt, spieler[1].count) << "the player's hand lies face up";
        }
        if (HasFailure()) break;
        menus::endGame(*app);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, DealFaces,
    ::testing::Values(DealCase{gameid::kZibZib, false}, DealCase{gameid::kSkat, false},
                      DealCase{gameid::kSchwimmen, false}, DealCase{gameid::kRomme, false},
                      DealCase{gameid::kCanasta, true}, DealCase{gameid::kDoppelkopf, false},
                      DealCase{gameid::kSchafkopf, false}, DealCase{gameid::kSchnapsen, true},
                      DealCase{gameid::kSechsundsechzig, true}, DealCase{gameid::kJass, false},
                      DealCase{gameid::kHearts, false}, DealCase{gameid::kGinRummy, false},
                      DealCase{gameid::kWar, false}, DealCase{gameid::kGoFish, false},
                      DealCase{gameid::kOldMaid, false}),
    [](const ::testing::TestParamInfo<DealCase>& i) { return std::to_string(i.param.game); });

}  // namespace

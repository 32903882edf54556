// A save whose game area holds a value the game could not have written is refused whole, with a
// reason that names the value. Each game's area is first written from a state the game reaches
// and read back as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/saverecord.h"
#include "core/base/gameid.h"
#include "games/casino/poker_save.h"
#include "games/drawdiscard/gofish_save.h"
#include "games/drawdiscard/oldmaid_save.h"
#include "games/drawdiscard/schwimmen_save.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/skat_save.h"
#include "games/tricks/hearts_save.h"
#include "games/tricks/jass_save.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schnapsen_save.h"
#include "support/cardtext.h"
#include "tests/games/casino/poker_flop_hand.h"

namespace save_refusals {

// One damage: `bytes` little-endian bytes of `value` written at `at` inside the area, or, with
// `spoil`, the state spoilt and written again.
struct Damage {
    std::string reason;  // the words the refusal must hold
    uint32_t at = 0;
    uint32_t bytes = 4;
    int32_t value = 0;
    std::function<void(TGameState&)> spoil;
};

Damage patch(uint32_t at, uint32_t bytes, int32_t value, std::string reason) {
    return Damage{std::move(reason), at, bytes, value, nullptr};
}

Damage spoilt(std::string reason, std::function<void(TGameState&)> spoil) {
    return Damage{std::move(reason), 0, 0, 0, std::move(spoil)};
}

struct Case {
    const char* name;
    int32_t game;
    saveareas::Area area;
    void (*registerArea)();
    std::function<void(TGameState&)> fill;             // a state the game reaches
    std::function<void(const TGameState&)> comesBack;  // what its area read back holds
    std::vector<Damage> damages;
    // Where the game's decoder takes nothing from a refused area: a mark set in the state before
    // the read, and the check that it is still there.
    std::function<void(TGameState&)> mark = nullptr;
    std::function<void(const TGameState&)> stillMarked = nullptr;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::vector<Case> cases() {
    std::vector<Case> all;
    {
        // Offsets of the computer players' plans in the area, and the size of one.
        constexpr uint32_t kPlans = 28, kPlanBytes = 48;
        all.push_back(
            {"Schwimmen",
             gameid::kSchwimmen,
             saveareas::kSchwimmenArea,
             schwimmen::registerSaveArea,
             [](TGameState& gs) {
                 TSchwimmenState& w = gs.schwimmen;
                 w.dealer = 1;
                 w.roundsLimit = 10;
                 w.pointsLimit = 99999;
                 w.aiPlans[2][0] = 2;
                 w.aiPlans[2][3] = static_cast<int32_t>(TCardCode{kRankAce, kHerz, 0}.raw());
             },
             [](const TGameState& back) {
                 EXPECT_EQ(back.schwimmen.aiPlans[2][3],
                           static_cast<int32_t>(TCardCode{kRankAce, kHerz, 0}.raw()));
                 EXPECT_EQ(back.schwimmen.roundsLimit, 10);
             },
             {
                 patch(0, 4, 8, "dealer choice"),
                 patch(4, 1, 2, "three of a kind"),
                 patch(19, 4, 7, "passes in a row"),
                 patch(24, 4, 5, "last laid table card"),
                 patch(kPlans + kPlanBytes + 0, 4, 4, "planned hand card"),
                 patch(kPlans + kPlanBytes + 12, 4, 0x0109, "bad card in a plan"),  // a King of no suit 9
                 patch(kPlans + kPlanBytes + 16, 4, 3, "plan kind"),
                 patch(kPlans + 5 * kPlanBytes + 32, 4, 9, "collected rank"),
             }});
    }
    all.push_back({"Skat",
                   gameid::kSkat,
                   saveareas::kSkatArea,
                   skat::registerSaveArea,
                   [](TGameState& gs) {
                       gs.skat.dealer = 2;
                       gs.skat.game.bidCount = 40;
                   },
                   [](const TGameState& back) {
                       EXPECT_EQ(back.skat.dealer, 2);
                       EXPECT_EQ(back.skat.game.bidCount, 40);
                   },
                   {patch(0, 4, 4, "dealer"), patch(4, 4, -1, "trick leader"), patch(24, 4, 5, "declarer")}});
    // Offsets inside Schnapsen's area: limit 0, points 4, options 8 and 9, Bummerl 10, Augen 18, at
    // closing 26, closer 34, announced 38, direction 46, cleared 50, 66-flag 54, trump 55, closed 59,
    // by a player 60, raising 61, partner 62, last trick 66, marked 70, hover 78.
    all.push_back({"Schnapsen",
                   gameid::kSchnapsen,
                   saveareas::kSchnapsenArea,
                   schnapsen::registerSaveArea,
                   [](TGameState& gs) {
                       TSchnapsenState& w = gs.schnapsen;
                       w.bummerlLimit = 3;
                       w.pointsPerBummerl = 11;
                       w.bummerl[2] = 1;
                       w.closer = 2;
                       w.closedByPlayer = 1;
                       w.markedCards[1] = 4;
                       w.markedCards[2] = 5;
                       w.trumpSuit = 3;
                   },
                   [](const TGameState& back) {
                       EXPECT_EQ(back.schnapsen.pointsPerBummerl, 11);
                       EXPECT_EQ(back.schnapsen.markedCards[2], 5);
                       EXPECT_EQ(back.schnapsen.closer, 2);
                   },
                   {
                       patch(4, 4, 9, "points per Bummerl"),
                       patch(10, 4, -1, "Bummerl"),
                       patch(14, 4, 201, "Bummerl"),
                       patch(18, 4, 1000, "Augen"),
                       patch(34, 4, 3, "closer"),
                       patch(34, 4, 0, "closer"),  // closed by a player, and nobody closed
                       patch(55, 4, 5, "trump suit"),
                       patch(62, 4, 8, "partner position"),
                       patch(66, 4, 3, "last trick winner"),
                       patch(70, 4, -2, "marked card"),
                       patch(74, 4, 8, "marked card"),
                       patch(82, 4, 9, "hover card"),
                   },
                   [](TGameState& back) { back.schnapsen.bummerl[1] = 42; },
                   // nothing taken from a refused area
                   [](const TGameState& back) { EXPECT_EQ(back.schnapsen.bummerl[1], 42); }});
    {
        // Jass's area: trick height and landing card 8 bytes, five option bytes, counting order,
        // rounds, target (12), trump mode, chooser (8), the push byte, the trick number, the trick.
        constexpr uint32_t kMode = 25, kChooser = 29, kTrickNumber = 34, kTrick = 38,
                           kTrickCount = kTrick + 800;
        all.push_back({"Jass",
                       gameid::kJass,
                       saveareas::kJassArea,
                       jass::registerSaveArea,
                       [](TGameState& gs) {
                           TJassState& j = gs.jass;
                           j.roundsLimit = 12;
                           j.targetPoints = 1000;
                           j.trumpMode = 18;
                           j.trickNumber = 3;
                           j.trick.anz = 1;
                           j.trick.k[1] = TCardCode{kRank6, kKaro, 3};
                           j.seats[2].announcedWeis = 50;
                       },
                       [](const TGameState& back) {
                           EXPECT_EQ(back.jass.trick.k[1].id, 3);
                           EXPECT_EQ(back.jass.trumpMode, 18);
                           EXPECT_EQ(back.jass.seats[2].announcedWeis, 50);
                       },
                       {
                           patch(8, 1, 2, "Weis option"),
                           patch(13, 4, 4, "counting order"),
                           patch(kMode, 4, 7, "trump mode 7"),
                           patch(kMode, 4, 17, "trump mode 17"),
                           patch(kChooser, 4, 5, "trump chooser"),
                           patch(kTrickNumber, 4, 10, "trick number"),
                           patch(kTrick, 1, kRank2, "bad card in the trick"),
                           patch(kTrick + 2, 2, 5, "bad card in the trick"),  // a seat beyond the fourth
                           patch(kTrickCount, 2, 5, "the trick of 5 cards"),
                       }});
    }
    {
        // Hearts's area: trick height 4 bytes, the options 9, the directions 8, five card lists of 930
        // bytes (the trick first), then the counters.
        constexpr uint32_t kTrick = 21, kTrickCount = kTrick + 800, kAfterLists = kTrick + 5 * THand::kBytes;
        all.push_back({"Hearts",
                       gameid::kHearts,
                       saveareas::kHeartsArea,
                       hearts::registerSaveArea,
                       [](TGameState& gs) {
                           THeartsState& h = gs.hearts;
                           h.roundsLimit = 10;
                           h.pointsLimit = 99999;
                           h.passDirection = 2;
                           h.trick.anz = 1;
                           h.trick.k[1] = TCardCode{kRank2, kKreuz, 3};
                           h.cardPosition = 2;
                           h.tricksPlayed = 4;
                       },
                       [](const TGameState& back) {
                           EXPECT_EQ(back.hearts.trick.k[1].id, 3);
                           EXPECT_EQ(back.hearts.passDirection, 2);
                           EXPECT_EQ(back.hearts.tricksPlayed, 4);
                       },
                       {
                           patch(12, 1, 2, "sun option"),
                           patch(17, 4, 3, "pass direction"),
                           patch(kTrick, 1, kRankJoker, "bad card in the trick"),
                           patch(kTrick + 2, 2, 5, "bad card in the trick"),  // a seat beyond the fourth
                           patch(kTrickCount, 2, 5, "the trick of 5 cards"),
                           patch(kAfterLists, 4, 5, "trick position"),
                           patch(kAfterLists + 8, 4, 14, "tricks played"),
                           patch(kAfterLists + 17, 4, 5, "moon shooter"),
                       }});
    }
    {
        // Old Maid's area: options 18 bytes, then the pair's list (930), its rank, ...
        constexpr uint32_t kPair = 18, kAfterPair = kPair + THand::kBytes;
        all.push_back(
            {"OldMaid",
             gameid::kOldMaid,
             saveareas::kOldMaidArea,
             oldmaid::registerSaveArea,
             [](TGameState& gs) {
                 TOldMaidState& o = gs.oldmaid;
                 o.direction = 1;
                 o.roundsLimit = 10;
                 o.pointsLimit = 99999;
                 o.oldMaidCard = 1;
                 o.pair.anz = 2;
                 o.pair.k[1] = TCardCode{kRank9, kHerz, 3};
                 o.pair.k[2] = TCardCode{kRank9, kKaro, 5};
                 o.pairRank = kRank9;
                 o.deckSize = 49;
             },
             [](const TGameState& back) {
                 EXPECT_EQ(back.oldmaid.pair.k[2].id, 5);
                 EXPECT_EQ(back.oldmaid.deckSize, 49);
             },
             {
                 patch(13, 4, 3, "old maid card"),
                 patch(kPair + 2, 2, 0, "bad card in the pair"),  // the first card's hand position 0
                 patch(kPair, 1, 0x0F, "bad card in the pair"),   // a rank beyond the joker
                 patch(kAfterPair, 4, 15, "pair rank"),
                 patch(kAfterPair + 4, 4, 60, "deck size"),
                 patch(kAfterPair + 10, 4, 7, "watched seat"),
             }});
    }
    {
        // Go Fish's area: options 27 bytes, the asked cards (930), four int32, the book.
        constexpr uint32_t kAsked = 27, kAfterAsked = kAsked + THand::kBytes, kBook = kAfterAsked + 16;
        all.push_back({"GoFish",
                       gameid::kGoFish,
                       saveareas::kGoFishArea,
                       gofish::registerSaveArea,
                       [](TGameState& gs) {
                           TGoFishState& g = gs.gofish;
                           g.options.roundsLimit = 10;
                           g.options.startCards = 7;
                           g.options.bookSize = 4;
                           g.askedSeat = 3;
                           g.askedRank = kRankQueen;
                           g.asker = 2;
                           g.bookCards.anz = 1;
                           g.bookCards.k[1] = TCardCode{kRankQueen, kHerz, 3};
                       },
                       [](const TGameState& back) {
                           EXPECT_EQ(back.gofish.askedSeat, 3);
                           EXPECT_EQ(back.gofish.bookCards.k[1].id, 3);
                       },
                       {
                           patch(12, 4, 10, "start cards"),
                           patch(23, 4, 10, "refill count"),
                           patch(kAfterAsked, 4, 7, "asked seat"),
                           patch(kAfterAsked + 4, 4, 14, "asked rank"),
                           patch(kAfterAsked + 8, 4, -1, "asking seat"),
                           patch(kBook + 800, 2, 5, "book of 5 cards"),
                           patch(kBook + 2, 2, 0, "bad card in the book"),
                       }});
    }
    all.push_back({"Doppelkopf",
                   gameid::kDoppelkopf,
                   saveareas::kDoppelkopfArea,
                   doppelkopf::registerSaveArea,
                   [](TGameState& gs) {
                       gs.doppelkopf.options.startChoice = 1;
                       gs.doppelkopf.options.soloLeader = 2;
                       gs.doppelkopf.options.schweinMode = 1;
                       gs.doppelkopf.povertyTaker = -1;
                       gs.doppelkopf.trickPosition = 1;
                   },
                   [](const TGameState& back) {
                       EXPECT_EQ(back.doppelkopf.options.soloLeader, 2);
                       EXPECT_EQ(back.doppelkopf.povertyTaker, -1);
                   },
                   {
                       spoilt("game type", [](TGameState& gs) { gs.doppelkopf.gameType = 9; }),
                       spoilt("soloist", [](TGameState& gs) { gs.doppelkopf.soloist = 5; }),
                       spoilt("poverty taker", [](TGameState& gs) { gs.doppelkopf.povertyTaker = -2; }),
                       spoilt("Re level", [](TGameState& gs) { gs.doppelkopf.reLevel = 6; }),
                       spoilt("party entry", [](TGameState& gs) { gs.doppelkopf.parties[2][3] = 12; }),
                       spoilt("the trick",
                              [](TGameState& gs) {
                                  for (int32_t i = 1; i <= 5; ++i)
                                      gs.doppelkopf.trick.k[i] = testsupport::card("K8");
                                  gs.doppelkopf.trick.anz = 5;
                              }),
                       spoilt("bad card in the trick",
                              [](TGameState& gs) {
                                  gs.doppelkopf.trick.k[1] = testsupport::card("K1#2");
                                  gs.doppelkopf.trick.anz = 1;
                              }),
                       spoilt("fox victim", [](TGameState& gs) { gs.doppelkopf.seats[2].foxVictim1 = 7; }),
                   }});
    all.push_back(
        {"Schafkopf",
         gameid::kSchafkopf,
         saveareas::kSchafkopfArea,
         schafkopf::registerSaveArea,
         [](TGameState& gs) {
             TSchafkopfState& s = gs.schafkopf;
             s.options.gamesLimit = 10;
             s.options.soloValue = 2;
             s.options.dealerChoice = 1;
             s.options.moneyPosition = 1;
             s.game.type = schafkopf::kSauspiel;
             s.game.suit = 1;
             s.trickPosition = 2;
             s.currentTrick = testsupport::hand("K8#2");
             s.trumpList = testsupport::hand("K5 P5 H5 C5");
             for (int32_t v = 0; v <= 4; ++v)
                 for (int32_t i = 1; i <= 4; ++i)
                     s.views[v].known[i] = s.views[v].guess[i] = schafkopf::kUnknown;
         },
         [](const TGameState& back) {
             EXPECT_EQ(testsupport::names(back.schafkopf.currentTrick, true), "K8#2");
             EXPECT_EQ(back.schafkopf.game.suit, 1);
         },
         {
             spoilt("game type", [](TGameState& g) { g.schafkopf.game.type = 10; }),
             spoilt("game suit", [](TGameState& g) { g.schafkopf.announced.suit = 5; }),
             spoilt("bid count", [](TGameState& g) { g.schafkopf.bidCount = 7; }),
             spoilt("declarer", [](TGameState& g) { g.schafkopf.declarer = 5; }),
             spoilt("trump list", [](TGameState& g) { g.schafkopf.trumpList.anz = 33; }),
             spoilt("more than four",
                    [](TGameState& g) { g.schafkopf.currentTrick = testsupport::hand("K1 K2 K3 K4 K5"); }),
             spoilt("bad card in the legal cards",
                    [](TGameState& g) { g.schafkopf.legalCards = testsupport::hand("K9"); }),
             spoilt("known party", [](TGameState& g) { g.schafkopf.views[2].known[3] = 12; }),
             spoilt("trick position", [](TGameState& g) { g.schafkopf.trickPosition = 0; }),
             spoilt("Kontra level", [](TGameState& g) { g.schafkopf.seats[2].kontraLevels[8][1] = 5; }),
             spoilt("void flag", [](TGameState& g) { g.schafkopf.knowledge[3].voids[6] = 2; }),
             spoilt("known cards",
                    [](TGameState& g) {
                        g.schafkopf.knowledge[1].known = testsupport::hand(
                            "K1 K2 K3 K4 K5 K6 K7 K8 P1 P2 P3 P4 P5 P6 P7 P8 H1 H2 H3 H4 H5 H6 H7 H8 C1 C2 "
                            "C3 C4 C5 C6 C7 "
                            "C8 K1");
                    }),
         }});
    {
        // Poker's area: the hand's fields, then seven seat records of 513 bytes from byte 228.
        constexpr uint32_t kSeat1 = 228 + 513;
        all.push_back({"Poker",
                       gameid::kPoker,
                       saveareas::kPokerArea,
                       poker::registerSaveArea,
                       [](TGameState& gs) { gs = *pokerflop::handInTheFlopRound(); },
                       [](const TGameState& back) {
                           EXPECT_EQ(back.poker.pot, 52);
                           EXPECT_EQ(back.poker.seats[2].speech.str(), "Ich passe");
                       },
                       {
                           patch(20, 4, 4, "currency"),
                           patch(35, 1, 8, "street"),
                           patch(38, 4, 7, "small blind seat"),
                           patch(78, 4, -1, "pot"),
                           patch(104, 4, 101, "tension history"),
                           patch(224, 4, 0x7fc00000, "table rotation"),  // not a number
                           patch(kSeat1, 1, 3, "seat state"),
                           patch(kSeat1 + 1, 1, 12, "seat action"),
                           patch(kSeat1 + 2, 4, -5, "stake"),
                           patch(kSeat1 + 12, 1, 200, "string length"),
                           patch(kSeat1 + 490, 4, 8, "place"),
                           patch(kSeat1 + 494, 1, 2, "best-five mark"),
                       }});
    }
    return all;
}

class SaveRefusal : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { GetParam().registerArea(); }
    void TearDown() override { saveareas::unregisterAll(); }
};

TEST_P(SaveRefusal, AValueTheGameCouldNotHaveWrittenRefusesTheSave) {
    const Case& c = GetParam();
    auto good = std::make_unique<TGameState>();
    c.fill(*good);
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(*good, c.game, block, &error)) << error;
    {
        auto back = std::make_unique<TGameState>();
        ASSERT_TRUE(saveareas::decodeAreas(block, c.game, *back, &error)) << error;
        c.comesBack(*back);
    }
    const uint32_t area = saveareas::entry(c.area).offset;
    ASSERT_FALSE(c.damages.empty());
    for (const Damage& damage : c.damages) {
        SCOPED_TRACE(damage.reason);
        std::vector<uint8_t> bad = block;
        if (damage.spoil) {
            auto spoilt = std::make_unique<TGameState>(*good);
            damage.spoil(*spoilt);
            ASSERT_TRUE(saveareas::encodeAreas(*spoilt, c.game, bad, &error)) << error;
        } else {
            for (uint32_t i = 0; i < damage.bytes; ++i)
                bad[area + damage.at + i] =
                    static_cast<uint8_t>(static_cast<uint32_t>(damage.value) >> (8 * i));
        }
        auto back = std::make_unique<TGameState>();
        if (c.mark) c.mark(*back);
        EXPECT_FALSE(saveareas::decodeAreas(bad, c.game, *back, &error));
        EXPECT_NE(error.find(damage.reason), std::string::npos) << error;
        if (c.stillMarked) c.stillMarked(*back);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, SaveRefusal, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace save_refusals

// Hearts's computer players on hand-worked positions: the class by level, the pass, the rookie's
// card, each rule of the normal player with its log line, the pro player's play-out, and the
// card-AI object's life in the controller.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controller/cardailist.h"
#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/skat_1.h"
#include "core/moves/cardai.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/tricks/hearts.h"
#include "games/tricks/hearts_cards.h"
#include "games/tricks/heartski.h"

namespace {

using heartscards::card;
using heartscards::face;
using heartscards::faces;
using heartscards::list;
using heartscards::setPile;

std::vector<std::string> logged;

void keepLine(const std::string& line) {
    logged.push_back(line);
}

bool wasLogged(const std::string& part) {
    for (const std::string& line : logged)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class HeartsAITest : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        driver::Options o;
        o.seed = 3;
        o.players = 4;
        ASSERT_TRUE(d.startMatch(gameid::kHearts, o));
        for (int32_t s = 1; s <= 4; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        appseam::Framework fw;
        fw.framesPerSecond = [] { return 60.0f; };
        fw.logMessage = keepLine;
        appseam::setFramework(fw);
        logged.clear();
    }
    void TearDown() override {
        appseam::Framework fw;
        fw.framesPerSecond = [] { return 60.0f; };
        appseam::setFramework(fw);
        gameoptions::setReader(gameid::kHearts, nullptr);
        driver::unregisterGames();
    }

    // Seat `seat` is to play into the trick with this hand; its legal cards as the game finds them.
    static void position(int32_t seat, const std::string& hand, const std::string& trick, bool broken = true) {
        setPile(seat, hand);
        THand t = list(trick);
        for (int32_t i = 1; i <= t.anz; ++i)
            t.k[i].id = static_cast<int16_t>((seat - t.anz + i - 2 + 8) % 4 + 1);
        THeartsState& h = cg.gs.hearts;
        h.trick = t;
        h.heartsBroken = broken ? 1 : 0;
        const THand handList = list(hand);
        h.legal = hearts::legalCards(handList, t.anz == 0, t.anz ? t.k[1] : TCardCode(), broken);
        cg.gs.akspieler = seat;
        logged.clear();
    }

    driver::Driver d;
};

TEST_F(HeartsAITest, TheClassFollowsTheLevelOfEachSeatFromIndexZero) {
    struct Case {
        int32_t level;
        const char* name;
    } cases[] = {{1, "THeartsAIPlayer (rookie)"},
                 {2, "THeartsProAIPlayer (normal)"},
                 {3, "THeartsUltraProAIPlayer (pro)"},
                 {0, "THeartsUltraProAIPlayer (pro)"},
                 {7, "THeartsUltraProAIPlayer (pro)"}};
    for (const Case& c : cases) {
        for (int32_t s = 0; s <= 4; ++s)
            cg.gs.seatSettings[s][0] = c.level;
        const int32_t saved = ::playerCount;
        ::playerCount = 4;
        THeartsAIImpl ai;
        ::playerCount = saved;
        ASSERT_EQ(ai.players.size(), 5u) << "one player for each index 0..4";
        for (size_t i = 0; i < ai.players.size(); ++i) {
            EXPECT_EQ(ai.players[i]->getClassName(), c.name) << c.level;
            EXPECT_EQ(ai.players[i]->playerNumber, static_cast<int32_t>(i));
        }
        EXPECT_EQ(ai.getName(), "Hearts KI");
        EXPECT_TRUE(ai.isType(gameid::kHearts));
        EXPECT_FALSE(ai.isType(gameid::kGoFish));
    }
    EXPECT_TRUE(wasLogged("Hearts KI: creating"));
    EXPECT_TRUE(wasLogged("Hearts KI: creation done"));
}

TEST_F(HeartsAITest, EverySeatPassesTheSpadeHonoursALoneSuitOrItsHighestCards) {
    struct Case {
        const char* hand;
        const char* passed;
        const char* line;  // a log line the choice gives, "" none
    } cases[] = {
        {"C2 SQ D4 SK H5 SA C7 C8 D9 D10 H2 H3 H4", "SQ SK SA", ""},
        {"C5 D2 D3 D4 H2 H3 H4 S2 S3 S4 D5 D6 H5", "C5 S4 S3", "found only one club and tries to get rid of it"},
        {"SA C2 C3 C4 D9 H2 H3 H4 H5 S2 S3 S4 S5", "SA D9 S5", "found only one diamond and tries to get rid of it"},
        {"C2 C3 D2 D3 H9 S2 S3 S4 S5 S6 S7 S8 S9", "H9 S9 S8", "found only one heart and tries to get rid of it"},
        {"C2 C3 CA D2 D3 DK H2 H3 HQ HJ H10 D4 C4", "HQ HJ H10", ""},
        {"C9 SK D2 D3 D4 H2 H3 H4 H5 H6 H7 H8 H9", "SK C9 H9", "found only one club"},
    };
    for (const Case& c : cases) {
        setPile(2, c.hand);
        logged.clear();
        THeartsAIPlayer player(2);
        player.passCards();
        const THand& pass = cg.gs.hearts.passList;
        EXPECT_EQ(faces(pass), c.passed) << c.hand;
        for (int32_t i = 1; i <= pass.anz; ++i) {
            EXPECT_TRUE(equalCard(spieler[2].k[pass.k[i].id].code(), pass.k[i])) << "ids are hand positions";
            EXPECT_TRUE(wasLogged("schiebt ")) << c.hand;
        }
        EXPECT_TRUE(hearts::isValidPass(pass, list(c.hand))) << c.hand;
        if (*c.line) {
            EXPECT_TRUE(wasLogged(c.line)) << c.hand;
        }
    }
}

TEST_F(HeartsAITest, TheRookiePlaysItsFirstLegalCardInHandOrder) {
    position(2, "H4 C9 SQ C3", "C5");
    THeartsAIPlayer rookie(2);
    EXPECT_EQ(rookie.play(), 2);  // C9 is the first club of the hand
    position(2, "H4 H9 SQ D3", "", false);
    EXPECT_EQ(rookie.play(), 3) << "the first card it may lead: the Queen of Pik";
    EXPECT_TRUE(wasLogged("could play card: "));
}

TEST_F(HeartsAITest, TheNormalPlayersRulesEachWithItsLogLine) {
    struct Case {
        const char* name;
        const char* hand;
        const char* trick;  // the cards before the seat's, the first led
        const char* card;
        const char* line;
    } cases[] = {
        {"a lead: the lowest card", "SQ S2 C5", "", "C5", "spielt an mit der niedrigsten"},
        {"a lead whose lowest is the Queen: the next", "SQ SK SA", "", "SK", "play high on spades"},
        {"no points yet, no suit: the Queen goes", "SQ HA D2", "C5", "SQ", "hat die Farbe nicht und will ein Herz loswerden!"},
        {"no points yet, no suit: a heart goes", "H3 HA D2", "C5", "HA", "will ein Herz loswerden!"},
        {"spades after the King: the Queen", "SQ S2 C3", "S5 SK", "SQ", "sieht das die Pik Dame abgeworfen werden kann."},
        {"spades with players to come: a low spade", "SQ S2 S9 SA", "S5", "S9", "hat Angst die Dame zu spielen"},
        {"spades as the last: the highest but the Queen", "SQ S2", "S5 S6 S7", "S2", "bedient werden muss: Spades"},
        {"spades as the last with only the Queen", "SQ C2", "S5 S6 S7", "SQ", "bedient werden muss: Spades"},
        {"another suit: the highest", "D2 DK C3", "D5", "DK", "versucht eine hohe Karte loszuwerden!"},
        {"points in the trick, all below it: the highest", "H2 H5 C4", "H9 HK", "H5",
         "spielt eine hohe Karte die den Stich nicht holt!"},
        {"points in the trick, the last takes it", "DQ DA C2", "D5 H2 D9", "DA", "muss den Stich nehmen"},
        {"points in the trick, the last avoids the Queen", "SQ S3 C2", "S2 H2 S5", "S3", "muss den Stich nehmen"},
        {"points in the trick, hoping to be beaten: the second lowest", "D3 D4 DA", "D5 H2", "D4",
         "hofft noch geschlagen zu werden!"},
        {"points in the trick, hoping to be beaten: the lowest", "D3 D9 DA", "D5 H2", "D3",
         "hofft noch geschlagen zu werden!"},
        {"points in the trick, no suit: a penalty card", "SQ C2", "D5 H2", "SQ",
         "hat die angespielte Farbe nicht und versucht eine Strafkarte loszuwerden!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        position(2, c.hand, c.trick);
        THeartsProAIPlayer normal(2);
        const int32_t at = normal.play();
        ASSERT_GE(at, 1);
        EXPECT_EQ(face(spieler[2].k[at].code()), c.card);
        EXPECT_TRUE(wasLogged(c.line));
        EXPECT_TRUE(wasLogged(std::string("spielt Karte: ")));
    }
}

TEST_F(HeartsAITest, ThePlayOutOfAFixedPositionWorkedByHand) {
    // Seat 2 leads with two cards; every seat holds two. Leading the King of hearts, seats 3 and 4
    // cannot follow and give the two of Pik and the Queen of Pik, seat 1 the two of hearts: seat 2
    // takes 15 and then leads the four of Pik alone (0). Leading the four of Pik, seat 4's Queen
    // takes 14 (with seat 1's two of hearts); seat 4 leads the two of diamonds, which seat 1's
    // five takes with seat 2's King of hearts (1): seat 2 scores nothing.
    setPile(1, "H2 D5");
    setPile(3, "S2 C9");
    setPile(4, "SQ D2");
    auto fresh = [] {
        heartski::PlayOut p;
        p.hands[1] = list("H2 D5");
        p.hands[2] = list("HK S4");
        p.hands[3] = list("S2 C9");
        p.hands[4] = list("SQ D2");
        return p;
    };
    heartski::PlayOut a = fresh();
    heartski::playOut(a, 2, 1);
    EXPECT_EQ(a.score[2], 15);
    EXPECT_EQ(a.score[1] + a.score[3] + a.score[4], 0);
    EXPECT_EQ(a.tricks, 2);
    heartski::PlayOut b = fresh();
    heartski::playOut(b, 2, 2);
    EXPECT_EQ(b.score[2], 0);
    EXPECT_EQ(b.score[1], 1) << "seat 1's diamond takes seat 2's heart";
    EXPECT_EQ(b.score[4], 14);
    EXPECT_EQ(b.tricks, 2);

    // The pro player chooses the lead with its lowest score and logs the index from 0.
    position(2, "HK S4", "", true);
    THeartsUltraProAIPlayer pro(2);
    EXPECT_EQ(pro.play(), 2);
    EXPECT_TRUE(wasLogged("simulating done for card: 0 score: 15 züge: 2"));
    EXPECT_TRUE(wasLogged("simulating done for card: 1 score: 0 züge: 2"));
    EXPECT_TRUE(wasLogged("should play card at index: 1"));
    EXPECT_TRUE(wasLogged("spielt Karte: "));
}

TEST_F(HeartsAITest, TheWinnerOfEachSimulatedTrickTriesEveryCardAsTheNextLead) {
    // Three cards each, seat 1 always takes: after its first trick it leads each of its two
    // remaining cards, and after each of those the last one: 1 + 2 + 2 tricks.
    heartski::PlayOut p;
    p.hands[1] = list("CA CK CQ");
    p.hands[2] = list("C2 C3 C4");
    p.hands[3] = list("C5 C6 C7");
    p.hands[4] = list("C8 C9 C10");
    heartski::playOut(p, 1, 1);
    EXPECT_EQ(p.tricks, 5);
    EXPECT_EQ(p.score[1], 0);
}

TEST_F(HeartsAITest, TheProSimulatesOnlyLeadingWithSevenCardsOrFewerAndNeverLeadsAnUnbrokenHeart) {
    // Eight cards: the normal rules.
    position(2, "C2 C3 C4 C5 D2 D3 D4 D5", "", true);
    THeartsUltraProAIPlayer pro(2);
    EXPECT_EQ(face(spieler[2].k[pro.play()].code()), "C2");
    EXPECT_FALSE(wasLogged("simulating done"));
    // Following a trick: the normal rules too.
    position(2, "D2 DK C3", "D5", true);
    EXPECT_EQ(face(spieler[2].k[pro.play()].code()), "DK");
    EXPECT_FALSE(wasLogged("simulating done"));

    // Leading the two of hearts would score nothing and the Ace of Pik one point, but hearts are
    // not broken: only the Ace may be led, and only the Ace is played out.
    setPile(1, "H3 SK");
    setPile(3, "HA C2");
    setPile(4, "D2 D3");
    position(2, "H2 SA", "", false);
    EXPECT_EQ(pro.play(), 2);
    EXPECT_FALSE(wasLogged("simulating done for card: 0"));
    EXPECT_TRUE(wasLogged("simulating done for card: 1 score: 1 züge: 2"));
    EXPECT_TRUE(wasLogged("should play card at index: 1"));
}

TEST_F(HeartsAITest, TheObjectIsMadeForFourSeatsPassesPlaysAndCleansUp) {
    cardailist::releaseAll();
    ::playerCount = 3;
    cg.createCardAIs();
    EXPECT_EQ(::playerCount, 3) << "the player count is put back";
    ::playerCount = 4;
    ASSERT_EQ(cardailist::count(), 1);
    auto* ai = dynamic_cast<THeartsAIImpl*>(cardai::getCardAIByType(gameid::kHearts));
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->players.size(), 5u);
    EXPECT_TRUE(ai->saveState("unused"));
    EXPECT_TRUE(ai->loadState("unused"));

    movesink::Sink* previous = movesink::setSink(nullptr);
    auto& moves = movesink::recorder().moves;
    TGameState& gs = cg.gs;
    setPile(3, "C2 SQ D4 SK H5 SA C7 C8 D9 D10 H2 H3 H4");
    gs.akspieler = 3;
    gs.subState = 3;
    for (int32_t pending : {114, 115, 116}) {
        moves.clear();
        gs.bl.choicesShown = 1;
        gs.bl.pendingDecision = pending;
        ai->play();
        ASSERT_EQ(moves.size(), 2u) << pending;
        EXPECT_EQ(moves[0].kind, movesink::mkCardList);
        EXPECT_EQ(faces(moves[0].cards), "SQ SK SA");
        EXPECT_EQ(moves[1].kind, movesink::mkAnswer);
        EXPECT_EQ(moves[1].b, 116);
    }
    moves.clear();
    gs.bl.choicesShown = 0;
    gs.bl.mayPlayCard = 1;
    gs.bl.pendingDecision = 117;
    gs.hearts.trick = THand();
    gs.hearts.legal = hearts::legalCards(list("C2 SQ D4 SK H5 SA C7 C8 D9 D10 H2 H3 H4"), true, TCardCode(), false);
    ai->play();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].kind, movesink::mkPlayCard);
    EXPECT_EQ(moves[0].a, 3);
    EXPECT_EQ(moves[0].b, 1) << "the two of clubs";
    for (auto [sub, pending] : {std::pair{4, 117}, std::pair{3, 118}, std::pair{3, 0}}) {
        moves.clear();
        gs.subState = static_cast<uint8_t>(sub);
        gs.bl.pendingDecision = pending;
        ai->play();
        EXPECT_TRUE(moves.empty()) << sub << "/" << pending;
    }
    ai->karte_bewegt(1, 12, card("C2"));  // hears nothing
    movesink::setSink(previous);

    logged.clear();
    cardailist::releaseAll();
    EXPECT_EQ(cardailist::count(), 0);
    EXPECT_TRUE(wasLogged("Hearts KI: Cleaning up ..."));
    EXPECT_TRUE(wasLogged("Hearts KI: Cleaning up done!"));
}

}  // namespace

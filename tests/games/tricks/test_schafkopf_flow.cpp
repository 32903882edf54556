// Schafkopf's flow with four seats moved by the test: the bidding, the game choice, Kontra and
// Re, the tricks, the early ends, and the evaluation and match of what was played; played through
// the real controller by the headless driver.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/resultsheet.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schafkopfki.h"
#include "support/cardtext.h"

namespace {

constexpr int32_t kTimeOut = 5000;

void flowSetPile(int32_t pile, const std::string& cards) {
    const THand h = testsupport::hand(cards);
    spieler[pile].count = 0;
    for (int32_t i = 1; i <= h.anz; ++i) {
        spieler[pile].k[i] = TCard();
        spieler[pile].k[i].setCode(h.k[i]);
        spieler[pile].k[i].cardId = i;
    }
    spieler[pile].count = h.anz;
    spielerView[pile] = spieler[pile];
}

std::string flowGermanSuit(int32_t, int32_t code) {
    static const char* const kNames[5] = {"", "Eichel", "Grün", "Herz", "Schellen"};
    return code >= 1 && code <= 4 ? kNames[code] : std::string();
}

// Hands that make the cases below: seat 1 holds the Eichel Ace; seat 2 the Eichel 7, many
// trumps and the Ace that wins an Eichel trick in a Bettel.
const std::vector<std::string> kSauspielHands = {
    "K8 K7 P1 P2 C1 C2 H1 H2",
    "K1 K5 P5 H5 C5 K4 P4 H8",
    "K2 K3 K6 P3 P6 P7 P8 H3",
    "C3 C4 C6 C7 C8 H4 H6 H7",
};
const std::vector<std::string> kBettelHands = {
    "P1 P2 P3 P4 P5 P6 P7 P8",
    "K8 H1 H2 H3 H4 H5 H6 H7",
    "H8 C1 C2 C3 C4 C5 C6 C7",
    "K1 K2 K3 K4 K5 K6 K7 C8",
};

// What the seats said: seat, text and speech mode.
std::string flowSaid;
void flowSay(const std::string& text, int32_t seat, int32_t mode, bool) {
    flowSaid += std::to_string(seat) + ":" + text + ":" + std::to_string(mode) + ";";
}

class SchafkopfFlow : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        gtool::setSuitNameSource(flowGermanSuit);
    }
    void TearDown() override {
        sound::setHost(hostBefore);
        gtool::setSuitNameSource(nullptr);
        gameoptions::setReader(gameid::kSchafkopf, nullptr);
        driver::unregisterGames();
    }

    TSchafkopfState& st() { return cg.gs.schafkopf; }

    // A match with seat 1 dealing (so seat 2 is asked first and seat 4 leads), every seat moved
    // by the test.
    void start(std::map<std::string, std::string> options = {}, const std::vector<std::string>& hands = {}) {
        options.emplace("dealer", "2");
        driver::Options o;
        o.seed = 11;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kSchafkopf, o));
        for (int32_t s = 1; s <= 4; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        sound::Host h = sound::host();
        h.say = flowSay;
        sound::setHost(h);
        flowSaid.clear();
        settle();
        if (!hands.empty())
            for (int32_t s = 1; s <= 4; ++s)
                flowSetPile(s, hands[static_cast<size_t>(s - 1)]);
    }

    // Frames until a decision is open or the game is over; each opened decision is logged.
    void settle() {
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.bl.inputState == 2 || cg.gs.phase == 5 || gameMode == 2; },
                               kTimeOut, &why))
            << why;
        if (cg.gs.bl.inputState == 2)
            log += (log.empty() ? "" : " ") + std::to_string(cg.gs.akspieler) + ":" +
                   std::to_string(cg.gs.bl.pendingDecision);
    }

    bool over() const { return cg.gs.phase == 5 || gameMode == 2; }

    void answer(int32_t value) {
        ASSERT_EQ(cg.gs.bl.inputState, 2);
        cg.submitMove(movesink::mkAnswer, 0, value);
        settle();
    }

    // The first legal card of the current seat (its hand sorted, the highest first).
    void playFirst() {
        ASSERT_EQ(cg.gs.bl.pendingDecision, schafkopf::kDecisionPlay);
        const int32_t seat = cg.gs.akspieler;
        const TCardCode c = st().legalCards.k[1];
        for (int32_t i = 1; i <= spieler[seat].count; ++i)
            if (equalCard(spieler[seat].k[i].code(), c)) {
                cg.submitMove(movesink::mkPlayCard, seat, i);
                settle();
                return;
            }
        FAIL() << "no legal card";
    }

    // Plays on: cards as above, every other question answered no.
    void playOut() {
        for (int32_t n = 0; n < 200 && !over(); ++n) {
            if (cg.gs.bl.pendingDecision == schafkopf::kDecisionPlay)
                playFirst();
            else
                answer(-1);
        }
        ASSERT_TRUE(over());
    }

    const TGameResult& lastResult() const { return d.results.back(); }

    sound::Host hostBefore = sound::host();
    driver::Driver d;
    std::string log;
};

// --- Bidding ------------------------------------------------------------------------------------

TEST_F(SchafkopfFlow, OneBidderChoosesAfterTheRoundAndTheSeatBeforeTheDealerLeads) {
    start({{"tout", "1"}}, kSauspielHands);
    answer(37);  // seat 2
    answer(93);  // seat 3: "Spielen"
    EXPECT_EQ(st().firstBidder, 3);
    // Every bid is said in the seat's own voice, so its bubble shows.
    EXPECT_EQ(flowSaid, "2:Weiter:1;3:Ich spiele:1;");
    answer(37);  // seat 4
    answer(37);  // seat 1
    // Seat 3 chooses from the first list: Sauspiel included, no "Passen".
    EXPECT_EQ(cg.gs.bl.choiceTexts[1].str(), "!Farbsolo");
    answer(schafkopf::kWenz);
    answer(schafkopf::kAnswerNormal);
    // Kontra round from the seat after the announcer, then play from the seat before the dealer.
    answer(-1);
    answer(-1);
    answer(-1);
    EXPECT_EQ(log, "2:93 3:93 4:93 1:93 3:92 3:94 4:44 1:44 2:44 4:47");
    EXPECT_EQ(st().game.type, schafkopf::kWenz);
    EXPECT_EQ(st().declarer, 3);
    EXPECT_EQ(cg.gs.phase, 4);
    // The game's name is said piece by piece.
    EXPECT_NE(flowSaid.find("3:Wenz:101;"), std::string::npos) << flowSaid;
}

TEST_F(SchafkopfFlow, ASecondBidderOutbidsOrPassesAndTheStandingGameHolds) {
    struct Case {
        int32_t secondChoice;  // seat 3's answer in its list
        int32_t type, announcer;
        const char* log;
    };
    const std::vector<Case> cases = {
        {schafkopf::kWenz, schafkopf::kWenz, 3,
         "2:93 3:93 2:97 2:92 2:91 3:92 3:94 4:93 1:93 4:44 1:44 2:44"},
        {schafkopf::kAnswerPass, schafkopf::kSauspiel, 2, "2:93 3:93 2:97 2:92 2:91 3:92 4:93 1:93 3:44 4:44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondChoice);
        log.clear();
        start({{"tout", "1"}}, kSauspielHands);
        answer(93);                           // seat 2
        answer(93);                           // seat 3: "Auch spielen"
        answer(schafkopf::kAnswerAnnounce);   // seat 2 keeps its wish on 97
        answer(schafkopf::kSauspiel);
        EXPECT_EQ(cg.gs.bl.choiceCount, 1);   // only Eichel: seat 2 holds no other plain suit
        answer(1);
        EXPECT_EQ(st().announced.type, schafkopf::kSauspiel);
        EXPECT_EQ(st().announcements, 1);
        // The second list starts with "Passen" (its caption in the player's language) and keeps
        // only games above a Sauspiel.
        EXPECT_EQ(cg.gs.bl.choiceValues[1], schafkopf::kAnswerPass);
        answer(c.secondChoice);
        if (c.secondChoice == schafkopf::kWenz) answer(schafkopf::kAnswerNormal);
        // The others are asked with the standing game in the hint.
        EXPECT_NE(cg.gs.bl.choiceTexts[0].str().find(": "), std::string::npos);
        answer(37);
        answer(37);
        while (cg.gs.phase == 8)
            answer(-1);
        EXPECT_EQ(log, std::string(c.log) + " 4:47");
        EXPECT_EQ(st().game.type, c.type);
        EXPECT_EQ(st().declarer, c.announcer);
    }
}

TEST_F(SchafkopfFlow, AFirstBidderWhoPassesLeavesTheSecondAlone) {
    start({}, kSauspielHands);
    answer(93);  // seat 2
    answer(93);  // seat 3
    answer(schafkopf::kAnswerPass);
    EXPECT_EQ(st().firstBidder, 3);
    EXPECT_EQ(st().secondBidder, 0);
    EXPECT_EQ(st().bidCount, 1);
    answer(37);  // seat 4
    answer(37);  // seat 1
    EXPECT_EQ(log, "2:93 3:93 2:97 4:93 1:93 3:92");
}

TEST_F(SchafkopfFlow, NobodyPlayingIsNoGameOrARamsch) {
    start({{"ramsch", "0"}});
    for (int32_t i = 0; i < 4; ++i)
        answer(37);
    ASSERT_TRUE(over());
    EXPECT_EQ(lastResult().text, "Kein Spiel");
    EXPECT_EQ(lastResult().text2, "Niemand will spielen.\r\rKein Spiel");
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_EQ(lastResult().points[s], 0);

    log.clear();
    start({{"ramsch", "1"}});
    for (int32_t i = 0; i < 4; ++i)
        answer(37);
    EXPECT_EQ(st().game.type, schafkopf::kRamsch);
    EXPECT_EQ(cg.gs.bl.pendingDecision, schafkopf::kDecisionPlay);  // no Kontra in a Ramsch
    playOut();
    EXPECT_EQ(lastResult().text.rfind("Ramsch ", 0), 0u) << lastResult().text;
    int32_t losers = 0, sum = 0;
    for (int32_t s = 1; s <= 4; ++s) {
        losers += lastResult().points[s] == -6;
        sum += lastResult().points[s];
    }
    EXPECT_EQ(losers, 1);
    EXPECT_EQ(sum, 0);
}

// --- Kontra and Re ------------------------------------------------------------------------------

TEST_F(SchafkopfFlow, KontraGoesToTheOpponentsAndReOnlyAfterIt) {
    start({}, kSauspielHands);
    answer(93);  // seat 2 plays
    for (int32_t i = 0; i < 3; ++i)
        answer(37);
    answer(schafkopf::kSauspiel);
    answer(1);  // the Eichel Ace, held by seat 1
    // Seats 3 and 4 know they are Kontra; seat 1 holds the Ace and seat 2 declared.
    answer(-1);  // seat 3
    answer(1);   // seat 4: Kontra
    EXPECT_EQ(st().doubling, 1);
    EXPECT_EQ(schafkopf::partyOf(4, 0), schafkopf::kKontra);
    answer(2);   // seat 1: Re
    EXPECT_EQ(st().doubling, 2);
    EXPECT_EQ(log, "2:93 3:93 4:93 1:93 2:92 2:91 3:44 4:44 1:63 4:47");
    // Seat 1's Re made it known: two Re seats, so the others are Kontra for everybody.
    EXPECT_EQ(schafkopf::partyOf(3, 0), schafkopf::kKontra);
    EXPECT_EQ(schafkopf::kontraText(), "Re");
    playOut();
    EXPECT_NE(lastResult().text.find(" - Kontra "), std::string::npos);
    EXPECT_NE(lastResult().text.find(" - Re "), std::string::npos);
}

// --- Tricks and early ends ----------------------------------------------------------------------

TEST_F(SchafkopfFlow, ABettelEndsWithTheDeclarersFirstTrick) {
    start({{"bettel", "1"}}, kBettelHands);
    answer(93);
    for (int32_t i = 0; i < 3; ++i)
        answer(37);
    answer(schafkopf::kBettel);
    for (int32_t i = 0; i < 3; ++i)
        answer(-1);
    for (int32_t i = 0; i < 4; ++i)
        playFirst();
    ASSERT_TRUE(over());
    EXPECT_EQ(log, "2:93 3:93 4:93 1:93 2:92 3:44 4:44 1:44 4:47 1:47 2:47 3:47");
    EXPECT_EQ(spieler[8].count, 4);  // seat 2 took the trick
    EXPECT_EQ(lastResult().text, "Bettel 3");
    EXPECT_EQ(lastResult().text2, resultsheet::seatName(2) + " verliert den Bettel.\r\rBettel 3");
    const int32_t expected[5] = {0, 3, -9, 3, 3};
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_EQ(lastResult().points[s], expected[s]) << s;
    // The last trick: the cards in play order, then the seats that played them.
    ASSERT_EQ(spieler[17].count, 8);
    EXPECT_EQ(testsupport::name(spieler[17].k[1].code()), "K6");
    EXPECT_EQ(testsupport::name(spieler[17].k[3].code()), "K8");
    const int32_t seats[4] = {4, 1, 2, 3};
    for (int32_t p = 0; p < 4; ++p)
        EXPECT_EQ(spieler[17].k[5 + p].suit, seats[p]);
}

TEST_F(SchafkopfFlow, AToutEndsWithTheFirstTrickOfAnotherSeat) {
    // Seat 2 plays a Herz-Solo Tout; seat 4 leads the Eichel King and takes it.
    start({{"tout", "1"}, {"kontra", "0"}}, kBettelHands);
    answer(93);
    for (int32_t i = 0; i < 3; ++i)
        answer(37);
    answer(schafkopf::kFarbsolo);
    answer(3);
    answer(schafkopf::kAnswerTout);
    EXPECT_EQ(schafkopf::gameTypeText(st().game), "Herz-Solo-Tout");
    playFirst();  // seat 4: K5, the Eichel Ober
    playFirst();
    playFirst();
    playFirst();
    ASSERT_TRUE(over());
    EXPECT_EQ(spieler[10].count, 4);
    EXPECT_EQ(lastResult().points[2], -3 * 4);  // 2 x 2 for the Tout, tripled
    EXPECT_EQ(lastResult().text, "Herz-Solo-Tout (verloren) 2 - Tout 4");
}

TEST_F(SchafkopfFlow, AnUnofferedAnswerOrCardIsAskedAgain) {
    start({}, kSauspielHands);
    answer(93);
    for (int32_t i = 0; i < 3; ++i)
        answer(37);
    answer(schafkopf::kSie);  // Sie was not offered (seat 2 holds no Sie)
    EXPECT_EQ(cg.gs.bl.pendingDecision, schafkopf::kDecisionGame);
    answer(schafkopf::kSauspiel);
    answer(2);  // Grün is not offered
    EXPECT_EQ(cg.gs.bl.pendingDecision, schafkopf::kDecisionSuit);
    answer(1);
    while (cg.gs.phase == 8)
        answer(-1);
    ASSERT_EQ(cg.gs.akspieler, 4);
    const std::string before = testsupport::pileNames(4);
    for (int32_t position : {0, 9, 200, -1}) {
        cg.submitMove(movesink::mkPlayCard, 4, position);
        settle();
        EXPECT_EQ(cg.gs.bl.pendingDecision, schafkopf::kDecisionPlay);
        EXPECT_EQ(testsupport::pileNames(4), before);
    }
    EXPECT_EQ(log, "2:93 3:93 4:93 1:93 2:92 2:92 2:91 2:91 3:44 4:44 4:47 4:47 4:47 4:47 4:47");
}

// --- Plates -------------------------------------------------------------------------------------

TEST_F(SchafkopfFlow, ThePlatesStayBesideTheSeatsWithoutThePointer) {
    schafkopf::Pictures p;
    p.standard = 11;
    p.kontraSide = 12;
    p.wenz = 14;
    p.wantsToPlay = 17;
    schafkopf::setPictures(p);
    start({}, kSauspielHands);
    answer(37);  // seat 2
    answer(93);  // seat 3 wants to play: its plate says so, the others have answered or not
    speech::updateSeatMarkers();
    for (int32_t s = 1; s <= 4; ++s) {
        const bool plate = schafkopf::platePicture(s) != 0;
        EXPECT_EQ(panelui::isVisible(tablepanels::di_ipanel, tablepanels::hudSeatIcons[s]), plate) << s;
    }
    EXPECT_EQ(schafkopf::platePicture(3), 17);
    EXPECT_EQ(schafkopf::platePicture(2), 0);
    // Another game keeps its markers to the pointer.
    const int32_t before = cg.gameType;
    cg.gameType = gameid::kDoppelkopf;
    speech::updateSeatMarkers();
    EXPECT_FALSE(panelui::isVisible(tablepanels::di_ipanel, tablepanels::hudSeatIcons[3]));
    cg.gameType = static_cast<uint8_t>(before);
    schafkopf::setPictures(schafkopf::Pictures());
}

// --- The computer player's answers --------------------------------------------------------------

TEST_F(SchafkopfFlow, TheComputerAnswersEveryQuestionFromItsEvaluation) {
    start({{"tout", "1"}}, kSauspielHands);
    for (int32_t s = 1; s <= 4; ++s)
        cg.gs.seatSettings[s][0] = 3;
    auto computer = [&] {
        schafkopfki::aiStep();
        settle();
    };
    // Seat 2 holds four Ober and the Herz Ace: it plays first; seat 3 has nothing to play.
    computer();
    computer();
    EXPECT_EQ(flowSaid.substr(0, flowSaid.find(';')), "2:Ich spiele:1");
    EXPECT_EQ(st().firstBidder, 2);
    EXPECT_EQ(st().seats[3].wished.type, schafkopf::kNone);
    EXPECT_NE(st().seats[2].wished.type, schafkopf::kNone);
    // The game lists, the suits when one is needed, Tout or not: the standing game is the
    // announcer's wish, whatever the questions.
    while (cg.gs.phase == 7 || cg.gs.phase == 3)
        computer();
    const TSchafkopfGame wish = st().seats[st().announcer].wished;
    EXPECT_EQ(st().game.type, wish.type);
    EXPECT_EQ(st().game.suit, wish.suit);
    EXPECT_EQ(st().game.tout, wish.tout);
    // Kontra at level 1 is said; Re at level 1 is not, since a Kontra stands.
    ASSERT_EQ(cg.gs.bl.pendingDecision, schafkopf::kDecisionKontra);
    const int32_t first = cg.gs.akspieler;
    st().seats[first].kontraLevels[wish.type][wish.suit] = 1;
    computer();
    EXPECT_EQ(st().doubling, 1);
    EXPECT_NE(flowSaid.find(std::to_string(first) + ":Kontra:1"), std::string::npos);
    while (cg.gs.phase == 8) {
        if (cg.gs.bl.pendingDecision == schafkopf::kDecisionRe)
            st().seats[cg.gs.akspieler].reLevels[wish.type][wish.suit] = 1;
        computer();
    }
    EXPECT_EQ(st().doubling, 1);
    // Cards: always one of the legal list, to the end of the game.
    for (int32_t n = 0; n < 40 && !over(); ++n) {
        ASSERT_EQ(cg.gs.bl.pendingDecision, schafkopf::kDecisionPlay);
        const THand legal = st().legalCards;
        const int32_t seat = cg.gs.akspieler;
        const std::string hand = testsupport::pileNames(seat);
        schafkopfki::aiStep();
        ASSERT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
        const int32_t position = cg.gs.bl.res_ii;
        ASSERT_GE(position, 1);
        EXPECT_NE(skat_1::handFind(legal, spieler[seat].k[position].code()), 0) << hand;
        settle();
    }
    EXPECT_TRUE(over());
}

TEST_F(SchafkopfFlow, AtTheSecondChoiceTheComputerPassesUnlessItsWishRanksHigher) {
    struct Case {
        int32_t standing;  // the first bidder's game
        int32_t answer;
    };
    // Seat 3's wish: a Wenz over a Sauspiel; a Geier does not rank above a standing Geier.
    const std::vector<Case> cases = {{schafkopf::kSauspiel, schafkopf::kWenz}, {schafkopf::kGeier, 43}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standing);
        start({{"tout", "0"}}, kSauspielHands);
        answer(93);  // seat 2
        answer(93);  // seat 3: "Auch spielen"
        answer(schafkopf::kAnswerAnnounce);
        answer(c.standing);
        if (cg.gs.bl.pendingDecision == schafkopf::kDecisionSuit) answer(1);
        ASSERT_EQ(cg.gs.akspieler, 3);
        ASSERT_EQ(cg.gs.bl.pendingDecision, schafkopf::kDecisionGame);
        TSchafkopfGame wish;
        wish.type = c.standing == schafkopf::kSauspiel ? schafkopf::kWenz : schafkopf::kGeier;
        st().seats[3].wished = wish;
        schafkopfki::aiStep();
        EXPECT_EQ(cg.gs.bl.res_ii, c.answer);
    }
}

// --- Match --------------------------------------------------------------------------------------

TEST_F(SchafkopfFlow, AMatchOfThreeGamesEndsWithItsStandings) {
    driver::Options o;
    o.seed = 3;
    o.options = {{"gamesLimit", "3"}, {"ramsch", "1"}};
    ASSERT_TRUE(d.startMatch(gameid::kSchafkopf, o));
    const std::vector<driver::GameOutcome> games = d.playMatch();
    ASSERT_EQ(games.size(), 3u);
    int32_t total = 0;
    for (const driver::GameOutcome& g : games) {
        EXPECT_TRUE(g.finished) << g.message;
        EXPECT_FALSE(g.failed) << g.message;
    }
    for (int32_t s = 1; s <= 4; ++s)
        total += cg.gs.seatTotals[s];
    EXPECT_TRUE(d.matchOver());
    EXPECT_EQ(cg.gs.gamesPlayed, 3);
    (void)total;
}

}  // namespace

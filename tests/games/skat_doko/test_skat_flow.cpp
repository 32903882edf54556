// Skat's flow played through the real controller by the headless driver, the test answering
// every seat: the bidding walk, Hand and the discard, Null ouvert, passed-in games and Ramsch,
// the Schieberamsch, Rum, the Kontra round at both timings, the early end, both deal modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/textseam.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "games/skat_doko/skatki.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/cardtext.h"
#include "support/programs.h"
#include "support/sound_recorder.h"
#include "support/table_projection.h"

namespace {

using testsupport::card;

// A deal where seat 1 holds every Jack and the black Aces and 10s.
const char* const kStrong = "K4 P4 H4 C4 K8 K7 P8 P7 H8 H7";
const char* const kMiddle = "K1 K2 K3 K5 K6 P1 P2 P3 P5 P6";
const char* const kWeak = "H1 H2 H3 H5 H6 C1 C2 C3 C5 C6";
const char* const kDealtSkat = "C8 C7";

class SkatFlow : public ::testing::Test {
protected:
    driver::Driver d;

    void SetUp() override {
        driver::registerKnownGames();
        skat_1::setRuleFileBase(testsupport::sourceDir());
    }
    void TearDown() override {
        gameoptions::setReader(gameid::kSkat, nullptr);
        skat::setCharacterLevels({});
        driver::unregisterGames();
        skat_1::setRuleFileBase("");
        envParam.dealMode = 0;
    }

    TSkatState& st() { return cg.gs.skat; }

    // A new match; dealer seat 3, so seat 1 is forehand and seat 2 middlehand. Every seat is
    // answered by the test.
    void start(std::map<std::string, std::string> options = {}, const std::string& special = "") {
        driver::Options o;
        o.seed = 11;
        o.options = std::move(options);
        if (!o.options.count("firstDealer")) o.options["firstDealer"] = "3";
        ASSERT_TRUE(d.startMatch(gameid::kSkat, o));
        d.fragments.clear();
        for (int32_t s = 1; s <= 3; ++s) cg.seats[s].kind = kSeatLocalHuman;
        if (!special.empty()) st().specialGame.set(special);
    }

    // Frames until a decision is open or the game is over.
    void settle() {
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.bl.inputState == 2 || cg.gs.phase == 5; }, 3000, &why)) << why;
    }

    static void setPile(int32_t pile, const std::string& names) {
        const THand h = testsupport::hand(names);
        for (int32_t i = 1; i <= h.anz; ++i) {
            spieler[pile].k[i] = TCard();
            spieler[pile].k[i].setCode(h.k[i]);
            spieler[pile].k[i].cardId = static_cast<int16_t>(pile * 50 + i);
        }
        spieler[pile].count = h.anz;
        spielerView[pile] = spieler[pile];
        skat::rebuildHandList(pile);
    }

    // After the deal: the seats hold these cards and are evaluated on them.
    void deal(const std::string& h1 = kStrong, const std::string& h2 = kMiddle, const std::string& h3 = kWeak,
              const std::string& skat = kDealtSkat) {
        settle();
        setPile(1, h1);
        setPile(2, h2);
        setPile(3, h3);
        setPile(pileStock, skat);
        skat_1::prepareEvaluation();
        skat::backupHands(true);
    }

    void answer(int32_t value) {
        cg.submitMove(movesink::mkAnswer, 0, value);
        settle();
    }

    int32_t positionOf(int32_t seat, const std::string& name) {
        skat::rebuildHandList(seat);
        return skat_1::handFind(spieler[seat].hand, card(name));
    }

    void lay(const std::string& name) {
        const int32_t seat = cg.gs.akspieler;
        const int32_t position = positionOf(seat, name);
        ASSERT_GT(position, 0) << name << " not in seat " << seat;
        cg.submitMove(movesink::mkPlayCard, seat, position);
        settle();
    }

    void takeBack() {
        cg.submitMove(movesink::mkDraw, cg.gs.akspieler, 0);
        settle();
    }

    // Every open decision answered by the computer player, whoever's it is, to the game's end.
    void playOut() {
        for (int32_t i = 0; i < 400 && cg.gs.phase != 5; ++i) {
            settle();
            if (cg.gs.phase == 5) break;
            skatki::decide();
        }
        ASSERT_EQ(cg.gs.phase, 5);
    }

    // The result's text looked this fragment up.
    bool looked(const std::string& key) const {
        for (const std::string& k : d.fragments)
            if (k == key) return true;
        return false;
    }

    int32_t pending() const { return cg.gs.bl.pendingDecision; }
    int32_t seat() const { return cg.gs.akspieler; }
    int32_t fact(int32_t f) const { return gameentry::of(gameid::kSkat).decisionFact(f, 0); }

    // Seat 1 plays Grand Hand; with Kontra given after the first trick ("0") that trick is played
    // (the trick's winner leads the next); then the Kontra round is open.
    void grandHandUpToTheKontraRound(const char* after) {
        deal();
        seat1Declares();
        answer(skat::kAnswerHand);
        answer(skat_1::kGrand);
        answer(1);
        if (std::string(after) == "0") {
            ASSERT_EQ(pending(), skat::kDecisionPlay);
            lay("K4");
            lay("K1");
            lay("H1");
        }
        ASSERT_EQ(cg.gs.phase, 8);
    }

    // Seat 1 declares at 18: middlehand and the dealer pass, forehand bids alone.
    void seat1Declares() {
        answer(skat::kAnswerPass);
        answer(skat::kAnswerPass);
        ASSERT_EQ(seat(), 1);
        answer(skat::kAnswerBid);
        ASSERT_EQ(cg.gs.phase, 7);
    }

    static int32_t cardsIn(int32_t pile) { return spieler[pile].count; }
};

// --- Bidding ----------------------------------------------------------------------------------------

struct BidStep {
    int32_t seat, decision, shown, answer;
};
struct BidCase {
    const char* name;
    std::vector<BidStep> steps;
    int32_t declarer;  // 0: passed in
    int32_t nextOffer = 0;  // when set, the walk stops with this offer open
};

// A Skat seat's strength lies in the character of its level. Self-play gives each seat its own
// level, and each seat carries the character of that level from the rule files, in a match's first
// game and in the next.
TEST_F(SkatFlow, EachSelfPlaySeatCarriesTheCharacterOfItsOwnLevel) {
    std::string text, error;
    const std::string path = paths::resolveBelow(skat_1::ruleFileBase(), "\\data\\oldsk\\ch.txt");
    ASSERT_TRUE(files::readText(path, text, &error)) << path << ": " << error;
    auto expected = [&](int32_t level, int32_t field) {
        std::string value;
        EXPECT_TRUE(skat::readCharacterField(text, level, field - 2, value));
        return std::stoi(value);
    };
    // The three characters differ in every field the computer player reads, so a seat carrying
    // another seat's character shows.
    for (int32_t f : {3, 5, 7, 8, 9})
        ASSERT_NE(expected(1, f), expected(3, f)) << f;
    const std::vector<std::vector<int32_t>> tables = {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}};
    for (const std::vector<int32_t>& levels : tables) {
        SCOPED_TRACE(std::to_string(levels[0]) + "," + std::to_string(levels[1]) + "," +
                     std::to_string(levels[2]));
        driver::Options o;
        o.seed = 11;
        o.levels = levels;
        ASSERT_TRUE(d.startMatch(gameid::kSkat, o));
        for (int32_t game = 1; game <= 2; ++game) {
            for (int32_t seat = 1; seat <= 3; ++seat) {
                const int32_t level = levels[static_cast<size_t>(seat - 1)];
                EXPECT_EQ(cg.gs.seatSettings[seat][0], level) << "seat " << seat << ", game " << game;
                for (int32_t f = 3; f <= 9; ++f)
                    EXPECT_EQ(skat::character(seat, f), expected(level, f))
                        << "seat " << seat << ", field " << f << ", game " << game;
            }
            if (game == 1) {
                const driver::GameOutcome g = d.playGame();
                ASSERT_TRUE(g.finished) << g.message;
                d.nextGame();
            }
        }
    }
}

TEST_F(SkatFlow, BiddingWalksTheSeatsInTheirOrder) {
    const int B = skat::kDecisionBid, H = skat::kDecisionHold;
    const int bid = skat::kAnswerBid, hold = skat::kAnswerHold, pass = skat::kAnswerPass;
    const std::vector<BidCase> cases = {
        {"first offer 18, the dealer after middlehand's pass",
         {{2, B, 18, bid}, {1, H, 18, hold}, {2, B, 20, pass}, {3, B, 20, pass}}, 1},
        {"middlehand passes at once, the dealer bids to forehand",
         {{2, B, 18, pass}, {3, B, 18, bid}, {1, H, 18, pass}}, 3},
        {"the last seat bids alone", {{2, B, 18, pass}, {3, B, 18, pass}, {1, B, 18, bid}}, 1},
        {"the offer after a hold at 20 is 22",
         {{2, B, 18, bid}, {1, H, 18, hold}, {2, B, 20, bid}, {1, H, 20, hold}}, -1, 22},
        {"the dealer outbids forehand", {{2, B, 18, pass}, {3, B, 18, bid}, {1, H, 18, hold}, {3, B, 20, bid},
                                          {1, H, 20, pass}}, 3},
    };
    for (const BidCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        deal();
        for (const BidStep& s : c.steps) {
            ASSERT_EQ(seat(), s.seat);
            ASSERT_EQ(pending(), s.decision);
            EXPECT_EQ(fact(s.decision == B ? 60 : 61), s.shown);
            answer(s.answer);
        }
        if (c.declarer > 0) {
            EXPECT_EQ(cg.gs.phase, 7);
            EXPECT_EQ(st().contract.declarer, c.declarer);
            EXPECT_EQ(seat(), c.declarer);
            EXPECT_EQ(pending(), skat::kDecisionHandOrSkat);
        } else {
            EXPECT_EQ(pending(), B);
            EXPECT_EQ(fact(60), c.nextOffer);
        }
    }
}

TEST_F(SkatFlow, AnAnswerNotOfTheOpenDecisionLeavesItOpen) {
    start();
    deal();
    ASSERT_EQ(pending(), skat::kDecisionBid);
    // A hold while a bid is asked, a card, and a value no button has.
    cg.submitMove(movesink::mkAnswer, 0, skat::kAnswerHold);
    settle();
    cg.submitMove(movesink::mkAnswer, 0, 99);
    settle();
    EXPECT_EQ(pending(), skat::kDecisionBid);
    EXPECT_EQ(seat(), 2);
    EXPECT_EQ(st().game.currentBid, 1);
}

TEST_F(SkatFlow, AllPassWithoutRamschIsPassedInAndScoresNothing) {
    start();
    deal();
    answer(skat::kAnswerPass);
    answer(skat::kAnswerPass);
    answer(skat::kAnswerPass);
    ASSERT_EQ(cg.gs.phase, 5);
    ASSERT_FALSE(d.results.empty());
    for (int32_t s = 1; s <= 3; ++s) EXPECT_EQ(d.results.back().points[s], 0);
    EXPECT_EQ(st().game.gameType, skat_1::kPassedIn);
    // The next game has the next dealer.
    d.nextGame();
    EXPECT_EQ(st().dealer, 1);
}

TEST_F(SkatFlow, AllPassWithRamschWhenNobodyBidsPlaysARamschAtOnce) {
    start({{"bockRamsch", "1"}, {"ramschWhenNobodyBids", "1"}});
    deal();
    answer(skat::kAnswerPass);
    answer(skat::kAnswerPass);
    answer(skat::kAnswerPass);
    ASSERT_EQ(cg.gs.phase, 4);
    EXPECT_EQ(pending(), skat::kDecisionPlay);
    EXPECT_EQ(st().contract.contractType, skat_1::kRamsch);
    EXPECT_TRUE(st().game.ramsch);
    EXPECT_FALSE(st().game.schieberamsch);
    EXPECT_EQ(st().game.pushedCount, 0);
    EXPECT_EQ(seat(), 1);  // forehand leads
    playOut();
    const TGameResult& r = d.results.back();
    EXPECT_TRUE(looked("f_skat_ramsch") || looked("f_skat_gewinntdurchmarsch"));
    int32_t nonzero = 0;
    for (int32_t s = 1; s <= 3; ++s) nonzero += r.points[s] != 0;
    EXPECT_EQ(nonzero, 1);
}

// --- Declaration ------------------------------------------------------------------------------------

TEST_F(SkatFlow, AHandDeclarerNeverSeesTheDiscard) {
    start();
    deal();
    seat1Declares();
    answer(skat::kAnswerHand);
    EXPECT_EQ(pending(), skat::kDecisionGame);
    EXPECT_EQ(cardsIn(1), 10);
    answer(skat_1::kGrand);
    EXPECT_EQ(pending(), skat::kDecisionAnnounce);
    answer(1);
    ASSERT_EQ(cg.gs.phase, 4);
    EXPECT_EQ(pending(), skat::kDecisionPlay);
    EXPECT_EQ(seat(), 1);
    EXPECT_TRUE(st().game.hand);
    EXPECT_EQ(st().contract.contractType, skat_1::kGrand);
    EXPECT_EQ(st().game.finalBid, 18);
    playOut();
    const TGameResult& r = d.results.back();
    EXPECT_EQ(r.winner, 1);
    EXPECT_GT(r.points[1], 0);
    EXPECT_TRUE(looked("f_skat_hand"));
}

TEST_F(SkatFlow, PointingAtAGameShowsTheHandInItsOrder) {
    start();
    deal();
    seat1Declares();
    answer(skat::kAnswerHand);
    ASSERT_EQ(pending(), skat::kDecisionGame);
    const auto order = [] {
        skat::rebuildHandList(1);
        return testsupport::names(spieler[1].hand);
    };
    skat::previewAnswer(6, skat_1::kGrand);
    const std::string grand = order();
    skat::previewAnswer(7, skat_1::kNull);
    const std::string null = order();
    EXPECT_NE(grand, null);
    // "Kein Spiel" shows the Grand order.
    skat::previewAnswer(1, skat_1::kNoGameAnswer);
    EXPECT_EQ(order(), grand);
    // Nothing changes outside the game choice.
    answer(skat_1::kGrand);
    skat::previewAnswer(7, skat_1::kNull);
    EXPECT_EQ(order(), grand);
}

TEST_F(SkatFlow, TheDiscardTakesCardsBackUntilTwoLieInTheSkat) {
    start();
    deal();
    seat1Declares();
    answer(skat::kAnswerTakeSkat);
    EXPECT_EQ(cardsIn(1), 12);
    EXPECT_EQ(cardsIn(pileStock), 0);
    EXPECT_EQ(pending(), skat::kDecisionDiscard);
    cg.submitMove(movesink::mkPlayCard, 1, 13);  // no such card: refused
    settle();
    EXPECT_EQ(cardsIn(pileStock), 0);
    lay("C7");
    EXPECT_EQ(cardsIn(pileStock), 1);
    EXPECT_EQ(pending(), skat::kDecisionDiscard);
    takeBack();
    EXPECT_EQ(cardsIn(pileStock), 0);
    EXPECT_EQ(cardsIn(1), 12);
    lay("C8");
    lay("C7");
    EXPECT_EQ(pending(), skat::kDecisionDiscardDone);
    // The laid cards left the hand.
    EXPECT_EQ(cardsIn(1), 10);
    EXPECT_EQ(positionOf(1, "C8"), 0);
    // Two lie in the skat: no third card goes.
    lay("H7");
    EXPECT_EQ(cardsIn(pileStock), 2);
    answer(skat::kAnswerDone);
    EXPECT_EQ(pending(), skat::kDecisionGame);
    EXPECT_EQ(testsupport::names(skat_1::skatCards), "C8 C7");
    answer(1);  // Kreuz
    ASSERT_EQ(cg.gs.phase, 4);
    EXPECT_FALSE(st().game.hand);
    playOut();
    EXPECT_EQ(d.results.back().winner, 1);
}

TEST_F(SkatFlow, NullOuvertLiesOpenAndEndsWhenTheDeclarerTakesATrick) {
    start();
    deal(kMiddle, kStrong, kWeak);  // seat 2 holds the Jacks and Aces: seat 1 will take a trick
    seat1Declares();
    answer(skat::kAnswerHand);
    answer(skat_1::kNull);
    EXPECT_EQ(pending(), skat::kDecisionNullAnnounce);
    answer(4);
    ASSERT_EQ(cg.gs.phase, 4);
    EXPECT_EQ(st().game.level, 5);
    EXPECT_TRUE(skat::isHandOpen(1, true));
    EXPECT_FALSE(skat::isHandOpen(1, false));
    EXPECT_FALSE(skat::isHandOpen(2, true));
    playOut();
    const TGameResult& r = d.results.back();
    if (st().earlyEnd) {
        EXPECT_LT(r.points[1], 0);
        EXPECT_LT(skat_1::playedCards.anz, 30);
    }
    EXPECT_TRUE(looked("f_skat_nullhandoffen"));
}

TEST_F(SkatFlow, RumShowsTheSkatRoundThenTheDeclarerTakesIt) {
    start({{"rum", "1"}});
    deal();
    seat1Declares();
    EXPECT_EQ(pending(), skat::kDecisionHandOrSkatRum);
    cg.submitMove(movesink::mkAnswer, 0, skat::kAnswerRum);
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.bl.inputState == 2; }, 3000, &why)) << why;
    EXPECT_TRUE(st().game.rum);
    EXPECT_EQ(cardsIn(1), 12);
    EXPECT_EQ(pending(), skat::kDecisionDiscard);
    lay("C8");
    lay("C7");
    answer(skat::kAnswerDone);
    answer(skat_1::kGrand);
    playOut();
    EXPECT_TRUE(looked("f_skat_rumliste"));
}

// --- Kontra -------------------------------------------------------------------------------------------

TEST_F(SkatFlow, KontraGoesToHirschAtBothTimings) {
    for (const char* after : {"1", "0"}) {
        SCOPED_TRACE(std::string("after the declaration: ") + after);
        start({{"kontraRe", "1"}, {"kontraFull", "1"}, {"kontraAfterDeclaration", after}});
        ASSERT_NO_FATAL_FAILURE(grandHandUpToTheKontraRound(after));
        const std::vector<std::pair<int32_t, int32_t>> walk = {{skat::kDecisionKontra, 2},
                                                               {skat::kDecisionRe, 1},
                                                               {skat::kDecisionSup, 2},
                                                               {skat::kDecisionHirsch, 1}};
        for (size_t i = 0; i < walk.size(); ++i) {
            ASSERT_EQ(pending(), walk[i].first);
            ASSERT_EQ(seat(), walk[i].second);
            EXPECT_EQ(st().game.kontraLevel, static_cast<int32_t>(i));
            answer(static_cast<int32_t>(i) + 1);
        }
        EXPECT_EQ(st().game.kontraLevel, 4);
        ASSERT_EQ(cg.gs.phase, 4);
        EXPECT_EQ(pending(), skat::kDecisionPlay);
        EXPECT_EQ(seat(), 1);
        playOut();
        // Four doublings in the calculation.
        const std::string& text = d.results.back().text2;
        size_t doublings = 0;
        for (size_t at = text.find(" - "); at != std::string::npos; at = text.find(" - ", at + 1)) ++doublings;
        EXPECT_GE(doublings, 4u) << text;
    }
}

// What each seat said stands over its own plate through the bidding; from the declaration on the
// declarer's plate names the game, its announcement and the doublings, all hand long.
TEST_F(SkatFlow, EachSeatsBidAndThenTheDeclarersGameStandOverItsPlate) {
    start({{"kontraRe", "1"}, {"kontraOnly", "1"}, {"kontraAfterDeclaration", "1"}});
    deal();
    // Fragments by their keys, so that a pass is told from a seat that said nothing (the next
    // test's driver puts its own lookup back).
    textseam::setFragmentLookup([](const std::string& key, const std::string&, const std::string&,
                                   const std::string&, const std::string&) { return "<" + key + ">"; });
    const std::string passe = "<f_skat_passe>";
    auto captions = [] {
        std::vector<std::string> c;
        for (int32_t s = 1; s <= 3; ++s) c.push_back(skat::plateCaption(s));
        return c;
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(captions(), (Lines{"", "", ""}));
    // Middlehand bids, forehand holds, middlehand passes at 20, the dealer passes to forehand.
    const struct {
        int32_t seat, answer;
        Lines after;
    } walk[] = {{2, skat::kAnswerBid, {"", "18", ""}},
                {1, skat::kAnswerHold, {"18", "18", ""}},
                {2, skat::kAnswerPass, {"18", passe, ""}},
                {3, skat::kAnswerPass, {"18", passe, passe}}};
    for (const auto& step : walk) {
        SCOPED_TRACE("seat " + std::to_string(step.seat) + " answers " + std::to_string(step.answer));
        ASSERT_EQ(seat(), step.seat);
        answer(step.answer);
        EXPECT_EQ(captions(), step.after);
    }
    ASSERT_EQ(cg.gs.phase, 7);
    answer(skat::kAnswerHand);
    answer(skat_1::kGrand);
    answer(2);  // Schneider announced
    ASSERT_EQ(cg.gs.phase, 8);
    const std::string game = skat::plateCaption(1);
    for (const char* word : {"Grand", "Hand", "<f_skat_schneider>"}) EXPECT_NE(game.find(word), std::string::npos) << game;
    EXPECT_EQ(skat::plateCaption(2), "");
    EXPECT_EQ(skat::plateCaption(3), "");
    ASSERT_EQ(pending(), skat::kDecisionKontra);
    answer(1);
    ASSERT_EQ(cg.gs.phase, 4);
    EXPECT_EQ(skat::plateCaption(1), game + ", " + skat_1::kontraNames[1]);
    lay("K4");
    lay("K1");
    lay("H1");
    EXPECT_EQ(skat::plateCaption(1), game + ", " + skat_1::kontraNames[1]) << "the game stays after a trick";
}

// While a completed trick lies on the table the table says it waits, in the program's language.
TEST_F(SkatFlow, TheWaitBeforeATrickIsTakenIsSaidInTheProgramsLanguage) {
    start();
    deal();
    seat1Declares();
    answer(skat::kAnswerHand);
    answer(skat_1::kGrand);
    answer(1);
    testsupport::SoundRecorder recorder;
    textseam::setFragmentLookup([](const std::string& key, const std::string&, const std::string&,
                                   const std::string&, const std::string&) { return "<" + key + ">"; });
    lay("K4");
    lay("K1");
    lay("H1");
    std::vector<std::string> said;
    for (const testsupport::SoundRecorder::Said& s : recorder.said()) said.push_back(s.text);
    ASSERT_FALSE(said.empty()) << "the trick's end said nothing";
    EXPECT_NE(std::find(said.begin(), said.end(), "<f_trick_warten>"), said.end()) << ::testing::PrintToString(said);
    EXPECT_EQ(std::find(said.begin(), said.end(), "warten.."), said.end()) << "a German word in any language";
}

// "Kontra/Re" ticked, its sub-dialog left as it starts (no level box ticked): the defenders are
// still asked, and the declarer may answer Re, at either timing.
TEST_F(SkatFlow, KontraReWithNoLevelChosenOffersKontraAndRe) {
    for (const char* after : {"1", "0"}) {
        SCOPED_TRACE(std::string("after the declaration: ") + after);
        start({{"kontraRe", "1"}, {"kontraAfterDeclaration", after}});
        ASSERT_NO_FATAL_FAILURE(grandHandUpToTheKontraRound(after));
        ASSERT_EQ(pending(), skat::kDecisionKontra);
        EXPECT_EQ(seat(), 2);
        answer(skat::kAnswerNoKontra);
        ASSERT_EQ(pending(), skat::kDecisionKontra);
        EXPECT_EQ(seat(), 3);
        answer(1);
        ASSERT_EQ(pending(), skat::kDecisionRe);
        EXPECT_EQ(seat(), 1);
        answer(2);
        // Re is the last level these rules allow.
        EXPECT_EQ(st().game.kontraLevel, 2);
        ASSERT_EQ(cg.gs.phase, 4);
        EXPECT_EQ(pending(), skat::kDecisionPlay);
    }
}

// The round asks before it reads: the card that ended the first trick is no Kontra level.
TEST_F(SkatFlow, TheKontraRoundAfterTheFirstTrickReadsOnlyItsOwnAnswers) {
    start({{"kontraRe", "1"}, {"kontraOnly", "1"}, {"kontraAfterDeclaration", "0"}});
    deal();
    seat1Declares();
    answer(skat::kAnswerHand);
    answer(skat_1::kGrand);
    answer(1);
    lay("K4");
    lay("K3");  // a hand position of 1..4 would read as a level
    lay("H3");
    ASSERT_EQ(cg.gs.phase, 8);
    EXPECT_EQ(st().game.kontraLevel, 0);
    EXPECT_EQ(pending(), skat::kDecisionKontra);
    EXPECT_EQ(seat(), 2);
    // Both defenders decline: no level, play goes on.
    answer(skat::kAnswerNoKontra);
    EXPECT_EQ(pending(), skat::kDecisionKontra);
    EXPECT_EQ(seat(), 3);
    answer(skat::kAnswerNoKontra);
    EXPECT_EQ(cg.gs.phase, 4);
    EXPECT_EQ(st().game.kontraLevel, 0);
}

TEST_F(SkatFlow, ARamschHasNoKontraRound) {
    start({{"kontraRe", "1"}, {"kontraOnly", "1"}, {"kontraAfterDeclaration", "1"}, {"bockRamsch", "1"},
           {"ramschWhenNobodyBids", "1"}});
    deal();
    answer(skat::kAnswerPass);
    answer(skat::kAnswerPass);
    answer(skat::kAnswerPass);
    EXPECT_EQ(cg.gs.phase, 4);
    EXPECT_EQ(pending(), skat::kDecisionPlay);
}

// --- Schieberamsch ------------------------------------------------------------------------------------

TEST_F(SkatFlow, SchieberamschPushesTheSkatWithJungfrau) {
    start({{"bockRamsch", "1"}, {"grandHand", "1"}, {"jungfrau", "1"}}, "R");
    deal();
    ASSERT_EQ(cg.gs.phase, 9);
    // Nobody plays Grand Hand instead.
    for (int32_t s : {3, 1, 2}) {
        ASSERT_EQ(pending(), skat::kDecisionGrandHandInstead);
        ASSERT_EQ(seat(), s);
        answer(skat::kAnswerHealthy);
    }
    // The dealer takes the skat; a Jack may not be pushed on.
    ASSERT_EQ(pending(), skat::kDecisionPush);
    answer(skat::kAnswerTakeSkat);
    EXPECT_EQ(cardsIn(3), 12);
    lay("H1");
    lay("C8");
    EXPECT_EQ(pending(), skat::kDecisionDiscardDone);
    answer(skat::kAnswerDone);
    ASSERT_EQ(pending(), skat::kDecisionJungfrau);
    answer(0);
    // Forehand pushes and says Jungfrau, middlehand pushes too.
    ASSERT_EQ(seat(), 1);
    answer(skat::kAnswerHand);
    answer(skat::kAnswerJungfrau);
    ASSERT_EQ(seat(), 2);
    answer(skat::kAnswerHand);
    answer(0);
    ASSERT_EQ(cg.gs.phase, 4);
    EXPECT_EQ(st().game.pushedCount, 2);
    EXPECT_TRUE(st().game.jungfrauAnnounced[1]);
    EXPECT_TRUE(st().game.schieberamsch);
    playOut();
    EXPECT_TRUE(looked("f_skat_schieberamsch"));
}

TEST_F(SkatFlow, AJackIsNotPushedWithoutTheOption) {
    start({{"bockRamsch", "1"}}, "R");
    deal(kWeak, kMiddle, kStrong);
    ASSERT_EQ(pending(), skat::kDecisionPush);
    ASSERT_EQ(seat(), 3);
    answer(skat::kAnswerTakeSkat);
    lay("K4");
    EXPECT_EQ(cardsIn(pileStock), 0);
    EXPECT_EQ(pending(), skat::kDecisionDiscard);
    lay("K8");
    EXPECT_EQ(cardsIn(pileStock), 1);
}

// A Grand Hand in place of a Schieberamsch is bid at three times the Grand base.
TEST_F(SkatFlow, GrandHandFromTheSchieberamschTakesThreeTimesTheBase) {
    for (const char* grand20 : {"0", "1"}) {
        SCOPED_TRACE(std::string("Grand 20: ") + grand20);
        start({{"bockRamsch", "1"}, {"grandHand", "1"}, {"grand20", grand20}}, "R");
        deal(kWeak, kMiddle, kStrong);
        ASSERT_EQ(seat(), 3);
        answer(skat::kAnswerGrandHand);
        EXPECT_FALSE(st().game.ramsch);
        EXPECT_EQ(st().contract.contractType, skat_1::kGrand);
        EXPECT_EQ(st().contract.declarer, 3);
        EXPECT_TRUE(st().game.hand);
        const int32_t bid = std::string(grand20) == "1" ? 60 : 72;
        EXPECT_EQ(st().game.finalBid, bid);
        EXPECT_EQ(st().game.highestBid[3], bid);
        EXPECT_EQ(pending(), skat::kDecisionAnnounce);
        answer(1);
        playOut();
        const TGameResult& r = d.results.back();
        EXPECT_EQ(r.winner, 3);
        EXPECT_FALSE(looked("f_skat_hatüberreizt"));
    }
}

// --- Early end and Spitze ------------------------------------------------------------------------------

struct EarlyCase {
    const char* name;
    int32_t type, level, declarer, winner;
    bool ramsch, jungfrau, spitzeSeven;
    int32_t code;
};

TEST_F(SkatFlow, CheckEarlyEndGivesTheEndingCode) {
    const std::vector<EarlyCase> cases = {
        {"the game goes on", 1, 0, 1, 2, false, false, false, 0},
        {"a defender's trick against schwarz announced", 1, 4, 1, 2, false, false, false, 2},
        {"a defender's trick against ouvert", 11, 5, 1, 3, false, false, false, 2},
        {"the declarer's trick in Null", 10, 0, 1, 1, false, false, false, 3},
        {"a Jungfrau's trick in Ramsch", 12, 0, 1, 2, true, true, false, 4},
        {"Spitze lost", 1, 0, 1, 2, false, false, true, 5},
    };
    start();
    deal();
    for (const EarlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSkatState& s = st();
        s.contract.contractType = c.type;
        s.contract.declarer = c.declarer;
        s.game.level = static_cast<uint8_t>(c.level);
        s.game.ramsch = c.ramsch;
        s.game.jungfrauAnnounced = {};
        if (c.jungfrau) s.game.jungfrauAnnounced[c.winner] = 1;
        s.game.spitze = c.spitzeSeven;
        s.game.spitzeFailed = 0;
        s.earlyEnd = 0;
        skat_1::handClear(skat_1::lastTrick);
        if (c.spitzeSeven) skat_1::handaddk(skat_1::lastTrick, skat_1::makeCard(1, c.type));
        EXPECT_EQ(skat::checkEarlyEnd(c.winner), c.code);
        EXPECT_EQ(s.earlyEnd != 0, c.code > 1);
        EXPECT_EQ(s.game.noTrickYet[c.winner], 0);
    }
}

// --- Deal modes ----------------------------------------------------------------------------------------

TEST_F(SkatFlow, BothDealModesGiveTenCardsEachAndTheSkat) {
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        envParam.dealMode = mode;
        start();
        settle();
        EXPECT_EQ(cg.gs.phase, 6);
        for (int32_t s = 1; s <= 3; ++s) EXPECT_EQ(cardsIn(s), 10);
        EXPECT_EQ(cardsIn(pileStock), 2);
        EXPECT_EQ(cardsIn(15), 0);
        std::set<std::pair<int, int>> seen;
        for (int32_t p : {1, 2, 3, static_cast<int32_t>(pileStock)})
            for (int32_t i = 1; i <= cardsIn(p); ++i) seen.insert({spieler[p].k[i].rank, spieler[p].k[i].suit});
        EXPECT_EQ(seen.size(), 32u);
        EXPECT_EQ(pending(), skat::kDecisionBid);
        EXPECT_EQ(seat(), 2);
    }
}

// --- Table hooks --------------------------------------------------------------------------------------

TEST_F(SkatFlow, DuringBiddingEveryCardIsPlayableDuringPlayOnlyTheFollowers) {
    start();
    deal();
    EXPECT_TRUE(skat::isPlayPhase());
    for (const char* c : {"K4", "K8", "H7"}) EXPECT_TRUE(skat::isCardPlayable(card(c)));
    seat1Declares();
    answer(skat::kAnswerHand);
    answer(1);  // Kreuz: the Jacks and Kreuz are trumps
    answer(1);
    EXPECT_FALSE(skat::isPlayPhase());
    lay("H8");  // Herz Ace led
    // Seat 2 holds no Herz: anything goes; seat 3 must follow with Herz.
    EXPECT_TRUE(skat::isCardPlayable(card("K1")));
    lay("P1");
    EXPECT_TRUE(skat::isCardPlayable(card("H1")));
    EXPECT_FALSE(skat::isCardPlayable(card("C1")));
    lay("C1");  // refused: Herz must be followed
    EXPECT_EQ(seat(), 3);
    EXPECT_EQ(skat_1::currentTrick.anz, 2);
    lay("H1");
    EXPECT_EQ(skat_1::currentTrick.anz, 0);
    EXPECT_EQ(cardsIn(7), 3);  // seat 1 took the trick
}

// The skat lies where no trick card comes: through the first game of a match of three computer
// seats, each full trick before it is taken, in the window shapes a player meets, the skat's two
// cards touch none of the trick's three (the left seat's included).
TEST_F(SkatFlow, TheSkatLiesClearOfEveryTrickCard) {
    driver::Options o;
    o.seed = 5;
    o.levels = {2, 2, 2};
    ASSERT_TRUE(d.startMatch(gameid::kSkat, o));
    struct Window {
        int32_t w, h;
    };
    int32_t tricks = 0;
    while (tricks < 10) {
        std::string why;
        const bool full = d.runUntil(
            [] { return (cg.gs.phase == 4 && spieler[pileTrick].count == 3 && glu::moveQueueCount == 0) || cg.gs.phase == 5; },
            20000, &why);
        ASSERT_TRUE(full) << why;
        if (cg.gs.phase == 5) break;
        ++tricks;
        ASSERT_EQ(spieler[pileStock].count, 2);
        for (const Window win : {Window{640, 480}, Window{1280, 720}}) {
            SCOPED_TRACE("trick " + std::to_string(tricks) + ", " + std::to_string(win.w) + "x" + std::to_string(win.h));
            // The view lays the table out for its window, which heaps the trick; the cards keep
            // where they landed.
            TCard landed[4];
            for (int32_t i = 1; i <= 3; ++i) landed[i] = spieler[pileTrick].k[i];
            const testsupport::TableProjection view(win.w, win.h);
            for (int32_t i = 1; i <= 3; ++i) spieler[pileTrick].k[i] = landed[i];
            const std::vector<testsupport::WindowBox> skat = view.cardBoxes(pileStock);
            const std::vector<testsupport::WindowBox> trick = view.cardBoxes(pileTrick);
            ASSERT_FALSE(skat.empty());
            ASSERT_EQ(trick.size(), 3u);
            for (const testsupport::WindowBox& s : skat)
                for (size_t k = 0; k < trick.size(); ++k) {
                    const testsupport::WindowBox& t = trick[k];
                    const bool apart = s.right < t.left || t.right < s.left || s.top < t.bottom || t.top < s.bottom;
                    EXPECT_TRUE(apart) << "the skat touches trick card " << k + 1;
                }
        }
        if (HasFailure()) return;
        ASSERT_TRUE(d.runUntil([] { return spieler[pileTrick].count == 0 || cg.gs.phase == 5; }, 20000, &why)) << why;
    }
    EXPECT_EQ(tricks, 10);
}

}  // namespace

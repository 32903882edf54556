// Doppelkopf's computer player watching the cards: voids, void signals, the evidence about who
// plays with whom and every seat's guesses from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/movesink.h"
#include "doko_position.h"
#include "support/recording_msgbox.h"

namespace {

namespace dk = doppelkopf;
namespace ki = doppelkopfki;

class DokoObserverTest : public testsupport::DokoPositionTest {
protected:
    // The current seat plays the hand card of that name (the controller asks the observer first).
    void plays(const std::string& card) {
        const int32_t s = cg.gs.akspieler;
        for (int32_t i = 1; i <= spieler[s].count; ++i)
            if (testsupport::name(spieler[s].k[i].code()) == card) return ki::observeMove(movesink::mkPlayCard, s, i);
        ADD_FAILURE() << "seat " << s << " holds no " << card;
    }
    int32_t& evidence(int32_t view, int32_t a, int32_t b) { return st().parties[view][13 + (a - 1) * 4 + b - 1]; }
    int32_t totalEvidence() {
        int32_t sum = 0;
        for (int32_t v = 0; v <= 4; ++v)
            for (int32_t a = 1; a <= 4; ++a)
                for (int32_t b = 1; b <= 4; ++b)
                    sum += std::abs(evidence(v, a, b));
        return sum;
    }
    int32_t signals() {
        int32_t n = 0;
        for (int32_t v = 0; v <= 4; ++v)
            for (int32_t s = 1; s <= 4; ++s)
                for (int32_t c : {1, 2, 3, 4, 6})
                    n += ki::voidSignalOf(v, s, c) ? 1 : 0;
        return n;
    }
    void publicly(int32_t seat, int32_t party) {
        for (int32_t v = 0; v <= 4; ++v)
            know(v, seat, party);
    }
};

TEST_F(DokoObserverTest, NotFollowingShowsAVoidAndPlayingAClassEndsItsSignals) {
    struct Case {
        bool tutorial;
        bool signalsKept;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        table({"K6 K6", "K7 H3", "H3 H3", "P3 P3"}, "P6", 1);
        for (int32_t v = 0; v <= 4; ++v)
            ki::setVoidSignal(v, 2, kKreuz, true);
        cg.gs.tutorialActive = c.tutorial;
        plays("K7");
        cg.gs.tutorialActive = false;
        EXPECT_EQ(st().knowledge[2].voids[kPik], 1);
        EXPECT_EQ(st().knowledge[2].voids[kKreuz], 0);
        for (int32_t v = 0; v <= 4; ++v)
            EXPECT_EQ(ki::voidSignalOf(v, 2, kKreuz), c.signalsKept) << "view " << v;
        // The model then answers for certain.
        ki::buildCardModel(1);
        EXPECT_EQ(ki::chanceHoldsClass(2, kPik), 0.0);
    }
}

TEST_F(DokoObserverTest, ALeadTellsNothing) {
    table({"P8 K6 K6", "K5 H6", "H3 H3", "P3 P3"}, "", 1);
    publicly(2, dk::kRe);
    plays("P8");
    EXPECT_EQ(totalEvidence(), 0);
    EXPECT_EQ(signals(), 0);
}

TEST_F(DokoObserverTest, PointsGivenToTheTakerAreEvidenceAndALowCardIsNone) {
    struct Case {
        const char* card;
        bool evidence;
    } cases[] = {{"P8", true}, {"P3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // Seat 2 trumped with its club queen (public Re); seat 4 gives its Ace or its 9 last.
        table({"K6 K6", "H6 H6", "H3 H3", "P8 P3 H8"}, "P6 K5 P3", 1);
        st().seats[2].clubQueensPlayed = 1;
        publicly(2, dk::kRe);
        plays(c.card);
        if (c.evidence) {
            // The table's view and seat 4's own see that a cheaper card was at hand for sure.
            EXPECT_EQ(evidence(0, 4, 2), 120);
            EXPECT_EQ(evidence(4, 4, 2), 120);
        } else {
            EXPECT_EQ(totalEvidence(), 0);
        }
    }
}

TEST_F(DokoObserverTest, ADulleOverAClubQueenLeansEveryOtherViewTheOtherWay) {
    struct Case {
        const char* what;
        bool queenSeatPublic;
        int32_t shift;
    } cases[] = {{"the club-queen seat is public", true, 60}, {"it is not", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seat 2 trumped the Pik lead with its club queen; seat 3 (Kontra) takes it with a Dulle.
        table({"K6 K6", "H6 H6", "H7 C3 C3 C4 C4 C6", "K3 K3 P3"}, "P6 K5", 1);
        st().seats[2].clubQueensPlayed = 1;
        if (c.queenSeatPublic)
            publicly(2, dk::kRe);
        else
            know(2, 2, dk::kRe);
        plays("H7");
        // Seats 1 and 4 are Kontra: seat 3 looks like their partner; Re seat 2 sees the opposite.
        EXPECT_EQ(evidence(1, 3, 1), c.shift);
        EXPECT_EQ(evidence(4, 3, 4), c.shift);
        EXPECT_EQ(evidence(2, 3, 2), -c.shift);
        EXPECT_EQ(evidence(3, 3, 3), 0);
    }
}

TEST_F(DokoObserverTest, AnImpossiblePartyShowsTheLogicFaultAndChangesNothing) {
    table({"K6 K6", "H6 H6", "H3 H3", "P3 P3"}, "", 1);
    testsupport::RecordingMsgBox boxes;
    ki::showParty(3, dk::kUnknown, 60);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("ACHTUNG! Logikfehler: partei_evt[", 0), 0u) << boxes.shown()[0].text;
    EXPECT_EQ(totalEvidence(), 0);
    // A view without a party of its own stops the whole sign as well.
    st().parties[2][2] = st().parties[2][6] = dk::kUnknown;
    ki::showParty(3, dk::kRe, 60);
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, "ACHTUNG! Logikfehler: partei_evt[2,2]=9");
    EXPECT_EQ(totalEvidence(), 0);
    // A sound sign moves every other view.
    st().parties[2][2] = st().parties[2][6] = dk::kKontra;
    ki::showParty(3, dk::kKontra, 60);
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_EQ(evidence(1, 3, 1), 60);
    EXPECT_EQ(evidence(2, 3, 2), 60);
    EXPECT_EQ(evidence(4, 3, 4), 60);
}

TEST_F(DokoObserverTest, TheTableOverrulesEvidenceAndGuessesKeepToTheGamesSides) {
    table({"P8 K6 K6", "H6 H6", "H3 H3", "P3 P3"}, "", 1);
    // The table knows seat 1 as Re and seat 3 as Kontra.
    publicly(1, dk::kRe);
    publicly(3, dk::kKontra);
    for (int32_t v = 0; v <= 4; ++v) {
        evidence(v, 1, 3) = 50;   // opponents: at most 0
        evidence(v, 3, 1) = 40;
        evidence(v, 1, 2) = -30;  // seat 2 is not public: kept
    }
    // Any card lets the player tidy the views.
    plays("P8");
    for (int32_t v = 0; v <= 4; ++v) {
        EXPECT_EQ(evidence(v, 1, 3), 0) << v;
        EXPECT_EQ(evidence(v, 3, 1), 0) << v;
        EXPECT_EQ(evidence(v, 1, 2), -30) << v;
    }
}

TEST_F(DokoObserverTest, AViewGuessesOnePartnerAndTwoOpponentsAtMost) {
    struct Case {
        const char* what;
        int32_t level;
        int32_t gave1, gave2, gave3;  // what seats 1..3 gave seat 4
        int32_t guess1, guess2, guess3;
    } cases[] = {
        // Two seats look like partners: the surer one keeps the guess.
        {"two partners", 1, 20, 30, 0, dk::kUnknown, dk::kKontra, dk::kUnknown},
        // Three look like opponents: the third takes the place of the least sure one.
        {"three opponents", 1, -20, -30, -40, dk::kUnknown, dk::kRe, dk::kRe},
        {"too little", 1, 10, -10, 0, dk::kUnknown, dk::kUnknown, dk::kUnknown},
        // The better players guess only once some party is out in the open.
        {"a pro with nothing public", 3, 20, 30, 0, dk::kUnknown, dk::kUnknown, dk::kUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table({"P8 K6 K6", "H6 H6", "H3 H3", "P3 P3"}, "", 1);
        for (int32_t s = 1; s <= 4; ++s)
            level(s, c.level);
        evidence(4, 1, 4) = c.gave1;
        evidence(4, 2, 4) = c.gave2;
        evidence(4, 3, 4) = c.gave3;
        plays("P8");
        EXPECT_EQ(dk::parteievt(1, 4), c.guess1);
        EXPECT_EQ(dk::parteievt(2, 4), c.guess2);
        EXPECT_EQ(dk::parteievt(3, 4), c.guess3);
        if (c.level == 1) {
            EXPECT_EQ(st().parties[4][9 + 1], 105 * c.gave2 / 30) << "seat 2's counter in seat 4's view";
        }
    }
}

// What the table reads from a card follows the level of the seat that plays it: a beginner's card
// moves every view's guesses at once, a better player's only once some party is out in the open,
// whatever level the viewers play at.
TEST_F(DokoObserverTest, TheGuessesAfterACardFollowTheLevelOfTheSeatThatPlaysIt) {
    struct Case {
        const char* what;
        int32_t playerLevel, viewerLevel;
        bool guessed;
    } cases[] = {
        {"a beginner's card among pros", 1, 3, true},
        {"a pro's card among beginners", 3, 1, false},
        {"a normal player's card among beginners", 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table({"P8 K6 K6", "H6 H6", "H3 H3", "P3 P3"}, "", 1);
        for (int32_t s = 1; s <= 4; ++s)
            level(s, s == 1 ? c.playerLevel : c.viewerLevel);
        ASSERT_FALSE(ki::anyPartyPublic(0));
        // Seat 2 gave seat 4 plenty: in seat 4's view it looks like its partner.
        evidence(4, 2, 4) = 30;
        plays("P8");
        EXPECT_EQ(dk::parteievt(2, 4), c.guessed ? dk::parteievt(4, 4) : dk::kUnknown);
        EXPECT_EQ(st().parties[4][8 + 2], c.guessed ? 105 : 0) << "seat 2's counter in seat 4's view";
    }
}

// The human's partner counts as a pro once the table knows the human's party: taking a club
// queen's trick with a Dulle is then no beginner's slip that tells its party.
TEST_F(DokoObserverTest, TheHumansPartnerIsReadAsAProAfterADulleOverAClubQueen) {
    struct Case {
        const char* what;
        uint8_t seatOne;
        int32_t shift;
    } cases[] = {
        {"the human at seat 1", kSeatLocalHuman, 0},
        {"a computer at seat 1", kSeatComputer, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seat 2 (Re) trumped the Pik lead with its club queen; seat 3, Kontra like seat 1 whose
        // party the table knows, takes it with a Dulle.
        table({"K6 K6", "H6 H6", "H7 C3 C3 C4 C4 C6", "K3 K3 P3"}, "P6 K5", 1);
        st().seats[2].clubQueensPlayed = 1;
        know(2, 2, dk::kRe);
        publicly(1, dk::kKontra);
        level(3, 1);
        cg.seats[1].kind = c.seatOne;
        plays("H7");
        cg.seats[1].kind = kSeatComputer;
        // A beginner's Dulle leans every other view towards Kontra for seat 3.
        EXPECT_EQ(evidence(4, 3, 4), c.shift);
        EXPECT_EQ(evidence(2, 3, 2), -c.shift);
        EXPECT_EQ(evidence(1, 3, 1), c.shift);
    }
}

TEST_F(DokoObserverTest, TheThirdCardSignalsAVoidInBothVariants) {
    struct Case {
        const char* what;
        int32_t gameType;
        const char* trick;
        const char* hand3;
        const char* card;
        bool signal;
    } cases[] = {
        // The opponents (seat 1's Ace, and seat 4 behind who can trump) win: seat 3 would have
        // kept its King had it held a lower Pik.
        {"opponent variant", 0, "P8 P7", "P6 P3", "P6", true},
        {"its other King may still be out", 0, "P8 P7", "P6 P6", "P6", false},
        // Seat 3's partners win (a Damensolo of seat 1): it gives the lowest it may hold.
        {"partner variant", dk::kQueenSolo, "P3 P8", "P6 P7", "P6", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table({"K6 K6", "H6 H6", c.hand3, "K5 K5 H5"}, c.trick, 1, c.gameType);
        // Only seat 4 may hold trumps, and it has no Pik.
        for (int32_t s = 1; s <= 3; ++s)
            st().knowledge[s].voids[6] = 1;
        st().knowledge[4].voids[kPik] = 1;
        if (c.gameType == 0) {
            publicly(1, dk::kRe);
            publicly(4, dk::kRe);
            publicly(2, dk::kKontra);
            publicly(3, dk::kKontra);
        } else {
            st().soloist = 1;
            dk::partyEvent(1, 0);
        }
        plays(c.card);
        EXPECT_EQ(ki::voidSignalOf(0, 3, kPik), c.signal);
        EXPECT_FALSE(ki::voidSignalOf(3, 3, kPik));
        // The table's signal counts as a void for every seat's model from level 2 on.
        ki::buildCardModel(1);
        EXPECT_EQ(ki::chanceHoldsClass(3, kPik) == 0.0, c.signal);
    }
}

}  // namespace

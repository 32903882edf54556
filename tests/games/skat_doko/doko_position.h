// A Doppelkopf table set up by hand for the computer player's tests: the seats' hands, the running
// trick and what each seat knows of the parties.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "core/base/gameid.h"
#include "core/cards/skat_1.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"
#include "support/cardtext.h"

namespace testsupport {

class DokoPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        driver::Options o;
        o.seed = 9;
        o.players = 4;
        o.levels = {3, 3, 3, 3};
        ASSERT_TRUE(d.startMatch(gameid::kDoppelkopf, o));
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 3; }, 3000, &why)) << why;
    }
    void TearDown() override {
        gameoptions::setReader(gameid::kDoppelkopf, nullptr);
        driver::unregisterGames();
        saveareas::unregisterAll();
    }

    TDoppelkopfState& st() { return cg.gs.doppelkopf; }

    // The seats' hands, the running trick ("P8 P6" led by leader), the next seat to move. Every
    // seat knows its own party from its club queens; no extra points unless a test turns them on.
    void table(const std::vector<std::string>& hands, const std::string& trick, int32_t leader, int32_t gameType = 0) {
        for (int32_t s = 1; s <= 4; ++s) {
            const THand h = testsupport::hand(hands[static_cast<size_t>(s - 1)]);
            spieler[s].count = h.anz;
            for (int32_t i = 1; i <= h.anz; ++i)
                spieler[s].k[i].setCode(h.k[i]);
        }
        for (int32_t p = 7; p <= 10; ++p)
            spieler[p].count = 0;
        TDokoOptions& o = st().options;
        o.foxCaught = o.doppelkopfTrick = o.karlchenMueller = o.foxLastTrick = o.karlchenCaught = o.dulleCaught = 0;
        o.secondDulleHigher = 0;
        o.schweinMode = 1;
        st().gameType = gameType;
        st().soloist = 0;
        st().marriageSeat = st().marriagePartner = 0;
        st().schweinAnnounced = 0;
        doppelkopf::buildTrumpList();
        st().trick = THand();
        const THand t = testsupport::hand(trick);
        for (int32_t i = 1; i <= t.anz; ++i) {
            TCardCode c = t.k[i];
            c.id = static_cast<int16_t>(doppelkopf::seatAfter(leader, i - 1));
            skat_1::handaddk(st().trick, c);
        }
        for (int32_t s = 1; s <= 4; ++s) {
            st().knowledge[s] = TDokoKnowledge();
            st().seats[s].clubQueensPlayed = 0;
            st().seats[s].aiEvaluated = 1;
        }
        cg.gs.phase = 4;
        doppelkopf::partyEvent(1, 0);
        for (int32_t v = 0; v <= 4; ++v)
            for (int32_t e = 9; e <= 39; ++e)
                if (e != 29) st().parties[v][e] = 0;
        cg.gs.akspieler = doppelkopf::seatAfter(leader, t.anz);
        doppelkopf::refreshPlayable();
    }

    // View knows (or only guesses) the party of seat.
    void know(int32_t view, int32_t seat, int32_t party) { st().parties[view][seat] = st().parties[view][seat + 4] = party; }
    void guess(int32_t view, int32_t seat, int32_t party) { st().parties[view][seat + 4] = party; }
    void level(int32_t seat, int32_t l) { cg.gs.seatSettings[seat][0] = l; }

    const doppelkopfki::Candidate& candidate(const std::string& cardName) {
        static doppelkopfki::Candidate none;
        for (const doppelkopfki::Candidate& c : doppelkopfki::candidates())
            if (testsupport::name(c.card) == cardName) return c;
        ADD_FAILURE() << "no candidate " << cardName;
        return none;
    }

    void analyse() {
        doppelkopfki::buildCardModel(0);
        std::string text;
        doppelkopfki::analyseCandidates(text);
    }

    std::string legalName(int32_t pos) {
        if (pos < 1 || pos > doppelkopfki::model().legal.anz) return "none";
        return testsupport::name(doppelkopfki::model().legal.k[pos]);
    }

    driver::Driver d;
};

}  // namespace testsupport

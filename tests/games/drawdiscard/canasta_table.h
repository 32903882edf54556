// A Canasta table for the rule and search tests: the game running with its standard rules, the
// meld table installed, seats' hands, the discard pile and meld rows laid by hand.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "core/cards/skat_1.h"
#include "games/drawdiscard/canasta.h"
#include "support/cardtext.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"

namespace canastatest {

class CanastaTable : public ::testing::Test {
protected:
    void SetUp() override {
        clearTable();
        cg.gs.can = TCanastaState();
        setPlayers(4);
        canasta::defaultOptions();
        meldtable::install();
        meldtable::setTeamTest(canasta::sameTeam);
        cg.gs.akspieler = 1;
        canasta::setTeams();
    }
    void TearDown() override {
        meldtable::setTeamTest(nullptr);
        meldtable::uninstall();
        clearTable();
        cg.gs.can = TCanastaState();
        cg.gs.akspieler = 0;
        cg.gs.tutorialActive = 0;
        for (int32_t s = 0; s <= 6; ++s)
            cg.gs.seatTotals[s] = 0;
    }

    static void clearTable() {
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p] = TSpieler();
        k12 = Tk12Container();
    }

    static void setPlayers(int32_t n) {
        cg.playerCount = n;
        ::playerCount = n;
    }

    // Team play on (or off) for the current player count.
    static void teams(bool on) {
        cg.gs.can.teamPlay = on ? 1 : 0;
        canasta::setTeams();
    }

    static void setPile(int32_t pile, const std::string& names) {
        const THand h = testsupport::hand(names);
        spieler[pile].count = 0;
        for (int32_t i = 1; i <= h.anz; ++i) {
            spieler[pile].k[i] = TCard();
            spieler[pile].k[i].setCode(h.k[i]);
            spieler[pile].k[i].cardId = i;
        }
        spieler[pile].count = h.anz;
    }

    // Lays a meld row of the seat into pile 12; answers its row number.
    static int32_t meld(int32_t seat, const std::string& names) {
        const THand h = testsupport::hand(names);
        const int32_t row = k12.addRow(seat, h.anz);
        k12.rows[row].tag = static_cast<uint8_t>(seat);
        TSpieler& pile = spieler[pileTrick];
        for (int32_t j = 1; j <= h.anz; ++j) {
            const int32_t slot = ++pile.count;
            pile.k[slot] = TCard();
            pile.k[slot].setCode(h.k[j]);
            pile.k[slot].hi = row;
            pile.k[slot].meldSlot = j;
        }
        k12.rebuildFromCards();
        return row;
    }

    // The cards of each plan entry, "cards>row" for a lay-off, entries separated by " | ".
    static std::string planText(const TCanastaMovePlan& plan) {
        std::string s;
        for (int32_t i = 1; i <= plan.count; ++i) {
            THand h;
            skat_1::copyHand64ToHand(plan.entries[i].cards, h);
            if (i > 1) s += " | ";
            s += testsupport::names(h);
            if (plan.entries[i].target != 0) s += ">" + std::to_string(plan.entries[i].target);
        }
        return s;
    }

    // A hand numbered by position, as a search takes it.
    static THand numberedHand(const std::string& names) {
        THand h = testsupport::hand(names);
        for (int32_t i = 1; i <= h.anz; ++i)
            h.k[i].id = static_cast<int16_t>(i);
        return h;
    }

    testsupport::RunningGame running{gameid::kCanasta};
    testsupport::RecordingMsgBox boxes;
};

}  // namespace canastatest

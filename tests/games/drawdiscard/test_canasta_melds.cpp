// Canasta on the meld table: the lay-off plan puts wild cards in front and naturals at the end;
// a selection may be laid off only onto the rows of the current seat's side (its own and, in team
// play, its partner's), never the opponents'; and the card moves lay a new meld's wild cards first
// and lay off only what makes a meld.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/save/saveareas.h"
#include "core/base/meldseam.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "games/drawdiscard/canasta.h"
#include "support/cardtext.h"
#include "support/table_stage.h"

namespace {

using testsupport::TableStage;

class CanastaMeldTable : public ::testing::Test {
protected:
    CanastaMeldTable() : stage(gameid::kCanasta, 4) {
        cg.gs.can = TCanastaState();
        cg.playerCount = 4;
        ::playerCount = 4;
        canasta::defaultOptions();
        canasta::registerRoles();
        meldtable::install();
        canasta::setTeams();
    }
    ~CanastaMeldTable() override {
        meldtable::uninstall();
        meldtable::setTeamTest(nullptr);
        glu::clearMoves();
        saveareas::unregisterAll();
        drawseam::Services services = drawseam::get();
        services.sameTeam = nullptr;
        drawseam::set(services);
        cg.gs.can = TCanastaState();
    }
    void teams(bool on) {
        cg.gs.can.teamPlay = on ? 1 : 0;
        canasta::setTeams();
    }
    // Lays a meld row of the seat into pile 12.
    int32_t layRow(int32_t seat, const std::string& names) {
        const THand h = testsupport::hand(names);
        stage.ctl.akspieler = seat;
        const int32_t row = k12.addRow(seat, h.anz);
        k12.rows[row].tag = static_cast<uint8_t>(seat);
        TSpieler& pile = spieler[pileTrick];
        for (int32_t j = 1; j <= h.anz; ++j) {
            TCard& c = pile.k[++pile.count];
            c = TCard();
            c.setCode(h.k[j]);
            c.hi = row;
            c.meldSlot = j;
        }
        k12.rebuildFromCards();
        return row;
    }
    static THand selection(const std::string& names) {
        THand h = testsupport::hand(names);
        for (int32_t i = 1; i <= h.anz; ++i)
            h.k[i].id = static_cast<int16_t>(i + 10);
        return h;
    }
    TableStage stage;
};

TEST_F(CanastaMeldTable, ThePlanPutsWildCardsInFrontAndNaturalsAtTheEnd) {
    const int32_t row = layRow(1, "K6 P6 H6");
    struct Case {
        const char* selection;
        const char* plan;  // with ids
    };
    const std::vector<Case> cases = {
        {"C6", "K6#0 P6#0 H6#0 C6#11"},
        {"K9 C6", "K9#11 K6#0 P6#0 H6#0 C6#12"},
        {"K9 P14", "P14#12 K9#11 K6#0 P6#0 H6#0"},
        {"K9 P14 H9", ""},  // the wild cards would outnumber the naturals
        {"K5", ""},
        {"", "K6#0 P6#0 H6#0"},
    };
    for (const Case& c : cases) {
        THand plan;
        k12.calegenanhand(selection(c.selection), row, 3, plan);
        EXPECT_EQ(testsupport::names(plan, true), c.plan) << c.selection;
    }
    THand plan;
    k12.calegenanhand(selection("C6"), 0, 0, plan);
    EXPECT_EQ(plan.anz, 0);
}

TEST_F(CanastaMeldTable, LayingOffOntoOwnPartnersAndOpponentsRows) {
    struct Case {
        const char* name;
        bool teams;
        int32_t rowOwner;
        const char* hand;
        const char* selection;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"own row", false, 1, "C6 K1 P1", "C6", true},
        {"own row, wild card", false, 1, "K9 K1 P1", "K9", true},
        {"own row, no meld", false, 1, "C5 K1 P1", "C5", false},
        {"own row, the last card", false, 1, "C6", "C6", false},
        {"own row, the whole hand", false, 1, "C6 K9", "C6 K9", false},
        {"nothing selected", false, 1, "C6 K1", "", false},
        {"partner's row in team play", true, 3, "C6 K1 P1", "C6", true},
        {"seat 3's row without team play", false, 3, "C6 K1 P1", "C6", false},
        {"an opponent's row", true, 2, "C6 K1 P1", "C6", false},
        {"an opponent's row, no teams", false, 4, "C6 K1 P1", "C6", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        k12 = Tk12Container();
        spieler[pileTrick] = TSpieler();
        teams(c.teams);
        const int32_t row = layRow(c.rowOwner, "K6 P6 H6");
        TableStage::deal(1, [&] {
            std::vector<std::string> v;
            const THand h = testsupport::hand(c.hand);
            for (int32_t i = 1; i <= h.anz; ++i)
                v.push_back(testsupport::name(h.k[i]));
            return v;
        }());
        stage.ctl.akspieler = 1;
        EXPECT_EQ(k12.canLayOff(selection(c.selection), row), c.allowed);
    }
    // The current seat's side, not seat 1's: seat 2 lays off onto seat 4's row in team play.
    k12 = Tk12Container();
    spieler[pileTrick] = TSpieler();
    teams(true);
    const int32_t row = layRow(4, "K6 P6 H6");
    TableStage::deal(2, {"C6", "K1"});
    stage.ctl.akspieler = 2;
    EXPECT_TRUE(k12.canLayOff(selection("C6"), row));
}

TEST_F(CanastaMeldTable, CardMovesLayWildCardsFirstAndLayOffOnlyMelds) {
    TableStage::deal(1, {"K6", "P9", "P6", "K14", "H6", "C6", "K1", "P1"});
    stage.ctl.akspieler = 1;
    auto select = [this](std::initializer_list<int> positions) {
        stage.ctl.selhand = THand();
        for (int p : positions) {
            TCardCode c = spieler[1].k[p].code();
            c.id = static_cast<int16_t>(p);
            skat_1::handaddk(stage.ctl.selhand, c);
        }
    };
    // A new meld: K6 P9 P6 laid with the two first.
    select({1, 2, 3});
    ASSERT_EQ(glu::amove(1, 0, 12, 0, 0, glu::amtMeld), glu::AMoveResult::kIssued);
    EXPECT_EQ(spieler[12].k[1].meldSlot, 1);
    EXPECT_EQ(testsupport::name(spieler[12].k[1].code()), "P9");
    EXPECT_EQ(testsupport::name(spieler[12].k[2].code()), "K6");
    EXPECT_EQ(testsupport::name(spieler[12].k[3].code()), "P6");
    glu::clearMoves();

    // A lay-off onto a row of kings: the joker is planned in front of the row.
    k12 = Tk12Container();
    spieler[pileTrick] = TSpieler();
    TableStage::deal(1, {"K14", "C6", "K1", "P1"});
    const int32_t row = layRow(1, "K6 P6 H6");
    stage.ctl.akspieler = 1;
    select({1});
    ASSERT_EQ(glu::amove(1, 0, 12, 2, 0, glu::amtAnlegen), glu::AMoveResult::kIssued);
    EXPECT_EQ(spieler[12].k[4].hi, row);
    EXPECT_EQ(spieler[12].k[4].meldSlot, 1);
    EXPECT_TRUE(stage.boxes.shown().empty());
    glu::clearMoves();

    // A selection that makes no meld is refused with the meld test's name.
    k12 = Tk12Container();
    spieler[pileTrick] = TSpieler();
    TableStage::deal(1, {"K5", "C6", "K1", "P1"});
    layRow(1, "K6 P6 H6");
    stage.ctl.akspieler = 1;
    select({1});
    EXPECT_EQ(glu::amove(1, 0, 12, 2, 0, glu::amtAnlegen), glu::AMoveResult::kRefused);
    EXPECT_EQ(stage.boxes.texts(), std::vector<std::string>{"ERROR at amtAnlegen(1->12.2): ismeldung(newh)=false"});
}

}  // namespace

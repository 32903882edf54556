// Schwimmen's rules and flow on hand-worked cases, played through the real controller by the
// headless driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "core/moves/glu_moves.h"
#include "games/drawdiscard/schwimmen.h"
#include "support/cardtext.h"

namespace {

TEST(SchwimmenTrace, Trace) {
    driver::registerKnownGames();
    driver::Driver d;
    driver::Options o;
    o.seed = 1;
    o.players = 4;
    ASSERT_TRUE(d.startMatch(gameid::kSchwimmen, o));
    int last = -1;
    for (int f = 0; f < 300 && cg.gs.phase != 5; ++f) {
        const int key = cg.gs.phase * 1000 + cg.gs.stepCounter * 10 + cg.gs.bl.inputState;
        if (key != last) {
            std::printf("f%d phase %d step %d seat %d input %d pending %d await %d.%d(%d) | ", f, cg.gs.phase,
                        cg.gs.stepCounter, cg.gs.akspieler, cg.gs.bl.inputState, cg.gs.bl.pendingDecision,
                        cg.gs.bl.arrivalPile, cg.gs.bl.arrivalIndex, cg.gs.bl.awaitArrival);
            for (int p : {1, 2, 3, 4, 11, 12, 15, 16})
                std::printf("%d:%s(%d) ", p, testsupport::names(([&] {
                                THand h;
                                for (int i = 1; i <= spieler[p].count; ++i) h.k[i] = spieler[p].k[i].code();
                                h.anz = spieler[p].count;
                                return h;
                            })()).c_str(), spieler[p].count);
            std::printf("\n");
            last = key;
        }
        d.frame();
    }
    for (auto& s : d.speech) std::printf("say %d %s\n", s.seat, s.text.c_str());
    for (auto& b : d.boxes) std::printf("box %s\n", b.text.c_str());
    for (auto& l : d.logLines) std::printf("log %s\n", l.c_str());
}

TEST(SchwimmenTrace, Conservation) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 3;
    o.players = 6;
    o.levels = {1, 2, 3, 1, 2, 3};
    ASSERT_TRUE(d.startMatch(gameid::kSchwimmen, o));
    int bad = 0, renewals = 0, alls = 0, knocks = 0, knacks = 0, turns = 0;
    for (int g = 0; g < 100; ++g) {
        if (g > 0) {
            o.seed = d.clock().ticks();
            d.startMatch(gameid::kSchwimmen, o);
        }
        int lastStep = -1;
        for (int f = 0; f < 5000 && cg.gs.phase != 5; ++f) {
            if (g == 2 && f >= 20 && f < 34) {
                std::printf("  f%d step %d seat %d in %d last %d res %d |", f, cg.gs.stepCounter, cg.gs.akspieler, cg.gs.bl.inputState, cg.gs.bl.lastMoveKind, cg.gs.bl.res_ii);
                for (int p : {1, 2, 3, 4, 5, 6, 11, 12, 15, 16}) {
                    std::printf(" %d:", p);
                    for (int i = 1; i <= spieler[p].count; ++i) std::printf("%s,", testsupport::name(spieler[p].k[i].code()).c_str());
                }
                std::printf("\n");
            }
            d.frame();
            if (cg.gs.phase == 4 && cg.gs.stepCounter != lastStep) {
                if (cg.gs.stepCounter == 11) ++renewals;
                if (cg.gs.stepCounter == 4) ++alls;
                if (cg.gs.stepCounter == 20) ++knacks;
                if (cg.gs.stepCounter == 1) ++turns;
                lastStep = cg.gs.stepCounter;
            }
            if (glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && cg.gs.phase >= 3) {
                int total = 0;
                for (int p : {1, 2, 3, 4, 5, 6, 11, 12, 15, 16}) total += spieler[p].count;
                bool seen[9][5] = {};
                bool dup = false;
                for (int p : {1, 2, 3, 4, 5, 6, 11, 12, 15, 16})
                    for (int i = 1; i <= spieler[p].count; ++i) {
                        const auto c = spieler[p].k[i].code();
                        if (c.rank < 1 || c.rank > 8 || c.suit < 1 || c.suit > 4 || seen[c.rank][c.suit]) dup = true;
                        else seen[c.rank][c.suit] = true;
                    }
                if ((total != 32 || dup) && bad++ < 5) {
                    std::printf("game %d frame %d phase %d step %d total %d dup %d |", g, f, cg.gs.phase, cg.gs.stepCounter, total, dup);
                    for (int p : {1, 2, 3, 4, 5, 6, 11, 12, 15, 16}) {
                        std::printf(" %d:", p);
                        for (int i = 1; i <= spieler[p].count; ++i) std::printf("%s,", testsupport::name(spieler[p].k[i].code()).c_str());
                    }
                    std::printf("\n");
                }
            }
        }
        if (cg.gs.schwimmen.knocked) ++knocks;
        ASSERT_EQ(cg.gs.phase, 5) << d.describe();
    }
    std::printf("renewals %d alls %d knocked games %d knacks %d turns %d\n", renewals, alls, knocks, knacks, turns);
    EXPECT_EQ(bad, 0);
}

}  // namespace

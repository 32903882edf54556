#include "support/fake_game.h"

#include "controller/central.h"
#include "controller/netgame.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/cards/gtool.h"
#include "core/moves/glu_amove.h"
#include "core/table/gameentry.h"

namespace fakegame {

Counters counters;

namespace {

constexpr int32_t kHandSize = 5;
constexpr int32_t kDecisionWeiter = 37;

int32_t held(int32_t pile) {
    return spieler[pile].count;
}

TCardCode topCard() {
    const TSpieler& p = spieler[pileTrick];
    return p.count >= 1 ? p.k[p.count].code() : TCardCode();
}

bool fits(const TCardCode& card) {
    const TCardCode top = topCard();
    return isNoCard(top) || card.suit == top.suit || card.rank == top.rank;
}

// The hand position of a card the seat may lay: the first (level 3), the last (level 1) or the
// middle one of those that fit; 0 when none does.
int32_t chooseCard(int32_t seat, int32_t level) {
    int32_t fitting[kMaxCards];
    int32_t n = 0;
    for (int32_t i = 1; i <= held(seat); ++i)
        if (fits(spieler[seat].k[i].code())) fitting[n++] = i;
    if (n == 0) return 0;
    if (level >= 3) return fitting[0];
    if (level <= 1) return fitting[n - 1];
    return fitting[n / 2];
}

void finish(int32_t winner) {
    TGameResult result;
    result.winner = winner;
    for (int32_t s = 1; s <= cg.playerCount; ++s) {
        if (s == winner) continue;
        result.points[s] = -held(s);
        result.points[winner] += held(s);
    }
    result.text = "fake game";
    cg.showGameResult(result, false);
    cg.gs.phase = 5;
}

void startGame(bool) {
    ++counters.starts;
    for (int32_t s = 1; s <= 4; ++s)
        for (int32_t r = 1; r <= 14; ++r)
            cardPriority[s][r] = s * 20 + r;
    cg.resetForNewGame();
    // The new game clears the hands; the discard pile is the game's own to clear.
    spieler[pileTrick].count = 0;
    netgame::endRoundSync(true, 0);
    TGameState& gs = cg.gs;
    gs.stepCounter = 0;
    gs.subState = 0;
    gs.gameValue1 = 0;
    gs.akspieler = 1;
}

void turn(TGameState& gs) {
    const int32_t seat = gs.akspieler;
    switch (gs.subState) {
        case 0: {
            const bool stuck = held(pileStock) == 0 && chooseCard(seat, 3) == 0;
            cg.showBlender(stuck ? kDecisionWeiter : 0);
            return;
        }
        case 3: {
            const int32_t kind = gs.bl.lastMoveKind;
            const int32_t b = gs.bl.res_ii;
            gs.subState = 0;  // a move that does not fit re-opens the decision
            if (kind == movesink::mkPlayCard && b >= 1 && b <= held(seat) &&
                fits(spieler[seat].k[b].code())) {
                gs.gameValue1 = 0;
                glu::amove(seat, b, pileTrick, 0, 1, glu::amtMove);
                gs.subState = 4;
            } else if (kind == movesink::mkDraw && held(pileStock) > 0) {
                gs.gameValue1 = 0;
                glu::amove(pileStock, held(pileStock), seat, 1, 1, glu::amtMove);
                gs.subState = 4;
            } else if (kind == movesink::mkAnswer && b == kDecisionWeiter) {
                gs.gameValue1 += 1;
                gs.subState = 4;
            }
            return;
        }
        case 4: {
            if (held(seat) == 0) return finish(seat);
            if (gs.gameValue1 >= cg.playerCount) {
                int32_t fewest = 1;
                for (int32_t s = 2; s <= cg.playerCount; ++s)
                    if (held(s) < held(fewest)) fewest = s;
                return finish(fewest);
            }
            gs.akspieler = seat % cg.playerCount + 1;
            gs.subState = 0;
            return;
        }
        default:
            gs.subState = 0;
            return;
    }
}

void step(TGameState& gs, int32_t) {
    ++counters.steps;
    if (counters.steps == counters.faultAtStep) msgbox::raiseErrorText("Fehler: ein Fehler im Spiel");
    if (gs.phase == 0) {
        // The deal: five cards to each seat, then the first card turned up.
        if (gs.stepCounter < cg.playerCount) {
            gs.stepCounter += 1;
            glu::amove(pileStock, held(pileStock), gs.stepCounter, 1, kHandSize, glu::amtMove);
            return;
        }
        glu::amove(pileStock, held(pileStock), pileTrick, 1, 1, glu::amtMove);
        gs.phase = 1;
        gs.akspieler = 1;
        gs.subState = 0;
        return;
    }
    if (gs.phase == 1) turn(gs);
}

void aiStep() {
    ++counters.aiMoves;
    const TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    const int32_t position = chooseCard(seat, gs.seatSettings[seat][0]);
    if (position > 0 && gs.bl.mayPlayCard) {
        cg.submitMove(movesink::mkPlayCard, seat, position);
    } else if (gs.bl.mayDraw && held(pileStock) > 0) {
        cg.submitMove(movesink::mkDraw, pileStock, held(pileStock));
    } else if (gs.bl.choiceCount >= 1) {
        cg.submitMove(movesink::mkAnswer, 0, gs.bl.choiceValues[1]);
    }
}

bool isCardPlayable(const TCardCode& card) {
    return fits(card);
}

bool isMatchOver(const TGameResult*) {
    return cg.gs.gamesPlayed >= 2;
}

}  // namespace

void registerRoles() {
    gameentry::Roles r;
    r.startGame = startGame;
    r.step = step;
    r.aiStep = aiStep;
    r.isCardPlayable = isCardPlayable;
    r.isMatchOver = isMatchOver;
    gameentry::registerGame(kId, r);
}

driver::GamePlug plug() {
    driver::GamePlug p;
    p.id = kId;
    p.name = "fake game";
    p.registerRoles = registerRoles;
    p.defaultPlayers = 3;
    p.minPlayers = 2;
    p.maxPlayers = 6;
    return p;
}

}  // namespace fakegame

// The computer player's turn in Rommé and Gin Rummy: the draw, the knock, the lay-out one move at
// a time, the hold back for a hand rommé, the discard by the share of unseen cards that would
// complete a meld, and the memory of the cards others saw a seat take.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/appseam.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/netseam.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/cards/skat_1.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/rommeki.h"

namespace rommeki {

namespace {

TRommeState& st() {
    return cg.gs.romme;
}
bool gin() {
    return cg.gs.romme.variantGinRummy != 0;
}
int32_t players() {
    return std::clamp(cg.playerCount, 1, 6);
}
int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    return p ? std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards)) : 0;
}
bool setIsMeld(const THand& list) {
    return romme::isset(list, 0, false, false);
}

void answer(int32_t value) {
    cg.submitMove(movesink::mkAnswer, 0, value);
}

void postList(const THand& list) {
    cg.submitMove(movesink::mkCardList, 0, 0, &list);
}

// The most cards any plan lays with this hand.
int32_t mostLaid(const THand& hand) {
    searchMelds(hand, 8);
    int32_t most = 0;
    for (int32_t p = 1; p <= Zugbuffer.count; ++p)
        most = std::max(most, Zugbuffer.plans[p].cards);
    return most;
}

void drawTurn(int32_t seat, int32_t level) {
    THand hand = romme::recordList(spieler[seat]);
    const int32_t discard = held(pileDiscard13);
    int32_t a = mostLaid(hand), b = a;
    if (discard > 0) {
        const TCardCode top = spieler[pileDiscard13].k[discard].code();
        if (romme::isJoker(top)) {
            // A hand of nothing but jokers gains nothing by one more: the taken joker may not go
            // back, so one of its own would, and two such seats would pass jokers for ever.
            bool onlyJokers = hand.anz > 0;
            for (int32_t i = 1; i <= hand.anz; ++i)
                onlyJokers = onlyJokers && romme::isJoker(hand.k[i]);
            b = onlyJokers ? a : a + 1;
        } else {
            skat_1::handaddk(hand, top);
            b = mostLaid(hand);
        }
    }
    const double chance = level == 1 ? 0.3 : level == 2 ? 0.1 : 0.0;
    if (chance > 0 && rng::random() < chance) {
        a = static_cast<int32_t>(rng::randomInt(100));
        b = static_cast<int32_t>(rng::randomInt(100));
    }
    // A seat that took back what it threw away could trade cards with the other seat for ever,
    // each taking the card the other gave up and giving up another, and the stock would never
    // run down to end the hand.
    const bool ownDiscard =
        gin() && discard > 0 && romme::discardedThisHand(seat, spieler[pileDiscard13].k[discard].code());
    if (a < b && discard > 0 && !ownDiscard) {
        cg.submitMove(movesink::mkDraw, pileDiscard13, discard);
        return;
    }
    if (gin() && st().upcardTurns < 2) {
        answer(43);
        return;
    }
    cg.submitMove(movesink::mkDraw, pileStock, held(pileStock));
}

int32_t dangerValue() {
    const int32_t n = players();
    int32_t value = 0, total = 0;
    for (int32_t s = 1; s <= n; ++s) {
        const int32_t c = held(s);
        total += c;
        if (c <= 6) value += 1;
        if (c == 2) value += 1;
        if (c == 3) value += 9;
        if (c == 1) value += 9;
    }
    value += numeric::round32(static_cast<double>(cg.gs.roundCounter) / n * 3);
    const int32_t average = numeric::round32(static_cast<double>(total) / n);
    if (average <= 12) value += 2;
    if (average <= 11) value += 2;
    if (average <= 10) value += 2;
    return value;
}

// The hand position of card (ids: positions) not yet taken; 0 when none.
int32_t findPosition(int32_t seat, const TCardCode& card, THand& taken) {
    auto isTaken = [&](int32_t p) {
        for (int32_t i = 1; i <= taken.anz; ++i)
            if (taken.k[i].id == p) return true;
        return false;
    };
    if (card.id >= 1 && card.id <= held(seat) && !isTaken(card.id)) {
        const TCardCode c = spieler[seat].k[card.id].code();
        if (c.rank == card.rank && c.suit == card.suit) return card.id;
    }
    for (int32_t p = held(seat); p >= 1; --p) {
        const TCardCode c = spieler[seat].k[p].code();
        if (c.rank == card.rank && c.suit == card.suit && !isTaken(p)) return p;
    }
    return 0;
}

void layOutTurn(int32_t seat, int32_t level) {
    TRommeState& r = st();
    const THand hand = romme::recordList(spieler[seat]);
    if (level == 3)
        searchMelds(hand, 8);
    else if (level == 2)
        searchMelds(hand, 3);
    else
        quickMelds(hand);
    if (!gin()) {
        if (level == 2 && Zugbuffer.count <= 4 && rng::random() < 0.1) Zugbuffer.count = 0;
        if (level == 1 && Zugbuffer.count <= 8 && rng::random() < 0.3) Zugbuffer.count = 0;
    }
    const bool firstDecision = r.layOutCalls <= 1 && cg.gs.gameValue2 <= 1;
    danger = Zugbuffer.count > 0 && firstDecision ? dangerValue() : 0;
    TMovePlan plan;
    bool chosen = chooseEntry(danger, plan);
    r.reserved[seat] = {};
    // Hold back: melds kept in the hand for a hand rommé while nobody is close to going out.
    const int32_t turns = cg.gs.roundCounter / players();
    if (!gin() && level != 2 && chosen && firstDecision && plan.cards > 5 && danger < 18 && held(seat) >= 14 &&
        4 - turns >= 13 - plan.cards && plan.cards != 13 && plan.cards != 14 && plan.cards < held(seat) - 1) {
        for (int32_t m = 1; m <= plan.count; ++m)
            for (int32_t j = 1; j <= plan.moves[m].cards.anz; ++j) {
                const int32_t p = plan.moves[m].cards.k[j].id;
                if (p >= 1 && p <= kRommeHandSlots) r.reserved[seat][p] = 1;
            }
        Zugbuffer.count = 0;
        chosen = false;
    }
    if (chosen && !mayLayOut(hand, plan.moves[1].cards, "ki_a"))
        msgbox::raiseErrorText("error: plays too much (all) cards or only the forbidden discardpile-card remains");
    if (chosen && r.layOutCalls <= 1) {
        const bool goesOut = held(seat) - plan.cards == 1;
        if (goesOut && (plan.count == 1 || held(seat) >= 13))
            romme::npcReaction(held(seat) >= 13 ? 1 : 2);
        else {
            THand rows;
            k12.getPlayerRows(seat, rows);
            if (rows.anz == 0) romme::npcReaction(3);
        }
    }
    if (gin() && !r.knocked) chosen = false;
    THand selection;
    if (!chosen || plan.count < 1) {
        r.meldSelection = selection;
        postList(selection);
        answer(2);
        return;
    }
    const TPlanMove& move = plan.moves[1];
    THand taken;
    for (int32_t j = 1; j <= move.cards.anz; ++j) {
        TCardCode c = move.cards.k[j];
        const int32_t p = findPosition(seat, c, taken);
        if (p == 0) {
            msgbox::messageBox("Fehler 1: play zeroindex at spi" + std::to_string(seat) + ".sel" + std::to_string(j));
            continue;
        }
        c.id = static_cast<int16_t>(p);
        skat_1::handaddk(taken, c);
    }
    // Of two equal cards the seat lays the one it took from the discard pile: the copy it keeps may
    // be discarded, the taken card never.
    const TCardCode f = r.forbiddenDiscard;
    int32_t takenAt = 0;
    for (int32_t p = 1; p <= held(seat) && f.rank != 0 && !gin(); ++p)
        if (spieler[seat].k[p].code().id == f.id && spieler[seat].k[p].rank == f.rank &&
            spieler[seat].k[p].suit == f.suit)
            takenAt = p;
    bool laidAlready = false;
    for (int32_t j = 1; j <= taken.anz; ++j)
        if (taken.k[j].id == takenAt) laidAlready = true;
    for (int32_t j = 1; j <= taken.anz && takenAt != 0 && !laidAlready; ++j)
        if (taken.k[j].rank == f.rank && taken.k[j].suit == f.suit) {
            taken.k[j].id = static_cast<int16_t>(takenAt);
            break;
        }
    r.meldSelection = taken;
    postList(taken);
    if (move.kind == 1)
        cg.submitMove(movesink::mkDraw, pileTrick, move.target);
    else
        answer(romme::kDecisionLayOut);
}

// Gin Rummy after the knock: the card whose discard leaves the least deadwood.
void knockDiscard(int32_t seat) {
    int32_t bestAt = 0, least = 1 << 30;
    for (int32_t p = 1; p <= held(seat); ++p) {
        const TCardCode c = spieler[seat].k[p].code();
        if (!romme::ginMayDiscard(c)) continue;
        bestArrangement(p);
        const int32_t d = romme::deadwoodPoints(st().deadwood, true);
        if (d < least) least = d, bestAt = p;
    }
    if (bestAt == 0) bestAt = 1;
    cg.submitMove(movesink::mkPlayCard, seat, bestAt);
}

void discardTurn(int32_t seat) {
    THand candidates;
    romme::playableCards(candidates);
    if (candidates.anz == 0) romme::playableCards(candidates);
    // Gin Rummy lets a seat throw back the card it has just taken from the discard pile; two
    // computer seats would then hand one card back and forth for ever.
    const TGameState& gs = cg.gs;
    if (gin() && candidates.anz > 1 && gs.lastMoveFromPile == pileDiscard13 && std::abs(gs.lastMoveToPile) == seat)
        for (int32_t i = 1; i <= candidates.anz; ++i)
            if (candidates.k[i].rank == gs.lastMoveCard.rank && candidates.k[i].suit == gs.lastMoveCard.suit) {
                skat_1::handRemoveAt(candidates, i);
                break;
            }
    TCardCode card = chooseDiscard(candidates);
    int32_t at = 0;
    for (int32_t p = 1; p <= held(seat) && at == 0; ++p) {
        const TCardCode c = spieler[seat].k[p].code();
        if (c.rank == card.rank && c.suit == card.suit && (card.id == 0 || card.id == p)) at = p;
    }
    if (at == 0) {
        msgbox::messageBox("Rummy Error 17: breach of the rules", "Info");
        at = 1;
    }
    const TCardCode f = st().forbiddenDiscard;
    const TCardCode picked = spieler[seat].k[at].code();
    if (!gin() && f.rank != 0 && at == f.id && picked.rank == f.rank && picked.suit == f.suit) {
        int32_t copies = 0;
        for (int32_t p = 1; p <= held(seat); ++p) {
            const TCardCode c = spieler[seat].k[p].code();
            if (c.rank == f.rank && c.suit == f.suit) ++copies;
        }
        msgbox::messageBox("Rummy Error 18," + std::to_string(copies) + ": breach of the rules");
    }
    cg.submitMove(movesink::mkPlayCard, seat, at);
}

}  // namespace

int32_t seatLevel(int32_t seat) {
    // Seat 1 is the human's own seat, played as pro for hints; when the computer plays it (self-play
    // fills every seat) it plays at the level it was given, so that every level can be measured there.
    if (seat == 1 && cg.seats[1].kind != kSeatComputer) return 3;
    // In a network game every machine plays a computer seat at the level the session keeps for it.
    if (netseam::isNetworkGame()) {
        const int32_t level = netseam::session()->seatLevel(seat);
        if (level >= 1 && level <= 3) return level;
    }
    if (seat < 1 || seat > 6) return 2;
    return std::clamp(cg.gs.seatSettings[seat][0], 1, 3);
}

TCardCode chooseDiscard(const THand& candidates) {
    const int32_t seat = cg.gs.akspieler;
    const TRommeOptions& o = st().options;
    if (candidates.anz == 0) return TCardCode();
    // Two rows that are both sets of four leave nothing for a card of the same rank.
    bool fourSets = false;
    if (!o.duplicateSuits) {
        THand rows;
        k12.getPlayerRows(seat, rows);
        if (rows.anz == 2) {
            fourSets = true;
            for (int32_t i = 1; i <= 2; ++i) {
                THand cards;
                k12.getRowCards(rows.k[i].id, cards);
                if (cards.anz != 4 || !romme::isSameRank(cards)) fourSets = false;
            }
        }
    }
    const auto& reserved = st().reserved[std::clamp(seat, 1, 6)];
    auto reservedAt = [&](int32_t i) { return i >= 1 && i <= kRommeHandSlots && reserved[i] != 0; };
    auto share = [&](int32_t suit, int32_t rank, int32_t not1, int32_t not2, bool noJokers) {
        return romme::unseenShare(suit, rank, not1, not2, seat, noJokers);
    };
    auto passes = [&](THand list) {
        romme::sortMeld(list);
        return setIsMeld(list);
    };
    TCardCode lastJoker;
    bool jokerMet = false;
    float bestValue = 0;
    int32_t chosen = 0;
    for (int32_t i = 1; i <= candidates.anz; ++i) {
        const TCardCode p = candidates.k[i];
        float v = 0;
        if (reservedAt(i)) {
            v = 1;
        } else {
            if (romme::isJoker(p)) jokerMet = true, lastJoker = p;
            for (int32_t j = 1; j <= candidates.anz; ++j) {
                if (j == i || reservedAt(j)) continue;
                const TCardCode q = candidates.k[j];
                const bool pj = romme::isJoker(p), qj = romme::isJoker(q);
                if (pj && qj) continue;
                if (qj) jokerMet = true, lastJoker = q;
                if (!pj && !qj && p.rank == q.rank) {
                    if (o.duplicateSuits)
                        v += share(0, p.rank, 0, 0, false);
                    else if (p.suit != q.suit)
                        v += share(0, p.rank, p.suit, q.suit, false);
                }
                if (fourSets) v = 0;
                if (!pj && !qj && p.suit == q.suit) {
                    const int32_t lo = std::min(romme::facePosition(p.rank), romme::facePosition(q.rank));
                    const int32_t hi = std::max(romme::facePosition(p.rank), romme::facePosition(q.rank));
                    TCardCode low = romme::facePosition(p.rank) == lo ? p : q, high = low.rank == p.rank ? q : p;
                    auto tryMissing = [&](int32_t rank) {
                        if (rank == 0) return;
                        TCardCode m = low;
                        m.rank = static_cast<int8_t>(rank);
                        THand list;
                        skat_1::handaddk(list, low);
                        skat_1::handaddk(list, high);
                        skat_1::handaddk(list, m);
                        if (passes(list)) v += share(p.suit, rank, 0, 0, false);
                    };
                    if (hi - lo == 1) {
                        tryMissing(romme::rankAbove(high.rank));
                        tryMissing(romme::rankBelow(low.rank));
                    } else if (hi - lo == 2) {
                        tryMissing(romme::rankAbove(low.rank));
                    }
                }
                if (!pj && !qj && p.suit != q.suit && jokerMet) {
                    auto tryJoker = [&](int32_t rank, int32_t order) {
                        if (rank == 0) return;
                        TCardCode m = p;
                        m.rank = static_cast<int8_t>(rank);
                        THand list;
                        const TCardCode parts[4][3] = {{m, lastJoker, p}, {m, p, lastJoker}, {p, m, lastJoker},
                                                       {p, lastJoker, m}};
                        for (const TCardCode& c : parts[order])
                            skat_1::handaddk(list, c);
                        if (setIsMeld(list)) v += share(p.suit, rank, 0, 0, true);
                    };
                    tryJoker(romme::rankBelow(romme::rankBelow(p.rank)), 0);
                    tryJoker(romme::rankBelow(p.rank), 1);
                    tryJoker(romme::rankAbove(p.rank), 2);
                    tryJoker(romme::rankAbove(romme::rankAbove(p.rank)), 3);
                }
            }
        }
        for (int32_t j = 1; j < i; ++j) {
            const TCardCode q = candidates.k[j];
            if (!romme::isJoker(q) && q.rank == p.rank && q.suit == p.suit) v = 0;
        }
        if (romme::isJoker(p)) v += 0.5f;
        if (i == 1) {
            chosen = 1;
            bestValue = 1;
        }
        if (v < bestValue ||
            (v == bestValue && romme::cardPoints(p) >= romme::cardPoints(candidates.k[std::max(chosen, 1)]))) {
            chosen = i;
            bestValue = v;
        }
    }
    const int32_t level = seatLevel(seat);
    const double chance = level == 1 ? 0.3 : level == 2 ? 0.1 : 0.0;
    if (chance > 0 && rng::random() < chance) chosen = 1 + static_cast<int32_t>(rng::randomInt(candidates.anz));
    return candidates.k[std::clamp<int32_t>(chosen, 1, candidates.anz)];
}

void aiStep() {
    const TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    if (seat < 1 || seat > players() || gs.phase != 4) return;
    TRommeState& r = st();
    const int32_t level = seatLevel(seat);
    // 1. The knock, when the best arrangement is within the limit.
    if (gin() && !r.knocked && gs.stepCounter == 3 && gs.bl.pendingDecision == 71) {
        bestArrangement(0);
        if (r.knockLimit >= romme::deadwoodPoints(r.deadwood, false) && (level != 1 || rng::random() > 0.4)) {
            answer(71);
            return;
        }
    }
    // 2. The discard after the knock.
    if (gin() && r.knocked && !r.knockLayoutDone && gs.stepCounter == 9) return knockDiscard(seat);
    switch (gs.stepCounter) {
        case 1:
            return drawTurn(seat, level);
        case 6:
            return discardTurn(seat);
        case 3:
            return layOutTurn(seat, level);
        default:
            return;
    }
}

void observeMove(int32_t kind, int32_t a, int32_t b) {
    const TGameState& gs = cg.gs;
    if (gs.phase != 4 || (gameMode != 1 && gameMode != 2)) return;
    const int32_t seat = gs.akspieler;
    if (seat < 1 || seat > players()) return;
    THand& known = cg.gs.knownCards[seat];
    auto forget = [&](int32_t position) {
        if (position < 1 || position > held(seat)) return;
        const int32_t at = skat_1::handFindCard(known, spieler[seat].k[position].code());
        if (at > 0) skat_1::handRemoveAt(known, at);
    };
    if (kind == movesink::mkDraw && a == pileDiscard13 && held(pileDiscard13) > 0) {
        skat_1::handaddk(known, spieler[pileDiscard13].k[held(pileDiscard13)].code());
    } else if (kind == movesink::mkPlayCard) {
        forget(b);
    } else if (kind == movesink::mkAnswer && b == romme::kDecisionLayOut) {
        for (int32_t i = 1; i <= st().meldSelection.anz; ++i)
            forget(st().meldSelection.k[i].id);
    } else if (kind == movesink::mkAnswer && b == 0 && gs.bl.selhand.anz == 1 && gs.bl.selhand.k[1].id != 253) {
        forget(gs.bl.selhand.k[1].id);
    } else if (kind == movesink::mkDraw && a == pileTrick) {
        forget(b);
    }
}

void forcedMove() {
    TRommeState& r = st();
    if (!gin() || !r.knocked || cg.gs.bl.pendingDecision != romme::kDecisionKnockLayOut) return aiStep();
    const THand none;
    if (romme::seatHandPoints(spieler[cg.gs.akspieler], true) <= r.knockLimit || r.layOffTurn) {
        r.meldSelection = none;
        postList(none);
        answer(0);
        return;
    }
    if (r.forcedMove == 0) {
        THand rows;
        k12.getPlayerRows(cg.gs.akspieler, rows);
        if (rows.anz > 0) {
            r.meldSelection = none;
            postList(none);
            answer(83);
            r.forcedMove = 1;
            return;
        }
    }
    r.forcedMove = 1;
    aiStep();
}

}  // namespace rommeki

// The Schwimmen computer player: 31 finder, evaluation of every exchange, the level's
// comparison, the key history and the move of each decision.
#include "games/drawdiscard/schwimmenki.h"

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/cards/skat_1.h"
#include "games/drawdiscard/schwimmen.h"

namespace schwimmenki {

namespace {

using Cards = std::vector<TCardCode>;

// Steps of the game's play (about three a turn): some hundred turns, far beyond any game that
// is getting somewhere.
constexpr int32_t kLongGameSteps = 300;

TSchwimmenState& st() {
    return cg.gs.schwimmen;
}

int32_t players() {
    return std::clamp(cg.playerCount, 1, 6);
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= players();
}

Cards cardsOf(int32_t pile) {
    Cards out;
    const TSpieler* p = pileRecord(pile);
    if (!p) return out;
    const int32_t n = std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
    for (int32_t i = 1; i <= n; ++i)
        out.push_back(p->k[i].code());
    return out;
}

int32_t valueOf(const Cards& cards) {
    THand list;
    for (const TCardCode& c : cards)
        skat_1::handaddk(list, c);
    return schwimmen::listValue(list);
}

ArrRange<int32_t, 0, 11>& planRecord(int32_t seat) {
    return st().aiPlans[std::clamp(seat, 1, 6)];
}

// The plan into the seat's record (the collected suit and rank and the key history stay).
void store(int32_t seat, const Plan& p) {
    ArrRange<int32_t, 0, 11>& r = planRecord(seat);
    r[kGive] = p.give;
    r[kTake] = p.take;
    r[kHandCard] = static_cast<int32_t>(p.handCard.raw());
    r[kTableCard] = static_cast<int32_t>(p.tableCard.raw());
    r[kKind] = p.kind;
    r[kKey] = p.key;
    r[kScore] = p.score;
}

// What the other seats could reach with table T after the current seat's exchange: the next
// seat (which could also take the whole table), and any later seat still to move.
void opponents(Plan& p, const Cards& table) {
    const int32_t current = cg.gs.akspieler;
    const int32_t next = schwimmen::nextSeat(current);
    p.nextBest = valueOf(table);
    p.othersBest = 0;
    for (int32_t s = 1; s <= players(); ++s) {
        if (s == current || !stillToMove(s)) continue;
        const Cards hand = cardsOf(s);
        for (const TCardCode& c : table) {
            std::vector<int32_t> values;
            if (hand.size() == 3) {
                for (size_t k = 0; k < hand.size(); ++k) {
                    Cards h = hand;
                    h[k] = c;
                    values.push_back(valueOf(h));
                }
            } else {
                Cards h = hand;
                h.push_back(c);
                values.push_back(valueOf(h));
            }
            for (int32_t v : values) {
                if (s == next)
                    p.nextBest = std::max(p.nextBest, v);
                else
                    p.othersBest = std::max(p.othersBest, v);
            }
        }
    }
}

// A plan's score: its value, lowered under positive scoring when an opponent could beat it.
int32_t scoreOf(const Plan& p) {
    int32_t score = p.value;
    if (!st().positiveScoring) return score;
    if (p.nextBest > p.value) {
        if (p.nextBest >= 300)
            score -= 155;
        else if (p.nextBest >= 290)
            score -= 45;
        else if (p.nextBest >= 280)
            score -= 15;
    } else if (p.othersBest > p.value) {
        if (p.othersBest >= 305)
            score -= 25;
        else if (p.othersBest >= 300)
            score -= 5;
    }
    return score;
}

void press(int32_t button) {
    const TBlender& bl = cg.gs.bl;
    if (button < 1 || button > bl.choiceCount || button > 8) return;
    cg.submitMove(movesink::mkAnswer, 0, bl.choiceValues[button]);
}

// The button of the open decision that submits value; 0 when none does.
int32_t buttonOf(int32_t value) {
    const TBlender& bl = cg.gs.bl;
    for (int32_t i = 1; i <= bl.choiceCount && i <= 8; ++i)
        if (bl.choiceValues[i] == value) return i;
    return 0;
}

void takeTableCard(int32_t seat) {
    const ArrRange<int32_t, 0, 11>& r = planRecord(seat);
    const TCardCode planned = TCardCode::fromRaw(static_cast<uint32_t>(r[kTableCard]));
    const Cards table = cardsOf(pileTrick);
    int32_t position = 0;
    for (size_t i = 0; i < table.size(); ++i)
        if (equalCard(table[i], planned)) position = static_cast<int32_t>(i) + 1;
    if (position == 0) position = std::clamp<int32_t>(r[kTake], 1, std::max<int32_t>(1, table.size()));
    cg.submitMove(movesink::mkDraw, pileTrick, position);
}

void dealerChoice(int32_t seat) {
    const Cards stock = cardsOf(pileStock);
    Cards top;
    for (size_t i = stock.size() >= 3 ? stock.size() - 3 : 0; i < stock.size(); ++i)
        top.push_back(stock[i]);
    press(valueOf(cardsOf(seat)) < valueOf(top) ? 1 : 2);
}

// The reactions before a single exchange: a card the previous seat just laid, or a high card.
void reactBeforeExchange(int32_t seat, const Plan& p, int32_t handValue) {
    if (p.take == st().insertPosition && p.score - handValue > 29 && p.score > 249) {
        schwimmen::npcReaction(1, seat, p.score);
    } else if (10 * schwimmen::cardPoints(p.tableCard.rank) > 99 && p.score - handValue > 29 && p.score > 259) {
        schwimmen::npcReaction(1, seat, p.score - 30);
    }
}

void turn(int32_t seat) {
    // 1. A 31 within reach is taken at every level.
    const Plan knack = findKnack();
    if (knack.kind != kKeep) {
        store(seat, knack);
        if (knack.kind == kExchangeAll) return press(buttonOf(schwimmen::kAnswerAll));
        cg.submitMove(movesink::mkPlayCard, seat, knack.give);
        return;
    }
    // A game that has run long is ended by a knock. The pro's weighing can hand the same sets of
    // cards round the table for ever, the key history cannot see a circle longer than its three
    // turns, and nobody may reach the 29 a knock otherwise asks for.
    if (!isKnocked() && cg.gs.playSteps > kLongGameSteps) return press(buttonOf(schwimmen::kAnswerKnock));
    // 2. The best exchange; a key the seat planned two or three turns ago is not played again.
    Plan p = evaluate();
    ArrRange<int32_t, 0, 11>& r = planRecord(seat);
    if (p.key != 0 && (p.key == r[kLastKeys + 1] || p.key == r[kLastKeys + 2])) p.kind = kKeep;
    store(seat, p);
    r[kLastKeys + 2] = r[kLastKeys + 1];
    r[kLastKeys + 1] = r[kLastKeys];
    r[kLastKeys] = p.key;
    // 3. The move.
    const int32_t handValue = valueOf(cardsOf(seat));
    if (p.kind == kExchangeAll) return press(buttonOf(schwimmen::kAnswerAll));
    if (p.kind == kExchangeOne) {
        reactBeforeExchange(seat, p, handValue);
        cg.submitMove(movesink::mkPlayCard, seat, p.give);
        return;
    }
    if (!isKnocked() && handValue >= 290) return press(buttonOf(schwimmen::kAnswerKnock));
    press(buttonOf(schwimmen::kAnswerPass));
}

// The seat's collected suit and rank from its hand: the last qualifying card wins.
void collect(int32_t seat) {
    ArrRange<int32_t, 0, 11>& r = planRecord(seat);
    const Cards hand = cardsOf(seat);
    r[kSuit] = 0;
    r[kRank] = 0;
    for (const TCardCode& c : hand) {
        int32_t sameSuit = 0, sameRank = 0;
        for (const TCardCode& o : hand) {
            if (o.suit == c.suit) ++sameSuit;
            if (o.rank == c.rank) ++sameRank;
        }
        if (sameSuit >= 2 || (sameSuit == 1 && !st().threeOfAKind)) r[kSuit] = c.suit;
        if (st().threeOfAKind && sameRank >= 2) r[kRank] = c.rank;
    }
}

// Every seat's highest suit (by = 0) or rank (by = 1) of which it holds two cards or more.
void refreshCollected(int32_t by) {
    for (int32_t s = 1; s <= players(); ++s) {
        const Cards hand = cardsOf(s);
        int32_t best = 0;
        for (const TCardCode& c : hand) {
            const int32_t key = by == 0 ? c.suit : c.rank;
            int32_t same = 0;
            for (const TCardCode& o : hand)
                if ((by == 0 ? o.suit : o.rank) == key) ++same;
            if (same >= 2) best = std::max(best, key);
        }
        if (best != 0) planRecord(s)[by == 0 ? kSuit : kRank] = best;
    }
}

bool collectedByOthers(int32_t value, int32_t slot) {
    const int32_t current = cg.gs.akspieler;
    for (int32_t s = 1; s <= players(); ++s)
        if (s != current && stillToMove(s) && planRecord(s)[slot] == value) return false;
    return true;
}

}  // namespace

int32_t seatLevel(int32_t seat) {
    if (cg.lobbyPanel) return 2;
    if (seat < 1 || seat > 6) return 2;
    return std::clamp(cg.gs.seatSettings[seat][0], 1, 3);
}

bool isKnocked() {
    return st().knocked != 0;
}

bool stillToMove(int32_t seat) {
    const int32_t current = cg.gs.akspieler;
    return !isKnocked() || seat < current - st().knockTurns || seat > current;
}

bool suitCollected(int32_t suit) {
    refreshCollected(0);
    return collectedByOthers(suit, kSuit);
}

bool rankCollected(int32_t rank) {
    refreshCollected(1);
    return collectedByOthers(rank, kRank);
}

int32_t planKey(const Plan& p) {
    int32_t key = p.kind * 10000 + p.tableCard.rank * 101 + st().passCount * 33;
    if (p.kind == kExchangeOne) key += p.handCard.rank * 1000 + p.handCard.suit;
    return key;
}

Plan findKnack() {
    const int32_t seat = cg.gs.akspieler;
    const Cards hand = cardsOf(seat);
    const Cards table = cardsOf(pileTrick);
    Plan p;
    if (st().swapAllAllowed && valueOf(table) >= 310) {
        p.kind = kExchangeAll;
        p.give = 0;
        p.value = valueOf(table);
        return p;
    }
    for (size_t i = 0; i < hand.size() && i < 3; ++i)
        for (size_t j = 0; j < table.size() && j < 3; ++j) {
            Cards h = hand;
            h[i] = table[j];
            if (valueOf(h) < 310) continue;
            p.kind = kExchangeOne;
            p.give = static_cast<int32_t>(i) + 1;
            p.take = static_cast<int32_t>(j) + 1;
            p.handCard = hand[i];
            p.tableCard = table[j];
            p.value = valueOf(h);
        }
    if (p.kind != kKeep) p.key = planKey(p);
    return p;
}

Plan evaluate() {
    const int32_t seat = cg.gs.akspieler;
    const Cards hand = cardsOf(seat);
    const Cards table = cardsOf(pileTrick);
    const int32_t handValue = valueOf(hand);
    const bool holdAtHigh = st().positiveScoring && handValue >= 290;

    // The baseline: the hand as it is, with what the others could make of the table as it is.
    Plan best;
    best.value = handValue;
    opponents(best, table);
    auto consider = [&](Plan candidate, const Cards& h, const Cards& t) {
        candidate.value = valueOf(h);
        opponents(candidate, t);
        if (!isBetter(candidate, best)) return;
        best = candidate;
        if (holdAtHigh) best.kind = kKeep;
    };
    if (st().swapAllAllowed) {
        consider(Plan(), hand, table);
        Plan all;
        all.kind = kExchangeAll;
        all.give = 0;
        consider(all, table, hand);
    }
    for (size_t i = 0; i < hand.size() && i < 3; ++i)
        for (size_t j = 0; j < table.size() && j < 3; ++j) {
            Plan one;
            one.kind = kExchangeOne;
            one.give = static_cast<int32_t>(i) + 1;
            one.take = static_cast<int32_t>(j) + 1;
            one.handCard = hand[i];
            one.tableCard = table[j];
            Cards h = hand, t = table;
            h[i] = table[j];
            t[j] = hand[i];
            consider(one, h, t);
        }
    best.score = scoreOf(best);
    best.key = planKey(best);
    return best;
}

bool isBetter(Plan& candidate, Plan& best) {
    candidate.score = scoreOf(candidate);
    best.score = scoreOf(best);
    switch (seatLevel(cg.gs.akspieler)) {
        case 2:
            return candidate.value > best.value;
        case 1:
            if (rng::random() < 0.2) return rng::random() > 0.5;
            return candidate.value > best.value;
        default:
            return candidate.score > best.score;
    }
}

void observeMove(int32_t kind, int32_t, int32_t b) {
    const TGameState& gs = cg.gs;
    if (gs.phase != 4 || (gameMode != 1 && gameMode != 2)) return;
    const int32_t seat = gs.akspieler;
    if (!validSeat(seat)) return;
    THand& known = cg.gs.knownCards[seat];
    if (kind == movesink::mkPlayCard && b >= 1 && b <= spieler[seat].count) {
        const int32_t at = skat_1::handFindCard(known, spieler[seat].k[b].code());
        if (at > 0) skat_1::handRemoveAt(known, at);
    } else if (kind == movesink::mkDraw && b >= 1 && b <= spieler[pileTrick].count) {
        skat_1::handaddk(known, spieler[pileTrick].k[b].code());
    } else if (kind == movesink::mkAnswer && b == schwimmen::kAnswerAll) {
        skat_1::handClear(known);
        for (const TCardCode& c : cardsOf(pileTrick))
            skat_1::handaddk(known, c);
    }
    collect(seat);
}

void aiStep() {
    const TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    if (!validSeat(seat) || gs.phase < 3) return;
    switch (gs.bl.pendingDecision) {
        case schwimmen::kDecisionTakeCard:
            return takeTableCard(seat);
        case schwimmen::kDecisionDealer:
            return dealerChoice(seat);
        case schwimmen::kDecisionTurn:
        case schwimmen::kDecisionTurnAll:
            return turn(seat);
        default:
            return;
    }
}

}  // namespace schwimmenki

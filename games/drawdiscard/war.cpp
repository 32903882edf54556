// War: deck, options, the deal, battles and wars, the refill from the won pile, the end test,
// scoring and the match end.
#include "games/drawdiscard/war.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/netgame.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "controller/shellseam.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/tableview_netrandom.h"
#include "games/casino/pokerchips.h"
#include "games/drawdiscard/seats.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "games/matchlimits.h"

namespace war {

void markFaceUp(int32_t pile, int32_t index);

namespace {

// The sub-states of the play phase.
enum : uint8_t {
    kTurnCard = 1,
    kMoveArrived = 3,
    kOpenTurn = 4,
    kWarCards = 5,
    kCollected = 6,
    kResolve = 7,
    kCompare = 8,
};
constexpr int32_t kEndStep = 99;
constexpr int32_t kWarSound = 32;
// The comment categories of the sound layer: seat 2 wins a war, loses one, a war starts.
constexpr int32_t kCommentWonWar = 39, kCommentLostWar = 40, kCommentWar = 41;

TWarState& st() {
    return cg.gs.war;
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}

int32_t players() {
    return std::clamp(cg.playerCount, 1, 2);
}

bool network() {
    return netseam::isNetworkGame();
}

std::string frag(const std::string& key) {
    return textseam::getFragment(key);
}

int32_t deckSize() {
    return st().withJokers ? 54 : 52;
}

// The cards a seat still owns: hand, won pile and battle pile.
int32_t cardsOwned(int32_t seat) {
    return held(seat) + held(wonPile(seat)) + held(battlePile(seat));
}

// The cards a seat can still turn: hand and won pile.
int32_t cardsLeft(int32_t seat) {
    return held(seat) + held(wonPile(seat));
}

int32_t priorityOf(const TCard& c) {
    if (c.suit < 1 || c.suit > 4 || c.rank < 1 || c.rank > 14) return 0;
    return cardPriority[c.suit][c.rank];
}

const TCard* topCard(int32_t seat) {
    const int32_t n = held(battlePile(seat));
    return n > 0 ? &spieler[battlePile(seat)].k[n] : nullptr;
}

void clearBubbles() {
    TBlender& bl = cg.gs.bl;
    for (int32_t seat = 1; seat <= 10; ++seat) {
        if (bl.bubbleState[seat] == 0) continue;
        bl.bubbleState[seat] = 0;
        const TBubbleSlot& b = bl.bubbles[seat];
        if (b.dialog >= 1 && b.element >= 1) panelui::setVisible(b.dialog, b.element, false);
    }
}

// Seat 2's comment; the category goes in as the situation (type 5 speaks it as given).
void comment(int32_t category, int32_t importance) {
    if (network() && cg.seats[2].kind != kSeatComputer) return;
    sound::player().npcReaction(2, 5, category, 0, importance);
}

// Moves count cards from the top of a pile onto another's top, one after another, delay apart,
// and awaits the last.
void moveTop(int32_t from, int32_t to, int32_t count, float delay) {
    const int32_t n = held(from);
    const int32_t base = held(to);
    int32_t last = 0;
    for (int32_t j = 0; j < count && j < n; ++j)
        if (glu::movecard(from, n - j, to, base + 1 + j, 1, 2, 2, delay * static_cast<float>(j), 0, 0))
            last = n - j;
    if (last != 0) ctlview::awaitArrivalFrom(from, last);
}

// --- The phases -------------------------------------------------------------------------------------

void deal(TGameState& gs) {
    const int32_t n = players();
    if (gs.stepCounter < n) {
        const int32_t deck = deckSize();
        if (gs.dealMode == 1 && !network()) {
            const int32_t stock = held(pileStock);
            int32_t given = 0;
            for (int32_t i = 1; i <= n; ++i) {
                const int32_t seat = gs.dealDirection == 2 ? n + 1 - i : i;
                const int32_t count = dealtCards(deck, n, seat);
                glu::gethand(seat, count, 0, 0.25f * static_cast<float>(i - 1), pileStock, stock - given);
                given += count;
            }
            if (given > 0) ctlview::awaitArrivalFrom(pileStock, std::max(1, stock - given + 1));
            gs.stepCounter = n;
            return;
        }
        gs.akspieler = gs.dealDirection == 2 ? previousSeat(1) : nextSeat(1);
        gs.stepCounter += 1;
        const int32_t count = std::min(dealtCards(deck, n, gs.akspieler), held(pileStock));
        if (count > 0) glu::gethand(gs.akspieler, count, 0, 0, pileStock, held(pileStock));
        if (count > 0) ctlview::awaitArrivalFrom(pileStock, held(pileStock) - count + 1);
        return;
    }
    // The deal sorts seat 1's cards into its hand, as in every other game; a War stack is turned
    // as it comes.
    if (!network()) gtool::shufflePile(1);
    gs.phase = 4;
    gs.stepCounter = 0;
    gs.subState = kOpenTurn;
    gs.roundCounter = 0;
    gs.akspieler = 1;
}

// The current seat turns its hand's top card onto its battle pile.
void turnCard(TGameState& gs) {
    const int32_t seat = std::clamp(gs.akspieler, 1, players());
    if (cardsLeft(seat) == 0) {
        gs.subState = kCompare;
        gs.stepCounter = players();
        return;
    }
    if (!refillFromWon(seat, 1)) return;
    const int32_t battle = battlePile(seat);
    drawTableHook(battle, held(battle) + 1);
    moveTop(seat, battle, 1, 0);
    gs.stepCounter += 1;
    gs.subState = kCompare;
}

void compare(TGameState& gs) {
    TWarState& w = st();
    const int32_t n = players();
    if (gs.stepCounter < n) {
        gs.akspieler = nextSeat(1);
        gs.subState = kOpenTurn;
        return;
    }
    w.leader = findLeader();
    clearBubbles();
    const int32_t first = held(battlePile(1));
    if (isWar()) {
        sound::player().playEffect(kWarSound, 0, 0);
        const int32_t battle = w.battles + 1;
        const bool commented = w.commentBattle != 0 && battle - w.commentBattle <= 1;
        if (!commented) {
            comment(kCommentWar, first < 2 ? 40 : first < 6 ? 90 : 95);
            w.commentBattle = battle;
        }
        gs.subState = kWarCards;
        gs.stepCounter = 0;
        return;
    }
    if (first > 1) {
        const int32_t both = first + held(battlePile(2));
        comment(w.leader == 2 ? kCommentWonWar : kCommentLostWar, 40 + 3 * both);
    }
    gs.subState = kResolve;
    gs.stepCounter = 1;
}

bool severalOnBattle() {
    for (int32_t s = 1; s <= players(); ++s)
        if (held(battlePile(s)) > 1) return true;
    return false;
}

void resolve(TGameState& gs) {
    TWarState& w = st();
    const int32_t n = players();
    switch (gs.stepCounter) {
        case 1:
            // Every battle card shows as its flag says: the table draws the flags as they stand.
            if (severalOnBattle()) drawTableHook(0, 0);
            gs.stepCounter = 2;
            return;
        case 2:
            if (severalOnBattle()) {
                w.waitingSeat = gs.akspieler;
                gs.akspieler = 1;
                cg.showBlender(kDecisionConfirm);
                gs.subState = kMoveArrived;
                return;
            }
            gs.stepCounter = 3;
            return;
        default: {
            w.battles += 1;
            gs.stepCounter = 0;
            w.leader = findLeader();
            const int32_t to = wonPile(std::clamp(w.leader, 1, n));
            int32_t collected = 0;
            for (int32_t s = 1; s <= n; ++s) {
                const int32_t b = battlePile(s);
                const int32_t count = held(b);
                const int32_t base = held(to) + collected;
                for (int32_t g = 1; g <= count; ++g)
                    glu::movecard(b, g, to, base + g, 1, 2, 2, 0.002f * static_cast<float>(collected + g - 1), 0, 0);
                if (count > 0) ctlview::awaitArrivalFrom(b, count);
                collected += count;
            }
            w.collected = collected;
            gs.subState = kCollected;
            return;
        }
    }
}

// The war's face-down cards, seat after seat.
void warCards(TGameState& gs) {
    const int32_t n = players();
    if (gs.stepCounter >= n) {
        gs.stepCounter = 0;
        gs.subState = kOpenTurn;
        return;
    }
    const int32_t seat = std::clamp(gs.akspieler, 1, n);
    const int32_t wanted = std::min(4, cardsLeft(seat));
    if (!refillFromWon(seat, wanted)) return;
    drawTableHook(0, 0);
    const int32_t down = std::min(3, held(seat) - 1);
    if (down > 0) moveTop(seat, battlePile(seat), down, 0);
    gs.stepCounter += 1;
    gs.akspieler = nextSeat(1);
}

// The collected cards of a war bring its leader points, once.
void awardWar() {
    TWarState& w = st();
    const int32_t n = players();
    if (w.collected > n && w.leader >= 1 && w.leader <= n) w.warsWon[w.leader] += warPoints(w.collected, n);
    w.collected = 0;
}

void collected(TGameState& gs) {
    const int32_t n = players();
    if (gs.stepCounter == kEndStep) {
        if (!network()) cg.setGameMode(2);
        endGame();
        return;
    }
    for (int32_t s = 1; s <= n; ++s)
        if (!refillFromWon(s, 1)) return;
    awardWar();
    gs.subState = kCompare;
    gs.stepCounter = 0;
}

void play(TGameState& gs) {
    const TWarState& w = st();
    const int32_t n = players();
    if (!(gs.subState == kCollected && gs.stepCounter == kEndStep)) {
        bool over = false;
        for (int32_t s = 1; s <= n; ++s) {
            if (cardsOwned(s) == 0) over = true;
            if (w.warsToWin > 0 && w.warsWon[s] >= w.warsToWin) over = true;
        }
        if (over) {
            // The war that took a seat's last cards still counts for the seat that won it.
            if (gs.subState == kCollected) awardWar();
            gs.subState = kCollected;
            gs.stepCounter = kEndStep;
        }
    }
    switch (gs.subState) {
        case kOpenTurn:
            cg.showBlender(kDecisionTurn);
            gs.subState = kMoveArrived;
            return;
        case kMoveArrived:
            if (gs.bl.pendingDecision == kDecisionConfirm) {
                gs.akspieler = std::clamp(st().waitingSeat, 1, n);
                gs.subState = kResolve;
                gs.stepCounter = 3;
                return;
            }
            gs.subState = kTurnCard;
            return;
        case kTurnCard:
            return turnCard(gs);
        case kCompare:
            return compare(gs);
        case kResolve:
            return resolve(gs);
        case kWarCards:
            return warCards(gs);
        case kCollected:
            return collected(gs);
        default:
            gs.subState = kOpenTurn;
            return;
    }
}

int32_t highestTotal() {
    int32_t m = 0;
    for (int32_t s = 1; s <= players(); ++s)
        m = std::max(m, cg.gs.seatTotals[s]);
    return m;
}

}  // namespace

// --- Cards ------------------------------------------------------------------------------------------

void buildSortTable() {
    static const int32_t kOrder[15] = {0, 14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13, 22};
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 14; ++rank)
            cardPriority[suit][rank] = kOrder[rank];
}

void addJokers() {
    if (!st().withJokers) return;
    TSpieler& stock = spieler[pileStock];
    for (int32_t suit = 1; suit <= 2; ++suit) {
        if (stock.count >= kMaxCards) return;
        stock.count += 1;
        stock.k[stock.count] = TCard();
        stock.k[stock.count].setCode(skat_1::makeCard(kRankJoker, suit));
        stock.k[stock.count].cardId = stock.count;
    }
}

void makeDeck() {
    cg.newDeck52();
    if (!st().withJokers) return;
    addJokers();
    gtool::shufflePile(pileStock);
}

int32_t dealtCards(int32_t deck, int32_t n, int32_t seat) {
    if (n < 1 || deck < 0) return 0;
    return deck / n + (deck % n >= seat ? 1 : 0);
}

// --- Battles ----------------------------------------------------------------------------------------

int32_t findLeader() {
    int32_t leader = 0;
    for (int32_t s = 1; s <= players(); ++s) {
        const TCard* top = topCard(s);
        if (!top) continue;
        if (leader == 0) {
            leader = s;
            continue;
        }
        const int32_t mine = priorityOf(*top), best = priorityOf(*topCard(leader));
        if (mine > best || (mine == best && held(s) > held(leader))) leader = s;
    }
    return leader;
}

bool isWar() {
    const TWarState& w = st();
    if (held(battlePile(1)) == 0 || w.leader < 1 || w.leader > players()) return false;
    const TCard* lead = topCard(w.leader);
    if (!lead) return false;
    bool war = false;
    for (int32_t s = 1; s <= players(); ++s) {
        const TCard* top = topCard(s);
        if (!top) continue;
        if (s != w.leader && top->rank == lead->rank) war = true;
        if (w.withJokers && top->rank == kRankJoker) war = true;
    }
    if (!war) return false;
    // Every seat on the table must be able to go on.
    for (int32_t s = 1; s <= players(); ++s)
        if (topCard(s) && cardsLeft(s) == 0) return false;
    return true;
}

int32_t warPoints(int32_t cards, int32_t n) {
    if (n < 1 || cards <= n) return 0;
    return std::max(1, ((cards + 2) / 4) / n);
}

// --- Table hooks --------------------------------------------------------------------------------------

bool isCardFaceUp(int32_t pile, int32_t index) {
    const TGameState& gs = cg.gs;
    if (gs.phase == 4 && gs.subState == kResolve && gs.stepCounter == 2) return true;
    int32_t p = pile < 0 ? -pile : pile;
    if (p > 14) p -= 14;
    if (p < 1 || p > 20 || index < 1 || index > 60) return true;
    return st().faceUp[p][index] != 0;
}

// The face-up flags of every battle slot: the first card and every fourth, the slot given for the
// pile, and the last card of a seat that has nothing left.
void markFaceUp(int32_t pile, int32_t index) {
    TWarState& w = st();
    for (int32_t b = 1; b <= players(); ++b) {
        const int32_t battle = battlePile(b);
        const int32_t count = held(battle);
        const bool out = cardsLeft(b) == 0;
        for (int32_t g = 1; g <= 60; ++g) {
            const bool up = g % 4 == 1 || (pile == battle && g == index) || (g == count && out);
            w.faceUp[b][g] = up ? 1 : 0;
        }
    }
}

namespace {

// Where each seat's piles lie (table units): the stack and the won pile side by side by the
// seat's own plate and portrait, so a player sees whose they are and who is ahead; the player's
// left of his portrait above the bar's button, the opponent's left of his portrait, the won pile
// on the outside. The battle cards lie between the two seats in one row across the table's
// middle, the player's running left and the opponent's right as a war adds cards.
constexpr float kSeat1StackX = 365, kSeat1StackZ = -195;
constexpr float kSeat1WonX = 460, kSeat1WonZ = -168;
constexpr float kSeat2StackX = 277, kSeat2StackZ = -885;
constexpr float kSeat2WonX = 81, kSeat2WonZ = -583;
constexpr float kBattleZ = -335;
// The row lies left of the table's middle, just clear of the player's stack below it and the
// opponent's portrait above it, and a war's cards close up on the card before them, so the
// opponent's row, running right, stays clear of the count line over the player's plate even in a
// double war.
constexpr float kBattleRowX = -110;
constexpr float kBattleFirstX[3] = {0, 250, 515};
// A face-up card leaves its corner showing beside the next card; of the face-down cards a war lays,
// only an edge shows.
constexpr float kBattleStepAfterFaceUp = 48, kBattleStepAfterFaceDown = 12;

// How far a battle slot lies from the first along its row: every fourth card (the first and each
// war's last) lies face up, the three before it face down.
float battleOffset(int32_t g) {
    const int32_t before = std::max(0, g - 1);
    const int32_t wars = before / 4, rest = before % 4;
    const float war = kBattleStepAfterFaceUp + 3 * kBattleStepAfterFaceDown;
    return static_cast<float>(wars) * war +
           (rest > 0 ? kBattleStepAfterFaceUp + static_cast<float>(rest - 1) * kBattleStepAfterFaceDown
                     : 0.0f);
}

// A seat's place on the table: the player's stack in front, left of his portrait, turned a
// quarter; the opponent's across the table on the left of its portrait, straight, where the
// narrower footprint leaves room for its won pile beside it in a 5:4 window. The opponent's stack lies as the player's does, flat
// and a little raised: held up as a hand it would stand on its edge, and across the table's far
// side it would lie under the portrait or beyond the window's top edge.
void seatPlace(int32_t b, TPose& bp) {
    if (b == 1) {
        bp.x = kSeat1StackX;
        bp.z = kSeat1StackZ;
    } else if (b == 2) {
        bp.x = kSeat2StackX;
        bp.z = kSeat2StackZ;
        bp.y = -20;
        bp.a = -42;
        bp.b = 10;
    } else {
        bp.x = 600.0f * b - 1810;
        bp.z = -1460;
    }
    bp.c = b == 2 ? 0.0f : 45.0f;
}

// A face-down stack as the stock lies, made untidy by the seat's own scatter, the same in every
// frame.
void stackSlots(TSpieler& record, int32_t b) {
    for (int32_t j = 1; j <= 54; ++j) {
        record.k[j].pose = spieler[pileStock].k[j].pose;
        TCardPose& cp = record.k[j].pose;
        cp.x = 6.0f * pokerchips::pseudoRandom(j, b, 1);
        cp.c = 8.0f * pokerchips::pseudoRandom(j, b, 2);
    }
}

// The battle slots in a row, each card's face shown or hidden by its flag, so a card flown there
// lands the right way up.
void battleSlots(int32_t b) {
    TSpieler& bat = spieler[battlePile(b)];
    if (b <= 2) {
        bat.basePose.x = kBattleRowX;
        bat.basePose.z = kBattleZ;
        bat.basePose.c = 0;
        bat.pose = bat.basePose;
    }
    const float firstX = b <= 2 ? kBattleFirstX[b] : 600.0f * b - 1575;
    const float direction = b == 1 ? -1.0f : 1.0f;
    for (int32_t g = 1; g <= 60; ++g) {
        TCardPose& cp = bat.k[g].pose;
        cp.x = firstX + direction * battleOffset(g);
        cp.z = 2.0f + 0.2f * static_cast<float>(g - 1);
        cp.a = st().faceUp[b][g] ? 0.0f : 180.0f;
    }
}

}  // namespace

void drawTableHook(int32_t pile, int32_t index) {
    markFaceUp(pile, index);
    for (int32_t b = 1; b <= players(); ++b) {
        TSpieler& hand = spieler[b];
        TPose& bp = hand.basePose;
        seatPlace(b, bp);
        hand.pose = bp;
        TSpieler& won = spieler[wonPile(b)];
        won.basePose = bp;
        // The won cards lie beside the stack; the player's turned the other way so the two read as
        // two piles.
        if (b == 1) {
            won.basePose.x = kSeat1WonX;
            won.basePose.z = kSeat1WonZ;
            won.basePose.c += 135;
        } else if (b == 2) {
            won.basePose.x = kSeat2WonX;
            won.basePose.z = kSeat2WonZ;
        } else {
            won.basePose.x += 60;
            won.basePose.z += 200;
            won.basePose.c += 90;
        }
        won.pose = won.basePose;
        stackSlots(hand, b);
        // The won cards lie face down too, until they go back into the hand.
        stackSlots(won, b);
        battleSlots(b);
        for (int32_t id : {b, wonPile(b), battlePile(b)}) {
            spielerView[id].basePose = spieler[id].basePose;
            spielerView[id].pose = spieler[id].pose;
            for (int32_t j = 1; j <= 60; ++j)
                spielerView[id].k[j].pose = spieler[id].k[j].pose;
        }
    }
}

// A seat laid out by the table keeps War's place and its stack; any other pile is the table's.
void drawPileHook(TSpieler& record, int32_t) {
    if (record.id < 1 || record.id > players()) return;
    seatPlace(record.id, record.basePose);
    record.pose = record.basePose;
    stackSlots(record, record.id);
}

// The stacks' middles on the table's picking grid, where seatPlace lays them: the player's left
// of his portrait, the opponent's left of its portrait.
bool handOnGrid(int32_t seat, int32_t& gx, int32_t& gy) {
    if (seat < 1 || seat > players()) return false;
    gx = seat == 1 ? 33 : 21;
    gy = seat == 1 ? 37 : 12;
    return true;
}

std::string plateCaption(int32_t seat) {
    if (seat < 1 || seat > players() || cg.gs.phase < 4) return {};
    return frag("f_war_stapel") + " " + std::to_string(held(seat)) + " · " + frag("f_war_gewonnen") + " " +
           std::to_string(held(wonPile(seat)));
}

void arrangeHand() {}

// --- Options ------------------------------------------------------------------------------------------

// Three games a match, each played until a seat is out of cards.
void defaultOptions() {
    TWarState& w = st();
    w.roundsLimit = 3;
    w.pointsLimit = 0;
    w.withJokers = 0;
    w.warsToWin = 0;
}

void checkOptions() {
    TWarState& w = st();
    if (w.roundsLimit < 1 || w.roundsLimit > 99999) w.roundsLimit = 99999;
    if (w.pointsLimit < 0 || w.pointsLimit > 99999) w.pointsLimit = 0;
    if (w.warsToWin != 3 && w.warsToWin != 6 && w.warsToWin != 9) w.warsToWin = 0;
    w.withJokers = w.withJokers ? 1 : 0;
}

void readOptionsFrom(const DialogValues& v) {
    TWarState& w = st();
    ::playerCount = 2;
    cg.playerCount = 2;
    w.roundsLimit = zibzib::limitFromText(v.roundsText);
    w.pointsLimit = zibzib::limitFromText(v.pointsText);
    if (w.pointsLimit == 99999) w.pointsLimit = 0;
    cg.applyMatchLimitChoice(w.roundsLimit, w.pointsLimit, gameid::kWar, 0);
    w.withJokers = v.withJokers ? 1 : 0;
    w.warsToWin = v.warsToWin;
}

DialogValues dialogValuesOf() {
    const TWarState& w = st();
    DialogValues v;
    v.withJokers = w.withJokers != 0;
    v.warsToWin = w.warsToWin;
    return v;
}

void readOptions() {
    gameoptions::read(gameid::kWar, defaultOptions);
    ::playerCount = 2;
    cg.playerCount = 2;
    checkOptions();
}

// --- Flow -------------------------------------------------------------------------------------------

int32_t nextSeat(int32_t n) {
    const int32_t count = players();
    const int32_t dir = st().direction == 1 || st().direction == 0 ? 1 : -1;
    const int32_t from = std::clamp(cg.gs.akspieler, 1, count) - 1;
    return ((from + dir * n) % count + count) % count + 1;
}

int32_t previousSeat(int32_t n) {
    return nextSeat(-n);
}

bool refillFromWon(int32_t seat, int32_t needed) {
    TGameState& gs = cg.gs;
    if (seat < 1 || seat > players()) return true;
    const int32_t won = wonPile(seat);
    if (held(seat) < needed && held(won) > 0) {
        const int32_t n = held(won);
        const int32_t base = held(seat);
        for (int32_t j = 0; j < n; ++j)
            glu::movecard(won, n - j, seat, base + 1 + j, 1, 2, 2, 0.002f * static_cast<float>(j), 0, 0);
        ctlview::awaitArrivalFrom(won, 1);
        gs.shuffleCounter = 3;
        gs.gameValue1 = seat;
        return false;
    }
    if (gs.shuffleCounter > 0) {
        const int32_t shuffled = std::clamp(gs.gameValue1, 1, players());
        const float r = static_cast<float>(rng::random());
        const float offset = gs.shuffleCounter >= 2 ? r * 0.2f - 0.1f : r * 0.2f + 1.47f;
        for (int32_t i = 1; i <= held(shuffled); ++i)
            spieler[shuffled].k[i].pose.c = offset;
        gs.shuffleCounter -= 1;
        if (gs.shuffleCounter == 0) {
            if (network())
                gtool::seededShuffle(shuffled, true);
            else
                gtool::shufflePile(shuffled);
        }
        return false;
    }
    return gs.bl.awaitArrival == 0 && glu::moveQueueCount == 0;
}

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TWarState& w = st();
    // 1. Every card face up until the table says otherwise.
    for (auto& pile : w.faceUp)
        for (auto& slot : pile)
            slot = 1;
    if (newMatch) {
        w.battles = 0;
        w.commentBattle = 0;
        w.direction = 1;
        buildSortTable();
        if (!network()) readOptions();
    }
    checkOptions();
    ::playerCount = 2;
    cg.playerCount = 2;

    // 2. An empty table, nothing won yet.
    cg.resetForNewGame();
    for (int32_t id = 1; id <= kPileCount; ++id) {
        spieler[id].count = 0;
        spielerView[id].count = 0;
    }
    buildSortTable();
    // 3. The controller's deck, with the jokers when they are played.
    netgame::endRoundSync(newMatch, 0);
    if (w.withJokers && !network()) {
        addJokers();
        gtool::shufflePile(pileStock);
    }
    w.warsWon = {};
    w.leader = 0;
    w.collected = 0;
    w.waitingSeat = 0;
    gs.roundCounter = 0;
    gs.bl.pendingDecision = 0;

    // 4. The start seat.
    if (newMatch) {
        if (!network()) seats::assignRandomPortraits(players());
        gs.gamesPlayed = 0;
        const int32_t seat = tableview::netRandom(players()) + 1;
        gs.startPlayer = std::clamp(netgame::toLocalSeat(seat), 1, players());
    } else {
        gs.akspieler = gs.startPlayer;
        gs.startPlayer = nextSeat(1);
    }
    gs.akspieler = gs.startPlayer;
    gs.lastSeat = 1;
    seats::copySeatNames(players());
    gs.stepCounter = 0;
    gs.subState = 0;
}

void restoreTable(bool) {
    cg.reloadTable();
    ::playerCount = cg.playerCount;
    buildSortTable();
    drawTableHook(0, 0);
    seats::copyPosesToDisplay();
    seats::showStatusElements();
    refreshStatusIcons();
}

void step(TGameState& gs, int32_t) {
    gs.progressCounter += 1;
    gs.playSteps += 1;
    switch (gs.phase) {
        case 0:
            gs.phase = 1;
            gs.stepCounter = 0;
            gs.playSteps = 0;
            break;
        case 1:
            deal(gs);
            break;
        case 4:
            play(gs);
            break;
        default:
            break;
    }
    if (gameMode != 0) refreshStatusIcons();
}

void endGame() {
    const TWarState& w = st();
    TGameResult result;
    result.skip = 0;
    int32_t best = -1;
    for (int32_t s = 1; s <= players(); ++s) {
        result.points[s] = w.warsWon[s];
        if (w.warsWon[s] > best) {
            best = w.warsWon[s];
            result.winner = s;
        }
    }
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    std::string text;
    cg.winnersMessage(result, text, resultsheet::seatName);
    text += ".\r\r" + frag("f_dialog_abrechnung") + ": ";
    for (int32_t s = 1; s <= players(); ++s)
        text += "\r" + resultsheet::seatName(s) + ": " + resultsheet::signedPointsText(result.points[s], true) + " " +
                frag("f_war_wars2");
    return text;
}

bool isMatchOver(const TGameResult*) {
    return matchlimits::over({st().roundsLimit, st().pointsLimit}, highestTotal());
}

std::string matchProgressText(const TGameResult*) {
    return matchlimits::progressText({st().roundsLimit, st().pointsLimit}, highestTotal());
}

std::string highscoreText() {
    const int32_t place = highscores::enterScore(cg, gameid::kWar, 1, cg.gs.seatWinPoints[1]);
    return place == 0 ? std::string() : highscores::enteredText(place);
}

void refreshStatusIcons() {
    const int32_t d = tablepanels::di_ipanel;
    panelui::setDialogShown(d, true);
    for (int32_t i = 1; i <= 8; ++i) {
        panelui::setVisible(d, tablepanels::hudStackIcons[i], false);
        panelui::setEnabled(d, tablepanels::hudStackIcons[i], true);
    }
    for (int32_t i = 1; i <= 4; ++i)
        panelui::setVisible(d, tablepanels::hudBackPictures[i], false);
    for (int32_t i = 1; i <= 2; ++i)
        panelui::setVisible(d, tablepanels::hudTrickPictures[i], false);
    for (int32_t i = 1; i <= 54; ++i)
        panelui::setVisible(d, glu::hudElement(i), true);
    for (int32_t s = 1; s <= 6; ++s)
        panelui::setVisible(d, tablepanels::hudSeatIcons[s], false);
    shellseam::placeStatusIcons();
}

// --- Registration ---------------------------------------------------------------------------------------

namespace {
void tableHook() {
    drawTableHook(0, 0);
}
}  // namespace

void registerRoles() {
    gameentry::Roles r;
    r.startGame = startGame;
    r.restoreTable = restoreTable;
    r.step = step;
    r.highscoreText = highscoreText;
    r.resultText = resultText;
    r.isMatchOver = isMatchOver;
    r.matchProgressText = matchProgressText;
    r.makeDeck = makeDeck;
    r.optionsDialog = gameoptions::changed<gameid::kWar>;
    r.isCardFaceUp = isCardFaceUp;
    r.drawPileHook = drawPileHook;
    r.handOnGrid = handOnGrid;
    r.plateCaption = plateCaption;
    r.drawTableHook = tableHook;
    r.arrangeHand = arrangeHand;
    gameentry::registerGame(gameid::kWar, r);
    registerSaveArea();
}

}  // namespace war

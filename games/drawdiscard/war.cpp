// War: deck, options, the deal, battles and wars, the refill from the won pile, the end test,
// scoring and the match end.
#include "games/drawdiscard/war.h"

#include <algorithm>
#include <cmath>
#include <functional>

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
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/draw/glu_cardtextures.h"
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

// A face-up card leaves its corner showing beside the next card; of the face-down cards a war lays,
// only an edge shows.
constexpr float kBattleStepAfterFaceUp = 48, kBattleStepAfterFaceDown = 12;

namespace {

// --- The table plan ---------------------------------------------------------------------------------
//
// War lays its six piles in bands of the window that never meet one another, the name plates, the
// portraits, the count lines or the bar. The plan is worked out in window heights, across from the
// window's middle (u) and up from its bottom edge (v): the camera shows the cloth alike in every
// window shape, a wider window only adds cloth at the sides. From the bottom up:
//   - the player's stack above the bar's button (its top card rises toward the button under the
//     pointer), just left of his plate and count line; his won pile left of it, down at the
//     window's bottom edge left of the button where that keeps it beside the stack, else above it;
//   - the battle band: the player's row above his won pile, running left toward the window's edge;
//     the opponent's right of the opponent's portrait, above the player's count line, running right;
//   - the opponent's stack left of his plate and count line, his won pile left of it.
// The largest cards fill the narrowest window (5:4) from the bottom edge to the top; a war's row
// closes up where it would run out of the window.
//
// Every pile lies flat on the cloth, as the table lays its side piles.
constexpr float kClothY = 274, kClothA = -80, kClothB = -6;

// What the plan keeps clear of, in window heights: the bar's button (its top, and its left end as
// wide as its longest word); the player's count line over his plate (its top; the stack's right
// edge stays left of the line's left end, near enough to his plate to read as his); the opponent's
// portrait (its edges) and the place of his stack's right edge, left of his count line and near
// his plate; the buttons at the window's right edge (their width); and what is left between the
// bands and at the window's edges.
constexpr float kBarTop = 0.077f, kBarLeft = -0.105f;
constexpr float kOwnStackRight = 0.1335f, kOwnCountTop = 0.355f;
constexpr float kOpponentPortraitLeft = -0.085f, kOpponentPortraitRight = 0.188f,
                kOpponentStackRight = -0.1365f;
// A stack and its won pile read as one seat's within this room of each other.
constexpr float kBesideStack = 0.05f;
constexpr float kRightButtons = 0.055f;
constexpr float kGap = 0.012f, kEdge = 0.008f;
// How far the top card of the player's stack reaches down toward the bar as it rises under the
// pointer, for each unit of card scale.
constexpr float kLiftReach = 0.012f;
// The scatter of a stack's cards: up to this far to the left (table units) and turned by up to
// this much either way (degrees); the turn widens a card's reach by kTurnReach for each unit of
// card scale at each side, the shift by up to kScatterReach on the left; a stack's thickness
// lifts its top card by up to kStackRise.
constexpr float kScatterX = 2, kScatterTurn = 1;
constexpr float kTurnReach = 0.0021f, kScatterReach = 0.0019f, kStackRise = 0.005f;

// Where a card resting flat and straight on the cloth at table x, z shows when drawn at scale s: its
// box in window heights. The camera's projection, measured on the drawn picture over the cloth the
// plan uses (within a thousandth of the window's height; a seat's card as a table's).
struct ScreenBox {
    float left = 0, right = 0, bottom = 0, top = 0;
};

ScreenBox cardOnScreen(double x, double z, double s) {
    const double left = -0.543971 + 0.000906803 * x - 1.64157e-05 * z - 0.0018231 * s + 1.10433e-06 * x * s -
                        2.94867e-08 * z * s + 2.67299e-08 * x * z - 3.69861e-10 * z * z -
                        1.08198e-09 * x * x - 9.05974e-10 * x * x * s;
    const double right = -0.543037 + 0.000904532 * x - 1.57646e-05 * z + 0.161088 * s - 1.92011e-06 * x * s +
                         4.57218e-06 * z * s + 2.63011e-08 * x * z - 1.67024e-10 * z * z -
                         4.85447e-11 * x * x + 2.88473e-09 * x * x * s;
    const double bottom =
        0.084946 - 0.000917204 * z - 0.082671 * s - 4.84587e-06 * z * s - 2.68484e-08 * z * z;
    const double top = 0.0854279 - 0.000916554 * z + 0.15009 * s + 8.67043e-06 * z * s - 2.61062e-08 * z * z;
    return {static_cast<float>(left), static_cast<float>(right), static_cast<float>(bottom),
            static_cast<float>(top)};
}

// The table x (or z) at which one edge of the card's box shows at the given place: Newton's steps
// on the nearly straight projection.
float solveFor(const std::function<float(float)>& edge, float target) {
    float at = 0;
    for (int32_t step = 0; step < 8; ++step) {
        const float f = edge(at) - target, slope = edge(at + 1) - edge(at);
        if (slope == 0 || !std::isfinite(slope)) break;
        at -= f / slope;
        if (std::abs(f) < 1e-6f) break;
    }
    return at;
}
float xForLeft(float u, float z, float s) {
    return solveFor([&](float x) { return cardOnScreen(x, z, s).left; }, u);
}
float xForRight(float u, float z, float s) {
    return solveFor([&](float x) { return cardOnScreen(x, z, s).right; }, u);
}
float zForBottom(float v, float s) {
    return solveFor([&](float z) { return cardOnScreen(0, z, s).bottom; }, v);
}

// Each pile's place: a stack's and a won pile's card at rest (before its scatter), a battle row's
// first card, and how far (table units) the row may run from it.
struct Plan {
    float scale = 1;  // the cards' scale
    TPose stack[3], won[3], battle[3];
    float battleRoom[3] = {};
    ScreenBox stackBox[3];
};

Plan planFor(float s, float halfWidth) {
    Plan p;
    p.scale = s;
    const float turn = kTurnReach * s;  // the scatter's reach at each side
    // The player's stack: its top card, risen, stays clear of the bar's button.
    const float stackBottom = kBarTop + kGap + kLiftReach * s + turn;
    p.stack[1].z = zForBottom(stackBottom, s);
    p.stack[1].x = xForRight(kOwnStackRight - turn, p.stack[1].z, s);
    p.stackBox[1] = cardOnScreen(p.stack[1].x, p.stack[1].z, s);
    const float stackLeft = p.stackBox[1].left - turn - kScatterReach;
    // His won pile to its left: at the window's bottom edge left of the bar's button where that
    // keeps it beside the stack, else above the button.
    const bool besideTheBar = stackLeft - kBarLeft <= kBesideStack;
    p.won[1].z = zForBottom(besideTheBar ? kEdge + turn : kBarTop + kGap + turn, s);
    p.won[1].x = xForRight((besideTheBar ? kBarLeft : stackLeft - kGap) - turn, p.won[1].z, s);
    const ScreenBox won1 = cardOnScreen(p.won[1].x, p.won[1].z, s);
    // The battle band: over the won pile and over the player's count line. The player's row
    // starts above the won pile, left of the stack and of the opponent's portrait.
    const float bandBottom = std::max(won1.top + turn + kStackRise + kGap, kOwnCountTop + kGap);
    p.battle[1].z = p.battle[2].z = zForBottom(bandBottom, s);
    p.battle[1].x = xForRight(std::min(stackLeft, kOpponentPortraitLeft) - kGap, p.battle[1].z, s);
    p.battle[2].x = xForLeft(kOpponentPortraitRight + kGap, p.battle[2].z, s);
    const ScreenBox first1 = cardOnScreen(p.battle[1].x, p.battle[1].z, s);
    const ScreenBox first2 = cardOnScreen(p.battle[2].x, p.battle[2].z, s);
    const float perX = cardOnScreen(1, p.battle[1].z, s).left - cardOnScreen(0, p.battle[1].z, s).left;
    p.battleRoom[1] = std::max(0.0f, (first1.left - (-halfWidth + kEdge)) / perX);
    p.battleRoom[2] = std::max(0.0f, (halfWidth - kRightButtons - first2.right) / perX);
    // The opponent's stack over the band, left of his plate and count line; his won pile left of it.
    const float bandTop = std::max(first1.top, first2.top);
    p.stack[2].z = p.won[2].z = zForBottom(bandTop + kGap + turn, s);
    p.stack[2].x = xForRight(kOpponentStackRight - turn, p.stack[2].z, s);
    p.stackBox[2] = cardOnScreen(p.stack[2].x, p.stack[2].z, s);
    p.won[2].x = xForRight(p.stackBox[2].left - turn - kScatterReach - kGap - turn, p.won[2].z, s);
    return p;
}

// The plan for the running window and card size.
Plan currentPlan() {
    const float scale = ctlview::cardScale() > 0 ? ctlview::cardScale() : 1.0f;
    float aspect = appseam::windowAspect();
    if (!std::isfinite(aspect) || aspect <= 0) aspect = 4.0f / 3.0f;
    return planFor(scale, std::clamp(aspect, 1.25f, 2.0f) / 2);
}

// A seat's place on the table: its stack as the plan lays it, flat on the cloth.
void seatPlace(const Plan& plan, int32_t b, TPose& bp) {
    if (b == 1 || b == 2) {
        bp.x = plan.stack[b].x;
        bp.z = plan.stack[b].z;
    } else {
        bp.x = 600.0f * b - 1810;
        bp.z = -1460;
    }
    bp.y = kClothY;
    bp.a = kClothA;
    bp.b = kClothB;
    bp.c = 0;
}

// A seat's face-down card turns over about a point past its far end, where a card of the table turns
// about its middle: it would lie this many of its heights nearer the player than a table card.
constexpr float kSeatTurnShift = 1.3f;

// How far a seat's cards are moved back to lie where the plan measured them (pose units).
float seatCardShift(const Plan& plan) {
    return -kSeatTurnShift * static_cast<float>(glu::cardHeight) * plan.scale * 0.87f;
}

// A face-down stack, made a little untidy by the seat's own scatter, the same in every frame; a
// seat's own stack shifted by `shift` (its cards turn over about another point).
void stackSlots(TSpieler& record, int32_t b, float shift) {
    for (int32_t j = 1; j <= 54; ++j) {
        record.k[j].pose = spieler[pileStock].k[j].pose;
        TCardPose& cp = record.k[j].pose;
        cp.x = -kScatterX * pokerchips::pseudoRandom(j, b, 1);
        cp.y = shift;
        cp.z = 2.0f + 0.2f * static_cast<float>(j - 1);
        cp.a = 180;
        cp.b = 0;
        cp.c = kScatterTurn * (2 * pokerchips::pseudoRandom(j, b, 2) - 1);
    }
}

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

// The battle slots in a row, each card's face shown or hidden by its flag, so a card flown there
// lands the right way up. The row holds the running war's cards; where they would run beyond the
// band, its cards close up.
void battleSlots(const Plan& plan, int32_t b) {
    TSpieler& bat = spieler[battlePile(b)];
    const bool seat = b == 1 || b == 2;
    bat.basePose.x = 0;
    bat.basePose.y = kClothY;
    bat.basePose.z = seat ? plan.battle[b].z : -1460;
    bat.basePose.a = kClothA;
    bat.basePose.b = kClothB;
    bat.basePose.c = 0;
    bat.pose = bat.basePose;
    // The cards of the war under way: the row makes room for all four of a war's cards at its
    // first.
    const int32_t held = std::clamp(bat.count, 1, 60);
    const float reach = battleOffset((held + 2) / 4 * 4 + 1);
    const float close = seat && reach > plan.battleRoom[b] ? plan.battleRoom[b] / reach : 1.0f;
    const float firstX = seat ? plan.battle[b].x : 600.0f * b - 1575;
    const float direction = b == 1 ? -1.0f : 1.0f;
    for (int32_t g = 1; g <= 60; ++g) {
        TCardPose& cp = bat.k[g].pose;
        cp.x = firstX + direction * close * battleOffset(g);
        cp.y = 0;
        cp.z = 2.0f + 0.2f * static_cast<float>(g - 1);
        cp.a = st().faceUp[b][g] ? 0.0f : 180.0f;
        cp.b = 0;
        cp.c = 0;
    }
}

}  // namespace

void drawTableHook(int32_t pile, int32_t index) {
    markFaceUp(pile, index);
    const Plan plan = currentPlan();
    for (int32_t b = 1; b <= players(); ++b) {
        TSpieler& hand = spieler[b];
        TPose& bp = hand.basePose;
        seatPlace(plan, b, bp);
        hand.pose = bp;
        TSpieler& won = spieler[wonPile(b)];
        won.basePose = bp;
        if (b == 1 || b == 2) {
            won.basePose.x = plan.won[b].x;
            won.basePose.z = plan.won[b].z;
        } else {
            won.basePose.x += 60;
            won.basePose.z += 200;
        }
        won.pose = won.basePose;
        stackSlots(hand, b, seatCardShift(plan));
        // The won cards lie face down too, until they go back into the hand.
        stackSlots(won, b, 0);
        battleSlots(plan, b);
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
    const Plan plan = currentPlan();
    seatPlace(plan, record.id, record.basePose);
    record.pose = record.basePose;
    stackSlots(record, record.id, seatCardShift(plan));
}

// The stacks' middles on the table's picking grid, where the plan lays them (the grid spans 4:3
// of the window's height across its middle and 60 rows down 1.33 window heights).
bool handOnGrid(int32_t seat, int32_t& gx, int32_t& gy) {
    if (seat < 1 || seat > players()) return false;
    const ScreenBox& box = currentPlan().stackBox[seat];
    const double u = (box.left + box.right) / 2, v = (box.bottom + box.top) / 2;
    gx = numeric::round32(64 * (0.5 + 0.75 * u));
    gy = numeric::round32(60 * (1 - v) / 1.33);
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

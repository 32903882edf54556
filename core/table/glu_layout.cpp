#include "core/table/glu_layout.h"
#include "core/table/seatpiles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/base/netseam.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/draw/glu_cardtextures.h"
#include "core/moves/cardpositions.h"
#include "core/moves/glu_moves.h"
#include "core/moves/glu_paths.h"
#include "core/moves/tableview_piles.h"
#include "core/table/camera.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "platform/clock.h"

namespace glu {

namespace {

// How far Schwimmen's stock lies nearer the player than the open cards with up to four seats,
// and how far aside: in front of the row it lay under the bar's buttons; it lies left of the bar,
// between the left seat and the player's hand.
constexpr float kSchwimmenStockForwardFewSeats = 260, kSchwimmenStockAsideFewSeats = -300;
// At five and six seats, from Poker's corner a little further across the table: the largest cards
// reached down to the name plate of the seat above the left one.
constexpr float kSchwimmenStockBeyond = -200;
// At five and six seats the portraits of the seats across the table reach down to where the
// middle piles lay: Zib-Zib's stock and discard piles come nearer the player, the largest cards
// clear of those portraits; Schwimmen's open cards (drawn smaller there) a little, into the middle
// of the room between the portraits and the bar's buttons.
constexpr float kZibZibPilesForward = 180;
constexpr float kSchwimmenRowForward = 60;
// Go Fish's largest cards, where Poker's stock lies, touch the plate of the seat across the table
// at the left in a 5:4 window: its stock lies a little nearer the player.
constexpr float kGoFishStockForward = 40;
// Where Skat's stock lies from the trick's place: left of the middle and beyond the trick cards.
constexpr float kSkatStockAcross[2] = {-93, -376};
// Rommé's discard pile, from where the table piles are placed: nearer the player and a little to
// the left, between the seats across the table and the player's hand, right of where the first
// meld rows begin.
constexpr float kRommeDiscardShift[2] = {-35, 115};
// Canasta's discard pile, from the same place: nearer the player and a little to the right, below
// the portrait and plate of the seat at the upper right with five and six seats, which its top
// card reached with every card size; right of the decision bar's info line (a shift to the left
// put the card under the line's end).
constexpr float kCanastaDiscardShift[2] = {30, 75};
// At a table of two the seat across sits over the table's middle, and Schnapsen's and Rommé's stock
// lay on the foot of its portrait and on its plate: it lies further left.
constexpr float kTwoSeatStockAside = -110;
// Where the stock of Zib-Zib at five and six seats, of Rommé, Gin Rummy and Canasta lay, the bar's
// buttons pass in front of the player's hand: the stock reached under the first button, which hid
// it and took the click meant to draw. It lies this much further left (x, z), wholly left of the
// row; Rommé's and Canasta's a little nearer the player too, below the seat at the upper left.
constexpr float kZibZibStockLeftOfTheBar[2] = {-80, 0};
constexpr float kRummyStockLeftOfTheBar[2] = {-80, 40};
constexpr float kGinStockLeftOfTheBar[2] = {-130, 0};
// Schnapsen's trick lay on the opponent's plate and the foot of his portrait in a wide window: it
// lies right of them.
constexpr float kSchnapsenTrickAside = 200;
// Poker's stock (x, z): with five or six seats in the corner above the left seats, with fewer
// between the left seat and the seat across the table; each clear of every portrait, plate and
// board card in a 4:3 and a 16:9 window.
constexpr float kPokerStockManySeats[2] = {-85, -600};
constexpr float kPokerStockFewSeats[2] = {105, -730};

using namespace gameid;

// The held cards' scale with the largest cards: the tallest hand (Doppelkopf's twelve cards in
// their fan) leaves room above it for a raised card and the action bar below the table's middle.
constexpr float kHeldScaleLargest = 0.48f;
// The held cards of the games whose player lays melds out before him, against the others'.
constexpr float kHeldScaleUnderMelds = 0.75f;

// Poker's board: five places in a row from the first, 180 apart for the largest cards; smaller
// cards lie a card's width and a margin apart, so the row ends short of the right-hand seat's
// hand, which covered the river.
constexpr float kBoardFirstPlace = -350, kBoardPitch = 180, kBoardCardGap = 8;

float pokerBoardPlace(int32_t i) {
    const float scale = ctlview::cardScale() > 0 ? ctlview::cardScale() : 1.0f;
    const float pitch = std::min(kBoardPitch, static_cast<float>(glu::cardWidth) * scale + kBoardCardGap);
    return kBoardFirstPlace + pitch * static_cast<float>(i - 1);
}

float random01() {
    return static_cast<float>(rng::random());
}

// A random whole number lo..hi.
float randomWhole(int32_t lo, int32_t hi) {
    return static_cast<float>(lo + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(hi - lo + 1))));
}

void setPose(TPose& p, float x, float y, float z, float a, float b, float c) {
    p.x = x;
    p.y = y;
    p.z = z;
    p.a = a;
    p.b = b;
    p.c = c;
}

bool isGame(int32_t g, std::initializer_list<int32_t> games) {
    for (int32_t x : games)
        if (g == x) return true;
    return false;
}

void clearShape(TCardPose& p) {
    p.taper = 0;
    p.bend = 0;
    for (float& s : p.shape)
        s = 0;
}

// Poker's muck, the folded seats' cards face down, lies by the stock as a dealer keeps it: half
// under it, toward the table's far edge, in the corner the stock takes clear of every portrait,
// plate and board card (right of the stock it lay on the far left seat's hand and portrait). Its cards lie a little
// askew each, by their place alone: the table's layout draws no random numbers for it, so a
// seeded deal stays the deal it was.
constexpr int32_t kPokerMuckPile = 15;  // poker::kMuckPile
constexpr float kPokerMuckAside[2] = {0, -170};

void layoutPokerMuck(const TPose& stock) {
    TSpieler& muck = spieler[kPokerMuckPile];
    muck.basePose = stock;
    muck.basePose.x += kPokerMuckAside[0];
    muck.basePose.z += kPokerMuckAside[1];
    for (int32_t i = 1; i <= kMaxCards; ++i) {
        TCardPose& sp = muck.k[i].pose;
        sp.x = static_cast<float>((i * 7) % 13 - 6);
        sp.y = static_cast<float>((i * 5) % 11 - 5);
        sp.z = cardpositions::spacing(i);
        sp.a = 180;
        sp.b = 0;
        sp.c = static_cast<float>((i * 37) % 41 - 20);
        sp.crosswise = 0;
        clearShape(sp);
    }
    spielerView[kPokerMuckPile].basePose = muck.basePose;
    for (int32_t i = 1; i <= kMaxCards; ++i) copyDisplayBlock(spielerView[kPokerMuckPile].k[i], muck.k[i]);
}

// The seat of a player count on the arc of Rommé, Gin Rummy, Canasta and Poker.
void layoutMeldGameSeat(TPose& bp, int32_t s, int32_t P, int32_t g, int32_t shifted) {
    float t = P <= 2 ? 0.0f : (static_cast<float>(s - 2) / static_cast<float>(P - 2) - 0.5f) * 2;
    if (g == kPoker) {
        t = 0.895f * t - 0.025f;
    } else if (g == kCanasta) {
        t = 0.9f * t - 0.08f;
        if (shifted) t += 0.06f;
        if (isWideScreen()) t *= 1.15f;
    } else {
        t = 0.85f * t - 0.06f;
        if (shifted) t += 0.1f;
    }
    if (P == 3) t *= 0.8f;
    if (P == 4) t *= 0.9f;
    bp.a = 9;
    if (shifted) t -= 0.13f;
    t = 0.98f * t;
    bp.c = 0;
    float x = 0.9f * ((std::sin(t) * 1050 - 90 * t * t - 300 * t) * 1.3f + 770);
    bp.x = static_cast<float>(numeric::round32(x)) + 30;
    bp.z = (-std::cos(t) * 1100 + 135 * t) * 1.3f - 160 + 270;
    bp.y = 155;
    bp.b = 175 - 100 * t;
}

// The seat on the arc of every other game.
void layoutOtherSeat(TPose& bp, int32_t s, int32_t P, int32_t g, int32_t shifted) {
    const bool trickFour = isGame(g, {kDoppelkopf, kSchafkopf, kJass, kHearts});
    float t = P < 3 ? 0.0f : (static_cast<float>(s - 2) / static_cast<float>(P - 2) - 0.5f) * 2 * 0.98f;
    if (P == 3) t *= 0.8f;
    if (P == 4) t *= 0.9f;
    if (g == kSkat && P == 3) t *= 0.8f;
    if (g == kDoppelkopf || g == kSchafkopf) {
        t *= 0.9f;
        if (!isWideScreen()) t = t * 0.9f + 0.01f;
        t -= 0.05f;
    }
    if (g == kJass || g == kHearts) t *= 0.9f;
    if (g == kBlackjack) t -= 0.12f;
    bp.a = 9;
    if (shifted) t -= 0.13f;
    if (trickFour) {
        bp.b = 180 - 90 * t;
        t -= 0.06f;
    } else {
        bp.b = 180 - 70 * t;
    }
    bp.c = 0;
    if (g == kSkat) {
        if (s == 3) bp.b += 20;
        if (s == 2) bp.b -= 6;
        if (s == 2 || s == 3) bp.a = 7;
    }
    if (trickFour)
        bp.x = 1.1f * std::sin(t) * 1050 + 720 - 90 * t * t - 300 * t + 100;
    else
        bp.x = std::sin(t) * 1050 + 720 - 90 * t * t - 300 * t + 50;
    bp.z = -160 - std::cos(t) * 1100 + 120 * t;
    bp.y = 125;
    if (g == kSkat) {
        if (s == 2) {
            bp.b += 9;
            bp.c -= 10;
            bp.z -= 5;
            bp.x += 60;
            bp.y -= 25;
        } else if (s == 3) {
            bp.b -= 14;
            bp.c += 10;
            bp.z += 110;
            bp.x -= 70;
        }
    }
    if (g == kDoppelkopf || g == kSchafkopf || g == kHearts) {
        if (s == 2) bp.x += 60;
        if (s == 4) bp.x -= 110;
    }
}

// The corrections of the view from above, on the real records, before the piles are placed.
void topViewAdjust(int32_t g) {
    if (isGame(g, {kZibZib, kSchwimmen, kRomme, kCanasta, kDoppelkopf, kSchafkopf})) {
        for (int32_t s = 2; s <= 4 && s <= playerCount; ++s) {
            int32_t id = spieler[s + 6].id;
            if (id < 7 || id > 10) continue;
            TPose& p = spieler[id].basePose;
            if (s == 2) {
                p.x -= 300;
                p.z += 50;
                p.c = 45;
            } else if (s == 3) {
                p.z += 240;
                p.x += 100;
                p.c = 10;
            } else {
                p.x -= 30;
                p.z += 260;
                p.c = -25;
            }
        }
    }
    if (g == kDoppelkopf || g == kSchafkopf) {
        spieler[7].basePose.x -= 100;
        spieler[7].basePose.z -= 100;
    }
    if (!ctlview::tutorialActive()) return;
    if (g == kRomme || g == kCanasta) {
        for (int32_t id : {11, 12, 13}) {
            TPose& p = spieler[id].basePose;
            p.z = 1.4f * p.z - 150;
            p.x += 60;
        }
        spieler[1].basePose.y -= 47;
        spieler[1].basePose.a += 20;
        if (g == kRomme && !ctlview::ginRummy()) {
            spieler[2].basePose.z += 220;
            spieler[2].basePose.x += 140;
            spieler[3].basePose.z += 220;
            spieler[3].basePose.x -= 140;
        } else {
            spieler[2].basePose.z += 550;
        }
    } else if (isGame(g, {kZibZib, kSchwimmen, kDoppelkopf, kSchafkopf})) {
        spieler[1].basePose.y -= 30;
        spieler[1].basePose.a += 5;
        if (g == kDoppelkopf || g == kSchafkopf) {
            spieler[12].basePose.z -= 160;
            spieler[12].basePose.y += 20;
        }
        for (int32_t id = 2; id <= 4; ++id) {
            TPose& p = spieler[id].basePose;
            p.x = 0.95f * p.x + 30;
            p.z += 80;
        }
        if (g == kZibZib || g == kSchwimmen) {
            spieler[3].basePose.z += 30;
            spieler[3].basePose.y += 4;
            for (int32_t id : {2, 4}) {
                spieler[id].basePose.z += 10;
                spieler[id].basePose.y += 2;
            }
        }
        spieler[3].basePose.z += 110;
        spieler[3].basePose.y += 30;
        for (int32_t id = 8; id <= 10; ++id) {
            TPose& p = spieler[id].basePose;
            p.x = 0.95f * p.x + 30;
            p.z += 80;
        }
        spieler[9].basePose.z += 100;
    } else if (g == kSkat) {
        spieler[2].basePose.z += 305;
        spieler[3].basePose.z += 305;
        if (ctlview::phase() != 9) {
            layoutSeat(spieler[1], 1, spieler[1].count);
            spieler[1].basePose.y -= 50;
            spieler[1].basePose.a += 5;
        }
    }
}

// Pile 12's prepared slots and the per-game trick places.
void layoutTrickPile(int32_t g) {
    TSpieler& trick = spieler[pileTrick];
    setPose(trick.basePose, 550, 177, -780, trick.basePose.a, trick.basePose.b, trick.basePose.c);
    for (int32_t i = 1; i <= 156; ++i) {
        TCard& slot = trick.k[i];
        TCard landing;
        trickLandingPose(1, 1, landing);
        // A meld card's row and place belong to the meld table: a new layout (a window of
        // another shape mid-game) must not move every meld into the first card's row.
        int32_t keepRow = slot.hi, keepMeldSlot = slot.meldSlot, keepLast = slot.display6;
        copyDisplayBlock(slot, landing);
        slot.hi = keepRow;
        slot.meldSlot = keepMeldSlot;
        slot.display6 = keepLast;
        slot.pose.z = tableview::kTrickSlotBase + (i - 1);
        slot.pose.crosswise = 0;
        clearShape(slot.pose);
        if (isGame(g, {kWar, kGoFish, kOldMaid})) {
            slot.pose.z = -97;
            slot.pose.a = slot.pose.b = 0;
            slot.pose.c = randomWhole(-3, 2);
            if (i <= 3) {
                const float xs[3] = {0, -200, 200};
                slot.pose.x = xs[i - 1];
                slot.pose.y = 0;
            }
        } else if (g == kPoker) {
            if (i == 1) {
                trick.basePose.x += 90;
                trick.basePose.z += 100;
            }
            slot.pose.z = -97;
            slot.pose.a = slot.pose.b = 0;
            slot.pose.c = randomWhole(-2, 1);
            if (i <= 5) {
                slot.pose.x = pokerBoardPlace(i);
                if (i == 1 || i == 3)
                    slot.pose.y = 140 + randomWhole(-5, 0);
                else if (i == 2)
                    slot.pose.y = 140 + randomWhole(-10, -5);
                else
                    slot.pose.y = 140 + randomWhole(-16, -5);
            }
        } else if (g == kSchwimmen) {
            slot.pose.z = tableview::kTrickSlotBase;
            slot.pose.a = slot.pose.b = 0;
            slot.pose.c = randomWhole(-5, 4);
            // Four places (the fourth while a laid card is sorted in), close enough together that
            // the row stays between the portraits of the seats at the left and at the right.
            if (i <= 4) {
                const float xs[4] = {-380, -180, 20, 220};
                slot.pose.x = xs[i - 1];
                slot.pose.y = (i == 1 || i == 3) ? randomWhole(-5, 4) : randomWhole(-14, -5);
            }
        }
    }
    if (isGame(g, {kWar, kGoFish, kOldMaid})) {
        trick.basePose.y = -50;
        trick.basePose.z = -580;
        trick.basePose.a = 0;
    }
    TSpieler& pile16 = spieler[16];
    pile16.basePose = trick.basePose;
    pile16.pose = trick.pose;
    for (int32_t i = 1; i <= 10; ++i)
        copyDisplayBlock(pile16.k[i], trick.k[i]);
}

}  // namespace

// --- Seats -------------------------------------------------------------------------------------

int32_t seatCode(int32_t seat) {
    const int32_t P = playerCount;
    if (seat == 1) return 1;
    if (P < 3) return 4;
    int32_t code = 4;
    if (seat == 2) code = 2;
    if (P > 4 && seat == 3) code = 3;
    if (seat == P) code = 6;
    if (P > 4 && seat == P - 1) code = 5;
    return code;
}

bool isWideScreen() {
    return appseam::windowAspect() > 1.3433333f;
}

// --- Seat 1's held hand -------------------------------------------------------------------------

float heldCardScale() {
    const int32_t g = gameid::running();
    if (g == kWar || g == kBlackjack) return 0;
    const float held = envparam::cardScaleFor(envParam.cardSize) * kHeldScaleLargest;
    // The rows of the player's melds lie on the table just above his hand.
    if (g == kRomme || g == kGinRummy || g == kCanasta) return held * kHeldScaleUnderMelds;
    return held;
}

float heldHandScale() {
    const float held = heldCardScale(), table = ctlview::cardScale();
    if (held <= 0 || !(table > 0)) return 1;
    return held / table;
}

// --- Layout ------------------------------------------------------------------------------------

float trickSlotBase() {
    return tableview::kTrickSlotBase;
}

void clearCardPose(TCardPose& pose) {
    pose = TCardPose();
}

void layoutSeat(TSpieler& record, int32_t shifted, int32_t n) {
    const int32_t id = record.id;
    const int32_t P = playerCount;
    const int32_t g = gameid::running();
    if (id >= 1) {
        TPose& bp = record.basePose;
        if (isGame(g, {kRomme, kCanasta, kPoker})) {
            if (id == 1)
                setPose(bp, 510, -20, 240, -42, 10, 1);
            else
                layoutMeldGameSeat(bp, id, P, g, shifted);
        } else {
            if (id == 1)
                setPose(bp, 470, -20, 250, -42, 10, 1);
            else
                layoutOtherSeat(bp, id, P, g, shifted);
        }
        if (id >= 2) {
            if (isGame(g, {kZibZib, kSchwimmen, kRomme, kCanasta, kPoker, kHearts}))
                bp.b = 0.91f * bp.b + 16.65f;
            else if (isGame(g, {kDoppelkopf, kSchafkopf, kJass}))
                bp.b = 0.82f * bp.b + 33.3f;
            bp.z += 380;
        }
    }
    // Blackjack's seats stand on its own arc, and each card keeps the place the deal gave it on
    // its seat: laying the hand out as a held fan would stack the cards on each other.
    if (g == kBlackjack) {
        drawPileHook(record, n);
        return;
    }
    if (g == kOldMaid || g == kWar || g == kGoFish) {
        // Old Maid spreads the laid-out hand itself, War stacks it face down at the seat's own
        // place and Go Fish moves it off the seat's plate, so their hooks run after the cards are
        // placed.
        tweakPilePose(record);
        tableview::layoutPileCards(record, static_cast<float>(n));
        drawPileHook(record, n);
        return;
    }
    drawPileHook(record, n);
    tweakPilePose(record);
    tableview::layoutPileCards(record, static_cast<float>(n));
}

void tweakPilePose(TSpieler& record) {
    const int32_t g = gameid::running();
    const int32_t id = record.id;
    TPose& p = record.basePose;
    if (isGame(g, {kZibZib, kSkat, kHearts})) {
        if (id == 1) p.y += 35;
        if (id == pileTrick) p.z -= 95;
    }
    if ((g == kRomme || g == kCanasta) && id == 1) p.y += g == kCanasta ? 48 : 13;
    if ((g == kGoFish || g == kOldMaid) && id == 1) p.y += 30;
    if (g == kGoFish && id == pileStock) p.z -= 15;
    if ((g == kZibZib || g == kSchwimmen) && id == 1) p.x += 50;
    if (g == kZibZib && id == pileDiscard13) {
        p.z -= 400;
        p.x -= 330;
    }
    if ((g == kZibZib || g == kSchwimmen) && id == pileStock) {
        p.z += 210;
        p.x -= 50;
        if (g == kSchwimmen) p.z -= 60;
    }
}

namespace {

// Moves a game's stock from its common place clear of the bar's buttons.
void stockLeftOfTheBar(int32_t g, int32_t P, TPose& stock) {
    const float* shift = nullptr;
    if (g == kZibZib && P >= 5) shift = kZibZibStockLeftOfTheBar;
    if (g == kRomme) shift = ctlview::ginRummy() ? kGinStockLeftOfTheBar : kRummyStockLeftOfTheBar;
    if (g == kCanasta) shift = kRummyStockLeftOfTheBar;
    if (shift == nullptr) return;
    stock.x += shift[0];
    stock.z += shift[1];
}

}  // namespace

void layoutTable(int32_t flag) {
    const int32_t g = gameid::running();
    const int32_t P = playerCount;

    // The trick piles of the seats.
    if (g != kBlackjack) {
        const float places[3][3] = {{-300, 274, 690}, {-1900, -26, -3110}, {2500, -26, -3110}};
        for (int32_t i = 0; i < 3; ++i) {
            TSpieler& p = spieler[7 + i];
            p.id = 7 + i;
            p.basePose.x = places[i][0];
            p.basePose.y = places[i][1];
            p.basePose.z = places[i][2];
        }
    }

    // The table piles 11..16, each slot with a random card shape.
    pileCount = 6;
    for (int32_t id = 11; id <= 16; ++id) {
        TSpieler& p = spieler[id];
        p.id = id;
        setPose(p.basePose, 520, 50, -600, -80, -6, 0);
        for (TCard& slot : p.k) {
            slot.pose.crosswise = random01() < 0.5f ? 1 : 0;
            slot.pose.taper = random01();
            slot.pose.bend = (random01() - 0.5f) * 3;
            slot.pose.x = slot.pose.y = slot.pose.z = 0;
            slot.pose.c = -20 + (random01() - 0.5f);
        }
        if (flag == 1 && g != kBlackjack && !(id == pileStock && netseam::isNetworkGame())) p.count = 0;
    }

    // The seats, and their display copies as laid out here. While cards fly, a hand's display copy
    // holds the cards as they will lie once landed (each landing takes its card from there): only
    // its places are laid out again.
    for (int32_t s = 1; s <= P && s <= kPileCount; ++s) {
        layoutSeat(spieler[s], 0, spieler[s].count);
        if (glu::moveQueueCount > 0) {
            spielerView[s].id = spieler[s].id;
            layoutSeat(spielerView[s], 0, spielerView[s].count);
        } else {
            spielerView[s] = spieler[s];
        }
    }

    // The stock.
    TSpieler& stock = spieler[pileStock];
    stock.basePose.x = 40;
    stock.basePose.y = 274;
    stock.basePose.z = -310;
    if (g == kSchwimmen) stock.basePose.z += 80;
    if (g == kBlackjack) {
        stock.basePose.z += 190;
        if (ctlview::blackjackDecks() == 3) stock.basePose.z += 60;
        stock.basePose.x += 70;
        stock.basePose.c = -30;
    }
    for (int32_t i = 1; i <= kMaxCards; ++i) {
        TCardPose& sp = stock.k[i].pose;
        sp.a = 180;
        sp.c = 20;
        sp.z = cardpositions::spacing(i);
        clearShape(sp);
    }

    // Pile 15.
    TSpieler& p15 = spieler[15];
    setPose(p15.basePose, -160, 274, -470, -89, -5, p15.basePose.c);
    if (g == kSkat || g == kSchwimmen) {
        setPose(p15.basePose, 80, 274, -640, -80, -6, 0);
        if (g == kSchwimmen) {
            p15.basePose.x -= 240;
            p15.basePose.z += 90;
        } else {
            p15.basePose.x += 280;
            p15.basePose.z += 280;
        }
    }
    for (int32_t i = 1; i <= kMaxCards; ++i) {
        TCardPose& sp = p15.k[i].pose;
        sp.a = 180;
        sp.z = 2.0f * i;
        sp.c = 2.0f * i - 60;
        clearShape(sp);
    }

    // Pile 14, the copy of the last discard.
    TSpieler& p14 = spieler[pileLastDiscard];
    setPose(p14.basePose, 264, -125, 140, -37, -5, p14.basePose.c);
    int32_t slots14 = flag == 0 ? p14.count + 20 : 20;
    for (int32_t i = 1; i <= slots14 && i <= kMaxCards; ++i) {
        TCardPose& sp = p14.k[i].pose;
        sp.y = -50;
        sp.z = 300;
        sp.a = 0;
        sp.c = 0;
    }

    layoutTrickPile(g);

    // Pile 13.
    TSpieler& p13 = spieler[pileDiscard13];
    p13.basePose.x = 550;
    p13.basePose.y = 174;
    p13.basePose.z = -380;
    for (int32_t i = 1; i <= 10; ++i) {
        TCardPose& sp = p13.k[i].pose;
        sp.x = -10 + 20 * random01();
        sp.y = -10 + 20 * random01();
        sp.z = static_cast<float>(i) - 100;
        // With one card or none the fan has no width; the other slots lie at its middle.
        float fraction = p13.count > 1 ? static_cast<float>(i - 1) / static_cast<float>(p13.count - 1) : 0.0f;
        float ga = i == 1 ? 1.02f : (fraction - 0.5f) * kPi / 2 - 0.18f;
        sp.c = 40 * random01() + 160 - 180 * ga;
        sp.crosswise = random01() < 0.5f ? 1 : 0;
        sp.taper = random01();
        sp.bend = random01();
    }

    if (g == kPoker) {
        stock.basePose.x = 85;
        stock.basePose.z = -350;
        stock.basePose.y = 274;
        for (TCard& slot : stock.k)
            slot.pose.c = 12;
    }

    if (g == kRomme || g == kCanasta) {
        stock.basePose.x = -53;
        stock.basePose.y = 274;
        stock.basePose.z = -170;
        stock.basePose.c -= 15;
        for (TCard& slot : stock.k)
            slot.pose.c = 38;
        if (g == kCanasta) {
            stock.basePose.x -= 8;
            stock.basePose.z += 10;
            for (int32_t i = 1; i <= kMaxCards; ++i) {
                stock.k[i].pose.c = 28;
                if (ctlview::canastaRounds() == 3) stock.k[i].pose.z = 1.45f * i;
            }
        }
        float d = meldseam::depthOffset();
        setPose(p13.basePose, 202 - 18 * d, 274, -200 - 16 * d, -80, -6, 0);
        for (int32_t i = 1; i <= kMaxCards; ++i) {
            TCard& slot = p13.k[i];
            slot.pose.x = randomWhole(-10, 1);
            slot.pose.y = randomWhole(-10, 5);
            slot.pose.z = 2.0f * i - 1;
            slot.pose.c = randomWhole(5, 14);
            if (g == kCanasta && slot.rank == kRank2) slot.pose.c += 90;
        }
    }

    // The side piles of the trick games, War, Go Fish and Old Maid.
    if (isGame(g,
               {kDoppelkopf, kSchafkopf, kSchnapsen, kBlackjack, kJass, kHearts, kWar, kGoFish, kOldMaid})) {
        int32_t firstRecord = isGame(g, {kWar, kGoFish, kOldMaid}) ? 15 : 7;
        for (int32_t j = 0; j < 4; ++j) {
            TSpieler& side = spieler[firstRecord + j];
            side.basePose.a = -80;
            side.basePose.b = -6;
            side.basePose.c = 0;
            side.id = 7 + j;
            side.basePose.y = 274;
            float seatB = spieler[1 + j].basePose.b;
            for (int32_t i = 1; i <= kMaxCards; ++i) {
                TCardPose& sp = side.k[i].pose;
                sp.x = 0;
                sp.y = 0;
                sp.z = 2.0f * i;
                sp.a = 180;
                sp.b = 0;
                sp.c = 1.08f * seatB - 30;
            }
        }
        TPose& s1 = spieler[firstRecord].basePose;
        s1.x = 40;
        s1.y = 274;
        s1.z = -90;
        s1.c = 27;
        spieler[firstRecord + 1].basePose.x = 260;
        spieler[firstRecord + 1].basePose.z = -970;
        spieler[firstRecord + 2].basePose.x = 760;
        spieler[firstRecord + 2].basePose.z = -1210;
        TPose& s4 = spieler[firstRecord + 3].basePose;
        s4.x = isWideScreen() ? 1100.0f : 1000.0f;
        s4.z = -600;
        s4.c = 5;
    }

    // The games' own table poses.
    drawTableHook();
    if (ctlview::tutorialActive() && ctlview::phase() == 9) appseam::layoutTutorialCards(std::string());

    if (g == kZibZib || g == kSchwimmen) spieler[pileTrick].basePose.y -= 3;
    stock.basePose.z += 105;
    if (g == kDoppelkopf || g == kSchafkopf) {
        stock.basePose.x += 280;
        stock.basePose.z -= 120;
    }
    spieler[pileTrick].basePose.z += 340;
    spieler[pileTrick].basePose.x -= 35;
    p13.basePose.z += 150;
    if (g == kHearts)
        for (int32_t id = 7; id <= 10; ++id)
            spieler[id].basePose.z += 220;

    for (int32_t id : {11, 12, 13})
        tweakPilePose(spieler[id]);
    topViewAdjust(g);
    for (int32_t id = 1; id <= 13; ++id)
        tableview::placePile(spieler[id]);
    // Blackjack's shoe and seats keep the places of its own table, which the common places above
    // would take from them.
    if (g == kBlackjack) drawTableHook();
    // Where the other games keep their stock Poker's board lies, and left of the board's row the
    // stock covered the left seat's portrait: it lies in the corner of the table no portrait, plate
    // or board card takes, above the left seats at five and six seats, between the left seat and
    // the seat across at three and four.
    if (g == kPoker) {
        stock.basePose.x = P >= 5 ? kPokerStockManySeats[0] : kPokerStockFewSeats[0];
        stock.basePose.z = P >= 5 ? kPokerStockManySeats[1] : kPokerStockFewSeats[1];
        layoutPokerMuck(stock.basePose);
    }
    // Schwimmen's open cards take the width of the table where the stock lies in the other games:
    // with fewer seats the stock moves in front of the row, a card's depth and a margin nearer the
    // player, so no open card lies under it. At five and six seats there the portraits of the seats
    // at the sides leave no room beside the player's hand (the stock touched its first card, and
    // with larger cards lay on it): it lies near where Poker's does, in the corner above the left
    // seats that no portrait, plate or card takes. The player never draws from it.
    if (g == kSchwimmen) {
        if (P >= 5) {
            spieler[pileTrick].basePose.z += kSchwimmenRowForward;
            stock.basePose.x = kPokerStockManySeats[0];
            stock.basePose.z = kPokerStockManySeats[1] + kSchwimmenStockBeyond;
        } else {
            stock.basePose.z += kSchwimmenStockForwardFewSeats;
            stock.basePose.x += kSchwimmenStockAsideFewSeats;
        }
    }
    // With fewer seats the piles keep their place, clear of the announcement's box left of the
    // player's name plate.
    if (g == kZibZib && P >= 5)
        for (int32_t id : {11, 12, 13})
            spieler[id].basePose.z += kZibZibPilesForward;
    // Go Fish's stock lay beyond the middle, on the portrait and the hand of the seat across the
    // table at the left; nearer the player the bar's row of questions spans the table. It lies
    // where Poker's does, in the corner no portrait, plate or hand takes.
    if (g == kGoFish) {
        stock.basePose.x = P >= 5 ? kPokerStockManySeats[0] : kPokerStockFewSeats[0];
        stock.basePose.z = (P >= 5 ? kPokerStockManySeats[1] : kPokerStockFewSeats[1]) + kGoFishStockForward;
    }
    // Where the table piles are placed, Rommé's discard pile lay under the portrait of a seat
    // across the table with four or six seats, and Canasta's on the upper right seat's portrait.
    if (g == kRomme) {
        p13.basePose.x += kRommeDiscardShift[0];
        p13.basePose.z += kRommeDiscardShift[1];
    }
    if (g == kCanasta) {
        p13.basePose.x += kCanastaDiscardShift[0];
        p13.basePose.z += kCanastaDiscardShift[1];
    }
    if (P == 2 && (g == kSchnapsen || g == kRomme)) stock.basePose.x += kTwoSeatStockAside;
    stockLeftOfTheBar(g, P, stock.basePose);
    if (g == kSchnapsen) spieler[pileTrick].basePose.x += kSchnapsenTrickAside;
    // Skat's stock holds the skat through the whole game: beside the trick it lay where the left
    // seat's card lands and hid it. It lies beyond the trick, across the table from the player.
    if (g == kSkat) {
        stock.basePose.x = spieler[pileTrick].basePose.x + kSkatStockAcross[0];
        stock.basePose.z = spieler[pileTrick].basePose.z + kSkatStockAcross[1];
    }
    // Schwimmen's open cards and Poker's board lie side by side, each in its own place, where the
    // player sees every one: the heap the trick pile is laid out as would stack them on one spot.
    // The display copy takes the same places, so a card moving along the row lands in its place.
    const int32_t openPlaces = g == kSchwimmen ? 4 : g == kPoker ? 5 : 0;
    TCard places[6];
    for (int32_t i = 1; i <= openPlaces; ++i)
        copyDisplayBlock(places[i], spieler[pileTrick].k[i]);
    for (int32_t id : {11, 12, 13})
        tableview::layoutPileCards(spieler[id], 200);
    for (int32_t i = 1; i <= openPlaces; ++i) {
        copyDisplayBlock(spieler[pileTrick].k[i], places[i]);
        copyDisplayBlock(spielerView[pileTrick].k[i], places[i]);
    }

    // At the end of a game the open hands stand up at their bubbles.
    if (flag == 0 && isGame(g, {kZibZib, kSchwimmen, kRomme, kDoppelkopf, kSchafkopf, kHearts}) &&
        ctlview::phase() == 5) {
        for (int32_t s = 2; s <= P && s <= kPileCount; ++s)
            if (isHandOpen(s)) openHandPose(s, spieler[s].basePose);
    }
    // The common places above lay Schnapsen's open trump card flat on its pile, hidden under the
    // stock, and its stock flat on the trump: whoever lays the table out (a window of another
    // shape, the display options), the game places them again as play left them.
    if (g == kSchnapsen || g == kSechsundsechzig) gameentry::running().relayoutChipSeats();
    // The places above suit a 16:10 window and middle-sized cards: in another window a seat's
    // pile of tricks, books or pairs lay past the window's edge or on a seat's plate or portrait.
    // (Go Fish's and Old Maid's books and pairs lie among hands this measure does not yet see as
    // those games draw them; they keep their places.)
    if (isGame(g, {kDoppelkopf, kSchafkopf, kSchnapsen, kHearts})) tableview::keepSeatPilesInWindow(7);
}

void trickLandingPose(int32_t seat, int32_t k, TCard& block) {
    const int32_t g = gameid::running();
    copyDisplayBlock(block, spieler[pileTrick].k[1]);
    TCardPose& p = block.pose;
    const bool dokoLike = g == kDoppelkopf || g == kSchafkopf;
    const float f = dokoLike ? 8.0f : 40.0f;
    const float h = dokoLike ? 4.0f : 20.0f;
    const float ga = seat == 1 ? 1.02f : ((1 - seat) - 0.5f) * kPi / 2 - 0.18f;

    p.x = 12 * std::sin(kPi * ga) + f * random01() - h;
    p.y = -12 * std::cos(kPi * ga) + f * random01() - h + 40;
    if (!isGame(
            g, {kZibZib, kSkat, kSchwimmen, kDoppelkopf, kSchafkopf, kSchnapsen, kBlackjack, kJass, kHearts}))
        p.z = -10.0f * seat - 120;
    p.a = 0;
    p.b = 0;
    p.c = 100 * random01() + 290 - 180 * ga;
    if (k > 1) p.c -= 360.0f * k;
    p.crosswise = random01() < 0.5f ? 1 : 0;
    p.taper = random01();
    p.bend = random01();

    auto trickAngle = [&] {
        p.c = 90 * random01() + 245 - 180 * ga;
        if (k > 1) p.c -= 360.0f * k;
        p.taper = 0;
        p.bend = 0;
    };
    if (isGame(g, {kDoppelkopf, kSchafkopf, kSchnapsen, kJass, kHearts})) {
        // The trick stacks up by the trick layout's place of the card.
        const float trickCardStep = 0.3f;
        p.z = trickCardStep * gameentry::running().trickLayoutStep() - 97;
        if (g == kSchnapsen || g == kJass || g == kHearts) {
            if (seat == 1) p.y -= 10;
            if (seat == 2) {
                p.y -= 90;
                p.x -= 140;
            }
            if (seat == 4) {
                p.y -= 90;
                p.x += 140;
            }
            if (seat == 3) p.y -= 160;
        } else {
            if (seat == 1) p.y += 41;
            if (seat == 2) {
                p.y -= 85;
                p.x -= 200;
            }
            if (seat == 4) {
                p.y -= 85;
                p.x += 200;
            }
            if (seat == 3) p.y -= 230;
            p.x -= 10;
            p.y -= 25;
        }
        trickAngle();
    }
    if (g == kJass) {
        p.x *= 1.3f;
        p.y *= 1.3f;
        p.c *= 0.3f;
    } else if (g == kHearts) {
        p.x *= 1.15f;
        p.y *= 1.15f;
        p.c *= 0.6f;
    }
    if (g == kSkat) {
        p.z = 0.5f * gameentry::running().trickLayoutStep() - 97;
        if (seat == 1) p.y -= 10;
        if (seat == 2) {
            p.y -= 100;
            p.x -= 120;
        }
        if (seat == 3) {
            p.y -= 100;
            p.x += 120;
        }
        trickAngle();
    }
    arrangeHand();
    if (isGame(g, {kZibZib, kSkat, kSchwimmen, kDoppelkopf, kSchafkopf, kHearts})) {
        if (g == kZibZib || g == kSchwimmen) {
            p.y += 40;
        } else {
            p.c = 0;
            if (g != kSkat) p.y += 140;
        }
        if (envParam.cardSize == 1) p.x *= 0.72f;
        if (envParam.cardSize == 2) p.x *= 0.91f;
    } else {
        p.y += 150;
    }
}

void animatePilePose(const TPose& target, TSpieler& record, int32_t value) {
    record.pose = record.basePose;
    record.animTarget = target;
    record.animValue = value;
    record.animSpeed = static_cast<float>(envParam.animationSteps);
    record.animMode = 2;
    record.animProgress = 0;
    record.animStartTick = platform::ticks();
    record.animActive = 1;
}

void getBubblePose(int32_t seat, TPose& out) {
    if (seat < 1 || seat > kPileCount) {
        out = TPose();
        return;
    }
    TPose p = spieler[seat].basePose;
    p.b += 180;
    p.x = 0.98f * p.x + 100 + (seatCode(seat) == 2 ? 20 : 0);
    p.y -= 80;
    out = p;
}

void openHandPose(int32_t seat, TPose& out) {
    if (gameid::running() != kHearts || seat < 2 || seat > playerCount) {
        getBubblePose(seat, out);
        return;
    }
    // A seat's row held up at the bubble covered the seat's own plate and portrait, and at a small
    // window the rows beside the seats are wider than the room between the portraits. The rows
    // lie tilted back on the empty middle of the table instead, lower than the side portraits and
    // above the player's hand: the side seats' rows side by side in front of them, the row of the
    // seat across the table between those and its portrait, tilted further as it lies farther
    // away. The place comes from the seat's place alone, so a row stays where it is whichever pose
    // the hand held before (a resized window lays the table out again). The rows lie on the middle
    // of the table, clear of the edges: they keep their places where a narrow window moves the
    // seats' held hands in from its edges.
    TPose p;
    tableview::placeSeat(seat, p, false);
    p.b += 180;
    p.x = 0.98f * p.x + 100 + (seatCode(seat) == 2 ? 20 : 0);
    p.y -= 80;
    p.a -= 58;
    if (seat == 2) {
        p.x += 330;
        p.z += 262;
    } else if (seat == 4) {
        p.x -= 330;
        p.z += 262;
    } else {
        p.z += 310;
        p.a -= 8;
    }
    out = p;
}

// --- Camera ------------------------------------------------------------------------------------

void setupCamera() {
    tableview::setupCamera();
}

}  // namespace glu

namespace tableview {

int32_t seatCode(int32_t seat) {
    return glu::seatCode(seat);
}

int32_t relativeSeat(int32_t n) {
    const int32_t P = playerCount;
    if (P < 1) return 1;
    int32_t step = ctlview::zibzibDirection() == 1 ? n : -n;
    int32_t zeroBased = (ctlview::akspieler() - 1 + step) % P;
    if (zeroBased < 0) zeroBased += P;
    return zeroBased + 1;
}

void setupCamera() {
    camera::loadModelView(camera::modelView(camera::currentView()));
}

}  // namespace tableview

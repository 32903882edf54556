#include "core/moves/tableview_piles.h"

#include <algorithm>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"

namespace tableview {

namespace {

// Seat 1's held hand (glu::heldCardScale): the seat's height, and its depth, which sets where the
// hand shows in the window's height, less as much again as the held scale times its reach (larger
// cards reach further down from the seat's place).
constexpr float kHeldHandHeight = -480;
constexpr float kHeldHandDepth = -115.4f;
constexpr float kHeldHandReach = 115;
// How far the stock of the rummy games comes forward with the largest cards.
constexpr float kLargeStockForward = 90;
// The table units across a seat of the row across the table moves for one unit its label moves
// on the virtual screen, so its hand keeps its place under the label.
constexpr float kRowUnitsPerLabelUnit = 1.83f;
// The same for the seats at the table's sides.
constexpr float kSideUnitsPerLabelUnit = 1.2f;

}  // namespace

float trickSlotBase() {
    return kTrickSlotBase;
}

void cardSlotPose(int32_t pile, int32_t i, float n, TCard& block) {
    TCardPose& p = block.pose;
    if (pile == pileTrick || pile == pileDiscard13) {
        // The heap takes pile 12's first card's shape and display values; a meld card keeps its
        // row and place, which belong to the meld table (a new layout mid-game, a window of
        // another shape, would otherwise move every meld into the first card's row).
        const int32_t row = block.hi, place = block.meldSlot;
        copyDisplayBlock(block, spieler[pileTrick].k[1]);
        if (pile == pileTrick) block.hi = row, block.meldSlot = place;
        p.x = pile == pileDiscard13 ? 240.0f : 0.0f;
        p.y = 0;
        p.z = kTrickSlotBase + 1.5f * i;
        // Rommé's and Canasta's discard pile lies on the table itself, where its base pose is, not
        // at the trick's height below it: from there each card lies a little above the one before
        // (2n + 1 for n cards under it), as their discards land.
        const int32_t g = gameid::running();
        if (pile == pileDiscard13 && (g == gameid::kRomme || g == gameid::kCanasta)) p.z = 2.0f * i - 1;
        p.a = 0;
        p.b = 0;
        p.c = -10 + 20 * static_cast<float>(rng::random());
        p.crosswise = 1;
        p.taper = 0.5f;
        p.bend = 0;
        return;
    }
    p.x = p.y = p.z = 0;
    p.a = p.b = p.c = 0;
    p.crosswise = 1;
    p.taper = 0.5f;
    p.bend = 0;
    if (pile == pileStock) {
        bool twoDecks = gameid::running() == gameid::kZibZib && ctlview::zibzibDeckSets() >= 2;
        p.z = twoDecks ? static_cast<float>(i) : 1.3f * i;
        p.a = 180;
        p.c = 0;
        return;
    }
    // A hand: a fan from +12 to -12 degrees; seat 1's cards lie wider apart.
    float b = i - n / 2;
    float f = n > 3 ? 4 / n : 1;
    if (pile == 1) {
        p.x = 60 * b * f - 80;
        p.z = 5.0f * i;
    } else {
        p.x = 10 * b * f - 80;
        p.z = 1.0f - i;
    }
    float d = n > 1 ? ((i - 1) / (n - 1) - 0.5f) * 2 : 0.0f;
    p.c = -12 * d;
    p.b = 0;
}

void layoutPileCards(TSpieler& record, float n) {
    if (n <= 0) n = static_cast<float>(record.count);
    if (record.id == pileStock || record.id == pileTrick) n = 200;
    int32_t last = std::min(numeric::round32(n), static_cast<int32_t>(kMaxCards));
    for (int32_t i = 1; i <= last; ++i) {
        // The slot's other values stay as they were.
        TCard block = record.k[i];
        cardSlotPose(record.id, i, n, block);
        copyDisplayBlock(record.k[i], block);
    }
}

void placePile(TSpieler& record) {
    const int32_t id = record.id;
    TPose& bp = record.basePose;
    if (id == pileStock || id == pileTrick || id == pileDiscard13) {
        float d, e;
        if (id == pileStock) {
            e = 0.57f;
            d = envParam.cardSize < 3 ? 0.32f : 0.27f;
        } else {
            d = 0.53f;
            e = id == pileTrick ? 0.57f : 0.55f;
        }
        bp.x = 1100 * d + 50;
        bp.z = 800 * e - 880;
        // Rommé's and Canasta's largest cards laid there would reach up onto the portrait of the
        // seat across the table at the left: the stock comes forward, towards the player.
        const int32_t g = gameid::running();
        if (id == pileStock && envParam.cardSize >= 3 && (g == gameid::kRomme || g == gameid::kCanasta))
            bp.z += kLargeStockForward;
        return;
    }
    // War's seats are stacks on the table where the game put them, not hands held up.
    if (gameid::running() == gameid::kWar && id >= 1 && id <= playerCount) return;
    if (id == 1) {
        const float held = glu::heldCardScale();
        if (held > 0) {
            // The held hand stands alike in every game, as high as its cards are large: its lowest
            // corner a little above the window's bottom edge whatever the card size.
            bp.y = kHeldHandHeight;
            bp.z = kHeldHandDepth - kHeldHandReach * held;
        } else {
            bp.z -= 330;
            bp.y -= 460;
        }
        bp.x = 570;
        bp.a = -90;
        bp.c = 0;
        bp.b = -5;
        if (ctlview::tutorialActive()) {
            bp.y += 80;
            bp.z -= 80;
        }
        return;
    }
    if (id < 2 || id > playerCount) return;
    placeSeat(id, bp);
}

void placeSeat(int32_t id, TPose& bp, bool followsLabel) {
    bp.b = -5;
    bp.a = 100;
    bp.y = 270;
    bp.c = 180;
    // A seat whose label moves in a narrow window is placed as the seat whose place it takes (the
    // row across the table in Go Fish and Old Maid), moved with its label.
    const RowPlace place = followsLabel ? seatRowPlace(id) : RowPlace{glu::seatCode(id), 0};
    const int32_t code = place.code;
    float e = 0.026f, d = 0.5f;
    switch (code) {
        case 2:
            e = 0.5f;
            d = 0;
            break;
        case 3:
            d = 0.15f;
            break;
        case 4:
            d = 0.5f;
            break;
        case 5:
            d = 0.85f;
            break;
        case 6:
            e = 0.5f;
            d = 1;
            break;
        default:
            break;
    }
    if (code >= 3 && code <= 5) d -= 0.1f;
    float l = e + 0.145f;
    float m = 0.96f * d + 0.02f;
    if (code == 2) m -= 0.12f;
    if (code == 4) m += 0.02f;
    if (code == 5) m += 0.06f;
    float u = m + 0.04f * (appseam::aspect() - 1);
    if ((playerCount == 3 || playerCount == 4) && (code == 2 || code == 6)) {
        u = 0.9f * u + 0.05f;
        l = 0.42875f;
    }
    // The side seats sit nearer the eye than the row across the table: a table unit there covers
    // more of the screen.
    const float perLabelUnit = code == 2 || code == 6 ? kSideUnitsPerLabelUnit : kRowUnitsPerLabelUnit;
    bp.x = 1100 * u + 50 + perLabelUnit * place.shift;
    bp.z = 800 * l - 880;
    // The left-hand seat's cards, held up beside the table's edge, keep their room to the window's
    // left edge in a narrow window as in a 16:10 one.
    if (code == 2 && followsLabel) bp.x += kSideUnitsPerLabelUnit * sideSeatInset();
}

}  // namespace tableview

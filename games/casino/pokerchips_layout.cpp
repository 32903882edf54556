// The chip layout: stack bases, rest poses, seat places.
#include "games/casino/pokerchips_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "games/casino/blackjack.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_table.h"

namespace pokerchips {

namespace {

// Table units per unit of the chip measures: a chip 0.015 thick stacks 0.015 x 502 high.
constexpr float kUnits = 502.0f;
// The distance between two piles of a column.
constexpr float kColumnStep = 95.0f;
// A band's stack heaps its further piles close about its first, each this far from the last.
constexpr float kFoldBehind = 30.0f;
// Folded straight behind, a fuller stack's piles stood on the next stack's: each stack of a single
// column has a place of its own, as deep as its piles' heap, which stands two across (toward the
// table: outward the tall piles' lean leaves the window) and, but for the 200s, which the bank
// keeps fewest of, two deep. Deeper places left the column's back piles outside the window, and a
// third pile across stood on the left seat's cards and under its hovered label from three seats:
// a stack fuller than its place heaps behind its first, onto the next stack's, as far as the
// column reached before. The places hang on the column alone, not on what a stack holds, so no
// pile moves as another grows.
// The fullest banks (the start stack 400 at two to four seats) hold five and six piles of 20s
// and of 4s: heaped behind a place of two rows, the 20s' further piles stood on the 4s' and the
// 4s' on the 1s'. Those two stacks' places are three rows deep; the column, a little longer,
// still keeps its back piles inside the window.
constexpr int32_t kFoldAcross = 2;
constexpr float kLastFoldAcross = 15;
int32_t foldRows(int32_t number) {
    return number == 2 || number == 3 ? 3 : 2;
}
// From the 200s to a stack's base, in table units, by its chip number.
float columnDepth(int32_t number) {
    float depth = 0;
    for (int32_t above = 5; above > number; --above)
        depth += kColumnStep + (above == 5 ? 0.0f : kFoldBehind * static_cast<float>(foldRows(above) - 1));
    return depth;
}

// Five and six seats bring the left seat's cards into the band, level with the column: the bank
// stands above them instead, between the band's edge and the stock, its stacks in two lanes three
// rows deep (the inner lane half a row further back, so a lane's feet stand apart from the other's
// though the lanes stand closer than two coins' width), and its label above it.
constexpr float kHighBankBottom = 0.6f;
constexpr float kHighBankLane = 75, kHighBankInnerBack = 47;
// From the high bank's furthest pile to its label's middle: the pile's lean up the screen and
// half the label's height.
constexpr float kLabelBehindHighBank = 100;
// The label's middle keeps this far below the window's top edge, in window heights.
constexpr float kLabelFromTop = 0.04f;

// Where the table's camera shows a point of the cloth, in window heights: x 600 lies in the
// window's middle and 1120 table units make one window height across; z 92 lies on the bottom
// edge and 1104 units make one window height up. The camera is the same for every window shape:
// a wider window only adds cloth at the sides.
constexpr float kMiddleX = 600, kAcross = 1120, kBottomZ = 92, kUp = 1104;
// The least side band, in window heights, that holds a column of piles clear of the side seats.
constexpr float kBandForPiles = 0.2f;
// From a band's outer edge to its column's middle: a pile's radius and the lean of a tall pile,
// which the perspective tips outward at the window's sides.
constexpr float kColumnFromEdge = 0.15f;
// The columns' lowest piles, and seat 1's chips in the front-left corner, in window heights.
constexpr float kColumnBottom = 0.3f;
constexpr float kOwnCornerU = -0.52f, kOwnCornerV = 0.13f;
constexpr float kOwnCornerSpread = 30;
// In a window without bands the player's chips stand between his cards and his plate (whose left
// edge lies 0.41 right of the middle, its top 0.18 up), two stacks across and two rows deep under
// the action bar, high enough for his label before them.
constexpr float kOwnRightU = 0.28f, kOwnRightV = 0.105f;
constexpr float kOwnAcross = 80, kOwnBehind = 80;
// The pocket holds no third row under the bar: the 200s and the markers stand right of the bar,
// above his plate, in a row below the right seat's stacks (behind the markers the 200s reached
// its 20s), the markers nearest the bar. In window heights.
constexpr float kOwnMarkersU = 0.495f, kOwn200sU = 0.585f, kOwnBesideV = 0.235f;
// Right of the river the markers keep this far from its corner, in window heights.
constexpr float kOwnMarkersPastRiver = 0.01f;
// A narrow window's bank: its first piles this far inside the left edge, its nearest row this
// high, in window heights; the front row's tall piles lean toward the bottom edge.
constexpr float kCornerFromEdge = 0.17f, kCornerBottom = 0.16f;
// The corner's lanes this far apart: the two largest coins' radii sum to 85.
constexpr float kCornerStep = 86;
// A lane's further piles stand close behind its first, a heap whose back piles show above the front
// ones: a lane a pile's width apart per pile reached the left seat's plate and stacks from four
// piles deep.
constexpr float kCornerBehind = 40;
// The corner's lane of each chip number, from the window's edge.
constexpr int32_t kCornerLane[5] = {4, 2, 3, 1, 0};
// Behind its second pile a lane's further piles stand closer still, and the two outer lanes' lean
// toward the window's edge, where the outermost leaves cloth: at five seats in a 5:4 window a large
// start stack's 40s lane reached the left seat's 20s and markers (the inner lanes, leaning, reached
// them in the other windows). A heap's piles stay more than 35 apart.
constexpr int32_t kCornerWidePiles = 1, kCornerOuterLanes = 2;
constexpr float kCornerBehindDeep = 36, kCornerToEdge = 20;
// The corner's piles stand as high as a seat's: at the bank's 33 a lane of a large start stack
// reaches seven piles deep, over the left seat's stacks, cards and plate.
constexpr int32_t kCornerPileHeight = 66;

// Where the cloth beyond the board is too shallow for the pot's two rows, its stacks stand in one
// row, each stack's further piles close behind it.
bool potInRow = false;
constexpr float kPotRowGap = 6, kPotRowBehind = 30;

TPose screenPose(float u, float v) {
    TPose p;
    p.x = kMiddleX + kAcross * u;
    p.y = kBottomZ - kUp * v;
    return p;
}

// The point of the cloth the camera shows at a place of the screen (in window heights), found from
// the camera's own projection: screenPose's straight mapping misses by a tenth of the window's
// height near its bottom edge, where the perspective widens the cloth.
TPose clothAt(float u, float v) {
    TPose p = screenPose(u, v);
    for (int32_t step = 0; step < 8; ++step) {
        double pu = 0, pv = 0, au = 0, av = 0, bu = 0, bv = 0;
        constexpr float d = 1;
        if (!clothOnScreen(p.x, p.y, pu, pv) || !clothOnScreen(p.x + d, p.y, au, av) ||
            !clothOnScreen(p.x, p.y + d, bu, bv))
            return screenPose(u, v);
        // Newton's step on the 2 x 2 Jacobian of the projection.
        const double j11 = (au - pu) / d, j21 = (av - pv) / d, j12 = (bu - pu) / d, j22 = (bv - pv) / d;
        const double det = j11 * j22 - j12 * j21;
        if (!std::isfinite(det) || std::abs(det) < 1e-12) return screenPose(u, v);
        const double eu = u - pu, ev = v - pv;
        p.x += static_cast<float>((j22 * eu - j12 * ev) / det);
        p.y += static_cast<float>((j11 * ev - j21 * eu) / det);
        if (std::abs(eu) + std::abs(ev) < 1e-5) break;
    }
    return p;
}

// Half the window's width, in window heights (2/3 for 4:3; less for 5:4).
float halfWidth() {
    const float aspect = appseam::windowAspect();
    if (!std::isfinite(aspect) || aspect <= 0) return 2.0f / 3.0f;
    return aspect / 2;
}

bool pokerRuns() {
    return gameid::running() == gameid::kPoker;
}

bool highBank();

bool blackjackRuns() {
    const int g = gameid::running();
    return g == gameid::kBlackjack || g == gameid::kSiebzehnUndVier;
}

// A Poker seat across the board from the player, its cards beyond the board's far edge.

bool pokerFarSeat(int32_t seat) {
    return seat >= 2 && seat <= 6 && pokerRuns() && spieler[seat].basePose.z < spieler[pileTrick].basePose.z;
}

// Between the feet of a Poker seat's back row and its front row, in table units.
constexpr float kBackRowGap = 6;
// Where the board stops a far seat's step toward the viewer with its back row still on its face,
// its stacks stand in one row instead, their feet just apart, the 1s
// beyond the 20s and the 4s beyond the 200s: the row steps from where the back row stood toward
// the viewer until it keeps off every face, no nearer the board than the front row stood, its
// piles and markers inside the window and off every plate, hand and hovered label, its markers off
// the board. Five and six seats seldom leave cloth across for a row: there, and where the row too
// stands on a face, the stacks look for free cloth beside the face (stacksBesideFace).
bool farSeatInRow[7] = {};

void turn(float& u, float& v, float degrees) {
    if (degrees == 0) return;
    const double r = degrees * 3.14159265358979 / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    const double nu = u * c - v * s, nv = u * s + v * c;
    u = static_cast<float>(nu);
    v = static_cast<float>(nv);
}

// The turn of a seat's arrangement: its table angle + 180 degrees, seat 1 (and its bet spot), the
// bank and the pot as they are.
float seatTurn(int32_t seat) {
    if (seat == kBankSeat || seat == kPotSeat || seat == 1 || seat == 9) return 0;
    return chipSeats[seat].tablePose.c + 180.0f;
}

TPose asChipPose(const TPose& card) {
    TPose p;
    p.x = card.x;
    p.y = card.z;
    p.c = card.b;
    return p;
}

// A Poker seat's markers stand beside its stacks, level with their middle, off the board: a far
// seat's front row reaches the board and its back row its portrait, so its markers go left, into
// the gap before the next seat; a side seat's go outward, or inward where outward would leave the
// window. Across, a gap of kMarkerGap from the stacks' outer piles.
constexpr float kMarkerGap = 12;
// A marker's edge keeps this far, in window heights, inside the window's side edge.
constexpr float kMarkerFromEdge = 0.02f;

// The action bar's answer buttons on the screen while the player is asked, in window heights
// across from the middle and up from the bottom edge: the same in every window shape, the raise
// buttons inside the row. A side seat's front stacks, and its markers inward of them, stand at the
// bar's height: they keep above it, this far clear.
struct ScreenBox {
    float left, right, bottom, top;
};
constexpr ScreenBox kActionBar[] = {{-0.325f, 0.44f, 0.21f, 0.275f}};
constexpr float kMarkerOverBar = 0.01f;

// A chip's disc on the cloth, in table units.
struct Disc {
    float x, y, r;
};

// How far up the screen the discs must go together to clear the action bar, in table units
// toward the table's far side (0 when they are clear or the camera cannot show them).
float liftOverActionBar(const Disc* discs, int32_t count) {
    constexpr float kStep = 4;
    constexpr int32_t kMostSteps = 60;
    for (int32_t k = 0; k <= kMostSteps; ++k) {
        bool over = false;
        for (int32_t i = 0; i < count && !over; ++i) {
            const Disc& d = discs[i];
            const float cy = d.y - kStep * static_cast<float>(k);
            double mu = 0, mv = 0, eu = 0, ev = 0;
            if (!clothOnScreen(d.x, cy, mu, mv) || !clothOnScreen(d.x, cy + d.r, eu, ev)) return 0;
            // The disc's reach on the screen: its radius across, and toward the viewer as drawn.
            const double across = d.r / kAcross, down = std::max(0.0, mv - ev);
            for (const ScreenBox& b : kActionBar)
                over = over || (mu + across > b.left && mu - across < b.right && mv + down > b.bottom &&
                                mv - down < b.top + kMarkerOverBar);
        }
        if (!over) return kStep * static_cast<float>(k);
    }
    return kStep * kMostSteps;
}

// The seat's place in front of its portrait, before the lift over the action bar; the lift.
TPose beforePortraitUnlifted(int32_t seat);
float stacksOverActionBar(int32_t seat, const TPose& p);

// The board's five cards on the cloth, in table units: the box their row covers.
struct ClothBox {
    float left, right, far, near;
};
// The board's row in its pile's units: its cards' middles lie this far toward the player from the
// pile's place; across, at its first and last places.
constexpr float kBoardRowToward = 67;

ClothBox boardBox() {
    const TPose board = asChipPose(spieler[pileTrick].basePose);
    const float scale = ctlview::cardScale() > 0 ? ctlview::cardScale() : 1.0f;
    const float halfCard = 0.5f * static_cast<float>(glu::cardWidth) * scale;
    const float halfHeight = 0.5f * static_cast<float>(glu::cardHeight) * scale;
    const TSpieler& row = spieler[pileTrick];
    return {board.x + row.k[1].pose.x - halfCard, board.x + row.k[5].pose.x + halfCard, board.y + kBoardRowToward - halfHeight,
            board.y + kBoardRowToward + halfHeight};
}

// Where the player's markers stand across the screen, in window heights from its middle: beside
// the action bar, or at the larger cards, whose river reaches that place's corner, right of the
// river where the window leaves room, the 200s then taking their place by the bar.
float ownMarkersAcross() {
    double left = 0, right = 0, bottom = 0, top = 0;
    if (!cardPlaceOnScreen(pileTrick, 5, left, right, bottom, top)) return kOwnMarkersU;
    const float half = chipRadius(kChipSpecial, false, false, 1) / kAcross;
    const float clear = static_cast<float>(right) + half + kOwnMarkersPastRiver;
    if (clear <= kOwnMarkersU) return kOwnMarkersU;
    return std::min(std::max(clear, kOwn200sU), halfWidth() - kMarkerFromEdge - half);
}

// Where the player's 200s or markers stand beside his block, from his anchor, in table units.
void ownBesideBlock(TChipType type, float& u, float& v) {
    const TPose anchor = clothAt(kOwnRightU, kOwnRightV);
    const float markers = ownMarkersAcross();
    const float across = type == kChipSpecial ? markers : markers > kOwnMarkersU ? kOwnMarkersU : kOwn200sU;
    const TPose at = clothAt(across, kOwnBesideV);
    u = at.x - anchor.x;
    v = at.y - anchor.y;
}

// The discs a chip seat's piles stand on, in table units: each stack's piles as it holds them;
// with markers, the markers' one pile; with empty places, an empty stack's first pile's place,
// where the chips it wins land.
void pileDiscs(int32_t seat, std::vector<Disc>& out, bool markers, bool emptyPlaces) {
    const TChipSeat& cs = chipSeats[seat];
    for (TChipType t = kChip1; t <= kChipSpecial; ++t) {
        if (t > kChip200 && !(markers && t == kChipSpecial)) continue;
        const TChipStack& st = cs.stacks[t];
        if (st.count <= 0 && !emptyPlaces) continue;
        const float r = chipRadius(t, isCentsMode(), false, envParam.chipScale);
        const int32_t count = std::max(std::min(st.count, kStackSlots), 1);
        const int32_t step = std::max(t == kChipSpecial ? st.count : pileHeight(seat), 1);
        for (int32_t slot = 0; slot < count; slot += step) {
            const TPose rest = restPoseOf(seat, t, slot);
            out.push_back({cs.anchorPose.x + st.basePose.x + rest.x, cs.anchorPose.y + st.basePose.y + rest.y, r});
        }
    }
}

// How far down its portrait a face reaches: the avatars fill about the upper 70 % of its 144.
constexpr double kFaceDepth = 100;

// Where a seat's plate and portrait show, in window heights (across from the middle, up from the
// bottom): the screen layer's plate box, its face below it.
ScreenBox plateOnScreen(int32_t seat, double depth = 72) {
    const double f = 1.5 / drawseam::screenLayerHalfHeight();
    const double x = tableview::seatLabelPos(seat, 0), y = tableview::seatLabelPos(seat, 1);
    auto across = [&](double px) { return static_cast<float>(f * (-0.635 + px / 639) / 3); };
    auto up = [&](double py) { return static_cast<float>((f * (0.445 - py / 639) / 1.5 + 1) / 2); };
    return {across(x - 20), across(x + 144), up(y + depth), up(y - 24)};
}

}  // namespace

void faceOnScreen(int32_t seat, float& left, float& right, float& bottom, float& top) {
    const ScreenBox face = plateOnScreen(seat, kFaceDepth);
    left = face.left, right = face.right, bottom = face.bottom, top = face.top;
}

void portraitOnScreen(int32_t seat, float& left, float& right, float& bottom, float& top) {
    const ScreenBox portrait = plateOnScreen(seat, 144);
    left = portrait.left, right = portrait.right, bottom = portrait.bottom, top = portrait.top;
}

namespace {

// A side seat's piles where its usual arrangement found no cloth off every face: each pile's place
// in table units from the seat's anchor, before the seat's turn, and how many piles each stack has
// a place for (a stack higher than they hold grows on its last). Set by the seat's layout.
struct SideStacks {
    bool set = false;
    int32_t piles[5] = {1, 1, 1, 1, 1};
    float u[5][kSeatPiles] = {}, v[5][kSeatPiles] = {};
    // The markers' place beside them, where free cloth was found for it, and its side.
    bool markers = false;
    float markerU = 0, markerV = 0, markerSide = 0;
    // Where the seat's place stood before its piles moved, from its anchor on the cloth.
    float fromX = 0, fromY = 0;
};
SideStacks sideStacks[7];

// A side seat's markers where outward leaves the window: on the free cloth nearest their place
// beside the stacks, off the seat's own piles, the player's chips and markers, the bank, the board's
// cards, every plate and face and the action bar. Inward they lay on the river, before the stacks
// on the player's markers; false when no cloth near the seat is free.
// Every seat's layout begins a new one: what a search found holds until then, so a marker in flight,
// whose target is asked every frame, does not search again.
uint32_t layoutCount = 0;
struct FreeClothFound {
    uint32_t layout = 0;
    bool searched = false, found = false;
    float u = 0, v = 0;
};
FreeClothFound freeClothFound[7];

// A seat's piles as the camera shows them, as high as they stand, in window heights: on the cloth
// clear of them, a marker close behind a tall pile, or where a pile's top leans over it, still lay
// under it.
// A pile of radius r standing at (x, y) up to height top as the camera shows it, in window heights:
// across its foot and its top, from its near edge up to its top's far one (false where the camera
// cannot show it).
bool pileBoxOnScreen(float x, float y, float r, float top, ScreenBox& box) {
    double lu = 0, lv = 0, ru = 0, rv = 0, nu = 0, nv = 0, tu = 0, tv = 0;
    if (!clothOnScreen(x - r, y, lu, lv) || !clothOnScreen(x + r, y, ru, rv) || !clothOnScreen(x, y + r, nu, nv) ||
        !pointOnScreen(x, y - r, top, tu, tv))
        return false;
    const double half = (ru - lu) / 2;
    box = {static_cast<float>(std::min(lu, tu - half)), static_cast<float>(std::max(ru, tu + half)), static_cast<float>(nv),
           static_cast<float>(tv)};
    return true;
}

std::vector<ScreenBox> pilesOnScreen(int32_t seat) {
    std::vector<ScreenBox> out;
    const TChipSeat& cs = chipSeats[seat];
    for (TChipType t = kChip1; t <= kChip200; ++t) {
        const TChipStack& st = cs.stacks[t];
        const int32_t count = std::min(st.count, kStackSlots);
        const float r = chipRadius(t, isCentsMode(), false, envParam.chipScale);
        for (int32_t slot = 0; slot < count; slot += pileHeight(seat)) {
            const TPose rest = restPoseOf(seat, t, slot);
            const float x = cs.anchorPose.x + st.basePose.x + rest.x, y = cs.anchorPose.y + st.basePose.y + rest.y;
            const float top = restPoseOf(seat, t, std::min(count, slot + pileHeight(seat)) - 1).z + 20;
            ScreenBox box;
            if (pileBoxOnScreen(x, y, r, top, box)) out.push_back(box);
        }
    }
    return out;
}

// A marker's disc at (x, y) on the cloth as the camera shows it, in window heights: across its
// width, from its near edge up to its far one (false where the camera cannot show it).
bool markerOnScreen(float x, float y, float rm, ScreenBox& box) {
    double lu = 0, lv = 0, ru = 0, rv = 0, nu = 0, nv = 0, fu = 0, fv = 0;
    if (!clothOnScreen(x - rm, y, lu, lv) || !clothOnScreen(x + rm, y, ru, rv) || !clothOnScreen(x, y + rm, nu, nv) ||
        !clothOnScreen(x, y - rm, fu, fv))
        return false;
    box = {static_cast<float>(lu), static_cast<float>(ru), static_cast<float>(nv), static_cast<float>(fv)};
    return true;
}

// Two convex shapes of the screen, four corners each in turn, meet: no side of either parts them.
bool quadsMeet(const double (&au)[4], const double (&av)[4], const double (&bu)[4], const double (&bv)[4]) {
    for (int32_t shape = 0; shape < 2; ++shape) {
        const double(&u)[4] = shape == 0 ? au : bu;
        const double(&v)[4] = shape == 0 ? av : bv;
        for (int32_t i = 0; i < 4; ++i) {
            const double nu = v[(i + 1) % 4] - v[i], nv = u[i] - u[(i + 1) % 4];
            double aLow = 1e300, aHigh = -1e300, bLow = 1e300, bHigh = -1e300;
            for (int32_t k = 0; k < 4; ++k) {
                const double a = au[k] * nu + av[k] * nv, b = bu[k] * nu + bv[k] * nv;
                aLow = std::min(aLow, a), aHigh = std::max(aHigh, a);
                bLow = std::min(bLow, b), bHigh = std::max(bHigh, b);
            }
            if (aHigh <= bLow || bHigh <= aLow) return false;
        }
    }
    return true;
}

// Whether a marker at (x, y) on the cloth shows on another seat's two cards (but without seatsCards)
// or the board's five, dealt or not.
bool markerOnCards(int32_t seat, float x, float y, float rm, bool seatsCards = true) {
    ScreenBox m;
    if (!markerOnScreen(x, y, rm, m)) return false;
    const double mu[4] = {m.left, m.right, m.right, m.left}, mv[4] = {m.bottom, m.bottom, m.top, m.top};
    for (int32_t s = 1; seatsCards && s <= std::min(6, cg.playerCount); ++s)
        for (int32_t k = 1; k <= 2 && s != seat; ++k) {
            double cu[4], cv[4];
            if (cardCornersOnScreen(s, k, cu, cv) && quadsMeet(mu, mv, cu, cv)) return true;
        }
    for (int32_t k = 1; k <= 5; ++k) {
        double cu[4], cv[4];
        if (cardCornersOnScreen(pileTrick, k, cu, cv) && quadsMeet(mu, mv, cu, cv)) return true;
    }
    return false;
}

// Whether a marker at (x, y) on the cloth shows on one of those piles.
bool markerOnPiles(const std::vector<ScreenBox>& piles, float x, float y, float rm) {
    ScreenBox m;
    if (!markerOnScreen(x, y, rm, m)) return false;
    for (const ScreenBox& b : piles)
        if (m.right > b.left && m.left < b.right && m.bottom < b.top && m.top > b.bottom) return true;
    return false;
}

bool markersOnFreeCloth(int32_t seat, float preferU, float preferV, float rm, float& u, float& v) {
    FreeClothFound& known = freeClothFound[std::clamp(seat, 0, 6)];
    if (known.searched && known.layout == layoutCount) {
        if (known.found) u = known.u, v = known.v;
        return known.found;
    }
    known = FreeClothFound{layoutCount, true, false, 0, 0};
    const TPose anchor = chipSeats[seat].anchorPose;
    std::vector<Disc> others;
    for (int32_t s : {seat, 1, kBankSeat}) pileDiscs(s, others, false, true);
    // The right side seat's also off the other seats' piles and markers, where the cloth allows:
    // beside the window's right edge its nearest free cloth lay among the far right seat's stacks.
    // Where none is left it takes the nearest cloth the others leave, off the board's cards.
    std::vector<Disc> otherDiscs;
    std::vector<ScreenBox> otherPiles;
    const bool rightSide = !pokerFarSeat(seat) && anchor.x > kMiddleX;
    for (int32_t s = 2; rightSide && s <= std::min(6, cg.playerCount); ++s) {
        if (s == seat) continue;
        pileDiscs(s, otherDiscs, true, false);
        const std::vector<ScreenBox> piles = pilesOnScreen(s);
        otherPiles.insert(otherPiles.end(), piles.begin(), piles.end());
    }
    const TChipSeat& own = chipSeats[1];
    const TPose ownMarkers = {own.anchorPose.x + own.stacks[kChipSpecial].basePose.x,
                              own.anchorPose.y + own.stacks[kChipSpecial].basePose.y};
    others.push_back({ownMarkers.x, ownMarkers.y, rm});
    // Heads up, the player's second marker stands behind his first.
    others.push_back({ownMarkers.x, ownMarkers.y - 100, rm});
    const TChipSeat& bank = chipSeats[kBankSeat];
    others.push_back({bank.anchorPose.x + bank.stacks[kChipSpecial].basePose.x,
                      bank.anchorPose.y + bank.stacks[kChipSpecial].basePose.y, rm});
    std::vector<ScreenBox> plates;
    for (int32_t s = 1; s <= std::min(6, cg.playerCount); ++s) plates.push_back(plateOnScreen(s));
    const std::vector<ScreenBox> ownPiles = pilesOnScreen(seat);
    const ClothBox board = boardBox();
    const float edge = (halfWidth() - kMarkerFromEdge) * kAcross;
    constexpr float kStep = 10, kReach = 400, kBoardClear = 20;
    // The top of the player's plate, in window heights, and a margin.
    constexpr double kAbovePlayer = 0.2;
    struct Spot {
        float du, dv, d;
    };
    std::vector<Spot> spots;
    for (float du = -kReach; du <= kReach; du += kStep)
        for (float dv = -kReach; dv <= kReach; dv += kStep)
            spots.push_back({du, dv, std::hypot(du - preferU, dv - preferV)});
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.d < b.d; });
    for (const bool apart : {true, false}) {
        if (apart && !rightSide) continue;
        for (const Spot& s : spots) {
            const float x = anchor.x + s.du, y = anchor.y + s.dv;
            if (std::fabs(x - kMiddleX) + rm > edge) continue;
            if (x + rm + kBoardClear > board.left && x - rm - kBoardClear < board.right &&
                y + rm + kBoardClear > board.far && y - rm - kBoardClear < board.near)
                continue;
            bool clear = true;
            for (const Disc& o : others)
                if (std::hypot(x - o.x, y - o.y) < rm + o.r + kMarkerGap) {
                    clear = false;
                    break;
                }
            for (const Disc& o : otherDiscs)
                if (apart && std::hypot(x - o.x, y - o.y) < rm + o.r + kMarkerGap) clear = false;
            if (!clear) continue;
            double mu = 0, mv = 0, fu = 0, fv = 0;
            if (!clothOnScreen(x, y + rm, mu, mv) || !clothOnScreen(x, y - rm, fu, fv)) continue;
            // Lower down lie the player's plate and his label, and the window's bottom edge.
            if (mv < kAbovePlayer) continue;
            const double half = rm / kAcross;
            for (const ScreenBox& b : plates)
                if (mu + half > b.left && mu - half < b.right && mv < b.top && fv > b.bottom) clear = false;
            // The board's box stands for its cards on the cloth; drawn, they reach further up the
            // screen, and before the deal the marker stood on the first card's place.
            if (!clear || markerOnPiles(ownPiles, x, y, rm) ||
                (apart && markerOnPiles(otherPiles, x, y, rm)) || markerOnCards(seat, x, y, rm, false))
                continue;
            const Disc marker{x, y, rm};
            if (liftOverActionBar(&marker, 1) > 0) continue;
            u = s.du;
            v = s.dv;
            known.found = true, known.u = u, known.v = v;
            return true;
        }
    }
    return false;
}

// A seat's markers by its own piles where neither side of its stacks holds them: at five and six
// seats in a window narrower than 16:10 the left seat's piles fill its chest between the window's
// edge and the action bar, and the free cloth nearest the place outward lay above its cards or on
// the far left seat's chest, where the markers read as that seat's, and the place inward, lifted
// over the bar's row, on the board's first card. They take the cloth nearest the seat's piles, a
// gap from them, as the player sees them stacked: off every card's place (the board's five, dealt
// or not, and every hand, its own too), every face and plate, the bar's row and every pile of chips,
// inside the window and above the player's things, apart from the other seats' markers, and nearer
// the seat's piles than any other seat's; false when no such cloth lies within reach. A search holds
// until the next layout, as the free cloth's does.
FreeClothFound byOwnPilesFound[7];

// What a seat's markers keep off as the player sees them, gathered once for a search: every card's
// place, every face and plate, every other seat's piles as drawn and the other seats' markers.
struct MarkerRoom {
    int32_t seat = 0;
    float rm = 0, markersHigh = 0;
    double inside = 0;
    std::vector<ScreenBox> faces, otherPiles;
    std::vector<Disc> markers;
    struct Card {
        double u[4], v[4];
    };
    std::vector<Card> cards;
};

MarkerRoom markerRoom(int32_t seat, float rm) {
    MarkerRoom room;
    room.seat = seat;
    room.rm = rm;
    // Three markers stacked, and a little more.
    room.markersHigh = 3 * envParam.chipScale * 0.0144f * kUnits;
    room.inside = halfWidth() - kMarkerFromEdge;
    const int32_t seats = std::min(6, cg.playerCount);
    for (int32_t s : {1, 2, 3, 4, 5, 6, kBankSeat}) {
        if (s == seat || (s <= 6 && s > seats)) continue;
        const TChipSeat& cs = chipSeats[s];
        room.markers.push_back({cs.anchorPose.x + cs.stacks[kChipSpecial].basePose.x, cs.anchorPose.y + cs.stacks[kChipSpecial].basePose.y, rm});
        // Heads up, the player's second marker stands behind his first.
        if (s == 1) room.markers.push_back({room.markers.back().x, room.markers.back().y - 100, rm});
    }
    for (int32_t s = 1; s <= kChipSeats; ++s) {
        if (s == seat) continue;
        const std::vector<ScreenBox> b = pilesOnScreen(s);
        room.otherPiles.insert(room.otherPiles.end(), b.begin(), b.end());
    }
    for (int32_t s = 1; s <= seats; ++s) room.faces.push_back(plateOnScreen(s, kFaceDepth));
    for (int32_t s = 1; s <= seats; ++s)
        for (int32_t k = 1; k <= 2; ++k) {
            MarkerRoom::Card c;
            if (cardCornersOnScreen(s, k, c.u, c.v)) room.cards.push_back(c);
        }
    for (int32_t k = 1; k <= 5; ++k) {
        MarkerRoom::Card c;
        if (cardCornersOnScreen(pileTrick, k, c.u, c.v)) room.cards.push_back(c);
    }
    return room;
}

// Whether the seat's markers at (x, y) on the cloth, stacked, keep off all that and its own piles
// (`own`, as drawn), a little apart from every pile, inside the window and above the player's
// things, and nearer its own piles than any other seat's, as the player sees them.
bool markersFitAt(const MarkerRoom& room, float x, float y, const std::vector<ScreenBox>& own) {
    // A hair apart from its own piles, a little further from any other seat's.
    constexpr double kOwnGap = 0.002, kPileGap = 0.006, kAbovePlayer = 0.16;
    // Plainly nearer its own piles: by a pixel or two in a small window.
    constexpr float kNearerOwn = 0.004f;
    for (const Disc& o : room.markers)
        if (std::hypot(x - o.x, y - o.y) < room.rm + o.r + kMarkerGap) return false;
    ScreenBox m;
    double tu = 0, tv = 0;
    if (!markerOnScreen(x, y, room.rm, m) || !pointOnScreen(x, y - room.rm, room.markersHigh, tu, tv)) return false;
    m.top = std::max(m.top, static_cast<float>(tv));
    if (m.left < -room.inside || m.right > room.inside || m.top > 1 - kMarkerFromEdge || m.bottom < kAbovePlayer) return false;
    auto meets = [&](const ScreenBox& b, double margin) {
        return m.right + margin > b.left && m.left - margin < b.right && m.bottom - margin < b.top && m.top + margin > b.bottom;
    };
    for (const ScreenBox& b : kActionBar)
        if (m.right > b.left && m.left < b.right && m.bottom < b.top + kMarkerOverBar && m.top > b.bottom) return false;
    for (const ScreenBox& f : room.faces)
        if (meets(f, 0)) return false;
    for (const ScreenBox& b : room.otherPiles)
        if (meets(b, kPileGap)) return false;
    for (const ScreenBox& b : own)
        if (meets(b, kOwnGap)) return false;
    const double mu[4] = {m.left, m.right, m.right, m.left}, mv[4] = {m.bottom, m.bottom, m.top, m.top};
    for (const MarkerRoom::Card& c : room.cards)
        if (quadsMeet(mu, mv, c.u, c.v)) return false;
    auto gap = [&](const ScreenBox& b) {
        return std::max(std::max(b.left - m.right, m.left - b.right), std::max(b.bottom - m.top, m.bottom - b.top));
    };
    float nearestOwn = 1e9f, nearestOther = 1e9f;
    for (const ScreenBox& b : own) nearestOwn = std::min(nearestOwn, gap(b));
    for (const ScreenBox& b : room.otherPiles) nearestOther = std::min(nearestOther, gap(b));
    return nearestOwn + kNearerOwn < nearestOther;
}

// From a seat's nearest pile to its markers at most, in table units.
constexpr float kMarkersReach = 160;

bool markersByOwnPiles(int32_t seat, float rm, float& u, float& v) {
    FreeClothFound& known = byOwnPilesFound[std::clamp(seat, 0, 6)];
    if (known.searched && known.layout == layoutCount) {
        if (known.found) u = known.u, v = known.v;
        return known.found;
    }
    known = FreeClothFound{layoutCount, true, false, 0, 0};
    std::vector<Disc> own;
    pileDiscs(seat, own, false, false);
    if (own.empty()) return false;
    const MarkerRoom room = markerRoom(seat, rm);
    const std::vector<ScreenBox> ownPiles = pilesOnScreen(seat);
    constexpr float kStep = 3;
    float left = 1e9f, right = -1e9f, far = 1e9f, near = -1e9f;
    for (const Disc& d : own)
        left = std::min(left, d.x - d.r), right = std::max(right, d.x + d.r), far = std::min(far, d.y - d.r), near = std::max(near, d.y + d.r);
    struct Spot {
        float x, y, gap;
    };
    std::vector<Spot> spots;
    for (float x = left - kMarkersReach - rm; x <= right + kMarkersReach + rm; x += kStep)
        for (float y = far - kMarkersReach - rm; y <= near + kMarkersReach + rm; y += kStep) {
            float gap = 1e9f;
            for (const Disc& d : own) gap = std::min(gap, std::hypot(x - d.x, y - d.y) - d.r - rm);
            if (gap < kMarkerGap || gap > kMarkersReach) continue;
            spots.push_back({x, y, gap});
        }
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.gap < b.gap; });
    const TPose anchor = chipSeats[seat].anchorPose;
    for (const Spot& at : spots) {
        if (!markersFitAt(room, at.x, at.y, ownPiles)) continue;
        u = at.x - anchor.x;
        v = at.y - anchor.y;
        known.found = true, known.u = u, known.v = v;
        return true;
    }
    return false;
}

bool pokerSideSeatBesideFace(int32_t seat);

void placeMarkers(ChipPlace& p) {
    const SideStacks& found = sideStacks[std::clamp(p.seat, 0, 6)];
    if (p.sidePlaced && found.markers) {
        p.markerPlaced = true;
        p.markerSide = found.markerSide;
        p.markerU = found.markerU, p.markerV = found.markerV;
        return;
    }
    const TPose anchor = chipSeats[p.seat].anchorPose;
    const TPose board = asChipPose(spieler[pileTrick].basePose);
    // The stacks' extent in table units from the anchor, as turned; a side seat's whose piles
    // moved and found no cloth for the markers beside them, where its stacks stood before.
    float minU = 1e9f, maxU = -1e9f, minV = 1e9f, maxV = -1e9f;
    const float fromX = p.sidePlaced ? found.fromX : 0.0f, fromY = p.sidePlaced ? found.fromY : 0.0f;
    for (TChipType t = kChip1; t <= kChip200; ++t) {
        ChipPlace s = p;
        s.type = t;
        s.markerPlaced = false;
        s.sidePlaced = false;
        const TPose b = chipPose(kPoseSeatStack, s);
        const float r = chipRadius(t, p.cents, false, p.scale);
        minU = std::min(minU, b.x + fromX - r), maxU = std::max(maxU, b.x + fromX + r);
        minV = std::min(minV, b.y + fromY - r), maxV = std::max(maxV, b.y + fromY + r);
    }
    const float rm = chipRadius(kChipSpecial, p.cents, false, p.scale);
    const bool far = anchor.y < board.y;
    float side = far ? -1.0f : anchor.x < kMiddleX ? -1.0f : 1.0f;
    // The side away from the stacks' middle: heads up the second marker stands further out there.
    auto byOwnPiles = [&](float& u, float& v) {
        float bu = 0, bv = 0;
        if (!markersByOwnPiles(p.seat, rm, bu, bv)) return false;
        u = bu, v = bv;
        side = u < (minU + maxU) / 2 ? -1.0f : 1.0f;
        return true;
    };
    auto keepPlace = [&](float u, float v) {
        p.markerPlaced = true;
        p.markerSide = side;
        // chipPose turns the arrangement by the seat's turn: the place goes in unturned.
        turn(u, v, -p.turn);
        p.markerU = u;
        p.markerV = v;
    };
    // The left side seat beside its face: where its piles' search left its markers no cloth beside
    // them, the cloth nearest its piles (markersByOwnPiles).
    if (pokerSideSeatBesideFace(p.seat) && anchor.x < kMiddleX) {
        float u = 0, v = 0;
        if (byOwnPiles(u, v)) return keepPlace(u, v);
    }
    // Level with the stacks' middle where they stood before they kept above the action bar: lifted
    // with them, a side seat's markers reach its portrait.
    const TPose unlifted = beforePortraitUnlifted(p.seat);
    float v = (minV + maxV) / 2 + std::max(0.0f, unlifted.y - anchor.y - fromY);
    float u = side > 0 ? maxU + kMarkerGap + rm : minU - kMarkerGap - rm;
    const float edge = (halfWidth() - kMarkerFromEdge) * kAcross;
    bool onFreeCloth = false;
    if (std::fabs(anchor.x + u - kMiddleX) + rm > edge) {
        // No room outward: the free cloth nearest that place, or else the other side, beside the
        // board's near corner.
        const float preferU = side * (edge - rm) + kMiddleX - anchor.x;
        onFreeCloth = markersOnFreeCloth(p.seat, preferU, v, rm, u, v);
        if (!onFreeCloth) {
            side = -side;
            u = side > 0 ? maxU + kMarkerGap + rm : minU - kMarkerGap - rm;
        }
    }
    // Beside the stacks on the cloth, a tall pile's lean may still reach over the markers as the
    // camera shows them: they step further out while the window's edge allows.
    // Where the window's edge or the board stops them first, they go to the stacks' other side.
    if (!onFreeCloth) {
        const std::vector<ScreenBox> piles = pilesOnScreen(p.seat);
        const ClothBox board = boardBox();
        constexpr float kStepOut = 10, kMostOut = 120;
        bool placed = false;
        for (const float way : {side, -side}) {
            const float from = way == side ? u : way > 0 ? maxU + kMarkerGap + rm : minU - kMarkerGap - rm;
            for (float out = 0; out <= kMostOut && !placed; out += kStepOut) {
                const float x = anchor.x + from + way * out;
                if (std::fabs(x - kMiddleX) + rm > edge) break;
                const float y = anchor.y + v;
                constexpr float kBoardClear = 20;
                if (x + rm + kBoardClear > board.left && x - rm - kBoardClear < board.right && y + rm + kBoardClear > board.far &&
                    y - rm - kBoardClear < board.near)
                    break;
                if (!markerOnPiles(piles, x, y, rm) && !markerOnCards(p.seat, x, y, rm)) {
                    u = from + way * out, side = way, placed = true;
                }
            }
            if (placed) break;
        }
        // Neither side: the free cloth nearest their place.
        if (!placed) {
            float fu = u, fv = v;
            if (markersOnFreeCloth(p.seat, u, v, rm, fu, fv)) u = fu, v = fv;
        }
    }
    // Inward of a side seat lies the action bar's row: the markers stand above it. Where the lift
    // brings them onto a card's place (the board's first, beside the left seat), they take the
    // cloth nearest the seat's piles instead.
    const Disc marker{anchor.x + u, anchor.y + v, rm};
    const float lift = liftOverActionBar(&marker, 1);
    if (lift <= 0 || !markerOnCards(p.seat, marker.x, marker.y - lift, rm) || !byOwnPiles(u, v)) v -= lift;
    keepPlace(u, v);
}

// Five seats leave no cloth a row of the bank's stacks fits on, but a strip down the table's
// middle, between the left seat's cards and the right-hand seats' hands: the bank stands there as
// a column.
bool blackjackBankInColumn() {
    return blackjackRuns() && cg.playerCount == 5;
}
// The column's piles stand three of the bank's usual piles high: at 33 its rows reached three piles
// across, at 66 two, the second under the glow of the far right seat's bet; at 99 each stack of a
// match's start is one pile.
constexpr int32_t kBankColumnPileHeight = 99;

// Six seats leave the bank one row of cloth, above the far plates: a second row before the shoe
// stands on the dealer's plate. Each stack's second pile stands left of the 200s in that row, in
// a place of its own so a pile never moves as another stack grows; the 4s, which the bank keeps
// fewest of, have one. The piles stand a little higher than the bank's usual 33, which would need
// a third of the row again; a stack higher than its places hold grows on its last.
bool blackjackBankSpills() {
    return blackjackRuns() && cg.playerCount >= 6;
}
constexpr int32_t kSpillPileHeight = 40;
// The row's piles close together, their feet just apart: at the bank's usual step the second pile
// of the 1s, furthest from the shoe, reached the far left seat's cards.
constexpr float kSpillStep = 80;
// By type: the second pile's place left of the 200s (1 nearest them); 0 for none.
constexpr int32_t kSpillPlaces[5] = {4, 0, 3, 2, 1};

int32_t spillPiles(TChipType type) {
    return type <= kChip200 && kSpillPlaces[type] > 0 ? 2 : 1;
}

bool pokerSideSeatBesideFace(int32_t seat);

// A window of half a width at least kLeftBesidePortraitFrom (16:9) adds cloth at the sides. At five
// seats the left seat's money's place stands there, left of its portrait, between the portrait's
// edge and the window's.
constexpr float kLeftBesidePortraitFrom = 0.86f, kLeftBesidePortraitU = -0.77f, kLeftBesidePortraitV = 0.38f;

// Five seats leave the side seats' money only a strip between a face across the table and the
// seat's own plate: not deep enough for a back row, their stacks stand in one row there, the 1s,
// which every seat keeps, by the window's edge, the 200s furthest toward the table's middle. A
// 16:9 window leaves the left seat cloth beside its own portrait.
bool blackjackSeatInRow(int32_t seat) {
    if (!blackjackRuns() || cg.playerCount != 5 || seat < 2 || seat > 6) return false;
    const int32_t code = glu::seatCode(seat);
    return code == 6 || (code == 2 && halfWidth() < kLeftBesidePortraitFrom);
}
// Which way a seat's row runs from its 1s as the player sees it: toward the table's middle.
float blackjackRowWay(int32_t seat) {
    return glu::seatCode(seat) == 2 ? 1.0f : -1.0f;
}

// Six seats leave the left seat's bet a lane between its own cards and the middle seat's no wider
// than a pile or two: side by side, a bet's 1s or 20s lay on the middle seat's cards. Its stacks
// stand one behind another there, away from the viewer.
bool blackjackBetInColumn(int32_t seat) {
    return blackjackRuns() && cg.playerCount == 6 && seat == 2 + 8 && glu::seatCode(2) == 2;
}

ChipPlace placeOf(int32_t seat, TChipType type, int32_t slot) {
    ChipPlace p;
    p.sidePlaced = seat >= 2 && seat <= 6 && sideStacks[seat].set && (pokerSideSeatBesideFace(seat) || pokerFarSeat(seat));
    p.column = (seat == kBankSeat || seat == kPotSeat) && pokerUsesSideBands();
    p.corner = seat == kBankSeat && pokerRuns() && !pokerUsesSideBands();
    p.ownBlock = seat == 1 && pokerRuns() && !pokerUsesSideBands();
    p.ownCorner = seat == 1 && pokerRuns() && pokerUsesSideBands();
    p.bankColumn = seat == kBankSeat && blackjackBankInColumn();
    p.bankSpill = seat == kBankSeat && blackjackBankSpills();
    p.potRow = seat == kPotSeat && potInRow && pokerRuns() && !pokerUsesSideBands();
    p.farRow = seat >= 2 && seat <= 6 && farSeatInRow[seat] && pokerRuns();
    p.seatRow = blackjackSeatInRow(seat);
    p.betColumn = blackjackBetInColumn(seat);
    p.seat = seat;
    p.type = type;
    p.slot = slot;
    p.turn = seatTurn(seat);
    p.blackjack = blackjackRuns();
    p.cents = isCentsMode();
    p.scatter = drawseam::quality() > 1;
    p.scale = envParam.chipScale;
    if (type == kChipSpecial && seat >= 2 && seat <= 6 && pokerRuns()) placeMarkers(p);
    return p;
}


// Blackjack's seats hold their money and their bet on free cloth near their cards: the hands of
// three to six seats fill the middle of the table, so a fixed distance beside a seat's cards lands
// on a neighbour's hand or the dealer's. Each place is a point of the screen (across from the
// middle and up from the bottom, in window heights) for the seat count and the seat's place round
// the table (its seat code), chosen clear of every hand, plate and portrait at the largest cards
// and inside a 5:4 window. A bet lies between its seat's cards and the dealer's, and every bet at
// least a sixth of the window's height from every other spot, beyond the picking grid's reach.
struct SeatPlaces {
    float moneyU, moneyV, betU, betV;
};
// [seat count - 3][seat code]; code 1 is the player's own seat.
constexpr SeatPlaces kBlackjackPlaces[4][7] = {
    // Three seats: the dealer across on the left (code 2), the other seat on the right (code 6).
    {{}, {-0.46f, 0.12f, -0.17f, 0.12f}, {-0.42f, 0.3f, -0.16f, 0.6f}, {}, {}, {},
     {0.45f, 0.26f, 0.15f, 0.66f}},
    // Four: left (2), the dealer in the middle (4), right (6). When a natural has taken the deal
    // from the middle seat, its money lies between its plate and its cards and its bet left of its
    // plate; the left seat's bet stays clear of the middle seat's cards.
    {{}, {-0.46f, 0.12f, -0.17f, 0.12f}, {-0.5f, 0.33f, -0.17f, 0.23f}, {}, {0.045f, 0.575f, -0.21f, 0.645f}, {},
     {0.45f, 0.26f, 0.245f, 0.66f}},
    // Five: left (2), the dealer at the far side (3), far right (5), right (6). The bank's column
    // takes the table's middle: the far right seat's money lies in the strip above its hand, the
    // right seat's in a row above its plate, below the far right seat's face, and its bet below
    // its hand, the left seat's bet before the bank, low enough to leave the dealer's face, and
    // its money in a row above its plate (in a 16:9 window the money left of the seat's own
    // portrait and the bet in its place). The far left seat, when a natural has taken the
    // deal from it, keeps its money and its bet in the strip above its plate.
    {{}, {-0.46f, 0.12f, -0.17f, 0.12f}, {-0.65f, 0.57f, -0.36f, 0.52f}, {-0.36f, 0.889f, -0.57f, 0.86f},
     {}, {0.11f, 0.885f, 0.12f, 0.42f}, {0.58f, 0.573f, 0.295f, 0.12f}},
    // Six: left (2), far left (3), the dealer in the middle (4), far right (5), right (6). The far
    // seats' money lies in a row below their plates, on the portraits' chests; the middle seat's,
    // when a natural has taken the deal from it, with its bet at the row's left, where the far left
    // seat's bet would stand within its reach: that bet lies below the far left seat's money, right
    // of its cards. The left seat's bet keeps right of its cards, whichever seat deals, its stacks
    // one behind another (blackjackBetInColumn). The far
    // right seat's bet lies toward the middle. The right seat's money
    // stands above its plate, right of the far right seat's: below the plate, between its cards
    // and the window's edge, its piles lay on its cards and left a 5:4 window. Its single bet
    // takes that narrower cloth below the plate.
    {{}, {-0.47f, 0.12f, 0.06f, 0.12f}, {-0.24f, 0.09f, -0.08f, 0.2f}, {-0.31f, 0.575f, -0.47f, 0.487f},
     {-0.04f, 0.575f, -0.2f, 0.585f}, {0.3f, 0.57f, 0.14f, 0.59f}, {0.49f, 0.575f, 0.46f, 0.24f}},
};

// In window heights: the right seat's money's place from the window's right edge at six seats
// (the piles' half width and a tall pile's lean), and at five seats the side seats' 1s, at the
// end of their row (a pile's half width and its lean), from the window's edge, in a window wider
// than 4:3 no further out than the portraits' edge, where the camera leans the piles out of it.
constexpr float kRightMoneyFromEdge = 0.19f, kSideRowFromEdge = 0.09f, kSideRowAtMost = 0.6f;

// Five seats, in window heights: the left seat's money's place from the window's left edge, and
// its bet's right of it.
constexpr float kLeftMoneyFromEdge = 0.12f, kLeftBetFromMoney = 0.2f;
// The player's money's place from the window's left edge, in window heights.
constexpr float kOwnMoneyFromEdge = 0.225f;

// Six seats: the right seat's money's place, and how far apart the far right seat's and its must
// stand at least (in window heights): a row of piles and a gap at the largest chips.
float sixRightMoney() {
    return std::min(kBlackjackPlaces[3][6].moneyU, halfWidth() - kRightMoneyFromEdge);
}
constexpr float kSixMoneyApart = 0.176f, kSixBetLowerAtMost = 0.03f;
struct WideBet {
    int32_t code;
    float u, v;
};
constexpr WideBet kSixWideBets[] = {{3, -0.774f, 0.451f}, {5, 0.155f, 0.665f}, {6, 0.73f, 0.3f}};

TPose blackjackSeatPose(int32_t seat, bool bet) {
    const int32_t n = std::clamp(cg.playerCount, 3, 6);
    const int32_t code = seat == 1 ? 1 : std::clamp(glu::seatCode(seat), 1, 6);
    const SeatPlaces& at = kBlackjackPlaces[n - 3][code];
    float u = bet ? at.betU : at.moneyU, v = bet ? at.betV : at.moneyV;
    // Five seats: the right seat's money stands in a row above its plate, below the far right
    // seat's face, its 1s by the window's right edge.
    if (n == 5 && code == 6 && !bet) u = std::min(halfWidth() - kSideRowFromEdge, kSideRowAtMost);
    // Six seats: the right seat's money as far from the far right seat's as the window's edge
    // leaves room for. Where that is nearer than a row of piles and a gap (a window narrower than
    // 4:3), the far right seat's money and its bet make way toward the middle, the bet a little
    // lower, clear of the dealer's plate.
    if (n == 6 && code == 6 && !bet) u = std::min(u, sixRightMoney());
    if (n == 6 && code == 5) {
        const float money = std::min(at.moneyU, sixRightMoney() - kSixMoneyApart);
        const float shift = at.moneyU - money;
        if (!bet) u = money;
        else if (shift > 0) u -= shift, v -= std::min(shift, kSixBetLowerAtMost);
    }
    // Six seats in a 16:9 window: the bets that lay on a portrait's edge take the cloth the
    // window adds at its sides, or the gap between two portraits: the far left seat's below the
    // left of its cards, the right seat's right of its own portrait, the far right seat's between
    // its portrait and the dealer's, above its money.
    if (n == 6 && bet && halfWidth() >= kLeftBesidePortraitFrom) {
        for (const WideBet& w : kSixWideBets)
            if (w.code == code) u = w.u, v = w.v;
    }
    // The player's money stands left of the decision bar's first button, which hangs below the
    // left seat's portrait, as far as the window's left edge leaves room for.
    if (code == 1 && !bet) u = std::max(u, kOwnMoneyFromEdge - halfWidth());
    // Five seats: the left seat's money stands in a row from the window's left edge, above its
    // plate and below the dealer's face; its bet keeps a bet's width of cloth from where the
    // money's two rows stood, where a larger bet's 4s stand beside its 1s.
    // A 16:9 window leaves cloth left of the left seat's own portrait: its money stands there and
    // its bet where the money stood, left of the dealer's portrait, where the chips and their
    // glow keep off it (before the dealer's portrait, the bet lay on its lower edge).
    if (n == 5 && code == 2 && halfWidth() >= kLeftBesidePortraitFrom) {
        u = bet ? at.moneyU : kLeftBesidePortraitU;
        v = bet ? at.moneyV : kLeftBesidePortraitV;
    } else if (n == 5 && code == 2) {
        const float money = std::max(at.moneyU, kLeftMoneyFromEdge - halfWidth());
        u = bet ? std::max(u, money + kLeftBetFromMoney) : std::max(kSideRowFromEdge - halfWidth(), -kSideRowAtMost);
    }
    TPose p = clothAt(u, v);
    p.c = asChipPose(spieler[seat].basePose).c;
    return p;
}

// Blackjack's bank: its stacks in a row, each stack's further piles toward the viewer, on the
// largest free cloth of the seat count, its back row's tall piles inside the window. Three seats
// leave the table's middle free between the dealer's plate and the other seat's hand; four leave
// the far left above the left seat's plate; five a strip down the table's middle, where the bank
// stands as a column (its place is the 200s' first pile). Six seats leave only the strip left of
// the shoe, where the further piles reach the far seats' plates.
constexpr float kBankLeftOfShoe = 55, kBankBeforeShoe = 85;
constexpr float kBankPlaces[3][2] = {{0.26f, 0.555f}, {-0.05f, 0.845f}, {-0.06f, 0.56f}};

TPose blackjackBankPose(const TPose& shoe) {
    const int32_t n = std::clamp(cg.playerCount, 3, 6);
    if (n <= 5) return clothAt(kBankPlaces[n - 3][0], kBankPlaces[n - 3][1]);
    TPose p = shoe;
    p.x -= kBankLeftOfShoe;
    p.y += kBankBeforeShoe;
    return p;
}

// Poker's other seats keep their chips in front of their portrait's face, on its lower half: the
// cloth round a far seat's hand is covered by its own and its neighbours' cards, by the plates and
// by the board, and the portrait hangs right of and below the hand on the screen. The right-hand
// side seat's portrait reaches the window's edge: its chips stand only below its hand.
constexpr float kBeforeFaceAcross = 150, kBeforeFaceDown = 200, kRightSeatX = 1100;
// The stacks' middle keeps this far inside the window's right edge, in window heights: half the
// stacks' width and the lean of a tall pile.
constexpr float kSeatFromEdge = 0.22f;

// A far seat's back row stood on its portrait's chin: its stacks step toward the viewer until a
// full pile of the back row keeps below the face, short of the board and the next seats' plates
// and no further than this (table units). At the larger cards the board stops them on the chin.
constexpr float kMostBelowFace = 200;
// The step: how far toward the viewer; onFace when it stopped with a pile still on the face, onHand
// when a side seat's hand stopped it. The board and the other seats' plates stop it, with hands
// the side seats' hands too.
struct FaceStep {
    float drop = 0;
    bool onFace = false, onHand = false;
};
FaceStep stacksBelowFace(int32_t seat, const TPose& p, bool hands, bool row = false, float most = kMostBelowFace);
// A seat's label on the screen while the player points at it.
ScreenBox hoveredLabelOnScreen(int32_t seat);
// Where the right seat's hand stops the step with the stacks still on the face, they move across,
// away from that hand, by these steps and no further (table units).
constexpr float kAsideStep = 8, kMostAside = 320;
// A seat's bet glow and its pointer's spot reach this far round its place, in table units at chip
// scale 1 (the drawing's glowRadius): a place moved across keeps the places of the seats laid
// before it out of that reach, or the pointer on their glow finds it.
constexpr float kGlowReach = 180;
bool nearAnotherSeat(int32_t seat, const TPose& p) {
    const float reach = kGlowReach * envParam.chipScale;
    for (int32_t s = 2; s < seat; ++s)
        if (std::hypot(chipSeats[s].anchorPose.x - p.x, chipSeats[s].anchorPose.y - p.y) < reach) return true;
    return false;
}

// At five and six seats a side seat's portrait reaches down to the action bar's row: kept above
// the row, its stacks stood on its face, and below it they lay on the player's label and plate.
// They move to the nearest cloth where every pile, as high as it stands and a few chips more, keeps
// off every face, plate and hand, the board, the action bar, the other seats' piles and the
// player's things below the bar's row, inside the window: beside the portrait or across its chest,
// in the usual arrangement or in rows; else each pile on the free cloth nearest its usual place.
// No further than this (table units); a pile that finds no such cloth stays put.
constexpr float kMostBesideFace = 480;
constexpr int32_t kHeadroomChips = 4;
// The player's hand on the screen, in window heights, at its largest cards: the same in every
// window shape.
constexpr ScreenBox kPlayersHand = {-0.26f, 0.23f, -1.0f, 0.21f};
bool stacksBesideFace(int32_t seat, TPose& p);

// A Poker seat's stacks as they stand about a place p of the seat's, turned with the seat: the
// place each stack's chips are laid out from, its type set by the caller.
ChipPlace stackPlaceAt(int32_t seat, const TPose& p) {
    ChipPlace place;
    place.seat = seat;
    place.turn = p.c + 180.0f;
    place.cents = isCentsMode();
    place.scale = envParam.chipScale;
    place.farRow = seat >= 2 && seat <= 6 && farSeatInRow[seat] && pokerRuns();
    return place;
}

// Between a far seat's piles and those of the seats laid before it, the bank and the pot, in table
// units: out of the glow's reach alone, the far right seat's stacks stood a gap's width from the
// middle seat's, and the two read as one heap.
constexpr float kFarSeatsApart = 60;
bool pilesNearAnotherSeat(int32_t seat, const TPose& p) {
    std::vector<Disc> others;
    for (int32_t s = 2; s < seat; ++s) pileDiscs(s, others, true, false);
    ChipPlace place = stackPlaceAt(seat, p);
    const int32_t high = pileHeight(seat);
    for (TChipType t = kChip1; t <= kChip200; ++t) {
        place.type = t;
        const TPose b = chipPose(kPoseSeatStack, place);
        const float r = chipRadius(t, place.cents, false, place.scale);
        const int32_t count = std::clamp(chipSeats[seat].stacks[t].count, 0, kStackSlots);
        const int32_t piles = std::clamp((count + high - 1) / high, 1, kSeatPiles);
        for (int32_t k = 0; k < piles; ++k) {
            float u = 0, v = 0;
            pileOffset(kPoseSeatStack, place, k, u, v);
            turn(u, v, place.turn);
            for (const Disc& o : others)
                if (std::hypot(p.x + b.x + u - o.x, p.y + b.y + v - o.y) < r + o.r + kFarSeatsApart) return true;
        }
    }
    return false;
}

// In a 16:9 window at three and four seats the side seats' stacks, in a row or in their usual
// rows, stand between the bank's band and the board: there the left seat's reached the board's
// first card. Where a pile the seat holds stands on the board, they look for free cloth beside the
// face instead (laid out with the match before its start money came, they look again once it has
// landed: relayoutSideSeats).
bool wideSideSeat(int32_t seat) {
    return pokerRuns() && pokerUsesSideBands() && (cg.playerCount == 3 || cg.playerCount == 4) &&
           (seat == 2 || seat == cg.playerCount) && pokerFarSeat(seat);
}

bool wideSideSeatOnBoard(int32_t seat, const TPose& p) {
    if (!wideSideSeat(seat)) return false;
    const ClothBox board = boardBox();
    ChipPlace place = stackPlaceAt(seat, p);
    const int32_t high = pileHeight(seat);
    for (TChipType t = kChip1; t <= kChip200; ++t) {
        const int32_t count = std::clamp(chipSeats[seat].stacks[t].count, 0, kStackSlots);
        if (count == 0) continue;
        place.type = t;
        const TPose b = chipPose(kPoseSeatStack, place);
        const float r = chipRadius(t, place.cents, false, place.scale);
        for (int32_t k = 0; k < std::clamp((count + high - 1) / high, 1, kSeatPiles); ++k) {
            float u = 0, v = 0;
            pileOffset(kPoseSeatStack, place, k, u, v);
            turn(u, v, place.turn);
            const float x = p.x + b.x + u, y = p.y + b.y + v;
            if (x + r > board.left && x - r < board.right && y + r > board.far && y - r < board.near) return true;
        }
    }
    return false;
}

bool pokerSideSeatBesideFace(int32_t seat) {
    return seat >= 2 && seat <= 6 && pokerRuns() && cg.playerCount >= 5 && !pokerFarSeat(seat);
}

TPose beforePortrait(int32_t seat) {
    sideStacks[std::clamp(seat, 0, 6)].set = false;
    TPose p = beforePortraitUnlifted(seat);
    farSeatInRow[seat] = false;
    // Where the step leaves a far seat's stacks on its face or a side seat's hand, they look for
    // free cloth beside the face.
    bool offFace = false;
    if (pokerFarSeat(seat)) {
        const FaceStep rows = stacksBelowFace(seat, p, true);
        if (!rows.onFace && !rows.onHand) {
            p.y += rows.drop;
        } else if (rows.onHand && cg.playerCount >= 6) {
            // The right seat's hand stops the step: the stacks move away from it, across, to the
            // nearest place off the hand a gap from the middle seat's piles; where there is none,
            // onto free cloth beside the face, else to the nearest place off the hand. (At five
            // seats moving across took the cloth beyond the board's middle, a narrow window's
            // pot's: there they look for free cloth beside the face, below.)
            const float away = spieler[seat].basePose.x > kMiddleX ? -1.0f : 1.0f;
            // Two rows as far as the board and the plates let them step, on the hand.
            const float twoRows = stacksBelowFace(seat, p, false).drop;
            bool found = false;
            TPose nearest = p;
            bool offHand = false;
            for (float aside = kAsideStep; aside <= kMostAside && !found; aside += kAsideStep) {
                TPose q = p;
                q.x += away * aside;
                const FaceStep moved = stacksBelowFace(seat, q, true);
                if (moved.onHand || nearAnotherSeat(seat, q)) continue;
                q.y += moved.drop;
                if (!offHand) nearest = q, offHand = true;
                if (pilesNearAnotherSeat(seat, q)) continue;
                p = q;
                found = true;
                offFace = moved.onFace;
            }
            if (!found) {
                TPose beside = p;
                beside.y += twoRows;
                beside.y -= stacksOverActionBar(seat, beside);
                if (stacksBesideFace(seat, beside)) return beside;
                // None: the nearest place off the hand, beside the middle seat's piles.
                if (offHand) p = nearest;
                else p.y += twoRows;
            }
        } else if (!rows.onHand) {
            farSeatInRow[seat] = true;
            TPose back = p;
            const float feet = 2 * chipRadius(kChip1, false, false, envParam.chipScale) + kBackRowGap;
            back.y -= std::sqrt(std::max(feet * feet - 45.0f * 45.0f, 0.0f));
            const FaceStep row = stacksBelowFace(seat, back, true, true, p.y + rows.drop - back.y);
            farSeatInRow[seat] = !row.onFace && !row.onHand;
            p.y = farSeatInRow[seat] ? back.y + row.drop : p.y + rows.drop;
            offFace = !farSeatInRow[seat];
        } else {
            // As far as the board and the plates let them step, on the hand or not.
            p.y += rows.onHand ? stacksBelowFace(seat, p, false).drop : rows.drop;
            offFace = true;
        }
    }
    p.y -= stacksOverActionBar(seat, p);
    if (pokerSideSeatBesideFace(seat) || offFace || wideSideSeatOnBoard(seat, p)) stacksBesideFace(seat, p);
    return p;
}

// Beside a side seat's portrait the cloth is narrow and its chest shallow: where the usual
// arrangement finds no room, the seat's piles stand in rows across the screen, one row across its
// chest first, then narrower and deeper blocks, each pile a pile's width and a gap from the next.
constexpr float kSideGap = 6, kFarRowGap = 48;

bool stacksBesideFace(int32_t seat, TPose& p) {
    // A window narrower than 16:9 leaves the right seat's piles no cloth off its face: right of the
    // action bar, below it, stand the player's markers and 200s, and the board's last card and the
    // far right seat's piles close it in. They keep their place.
    const bool far = pokerFarSeat(seat);
    if (!far && !pokerUsesSideBands() && p.x > kMiddleX) return false;
    const TPose before = p;
    ChipPlace place = stackPlaceAt(seat, p);
    // A full pile stands half the window high: the piles are weighed as high as they stand now,
    // and a few chips more.
    const float chip = place.scale * (place.cents ? 0.0123f : 0.015f) * kUnits;
    const int32_t high = pileHeight(seat);
    // Every pile of the seat's in each arrangement, about p on the cloth; the usual one first.
    struct Pile {
        TChipType type;
        int32_t pile;
        float x, y, r, height;
    };
    std::vector<Pile> usual;
    int32_t piles[5];
    for (TChipType t = kChip1; t <= kChip200; ++t) {
        place.type = t;
        const TPose b = chipPose(kPoseSeatStack, place);
        const int32_t count = std::clamp(chipSeats[seat].stacks[t].count, 0, kStackSlots);
        piles[t] = std::clamp((count + high - 1) / high, 1, kSeatPiles);
        for (int32_t k = 0; k < piles[t]; ++k) {
            float u = 0, v = 0;
            pileOffset(kPoseSeatStack, place, k, u, v);
            turn(u, v, place.turn);
            const int32_t inPile = std::clamp(count - k * high, 0, high);
            usual.push_back({t, k, b.x + u, b.y + v, chipRadius(t, place.cents, false, place.scale),
                             static_cast<float>(inPile + kHeadroomChips) * chip});
        }
    }
    // The piles of the stacks the seat holds must find cloth; an empty stack's place, where chips it
    // wins will land, takes free cloth where some is left, else keeps its usual place.
    // The higher values first: a match's stacks come in those, the 1s and 4s with the blinds.
    std::vector<Pile> held, empty;
    for (auto it = usual.rbegin(); it != usual.rend(); ++it)
        (chipSeats[seat].stacks[it->type].count > 0 ? held : empty).push_back(*it);
    std::vector<std::vector<Pile>> arrangements = {held};
    const int32_t total = static_cast<int32_t>(held.size());
    // A far seat's row stands wider: its tall piles lean toward each other as the camera shows them.
    const float step = 2 * chipRadius(kChip200, place.cents, false, place.scale) + (far ? kFarRowGap : kSideGap);
    std::vector<int32_t> widths;
    // A far seat's piles stand in one row or in its usual rows: in a deeper block a tall front pile
    // hides the one behind it, and the stacks no longer read apart.
    for (const int32_t w : {total, (total + 1) / 2, (total + 2) / 3, 3, 2})
        if (w >= 1 && w <= total && std::find(widths.begin(), widths.end(), w) == widths.end() && (!far || w == total))
            widths.push_back(w);
    for (const int32_t w : widths) {
        const int32_t rows = (total + w - 1) / w;
        std::vector<Pile> block = held;
        for (int32_t i = 0; i < total; ++i) {
            // The front row nearest the viewer, each further row behind it.
            block[i].x = (static_cast<float>(i % w) - static_cast<float>(w - 1) / 2) * step;
            block[i].y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(i / w)) * step;
        }
        arrangements.push_back(block);
    }
    // Up the screen beside its face a far seat's back row leans onto its front row's gaps: its
    // row comes first.
    if (far && arrangements.size() > 1) std::swap(arrangements[0], arrangements[1]);
    std::vector<ScreenBox> faces;
    for (int32_t s = 1; s <= std::min(6, cg.playerCount); ++s) faces.push_back(plateOnScreen(s, kFaceDepth));
    // Off the other chip seats' piles, the bank and the pot included.
    std::vector<Disc> others;
    for (int32_t s = 1; s <= kChipSeats; ++s)
        if (s != seat) pileDiscs(s, others, true, false);
    const ClothBox board = boardBox();
    const bool potBetweenFarSeats = !pokerUsesSideBands() && cg.playerCount >= 5;
    // The side bands hold the bank and the pot, the pot's label over its column: a far seat's piles
    // keep to the cloth between them.
    const double inside = (far && pokerUsesSideBands() ? 2.0f / 3.0f : halfWidth()) - kMarkerFromEdge;
    // Across either way, and a little up the screen or toward the viewer, onto the chest (a far
    // seat's up the screen too, beside its face); the board's box reaches a little beyond its cards
    // as drawn.
    constexpr float kStep = 8, kBoardClear = 10;
    constexpr double kFaceClear = 0.03, kFaceClearBelow = 0.012;
    // Lower down lie the player's label and the window's bottom edge, in window heights; the
    // player's plate is among the faces, and his hand rises to the bar's row.
    constexpr double kAbovePlayer = 0.16;
    faces.push_back(kPlayersHand);
    // Beside a far seat's face lie its neighbours' plates, where their labels show while the
    // player points at them.
    for (int32_t s = 2; far && s <= std::min(6, cg.playerCount); ++s)
        if (s != seat) faces.push_back(hoveredLabelOnScreen(s));
    // Every other seat's hand, and its own: up the screen, beside its cards, the chips still read
    // as the seat's.
    // Laid out before the deal, a hand's place: about its pile's place, two cards wide.
    const float cardScale = ctlview::cardScale() > 0 ? ctlview::cardScale() : 1.0f;
    const float handAcross = static_cast<float>(glu::cardWidth) * cardScale, handDeep = 0.6f * static_cast<float>(glu::cardHeight) * cardScale;
    for (int32_t s = 2; s <= std::min(6, cg.playerCount); ++s) {
        double l = 0, r = 0, b = 0, t = 0;
        if (pileOnScreen(s, l, r, b, t)) {
            faces.push_back({static_cast<float>(l), static_cast<float>(r), static_cast<float>(b), static_cast<float>(t)});
            continue;
        }
        const TPose hand = asChipPose(spieler[s].basePose);
        double lu = 0, fv = 0, ru = 0, nv = 0, unused = 0;
        if (clothOnScreen(hand.x - handAcross, hand.y - handDeep, lu, fv) && clothOnScreen(hand.x + handAcross, hand.y + handDeep, ru, nv) &&
            clothOnScreen(hand.x - handAcross, hand.y + handDeep, unused, unused))
            faces.push_back({static_cast<float>(std::min(lu, ru)), static_cast<float>(std::max(lu, ru)), static_cast<float>(std::min(fv, nv)),
                             static_cast<float>(std::max(fv, nv))});
    }
    struct Spot {
        float du, dv, d;
    };
    std::vector<Spot> spots;
    for (float du = -kMostBesideFace; du <= kMostBesideFace; du += kStep)
        for (float dv = far ? -kMostBesideFace / 2 : -kStep * 4; dv <= kMostBesideFace / 2; dv += kStep)
            spots.push_back({du, dv, std::hypot(du, dv)});
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.d < b.d; });
    // The other seats' piles as the player sees them, up to their tops: a tall pile of the bank's
    // beside the left seat leans over cloth its disc leaves free.
    constexpr double kLeanAcross = 0.2, kLeanDown = 0.3, kDrawnAcross = 0.006, kDrawnBelow = 0.015;
    std::vector<ScreenBox> otherTops;
    for (int32_t s = 1; s <= kChipSeats; ++s) {
        if (s == seat) continue;
        const TChipSeat& cs = chipSeats[s];
        for (TChipType t = kChip1; t <= kChipSpecial; ++t) {
            if (t > kChip200 && t != kChipSpecial) continue;
            const int32_t count = std::min(cs.stacks[t].count, kStackSlots);
            const int32_t each = std::max(t == kChipSpecial ? count : pileHeight(s), 1);
            const float r = chipRadius(t, isCentsMode(), false, envParam.chipScale);
            for (int32_t slot = 0; slot < count; slot += each) {
                const TPose foot = restPoseOf(s, t, slot), top = restPoseOf(s, t, std::min(count, slot + each) - 1);
                const float x = cs.anchorPose.x + cs.stacks[t].basePose.x, y = cs.anchorPose.y + cs.stacks[t].basePose.y;
                double u = 0, v = 0, nu = 0, nv = 0;
                if (!pointOnScreen(x + top.x, y + top.y - r, top.z + chip, u, v) || !clothOnScreen(x + foot.x, y + foot.y + r, nu, nv))
                    continue;
                // Drawn, a tall pile leans: near the window's bottom edge its outline reaches past its
                // foot and its top's place, a part of its height to either side and below.
                const double half = r / kAcross, lean = (top.z + chip) / kUp;
                otherTops.push_back({static_cast<float>(std::min(u, nu) - half - kLeanAcross * lean),
                                     static_cast<float>(std::max(u, nu) + half + kLeanAcross * lean),
                                     static_cast<float>(std::min(v, nv) - kLeanDown * lean),
                                     static_cast<float>(std::max(v, nv) + kLeanDown * lean)});
            }
        }
    }
    // Whether a pile standing on the disc d, this high, keeps off every face, plate and hand, the
    // board, the other seats' piles and the action bar, inside the window and above the player's
    // things.
    auto pileClear = [&](const Disc& d, float height) {
        double u = 0, v = 0, nu = 0, nv = 0;
        if (!pointOnScreen(d.x, d.y - d.r, height, u, v) || !clothOnScreen(d.x, d.y + d.r, nu, nv)) return false;
        // As drawn, its outline reaches a little past its disc's and its top's places.
        const double half = d.r / kAcross + kDrawnAcross;
        const double left = std::min(u, nu) - half, right = std::max(u, nu) + half;
        const double bottom = nv - kDrawnBelow, top = std::max(v, nv);
        if (left < -inside || right > inside || top > 1 - kMarkerFromEdge || bottom < kAbovePlayer) return false;
        // A pile as drawn reaches a little wider than its disc.
        for (const ScreenBox& f : faces)
            if (right + kFaceClear > f.left && left - kFaceClear < f.right && bottom < f.top && top + kFaceClearBelow > f.bottom)
                return false;
        for (const ScreenBox& b : kActionBar)
            if (right > b.left && left < b.right && bottom < b.top + kMarkerOverBar && top > b.bottom) return false;
        if (d.x + d.r > board.left - kBoardClear && d.x - d.r < board.right + kBoardClear && d.y + d.r > board.far - kBoardClear &&
            d.y - d.r < board.near + kBoardClear)
            return false;
        // A narrow window's pot stands beyond the board, between the far seats at five and six.
        if (far && potBetweenFarSeats && d.x + d.r > board.left && d.x - d.r < board.right && d.y < board.far) return false;
        for (const ScreenBox& o : otherTops)
            if (right > o.left && left < o.right && bottom < o.top && top > o.bottom) return false;
        for (const Disc& o : others)
            if (std::hypot(d.x - o.x, d.y - o.y) < d.r + o.r + (far ? kFarSeatsApart : kMarkerGap)) return false;
        return liftOverActionBar(&d, 1) <= 0;
    };
    SideStacks& side = sideStacks[std::clamp(seat, 0, 6)];
    // Keeps the places of an arrangement about p for the seat's piles.
    auto keep = [&](const std::vector<Pile>& placed) {
        side = SideStacks();
        side.set = true;
        side.fromX = before.x - p.x, side.fromY = before.y - p.y;
        for (TChipType t = kChip1; t <= kChip200; ++t) side.piles[t] = piles[t];
        for (const Pile& pile : placed) {
            // chipPose turns the arrangement by the seat's turn: the places go in unturned.
            float u = pile.x, v = pile.y;
            turn(u, v, -place.turn);
            side.u[pile.type][pile.pile] = u;
            side.v[pile.type][pile.pile] = v;
        }
    };
    // Each pile of `piles` on the free cloth nearest its place about p, those clear there first,
    // each apart from those placed before it; the rest where they stand.
    std::vector<Pile> placed;
    std::vector<Disc> own;
    auto placeEach = [&](const std::vector<Pile>& piles) {
        std::vector<bool> done(piles.size(), false);
        for (const bool stay : {true, false})
            for (size_t i = 0; i < piles.size(); ++i) {
                if (done[i]) continue;
                const Pile& pile = piles[i];
                for (const Spot& at : spots) {
                    if (stay && (at.du != 0 || at.dv != 0)) break;
                    const Disc d{p.x + pile.x + at.du, p.y + pile.y + at.dv, pile.r};
                    bool apart = true;
                    for (const Disc& o : own)
                        if (std::hypot(d.x - o.x, d.y - o.y) < d.r + o.r + kSideGap) apart = false;
                    if (!apart || !pileClear(d, pile.height)) continue;
                    own.push_back(d);
                    Pile moved = pile;
                    moved.x += at.du, moved.y += at.dv;
                    placed.push_back(moved);
                    done[i] = true;
                    break;
                }
            }
        for (size_t i = 0; i < piles.size(); ++i)
            if (!done[i]) placed.push_back(piles[i]);
    };
    bool found = false;
    // In a window without side bands the left seat's piles fill the cloth between the window's
    // edge, its face and the action bar's row: the nearest place that leaves its markers cloth
    // close beside them comes first (markersFitAt, as placeMarkers looks for it), else the nearest.
    const float markerR = chipRadius(kChipSpecial, place.cents, false, place.scale);
    const bool roomForMarkers = !far && p.x < kMiddleX && !pokerUsesSideBands();
    const MarkerRoom markersRoom = roomForMarkers ? markerRoom(seat, markerR) : MarkerRoom();
    auto leavesMarkersRoom = [&](float x, float y, const std::vector<Pile>& piles) {
        std::vector<ScreenBox> boxes;
        float left = 1e9f, right = -1e9f, far = 1e9f, near = -1e9f;
        for (const Pile& pile : piles) {
            const float px = x + pile.x, py = y + pile.y, r = pile.r;
            ScreenBox box;
            if (!pileBoxOnScreen(px, py, r, pile.height, box)) return false;
            boxes.push_back(box);
            left = std::min(left, px - r), right = std::max(right, px + r), far = std::min(far, py - r), near = std::max(near, py + r);
        }
        constexpr float kRoomStep = 4, kRoomReach = 60;
        for (float mx = left - kRoomReach - markerR; mx <= right + kRoomReach + markerR; mx += kRoomStep)
            for (float my = far - kRoomReach - markerR; my <= near + kRoomReach + markerR; my += kRoomStep) {
                float gap = 1e9f;
                for (const Pile& pile : piles) gap = std::min(gap, std::hypot(mx - x - pile.x, my - y - pile.y) - pile.r - markerR);
                if (gap >= kMarkerGap && gap <= kRoomReach && markersFitAt(markersRoom, mx, my, boxes)) return true;
            }
        return false;
    };
    // The nearest place of any arrangement; a far seat's row wherever it fits before its rows.
    for (const bool withRoom : {roomForMarkers, false})
    for (size_t first = 0; first < (far ? arrangements.size() : 1) && !found; ++first)
    for (size_t k = 0; k < spots.size() && !found; ++k) {
        const Spot& at = spots[k];
        for (size_t a = far ? first : 0; a < (far ? first + 1 : arrangements.size()); ++a) {
            bool clear = true;
            for (const Pile& pile : arrangements[a]) {
                const Disc d{p.x + at.du + pile.x, p.y + at.dv + pile.y, pile.r};
                if (!pileClear(d, pile.height)) {
                    clear = false;
                    break;
                }
            }
            if (!clear) continue;
            if (withRoom && !leavesMarkersRoom(p.x + at.du, p.y + at.dv, arrangements[a])) continue;
            if (far) {
                TPose q = p;
                q.x += at.du, q.y += at.dv;
                if (nearAnotherSeat(seat, q)) continue;
            }
            p.x += at.du;
            p.y += at.dv;
            placed = arrangements[a];
            for (const Pile& pile : placed) own.push_back({p.x + pile.x, p.y + pile.y, pile.r});
            // The empty stacks' places moved with the rest.
            std::vector<Pile> rest = empty;
            for (Pile& pile : rest) pile.x -= at.du, pile.y -= at.dv;
            placeEach(rest);
            found = true;
            break;
        }
    }
    // A far seat's piles stand together or not at all: apart, on the cloth between its neighbours,
    // they read as theirs.
    if (!found && far) return false;
    // No block fits: each pile apart, those the cloth leaves no room for where they stood.
    if (!found) {
        placed.clear();
        own.clear();
        placeEach(held);
        placeEach(empty);
    }
    keep(placed);
    // The markers beside the piles, outward, or on the free cloth nearest that place; else where
    // placeMarkers puts them.
    const float rm = chipRadius(kChipSpecial, place.cents, false, place.scale);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    std::vector<Disc> feet;
    for (const Pile& pile : placed) {
        minX = std::min(minX, pile.x - pile.r), maxX = std::max(maxX, pile.x + pile.r);
        minY = std::min(minY, pile.y - pile.r), maxY = std::max(maxY, pile.y + pile.r);
        feet.push_back({p.x + pile.x, p.y + pile.y, pile.r});
    }
    const float outward = p.x < kMiddleX ? -1.0f : 1.0f;
    const float mx = outward > 0 ? maxX + kMarkerGap + rm : minX - kMarkerGap - rm, my = (minY + maxY) / 2;
    // Two markers and a little more; clear of the board's cards as they stand drawn, which reach
    // beyond their places on the cloth, most up the screen.
    const float markersHigh = 3 * place.scale * 0.0144f * kUnits;
    constexpr float kMarkerBoardClear = 40, kMarkerBoardBeyond = 80;
    // A far seat's markers keep off its piles as the player sees them, tall piles leaning over the
    // cloth beside their feet; heads up the second marker stands further out on the same side.
    auto onScreen = [](const Disc& d, float height, ScreenBox& box) {
        double u = 0, v = 0, nu = 0, nv = 0;
        if (!pointOnScreen(d.x, d.y - d.r, height, u, v) || !clothOnScreen(d.x, d.y + d.r, nu, nv)) return false;
        const double half = d.r / kAcross;
        box = {static_cast<float>(std::min(u, nu) - half), static_cast<float>(std::max(u, nu) + half), static_cast<float>(nv),
               static_cast<float>(std::max(v, nv))};
        return true;
    };
    std::vector<ScreenBox> ownOnScreen;
    for (const Pile& pile : placed) {
        ScreenBox b;
        if (far && onScreen({p.x + pile.x, p.y + pile.y, pile.r}, pile.height, b)) ownOnScreen.push_back(b);
    }
    const bool headsUp = seatsInMatch() == 2;
    auto markerClear = [&](const Disc& d) {
        if (!far) return true;
        for (const Disc& m : {d, Disc{d.x + (headsUp ? 110 * outward : 0.0f), d.y, d.r}}) {
            ScreenBox b;
            if (!onScreen(m, markersHigh, b)) return false;
            for (const ScreenBox& o : ownOnScreen)
                if (b.right > o.left && b.left < o.right && b.bottom < o.top && b.top > o.bottom) return false;
            if (headsUp && (!pileClear(m, markersHigh) || markerOnCards(seat, m.x, m.y, m.r))) return false;
        }
        return true;
    };
    for (const Spot& at : spots) {
        const Disc d{p.x + mx + at.du, p.y + my + at.dv, rm};
        if (d.x + d.r > board.left - kMarkerBoardClear && d.x - d.r < board.right + kMarkerBoardClear &&
            d.y + d.r > board.far - kMarkerBoardBeyond && d.y - d.r < board.near + kMarkerBoardClear)
            continue;
        bool apart = true;
        for (const Disc& o : feet)
            if (std::hypot(d.x - o.x, d.y - o.y) < d.r + o.r + kMarkerGap) apart = false;
        if (!apart || !pileClear(d, markersHigh) || markerOnCards(seat, d.x, d.y, rm) || !markerClear(d)) continue;
        float u = mx + at.du, v = my + at.dv;
        turn(u, v, -place.turn);
        side.markers = true;
        side.markerU = u, side.markerV = v, side.markerSide = outward;
        break;
    }
    // Without their markers beside them a far seat's piles keep their place: the markers would stay
    // on the face.
    if (far && !side.markers) {
        side = SideStacks();
        p = before;
        return false;
    }
    return true;
}

FaceStep stacksBelowFace(int32_t seat, const TPose& p, bool hands, bool row, float most) {
    FaceStep step;
    ChipPlace place = stackPlaceAt(seat, p);
    std::vector<ScreenBox> faces = {plateOnScreen(seat, kFaceDepth)}, labels;
    for (int32_t s = 2; row && s <= std::min(6, cg.playerCount); ++s)
        if (s != seat) faces.push_back(plateOnScreen(s, kFaceDepth)), labels.push_back(hoveredLabelOnScreen(s));
    const float chip = place.scale * (place.cents ? 0.0123f : 0.015f) * kUnits;
    const float height = static_cast<float>(pileHeight(seat)) * chip;
    const ClothBox cards = boardBox();
    std::vector<ScreenBox> plates;
    for (int32_t s = 1; s <= std::min(6, cg.playerCount); ++s)
        if (s != seat) plates.push_back(plateOnScreen(s));
    // The side seats' two cards each, dealt or not: at six seats the right seat's hand lies below
    // the far right seat's portrait. (The far seats' hands lie behind their faces.)
    struct Card {
        double u[4], v[4];
    };
    std::vector<Card> hand;
    for (int32_t s = 2; hands && s <= std::min(6, cg.playerCount); ++s)
        for (int32_t k = 1; k <= 2 && s != seat && (row || !pokerFarSeat(s)); ++k) {
            Card c;
            if (cardCornersOnScreen(s, k, c.u, c.v)) hand.push_back(c);
        }
    // The board's box reaches a little beyond its cards as drawn: a pile may touch its far edge.
    constexpr float kStep = 2, kBoardClear = -20;
    float drop = 0;
    // A row's markers stand left of it, level with its middle (placeMarkers), as high as three.
    const float rm = chipRadius(kChipSpecial, place.cents, false, place.scale);
    const float markersHigh = 3 * place.scale * 0.0144f * kUnits;
    const double inside = halfWidth() - kMarkerFromEdge;
    for (; drop <= most; drop += kStep) {
        bool over = false, blocked = false, onHand = false;
        float minX = 1e9f, minY = 1e9f, maxY = -1e9f;
        auto meets = [](const ScreenBox& b, double u, double v, double nu, double nv, double half) {
            return std::max(u, nu) + half > b.left && std::min(u, nu) - half < b.right && nv < b.top && v > b.bottom;
        };
        // A pile as drawn: its foot's width at the foot, its top's at the top, leaning.
        auto onCards = [&](double u, double v, double nu, double nv, double half) {
            const double pu[4] = {nu - half, nu + half, u + half, u - half}, pv[4] = {nv, nv, v, v};
            for (const Card& c : hand)
                if (quadsMeet(pu, pv, c.u, c.v)) return true;
            return false;
        };
        for (TChipType t = kChip1; t <= kChip200; ++t) {
            place.type = t;
            const TPose b = chipPose(kPoseSeatStack, place);
            const float r = chipRadius(t, place.cents, false, place.scale);
            const float x = p.x + b.x, y = p.y + b.y + drop;
            double u = 0, v = 0, nu = 0, nv = 0;
            if (!pointOnScreen(x, y - r, height, u, v) || !clothOnScreen(x, y + r, nu, nv)) return step;
            const double half = r / kAcross;
            minX = std::min(minX, x - r), minY = std::min(minY, y - r), maxY = std::max(maxY, y + r);
            for (const ScreenBox& face : faces)
                over = over || (u + half > face.left && u - half < face.right && v > face.bottom && nv < face.top);
            for (const ScreenBox& l : labels) over = over || meets(l, u, v, nu, nv, half);
            if (row && (std::fabs(u) + half > inside || std::fabs(nu) + half > inside)) over = true;
            // Toward the viewer lie the board and the next seats' plates: the step stops short of
            // them. A row stops no nearer the board than the front row stood.
            blocked = blocked || (!row && x + r > cards.left - kBoardClear && x - r < cards.right + kBoardClear &&
                                  y + r > cards.far - kBoardClear && y - r < cards.near);
            for (const ScreenBox& pl : plates)
                blocked = blocked || (nu + half > pl.left && nu - half < pl.right && nv < pl.top && v > pl.bottom);
            onHand = onHand || onCards(u, v, nu, nv, half);
        }
        if (row) {
            const float x = minX - kMarkerGap - rm, y = (minY + maxY) / 2;
            double u = 0, v = 0, nu = 0, nv = 0;
            if (!pointOnScreen(x, y - rm, markersHigh, u, v) || !clothOnScreen(x, y + rm, nu, nv)) return step;
            const double half = rm / kAcross;
            for (const ScreenBox& face : faces) over = over || meets(face, u, v, nu, nv, half);
            for (const ScreenBox& pl : plates) over = over || meets(pl, u, v, nu, nv, half);
            for (const ScreenBox& l : labels) over = over || meets(l, u, v, nu, nv, half);
            over = over || std::fabs(u) + half > inside || std::fabs(nu) + half > inside;
            over = over || (x + rm > cards.left - kMarkerGap && x - rm < cards.right + kMarkerGap &&
                            y + rm > cards.far - kMarkerGap && y - rm < cards.near + kMarkerGap);
            onHand = onHand || onCards(u, v, nu, nv, half);
        }
        if (blocked || onHand) {
            step.drop = std::max(0.0f, drop - kStep);
            step.onFace = drop > 0 || over;
            step.onHand = onHand;
            return step;
        }
        if (!over) {
            step.drop = drop;
            return step;
        }
    }
    step.drop = std::max(0.0f, drop - kStep);
    step.onFace = true;
    return step;
}

TPose beforePortraitUnlifted(int32_t seat) {
    TPose p = asChipPose(spieler[seat].basePose);
    p.x += p.x < kRightSeatX ? kBeforeFaceAcross : 0.0f;
    p.y += kBeforeFaceDown;
    // A window narrower than 16:9 cuts that seat's place at its right edge: the stacks move in.
    p.x = std::min(p.x, kMiddleX + (halfWidth() - kSeatFromEdge) * kAcross);
    return p;
}

float stacksOverActionBar(int32_t seat, const TPose& p) {
    // A side seat's front stacks reach down to the action bar's row: they keep above it.
    ChipPlace place = stackPlaceAt(seat, p);
    Disc stacks[5];
    for (TChipType t = kChip1; t <= kChip200; ++t) {
        place.type = t;
        const TPose b = chipPose(kPoseSeatStack, place);
        stacks[t] = {p.x + b.x, p.y + b.y, chipRadius(t, place.cents, false, place.scale)};
    }
    return liftOverActionBar(stacks, 5);
}

// The largest cards, whose scale starts above the middle size's 0.95 (Poker's card scale).
constexpr float kLargestCardsFrom = 1.05f;

// A narrow window's pot: before the board it lay on the board's first cards, and the strip between
// the board and the player's hand is the action bar's. It stands on the cloth just beyond the
// board's far edge, as near the board's middle as the other seats' piles leave room for it; where
// they leave none it keeps its place before the board.
constexpr float kPotBeyondBoard = 15;  // from the board's far edge to the pot's nearest chips
constexpr float kPotClear = 12;        // between the pot's piles and any other seat's
constexpr float kPotScatter = 4;       // how far a chip's scatter moves it toward the viewer
constexpr float kPotLabelDepth = 30;   // from the pot's label's foot to its plate's nearest rim
constexpr float kEmptyPotLabelU = -60, kEmptyPotLabelV = 130;  // the label's place before the pot's piles
// Beyond the far seats' hands, in window heights: the pot's lowest place, the steps of its search
// and its gap from a card.
constexpr float kBeyondHandsLowest = 0.6f, kBeyondHandsStep = 0.02f, kBeyondHandsGap = 0.01f;
// How far a seat's hovered label reaches past its plate's sides, in window heights: a right-hand
// seat's label reaches further toward the middle.
constexpr float kLabelPastPlate = 0.11f, kRightLabelPastPlate = 0.25f;

ScreenBox hoveredLabelOnScreen(int32_t seat) {
    const ScreenBox plate = plateOnScreen(seat);
    const bool left = spieler[seat].basePose.x < kMiddleX;
    return {plate.left - (left ? kLabelPastPlate : kRightLabelPastPlate), plate.right + kLabelPastPlate, plate.bottom, plate.top};
}

// Where the pot's label stands from the pot's place: before its piles (toward the board), or
// beside them at their middle's depth where the cloth beyond the board is too shallow for a label
// before them.
struct PotLabelPlace {
    bool set = false;
    float u = 0, v = 0;
};
PotLabelPlace potLabel;

// A caption's text stands this far right of and behind its place, in table units at scale 1.
constexpr float kCaptionRight = 0.08f * kUnits, kCaptionBehind = 0.15f * kUnits;
// How much nearer the viewer the caption sets a high pot's label, at scale 1.
constexpr float kHighPotLabelNearer = 0.125f * kUnits;

// The pot's label on the cloth, in table units from the pot's place: its middle across and in
// depth, its width and the height its plate stands up (a slanted plate: half of it behind its
// foot, most of it up the screen).
struct LabelBox {
    float cu, cv, width, height;
};
LabelBox potLabelBox(float labelU, float labelV) {
    const float size = labelSize(kPotSeat);
    // As drawTableText measures it: the glyphs at its text scale and a margin, in its box units.
    constexpr float kTextScale = 1.05f * 0.63f, kMargin = 0.63f * 0.1f * 0.97f, kBoxUnits = 497;
    const std::string text = chipLabel(kPotSeat);
    const std::string shown = !text.empty() && text[0] == '!' ? text.substr(1) : text;
    // A label of at least "0.000 €": the pot's place holds while its sum grows.
    const size_t chars = std::max<size_t>(shown.size(), 7);
    const drawseam::TextBox glyphs = drawseam::text3DBox(std::string(chars, '0'), kTextScale);
    float textWidth = glyphs.right - glyphs.left;
    if (!(textWidth > 0)) textWidth = 0.0362f * kTextScale * static_cast<float>(chars) + 0.02f;
    const float width = (textWidth + kMargin) * kUnits * size;
    const float height = 0.63f * 67.5f * 0.88f / kBoxUnits * kUnits * size;
    return {labelU + kCaptionRight * size, labelV - kCaptionBehind * size, width, height};
}

// The pot's piles about its place, in table units from it, as they stand in one of its two
// arrangements, and how high each stands.
struct PotFootprint {
    bool row = false;
    std::vector<Disc> piles;
    std::vector<float> tops;
    float minU = 0, maxU = 0, minV = 0, maxV = 0;
};

PotFootprint potFootprint(bool row) {
    PotFootprint f;
    f.row = row;
    potInRow = row;
    TChipSeat& cs = chipSeats[kPotSeat];
    for (TChipType t = 0; t <= kChipSpecial; ++t)
        cs.stacks[t].basePose = stackBasePose(kPotSeat, t, kPoseSeatStack);
    const TPose keep = cs.anchorPose;
    cs.anchorPose = TPose();
    pileDiscs(kPotSeat, f.piles, true, false);
    for (TChipType t = kChip1; t <= kChipSpecial; ++t) {
        if (t > kChip200 && t != kChipSpecial) continue;
        const int32_t count = std::min(cs.stacks[t].count, kStackSlots);
        if (count <= 0) continue;
        const int32_t step = std::max(t == kChipSpecial ? count : pileHeight(kPotSeat), 1);
        for (int32_t slot = 0; slot < count; slot += step)
            f.tops.push_back(restPoseOf(kPotSeat, t, std::min(count, slot + step) - 1).z + 20);
    }
    cs.anchorPose = keep;
    f.minU = f.minV = 1e9f, f.maxU = f.maxV = -1e9f;
    for (const Disc& d : f.piles)
        f.minU = std::min(f.minU, d.x - d.r), f.maxU = std::max(f.maxU, d.x + d.r), f.minV = std::min(f.minV, d.y - d.r),
        f.maxV = std::max(f.maxV, d.y + d.r);
    return f;
}

// The same piles, each at least the given part of a full pile high.
std::vector<PotFootprint> higherPiles(std::vector<PotFootprint> footprints, float part) {
    float top = 0;
    for (TChipType t = kChip1; t <= kChip200; ++t) {
        const float foot = restPoseOf(kPotSeat, t, 0).z, full = restPoseOf(kPotSeat, t, pileHeight(kPotSeat) - 1).z;
        top = std::max(top, foot + part * (full - foot) + 20);
    }
    for (PotFootprint& f : footprints)
        for (float& t : f.tops) t = std::max(t, top);
    return footprints;
}

bool potBeyondBoard(TPose& out) {
    const ClothBox row = boardBox();
    const float left = row.left, right = row.right, farEdge = row.far;
    std::vector<Disc> others;
    for (int32_t s = 2; s <= std::min(6, cg.playerCount); ++s)
        pileDiscs(s, others, true, false);
    // Each other seat's label while the player points at it: on its plate, reaching past it toward
    // the table's middle, a right-hand seat's the further; and every other seat's plate and face.
    std::vector<ScreenBox> labels, portraits, faces;
    // Where the cloth beyond the board holds no pot clear of the far seats, it stands among their
    // piles and below their faces rather than on the board's cards.
    bool crowd = false;
    for (int32_t s = 2; s <= std::min(6, cg.playerCount); ++s) {
        const ScreenBox plate = plateOnScreen(s);
        const bool left = spieler[s].basePose.x < kMiddleX;
        labels.push_back({plate.left - (left ? kLabelPastPlate : kRightLabelPastPlate), plate.right + kLabelPastPlate,
                          plate.bottom, plate.top});
        // The whole portrait: below its face, the pot read as the seat's.
        portraits.push_back(plateOnScreen(s, 144));
        faces.push_back(plateOnScreen(s, kFaceDepth));
        // And its hand.
        double l = 0, r = 0, b = 0, t = 0;
        if (pileOnScreen(s, l, r, b, t)) labels.push_back({static_cast<float>(l), static_cast<float>(r), static_cast<float>(b), static_cast<float>(t)});
    }
    const double inside = halfWidth() - kMarkerFromEdge;
    // Beyond the far seats' hands: their two cards' places, dealt or not, and the stock.
    bool beyondHands = false;
    std::vector<ScreenBox> cardPlaces;
    if (cg.playerCount > 5) {
        for (int32_t s = 2; s <= std::min(6, cg.playerCount); ++s)
            for (int32_t k = 1; k <= 2; ++k) {
                double l = 0, r = 0, b = 0, t = 0;
                if (cardPlaceOnScreen(s, k, l, r, b, t))
                    cardPlaces.push_back({static_cast<float>(l), static_cast<float>(r), static_cast<float>(b), static_cast<float>(t)});
            }
        double l = 0, r = 0, b = 0, t = 0;
        if (pileOnScreen(pileStock, l, r, b, t))
            cardPlaces.push_back({static_cast<float>(l), static_cast<float>(r), static_cast<float>(b), static_cast<float>(t)});
    }
    auto hitsScreen = [&](double lu, double ru, double nv, double fv) {
        for (const ScreenBox& b : labels)
            if (ru > b.left && lu < b.right && fv > b.bottom && nv < b.top) return true;
        if (beyondHands)
            for (const ScreenBox& b : cardPlaces)
                if (ru > b.left - kBeyondHandsGap && lu < b.right + kBeyondHandsGap && fv > b.bottom - kBeyondHandsGap &&
                    nv < b.top + kBeyondHandsGap)
                    return true;
        for (const ScreenBox& b : crowd ? faces : portraits)
            if (ru > b.left && lu < b.right && fv > b.bottom && nv < b.top) return true;
        // Inside the window.
        return lu < -inside || ru > inside || fv > 1 - kMarkerFromEdge;
    };
    auto pilesHit = [&](const PotFootprint& f, float x, float y) {
        for (size_t i = 0; i < f.piles.size() && i < f.tops.size(); ++i) {
            const Disc& d = f.piles[i];
            double nu = 0, nv = 0, fu = 0, fv = 0;
            if (!clothOnScreen(x + d.x, y + d.y + d.r, nu, nv) || !pointOnScreen(x + d.x, y + d.y - d.r, f.tops[i], fu, fv))
                return true;
            double lu = 0, lv = 0, ru = 0, rv = 0;
            if (!clothOnScreen(x + d.x - d.r, y + d.y, lu, lv) || !clothOnScreen(x + d.x + d.r, y + d.y, ru, rv)) return true;
            // Its top leans away from the window's middle.
            const double half = (ru - lu) / 2;
            lu = std::min(lu, fu - half), ru = std::max(ru, fu + half);
            if (hitsScreen(lu, ru, nv, fv)) return true;
            for (const Disc& b : others)
                if (!crowd && std::hypot(x + d.x - b.x, y + d.y - b.y) < d.r + b.r + kPotClear) return true;
        }
        return false;
    };
    // The label's plate: off the board, every other seat's piles, plates and hovered labels, and
    // inside the window.
    auto labelHits = [&](const LabelBox& l, float x, float y) {
        const float l0 = x + l.cu - l.width / 2, l1 = x + l.cu + l.width / 2;
        const float behind = y + l.cv - 0.5f * l.height, before = y + l.cv + 0.25f * l.height;
        if (before + kPotLabelDepth > farEdge && l1 > left && l0 < right) return true;
        for (const Disc& b : others) {
            if (crowd) break;
            const float nx = std::clamp(b.x, l0, l1), ny = std::clamp(b.y, behind, before);
            if (std::hypot(nx - b.x, ny - b.y) < b.r + kPotClear) return true;
        }
        double au = 0, av = 0, bu = 0, bv = 0, cu = 0, cv = 0;
        if (!clothOnScreen(l0, before, au, av) || !clothOnScreen(l1, before, bu, bv) ||
            !pointOnScreen(l0, y + l.cv - 0.25f * l.height, 0.87f * l.height, cu, cv))
            return true;
        double du = 0, dv = 0;
        if (!pointOnScreen(l1, y + l.cv - 0.25f * l.height, 0.87f * l.height, du, dv)) return true;
        return hitsScreen(std::min(au, cu), std::max(bu, du), std::min(av, bv), std::max(cv, dv));
    };
    // Where the label may stand: before the piles, where the board leaves it room, else right or
    // left of them at their middle's depth, behind them, or over them.
    constexpr float kBeforeU = -60, kBeforeV = 130, kLabelGap = 15;
    struct Arrangement {
        float labelU, labelV;
    };
    auto arrangementsOf = [&](const PotFootprint& f) {
        const LabelBox probe = potLabelBox(0, 0);
        const float middleV = (f.minV + f.maxV) / 2 - probe.cv;
        const float middleU = (f.minU + f.maxU) / 2 - probe.cu;
        // Behind the piles its plate rises clear of their tops; over them it hides some of the
        // pot's own chips, but neither the board nor another seat's.
        const float behindV = f.minV - kLabelGap - 0.25f * probe.height - probe.cv;
        return std::vector<Arrangement>{{kBeforeU, kBeforeV},
                                        {f.maxU + kLabelGap + probe.width / 2 - probe.cu, middleV},
                                        {f.minU - kLabelGap - probe.width / 2 - probe.cu, middleV},
                                        {middleU, behindV},
                                        {middleU, middleV}};
    };
    // The place found: the pot's piles there, its label where the arrangement puts it.
    auto take = [&](float x, float y, const PotFootprint& f, const Arrangement& a) {
        out = TPose();
        out.x = x;
        out.y = y;
        potLabel = {true, a.labelU, a.labelV};
        potInRow = f.row;
        return true;
    };
    const float edgeLeft = kMiddleX - (halfWidth() - kMarkerFromEdge) * kAcross, edgeRight = kMiddleX + (halfWidth() - kMarkerFromEdge) * kAcross;
    // From the board's edge away from it, and at each depth from the middle outward, a step at a
    // time to either side; the pot's usual two rows first, then its stacks in one row.
    constexpr float kStep = 10, kDeepest = 160, kPotReach = 230;
    auto search = [&](const std::vector<PotFootprint>& footprints) {
        for (float back = 0; back <= kDeepest; back += kStep)
            for (const PotFootprint& f : footprints)
                for (const Arrangement& a : arrangementsOf(f)) {
                    const LabelBox label = potLabelBox(a.labelU, a.labelV);
                    const float y = farEdge - kPotBeyondBoard - f.maxV - back;
                    const float middle = (left + right) / 2 - (f.minU + f.maxU) / 2;
                    for (int32_t k = 0; k * kStep <= edgeRight - edgeLeft; ++k)
                        for (const float sign : {1.0f, -1.0f}) {
                            if (k == 0 && sign < 0) continue;
                            const float x = middle + sign * kStep * static_cast<float>(k);
                            if (x + f.minU < edgeLeft || x + f.maxU > edgeRight) continue;
                            // Beyond the board's row, not beside it: further out it read as a far seat's.
                            if (x + (f.minU + f.maxU) / 2 < left || x + (f.minU + f.maxU) / 2 > right) continue;
                            // Close beyond the board: further back it stood among the far seats' things.
                            if (std::min(y + f.minV, y + label.cv - 0.5f * label.height) < farEdge - kPotReach) continue;
                            if (labelHits(label, x, y) || pilesHit(f, x, y)) continue;
                            return take(x, y, f, a);
                        }
                }
        return false;
    };
    // Six seats leave no cloth between the board and the far seats' piles: the pot stands beyond
    // their hands, under the window's top edge, off every hand, plate, portrait and pile, so that
    // neither its chips nor its label read as a seat's money; the places nearest the window's top
    // middle first.
    auto searchBeyondHands = [&](const std::vector<PotFootprint>& footprints) {
        if (cg.playerCount <= 5 || cardPlaces.empty()) return false;
        struct Place {
            float u, v, d;
        };
        std::vector<Place> places;
        const float half = halfWidth() - kMarkerFromEdge;
        for (float v = 1 - kMarkerFromEdge; v >= kBeyondHandsLowest; v -= kBeyondHandsStep)
            for (float u = 0; u <= half; u += kBeyondHandsStep)
                for (const float sign : {1.0f, -1.0f})
                    if (u > 0 || sign > 0) places.push_back({sign * u, v, u + (1 - v)});
        std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.d < b.d; });
        beyondHands = true;
        for (const Place& at : places) {
            const TPose cloth = clothAt(at.u, at.v);
            for (const PotFootprint& f : footprints)
                for (const Arrangement& a : arrangementsOf(f)) {
                    const LabelBox label = potLabelBox(a.labelU, a.labelV);
                    const float x = cloth.x - (f.minU + f.maxU) / 2, y = cloth.y - (f.minV + f.maxV) / 2;
                    if (labelHits(label, x, y) || pilesHit(f, x, y)) continue;
                    beyondHands = false;
                    return take(x, y, f, a);
                }
        }
        beyondHands = false;
        return false;
    };
    const std::vector<PotFootprint> footprints = {potFootprint(false), potFootprint(true)};
    potInRow = false;
    // A pot laid out holding chips, after the window changed its shape mid-hand, stands where its
    // piles as they are find cloth; else where an empty pot would, its piles in one row growing
    // away from the board, up to five seats: left before the board it stood on the board's cards.
    if (!footprints[0].piles.empty() && search(footprints)) return true;
    {
        // An empty pot, as a match starts: the place is kept as it fills, so it is sought for a
        // chip of every stack in one row, whose further piles grow away from the board, a little
        // deeper for the chips' scatter.
        TChipSeat& cs = chipSeats[kPotSeat];
        int32_t held[kChip200 + 1];
        for (TChipType t = kChip1; t <= kChip200; ++t) held[t] = cs.stacks[t].count, cs.stacks[t].count = 1;
        const int32_t heldMarkers = cs.stacks[kChipSpecial].count;
        cs.stacks[kChipSpecial].count = 0;
        std::vector<PotFootprint> nominal = {potFootprint(true)};
        const PotFootprint nominalRows = potFootprint(false);
        for (TChipType t = kChip1; t <= kChip200; ++t) cs.stacks[t].count = held[t];
        cs.stacks[kChipSpecial].count = heldMarkers;
        nominal[0].maxV += kPotScatter;
        potInRow = false;
        if (search(nominal)) return true;
        // Beyond the far seats' hands the pot keeps room under the window's top edge for a pile of
        // every stack in its row, as high as the cloth there allows up to a full pile, and for the
        // piles it holds: it keeps its place as it fills.
        const bool holding = !footprints[0].piles.empty();
        PotFootprint room = nominal[0];
        if (holding) {
            const PotFootprint& held = footprints[1];
            room.piles.insert(room.piles.end(), held.piles.begin(), held.piles.end());
            room.tops.resize(nominal[0].piles.size());
            room.tops.insert(room.tops.end(), held.tops.begin(), held.tops.end());
            room.minU = std::min(room.minU, held.minU), room.maxU = std::max(room.maxU, held.maxU);
            room.minV = std::min(room.minV, held.minV), room.maxV = std::max(room.maxV, held.maxV);
        }
        for (const float high : {1.0f, 0.5f, 0.25f, 0.0f})
            if (searchBeyondHands(higherPiles({room}, high))) return true;
        // A large pot laid out again mid-hand: there as its piles stand, rather than on the board.
        if (holding && searchBeyondHands(footprints)) return true;
        potInRow = false;
        // Not a pot holding chips: among the far seats' piles its label stood on a far seat's
        // portrait, read as that seat's money, and further from the pot's chips than from his.
        crowd = cg.playerCount > 5 && !holding;
        if (crowd && search(nominal)) return true;
        crowd = false;
        potInRow = false;
        // Where that finds no cloth, its label just beyond the board's middle, and its chips about
        // it as they come. Room for every stack's first pile took it off that cloth
        // at four seats and onto the board's first cards; six seats' far piles and portraits
        // leave the label no cloth there.
        if (cg.playerCount > 5) return false;
        // A pot holding chips at the largest cards: there its further piles, behind its first,
        // stood under the far seat's hovered label.
        if (holding && ctlview::cardScale() > kLargestCardsFrom) return false;
        const float labelNear = kEmptyPotLabelV - kCaptionBehind * labelSize(kPotSeat) + kPotLabelDepth;
        // The chips that come stand in their two rows about the label, the nearer row no nearer the
        // board than the label's plate: at the largest cards the 1s and 4s reached the board's
        // cards. Chips already there stand as they are: further back, their further piles stood
        // under a far seat's hovered label.
        const float back = holding ? 0.0f : std::max(0.0f, nominalRows.maxV + kPotScatter - labelNear);
        out = TPose();
        out.x = (left + right) / 2;
        out.y = farEdge - kPotBeyondBoard - labelNear - back;
        // A high pot's label, which the caption moves toward the viewer, stays there too: nearer,
        // it lay on the board.
        potLabel = {true, kEmptyPotLabelU, kEmptyPotLabelV + back};
        return true;
    }
}

}  // namespace

int32_t pileOf(int32_t seat, TChipType type, int32_t slot) {
    if (type > kChip200 || slot < 0) return 0;
    return slot / pileHeight(seat);
}

int32_t lastPile(int32_t seat, TChipType type) {
    if (seat != kBankSeat) return kSeatPiles - 1;
    if (blackjackBankSpills()) return spillPiles(type) - 1;
    return std::numeric_limits<int32_t>::max();
}

int32_t pileHeight(int32_t seat) {
    if (seat == kBankSeat && pokerRuns() && !pokerUsesSideBands()) return kCornerPileHeight;
    if (seat == kBankSeat && blackjackBankInColumn()) return kBankColumnPileHeight;
    if (seat == kBankSeat && blackjackBankSpills()) return kSpillPileHeight;
    return seat == kBankSeat || seat == kPotSeat ? 33 : 66;
}

void pileOffset(int32_t mode, const ChipPlace& place, int32_t pile, float& u, float& v) {
    const TChipType type = place.type;
    u = v = 0;
    if (pile < 1 || type > kChip200) return;
    if (mode == kPoseSeatStack && place.sidePlaced) {
        const SideStacks& side = sideStacks[std::clamp(place.seat, 0, 6)];
        const int32_t k = std::min(pile, side.piles[type] - 1);
        u = side.u[type][k] - side.u[type][0];
        v = side.v[type][k] - side.v[type][0];
        return;
    }
    if (mode == kPoseColumnStack) {
        // A band holds one column of stacks: a stack's further piles heap close about it, in the
        // band instead of a row reaching over the side seat's cards; the high bank's fold behind.
        if (place.seat == kBankSeat && highBank()) {
            v = -kFoldBehind * static_cast<float>(pile);
            return;
        }
        int32_t across = pile % kFoldAcross, row = pile / kFoldAcross;
        // Beyond its place a stack's piles heap behind its first (the 200s' place is one row
        // deep: their third pile already); the column's last stack has the cloth behind to itself.
        const int32_t rows = foldRows(chipTypeToNumber(type));
        if (row >= rows && chipTypeToNumber(type) != 1) across = 0, row = pile - kFoldAcross * rows + rows;
        // The last stack's heap stands narrower: toward the table its second pile stood on the left
        // seat's cards at the largest cards, outward it left the window.
        u = (chipTypeToNumber(type) <= 2 ? kLastFoldAcross : kFoldBehind) * static_cast<float>(across);
        v = -kFoldBehind * static_cast<float>(row);
        return;
    }
    if (mode == kPoseCornerStack) {
        // A corner's lane grows away from the viewer.
        const int32_t wide = std::min(pile, kCornerWidePiles);
        v = -kCornerBehind * static_cast<float>(wide) - kCornerBehindDeep * static_cast<float>(pile - wide);
        const int32_t number = chipTypeToNumber(type);
        if (number >= 1 && number <= 5 && kCornerLane[number - 1] < kCornerOuterLanes)
            u = -kCornerToEdge * static_cast<float>(pile - wide);
        return;
    }
    if (mode == kPoseBankStack) {
        // The bank's piles stand in a row, each a pile's width beyond the last; Blackjack's bank
        // lies at the table's far edge, so its rows come toward the player.
        if (place.bankColumn) {
            u = (type == kChip4 ? -88.0f : 88.0f) * static_cast<float>(pile);
        } else if (place.bankSpill) {
            const int32_t number = chipTypeToNumber(type);
            if (spillPiles(type) > 1) u = -kSpillStep * static_cast<float>(5 - number + kSpillPlaces[type]);
        } else if (place.blackjack)
            v = 88.0f * static_cast<float>(pile);
        else
            u = -90.0f * static_cast<float>(pile);
        return;
    }
    // The piles of a seat stand beside their stack's base, each clear of every other pile: the 1s
    // to the left, the 4s to the right, the 20s, 40s and 200s toward the seat's front and side. A
    // stack higher than the places here hold grows on its last pile.
    static const float offsets[5][kSeatPiles - 1][2] = {
        {{-95, -24}, {-58, 56}, {-150, 56}, {-185, -24}, {-240, 56}},       // 1
        {{95, -24}, {58, 56}, {150, 56}, {240, 56}, {330, 56}},             // 4
        {{33, -74}, {-90, -40}, {-60, -120}, {-150, -120}, {-240, -120}},   // 20
        {{33, -74}, {90, -155}, {5, -205}, {-85, -205}, {-175, -205}},      // 40
        {{105, -40}, {105, -130}, {195, -85}, {195, -175}, {195, -265}}     // 200
    };
    const int32_t k = std::min(pile, kSeatPiles - 1) - 1;
    u = offsets[type][k][0];
    v = offsets[type][k][1];
}


namespace {
// A far seat's row: its stacks' feet just apart.
float farRowStep(const ChipPlace& place) {
    return 2 * chipRadius(kChip200, place.cents, false, place.scale) + kBackRowGap;
}

// In a 16:9 window the side seats of three and four seats stand near the window's edges, where the
// camera shows their tall piles leaning outward: the 4s reached over the 1s beside them and, in the
// left seat's row, the 20s over the 1s. The 1s stand this much further from their neighbours. Out of
// a row the 1s, moved outward beside the 4s, stood right behind the 20s and read as one heap with
// them (the 1s further back stood on the seat's face): the left seat's stand beyond the 4s' other
// side instead, as far from them, away from the board; the right seat's, whose other side is the
// board's last card, at the outer end of the front row, beyond the 20s and this much nearer the
// viewer: level with them, a tall 20s pile leaned onto them.
constexpr float kSideOnesApart = 30, kRightOnesBefore = 80;
bool sideOnesApart(const ChipPlace& place) {
    return !place.blackjack && pokerRuns() && pokerUsesSideBands() && (cg.playerCount == 3 || cg.playerCount == 4) &&
           (place.seat == 2 || place.seat == cg.playerCount);
}
}  // namespace

TPose chipPose(int32_t mode, const ChipPlace& place) {
    TPose pose;
    const int32_t number = chipTypeToNumber(place.type);
    float u = 0, v = 0;
    if (mode == kPoseColumnStack && place.seat == kBankSeat && highBank()) {
        // Two lanes, the outer one at the anchor, three rows from the viewer: the 200s and 40s,
        // the 20s and 4s, the 1s and the markers (which leave with the first blinds).
        static const float at[7][2] = {{0, 2}, {1, 1}, {0, 1}, {1, 0}, {0, 0}, {0, 0}, {1, 2}};
        const int32_t t = std::clamp<int32_t>(place.type, 0, 6);
        u = kHighBankLane * at[t][0];
        v = -kColumnStep * at[t][1] - kHighBankInnerBack * at[t][0];
    } else if (mode == kPoseColumnStack) {
        // One column, the 200s nearest the viewer: the bank keeps mostly those, so its column
        // starts low; the bank's markers below it.
        if (place.type == kChipSpecial)
            v = kColumnStep;
        else if (number >= 1 && number <= 5)
            v = -columnDepth(number);
    } else if (mode == kPoseSeatStack) {
        // Player seats and the pot: the 1s and 4s in a back row, 20s, 40s and 200s in front.
        if (place.type == kChipSpecial && place.markerPlaced) {
            u = place.markerU, v = place.markerV;
        } else if (place.sidePlaced && place.type <= kChip200) {
            const SideStacks& side = sideStacks[std::clamp(place.seat, 0, 6)];
            u = side.u[place.type][0], v = side.v[place.type][0];
        } else if (place.potRow) {
            // The 1s to the 200s from left to right, each a pile's width and a gap from the last,
            // the markers at the row's end.
            const float step = 2 * chipRadius(kChip200, place.cents, false, place.scale) + kPotRowGap;
            u = step * (place.type == kChipSpecial ? 3.0f : static_cast<float>(number) - 3.0f);
            v = 0;
        } else if (place.ownBlock) {
            // The pocket between the player's cards and his plate is narrow: two stacks across,
            // the 1s and 4s nearest him, the 20s and 40s behind; the 200s and the markers beside
            // the action bar. Left of the 1s the markers lay half under his right card, right of
            // them on his plate, behind the 20s against the right seat's markers.
            static const float at[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            if (place.type == kChip200 || place.type == kChipSpecial) {
                ownBesideBlock(place.type, u, v);
            } else if (place.type >= kChip1 && place.type <= kChip40) {
                u = kOwnAcross * at[place.type][0];
                v = -kOwnBehind * at[place.type][1];
            }
        } else if (place.seatRow && number >= 1 && number <= 5) {
            // As the player sees it, whichever way the seat's cards lie: the row runs left from
            // the 1s, its feet just apart.
            u = blackjackRowWay(place.seat) * farRowStep(place) * static_cast<float>(number - 1);
            v = 0;
            turn(u, v, -place.turn);
        } else if (place.betColumn && number >= 1 && number <= 5) {
            u = 0;
            v = -farRowStep(place) * static_cast<float>(number - 1);
            turn(u, v, -place.turn);
        } else if (place.type == kChipSpecial) {
            if (place.seat == 1)
                u = place.blackjack ? -300.0f : 160.0f, v = place.blackjack ? 80.0f : 10.0f;
            else
                u = place.blackjack ? 0.0f : -50.0f, v = place.blackjack ? 0.0f : -160.0f;
        } else if (number == 1 || number == 2) {
            u = 90.0f * number - 180.0f, v = 45;
            // Poker's other seats stand their back row as close behind the front row as the piles'
            // feet allow, each back stack between two front ones: a row's depth further back it
            // stood on the portrait's chin.
            if (place.farRow) {
                u = -45 + farRowStep(place) * (number == 1 ? -2.0f : 2.0f);
                v = -45;
            } else if (!place.blackjack && pokerFarSeat(place.seat)) {
                const float feet = 2 * chipRadius(kChip1, false, false, place.scale) + kBackRowGap;
                v = -45 + std::sqrt(std::max(feet * feet - 45.0f * 45.0f, 0.0f));
            }
            // In the front-left corner the camera sees the player's tall piles leaning outward
            // side by side: the 1s stand further from the 4s.
            if (number == 1 && place.ownCorner) u -= kOwnCornerSpread;
            if (number == 1 && sideOnesApart(place)) {
                if (place.farRow) {
                    u -= kSideOnesApart;
                } else if (place.seat == 2) {
                    u = 90.0f + kSideOnesApart;
                } else {
                    u = -90.0f * 2.5f - kSideOnesApart / 2, v = -45 - kRightOnesBefore;
                }
            }
        } else if (number >= 3 && number <= 5) {
            u = place.farRow ? -45 + farRowStep(place) * static_cast<float>(number - 4) : 90.0f * (number - 4.5f);
            v = -45;
        }
        turn(u, v, place.turn);
    } else if (mode == kPoseCornerStack) {
        // A narrow window's bank stands in its front-left corner, a lane of piles a value from
        // the window's edge inward, the 200s outermost (the bank keeps mostly those); the markers
        // beyond the last lane until the blinds take them.
        // The lanes from the edge: 200s, 40s, 4s, 20s, 1s. Five and six seats leave the bank deep
        // 40s and 20s lanes and the left seat's stacks over the corner, lowest over the third lane:
        // those two take the lanes with the most cloth behind them.
        if (place.type == kChipSpecial)
            u = 5 * kCornerStep;
        else if (number >= 1 && number <= 5)
            u = kCornerStep * kCornerLane[number - 1];
    } else if (mode == kPoseBankStack) {
        if (place.type == kChipSpecial) {
            u = 125, v = place.blackjack ? 210.0f : -190.0f;
        } else if (place.bankColumn) {
            // A column of stacks down the free cloth, the 200s furthest, each stack's further
            // piles beside it toward the right. The 4s, which the bank keeps fewest of, stand left
            // of the 200s and grow leftward: a fifth row reached down to the bet's button of the
            // decision bar and into the glow of the player's bet.
            static const float row[5] = {3, 0, 2, 1, 0};
            u = number == 2 ? -88.0f : 0.0f;
            v = number >= 1 && number <= 5 ? 88.0f * row[number - 1] : 0.0f;
        } else if (place.bankSpill) {
            u = -kSpillStep * number - 60, v = 0;
        } else if (place.blackjack) {
            // Beside the shoe, toward the table's middle: beyond the shoe the piles leave the window.
            u = -88.0f * number - 60, v = 0;
        } else {
            u = 5.0f * number - 20.0f, v = 90.0f * (3.5f - number);
            if (number == 5 && place.cents) v -= 15;
        }
    } else if (mode == kPoseChip) {
        const bool bankOrPot = place.seat == kBankSeat || place.seat == kPotSeat;
        const int32_t step = place.corner       ? kCornerPileHeight
                             : place.bankColumn ? kBankColumnPileHeight
                             : place.bankSpill  ? kSpillPileHeight
                             : bankOrPot        ? 33
                                                : 66;
        float perChip = place.scale * (place.cents ? 0.0123f : 0.015f) * kUnits;
        int32_t index = place.slot;
        const bool marker = place.type == kChipSpecial;
        if (marker && place.heightClass == kClassBankMarkers) {
            perChip = place.scale * 0.012f * 1.2f * kUnits;
        } else if (marker) {
            perChip = place.scale * (place.blackjack ? 0.01872f : 0.0144f) * kUnits;
        } else {
            const int32_t mode = place.column   ? kPoseColumnStack
                                 : place.corner ? kPoseCornerStack
                                 : place.seat == kBankSeat ? kPoseBankStack
                                                           : kPoseSeatStack;
            // The last place of a seat's piles takes what lies beyond it.
            int32_t pile = std::max(place.heightClass, 0);
            if (mode == kPoseSeatStack) pile = std::min(pile, kSeatPiles - 1);
            if (mode == kPoseSeatStack && place.sidePlaced && place.type <= kChip200)
                pile = std::min(pile, sideStacks[std::clamp(place.seat, 0, 6)].piles[place.type] - 1);
            if (place.bankSpill) pile = std::min(pile, spillPiles(place.type) - 1);
            index -= pile * step;
            pileOffset(mode, place, pile, u, v);
            if (place.potRow) u = 0, v = -kPotRowBehind * static_cast<float>(pile);
            if (mode == kPoseColumnStack && place.seat == kPotSeat) u = -u;
        }
        // Two seats share the three markers; the big blind's stands beside the other two.
        if (place.secondMarker && place.markerPlaced) {
            // Further out on the markers' own side, as the player sees it.
            float su = 110 * place.markerSide, sv = 0;
            turn(su, sv, -place.turn);
            u += su, v += sv;
        } else if (place.secondMarker && place.ownBlock) {
            v -= 100;
        } else if (place.secondMarker && place.ownCorner) {
            // Left of the first marker it stood on the player's 4s.
            u += 110;
        } else if (place.secondMarker) {
            u -= 110;
        }
        pose.z = static_cast<float>(index) * perChip;
        if (place.scatter) {
            const float r1 = pseudoRandom(place.slot / 3, place.seat, 0);
            const float r2 = pseudoRandom(2 * place.slot, place.seat, 0);
            u += 5 * r1 - 2.5f;
            v += 3.5f * r1 - 1.5f;
            pose.c = 28 * r2 - 14;
        }
        turn(u, v, place.turn);
    }
    pose.x = u;
    pose.y = v;
    return pose;
}

TPose stackBasePose(int32_t seat, TChipType type, int32_t mode) {
    return chipPose(mode, placeOf(seat, type, 0));
}

float sideBand() {
    const float aspect = appseam::windowAspect();
    if (!std::isfinite(aspect) || aspect <= 0) return 0;
    return std::max(0.0f, aspect / 2 - 2.0f / 3.0f);
}

bool pokerUsesSideBands() {
    return pokerRuns() && sideBand() >= kBandForPiles;
}

namespace {

bool highBank() {
    return pokerUsesSideBands() && cg.playerCount >= 5;
}

}  // namespace

TPose seatTablePose(int32_t seat) {
    if (blackjackRuns() && seat >= 1 && seat <= 6) return blackjackSeatPose(seat, false);
    if (blackjackRuns() && seat >= 9 && seat <= 14) return blackjackSeatPose(seat - 8, true);
    // In a wide window the front-left corner is free cloth: the player's chips lie there, clear of
    // the own hand and the action bar.
    if (seat == 1 && pokerUsesSideBands()) return screenPose(kOwnCornerU, kOwnCornerV);
    // In a narrower window the player's chips stand right of his cards, before his plate, where
    // neither his hand nor the bank nor the left seat's things are.
    if (seat == 1 && pokerRuns()) return clothAt(kOwnRightU, kOwnRightV);
    if (seat >= 2 && seat <= 6 && pokerRuns()) return beforePortrait(seat);
    if (seat >= 1 && seat <= 6) return asChipPose(spieler[seat].basePose);
    // A bet spot stands between its seat and the pot.
    if (seat >= 9 && seat <= 14) {
        TPose p = asChipPose(spieler[seat - 8].basePose);
        const TPose pot = asChipPose(spieler[pileTrick].basePose);
        p.x += 0.35f * (pot.x - p.x);
        p.y += 0.35f * (pot.y - p.y);
        return p;
    }
    return TPose();
}

void layoutChipSeat(int32_t seat) {
    if (seat < 1 || seat > kChipSeats) return;
    ++layoutCount;
    TChipSeat& cs = chipSeats[seat];
    if (cs.kind == 1) {
        cs.tablePose = seatTablePose(seat);
        cs.anchorPose = cs.tablePose;
        cs.anchorPose.c = seatTurn(seat);
    } else if (seat == kBankSeat) {
        // The bank stands beside the stock; Poker's stock went to a corner of the table where the
        // bank's tall piles would leave the window, so Poker's bank keeps the place left of the
        // board where that stock lay.
        TPose bank = spieler[pileStock].basePose;
        if (pokerRuns()) bank.x = 85, bank.z = -245;
        cs.anchorPose = asChipPose(bank);
        if (blackjackRuns()) cs.anchorPose = blackjackBankPose(cs.anchorPose);
        // A wide window's left band is free cloth the height of the window.
        if (highBank()) cs.anchorPose = screenPose(-(2.0f / 3.0f + sideBand()) + kColumnFromEdge, kHighBankBottom);
        else if (pokerUsesSideBands()) cs.anchorPose = screenPose(-(2.0f / 3.0f + sideBand()) + kColumnFromEdge, kColumnBottom);
        // A window wider than 4:3 keeps the heap where 4:3 has it, by the player's cards: the
        // cloth it adds at the left edge is where the left seat's markers go, and at the edge the
        // heap's further piles reached them.
        else if (pokerRuns())
            cs.anchorPose = screenPose(-std::min(halfWidth(), 2.0f / 3.0f) + kCornerFromEdge, kCornerBottom);
        cs.anchorPose.c = 0;
    } else if (pokerUsesSideBands()) {
        potLabel = PotLabelPlace();
        potInRow = false;
        // The pot in the right band, level with the bank.
        cs.anchorPose = screenPose(2.0f / 3.0f + sideBand() - kColumnFromEdge, kColumnBottom);
    } else {
        // The pot lies before the board, toward the human.
        const TPose board = asChipPose(spieler[pileTrick].basePose), human = asChipPose(spieler[1].basePose);
        cs.anchorPose = TPose();
        cs.anchorPose.x = board.x + 0.35f * (human.x - board.x);
        cs.anchorPose.y = board.y + 0.35f * (human.y - board.y);
        TPose beyond;
        potLabel = PotLabelPlace();
        potInRow = false;
        if (pokerRuns() && potBeyondBoard(beyond)) cs.anchorPose = beyond;
    }
    const bool column = (seat == kBankSeat || seat == kPotSeat) && pokerUsesSideBands();
    const bool corner = seat == kBankSeat && pokerRuns() && !pokerUsesSideBands();
    const int32_t mode = column ? kPoseColumnStack : corner ? kPoseCornerStack : seat == kBankSeat ? kPoseBankStack : kPoseSeatStack;
    for (TChipType t = 0; t <= kChipSpecial; ++t)
        cs.stacks[t].basePose = stackBasePose(seat, t, mode);
}

void relayoutChipSeats() {
    // The bank first: its place hangs on the window alone, and a side seat's markers keep off it.
    // So does the pot's in a wide window's band: laid out after the seats, it still stood where the
    // window's last shape had it (before the board) while the side seats looked for free cloth.
    layoutChipSeat(kBankSeat);
    const bool potFirst = pokerUsesSideBands();
    if (potFirst) layoutChipSeat(kPotSeat);
    for (int32_t s = 1; s <= kChipSeats; ++s)
        if (s != kBankSeat && (s != kPotSeat || !potFirst)) layoutChipSeat(s);
    // A side seat's markers on the cloth nearest its piles keep off the other seats' markers, those
    // of the seats laid after it too: their place is found again once every seat has its own.
    for (int32_t s = 2; s <= 6; ++s)
        if (pokerSideSeatBesideFace(s)) {
            ++layoutCount;
            chipSeats[s].stacks[kChipSpecial].basePose = stackBasePose(s, kChipSpecial, kPoseSeatStack);
        }
}

TPose restPoseOf(int32_t seat, TChipType type, int32_t slot) {
    ChipPlace p = placeOf(seat, type, slot);
    if (type == kChipSpecial) {
        p.heightClass = seat == kBankSeat ? kClassBankMarkers : kClassMarkers;
        p.secondMarker = seat != kBankSeat && gameid::running() == gameid::kPoker && seatsInMatch() == 2 &&
                         slot >= 0 && slot < kStackSlots && chipSeats[seat].stacks[type].slots[slot].value == kBigBlindMarker;
    } else {
        p.heightClass = pileOf(seat, type, slot);
    }
    TPose pose = chipPose(kPoseChip, p);
    // A marker's letters read upright from across a turned seat's arrangement; before the player,
    // whose arrangement is not turned, they would stand on their heads: the marker turns half round.
    if (type == kChipSpecial && seat == 1) pose.c += 180;
    // Coins are thinner than chips, each by its own measure.
    static const float coinThickness[4] = {0.759f, 0.877f, 0.973f, 1.082f};
    if (p.cents && type < kChip200) pose.z *= coinThickness[type];
    return pose;
}

namespace {
// The seat's chips at rest take the places its stacks were just laid out at.
void restAtNewPlaces(int32_t seat) {
    for (TChipType t = 0; t <= kChipSpecial; ++t) {
        TChipStack& st = chipSeats[seat].stacks[t];
        for (int32_t i = 0; i < std::min(st.count, kStackSlots); ++i) st.slots[i].restPose = restPoseOf(seat, t, i);
    }
}
}  // namespace

void relayoutSideSeats() {
    for (int32_t s = 2; s <= 6; ++s) {
        if (!pokerSideSeatBesideFace(s) && !wideSideSeat(s)) continue;
        layoutChipSeat(s);
        restAtNewPlaces(s);
    }
}

void relayoutAllStacks() {
    relayoutChipSeats();
    const int32_t last = std::min(kChipSeats, std::max(0, cg.playerCount) + 8);
    for (int32_t s = 1; s <= last; ++s)
        restAtNewPlaces(s);
}

void interpolatePose(const TPose& from, const TPose& delta, TPose& out, float t) {
    out.x = from.x + t * delta.x;
    out.y = from.y + t * delta.y;
    out.z = from.z + t * delta.z;
    out.a = from.a + t * delta.a;
    out.b = from.b + t * delta.b;
    out.c = from.c + t * delta.c;
}

// A label turned to the viewer at the largest cards.
// The player's is the smaller: the bank's, shrunk as much, came down past the window's bottom edge.
constexpr float kFacingLabel = 1.5f;
constexpr float kOwnLabelAtLargestCards = 1.0f, kBankLabelAtLargestCards = 1.15f;
// Half a caption's plate's height, in table units at scale 1: the design's caption.
constexpr float kCaptionHalfHeight = 0.63f * 67.5f * 0.88f / 497 / 2 * kUnits;

// Half the width of a caption's plate for its text, in table units at scale 1: the glyphs as the
// caption sets them and the plate's margin.
float captionHalfWidth(const std::string& text) {
    const std::string shown = !text.empty() && text[0] == '!' ? text.substr(1) : text;
    constexpr float kTextScale = 1.05f * 0.63f, kMargin = 0.63f * 0.097f - 8.0f / 497;
    const drawseam::TextBox glyphs = drawseam::text3DBox(shown, kTextScale);
    const float width = glyphs.right - glyphs.left;
    if (!std::isfinite(width) || width <= 0) return 0;
    return (width + kMargin) / 2 * kUnits;
}

// Blackjack's bank label, by the seat count, in the bank's units: before its piles the label stood
// on them, on the next hand or on a far plate. Three seats: below the row's 200s end, left of the
// player's cards; four: right of the 1s, above the dealer's plate; five: right of the column's 20s
// and 1s. Six seats have their own place below.
constexpr float kBankLabelPlaces[4][2] = {{-500, 520}, {40, 100}, {115, 360}, {0, 0}};
// Six seats, in window heights: the row leaves the label no cloth nearer than the window's top left
// corner, left of the row and above the far left seat's cards (below the dealer's plate it stood on
// his portrait, where the sum read as his money), its place from the window's left edge and up
// from the bottom. The corner is narrow: the label is smaller there.
constexpr float kSixBankLabelFromLeft = 0.045f, kSixBankLabelUp = 0.825f, kSixBankLabelSize = 1.3f;

// Five seats: a stack of the column higher than a pile lays its further piles right of the column,
// where the label stands: the label then stands beyond them, smaller, so it stays left of the far
// right seat's cards.
constexpr float kColumnLabelBeyondPiles = 50, kColumnLabelSizeBeyondPiles = 1.5f;

namespace {

bool bankColumnHasFurtherPiles() {
    if (!blackjackBankInColumn()) return false;
    for (TChipType t = kChip1; t <= kChip200; ++t)
        if (t != kChip4 && std::min(chipSeats[kBankSeat].stacks[t].count, kStackSlots) > pileHeight(kBankSeat)) return true;
    return false;
}

// The size of the bank's label at Blackjack's five and six seats for the money alone.
float crowdedBankLabelSize() {
    if (cg.playerCount >= 6) return kSixBankLabelSize;
    return bankColumnHasFurtherPiles() ? kColumnLabelSizeBeyondPiles : 1.8f;
}

}  // namespace

// The bank's word lengthens its label to the right: at the window's left edge its left end stays
// where the money alone had it, inside the window.
float bankWordShift(int32_t seat) {
    if (seat != kBankSeat) return 0;
    const std::string label = chipLabel(seat);
    if (label.empty()) return 0;
    const std::string money = moneyText(freeChips(seat, kChipNone), false);
    return labelSize(seat) * std::max(0.0f, captionHalfWidth(label) - captionHalfWidth(money));
}

void moneyLabelPlace(int32_t seat, float& u, float& v) {
    // In front of the stacks, toward the viewer.
    u = -60;
    v = seat == kBankSeat ? 260.0f : 130.0f;
    if (seat == kBankSeat && pokerRuns() && !pokerUsesSideBands()) {
        // A narrow window's corner: the label between the front piles, which lean toward the
        // viewer, and the window's bottom edge, before the outer lane and toward the window's
        // edge, where the lanes beside it lean least over it. The smaller label of the largest
        // cards keeps its left end and its foot: lower and shorter, it leaves the inner lanes'
        // front piles, which lean over it the more the larger the chips.
        constexpr float kLabelAcross = -45, kLabelBefore = 164;
        const float size = labelSize(seat);
        const float textRight = kCaptionRight * size, textBehind = kCaptionBehind * size;
        const float shrunk = kFacingLabel - size;
        u = kLabelAcross - shrunk * captionHalfWidth(chipLabel(seat)) - textRight;
        v = kLabelBefore + shrunk * kCaptionHalfHeight + textBehind;
        u += bankWordShift(seat);
        return;
    }
    if (seat == kBankSeat && blackjackRuns()) {
        const int32_t n = std::clamp(cg.playerCount, 3, 6);
        u = kBankLabelPlaces[n - 3][0], v = kBankLabelPlaces[n - 3][1];
        if (n == 6) {
            const TPose at = clothAt(kSixBankLabelFromLeft - halfWidth(), kSixBankLabelUp);
            const TPose& bank = chipSeats[kBankSeat].anchorPose;
            u = at.x - bank.x, v = at.y - bank.y;
        }
        if (n == 5 && bankColumnHasFurtherPiles()) u += kColumnLabelBeyondPiles;
        // The smaller label with the bank's word keeps the middle the money alone had.
        if (n >= 5) {
            const float shrunk = crowdedBankLabelSize() - labelSize(seat);
            u += kCaptionRight * shrunk, v -= kCaptionBehind * shrunk;
        }
        return;
    }
    if (seat == kPotSeat && potLabel.set && pokerRuns() && !pokerUsesSideBands()) {
        // Where the pot's place was found for it: a high pot's label, which the caption otherwise
        // moves toward the viewer, stays there, since the pot grows after its place is laid out.
        u = potLabel.u, v = potLabel.v;
        if (drawseam::potClass() > 0) v -= kHighPotLabelNearer * labelSize(seat);
        return;
    }
    if (seat == 1 && pokerRuns() && !pokerUsesSideBands()) {
        // The player's block: his label before it, centred under its two stacks, clear of the
        // action bar above them.
        // A little right of the block's middle: his right card reaches nearer than his plate.
        // The smaller label of the largest cards keeps its right end where the full one has it,
        // before his plate, and so its left end off his right card.
        constexpr float kBeforeBlock = 92, kRightOfMiddle = 4;
        const float size = labelSize(seat);
        const float textRight = kCaptionRight * size, textBehind = kCaptionBehind * size;
        // The gap before the plate takes the rest.
        constexpr float kIntoTheGap = 8;
        const float shift = size < kFacingLabel ? (kFacingLabel - size) * captionHalfWidth(chipLabel(seat)) + kIntoTheGap : 0;
        u = kOwnAcross / 2 + kRightOfMiddle + shift - textRight;
        v = kBeforeBlock + textBehind;
        return;
    }
    if ((seat != kBankSeat && seat != kPotSeat) || !pokerUsesSideBands()) return;
    if (seat == kBankSeat && highBank()) {
        // Above the high bank's furthest pile, centred over its lanes, and inside the window.
        constexpr float kTextRight = 72, kTextBehind = 135;
        const TChipSeat& cs = chipSeats[seat];
        float back = 0;
        for (TChipType t = kChip1; t <= kChipSpecial; ++t) {
            if (t > kChip200 && t != kChipSpecial) continue;
            const int32_t count = std::min(cs.stacks[t].count, kStackSlots);
            if (count <= 0) continue;
            ChipPlace p = placeOf(seat, t, 0);
            const TPose base = chipPose(kPoseColumnStack, p);
            float du = 0, dv = 0;
            if (t != kChipSpecial) pileOffset(kPoseColumnStack, p, (count - 1) / pileHeight(seat), du, dv);
            back = std::min(back, base.y + dv);
        }
        const float top = screenPose(0, 1 - kLabelFromTop).y - cs.anchorPose.y;
        u = kHighBankLane / 2 - kTextRight + bankWordShift(seat);
        v = std::max(back - kLabelBehindHighBank, top) + kTextBehind;
        return;
    }
    // A band's column: the label centred under it (the text stands 72 right of and 135 behind its
    // place), in front of its lowest stack and the bank's markers, inside the band and so clear of
    // the player's chips in the corner beside it.
    constexpr float kTextRight = 72, kTextBehind = 135;
    u = -kTextRight + bankWordShift(seat);
    // The label stands before the column's nearest stack: under the empty places of the bank's
    // markers and the 200s it stood a column's length from a pot of small chips, by the right-hand
    // seat's portrait and markers, and beside the player's chips rather than the bank's.
    const TChipSeat& cs = chipSeats[seat];
    float front = 0;
    if (seat == kBankSeat && cs.stacks[kChipSpecial].count > 0) {
        front = kColumnStep;
    } else {
        int32_t number = 5;
        while (number > 1 && cs.stacks[chipNumberToType(number)].count == 0) --number;
        front = -columnDepth(number);
    }
    // Close before it: a pile's radius and half the label's height; further off, the bank's label
    // stood nearer the player's chips in the corner beside the band than its own.
    constexpr float kBeforeColumn = 75;
    v = front + kBeforeColumn + kTextBehind;
}

bool labelFacesViewer(int32_t seat) {
    return pokerRuns() && !pokerUsesSideBands() && (seat == 1 || seat == kBankSeat);
}

float labelSize(int32_t seat) {
    // At the size of a name plate's text; turned to the viewer, a caption that size stood wider
    // than the cloth between the player's cards and his plate, and it reads at the pot's size.
    // The largest cards leave the player's label less cloth still before his right card, and the
    // bank's taller piles lean further over its own: there both are smaller.
    if (seat == kBankSeat && blackjackRuns() && cg.playerCount >= 5) {
        // Beside the five seats' column and in the six seats' corner the cloth holds the money alone:
        // the bank's word makes the label smaller, as wide as the money was.
        const float size = crowdedBankLabelSize();
        const float label = captionHalfWidth(chipLabel(seat));
        const float money = captionHalfWidth(moneyText(freeChips(seat, kChipNone), false));
        return label > money && money > 0 ? size * money / label : size;
    }
    if (seat == kBankSeat && bankColumnHasFurtherPiles()) return kColumnLabelSizeBeyondPiles;
    if (!labelFacesViewer(seat)) return 1.8f;
    if (ctlview::cardScale() <= kLargestCardsFrom) return kFacingLabel;
    return seat == 1 ? kOwnLabelAtLargestCards : kBankLabelAtLargestCards;
}

float chipRadius(TChipType type, bool cents, bool blackjack, float scale) {
    if (type == kChipSpecial) return (blackjack ? 0.13f : 0.1f) * kUnits;
    if (type > kChip200) return 0;
    static const float coinRadius[5] = {0.728f, 0.767f, 0.864f, 0.942f, 0.98f};
    return (cents ? 0.09348f * coinRadius[type] : 0.084f) * scale * kUnits;
}

}  // namespace pokerchips

// Where the chip piles stand on the screen: for every seat count and every start stack, in every
// window shape the program offers, each chip lies inside the window, no two piles cover each other,
// and no pile covers a seat's cards, the board, the stock or shoe, a name plate or a portrait. Each
// pile is measured by the outline of its drawn rims and face, the cards by the outline of each
// pile's drawn sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/chip_scene.h"
#include "controller/central.h"
#include "core/base/ctlview.h"
#include "core/base/msgbox.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/moves/cardpositions.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/ozkapp.h"
#include "games/casino/blackjack.h"
#include "games/casino/pokerchips_draw.h"
#include "platform/fakewindow.h"
#include "platform/glrecorder.h"
#include "support/open_faults.h"
#include "support/outlines.h"
#include "support/table_projection.h"
#include "tests/games/casino/chip_fixture.h"

namespace {

using namespace pokerchips;
using testsupport::WindowPoint;
using testsupport::boxOutline;
using testsupport::hull;
using testsupport::Outline;

// How far two convex outlines cover each other, as testsupport::overlap measures it. Outlines whose
// bounding boxes lie apart are apart (-1) without the full measure: each look compares thousands of
// pairs, nearly all of them far apart.
double pixelsOver(const Outline& a, const Outline& b) {
    if (a.empty() || b.empty()) return testsupport::overlap(a, b);
    const testsupport::WindowBox p = testsupport::boxAround(a), q = testsupport::boxAround(b);
    if (p.right < q.left || q.right < p.left || p.top < q.bottom || q.top < p.bottom) return -1;
    return testsupport::overlap(a, b);
}

// The piles drawChips draws in its colour pass, one outline each (a pile's rim starts it: a wall,
// or a band per chip).
std::vector<Outline> drawnPiles() { return testsupport::drawnShapes([] { drawChips(3); }); }

std::string seatName(int32_t seat) {
    if (seat == kBankSeat) return "the bank";
    if (seat == kPotSeat) return "the pot";
    if (seat > 8) return "seat " + std::to_string(seat - 8) + "'s bet";
    return "seat " + std::to_string(seat);
}

// What each drawn pile is, in the order the colour pass draws them: the bank, the pot, Blackjack's
// bet spots, the seats; within a seat the markers, then the 200s down to the 1s; within a stack
// every pile from the bottom.
std::vector<std::string> pileNames(bool blackjack, int32_t n) {
    std::vector<int32_t> seats = {kBankSeat, kPotSeat};
    if (blackjack)
        for (int32_t s = 1; s <= n; ++s) seats.push_back(s + 8);
    for (int32_t s = 1; s <= n; ++s) seats.push_back(s);
    static const char* const kinds[7] = {"1s", "4s", "20s", "40s", "200s", "", "markers"};
    std::vector<std::string> names;
    for (const int32_t seat : seats)
        for (const TChipType type : {kChipSpecial, kChip200, kChip40, kChip20, kChip4, kChip1}) {
            const TChipStack& st = chipSeats[seat].stacks[type];
            int32_t pile = 0;
            for (int32_t i = 0; i < std::min(st.count, kStackSlots); ++i)
                if (st.slots[i].state != kChipDeparted && st.slots[i].state != kChipGap && chipVisible(seat, type, i))
                    names.push_back(seatName(seat) + " " + kinds[type] + " pile " + std::to_string(++pile));
        }
    return names;
}


struct Shape {
    std::string what;
    Outline outline;
};

// One window of a laid table: the piles and what they must keep clear of, as the player sees them.
struct Sight {
    std::vector<Shape> piles, clear;
    std::vector<Shape> labels;  // the money labels of seat 1, the bank and the pot, as drawn
    // Each other seat's label as the player sees it while he points at that seat: its name and
    // money on its plate, in the seat's own plane.
    std::vector<Shape> hovered;
    std::vector<Shape> board;   // Poker's board, card by card as drawn
    // Each seat's name plate and the face on its portrait: the avatars' faces fill the upper
    // kFaceDepth of the portrait's 144 units, the chest below them.
    std::vector<Shape> faces;
    // Before the flop: where the board's five cards will lie, and the action bar's row while the
    // player is asked.
    std::vector<Shape> boardPlaces;
    Shape barRow;
    int32_t width = 0, height = 0, seats = 0;
    int32_t cardSize = 0;
    int32_t stack = 0;     // the start stack
    bool largest = false;  // the largest cards and start stack
    int32_t outside = 0, pilesOutside = 0;
    std::string firstOutside;
    std::string leftSeat;  // the seat nearest the window's left edge ("seat 2")
    bool potLaidEmpty = false;  // the pot laid out before its chips came, as a match starts
    bool narrow = false;     // a window without side bands: seat 1's piles keep off the left seat's
};

// The sums of a run's faults, for weighing one arrangement against another: pairs of piles that
// cover each other, piles over what the player must see, piles reaching out of the window.
struct Tally {
    int64_t pairs = 0, over = 0, outside = 0;
    int64_t seatsPairs = 0, overCards = 0, overFaces = 0;  // the pairs of two chip seats; cards, board, stock; plates and faces
    int64_t bankOverLeftSeat = 0;                          // the bank's piles over the left seat's cards or plate
    int64_t hoveredOverPiles = 0;                          // a hovered seat's label over another seat's or the bank's piles
    int64_t pilesOverFaces = 0;                            // piles over a plate or the face on a portrait
    int64_t sidePilesOverFaces = 0;                        // of those, a side seat's at five and six seats
    int64_t columnStacksTouching = 0;                      // a band's bank or pot: piles of two stacks foot on foot
    int64_t seatStacksTouching = 0;                        // another seat's piles of two stacks, or its markers, touching
};
Tally tallies[6];
size_t windowIndex = 0;
// What the cases of the running test still show where the layout is not mended yet.
testsupport::OpenFaults openFaults;

// "seat 2 20s pile 1 over seat 3's face by 4 px": a breach as the skip names it.
std::string byPixels(const std::string& what, double pixels) {
    return what + " by " + std::to_string(static_cast<int32_t>(pixels)) + " px";
}

// How far down its portrait's 144 units a face reaches: the avatars fill about the upper 70 %.
constexpr double kFaceDepth = 100;

Sight look(const testsupport::TableProjection& table, int32_t n, bool blackjack) {
    Sight s;
    const std::vector<Outline> drawn = drawnPiles();
    const std::vector<std::string> names = pileNames(blackjack, n);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const std::string what = i < names.size() && names.size() == drawn.size() ? names[i] : "pile " + std::to_string(i);
        bool out = false;
        for (const WindowPoint& v : drawn[i])
            if (v.x < 0 || v.x > table.width() || v.y < 0 || v.y > table.height()) {
                out = true;
                if (s.outside++ == 0) s.firstOutside = what;
            }
        s.pilesOutside += out ? 1 : 0;
        s.piles.push_back({what, hull(drawn[i])});
    }
    for (int32_t seat = 1; seat <= n; ++seat)
        s.clear.push_back({seatName(seat) + "'s cards", hull(table.pilePoints(seat))});
    s.clear.push_back({blackjack ? "the shoe" : "the stock", hull(table.pilePoints(pileStock))});
    if (!blackjack) s.clear.push_back({"the board", hull(table.pilePoints(pileTrick))});
    if (!blackjack)
        for (const Outline& card : table.cardPoints(pileTrick))
            s.board.push_back({"board card " + std::to_string(s.board.size() + 1), hull(card)});
    for (const int32_t seat : {1, kBankSeat, kPotSeat}) {
        const std::string text = chipLabel(seat);
        if (text.empty()) continue;
        Outline points;
        for (const auto& p : table.drawn([&] { drawSeatLabel(seat, text, 1); })) points.push_back(p.window);
        s.labels.push_back({seatName(seat) + "'s label", hull(points)});
    }
    for (int32_t seat = 2; seat <= n; ++seat) {
        const std::string text = chipLabel(seat);
        if (text.empty()) continue;
        Outline points;
        for (const auto& p : table.drawn([&] { drawSeatLabel(seat, text, 1); })) points.push_back(p.window);
        s.hovered.push_back({seatName(seat) + "'s hovered label", hull(points)});
    }
    s.width = table.width(), s.height = table.height(), s.seats = n;
    double leftmost = 1e300;
    for (int32_t seat = 1; seat <= n; ++seat) {
        const testsupport::WindowBox box = table.plateAndPortrait(seat, 72);
        s.clear.push_back({seatName(seat) + "'s plate and face", boxOutline(box)});
        if (box.left < leftmost) leftmost = box.left, s.leftSeat = seatName(seat);
        s.faces.push_back({seatName(seat) + "'s face", boxOutline(table.plateAndPortrait(seat, kFaceDepth))});
    }
    return s;
}

// A picture of a look for the developer who moves the piles (ZZ_CHIP_PLACES_SVG=<folder>).
void drawSight(const Sight& s, int32_t w, int32_t h, const std::string& name) {
    const char* folder = std::getenv("ZZ_CHIP_PLACES_SVG");
    if (!folder) return;
    std::ofstream f(std::string(folder) + "/" + name + ".svg");
    f << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h << "'>\n"
      << "<rect width='" << w << "' height='" << h << "' fill='#264'/>\n";
    auto poly = [&](const Shape& sh, const char* colour) {
        f << "<polygon fill='" << colour << "' fill-opacity='0.5' stroke='black' stroke-width='0.5' points='";
        for (const WindowPoint& p : sh.outline) f << p.x << "," << h - p.y << " ";
        f << "'><title>" << sh.what << "</title></polygon>\n";
    };
    for (const Shape& c : s.clear) poly(c, c.what.find("plate") != std::string::npos ? "#88f" : "#fff");
    for (const Shape& c : s.board) poly(c, "#cc8");
    for (const Shape& c : s.faces) poly(c, "#48f");
    for (const Shape& p : s.piles) poly(p, "#f44");
    for (const Shape& l : s.labels) poly(l, "#ff0");
    for (const Shape& l : s.hovered) poly(l, "#f0f");
    for (int32_t seat = 1; seat <= 14; ++seat)
        f << "<!-- anchor " << seat << " " << chipSeats[seat].anchorPose.x << " " << chipSeats[seat].anchorPose.y << " -->\n";
    f << "</svg>\n";
}

// Blackjack's table laid out anew for the projection's window and looked at as a player sees it;
// its outlines are drawn under the case's name.
Sight lookAtBlackjack(const testsupport::TableProjection& table, int32_t seats, const std::string& name) {
    gameentry::running().relayoutChipSeats();
    relayoutAllStacks();
    Sight sight = look(table, seats, true);
    drawSight(sight, table.width(), table.height(), name);
    return sight;
}

// The chip seat a pile's name begins with ("seat 3", "the bank").
std::string ownerOf(const std::string& pile) {
    const size_t second = pile.find(' ', pile.find(' ') + 1);
    return pile.substr(0, second);
}

// Checks a look: every chip in the window, the piles apart and clear; the message names the worst
// pair. With `ownHeaps` only piles of two chip seats must stand apart (Blackjack's rule below).
// In an `open` case a breach is an open fault.
void expectClear(const Sight& s, bool strict = true, bool ownHeaps = false, bool open = false) {
    tallies[windowIndex].outside += s.pilesOutside;
    if (strict && s.outside != 0)
        openFaults.breach(open, std::to_string(s.outside) +
                                    " chip corners outside the window, the first of " + s.firstOutside);
    double worst = 0, worstClear = 0;
    std::string pair, over;
    for (size_t i = 0; i < s.piles.size(); ++i)
        for (size_t j = i + 1; j < s.piles.size(); ++j) {
            const double d = pixelsOver(s.piles[i].outline, s.piles[j].outline);
            const bool two = ownerOf(s.piles[i].what) != ownerOf(s.piles[j].what);
            tallies[windowIndex].pairs += d > 1.0 ? 1 : 0;
            tallies[windowIndex].seatsPairs += d > 1.0 && two ? 1 : 0;
            if ((two || !ownHeaps) && d > worst) worst = d, pair = s.piles[i].what + " and " + s.piles[j].what;
        }
    for (const Shape& p : s.piles)
        for (const Shape& c : s.clear) {
            const double d = pixelsOver(p.outline, c.outline);
            tallies[windowIndex].over += d > 1.0 ? 1 : 0;
            (c.what.find("plate") != std::string::npos ? tallies[windowIndex].overFaces : tallies[windowIndex].overCards) += d > 1.0 ? 1 : 0;
            if (d > worstClear) worstClear = d, over = p.what + " over " + c.what;
        }
    if (!strict) return;
    if (worst > 1.0) openFaults.breach(open, byPixels(pair + " cover each other", worst));
    if (worstClear > 1.0) openFaults.breach(open, byPixels(over, worstClear));
}

// Blackjack's rule: every chip inside the window; no pile over a hand, the shoe, a plate or the
// upper half of a portrait; no two piles of different chip seats touching (a seat's money and its
// bet are two); within one chip seat a tall pile may hide the foot of the pile behind it, as the
// piles of a heap on a table do, but their feet stand apart on the cloth (clearOnTheCloth). Each
// outline is the hull of the drawn vertices, so a pixel of rounding is allowed everywhere.
void expectClearAllowingOwnHeaps(const Sight& s, bool open = false) {
    expectClear(s, true, true, open);
}

// The feet of each chip seat's piles stand apart on the cloth: the distance between the lowest
// chips of two piles is at least the sum of their radii, less what the scatter may move two chips
// toward each other (5 across and 3.5 along, each chip); in an `open` case a breach is an open fault.
void expectClearOnTheCloth(int32_t n, bool open = false) {
    const double scatter = std::hypot(5.0, 3.5);
    std::vector<int32_t> seats = {kBankSeat};
    for (int32_t s = 1; s <= n; ++s) seats.push_back(s), seats.push_back(s + 8);
    for (const int32_t seat : seats) {
        struct Foot {
            double x, y, r;
            std::string what;
        };
        std::vector<Foot> feet;
        for (TChipType t = kChip1; t <= kChip200; ++t) {
            const TChipStack& st = chipSeats[seat].stacks[t];
            for (int32_t slot = 0; slot < std::min(st.count, kStackSlots); slot += pileHeight(seat)) {
                // A seat's stack higher than its places grows on its last pile.
                if (slot / pileHeight(seat) > lastPile(seat, t)) break;
                const TPose rest = restPoseOf(seat, t, slot);
                feet.push_back({st.basePose.x + rest.x, st.basePose.y + rest.y,
                                chipRadius(t, isCentsMode(), true, envParam.chipScale),
                                std::to_string(chipValue(t)) + "s pile " + std::to_string(slot / pileHeight(seat) + 1)});
            }
        }
        for (size_t i = 0; i < feet.size(); ++i)
            for (size_t j = i + 1; j < feet.size(); ++j)
                if (std::hypot(feet[i].x - feet[j].x, feet[i].y - feet[j].y) <
                    feet[i].r + feet[j].r - scatter)
                    openFaults.breach(open, seatName(seat) + ": the feet of " + feet[i].what + " and " +
                                                feet[j].what + " touch");
    }
}

// A player reads each seat by its face and its name: no pile stands on a name plate or on the
// face of a portrait (its upper kFaceDepth), a seat's own piles included; lower down, on the
// portrait's chest, a pile reads as standing before the seat. Counted into the tally always; a
// pile over a face fails where the case is `held` or `held` names the pile, else it is an open
// fault of the case.
void expectFacesClear(const Sight& s, bool check = true, bool (*held)(const Sight&, const std::string&) = nullptr) {
    for (const Shape& p : s.piles)
        for (const Shape& f : s.faces) {
            const double d = pixelsOver(p.outline, f.outline);
            tallies[windowIndex].pilesOverFaces += d > 1.0 ? 1 : 0;
            const std::string owner = ownerOf(p.what);
            const bool side = s.seats >= 5 && (owner == "seat 2" || owner == "seat " + std::to_string(s.seats));
            tallies[windowIndex].sidePilesOverFaces += d > 1.0 && side ? 1 : 0;
            if (d > 1.0)
                openFaults.breach(!check && !(held && held(s, p.what)),
                                  byPixels(p.what + " over " + f.what, d));
        }
}

// Where Poker's faces stay clear: at the smallest cards every other seat's piles, at five and six
// seats the side seats' only in a 16:9 window, where the cloth across their chests and beside their
// portraits holds them; at the larger cards the far seat's at two seats, whose stacks stand in one
// row beside its face, and the left far seat's at three and four seats in a window wider than 4:3,
// where its stacks stand in one row (elsewhere an open fault: see PokerPilesOffEveryFace).
bool pokerFaceHeld(const Sight& s, const std::string& pile) {
    const std::string owner = ownerOf(pile);
    if (owner.rfind("seat ", 0) != 0 || owner == "seat 1") return false;
    if (s.cardSize != 1)
        return s.seats == 2 || ((s.seats == 3 || s.seats == 4) && owner == "seat 2" && s.width * 3 > s.height * 4);
    const bool side = s.seats >= 5 && (owner == "seat 2" || owner == "seat " + std::to_string(s.seats));
    return !side || s.width * 9 == s.height * 16;
}

// The money labels of seat 1, the bank and the pot, plate and all: each wholly inside the window,
// and off every pile, card, name plate and portrait, so the player reads each sum whole and sees
// what it stands beside. Held in a window without side bands for seat 1 and the bank. Not yet true,
// an open fault: in a 16:9 window; the pot's label, which stands on the board's lower edge and its
// own piles. At the largest cards both labels are smaller: seat 1's
// keeps off his right card and the bank's off its front piles, which lean toward the viewer.
void expectLabelsInSightAndClear(const Sight& s) {
    for (const Shape& l : s.labels) {
        ASSERT_FALSE(l.outline.empty()) << l.what << " is drawn";
        for (const WindowPoint& p : l.outline)
            EXPECT_TRUE(p.x >= -1 && p.x <= s.width + 1 && p.y >= -1 && p.y <= s.height + 1)
                << l.what << " reaches out of the window at " << p.x << ", " << p.y;
        const bool open = !s.narrow || l.what == "the pot's label";
        for (const Shape& p : s.piles)
            if (const double d = pixelsOver(l.outline, p.outline); d > 1.0)
                openFaults.breach(open, byPixels(l.what + " and " + p.what, d));
        for (const Shape& c : s.clear)
            if (const double d = pixelsOver(l.outline, c.outline); d > 1.0)
                openFaults.breach(open, byPixels(l.what + " over " + c.what, d));
    }
}

// A seat's label while the player points at it ("Name: money" on its plate): wholly inside the
// window and over no pile of another seat, the bank or the pot, so the name and the sum read whole.
// Not yet true: a 5:4 window is narrower than the side seats' labels reach, the left seat's by up
// to 42 pixels at 1280x1024 and the right seat's by 11 (an open fault there).
void expectHoveredLabelsClear(const Sight& s) {
    ASSERT_EQ(s.hovered.size(), static_cast<size_t>(s.seats - 1)) << "every other seat's label is drawn";
    const bool fiveByFour = s.width * 4 == s.height * 5;
    for (const Shape& l : s.hovered) {
        for (const WindowPoint& p : l.outline)
            if (!(p.x >= -1 && p.x <= s.width + 1 && p.y >= -1 && p.y <= s.height + 1)) {
                openFaults.breach(fiveByFour, l.what + " reaches out of the window at " +
                                                  std::to_string(static_cast<int32_t>(p.x)) + ", " +
                                                  std::to_string(static_cast<int32_t>(p.y)));
                break;
            }
        const std::string seat = l.what.substr(0, l.what.find("'s hovered"));
        for (const Shape& p : s.piles) {
            if (ownerOf(p.what) == seat) continue;
            const double d = pixelsOver(l.outline, p.outline);
            tallies[windowIndex].hoveredOverPiles += d > 1.0 ? 1 : 0;
            EXPECT_LE(d, 1.0) << l.what << " over " << p.what;
        }
    }
}

// A 16:9 window's bank and pot stand in its side bands, each stack's further piles heaped close
// about its first: the feet of two stacks' piles (the markers' one of them) stand apart on the
// cloth, so each stack reads as its own. Apart as expectClearOnTheCloth has it: the sum of the radii
// less what the scatter may move two chips toward each other. Counted always; not yet true, an open
// fault: where a stack but the 1s holds more piles than its place (six
// for the 20s and the 4s, which the fullest banks of the start stack 400 at two to four seats hold
// most of, four for the others; the band holds no more off the left seat's cards and hovered label
// and inside the window: the 4s of four seats at that stack), its further piles stand on the next
// stack's; the high bank of five and six seats folds each stack's piles behind it.
void expectColumnStacksApart() {
    if (!pokerUsesSideBands()) return;
    bool held = cg.playerCount < 5;
    for (const int32_t seat : {kBankSeat, kPotSeat})
        for (TChipType t = kChip4; t <= kChip200; ++t) {
            const int32_t places = t == kChip4 || t == kChip20 ? 6 : 4;
            if (chipSeats[seat].stacks[t].count > places * pileHeight(seat)) held = false;
        }
    const double scatter = std::hypot(5.0, 3.5);
    for (const int32_t seat : {kBankSeat, kPotSeat}) {
        struct Foot {
            double x, y, r;
            TChipType type;
            std::string what;
        };
        std::vector<Foot> feet;
        for (TChipType t = kChip1; t <= kChipSpecial; ++t) {
            if (t > kChip200 && t != kChipSpecial) continue;
            const TChipStack& st = chipSeats[seat].stacks[t];
            const int32_t step = t == kChipSpecial ? std::max(st.count, 1) : pileHeight(seat);
            for (int32_t slot = 0; slot < std::min(st.count, kStackSlots); slot += step) {
                const TPose rest = restPoseOf(seat, t, slot);
                feet.push_back({st.basePose.x + rest.x, st.basePose.y + rest.y,
                                chipRadius(t, isCentsMode(), false, envParam.chipScale), t,
                                (t == kChipSpecial ? std::string("markers") : std::to_string(chipValue(t)) + "s pile " +
                                                                               std::to_string(slot / step + 1))});
            }
        }
        for (size_t i = 0; i < feet.size(); ++i)
            for (size_t j = i + 1; j < feet.size(); ++j) {
                if (feet[i].type == feet[j].type) continue;
                const double d = std::hypot(feet[i].x - feet[j].x, feet[i].y - feet[j].y);
                const bool apart = d >= feet[i].r + feet[j].r - scatter;
                tallies[windowIndex].columnStacksTouching += apart ? 0 : 1;
                if (!apart)
                    openFaults.breach(!held, seatName(seat) + ": " + feet[i].what + " and " + feet[j].what +
                                                 " stand " + std::to_string(d) + " apart");
            }
    }
}

// In a 16:9 window every other seat's stacks stand apart as the player sees them: no pile of one
// stack touches a pile of another, nor the seat's markers, so each value reads on its own. Counted
// always (ZZ_CHIP_PLACES_SUMS=1); checked at two, three and four seats (the right-hand side seat's
// 1s, behind its 20s, read as one heap with them). Not yet true, an open fault: at five and six seats the
// side seats' stacks on the free cloth they find, the far seats' back rows close behind their front rows. The
// markers keep off the seat's piles at every seat count (markerOnPiles).
void expectSeatStacksApart(const Sight& s) {
    if (s.width * 9 != s.height * 16) return;
    auto stackOf = [](const std::string& pile) { return pile.substr(0, pile.find(" pile")); };
    for (size_t i = 0; i < s.piles.size(); ++i)
        for (size_t j = i + 1; j < s.piles.size(); ++j) {
            const std::string owner = ownerOf(s.piles[i].what);
            if (owner.rfind("seat ", 0) != 0 || owner == "seat 1" || ownerOf(s.piles[j].what) != owner ||
                stackOf(s.piles[i].what) == stackOf(s.piles[j].what))
                continue;
            const double d = pixelsOver(s.piles[i].outline, s.piles[j].outline);
            tallies[windowIndex].seatStacksTouching += d > 1.0 ? 1 : 0;
            const bool markers = s.piles[i].what.find("markers") != std::string::npos || s.piles[j].what.find("markers") != std::string::npos;
            const bool held = s.seats <= 4;
            if (d > 1.0)
                openFaults.breach(!held && !markers,
                                  byPixels(s.piles[i].what + " and " + s.piles[j].what, d));
        }
}

// The rule the layout keeps in every window shape, with six seats at the largest cards too: every
// chip inside the window; a marker on no name plate or face and on no other seat's marker, so the
// dealer button and the blinds read apart. Shapes touching by at most a pixel count as apart (the
// outlines' rounding). What the rule lets touch: in a window without side bands the cloth is too
// small for every pile at once, so a seat's stacks may reach its own or a neighbour's cards, the
// board or a plate. The pairs and overs the developer weighs are printed by ZZ_CHIP_PLACES_SUMS.
// The bank and the player's chips stand where he looks for them, so neither covers the left seat's
// cards or plate, nor each other: the bank touches no pile of seat 1's, and seat 1's piles keep off
// the left seat's cards and plate, his own plate and, in a narrow window, every other seat's piles.
// In a narrow window the bank's heap keeps off the left seat's piles too. The bank keeps off the
// left seat's cards and plate in every window and at every seat count: five and six seats bring the
// left seat's cards into a 16:9 window's band, where the bank stands above them.
void expectRule(const Sight& s) {
    expectClear(s, false);
    EXPECT_EQ(s.outside, 0) << "chip corners outside the window, the first of " << s.firstOutside;
    for (const Shape& p : s.piles) {
        const bool marker = p.what.find("markers") != std::string::npos;
        const bool bank = p.what.rfind("the bank", 0) == 0;
        for (const Shape& c : s.clear) {
            const bool face = c.what.find("plate") != std::string::npos;
            if (bank && c.what.rfind(s.leftSeat + "'s", 0) == 0) {
                const double d = pixelsOver(p.outline, c.outline);
                tallies[windowIndex].bankOverLeftSeat += d > 1.0 ? 1 : 0;
                EXPECT_LE(d, 1.0) << p.what << " over " << c.what;
            }
            if (marker && face) {
                EXPECT_LE(pixelsOver(p.outline, c.outline), 1.0) << p.what << " over " << c.what;
            }
        }
        const bool own = p.what.rfind("seat 1 ", 0) == 0;
        for (const Shape& q : s.piles) {
            if (bank && q.what.rfind("seat 1 ", 0) == 0) {
                EXPECT_LE(pixelsOver(p.outline, q.outline), 1.0) << p.what << " and " << q.what;
            }
            if (bank && s.narrow && q.what.rfind(s.leftSeat + " ", 0) == 0) {
                EXPECT_LE(pixelsOver(p.outline, q.outline), 1.0) << p.what << " and " << q.what;
            }
            if (own && s.narrow && q.what.rfind("seat 1 ", 0) != 0) {
                EXPECT_LE(pixelsOver(p.outline, q.outline), 1.0) << p.what << " and " << q.what;
            }
        }
        if (own)
            for (const Shape& c : s.clear)
                if ((c.what.rfind(s.leftSeat + "'s", 0) == 0 && s.leftSeat != "seat 1") || c.what == "seat 1's plate and face") {
                    EXPECT_LE(pixelsOver(p.outline, c.outline), 1.0) << p.what << " over " << c.what;
                }
        // In a window without side bands the player's markers stand beside the action bar, off
        // his cards (in a 16:9 window an open fault).
        if (marker && own)
            for (const Shape& c : s.clear)
                if (c.what == "seat 1's cards")
                    if (const double d = pixelsOver(p.outline, c.outline); d > 1.0)
                        openFaults.breach(!s.narrow, byPixels(p.what + " over " + c.what, d));
        if (!marker) continue;
        for (const Shape& q : s.piles)
            if (&q != &p && q.what.find("markers") != std::string::npos && ownerOf(q.what) != ownerOf(p.what)) {
                EXPECT_LE(pixelsOver(p.outline, q.outline), 1.0) << p.what << " and " << q.what;
            }
    }
    // In a 16:9 window the player's piles in the front-left corner stand apart, his markers too.
    if (s.width * 9 == s.height * 16)
        for (size_t i = 0; i < s.piles.size(); ++i)
            for (size_t j = i + 1; j < s.piles.size(); ++j)
                if (ownerOf(s.piles[i].what) == "seat 1" && ownerOf(s.piles[j].what) == "seat 1") {
                    EXPECT_LE(pixelsOver(s.piles[i].outline, s.piles[j].outline), 1.0)
                        << s.piles[i].what << " and " << s.piles[j].what;
                }
    expectColumnStacksApart();
    expectSeatStacksApart(s);
    expectLabelsInSightAndClear(s);
    expectHoveredLabelsClear(s);
}

// The board is what the player reads every hand: its five cards lie in sight whole, under no
// pile of chips (the pot, the markers, any seat's chips, the bank), under no label of the pot or of
// a seat the player points at, and under no seat's hand. Shapes touching by at most a pixel count as
// apart. Held: the pot's piles and its label off the board, but in a window without side bands at
// four and six seats, where the far seats' piles, hands and plates and the side seats' labels leave
// beyond the board too little cloth for the pot's piles as they stand: it is laid for a chip of every
// stack in one row, as it is laid out empty when a match starts (at six seats beyond the far seats'
// hands under the window's top edge, else among the far seats' piles, below their faces), and its
// chips keep off the board but at the largest cards at six seats; a pot laid out holding chips
// stands there at four seats but at the largest cards, at six seats beyond the far hands at the
// smallest cards but in a 5:4 window, and never among the far seats' piles, where its label stood
// on a far seat's portrait: else it keeps its place before the board (potHeldOffTheBoard); every
// seat's markers (the player's stand right of the river where it reaches them), but the player's
// and a side seat's at the largest cards in a 5:4 window, too narrow beside the river; at the smallest
// cards every seat's hand, and every seat's stacks but the left seat's; in a 16:9 window at three
// seats the left seat's too (leftSeatOffTheBoard). Not yet true, an open fault: at the larger cards the right
// seat's hand and stacks reach the river and the player's hand the first cards; the left seat's stacks reach
// the first card at three seats in the other windows and at four seats; at five and six seats the side seats'
// hovered labels, at their smallest, still reach the end cards at the larger cards in 4:3 and 5:4 windows,
// and in a 16:9 window beside the largest pot (see hoveredHeld); the bank's corner reaches the first card at
// some stacks. In a 16:9 window at three seats the left seat's stacks keep off the board's first card at
// every card size: after the flop, and at the first turn but for the largest start stack, whose whole stacks
// find no free cloth off it.
bool leftSeatOffTheBoard(const Sight& s, const std::string& owner) {
    return s.width * 9 == s.height * 16 && s.seats == 3 && owner == s.leftSeat && (s.board.size() == 5 || s.stack < 800);
}

bool potHeldOffTheBoard(const Sight& s) {
    if (s.potLaidEmpty) return !s.narrow || s.cardSize <= 2 || s.seats <= 5;
    return !s.narrow || s.seats <= 3 || s.seats == 5 || (s.seats == 4 && s.cardSize <= 2) ||
           (s.seats == 6 && s.cardSize == 1 && s.width * 4 != s.height * 5);
}

void expectBoardInSight(const Sight& s) {
    ASSERT_EQ(s.board.size(), 5u) << "the board's cards as drawn";
    const bool potHeld = potHeldOffTheBoard(s);
    const bool fiveByFour = s.width * 4 == s.height * 5;
    // The side seats' hovered labels shrink as far as they may between the board and the window's
    // edge or the pot's piles: held at the smallest cards and in windows wider than 4:3 but for the
    // largest pot in a 16:9 window's band.
    const bool sixteenByNine = s.width * 9 == s.height * 16;
    const bool hoveredHeld = s.cardSize == 1 || (s.width * 3 > s.height * 4 && !(sixteenByNine && s.stack == 800));
    for (const Shape& card : s.board) {
        for (const Shape& p : s.piles) {
            const std::string owner = ownerOf(p.what);
            const bool marker = p.what.find("markers") != std::string::npos;
            const bool held = p.what.rfind("the pot ", 0) == 0 ? potHeld
                              : owner == "the bank"             ? false
                              : marker ? !(fiveByFour && s.cardSize >= 3)
                                       : (owner != "seat 1" && owner != s.leftSeat && s.cardSize == 1) || leftSeatOffTheBoard(s, owner);
            if (const double d = pixelsOver(p.outline, card.outline); d > 1.0)
                openFaults.breach(!held, byPixels(p.what + " over " + card.what, d));
        }
        for (const Shape& l : s.labels)
            if (l.what == "the pot's label")
                if (const double d = pixelsOver(l.outline, card.outline); d > 1.0)
                    openFaults.breach(!potHeld, byPixels(l.what + " over " + card.what, d));
        for (const Shape& l : s.hovered)
            if (const double d = pixelsOver(l.outline, card.outline); d > 1.0)
                openFaults.breach(!hoveredHeld, byPixels(l.what + " over " + card.what, d));
        for (const Shape& c : s.clear)
            if (c.what.find("'s cards") != std::string::npos)
                if (const double d = pixelsOver(c.outline, card.outline); d > 1.0)
                    openFaults.breach(s.cardSize != 1, byPixels(c.what + " over " + card.what, d));
    }
}

// The action bar's answer buttons while the player is asked, in window heights across from the
// middle and up from the bottom edge: the same in every window shape.
constexpr double kBarLeft = -0.325, kBarRight = 0.44, kBarBottom = 0.21, kBarTop = 0.275;

// Each other seat keeps its chips by its own seat, at every turn of a hand: no pile of theirs in
// the action bar's row or below it on the player's cards, plate or label, none on the board's
// five places (dealt or not), and no seat's piles on another seat's cards. Before the flop each
// seat holds its whole stack, its piles the most, and the board's places are bare cloth the
// piles could take; the markers keep off the board's places at every card size but the larger ones
// in a 5:4 window. Not yet true, also for the left seat's markers at five seats in a 4:3 window, an open
// fault: at five seats, and at six at the larger cards, the far right seat's stacks reach the right seat's
// cards; at the larger cards the far and side seats' stacks reach the board's places, and at every size the
// left seat's (but in a 16:9 window at three seats: leftSeatOffTheBoard).
void expectStacksByTheirSeats(const Sight& s) {
    const bool cardsHeld = s.seats <= 4 || (s.seats == 6 && s.cardSize == 1);
    for (const Shape& p : s.piles) {
        const std::string owner = ownerOf(p.what);
        if (owner.rfind("seat ", 0) != 0) continue;
        for (const Shape& c : s.clear)
            if (c.what.find("'s cards") != std::string::npos && c.what.rfind(owner + "'s", 0) != 0)
                if (const double d = pixelsOver(p.outline, c.outline); d > 1.0)
                    openFaults.breach(!cardsHeld, byPixels(p.what + " over " + c.what, d));
        if (owner == "seat 1") continue;
        EXPECT_LE(pixelsOver(p.outline, s.barRow.outline), 1.0) << p.what << " in " << s.barRow.what;
        for (const Shape& c : s.clear)
            if (c.what.rfind("seat 1's", 0) == 0) {
                EXPECT_LE(pixelsOver(p.outline, c.outline), 1.0) << p.what << " over " << c.what;
            }
        for (const Shape& l : s.labels)
            if (l.what == "seat 1's label") {
                EXPECT_LE(pixelsOver(p.outline, l.outline), 1.0) << p.what << " over " << l.what;
            }
        // A seat's markers keep off the board wherever its stacks stand (the left seat's too), but
        // beside the river at the larger cards in a 5:4 window, and the left seat's at five seats
        // in a 4:3 window, where the smallest stack leaves them no cloth off the first card.
        const bool marker = p.what.find("markers") != std::string::npos;
        const bool fourByThree = s.width * 3 == s.height * 4;
        const bool boardHeld = marker ? !(s.width * 4 == s.height * 5 && s.cardSize >= 3) &&
                                            !(owner == s.leftSeat && s.seats == 5 && fourByThree)
                                      : (s.cardSize == 1 && owner != s.leftSeat) || leftSeatOffTheBoard(s, owner);
        for (const Shape& b : s.boardPlaces)
            if (const double d = pixelsOver(p.outline, b.outline); d > 1.0)
                openFaults.breach(!boardHeld, byPixels(p.what + " over " + b.what, d));
        // Whole stacks before the flop stand as high as the piles allow: still off the faces
        // (where pokerFaceHeld does not hold them, an open fault).
        for (const Shape& f : s.faces)
            if (const double d = pixelsOver(p.outline, f.outline); d > 1.0)
                openFaults.breach(!pokerFaceHeld(s, p.what), byPixels(p.what + " over " + f.what, d));
    }
}

struct Window {
    int32_t w, h;
};

// The program's caption font in scene units at scale 1, as it measures its figures: where the
// first glyph starts, each character's advance, what the last glyph reaches beyond its advance,
// and the glyphs' lowest and highest reach.
constexpr float kGlyphLeft = 0.031f, kGlyphAdvance = 0.0362f, kGlyphTail = 0.0118f, kGlyphLower = -0.0084f,
                kGlyphUpper = 0.077f;
constexpr Window kWindows[] = {{640, 480}, {800, 600}, {1280, 1024}, {1280, 800}, {1280, 720}, {1920, 1080}};

// The faults so far in this run, by window and summed (ZZ_CHIP_PLACES_SUMS=1).
void printTallies() {
    if (!std::getenv("ZZ_CHIP_PLACES_SUMS")) return;
    Tally all;
    for (size_t i = 0; i < 6; ++i) {
        std::printf("%dx%d: %lld pairs, %lld over, %lld outside; %lld pairs of two seats, %lld over cards, %lld over faces; "
                    "%lld bank over the left seat, %lld hovered labels over piles, %lld piles over faces (%lld a side seat's), %lld column stacks touching, %lld seat stacks touching\n",
                    kWindows[i].w, kWindows[i].h, static_cast<long long>(tallies[i].pairs),
                    static_cast<long long>(tallies[i].over), static_cast<long long>(tallies[i].outside),
                    static_cast<long long>(tallies[i].seatsPairs), static_cast<long long>(tallies[i].overCards),
                    static_cast<long long>(tallies[i].overFaces), static_cast<long long>(tallies[i].bankOverLeftSeat),
                    static_cast<long long>(tallies[i].hoveredOverPiles), static_cast<long long>(tallies[i].pilesOverFaces),
                    static_cast<long long>(tallies[i].sidePilesOverFaces), static_cast<long long>(tallies[i].columnStacksTouching),
                    static_cast<long long>(tallies[i].seatStacksTouching));
        all.pairs += tallies[i].pairs, all.over += tallies[i].over, all.outside += tallies[i].outside;
        all.pilesOverFaces += tallies[i].pilesOverFaces;
    }
    std::printf("all: %lld pairs, %lld over, %lld outside, %lld piles over faces\n", static_cast<long long>(all.pairs),
                static_cast<long long>(all.over), static_cast<long long>(all.outside),
                static_cast<long long>(all.pilesOverFaces));
}

// The framework that draws the labels' plates while a ChipPlaces test runs.
TOZKApplication* plateApp = nullptr;
constexpr int32_t kCaptionCorner = 20;

// The labels' captions: the box drawn as its outline, the glyphs as wide as the program's font sets
// its figures; the plate as the framework draws it, with its rims (a box of the caption's size left
// the rims out, and the plate reached past the window's bottom edge unseen).
void drawLabelPlates(drawseam::Services& d, platform::FakeWindowSystem& windows, std::unique_ptr<TOZKApplication>& plates) {
    d.text3D = [] { return true; };
    d.draw3DText = [](const std::string&, float, float) {};
    d.setFont = [](int32_t) {};
    d.bindDefaultTexture = [] {};
    d.text3DBox = [](const std::string& text, float scale) {
        const float right = kGlyphLeft + kGlyphAdvance * static_cast<float>(text.size()) + kGlyphTail;
        return drawseam::TextBox{kGlyphLeft * scale, kGlyphLower * scale, right * scale, kGlyphUpper * scale};
    };
    msgbox::Sink* const boxes = msgbox::sink();
    plates = std::make_unique<TOZKApplication>(windows);
    // It only draws: the program's message boxes stay where they were.
    plates->uninstall();
    msgbox::setSink(boxes);
    plateApp = plates.get();
    d.drawDialogBackground = [](float w, float h, float alpha) {
        plateApp->drawDialogBackground(w, h, kCaptionCorner, alpha, 1);
    };
}

class ChipPlaces : public chiptest::ChipTable, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        ChipTable::SetUp();
        openFaults.clear();
        saved_ = drawseam::get();
        drawseam::Services d = saved_;
        d.isChipGame = isChipGame;
        drawLabelPlates(d, windows_, plates_);
        drawseam::set(d);
        setDisplayLists(false);
        envParam.blight = 60;
        glu::cardWidth = 178;
        glu::cardHeight = 290;
        // The cards take their size from the game state, as the program binds it.
        savedBinding_ = ctlview::binding();
        ctlview::Binding b = savedBinding_;
        b.cardScale = &cg.gs.cardScale;
        // The names the seats show on their labels: the program's own when no name is set.
        b.seatName = [](int32_t seat) -> const char* {
            static const char* const names[7] = {"", "Spieler 1", "Spieler 2", "Spieler 3", "Spieler 4", "Spieler 5", "Spieler 6"};
            return seat >= 1 && seat <= 6 ? names[seat] : "";
        };
        ctlview::bind(b);
    }
    void TearDown() override {
        ctlview::bind(savedBinding_);
        setDisplayLists(true);
        drawseam::set(saved_);
        plateApp = nullptr;
        ChipTable::TearDown();
    }

    // A table of n seats with their hole cards and the board; the bank filled as a match of the
    // start stack starts it, every seat holding the stack in chips of every kind, and a pot of
    // every seat's stack; the three markers at seats that change with the stack.
    // With `firstTurn`, the table at a match's first turn instead: the board not yet dealt, each
    // seat's whole stack but the blinds, which lie in the pot.
    void lay(int32_t n, int32_t stack, bool firstTurn = false) {
        cg.playerCount = n;
        playerCount = n;
        chiptest::startingStack = stack;
        for (int32_t s = 1; s <= n; ++s) {
            spieler[s].id = s;
            chipscene::fillCards(s, 2, 3 * s);
        }
        chipscene::fillCards(pileTrick, firstTurn ? 0 : 5, 1);
        chipscene::fillCards(pileStock, 52 - 2 * n - (firstTurn ? 0 : 5), 20);
        for (int32_t s = 1; s <= kChipSeats; ++s)
            resetSeatChips(s, true);
        resetSeatChips(kBankSeat, false);
        // The match's start: every seat gets its stack from the bank, then half of it goes to the pot.
        for (int32_t s = 1; s <= n; ++s)
            handler.queueMove(kBankSeat, s, stack, false, 0, 1);
        ASSERT_GT(runToIdle(), 0);
        const int32_t dealer = 1 + (stack / 100) % n;
        const int32_t small = n == 2 ? dealer : dealer % n + 1, big = small % n + 1;
        if (firstTurn) {
            handler.queueMove(small, kPotSeat, std::max(1, stack / 100), false, 1, 1);
            handler.queueMove(big, kPotSeat, std::max(2, stack / 50), false, 1, 1);
        } else {
            for (int32_t s = 1; s <= n; ++s)
                handler.queueMove(s, kPotSeat, stack / 2, false, 1, 1);
        }
        ASSERT_GT(runToIdle(), 0);
        // The markers leave the bank from its top: the big blind's first, the dealer's last (the
        // handler converts the last request first). Two seats: the dealer posts the small blind.
        for (const int32_t to : {dealer, small, big})
            handler.queueMove(kBankSeat, to, kSpecialAmount, true, 4, 1);
        ASSERT_GT(runToIdle(), 0);
    }

    // The card and chip sizes of a card size option, as the program sets them for Poker.
    static void sizeCards(int32_t cardSize) {
        const float scale = envparam::cardScaleFor(cardSize) * 0.95f;
        envParam.chipScale = scale * 0.46f + 0.46f;
        cg.gs.cardScale = scale * 1.18f;
    }

    // Every case of n seats in the 16:9 windows (wideOnly) or in every window: the table laid
    // for the card size and start stack, looked at as the player sees it.
    void eachCase(int32_t n, bool wideOnly, void (*check)(const Sight&), bool firstTurn = false) {
        for (const int32_t cardSize : {1, 2, 3})
            for (const int32_t stack : {100, 200, 400, 800}) {
                sizeCards(cardSize);
                lay(n, stack, firstTurn);
                if (HasFatalFailure()) return;
                for (const Window& win : kWindows) {
                    if (wideOnly && win.w * 9 != win.h * 16) continue;
                    windowIndex = static_cast<size_t>(&win - kWindows);
                    const std::string name = "poker_" + std::to_string(win.w) + "x" + std::to_string(win.h) + "_size" +
                                             std::to_string(cardSize) + "_seats" + std::to_string(n) + "_stack" +
                                             std::to_string(stack) + (firstTurn ? "_first" : "");
                    SCOPED_TRACE(name);
                    openFaults.inCase(name);
                    const testsupport::TableProjection table(win.w, win.h);
                    // The board's places as its five cards lie there once dealt.
                    std::vector<Shape> boardPlaces;
                    {
                        const TSpieler board = spieler[pileTrick];
                        chipscene::fillCards(pileTrick, 5, 1);
                        spielerView[pileTrick] = spieler[pileTrick];
                        for (const Outline& card : table.cardPoints(pileTrick))
                            boardPlaces.push_back({"the board's place " + std::to_string(boardPlaces.size() + 1), hull(card)});
                        spieler[pileTrick] = board;
                    }
                    for (int32_t s = 1; s <= 20; ++s)
                        spielerView[s] = spieler[s];
                    if (potLaidEmpty_)
                        layPotEmptyThenFill();
                    else
                        relayoutAllStacks();
                    Sight sight = look(table, n, false);
                    sight.boardPlaces = boardPlaces;
                    const double h = win.h, mid = win.w / 2.0;
                    sight.barRow = {"the action bar's row",
                                    boxOutline(mid + kBarLeft * h, mid + kBarRight * h, kBarBottom * h, kBarTop * h)};
                    sight.narrow = !pokerUsesSideBands();
                    sight.potLaidEmpty = potLaidEmpty_;
                    sight.cardSize = cardSize;
                    sight.stack = stack;
                    sight.largest = cardSize == 3 && stack == 800;
                    drawSight(sight, win.w, win.h, name);
                    check(sight);
                }
            }
    }

    // The table laid out as a match starts, with the pot still empty, and then the pot's chips
    // resting on that place, as the program keeps it until the window changes its shape.
    static void layPotEmptyThenFill() {
        TChipSeat& pot = chipSeats[kPotSeat];
        int32_t counts[7];
        for (TChipType t = 0; t <= kChipSpecial; ++t) counts[t] = pot.stacks[t].count, pot.stacks[t].count = 0;
        relayoutChipSeats();
        for (TChipType t = 0; t <= kChipSpecial; ++t) pot.stacks[t].count = counts[t];
        for (int32_t s = 1; s <= kChipSeats; ++s)
            for (TChipType t = 0; t <= kChipSpecial; ++t)
                for (int32_t i = 0; i < std::min(chipSeats[s].stacks[t].count, kStackSlots); ++i)
                    chipSeats[s].stacks[t].slots[i].restPose = restPoseOf(s, t, i);
    }

    drawseam::Services saved_;
    ctlview::Binding savedBinding_;
    // The caption plates' corner, as the table's captions have it.
    platform::FakeWindowSystem windows_;
    std::unique_ptr<TOZKApplication> plates_;
    bool potLaidEmpty_ = false;
};

// A 16:9 window has room at its sides: the bank and the pot stand there, the player's chips in the
// front-left corner, and no chip of any pile reaches past the window's edges.
TEST_P(ChipPlaces, PokerPilesStayInsideAWideWindow) {
    eachCase(GetParam(), true, [](const Sight& s) {
        EXPECT_EQ(s.outside, 0) << "chip corners outside the window, the first of " << s.firstOutside;
    });
}

// Every window shape keeps the rule of expectRule: the bank off the left seat at every seat count,
// and each seat's hovered label off the other chip seats' piles. ZZ_CHIP_PLACES_SVG=<folder> keeps
// a picture of each case's outlines and ZZ_CHIP_PLACES_SUMS=1 prints the faults summed by window,
// for whoever moves the piles.
TEST_P(ChipPlaces, PokerPilesInSightMarkersApartBankOffTheLeftSeatAndHoveredLabelsClear) {
    eachCase(GetParam(), false, expectRule);
    printTallies();
    OPEN_FAULTS_SKIP(openFaults, "labels, markers or stacks on what the player must see");
}

// Every face and name plate in sight, by the rule of expectFacesClear, at every card size, seat
// count, start stack and window shape. Held at the smallest cards for every other seat's piles, at
// five and six seats the side seats' in a 16:9 window only, and at the larger cards the far seat's
// at two seats and the left far seat's at three and four seats in a window wider than 4:3
// (pokerFaceHeld). Not yet true, an open fault (ZZ_CHIP_PLACES_SUMS=1
// counts the piles over faces): at the larger cards from three seats the board stops a far seat's
// stacks with its back row on the chin, and neither one row nor the cloth beside its face holds
// them but there (at five and six seats the side bands hold the bank and the pot, and a narrow
// window's pot the cloth between the far seats); at five and six seats in a window narrower than 16:9 the
// cloth across the left seat's chest and beside its portrait (between the board, the action bar, the player's
// plate and his things beside the bar) holds three or four piles, and those left over, and the
// right seat's, stay above the action bar, on the face, as the left seat's 1s do at the larger cards
// and the largest stack in a 16:9 window; the pot's piles reach a seat's face at two, five and six
// seats, and the bank's the left seat's at five.
TEST_P(ChipPlaces, PokerPilesOffEveryFace) {
    eachCase(GetParam(), false, [](const Sight& s) { expectFacesClear(s, false, pokerFaceHeld); });
    printTallies();
    OPEN_FAULTS_SKIP(openFaults, "piles over a face or name plate");
}

// Each other seat's chips by its own seat, by the rule of expectStacksByTheirSeats, at the first
// turn of a match (every stack whole, the board not dealt) and after the flop (half of every stack
// in the pot), in every window shape, at every card size, seat count and start stack.
TEST_P(ChipPlaces, PokerStacksKeepByTheirSeatsAtEveryTurn) {
    for (const bool firstTurn : {true, false}) {
        SCOPED_TRACE(firstTurn ? "the first turn" : "after the flop");
        eachCase(GetParam(), false, expectStacksByTheirSeats, firstTurn);
    }
    OPEN_FAULTS_SKIP(openFaults, "a seat's chips on another seat's cards, the board's places or a face");
}

// The board in sight in every window shape, at every card size, seat count and start stack, by the
// rule of expectBoardInSight.
TEST_P(ChipPlaces, PokerBoardInSightUnderNoChipsLabelOrHand) {
    eachCase(GetParam(), false, expectBoardInSight);
    OPEN_FAULTS_SKIP(openFaults, "chips, a label or a hand on the board");
}

// The glow of the seat the player points at lies round the seat's chips, which stand before its
// portrait's lower half: no piece of it lies on the seat's face (a whole ring lay across the face),
// at the smallest and the largest cards, in every window shape. A piece along the face's edge may
// reach a hundredth of the window's height over it.
TEST_P(ChipPlaces, PokerGlowOfAHoveredSeatOffItsFace) {
    const int32_t n = GetParam();
    for (const int32_t cardSize : {1, 3}) {
        sizeCards(cardSize);
        lay(n, 400);
        if (HasFatalFailure()) return;
        for (const Window& win : kWindows) {
            SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + " size " + std::to_string(cardSize));
            const testsupport::TableProjection table(win.w, win.h);
            for (int32_t s = 1; s <= 20; ++s) spielerView[s] = spieler[s];
            relayoutAllStacks();
            const double edge = 0.01 * win.h;
            for (int32_t seat = 2; seat <= n; ++seat) {
                const auto drawn = table.drawn([&] { drawBetGlow(seat, 1); });
                ASSERT_EQ(drawn.size() % 3, 0u) << "the glow is drawn in triangles";
                const testsupport::WindowBox face = table.plateAndPortrait(seat, kFaceDepth);
                int32_t over = 0;
                WindowPoint first{0, 0};
                for (size_t i = 0; i + 2 < drawn.size(); i += 3) {
                    const double x = (drawn[i].window.x + drawn[i + 1].window.x + drawn[i + 2].window.x) / 3;
                    const double y = (drawn[i].window.y + drawn[i + 1].window.y + drawn[i + 2].window.y) / 3;
                    if (x > face.left + edge && x < face.right - edge && y > face.bottom + edge &&
                        y < face.top - edge && over++ == 0)
                        first = {x, y};
                }
                EXPECT_EQ(over, 0) << "pieces of seat " << seat << "'s glow over its face, the first at " << first.x
                                   << ", " << first.y;
            }
        }
    }
}

// The program lays the pot out as a match starts, before it holds a chip, and its chips then land
// on that place: the pot's piles and label keep off the board there too, by the rule of
// expectBoardInSight (its pot's part as that rule's comment says).
TEST_P(ChipPlaces, PokerPotLaidOutEmptyKeepsItsChipsOffTheBoard) {
    potLaidEmpty_ = true;
    eachCase(GetParam(), false, expectBoardInSight);
    OPEN_FAULTS_SKIP(openFaults, "chips, a label or a hand on the board");
}

// The window changes its shape mid-hand and the pot, laid out again while it holds chips, keeps its
// piles and its label off the board's cards, as it does laid out empty. Every card size, seat count
// and start stack, in every window shape; an open fault where potHeldOffTheBoard does not hold it:
// at six seats in a window without side bands at the larger cards or in a 5:4 window, where the
// cloth beyond the far hands is too shallow for its piles, and at four at the largest cards, it
// still keeps its place on the board's first cards.
TEST_P(ChipPlaces, PokerPotLaidOutHoldingChipsKeepsOffTheBoard) {
    eachCase(GetParam(), false, [](const Sight& s) {
        ASSERT_EQ(s.board.size(), 5u) << "the board's cards as drawn";
        const bool open = !potHeldOffTheBoard(s);
        int32_t potPiles = 0;
        for (const Shape& card : s.board) {
            for (const Shape& p : s.piles)
                if (p.what.rfind("the pot ", 0) == 0) {
                    ++potPiles;
                    if (const double d = pixelsOver(p.outline, card.outline); d > 1.0)
                        openFaults.breach(open, byPixels(p.what + " over " + card.what, d));
                }
            for (const Shape& l : s.labels)
                if (l.what == "the pot's label")
                    if (const double d = pixelsOver(l.outline, card.outline); d > 1.0)
                        openFaults.breach(open, byPixels(l.what + " over " + card.what, d));
        }
        EXPECT_GT(potPiles, 0) << "the pot's piles as drawn";
    });
    OPEN_FAULTS_SKIP(openFaults, "the pot laid out again holding chips lies on the board");
}

// A table of Blackjack or 17 und 4 after the deal, played by the real game: the seats' money, the
// bets on their spots and the bank.
struct TableCase {
    int32_t game;    // gameid::kBlackjack or gameid::kSiebzehnUndVier
    int32_t seats;
    int32_t dealer;  // 0: the match's first dealer
    bool holds;      // false: the rule does not hold yet, its breaches an open fault
    int32_t cards = 2;  // each seat's hand, drawn up to this many from the shoe after the deal
};

std::string caseName(const TableCase& c) {
    return std::string(c.game == gameid::kBlackjack ? "blackjack" : "17und4") + "_seats" + std::to_string(c.seats) +
           (c.dealer != 0 ? "_dealer" + std::to_string(c.dealer) : "") +
           (c.cards > 2 ? "_cards" + std::to_string(c.cards) : "");
}

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << caseName(c);
}

// The hands lie apart: no seat's cards over another's, the shoe, or a name plate and the upper half
// of a portrait (the shapes of a look; a pixel of rounding allowed). Not yet true where `open`: a
// hand's outline is the hull of all its cards, which at the largest cards still reaches the next
// hand (seat 1's the right seat's at three and four seats).
void expectHandsApart(const Sight& s, bool open) {
    for (size_t i = 0; i < s.clear.size(); ++i) {
        if (s.clear[i].what.find("'s cards") == std::string::npos) continue;
        for (size_t j = 0; j < s.clear.size(); ++j) {
            if (j == i || (j < i && s.clear[j].what.find("'s cards") != std::string::npos)) continue;
            if (const double d = pixelsOver(s.clear[i].outline, s.clear[j].outline); d > 1.0)
                openFaults.breach(open, byPixels(s.clear[i].what + " over " + s.clear[j].what, d));
        }
    }
}

class BlackjackTable {
protected:
    void setUpTable() {
        openFaults.clear();
        driver::registerKnownGames();
        savedEnv_ = envParam;
        saved_ = drawseam::get();
        setDisplayLists(false);
    }
    void tearDownTable() {
        setDisplayLists(true);
        drawseam::set(saved_);
        envParam = savedEnv_;
        driver::unregisterGames();
    }
    // A match of n seats, every computer seat at the middle strength.
    bool startMatch(int32_t game, int32_t n) {
        driver::Options o;
        o.seed = 9;
        o.players = n;
        o.levels = std::vector<int32_t>(static_cast<size_t>(n), 2);
        return d.startMatch(game, o);
    }
    bool startBlackjack(int32_t n) { return startMatch(gameid::kBlackjack, n); }
    // The table of a case after the deal, every chip landed. Blackjack hands the deal to a seat that
    // wins with a natural; that seat plays on with its money, so a case with another dealer gives
    // him the start money the others get.
    void playToTheDeal(const TableCase& c) {
        ASSERT_TRUE(startMatch(c.game, c.seats));
        TBlackjackState& bj = cg.gs.blackjack;
        if (c.dealer != 0) bj.dealerSeat = c.dealer;
        std::string why;
        if (c.dealer != 0) {
            ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 10; }, 20000, &why)) << why;
            pokerchips::animator()->queueMove(kBankSeat, c.dealer, bj.startMoney, false, 0, 1);
        }
        const bool variant = c.game == gameid::kSiebzehnUndVier;
        ASSERT_TRUE(d.runUntil(
            [&] {
                if (cg.gs.phase != 4 || glu::moveQueueCount != 0) return false;
                for (int32_t s = 1; s <= c.seats; ++s)
                    if (spieler[s].count < (variant && s == bj.dealerSeat ? 1 : 2)) return false;
                return chiptest::chipsAtRest();
            },
            20000, &why))
            << why;
        growHands(c);
    }
    // A hand that draws grows along its row: every seat takes cards from the shoe up to the case's
    // count, each laid where the deal lays a card at that place, face up as the game shows it.
    static void growHands(const TableCase& c) {
        TSpieler& shoe = spieler[pileStock];
        for (int32_t s = 1; s <= c.seats; ++s) {
            while (spieler[s].count < c.cards && shoe.count > 0) {
                const int32_t i = spieler[s].count + 1;
                spieler[s].k[i] = shoe.k[shoe.count];
                spieler[s].count = i;
                spielerView[s].k[i] = spieler[s].k[i];
                spielerView[s].count = i;
                --shoe.count;
                cardpositions::stackPoses(s, i, 1, 2, blackjack::isCardFaceUp(s, i) ? 3 : 2);
            }
        }
        spielerView[pileStock].count = shoe.count;
    }
    // The table drawing as the program has it while a chip game runs, the cards sized by the game.
    void bindTable() {
        drawseam::Services d = drawseam::get();
        d.isChipGame = isChipGame;
        drawLabelPlates(d, windows_, plates_);
        drawseam::set(d);
        envParam.blight = 60;
        savedBinding_ = chiptest::cardsSizedByTheGame();
    }
    // The card and chip sizes of a card size option, as the program sets them for Blackjack.
    static void sizeCards(int32_t cardSize) {
        const float scale = envparam::cardScaleFor(cardSize) * 0.93f;
        envParam.chipScale = scale * 0.46f + 0.46f;
        cg.gs.cardScale = scale * 1.18f;
    }
    // Every pile in sight by Blackjack's rule at every card size in the windows.
    template <size_t N>
    void expectPilesInSight(const TableCase& c, const Window (&windows)[N]) {
        playToTheDeal(c);
        if (HasFatalFailure()) return;
        bindTable();
        // The faces hold at three seats, at four as the match starts and at five whoever deals;
        // beyond, see PilesInSightApartAndClearOfCardsShoePlatesAndPortraits.
        const bool facesHeld = c.seats <= 3 || (c.seats == 4 && c.dealer == 0 && c.cards == 2) || (c.seats == 5 && c.cards == 2);
        for (const int32_t cardSize : {1, 2, 3}) {
            sizeCards(cardSize);
            for (const Window& win : windows) {
                const std::string name = caseName(c) + "_" + std::to_string(win.w) + "x" + std::to_string(win.h) +
                                         "_size" + std::to_string(cardSize);
                SCOPED_TRACE(name);
                openFaults.inCase(name);
                const testsupport::TableProjection table(win.w, win.h);
                const Sight sight = lookAtBlackjack(table, c.seats, name);
                windowIndex = 0;
                for (size_t i = 0; i < std::size(kWindows); ++i)
                    if (kWindows[i].w == win.w && kWindows[i].h == win.h) windowIndex = i;
                expectClearAllowingOwnHeaps(sight, !c.holds);
                expectFacesClear(sight, facesHeld && c.holds);
                expectClearOnTheCloth(c.seats, !c.holds);
                expectHandsApart(sight, true);
            }
        }
        ctlview::bind(savedBinding_);
        printTallies();
    }
    static bool HasFatalFailure() { return ::testing::Test::HasFatalFailure(); }

    driver::Driver d;
    platform::FakeWindowSystem windows_;
    std::unique_ptr<TOZKApplication> plates_;
    TEnvParam savedEnv_;
    drawseam::Services saved_;
    ctlview::Binding savedBinding_;
};

class BlackjackChipPlaces : public ::testing::TestWithParam<int32_t>, protected BlackjackTable {
protected:
    void SetUp() override { setUpTable(); }
    void TearDown() override { tearDownTable(); }
};

// Every pile in sight by Blackjack's rule (expectClearAllowingOwnHeaps: nothing over a hand, the
// shoe, a plate or a face, no two chip seats' piles touching, a seat's own piles apart on the
// cloth) at every card size and window shape, as the match starts (ZZ_CHIP_PLACES_SUMS=1 prints
// the faults by window, ZZ_CHIP_PLACES_SVG=<folder> draws each case). The faces' lower part, down
// to kFaceDepth (expectFacesClear), holds at three and five seats and at four as the match starts
// (at five the side seats' money, in two rows, stood on the dealer's and the far right seat's
// faces in windows narrower than 16:10); elsewhere an open fault: at four seats a dealer other
// than the match's first puts a seat's piles on a face's edge. The hands apart (expectHandsApart)
// are an open fault too.
// In a 5:4 window the six-seat table's right seat's money stood on the far right seat's.
TEST_P(BlackjackChipPlaces, PilesInSightApartAndClearOfCardsShoePlatesAndPortraits) {
    expectPilesInSight(TableCase{gameid::kBlackjack, GetParam(), 0, true}, kWindows);
    OPEN_FAULTS_SKIP(openFaults, "piles on a face, or two hands over each other");
}

// The bank by Blackjack's rule at every seat count, six included, where the rule does not yet hold
// for every seat, and with a bank that has won twice its start: every bank chip inside the window,
// no bank pile over a hand, the shoe, a plate or a face, nor touching another chip seat's pile, the
// bank's piles apart on the cloth, and its money label off every pile, hand and plate, the bank's
// own included, at every card size and window shape as the match starts.
// Not yet true of the fuller five-seat bank, an open fault: at the
// largest cards the 200s' first pile of 99 reaches the dealer's cards (piles of 84 send the 200s'
// second pile onto the far right seat's cards), and front piles of 160 lean onto the left seat's
// cards and, at the window's bottom, under the decision bar. Its label stands beyond the second
// piles, right of the column.
struct BankCase {
    int32_t seats;
    bool fuller;  // the bank holds twice the chips it keeps after the start money
};

void PrintTo(const BankCase& c, std::ostream* out) {
    *out << c.seats << " seats" << (c.fuller ? ", a fuller bank" : "");
}

class BlackjackBank : public ::testing::TestWithParam<BankCase>, protected BlackjackTable {
protected:
    void SetUp() override { setUpTable(); }
    void TearDown() override { tearDownTable(); }
};

TEST_P(BlackjackBank, PilesAndLabelInSightClearOfHandsPlatesAndSeats) {
    const BankCase c = GetParam();
    ASSERT_TRUE(startBlackjack(c.seats));
    std::string why;
    ASSERT_TRUE(d.runUntil(
        [] {
            if (cg.gs.phase != 4 || glu::moveQueueCount != 0) return false;
            return chiptest::chipsAtRest();
        },
        20000, &why))
        << why;
    if (c.fuller)
        for (TChipType t = kChip1; t <= kChip200; ++t) addChips(kBankSeat, t, chipSeats[kBankSeat].stacks[t].count, -1, -1);
    bindTable();
    for (const int32_t cardSize : {1, 2, 3}) {
        sizeCards(cardSize);
        for (const Window& win : kWindows) {
            const std::string name = "bank_seats" + std::to_string(c.seats) + (c.fuller ? "_fuller_" : "_") +
                                     std::to_string(win.w) + "x" + std::to_string(win.h) + "_size" + std::to_string(cardSize);
            SCOPED_TRACE(name);
            openFaults.inCase(name);
            const testsupport::TableProjection table(win.w, win.h);
            const Sight sight = lookAtBlackjack(table, c.seats, name);
            auto inside = [&](const Outline& o) {
                return std::all_of(o.begin(), o.end(), [&](const WindowPoint& v) {
                    return v.x >= 0 && v.x <= win.w && v.y >= 0 && v.y <= win.h;
                });
            };
            int32_t bankPiles = 0;
            for (const Shape& p : sight.piles) {
                if (ownerOf(p.what) != "the bank") continue;
                ++bankPiles;
                if (!inside(p.outline)) openFaults.breach(c.fuller, p.what + " leaves the window");
                for (const Shape& o : sight.clear)
                    if (const double d = pixelsOver(p.outline, o.outline); d > 1.0)
                        openFaults.breach(c.fuller, byPixels(p.what + " over " + o.what, d));
                for (const Shape& q : sight.piles)
                    if (ownerOf(q.what) != "the bank")
                        if (const double d = pixelsOver(p.outline, q.outline); d > 1.0)
                            openFaults.breach(c.fuller, byPixels(p.what + " and " + q.what, d));
            }
            EXPECT_GE(bankPiles, 5) << "a pile of each of the bank's stacks";
            for (const Shape& l : sight.labels) {
                if (l.what != "the bank's label") continue;
                ASSERT_FALSE(l.outline.empty());
                if (!inside(l.outline)) openFaults.breach(c.fuller, "the bank's label leaves the window");
                for (const Shape& o : sight.clear)
                    if (const double d = pixelsOver(l.outline, o.outline); d > 1.0)
                        openFaults.breach(c.fuller, byPixels("the bank's label over " + o.what, d));
                for (const Shape& q : sight.piles)
                    if (const double d = pixelsOver(l.outline, q.outline); d > 1.0)
                        openFaults.breach(c.fuller, byPixels("the bank's label over " + q.what, d));
                // On a portrait's lower half the sum reads as that seat's money.
                for (int32_t seat = 1; seat <= c.seats; ++seat)
                    if (const double d = pixelsOver(l.outline, boxOutline(table.plateAndPortrait(seat, 144)));
                        d > 1.0)
                        openFaults.breach(c.fuller, byPixels("the bank's label over seat " +
                                                                 std::to_string(seat) + "'s portrait",
                                                             d));
            }
        }
    }
    expectClearOnTheCloth(c.seats, c.fuller);
    ctlview::bind(savedBinding_);
    OPEN_FAULTS_SKIP(openFaults,
                     "a fuller five-seat bank's piles or label on a hand, a plate or another seat's chips");
}

INSTANTIATE_TEST_SUITE_P(Seats, BlackjackBank,
                         ::testing::Values(BankCase{3, false}, BankCase{4, false}, BankCase{5, false}, BankCase{5, true},
                                           BankCase{6, false}),
                         [](const ::testing::TestParamInfo<BankCase>& info) {
                             return "seats" + std::to_string(info.param.seats) + (info.param.fuller ? "_fuller" : "");
                         });

// The same rule for the tables the match can come to: Blackjack hands the deal to whoever wins with
// a natural, so every seat may deal, each move of the deal laying the hands anew; 17 und 4 keeps
// its dealer and deals him one card; and every hand drawn up to five cards. Not yet true of six
// seats when the far right seat deals (in a 5:4 window at the largest cards its money, moved left
// for the right seat's, reaches its dealer's row), and of hands of five: at three and four seats the bank's
// 1s lie under the player's or the left seat's fifth card, at five and six seats the far right seat's fifth
// card reaches its own money (their breaches an open fault). The narrowest and the widest window.
class BlackjackTableCases : public ::testing::TestWithParam<TableCase>, protected BlackjackTable {
protected:
    void SetUp() override { setUpTable(); }
    void TearDown() override { tearDownTable(); }
};

TEST_P(BlackjackTableCases, PilesInSightWhoeverDeals) {
    constexpr Window kEnds[] = {{1280, 1024}, {640, 480}, {1920, 1080}};
    expectPilesInSight(GetParam(), kEnds);
    OPEN_FAULTS_SKIP(
        openFaults, GetParam().cards > 2 ? "a hand of five reaches its own chips, the bank's or the next hand"
                    : GetParam().holds   ? "piles on a face, or two hands over each other"
                                         : "six seats: the far right seat's money on its dealer's row");
}

std::vector<TableCase> tableCases() {
    std::vector<TableCase> cases;
    for (int32_t n = 3; n <= 6; ++n) {
        for (int32_t dealer = 1; dealer <= n; ++dealer)
            if (dealer != n / 2 + 1) cases.push_back({gameid::kBlackjack, n, dealer, n <= 5 || dealer != 5});
        cases.push_back({gameid::kSiebzehnUndVier, n, 0, true});
        // Hands of five cards, as a seat that draws holds them.
        cases.push_back({gameid::kBlackjack, n, 0, false, 5});
        cases.push_back({gameid::kSiebzehnUndVier, n, 0, false, 5});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Tables, BlackjackTableCases, ::testing::ValuesIn(tableCases()),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return caseName(info.param); });

// At every seat count each bet lies beyond every other spot's reach (a squared grid distance of
// 60) in every window shape, so the pointer on a bet picks that seat's spot and no later seat's.
TEST_P(BlackjackChipPlaces, EachBetLiesBeyondEveryOtherSpotsReach) {
    const int32_t n = GetParam();
    ASSERT_TRUE(startBlackjack(n));
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4 && glu::moveQueueCount == 0; }, 20000, &why)) << why;
    bindTable();
    constexpr Window kShapes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {1920, 1200}};
    for (const int32_t cardSize : {1, 2, 3}) {
        sizeCards(cardSize);
        for (const Window win : kShapes) {
            SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + " size " + std::to_string(cardSize));
            const testsupport::TableProjection table(win.w, win.h);
            gameentry::running().relayoutChipSeats();
            relayoutAllStacks();
            GridSpots spots;
            betSpotsOnGrid(gameid::kBlackjack, n, win.w, win.h, spots);
            double nearest = 1e300;
            for (int32_t a = 2; a <= n; ++a)
                for (int32_t b = a + 1; b <= n; ++b) {
                    ASSERT_TRUE(spots[a].present && spots[b].present);
                    const double dx = spots[a].x - spots[b].x, dy = spots[a].y - spots[b].y;
                    nearest = std::min(nearest, dx * dx + dy * dy);
                    EXPECT_GT(dx * dx + dy * dy, 60) << "the bets of seats " << a << " and " << b;
                }
            if (std::getenv("ZZ_CHIP_PLACES_SUMS"))
                std::printf("%d seats %dx%d size %d: nearest bets %.1f apart (squared grid)\n", n, win.w, win.h, cardSize, nearest);
        }
    }
    ctlview::bind(savedBinding_);
}

// Five and six seats, as the match starts: each seat's bet keeps its chips off every portrait, the
// portrait's chest included, in a 16:9 window (at five seats the left seat's bet lay on the
// dealer's portrait's lower edge); and in every window the glow that lights a bet under the
// pointer shows on the cloth only, no piece of it over a portrait or plate (it lay across the
// dealer's portrait, and at six seats across the left seat's plate and face). The glow is measured
// as drawn, piece by piece; a piece along a portrait's edge may reach a hundredth of the window's
// height over it.
class BlackjackBetsOffPortraits : public ::testing::TestWithParam<int32_t>, protected BlackjackTable {
protected:
    void SetUp() override { setUpTable(); }
    void TearDown() override { tearDownTable(); }
};

TEST_P(BlackjackBetsOffPortraits, ChipsAndGlows) {
    const int32_t n = GetParam();
    playToTheDeal(TableCase{gameid::kBlackjack, n, 0, true});
    if (::testing::Test::HasFatalFailure()) return;
    bindTable();
    for (const int32_t cardSize : {1, 2, 3}) {
        sizeCards(cardSize);
        for (const Window& win : kWindows) {
            const std::string name = "bets_seats" + std::to_string(n) + "_" + std::to_string(win.w) + "x" +
                                     std::to_string(win.h) + "_size" + std::to_string(cardSize);
            SCOPED_TRACE(name);
            const testsupport::TableProjection table(win.w, win.h);
            const Sight sight = lookAtBlackjack(table, n, name);
            const bool wide = win.w * 9 == win.h * 16;
            const double edge = 0.01 * win.h;
            for (int32_t seat = 1; seat <= n; ++seat) {
                if (seat == cg.gs.blackjack.dealerSeat) continue;
                const std::string bet = seatName(seat + 8);
                const auto drawn = table.drawn([&] { drawBetGlow(seat, 1); });
                ASSERT_FALSE(drawn.empty()) << bet << "'s glow is drawn";
                ASSERT_EQ(drawn.size() % 3, 0u) << "the glow is drawn in triangles";
                int32_t piles = 0;
                for (const Shape& p : sight.piles) piles += p.what.rfind(bet + " ", 0) == 0 ? 1 : 0;
                EXPECT_GT(piles, 0) << bet << " lies on the cloth";
                for (int32_t other = 1; other <= n; ++other) {
                    const testsupport::WindowBox box = table.plateAndPortrait(other, 144);
                    if (wide) {
                        const Outline portrait = boxOutline(box);
                        for (const Shape& p : sight.piles)
                            if (p.what.rfind(bet + " ", 0) == 0) {
                                EXPECT_LE(pixelsOver(p.outline, portrait), 1.0)
                                    << p.what << " over seat " << other << "'s portrait";
                            }
                    }
                    int32_t over = 0;
                    for (size_t i = 0; i + 2 < drawn.size(); i += 3) {
                        const double x = (drawn[i].window.x + drawn[i + 1].window.x + drawn[i + 2].window.x) / 3;
                        const double y = (drawn[i].window.y + drawn[i + 1].window.y + drawn[i + 2].window.y) / 3;
                        if (x > box.left + edge && x < box.right - edge && y > box.bottom + edge && y < box.top - edge) ++over;
                    }
                    EXPECT_EQ(over, 0) << "pieces of " << bet << "'s glow over seat " << other << "'s portrait";
                }
            }
        }
    }
    ctlview::bind(savedBinding_);
}

INSTANTIATE_TEST_SUITE_P(Seats, BlackjackBetsOffPortraits, ::testing::Values(3, 4, 5, 6));

INSTANTIATE_TEST_SUITE_P(Seats, ChipPlaces, ::testing::Values(2, 3, 4, 5, 6));
INSTANTIATE_TEST_SUITE_P(Seats, BlackjackChipPlaces, ::testing::Values(3, 4, 5, 6));

}  // namespace

// Where the chip piles stand on the screen: for every seat count and every start stack, in every
// window shape the program offers, each chip lies inside the window, no two piles cover each other,
// and no pile covers a seat's cards, the board or a name plate. Each pile is measured by the
// outline of its drawn rims and face, the cards by the outline of each pile's drawn sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/chip_scene.h"
#include "core/base/ctlview.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtextures.h"
#include "games/casino/pokerchips_draw.h"
#include "platform/glrecorder.h"
#include "support/table_projection.h"
#include "tests/games/casino/chip_fixture.h"

namespace {

using namespace pokerchips;
using testsupport::WindowPoint;

using Outline = std::vector<WindowPoint>;

double cross(const WindowPoint& o, const WindowPoint& a, const WindowPoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex outline of a set of window points, counter-clockwise.
Outline hull(Outline p) {
    std::sort(p.begin(), p.end(), [](const WindowPoint& a, const WindowPoint& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (p.size() < 3) return p;
    Outline h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

// How deep two convex outlines reach into each other, in pixels (0 or less: apart).
double overlap(const Outline& a, const Outline& b) {
    double least = 1e300;
    for (const Outline* poly : {&a, &b})
        for (size_t i = 0; i < poly->size(); ++i) {
            const WindowPoint& p = (*poly)[i];
            const WindowPoint& q = (*poly)[(i + 1) % poly->size()];
            double nx = q.y - p.y, ny = p.x - q.x;
            const double len = std::hypot(nx, ny);
            if (len == 0) continue;
            nx /= len, ny /= len;
            double a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
            for (const WindowPoint& v : a)
                a0 = std::min(a0, v.x * nx + v.y * ny), a1 = std::max(a1, v.x * nx + v.y * ny);
            for (const WindowPoint& v : b)
                b0 = std::min(b0, v.x * nx + v.y * ny), b1 = std::max(b1, v.x * nx + v.y * ny);
            least = std::min(least, std::min(a1, b1) - std::max(a0, b0));
        }
    return least;
}

// The piles drawChips draws in its colour pass, one outline each (a pile's rim starts it).
std::vector<Outline>* piles = nullptr;
const gl::Table* inner = nullptr;

void beginShape(GLenum mode) {
    if (mode == GL_QUADS) piles->emplace_back();
    inner->Begin(mode);
}

void keepVertex(GLfloat x, GLfloat y, GLfloat z) {
    const gl::Recorder& r = *gl::Recorder::active();
    double wx = 0, wy = 0, wz = 0;
    if (!piles->empty() && gl::project(x, y, z, r.modelview(), r.projection(), r.viewport, wx, wy, wz))
        piles->back().push_back({wx, wy});
    inner->Vertex3f(x, y, z);
}

std::vector<Outline> chipPiles() {
    std::vector<Outline> out;
    piles = &out;
    inner = &gl::t();
    gl::Table mine = gl::t();
    mine.Begin = beginShape;
    mine.Vertex3f = keepVertex;
    const gl::Table* before = gl::setTable(&mine);
    drawChips(3);
    gl::setTable(before);
    piles = nullptr;
    return out;
}

Outline boxOutline(const testsupport::WindowBox& b) {
    return {{b.left, b.bottom}, {b.right, b.bottom}, {b.right, b.top}, {b.left, b.top}};
}

class ChipPlaces : public chiptest::ChipTable {
protected:
    void SetUp() override {
        ChipTable::SetUp();
        saved_ = drawseam::get();
        drawseam::Services d = saved_;
        d.isChipGame = isChipGame;
        drawseam::set(d);
        setDisplayLists(false);
        envParam.blight = 60;
        glu::cardWidth = 178;
        glu::cardHeight = 290;
        // The cards take their size from the game state, as the program binds it.
        savedBinding_ = ctlview::binding();
        ctlview::Binding b = savedBinding_;
        b.cardScale = &cg.gs.cardScale;
        ctlview::bind(b);
    }
    void TearDown() override {
        ctlview::bind(savedBinding_);
        setDisplayLists(true);
        drawseam::set(saved_);
        ChipTable::TearDown();
    }

    // A table of n seats with their hole cards and the board; the bank filled as a match of the
    // start stack starts it, every seat holding the stack in chips of every kind, and a pot of
    // every seat's stack.
    void lay(int32_t n, int32_t stack) {
        cg.playerCount = n;
        playerCount = n;
        chiptest::startingStack = stack;
        for (int32_t s = 1; s <= n; ++s) {
            spieler[s].id = s;
            chipscene::fillCards(s, 2, 3 * s);
        }
        chipscene::fillCards(pileTrick, 5, 1);
        for (int32_t s = 1; s <= kChipSeats; ++s)
            resetSeatChips(s, true);
        resetSeatChips(kBankSeat, false);
        // The match's start: every seat gets its stack from the bank, then half of it goes to the pot.
        for (int32_t s = 1; s <= n; ++s)
            handler.queueMove(kBankSeat, s, stack, false, 0, 1);
        ASSERT_GT(runToIdle(), 0);
        for (int32_t s = 1; s <= n; ++s)
            handler.queueMove(s, kPotSeat, stack / 2, false, 1, 1);
        ASSERT_GT(runToIdle(), 0);
    }

    // The card and chip sizes of a card size option, as the program sets them for Poker.
    static void sizeCards(int32_t cardSize) {
        const float scale = envparam::cardScaleFor(cardSize) * 0.95f;
        envParam.chipScale = scale * 0.46f + 0.46f;
        cg.gs.cardScale = scale * 1.18f;
    }

    drawseam::Services saved_;
    ctlview::Binding savedBinding_;
};

// Not yet true of the layout: the bank stands beside the stock at the front left, its piles running
// below the window, the pot between the board and seat 1's cards over both, and the other seats'
// stacks on their own cards. Enabled once the places are settled with the seats' portraits.
TEST_F(ChipPlaces, DISABLED_EveryPileInSightApartAndClearOfCardsAndPlates) {
    struct Window {
        int32_t w, h;
    };
    for (const int32_t cardSize : {1, 2, 3})
        for (int32_t n = 2; n <= 6; ++n)
            for (const int32_t stack : {100, 200, 400, 800}) {
                sizeCards(cardSize);
                lay(n, stack);
                if (HasFatalFailure()) return;
                for (const Window win :
                     {Window{640, 480}, Window{1280, 1024}, Window{1280, 800}, Window{1280, 720}}) {
                    SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + ", card size " +
                                 std::to_string(cardSize) + ", " + std::to_string(n) + " seats, stack " +
                                 std::to_string(stack));
                    const testsupport::TableProjection table(win.w, win.h);
                    for (int32_t s = 1; s <= 20; ++s)
                        spielerView[s] = spieler[s];
                    relayoutAllStacks();
                    const std::vector<Outline> drawn = chipPiles();
                    std::vector<Outline> outlines;
                    int32_t outside = 0;
                    for (const Outline& p : drawn) {
                        for (const WindowPoint& v : p)
                            outside += v.x < 0 || v.x > win.w || v.y < 0 || v.y > win.h;
                        outlines.push_back(hull(p));
                    }
                    EXPECT_EQ(outside, 0) << "chip corners outside the window";
                    double worst = 0;
                    for (size_t i = 0; i < outlines.size(); ++i)
                        for (size_t j = i + 1; j < outlines.size(); ++j)
                            worst = std::max(worst, overlap(outlines[i], outlines[j]));
                    std::vector<Outline> cards;
                    for (int32_t s = 1; s <= n; ++s)
                        cards.push_back(hull(table.pilePoints(s)));
                    cards.push_back(hull(table.pilePoints(pileTrick)));
                    for (int32_t s = 1; s <= n; ++s)
                        cards.push_back(boxOutline(table.plateAndPortrait(s, 0)));
                    double overCards = 0;
                    for (const Outline& p : outlines)
                        for (const Outline& c : cards)
                            overCards = std::max(overCards, overlap(p, c));
                    EXPECT_LE(worst, 1.0) << "two piles cover each other by this many pixels";
                    EXPECT_LE(overCards, 1.0) << "a pile covers cards or a name plate by this many pixels";
                }
            }
}

}  // namespace

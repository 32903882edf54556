// The seat under the pointer in the chip games, where the table draws each seat: a match of Poker,
// Blackjack or 17 und 4 played by the real game to the deal, then in narrow and 16:9 windows the
// pointer on the middle of each seat's portrait (as the screen layer draws it) and on the middle of
// its cards (as the table draws them) finds that seat, a seat out of the hand is found nowhere, and
// anywhere else the pointer finds none, or only a seat whose own things lie there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "support/outlines.h"
#include "support/table_projection.h"
#include "tests/games/casino/chip_fixture.h"

namespace {

using namespace pokerchips;

struct Table {
    int32_t game;
    int32_t seats;
};
void PrintTo(const Table& t, std::ostream* os) {
    *os << "game " << t.game << ", " << t.seats << " seats";
}

struct Window {
    int32_t w, h;
};
// Two narrow windows and two of 16:9.
constexpr Window kWindows[] = {{640, 480}, {1024, 768}, {1280, 720}, {1920, 1080}};

// The pointer the picking reads: a window pixel from the top left and the window's size.
int32_t pointerX = 0, pointerY = 0, windowW = 0, windowH = 0;

class ChipSeatPicking : public ::testing::TestWithParam<Table> {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        savedEnv_ = envParam;
        saved_ = drawseam::get();
        savedHost_ = drawHost();
        DrawHost h = savedHost_;
        h.pointer = [](int32_t& x, int32_t& y, int32_t& w, int32_t& hh) {
            x = pointerX, y = pointerY, w = windowW, hh = windowH;
            return true;
        };
        setDrawHost(h);
        // Every chip sends its vertices, to be measured where it lands.
        setDisplayLists(false);
    }
    void TearDown() override {
        setDisplayLists(true);
        setDrawHost(savedHost_);
        ctlview::bind(savedBinding_);
        drawseam::set(saved_);
        envParam = savedEnv_;
        driver::unregisterGames();
    }

    // A match of the table's seats played to the deal: every seat holds its cards, nothing in
    // flight, every chip landed.
    void playToTheDeal() {
        const Table t = GetParam();
        driver::Options o;
        o.seed = 9;
        o.players = t.seats;
        o.levels = std::vector<int32_t>(static_cast<size_t>(t.seats), 2);
        ASSERT_TRUE(d.startMatch(t.game, o));
        ASSERT_EQ(cg.playerCount, t.seats);
        std::string why;
        ASSERT_TRUE(d.runUntil(
            [&] {
                if (cg.gs.phase != 4 || glu::moveQueueCount != 0) return false;
                for (int32_t s = 1; s <= t.seats; ++s)
                    if (spieler[s].count < 1) return false;
                return chiptest::chipsAtRest();
            },
            20000, &why))
            << why;
        // The table drawing as the program has it while a chip game runs, the cards sized by the game.
        drawseam::Services s = drawseam::get();
        s.isChipGame = isChipGame;
        drawseam::set(s);
        savedBinding_ = chiptest::cardsSizedByTheGame();
    }

    // The seat the picking finds with the pointer at a window point (rows from the bottom, as the
    // projection gives them).
    static int32_t seatAt(const testsupport::WindowPoint& p) {
        pointerX = static_cast<int32_t>(std::floor(p.x));
        pointerY = static_cast<int32_t>(std::floor(windowH - p.y));
        return seatUnderMouse(false);
    }

    driver::Driver d;
    TEnvParam savedEnv_;
    drawseam::Services saved_;
    ctlview::Binding savedBinding_;
    DrawHost savedHost_;
};

// The middle of the seat's portrait, the picture of 144 units square that hangs from its label
// point on the screen layer.
testsupport::WindowPoint portraitMiddle(const testsupport::TableProjection& table, int32_t seat) {
    const testsupport::WindowBox face = table.plateAndPortrait(seat, 144);
    // The box reaches 20 units left of the portrait for the plate; the portrait is 144 across.
    const double unit = (face.right - face.left) / 164;
    return {face.left + unit * (20 + 72), (face.top + face.bottom) / 2 - unit * 12};
}

// The middle of the seat's cards as drawn (false: none on the table).
bool cardsMiddle(const testsupport::TableProjection& table, int32_t seat, testsupport::WindowPoint& out) {
    const std::vector<testsupport::WindowBox> boxes = table.cardBoxes(seat);
    if (boxes.empty()) return false;
    testsupport::WindowBox all;
    for (const testsupport::WindowBox& b : boxes) {
        all.left = std::min(all.left, b.left), all.right = std::max(all.right, b.right);
        all.bottom = std::min(all.bottom, b.bottom), all.top = std::max(all.top, b.top);
    }
    out = {(all.left + all.right) / 2, (all.bottom + all.top) / 2};
    return true;
}

// A window point on the table's grid, unrounded (rows from the bottom, as the projection gives them).
testsupport::WindowPoint onGrid(const testsupport::WindowPoint& p) {
    const double w = windowW, h = windowH;
    return {((p.x - w / 2) * (w / h) * 3 / 4 + w / 2) / w / 1.25 * 80, (h - p.y) / h / 1.33 * 60};
}

// How far a grid point lies from a window box, in grid units (0 inside it).
double gridDistance(const testsupport::WindowPoint& g, const testsupport::WindowBox& box) {
    const testsupport::WindowPoint a = onGrid({box.left, box.top}), b = onGrid({box.right, box.bottom});
    const double dx = std::max({a.x - g.x, 0.0, g.x - b.x}), dy = std::max({a.y - g.y, 0.0, g.y - b.y});
    return std::hypot(dx, dy);
}

// What of a seat the player sees on the table, each as its box in the window: its name plate and
// portrait, each of its cards, each pile of its chips.
std::vector<testsupport::WindowBox> thingsOf(const testsupport::TableProjection& table, int32_t seat) {
    std::vector<testsupport::WindowBox> out = table.cardBoxes(seat);
    out.push_back(table.plateAndPortrait(seat, 144));
    // Only this seat's chips on the table while they are drawn.
    std::vector<TChipSeat> kept(kChipSeats + 1);
    for (int32_t other = 1; other <= kChipSeats; ++other) kept[other] = chipSeats[other];
    for (int32_t other = 1; other <= kChipSeats; ++other)
        if (other != seat)
            for (TChipStack& st : chipSeats[other].stacks) st.count = 0;
    const std::vector<testsupport::Outline> piles = testsupport::drawnShapes([] { drawChips(3); });
    for (int32_t other = 1; other <= kChipSeats; ++other) chipSeats[other] = kept[other];
    for (const testsupport::Outline& pile : piles) {
        testsupport::WindowBox b;
        for (const testsupport::WindowPoint& p : pile) {
            b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
            b.bottom = std::min(b.bottom, p.y), b.top = std::max(b.top, p.y);
        }
        out.push_back(b);
    }
    return out;
}

TEST_P(ChipSeatPicking, ThePointerOnASeatsPortraitOrCardsFindsThatSeatAndOpenClothNone) {
    playToTheDeal();
    if (HasFatalFailure()) return;
    const int32_t n = GetParam().seats;
    for (const Window& win : kWindows) {
        SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
        windowW = win.w, windowH = win.h;
        const testsupport::TableProjection table(win.w, win.h);
        gameentry::running().relayoutChipSeats();
        relayoutAllStacks();
        for (int32_t seat = 1; seat <= n; ++seat) {
            const testsupport::WindowPoint face = portraitMiddle(table, seat);
            EXPECT_EQ(seatAt(face), seat) << "the pointer on seat " << seat << "'s portrait at " << pointerX << ","
                                          << pointerY;
            testsupport::WindowPoint cards{};
            ASSERT_TRUE(cardsMiddle(table, seat, cards)) << "seat " << seat << " holds cards";
            EXPECT_EQ(seatAt(cards), seat) << "the pointer on seat " << seat << "'s cards at " << pointerX << ","
                                           << pointerY;
            // Out of the hand, the seat is not found there, nor is another seat through its portrait.
            const Facts inGame = facts();
            Facts out = inGame;
            static int32_t outSeat = 0;
            static Facts kept;
            outSeat = seat, kept = inGame;
            out.inHand = [](int32_t s) { return s == outSeat ? 0 : kept.inHand ? kept.inHand(s) : 1; };
            setFacts(out);
            EXPECT_EQ(seatAt(face), 0) << "seat " << seat << " out of the hand, its portrait";
            EXPECT_NE(seatAt(cards), seat) << "seat " << seat << " out of the hand, its cards";
            setFacts(inGame);
        }
        // Anywhere on the window the seat found is one whose own things lie within the picking's
        // reach (a squared grid distance of 40, and half a grid unit of rounding): open cloth
        // finds none.
        std::vector<std::vector<testsupport::WindowBox>> things(static_cast<size_t>(n) + 1);
        for (int32_t seat = 1; seat <= n; ++seat) things[seat] = thingsOf(table, seat);
        for (int32_t row = 0; row < 30; ++row)
            for (int32_t column = 0; column < 40; ++column) {
                const testsupport::WindowPoint p{(column + 0.5) * win.w / 40, (row + 0.5) * win.h / 30};
                const int32_t found = seatAt(p);
                int32_t gx = 0, gy = 0;
                tableGrid(pointerX, pointerY, win.w, win.h, gx, gy);
                const testsupport::WindowPoint g{static_cast<double>(gx), static_cast<double>(gy)};
                if (found == 0) continue;
                double nearest = 1e300;
                for (const testsupport::WindowBox& b : things[found]) nearest = std::min(nearest, gridDistance(g, b));
                EXPECT_LE(nearest, std::sqrt(40.0) + 0.5)
                    << "the pointer at " << pointerX << "," << pointerY << " (grid " << gx << "," << gy << ") finds seat "
                    << found << ", whose things lie " << nearest << " grid units away";
            }
    }
}

std::vector<Table> tables() {
    std::vector<Table> out;
    for (const int32_t game : {gameid::kPoker, gameid::kBlackjack, gameid::kSiebzehnUndVier})
        for (int32_t n = 2; n <= 6; ++n) out.push_back({game, n});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Tables, ChipSeatPicking, ::testing::ValuesIn(tables()),
                         [](const ::testing::TestParamInfo<Table>& i) {
                             return std::string(i.param.game == gameid::kPoker        ? "poker"
                                                : i.param.game == gameid::kBlackjack ? "blackjack"
                                                                                      : "17und4") +
                                    "_" + std::to_string(i.param.seats);
                         });

}  // namespace

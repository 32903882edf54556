// The bet spot under the pointer and the seat under it, on tables laid as the game lays them: in
// Poker and Blackjack, at every seat count and in every window shape, the pointer on the middle
// of a seat's glow finds that seat's spot and the pointer on open cloth none; Blackjack's dealer
// is found where his hole card shows, standing up, not where it would lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>
#include "core/base/ctlview.h"

#include "bench/chip_scene.h"
#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/draw/glu_drawcard.h"
#include "core/draw/glu_drawstate.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/casino/blackjack.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "platform/gl.h"
#include "support/outlines.h"
#include "support/running_game.h"
#include "support/table_projection.h"
#include "tests/games/casino/chip_fixture.h"

namespace {

using namespace pokerchips;
using testsupport::Outline;
using testsupport::WindowPoint;

struct Window {
    int32_t w, h;
};
constexpr Window kWindows[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {1920, 1200}};

class BetSpots : public ::testing::Test {
protected:
    void SetUp() override {
        savedEnv_ = envParam;
        saved_ = drawseam::get();
        drawseam::Services d = saved_;
        d.isChipGame = isChipGame;
        drawseam::set(d);
        setDisplayLists(false);
    }
    void TearDown() override {
        setAnimator(nullptr);
        setFacts(Facts());
        setDisplayLists(true);
        drawseam::set(saved_);
        envParam = savedEnv_;
        running_.reset();
        cg.playerCount = 0;
        cg.gameType = 0;
        cg.gs.phase = 0;
        cg.gs.blackjack.dealerSeat = 0;
        gameMode = 0;
    }

    void lay(int32_t game, int32_t seats) {
        running_.reset();
        running_.emplace(game);
        // The game's own entry points: its layout of the chip seats, its cards' faces.
        if (game == gameid::kPoker)
            poker::registerRoles();
        else
            blackjack::registerRoles();
        chipscene::Options o;
        o.game = game;
        o.seats = seats;
        o.flying = 0;
        o.dealer = seats / 2 + 1;
        chipscene::build(o, handler_);
    }

    // The table laid for a window of the projection's shape, as the frame lays it.
    static void relayout() {
        gameentry::running().relayoutChipSeats();
        relayoutAllStacks();
    }

    // Where a point drawn in a chip seat's stack frame shows (pixels from the top left).
    static WindowPoint onWindow(const testsupport::TableProjection& table, int32_t chipSeat, float u = 0, float v = 0) {
        const auto drawn = table.drawn([&] {
            applyStackTransform(chipSeat);
            auto& g = gl::t();
            g.Begin(GL_POINTS);
            g.Vertex3f(u / 502, -v / 502, 0);
            g.End();
        });
        if (drawn.empty()) return {-1e9, -1e9};
        return {drawn[0].window.x, table.height() - drawn[0].window.y};
    }

    static int32_t spotAt(const testsupport::TableProjection& table, int32_t game, int32_t seats, WindowPoint p) {
        int32_t gx = 0, gy = 0;
        if (!tableGrid(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)), table.width(),
                       table.height(), gx, gy))
            return -1;
        return betSpotAtGrid(gx, gy, game, seats, table.width(), table.height());
    }

    std::optional<testsupport::RunningGame> running_;
    tAnimationHandler handler_;
    TEnvParam savedEnv_;
    drawseam::Services saved_;
};

int32_t betPlace(int32_t game, int32_t seat) {
    return game == gameid::kPoker ? seat : blackjack::betSpot(seat);
}

// Each seat's glow is drawn where the layout puts the seat's bet; the pointer on its middle finds
// that seat's spot. Away from every glow and every pile of chips the cloth is open: no spot there.
TEST_F(BetSpots, TheMiddleOfEachGlowFindsItsSeatAndOpenClothNone) {
    for (const int32_t game : {gameid::kPoker, gameid::kBlackjack})
        for (int32_t seats = 2; seats <= 6; ++seats) {
            if (game == gameid::kBlackjack && seats < 3) continue;
            lay(game, seats);
            for (const Window& win : kWindows) {
                const std::string where = std::string(game == gameid::kPoker ? "Poker" : "Blackjack") + ", " +
                                          std::to_string(seats) + " seats, " + std::to_string(win.w) + "x" +
                                          std::to_string(win.h);
                SCOPED_TRACE(where);
                const testsupport::TableProjection table(win.w, win.h);
                relayout();
                // The glows' middles and how far their rings reach on the window.
                std::vector<WindowPoint> middles;
                std::vector<double> reach;
                for (int32_t s = 2; s <= seats; ++s) {
                    // Blackjack's dealer bets nothing: no glow shows his place.
                    if (game == gameid::kBlackjack && s == cg.gs.blackjack.dealerSeat) continue;
                    const WindowPoint m = onWindow(table, betPlace(game, s));
                    double r = 0;
                    const float ring = 180 * envParam.chipScale;
                    for (int32_t k = 0; k < 12; ++k) {
                        const float a = 6.2831853f * k / 12;
                        const WindowPoint e = onWindow(table, betPlace(game, s), ring * std::cos(a), ring * std::sin(a));
                        r = std::max(r, std::hypot(e.x - m.x, e.y - m.y));
                    }
                    middles.push_back(m);
                    reach.push_back(r);
                    EXPECT_EQ(spotAt(table, game, seats, m), s) << "the middle of seat " << s << "'s glow at " << m.x << "," << m.y;
                }
                // Every pile on the table, as drawn.
                const std::vector<Outline> piles = testsupport::drawnShapes([] { drawChips(3); });
                ASSERT_FALSE(piles.empty());
                int32_t open = 0;
                for (int32_t iy = 1; iy < 24; ++iy)
                    for (int32_t ix = 1; ix < 32; ++ix) {
                        const WindowPoint p{win.w * ix / 32.0, win.h * iy / 24.0};
                        bool clear = true;
                        for (size_t i = 0; i < middles.size() && clear; ++i)
                            clear = std::hypot(p.x - middles[i].x, p.y - middles[i].y) > 1.4 * reach[i] + 8;
                        const double margin = 0.02 * win.h;
                        const Outline dot = testsupport::boxOutline(p.x - margin, p.x + margin, win.h - p.y - margin, win.h - p.y + margin);
                        for (size_t i = 0; i < piles.size() && clear; ++i)
                            clear = testsupport::overlap(testsupport::hull(piles[i]), dot) <= 0;
                        if (!clear) continue;
                        ++open;
                        EXPECT_EQ(spotAt(table, game, seats, p), 0) << "open cloth at " << p.x << "," << p.y;
                    }
                EXPECT_GT(open, 20) << "open cloth to point at";
            }
        }
}

// The middle of a card as drawn (pixels from the top left).
WindowPoint cardMiddle(const testsupport::TableProjection& table, int32_t pile, int32_t index) {
    const std::vector<std::vector<WindowPoint>> cards = table.cardPoints(pile);
    if (index < 1 || static_cast<size_t>(index) > cards.size() || cards[index - 1].empty()) return {-1e9, -1e9};
    double x = 0, y = 0;
    for (const WindowPoint& p : cards[index - 1]) x += p.x, y += p.y;
    const double n = static_cast<double>(cards[index - 1].size());
    return {x / n, table.height() - y / n};
}

int32_t seatAt(const testsupport::TableProjection& table, WindowPoint p, int32_t held = 0) {
    int32_t gx = 0, gy = 0;
    if (!tableGrid(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)), table.width(),
                   table.height(), gx, gy))
        return -1;
    return seatAtGrid(gx, gy, gameid::kBlackjack, cg.playerCount, held);
}

bool othersOut = false;

// While players play against him, Blackjack's dealer's face-down card stands up toward the
// player: on a dealt table the pointer finds the dealer on the card where it shows, and the cloth
// where the card would lie finds no one; only once the pointer holds the dealer does that cloth
// keep him, so a card his hover raised does not drop the seat.
TEST(BlackjackDealer, IsFoundWhereHisHoleCardShows) {
    driver::registerKnownGames();
    const TEnvParam savedEnv = envParam;
    const drawseam::Services saved = drawseam::get();
    const ctlview::Binding savedBinding = ctlview::binding();
    glu::DrawSettings settings;
    settings.hudElementVisible = [](int32_t) { return true; };
    settings.hudElementFade = [](int32_t) { return 1.0f; };
    glu::setDrawSettings(settings);
    {
        driver::Driver d;
        driver::Options o;
        o.seed = 9;
        o.players = 6;
        o.levels = std::vector<int32_t>(6, 2);
        ASSERT_TRUE(d.startMatch(gameid::kBlackjack, o));
        std::string why;
        ASSERT_TRUE(d.runUntil(
            [] {
                const int32_t dealer = cg.gs.blackjack.dealerSeat;
                return cg.gs.phase == 4 && glu::moveQueueCount == 0 && dealer >= 1 && spieler[dealer].count >= 2 &&
                       !blackjack::isCardFaceUp(dealer, 2);
            },
            20000, &why))
            << why;
        const int32_t dealer = cg.gs.blackjack.dealerSeat;
        // His open card lies partly under the hole card: set aside, the cloth the hole card
        // would cover is open.
        spieler[dealer].k[1].pose.x -= 700;
        spielerView[dealer].k[1].pose.x -= 700;
        chiptest::cardsSizedByTheGame();  // the binding before is put back at the test's end
        for (const Window win : {Window{640, 480}, Window{1280, 720}}) {
            SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + ", dealer " + std::to_string(dealer));
            const testsupport::TableProjection table(win.w, win.h);
            gameentry::running().relayoutChipSeats();
            relayoutAllStacks();
            // The players' seats as the chip table tells the card drawer: in the hand, or all out.
            drawseam::Services ds = drawseam::get();
            ds.chipSeatState = [](int32_t) { return othersOut ? 0 : 1; };
            drawseam::set(ds);
            const WindowPoint shown = cardMiddle(table, dealer, 2);
            // With no player left to play against him his cards lie flat: where the hole card rests.
            othersOut = true;
            const WindowPoint rests = cardMiddle(table, dealer, 2);
            othersOut = false;
            ASSERT_GT(std::hypot(shown.x - rests.x, shown.y - rests.y), 0.05 * win.h)
                << "the card stands up: shown at " << shown.x << "," << shown.y << ", rests at " << rests.x << "," << rests.y;
            EXPECT_EQ(seatAt(table, shown), dealer) << "the hole card as it shows, at " << shown.x << "," << shown.y;
            EXPECT_NE(seatAt(table, rests), dealer) << "the cloth where it would lie, at " << rests.x << "," << rests.y;
            EXPECT_EQ(seatAt(table, rests, dealer), dealer) << "the same cloth while the pointer holds the dealer";
        }
    }
    glu::setDrawSettings(glu::DrawSettings());
    ctlview::bind(savedBinding);
    drawseam::set(saved);
    envParam = savedEnv;
    driver::unregisterGames();
}

}  // namespace

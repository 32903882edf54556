// A game plays the same whatever game the process played before it, as a player's second game of
// an evening must: nothing one table leaves behind reaches the next.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/games.h"

namespace one_after_another {

// How one seeded game went, in a line: its end, the winner, every seat's points and the frames.
std::string outcomeOf(int32_t id, uint32_t seed) {
    driver::Driver d;
    driver::Options o;
    o.seed = seed;
    std::string error;
    if (!d.startMatch(id, o, &error)) return "not started: " + error;
    const driver::GameOutcome g = d.playGame();
    std::string s = g.finished ? "finished" : g.hung ? "hung" : "stopped";
    if (g.failed) s += " failed (" + g.message + ")";
    s += " winner " + std::to_string(g.result.winner) + " points";
    for (int32_t seat = 1; seat <= 6; ++seat)
        s += " " + std::to_string(g.result.points[seat]);
    return s + " frames " + std::to_string(g.frames);
}

// Every game of the program in three orders in one process: each game comes after another one in
// each, and the first order's outcomes stand for the game's own (Blackjack's and 17 und 4's hands
// were sorted by the card order of the game before, which turned other cards up).
TEST(GamesOneAfterAnother, EachGamePlaysAlikeWhicheverGameCameBefore) {
    driver::registerKnownGames();
    const std::vector<int32_t> ids = driver::gameIds();
    ASSERT_GE(ids.size(), 3u);
    const size_t n = ids.size();
    std::vector<int32_t> forward = ids, backward(ids.rbegin(), ids.rend()), stride;
    // A third order with other neighbours: every fifth game round the list (5 and the count of
    // games share no divisor, so each comes once).
    size_t step = 5;
    while (std::gcd(step, n) != 1) ++step;
    for (size_t i = 0; i < n; ++i) stride.push_back(ids[i * step % n]);
    std::map<int32_t, std::string> first;
    std::map<int32_t, int32_t> firstBefore;
    int32_t before = 0;
    for (const int32_t id : forward) {
        first[id] = outcomeOf(id, 5);
        firstBefore[id] = before;
        before = id;
    }
    for (const std::vector<int32_t>* order : {&backward, &stride}) {
        before = forward.back();
        for (const int32_t id : *order) {
            EXPECT_EQ(outcomeOf(id, 5), first[id])
                << "game " << id << " after game " << before << " and after game " << firstBefore[id];
            before = id;
        }
    }
    driver::unregisterGames();
}

}  // namespace one_after_another

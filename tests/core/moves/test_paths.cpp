// Flight paths as functions of progress, against numbers worked out from the formulas of each
// base path, flag row and choreography. Every case flies from E = (10, 20, 30; 0, 0, 0; crosswise
// 1, taper 0.5, bend 0) to T = (110, 220, 330; 180, 90, 45; crosswise 0, taper 0.2, bend 2); at
// c = 0.575 the ramp J is exactly 0.5, so the straight line lies at (60, 120, 180; 90, 45, 22.5).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/gameid.h"
#include "core/moves/glu_paths.h"

namespace {

using glu::PathInput;
using glu::PathPoint;

constexpr float N = NAN;  // not checked

struct PathCase {
    const char* what;
    int game;
    int moveType;
    int pathCode;
    int fromPile, fromIndex, toPile, toIndex;
    float c;
    // x, y, z, a, b, c, lift1, lift2, bend, taper, crosswise
    float want[11];
    // Extras: phase, sub-state, cards of seat 1, cards of pile 16, seat code of the source,
    // pass across, wobble.
    int phase = 0, subState = 1, seat1Count = 0, pile16Count = 0, fromSeatCode = 0;
    bool passAcross = false;
    float wobble = 0;
};

PathInput inputFor(const PathCase& k) {
    PathInput in;
    in.game = k.game;
    in.moveType = k.moveType;
    in.pathCode = k.pathCode;
    in.fromPile = k.fromPile;
    in.fromIndex = k.fromIndex;
    in.toPile = k.toPile;
    in.toIndex = k.toIndex;
    in.phase = k.phase;
    in.subState = k.subState;
    in.seat1Count = k.seat1Count;
    in.pile16Count = k.pile16Count;
    in.fromSeatCode = k.fromSeatCode;
    in.passAcross = k.passAcross;
    in.wobble = k.wobble;
    in.playerCount = 4;
    in.from.x = 10;
    in.from.y = 20;
    in.from.z = 30;
    in.from.crosswise = 1;
    in.from.taper = 0.5f;
    in.to.x = 110;
    in.to.y = 220;
    in.to.z = 330;
    in.to.a = 180;
    in.to.b = 90;
    in.to.c = 45;
    in.to.crosswise = 0;
    in.to.taper = 0.2f;
    in.to.bend = 2;
    return in;
}

const int Z = gameid::kZibZib;

TEST(Paths, EachBasePathFlagAndChoreographyAtAChosenProgress) {
    // clang-format off
    const PathCase cases[] = {
        // Base paths by move type.
        {"straight line", Z, 0, 0, 13, 1, 15, 1, 0.575f, {60, 120, 180, 90, 45, 22.5f, 0, 0, 2, 0.2f, 0}},
        {"at rest for the first 15 %", Z, 0, 0, 13, 1, 15, 1, 0.1f, {10, 20, 30, 0, 0, 0, N, N, N, N, N}},
        {"21 rises and draws back", Z, 21, 0, 13, 1, 15, 1, 0.575f, {20.7375f, 120, 507.1875f, N, N, N, N, N, N, N, N}},
        {"21 early", Z, 21, 0, 13, 1, 15, 1, 0.05f, {-5, 20, 155, N, N, N, N, N, N, N, N}},
        {"20 in phase 4", Z, 20, 0, 13, 1, 15, 1, 0.575f, {160, 120, 330, N, N, N, N, N, N, N, N}, 4},
        {"19 swings out by its slot", Z, 19, 0, 13, 3, 15, 1, 0.575f, {132, 120, 330, N, N, N, N, N, N, N, N}},
        {"18 goes and comes back", Z, 18, 0, 13, 1, 15, 1, 0.575f, {110, 220, 330, N, N, N, N, N, N, N, N}},
        {"17 uses the doubled ramp and bends", Z, 17, 0, 13, 1, 15, 1, 0.575f,
         {110, 220, 330, 180, 90, 45, N, N, 4.8875f, N, N}},
        // Flags and game rules.
        {"16448 kicks sideways", Z, 0, 16448, 13, 1, 15, 1, 0.1f, {160, N, N, N, N, N, N, N, N, N, N}},
        {"8224 arcs 500 high", Z, 0, 8224, 13, 1, 15, 1, 0.575f, {N, N, 652.752f, N, N, N, N, N, N, N, N}},
        {"8224 in Romme from a discard pile arcs 80", gameid::kRomme, 0, 8224, 13, 1, 12, 1, 0.575f,
         {N, N, 255.640f, N, N, N, N, N, N, N, N}},
        {"8224 in Doppelkopf onto the trick arcs 85", gameid::kDoppelkopf, 0, 8224, 13, 1, 12, 1, 0.575f,
         {N, N, 260.368f, N, N, N, N, N, N, N, N}},
        {"8224 in Skat to slot 2 arcs 540", gameid::kSkat, 0, 8224, 13, 1, 15, 2, 0.575f,
         {N, N, 690.572f, N, N, N, N, N, N, N, N}},
        {"the Blackjack arc: 140 and a tilt", gameid::kBlackjack, 0, 8224, 13, 1, 15, 1, 0.575f,
         {N, N, 312.371f, N, 14.06f, N, N, N, N, N, N}},
        {"8224 in War: 280 and the plateau", gameid::kWar, 0, 8224, 13, 1, 15, 1, 0.575f,
         {N, N, 494.741f, N, N, N, N, N, N, N, N}},
        {"32896 dips and swings", Z, 0, 32896, 13, 1, 15, 1, 0.575f, {-100.736f, N, 248.098f, N, N, N, N, N, N, N, N}},
        {"65792 dips late", Z, 0, 65792, 13, 1, 15, 1, 0.575f, {N, N, 150.736f, N, N, N, N, N, N, N, N}},
        {"1024 turns early", Z, 0, 1024, 13, 1, 15, 1, 0.575f, {N, N, N, 179.549f, 45, 22.5f, N, N, N, N, N}},
        {"512 the turn-over flourish", gameid::kSkat, 0, 512, 13, 1, 15, 1, 0.575f,
         {-40.640f, -32.761f, 236.197f, 162, 148.966f, 40.5f, N, N, N, N, N}},
        {"256 the draw flourish", gameid::kSkat, 0, 256, 13, 1, 15, 1, 0.575f,
         {60, N, 237.5f, 126, 63, 31.5f, -460, N, N, N, N}},
        {"256 a Zib-Zib draw into a held hand", Z, 0, 256, 11, 1, -1, 1, 0.575f,
         {N, -40.365f, 230.786f, N, 63.206f, N, N, N, N, N, N}, 0, 1, 5},
        {"Skat: to the skat from seat 2 turns", gameid::kSkat, 0, 0, 2, 1, 11, 1, 0.575f,
         {N, N, N, N, N, 126, N, N, N, N, N}},
        {"Skat phase 7: the stock to seat 1 swings", gameid::kSkat, 0, 0, 11, 1, -1, 1, 0.1f,
         {-42.066f, N, N, N, N, N, N, N, N, N, N}, 7},
        {"Skat: from the trick to a side pile rises by slot", gameid::kSkat, 0, 0, 12, 4, 5, 1, 0.575f,
         {N, N, 355.027f, N, N, N, N, N, N, N, N}},
        {"the stock to the discard pile turns over", Z, 0, 0, 11, 1, 12, 1, 0.575f,
         {N, N, N, 174.375f, -58.5f, N, N, N, N, N, N}},
        {"the stock to an opponent turns towards it", Z, 0, 0, 11, 1, 2, 1, 0.575f,
         {N, N, N, 34.254f, 13.4955f, 67.3242f, N, N, N, N, N}},
        {"an opponent on the right to the trick", Z, 0, 0, 4, 1, 12, 1, 0.575f,
         {N, N, N, -13.5f, -135, 126, N, N, N, N, N}, 0, 1, 0, 0, 6},
        {"an opponent on the left to the trick", Z, 0, 0, 2, 1, 12, 1, 0.575f,
         {N, N, N, -13.5f, 225, 126, N, N, N, N, N}, 0, 1, 0, 0, 2},
        {"64 lowers the second lift", Z, 0, 64, 13, 1, 15, 1, 0.575f, {N, N, N, N, N, N, N, -102.099f, N, N, N}},
        {"32 lifts the first lift", Z, 0, 32, 13, 1, 15, 1, 0.575f, {N, N, N, N, N, N, -113.143f, N, N, N, N}},
        {"16, 8, 4 turn full circles", Z, 0, 28, 13, 1, 15, 1, 0.575f,
         {N, N, N, -121.765f, 256.765f, -189.265f, N, N, N, N, N}},
        {"2 wobbles the bend with crosswise 1", Z, 0, 2, 13, 1, 15, 1, 0.575f,
         {N, N, N, N, N, N, N, N, 3.7755f, 0, 1}, 0, 1, 0, 0, 0, false, 0.5f},
        {"128 + 1 wobbles the other way with crosswise 0", Z, 0, 129, 13, 1, 15, 1, 0.575f,
         {N, N, N, N, N, N, N, N, -3.7755f, 0, 0}, 0, 1, 0, 0, 0, false, 0.5f},
        {"Schwimmen: the table cards to seat 1 rise", gameid::kSchwimmen, 0, 0, 16, 1, -1, 1, 0.575f,
         {N, N, 274.550f, N, N, N, N, N, N, N, N}, 0, 1, 0, 3},
        {"Schwimmen: the table cards to an opponent", gameid::kSchwimmen, 0, 0, 16, 3, -2, 1, 0.575f,
         {N, -15.342f, 331.281f, N, N, N, N, N, N, N, N}, 0, 1, 0, 3},
        // Choreographies of Hearts (sub-state 0).
        {"Hearts: the pass from a seat", gameid::kHearts, 0, 8224, 2, 1, 3, 1, 0.575f,
         {4.6135f, 213.625f, 326.157f, 104.869f, 80.751f, 20.0365f, N, N, N, N, N}, 0, 0},
        {"Hearts: collecting a side pile", gameid::kHearts, 0, 8224, 7, 1, 1, 1, 0.575f,
         {3.3878f, 6.335f, 170.471f, 165.022f, 88.548f, 21.950f, N, N, N, N, N}, 0, 0},
        {"Hearts: collecting across from pile 10", gameid::kHearts, 0, 8224, 10, 1, 1, 1, 0.3f,
         {-89.390f, N, N, 29.952f, N, N, N, N, N, N, N}, 0, 0, 0, 0, 0, true},
        // The shape at both ends and by move type.
        {"1 bends along the progress and keeps the source's shape", Z, 1, 0, 13, 1, 15, 1, 0.575f,
         {N, N, N, N, N, N, N, 0, 1.15f, 0.5f, 1}},
        {"3 leaving: the source's shape shrinks", Z, 3, 0, 13, 1, 15, 1, 0.1f,
         {N, N, N, N, N, N, N, N, 0, 0.16667f, 1}},
        {"3 arriving: the target's shape grows", Z, 3, 0, 13, 1, 15, 1, 0.9f,
         {N, N, N, N, N, N, N, N, 0.66667f, 0.066667f, 0}},
    };
    // clang-format on
    for (const PathCase& k : cases) {
        SCOPED_TRACE(k.what);
        PathPoint p = glu::pathAt(k.c, inputFor(k));
        const float got[11] = {
            p.x, p.y, p.z, p.a, p.b, p.c, p.lift1, p.lift2, p.bend, p.taper, static_cast<float>(p.crosswise)};
        const char* names[11] = {"x",     "y",     "z",    "a",     "b",        "c",
                                 "lift1", "lift2", "bend", "taper", "crosswise"};
        for (int i = 0; i < 11; ++i)
            if (!std::isnan(k.want[i])) {
                EXPECT_NEAR(got[i], k.want[i], 0.05f) << names[i];
            }
    }
}

TEST(Paths, PathCodesDecodeGreedilyIntoTheirFlags) {
    struct Code {
        int code;
        std::vector<int> flags;
    };
    const Code codes[] = {
        {8225, {8224, 1}},
        {74016, {65792, 8224}},
        {74305, {65792, 8224, 256, 32, 1}},
        {78641, {65792, 8224, 4112, 512, 1}},
        {35977, {32896, 2056, 1024, 1}},
        {34953, {32896, 2056, 1}},
        {5232, {4112, 1024, 64, 32}},
        {3336, {2056, 1024, 256}},
        {353, {256, 64, 32, 1}},
        {0, {}},
    };
    for (const Code& k : codes) {
        glu::PathFlags f = glu::decodePathCode(k.code);
        const std::pair<int, bool> all[] = {
            {65792, f.f65792}, {32896, f.f32896}, {16448, f.f16448}, {8224, f.f8224}, {4112, f.f4112},
            {2056, f.f2056},   {1024, f.f1024},   {512, f.f512},     {256, f.f256},   {128, f.f128},
            {64, f.f64},       {32, f.f32},       {16, f.f16},       {8, f.f8},       {4, f.f4},
            {2, f.f2},         {1, f.f1}};
        for (const auto& [weight, set] : all) {
            bool expected = std::find(k.flags.begin(), k.flags.end(), weight) != k.flags.end();
            EXPECT_EQ(set, expected) << k.code << " flag " << weight;
        }
    }
}

TEST(Paths, TheShuffleFlourishMovesCardsOutAndBackByTheirSlot) {
    struct Case {
        float c, wobble;
        int fromIndex, count;
        bool war;
        float x, y, z;
    };
    // clang-format off
    const Case cases[] = {
        {0.27f, 0, 3, 10, false, 132.782f, 0, 0},          // forward, half way out
        {0.27f, 0, 3, 10, true, 193.137f, 0, 0},           // War reaches further
        {0.73f, 1.5707963f, 4, 10, false, 0, -199.173f, 21.333f},  // backward along y, on the way back
        {0.73f, 0, 5, 10, false, 0, 0, 420},               // stays, rises highest
        {0.02f, 0, 3, 10, false, 0, 0, 0},                 // not started
        {0.98f, 0, 3, 10, false, 0, 0, 0},                 // back in place
    };
    // clang-format on
    for (const Case& k : cases) {
        glu::FlourishOffset o = glu::flourishAt(k.c, k.wobble, k.fromIndex, k.count, k.war);
        EXPECT_NEAR(o.x, k.x, 0.05f) << k.c << " " << k.fromIndex;
        EXPECT_NEAR(o.y, k.y, 0.05f) << k.c << " " << k.fromIndex;
        EXPECT_NEAR(o.z, k.z, 0.05f) << k.c << " " << k.fromIndex;
    }
}

}  // namespace

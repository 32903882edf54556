#include "core/moves/glu_paths.h"

#include <algorithm>
#include <cmath>

#include "core/base/gameid.h"

namespace glu {

namespace {

float sin2(float v) {
    float s = std::sin(v);
    return s * s;
}

float clamp01(float v) {
    return std::min(std::max(v, 0.0f), 1.0f);
}

float mix(float e, float t, float w) {
    return e * (1.0f - w) + t * w;
}

bool isSeatOf(int32_t pile, int32_t playerCount, int32_t lowest) {
    return pile >= lowest && pile <= playerCount;
}

// The pass of three cards in Hearts: the card leaves its seat, swings out and settles in the
// receiver's hand.
void passChoreography(float c, const TCardPose& E, const TCardPose& T, PathPoint& p) {
    float wb = c < 0.7f ? sin2(kPi * c / 1.4f) : 1.0f;
    p.b = mix(E.b, T.b, wb);
    float wac = c <= 0.3f ? 0.0f : (c <= 0.9f ? sin2(kPi / 2 * (c - 0.3f) / 0.6f) : 1.0f);
    p.a = mix(E.a, T.a, wac);
    p.c = mix(E.c, T.c, wac);
    float wp = c <= 0.5f ? sin2(kPi * c) : 1.0f;
    p.x = mix(E.x, T.x, wp);
    p.y = mix(E.y, T.y, wp);
    p.z = mix(E.z, T.z, wp);
    if (c < 0.75f) p.x -= 100 * sin2(kPi * c / 0.75f);
    if (c < 0.9f) p.x -= 80 * sin2(kPi * c / 0.9f);
    if (c < 0.5f) p.z -= 100 * sin2(2 * kPi * c);
    if (c > 0.5f) p.z += 30 * sin2(2 * kPi * (c - 0.5f));
    if (c > 0.3f && c < 1.0f) p.a += 30 * sin2(kPi * (c - 0.3f) / 0.7f);
    float u = c > 0.5f ? 1.0f - (c - 0.5f) : 1.0f;
    // Towards the end the figure gives way to the straight line between the two poses.
    auto settle = [&](float& v, float e, float t) { v = u * v + (1 - u) * (e * (1 - c) + t * c); };
    settle(p.x, E.x, T.x);
    settle(p.y, E.y, T.y);
    settle(p.z, E.z, T.z);
    settle(p.a, E.a, T.a);
    settle(p.b, E.b, T.b);
    settle(p.c, E.c, T.c);
}

// Hearts: the cards of a table pile go to the seat that collects them.
void collectChoreography(float c, const PathInput& in, PathPoint& p) {
    const TCardPose& E = in.from;
    const TCardPose& T = in.to;
    if (c < 0.8f) {
        float w = sin2(kPi * c / 1.6f);
        p.b = mix(E.b, T.b, w);
        p.c = mix(E.c, T.c, w);
        p.a = mix(E.a, T.a, w);
    } else {
        p.b = T.b;
        p.c = T.c;
        p.a = T.a;
    }
    float wp = sin2(kPi * c / 2);
    p.x = mix(E.x, T.x, wp);
    p.y = mix(E.y, T.y, wp);
    p.z = mix(E.z, T.z, wp);
    if (c < 0.7f) p.y -= 150 * sin2(kPi * c / 0.7f);
    p.y -= 100 * sin2(kPi * c);
    if (c < 0.8f) {
        float turn = 30 * sin2(kPi * c / 0.8f);
        if (in.fromPile == 7 || in.fromPile == 15)
            p.a += turn;
        else
            p.a -= turn;
    }
    if (c > 0.1f && c < 0.7f) p.c -= 40 * sin2(kPi * (c - 0.1f) / 0.6f);
    if (c > 0.2f && c < 0.7f) p.b += 30 * sin2(kPi * (c - 0.2f) / 0.5f);
    if (c > 0.3f) p.z -= 50 * sin2(kPi * (c - 0.3f) / 0.7f);
    if (in.passAcross && in.fromPile == 10) {
        if (c < 0.4f) p.x -= 240 * sin2(kPi * c / 0.4f);
    } else if (c > 0.2f && c < 0.8f) {
        p.x -= 80 * sin2(kPi * (c - 0.2f) / 0.6f);
    }
}

// Flag 512: the card turns over on its way.
void turnOverFlourish(float c, float J, const PathInput& in, PathPoint& p) {
    const TCardPose& E = in.from;
    const TCardPose& T = in.to;
    float o2 = std::min(1.8f * J, 1.0f);
    p.a = mix(E.a, T.a, o2);
    p.b = mix(E.b, T.b, o2);
    p.c = mix(E.c, T.c, o2);
    if (c < 0.1f)
        p.c += 180;
    else if (c <= 0.5f)
        p.c += (1 - (c - 0.1f) / 0.4f) * 180;
    bool from16 = in.fromPile == 16;
    if (c > 0.3f && c < 0.95f && !from16) p.b += 70 * std::sin(kPi * (c - 0.3f) / 0.65f);
    p.z += 75 * std::sin(kPi * c);
    if (c < 0.7f) p.z += 75 * std::sin(kPi * c / 0.7f);
    if (c > 0.3f) p.z -= 60 * std::sin(kPi * (c - 0.3f) / 0.7f);
    if (c > 0.65f) p.z -= 30 * std::sin(kPi * (c - 0.65f) / 0.35f);
    if (c > 0.4f) p.x -= 120 * std::sin(kPi * (c - 0.4f) / 0.6f);
    if (c < 0.4f) p.x -= 0.4f * E.x * std::sin(kPi * c / 0.4f);
    if (c < 0.9f) p.x -= 0.6f * E.x * std::sin(kPi * c / 0.9f);
    if (!from16 || in.game == gameid::kSchwimmen) {
        if (c > 0.1f && c < 0.4f)
            p.y -= 60 * std::sin((c - 0.1f) / 0.3f * kPi / 2);
        else if (c >= 0.4f && c <= 0.7f)
            p.y -= 60;
        else if (c > 0.7f)
            p.y -= 60 * std::sin((c - 0.4f) / 0.3f * kPi / 2);
        if (c <= 0.8f) p.y -= 120 * std::sin(kPi * c / 0.8f);
    } else {
        p.z += 30 * in.fromIndex * std::sin(kPi * c);
        if (c < 0.4f) p.y -= 120 * std::sin(kPi * c / 0.4f);
        if (c > 0.3f) p.y -= 100 * std::sin(kPi * (c - 0.3f) / 0.7f);
    }
    if (in.game == gameid::kPoker && c > 0.666666f) p.y -= 120 * std::sin(3 * kPi * (c - 0.666666f));
    if (in.game == gameid::kSchwimmen && in.fromPile == 11 && in.phase == 4) {
        p.x -= 400 * std::sin(kPi * c);
        p.y -= 120 * std::sin(kPi * c);
    }
}

// Flag 256: the card is drawn off a pile with a flick.
void drawFlourish(float c, float J, const PathInput& in, PathPoint& p) {
    bool zib = in.game == gameid::kZibZib;
    bool zibDrawToHand = zib && in.fromPile == 11 && in.toPile == -1;
    if (zibDrawToHand) {
        if (in.seat1Count > 0) {
            p.z += 100 * sin2(std::min(1.3f * c, 1.0f) * kPi);
            p.y -= 180 * sin2(std::max((c - 0.3f) / 0.7f, 0.0f) * kPi) +
                   110 * sin2(std::max((c - 0.6f) / 0.4f, 0.0f) * kPi);
            p.z -= 8 * sin2(std::max((c - 0.6f) / 0.4f, 0.0f) * kPi);
        }
    } else if (zib && in.akspieler == 1 && in.fromPile != 11) {
        p.z += 80 * sin2(kPi * c);
    } else {
        if (6 * c < kPi) {
            p.z += 50 * std::sin(6 * c);
            p.x -= 50 * std::sin(6 * c);
        }
        if (c < 0.7f)
            p.z += 100 * c;
        else if (c <= 0.9f)
            p.z += std::max(70 - 1400 * (c - 0.7f), -10.0f);
        else
            p.z += std::min(800 * (c - 0.9f) / 3 - 10, 0.0f);
        if (c < 0.8f)
            p.lift1 -= 800 * c;
        else
            p.lift1 -= 640 - 3200 * (c - 0.8f);
    }
    float o3 = std::min(1.4f * J, 1.0f);
    p.a = mix(in.from.a, in.to.a, o3);
    p.b = mix(in.from.b, in.to.b, o3);
    p.c = mix(in.from.c, in.to.c, o3);
}

// A card from the stock to an opponent turns over towards the seat.
void drawToOpponent(float c, PathPoint& p) {
    p.b = p.b - 180 + 180 * c;
    p.a = p.a - 180 + 180 * c;
    float q1 = (1.3f * c - 0.3f) / 0.7f;
    p.a += 90 * std::max(q1, 0.0f) * std::max(1 - q1, 0.0f);
    float q2 = (1.3f * c - 0.5f) / 0.5f;
    p.b += 180 * std::max(q2, 0.0f) * std::max(1 - q2, 0.0f);
    float q3 = (c - 0.2f) / 0.8f;
    p.c += 180 * std::max(q3, 0.0f) * std::max(1 - q3, 0.0f);
}

}  // namespace

PathFlags decodePathCode(int32_t code) {
    PathFlags f;
    bool* flags[] = {&f.f65792, &f.f32896, &f.f16448, &f.f8224, &f.f4112, &f.f2056,
                     &f.f1024,  &f.f512,   &f.f256,   &f.f128,  &f.f64,   &f.f32,
                     &f.f16,    &f.f8,     &f.f4,     &f.f2,    &f.f1};
    const int32_t weights[] = {65792, 32896, 16448, 8224, 4112, 2056, 1024, 512, 256,
                               128,   64,    32,    16,   8,    4,    2,    1};
    int32_t rest = code;
    for (int i = 0; i < 17; ++i) {
        if (rest > weights[i] - 1) {
            *flags[i] = true;
            rest -= weights[i];
        }
    }
    return f;
}

PathPoint pathAt(float c, const PathInput& in) {
    const PathFlags f = decodePathCode(in.pathCode);
    const TCardPose& E = in.from;
    const TCardPose& T = in.to;
    const int32_t m = in.moveType;
    const int32_t g = in.game;
    PathPoint p;

    // Ramps: the card rests for the first 15 % and turns between 7.5 % and 92.5 %.
    float J = c < 0.15f ? 0.0f : (c - 0.15f) / 0.85f;
    if (m == 17) J = 4 * J * (1 - J);
    const float K = 1 - J;
    const float O = clamp01((c - 0.075f) / 0.85f);

    // Base position by move type.
    p.x = E.x * K + T.x * J;
    p.y = E.y * K + T.y * J;
    p.z = E.z * K + T.z * J;
    if (m == 21) {
        float b = c < 0.1f ? 10 * c : (c <= 0.9f ? (0.9f - c) * (c - 0.1f) * 2 + 1 : 10 * (1 - c));
        p.z += 250 * b;
        p.x -= 30 * b;
    } else if (m == 20) {
        float w = J * (1 - J);
        p.z += 600 * w;
        if (in.phase == 4) p.x += 400 * w;
    } else if (m == 19) {
        float w = 4 * J * (1 - J);
        p.x += in.fromIndex * 24 * w;
        p.z = E.z * (1 - w) + T.z * w;
    } else if (m == 18) {
        // The card goes to its target and comes back.
        float w = 4 * J * (1 - J);
        p.x = mix(E.x, T.x, w);
        p.y = mix(E.y, T.y, w);
        p.z = mix(E.z, T.z, w);
    }

    // Flags and game rules, in order.
    const bool schwimmen = g == gameid::kSchwimmen;
    const bool blackjackArc = g == gameid::kBlackjack && f.f8224;
    if (f.f16448 && c < 0.2f) p.x += 150 * std::sin(5 * kPi * c);
    if (schwimmen && in.fromPile == 16 && in.pile16Count == 3) {
        if (in.toPile == -1) {
            p.z += 100 * sin2(kPi * c);
        } else if (in.toPile <= -2 && in.toPile >= -in.playerCount) {
            p.z += 80 * sin2(kPi * c) * (in.fromIndex - 1);
            p.y -= 300 * std::sin(kPi * c) * (1 - c) * (1 - c) + 200 * std::sin(kPi * c) * (1 - c);
        }
    }
    if (f.f8224 && (g == gameid::kRomme || g == gameid::kCanasta) && in.fromPile != 11) {
        p.z += 80 * sin2(kPi * c);
    } else if ((f.f8224 && (g != gameid::kHearts || in.subState != 0)) || blackjackArc) {
        if (g == gameid::kWar) {
            p.z += 280 * sin2(kPi * c);
            if (c < 0.1f)
                p.z += 50 * sin2(5 * kPi * c);
            else if (c <= 0.9f)
                p.z += 50;
            else
                p.z += 50 - 50 * sin2(5 * kPi * (c - 0.9f));
        } else {
            float h = 500;
            if ((g == gameid::kDoppelkopf || g == gameid::kSchafkopf) && in.toPile == 12)
                h = 85;
            else if (g == gameid::kSkat && in.toIndex == 2)
                h = 540;
            else if (blackjackArc)
                h = 140;
            p.z += h * sin2(kPi * c);
        }
    }
    if (f.f32896) {
        p.z -= 150 * std::sin(2 * kPi * c);
        p.x -= 400 * sin2(kPi * c) * (1 - c);
    }
    if (f.f65792 && c > 0.2f) p.z -= 150 * std::sin(2.5f * kPi * (c - 0.2f));
    {
        float t = J, s = K;
        if (f.f1024) {
            t = 3 * J >= kPi / 2 ? 1.0f : std::sin(3 * J);
            s = 1 - t;
        }
        p.a = E.a * s + T.a * t;
        p.b = E.b * K + T.b * J;
        p.c = E.c * K + T.c * J;
    }
    if (g == gameid::kHearts && f.f8224 && in.subState == 0) {
        if (isSeatOf(in.fromPile, in.playerCount, 1))
            passChoreography(c, E, T, p);
        else if (in.fromPile > 6)
            collectChoreography(c, in, p);
    }
    if (blackjackArc && c > 0.12f) p.b -= (1 - c) * (c - 0.12f) * 160;
    if (g == gameid::kSkat && in.toPile == 11 && (in.fromPile == 2 || in.fromPile == 3)) p.c += 180 * c;
    if (g == gameid::kSkat && in.phase == 7 && in.toPile == -1 && in.fromPile == 11 && c < 0.7f)
        p.x -= 120 * std::sin(c * kPi / 0.7f);
    // Shape: the card takes its source's shape while it rests and its target's as it arrives.
    p.taper = 1;
    p.bend = 0;
    p.crosswise = E.crosswise;
    if (c < 0.15f) {
        p.taper = (0.15f - c) * E.taper / 0.15f;
        p.bend = (0.15f - c) * E.bend / 0.15f;
    } else if (c > 0.85f) {
        p.crosswise = T.crosswise;
        p.taper = (c - 0.85f) * T.taper / 0.15f;
        p.bend = (c - 0.85f) * T.bend / 0.15f;
    }
    if (g == gameid::kSkat && in.fromPile == 12 && in.toPile >= 4 && in.toPile <= 9)
        p.z += 60 * std::sin(kPi * c) * (in.fromIndex - 1);
    if (f.f512) turnOverFlourish(c, J, in, p);
    if (f.f256) drawFlourish(c, J, in, p);
    if (in.toPile == 12 && in.fromPile == 11) {
        p.a += std::max(c - 0.2f, 0.0f) * 180 / 0.8f;
        p.b -= 180 * c;
    }
    if (in.toPile == -1 && in.fromPile == 11) {
        if (in.seat1Count > 0) p.b += sin2(std::max((c - 0.5f) / 0.5f, 0.0f) * kPi);
        p.b += sin2(std::max((c - 0.7f) / 0.3f, 0.0f) * kPi);
    }
    if (in.fromPile == 11 &&
        (isSeatOf(in.toPile, in.playerCount, 2) || isSeatOf(-in.toPile, in.playerCount, 2)))
        drawToOpponent(c, p);
    if (in.toPile == 12 && isSeatOf(in.fromPile, in.playerCount, 2)) {
        p.c += 180 * c;
        p.a -= 180 * c;
        float e = std::min(3 * c, 1.0f);
        if (in.fromSeatCode == 5 || in.fromSeatCode == 6)
            p.b -= 180 * e;
        else
            p.b += 180 * e;
    }
    if (f.f64) {
        p.lift2 -= 105 * std::sin(kPi * c);
        if (schwimmen && in.toIndex == 4 && c > 0.3f) p.x -= 0.4f * T.x * std::sin(kPi * (c - 0.3f) / 0.7f);
        if (g == gameid::kSkat && in.toPile == 11 && in.fromPile == 1) {
            if (c > 0.3f) p.c -= (c - 0.3f) * 180 / 0.7f;
            p.y -= 80 * std::sin(kPi * c);
            if (c < 0.6f) p.z -= 80 * std::sin(kPi * c / 0.6f);
        }
    }
    if (f.f32) {
        float v = c < 0.15f ? c : (c <= 0.85f ? 0.15f + 0.15f * (0.15f - c) / 0.7f : 0.0f);
        p.lift1 = -1920 * v;
    }
    if (f.f16) p.c -= 360 * O;
    if (f.f8) p.b += 360 * O;
    if (f.f4) p.a -= 360 * O;
    if (f.f2 || f.f1) {
        if (c > 0.15f && c < 0.85f) {
            float wob = 8 * in.wobble * std::sin((c - 0.15f) * kPi * 10 / 7);
            p.bend += f.f128 ? -wob : wob;
        }
        p.crosswise = f.f2 ? 1 : 0;
        p.taper = 0;
    }

    // End of the path by move type.
    if (m == 1) {
        float o4 = clamp01(c);
        p.bend = E.bend * (1 - o4) + T.bend * o4;
        p.crosswise = E.crosswise;
        p.taper = E.taper;
        p.lift2 = 0;
    } else if (m == 3 || m == 4 || m == 5) {
        // These keep the shape the flags gave them.
    } else if (m == 17) {
        if (g == gameid::kWar) {
            p.bend = 0;
            p.z += 50 * sin2(kPi * c);
        } else {
            p.bend = 20 * c * (1 - c);
        }
    } else if (!(f.f1 || f.f2)) {
        p.bend = T.bend;
        p.crosswise = T.crosswise;
        p.taper = T.taper;
    }
    return p;
}

FlourishOffset flourishAt(float c, float wobble, int32_t fromIndex, int32_t pileCount, bool war) {
    FlourishOffset o;
    float reach = war ? 320.0f : 220.0f;
    float L = 0, q = 0;
    bool back = false;
    if (c > 0.04f && c <= 0.5f) {
        q = (c - 0.04f) / 0.46f;
        L = (std::sin(q * kPi / 2) * q + q * (1 - q)) * reach;
    } else if (c > 0.5f && c <= 0.96f) {
        q = (c - 0.5f) / 0.46f;
        L = (std::sin((1 - q) * kPi / 2) * (1 - q) + (1 - q) * q) * 220;
        back = true;
    }
    int32_t way = ((fromIndex % 3) + 3) % 3;
    float dir = way == 0 ? 1.0f : (way == 1 ? -1.0f : 0.0f);
    o.x = dir * L * std::cos(wobble);
    o.y = dir * L * 1.5f * std::sin(wobble);
    if (back) {
        const float heights[3] = {200, 10, 400};
        float count = pileCount > 0 ? static_cast<float>(pileCount) : 1.0f;
        o.z = std::sin(q * kPi) * heights[way] + std::sin(q * kPi) * fromIndex * 30 / count;
        float stagger = (pileCount - fromIndex) * q * 2 / 3;
        if (way == 0)
            stagger -= fromIndex * q * 2 / 3;
        else if (way == 1)
            stagger -= 2 * fromIndex * q * 2 / 3;
        else
            stagger += (pileCount - fromIndex) * q * 4 / 3;
        o.z += stagger;
    }
    return o;
}

}  // namespace glu

#include "games/casino/pokerki_chances.h"

#include <bit>
#include <cmath>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/numeric.h"
#include "games/casino/pokerkey.h"
#include "games/skat_doko/doppelkopf.h"
#include "platform/clock.h"

namespace pokerki {

namespace {

void (*modalFrame)() = nullptr;
int32_t framesRun = 0;

// A card as the engine counts it: poker index 0..12 and suit 1..4.
struct Card {
    int8_t index = 0;
    int8_t suit = 0;
};

bool toCard(const TCardCode& c, Card& out) {
    const int32_t i = pokerkey::rankIndex(c.rank);
    if (i < 0 || c.suit < 1 || c.suit > 4) return false;
    out.index = static_cast<int8_t>(i);
    out.suit = c.suit;
    return true;
}

// Lets the framework draw while the engine counts: at most three frames in one run, each once more
// than half a frame time has passed since the last.
struct FramePacer {
    uint32_t last = platform::ticks();
    int32_t frames = 0;
    void between() {
        if (!modalFrame || frames >= 3) return;
        const float fps = appseam::framesPerSecond();
        const double halfFrame = 500.0 / (fps > 1 ? fps : 60.0);
        const uint32_t now = platform::ticks();
        if (static_cast<double>(now - last) <= halfFrame) return;
        ++frames;
        ++framesRun;
        modalFrame();
        last = platform::ticks();
    }
};

std::string percent3(double x) {
    // Through the shared formatter: millionths of the whole, three decimals of the percent.
    const int64_t millionths = numeric::round64(std::fmax(0.0, x) * 1e6);
    return doppelkopf::percentText(millionths, 1000000, 3);
}

// The weight of a holding of two ranks.
inline double holdingWeight(const double* cardShare, bool weighted, int32_t r1, int32_t r2) {
    return weighted ? 0.8 * (cardShare[r1] + cardShare[r2]) / 2 + 0.2 : 1.0;
}

// Over one opponent's holdings from the unseen cards (but a and b, dealt to the board), the
// weight of all and of those that beat or tie the seat's key. On a full board at most one suit
// can make a flush (it needs three board cards); a card of any other suit counts by its rank
// alone, so such holdings are ranked once per pair of ranks and weighed by how many there are.
template <class Hand>
void shareBeatingOrTying(const Hand& table, uint32_t seatKey, const std::vector<Card>& unseen, int32_t a,
                         int32_t b, const double* cardShare, bool weighted, double& all, double& beat) {
    int32_t flushSuit = 0;
    for (int32_t s = 1; s <= 4; ++s)
        if (std::popcount(table.suitMask(s)) >= 3) flushSuit = s;
    // The other suits' cards by rank (how many, and up to two of their suits); the flush suit's
    // cards one by one.
    int32_t count[13] = {};
    int8_t suitOf[13][2] = {};
    Card flushCards[13];
    int32_t flushCount = 0;
    const int32_t u = static_cast<int32_t>(unseen.size());
    for (int32_t i = 0; i < u; ++i) {
        if (i == a || i == b) continue;
        const Card& c = unseen[i];
        if (c.suit == flushSuit) {
            flushCards[flushCount++] = c;
        } else {
            if (count[c.index] < 2) suitOf[c.index][count[c.index]] = c.suit;
            ++count[c.index];
        }
    }
    auto rank = [&](const Card& x, const Card& y, double times) {
        Hand h = table;
        h.add(x.index, x.suit);
        h.add(y.index, y.suit);
        const double w = times * holdingWeight(cardShare, weighted, x.index, y.index);
        all += w;
        if (h.key() >= seatKey) beat += w;
    };
    // Two cards outside the flush suit: one ranking per pair of ranks.
    for (int8_t r1 = 0; r1 < 13; ++r1) {
        if (count[r1] == 0) continue;
        if (count[r1] >= 2) rank({r1, suitOf[r1][0]}, {r1, suitOf[r1][1]}, count[r1] * (count[r1] - 1) / 2.0);
        for (int8_t r2 = static_cast<int8_t>(r1 + 1); r2 < 13; ++r2)
            if (count[r2] > 0) rank({r1, suitOf[r1][0]}, {r2, suitOf[r2][0]}, double(count[r1]) * count[r2]);
    }
    // A flush-suit card with another suit's card of each rank, and two flush-suit cards.
    for (int32_t f = 0; f < flushCount; ++f) {
        for (int8_t r = 0; r < 13; ++r)
            if (count[r] > 0) rank(flushCards[f], {r, suitOf[r][0]}, count[r]);
        for (int32_t g = f + 1; g < flushCount; ++g)
            rank(flushCards[f], flushCards[g], 1.0);
    }
}

template <class Hand>
CategoryFigures chanceWith(const KnownCards& known, int32_t opponentsA, int32_t opponentsB,
                           const HoldingWeights& weights);

}  // namespace

void setModalFrame(void (*drawFrame)()) {
    modalFrame = drawFrame;
}

int32_t modalFramesRun() {
    return framesRun;
}

CategoryFigures categoryChance(const KnownCards& known, int32_t opponentsA, int32_t opponentsB,
                               const HoldingWeights& weights) {
    return chanceWith<pokerkey::Hand7>(known, opponentsA, opponentsB, weights);
}

CategoryFigures categoryChancePlain(const KnownCards& known, int32_t opponentsA, int32_t opponentsB,
                                    const HoldingWeights& weights) {
    return chanceWith<pokerkey::PlainHand7>(known, opponentsA, opponentsB, weights);
}

namespace {

template <class Hand>
CategoryFigures chanceWith(const KnownCards& known, int32_t opponentsA, int32_t opponentsB,
                           const HoldingWeights& weights) {
    CategoryFigures f;
    // 1. The known cards must be a valid set.
    if (known.boardCount < 0 || known.boardCount > 5 || known.boardCount == 1 || known.boardCount == 2)
        return f;
    if (opponentsA < 0 || opponentsA > 9 || opponentsB < 0 || opponentsB > 9) return f;
    bool seen[13][5] = {};
    Hand own;
    Hand board;
    Card c;
    for (int32_t i = 0; i < 2 + known.boardCount; ++i) {
        const TCardCode& code = i < 2 ? known.hole[i] : known.board[i - 2];
        if (!toCard(code, c) || seen[c.index][c.suit]) return f;
        seen[c.index][c.suit] = true;
        own.add(c.index, c.suit);
        if (i >= 2) board.add(c.index, c.suit);
    }
    std::vector<Card> unseen;
    unseen.reserve(50);
    for (int8_t i = 0; i < 13; ++i)
        for (int8_t s = 1; s <= 4; ++s)
            if (!seen[i][s]) unseen.push_back({i, s});
    const int32_t u = static_cast<int32_t>(unseen.size());

    // 2. Every runout of the board, grouped by the category the seat ends in.
    struct Runout {
        int16_t a = -1, b = -1;  // the unseen cards dealt (-1 none)
        uint32_t key = 0;
    };
    std::vector<Runout> byCategory[11];
    const int32_t toCome = 5 - known.boardCount;
    auto addRunout = [&](int32_t a, int32_t b) {
        Hand h = own;
        if (a >= 0) h.add(unseen[a].index, unseen[a].suit);
        if (b >= 0) h.add(unseen[b].index, unseen[b].suit);
        const uint32_t key = h.key();
        byCategory[pokerkey::categoryOf(key)].push_back({static_cast<int16_t>(a), static_cast<int16_t>(b), key});
    };
    if (toCome == 0) addRunout(-1, -1);
    if (toCome == 1)
        for (int32_t a = 0; a < u; ++a)
            addRunout(a, -1);
    if (toCome == 2)
        for (int32_t a = 0; a < u; ++a)
            for (int32_t b = a + 1; b < u; ++b)
                addRunout(a, b);
    double runouts = 0;
    for (const auto& list : byCategory)
        runouts += static_cast<double>(list.size());

    // The weight of each opponent holding by its cards' ranks.
    double cardShare[13];
    for (int32_t i = 0; i < 13; ++i)
        cardShare[i] = weights.weighted ? weights.rankShare[i] : 0.0;

    // 3. Category by category from the top: for each runout, the share x of one opponent's
    // holdings (from the cards still unseen) that beat or tie the seat.
    FramePacer pacer;
    double q = 1;
    for (int32_t cat = 10; cat >= 1; --cat) {
        if (cat < 10) pacer.between();
        double winA = 0, winB = 0;
        for (const Runout& r : byCategory[cat]) {
            Hand table = board;
            if (r.a >= 0) table.add(unseen[r.a].index, unseen[r.a].suit);
            if (r.b >= 0) table.add(unseen[r.b].index, unseen[r.b].suit);
            double all = 0, beat = 0;
            shareBeatingOrTying(table, r.key, unseen, r.a, r.b, cardShare, weights.weighted, all, beat);
            const double x = all > 0 ? beat / all : 0.0;
            winA += std::pow(1 - x, opponentsA);
            winB += std::pow(1 - x, opponentsB);
        }
        // 4. Conditional on no higher category: divide by q, the share not yet taken.
        const double reached = static_cast<double>(byCategory[cat].size()) / runouts;
        if (q > 1e-12) {
            f.p[cat] = std::fmin(1.0, reached / q);
            f.w[cat] = std::fmin(1.0, winA / runouts / q);
            f.w2[cat] = std::fmin(1.0, winB / runouts / q);
        }
        q -= reached;
    }
    return f;
}

}  // namespace

double sumOverCategories(const CategoryFigures& f, bool second, std::string* debug) {
    double q = 1, result = 0, sum = 0;
    for (int32_t cat = 10; cat >= 1; --cat) {
        const double w = second ? f.w2[cat] : f.w[cat];
        result += w * q;
        sum += f.p[cat] * q;
        if (debug) {
            *debug += (f.p[cat] * q > 0 ? percent3(f.p[cat] * q) : "-");
            *debug += w * q > 0 ? ", win: " + percent3(w * q) : ", win: -";
            *debug += "\n";
        }
        q *= 1 - f.p[cat];
    }
    if (debug) *debug += "SUMME: " + percent3(sum) + ", WINWK: " + percent3(result) + "\n";
    return result;
}

}  // namespace pokerki

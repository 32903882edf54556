// The Blackjack computer player: counting, bets, doubling, drawing by level and reactions.
#include "games/casino/blackjackki.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controller/central.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "games/casino/blackjack.h"

namespace blackjackki {

namespace {

Knowledge known;

TBlackjackState& st() { return cg.gs.blackjack; }
bool seventeenAndFour() { return st().seventeenAndFour != 0; }

void log(const std::string& line) { appseam::logMessage(line); }

bool validSeat(int32_t seat) { return seat >= 1 && seat <= 6; }

int32_t seatLevel(int32_t seat) {
    if (!validSeat(seat)) return 2;
    return std::clamp(cg.gs.seatSettings[seat][0], 1, 3);
}

// The value of the dealer's first card with Ace 11; 0 while he holds none.
int32_t dealerFirstCard() {
    const int32_t d = st().dealerSeat;
    if (d < 1 || d > 6 || spieler[d].count < 1) return 0;
    return blackjack::cardValue(spieler[d].k[1].rank, false);
}

const char* styleWord(int32_t style) {
    switch (style) {
        case kRandomly: return "randomly";
        case kIncreasingly: return "increasingly";
        default: return "strictly";
    }
}

// "##0.##": at most two decimals, none shown when they are zero.
std::string twoDecimals(double p) {
    const int64_t hundredths = numeric::round64(p * 100.0);
    std::string text = std::to_string(hundredths / 100);
    const int64_t rest = hundredths % 100;
    if (rest != 0) {
        text += '.';
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

bool known_(TCardCode card, int32_t seat) {
    for (int32_t i = 2; i <= known.seenCount && i < static_cast<int32_t>(known.seen.size()); ++i)
        if (equalCard(known.seen[i], card)) return true;
    const TSpieler& hand = spieler[seat];
    for (int32_t i = 1; i <= std::clamp<int32_t>(hand.count, 0, kMaxCards); ++i)
        if (equalCard(hand.k[i].code(), card)) return true;
    return false;
}

}  // namespace

Knowledge& knowledge() { return known; }

void startShoe(int32_t size) {
    log("### bjKIInitDeck ###");
    known.count = 0;
    known.landed = 0;
    known.shoeSize = size;
    known.seen.assign(static_cast<size_t>(std::max(size, 0)) + 1, TCardCode{});
    known.seenCount = 1;
    for (int32_t seat = 1; seat <= std::clamp(cg.playerCount, 0, 6); ++seat) {
        known.zeroAllowance[seat] = static_cast<int32_t>(rng::randomInt(4));
        const int32_t r = static_cast<int32_t>(rng::randomInt(100));
        known.style[seat] = r > 80 ? kRandomly : r > 50 ? kIncreasingly : kStrictly;
        log("Player: " + std::to_string(seat) + " bets now " + styleWord(known.style[seat]));
    }
}

void restartForLoadedGame(const TBlackjackState& s) {
    const int32_t perDeck = s.seventeenAndFour ? 32 : 52;
    startShoe(std::clamp(s.decks, 1, 3) * perDeck);
}

int32_t countValue(int8_t rank) {
    if (rank == kRank7 || rank == kRank8 || rank == kRank9) return 0;
    return blackjack::cardValue(rank, false) < 10 ? 1 : -1;
}

void onCardMoved(int32_t event, bool faceUp, TCardCode card, int32_t /*index*/) {
    if (event == -1 || event == 2 || !faceUp) return;
    ++known.seenCount;
    if (static_cast<int32_t>(known.seen.size()) <= known.seenCount) known.seen.resize(known.seenCount + 1);
    known.seen[known.seenCount] = card;
    known.count += countValue(card.rank);
    ++known.landed;
}

int32_t chooseBet(int32_t money) {
    const TBlackjackState& s = st();
    const int32_t seat = cg.gs.akspieler;
    if (!validSeat(seat)) return blackjack::clampBet(s.minBet, money);
    const int32_t b = std::max(s.minBet, 2);
    const int64_t counted = known.count > 0 ? static_cast<int64_t>(b) * known.count : s.minBet;
    int64_t x = 0;
    switch (known.style[seat]) {
        case kIncreasingly:
            if (rng::random() < 0.5) x = std::min(2 * cg.gs.gamesPlayed, 12);
            x += counted;
            break;
        case kRandomly: {
            // The spread may be 0 (or less with odd limits): the draw then answers 0.
            const int64_t spread = std::max<int64_t>(static_cast<int64_t>(s.maxBet) - s.minBet, 0);
            const int64_t drawn = rng::randomInt(static_cast<uint32_t>(spread));
            x = std::max<int64_t>(std::min<int64_t>(((drawn + s.minBet) / 8) * 2, 10), 2);
            break;
        }
        default:
            x = counted;
            break;
    }
    int32_t bet = blackjack::clampBet(static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)), money);
    if (bet == 0) --known.zeroAllowance[seat];
    if (known.zeroAllowance[seat] <= 0) {
        log("Player : " + std::to_string(seat) + " should not bet 0 again");
        known.zeroAllowance[seat] = static_cast<int32_t>(rng::randomInt(4));
        // Forced off 0 but never past the limits or the seat's money.
        bet = blackjack::clampBet(2, money);
    }
    log("Player : " + std::to_string(seat) + " bets " + std::to_string(bet) + ". DeckCount was: " +
        std::to_string(known.count));
    return bet;
}

bool wantsDouble() {
    const int32_t seat = cg.gs.akspieler;
    bool yes = false;
    const int32_t t = blackjack::handValue(seat, 1);
    if (seatLevel(seat) == 1) {
        yes = rng::random() < 0.5;
    } else {
        const int32_t u = dealerFirstCard();
        yes = (t == 9 && u <= 6) || (t == 10 && u <= 9) || t == 11;
    }
    if (yes)
        log("Player " + std::to_string(seat) + " doubles his bet! Points " + std::to_string(t) + "/" +
            std::to_string(t));
    return yes;
}

int32_t standThreshold(int32_t dealerCard) {
    static constexpr int32_t kThreshold[10] = {13, 13, 12, 12, 12, 17, 17, 17, 17, 17};
    return dealerCard >= 2 && dealerCard <= 11 ? kThreshold[dealerCard - 2] : 17;
}

bool drawBeginner(int32_t hard, int32_t /*soft*/) { return hard < 16 && rng::random() < 0.5; }

bool drawByTable(int32_t hard, int32_t /*soft*/, int32_t dealerCard) { return hard < standThreshold(dealerCard); }

bool drawByBustChance(int32_t hard, int32_t soft) {
    const int32_t seat = cg.gs.akspieler;
    const bool high = seventeenAndFour();
    const int32_t b = 22 - hard;
    int32_t unseen = known.shoeSize, busting = 0;
    for (int32_t deck = 1; deck <= std::clamp(st().decks, 1, 3); ++deck)
        for (int8_t rank = kRank7; rank <= kRank6; ++rank) {
            if (high && rank > kRankAce) continue;
            for (int8_t suit = kKreuz; suit <= kKaro; ++suit) {
                const int32_t v = blackjack::cardValueIn(rank, true, high);
                const bool isKnown = validSeat(seat) && known_(TCardCode{rank, suit, 0}, seat);
                if (v >= b) ++busting;
                if (isKnown) {
                    --unseen;
                    if (v >= b) --busting;
                }
            }
        }
    log("Player " + std::to_string(seat) + " decides whether to draw ...");
    log("Points to bust " + std::to_string(b) + ". Points: " + std::to_string(hard) + "/" + std::to_string(soft));
    // Once every card of a small shoe has been seen nothing is left to count on: the table decides.
    if (unseen <= 0) return drawByTable(hard, soft, dealerFirstCard());
    const double p = static_cast<double>(busting) / unseen;
    log("Player concludes he would bust with " + std::to_string(busting) + " of " + std::to_string(unseen) +
        " cards. That is " + twoDecimals(p) + " percent.");
    const bool draw = p < 0.6;
    log(draw ? "Player decides to draw a card." : "Player decides to stand.");
    return draw;
}

bool wantsCard() {
    const int32_t seat = cg.gs.akspieler;
    const int32_t t = blackjack::handValue(seat, 1);
    if (t == 21) {
        react(seat, Reaction{0, 3, 0, 85});
        return false;
    }
    switch (seatLevel(seat)) {
        case 1: return drawBeginner(t, t);
        case 3: return drawByBustChance(t, t);
        default: return drawByTable(t, t, dealerFirstCard());
    }
}

Reaction playRemark(int32_t value, bool draws) {
    if (value >= 12 && value <= 14 && rng::random() < 0.55) return Reaction{3, 25, 25, 84};
    if (!draws && value >= 12 && value <= 15) return Reaction{3, 23, 23, 80};
    if (draws && value >= 12 && value <= 13) return Reaction{3, 24, 24, 75};
    return Reaction{};
}

Reaction maxBetRemark() { return Reaction{3, 11, 11, 82}; }

Reaction resultReaction(int32_t value, int32_t result, int32_t dealerTotal, int32_t seatCount) {
    const int32_t n = seatCount;
    if (result == 1) {
        if (value == 21) return Reaction{0, 3, 0, 84};
        if (value > dealerTotal + 2) return Reaction{0, 1, 0, 80};
        return Reaction{0, 2, 0, 82};
    }
    if (result == -1) {
        if (value == 21) return Reaction{0, -3, 0, 86 - 2 * n};
        if (dealerTotal > value + 1) return Reaction{0, -1, 0, 82 - 2 * n};
        return Reaction{0, -2, 0, 84 - 2 * n};
    }
    return Reaction{0, -2, 0, 84};
}

void react(int32_t seat, const Reaction& r) {
    if (r.type != 0) return;
    sound::player().npcReaction(seat, r.type, r.situation, r.situationTo, r.importance);
}

void reactToResult() {
    const int32_t seat = cg.gs.akspieler;
    if (!validSeat(seat) || seat == 1 || seat == st().dealerSeat) return;
    react(seat, resultReaction(blackjack::handValue(seat, 1), st().seats[seat].potLevel, st().dealerTotal,
                               cg.playerCount));
}

void aiStep(int32_t money) {
    TBlender& bl = cg.gs.bl;
    const int32_t seat = cg.gs.akspieler;
    if (!validSeat(seat) || bl.inputState != 2) return;
    switch (bl.pendingDecision) {
        case 106: {
            st().currentBet = chooseBet(money);
            if (st().currentBet == st().maxBet) react(seat, maxBetRemark());
            cg.submitMove(2, 0, bl.choiceValues[1]);
            return;
        }
        case 107:
        case 109: {
            int32_t answer = 0;
            if (bl.choiceValues[1] == 'm' && wantsDouble()) {
                answer = 'm';
            } else {
                const bool draws = wantsCard();
                answer = draws ? 'K' : '%';
                react(seat, playRemark(blackjack::handValue(seat, 1), draws));
            }
            cg.submitMove(2, 0, answer);
            return;
        }
        default:
            return;
    }
}

}  // namespace blackjackki

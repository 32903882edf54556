// The rules of Blackjack and "17 und 4": card and hand values, faces, the dealer's play, bets,
// settlement, the shoe, places and highscores.
#include "games/casino/blackjack.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "controller/central.h"
#include "controller/results/highscores.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/cards.h"
#include "core/cards/gtool.h"
#include "games/casino/blackjackki.h"

namespace blackjack {

namespace {

constexpr int32_t kMinBets[6] = {0, 2, 4, 6, 8, 10};
constexpr int32_t kMaxBets[6] = {10, 20, 30, 40, 80, kUnlimitedBet};
constexpr int32_t kMinBets17und4[5] = {1, 2, 3, 5, 10};
constexpr int32_t kMaxBets17und4[5] = {10, 15, 25, 40, 50};

TBlackjackState& st() { return cg.gs.blackjack; }

bool seventeenAndFourTable(bool forceAlt) {
    return forceAlt || st().seventeenAndFour != 0 || gameid::running() == gameid::kSiebzehnUndVier;
}

template <int N>
int32_t entry(const int32_t (&table)[N], int32_t index, int32_t fallback) {
    return index >= 1 && index <= N ? table[index - 1] : fallback;
}

// The rank codes of a seat's hand; empty for anything that is not a pile.
std::vector<int8_t> ranksOf(int32_t seat) {
    std::vector<int8_t> ranks;
    if (seat < 1 || seat > kPileCount) return ranks;
    const TSpieler& p = spieler[seat];
    const int32_t n = std::clamp<int32_t>(p.count, 0, kMaxCards);
    for (int32_t i = 1; i <= n; ++i)
        ranks.push_back(p.k[i].rank);
    return ranks;
}

bool inGame(const TBlackjackState& s, int32_t seat) { return s.seats[seat].inHand != 0; }

}  // namespace

int32_t minBetOption(int32_t index, bool forceAlt, int32_t fallback) {
    return seventeenAndFourTable(forceAlt) ? entry(kMinBets17und4, index, fallback)
                                           : entry(kMinBets, index, fallback);
}

int32_t maxBetOption(int32_t index, bool forceAlt, int32_t fallback) {
    return seventeenAndFourTable(forceAlt) ? entry(kMaxBets17und4, index, fallback)
                                           : entry(kMaxBets, index, fallback);
}

// --- Cards and hands --------------------------------------------------------------------------

int32_t cardValueIn(int8_t rank, bool aceLow, bool seventeenAndFour) {
    switch (rank) {
        case kRank2: return 2;
        case kRank3: return 3;
        case kRank4: return 4;
        case kRank5: return 5;
        case kRank6: return 6;
        case kRank7: return 7;
        case kRank8: return 8;
        case kRank9: return 9;
        case kRank10: return 10;
        case kRankJack: return seventeenAndFour ? 2 : 10;
        case kRankQueen: return seventeenAndFour ? 3 : 10;
        case kRankKing: return seventeenAndFour ? 4 : 10;
        case kRankAce: return aceLow && !seventeenAndFour ? 1 : 11;
        default: return 0;
    }
}

int32_t cardValue(int8_t rank, bool aceLow) { return cardValueIn(rank, aceLow, st().seventeenAndFour != 0); }

bool isTwoAcesOf(std::span<const int8_t> ranks) {
    return ranks.size() == 2 && ranks[0] == kRankAce && ranks[1] == kRankAce;
}

int32_t handValueOf(std::span<const int8_t> ranks, bool seventeenAndFour) {
    if (seventeenAndFour && isTwoAcesOf(ranks)) return 21;
    int32_t total = 0, aces = 0;
    for (int8_t r : ranks) {
        total += cardValueIn(r, false, seventeenAndFour);
        if (r == kRankAce) ++aces;
    }
    // Each Ace counted 1 instead of 11 takes 10 off; take off no more than it needs to fit.
    if (!seventeenAndFour)
        while (total > 21 && aces > 0) {
            total -= 10;
            --aces;
        }
    return total;
}

bool hasBlackjackOf(std::span<const int8_t> ranks, bool seventeenAndFour) {
    return !seventeenAndFour && ranks.size() == 2 && handValueOf(ranks, false) == 21;
}

bool isSoft17Of(std::span<const int8_t> ranks) {
    return ranks.size() == 2 && ((ranks[0] == kRankAce && ranks[1] == kRank6) ||
                                 (ranks[0] == kRank6 && ranks[1] == kRankAce));
}

int32_t handValue(int32_t seat, int32_t /*aceMode*/) {
    const std::vector<int8_t> r = ranksOf(seat);
    return handValueOf(r, st().seventeenAndFour != 0);
}

bool isTwoAces(int32_t seat) {
    const std::vector<int8_t> r = ranksOf(seat);
    return isTwoAcesOf(r);
}

bool hasBlackjack(int32_t seat) {
    const std::vector<int8_t> r = ranksOf(seat);
    return hasBlackjackOf(r, st().seventeenAndFour != 0);
}

bool isSoft17(int32_t seat) {
    const std::vector<int8_t> r = ranksOf(seat);
    return isSoft17Of(r);
}

std::string valueText(int32_t seat) {
    if (hasBlackjack(seat)) return textseam::getFragment("f_blackjack_blackjack");
    return std::to_string(handValue(seat, 1)) + textseam::getFragment("f_dialog_punkte");
}

bool isCardFaceUpIn(const TBlackjackState& s, int32_t seatCount, int32_t seat, int32_t position) {
    if (seat < 1 || seat > std::min(seatCount, 6) || position < 1 || position > 15) return false;
    // The player at seat 1 looks at his own cards: whatever the others may not see of his hand
    // lies face up before him (a hidden second card would leave him playing blind).
    if (position != 2 || seat == 1) return true;
    const bool open = seat == s.dealerSeat ? s.dealerCardOpen != 0 : s.playerCardOpen != 0;
    return open || s.cardOpen[seat][position] != 0;
}

bool isCardFaceUp(int32_t seat, int32_t position) { return isCardFaceUpIn(st(), cg.playerCount, seat, position); }

bool isSeatInGameIn(const TBlackjackState& s, int32_t seatCount, int32_t seat) {
    return seat >= 1 && seat <= std::min(seatCount, 6) && s.seats[seat].inHand != 0;
}

bool noSeatStillPlayingIn(const TBlackjackState& s, int32_t seatCount) {
    for (int32_t seat = 1; seat <= std::min(seatCount, 6); ++seat)
        if (seat != s.dealerSeat && s.seats[seat].inHand == 1) return false;
    return true;
}

// --- The dealer -------------------------------------------------------------------------------

DealerMove dealerMove(std::span<const int8_t> ranks, bool seventeenAndFour, bool hitsSoft17) {
    const int32_t value = handValueOf(ranks, seventeenAndFour);
    if (seventeenAndFour && value <= 21) return DealerMove::decide;
    if (value < 17) return DealerMove::draw;
    if (hitsSoft17 && isSoft17Of(ranks)) return DealerMove::draw;
    return DealerMove::stand;
}

// --- Bets -------------------------------------------------------------------------------------

int32_t clampBetWithin(int32_t amount, int32_t minBet, int32_t maxBet, int32_t money) {
    const int32_t bet = std::min({std::max(amount, minBet), maxBet, money});
    return bet < minBet ? -1 : bet;
}

int32_t clampBet(int32_t amount, int32_t money) { return clampBetWithin(amount, st().minBet, st().maxBet, money); }

int32_t stakeStep(int32_t which, bool seventeenAndFour) {
    static constexpr int32_t kSmall[4] = {1, -1, 5, -5};
    static constexpr int32_t kLarge[4] = {2, -2, 20, -20};
    if (which < 1 || which > 4) return 0;
    return seventeenAndFour ? kSmall[which - 1] : kLarge[which - 1];
}

int32_t pressStakeButton(TBlackjackState& s, int32_t which, int32_t money) {
    // Widened so a step past the unlimited maximum cannot wrap around.
    const int64_t wanted = static_cast<int64_t>(s.currentBet) + stakeStep(which, s.seventeenAndFour != 0);
    const int32_t amount = static_cast<int32_t>(std::clamp<int64_t>(wanted, INT32_MIN, INT32_MAX));
    s.currentBet = clampBetWithin(amount, s.minBet, s.maxBet, money);
    s.lastBet = s.currentBet;
    return s.currentBet;
}

bool canDoubleWith(const TBlackjackState& s, int32_t money, int32_t bet, int32_t cardCount) {
    return s.doublingAllowed != 0 && s.seventeenAndFour == 0 && money >= bet && cardCount < 3;
}

// --- Settlement -------------------------------------------------------------------------------

int32_t comparedValue(int32_t value, bool blackjack) {
    if (value > 21) return 0;
    return blackjack ? value + 1 : value;
}

Settlement settle(int32_t playerValue, bool playerBlackjack, bool playerTwoAces, int32_t dealerValue,
                  bool dealerBlackjack, int32_t bet, bool seventeenAndFour, bool twoAcesDouble) {
    const int32_t h = comparedValue(playerValue, playerBlackjack);
    const int32_t d = comparedValue(dealerValue, dealerBlackjack);
    Settlement s;
    if (d == 0 || d < h) {
        s.result = 1;
        s.won = bet;
        if (playerBlackjack)
            s.won = 3 * (bet / 2);
        else if (seventeenAndFour && playerTwoAces && twoAcesDouble)
            s.won = 2 * bet;
    } else if (d > h || seventeenAndFour) {
        s.result = -1;
        s.won = -bet;
    }
    return s;
}

Settlement bust(int32_t bet) { return Settlement{-1, -bet}; }

// --- The shoe and the dealer's seat -----------------------------------------------------------

bool keepsShoe(bool shuffleEveryGame, int32_t usedCards) { return !(shuffleEveryGame || usedCards >= kShoeWornOut); }

void prepareShoe(TBlackjackState& s, bool newMatch) {
    s.shoeKept = keepsShoe(s.shuffleEveryGame != 0, s.usedCards) ? 1 : 0;
    if (!newMatch && s.shoeKept) return;
    const int32_t size = s.seventeenAndFour ? gtool::buildShoeHigh() : gtool::buildShoe();
    spieler[pileStock].count = size;  // the builder writes the cards, the shoe holds them
    gtool::shuffleShoe();
    s.usedCards = 0;
    blackjackki::startShoe(size);
}

int32_t firstDealer(int32_t seatCount) { return seatCount / 2 + 1; }

int32_t dealerForNextGame(int32_t dealerSeat, int32_t nextDealer, int32_t seatCount) {
    return nextDealer >= 1 && nextDealer <= seatCount ? nextDealer : dealerSeat;
}

// --- Match end, places and highscores ---------------------------------------------------------

bool bankBrokenBy(const TBlackjackState& s, int32_t seatCount, const SeatMoney& money) {
    for (int32_t seat = 1; seat <= std::min(seatCount, 6); ++seat)
        if (seat != s.dealerSeat && money[seat] > kBankLimit) return true;
    return false;
}

bool matchOverWith(TBlackjackState& s, int32_t seatCount, const SeatMoney& money, int32_t gamesPlayed,
                   bool selfPlay) {
    for (int32_t seat = 1; seat <= std::min(seatCount, 6); ++seat)
        s.seats[seat].reach = money[seat];
    if (s.rounds <= gamesPlayed) return true;
    if (!selfPlay && money[1] < s.minBet) return true;
    return bankBrokenBy(s, seatCount, money);
}

void markEliminated(TBlackjackState& s, int32_t seatCount, const SeatMoney& money, bool keepFlags) {
    const int32_t n = std::min(seatCount, 6);
    int32_t inGameCount = 0, broke = 0;
    for (int32_t seat = 1; seat <= n; ++seat)
        if (inGame(s, seat)) {
            ++inGameCount;
            if (money[seat] < s.minBet) ++broke;
        }
    const int32_t place = inGameCount + 1 - broke;
    for (int32_t seat = 1; seat <= n; ++seat) {
        if (seat == s.dealerSeat || !inGame(s, seat) || money[seat] >= s.minBet) continue;
        s.seats[seat].place = place;
        if (!keepFlags) s.seats[seat].inHand = 0;
    }
}

int32_t humanPlaceWith(const TBlackjackState& s, int32_t seatCount, const SeatMoney& money) {
    const int32_t n = std::min(seatCount, 6);
    int32_t place = 0;
    for (int32_t seat = 1; seat <= n; ++seat)
        if (inGame(s, seat)) ++place;
    for (int32_t seat = 2; seat <= n; ++seat)
        if (inGame(s, seat) && money[seat] < s.minBet) --place;
    const int32_t d = s.dealerSeat;
    if (d >= 2 && d <= n && inGame(s, d) && money[d] >= s.minBet) --place;
    return place;
}

int32_t lowestOpponentLevelOf(const Arr1<int32_t, 6>& levels, int32_t seatCount) {
    int32_t lowest = 3;
    for (int32_t seat = 2; seat <= std::min(seatCount, 6); ++seat)
        lowest = std::min(lowest, levels[seat]);
    return lowest;
}

int32_t highscoreValue(int32_t money, int32_t currencyMode) {
    const int64_t v = static_cast<int64_t>(money) * (currencyMode == 1 ? 2 : 25);
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
}

int32_t highscoreTable(int32_t lowestOpponentLevel) {
    return lowestOpponentLevel == 2 || lowestOpponentLevel == 3 ? lowestOpponentLevel : 1;
}

std::string enterHighscore(int32_t money, int32_t lowestOpponentLevel) {
    const int32_t game = st().seventeenAndFour ? gameid::kSiebzehnUndVier : gameid::kBlackjack;
    const int32_t place = highscores::enterScore(cg, game, highscoreTable(lowestOpponentLevel),
                                                 highscoreValue(money, st().currencyMode));
    return place > 0 ? highscores::enteredText(place) : std::string();
}

// --- Options and layout -----------------------------------------------------------------------

void applySecondCardOption(TBlackjackState& s, int32_t entry) {
    s.dealerCardOpen = !s.seventeenAndFour && entry == 1 ? 1 : 0;
    s.playerCardOpen = !s.seventeenAndFour && (entry == 1 || entry == 2) ? 1 : 0;
}

int32_t roundsOfText(const std::string& text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return kNoRoundLimit;
    int64_t n = 0;
    for (char c : text) {
        if (c == ' ') break;
        if (c < '0' || c > '9') return kNoRoundLimit;
        n = n * 10 + (c - '0');
        if (n > kNoRoundLimit) return kNoRoundLimit;
    }
    return static_cast<int32_t>(n);
}

int32_t seatOffsetFromDealerIn(int32_t seat, int32_t seatCount, int32_t dealerSeat) {
    if (seat == pileStock || seat == dealerSeat || seat < 1 || seat > seatCount) return 0;
    const int32_t distance = std::min(std::abs(seat - 1), std::abs(seat - (seatCount + 1)));
    return seat < dealerSeat ? -distance : distance;
}

}  // namespace blackjack

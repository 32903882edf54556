#include "controller/save/statecheck.h"

#include <map>

#include "controller/central.h"
#include "controller/gamestate.h"

namespace statecheck {

namespace {

bool fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

std::string cardName(TCardCode c) {
    return "rank " + std::to_string(c.rank) + " suit " + std::to_string(c.suit);
}

constexpr int32_t kChipSeats = 16;
constexpr int32_t kDenominations[5] = {1, 4, 20, 40, 200};

Validate validates[saveareas::kAreaCount] = {};

}  // namespace

void registerValidate(saveareas::Area area, Validate validate) {
    if (area < 0 || area >= saveareas::kAreaCount) return;
    validates[area] = validate;
}

void unregisterAll() {
    for (Validate& v : validates)
        v = nullptr;
}

bool validateAreas(const Loaded& game, std::string* error) {
    for (const saveareas::Area area : saveareas::areasOf(game.gameType)) {
        if (!validates[area]) continue;
        std::string why;
        if (!validates[area](game, &why)) {
            if (error) *error = std::string("the state of ") + saveareas::entry(area).name + ": " + why;
            return false;
        }
    }
    return true;
}

uint32_t piquetRanks() {
    return ranksOf({kRank7, kRank8, kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce});
}

uint32_t frenchRanks() {
    return piquetRanks() | ranksOf({kRank2, kRank3, kRank4, kRank5, kRank6});
}

bool eachCardOnce(const Loaded& game, const Deck& deck, std::string* why) {
    std::map<int32_t, int32_t> seen;  // rank * 16 + suit
    int32_t cards = 0, jokers = 0;
    for (int32_t p = 1; p <= kPileCount; ++p) {
        if (deck.shownCopies >> p & 1u) continue;
        const TSeatCards& pile = game.piles[p];
        // The first card of the last discard's pile is a copy of the card put on the trick pile.
        const int32_t first = p == pileLastDiscard ? 2 : 1;
        for (int32_t i = first; i <= pile.count && i <= kMaxCards; ++i) {
            const TCardCode c = pile.cards[i];
            if (isNoCard(c)) continue;
            ++cards;
            if (c.rank == kRankJoker) {
                if (++jokers > deck.jokers) return fail(why, "more Jokers than the deck holds");
                continue;
            }
            if (c.rank < 0 || c.rank >= 32 || !(deck.ranks >> c.rank & 1u) || c.suit < 1 || c.suit > 4)
                return fail(
                    why, "a card the deck does not hold (" + cardName(c) + ") on pile " + std::to_string(p));
            const int32_t copies = deck.copiesOfRank ? deck.copiesOfRank[c.rank] : deck.copies;
            if (++seen[c.rank * 16 + c.suit] > copies)
                return fail(why, "a card more often than the deck holds it (" + cardName(c) + ") on pile " +
                                     std::to_string(p));
        }
    }
    if (deck.total > 0 && cards != deck.total)
        return fail(
            why, std::to_string(cards) + " cards on the table, the deck holds " + std::to_string(deck.total));
    return true;
}

bool seatsInRange(const Loaded& game, int32_t fewest, int32_t most, std::string* why) {
    if (game.playerCount < fewest || game.playerCount > most)
        return fail(why, "seat count " + std::to_string(game.playerCount) + " outside " +
                             std::to_string(fewest) + ".." + std::to_string(most));
    return seatAtTable(game, game.gs.akspieler, "seat to move", why) &&
           seatAtTable(game, game.gs.startPlayer, "start seat", why);
}

bool seatAtTable(const Loaded& game, int32_t seat, const char* what, std::string* why) {
    if (seat < 0 || seat > game.playerCount)
        return fail(why, std::string(what) + " " + std::to_string(seat) + " beyond the " +
                             std::to_string(game.playerCount) + " seats");
    return true;
}

bool phaseIn(const Loaded& game, std::initializer_list<int32_t> phases, std::string* why) {
    const int32_t phase = game.gs.phase;
    if (phase == 0 || phase == 5) return true;
    for (int32_t p : phases)
        if (p == phase) return true;
    return fail(why, "phase " + std::to_string(phase) + " is none of the game's");
}

ChipMoney chipMoney(const uint8_t* chips, int32_t bankSeat) {
    ChipMoney m;
    for (int32_t s = 1; s <= kChipSeats; ++s)
        for (int32_t t = 0; t < 5; ++t) {
            const int32_t at = (s - 1) * 16 + t * 2;
            const int32_t count = static_cast<int16_t>(static_cast<uint16_t>(chips[at] | chips[at + 1] << 8));
            (s == bankSeat ? m.bank : m.seats) += static_cast<int64_t>(count) * kDenominations[t];
        }
    return m;
}

bool common(const Loaded& game, int32_t fewest, int32_t most, std::initializer_list<int32_t> phases,
            const Deck& deck, std::string* why) {
    return seatsInRange(game, fewest, most, why) && phaseIn(game, phases, why) &&
           eachCardOnce(game, deck, why);
}

}  // namespace statecheck

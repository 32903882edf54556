// The chip types and the money text of the chip table.
#include "games/casino/pokerchips.h"

#include <cmath>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"

namespace pokerchips {

namespace {

bool blackjackRuns() {
    const int g = gameid::running();
    return g == gameid::kBlackjack || g == gameid::kSiebzehnUndVier;
}

int32_t currencyMode() {
    return blackjackRuns() ? cg.gs.blackjack.currencyMode : cg.gs.poker.currencyMode;
}

}  // namespace

int32_t chipValue(TChipType type) {
    static const int32_t values[5] = {1, 4, 20, 40, 200};
    return type <= kChip200 ? values[type] : 0;
}

TChipType chipTypeOfValue(int32_t amount) {
    if (amount == kSpecialAmount) return kChipSpecial;
    for (TChipType t = kChip1; t <= kChip200; ++t)
        if (chipValue(t) == amount) return t;
    return kChipNone;
}

int32_t chipTypeToNumber(TChipType type) {
    if (type <= kChip200) return type + 1;
    return type == kChipSpecial ? 10 : 0;
}

TChipType chipNumberToType(int32_t number) {
    if (number >= 1 && number <= 5) return static_cast<TChipType>(number - 1);
    return number == 10 ? kChipSpecial : kChipNone;
}

TChipType lowerChipType(TChipType type) {
    return chipNumberToType(chipTypeToNumber(type) - 1);
}

TChipType higherChipType(TChipType type) {
    return chipNumberToType(chipTypeToNumber(type) + 1);
}

bool isChipGame() {
    return gameid::running() == gameid::kPoker || blackjackRuns();
}

bool isCentsMode() {
    const int g = gameid::running();
    if (g == gameid::kPoker) return cg.gs.poker.currencyMode == 1;
    return blackjackRuns() && cg.gs.blackjack.currencyMode == 1;
}

std::string moneyText(int32_t amount, bool plusSign) {
    // 64 bits: the unlimited bet is the largest amount there is, and 25 times it must still read
    // as a number, as must the size of the smallest one.
    const int64_t m = amount < 0 ? -static_cast<int64_t>(amount) : amount;
    // A loss reads "- 100 €" even where gains get their plus sign.
    const std::string plus = plusSign && amount > 0 ? "+" : "";
    std::string text;
    if (currencyMode() == 3) {
        text = std::string("$\x1a") + plus + std::to_string(m * 25);
    } else if (isCentsMode()) {
        const int64_t c = 2 * m, euros = c / 100, cents = c % 100;
        if (euros == 0) {
            text = plus + std::to_string(cents) + " ct";
        } else {
            const std::string cc = (cents < 10 ? "0" : "") + std::to_string(cents);
            text = plus + std::to_string(euros) + "," + cc + " €";
        }
    } else {
        text = plus + std::to_string(m * 25) + " €";
    }
    return amount < 0 ? "- " + text : text;
}

float pseudoRandom(int32_t a, int32_t b, int32_t c) {
    // The sum wraps as 32-bit arithmetic does: large arguments must not overflow a signed int.
    auto u = [](int64_t v) { return static_cast<uint32_t>(v); };
    uint32_t k = u(numeric::round64(2000.0 * std::sin(a / 10.0)));
    k += u(41237) * u(a);
    k += u(23157) * u(b);
    k += u(5171) * u(c);
    k += u(numeric::round64(4000.0 * std::sin(b / 10.0)));
    const int32_t signedK = static_cast<int32_t>(k);
    return static_cast<float>(signedK % 77) / 77.0f;
}

}  // namespace pokerchips

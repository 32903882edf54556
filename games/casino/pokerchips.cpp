// The money text of the chip table.
#include "games/casino/pokerchips.h"

#include "controller/central.h"
#include "core/base/gameid.h"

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

}  // namespace pokerchips

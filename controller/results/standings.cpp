// The end-of-match summary: who won the match, and every seat's standing.
#include <algorithm>

#include "controller/central.h"
#include "controller/results/resultsheet.h"
#include "controller/results/resultsheet_parts.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"

namespace resultsheet {

namespace {

std::string points(int32_t v) {
    return signedPointsText(v, true);
}
bool decidesByTotals() {
    const int32_t g = game();
    return g == gameid::kZibZib || g == gameid::kCanasta ||
           (g == gameid::kRomme && !cg.gs.romme.variantGinRummy);
}
int32_t decidingValue(int32_t seat) {
    return decidesByTotals() ? cg.gs.seatTotals[seat] : cg.gs.seatWinPoints[seat];
}

// The winner's value: its total in Zib-Zib, Canasta and Rommé, else its win points.
int32_t winnerValue(const std::vector<int32_t>& winners) {
    return winners.empty() ? 0 : decidingValue(winners.front());
}

}  // namespace

std::vector<int32_t> matchWinners() {
    const int32_t n = seats();
    std::vector<int32_t> winners;
    if (n < 1) return winners;
    // The best value among the seats decides, whatever it is: a match in which no seat passes
    // the old start values (-1, or 0 win points in Zib-Zib) still has its winners.
    const bool lowest = game() == gameid::kHearts;
    int32_t first = 1;
    if (game() == gameid::kZibZib) {
        // Zib-Zib's winner has the most win points; its total is the value that ties compare.
        for (int32_t s = 2; s <= n; ++s)
            if (cg.gs.seatWinPoints[s] > cg.gs.seatWinPoints[first]) first = s;
    } else {
        for (int32_t s = 2; s <= n; ++s) {
            const int32_t v = decidingValue(s), best = decidingValue(first);
            if (lowest ? v < best : v > best) first = s;
        }
    }
    winners.push_back(first);
    for (int32_t s = 1; s <= n; ++s)
        if (s != first && decidingValue(s) == decidingValue(first)) winners.push_back(s);
    return winners;
}

std::string standingsText() {
    const int32_t g = game();
    const int32_t n = seats();
    const auto& T = cg.gs.seatTotals;
    const auto& W = cg.gs.seatWinPoints;
    const std::vector<int32_t> winners = matchWinners();
    if (winners.empty()) return std::string();
    const int32_t value = winnerValue(winners);
    const int32_t winner = winners.front();
    // 2. The winners.
    std::string text;
    if (winners.size() == 1) {
        text = seatName(winner) + frag("f_dialog_gewinnt");
    } else {
        for (size_t i = 0; i + 1 < winners.size(); ++i)
            text += (i ? ", " : "") + seatName(winners[i]);
        text += frag("f_dialog_und") + seatName(winners.back()) + frag("f_dialog_gewinnen");
    }
    if (g == gameid::kDoppelkopf || g == gameid::kSchafkopf) {
        // 3. Places by total; equal totals share a place.
        text += ".\r";
        std::vector<int32_t> order;
        for (int32_t s = 1; s <= n; ++s)
            order.push_back(s);
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return T[a] > T[b]; });
        for (size_t k = 0; k < order.size(); ++k) {
            int32_t place = static_cast<int32_t>(k) + 1;
            for (size_t j = 0; j < k; ++j)
                if (T[order[j]] == T[order[k]]) --place;
            text += "\r" + std::to_string(place) + ". Platz: " + seatName(order[k]) + ", " +
                    points(T[order[k]]) + frag("f_dialog_punkte");
        }
    } else if (decidesByTotals()) {
        // 4. Totals with the win points.
        text += frag("f_dialog_spielpunkte", points(value)) + " (" + points(W[winner]) + " " +
                frag("f_dialog_gewinnpunkte") + ")." + "\r\r" + frag("f_dialog_punktestände");
        for (int32_t s = 1; s <= n; ++s) {
            text += "\r" + seatName(s) + ": " + points(T[s]) + frag("f_dialog_punkte");
            if (g == gameid::kZibZib) text += " (" + points(W[s]) + " " + frag("f_dialog_gewinnpunkte") + ")";
        }
    } else if (g == gameid::kSchnapsen) {
        // 5. Bummerl.
        text += " die Partie mit " + points(value) + " Bummerl.\r";
        for (int32_t s = 1; s <= n; ++s)
            text += "\r" + seatName(s) + ": " + points(facts().bummerl ? facts().bummerl(s) : 0) + " Bummerl";
    } else if (g == gameid::kPoker || g == gameid::kBlackjack) {
        // 6. The chip games: Blackjack says what seat 1 took home; the level of the table.
        if (g == gameid::kBlackjack) {
            const int32_t money = facts().chipSum ? facts().chipSum(1) : 0;
            text = frag("f_blackjack_result",
                        facts().moneyText ? facts().moneyText(money) : std::to_string(money),
                        cg.placeText(localPlace));
        }
        const int32_t level = facts().lowestOpponentLevel ? facts().lowestOpponentLevel() : 0;
        if (n == 6 || g == gameid::kBlackjack) {
            static const char* const kLevels[4] = {"", "*Anfänger", "*Normal", "*Profi"};
            text += "\r\r" + frag("*Schwierigkeit") + ": " +
                    (level >= 1 && level <= 3 ? frag(kLevels[level]) : "");
        } else {
            text += "\r\r" + frag("f_dialog_highscoreliste_na");
        }
    } else if (g == gameid::kJass) {
        // 7. The two partners who reached the target first.
        const int32_t second = winners.size() > 1 ? winners[1] : winner;
        text = seatName(winner) + frag("f_dialog_und") + seatName(second) + " haben zuerst " +
               std::to_string(facts().jassTarget ? facts().jassTarget() : 0) +
               " Punkte erreicht und gewinnen die Partie.\r\rGesamtpunkte: ";
        for (int32_t i = 1; i <= 2 && i + 2 <= n; ++i)
            text += "\r" + seatName(i) + frag("f_dialog_und") + seatName(i + 2) + ": " +
                    std::to_string(W[i]) + frag("f_dialog_punkte");
    } else {
        // 8. Win and loss of every seat.
        text += frag(g == gameid::kHearts ? "f_dialog_spielgewinn2" : "f_dialog_spielgewinn", points(value)) +
                ".";
        text += "\r\r" + frag("f_dialog_gewinnverlust") + ": ";
        for (int32_t s = 1; s <= n; ++s)
            text += "\r" + seatName(s) + ": " + points(W[s]) + frag("f_dialog_punkte");
    }
    return text;
}

void showStandings() {
    const std::string text = standingsText();
    const int32_t g = game();
    hidePanelsForResult(g != gameid::kSkat && g != gameid::kDoppelkopf && g != gameid::kSchafkopf &&
                        g != gameid::kJass);
    showBox(text, frag("f_dialog_spielergebnis"), -78);
}

}  // namespace resultsheet

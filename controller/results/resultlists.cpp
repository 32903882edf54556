// The result dialog's lists: the ranking list of the chip games (and of Zib-Zib's score sheet)
// and the score grid of every other game.
#include <cstdio>

#include "controller/central.h"
#include "controller/netgame.h"
#include "controller/results/resultsheet.h"
#include "controller/results/resultsheet_parts.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"
#include "core/table/gameentry.h"

namespace resultsheet {

namespace {

std::string money(int32_t amount) {
    return facts().moneyText ? facts().moneyText(amount) : std::to_string(amount);
}
void cells(std::vector<std::string>& list, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        list.emplace_back();
}

// A money amount in cents as the win row shows it: two decimals, a blank and the euro sign.
std::string euros(double cents) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", cents / 100.0);
    return std::string(buf) + " \x80";
}

// The chip games' caption: games played of the limit, the dealer's bankruptcy, raised blinds.
std::string chipCaption() {
    const int32_t g = cg.gs.gamesPlayed;
    const int32_t limit = facts().roundsLimit ? facts().roundsLimit() : 0;
    std::string caption;
    if (limit > 200)
        caption =
            std::to_string(g) + frag(g == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt") + "\r";
    else
        caption = frag(limit == 1 ? "f_dialog_spiellisterunde1" : "f_dialog_spiellisterunden1",
                       std::to_string(gameNumber()), std::to_string(limit)) +
                  "\r";
    if (facts().isBankBroken && facts().isBankBroken()) {
        caption.pop_back();
        caption += " " + frag("f_dealerpleite") + "\r";
    }
    const int32_t perLevel = facts().handsPerBlindLevel ? facts().handsPerBlindLevel() : 0;
    if (game() == gameid::kPoker && g >= 1 && perLevel > 0 && g % perLevel == 0) {
        const int32_t bigBlind = facts().minimumStake ? facts().minimumStake() : 0;
        caption += "Blinds wurden erhöht auf " + money(bigBlind) + " (B), " + money(bigBlind / 2) + " (S).";
    }
    return caption;
}

// The ranking list: the seats ordered by money (Zib-Zib: by total), with place, name, points
// and money. scoreSheet: the score sheet's variant; result may be missing there.
void buildRanking(const TGameResult* result, bool scoreSheet, Lists& lists) {
    const int32_t g = game();
    const bool zib = g == gameid::kZibZib;
    const int32_t n = seats();
    const int32_t dealer = g == gameid::kBlackjack ? cg.gs.blackjack.dealerSeat : 0;
    // 1. Money of every seat.
    for (int32_t s = 1; s <= n; ++s) {
        if (zib)
            betSeat(s).money = cg.gs.seatTotals[s];
        else
            betSeat(s).money = facts().chipSum ? facts().chipSum(s) : 0;
        if (!zib && s == dealer) betSeat(s).money = -1;
    }
    // 2. Seats in play first, then by money, then by finishing place; equal ones keep their order.
    std::vector<int32_t> order;
    for (int32_t s = 1; s <= n; ++s)
        order.push_back(s);
    for (int32_t pass = 1; pass < n; ++pass)
        for (int32_t k = 0; k + 1 < n; ++k) {
            const int32_t a = order[k], b = order[k + 1];
            const bool inA = netgame::isSeatInPlay(a), inB = netgame::isSeatInPlay(b);
            if ((inB && !inA) || (inA && inB && betSeat(a).money < betSeat(b).money) ||
                (!inA && !inB && betSeat(b).place < betSeat(a).place))
                std::swap(order[k], order[k + 1]);
        }
    // 3. The header. Every row has four cells, whatever the seat count: the list's columns say so,
    // or the rows would run into each other from the second one on.
    lists.narrow = true;
    lists.historyColumns = 4;
    lists.history.push_back("!" + frag("f_dialog_platz"));
    lists.history.push_back(frag("*Name"));
    if (zib && scoreSheet) {
        lists.history.push_back(
            "!" + (cg.gs.zibzib.options.positiveScoring ? frag("*Punkte") : frag("f_dialog_strafpunkte")));
        lists.history.push_back("!");
        lists.historyScale = 1.2f;
    } else {
        lists.history.push_back("!" + frag("f_spiel"));
        lists.history.push_back("!" + frag("f_cash"));
    }
    cells(lists.history, 4);
    // 4. One row per seat.
    int32_t place = 1, firstOut = 9, seatOnePosition = 0;
    localPlace = order.empty() ? 0 : order[0];
    int32_t prev = localPlace;
    const int32_t stake = facts().minimumStake ? facts().minimumStake() : 0;
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t s = order[k - 1];
        if (!zib && s == dealer) {
            prev = s;
            continue;
        }
        const TBetSeatResult& seat = betSeat(s);
        if (seat.money < betSeat(prev).money) place = k;
        if (!zib && seat.eliminatedAt >= 1 && seat.place > place) place = seat.place;
        if (s == 1) {
            localPlace = place;
            seatOnePosition = k;
        }
        lists.history.push_back("!" + std::to_string(place) + ".");
        lists.history.push_back(listName(s));
        if (zib && scoreSheet) {
            lists.history.push_back("!" + signedPointsText(cg.gs.seatTotals[s], true));
            lists.history.push_back("!");
        } else {
            const int32_t points = scoreSheet ? seat.lastPoints : (result ? result->points[s] : 0);
            lists.history.push_back("!" + signedPointsText(points, false));
            const bool inGame = g == gameid::kBlackjack ? (!facts().isSeatInGame || facts().isSeatInGame(s))
                                                        : netgame::isSeatInPlay(s);
            if (inGame && seat.money >= stake) {
                lists.history.push_back("!" + money(seat.money));
            } else {
                lists.history.push_back("!" + frag("f_ausgeschieden"));
                if (firstOut == 9) firstOut = k + 1;
            }
        }
        prev = s;
    }
    if (zib && scoreSheet) lists.selectedRow = seatOnePosition;
    // 5.
    cells(lists.history, 4);
    lists.historyThirdText = std::to_string(seatOnePosition + 1) + std::to_string(firstOut);
    // 6.-7. Captions.
    setResultCaption(lists, zib ? gameentry::running().matchProgressText(result) : chipCaption());
    setResultSubCaption(lists, lastSecondText());
    // 8.
    lists.continueCaption = continueCaption(cg.gs.matchOver != 0);
}

// The win row's cells and label, or nothing for games without one.
bool winRow(bool scoreSheet, Lists& lists) {
    const int32_t g = game();
    const int32_t n = seats();
    const int32_t centRate = facts().schafkopfCentRate ? facts().schafkopfCentRate() : 0;
    const bool has = g == gameid::kSkat || g == gameid::kSchwimmen || g == gameid::kRomme ||
                     (g == gameid::kSchafkopf && centRate != 0);
    if (!has) return false;
    auto& W = cg.gs.seatWinPoints;
    std::string label;
    lists.totals.emplace_back();
    const int32_t skatRate = g == gameid::kSkat && facts().skatMoneyRate ? facts().skatMoneyRate() : 0;
    for (int32_t i = 1; i <= n; ++i) {
        if (g == gameid::kSchafkopf) {
            W[i] = cg.gs.seatTotals[i];
            lists.totals.push_back("!" + euros(static_cast<double>(W[i]) * centRate));
        } else if (skatRate >= 1 && skatRate <= 4) {
            static const double kDivisor[5] = {0, 10, 4, 2, 1};
            const std::string lead = scoreSheet || i == 1 ? "!" : i == 2 ? "! " : "!  ";
            lists.totals.push_back(lead + euros(numeric::round32(W[i] / kDivisor[skatRate])));
        } else {
            lists.totals.push_back("!" + signedPointsText(W[i], true));
        }
    }
    if (g == gameid::kSchafkopf) {
        label = frag("f_dialog_gewinn") + " [" + std::to_string(centRate) + " ct/Pkt]";
    } else if (skatRate >= 1 && skatRate <= 4) {
        static const char* const kRates[5] = {"", "[1/10 ct pro Punkt]", "[1/4 ct pro Punkt]",
                                              "[1/2 ct pro Punkt]", "[1 ct pro Punkt]"};
        label = frag("f_dialog_gewinn") + " " + kRates[skatRate];
    } else {
        label = frag("f_dialog_gewinnverlust");
        if (cg.gs.romme.variantGinRummy && facts().ginBonusText) label += facts().ginBonusText(0);
    }
    // The label closes the row, in the column that reaches the list's right edge.
    lists.totals.push_back("!");
    lists.totals.push_back(label);
    return true;
}

// The score grid: one row per game of the match, the totals and the win row.
void buildGrid(bool scoreSheet, Lists& lists) {
    const int32_t g = game();
    const int32_t n = seats();
    const bool matchOver = cg.gs.matchOver != 0;
    lists.narrow = false;
    if (g == gameid::kSchnapsen || g == gameid::kJass) {
        if (g == gameid::kJass) setResultCaption(lists, lastProgressText());
        if (facts().fillScoreGrid) facts().fillScoreGrid(matchOver, lists);
        return;
    }
    // 1. Names; even seats in the alternate style.
    auto nameRow = [&](std::vector<std::string>& list) {
        list.push_back("!");
        for (int32_t i = 1; i <= n; ++i)
            list.push_back((i % 2 ? "!" : "!^") + listName(i));
        list.push_back("!");
    };
    nameRow(lists.history);
    // 2. The games still in the ring of 201 columns.
    const int32_t played = cg.gs.gamesPlayed;
    for (int32_t d = std::max(1, played - played % 201); d <= played; ++d) {
        lists.history.push_back("!" + cg.scoreHeaderText(d, -1) + ".");
        for (int32_t i = 1; i <= n; ++i)
            lists.history.push_back("!" + signedPointsText(cg.scoreCell(d, i), false));
        lists.history.push_back(cg.scoreColumnText(d));
    }
    // 3.-4.
    if (g == gameid::kRomme && cg.gs.romme.variantGinRummy) addGinBonusRows(lists);
    cells(lists.history, n + 2);
    // 5. Totals.
    nameRow(lists.totals);
    lists.totals.push_back("!");
    lists.totals.emplace_back();
    for (int32_t i = 1; i <= n; ++i)
        lists.totals.push_back("!" + signedPointsText(cg.gs.seatTotals[i], true));
    lists.totals.push_back("!");
    lists.totals.push_back(g == gameid::kPoker || g == gameid::kBlackjack ? "Cash" : frag("f_dialog_summe"));
    // 6.-7.
    winRow(scoreSheet, lists);
    cells(lists.totals, n + 3);
    // 8. The newest game in sight.
    lists.historyTopRow = -1;
}

}  // namespace

void addGinBonusRows(Lists& lists) {
    const int32_t n = seats();
    auto& W = cg.gs.seatWinPoints;
    for (int32_t i = 1; i <= n; ++i)
        W[i] = cg.gs.seatTotals[i];
    if (!cg.gs.matchOver || !facts().ginBonus) return;
    for (int32_t kind = 1; kind <= 3; ++kind) {
        if (facts().ginBonus(1, kind) <= 0 && facts().ginBonus(2, kind) <= 0) continue;
        lists.history.emplace_back();
        for (int32_t seat = 1; seat <= n; ++seat) {
            const int32_t bonus = facts().ginBonus(seat, kind);
            if (bonus != 0) {
                lists.history.push_back("!" + signedPointsText(bonus, false, true));
                W[seat] += bonus;
            } else {
                lists.history.emplace_back();
            }
        }
        lists.history.push_back("+ " + (facts().ginBonusText ? facts().ginBonusText(kind) : std::string()));
    }
}

void buildResultLists(const TGameResult& result, Lists& lists) {
    lists.historyColumns = seats() + 2;
    lists.totalsColumns = seats() + 3;
    if (game() == gameid::kPoker || game() == gameid::kBlackjack) {
        buildRanking(&result, false, lists);
        return;
    }
    buildGrid(false, lists);
    lists.continueCaption = continueCaption(cg.gs.matchOver != 0);
    // Schnapsen and Jass fill their own captions; the button's place below them is the same.
    if (game() != gameid::kSchnapsen && game() != gameid::kJass) setResultCaption(lists, lastProgressText());
    setResultSubCaption(lists, lastSecondText());
}

void buildScoreSheetLists(const TGameResult* result, Lists& lists) {
    const int32_t g = game();
    lists.historyColumns = seats() + 2;
    lists.totalsColumns = seats() + 3;
    if (g == gameid::kZibZib || g == gameid::kPoker || g == gameid::kBlackjack) {
        buildRanking(result, true, lists);
        return;
    }
    buildGrid(true, lists);
    lists.continueCaption = continueCaption(cg.gs.matchOver != 0);
    // Every game's list says where the match stands, counting the game on the table; Doppelkopf
    // adds its second caption.
    setResultCaption(lists, gameentry::running().matchProgressText(result));
    setResultSubCaption(lists, g == gameid::kDoppelkopf && facts().mandatorySoloText ? facts().mandatorySoloText(result)
                                                                                     : std::string());
}

}  // namespace resultsheet

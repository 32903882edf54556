// The result sheet: names, point texts, booking a result and showing it.
#include "controller/results/resultsheet.h"
#include "controller/results/resultsheet_parts.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/netgame.h"
#include "controller/results/highscores.h"
#include "controller/results/resultseam.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/base/netseam.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"
#include "core/table/gameentry.h"
#include "core/table/matchstats.h"
#include "core/table/tableview_labels.h"
#include "framework/ozkframework.h"

namespace resultsheet {

int32_t localPlace = 0;

namespace {

Facts theFacts;
Dialog dialog;
ArrRange<TBetSeatResult, 0, 7> ownBetSeats = {};  // the chip records of a program without chip games

const int32_t kApplause = 17;

class Sheet : public resultseam::Sheet {
public:
    void showGameResult(const TGameResult& result, bool showAlways) override {
        resultsheet::showGameResult(result, showAlways);
    }
};
Sheet theSheet;

bool isChipGame() {
    return game() == gameid::kPoker || game() == gameid::kBlackjack;
}
bool isGinRummy() {
    return game() == gameid::kRomme && cg.gs.romme.variantGinRummy;
}
bool quiet() {
    return dialog.quiet && dialog.quiet();
}
bool autoPlay() {
    return dialog.autoPlay && dialog.autoPlay();
}
double textWidth(const std::string& text) {
    if (dialog.textWidth) return dialog.textWidth(text);
    if (TOZKFramework* app = ozk::instance()) return app->getTextWidth(text, false);
    return 0;
}

Lists lastLists;

}  // namespace

void setFacts(const Facts& facts) {
    theFacts = facts;
}
const Facts& facts() {
    return theFacts;
}
void setDialog(const Dialog& d) {
    dialog = d;
}

namespace {

// A portrait at a game's end shows how its seat did: by the seat's points of the game just booked.
// Hearts counts penalties (the fewest did well), Old Maid takes points only from the seat left
// with the card (none lost did well), every other game counts what a seat won.
bool scoredWell(int32_t seat) {
    const int32_t column = cg.gs.gamesPlayed;
    if (column < 1 || seat < 1 || seat > seats()) return false;
    const int32_t points = cg.scoreCell(column, seat);
    if (game() == gameid::kHearts) {
        for (int32_t s = 1; s <= seats(); ++s)
            if (cg.scoreCell(column, s) < points) return false;
        return true;
    }
    if (game() == gameid::kOldMaid) return points >= 0;
    return points > 0;
}

void setScoredWell(bool (*scored)(int32_t)) {
    tableview::LabelSource s = tableview::labelSource();
    s.seatScoredWell = scored;
    tableview::setLabelSource(s);
}

}  // namespace

void install() {
    resultseam::setSheet(&theSheet);
    setScoredWell(scoredWell);
}
void uninstall() {
    resultseam::setSheet(nullptr);
    setScoredWell(nullptr);
}

TBetSeatResult& betSeat(int32_t seat) {
    if (theFacts.betSeat)
        if (TBetSeatResult* r = theFacts.betSeat(seat)) return *r;
    return ownBetSeats[numeric::clampTo<int32_t>(seat, 0, 7)];
}

// --- Names and points ---------------------------------------------------------------------------

void seatNameFitted(int32_t seat, bool shorten, const std::string& override, bool useScale,
                    int32_t fixedWidth, std::string& text) {
    // 1.-3. The fallback, the seat's name, an override.
    text = textseam::getFragment("f_dialog_spieler") + std::to_string(seat);
    if (seat >= 1 && seat <= 6 && !cg.playerNames[seat].empty()) text = cg.playerNames[seat].str();
    if (!override.empty()) text = override;
    // 4. The width limit in text units.
    double base = game() == gameid::kPoker ? 120 : game() == gameid::kBlackjack ? 85 : 125;
    if (shorten) base = std::min(base, 88.0);
    int32_t limit = numeric::round32(base * 1.3);
    if (useScale) limit = numeric::round32(93.6 / appseam::aspect());
    if (fixedWidth > 0) limit = 208;
    if (!shorten) return;
    // 5. Cut and mark the cut with two points.
    bool cut = false;
    while (limit < 11.5 * textWidth(text)) {
        if (!text.empty() && text.back() == '.') text.pop_back();
        if (text.empty()) break;
        text.pop_back();
        text += '.';
        cut = true;
        if (text.size() <= 1) break;
    }
    if (cut) {
        if (text.size() >= 2 && text[text.size() - 2] == ' ') text.erase(text.size() - 2, 1);
        text += '.';
    }
}

std::string listName(int32_t seat) {
    // A name comes from the player, the portraits or a network peer: none of its characters may
    // steer the list's drawing.
    std::string clean;
    for (const char ch : seat >= 1 && seat <= 6 ? cg.playerNames[seat].str() : std::string()) {
        const uint8_t c = static_cast<uint8_t>(ch);
        if (c < 32 || c == '#') continue;
        if (clean.empty() && (c == '!' || c == '^' || c == '>' || c == ' ')) continue;
        clean += ch;
    }
    if (clean.empty()) clean = textseam::getFragment("f_dialog_spieler") + std::to_string(seat);
    std::string text;
    seatNameFitted(seat, true, clean, false, 0, text);
    return text;
}

void seatName(int32_t seat, std::string& text) {
    seatNameFitted(seat, true, std::string(), false, 160, text);
}

std::string seatName(int32_t seat) {
    std::string text;
    seatName(seat, text);
    return text;
}

void signedPointsText(int32_t points, bool keepZero, bool plus, std::string& text) {
    const std::string decimal = std::to_string(points);
    if (isGinRummy()) {
        text = (plus && points > 0 ? "+" : "") + decimal;
    } else if (game() == gameid::kSchnapsen || game() == gameid::kWar) {
        text = decimal;
    } else if (isChipGame()) {
        if (points == 0)
            text.clear();
        else
            text = (points > 0 ? "+ " : "") + (theFacts.moneyText ? theFacts.moneyText(points) : decimal);
    } else {
        if (points == 0 && !keepZero)
            text.clear();
        else
            text = (points > 0 ? "+" : "") + decimal;
    }
}

std::string signedPointsText(int32_t points, bool keepZero, bool plus) {
    std::string text;
    signedPointsText(points, keepZero, plus, text);
    return text;
}

// --- Booking ------------------------------------------------------------------------------------

int32_t gameNumber() {
    // A result shown (phase 5) is booked already; until then the game on the table is the next.
    return cg.gs.gamesPlayed + (cg.gs.phase == 5 ? 0 : 1);
}

void recomputeWinPoints() {
    const int32_t n = seats();
    const auto& T = cg.gs.seatTotals;
    auto& W = cg.gs.seatWinPoints;
    const int32_t g = game();
    const bool byPlace = g == gameid::kZibZib || g == gameid::kPoker || g == gameid::kBlackjack ||
                         g == gameid::kHearts || g == gameid::kGoFish;
    if (!byPlace) {
        for (int32_t i = 1; i <= n; ++i) {
            W[i] = 0;
            for (int32_t j = 1; j <= n; ++j)
                if (j != i) W[i] += T[i] - T[j];
        }
        return;
    }
    // The finishing places decide (a seat without a place ranks first).
    if (isChipGame()) {
        if (theFacts.markEliminatedSeats) theFacts.markEliminatedSeats();
        if (!quiet() && theFacts.humanPlace) betSeat(1).place = theFacts.humanPlace();
    }
    // The hands fill the code's last three digits below the level's: past 499 they would run into
    // it (and 500 - hands would sink a first place below its own place).
    const int32_t games = std::clamp(cg.gs.gamesPlayed, 0, 499);
    const int32_t level = theFacts.lowestOpponentLevel ? theFacts.lowestOpponentLevel() : 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t P = betSeat(i).place;
        W[i] = (P == 0 ? 60000 : (7 - P) * 10000) + 1000 * level +
               (P == 0 || P == 1 ? 500 - games : 500 + games);
    }
    if (g != gameid::kZibZib) return;
    for (int32_t i = 1; i <= n; ++i) {
        if (cg.gs.zibzib.options.positiveScoring) {
            W[i] = T[i];
            continue;
        }
        W[i] = 0;
        for (int32_t j = 1; j <= n; ++j)
            if (j != i) W[i] = std::max(W[i], T[i] - T[j]);
    }
}

namespace {
std::string messageText;  // the game's resultText of the last booked result
std::string progressText;
std::string secondText;
}  // namespace

void bookResult(const TGameResult& result) {
    const int32_t g = game();
    const gameentry::Roles& roles = gameentry::running();
    // 1. Applause when the local seat won.
    if (result.winner == 1 && g != gameid::kOldMaid && g != gameid::kBlackjack &&
        (g != gameid::kSkat || (theFacts.skatApplause && theFacts.skatApplause())))
        sound::player().playEffect(kApplause, 0, 0);
    // 2.
    cg.gs.phase = 5;
    // 3.-4. A counted game goes into the score table and the totals, and the win points follow.
    if (result.skip == 0) {
        const int32_t column = cg.gs.gamesPlayed + 1;
        cg.gs.gamesPlayed = column;
        for (int32_t i = 1; i <= seats(); ++i) {
            cg.setScoreCell(std::to_string(result.points[i]), column, i);
            cg.gs.seatTotals[i] += cg.scoreCell(column, i);
        }
        cg.setScoreCell(result.text, column, 0);
        recomputeWinPoints();
    }
    // 5. The message text.
    messageText = quiet() ? std::string() : roles.resultText(result);
    // 6. Match over, progress and the second caption.
    cg.gs.matchOver = roles.isMatchOver(&result) ? 1 : 0;
    progressText = roles.matchProgressText(&result);
    secondText =
        g == gameid::kDoppelkopf && theFacts.mandatorySoloText ? theFacts.mandatorySoloText(&result) : "";
    // 7. Hearts, War and Go Fish count their totals as they are.
    if (g == gameid::kHearts || g == gameid::kWar || g == gameid::kGoFish)
        for (int32_t i = 1; i <= seats(); ++i)
            cg.gs.seatWinPoints[i] = cg.gs.seatTotals[i];
}

// --- Showing -------------------------------------------------------------------------------------

void showGameResult(const TGameResult& result, bool showAlways) {
    const int32_t g = game();
    bookResult(result);
    if (!quiet()) {
        lastLists = Lists();
        buildResultLists(result, lastLists);
        if (dialog.showLists) dialog.showLists(lastLists);
    }
    // 1. The framework's test modes run on without showing anything.
    const bool matchOver = cg.gs.matchOver != 0;
    if ((!matchOver && quiet()) || autoPlay() || (isChipGame() && quiet())) return;
    // 2. A result that does not count: the next game of the match starts at once.
    if (result.skip != 0) {
        // Poker counts the hand in its run of matches and sums the run up when it is complete.
        TMatchTally* tally = g == gameid::kPoker && theFacts.matchTally ? theFacts.matchTally() : nullptr;
        if (tally) {
            if (resultsummary::isMatchOver(*tally)) {
                resultsummary::showSummary(*tally);
                resultsummary::reset(*tally);
            }
            resultsummary::countRound(*tally);
        }
        if (dialog.hideDialog) dialog.hideDialog();
        if (dialog.setGameMode)
            dialog.setGameMode(1);
        else
            cg.setGameMode(1);
        cg.startGameById(g, true, false);
        return;
    }
    // 3. The panels go; in a network game the turn timer runs for the go-on.
    hidePanelsForResult(g != gameid::kSkat && g != gameid::kDoppelkopf && g != gameid::kSchafkopf &&
                        g != gameid::kJass);
    netseam::Session* session = netseam::session();
    const bool network = netseam::isNetworkGame();
    const bool sessionOrEnded = session && session->isNetworkGameOrEnded();
    if (!matchOver && network && !session->roundWaiting()) session->startTurnTimer(0);
    // 4. In a network game the others learn that this table shows its result; the next game
    // starts once the player has read it, while other humans wait for it.
    if (sessionOrEnded) {
        session->setRoundState(3);
        session->sendRoundState(0);
        if (session->resultAcknowledged()) {
            if (dialog.pressNetworkResult) dialog.pressNetworkResult();
        } else if (dialog.showNetworkResult) {
            dialog.showNetworkResult(g == gameid::kZibZib ? result.text + "\n\r" + progressText : messageText);
        }
        if (netgame::isSeatLostInGame(1)) session->setResultAcknowledged();
        if (netgame::hasRemoteHumans()) {
            showScoreSheet(1, &result);
            if (!matchOver) {
                if (dialog.waitForSheetClosed) dialog.waitForSheetClosed();
                gameMode = 1;
                cg.startGameById(g, true, false);
            } else {
                gameMode = 1;
            }
        }
    }
    // 5. The result's box, outside network play.
    if (!sessionOrEnded) {
        const std::string title = textseam::getFragment("f_dialog_spielergebnis");
        if (g == gameid::kZibZib) {
            showScoreSheet(0, nullptr);
            showBox("!" + progressText, result.text, -76);
        } else if (g == gameid::kBlackjack) {
            // The ranking list alone shows a Blackjack hand.
        } else if (g == gameid::kRomme || g == gameid::kCanasta) {
            showBox(messageText, title, -77);
        } else {
            showBox(messageText, title, -78);
        }
    }
    // 6. The round state once more; the sheet waits for the next round.
    if (sessionOrEnded) {
        session->sendRoundState(0);
        if (!matchOver && session->isNetworkGame() && cg.gs.phase != 0) {
            session->setRoundWaiting(false);
            session->startTurnTimer(0);
            showScoreSheet(1, nullptr);
        }
    }
    // 7. The sheet with its continue button, outside network play.
    if (!sessionOrEnded && (gameMode != 0 || showAlways)) {
        if (dialog.showDialog) dialog.showDialog();
    }
    // 8. Blackjack's statistics count matches and begin the next one at once.
    if (matchOver && g == gameid::kBlackjack && matchstats::statsEnabled) {
        ++matchstats::statsMatches;
        matchstats::statsGameOffset += cg.gs.gamesPlayed;
        if (dialog.setGameMode)
            dialog.setGameMode(1);
        else
            cg.setGameMode(1);
        cg.startGameById(gameid::kBlackjack, false, false);
    }
    if (matchstats::statsEnabled) {
        matchstats::refresh();
        matchstats::text();
    }
}

void showScoreSheet(int32_t mode, const TGameResult* result) {
    (void)mode;
    lastLists = Lists();
    buildScoreSheetLists(result, lastLists);
    if (dialog.showLists) dialog.showLists(lastLists);
}

const std::string& lastProgressText() {
    return progressText;
}
const std::string& lastSecondText() {
    return secondText;
}

// --- Captions -----------------------------------------------------------------------------------

void setResultCaption(Lists& lists, const std::string& text) {
    lists.caption = text;
}

void setResultSubCaption(Lists& lists, const std::string& text) {
    lists.subCaption = game() == gameid::kDoppelkopf ? text : std::string();
    // The continue button stands below the captions: Zib-Zib's ranking under its caption line,
    // the chip games' under their caption's lines, a score grid's under the grid and both captions.
    if (game() == gameid::kZibZib && lists.narrow) {
        lists.buttonY = 306, lists.dialogTop = 120, lists.dialogHeight = 362;
    } else if (lists.narrow) {
        lists.buttonY = 440, lists.dialogTop = 50, lists.dialogHeight = 500;
    } else {
        lists.buttonY = 485, lists.dialogTop = 25, lists.dialogHeight = 550;
    }
}

void showBox(const std::string& text, const std::string& title, int32_t layout) {
    const std::string button = "!" + textseam::getFragment("f_dialog_weiter");
    if (dialog.messageBox)
        dialog.messageBox(text, title, layout, button);
    else
        msgbox::messageBox(text, title, msgbox::kKindOk);
}

void hidePanelsForResult(bool seatPanels) {
    if (dialog.hidePanels) dialog.hidePanels(seatPanels);
}

std::string continueCaption(bool matchOver) {
    return textseam::getFragment(matchOver ? "f_dialog_ende" : "f_dialog_weiter").substr(0, 26);
}

}  // namespace resultsheet

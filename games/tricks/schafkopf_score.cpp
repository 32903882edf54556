// Schafkopf's evaluation of a finished game, its options and the match: limits, caption and
// highscore.
#include <algorithm>
#include <cctype>

#include "controller/central.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/gameoptions.h"
#include "games/tricks/schafkopf.h"

namespace schafkopf {

namespace {

TSchafkopfState& st() {
    return cg.gs.schafkopf;
}

TSchafkopfSettings& opt() {
    return cg.gs.schafkopf.options;
}

// The cards of a seat's won pile as a list.
THand wonCards(int32_t seat) {
    THand list;
    if (seat < 1 || seat > 4) return list;
    const TSpieler& p = spieler[seat + 6];
    for (int32_t i = 1; i <= std::clamp(p.count, 0, 32); ++i)
        skat_1::handaddk(list, p.k[i].code());
    return list;
}

std::string name(int32_t seat) {
    return resultsheet::seatName(seat);
}

int32_t largestTotal() {
    int32_t best = 0;
    for (int32_t s = 1; s <= 4; ++s)
        best = std::max(best, cg.gs.seatTotals[s]);
    return best;
}

}  // namespace

// --- Evaluation ---------------------------------------------------------------------------------

TGameResult evaluateGame() {
    TSchafkopfState& s = st();
    TGameResult result;
    result.skip = 0;
    result.winner = 0;
    std::string sentence, title;
    // 1. No game.
    if (handCardsLeft() == 32) {
        sentence = "Niemand will spielen.";
        title = "Kein Spiel";
        s.statistics[1] += 1;
        result.text = title;
        result.text2 = sentence + "\r\r" + title;
        return result;
    }
    // 2. Ramsch: the seat with the highest key loses; the later seat on equal keys.
    if (s.game.type == kRamsch) {
        int32_t loser = 1, bestKey = -1, loserPoints = 0;
        for (int32_t seat = 1; seat <= 4; ++seat) {
            const THand won = wonCards(seat);
            int32_t trumps = 0;
            for (int32_t i = 1; i <= won.anz; ++i)
                if (isTrump(won.k[i])) ++trumps;
            const int32_t points = listPoints(won);
            const int32_t key = 5000 * points + 500 * (won.anz / 4) + 50 * trumps + highestCardValue(won);
            if (key >= bestKey) {
                bestKey = key;
                loser = seat;
                loserPoints = points;
            }
        }
        for (int32_t seat = 1; seat <= 4; ++seat)
            result.points[seat] = seat == loser ? -6 : 2;
        sentence = name(loser) + " verliert beim Ramsch mit " + std::to_string(loserPoints) + " Augen.";
        title = "Ramsch " + std::to_string(loserPoints);
        s.statistics[1] += 1;
        result.text = title;
        result.text2 = sentence + "\r\r" + title;
        return result;
    }
    // 3.1 The parties as the table knows them.
    THand rePile, kontraPile;
    for (int32_t seat = 1; seat <= 4; ++seat) {
        const int32_t party = partyOf(seat, 0);
        THand& pile = party == kAlone || party == kKontra ? kontraPile : rePile;
        skat_1::handAddAll(pile, wonCards(seat));
    }
    // 3.2 Who won.
    const int32_t type = s.game.type;
    const int32_t declarer = std::clamp(s.declarer, 1, 4);
    bool declarerWon = listPoints(rePile) >= 61;
    if (type == kBettel) declarerWon = wonCards(declarer).anz == 0;
    if (s.game.tout) declarerWon = wonCards(declarer).anz == 32;
    // 3.3 The winners and their pile.
    int32_t winners[5] = {};
    int32_t winnerCount = 0;
    for (int32_t seat = 1; seat <= 4; ++seat) {
        const int32_t party = partyOf(seat, 0);
        const bool wins = declarerWon ? party == kRe : (party == kAlone || party == kKontra);
        if (wins) winners[++winnerCount] = seat;
    }
    const THand& winnersPile = declarerWon ? rePile : kontraPile;
    const THand& losersPile = declarerWon ? kontraPile : rePile;
    const int32_t winnerPoints = listPoints(winnersPile);
    int32_t tariff = 0;
    if (type == kBettel) {
        // 3.4 Bettel.
        sentence = name(declarer) + (declarerWon ? " gewinnt den Bettel." : " verliert den Bettel.");
        title = "Bettel 3";
        tariff = 3;
    } else {
        // 3.5 The base, Schneider and Schwarz.
        const int32_t base = type == kSauspiel || type == kNone ? 1 : std::max(2, opt().soloValue);
        tariff = base;
        title = gameTypeText(s.game) + " " + (declarerWon ? "(gewonnen)" : "(verloren)") + " " + std::to_string(base);
        if (!s.game.tout) {
            if (winnersPile.anz == 32) {
                tariff += 2;
                title += " - Schwarz " + std::to_string(tariff);
            } else if (winnerPoints >= 91) {
                tariff += 1;
                title += " - Schneider " + std::to_string(tariff);
            }
        }
        // 3.6 Laufende, from 2 in Farbsolo and Sauspiel, from 3 in the others.
        if (opt().laufende) {
            const int32_t n = s.seats[declarer].laufende;
            const bool counts = ((type == kFarbsolo || type == kSauspiel) && n >= 2) ||
                                ((type == kSie || type == kWenz || type == kGeier || type == kFarbwenz ||
                                  type == kFarbgeier) &&
                                 n >= 3);
            if (counts) {
                tariff += n;
                title += " - Laufende " + std::to_string(tariff);
            }
        }
        if (s.game.tout) {
            tariff *= 2;
            title += " - Tout " + std::to_string(tariff);
        }
        if (type == kSie) {
            tariff *= 4;
            title += " - Sie (x4) " + std::to_string(tariff);
        }
        // 3.7 The sentence by the number of winners.
        if (winnerCount == 1) {
            sentence = name(winners[1]) + " gewinnt mit " + std::to_string(winnerPoints) + " Augen.";
        } else if (winnerCount == 2) {
            sentence = name(winners[1]) + " und " + name(winners[2]) + " gewinnen mit " +
                       std::to_string(winnerPoints) + " Augen.";
        } else {
            int32_t loser = 1;
            for (int32_t seat = 4; seat >= 1; --seat) {
                bool wins = false;
                for (int32_t k = 1; k <= winnerCount; ++k)
                    wins = wins || winners[k] == seat;
                if (!wins) loser = seat;
            }
            sentence = name(loser) + " verliert mit " + std::to_string(listPoints(losersPile)) + " Augen.";
        }
    }
    // 3.9 Kontra and Re.
    if (s.doubling >= 1) {
        tariff *= 2;
        title += " - Kontra " + std::to_string(tariff);
    }
    if (s.doubling >= 2) {
        tariff *= 2;
        title += " - Re " + std::to_string(tariff);
    }
    // 3.10 The points; the single seat counts three times.
    const bool single = isSingleGame();
    for (int32_t seat = 1; seat <= 4; ++seat) {
        bool wins = false;
        for (int32_t k = 1; k <= winnerCount; ++k)
            wins = wins || winners[k] == seat;
        int32_t points = wins ? tariff : -tariff;
        if (single && seat == s.singleSeat) points *= 3;
        result.points[seat] = points;
    }
    // 4. Texts and statistics.
    if (s.game.tout)
        s.statistics[declarerWon ? 2 : 3] += 1;
    else
        s.statistics[declarerWon ? 4 : 5] += 1;
    result.text = title;
    result.text2 = sentence + "\r\r" + title;
    return result;
}

void evaluateAndShow() {
    cg.showGameResult(evaluateGame(), false);
}

std::string resultText(const TGameResult& result) {
    return result.text2;
}

// --- Match --------------------------------------------------------------------------------------

bool isMatchOver(const TGameResult*) {
    const TSchafkopfSettings& o = opt();
    if (cg.gs.gamesPlayed >= o.gamesLimit) return true;
    if (o.pointsLimit <= 0) return false;
    for (int32_t s = 1; s <= 4; ++s)
        if (cg.gs.seatTotals[s] >= o.pointsLimit) return true;
    return false;
}

std::string matchProgressText(const TGameResult*) {
    const TSchafkopfSettings& o = opt();
    const int32_t played = cg.gs.gamesPlayed;
    const std::string unlimited = textseam::getFragment("f_dialog_spielliste_unbegrenzt");
    const bool noPoints = o.pointsLimit == 0 || o.pointsLimit == 99999;
    const bool noGames = o.gamesLimit == 99999;
    const std::string pointsText = noPoints ? unlimited : std::to_string(o.pointsLimit);
    const std::string gamesText = noGames ? unlimited : std::to_string(o.gamesLimit);
    if (noGames && !noPoints)
        return textseam::getFragment("f_dialog_spiellistepunkte", std::to_string(largestTotal()), pointsText);
    if (!noGames) return textseam::getFragment("f_dialog_spiellisterunden1", std::to_string(resultsheet::gameNumber()), gamesText);
    return std::to_string(played) +
           textseam::getFragment(played == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt");
}

std::string highscoreText() {
    const int32_t played = cg.gs.gamesPlayed;
    const int32_t table = played < 12 ? 1 : played <= 25 ? 2 : 3;
    const int32_t total = cg.gs.seatTotals[1];
    if (total <= 0) return std::string();
    const int32_t place = highscores::enterScore(cg, gameid::kSchafkopf, table, total);
    if (place < 1 || place > 10) return std::string();
    return "Du hast den " + std::to_string(place) + ". Platz in der Highscoreliste erreicht.";
}

// --- Options ------------------------------------------------------------------------------------

int32_t leadingNumber(const std::string& text) {
    const size_t blank = text.find(' ');
    if (blank == std::string::npos || blank == 0) return 99999;
    int64_t n = 0;
    for (size_t i = 0; i < blank; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isdigit(c)) return 99999;
        n = n * 10 + (c - '0');
        if (n > 99999) return 99999;
    }
    return static_cast<int32_t>(n);
}

void defaultOptions() {
    readOptionsFrom(DialogValues());
}

void readOptionsFrom(const DialogValues& v) {
    TSchafkopfSettings& o = opt();
    o.gamesLimit = leadingNumber(v.gamesText);
    o.pointsLimit = leadingNumber(v.pointsText);
    if (o.pointsLimit == 99999) o.pointsLimit = 0;
    o.dealerChoice = std::clamp(v.dealer, 1, 5);
    static const int32_t kCents[8] = {0, 0, 1, 2, 5, 10, 20, 50};
    o.moneyPosition = std::clamp(v.moneyPosition, 1, 7);
    o.centsPerPoint = kCents[o.moneyPosition];
    o.tout = v.tout;
    o.farbgeier = v.farbgeier;
    o.farbwenz = v.farbwenz;
    o.bettel = v.bettel;
    o.sie = v.sie;
    o.kontra = v.kontra;
    o.re = v.re;
    o.ramsch = v.ramsch;
    o.laufende = v.laufende;
    o.ownAce = v.ownAce;
    static const int32_t kSolo[4] = {2, 2, 4, 5};
    o.soloValue = kSolo[std::clamp(v.soloValue, 1, 3)];
    cg.applyMatchLimitChoice(o.gamesLimit, o.pointsLimit, gameid::kSchafkopf, v.gamesElement);
    if (o.gamesLimit < 1) o.gamesLimit = 99999;
    if (o.pointsLimit < 0 || o.pointsLimit == 99999) o.pointsLimit = 0;
}

DialogValues dialogValuesOf() {
    const TSchafkopfSettings& o = opt();
    DialogValues v;
    v.gamesText = o.gamesLimit == 99999 ? "Keine Grenze" : std::to_string(o.gamesLimit) + " Spiele";
    v.pointsText = o.pointsLimit == 0 ? "Keine Grenze" : std::to_string(o.pointsLimit) + " Punkte";
    v.dealer = o.dealerChoice;
    v.moneyPosition = o.moneyPosition;
    v.tout = o.tout;
    v.farbgeier = o.farbgeier;
    v.farbwenz = o.farbwenz;
    v.bettel = o.bettel;
    v.sie = o.sie;
    v.kontra = o.kontra;
    v.re = o.re;
    v.ramsch = o.ramsch;
    v.laufende = o.laufende;
    v.ownAce = o.ownAce;
    v.soloValue = o.soloValue == 5 ? 3 : o.soloValue == 4 ? 2 : 1;
    return v;
}

void readOptions() {
    gameoptions::read(gameid::kSchafkopf, defaultOptions);
    ::playerCount = 4;
    cg.playerCount = 4;
}

int32_t centRate() {
    return opt().centsPerPoint;
}

}  // namespace schafkopf

#include "games/skat_doko/skat.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/results/gameresult.h"
#include "controller/results/resultsheet.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/gameentry.h"
#include "games/skat_doko/skat_1.h"

namespace skat {

namespace {

using skat_1::kGrand;
using skat_1::kNoGame;
using skat_1::kNull;
using skat_1::kPassedIn;

int32_t* statistics = nullptr;

TSkatState& st() { return cg.gs.skat; }

std::string frag(const char* key) { return textseam::getFragment(key); }
std::string num(int32_t v) { return std::to_string(v); }

std::string nameOf(int32_t seat) {
    std::string name;
    resultsheet::seatName(seat, name);
    return name;
}

bool isSuitOrGrand(int32_t type) { return (type >= 1 && type <= 4) || type == kGrand; }

void count(Statistic which) {
    if (statistics) ++statistics[which];
}


// The seven (Ramsch: three) pieces of a result: the first line, the calculation, the short word.
struct Texts {
    std::string first, calc, word;
};

// --- Ramsch ----------------------------------------------------------------------------------------

void scoreRamsch(TGameResult& result, Texts& t) {
    TSkatState& s = st();
    TSkatGame& g = s.game;
    const TSkatOptions& o = s.options;
    Arr1<int32_t, 3> points = {};
    int32_t loser = 1;
    for (int32_t seat = 1; seat <= 3; ++seat) {
        points[seat] = ramschPoints(seat);
        if (points[seat] > points[loser]) loser = seat;
    }
    const int32_t failed = g.failedJungfrauSeat >= 1 && g.failedJungfrauSeat <= 3 ? g.failedJungfrauSeat : 0;
    if (failed) loser = failed;
    int32_t value = points[loser];
    if (o.skatToMostPoints) value = skat_1::trickPoints(skat_1::seatTricks[loser]) + skat_1::trickPoints(skat_1::skatCards);
    if (failed) value = 120;

    // Durchmarsch: one seat took every trick.
    int32_t marcher = 0;
    if (o.durchmarsch && !failed) {
        for (int32_t seat = 1; seat <= 3; ++seat) {
            const int32_t others = skat_1::seatTricks[nextSeat(seat)].anz + skat_1::seatTricks[prevSeat(seat)].anz;
            if (skat_1::seatTricks[seat].anz > 0 && others == 0) marcher = seat;
        }
    }
    if (marcher) loser = marcher;

    t.calc = frag(g.schieberamsch ? "f_skat_schieberamsch" : "f_skat_ramsch") + " " + num(value);
    if (marcher) t.calc += ", " + frag("f_skat_durchmarsch") + " " + num(value);
    for (int32_t i = 0; i < g.pushedCount; ++i) value *= 2;
    if (g.pushedCount > 0) t.calc += " - " + num(g.pushedCount) + " " + frag("f_skat_geschoben") + " " + num(value);
    if (!marcher) {
        if (failed) {
            value *= 2;
            t.calc += ", " + frag("f_skat_hat_jungfrau_angesagt") + " " + num(value);
        } else {
            for (int32_t seat = 1; seat <= 3; ++seat) {
                if (skat_1::seatTricks[seat].anz > 0) continue;
                value *= 2;
                t.calc += ", " + nameOf(seat) + " " + frag("f_skat_istjungfrau") + " " + num(value);
                if (g.jungfrauAnnounced[seat]) {
                    value *= 2;
                    t.calc += ", " + frag("f_skat_jungfrau_angesagt") + " " + num(value);
                }
            }
        }
    }
    t.calc += " (";
    for (int32_t seat = 1; seat <= 3; ++seat) t.calc += nameOf(seat) + ": " + num(points[seat]) + ", ";
    t.calc += frag("f_skat_skat") + " " + num(skat_1::trickPoints(skat_1::skatCards)) + ")";

    const bool won = marcher != 0;
    if (!won) value = -value;
    t.first = nameOf(loser) + " " +
              frag(marcher ? "f_skat_gewinntdurchmarsch" : (failed ? "f_skat_verliertjungfrau" : "f_skat_verliertramsch"));
    g.declarer = 1;
    g.won = won;
    g.gameValue = value;
    result.winner = loser;
    result.points[loser] = value;
}

// --- Suit, Grand and Null ----------------------------------------------------------------------------

void scorePlayed(TGameResult& result, Texts& t) {
    TSkatState& s = st();
    TSkatGame& g = s.game;
    const TSkatOptions& o = s.options;
    int32_t type = g.gameType;
    if (type == kPassedIn || g.declarer < 1 || g.declarer > 3) g.declarer = 1;
    const int32_t declarer = g.declarer;
    if (type != kNoGame && type != kPassedIn) g.finalBid = g.highestBid[declarer];
    const bool schneiderAnnounced = g.level == 2;

    // 3. The outcome and the level reached.
    bool won = false;
    if (type == kNull) {
        won = !s.earlyEnd;
    } else if (isSuitOrGrand(type)) {
        won = g.declarerPoints > g.defenderPoints;
        if (g.level == 2 && g.declarerPoints < 90) won = false;
        const bool defendersTookOne = skat_1::defenderTricks.anz > 0;
        if ((g.level == 4 || g.level == 5) && (defendersTookOne || s.earlyEnd)) won = false;
        if (g.level == 0 && (g.declarerPoints >= 90 || g.defenderPoints >= 90)) g.level = 1;
        // Schwarz: one side took no trick (the declarer's tricks hold the skat, so its own count).
        const bool declarerTookNone = skat_1::seatTricks[declarer].anz == 0;
        if ((declarerTookNone || !defendersTookOne) && g.level != 4 && g.level != 5) g.level = 3;
        if (g.spitzeFailed) {
            won = false;
            g.level = 0;
        }
    }

    // 4. The multiplier from the dealt cards and the level.
    bool with = false;
    THand dealt;
    skat_1::joinHands(skat_1::dealtHands[declarer], skat_1::dealtSkat, dealt);
    const int32_t n = skat_1::matadors(dealt, with, type);
    int32_t m = n + 1;
    t.calc = frag(with ? "f_skat_mit" : "f_skat_ohne") + " " + num(n) + ", " + frag("f_skat_spiel") + " " + num(m);
    if (g.hand) {
        ++m;
        t.calc += ", " + frag("f_skat_hand") + " " + num(m);
    }
    if (g.hand || g.level == 1 || g.level == 3) {
        const int32_t term = skat_1::levelTerm(g.level, schneiderAnnounced);
        if (term > 0) {
            m += term;
            t.calc += " - " + skat_1::levelNames[g.level] + " " + num(m);
        }
    }
    // The overbid test: the value the game reached without Spitze and Rum against the bid.
    bool overbid = false;
    const int32_t nullValue = g.level == 5 ? (g.hand ? 59 : 46) : (g.hand ? 35 : 23);
    if (type == kNull)
        overbid = nullValue < g.finalBid;
    else if (isSuitOrGrand(type))
        overbid = skat_1::baseValue[type] * m < g.finalBid;
    if (g.spitze) {
        ++m;
        t.calc += ", " + frag("f_skat_spitze") + " " + num(m);
    }
    if (g.rum) {
        ++m;
        t.calc += ", " + frag("f_skat_rumliste") + " " + num(m);
    }
    if (overbid) {
        g.keptType = type;
        type = kNoGame;
        g.gameType = kNoGame;
        won = false;
    }

    int32_t value = 0;
    if (type == kNull) {
        value = nullValue;
        const char* key = g.level == 5 ? (g.hand ? "f_skat_nullhandoffen" : "f_skat_nulloffen")
                                       : (g.hand ? "f_skat_nullhand" : "f_skat_null");
        t.calc = frag(key) + " " + num(value);
        g.multiplier = 1;
    } else if (isSuitOrGrand(type)) {
        value = skat_1::baseValue[type] * m;
        t.calc += " " + frag("f_skat_mal") + " " + gameName(type) + " " + frag("f_skat_ergibt") + " " + num(value);
        g.multiplier = m;
    } else if (type == kPassedIn) {
        t.calc.clear();
        g.multiplier = 0;
    } else {
        // No game: overbid, or declined. An overbid game (and a Null contract) is worth the
        // smallest multiple of its base value that reaches the bid.
        value = g.finalBid;
        if (!overbid && s.contract.contractType == kNull) g.keptType = kNull;
        if (overbid || s.contract.contractType == kNull) value = skat_1::overbidValue(g.highestBid[declarer]);
        t.calc = frag("f_skat_gereizt") + " " + num(value);
        t.word = frag("f_skat_überreizt");
    }

    // 5. Doublings.
    if (type != kNoGame && type != kPassedIn) {
        if (o.bockRamsch && s.specialGame.str() == "B") {
            value *= 2;
            g.bock = 1;
            t.calc += ", " + frag("f_skat_bbock") + " " + num(value);
            t.word = frag("f_skat_bock");
        }
        if (o.kontraRe) {
            for (int32_t level = 1; level <= std::min(g.kontraLevel, 4); ++level) {
                value *= 2;
                t.calc += " - " + skat_1::kontraNames[level] + " " + num(value);
            }
        }
    }
    if (type != kPassedIn && !won) {
        value *= -2;
        t.calc += ", " + frag("f_skat_verloren") + " " + num(value);
    }

    // 6. Points per seat.
    result.winner = declarer;
    if (type != kPassedIn) {
        const int32_t d1 = nextSeat(declarer), d2 = prevSeat(declarer);
        switch (o.scoringSystem) {
        case 2:
            result.points[declarer] = won ? value + 50 : value - 50;
            if (!won) result.points[d1] = result.points[d2] = 40;
            break;
        case 3:
            if (won)
                result.points[d1] = result.points[d2] = -value;
            else
                result.points[declarer] = value;
            break;
        case 4:
            if (won)
                result.points[declarer] = value;
            else
                result.points[d1] = result.points[d2] = -value;
            break;
        default:
            result.points[declarer] = value;
        }
    }

    // 7. Statistics (overbid and passed-in games stay out).
    if (isSuitOrGrand(type)) count(won ? kSuitGrandWon : kSuitGrandLost);
    if (type == kNull) count(won ? kNullWon : kNullLost);

    // The first line.
    const std::string name = nameOf(declarer);
    if (type == kPassedIn)
        t.first = frag("f_skat_eingepasst");
    else if (overbid)
        t.first = name + " " + frag("f_skat_hatüberreizt");
    else if (g.spitzeFailed)
        t.first = name + " " + frag("f_skat_spitzefalsch");
    else if (type == kNull)
        t.first = name + " " + frag(won ? "f_skat_gewinntnullspiel" : "f_skat_verliertnullspiel");
    else
        t.first = name + " " + frag(won ? "f_dialog_gewinntmit" : "f_dialog_verliertmit") + num(g.declarerPoints) + " " +
                  frag("f_skat_augen");
    if (type == kPassedIn) t.word = frag("f_skat_eingepasst");
    g.won = won;
    g.gameValue = value;
}

}  // namespace

// --- Seats and cards ---------------------------------------------------------------------------------

int32_t nextSeat(int32_t seat) {
    if (seat == -1) seat = cg.gs.akspieler;
    return seat >= 1 && seat <= 3 ? seat % 3 + 1 : 1;
}

int32_t prevSeat(int32_t seat) {
    if (seat == -1) seat = cg.gs.akspieler;
    return seat >= 1 && seat <= 3 ? (seat + 1) % 3 + 1 : 1;
}

void setSkatCardOrder() {
    for (int32_t suit = 1; suit <= 4; ++suit) {
        for (int32_t rank = 1; rank <= 8; ++rank) cardPriority[suit][rank] = 500 - 100 * suit + rank;
        cardPriority[suit][kRankJack] = 1005 - suit;
    }
}

void makeDeck() {
    TSpieler& stock = spieler[pileStock];
    int32_t slot = 0;
    for (int32_t rank = 1; rank <= 8; ++rank)
        for (int32_t suit = 1; suit <= 4; ++suit) {
            ++slot;
            stock.k[slot] = TCard();
            stock.k[slot].setCode(skat_1::makeCard(rank, suit));
            stock.k[slot].cardId = slot;
        }
    stock.count = slot;
    rebuildHandList(pileStock);
    skat_1::handShuffle(stock.hand);
    writeHandList(pileStock);
}

std::string gameName(int32_t gameType) {
    if (gameType >= 1 && gameType <= 4) {
        const std::string name = gtool::suitName(skat_1::makeCard(kRankAce, gameType));
        const char* plain[4] = {"Kreuz", "Pik", "Herz", "Karo"};
        return name.empty() ? plain[gameType - 1] : name;
    }
    if (gameType == kNull) return "Null";
    if (gameType == kGrand) return "Grand";
    if (gameType == skat_1::kRamsch) return "Ramsch";
    return std::string();
}

// --- Numbers -------------------------------------------------------------------------------------------

void buildBidValues() { skat_1::buildBidValues(st().options.grand20 ? 20 : 24); }

int32_t ramschPoints(int32_t seat) {
    if (seat < 1 || seat > 3) return 0;
    int32_t points = skat_1::trickPoints(skat_1::seatTricks[seat]);
    if (!st().options.skatToMostPoints && seat == st().contract.lastTrickWinner)
        points += skat_1::trickPoints(skat_1::skatCards);
    return points;
}

void scoreGame(TGameResult& result) {
    TSkatState& s = st();
    TSkatGame& g = s.game;
    skat_1::fillCardPoints();
    skat_1::baseValue[kGrand] = s.options.grand20 ? 20 : 24;
    g.declarerPoints = skat_1::trickPoints(skat_1::declarerTricks);
    g.defenderPoints = skat_1::trickPoints(skat_1::defenderTricks);
    for (int32_t seat = 1; seat <= 3; ++seat) result.points[seat] = 0;
    result.skip = 0;

    Texts t;
    if (g.ramsch)
        scoreRamsch(result, t);
    else
        scorePlayed(result, t);

    std::string triggers;
    if (s.options.bockRamsch) skat_1::specialGameTriggers(triggers);

    std::string calc = t.calc;
    while (!calc.empty() && calc.front() == ' ') calc.erase(calc.begin());
    result.text2 = t.first + "\r\r" + calc + ".";
    if (!triggers.empty()) result.text2 += "\r" + triggers;
    if (g.gameType == kPassedIn && !g.ramsch)
        result.text = t.word + ".";
    else
        result.text = (t.word.empty() ? std::string() : t.word + ": ") + calc + ".";
}

void setStatistics(int32_t* counters) { statistics = counters; }

// --- Registration --------------------------------------------------------------------------------------


}  // namespace skat

// Doppelkopf's options, scoring, match texts, highscores, solo names and the decision bar's
// facts, and the registration of the game's roles.
#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "controller/results/gameresult.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/decisionfacts.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "games/gameoptions.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"

namespace doppelkopf {

namespace {

void (*rulesUpdater)() = nullptr;

TDoppelkopfState& st() {
    return cg.gs.doppelkopf;
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= 4;
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    return p ? std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards)) : 0;
}

std::string frag(const std::string& key) {
    return textseam::getFragment(key);
}

// The card points of a seat's trick pile.
int32_t trickPoints(int32_t seat) {
    int32_t sum = 0;
    for (int32_t i = 1; i <= held(seat + 6); ++i)
        sum += cardPoints(spieler[seat + 6].k[i].code());
    return sum;
}

// What a side must reach: 121 (Re) or 120 (Kontra) without announcements, 121 after "Kontra", and
// 151, 181, 211, 240 for the raises.
int32_t targetOf(int32_t level, bool kontra) {
    switch (level) {
        case 0:
            return kontra ? 120 : 121;
        case 1:
            return 121;
        case 2:
            return 151;
        case 3:
            return 181;
        case 4:
            return 211;
        default:
            return 240;
    }
}

// "Schwarz" is a matter of tricks, not of points: a trick of nines and jacks still counts.
bool reached(int32_t points, int32_t target, bool tookTrick, bool otherTookTrick) {
    if (target >= 240) return !otherTookTrick;
    if (target <= 1) return tookTrick;
    return points >= target;
}

std::string joinedNames(const std::vector<int32_t>& seats) {
    std::string text;
    for (size_t i = 0; i < seats.size(); ++i) {
        if (i > 0) text += i + 1 == seats.size() ? " und " : ", ";
        text += resultsheet::seatName(seats[i]);
    }
    return text;
}

bool germanDesign() {
    return envParam.deck == 2;
}

}  // namespace

// --- Options -----------------------------------------------------------------------------------------

void defaultOptions() {
    TDokoOptions& o = st().options;
    o = TDokoOptions();
    o.startChoice = 1;
    o.roundsLimit = 12;
    o.pointsLimit = 0;
    o.foxCaught = 1;
    o.doppelkopfTrick = 1;
    o.karlchenMueller = 1;
    o.foxLastTrick = 0;
    o.karlchenCaught = 0;
    o.dulleCaught = 0;
    o.jackQueenSolo = 0;
    o.jackQueenSolo2 = 0;
    o.secondDulleHigher = 1;
    o.soloLeader = 2;
    for (int32_t i = 1; i <= 5; ++i)
        o.announcements[i] = 1;
    o.withoutNines = 0;
    o.mandatorySolo = 0;
    o.mandatoryInterval = 4;
    o.fleshlessSolo = 1;
    o.jackSolo = 1;
    o.queenSolo = 1;
    o.suitSolo = 1;
    o.throwIn = 1;
    o.poverty = 1;
    o.schweinMode = 1;
}

bool noSpecialOptions() {
    const TDokoOptions& o = st().options;
    return !o.fleshlessSolo && !o.jackSolo && !o.queenSolo && !o.suitSolo && !o.jackQueenSolo;
}

int32_t parseGamesChoice(const std::string& text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return 99999;
    int64_t v = 0;
    for (char c : text) {
        if (c == ' ') break;
        if (c < '0' || c > '9') return 99999;
        v = v * 10 + (c - '0');
        if (v > 99999) return 99999;
    }
    return static_cast<int32_t>(v);
}

namespace {

// A mandatory solo needs an interval a round of four seats fits into; an empty field reads 0.
void settleInterval() {
    TDokoOptions& o = st().options;
    if (noSpecialOptions()) {
        o.mandatorySolo = 0;
        o.mandatoryInterval = 0;
    }
    if (o.mandatorySolo && o.mandatoryInterval <= 4) o.mandatoryInterval = 4;
    o.startChoice = std::clamp(o.startChoice, 1, 5);
    o.soloLeader = std::clamp(o.soloLeader, 1, 3);
    o.schweinMode = std::clamp(o.schweinMode, 1, 3);
    if (o.roundsLimit < 1) o.roundsLimit = 99999;
    if (o.pointsLimit < 0) o.pointsLimit = 0;
}

}  // namespace

void readOptionsFrom(const DialogValues& v, bool withLimits) {
    TDokoOptions& o = st().options;
    ::playerCount = 4;
    cg.playerCount = 4;
    o.startChoice = std::clamp(v.startChoice, 1, 5);
    if (withLimits) {
        o.roundsLimit = parseGamesChoice(v.roundsText);
        o.pointsLimit = v.pointsText == "Keine Grenze" ? 0 : parseGamesChoice(v.pointsText);
        if (o.pointsLimit == 99999) o.pointsLimit = 0;
        cg.applyMatchLimitChoice(o.roundsLimit, o.pointsLimit, gameid::kDoppelkopf, 0);
    }
    o.foxCaught = v.foxCaught;
    o.doppelkopfTrick = v.doppelkopfTrick;
    o.karlchenMueller = v.karlchenMueller;
    o.foxLastTrick = v.foxLastTrick;
    o.karlchenCaught = v.karlchenCaught;
    o.dulleCaught = v.dulleCaught;
    o.jackQueenSolo = v.jackQueenSolo;
    o.jackQueenSolo2 = v.jackQueenSolo;
    o.secondDulleHigher = v.secondDulleHigher;
    o.soloLeader = std::clamp(v.soloLeader, 1, 3);
    for (int32_t i = 1; i <= 5; ++i)
        o.announcements[i] = v.announcements[i - 1];
    o.withoutNines = v.withoutNines;
    o.mandatorySolo = v.mandatorySolo;
    int32_t interval = 0;
    for (char c : v.intervalText) {
        if (c < '0' || c > '9') break;
        interval = std::min(interval * 10 + (c - '0'), 99);
    }
    o.mandatoryInterval = interval;
    o.fleshlessSolo = v.fleshlessSolo;
    o.jackSolo = v.jackSolo;
    o.queenSolo = v.queenSolo;
    o.suitSolo = v.suitSolo;
    o.throwIn = v.throwIn;
    o.poverty = v.poverty;
    o.schweinMode = std::clamp(v.schweinMode, 1, 3);
    settleInterval();
}

DialogValues dialogValuesOf() {
    const TDokoOptions& o = st().options;
    DialogValues v;
    v.startChoice = o.startChoice;
    v.foxCaught = o.foxCaught;
    v.doppelkopfTrick = o.doppelkopfTrick;
    v.karlchenMueller = o.karlchenMueller;
    v.foxLastTrick = o.foxLastTrick;
    v.karlchenCaught = o.karlchenCaught;
    v.dulleCaught = o.dulleCaught;
    v.jackQueenSolo = o.jackQueenSolo;
    v.secondDulleHigher = o.secondDulleHigher;
    v.soloLeader = o.soloLeader;
    for (int32_t i = 1; i <= 5; ++i)
        v.announcements[i - 1] = o.announcements[i] != 0;
    v.withoutNines = o.withoutNines;
    v.mandatorySolo = o.mandatorySolo;
    v.intervalText = std::to_string(o.mandatoryInterval);
    v.fleshlessSolo = o.fleshlessSolo;
    v.jackSolo = o.jackSolo;
    v.queenSolo = o.queenSolo;
    v.suitSolo = o.suitSolo;
    v.throwIn = o.throwIn;
    v.poverty = o.poverty;
    v.schweinMode = o.schweinMode;
    return v;
}

void readOptions() {
    gameoptions::read(gameid::kDoppelkopf, defaultOptions);
    settleInterval();
}

void updateRulesDialog() {
    if (rulesUpdater) rulesUpdater();
}

void setRulesDialogUpdater(void (*updater)()) {
    rulesUpdater = updater;
}

// --- Scoring ------------------------------------------------------------------------------------------

void endGame() {
    const TDoppelkopfState& d = st();
    // 1. The sides' card points from their trick piles.
    bool reSeat[5] = {};
    int32_t R = 0, K = 0;
    bool reTrick = false, kontraTrick = false;
    for (int32_t s = 1; s <= 4; ++s) {
        const int32_t p = partyOf(s, 0);
        reSeat[s] = p == kRe || p == kUnknown;
        (reSeat[s] ? R : K) += trickPoints(s);
        if (held(s + 6) > 0) (reSeat[s] ? reTrick : kontraTrick) = true;
    }
    // 2. The targets.
    int32_t reTarget = targetOf(d.reLevel, false), kontraTarget = targetOf(d.kontraLevel, true);
    if (d.reLevel > 0 && d.kontraLevel == 0) kontraTarget = 241 - reTarget;
    if (d.kontraLevel > 0 && d.reLevel == 0) reTarget = 241 - kontraTarget;
    // 3. Who won.
    const bool kontraWins = reached(K, kontraTarget, kontraTrick, reTrick);
    const bool reFails = !reached(R, reTarget, reTrick, kontraTrick);
    const bool nobody = reFails && !kontraWins;
    const bool reWins = !nobody && !reFails;
    // 4. The level the winners played.
    const int32_t w = reWins ? R : K;
    const bool otherTrick = reWins ? kontraTrick : reTrick;
    int32_t levelPlayed = 0;
    if (!nobody) {
        if (w > 150) levelPlayed = 1;
        if (w > 180) levelPlayed = 2;
        if (w > 210) levelPlayed = 3;
        if (!otherTrick) levelPlayed = 4;
    }
    // 5. The winners, or in their place the side with more extra points.
    bool winner[5] = {};
    for (int32_t s = 1; s <= 4; ++s)
        winner[s] = nobody ? false : (reWins ? reSeat[s] : !reSeat[s]);
    if (nobody) {
        int32_t reMarks = 0, kontraMarks = 0;
        for (int32_t s = 1; s <= 4; ++s) {
            const TDokoSeat& m = d.seats[s];
            if (m.doppelkopfCount > 0 || m.karlchen || m.foxVictim1 != 0) (reSeat[s] ? reMarks : kontraMarks) += 1;
        }
        const bool re = reMarks >= kontraMarks;
        for (int32_t s = 1; s <= 4; ++s)
            winner[s] = re ? reSeat[s] : !reSeat[s];
    }
    std::vector<int32_t> winners;
    for (int32_t s = 1; s <= 4; ++s)
        if (!nobody && winner[s]) winners.push_back(s);
    // 6. The result line.
    const bool refused = d.faceUpSeat != 0 && d.faceUpSeat == d.povertySeat;
    const bool thrownIn = d.faceUpSeat != 0 && !refused;
    std::string line;
    if (refused) {
        line = "Keiner hat " + resultsheet::seatName(d.povertySeat) + " mitgenommen. Es wird neu gegeben.";
    } else if (thrownIn) {
        line = resultsheet::seatName(d.faceUpSeat) + " hat geschmissen. Es wird neu gegeben.";
    } else if (nobody) {
        line = "Keiner gewinnt das Spiel, weil beide Absagen nicht erreicht wurden. \rDie Re - Partei hat " +
               std::to_string(R) + " Augen." + "\r" + "Die Kontra - Partei hat " + std::to_string(K) + " Augen.";
    } else {
        line = joinedNames(winners) + (winners.size() == 1 ? " gewinnt mit " : " gewinnen mit ") + std::to_string(w) +
               " Augen.";
    }
    // 7. The game value and its line.
    int32_t G = 0;
    std::string points;
    auto entry = [&](const std::string& text, int32_t add) {
        G += add;
        points += text + " " + std::to_string(G);
    };
    if (refused) {
        entry("Nicht mitgenommen", 0);
    } else if (thrownIn) {
        entry("Geschmissen", 0);
    } else if (nobody) {
        entry("Unentschieden", 0);
    } else if (isSolo()) {
        std::string solo = soloName(d.gameType) + " " + (kontraWins ? "verloren" : "gewonnen");
        if (d.forced) solo += " (vorgeführt)";
        entry(solo, 1);
    } else {
        entry("Gewonnen", 1);
        if (kontraWins) entry(" - Gegen die Alten", 1);
    }
    if (!nobody && !refused && !thrownIn) {
        static const char* playedNames[5] = {"", "Keine 90", "Keine 60", "Keine 30", "Schwarz"};
        if (levelPlayed > 0) entry(std::string(" - ") + playedNames[levelPlayed] + " gespielt", levelPlayed);
        auto announced = [&](bool kontra) {
            const int32_t level = kontra ? d.kontraLevel : d.reLevel;
            if (level < 1) return;
            entry(" - " + announcementName(kontra, 1) + " gesagt", 2);
            if (level >= 2) entry(" - " + announcementName(kontra, level) + " gesagt", level - 1);
        };
        announced(!reWins);
        announced(reWins);
    }
    for (int32_t s = 1; s <= 4; ++s) {
        const TDokoSeat& m = d.seats[s];
        const int32_t sign = winner[s] ? 1 : -1;
        const std::string minus = winner[s] ? "" : " (-)";
        for (int32_t victim : {m.foxVictim1, m.foxVictim2})
            if (victim != 0) entry(" - Fuchs" + minus, sign);
        if (m.lastTrickFox) entry(" - Letzten Stich mit Fuchs" + minus, sign);
        if (m.doppelkopfCount == 1) entry(" - Doppelkopf" + minus, sign);
        if (m.doppelkopfCount > 1)
            entry(" - Doppelkopf " + std::to_string(m.doppelkopfCount) + "x" + minus, sign * m.doppelkopfCount);
        if (m.karlchen) entry(" - Karlchen" + minus, sign);
        if (m.karlchenCaught) entry(" - Karlchen gefangen" + minus, sign);
        if (m.dulleCaught) entry(" - Dulle gefangen" + minus, sign);
    }
    // 8. The points per seat; the soloist counts three times.
    TGameResult result;
    result.skip = 0;
    for (int32_t s = 1; s <= 4; ++s) {
        int32_t p = nobody ? (winner[s] ? G : 0) : (winner[s] ? G : -G);
        if (!nobody && isSolo() && s == d.soloist) p *= 3;
        result.points[s] = p;
    }
    result.winner = winners.empty() ? 0 : winners.front();
    // 9. The result.
    result.text = points;
    result.text2 = line + "\r\r" + points;
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    return result.text2;
}

bool isMatchOver(const TGameResult*) {
    const TGameState& gs = cg.gs;
    const TDokoOptions& o = st().options;
    if (gs.gamesPlayed >= o.roundsLimit) return true;
    if (o.pointsLimit <= 0 || o.pointsLimit == 99999) return false;
    for (int32_t s = 1; s <= 4; ++s)
        if (gs.seatTotals[s] >= o.pointsLimit) return true;
    return false;
}

std::string matchProgressText(const TGameResult*) {
    const TGameState& gs = cg.gs;
    const TDokoOptions& o = st().options;
    const bool noRounds = o.roundsLimit == 99999 || o.roundsLimit == 0;
    const bool noPoints = o.pointsLimit == 0 || o.pointsLimit == 99999;
    if (noRounds && !noPoints) {
        int32_t highest = gs.seatTotals[1];
        for (int32_t s = 2; s <= 4; ++s)
            highest = std::max(highest, gs.seatTotals[s]);
        return textseam::getFragment("f_dialog_spiellistepunkte", std::to_string(highest),
                                     std::to_string(o.pointsLimit));
    }
    if (!noRounds)
        return textseam::getFragment("f_dialog_spiellisterunden1", std::to_string(resultsheet::gameNumber()),
                                     std::to_string(o.roundsLimit));
    return std::to_string(gs.gamesPlayed) +
           frag(gs.gamesPlayed == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt");
}

std::string mandatorySoloText(const TGameResult*) {
    const TDoppelkopfState& d = st();
    if (!d.options.mandatorySolo) return std::string();
    const int32_t interval = d.options.mandatoryInterval > 0 ? d.options.mandatoryInterval : 4;
    const int32_t r = interval - std::max(cg.gs.gamesPlayed, 0) % interval;
    const bool blockBegins = cg.gs.gamesPlayed % interval == 0;
    std::string names;
    int32_t count = 0, lineChars = 0;
    for (int32_t k = 1; k <= 4 && count < r; ++k) {
        const int32_t s = seatAfter(cg.gs.startPlayer, k);
        if (!blockBegins && d.seats[s].soloPlayed) continue;
        const std::string name = resultsheet::seatName(s);
        if (count > 0) {
            names += ", ";
            lineChars += 2;
        }
        // One line break once the names grow wide.
        if (count > 0 && lineChars + static_cast<int32_t>(name.size()) > 24 && names.find("\n\r") == std::string::npos) {
            names += "\n\r";
            lineChars = 0;
        }
        names += name;
        lineChars += static_cast<int32_t>(name.size());
        ++count;
    }
    if (count == 0) return std::string();
    if (r == 1) return "Pflichtsolo im nächsten Spiel: " + names;
    return "Pflichtsolo in den nächsten " + std::to_string(r) + " Spielen: " + names;
}

std::string highscoreText() {
    const int32_t games = cg.gs.gamesPlayed;
    const int32_t table = games < 13 ? 1 : games <= 25 ? 2 : 3;
    const int32_t place = highscores::enterScore(cg, gameid::kDoppelkopf, table, cg.gs.seatTotals[1]);
    if (place < 1 || place > 10) return std::string();
    return "Du hast den " + std::to_string(place) + ". Platz in der Highscoreliste erreicht.";
}

std::string soloWord(int32_t type, bool shortForm) {
    // The suit and court-card words of the two Doppelkopf card designs: the German design's suits
    // are Eichel, Grün, Rot and Schellen, its jack the Unter and its queen the Ober. The French
    // words take an "n" in the solo names, as the rules dialog writes them ("Bubensolo",
    // "Buben-Damensolo"); the German ones stand as they are ("Untersolo").
    const bool german = germanDesign();
    static const char* const french[5] = {"", "Kreuz", "Pik", "Herz", "Karo"};
    static const char* const germanSuits[5] = {"", "Eichel", "Grün", "Rot", "Schellen"};
    if (type >= 1 && type <= 4) return german ? germanSuits[type] : french[type];
    const std::string jack = german ? "Unter" : "Bube", queen = german ? "Ober" : "Dame";
    const std::string n = german ? "" : "n";
    if (type == kJackSolo) return jack + n;
    if (type == kQueenSolo) return queen + n;
    if (type == kJackQueenSolo) return shortForm ? jack.substr(0, 2) + ".-" + queen + n : jack + n + "-" + queen + n;
    return std::string();
}

std::string soloName(int32_t type) {
    if (type == kFleischlos) return "Fleischloses Solo";
    return soloWord(type, false) + "solo";
}

std::string percentText(int64_t value, int64_t total, int32_t decimals) {
    decimals = std::clamp(decimals, 0, 9);
    int64_t whole = 0, frac = 0;
    if (total > 0) {
        const int64_t v = value * 100;
        whole = v / total;
        int64_t scale = 1;
        for (int32_t i = 0; i < decimals; ++i)
            scale *= 10;
        const int64_t rest = (v - whole * total) * scale;
        frac = rest / total;
    }
    std::string f = std::to_string(frac);
    while (static_cast<int32_t>(f.size()) < decimals)
        f = "0" + f;
    return std::to_string(whole) + "." + f + "%";
}

// --- Decision bar -------------------------------------------------------------------------------------------

int32_t decisionFact(int32_t fact, int32_t arg) {
    using namespace decisionfacts;
    const TDoppelkopfState& d = st();
    const TDokoOptions& o = d.options;
    switch (fact) {
        case kPauseTick:
            return static_cast<int32_t>(d.pauseTick);
        case kDokoMayAnnounce:
            return mayAnnounce(arg) ? 1 : 0;
        case kDokoSchweinPossible:
            return canAnnounceSchwein() ? 1 : 0;
        case kDokoNoSpecialOptions:
            return noSpecialOptions() ? 1 : 0;
        case kDokoBothClubQueens:
        case kDokoMarriagePossible:
            return d.gameType == kNormal && holdsBothClubQueens(arg) ? 1 : 0;
        case kDokoCanDeclarePoverty:
            return canDeclarePoverty() ? 1 : 0;
        case kDokoCanThrowIn:
            return canThrowIn() ? 1 : 0;
        case kDokoMandatorySolos:
            return o.mandatorySolo ? 1 : 0;
        case kDokoOwesSolo:
            return validSeat(arg) && !d.seats[arg].soloPlayed ? 1 : 0;
        case kDokoMayPass:
            // The seat made to play its mandatory solo cannot pass.
            return d.forced ? 0 : 1;
        case kDokoSoloAllowed:
            if (arg >= 1 && arg <= 4) return o.suitSolo;
            if (arg == kJackSolo) return o.jackSolo;
            if (arg == kQueenSolo) return o.queenSolo;
            if (arg == kFleischlos) return o.fleshlessSolo;
            if (arg == kJackQueenSolo) return o.jackQueenSolo;
            return 0;
        default:
            return 0;
    }
}

namespace {

// The bar's caption for the seat's next announcement in the player's language; "Re" and "Kontra"
// name the parties and stand as they are in either language. The seat says the game's own words.
std::string announcementCaption(int32_t seat) {
    static const char* const keys[6] = {"", "", "f_doko_keine90", "f_doko_keine60", "f_doko_keine30", "f_doko_schwarz"};
    const bool kontra = isKontraParty(seat);
    const int32_t level = nextLevel(kontra);
    if (level >= 2 && level <= 5) return frag(keys[level]);
    return announcementName(kontra, level);
}

}  // namespace

std::string decisionText(int32_t text, int32_t arg) {
    using namespace decisionfacts;
    if (text == kDokoAnnouncementName) return "!" + announcementCaption(cg.gs.akspieler);
    if (text == kDokoSoloWord) return soloWord(arg, false);
    return std::string();
}

void previewAnswer(int32_t, int32_t value) {
    if (cg.gs.bl.pendingDecision != kDecisionSolo || value < 1 || value > 8) return;
    st().gameType = value;
    buildTrumpList();
    skat::rebuildHandList(1);
    gtool::sortHand(spieler[1].hand, 0, 0, 0);
    skat::writeHandList(1);
}

// --- Registration -----------------------------------------------------------------------------------------

namespace {

bool trumpTest(const TCardCode& c) {
    return isTrump(c);
}

}  // namespace

void registerRoles() {
    gameentry::Roles r;
    r.startGame = startGame;
    r.restoreTable = restoreTable;
    r.step = step;
    r.highscoreText = highscoreText;
    r.resultText = resultText;
    r.isMatchOver = isMatchOver;
    r.matchProgressText = matchProgressText;
    r.optionsDialog = [](int32_t, int32_t) { updateRulesDialog(); };
    r.makeDeck = makeDeck;
    r.aiStep = doppelkopfki::aiStep;
    r.observeMove = doppelkopfki::observeMove;
    r.cardChance = doppelkopfki::cardChance;
    r.decisionFact = decisionFact;
    r.decisionText = decisionText;
    r.previewAnswer = previewAnswer;
    r.isHandOpen = isHandOpen;
    r.isCardPlayable = isCardPlayable;
    r.canMoveCard = canMoveCard;
    r.lastTrickPanelFade = lastTrickPanelFade;
    r.trickLayoutStep = trickLayoutStep;
    r.isTrump = trumpTest;
    r.keepsSeatMarker = keepsSeatMarker;
    r.plateCaption = plateCaption;
    gameentry::registerGame(gameid::kDoppelkopf, r);
    resultsheet::Facts facts = resultsheet::facts();
    facts.mandatorySoloText = mandatorySoloText;
    resultsheet::setFacts(facts);
    registerSaveArea();
}

}  // namespace doppelkopf

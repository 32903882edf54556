// Skat's options and computer characters, its texts, results and highscores, its table hooks and
// status display, and the registration of every role.
#include <algorithm>

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/gameresult.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "controller/shellseam.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/decimal.h"
#include "core/base/errlog.h"
#include "core/base/filetext.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/base/netseam.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "games/gameoptions.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "games/skat_doko/skat_save.h"
#include "games/skat_doko/skatki.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace skat {

namespace {

using skat_1::kGrand;
using skat_1::kNull;
using skat_1::kRamsch;

std::vector<int32_t> levelsOverride;
bool characterMessageShown = false;

TSkatState& st() { return cg.gs.skat; }
std::string frag(const char* key) { return textseam::getFragment(key); }

bool isSkat() { return gameid::running() == gameid::kSkat; }

bool skatApplause() { return st().game.won != 0; }
int32_t skatMoneyRate() { return st().options.money ? std::clamp(st().options.moneyPerPoint, 1, 4) : 0; }

bool isHandOpenHook(int32_t seat) { return isHandOpen(seat, false); }

}  // namespace

// --- Options -------------------------------------------------------------------------------------------

void defaultOptions() {
    TSkatOptions& o = st().options;
    o = TSkatOptions();
    o.ruleSet = 1;
    o.scoringSystem = 1;
    o.ownGamesLimit = 0;
    o.gamesLimit = 36;
    o.firstDealer = 0;
    o.grandBase = 24;
}

void checkOptions() {
    TSkatOptions& o = st().options;
    o.scoringSystem = std::clamp(o.scoringSystem, 1, 4);
    o.gamesLimit = std::clamp(o.gamesLimit, 0, 200);
    if (o.firstDealer < 0 || o.firstDealer > 3) o.firstDealer = 0;
    o.grandBase = o.grand20 ? 20 : 24;
    o.bockRounds = std::clamp(o.bockRounds, 1, 5);
    o.ramschRounds = std::clamp(o.ramschRounds, 1, 5);
    o.moneyPerPoint = std::clamp(o.moneyPerPoint, 1, 4);
}

int32_t highestKontraLevel(const TSkatOptions& o) {
    if (!o.kontraRe) return 0;
    if (o.kontraFull) return 4;
    if (o.kontraAndRe) return 2;
    if (o.kontraOnly) return 1;
    return 2;
}

void readOptions() {
    gameoptions::read(gameid::kSkat, defaultOptions);
    checkOptions();
    // Every seat plays the character of the strength the dialog chose (seat 1 too: the developer's
    // auto-play plays it), unless the caller gave each seat its own.
    std::vector<int32_t> levels = levelsOverride;
    if (levels.empty())
        for (int32_t seat = 1; seat <= 3; ++seat) levels.push_back(shellseam::strengthChoice(gameid::kSkat, seat));
    loadCharacters(levels);
}

void setCharacterLevels(const std::vector<int32_t>& levels) { levelsOverride = levels; }

bool isStandardRules(const TSkatOptions& o) {
    return !o.rum && !o.spitze && !o.grand20 && !o.kontraRe && !o.bockRamsch && o.scoringSystem == 1;
}

bool readCharacterField(const std::string& text, int32_t record, int32_t field, std::string& out) {
    size_t at = 0;
    for (int32_t r = 1; r < record; ++r) {
        at = text.find(';', at);
        if (at == std::string::npos) return false;
        ++at;
    }
    for (int32_t f = 0; f < field; ++f) {
        at = text.find(',', at);
        if (at == std::string::npos) return false;
        ++at;
    }
    const size_t end = text.find(',', at);
    if (end == std::string::npos) return false;
    // A field never runs past its record's end.
    const size_t recordEnd = text.find(';', at);
    if (recordEnd != std::string::npos && recordEnd < end) return false;
    out = text.substr(at, end - at);
    return true;
}

void loadCharacters(const std::vector<int32_t>& levels) {
    const std::string path = paths::resolveBelow(skat_1::ruleFileBase(), "\\data\\oldsk\\ch.txt");
    std::string text, error;
    const bool read = files::readText(path, text, &error);
    bool complete = read;
    for (int32_t seat = 1; seat <= 3; ++seat) {
        const int32_t level = std::clamp(seat - 1 < static_cast<int32_t>(levels.size()) ? levels[seat - 1] : 2, 1, 3);
        cg.gs.seatSettings[seat][0] = level;
        for (int32_t f = 1; f <= 7; ++f) {
            int32_t value = 0;
            std::string field;
            if (!read || !readCharacterField(text, level, f, field)) {
                complete = false;
            } else {
                // Blanks and line breaks around a number are the file's layout, not its value.
                const size_t a = field.find_first_not_of(" \t\r\n");
                const size_t b = field.find_last_not_of(" \t\r\n");
                const std::string trimmed = a == std::string::npos ? std::string() : field.substr(a, b - a + 1);
                if (!decimal::parseInt32(trimmed, value)) {
                    complete = false;
                    value = 0;
                }
            }
            cg.gs.seatSettings[seat][f + 2] = value;
        }
    }
    if (complete) return;
    // Without the characters the computer players play neutral: every field off.
    for (int32_t seat = 1; seat <= 3; ++seat)
        for (int32_t f = 3; f <= 9; ++f) cg.gs.seatSettings[seat][f] = 0;
    const std::string message =
        filetext::say("Die Datei " + filetext::quoted("ch.txt") + " der Skat-Spieler ist unvollständig.",
                      "The Skat players' file " + filetext::quoted("ch.txt") + " is incomplete.") +
        (read ? std::string() : " " + filetext::reason(files::lastFailure(), false)) + " " + filetext::reinstall();
    filetext::log(message, path, error);
    if (!characterMessageShown) msgbox::messageBox(message);
    characterMessageShown = true;
}

int32_t character(int32_t seat, int32_t field) {
    if (seat < 1 || seat > 3 || field < 0 || field > 40) return 0;
    return cg.gs.seatSettings[seat][field];
}

// --- Texts, results, highscores -----------------------------------------------------------------------

std::string resultText(const TGameResult& result) { return result.skip == 0 ? result.text2 : std::string(); }

bool isMatchOver(const TGameResult*) { return cg.gs.gamesPlayed >= st().options.gamesLimit; }

std::string matchProgressText(const TGameResult*) {
    const TSkatState& s = st();
    const int32_t played = cg.gs.gamesPlayed;
    std::string text = std::to_string(played) +
                       textseam::getFragment(played == 1 ? "f_skat_spielgespielt" : "f_skat_spielegespielt",
                                             std::to_string(s.options.gamesLimit));
    if (s.options.bockRamsch) {
        std::string pending = s.pendingSpecialGames.str();
        if (pending.empty()) pending = frag("f_skat_keine");
        if (pending.size() >= 23) pending = pending.substr(0, 21) + "..";
        text += " " + frag("f_skat_sonderspiele") + ": " + pending;
    }
    return text;
}

std::string highscoreText() {
    const TSkatOptions& o = st().options;
    const int32_t table = cg.gs.gamesPlayed >= 13 ? 3 : (o.ruleSet == 1 ? 1 : 2);
    const int32_t place = highscores::enterScore(cg, gameid::kSkat, table, cg.gs.seatTotals[1]);
    return place == 0 ? std::string() : highscores::enteredText(place);
}

std::string gameNameText() {
    const TSkatGame& g = st().game;
    std::string text = gameName(st().contract.contractType);
    if (g.hand) text += " Hand";
    if (g.level == 5)
        text += " " + frag("f_skat_offen");
    else if (g.level == 4)
        text += " " + frag("f_skat_schwarz");
    else if (g.level == 2)
        text += " " + frag("f_skat_schneider");
    if (g.spitze) text += " " + frag("f_skat_spitze");
    return text;
}

// --- Table hooks -----------------------------------------------------------------------------------------

bool isHandOpen(int32_t seat, bool includeSeat1) {
    if (!isSkat()) return false;
    const int32_t phase = cg.gs.phase;
    if (phase != 4 && phase != 5 && phase != 8) return false;
    if (seat == 1 && !includeSeat1) return false;
    return seat == st().contract.declarer && st().game.level == 5 && !st().game.ramsch;
}

bool isPlayPhase() {
    const int32_t phase = cg.gs.phase;
    return phase == 6 || phase == 7 || cg.gs.tutorialActive;
}

bool canMoveCard(const TCardCode&, const TCardCode&, bool) { return true; }

bool isCardPlayable(const TCardCode& card) {
    int32_t owner = 1;
    for (int32_t seat = 1; seat <= 3; ++seat) {
        rebuildHandList(seat);
        if (skat_1::handContains(spieler[seat].hand, card)) owner = seat;
    }
    const int32_t phase = cg.gs.phase;
    // Pushing the skat on: a Jack stays in the hand unless the rules allow pushing it.
    if (phase == 9) return card.rank != kRankJack || st().options.jacksMayBePushed;
    if (phase == 1 || phase == 6 || phase == 7) return true;
    THand legal;
    skat_1::legalCards(spieler[owner].hand, legal);
    return skat_1::handContains(legal, card);
}

void refreshHandMarks() { central::refreshCardButtons(); }

namespace {
Pictures gamePictures;
}  // namespace

void setPictures(const Pictures& pictures) { gamePictures = pictures; }

int32_t gamePicture(int32_t gameType) {
    if (gameType >= 1 && gameType <= 4) return tablepanels::hudPictures.suits[gameType];
    if (gameType == kNull) return gamePictures.null;
    if (gameType == kGrand) return gamePictures.grand;
    if (gameType == kRamsch) return gamePictures.ramsch;
    return 0;
}

void updateStatusPanel() {
    const int32_t d = tablepanels::di_ipanel;
    const int32_t phase = cg.gs.phase;
    panelui::setDialogShown(d, true);
    for (int32_t i = 1; i <= 8; ++i) {
        panelui::setVisible(d, tablepanels::hudStackIcons[i], false);
        panelui::setEnabled(d, tablepanels::hudStackIcons[i], true);
    }
    for (int32_t i = 1; i <= 4; ++i) {
        panelui::setValue(d, tablepanels::hudBackPictures[i], tablepanels::hudPictures.suits[i]);
        panelui::setVisible(d, tablepanels::hudBackPictures[i], false);
    }
    const bool hidden = phase == 1 || phase == 6 || (phase == 7 && cg.gs.stepCounter != 11);
    const int32_t type = st().contract.contractType;
    if (!hidden && type >= 1 && type <= 4) {
        panelui::setVisible(d, tablepanels::hudBackPictures[type], true);
    } else if (!hidden && gamePicture(type) != 0) {
        // Null, Grand and Ramsch have no suit: their icon takes the first suit's place.
        panelui::setValue(d, tablepanels::hudBackPictures[1], gamePicture(type));
        panelui::setVisible(d, tablepanels::hudBackPictures[1], true);
    }
    shellseam::placeStatusIcons();
}

namespace {

// The picture by a seat's plate: the turn mark of the seat to bid or declare, the game's icon by
// the declarer while the game is played (the Kontra round included); 0 none.
int32_t seatIconPicture(int32_t s) {
    const TGameState& gs = cg.gs;
    if (s < 1 || s > 3) return 0;
    if ((gs.phase == 6 || gs.phase == 7) && s == gs.akspieler) return tablepanels::hudPictures.turn;
    if ((gs.phase == 4 || gs.phase == 8) && s == st().contract.declarer && !st().game.ramsch) {
        const int32_t type = st().contract.contractType;
        return gamePicture(type) != 0 ? gamePicture(type) : tablepanels::hudPictures.turn;
    }
    return 0;
}

// The declarer's game icon stands by its plate all game, not only while the pointer is over it.
bool keepsMarker(int32_t seat) {
    return gameMode != 0 && seatIconPicture(seat) != 0;
}

}  // namespace

void updateSeatIcons() {
    const int32_t d = tablepanels::di_ipanel;
    for (int32_t s = 1; s <= 6; ++s) {
        const int32_t picture = seatIconPicture(s);
        panelui::setValue(d, tablepanels::hudSeatIcons[s], picture);
        panelui::setVisible(d, tablepanels::hudSeatIcons[s], picture != 0);
    }
}

void npcReaction(int32_t kind, int32_t seat, int32_t value) {
    if (seat < 1 || seat > 3) return;
    if (netseam::isNetworkGame() && cg.seats[seat].kind != kSeatComputer) return;
    if (kind == 1 || kind == 2) {
        if (value < 20 || skat_1::isNullOrRamsch()) return;
        const int32_t level = value >= 30 ? 3 : value >= 24 ? 2 : 1;
        const int32_t f = 20 + 20 * level;
        const int32_t importance = numeric::round32(f * 0.6 + 34);
        const int32_t situation = kind == 1 ? level : -level;
        sound::player().npcReaction(seat, 0, situation, 0, importance);
        return;
    }
    if (kind == 3) {
        if (cg.gs.akspieler == 1) return;
        static const int32_t kImportance[5] = {0, 70, 85, 92, 96};
        const int32_t level = std::clamp(value, 1, 4);
        sound::player().npcReaction(seat, 2, level, 0, kImportance[level]);
    }
}

int32_t decisionFact(int32_t fact, int32_t) {
    const TSkatGame& g = st().game;
    switch (fact) {
    case decisionfacts::kSkatNextBid:
        return g.bidIndex >= 1 && g.bidIndex <= g.bidCount ? g.bidValues[g.bidIndex] : 0;
    case decisionfacts::kSkatCurrentBid:
        return g.currentBid;
    case decisionfacts::kSkatDrawBlocked:
        return netseam::isNetworkGame() && netseam::gameUnitCounter() > 5 ? 1 : 0;
    default:
        return 0;
    }
}

// --- The lines over the name plates --------------------------------------------------------------------

namespace {

// A seat that has passed in the bidding running now: neither speaking nor listening, and not the
// dealer who waits for his turn before anybody passed.
bool passedInBidding(int32_t seat) {
    const TSkatGame& g = st().game;
    if (cg.gs.phase != 6) return false;
    if (seat == g.speaker || seat == g.listener) return false;
    return !(cg.gs.stepCounter == 0 && seat == g.biddingDealer);
}

}  // namespace

std::string plateCaption(int32_t seat) {
    if (!isSkat() || seat < 1 || seat > 3) return {};
    const TSkatState& s = st();
    const TSkatGame& g = s.game;
    const int32_t phase = cg.gs.phase;
    // The bidding: what each seat said last stays by its plate until the game is declared.
    const bool declaring = phase == 7 && !g.ramsch && cg.gs.stepCounter != 11 && s.contract.contractType != skat_1::kPassedIn &&
                           s.contract.contractType != 0;
    if (phase == 6 || declaring) {
        const bool passed = passedInBidding(seat) || (phase == 7 && seat != s.contract.declarer);
        if (passed) return frag("f_skat_passe");
        return g.highestBid[seat] >= 18 ? std::to_string(g.highestBid[seat]) : std::string();
    }
    if (phase == 7 && s.contract.contractType == skat_1::kPassedIn) return frag("f_skat_passe");
    // The play: the declarer's plate carries the game, its announcements and the doublings.
    if ((phase == 4 || phase == 5 || phase == 8) && !g.ramsch && seat == s.contract.declarer) {
        std::string text = gameNameText();
        if (text.empty()) return {};
        if (g.kontraLevel >= 1 && g.kontraLevel <= 4) text += ", " + skat_1::kontraNames[g.kontraLevel];
        return text;
    }
    return {};
}

// --- Answer preview ---------------------------------------------------------------------------------

void previewAnswer(int32_t slot, int32_t value) {
    if (cg.gs.bl.pendingDecision != kDecisionGame) return;
    // The first button ("Kein Spiel") shows the Grand order.
    const int32_t type = slot == 1 ? kGrand : value;
    rebuildHandList(1);
    skat_1::handSortForDisplay(spieler[1].hand, type);
    writeHandList(1);
}

// --- Registration ---------------------------------------------------------------------------------------

void registerRoles() {
    skat_1::fillCardPoints();
    gameentry::Roles r = gameentry::registered(gameid::kSkat);
    r.skatContract = [] { return cg.gs.skat.contract.contractType; };
    r.makeDeck = makeDeck;
    r.startGame = startGame;
    r.restoreTable = restoreTable;
    r.step = step;
    r.highscoreText = highscoreText;
    r.resultText = resultText;
    r.isMatchOver = isMatchOver;
    r.matchProgressText = matchProgressText;
    r.optionsDialog = gameoptions::changed<gameid::kSkat>;
    r.aiStep = skatki::aiStep;
    r.decisionFact = decisionFact;
    r.previewAnswer = previewAnswer;
    r.isHandOpen = isHandOpenHook;
    r.isCardPlayable = isCardPlayable;
    r.canMoveCard = canMoveCard;
    r.isPlayPhase = isPlayPhase;
    r.plateCaption = plateCaption;
    r.keepsSeatMarker = keepsMarker;
    gameentry::registerGame(gameid::kSkat, r);
    resultsheet::Facts facts = resultsheet::facts();
    facts.skatApplause = skatApplause;
    facts.skatMoneyRate = skatMoneyRate;
    resultsheet::setFacts(facts);
    registerSaveArea();
}

}  // namespace skat

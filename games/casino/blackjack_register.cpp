// Game 9's entry in the game table ("17 und 4" runs as 9), and Blackjack's entries in the records
// several games share: the result sheet's facts, the table drawing's services and the speech
// host's text field. Each entry answers for Blackjack only while it runs and hands every other
// question to what was registered before.
#include <string>

#include "controller/central.h"
#include "controller/results/resultsheet.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/table/gameentry.h"
#include "games/casino/blackjack.h"
#include "games/casino/blackjack_save.h"
#include "games/casino/blackjackki.h"
#include "games/casino/poker.h"
#include "games/casino/poker_save.h"
#include "games/casino/pokerchips.h"
#include "games/casino/pokerchips_table.h"
#include "games/gameoptions.h"

namespace blackjack {

namespace {

bool runs() { return gameid::running() == gameid::kBlackjack; }

resultsheet::Facts earlier;
drawseam::Services earlierDraw;
speech::Host earlierSpeech;
resultsheet::TBetSeatResult sheetSeats[7];

resultsheet::TBetSeatResult* sheetSeat(int32_t s) {
    if (!runs()) return earlier.betSeat ? earlier.betSeat(s) : nullptr;
    if (s < 0 || s > 6) return nullptr;
    resultsheet::TBetSeatResult& r = sheetSeats[s];
    r.place = s >= 1 ? cg.gs.poker.seats[s].place : 0;
    r.eliminatedAt = 0;
    const int32_t column = cg.gs.gamesPlayed;
    r.lastPoints = column >= 1 && column <= 200 && s >= 1 ? cg.gs.scoreTable[s][column] : 0;
    return &r;
}

int32_t sheetChipSum(int32_t s) {
    if (!runs()) return earlier.chipSum ? earlier.chipSum(s) : 0;
    return seatMoney(s);
}

std::string sheetMoney(int32_t amount) {
    if (!runs()) return earlier.moneyText ? earlier.moneyText(amount) : std::to_string(amount);
    return pokerchips::moneyText(amount, false);
}

void sheetMarkEliminated() {
    if (!runs()) {
        if (earlier.markEliminatedSeats) earlier.markEliminatedSeats();
        return;
    }
    markEliminatedSeats(true);
}

int32_t sheetHumanPlace() {
    if (!runs()) return earlier.humanPlace ? earlier.humanPlace() : cg.gs.poker.seats[1].place;
    return humanPlace();
}

int32_t sheetLevel() {
    if (!runs()) return earlier.lowestOpponentLevel ? earlier.lowestOpponentLevel() : 0;
    return lowestOpponentLevel();
}

bool sheetSeatInGame(int32_t s) {
    if (!runs()) return earlier.isSeatInGame ? earlier.isSeatInGame(s) : true;
    return isSeatInGame(s);
}

int32_t sheetMinimum() {
    if (!runs()) return earlier.minimumStake ? earlier.minimumStake() : 0;
    return cg.gs.blackjack.minBet;
}

int32_t sheetRounds() {
    if (!runs()) return earlier.roundsLimit ? earlier.roundsLimit() : 0;
    return cg.gs.blackjack.rounds;
}

bool sheetBankBroken() {
    if (!runs()) return earlier.isBankBroken ? earlier.isBankBroken() : false;
    return isBankBroken();
}

bool drawHasBlackjack(int32_t s) {
    if (!runs()) return earlierDraw.hasBlackjack ? earlierDraw.hasBlackjack(s) : false;
    return hasBlackjack(s);
}

int32_t drawHandValue(int32_t s, int32_t aceMode) {
    if (!runs()) return earlierDraw.handValue ? earlierDraw.handValue(s, aceMode) : 0;
    return handValue(s, aceMode);
}

float drawSeatAngle(int32_t s) {
    if (!runs()) return earlierDraw.seatAngle ? earlierDraw.seatAngle(s) : 0;
    return seatAngle(s);
}

int32_t drawChipSeatState(int32_t s) {
    if (!runs()) return earlierDraw.chipSeatState ? earlierDraw.chipSeatState(s) : 0;
    return s >= 1 && s <= 6 ? cg.gs.poker.seats[s].inHand : 0;
}

// The seat's line stays on its chip label while its bubble shows.
void seatText(int32_t s, const std::string& text) {
    if (s >= 1 && s <= 6) pokerchips::setSeatSpeech(s, text);
}

// The per-frame marker update keeps the mark of the seat whose turn it is.
bool keepsMarker(int32_t s) {
    if (!runs()) return earlierSpeech.keepsSeatMarker ? earlierSpeech.keepsSeatMarker(s) : false;
    return gameMode != 0 && isSeatMarked(s);
}

void aiStep() { blackjackki::aiStep(seatMoney(cg.gs.akspieler)); }

void onCardMoved(int32_t source, bool faceUp, const TCardCode& card, int32_t toIndex) {
    blackjackki::onCardMoved(source, faceUp, card, toIndex);
}

void tableHook() { drawTableHook(); }

std::string plateCaption(int32_t s) { return plateLine(s); }

// The shell hands every dialog event to the running Blackjack table; it has nothing to do there.
bool guiEvent(int32_t, int32_t) { return true; }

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
    r.optionsDialog = gameoptions::changed<gameid::kBlackjack>;
    r.aiStep = aiStep;
    r.decisionFact = decisionFact;
    r.decisionText = decisionText;
    r.decisionAction = decisionAction;
    r.drawPileHook = drawPileHook;
    r.drawTableHook = tableHook;
    r.isCardFaceUp = isCardFaceUp;
    r.onCardMoved = onCardMoved;
    r.seatOffsetFromDealer = seatOffsetFromDealer;
    r.relayoutChipSeats = relayoutChipSeats;
    r.onGuiEvent = guiEvent;
    r.plateCaption = plateCaption;
    gameentry::registerGame(gameid::kBlackjack, r);

    // Registered again, with Poker's facts laid over these since: the sheet's facts lead to
    // Blackjack's answers already, and taking them as the earlier ones would make a loop.
    resultsheet::Facts f = resultsheet::facts();
    const bool chained = f.betSeat == sheetSeat || f.isSeatInGame == sheetSeatInGame || f.isBankBroken == sheetBankBroken;
    if (!chained) {
        earlier = f;
        f.betSeat = sheetSeat;
        f.chipSum = sheetChipSum;
        f.moneyText = sheetMoney;
        f.markEliminatedSeats = sheetMarkEliminated;
        f.humanPlace = sheetHumanPlace;
        f.lowestOpponentLevel = sheetLevel;
        f.isSeatInGame = sheetSeatInGame;
        f.minimumStake = sheetMinimum;
        f.roundsLimit = sheetRounds;
        f.isBankBroken = sheetBankBroken;
        resultsheet::setFacts(f);
    }

    drawseam::Services d = drawseam::get();
    if (d.seatAngle != drawSeatAngle) earlierDraw = d;
    d.hasBlackjack = drawHasBlackjack;
    d.handValue = drawHandValue;
    d.seatAngle = drawSeatAngle;
    d.chipSeatState = drawChipSeatState;
    drawseam::set(d);

    speech::Host h = speech::currentHost();
    if (h.keepsSeatMarker != keepsMarker) earlierSpeech = h;
    h.blackjackText = seatText;
    h.keepsSeatMarker = keepsMarker;
    speech::setHost(h);

    // The seats Blackjack plays on are Poker's records: the chip table reads them, and a save
    // carries them in Poker's area.
    poker::registerChipFacts();
    poker::registerSaveArea();
    registerSaveArea();
}

}  // namespace blackjack

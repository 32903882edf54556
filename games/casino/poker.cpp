// Texas Hold'em: the card order, the options, texts and highscores, the decision bar's answers and
// the registration of game 8.
#include "games/casino/poker.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/results/gameresult.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "core/base/gameid.h"
#include "core/cards/gtool.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/resultsummary.h"
#include "games/casino/poker_save.h"
#include "games/casino/pokerchips.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "games/casino/pokerchips_words.h"
#include "games/casino/pokerkey.h"
#include "games/casino/pokerki.h"
#include "games/gameoptions.h"

namespace poker {

bool presetButtons = false;

namespace {

bool (*selfPlaySwitch)() = nullptr;
TMatchTally tally;

// Option list entries (1-based) and their values.
constexpr int32_t kStacks[4] = {100, 200, 400, 800};
constexpr int32_t kBigBlinds[3] = {2, 4, 10};
constexpr int32_t kIntervals[7] = {100000, 7, 10, 15, 20, 25, 30};

template <int N>
int32_t valueOf(const int32_t (&table)[N], int32_t entry, int32_t fallback) {
    return entry >= 1 && entry <= N ? table[entry - 1] : fallback;
}

template <int N>
int32_t entryOf(const int32_t (&table)[N], int32_t value, int32_t fallback) {
    for (int32_t i = 0; i < N; ++i)
        if (table[i] == value) return i + 1;
    return fallback;
}

// The result sheet's facts registered before Poker's (Blackjack's): they answer while Poker does
// not run.
resultsheet::Facts earlier;

bool pokerRuns() {
    return gameid::running() == gameid::kPoker;
}

// What the result sheet reads and writes of a seat: the place and the hand of its elimination
// are the seat record's, the money is the sheet's own, the last points the score table's.
resultsheet::TBetSeatResult sheetSeats[7];

resultsheet::TBetSeatResult* sheetSeat(int32_t s) {
    if (!pokerRuns()) return earlier.betSeat ? earlier.betSeat(s) : nullptr;
    if (s < 0 || s > 6) return nullptr;
    resultsheet::TBetSeatResult& r = sheetSeats[s];
    r.place = seat(s).place;
    r.eliminatedAt = seat(s).eliminatedAtHand;
    const int32_t column = cg.gs.gamesPlayed;
    r.lastPoints = column >= 1 && column <= 200 && s >= 1 ? cg.gs.scoreTable[s][column] : 0;
    return &r;
}

int32_t sheetHumanPlace() {
    if (!pokerRuns()) return earlier.humanPlace ? earlier.humanPlace() : seat(1).place;
    // The sheet stores the place it asks for as seat 1's place: it is the seat record's.
    seat(1).place = humanPlace();
    return seat(1).place;
}

void sheetMarkEliminated() {
    if (!pokerRuns()) {
        if (earlier.markEliminatedSeats) earlier.markEliminatedSeats();
        return;
    }
    markEliminatedSeats(true);
}

std::string sheetMoney(int32_t amount) {
    return pokerchips::moneyText(amount, false);
}

int32_t sheetLevel() {
    if (!pokerRuns()) return earlier.lowestOpponentLevel ? earlier.lowestOpponentLevel() : 0;
    return lowestOpponentLevel();
}

int32_t sheetBigBlind() {
    if (!pokerRuns()) return earlier.minimumStake ? earlier.minimumStake() : 0;
    return state().bigBlind;
}

int32_t sheetInterval() {
    if (!pokerRuns()) return earlier.handsPerBlindLevel ? earlier.handsPerBlindLevel() : 0;
    return state().blindInterval;
}

int32_t sheetRounds() {
    if (!pokerRuns()) return earlier.roundsLimit ? earlier.roundsLimit() : 0;
    return 100000;  // a poker match has no hand limit
}

TMatchTally* sheetTally() {
    if (!pokerRuns()) return earlier.matchTally ? earlier.matchTally() : nullptr;
    return &tally;
}

}  // namespace

TMatchTally& matchTally() {
    return tally;
}

bool isSelfPlay() {
    return selfPlaySwitch && selfPlaySwitch();
}

// --- Cards ---------------------------------------------------------------------------------------

void setCardOrder() {
    // Rank codes 1..14: 7, 8, 9, Jack, Queen, King, 10, Ace, 2, 3, 4, 5, 6, Joker.
    static const int32_t kOrder[15] = {0, 14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13, 22};
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 14; ++rank)
            cardPriority[suit][rank] = kOrder[rank];
}

int32_t compareHandValues(const pokerchips::TPokerHandValue& a, const pokerchips::TPokerHandValue& b) {
    if (a.categoryNumber != b.categoryNumber) return a.categoryNumber > b.categoryNumber ? 1 : 2;
    const int32_t c = a.categoryNumber;
    const bool sequence = c == pokerchips::kStraight || c == pokerchips::kStraightFlush || c == pokerchips::kRoyalFlush;
    for (int32_t j = sequence ? 2 : 1; j <= 6; ++j)
        if (a.d[j] != b.d[j]) return a.d[j] > b.d[j] ? 1 : 2;
    return 0;
}

int32_t compareHands(const THand64& a, const THand64& b) {
    uint32_t ka = 0, kb = 0;
    if (pokerkey::tryRank(a, ka) && pokerkey::tryRank(b, kb)) return ka > kb ? 1 : (ka < kb ? 2 : 0);
    pokerchips::TPokerHandValue va, vb;
    pokerchips::evaluateHand(a, false, va);
    pokerchips::evaluateHand(b, false, vb);
    return compareHandValues(va, vb);
}

// --- Options -------------------------------------------------------------------------------------

void readOptionsFrom(const DialogValues& v) {
    TPokerState& p = state();
    const int32_t n = std::clamp(v.players, 2, 6);
    cg.playerCount = n;
    ::playerCount = n;
    p.currencyMode = std::clamp(v.currency, 1, 3);
    p.startingStack = valueOf(kStacks, v.startingStack, 200);
    p.bigBlindSetting = valueOf(kBigBlinds, v.blinds, 2);
    p.blindInterval = valueOf(kIntervals, v.interval, 10);
    p.handNameMode = v.abbreviations ? 2 : 3;
    p.speed = std::clamp(v.speed, 1, 3);
    p.germanText = v.englishTerms ? 0 : 1;
    p.dealerChoice = 1;
    p.bigBlind = p.bigBlindSetting;
    p.smallBet = p.bigBlindSetting;
    p.minRaise = p.bigBlindSetting;
    p.bigBet = p.splitLimit ? 2 * p.bigBlindSetting : p.bigBlindSetting;
}

DialogValues showOptions() {
    const TPokerState& p = state();
    DialogValues v;
    v.players = std::clamp(cg.playerCount, 2, 6);
    v.currency = std::clamp(p.currencyMode, 1, 3);
    v.startingStack = entryOf(kStacks, p.startingStack, 2);
    v.blinds = entryOf(kBigBlinds, p.bigBlindSetting, 3);
    v.interval = entryOf(kIntervals, p.blindInterval, 7);
    v.speed = std::clamp(p.speed, 1, 3);
    v.englishTerms = p.germanText == 0;
    v.abbreviations = p.handNameMode == 2;
    return v;
}

void defaultOptions() {
    // No limit (the game choice sets the limit), six seats, chips in euro, blinds 2 rising every
    // ten hands, a stack of 200.
    DialogValues v;
    v.players = 6;
    v.currency = 2;
    v.startingStack = 2;
    v.blinds = 1;
    v.interval = 3;
    v.speed = 1;
    readOptionsFrom(v);
}

void readOptions() {
    gameoptions::read(gameid::kPoker, defaultOptions);
}

bool isGermanText() {
    return state().germanText != 0;
}

bool isFastForward() {
    return gameid::running() == gameid::kPoker && seat(1).inHand != 1;
}

float fastForwardFactor() {
    const int32_t speed = state().speed;
    return speed == 3 ? 2.8f : speed == 2 ? 1.7f : 1.0f;
}

// --- Highscores and progress --------------------------------------------------------------------

std::string highscoreEntryText(int32_t code) {
    if (code <= 0) return "-";
    const int32_t x = code / 10000;
    const int32_t place = 7 - x;
    const int32_t level = (code % 10000) / 1000;
    const int32_t hands = x == 6 ? 500 - code % 500 : code % 500;
    const std::string word = level == 3 ? "Profi" : level == 2 ? "Normal" : level == 1 ? "Anfänger" : "";
    return std::to_string(place) + ". Platz nach " + std::to_string(hands) +
           (hands == 1 ? " Spiel (" : " Spielen (") + word + ")";
}

std::string highscoreText() {
    if (cg.playerCount < 6) return std::string();
    const TPokerState& p = state();
    const int32_t table = p.potLimit ? 2 : p.splitLimit ? 3 : 1;
    const int32_t place = highscores::enterScore(cg, gameid::kPoker, table, cg.gs.seatWinPoints[1]);
    return place > 0 ? highscores::enteredText(place) : std::string();
}

std::string matchProgressText(const TGameResult*) {
    int32_t highest = 0;
    for (int32_t s = 1; s <= seatCount(); ++s)
        highest = s == 1 ? cg.gs.seatTotals[s] : std::max(highest, cg.gs.seatTotals[s]);
    // A poker match has neither a hand limit nor a points limit to name after " von ".
    return std::to_string(cg.gs.gamesPlayed) + " von " + " Runden gespielt, " + std::to_string(highest) + " von " +
           " max. Punkten erreicht";
}

// --- The decision bar ----------------------------------------------------------------------------

int32_t decisionFact(int32_t fact, int32_t arg) {
    const TPokerState& p = state();
    const TBetSeat& b = seat(cg.gs.akspieler);
    switch (fact) {
        case decisionfacts::kPokerToCall: return p.currentBet - b.stake;
        case decisionfacts::kPokerRaiseStep:
        case decisionfacts::kPokerRaise: return p.proposedRaise;
        case decisionfacts::kPokerActionAllowed:
            // The bar's buttons after "fold": call or check, raise, all in.
            return arg == 1 ? b.mayCall : arg == 2 ? b.mayRaise : arg == 3 ? b.mayAllIn : 0;
        case decisionfacts::kPokerSeatState:
            // 7 out of the match; else 1 in the hand, 2 folded (a folded seat is still at the table).
            if (arg < 1 || arg > 6) return 0;
            return seat(arg).inHand == 0 ? 7 : int32_t{seat(arg).inHand};
        case decisionfacts::kPokerMinRaise: return p.minRaise;
        case decisionfacts::kPokerMaxRaise: return p.raiseLimit;
        case decisionfacts::kPokerBigBlind: return p.bigBlind;
        case decisionfacts::kPokerSeatMoney: return seatChips(arg);
        default: return 0;
    }
}

std::string decisionText(int32_t text, int32_t arg) {
    switch (text) {
        case decisionfacts::kPokerBetActionText: return pokerchips::betActionText(arg);
        case decisionfacts::kPokerMoneyText: return pokerchips::moneyText(arg, false);
        case decisionfacts::kPokerPotText: return potText();
        default: return std::string();
    }
}

void decisionAction(int32_t action, int32_t arg) {
    if (action == decisionfacts::kPokerSetRaise) state().proposedRaise = arg;
    if (action == decisionfacts::kBetPanelLayout && arg == 2) updateBetButtons();
}

// --- Registration -------------------------------------------------------------------------------

void registerChipFacts() {
    pokerchips::Facts f;
    f.inHand = [](int32_t s) -> int32_t { return seat(s).inHand; };
    f.action = [](int32_t s) -> int32_t { return seat(s).action; };
    f.winner = [](int32_t s) { return seat(s).winner != 0; };
    f.won = [](int32_t s) { return seat(s).won; };
    f.speech = [](int32_t s) { return seat(s).speech.str(); };
    f.speechAge = [](int32_t s) { return seat(s).speechAge; };
    f.setSpeech = [](int32_t s, const std::string& text, float age) {
        const bool ends = text.empty() && !seat(s).speech.empty();
        seat(s).speech.set(text);
        seat(s).speechAge = age;
        // A folded seat says so only while its line is fresh: when the line ends between two steps
        // (chips still flying) the label goes with it, not at the next step.
        if (ends && pokerRuns()) refreshHud();
    };
    f.selfPlay = isSelfPlay;
    f.startingStack = [] { return state().startingStack; };
    pokerchips::setFacts(f);
    setChipCounter(pokerchips::chipSum);
}

// A window of another shape shows another part of the cloth: the chips at rest go to the places
// laid out for it (the bank and the pot use the bands a wide window adds), and a chip in flight
// lands on its new place.
namespace {
void relayoutChipSeats() {
    pokerchips::relayoutAllStacks();
}
}  // namespace

void registerRoles() {
    // The computer player registers its move on its own; registering the rules again keeps it.
    const gameentry::Roles& before = gameentry::registered(gameid::kPoker);
    gameentry::Roles r;
    r.aiStep = before.aiStep;
    r.observeMove = before.observeMove;
    r.startGame = startGame;
    r.step = step;
    r.restoreTable = restoreTable;
    r.highscoreText = highscoreText;
    r.resultText = resultText;
    r.isMatchOver = isMatchOver;
    r.matchProgressText = matchProgressText;
    r.optionsDialog = gameoptions::changed<gameid::kPoker>;
    r.decisionFact = decisionFact;
    r.decisionText = decisionText;
    r.decisionAction = decisionAction;
    r.isHandOpen = isHandOpen;
    r.isFastForward = isFastForward;
    r.fastForwardFactor = fastForwardFactor;
    r.relayoutChipSeats = relayoutChipSeats;
    gameentry::registerGame(gameid::kPoker, r);

    // Registered again (a second form, Blackjack's facts laid over these since): the sheet's
    // facts lead to Poker's answers already. Taking them as the earlier ones would send Poker's
    // answer for another game back to Poker, without end.
    resultsheet::Facts f = resultsheet::facts();
    const bool chained = f.betSeat == sheetSeat || f.handsPerBlindLevel == sheetInterval || f.matchTally == sheetTally;
    if (!chained) {
        earlier = f;
        f.betSeat = sheetSeat;
        f.moneyText = sheetMoney;
        f.markEliminatedSeats = sheetMarkEliminated;
        f.humanPlace = sheetHumanPlace;
        f.lowestOpponentLevel = sheetLevel;
        f.minimumStake = sheetBigBlind;
        f.roundsLimit = sheetRounds;
        f.handsPerBlindLevel = sheetInterval;
        f.matchTally = sheetTally;
        f.chipSum = pokerchips::chipSum;
        resultsheet::setFacts(f);
    }

    registerChipFacts();
    registerSaveArea();
    // Last, so the computer player wraps the rules' decision action and observer set above.
    pokerki::registerRoles();
}

void setSelfPlaySwitch(bool (*selfPlay)()) {
    selfPlaySwitch = selfPlay;
}

}  // namespace poker

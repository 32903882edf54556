#include "core/table/gameentry.h"

#include "core/base/gameid.h"
#include "core/table/envparam.h"

namespace gameentry {

namespace {

// --- The defaults: the program's behaviour for a game without the role ------------------------

void noStart(bool) {}
void noRestore(bool) {}
void noStep(TGameState&, int32_t) {}
std::string noText() {
    return std::string();
}
std::string noResultText(const TGameResult&) {
    return std::string();
}
bool matchGoesOn(const TGameResult*) {
    return false;
}
std::string noProgressText(const TGameResult*) {
    return std::string();
}
void noOptions(int32_t, int32_t) {}
void noDeck() {}
void noMove() {}
void noPartner(int32_t) {}
void noObserver(int32_t, int32_t, int32_t) {}
ICardAI* noCardAI() {
    return nullptr;
}
int32_t noFact(int32_t, int32_t) {
    return 0;
}
std::string noDecisionText(int32_t, int32_t) {
    return std::string();
}
void noDecisionAction(int32_t, int32_t) {}
void noPreview(int32_t, int32_t) {}
bool noCardChance(int32_t, int32_t, bool, double&) {
    return false;
}
bool handClosed(int32_t) {
    return false;
}
bool anyCardPlayable(const TCardCode&) {
    return true;
}
bool anyCardFollows(const TCardCode&, const TCardCode&, bool) {
    return true;
}
bool alwaysPlayPhase() {
    return true;
}
void keepSeatPose(TSpieler&, int32_t) {}
void keepTablePoses() {}
void noArrangement() {}
bool fadeSetting(int32_t) {
    return envParam.fadeMode > 1;
}
int32_t noCardFunction(const TCardCode&) {
    return 0;
}
float noLastTrickPanel() {
    return 0.0f;
}
int32_t suitOfCard(const TCardCode& card) {
    return card.suit;
}
bool faceUp(int32_t, int32_t) {
    return true;
}
void noCounting(int32_t, bool, const TCardCode&, int32_t) {}
bool noFastForward() {
    return false;
}
float normalSpeed() {
    return 1.0f;
}
bool seatsMove() {
    return false;
}
int32_t atDealer(int32_t) {
    return 0;
}
bool noPassAcross() {
    return false;
}
int32_t noTrickStep() {
    return 0;
}
int32_t noSeat() {
    return 0;
}
bool noMeld(const THand&) {
    return false;
}
bool notWild(const TCardCode&) {
    return false;
}
bool noTrumpList(const TCardCode&) {
    return false;
}
void noRelayout() {}

bool noGuiHook(int32_t, int32_t) { return true; }

bool handAtSeat(int32_t, int32_t&, int32_t&) {
    return false;
}

bool markerFollowsPointer(int32_t) {
    return false;
}

std::string noCaption(int32_t) {
    return {};
}

int32_t noContract() {
    return 0;
}

constexpr Roles makeDefaults() {
    Roles r;
    r.startGame = noStart;
    r.restoreTable = noRestore;
    r.step = noStep;
    r.highscoreText = noText;
    r.resultText = noResultText;
    r.isMatchOver = matchGoesOn;
    r.matchProgressText = noProgressText;
    r.optionsDialog = noOptions;
    r.makeDeck = noDeck;
    r.aiStep = noMove;
    r.observeMove = noObserver;
    r.createCardAI = noCardAI;
    r.decisionFact = noFact;
    r.decisionText = noDecisionText;
    r.decisionAction = noDecisionAction;
    r.previewAnswer = noPreview;
    r.cardChance = noCardChance;
    r.isHandOpen = handClosed;
    r.isCardPlayable = anyCardPlayable;
    r.canMoveCard = anyCardFollows;
    r.isPlayPhase = alwaysPlayPhase;
    r.drawPileHook = keepSeatPose;
    r.drawTableHook = keepTablePoses;
    r.arrangeHand = noArrangement;
    r.isFadeActive = fadeSetting;
    r.lastTrickPanelFade = noLastTrickPanel;
    r.discardSuit = suitOfCard;
    r.cardFunction = noCardFunction;
    r.isCardFaceUp = faceUp;
    r.onCardMoved = noCounting;
    r.isFastForward = noFastForward;
    r.fastForwardFactor = normalSpeed;
    r.holdsSeats = seatsMove;
    r.seatOffsetFromDealer = atDealer;
    r.isPassAcross = noPassAcross;
    r.trickLayoutStep = noTrickStep;
    r.previousSeatWithCards = noSeat;
    r.drawsFromHands = [] { return false; };
    r.mayDrawFromHand = [](int32_t) { return false; };
    r.forcedMove = noMove;
    r.isMeld = noMeld;
    r.isWildCard = notWild;
    r.raiseMarriagePartner = noPartner;
    r.isTrump = noTrumpList;
    r.skatContract = noContract;
    r.relayoutChipSeats = noRelayout;
    r.onGuiEvent = noGuiHook;
    r.handOnGrid = handAtSeat;
    r.plateCaption = noCaption;
    r.keepsSeatMarker = markerFollowsPointer;
    return r;
}

constexpr Roles defaults = makeDefaults();
constexpr Roles none;

// Each role the game left out takes its default.
template <class F>
void fillRole(Roles& r, F Roles::*role) {
    if (!(r.*role)) r.*role = defaults.*role;
}

Roles withDefaults(const Roles& given) {
    Roles r = given;
    fillRole(r, &Roles::startGame);
    fillRole(r, &Roles::restoreTable);
    fillRole(r, &Roles::step);
    fillRole(r, &Roles::highscoreText);
    fillRole(r, &Roles::resultText);
    fillRole(r, &Roles::isMatchOver);
    fillRole(r, &Roles::matchProgressText);
    fillRole(r, &Roles::optionsDialog);
    fillRole(r, &Roles::makeDeck);
    fillRole(r, &Roles::aiStep);
    fillRole(r, &Roles::observeMove);
    fillRole(r, &Roles::createCardAI);
    fillRole(r, &Roles::decisionFact);
    fillRole(r, &Roles::decisionText);
    fillRole(r, &Roles::decisionAction);
    fillRole(r, &Roles::previewAnswer);
    fillRole(r, &Roles::cardChance);
    fillRole(r, &Roles::isHandOpen);
    fillRole(r, &Roles::isCardPlayable);
    fillRole(r, &Roles::canMoveCard);
    fillRole(r, &Roles::isPlayPhase);
    fillRole(r, &Roles::drawPileHook);
    fillRole(r, &Roles::drawTableHook);
    fillRole(r, &Roles::arrangeHand);
    fillRole(r, &Roles::isFadeActive);
    fillRole(r, &Roles::lastTrickPanelFade);
    fillRole(r, &Roles::discardSuit);
    fillRole(r, &Roles::cardFunction);
    fillRole(r, &Roles::isCardFaceUp);
    fillRole(r, &Roles::onCardMoved);
    fillRole(r, &Roles::isFastForward);
    fillRole(r, &Roles::fastForwardFactor);
    fillRole(r, &Roles::holdsSeats);
    fillRole(r, &Roles::seatOffsetFromDealer);
    fillRole(r, &Roles::isPassAcross);
    fillRole(r, &Roles::trickLayoutStep);
    fillRole(r, &Roles::previousSeatWithCards);
    fillRole(r, &Roles::drawsFromHands);
    fillRole(r, &Roles::mayDrawFromHand);
    fillRole(r, &Roles::forcedMove);
    fillRole(r, &Roles::isMeld);
    fillRole(r, &Roles::isWildCard);
    fillRole(r, &Roles::raiseMarriagePartner);
    fillRole(r, &Roles::isTrump);
    fillRole(r, &Roles::skatContract);
    fillRole(r, &Roles::relayoutChipSeats);
    fillRole(r, &Roles::onGuiEvent);
    fillRole(r, &Roles::handOnGrid);
    fillRole(r, &Roles::plateCaption);
    fillRole(r, &Roles::keepsSeatMarker);
    return r;
}

struct Entry {
    bool present = false;
    Roles given;   // as registered
    Roles filled;  // with the defaults
};

Entry table[gameid::kGameCount];

bool hasEntry(int32_t id) {
    return id >= 0 && id < gameid::kGameCount && id != gameid::kSechsundsechzig &&
           id != gameid::kSiebzehnUndVier && id != gameid::kGinRummy;
}

}  // namespace

bool registerGame(int32_t id, const Roles& roles) {
    if (!hasEntry(id)) return false;
    table[id].present = true;
    table[id].given = roles;
    table[id].filled = withDefaults(roles);
    return true;
}

void unregisterGame(int32_t id) {
    if (hasEntry(id)) table[id] = Entry();
}

void unregisterAll() {
    for (Entry& e : table)
        e = Entry();
}

bool isPlayable(int32_t id) {
    // Sechsundsechzig is played by Schnapsen's entry, Gin Rummy by Rommé's.
    if (id == gameid::kSechsundsechzig) return isRegistered(gameid::kSchnapsen);
    if (id == gameid::kGinRummy) return isRegistered(gameid::kRomme);
    if (id == gameid::kSiebzehnUndVier) return isRegistered(gameid::kBlackjack);
    return isRegistered(id);
}

bool isRegistered(int32_t id) {
    return hasEntry(id) && table[id].present;
}

const Roles& of(int32_t id) {
    return isRegistered(id) ? table[id].filled : defaults;
}

const Roles& running() {
    return of(gameid::running());
}

const Roles& registered(int32_t id) {
    return isRegistered(id) ? table[id].given : none;
}

}  // namespace gameentry

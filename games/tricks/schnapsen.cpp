// Schnapsen and Sechsundsechzig: the rules (card values, trick winner, the follow rule, the
// marriages), the deal, the turns with their exchange and closing, drawing, the end of a game with
// its points, counters and Bummerl, the match end, the highscore and the score grid.
#include "games/tricks/schnapsen.h"

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "controller/panels/iconlayout.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/gameresult.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "controller/shellseam.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "core/table/matchstats.h"
#include "games/drawdiscard/seats.h"
#include "games/gameoptions.h"
#include "games/tricks/schnapsen_save.h"
#include "games/tricks/schnapsenki.h"

namespace schnapsen {

namespace {

// The services of the table and the result sheet other games registered before us: they answer
// for every game but this one.
std::string (*otherPointsText)(int32_t pile) = nullptr;
bool (*otherMarkedCard)(int32_t seat, int32_t index) = nullptr;
void (*otherScoreGrid)(bool flag, resultsheet::Lists& lists) = nullptr;
int32_t (*otherBummerl)(int32_t seat) = nullptr;

// How far right of its pile's place the trick's two cards lie: clear of the open trump card.
constexpr float kTrickRight = 100;
// How far the open trump card lies out from under the stock, crosswise: its index shows.
constexpr float kTrumpOut = 70;
// The places of the two trick cards, drawn when a trick's first card is played.
float trickOffsetX[3] = {0, kTrickRight - 40, kTrickRight + 40};
float trickOffsetY[3] = {0, 40, -40};
float trickTurn[3] = {};

TSchnapsenState& st() {
    return cg.gs.schnapsen;
}

bool running() {
    return gameid::running() == gameid::kSchnapsen;
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}

bool validSeat(int32_t seat) {
    return seat == 1 || seat == 2;
}

int32_t other(int32_t seat) {
    return seat == 1 ? 2 : 1;
}

TCardCode cardAt(int32_t pile, int32_t index) {
    if (index < 1 || index > held(pile)) return TCardCode();
    return spieler[pile].k[index].code();
}

// A seat's hand as codes (at most 7 cards are ever held).
int32_t handOf(int32_t seat, TCardCode* out) {
    const int32_t n = std::min(held(seat), 12);
    for (int32_t i = 1; i <= n; ++i)
        out[i - 1] = spieler[seat].k[i].code();
    return n;
}

std::string fittedName(int32_t seat) {
    std::string text;
    resultsheet::seatNameFitted(seat, false, std::string(), false, 0, text);
    return text;
}

// The marriage partner of a King or Queen in hand (cards 1..n): its 1-based position, 0 none.
int32_t partnerOf(TCardCode card, const TCardCode* hand, int32_t n) {
    int32_t want = 0;
    if (card.rank == kRankQueen) want = kRankKing;
    if (card.rank == kRankKing) want = kRankQueen;
    if (want == 0) return 0;
    for (int32_t i = 0; i < n; ++i)
        if (hand[i].rank == want && hand[i].suit == card.suit) return i + 1;
    return 0;
}

// The open decision is offered again: the move taken was not one it takes.
void reopenTurn(TGameState& gs) {
    gs.subState = kTurnStart;
}

bool isOffered(int32_t answer) {
    const TBlender& bl = cg.gs.bl;
    if (!bl.choicesShown) return false;
    for (int32_t i = 1; i <= bl.choiceCount && i <= 8; ++i)
        if (bl.choiceValues[i] == answer) return true;
    return false;
}

void clearBubble(int32_t seat) {
    TBlender& bl = cg.gs.bl;
    if (seat < 0 || seat > 10 || bl.bubbleState[seat] == 0) return;
    bl.bubbleState[seat] = 0;
    const TBubbleSlot& b = bl.bubbles[seat];
    if (b.dialog >= 1 && b.element >= 1) panelui::setVisible(b.dialog, b.element, false);
}

// Where stock card i rests once play begins: raised over the open trump card that lies under the
// stock, as the stock of the open game does.
void liftedStockPose(TCardPose& p, int32_t i) {
    p.z = static_cast<float>(2 * i - 1);
}

// The stock's cards in their raised places at once (a loaded game: nothing flies then).
void liftStock() {
    for (int32_t i = 1; i <= held(pileStock); ++i) {
        liftedStockPose(spieler[pileStock].k[i].pose, i);
        liftedStockPose(spielerView[pileStock].k[i].pose, i);
    }
}

// Every stock card moves onto itself into its raised place, a card move the step waits for: the
// display copy's slot carries the place it lands on. False when the stock is empty.
bool flyStockIntoPlace() {
    const int32_t n = held(pileStock);
    int32_t last = 0;
    for (int32_t i = 1; i <= n; ++i) {
        TCard& place = spielerView[pileStock].k[i];
        place = spieler[pileStock].k[i];
        place.flight = TCardFlight();
        liftedStockPose(place.pose, i);
        if (glu::movecard(pileStock, i, -pileStock, i, 0, 2, 1, 0, 0, 0)) last = i;
    }
    if (last == 0) return false;
    ctlview::awaitArrivalFrom(pileStock, last);
    return true;
}

// The open trump card lies crosswise on its pile; a landing card takes the pose of its flight,
// so the pile's places are set again once it is there.
void placeTrumpCard() {
    // Under the stock, sticking out on its left: on the right, where the trick lies further on, its
    // end reached the name plate and portrait of the seat across the table.
    const float dx = spieler[pileStock].basePose.x - spieler[pileTrump].basePose.x - kTrumpOut;
    for (TSpieler* pile : {&spieler[pileTrump], &spielerView[pileTrump]}) {
        for (int32_t i = 1; i <= std::max(held(pileTrump), 1); ++i) {
            TCardPose& p = pile->k[i].pose;
            p.x = dx + static_cast<float>(2 * i);
            p.y = static_cast<float>(-6 + i);
            p.z = static_cast<float>(2 * i - 1);
            p.a = 0;
            p.b = 0;
            p.c = 100;
            p.crosswise = 0;
            p.taper = 0;
            p.bend = 0;
        }
    }
}

// The card across the top of a closed stock.
void turnClosingCard() {
    const int32_t n = held(pileStock);
    if (n < 1) return;
    spieler[pileStock].k[n].pose.c = 90;
    spielerView[pileStock].k[n].pose.c = 90;
}

// --- The deal ---------------------------------------------------------------------------------------

void dealCards(TGameState& gs, int32_t count) {
    gs.akspieler = seatAfter(gs.akspieler);
    glu::amove(pileStock, held(pileStock), gs.akspieler, 1, count, glu::amtMove);
}

void turnTrump() {
    const int32_t top = held(pileStock);
    if (top < 1) return;
    if (glu::movecard(pileStock, top, pileTrump, 1, 1, 2, 2, 0, 0, 0)) ctlview::awaitArrivalFrom(pileStock, top);
}

void deal(TGameState& gs) {
    const TSchnapsenState& s = st();
    if (gs.stepCounter == 77) {
        flyStockIntoPlace();
        placeTrumpCard();
        gs.stepCounter = 78;
        return;
    }
    if (gs.stepCounter == 78) {
        gs.phase = 4;
        st().trumpSuit = held(pileTrump) >= 1 ? spieler[pileTrump].k[1].suit : 0;
        gs.akspieler = seatAfter(gs.startPlayer);
        gs.subState = kTurnStart;
        gs.stepCounter = 0;
        return;
    }
    const int32_t handSize = s.variant66 ? 6 : 5;
    if (gs.dealMode == 1 && gs.stepCounter == 0) {
        // A hand in one flight each: seat 1 first, seat 2 a quarter second later.
        const int32_t stock = held(pileStock);
        glu::gethand(1, handSize, 0, 0, pileStock, stock);
        glu::gethand(2, handSize, 0, 0.25f, pileStock, stock - handSize);
        ctlview::awaitArrivalFrom(pileStock, stock - 2 * handSize + 1);
        gs.stepCounter = 5;
        return;
    }
    if (gs.dealMode == 1 && gs.stepCounter == 5) {
        turnTrump();
        gs.stepCounter = 77;
        return;
    }
    // Schnapsen: 3, 3, the trump, 2, 2; Sechsundsechzig: 3, 3, 3, 3, the trump.
    static const int32_t kSchnapsenSteps[5] = {3, 3, 0, 2, 2};
    static const int32_t kSixtySixSteps[5] = {3, 3, 3, 3, 0};
    const int32_t* steps = s.variant66 ? kSixtySixSteps : kSchnapsenSteps;
    const int32_t k = std::clamp(gs.stepCounter, 0, 4);
    if (steps[k] == 0)
        turnTrump();
    else
        dealCards(gs, steps[k]);
    gs.stepCounter = k + 1 >= 5 ? 77 : k + 1;
}

// --- Play -----------------------------------------------------------------------------------------

void turnStart(TGameState& gs) {
    TSchnapsenState& s = st();
    s.markedCards[1] = 0;
    s.markedCards[2] = 0;
    if (gs.akspieler == 1) schnapsenki::resetSearch();
    gs.bl.lastMoveKind = 0;
    cg.showBlender(kDecisionPlay);
}

// The exchange in two moves, each as a draw and a play are made: the open trump card into the
// hand, then the exchange card onto the trump's place.
void exchangeTrump(TGameState& gs) {
    const int32_t seat = gs.akspieler;
    const int32_t p = findTrumpExchangeCard(seat);
    if (p < 1 || held(pileTrump) < 1) return reopenTurn(gs);
    glu::gethand(seat, 1, 0, 0, pileTrump, 1);
    ctlview::awaitArrivalFrom(pileTrump, 1);
    gs.stepCounter = 76;
    gs.subState = kTurnStart;
}

void layDownExchangeCard(TGameState& gs) {
    const int32_t seat = gs.akspieler;
    const int32_t p = findTrumpExchangeCard(seat);
    gs.stepCounter = 74;
    if (p < 1) return;
    const int32_t from = glu::playCard(seat, p, pileTrump, 0);
    if (from > 0) ctlview::awaitArrivalFrom(seat, from);
}

void closeStock(TGameState& gs) {
    TSchnapsenState& s = st();
    const int32_t seat = gs.akspieler;
    matchstats::add(seat, 2, 1);
    s.stockClosed = 1;
    s.closedByPlayer = 1;
    s.closer = seat;
    updateTotals();
    s.augenAtClosing[1] = s.augen[1];
    s.augenAtClosing[2] = s.augen[2];
    sound::player().playEffect(32, pileStock, held(pileStock));
    // The open trump card lies face down across the stock.
    if (held(pileTrump) >= 1) glu::amove(pileTrump, 1, pileStock, held(pileStock) + 1, 1, glu::amtMove);
    gs.stepCounter = 75;
    gs.subState = kTurnStart;
}

void answerArrived(TGameState& gs) {
    const uint8_t kind = gs.bl.lastMoveKind;
    const int32_t value = gs.bl.res_ii;
    if (kind == movesink::mkAnswer) {
        if (!isOffered(value)) return reopenTurn(gs);
        if (value == kAnswerExchange) return exchangeTrump(gs);
        if (value == kAnswerClose) return closeStock(gs);
        return reopenTurn(gs);
    }
    if (kind != movesink::mkPlayCard) return reopenTurn(gs);
    gs.subState = kPlayCard;
    gs.gameValue1 = 0;  // the announcement counter
}

// The trick's place k (1 or 2) on the table, in the real pile and its display copy: a played card
// lands on the pose of its slot, so the place is laid before the card flies.
void layTrickPlace(int32_t k) {
    for (TSpieler* pile : {&spieler[pileTrick], &spielerView[pileTrick]}) {
        TCardPose& p = pile->k[k].pose;
        p.x = trickOffsetX[k];
        p.y = trickOffsetY[k];
        p.a = 0;
        p.b = 0;
        p.c = trickTurn[k];
        p.crosswise = 0;
        p.taper = 0;
        p.bend = 0;
    }
}

// Lays the card at position of the current seat onto the trick.
void playOnTrick(TGameState& gs, int32_t position) {
    const int32_t seat = gs.akspieler;
    if (held(pileTrick) == 0) {
        // Each trick gets its own places: the first card to one side, the answer to the other.
        const float a = static_cast<float>(30 + rng::randomInt(20));
        const float b = static_cast<float>(30 + rng::randomInt(20));
        const bool leftFirst = rng::randomInt(2) == 0;
        // The trick lies right of the stock's middle, so that neither card covers the open trump
        // card sticking out from under the stock.
        trickOffsetX[1] = kTrickRight + (leftFirst ? -a : a);
        trickOffsetX[2] = kTrickRight + (leftFirst ? b : -b);
    }
    const int32_t place = held(pileTrick) + 1;
    if (place <= 2) {
        // Towards the seat that played it, a little askew.
        const float y = static_cast<float>(30 + rng::randomInt(20));
        trickOffsetY[place] = seat == 1 ? y : -y;
        trickTurn[place] = static_cast<float>(static_cast<int32_t>(rng::randomInt(20)) - 10);
        layTrickPlace(place);
    }
    const int32_t from = glu::playCard(seat, position, pileTrick, 0);
    if (from > 0) ctlview::awaitArrivalFrom(seat, from);
    if (place >= 2) {
        gs.subState = kTrickPause;
    } else {
        gs.akspieler = seatAfter(seat);
        gs.subState = kTurnStart;
    }
}

void playCardStep(TGameState& gs) {
    TSchnapsenState& s = st();
    const int32_t seat = gs.akspieler;
    const int32_t position = gs.bl.res_ii;
    TCardCode hand[12];
    const int32_t n = handOf(seat, hand);
    // A position outside the hand, or a card the follow rule refuses, is no move: the turn again.
    if (!validSeat(seat) || position < 1 || position > n) return reopenTurn(gs);
    const TCardCode card = hand[position - 1];
    if (held(pileTrick) >= 1 && !mayPlayCurrent(card, cardAt(pileTrick, 1))) return reopenTurn(gs);

    if (gs.subState == kPlayCard && gs.gameValue1 == 0) {
        gs.gameValue1 = 1;
        // 1. A King or Queen led with its partner in hand announces the marriage.
        if (held(pileTrick) == 0 && raiseMarriagePartner(20, 0)) {
            s.announced[seat] += card.suit == s.trumpSuit ? 40 : 20;
            sound::say(card.suit == s.trumpSuit ? "40" : "20", seat, 0, false);
            // 2. Enough with the marriage: the game ends before the card is played.
            if (updateTotals()) {
                gs.stepCounter = 99;
                return;
            }
            if (seat == 2) {
                // The pair shows a moment before the card goes.
                s.markedCards[1] = position;
                s.markedCards[2] = s.partnerPosition;
                gs.subState = kPlayAfterAnnouncement;
                return;
            }
        }
    } else if (gs.subState == kPlayAfterAnnouncement) {
        gs.gameValue1 += 1;
        if (gs.gameValue1 < 3) return;
        clearBubble(seat);
    }
    playOnTrick(gs, position);
}

void trickComplete(TGameState& gs) {
    TSchnapsenState& s = st();
    const int32_t second = gs.akspieler;
    const int32_t w = trickWinner(cardAt(pileTrick, 1), cardAt(pileTrick, 2), second);
    gs.akspieler = w;
    if (held(1) == 0) s.lastTrickWinner = w;
    const int32_t won = w + 6;
    const int32_t at = held(won);
    glu::movecard(pileTrick, 1, won, at + 1, 1, 2, 2, 0, 0, 0);
    glu::movecard(pileTrick, 2, won, at + 2, 1, 2, 2, 0.1f, 0, 0);
    ctlview::awaitArrivalFrom(pileTrick, 2);
    gs.stepCounter = 0;
    if (s.stockClosed) {
        gs.subState = kTurnStart;
        if (held(w) == 0) gs.stepCounter = 99;
    } else {
        gs.subState = kDrawing;
    }
}

void drawCards(TGameState& gs) {
    TSchnapsenState& s = st();
    const int32_t w = gs.akspieler;
    const int32_t stock = held(pileStock);
    if (stock <= 1) s.stockClosed = 1;
    if (stock >= 1) {
        glu::gethand(w, 1, 0, 0, pileStock, stock);
        if (stock - 1 < 2 && held(pileTrump) >= 1) {
            glu::gethand(other(w), 1, 0, 0.5f, pileTrump, 1);
            ctlview::awaitArrivalFrom(pileTrump, 1);
        } else if (stock - 1 >= 1) {
            glu::gethand(other(w), 1, 0, 1.0f, pileStock, stock - 1);
            ctlview::awaitArrivalFrom(pileStock, stock - 1);
        } else {
            ctlview::awaitArrivalFrom(pileStock, stock);
        }
    }
    if (held(w) + (stock >= 1 ? 1 : 0) >= 1)
        gs.subState = kTurnStart;
    else
        gs.stepCounter = 99;
}

void play(TGameState& gs) {
    if (gs.stepCounter == 99 || (gs.subState == kTurnStart && updateTotals())) {
        endGame();
        return;
    }
    if (gs.stepCounter == 75) {
        turnClosingCard();
        gs.stepCounter = 0;
    }
    if (gs.stepCounter == 76) return layDownExchangeCard(gs);
    if (gs.stepCounter == 74) {
        // The stock settles into place again, then the same seat's turn begins again.
        placeTrumpCard();
        gs.stepCounter = 0;
        if (flyStockIntoPlace()) return;
    }
    switch (gs.subState) {
        case kTurnStart:
            return turnStart(gs);
        case kAnswerArrived:
            return answerArrived(gs);
        case kPlayCard:
        case kPlayAfterAnnouncement:
            return playCardStep(gs);
        case kTrickPause:
            cg.holdTrick();
            sound::say(textseam::getFragment("f_trick_warten"), 0, 0, false);
            gs.subState = kTrickComplete;
            return;
        case kTrickComplete:
            return trickComplete(gs);
        case kDrawing:
            return drawCards(gs);
        default:
            gs.subState = kTurnStart;
            return;
    }
}

// --- The end of a game ------------------------------------------------------------------------------

std::string pointsWord(int32_t n) {
    return n == 1 ? " Punkt." : " Punkte.";
}

// Game points by the loser's Augen: none 3, fewer than 33 2, else 1.
int32_t pointsFor(int32_t loserAugen) {
    if (loserAugen <= 0) return 3;
    if (loserAugen < 33) return 2;
    return 1;
}

// Schnapsen's own services answer only while Schnapsen runs.
std::string pointsTextService(int32_t pile) {
    if (running()) return pointsText(pile);
    return otherPointsText ? otherPointsText(pile) : std::string();
}

bool markedCardService(int32_t seat, int32_t index) {
    if (running()) return isMarkedCard(seat, index);
    return otherMarkedCard ? otherMarkedCard(seat, index) : false;
}

void scoreGridService(bool flag, resultsheet::Lists& lists) {
    if (running()) return fillScoreGrid(flag, lists);
    if (otherScoreGrid) otherScoreGrid(flag, lists);
}

int32_t bummerlService(int32_t seat) {
    if (running()) return validSeat(seat) ? st().bummerl[seat] : 0;
    return otherBummerl ? otherBummerl(seat) : 0;
}

}  // namespace

// --- Cards and rules ------------------------------------------------------------------------------

int32_t cardValue(int32_t rank) {
    switch (rank) {
        case kRankJack:
            return 2;
        case kRankQueen:
            return 3;
        case kRankKing:
            return 4;
        case kRank10:
            return 10;
        case kRankAce:
            return 11;
        default:
            return 0;
    }
}

int32_t pilePoints(int32_t pile) {
    int32_t sum = 0;
    for (int32_t i = 1; i <= held(pile); ++i)
        sum += cardValue(spieler[pile].k[i].rank);
    return sum;
}

void setCardOrder() {
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 8; ++rank)
            cardPriority[suit][rank] = 500 - 100 * suit + rank;
}

void makeDeck() {
    TSpieler& stock = spieler[pileStock];
    const int32_t lowest = st().variant66 ? kRank9 : kRankJack;
    int32_t slot = 0;
    for (int32_t rank = lowest; rank <= kRankAce; ++rank)
        for (int32_t suit = 1; suit <= 4; ++suit) {
            ++slot;
            stock.k[slot].setCode(skat_1::makeCard(rank, suit));
            stock.k[slot].cardId = slot;
        }
    stock.count = slot;
    skat::rebuildHandList(pileStock);
    skat::writeHandList(pileStock);
    gtool::shufflePile(pileStock);
}

int32_t trickWinner(TCardCode lead, TCardCode second, int32_t secondSeat, int32_t trumpSuit) {
    const bool higherOfSuit = second.suit == lead.suit && second.rank > lead.rank;
    const bool trumps = second.suit == trumpSuit && lead.suit != trumpSuit;
    if (higherOfSuit || trumps) return secondSeat;
    return secondSeat == 1 ? 2 : 1;
}

int32_t trickWinner(TCardCode lead, TCardCode second, int32_t secondSeat) {
    return trickWinner(lead, second, secondSeat, st().trumpSuit);
}

bool mayFollow(TCardCode card, TCardCode lead, const TCardCode* hand, int32_t n, bool strict, int32_t trumpSuit) {
    if (!strict) return true;
    bool higher = false, ofSuit = false, trump = false;
    for (int32_t i = 0; i < n; ++i) {
        if (hand[i].suit == lead.suit) {
            ofSuit = true;
            if (hand[i].rank > lead.rank) higher = true;
        }
        if (hand[i].suit == trumpSuit) trump = true;
    }
    if (higher) return card.suit == lead.suit && card.rank > lead.rank;
    if (ofSuit) return card.suit == lead.suit;
    if (trump) return card.suit == trumpSuit;
    return true;
}

bool mayPlayCurrent(TCardCode card, TCardCode lead) {
    const int32_t seat = cg.gs.akspieler;
    if (!validSeat(seat)) return false;
    TCardCode hand[12];
    const int32_t n = handOf(seat, hand);
    return mayFollow(card, lead, hand, n, st().stockClosed != 0, st().trumpSuit);
}

bool isCardPlayable(const TCardCode& card) {
    if (held(pileTrick) == 0) return true;
    return mayPlayCurrent(card, cardAt(pileTrick, 1));
}

bool canMoveCard(const TCardCode& card, const TCardCode&, bool) {
    if (cg.gs.phase != 4) return false;
    return isCardPlayable(card);
}

namespace {
bool condition(TCardCode c, int32_t mode, int32_t v) {
    switch (mode) {
        case 1: return c.rank == v;
        case 2: return c.rank > v;
        case 3: return c.rank >= v;
        case 4: return c.rank < v;
        case 5: return c.rank <= v;
        case 6: return c.rank != v;
        case 7: return c.suit == v;
        case 8: return c.suit > v;
        case 9: return c.suit >= v;
        case 10: return c.suit < v;
        case 11: return c.suit <= v;
        case 12: return c.suit != v;
        default: return false;
    }
}
}  // namespace

int32_t findCard(const TCardCode* hand, int32_t n, int32_t mode1, int32_t value1, int32_t value2, int32_t mode2,
                 int32_t combine) {
    for (int32_t i = 0; i < n; ++i) {
        const bool a = condition(hand[i], mode1, value1);
        const bool b = condition(hand[i], mode2, value2);
        bool hit = false;
        switch (combine) {
            case 1: hit = a && b; break;
            case 2: hit = a || b; break;
            case 3: hit = a != b; break;
            case 4: hit = !a && !b; break;
            case 5: hit = !(a && b); break;
            default: hit = combine < 0 ? a : false; break;
        }
        if (hit) return i + 1;
    }
    return -1;
}

bool hasCard(const TCardCode* hand, int32_t n, int32_t mode1, int32_t value1, int32_t value2, int32_t mode2,
             int32_t combine) {
    return findCard(hand, n, mode1, value1, value2, mode2, combine) > 0;
}

int32_t findTrumpExchangeCard(int32_t seat) {
    if (!validSeat(seat)) return 0;
    TCardCode hand[12];
    const int32_t n = handOf(seat, hand);
    const int32_t p = findCard(hand, n, 7, st().trumpSuit, st().variant66 ? kRank9 : kRankJack, 1, 1);
    return p > 0 ? p : 0;
}

bool updateTotals() {
    TSchnapsenState& s = st();
    bool reached = false;
    for (int32_t seat = 1; seat <= 2; ++seat) {
        const int32_t won = pilePoints(seat + 6);
        s.augen[seat] = won > 0 ? won + s.announced[seat] : won;
        if (s.augen[seat] >= 66) reached = true;
    }
    return reached;
}

int32_t parseLeadingNumber(const std::string& text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return 99999;
    int32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        if (v > 99999) return 99999;
    }
    return v;
}

int32_t seatAfter(int32_t seat) {
    return seat == 1 ? 2 : 1;
}

int32_t seatBefore(int32_t seat) {
    return seat == 1 ? 2 : 1;
}

// --- Options ------------------------------------------------------------------------------------

DialogValues standardOptions() {
    return DialogValues();
}

void readOptionsFrom(const DialogValues& v) {
    TSchnapsenState& s = st();
    // "Keine Grenze" lets the match run to 200 Bummerl; the points per Bummerl stay the list's.
    const int32_t limit = v.bummerlText == "Keine Grenze" ? 200 : parseLeadingNumber(v.bummerlText);
    s.bummerlLimit = std::clamp(limit, 1, 200);
    s.pointsPerBummerl = parseLeadingNumber(v.pointsText) == 11 ? 11 : 7;
    s.closingAllowed = v.closing ? 1 : 0;
    s.exchangeAllowed = v.exchange ? 1 : 0;
    ::playerCount = 2;
    cg.playerCount = 2;
}

void readOptions() {
    gameoptions::read(gameid::kSchnapsen, [] { readOptionsFrom(standardOptions()); });
    TSchnapsenState& s = st();
    if (s.bummerlLimit < 1 || s.bummerlLimit > 200) s.bummerlLimit = 3;
    if (s.pointsPerBummerl != 7 && s.pointsPerBummerl != 11) s.pointsPerBummerl = 7;
    ::playerCount = 2;
    cg.playerCount = 2;
}

// --- Flow ---------------------------------------------------------------------------------------

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TSchnapsenState& s = st();
    schnapsenki::resetSearch();
    gs.bl.mayDraw = 0;
    gs.bl.pendingDecision = 1;
    s.trumpSuit = 0;
    s.stockClosed = 0;
    s.closedByPlayer = 0;
    s.raisingPartner = 0;
    s.partnerPosition = 0;
    s.lastTrickWinner = 0;
    s.markedCards[1] = s.markedCards[2] = 0;
    s.hoverSeat = 0;
    s.hoverCard = 0;
    s.cleared = 0;
    s.closer = 0;
    for (int32_t seat = 1; seat <= 2; ++seat) {
        s.announced[seat] = 0;
        s.augen[seat] = 0;
        s.augenAtClosing[seat] = 0;
    }
    for (int32_t pile = 1; pile <= 16; ++pile) {
        spieler[pile].count = 0;
        spielerView[pile].count = 0;
    }
    if (newMatch) readOptions();
    ::playerCount = 2;
    cg.playerCount = 2;
    cg.resetForNewGame();
    setCardOrder();
    makeDeck();
    s.direction = 1;
    if (newMatch) {
        seats::assignRandomPortraits(2);
        gs.startPlayer = 1 + static_cast<int32_t>(rng::randomInt(2));
        s.bummerl[1] = 0;
        s.bummerl[2] = 0;
    } else {
        gs.startPlayer = seatAfter(std::clamp(gs.startPlayer, 1, 2));
    }
    gs.akspieler = gs.startPlayer;
    if (gs.seatTotals[1] == 0 || gs.seatTotals[2] == 0) {
        gs.seatTotals[1] = s.pointsPerBummerl;
        gs.seatTotals[2] = s.pointsPerBummerl;
    }
    seats::copySeatNames(2);
    gs.phase = 0;
    gs.stepCounter = 0;
    gs.subState = 0;
    gs.gameValue1 = 0;
    gs.gameValue2 = 0;
}

void restoreTable(bool) {
    cg.reloadTable();
    ::playerCount = 2;
    seats::copyPosesToDisplay();
    setCardOrder();
    if (st().closedByPlayer) turnClosingCard();
    if (cg.gs.phase == 4) liftStock();
    placeTrumpCard();
    seats::showStatusElements();
    refreshPanels();
}

void step(TGameState& gs, int32_t) {
    gs.progressCounter += 1;
    gs.playSteps += 1;
    switch (gs.phase) {
        case 0:
            gs.phase = 1;
            gs.stepCounter = 0;
            gs.playSteps = 0;
            break;
        case 1:
            deal(gs);
            break;
        case 4:
            play(gs);
            break;
        default:
            break;
    }
    if (gameMode != 0) refreshPanels();
}

void endGame() {
    TGameState& gs = cg.gs;
    TSchnapsenState& s = st();
    // 1.
    updateTotals();
    int32_t winner = validSeat(gs.akspieler) ? gs.akspieler : 2;
    std::vector<std::string> reasons;
    const auto name = [](int32_t seat) { return fittedName(seat); };
    const auto augen = [&](int32_t seat) { return std::to_string(s.augen[seat]); };
    if (s.closedByPlayer && validSeat(s.closer)) {
        // 2. The closer had to reach 66.
        const int32_t c = s.closer;
        if (s.augen[c] < 66) {
            winner = other(c);
            reasons.push_back(name(c) + " hat mit " + augen(c) + " Augen verloren.");
        } else {
            winner = c;
            reasons.push_back(name(c) + " hat mit " + augen(c) + " Augen gewonnen.");
        }
    } else if (s.lastTrickWinner == 0) {
        // 3. A seat reached 66; equal Augen go to seat 2.
        winner = s.augen[1] > s.augen[2] ? 1 : 2;
        reasons.push_back(name(winner) + " hat " + augen(winner) + " Augen erzielt.");
    } else {
        // 4. Every card was played.
        const int32_t last = validSeat(s.lastTrickWinner) ? s.lastTrickWinner : winner;
        winner = last;
        if (s.variant66) {
            s.augen[last] += 10;
            reasons.push_back(name(last) + " erhält zusätzlich 10 Augen für den letzten Stich.");
        } else {
            reasons.push_back(name(last) + " hat den letzten Stich erzielt.");
        }
    }
    const int32_t loser = other(winner);
    // 5. Game points.
    int32_t n = 1;
    if (!s.closedByPlayer) {
        n = pointsFor(s.augen[loser]);
        if (n == 3) reasons.push_back(name(loser) + " hat 0 Augen.");
        if (n == 2) reasons.push_back(name(loser) + " hat weniger als 33 Augen.");
    } else if (winner == s.closer) {
        n = pointsFor(s.augenAtClosing[loser]);
        if (n == 3) reasons.push_back(name(loser) + " hatte beim Sperren des Talons 0 Augen.");
        if (n == 2) reasons.push_back(name(loser) + " hatte beim Sperren des Talons weniger als 33 Augen.");
    } else {
        n = 2;
        if (s.augenAtClosing[winner] <= 0) {
            n = 3;
            reasons.push_back(name(winner) + " hatte beim Sperren des Talons 0 Augen.");
        }
    }
    // 6.
    std::string points = name(winner) + " erhält " + std::to_string(n) + pointsWord(n);
    matchstats::add(winner, 1, n);
    // 7. Counters: the winner's runs down; at 0 it wins a Bummerl.
    int32_t counters[3] = {0, gs.seatTotals[1], gs.seatTotals[2]};
    counters[winner] = gs.seatTotals[winner] - n;
    if (counters[winner] <= 0) {
        counters[winner] = 0;
        points.pop_back();
        points += " und erhält ein Bummerl.";
        s.bummerl[winner] += 1;
    }
    // 8. The result: the sheet adds the points to the totals, so the totals start from 0 and end
    // as the counters.
    TGameResult result;
    result.skip = 0;
    result.winner = winner;
    result.points[1] = counters[1];
    result.points[2] = counters[2];
    std::string joined;
    for (size_t i = 0; i < reasons.size(); ++i) {
        if (i > 0) joined += "\n\r";
        joined += reasons[i];
    }
    result.text = points;
    result.text2 = joined.empty() ? points : points + "\n\r\n\r" + joined;
    gs.seatTotals[1] = 0;
    gs.seatTotals[2] = 0;
    gs.stepCounter = 99;
    // A match that is over searches no more: the computer player's tree gives its memory back until
    // the next match's first search.
    if (isMatchOver(&result)) schnapsenki::releaseOwnBuilder();
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    return result.text2;
}

bool isMatchOver(const TGameResult* result) {
    if (!result || !validSeat(result->winner)) return false;
    return st().bummerl[result->winner] >= std::max(1, st().bummerlLimit);
}

std::string matchProgressText(const TGameResult*) {
    return std::string();
}

std::string highscoreText() {
    TSchnapsenState& s = st();
    const int32_t d = s.bummerl[1] - s.bummerl[2];
    const int32_t game = s.variant66 ? gameid::kSechsundsechzig : gameid::kSchnapsen;
    const int32_t level = schnapsenki::seatLevel(2);
    const int32_t table = level == 2 || level == 3 ? level : 1;
    if (d <= 0) return std::string();
    const int32_t place = highscores::enterScore(cg, game, table, d);
    if (place == 0) return std::string();
    std::string entry = resultsheet::seatName(1) + " (Endstand " + std::to_string(s.bummerl[1]) + " : " +
                        std::to_string(s.bummerl[2]) + " Bummerl)";
    cg.highscores[game][table][place].name.set(entry.substr(0, 100));
    highscores::saveHighscores(cg);
    return "Du hast den " + std::to_string(place) + ". Platz in der Highscoreliste erreicht.";
}

void fillScoreGrid(bool matchOver, resultsheet::Lists& lists) {
    const TGameState& gs = cg.gs;
    const TSchnapsenState& s = st();
    const int32_t per = s.pointsPerBummerl;
    lists.historyColumns = 4;
    lists.totalsColumns = 5;
    std::vector<std::string>& h = lists.history;
    h.push_back("!");
    h.push_back("!" + resultsheet::listName(1));
    h.push_back("!^" + resultsheet::listName(2));
    h.push_back("!");
    // The ring keeps the last 200 games; each row under its own number.
    const int32_t played = gs.gamesPlayed;
    const int32_t first = std::max(1, played - 199);
    for (int32_t d = first; d <= played; ++d) {
        const int32_t a = cg.scoreCell(d, 1), b = cg.scoreCell(d, 2);
        // A counter back at the start value begins a new Bummerl.
        if (d > 1 && ((a == per && cg.scoreCell(d - 1, 1) != per) || (b == per && cg.scoreCell(d - 1, 2) != per) ||
                      cg.scoreCell(d - 1, 1) == 0 || cg.scoreCell(d - 1, 2) == 0)) {
            for (int32_t i = 0; i < 4; ++i)
                h.push_back(i == 0 ? "!" : "--------");
            h.push_back("!");
            h.push_back("!" + resultsheet::signedPointsText(per, true));
            h.push_back("!" + resultsheet::signedPointsText(per, true));
            h.push_back("");
        }
        h.push_back("!" + std::to_string(d) + ".");
        h.push_back("!" + resultsheet::signedPointsText(a, true));
        h.push_back("!" + resultsheet::signedPointsText(b, true));
        h.push_back(cg.scoreColumnText(d));
    }
    std::vector<std::string>& t = lists.totals;
    t.push_back("!");
    t.push_back("!" + resultsheet::listName(1));
    t.push_back("!^" + resultsheet::listName(2));
    t.push_back("!");
    t.push_back("");
    t.push_back("!");
    t.push_back("!" + std::to_string(s.bummerl[1]));
    t.push_back("!" + std::to_string(s.bummerl[2]));
    t.push_back("!");
    t.push_back("Bummerl");
    lists.continueCaption = matchOver ? "Ende" : "Weiter";
    lists.historyTopRow = -1;
    cg.gs.seatWinPoints[1] = s.bummerl[1];
    cg.gs.seatWinPoints[2] = s.bummerl[2];
}

int32_t decisionFact(int32_t fact, int32_t arg) {
    const TSchnapsenState& s = st();
    const bool leading = !s.stockClosed && held(pileTrick) == 0;
    switch (fact) {
        case decisionfacts::kSchnapsenCanClose:
            return leading && s.closingAllowed ? 1 : 0;
        case decisionfacts::kSchnapsenTrumpExchange:
            if (!leading || !s.exchangeAllowed || held(pileTrump) < 1) return 0;
            return findTrumpExchangeCard(arg);
        default:
            return 0;
    }
}

void refreshPanels() {
    const int32_t d = tablepanels::di_ipanel;
    const TSchnapsenState& s = st();
    tableview::setSuitIcons(tablepanels::hudBackPictures[1], tablepanels::hudBackPictures[2],
                            tablepanels::hudBackPictures[3], tablepanels::hudBackPictures[4]);
    panelui::setDialogShown(d, true);
    int32_t suit = s.trumpSuit;
    if (held(pileTrump) >= 1) suit = spieler[pileTrump].k[1].suit;
    for (int32_t i = 1; i <= 4; ++i) {
        panelui::setValue(d, tablepanels::hudBackPictures[i], tablepanels::hudPictures.suits[i]);
        panelui::setVisible(d, tablepanels::hudBackPictures[i], i == suit);
    }
    for (int32_t i = 1; i <= 8; ++i)
        panelui::setVisible(d, tablepanels::hudStackIcons[i], false);
    for (int32_t i = 1; i <= 2; ++i)
        panelui::setVisible(d, tablepanels::hudTrickPictures[i], false);
    for (int32_t seat = 1; seat <= 6; ++seat) {
        const bool marked = seat <= 2 && cg.gs.phase == 4 && seat == cg.gs.akspieler;
        panelui::setValue(d, tablepanels::hudSeatIcons[seat], tablepanels::hudPictures.turn);
        panelui::setVisible(d, tablepanels::hudSeatIcons[seat], marked);
    }
    shellseam::placeStatusIcons();
}

// --- Table and shell hooks ------------------------------------------------------------------------

std::string pointsText(int32_t pile) {
    if (pile != 7 && pile != 8) return std::string();
    const int32_t seat = pile - 6;
    const int32_t points = pilePoints(pile);
    const int32_t announced = st().announced[seat];
    if (points == 0) return announced > 0 ? "(" + std::to_string(announced) + ")" : std::string();
    return std::to_string(points + announced);
}

bool isMarkedCard(int32_t pile, int32_t index) {
    if (!running() || pile != 2 || index < 1) return false;
    return st().markedCards[1] == index || st().markedCards[2] == index;
}

void arrangeHand() {
    // The landing places of a two-seat trick: side by side, straight.
    TSpieler& trick = spieler[pileTrick];
    for (int32_t i = 1; i <= 2; ++i) {
        TCardPose& p = trick.k[i].pose;
        p.x = kTrickRight + (i == 1 ? -40.0f : 40.0f);
        p.a = 0;
        p.b = 0;
        p.c = 0;
    }
}

// A window of another shape lays the table out anew, the stock, the trump card and the trick in
// the table's common places: once play has begun they go back to the game's own, the trump card
// crosswise under the stock rather than hidden beneath it.
void keepPlacedCards() {
    if (cg.gs.phase != 4) return;
    if (st().closedByPlayer) turnClosingCard();
    liftStock();
    if (held(pileTrump) >= 1) placeTrumpCard();
    arrangeHand();
}

void drawTableHook() {
    // The won piles carry their points, so both stand whole in sight: the player's above the
    // player's portrait, the opponent's below the window's top edge.
    TSpieler& won1 = spieler[7];
    won1.basePose.x += 1300;
    won1.basePose.z += 50;
    won1.basePose.c = 195;
    TSpieler& won2 = spieler[8];
    won2.basePose.x += 700;
    won2.basePose.z += 160;
    won2.basePose.c = 0;
    TSpieler& trump = spieler[pileTrump];
    trump.basePose.x = 0;
    trump.basePose.y = 274;
    trump.basePose.z = -350;
    trump.basePose.a = -80;
    trump.basePose.b = -6;
    trump.basePose.c = 0;
    for (int32_t i = 1; i <= kMaxCards; ++i) {
        TCardPose& p = trump.k[i].pose;
        p.x = static_cast<float>(static_cast<int32_t>(rng::randomInt(20)) - 10);
        p.y = static_cast<float>(static_cast<int32_t>(rng::randomInt(20)) - 10);
        p.z = static_cast<float>(2 * i - 1);
        p.c = static_cast<float>(95 + rng::randomInt(20));
    }
    for (int32_t pile : {7, 8, int32_t(pileTrump)}) {
        spieler[pile].pose = spieler[pile].basePose;
        spielerView[pile].basePose = spieler[pile].basePose;
        spielerView[pile].pose = spieler[pile].basePose;
    }
}

void mouseOver(int32_t card, int32_t seat) {
    TSchnapsenState& s = st();
    if (card == s.hoverCard) return;
    s.hoverSeat = seat;
    s.hoverCard = card;
    schnapsenki::resetSearch();
    schnapsenki::aiStep();
}

bool raiseMarriagePartner(int32_t kind, int32_t suitFilter) {
    TSchnapsenState& s = st();
    const TGameState& gs = cg.gs;
    struct Guard {
        uint8_t& flag;
        explicit Guard(uint8_t& f) : flag(f) { flag = 1; }
        ~Guard() { flag = 0; }
    } guard(s.raisingPartner);
    int32_t seat = gs.akspieler;
    int32_t position = 0;
    if (kind > 100) {
        seat = 2;
        position = kind - 100;
    } else if (kind == 1) {
        position = glu::pickedObject;
        if (seat == 1 && position >= 1) mouseOver(position, 1);
    } else if (kind == 2) {
        for (int32_t i = 1; i <= held(seat) && validSeat(seat); ++i)
            if (spieler[seat].k[i].flight.kind == 1 && spieler[seat].k[i].flight.liftState != 1) position = i;
    } else if (kind == 20) {
        position = gs.bl.res_ii;
    }
    if (kind < 20 && seat != 1) return false;
    if (held(pileTrick) != 0 || !validSeat(seat) || position < 1 || position > held(seat)) return false;
    TCardCode hand[12];
    const int32_t n = handOf(seat, hand);
    const TCardCode card = hand[position - 1];
    const int32_t partner = partnerOf(card, hand, n);
    if (partner == 0 || (suitFilter != 0 && suitFilter != card.suit)) return false;
    if (kind == 1) glu::startCardLift(spieler[seat].k[partner].flight, 0, seat, partner);
    if (kind == 2) glu::startCardLift(spieler[seat].k[partner].flight, 1, seat, partner);
    s.partnerPosition = partner;
    return true;
}

void previewAnswer(int32_t, int32_t) {
    if (cg.gs.akspieler == 1) mouseOver(0, cg.gs.bl.pendingDecision);
}

// --- Registration ---------------------------------------------------------------------------------

void registerRoles() {
    gameentry::Roles r;
    r.startGame = startGame;
    r.restoreTable = restoreTable;
    r.step = step;
    r.highscoreText = highscoreText;
    r.resultText = resultText;
    r.isMatchOver = isMatchOver;
    r.matchProgressText = matchProgressText;
    r.makeDeck = makeDeck;
    r.aiStep = schnapsenki::aiStep;
    r.decisionFact = decisionFact;
    r.previewAnswer = previewAnswer;
    r.isCardPlayable = isCardPlayable;
    r.canMoveCard = canMoveCard;
    r.drawTableHook = drawTableHook;
    r.arrangeHand = arrangeHand;
    r.relayoutChipSeats = keepPlacedCards;
    r.raiseMarriagePartner = [](int32_t kind) {
        if (!st().raisingPartner) raiseMarriagePartner(kind, 0);
    };
    gameentry::registerGame(gameid::kSchnapsen, r);

    drawseam::Services d = drawseam::get();
    if (d.pointsText != pointsTextService) otherPointsText = d.pointsText;
    if (d.isMarkedCard != markedCardService) otherMarkedCard = d.isMarkedCard;
    d.pointsText = pointsTextService;
    d.isMarkedCard = markedCardService;
    drawseam::set(d);

    resultsheet::Facts f = resultsheet::facts();
    if (f.fillScoreGrid != scoreGridService) otherScoreGrid = f.fillScoreGrid;
    if (f.bummerl != bummerlService) otherBummerl = f.bummerl;
    f.fillScoreGrid = scoreGridService;
    f.bummerl = bummerlService;
    resultsheet::setFacts(f);

    registerSaveArea();
}

}  // namespace schnapsen

// Schwimmen: values, deck, options and the flow of a game (deal, the dealer's choice, turns with
// exchanges, passes and knocks, the renewal of the table when everybody passed, the show-down,
// scoring and the match end).
#include "games/drawdiscard/schwimmen.h"

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "controller/netgame.h"
#include "controller/panels/iconlayout.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "controller/shellseam.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/netseam.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_netrandom.h"
#include "core/table/tableview_portraits.h"
#include "games/drawdiscard/schwimmen_save.h"
#include "games/drawdiscard/schwimmenki.h"
#include "games/drawdiscard/seats.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"

namespace schwimmen {

namespace {

// The step numbers of the play phase.
enum : int32_t {
    kTurnStart = 0,
    kMoveTaken = 1,
    kTakeCard = 2,
    kCardTaken = 3,
    kAllBack = 4,
    kRenewLay = 11,
    kRenewStockAway = 12,
    kRenewStockBack = 13,
    kKnack = 20,
    kNewCardsToDealer = 23,
    kShowDown = 30,
    kScoring = 31,
    kScoringAfterLoad = 32,
};

TSchwimmenState& st() {
    return cg.gs.schwimmen;
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}

int32_t players() {
    return std::clamp(cg.playerCount, 1, 6);
}

bool network() {
    return netseam::isNetworkGame();
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= players();
}

std::string frag(const std::string& key) {
    return textseam::getFragment(key);
}

void say(int32_t seat, const std::string& text, int32_t mode, bool noHud = false) {
    sound::say(text, seat, mode, noHud);
}

// The seat's reaction through the sound layer (type 0, the emotions).
void react(int32_t seat, int32_t importance, int32_t from, int32_t to) {
    sound::player().npcReaction(seat, 0, from, to, importance);
}

// The value of up to 200 card codes.
int32_t codesValue(const TCardCode* cards, int32_t n) {
    int32_t perSuit[5] = {};
    int32_t perRank[15] = {};
    for (int32_t i = 0; i < n; ++i) {
        const TCardCode c = cards[i];
        if (c.suit >= 1 && c.suit <= 4) perSuit[c.suit] += cardPoints(c.rank);
        if (c.rank >= 1 && c.rank <= 14) perRank[c.rank] += 1;
    }
    int32_t value = 0;
    for (int32_t s = 1; s <= 4; ++s)
        value = std::max(value, 10 * perSuit[s]);
    if (st().threeOfAKind) {
        for (int32_t r = 1; r <= 14; ++r) {
            if (perRank[r] != 3) continue;
            value = std::max(value, r == kRankAce ? 310 : 305);
        }
    }
    return value;
}

// The open decision is offered again: the move taken was not one it takes.
void reopenDecision() {
    TGameState& gs = cg.gs;
    gs.subState = 3;
    gs.bl.inputState = 2;
    cg.layoutBlender(false, 0);
}

// The answer is one of the open decision's buttons, and the knock only while nobody has knocked.
bool isOffered(int32_t answer) {
    const TBlender& bl = cg.gs.bl;
    if (!bl.choicesShown) return false;
    if (answer == kAnswerKnock && st().knocked) return false;
    for (int32_t i = 1; i <= bl.choiceCount && i <= 8; ++i)
        if (bl.choiceValues[i] == answer) return true;
    return false;
}

// The turn passes: the next seat, and nothing may be laid or answered until its decision opens.
void passTurn() {
    TGameState& gs = cg.gs;
    gs.akspieler = nextSeat(-1);
    gs.bl.mayPlayCard = 0;
    gs.bl.choicesShown = 0;
}

// The stock's top three cards, ordered, onto the table: turned up one after another, the best
// first, so the table lies in the order a laid card is sorted into.
void layStockOnTable() {
    const int32_t stock = held(pileStock);
    if (stock >= 3) gtool::sortPileCards(spieler[pileStock], stock - 2, 3, 1, 0);
    glu::amove(pileStock, stock, pileTrick, held(pileTrick) + 1, std::min(stock, 3), glu::amtMove);
}

// The seat's cards onto the table's first slots, which the table's own cards are leaving at the
// same time (each held short of the table until they are gone). Laid after the table's count,
// they would land above cards that are no longer there and the table would show those instead.
void handToTable(int32_t seat) {
    const int32_t n = held(seat);
    int32_t queued = 0;
    for (int32_t j = 0; j < n; ++j)
        if (glu::movecard(seat, 1 + j, pileTrick, 1 + j, 1, 2, 2, 0, 0, 0.1f + 0.01f * static_cast<float>(j)))
            ++queued;
    if (queued > 0) ctlview::awaitArrivalFrom(seat, n);
}

// The table's set-aside pile lies beside the table.
void placeSetAsidePile() {
    TSpieler& aside = spieler[pileSetAside];
    aside.basePose = spieler[pileTrick].basePose;
    aside.basePose.x += 330;
    aside.pose = aside.basePose;
    spielerView[pileSetAside].basePose = aside.basePose;
    spielerView[pileSetAside].pose = aside.basePose;
}

// Closes the seat's speech bubble.
void clearBubble(int32_t seat) {
    TBlender& bl = cg.gs.bl;
    if (seat < 0 || seat > 10 || bl.bubbleState[seat] == 0) return;
    bl.bubbleState[seat] = 0;
    const TBubbleSlot& b = bl.bubbles[seat];
    if (b.dialog >= 1 && b.element >= 1) panelui::setVisible(b.dialog, b.element, false);
}

// --- Portraits and names of a new match -----------------------------------------------------------

// Every computer seat gets a portrait no other seat shows and the portrait's name.
void assignPortraits() {
    seats::assignRandomPortraits(players());
}

void copySeatNames() {
    seats::copySeatNames(players());
}

// --- The phases -------------------------------------------------------------------------------------

void deal(TGameState& gs) {
    const int32_t n = players();
    if (gs.stepCounter < n) {
        if (gs.dealMode == 1 && !network()) {
            // Every seat's three cards are named by their slots: the stock's count falls only as
            // the cards land, so "the top card" would be the same three cards for every seat.
            const int32_t stock = held(pileStock);
            for (int32_t i = 1; i <= n; ++i) {
                const int32_t seat = gs.dealDirection == 2 ? n + 1 - i : i;
                glu::gethand(seat, 3, 0, 0.25f * static_cast<float>(i - 1), pileStock, stock - 3 * (i - 1));
            }
            ctlview::awaitArrivalFrom(pileStock, stock - 3 * n + 1);
            gs.stepCounter = n;
            return;
        }
        gs.akspieler = gs.dealDirection == 2 ? previousSeat(-1) : nextSeat(-1);
        gs.stepCounter += 1;
        glu::amove(pileStock, held(pileStock), gs.akspieler, 1, 3, glu::amtMove);
        return;
    }
    gs.phase = 3;
    gs.stepCounter = 0;
    cg.showBlender(kDecisionDealer);
}

void dealerChoice(TGameState& gs) {
    const int32_t dealer = gs.akspieler;
    if (gs.stepCounter == kNewCardsToDealer) {
        // The dealer's choice ages the chat lines a little.
        if (netseam::isNetworkGame()) netseam::fadeChatLines(3);
        glu::amove(pileStock, held(pileStock), dealer, 1, 3, glu::amtMove);
        passTurn();
        gs.phase = 4;
        gs.stepCounter = kTurnStart;
        return;
    }
    // The dealer has answered.
    if (gs.bl.lastMoveKind != movesink::mkAnswer || !isOffered(gs.bl.res_ii)) return reopenDecision();
    if (gs.bl.res_ii == kAnswerNewCards) {
        glu::amove(dealer, 1, pileTrick, 1, 3, glu::amtMove);
        gs.stepCounter = kNewCardsToDealer;
        return;
    }
    layStockOnTable();
    passTurn();
    gs.phase = 4;
    gs.stepCounter = kTurnStart;
}

// The show-down: the other hands turn to their bubbles and every seat says its value.
void showDown(TGameState& gs) {
    const int32_t n = players();
    for (int32_t s = 2; s <= n; ++s) {
        TPose target;
        glu::getBubblePose(s, target);
        glu::animatePilePose(target, spieler[s], 200);
    }
    for (int32_t s = 1; s <= n; ++s)
        say(s, valueText(handValue(spieler[s])) + " Punkte", 0);
    gs.stepCounter = kScoring;
}

void turnStart(TGameState& gs) {
    TSchwimmenState& w = st();
    if (w.knocked) {
        w.knockTurns += 1;
        w.passCount = 0;
    }
    cg.showBlender(w.swapAllAllowed ? kDecisionTurnAll : kDecisionTurn);
    // The knock is offered only while nobody has knocked.
    const std::vector<int32_t> buttons = tablepanels::barButtons(gs.bl.choiceCount);
    for (int32_t i = 1; i <= gs.bl.choiceCount && i <= static_cast<int32_t>(buttons.size()); ++i)
        if (gs.bl.choiceValues[i] == kAnswerKnock)
            panelui::setEnabled(tablepanels::di_ingamedialog, buttons[static_cast<size_t>(i - 1)], !w.knocked);
    gs.bl.lastMoveKind = 0;
    gs.stepCounter = kMoveTaken;
}

void takeMove(TGameState& gs) {
    TSchwimmenState& w = st();
    const int32_t seat = gs.akspieler;
    const int32_t value = gs.bl.res_ii;
    if (gs.bl.lastMoveKind == movesink::mkPlayCard) {
        // A card of the seat's hand, laid at its sorted place among the table's cards.
        if (!validSeat(seat) || value < 1 || value > held(seat)) return reopenDecision();
        w.passCount = 0;
        glu::amove(seat, value, pileTrick, held(pileTrick) + 1, 1, glu::amtInsertSorted);
        gs.stepCounter = kTakeCard;
        return;
    }
    if (gs.bl.lastMoveKind != movesink::mkAnswer || !isOffered(value)) return reopenDecision();
    switch (value) {
        case kAnswerPass:
            w.passCount += 1;
            say(seat, "Schiebt", 12);
            w.insertPosition = 0;
            passTurn();
            gs.stepCounter = kTurnStart;
            return;
        case kAnswerKnock:
            w.knocked = 1;
            say(seat, "Klopft", 11);
            w.insertPosition = 0;
            npcReaction(2, seat, 0);
            passTurn();
            w.passCount = 0;
            gs.stepCounter = kTurnStart;
            return;
        case kAnswerAll:
            gs.stepCounter = kAllBack;
            say(seat, "Alle", 0);
            placeSetAsidePile();
            glu::amove(pileTrick, held(pileTrick), pileSetAside, 3, 3, glu::amtMove);
            handToTable(seat);
            w.passCount = 0;
            return;
        default:
            return reopenDecision();
    }
}

void takeTableCard(TGameState& gs) {
    TSchwimmenState& w = st();
    const int32_t seat = gs.akspieler;
    const int32_t position = gs.bl.res_ii;
    if (gs.bl.lastMoveKind != movesink::mkDraw || !validSeat(seat) || position < 1 || position > held(pileTrick))
        return reopenDecision();
    glu::amove(pileTrick, position, seat, held(seat) + 1, 1, glu::amtMove);
    if (position < w.insertPosition)
        w.insertPosition -= 1;
    else if (position == w.insertPosition)
        w.insertPosition = 0;
    passTurn();
    gs.stepCounter = kTurnStart;
}

void play(TGameState& gs) {
    TSchwimmenState& w = st();
    const int32_t n = players();
    // A hand of 31 ends the game at once; the last such seat calls it.
    if (gs.stepCounter == kTurnStart) {
        int32_t knack = 0;
        for (int32_t s = 1; s <= n; ++s)
            if (handValue(spieler[s]) >= 310) knack = s;
        if (knack != 0) {
            gs.akspieler = knack;
            gs.stepCounter = kKnack;
            return;
        }
    }
    switch (gs.stepCounter) {
        case kKnack:
            say(gs.akspieler, "Knack", 1);
            gs.stepCounter = kShowDown;
            return;
        case kShowDown:
            return showDown(gs);
        case kScoring:
        case kScoringAfterLoad:
            if (!network()) cg.setGameMode(2);
            return endGame();
        case kRenewLay:
            layStockOnTable();
            gs.stepCounter = kRenewStockAway;
            return;
        case kRenewStockAway: {
            const int32_t stock = held(pileStock), away = held(pilePutAway);
            glu::amove(pileStock, stock, pilePutAway, away + stock, stock, glu::amtMove);
            gs.stepCounter = kRenewStockBack;
            return;
        }
        case kRenewStockBack: {
            const int32_t away = held(pilePutAway);
            glu::amove(pilePutAway, away, pileStock, away, away, glu::amtMove);
            gs.stepCounter = kTurnStart;
            return;
        }
        case kTurnStart:
            // Every other seat has had its last turn after the knock.
            if (w.knockTurns >= n - 1) {
                gs.stepCounter = kShowDown;
                return;
            }
            // Everybody passed: the table's cards go, three new ones come from the stock.
            if (w.passCount >= n) {
                const int32_t table = held(pileTrick);
                glu::amove(pileTrick, table, pilePutAway, held(pilePutAway) + table, table, glu::amtMove);
                w.passCount = 0;
                gs.stepCounter = kRenewLay;
                return;
            }
            return turnStart(gs);
        case kMoveTaken:
            return takeMove(gs);
        case kTakeCard:
            if (gs.akspieler != 1) clearBubble(gs.akspieler);
            cg.showBlender(kDecisionTakeCard);
            gs.stepCounter = kCardTaken;
            return;
        case kCardTaken:
            return takeTableCard(gs);
        case kAllBack:
            glu::amove(pileSetAside, held(pileSetAside), gs.akspieler, 3, held(pileSetAside), glu::amtMove);
            passTurn();
            gs.stepCounter = kTurnStart;
            return;
        default:
            return;
    }
}

// Names joined with ", " and " und " before the last.
std::string joinedNames(const std::vector<int32_t>& seats) {
    std::string text;
    for (size_t i = 0; i < seats.size(); ++i) {
        if (i > 0) text += i + 1 == seats.size() ? " und " : ", ";
        text += resultsheet::seatName(seats[i]);
    }
    return text;
}

int32_t largestTotal() {
    int32_t m = 0;
    for (int32_t s = 1; s <= players(); ++s)
        m = std::max(m, st().positiveScoring ? cg.gs.seatTotals[s] : -cg.gs.seatTotals[s]);
    return m;
}

}  // namespace

// --- Cards and values ---------------------------------------------------------------------------------

int32_t cardPoints(int32_t rank) {
    switch (rank) {
        case kRank7:
            return 7;
        case kRank8:
            return 8;
        case kRank9:
            return 9;
        case kRankJack:
        case kRankQueen:
        case kRankKing:
        case kRank10:
            return 10;
        case kRankAce:
            return 11;
        default:
            return 0;
    }
}

int32_t handValue(const TSpieler& player) {
    TCardCode cards[kMaxCards];
    const int32_t n = std::clamp(player.count, 0, static_cast<int32_t>(kMaxCards));
    for (int32_t i = 1; i <= n; ++i)
        cards[i - 1] = player.k[i].code();
    return codesValue(cards, n);
}

int32_t listValue(const THand& list) {
    const int32_t n = std::clamp<int32_t>(list.anz, 0, THand::kCapacity);
    return codesValue(list.k.begin(), n);
}

std::string valueText(int32_t value) {
    const bool negative = value < 0;
    const int32_t v = negative ? -value : value;
    std::string text = (negative ? "-" : "") + std::to_string(v / 10);
    if (v % 10 != 0) text += "," + std::to_string(v % 10);
    return text;
}

void buildSortTable() {
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 8; ++rank)
            cardPriority[suit][rank] = 500 - 100 * suit + rank;
}

void fillDeck() {
    TSpieler& stock = spieler[pileStock];
    int32_t slot = 0;
    for (int32_t rank = 1; rank <= 8; ++rank)
        for (int32_t suit = 1; suit <= 4; ++suit) {
            ++slot;
            stock.k[slot].setCode(skat_1::makeCard(rank, suit));
            stock.k[slot].cardId = slot;
        }
    stock.count = slot;
    skat::rebuildHandList(pileStock);
    skat::writeHandList(pileStock);
}

void makeDeck() {
    fillDeck();
    gtool::shufflePile(pileStock);
}

// --- Table hooks ----------------------------------------------------------------------------------------

bool isHandOpen(int32_t seat) {
    // A show-down saved before its scoring comes back at the scoring's later step; the hands stay
    // open while the result is shown (phase 5), until the next deal.
    const int32_t step = cg.gs.stepCounter;
    const bool showDown = cg.gs.phase == 4 && (step == kScoring || step == kScoringAfterLoad);
    return seat != 1 && (showDown || cg.gs.phase == 5);
}

bool isCardPlayable(const TCardCode&) {
    return true;
}

bool canMoveCard(const TCardCode&, const TCardCode&, bool) {
    return true;
}

// --- Options --------------------------------------------------------------------------------------------

void defaultOptions() {
    TSchwimmenState& w = st();
    w.dealer = 1;
    w.threeOfAKind = 1;
    w.swapAllAllowed = 1;
    w.positiveScoring = 1;
    w.roundsLimit = 10;
    w.pointsLimit = 99999;
}

void checkOptions() {
    TSchwimmenState& w = st();
    if (w.dealer < 1 || w.dealer > players() + 1) w.dealer = 1;
    if (w.roundsLimit < 1) w.roundsLimit = 99999;
}

void readOptionsFrom(const DialogValues& v) {
    TSchwimmenState& w = st();
    const int32_t count = std::clamp(v.playerCount + 1, 2, 6);
    ::playerCount = count;
    cg.playerCount = count;
    w.dealer = v.dealer;
    w.threeOfAKind = v.threeOfAKind ? 1 : 0;
    w.swapAllAllowed = v.swapAll ? 1 : 0;
    w.positiveScoring = v.scoring == 2 ? 0 : 1;
    w.roundsLimit = zibzib::limitFromText(v.roundsText);
    w.pointsLimit = v.pointsText == "Keine Grenze" ? 0 : zibzib::limitFromText(v.pointsText);
    cg.applyMatchLimitChoice(w.roundsLimit, w.pointsLimit, gameid::kSchwimmen, 0);
}

DialogValues dialogValuesOf() {
    const TSchwimmenState& w = st();
    DialogValues v;
    v.dealer = w.dealer;
    v.playerCount = players() - 1;
    v.scoring = w.positiveScoring ? 1 : 2;
    v.threeOfAKind = w.threeOfAKind != 0;
    v.swapAll = w.swapAllAllowed != 0;
    return v;
}

void readOptions() {
    gameoptions::read(gameid::kSchwimmen, defaultOptions);
    checkOptions();
}

// --- Flow -----------------------------------------------------------------------------------------------

int32_t nextSeat(int32_t seat) {
    const int32_t n = players();
    const int32_t from = seat == -1 ? cg.gs.akspieler : seat;
    return ((std::clamp(from, 1, n) - 1 + 1) % n) + 1;
}

int32_t previousSeat(int32_t seat) {
    const int32_t n = players();
    const int32_t from = seat == -1 ? cg.gs.akspieler : seat;
    return ((std::clamp(from, 1, n) - 1 + n - 1) % n) + 1;
}

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TSchwimmenState& w = st();
    // 1. The options of a new match.
    if (newMatch && !network()) readOptions();
    checkOptions();
    // A new game in a session ages the chat lines over the seats.
    if (netseam::isNetworkGame()) netseam::fadeChatLines(20);

    // 2. The table, the sort order, the deck; nothing knocked or passed yet.
    cg.resetForNewGame();
    for (int32_t pile : {int32_t(pileTrick), int32_t(pileDiscard13), int32_t(pileLastDiscard), pilePutAway, pileSetAside}) {
        spieler[pile].count = 0;
        spielerView[pile].count = 0;
    }
    buildSortTable();
    netgame::endRoundSync(newMatch, 0);
    w.knockTurns = 0;
    w.passCount = 0;
    w.knocked = 0;
    w.insertPosition = 0;
    for (auto& plan : w.aiPlans)
        plan = {};
    gs.bl.pendingDecision = 0;
    placeSetAsidePile();

    // 3. A continued match passes the deal on.
    if (!newMatch) {
        gs.startPlayer = nextSeat(gs.startPlayer);
        gs.akspieler = gs.startPlayer;
    } else {
        // 4. A new match: the start seat by the options.
        if (!network()) assignPortraits();
        gs.lastSeat = 1;
        int32_t seat = 0;
        if (network())
            seat = tableview::agreedSeat(players());
        else if (w.dealer == 1)
            seat = players() >= 2 ? 2 + tableview::netRandom(players() - 1) : 1;
        else
            seat = w.dealer - 1;
        seat = netgame::toLocalSeat(seat);
        gs.startPlayer = std::clamp(seat, 1, players());
        gs.akspieler = gs.startPlayer;
    }
    copySeatNames();
    gs.stepCounter = 0;
    gs.subState = 0;
}

void restoreTable(bool) {
    cg.reloadTable();
    ::playerCount = cg.playerCount;
    seats::copyPosesToDisplay();
    placeSetAsidePile();
    buildSortTable();
    seats::showStatusElements();
    refreshStatusIcons();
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
        case 3:
            dealerChoice(gs);
            break;
        case 4:
            play(gs);
            break;
        default:
            break;
    }
    if (gameMode != 0) refreshStatusIcons();
}

void endGame() {
    const TSchwimmenState& w = st();
    const int32_t n = players();
    int32_t values[7] = {};
    int32_t lowest = 500, highest = 0;
    for (int32_t s = 1; s <= n; ++s) {
        values[s] = handValue(spieler[s]);
        lowest = std::min(lowest, values[s]);
        highest = std::max(highest, values[s]);
    }
    TGameResult result;
    result.skip = 0;
    // Positive scoring: every seat with the best hand scores; the first of them is the winner.
    // Penalty scoring: every seat with the worst hand loses one, and nobody wins.
    std::vector<int32_t> seats;
    const int32_t decisive = w.positiveScoring ? highest : lowest;
    for (int32_t s = 1; s <= n; ++s)
        if (values[s] == decisive) {
            seats.push_back(s);
            result.points[s] = w.positiveScoring ? 1 : -1;
        }
    result.winner = w.positiveScoring && !seats.empty() ? seats.front() : 0;
    const std::string value = valueText(decisive);
    const bool one = seats.size() == 1;
    if (w.positiveScoring) {
        result.text2 = joinedNames(seats) + (one ? " " + frag("f_dialog_gewinntmit") : " gewinnen mit ") + value +
                       " Augen.";
        result.text = "Gewonnen mit " + value + " Augen";
    } else {
        result.text2 = joinedNames(seats) + (one ? " verliert mit " : " verlieren mit ") + value + " Augen.";
        result.text = "Verloren mit " + value + " Augen";
    }
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    return result.skip ? std::string() : result.text2;
}

bool isMatchOver(const TGameResult*) {
    const TGameState& gs = cg.gs;
    const TSchwimmenState& w = st();
    if (gs.gamesPlayed >= w.roundsLimit) return true;
    if (w.pointsLimit == 0 || w.pointsLimit == 99999) return false;
    for (int32_t s = 1; s <= players(); ++s) {
        const int32_t total = w.positiveScoring ? gs.seatTotals[s] : -gs.seatTotals[s];
        if (total >= w.pointsLimit) return true;
    }
    return false;
}

std::string matchProgressText(const TGameResult*) {
    const TGameState& gs = cg.gs;
    const TSchwimmenState& w = st();
    const int32_t m = largestTotal();
    const bool noPoints = w.pointsLimit == 0 || w.pointsLimit == 99999;
    const bool noRounds = w.roundsLimit == 99999;
    const std::string unlimited = frag("f_dialog_spielliste_unbegrenzt");
    const std::string p = noPoints ? unlimited : std::to_string(w.pointsLimit);
    const std::string r = noRounds ? unlimited : std::to_string(w.roundsLimit);
    const std::string played = std::to_string(gs.gamesPlayed);
    if (noRounds && !noPoints)
        return textseam::getFragment("f_dialog_spiellistepunkte", std::to_string(m), p);
    if (noRounds)
        return played + frag(gs.gamesPlayed == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt");
    if (network() && !noPoints)
        return played + " von " + r + " Spielen gespielt, " + std::to_string(m) + " von " + p +
               " max. Punkten erreicht";
    return textseam::getFragment("f_dialog_spiellisterunden1", std::to_string(resultsheet::gameNumber()), r);
}

std::string highscoreText() {
    // Table 1 for matches of fewer than 11 games, table 2 for longer ones.
    const int32_t table = cg.gs.gamesPlayed < 11 ? 1 : 2;
    const int32_t place = highscores::enterScore(cg, gameid::kSchwimmen, table, cg.gs.seatWinPoints[1]);
    if (place == 0) return std::string();
    return "Du hast den " + std::to_string(place) + ". Platz in der Highscoreliste erreicht.";
}

void refreshStatusIcons() {
    const int32_t d = tablepanels::di_ipanel;
    const TSchwimmenState& w = st();
    tableview::setSuitIcons(tablepanels::hudBackPictures[1], tablepanels::hudBackPictures[2],
                            tablepanels::hudBackPictures[3], tablepanels::hudBackPictures[4]);
    tableview::setDirectionArrows(tablepanels::hudTrickPictures[1], tablepanels::hudTrickPictures[2]);
    panelui::setDialogShown(d, true);
    for (int32_t i = 1; i <= 8; ++i) {
        panelui::setVisible(d, tablepanels::hudStackIcons[i], false);
        panelui::setEnabled(d, tablepanels::hudStackIcons[i], true);
    }
    for (int32_t i = 1; i <= 4; ++i)
        panelui::setVisible(d, tablepanels::hudBackPictures[i], false);
    for (int32_t i = 1; i <= 2; ++i)
        panelui::setVisible(d, tablepanels::hudTrickPictures[i], false);
    const int32_t first = tablepanels::hudTrickPictures[1];
    if (w.knocked) {
        panelui::setValue(d, first, shellseam::markPicture(shellseam::kMarkKnock));
        panelui::setVisible(d, first, true);
    } else if (w.passCount >= 1) {
        const int32_t pass = shellseam::markPicture(shellseam::kMarkPass);
        panelui::setValue(d, first, pass);
        panelui::setVisible(d, first, true);
        for (int32_t i = 1; i <= std::min(w.passCount - 1, 8); ++i) {
            panelui::setValue(d, tablepanels::hudStackIcons[i], pass);
            panelui::setVisible(d, tablepanels::hudStackIcons[i], true);
        }
    }
    shellseam::placeStatusIcons();
}

void npcReaction(int32_t kind, int32_t seat, int32_t value) {
    const int32_t n = players();
    auto mayReact = [&](int32_t s) {
        return validSeat(s) && s != 1 && (!network() || cg.seats[s].kind == kSeatComputer);
    };
    if (kind == 1) {
        if (!mayReact(seat)) return;
        if (value >= 300)
            react(seat, 90, 3, 3);
        else if (value >= 280)
            react(seat, 80, 3, 2);
        else if (value >= 250)
            react(seat, 50, 3, 1);
        else
            react(seat, 60, 3, 1);
        return;
    }
    if (kind != 2) return;
    // The first seat but the knocker and its next seat whose hand is poor.
    for (int32_t s = 1; s <= n; ++s) {
        if (s == seat || s == nextSeat(seat)) continue;
        const int32_t v = handValue(spieler[s]);
        if (v > 210) continue;
        if (!mayReact(s)) return;
        if (v <= 120)
            react(s, 90, -1, -3);
        else if (v <= 200)
            react(s, 80, -1, -2);
        else
            react(s, 60, -1, -1);
        return;
    }
}

// --- Registration ---------------------------------------------------------------------------------------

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
    r.optionsDialog = gameoptions::changed<gameid::kSchwimmen>;
    r.aiStep = schwimmenki::aiStep;
    r.observeMove = schwimmenki::observeMove;
    r.isHandOpen = isHandOpen;
    r.isCardPlayable = isCardPlayable;
    r.canMoveCard = canMoveCard;
    gameentry::registerGame(gameid::kSchwimmen, r);
    registerSaveArea();
}

}  // namespace schwimmen

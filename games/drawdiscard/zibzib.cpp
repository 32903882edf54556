// Zib-Zib: the rules (deck, fit test, sort order, penalty values, options) and the flow of a game
// (deal, turns, function cards, calls, stock refill, scoring, match end).
#include "games/drawdiscard/zibzib.h"

#include <algorithm>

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
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "core/table/tableview_labels.h"
#include "core/table/tableview_netrandom.h"
#include "core/table/tableview_portraits.h"
#include "games/drawdiscard/seats.h"
#include "games/drawdiscard/zibzib_save.h"
#include "games/drawdiscard/zibzibki.h"
#include "games/gameoptions.h"

namespace zibzib {

namespace {

Savers savers;
void (*optionsWriter)(const DialogValues&) = nullptr;
int32_t (*lobbyPlayerCount)() = nullptr;

TZibZibOptions& opt() {
    return cg.gs.zibzib.options;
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

// The top card every fit test compares with: the copy of the last card laid on the discard pile.
TCardCode topCard() {
    return held(pileLastDiscard) >= 1 ? spieler[pileLastDiscard].k[1].code() : TCardCode();
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= players();
}

std::string frag(const std::string& key, const std::string& s1 = std::string()) {
    return textseam::getFragment(key, s1);
}

// A number and its unit with one blank between, whether the unit's text brings its own or not
// (" Punkte" does, "Strafpunkte" is also a column heading and does not).
std::string withUnit(const std::string& number, const std::string& unit) {
    const size_t from = unit.find_first_not_of(' ');
    return from == std::string::npos ? number : number + " " + unit.substr(from);
}

// The seat speaks the text with its own voice file (speech mode 1), the bubble with it.
void say(int32_t seat, const std::string& text) {
    sound::say(text, seat, 1, false);
}

// The seat's reaction through the sound layer (type 0).
void react(int32_t seat, int32_t importance, int32_t from, int32_t to) {
    sound::player().npcReaction(seat, 0, from, to, importance);
}

// A number below n that every peer of a network game draws alike.
int32_t netRandom(int32_t n) {
    return n <= 0 ? 0 : tableview::netRandom(n);
}

// The position of a deck switch by function: suit wish, reverse, skip, play again, draw two, joker.
int32_t switchIndex(int32_t function) {
    switch (function) {
        case sfSuitWish:
            return 0;
        case sfReverse:
            return 1;
        case sfSkip:
            return 2;
        case sfPlayAgain:
            return 3;
        case sfDrawTwo:
            return 4;
        case sfJoker:
            return 5;
        default:
            return -1;
    }
}

// The current seat holds a card the playable test accepts.
bool hasPlayable(int32_t seat) {
    for (int32_t i = 1; i <= held(seat); ++i)
        if (isCardPlayable(spieler[seat].k[i].code())) return true;
    return false;
}

// The moves of this seat are made on another machine (their fit test uses the turn-start snapshot).
bool movesFromNetwork(int32_t seat) {
    if (!network() || seat < 1 || seat > 20) return false;
    const uint8_t kind = cg.seats[seat].kind;
    if (kind == kSeatRemoteHuman) return true;
    return kind == kSeatComputer && !netseam::session()->isActingHost();
}

// Says how many cards a seat draws.
void sayDrawCount(int32_t seat, int32_t n) {
    if (n == 0)
        say(seat, frag("f_zibzib_zerokarte"));
    else if (n == 1)
        say(seat, frag("f_zibzib_ziehtkarte", "1"));
    else
        say(seat, frag("f_zibzib_ziehtkarten", std::to_string(n)));
}

// n cards from the stock into the seat's hand; the flow waits for the last one.
void drawCards(int32_t seat, int32_t n) {
    if (n <= 0) return;
    glu::amove(pileStock, held(pileStock), seat, 1, n, glu::amtMove);
}

// The open decision is offered again: the move taken did not fit.
void reopenDecision() {
    TGameState& gs = cg.gs;
    gs.subState = 3;
    gs.bl.inputState = 2;
    cg.layoutBlender(false, 0);
}

// The answer is one the open decision offers.
bool isOffered(int32_t answer) {
    const TBlender& bl = cg.gs.bl;
    if (bl.pendingDecision == 33) return answer >= 1 && answer <= 4;
    for (int32_t i = 1; i <= bl.choiceCount && i <= 8; ++i)
        if (bl.choiceValues[i] == answer) return true;
    return false;
}

void advanceSituation() {
    cg.gs.lastSituation += 1;
}

// --- Portraits and names of a new match ---------------------------------------------------------

int32_t (*pictureChoice)(int32_t seat) = nullptr;

void assignPortraits() {
    const int32_t n = players();
    int32_t choice[7] = {};
    int32_t portrait[7] = {};
    for (int32_t s = 1; s <= n; ++s) {
        const int32_t c = pictureChoice ? pictureChoice(s) : 10;
        choice[s] = c >= 1 && c <= 10 ? c : 10;
    }
    for (int32_t s = 1; s <= n; ++s) {
        if (choice[s] != 10) {
            portrait[s] = choice[s];
            continue;
        }
        int32_t p = netRandom(9) + 1;
        // Nine tries at most: with six seats the choices and earlier portraits can take all nine.
        for (int32_t tries = 0; tries < 9; ++tries) {
            bool taken = false;
            for (int32_t t = 1; t <= n; ++t) {
                if (t != s && choice[t] == p) taken = true;
                if (t < s && portrait[t] == p) taken = true;
            }
            if (!taken) break;
            p = p % 9 + 1;
        }
        portrait[s] = p;
        // The second and third seats' usual faces, unless another seat wears or chose that face:
        // the player's own portrait is never an opponent's.
        auto heldByOther = [&](int32_t face) {
            for (int32_t t = 1; t <= n; ++t)
                if (t != s && (choice[t] == face || (t < s && portrait[t] == face))) return true;
            return false;
        };
        const int32_t usual = s == 2 ? (portrait[1] == 1 ? 2 : 1) : s == 3 ? 7 : 0;
        if (usual != 0 && !heldByOther(usual)) portrait[s] = usual;
    }
    for (int32_t s = 1; s <= n; ++s) {
        cg.avatars[s] = portrait[s];
        cg.gs.seatSettings[s][1] = portrait[s];
    }
}

void copySeatNames(bool newMatch) {
    // The default name of the portrait; a portrait already shown takes its next name.
    for (int32_t s = 2; newMatch && s <= players(); ++s) {
        int32_t earlier = 0;
        for (int32_t t = 1; t < s; ++t)
            if (cg.avatars[t] == cg.avatars[s]) ++earlier;
        std::string name;
        tableview::defaultPlayerName(cg.avatars[s], earlier, name);
        if (!name.empty()) cg.playerNames[s].set(name);
    }
    seats::copySeatNames(players());
}

// --- Turn start -----------------------------------------------------------------------------------

// The decision a turn start opens (the first rule that applies).
int32_t turnDecision() {
    TGameState& gs = cg.gs;
    TZibZibOptions& o = opt();
    TCardCode& effect = gs.zibzib.effectCard;
    const int32_t seat = gs.akspieler;
    const int32_t f = isNoCard(effect) ? 0 : cardFunction(effect);
    if (o.pendingDecision < 0) {
        const int32_t kind = -o.pendingDecision;
        o.pendingDecision = 0;
        return kind;
    }
    if (f == sfSuitWish) {
        effect = TCardCode();
        return 33;
    }
    if (f == sfDrawTwo) {
        effect = TCardCode();
        return 31;
    }
    if (owesZibCall()) {
        effect = TCardCode();
        return 31;
    }
    if (f == sfPlayAgain && gs.playSteps > 2) {
        effect = TCardCode();
        return 35;
    }
    if (f == sfSkip || (o.stackCount >= 1 && o.stackFunction == sfSkip)) {
        if (f != sfSkip) o.stackCount -= 1;
        effect = TCardCode();
        return 32;
    }
    if (o.stackCount < 1) {
        const bool mustCall =
            held(seat) == 2 && hasPlayable(seat) && validSeat(seat) && !o.zibCalled[seat] && o.callDuty;
        return mustCall ? 37 : 0;
    }
    return 37;
}

void turnStart(TGameState& gs) {
    const int32_t seat = gs.akspieler;
    // 1. The silent save.
    if (!gs.tutorialActive && !network() && savers.autosave) savers.autosave();

    // 2. The seat's mood, reactions, input.
    sound::setSeatMood(seat, 0);
    npcTurnReaction();
    gs.bl.aiPaused = 0;
    gs.bl.inputState = 2;
    gs.subState = 3;
    glu::pickedObject = 0;

    // 3. A fresh turn opens its decision; after a draw (or a joker's cards) the one built then.
    if (gs.stepCounter < 2) {
        gs.bl.pendingDecision = 1;
        cg.buildBlender(turnDecision());
    } else if (gs.stepCounter == 3) {
        cg.buildBlender(37);
    }

    // 4. The table. The stock is lit as the hint to draw, but not on the player's own turn when
    // it may not draw (the bar's draw button answers a draw-two card).
    const bool stockHint = !(seat == 1 && !gs.bl.mayDraw && gs.bl.pendingDecision != 31);
    panelui::setVisible(tablepanels::di_ipanel, glu::hudElement(49), stockHint);
    gs.turnStartTopCard = topCard();
    gs.turnStartPrevCard =
        held(pileTrick) >= 2 ? spieler[pileTrick].k[held(pileTrick) - 1].code() : TCardCode();
    gs.lastSeat = seat;
    gs.decisionSnapshot = static_cast<const TDecisionSnapshot&>(gs.bl);
    cg.layoutBlender(false, 0);
    markPlayableCards();
    refreshStatusIcons();
    gs.stepCounter = 1;
}

// --- A move arrives ---------------------------------------------------------------------------------

void answerDraw(TGameState& gs) {
    TZibZibOptions& o = opt();
    const int32_t seat = gs.akspieler;
    if (!refillStock(2 * o.stackCount)) {
        // The refill runs first; the answer is taken again at the next step.
        gs.bl.inputState = 0;
        return;
    }
    const int32_t n = std::min(2 * o.stackCount, held(pileStock));
    const bool owed = owesZibCall();
    const TCardCode top = topCard();
    const int32_t f = cardFunction(top);
    sayDrawCount(seat, n);
    if (n > 0) {
        drawCards(seat, n);
        o.stackCount = 0;
        gs.subState = 5;
        if (owed) {
            if (f == sfJoker) {
                gs.subState = 1;
                gs.zibzib.effectCard = top;
            } else if (f == sfSuitWish && o.wishedSuit == 0) {
                gs.zibzib.effectCard = top;
            } else {
                passTurn();
            }
        }
    } else {
        gs.subState = 4;
        gs.stepCounter = 0;
        if (owed) o.zibCalled[seat] = 1;
        if (f == sfSuitWish)
            gs.zibzib.effectCard = top;
        else if (f != sfPlayAgain)
            passTurn();
    }
    o.stackCount = 0;
    if (o.pendingDecision > 0) {
        o.stackCount = o.pendingDecision - 1;
        o.pendingDecision = 0;
        gs.zibzib.effectCard = top;
    }
}

void layCard(TGameState& gs, int32_t position) {
    TZibZibOptions& o = opt();
    const int32_t seat = gs.akspieler;
    if (held(seat) == 2 && o.zibCalled[seat]) say(seat, frag("f_zibzib_zibsagen"));
    if (held(seat) == 1) {
        sound::setSeatMood(seat, 3);
        say(seat, frag("f_zibzib_zibzibsagen"));
    }
    gs.roundCounter = 0;
    const TCardCode card = spieler[seat].k[position].code();
    glu::amove(seat, position, pileTrick, 0, 1, glu::amtMove);
    gs.subState = 1;
    o.wishedSuit = 0;
    if (cardFunction(card) == sfReverse) o.direction = o.direction == 2 ? 1 : 2;
}

void takeMove(TGameState& gs) {
    TZibZibOptions& o = opt();
    const int32_t seat = gs.akspieler;
    const int32_t kind = gs.bl.lastMoveKind;
    const int32_t value = gs.bl.res_ii;

    if (kind == movesink::mkPlayCard) {
        // A card is checked where it lies and against the fit test, wherever the move came from.
        if (!validSeat(seat) || value < 1 || value > held(seat)) return reopenDecision();
        const TCardCode card = spieler[seat].k[value].code();
        if (!canMoveCard(card, topCard(), movesFromNetwork(seat))) return reopenDecision();
        return layCard(gs, value);
    }
    if (kind == movesink::mkDraw) {
        if (!refillStock(1)) {
            gs.bl.inputState = 0;  // taken again once the refill has run
            return;
        }
        if (held(pileStock) < 1) return reopenDecision();
        drawCards(seat, 1);
        gs.subState = 0;
        return;
    }
    if (kind != movesink::mkAnswer || !isOffered(value)) return reopenDecision();

    if (value == 56) {
        if (validSeat(seat)) o.zibCalled[seat] = 1;
        o.pendingDecision = -gs.bl.pendingDecision;
        gs.subState = 4;
        return;
    }
    if (gs.bl.pendingDecision == 33) {
        o.wishedSuit = value;
        say(seat, gtool::suitName(skat_1::makeCard(kRank7, value)));
        passTurn();
        advanceSituation();
        gs.subState = 4;
        return;
    }
    switch (value) {
        case 37:
        case 38:
            passTurn();
            advanceSituation();
            gs.subState = 4;
            return;
        case 43:
            say(seat, frag("f_ginrummy_passe"));
            gs.roundCounter += 1;
            passTurn();
            advanceSituation();
            gs.subState = 4;
            return;
        case 31:
            return answerDraw(gs);
        case 32:
            if (!network() || cg.seats[seat].kind == kSeatComputer) react(seat, 80, -1, -3);
            say(seat, frag("f_zibzib_setztaus"));
            passTurn();
            advanceSituation();
            gs.subState = 4;
            o.stackCount -= 1;
            return;
        default:
            return reopenDecision();
    }
}

// --- The effect of a laid card, the joker, the end ----------------------------------------------------

void effectOfCard(TGameState& gs) {
    const TCardCode top = topCard();
    gs.zibzib.effectCard = top;
    const int32_t f = cardFunction(top);
    if (f == sfJoker) {
        gs.subState = 7;
        gs.stepCounter = 1;
    } else if (f == sfSuitWish || f == sfPlayAgain) {
        gs.stepCounter = 1;
        gs.subState = 4;
    } else {
        passTurn();
        advanceSituation();
        gs.subState = 4;
        gs.stepCounter = 0;
    }
}

void jokerStep(TGameState& gs) {
    TZibZibState& z = gs.zibzib;
    switch (gs.stepCounter) {
        case 1:
            z.jokerSeat = netgame::toLocalSeat(netRandom(players()) + 1);
            z.jokerCards = netRandom(7);
            gs.stepCounter = 2;
            return;
        case 2:
            if (gs.bl.anyBubble == 0) gs.stepCounter = 4;
            return;
        case 4: {
            npcDrawReaction(1);
            if (!refillStock(z.jokerCards)) return;
            if (validSeat(z.jokerSeat)) gs.akspieler = z.jokerSeat;
            const int32_t n = std::min(z.jokerCards, held(pileStock));
            sayDrawCount(gs.akspieler, n);
            drawCards(gs.akspieler, n);
            advanceSituation();
            // The decision after the draw is built once the cards have landed (turn start, step 3).
            gs.stepCounter = 3;
            gs.subState = 4;
            return;
        }
        default:
            gs.stepCounter = 1;
            return;
    }
}

void gameOver(TGameState& gs) {
    const int32_t n = players();
    const int32_t winner = gs.akspieler;
    if (!network() && winner != 1) react(winner, 110, 3, 3);
    for (int32_t s = 2; s <= n; ++s) {
        TPose target;
        glu::getBubblePose(s, target);
        glu::animatePilePose(target, spieler[s], 200);
    }
    for (int32_t s = 1; s <= n; ++s) {
        if (held(s) == 0) {
            say(s, frag("f_dialog_gewinner"));
        } else {
            const std::string unit =
                opt().positiveScoring ? frag("f_dialog_punkte") : frag("f_dialog_strafpunkte");
            say(s, withUnit(std::to_string(handPenalty(spieler[s])), unit));
        }
    }
    for (int32_t s = 1; s <= 6; ++s)
        panelui::setVisible(tablepanels::di_ipanel, tablepanels::hudSeatIcons[s], false);
    gs.stepCounter = 99;
}

// The shout of a laid card's function.
void shout(TGameState& gs) {
    const int32_t f = cardFunction(topCard());
    if ((f >= sfDrawTwo && f <= sfPlayAgain) || f == sfJoker) {
        tableview::playEmotion(frag("f_dovi_" + std::to_string(f)) + "!", f);
        gs.stepCounter = 101;
    } else {
        gs.stepCounter = 102;
    }
}

// The display name of a seat as the result texts show it.
std::string displayName(int32_t seat) {
    return resultsheet::seatName(seat);
}

}  // namespace

// --- Rules and deck ---------------------------------------------------------------------------------

TZibZibFunction cardFunction(const TCardCode& card) {
    if (card.rank == kRankJoker) return sfJoker;
    if (card.rank == 0) return sfNone;
    const TZibZibOptions& o = opt();
    for (int32_t f = 5; f >= 1; --f)
        if (o.functionRank[f] == card.rank) return static_cast<TZibZibFunction>(30 + f);
    return sfNone;
}

namespace {

bool hasFunctionIn(const TZibZibState& z, int32_t function) {
    const std::string s = z.deckSwitches.str();
    const int32_t i = switchIndex(function);
    if (s.size() < 6 || i < 0) return false;
    return s[static_cast<size_t>(i)] == '1';
}

bool rankInDeckOf(const TZibZibState& z, int32_t rank) {
    switch (rank) {
        case kRankJack:
            return hasFunctionIn(z, sfSuitWish);
        case kRankQueen:
            return hasFunctionIn(z, sfReverse);
        case kRankKing:
            return hasFunctionIn(z, sfSkip);
        case kRank10:
            return hasFunctionIn(z, sfDrawTwo);
        case kRankAce:
            return hasFunctionIn(z, sfPlayAgain);
        default:
            return true;
    }
}

// The number cards come twice in every set, the function cards once.
bool numberRank(int32_t rank) {
    return rank <= kRank9 || rank >= kRank2;
}

}  // namespace

bool deckHasFunction(int32_t function) {
    return hasFunctionIn(cg.gs.zibzib, function);
}

bool rankInDeck(int32_t rank) {
    return rankInDeckOf(cg.gs.zibzib, rank);
}

int32_t deckCopies(const TZibZibState& z, int32_t rank) {
    const int32_t sets = std::clamp(z.options.deckSets, 1, 2);
    if (rank == kRankJoker) return hasFunctionIn(z, sfJoker) ? 2 * sets : 0;
    if (rank < 1 || rank > 13 || !rankInDeckOf(z, rank)) return 0;
    return numberRank(rank) ? 2 * sets : sets;
}

void makeDeck() {
    TSpieler& stock = spieler[pileStock];
    const int32_t sets = std::clamp(opt().deckSets, 1, 2);
    int32_t slot = 0;
    auto add = [&](int32_t rank, int32_t suit) {
        if (slot >= kMaxCards) return;
        stock.k[++slot].setCode(skat_1::makeCard(rank, suit));
    };
    for (int32_t pass = 0; pass < 2 * sets; ++pass) {
        for (int32_t rank = 1; rank <= 13; ++rank) {
            if (pass % 2 == 1 && !numberRank(rank)) continue;
            if (!rankInDeck(rank)) continue;
            for (int32_t suit = 1; suit <= 4; ++suit)
                add(rank, suit);
        }
    }
    if (deckHasFunction(sfJoker))
        for (int32_t j = 0; j < 2 * sets; ++j)
            add(kRankJoker, 1);
    for (int32_t i = 1; i <= slot; ++i)
        stock.k[i].cardId = i;
    stock.count = slot;
    skat::rebuildHandList(pileStock);
    skat::writeHandList(pileStock);
    gtool::shufflePile(pileStock);
}

bool canMoveCard(const TCardCode& card, const TCardCode& top, bool fromNetwork) {
    const TZibZibOptions& o = opt();
    const int32_t cf = cardFunction(card);
    const int32_t tf = cardFunction(top);
    // 1.-3. Rank, suit, the suit-wish and the joker.
    const int32_t topSuit = (o.wishedSuit != 0 && tf == sfSuitWish) ? o.wishedSuit : top.suit;
    const bool sameSuit = card.suit == topSuit;
    bool fits = card.rank == top.rank || sameSuit || cf == sfSuitWish || cf == sfJoker;
    if (tf == sfSuitWish)
        fits = cf == sfJoker || (sameSuit && cf != sfSuitWish) || (cf == sfSuitWish && o.jackOnJack);
    // 4. and 5. The open decision: after a draw-two only draw-two cards, after a skip only skips.
    const TDecisionSnapshot& d = fromNetwork ? static_cast<const TDecisionSnapshot&>(cg.gs.decisionSnapshot)
                                             : static_cast<const TDecisionSnapshot&>(cg.gs.bl);
    if (d.choicesShown) {
        if (d.pendingDecision == 31) fits = fits && cf == sfDrawTwo;
        if (d.pendingDecision == 32) fits = fits && cf == sfSkip;
    }
    fits = fits && d.mayPlayCard;
    if (!fromNetwork && tf == sfSuitWish && o.wishedSuit == 0) fits = false;
    // 6. A joker on top takes anything.
    if (tf != sfSuitWish && tf == sfJoker) fits = true;
    // 7. Not before the last card has been announced.
    if (owesZibCall()) fits = false;
    return fits;
}

bool isCardPlayable(const TCardCode& card) {
    const TCardCode top = topCard();
    const TZibZibOptions& o = opt();
    if (cardFunction(top) == sfSuitWish && o.wishedSuit != 0) {
        if (cardFunction(card) == sfSuitWish && !o.jackOnJack) return canMoveCard(card, top, false);
        return card.suit == o.wishedSuit;
    }
    return canMoveCard(card, top, false);
}

void playableCards(THand& list) {
    skat_1::handClear(list);
    const int32_t seat = cg.gs.akspieler;
    if (seat < 1 || seat > kPileCount) return;
    for (int32_t i = 1; i <= held(seat); ++i) {
        const TCardCode c = spieler[seat].k[i].code();
        if (isCardPlayable(c)) skat_1::handaddk(list, c);
    }
}

void markPlayableCards() {
    const int32_t seat = cg.gs.akspieler;
    const bool owed = owesZibCall();
    for (int32_t i = 1; i <= 49; ++i) {
        bool on = true;
        if (seat == 1) on = i <= held(1) && !owed && canMoveCard(spieler[1].k[i].code(), topCard(), false);
        panelui::setEnabled(tablepanels::di_ipanel, glu::hudElement(i), on);
        // The table lights the human's cards by these marks: at the human's turn exactly the cards
        // that may be laid, on the other seats' turns none. Marks set only as cards land would
        // leave the cards dealt before the turn dim however well they fit.
        appseam::showHudElement(glu::hudElement(i), seat == 1 && on);
    }
}

bool owesZibCall() {
    const TZibZibOptions& o = opt();
    const int32_t seat = cg.gs.akspieler;
    return o.callDuty && validSeat(seat) && held(seat) == 1 && !o.zibCalled[seat];
}

bool isPlayPhase() {
    return false;
}

bool isHandOpen(int32_t seat) {
    return seat != 1 && cg.gs.stepCounter == 99;
}

int32_t discardSuit(const TCardCode& lastDiscard) {
    const TZibZibOptions& o = opt();
    if (o.wishedSuit >= 1 && o.wishedSuit <= 4 && cardFunction(lastDiscard) == sfSuitWish)
        return o.wishedSuit;
    return lastDiscard.suit;
}

// --- Sorting and values -----------------------------------------------------------------------------

int32_t rankSortKey(int32_t rank) {
    if (rank >= 9 && rank <= 13) return rank - 7;  // 2..6
    if (rank >= 1 && rank <= 3) return rank + 6;   // 7, 8, 9
    switch (rank) {
        case kRankAce:
            return 35;
        case kRankQueen:
            return 36;
        case kRankKing:
            return 37;
        case kRank10:
            return 38;
        case kRankJack:
            return 10039;
        case kRankJoker:
            return 10040;
        default:
            return 0;
    }
}

void buildSortTable() {
    const bool byRank = opt().sortByRank != 0;
    auto priority = [&](int32_t suit, int32_t rank) {
        const int32_t key = rankSortKey(rank);
        return byRank ? 5005 - suit - 100 * key : 550 - 100 * suit - key;
    };
    for (int32_t suit = 1; suit <= 4; ++suit) {
        for (int32_t rank = 1; rank <= 13; ++rank)
            cardPriority[suit][rank] = priority(suit, rank);
        // The joker gets its own place below every other card, whatever game ran before.
        cardPriority[suit][kRankJoker] = priority(5, kRankJoker);
    }
}

void setSortByRank(bool byRank) {
    TZibZibOptions& o = opt();
    if ((o.sortByRank != 0) == byRank) return;
    o.sortByRank = byRank ? 1 : 0;
    buildSortTable();
    skat::rebuildHandList(1);
    gtool::sortHand(spieler[1].hand, 1, 0, 0);
    skat::writeHandList(1);
    markPlayableCards();
}

int32_t handPenalty(const TSpieler& player) {
    int32_t sum = 0;
    const int32_t n = std::clamp(player.count, 0, static_cast<int32_t>(kMaxCards));
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t r = player.k[i].rank;
        if (r == kRankJoker)
            sum += 20;
        else if (r >= kRankJack && r <= kRankAce)
            sum += 10;
        else if (r >= 1 && r <= 3)
            sum += r + 6;
        else if (r >= 9 && r <= 13)
            sum += r - 7;
    }
    return sum;
}

// --- Options ------------------------------------------------------------------------------------------

void defaultOptions() {
    TZibZibOptions& o = opt();
    o.functionRank[1] = kRank10;
    o.functionRank[2] = kRankKing;
    o.functionRank[3] = kRankJack;
    o.functionRank[4] = kRankQueen;
    o.functionRank[5] = kRankAce;
    o.dealer = 1;
    o.stackDrawTwo = 1;
    o.stackSkip = 1;
    cg.gs.zibzib.deckSwitches.set("111110");
    o.deckSets = 1;
    o.startCards = 5;
    o.positiveScoring = 0;
    o.jackOnJack = 0;
    o.reshuffleStock = 1;
    o.callDuty = 0;
    o.roundsLimit = 2;
    o.pointsLimit = 99999;
}

void checkOptions() {
    TZibZibOptions& o = opt();
    if (o.dealer < 1 || o.dealer > players() + 1) o.dealer = 1;
    o.startCards = std::clamp(o.startCards, 3, 7);
    o.deckSets = std::clamp(o.deckSets, 1, 2);
    for (int32_t f = 1; f <= 5; ++f)
        if (o.functionRank[f] < 1 || o.functionRank[f] > 8) o.functionRank[f] = 0;
}

void readOptions() {
    gameoptions::read(gameid::kZibZib, defaultOptions);
    checkOptions();
}

void readOptionsFrom(const DialogValues& v) {
    TZibZibOptions& o = opt();
    // 2. The function ranks (entry 9: unbound).
    for (int32_t f = 1; f <= 5; ++f)
        o.functionRank[f] = comboToRank(v.functionEntries[f]);
    // 3. Seats, deck and rules.
    o.dealer = v.dealer;
    o.deckSets = v.decks;
    const int32_t count = std::clamp(v.playerCount + 1, 2, 6);
    ::playerCount = count;
    cg.playerCount = count;
    o.startCards = v.startCards + 2;
    o.positiveScoring = v.scoring == 1 ? 1 : 0;
    o.jackOnJack = v.jackOnJack ? 1 : 0;
    o.stackDrawTwo = v.stackDrawTwo == 2 ? 1 : 0;
    o.stackSkip = v.stackSkip == 2 ? 1 : 0;
    o.sortByRank = v.sortOrder == 2 ? 1 : 0;
    o.reshuffleStock = v.reshuffle ? 1 : 0;
    o.callDuty = v.callDuty ? 1 : 0;
    // 4. The limits.
    o.roundsLimit = limitFromText(v.roundsText);
    o.pointsLimit = v.pointsText == "Keine Grenze" ? 0 : limitFromText(v.pointsText);
    // 5. The deck switches, in the order suit wish, reverse, skip, play again, draw two, joker.
    if (!network() || netseam::session()->isActingHost()) cg.gs.zibzib.deckSwitches.set("000000");
    std::string sw = cg.gs.zibzib.deckSwitches.str();
    if (sw.size() >= 6)
        for (int32_t i = 1; i <= 6; ++i)
            if (v.deckBoxes[i]) sw[static_cast<size_t>(i - 1)] = '1';
    cg.gs.zibzib.deckSwitches.set(sw);
    // 6. The controller's limit rule: a single-player match ends by its rounds.
    cg.applyMatchLimitChoice(o.roundsLimit, o.pointsLimit, gameid::kZibZib, 0);
    // 7. The lobby panel plays the standard rules with its own player count.
    if (!network() && cg.lobbyPanel) {
        if (const int32_t lobby = lobbyPlayerCount ? lobbyPlayerCount() : 0; lobby >= 2 && lobby <= 6) {
            ::playerCount = lobby;
            cg.playerCount = lobby;
        }
        defaultOptions();
    }
}

DialogValues dialogValuesOf() {
    const TZibZibOptions& o = opt();
    DialogValues v;
    for (int32_t f = 1; f <= 5; ++f) {
        const int32_t entry = rankToCombo(o.functionRank[f]);
        v.functionEntries[f] = entry == 0 ? 9 : entry;
    }
    v.dealer = o.dealer;
    v.decks = o.deckSets;
    v.playerCount = players() - 1;
    v.startCards = o.startCards - 2;
    v.scoring = o.positiveScoring ? 1 : 2;
    v.jackOnJack = o.jackOnJack != 0;
    v.stackDrawTwo = o.stackDrawTwo ? 2 : 1;
    v.stackSkip = o.stackSkip ? 2 : 1;
    v.sortOrder = o.sortByRank ? 2 : 1;
    v.reshuffle = o.reshuffleStock != 0;
    v.callDuty = o.callDuty != 0;
    const std::string sw = cg.gs.zibzib.deckSwitches.str();
    v.hasDeckBoxes = sw.size() >= 6;
    if (v.hasDeckBoxes)
        for (int32_t i = 1; i <= 6; ++i)
            v.deckBoxes[i] = sw[static_cast<size_t>(i - 1)] == '1' ? 1 : 0;
    return v;
}

void setOptionsWriter(void (*writer)(const DialogValues& values)) {
    optionsWriter = writer;
}

void writeOptions() {
    if (!network()) return;
    if (optionsWriter) optionsWriter(dialogValuesOf());
    TZibZibOptions& o = opt();
    cg.applyMatchLimitChoice(o.roundsLimit, o.pointsLimit, gameid::kZibZib, 0);
}

void setLobbyPlayerCount(int32_t (*count)()) {
    lobbyPlayerCount = count;
}

Arr1<std::string, 10> seatPictureNames(const Arr1<int32_t, 6>& chosen, int32_t seat) {
    Arr1<std::string, 10> names;
    for (int32_t p = 1; p <= 10; ++p) {
        // A portrait taken before gets the next name of its character; the random entry has no
        // character, so however many seats are random it stays the random text.
        int32_t earlier = 0;
        for (int32_t s = 1; s < seat && s <= 6 && p <= 9; ++s)
            if (chosen[s] == p) ++earlier;
        tableview::defaultPlayerName(p, earlier, names[p]);
    }
    return names;
}

int32_t dealerEntryAfterChange(int32_t entry, int32_t players, bool up) {
    // Entry 7 is "Spieler 6": it must stay reachable with six players.
    for (int32_t guard = 0; entry > 1 && entry > players + 1 && guard < 16; ++guard) {
        entry += up ? -1 : 1;
        if (entry < 1 || entry > 7) entry = 1;
    }
    return entry < 1 || entry > 7 ? 1 : entry;
}

int32_t functionEntryAfterChange(const Arr1<int32_t, 5>& entries, int32_t changed, bool up) {
    if (changed < 0 || changed > 4) return 0;
    int32_t entry = entries[changed + 1];
    bool down = !up;
    for (int32_t guard = 0; guard < 64 && entry >= 1 && entry <= 8; ++guard) {
        bool clash = false;
        for (int32_t other = 0; other < 5; ++other)
            if (other != changed && entries[other + 1] == entry) clash = true;
        if (!clash) break;
        if (!down) {
            if (entry == 1) {
                down = true;  // it would pass the first entry: turn round
                continue;
            }
            entry -= 1;
        } else {
            entry = entry >= 9 ? 1 : entry + 1;
        }
    }
    return entry;
}

int32_t limitFromText(const std::string& text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return 99999;
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return 99999;
    int64_t v = 0;
    for (size_t i = 0; i < blank; ++i) {
        if (text[i] < '0' || text[i] > '9') return 99999;
        v = v * 10 + (text[i] - '0');
        if (v > 99999) return 99999;
    }
    return static_cast<int32_t>(v);
}

int32_t comboToRank(int32_t item) {
    return item >= 1 && item <= 8 ? item : 0;
}

int32_t rankToCombo(int32_t rank) {
    return rank >= 1 && rank <= 8 ? rank : 0;
}

// --- Flow -----------------------------------------------------------------------------------------------

int32_t nextSeat(int32_t n) {
    const int32_t count = players();
    const int32_t step = opt().direction == 2 ? -n : n;
    const int32_t from = std::clamp(cg.gs.akspieler, 1, count) - 1;
    return ((from + step) % count + count) % count + 1;
}

int32_t previousSeat(int32_t n) {
    const int32_t count = players();
    const int32_t step = opt().direction == 2 ? n : -n;
    const int32_t from = std::clamp(cg.gs.akspieler, 1, count) - 1;
    return ((from + step) % count + count) % count + 1;
}

void passTurn() {
    cg.gs.akspieler = nextSeat(1);
}

void passTurnBack() {
    cg.gs.akspieler = previousSeat(1);
}

void setSavers(const Savers& s) {
    savers = s;
}

void setPictureChoice(int32_t (*choice)(int32_t seat)) {
    pictureChoice = choice;
}

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TZibZibOptions& o = opt();
    // 1. Nothing open yet.
    gs.bl.mayDraw = 0;
    gs.bl.pendingDecision = 1;
    o.stackCount = 0;
    o.pendingDecision = 0;
    gs.roundCounter = 0;

    // 2. The options of a new match.
    if (newMatch && !network()) readOptions();
    checkOptions();
    // A new game in a session ages the chat lines over the seats.
    if (network()) netseam::fadeChatLines(20);

    // 3. The table, the sort order, the deck.
    cg.resetForNewGame();
    // The discard pile, the set-aside pile and the top card's copy start empty.
    for (int32_t pile : {pileTrick, pileDiscard13, pileLastDiscard}) {
        spieler[pile].count = 0;
        spielerView[pile].count = 0;
    }
    buildSortTable();
    netgame::endRoundSync(newMatch, 0);

    // 4. Direction and calls.
    o.direction = 1;
    o.wishedSuit = 0;
    o.zibCalled = {};
    gs.zibzib.effectCard = TCardCode();
    gs.zibzib.jokerSeat = 0;
    gs.zibzib.jokerCards = 0;

    // 5. and 6. Portraits and names.
    if (newMatch && !network()) assignPortraits();
    copySeatNames(newMatch && !network());

    // 7. The start seat of a new match; a continued match goes on where the last game ended.
    if (newMatch) {
        // "Zufall" in a session is the seat every machine agrees on without asking.
        int32_t seat = 0;
        if (o.dealer != 1)
            seat = o.dealer - 1;
        else if (network())
            seat = tableview::agreedSeat(players());
        else
            seat = players() >= 2 ? 2 + netRandom(players() - 1) : 1;
        seat = netgame::toLocalSeat(seat);
        gs.startPlayer = std::clamp(seat, 1, players());
        gs.akspieler = gs.startPlayer;
    }
    if (!validSeat(gs.akspieler)) gs.akspieler = 1;
    gs.stepCounter = 0;
    gs.subState = 0;
}

void restoreTable(bool) {
    cg.reloadTable();
    ::playerCount = cg.playerCount;
    glu::layoutTable(0);
    seats::copyPosesToDisplay();
    panelui::setDialogShown(tablepanels::di_ipanel, true);
    buildSortTable();
    refreshStatusIcons();
}

bool refillStock(int32_t needed) {
    TGameState& gs = cg.gs;
    const TZibZibOptions& o = opt();
    const int32_t stock = held(pileStock);
    const int32_t discard = held(pileTrick);
    if (!o.reshuffleStock || stock + discard <= 2) return true;

    // 2. Too few cards: the discard pile under its top card goes back onto the stock. With one
    //    card or none below the top nothing more can come, and the draw takes what there is.
    if (gs.shuffleCounter <= 0 && stock < needed) {
        if (discard <= 1) return true;
        glu::amove(pileTrick, discard - 1, pileStock, stock + 1, discard - 1, glu::amtRestock);
        glu::amove(pileTrick, discard, pileDiscard13, held(pileDiscard13) + 1, 1, glu::amtMove);
        for (int32_t i = 1; i <= discard; ++i) {
            TCardPose& p = spieler[pileTrick].k[i].pose;
            if (p.a < -20 || p.a > 20)
                p.a = 0;
            else if (p.b < -20 || p.b > 20)
                p.b = 0;
            else if (p.c < -20 || p.c > 20)
                p.c = 0;
        }
        gs.shuffleCounter = 2;
        return false;
    }
    // 3. The shuffle flourish (the stock re-laid twice with one shared turn), then the shuffle.
    if (gs.shuffleCounter > 0) {
        const float r = static_cast<float>(rng::random());
        const float offset = gs.shuffleCounter == 2 ? r * 0.2f - 0.1f : r * 0.2f + 1.47f;
        for (int32_t i = 1; i <= held(pileStock); ++i)
            spieler[pileStock].k[i].pose.c = offset;
        gs.shuffleCounter -= 1;
        if (gs.shuffleCounter == 0) {
            if (network())
                gtool::seededShuffle(pileStock, true);
            else
                gtool::shufflePile(pileStock);
        }
        return false;
    }
    // 4. Drawing may go on.
    return stock >= needed && gs.bl.awaitArrival == 0;
}

void step(TGameState& gs, int32_t) {
    gs.progressCounter += 1;
    gs.playSteps += 1;
    TZibZibOptions& o = opt();
    const int32_t n = players();

    switch (gs.phase) {
        case 0:
            gs.phase = 1;
            gs.stepCounter = 0;
            gs.playSteps = 0;
            return;
        case 1: {
            if (gs.stepCounter < n) {
                if (gs.dealMode == 1 && !network()) {
                    const int32_t stock = held(pileStock);
                    const int32_t cards = std::min(o.startCards, stock / std::max(n, 1));
                    for (int32_t i = 1; i <= n; ++i) {
                        const int32_t seat = gs.dealDirection == 2 ? n + 1 - i : i;
                        // The stock's cards leave it only as they land: each hand comes from
                        // below the hands dealt before it.
                        glu::gethand(seat, cards, 0, 0.25f * static_cast<float>(i - 1), pileStock,
                                     stock - cards * (i - 1));
                    }
                    if (cards > 0) ctlview::awaitArrivalFrom(pileStock, stock - n * cards + 1);
                    gs.stepCounter = n;
                    return;
                }
                if (gs.dealDirection == 2)
                    passTurnBack();
                else
                    passTurn();
                gs.stepCounter += 1;
                drawCards(gs.akspieler, std::min(o.startCards, held(pileStock)));
                return;
            }
            gs.phase = 4;
            gs.playSteps = 0;
            gs.stepCounter = 0;
            gs.subState = 1;
            if (held(pileStock) >= 1)
                glu::amove(pileStock, held(pileStock), pileTrick, held(pileTrick) + 1, 1, glu::amtMove);
            o.wishedSuit = 0;
            if (cardFunction(topCard()) == sfReverse) o.direction = o.direction == 2 ? 1 : 2;
            return;
        }
        case 3:
            passTurn();
            gs.phase = 4;
            gs.playSteps = 0;
            gs.stepCounter = 0;
            gs.subState = 4;
            return;
        case 4:
            break;
        default:
            return;
    }

    // Phase 4, play.
    if (!refillStock(1)) return;
    if (gs.stepCounter == 98) {
        say(gs.akspieler, frag("f_zibzib_zibzibvergessen"));
        gs.subState = 4;
        gs.stepCounter = 0;
        const int32_t f = cardFunction(topCard());
        if (f == sfDrawTwo || f == sfSkip) o.stackCount += 1;
        o.pendingDecision = o.stackCount;
        o.stackCount = 0;
        return;
    }
    if (gs.stepCounter == 99) {
        if (!network()) cg.setGameMode(2);
        if (gs.tutorialActive) {
            cg.setGameMode(1);
            return;
        }
        endGame();
        return;
    }
    if (owesZibCall() && gs.subState != 3 && gs.subState != 4) {
        gs.stepCounter = 98;
        return;
    }
    if (gs.roundCounter >= n || held(gs.akspieler) == 0) return gameOver(gs);

    switch (gs.subState) {
        case 5:
            gs.subState = 4;
            gs.stepCounter = 0;
            return;
        case 7:
            return jokerStep(gs);
        case 0:
            gs.subState = 4;
            gs.stepCounter = 2;
            cg.buildBlender(37);
            return;
        default:
            break;
    }
    if (gs.subState == 1 && gs.stepCounter != 101 && gs.stepCounter != 102) return shout(gs);
    if (gs.stepCounter == 101) {
        if (gs.bl.anyBubble == 0) gs.stepCounter = 102;
        return;
    }
    switch (gs.subState) {
        case 1:
            return effectOfCard(gs);
        case 4:
            return turnStart(gs);
        case 3:
            return takeMove(gs);
        default:
            return;
    }
}

void endGame() {
    TGameState& gs = cg.gs;
    const TZibZibOptions& o = opt();
    const int32_t n = players();
    TGameResult result;
    result.winner = gs.akspieler;
    const bool allPassed = gs.roundCounter >= n;
    if (o.positiveScoring && allPassed) {
        result.winner = 0;
    } else if (o.positiveScoring) {
        int32_t sum = 0;
        for (int32_t s = 1; s <= n; ++s)
            sum += handPenalty(spieler[s]);
        if (validSeat(result.winner)) result.points[result.winner] = sum;
    } else {
        for (int32_t s = 1; s <= n; ++s)
            result.points[s] = -handPenalty(spieler[s]);
    }
    result.text = result.winner != 0 ? displayName(result.winner) + frag("f_dialog_gewinntspiel")
                                     : frag("f_crazyeights_nowingame");
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    if (result.skip) return std::string();
    if (result.winner == 0) return frag("f_crazyeights_nowingame");
    std::string text = displayName(result.winner) + frag("f_dialog_gewinntspiel") + "\r\r" +
                       frag("f_dialog_abrechnung") + ": ";
    for (int32_t s = 1; s <= players(); ++s) {
        if (opt().positiveScoring && result.points[s] < 1) continue;
        text += "\r" + displayName(s) + ": " +
                withUnit(resultsheet::signedPointsText(result.points[s], true), frag("f_dialog_punkte"));
    }
    return text;
}

bool isMatchOver(const TGameResult*) {
    const TGameState& gs = cg.gs;
    const TZibZibOptions& o = opt();
    if (gs.gamesPlayed >= o.roundsLimit) return true;
    if (o.pointsLimit == 0 || o.pointsLimit == 99999) return false;
    for (int32_t s = 1; s <= players(); ++s) {
        const int32_t total = o.positiveScoring ? gs.seatTotals[s] : -gs.seatTotals[s];
        if (total >= o.pointsLimit) return true;
    }
    return false;
}

std::string matchProgressText(const TGameResult*) {
    const TGameState& gs = cg.gs;
    const TZibZibOptions& o = opt();
    int32_t m = 0;
    for (int32_t s = 1; s <= players(); ++s)
        m = std::max(m, o.positiveScoring ? gs.seatTotals[s] : -gs.seatTotals[s]);
    const bool noPoints = o.pointsLimit == 0 || o.pointsLimit == 99999;
    const bool noRounds = o.roundsLimit == 99999;
    const std::string unlimited = frag("f_dialog_spielliste_unbegrenzt");
    const std::string p = noPoints ? unlimited : std::to_string(o.pointsLimit);
    const std::string r = noRounds ? unlimited : std::to_string(o.roundsLimit);
    const std::string played = std::to_string(gs.gamesPlayed);
    if (noRounds && !noPoints)
        return textseam::getFragment("f_dialog_spiellistepunkte", std::to_string(m), p);
    if (noRounds)
        return played + frag(gs.gamesPlayed == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt");
    if (network() && !noPoints)
        return textseam::getFragment("f_dialog_spiellisterunden1", std::to_string(resultsheet::gameNumber()), r) +
               " \n\r" +
               textseam::getFragment("f_dialog_spiellistepunkte", std::to_string(m), p);
    return textseam::getFragment("f_dialog_spiellisterunden1", std::to_string(resultsheet::gameNumber()), r);
}

std::string highscoreText() {
    // Table 1 for matches of fewer than 11 games, table 2 for longer ones.
    const int32_t table = cg.gs.gamesPlayed < 11 ? 1 : 2;
    const int32_t place = highscores::enterScore(cg, gameid::kZibZib, table, cg.gs.seatWinPoints[1]);
    return place == 0 ? std::string() : highscores::enteredText(place);
}

namespace {

// The picture of a seat's marker: only the current seat has one, and it says what the seat is
// asked to do: sit out, draw the stacked cards, draw because nothing fits (the local player's
// own hand only: the others' stay unknown), or simply play.
int32_t seatMarkerPicture(int32_t seat) {
    const TGameState& gs = cg.gs;
    if (seat != gs.akspieler || gs.stepCounter == 99) return 0;
    const int32_t decision = gs.bl.pendingDecision;
    if (decision == 32) return tablepanels::hudPictures.skip;
    if (decision == 31) return tablepanels::hudPictures.draw;
    if (seat == 1 && gs.bl.mayDraw && !hasPlayable(seat)) return tablepanels::hudPictures.draw;
    return tablepanels::hudPictures.turn;
}

}  // namespace

void refreshStatusIcons() {
    const int32_t d = tablepanels::di_ipanel;
    tableview::setSuitIcons(tablepanels::hudBackPictures[1], tablepanels::hudBackPictures[2],
                            tablepanels::hudBackPictures[3], tablepanels::hudBackPictures[4]);
    tableview::setDirectionArrows(tablepanels::hudTrickPictures[1], tablepanels::hudTrickPictures[2]);
    TZibZibOptions& o = opt();
    panelui::setDialogShown(d, true);
    for (int32_t i = 1; i <= 8; ++i) {
        panelui::setVisible(d, tablepanels::hudStackIcons[i], false);
        panelui::setEnabled(d, tablepanels::hudStackIcons[i], true);
    }
    for (int32_t i = 1; i <= 4; ++i) {
        panelui::setValue(d, tablepanels::hudBackPictures[i], tablepanels::hudPictures.suits[i]);
        panelui::setVisible(d, tablepanels::hudBackPictures[i], false);
    }
    const int32_t shown = std::clamp(o.stackCount, 0, 8);
    for (int32_t i = 1; i <= shown; ++i) {
        if (o.stackFunction != sfDrawTwo && o.stackFunction != sfSkip) continue;
        const int32_t picture = o.stackFunction == sfDrawTwo ? tablepanels::hudPictures.draw : tablepanels::hudPictures.skip;
        panelui::setValue(d, tablepanels::hudStackIcons[i], picture);
        panelui::setVisible(d, tablepanels::hudStackIcons[i], true);
    }
    if (cardFunction(topCard()) != sfSuitWish) o.wishedSuit = 0;
    if (o.wishedSuit >= 1 && o.wishedSuit <= 4 && shown == 0) {
        const int32_t suit = std::clamp(glu::activeDiscardSuit(), 1, 4);
        panelui::setVisible(d, tablepanels::hudBackPictures[suit], true);
    }
    for (int32_t i = 1; i <= 2; ++i)
        panelui::setValue(d, tablepanels::hudTrickPictures[i], tablepanels::hudPictures.arrows[i]);
    panelui::setVisible(d, tablepanels::hudTrickPictures[1], o.direction != 2);
    panelui::setVisible(d, tablepanels::hudTrickPictures[2], o.direction == 2);
    for (int32_t s = 1; s <= 6; ++s) {
        const bool shownSeat = s <= players() && (!cg.gs.tutorialActive || s == cg.gs.akspieler);
        panelui::setValue(d, tablepanels::hudSeatIcons[s], seatMarkerPicture(s));
        panelui::setVisible(d, tablepanels::hudSeatIcons[s], shownSeat);
    }
    shellseam::placeStatusIcons();
}

void refreshTable() {
    refreshStatusIcons();
}

// --- The computer players' reactions ------------------------------------------------------------------

void npcTurnReaction() {
    const TGameState& gs = cg.gs;
    const TZibZibOptions& o = opt();
    const int32_t seat = gs.akspieler;
    if (seat == 1 || !validSeat(seat) || gs.stepCounter >= 2) return;
    if (network() && cg.seats[seat].kind != kSeatComputer) return;
    const int32_t kind = gs.bl.pendingDecision;
    if (kind == 33 || (kind >= 35 && kind <= 38)) return;
    bool playable = false, plainPlayable = false;
    for (int32_t i = 1; i <= held(seat); ++i) {
        const TCardCode c = spieler[seat].k[i].code();
        if (!isCardPlayable(c)) continue;
        playable = true;
        const int32_t f = cardFunction(c);
        if (f == sfNone || f == sfPlayAgain) plainPlayable = true;
    }
    const int32_t tf = cardFunction(topCard());
    if (kind == 31 && !playable) {
        const int32_t imp = o.stackCount < 2 ? 80 : o.stackCount == 2 ? 90 : o.stackCount == 3 ? 95 : 100;
        const int32_t to = o.stackCount < 2 ? -1 : o.stackCount == 2 ? -2 : -3;
        return react(seat, imp, 0, to);
    }
    if (tf == sfSuitWish && plainPlayable) {
        int32_t aces = 0, ofSuit = 0;
        bool wishedAce = false;
        for (int32_t i = 1; i <= held(seat); ++i) {
            const TCard& c = spieler[seat].k[i];
            if (c.rank == kRankAce) ++aces;
            if (c.suit == o.wishedSuit) ++ofSuit;
            if (c.rank == kRankAce && c.suit == o.wishedSuit) wishedAce = true;
        }
        if ((wishedAce && ofSuit >= 2) || aces >= 2) return react(seat, 100, 0, 3);
        return react(seat, 90, 2, 1);
    }
    if (kind == 31 && playable) {
        const int32_t imp = o.stackCount < 2 ? 40 : o.stackCount == 2 ? 50 : 60;
        const int32_t to = std::clamp(o.stackCount, 1, 3);
        return react(seat, imp, 0, to);
    }
    if (kind == 32 && playable) return react(seat, 40, 0, 1);
    if (tf == sfReverse && playable) return react(seat, 80, 2, 1);
}

void npcDrawReaction(int32_t) {
    const TZibZibState& z = cg.gs.zibzib;
    if (network() && cg.seats[cg.gs.akspieler].kind != kSeatComputer) return;
    const int32_t c = z.jokerCards >= 4 ? -2 : z.jokerCards == 0 ? 2 : -1;
    react(z.jokerSeat, 100, c, c - 1);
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
    r.optionsDialog = gameoptions::changed<gameid::kZibZib>;
    r.aiStep = zibzibki::aiStep;
    r.isHandOpen = isHandOpen;
    r.isCardPlayable = isCardPlayable;
    r.canMoveCard = canMoveCard;
    r.isPlayPhase = isPlayPhase;
    r.discardSuit = discardSuit;
    gameentry::registerGame(gameid::kZibZib, r);
    registerSaveArea();
}

}  // namespace zibzib

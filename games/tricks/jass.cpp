// Jass's flow: the start of a round, the deal, the trump choice with pushing, the tricks with Weis
// and Stöck, the Weis comparison after the first trick, crediting in the counting order, the end
// of a round and of the match, the panels, the options and the registration.
#include "games/tricks/jass.h"

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "controller/panels/iconlayout.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "controller/shellseam.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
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
#include "core/draw/glu_cardtextures.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "framework/ozkrecords.h"
#include "games/drawdiscard/seats.h"
#include "games/gameoptions.h"
#include "games/tricks/jass_save.h"
#include "games/tricks/jasski.h"

namespace jass {

namespace {

// A word in the program's language; the German one where no text table is loaded (the game run
// without the framework's texts).
std::string word(const char* key, const char* german) {
    const std::string text = textseam::getFragment(key);
    return text.empty() ? std::string(german) : text;
}

constexpr int32_t kSeats = 4;
constexpr int32_t kEnd = 99;       // the step counter once the round is decided
constexpr int32_t kBooked = 100;   // ... and once its result is handed on

// The sub-states of the trump choice and the play phase.
enum : int32_t {
    kMoveTaken = 3,  // a decision was answered (set by the decision bar)
    kTurnStart = 4,
    kCollect = 5,
    kEvaluate = 6,
    kCardPlayed = 8,
};

// The stages of the Weis comparison after the first trick.
enum : int32_t {
    kCompareNone = 0,
    kShowAnnounced = 10,  // the showing seat shows what it announced
    kShowMore = 11,       // ... and is offered its further Weis
};

std::string (*otherPointsText)(int32_t) = nullptr;
void (*otherScoreGrid)(bool, resultsheet::Lists&) = nullptr;
int32_t (*otherJassTarget)() = nullptr;
int32_t markedSeat = 0;

TJassState& st() {
    return cg.gs.jass;
}

bool running() {
    return gameid::running() == gameid::kJass;
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= kSeats;
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}

void say(const std::string& text, int32_t seat) {
    sound::say(text, seat, speech::kOwnVoice, false);
}

THand25 toHand25(const THand& hand) {
    THand25 out;
    for (int32_t i = 1; i <= hand.anz && out.count < 25; ++i) {
        out.count = static_cast<int8_t>(out.count + 1);
        out.k[out.count].rank = hand.k[i].rank;
        out.k[out.count].suit = hand.k[i].suit;
    }
    return out;
}

// The cards of from that are not in taken.
THand25 without(const THand25& from, const THand25& taken) {
    THand25 out;
    for (int32_t i = 1; i <= std::clamp<int32_t>(from.count, 0, 25); ++i) {
        bool gone = false;
        for (int32_t j = 1; j <= std::clamp<int32_t>(taken.count, 0, 25); ++j)
            if (taken.k[j].rank == from.k[i].rank && taken.k[j].suit == from.k[i].suit) gone = true;
        if (gone) continue;
        out.count = static_cast<int8_t>(out.count + 1);
        out.k[out.count] = from.k[i];
    }
    return out;
}

void append(THand25& to, const THand25& cards) {
    for (int32_t i = 1; i <= std::clamp<int32_t>(cards.count, 0, 25) && to.count < 25; ++i) {
        to.count = static_cast<int8_t>(to.count + 1);
        to.k[to.count] = cards.k[i];
    }
}

constexpr int32_t kWeisValues[] = {200, 150, 100, 50, 20};

// The offered Weis values of a hand (those at least `least`), highest first, into st().offered.
int32_t collectOffers(const THand25& hand, int32_t least) {
    TJassState& j = st();
    int32_t n = 0;
    for (int32_t i = 1; i <= 5; ++i)
        j.offered[i] = 0;
    for (int32_t v : kWeisValues)
        if (v >= least && hasWeis(hand, v, j.trumpMode)) j.offered[++n] = v;
    return n;
}

bool wasOfferedWeis(int32_t value) {
    if (value <= 0) return false;
    for (int32_t i = 1; i <= 5; ++i)
        if (st().offered[i] == value) return true;
    return false;
}

// The answer was one of the buttons the bar offered.
bool wasOffered(int32_t answer) {
    const TBlender& bl = cg.gs.bl;
    if (!bl.choicesShown) return false;
    for (int32_t i = 1; i <= std::clamp(bl.choiceCount, 0, 8); ++i)
        if (bl.choiceValues[i] == answer) return true;
    return false;
}

// The decision is offered again: the move taken was not one it takes.
void reopenDecision() {
    TGameState& gs = cg.gs;
    gs.subState = kMoveTaken;
    gs.bl.inputState = 2;
    cg.layoutBlender(false, 0);
}

void addLabel(int32_t team, uint8_t label) {
    auto& l = st().labels[team];
    for (int32_t i = 1; i <= 3; ++i) {
        if (l[i] == label) return;
        if (l[i] == 0) {
            l[i] = label;
            return;
        }
    }
}

// The human's hand sorted for display by the second order table.
void sortSeatOne() {
    skat::rebuildHandList(1);
    gtool::sortHandB(spieler[1].hand, 1, 0, 1);
    skat::writeHandList(1);
}

// --- Phase 1: the deal --------------------------------------------------------------------------

int32_t dealNext(int32_t seat) {
    return cg.gs.dealDirection == 2 ? toNextSeat(seat) : seatBefore(seat);
}

void deal(TGameState& gs) {
    TJassState& j = st();
    if (gs.stepCounter < 12) {
        if (gs.dealMode == 1) {
            // Each seat's nine cards in one flight, a quarter second apart; the stock's count
            // falls only as the cards land.
            int32_t from = held(pileStock);
            int32_t seat = gs.akspieler;
            for (int32_t i = 1; i <= kSeats; ++i) {
                seat = dealNext(seat);
                glu::gethand(seat, 9, 0, 0.25f * static_cast<float>(i - 1), pileStock, from);
                from -= 9;
            }
            ctlview::awaitArrivalFrom(pileStock, std::max(from + 1, 1));
            gs.stepCounter = 12;
            return;
        }
        gs.akspieler = dealNext(gs.akspieler);
        gs.stepCounter += 1;
        glu::amove(pileStock, held(pileStock), gs.akspieler, 1, 3, glu::amtMove);
        return;
    }
    gs.phase = 7;
    gs.subState = kTurnStart;
    gs.stepCounter = 0;
    gs.akspieler = toNextSeat(gs.startPlayer);
    j.trumpChooser = gs.akspieler;
    j.pushed = 0;
}

// --- Phase 7: the trump choice ------------------------------------------------------------------

void trumpChoice(TGameState& gs) {
    TJassState& j = st();
    if (gs.subState == kTurnStart) {
        for (int32_t s = 1; s <= kSeats; ++s)
            skat::rebuildHandList(s);
        cg.showBlender(j.pushed ? kDecisionTrumpPushed : kDecisionTrump);
        return;
    }
    if (gs.subState != kMoveTaken) return;
    const int32_t seat = gs.akspieler;
    const int32_t v = gs.bl.res_ii;
    // A mode or a push that was not offered changes nothing: the choice is asked again.
    if (gs.bl.lastMoveKind != movesink::mkAnswer || !validSeat(seat) || !wasOffered(v)) return reopenDecision();
    if (v == kSlalom) {
        cg.showBlender(kDecisionSlalom);
        return;
    }
    if (v == kPush) {
        say(word("f_jass_schiebt", "Schiebt"), seat);
        j.pushed = 1;
        gs.akspieler = partnerOf(seat);
        gs.subState = kTurnStart;
        return;
    }
    say(modeName(v), seat);
    mouseOver(v);
    j.trumpMode = v;
    gs.phase = 4;
    gs.stepCounter = 1;
    gs.subState = kTurnStart;
    skat_1::handClear(j.trick);
    gs.akspieler = j.trumpChooser;
}

// --- Phase 4: the tricks ------------------------------------------------------------------------

void turnStart(TGameState& gs) {
    TJassState& j = st();
    const int32_t seat = gs.akspieler;
    if (!validSeat(seat)) return;
    setTrickOrder();
    skat::rebuildHandList(seat);
    j.legal = legalCards(handOf(seat), j.trick);
    j.trickHeight = 0.3f * static_cast<float>(j.trick.anz + 1);
    if (seat == 1) central::refreshCardButtons();
    if (j.trickNumber == 0 && j.weisOn) {
        TJassSeat& s = j.seats[seat];
        if (s.firstHand.count == 0) s.firstHand = toHand25(handOf(seat));
        collectOffers(s.firstHand, std::max(j.highestWeis, 1));
        cg.showBlender(kDecisionWeis);
        return;
    }
    for (int32_t i = 1; i <= 5; ++i)
        j.offered[i] = 0;
    cg.showBlender(kDecisionPlay);
}

void announce(TGameState& gs, int32_t value) {
    TJassState& j = st();
    const int32_t seat = gs.akspieler;
    TJassSeat& s = j.seats[seat];
    s.announcedWeis = value;
    s.announceOrder = ++j.announcements;
    s.weisCards = weisCards(s.firstHand, value, j.trumpMode);
    if (value > j.highestWeis) {
        j.highestWeis = value;
        j.highestWeisCount = 1;
    } else if (value == j.highestWeis) {
        j.highestWeisCount += 1;
    }
    say(std::to_string(value), seat);
    for (int32_t i = 1; i <= 5; ++i)
        j.offered[i] = 0;
    cg.showBlender(kDecisionPlay);
}

// Stöck: the second of the trump Queen and King played by one seat announces it.
void checkStoeck(int32_t seat, TCardCode card) {
    TJassState& j = st();
    if (!j.stoeckOn || !isTrump(card) || (card.rank != kRankQueen && card.rank != kRankKing)) return;
    const int8_t other = card.rank == kRankQueen ? kRankKing : kRankQueen;
    bool holdsOther = false;
    for (int32_t i = 1; i <= held(seat); ++i) {
        const TCardCode c = spieler[seat].k[i].code();
        if (c.rank == other && c.suit == card.suit) holdsOther = true;
    }
    uint8_t& state = j.seats[seat].stoeck[card.suit];
    if (holdsOther) {
        state = 1;
    } else if (state == 1) {
        j.seats[seat].pendingStoeck = 20;
        state = 2;
        say("Stöck", seat);
    }
}

void playTheCard(TGameState& gs) {
    TJassState& j = st();
    const int32_t seat = gs.akspieler;
    const int32_t position = gs.bl.res_ii;
    bool legal = false;
    for (int32_t i = 1; i <= j.legal.anz; ++i)
        if (j.legal.k[i].id == position) legal = true;
    // A position outside the hand or not among the legal cards is asked again.
    if (gs.bl.lastMoveKind != movesink::mkPlayCard || !validSeat(seat) || (gs.bl.res_i != 0 && gs.bl.res_i != seat) ||
        position < 1 || position > held(seat) || !legal)
        return reopenDecision();
    TCardCode card = spieler[seat].k[position].code();
    card.id = 0;
    checkStoeck(seat, card);
    j.landingCard = card;
    const int32_t played = glu::playCard(seat, position, pileTrick, 0);
    if (played == 0) return reopenDecision();
    ctlview::awaitArrivalFrom(seat, played);
    card.id = static_cast<int16_t>(seat);
    skat_1::handaddk(j.trick, card);
    skat_1::handaddk(j.history, card);
    if (seat == 1) central::refreshCardButtons();
    gs.subState = kCardPlayed;
}

void moveTaken(TGameState& gs) {
    TJassState& j = st();
    const int32_t pending = gs.bl.pendingDecision;
    const bool answer = gs.bl.lastMoveKind == movesink::mkAnswer || gs.bl.lastMoveKind == movesink::mkLocalAnswer;
    if (pending == kDecisionWeisMore) {
        if (!answer) return reopenDecision();
        const int32_t v = gs.bl.res_ii;
        if (v == 0) {
            j.compareStage = kShowMore + 1;  // this seat is done
            gs.subState = kEvaluate;
            return;
        }
        if (!wasOfferedWeis(v)) return reopenDecision();
        TJassSeat& s = j.seats[j.showingSeat];
        const THand25 cards = weisCards(without(s.firstHand, s.shown), v, j.trumpMode);
        append(s.shown, cards);
        say(weisText(cards, false), j.showingSeat);
        say("+" + std::to_string(v) + " Punkte", j.showingSeat);
        s.pendingWeis += v;
        gs.subState = kEvaluate;
        return;
    }
    if ((pending == kDecisionWeis || pending == kDecisionNoWeis) && answer) {
        // A Weis that was not offered changes nothing.
        if (!wasOfferedWeis(gs.bl.res_ii)) return reopenDecision();
        return announce(gs, gs.bl.res_ii);
    }
    playTheCard(gs);
}

void cardPlayed(TGameState& gs) {
    TJassState& j = st();
    if (j.trick.anz >= kSeats) {
        tableview::clearBubble();
        gs.subState = kEvaluate;
        return;
    }
    gs.akspieler = toNextSeat(gs.akspieler);
    gs.subState = kTurnStart;
}

// --- The Weis comparison ------------------------------------------------------------------------

std::vector<int32_t> tiedSeats() {
    const TJassState& j = st();
    std::vector<int32_t> tied;
    int32_t seat = validSeat(j.trumpChooser) ? j.trumpChooser : 1;
    for (int32_t i = 0; i < kSeats; ++i, seat = toNextSeat(seat))
        if (j.highestWeis > 0 && j.seats[seat].announcedWeis == j.highestWeis) tied.push_back(seat);
    return tied;
}

std::string criterionText(int32_t seat, int32_t criterion) {
    const TJassSeat& s = st().seats[seat];
    switch (criterion) {
        case 2:
        case 3:
            return weisText(s.weisCards, true);
        case 4:
            return "Als " + std::to_string(s.announceOrder) + ". angesagt";
        default:
            return std::to_string(s.tieBreak);
    }
}

void endComparison() {
    TJassState& j = st();
    j.highestWeisCount = 0;
    j.highestWeis = 0;
    j.compareStage = kCompareNone;
    j.showingSeat = 0;
}

// A seat shows its Weis: the cards, then its points, which wait for the crediting.
void showWeis(int32_t seat, int32_t value) {
    TJassState& j = st();
    TJassSeat& s = j.seats[seat];
    const THand25 cards = without(s.weisCards, s.shown);
    append(s.shown, cards);
    say(weisText(s.weisCards, false), seat);
    say("+" + std::to_string(value) + " Punkte", seat);
    s.pendingWeis += value;
}

void compareWeis(TGameState& gs) {
    TJassState& j = st();
    if (j.compareStage == kCompareNone) {
        const std::vector<int32_t> tied = tiedSeats();
        if (tied.empty()) return endComparison();
        if (tied.size() >= 2) {
            j.compareStage = 2;
            return;
        }
        j.precedenceSeat = tied.front();
        j.showingSeat = j.precedenceSeat;
        j.compareStage = kShowAnnounced;
        return;
    }
    if (j.compareStage >= 2 && j.compareStage <= 5) {
        // Every tied seat says its value under this criterion; the lower ones drop out.
        const int32_t criterion = j.compareStage;
        std::vector<int32_t> tied = tiedSeats();
        int32_t top = -1;
        for (int32_t seat : tied) {
            j.seats[seat].tieBreak = weisTieBreak(seat, criterion);
            say(criterionText(seat, criterion), seat);
            top = std::max(top, j.seats[seat].tieBreak);
        }
        for (int32_t seat : tied)
            if (j.seats[seat].tieBreak < top) j.seats[seat].announcedWeis = 0;
        tied = tiedSeats();
        if (tied.size() == 1) {
            j.precedenceSeat = tied.front();
            say("Hat Vorrang", j.precedenceSeat);
            gs.akspieler = j.precedenceSeat;
            j.showingSeat = j.precedenceSeat;
            j.compareStage = kShowAnnounced;
            return;
        }
        // Criterion 5 is drawn again until one seat is left.
        if (j.compareStage < 5) j.compareStage += 1;
        return;
    }
    const int32_t seat = j.showingSeat;
    if (!validSeat(seat)) return endComparison();
    TJassSeat& s = j.seats[seat];
    if (j.compareStage == kShowAnnounced) {
        gs.akspieler = seat;
        if (s.announcedWeis > 0) showWeis(seat, s.announcedWeis);
        j.highestWeis = 0;
        j.compareStage = kShowMore;
        return;
    }
    if (j.compareStage == kShowMore) {
        if (collectOffers(without(s.firstHand, s.shown), 1) > 0) {
            gs.akspieler = seat;
            cg.showBlender(kDecisionWeisMore);
            return;
        }
        j.compareStage = kShowMore + 1;
    }
    // This seat is done: its partner is taken through the same showing once, then the trick counts.
    if (seat == j.precedenceSeat) {
        j.showingSeat = partnerOf(seat);
        j.compareStage = kShowAnnounced;
        return;
    }
    endComparison();
}

// --- Crediting and the trick's end --------------------------------------------------------------

void creditStoeck() {
    TJassState& j = st();
    for (int32_t seat = 1; seat <= kSeats; ++seat) {
        TJassSeat& s = j.seats[seat];
        if (s.pendingStoeck <= 0) continue;
        say("+20 Punkte", seat);
        s.stoeckPoints += s.pendingStoeck;
        s.pendingStoeck = 0;
        addLabel(teamOf(seat), 2);
    }
}

void creditWeis() {
    TJassState& j = st();
    for (int32_t seat = 1; seat <= kSeats; ++seat) {
        TJassSeat& s = j.seats[seat];
        if (s.pendingWeis <= 0) continue;
        s.weisPoints += s.pendingWeis;
        s.pendingWeis = 0;
        addLabel(teamOf(seat), 1);
    }
}

void creditTrick() {
    TJassState& j = st();
    const int32_t winner = j.trickWinner;
    if (!validSeat(winner)) return;
    bool anyPoints = false;
    for (int32_t i = 1; i <= j.trick.anz; ++i) {
        const int32_t v = cardValue(j.trick.k[i], j.trumpMode);
        j.seats[winner].trickPoints += v;
        if (v > 0) anyPoints = true;
    }
    if (anyPoints) addLabel(teamOf(winner), 3);
}

void evaluate(TGameState& gs) {
    TJassState& j = st();
    if (j.highestWeisCount > 0) return compareWeis(gs);
    const int32_t best = bestTrickCard(j.trick);
    const int32_t winner = best >= 1 ? j.trick.k[best].id : gs.akspieler;
    j.trickWinner = validSeat(winner) ? winner : 1;
    gs.akspieler = j.trickWinner;
    j.labels = {};
    // Credited in the counting order; each step runs only while no team has reached the target.
    static constexpr int32_t kOrders[3][3] = {{2, 1, 3}, {2, 3, 1}, {3, 2, 1}};
    const int32_t order = std::clamp(j.countingOrder, 1, 3) - 1;
    for (int32_t k = 0; k < 3; ++k) {
        if (targetReached()) break;
        switch (kOrders[order][k]) {
            case 1:
                creditWeis();
                break;
            case 2:
                creditStoeck();
                break;
            default:
                creditTrick();
                break;
        }
    }
    if (targetReached()) {
        gs.stepCounter = kEnd;
        return;
    }
    cg.holdTrick();
    gs.subState = kCollect;
}

void collect(TGameState& gs) {
    TJassState& j = st();
    const int32_t pile = j.trickWinner + 6;
    const int32_t table = held(pileTrick);
    // Move type 14 lands each card as itself on the won pile.
    for (int32_t k = 0; k < table; ++k)
        glu::movecard(pileTrick, table - k, pile, held(pile) + 1 + k, 1, 2, 14, 0.1f * static_cast<float>(k), 0, 0);
    if (table >= 1) ctlview::awaitArrivalFrom(pileTrick, 1);
    j.trickNumber += 1;
    skat_1::handClear(j.trick);
    gs.subState = kTurnStart;
    if (held(1) == 0) {
        j.lastTrickWinner = j.trickWinner;
        j.seats[j.trickWinner].lastTrickPoints += 5;
        gs.stepCounter = kEnd;
    }
}

void play(TGameState& gs) {
    if (gs.stepCounter == kEnd) {
        gs.stepCounter = kBooked;
        cg.setGameMode(2);
        return endRound();
    }
    if (gs.stepCounter == kBooked) return;
    switch (gs.subState) {
        case kMoveTaken:
            return moveTaken(gs);
        case kTurnStart:
            return turnStart(gs);
        case kCardPlayed:
            return cardPlayed(gs);
        case kEvaluate:
            return evaluate(gs);
        case kCollect:
            return collect(gs);
        default:
            return;
    }
}

std::string joinNames(int32_t a, int32_t b, const std::string& glue) {
    return resultsheet::seatName(a) + glue + resultsheet::seatName(b);
}

std::string labelsText(int32_t team) {
    static const char* const kNames[4] = {"", "Weis", "Stöck", "Stich"};
    std::vector<std::string> parts;
    for (int32_t i = 1; i <= 3; ++i) {
        const uint8_t l = st().labels[team][i];
        if (l >= 1 && l <= 3) parts.push_back(kNames[l]);
    }
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " und " : ", ";
        text += parts[i];
    }
    return text;
}

// The round's second text: the winners of the match, or what each team got.
std::string endText() {
    const TJassState& j = st();
    if (targetReached()) {
        const int32_t team = teamTotal(1) > teamTotal(2) ? 1 : 2;
        const int32_t a = team == 1 ? 1 : 2;
        std::string text = joinNames(a, a + 2, " und ") + " erreichen ";
        const std::string labels = labelsText(team);
        if (!labels.empty()) text += "(mit Punkten aus " + labels + ") ";
        return text + "zuerst " + std::to_string(j.targetPoints) + " Punkte und gewinnen die Partie.";
    }
    std::string text;
    for (int32_t team = 1; team <= 2; ++team) {
        if (team == 2) text += "\r";
        text += joinNames(team, team + 2, " und ") + " erhalten " + std::to_string(teamRoundPoints(team)) + " Punkte";
        const bool last = teamOf(j.lastTrickWinner) == team && validSeat(j.lastTrickWinner);
        text += last ? " (5 Punkte für den letzten Stich)." : ".";
    }
    return text;
}

int32_t highestTotal() {
    int32_t m = 0;
    for (int32_t s = 1; s <= kSeats; ++s)
        m = std::max(m, cg.gs.seatTotals[s]);
    return m;
}

// Jass's own services answer only while Jass runs.
std::string pointsTextService(int32_t pile) {
    if (running()) return pointsText(pile);
    return otherPointsText ? otherPointsText(pile) : std::string();
}

void scoreGridService(bool flag, resultsheet::Lists& lists) {
    if (running()) return fillScoreGrid(flag, lists);
    if (otherScoreGrid) otherScoreGrid(flag, lists);
}

int32_t targetService() {
    if (running()) return st().targetPoints;
    return otherJassTarget ? otherJassTarget() : 0;
}

int32_t trickLayoutStep() {
    return st().trick.anz + 1;
}

bool isPlayPhase() {
    return cg.gs.phase == 4;
}

}  // namespace

// --- Table and shell hooks ----------------------------------------------------------------------

bool isLegal(TCardCode card) {
    const THand& legal = st().legal;
    for (int32_t i = 1; i <= legal.anz; ++i)
        if (equalCard(legal.k[i], card)) return true;
    return false;
}

bool canMoveCard(const TCardCode& card, const TCardCode&, bool) {
    if (cg.gs.phase != 4) return false;
    const int32_t seat = cg.gs.akspieler;
    if (!validSeat(seat)) return false;
    return followRule(handOf(seat), card, st().trick);
}

bool isCardPlayable(const TCardCode& card) {
    if (cg.gs.phase != 4) return false;
    return isLegal(card);
}

std::string pointsText(int32_t pile) {
    if (pile < 7 || pile > 10) return std::string();
    int32_t points = 0;
    for (int32_t i = 1; i <= held(pile); ++i)
        points += cardValue(spieler[pile].k[i].code(), st().trumpMode);
    return std::to_string(points);
}

void mouseOver(int32_t mode) {
    TJassState& j = st();
    if (mode == kSlalom) mode = kSlalomObenabe;
    j.trumpMode = mode;
    const bool low = mode == kUndenufe || mode == kSlalomUndenufe;
    setCardOrder(low, false, false);
    setCardOrder(low, true, false);
    sortSeatOne();
}

std::string teamPointsText() {
    std::string text;
    for (int32_t team = 1; team <= 2; ++team)
        text += joinNames(team, team + 2, " + ") + ": " + std::to_string(teamTotal(team)) + "\r";
    return text;
}

void refreshPanels() {
    TGameState& gs = cg.gs;
    if (gameMode == 0) return;
    const TJassState& j = st();
    const int32_t d = tablepanels::di_ipanel;
    panelui::setDialogShown(d, true);
    for (int32_t i = 1; i <= 8; ++i)
        panelui::setVisible(d, tablepanels::hudStackIcons[i], false);
    for (int32_t i = 1; i <= 2; ++i)
        panelui::setVisible(d, tablepanels::hudTrickPictures[i], false);
    // The trump suit's symbol while the tricks run.
    tableview::setSuitIcons(tablepanels::hudBackPictures[1], tablepanels::hudBackPictures[2],
                            tablepanels::hudBackPictures[3], tablepanels::hudBackPictures[4]);
    for (int32_t i = 1; i <= 4; ++i) {
        panelui::setValue(d, tablepanels::hudBackPictures[i], tablepanels::hudPictures.suits[i]);
        panelui::setVisible(d, tablepanels::hudBackPictures[i], gs.phase == 4 && j.trumpMode == i);
    }
    // A no-trump mode shows its own picture in the first suit's place.
    const int32_t modePicture = j.trumpMode >= kObenabe ? shellseam::markPicture(shellseam::kMarkJassMode + j.trumpMode) : 0;
    if (gs.phase == 4 && modePicture != 0) {
        panelui::setValue(d, tablepanels::hudBackPictures[1], modePicture);
        panelui::setVisible(d, tablepanels::hudBackPictures[1], true);
    }
    const bool over = gs.stepCounter >= kEnd || gs.phase == 5;
    if (markedSeat >= 1 && markedSeat <= 6) panelui::setVisible(d, tablepanels::hudSeatIcons[markedSeat], false);
    const int32_t current = gs.akspieler;
    if (!over && validSeat(current)) {
        panelui::setValue(d, tablepanels::hudSeatIcons[current], tablepanels::hudPictures.turn);
        panelui::setVisible(d, tablepanels::hudSeatIcons[current], true);
    }
    markedSeat = current;
    // The team points in the free label, moved to the empty top left corner (the trump's icon
    // takes the bottom left) and wide enough for a line per team.
    if (TOZKElement* label = panelui::element(d, tablepanels::hudArrowLabel)) {
        label->y = 12;
        label->width = label->storedWidth = 400;
    }
    panelui::setCaption(d, tablepanels::hudArrowLabel, teamPointsText());
    panelui::setVisible(d, tablepanels::hudArrowLabel, !over);
    shellseam::placeStatusIcons();
}

// --- Options ------------------------------------------------------------------------------------

void defaultOptions() {
    TJassState& j = st();
    j.roundsLimit = 99999;
    j.targetPoints = 1000;
    j.weisOn = 1;
    j.stoeckOn = 1;
    j.countingOrder = 1;
    j.obenabeAllowed = 1;
    j.undenufeAllowed = 1;
    j.slalomAllowed = 1;
}

void checkOptions() {
    TJassState& j = st();
    if (j.roundsLimit < 1 || j.roundsLimit > 99999) j.roundsLimit = 99999;
    if (j.targetPoints < 0 || j.targetPoints > 99999) j.targetPoints = 0;
    j.countingOrder = std::clamp(j.countingOrder, 1, 3);
    j.weisOn = j.weisOn ? 1 : 0;
    j.stoeckOn = j.stoeckOn ? 1 : 0;
    j.obenabeAllowed = j.obenabeAllowed ? 1 : 0;
    j.undenufeAllowed = j.undenufeAllowed ? 1 : 0;
    j.slalomAllowed = j.slalomAllowed ? 1 : 0;
}

int32_t parseLeadingNumber(const std::string& text) {
    int64_t v = 0;
    size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && v < 100000) {
        v = v * 10 + (text[i] - '0');
        ++i;
    }
    if (i == 0 || i >= text.size() || text[i] != ' ' || v < 1 || v > 99999) return 99999;
    return static_cast<int32_t>(v);
}

void readOptionsFrom(const DialogValues& v) {
    TJassState& j = st();
    ::playerCount = kSeats;
    cg.playerCount = kSeats;
    j.roundsLimit = parseLeadingNumber(v.roundsText);
    j.targetPoints = v.targetText == "Keine Grenze" ? 0 : parseLeadingNumber(v.targetText);
    if (j.targetPoints == 99999) j.targetPoints = 0;
    j.weisOn = v.weis ? 1 : 0;
    j.stoeckOn = v.stoeck ? 1 : 0;
    j.countingOrder = std::clamp(v.countingOrder, 1, 3);
    j.obenabeAllowed = v.obenabe ? 1 : 0;
    j.undenufeAllowed = v.undenufe ? 1 : 0;
    j.slalomAllowed = v.slalom ? 1 : 0;
}

void readOptions() {
    gameoptions::read(gameid::kJass, defaultOptions);
    checkOptions();
    ::playerCount = kSeats;
    cg.playerCount = kSeats;
}

// --- Flow ---------------------------------------------------------------------------------------

void makeDeck() {
    TSpieler& stock = spieler[pileStock];
    int32_t n = 0;
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank : {1, 2, 3, 4, 5, 6, 7, 8, 13}) {
            ++n;
            stock.k[n] = TCard();
            stock.k[n].setCode(skat_1::makeCard(rank, suit));
            stock.k[n].slot = static_cast<int16_t>(n);
            stock.k[n].cardId = n;
        }
    stock.count = n;
    skat::rebuildHandList(pileStock);
    skat::writeHandList(pileStock);
    gtool::shufflePile(pileStock);
}

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TJassState& j = st();
    // 1. The options of a new match.
    if (newMatch) readOptions();
    checkOptions();
    ::playerCount = kSeats;
    cg.playerCount = kSeats;

    // 2. The table emptied; every seat's points, Weis and Stöck cleared.
    cg.resetForNewGame();
    for (int32_t p = 1; p <= 13; ++p) {
        spieler[p].count = 0;
        spielerView[p].count = 0;
    }
    for (int32_t s = 0; s <= kSeats; ++s)
        j.seats[s] = TJassSeat();
    j.labels = {};
    j.offered = {};
    j.trumpMode = -1;
    j.trumpChooser = 0;
    j.pushed = 0;
    j.trickNumber = 0;
    j.highestWeis = 0;
    j.highestWeisCount = 0;
    j.announcements = 0;
    j.compareStage = kCompareNone;
    j.precedenceSeat = 0;
    j.showingSeat = 0;
    j.trickWinner = 0;
    j.lastTrickWinner = 0;
    j.trickHeight = 0;
    j.landingCard = TCardCode();
    skat_1::handClear(j.trick);
    skat_1::handClear(j.history);
    skat_1::handClear(j.legal);
    setCardOrder(false, false, false);
    setCardOrder(false, true, false);

    // 3. The deck, shuffled into the stock.
    makeDeck();

    // 4. The start player: at random in a new match, then one seat on in play order.
    if (newMatch) {
        gs.gamesPlayed = 0;
        seats::assignRandomPortraits(kSeats);
        gs.startPlayer = static_cast<int32_t>(rng::randomInt(kSeats)) + 1;
    } else {
        gs.startPlayer = seatBefore(std::clamp(gs.startPlayer, 1, kSeats));
    }
    gs.akspieler = gs.startPlayer;
    gs.stepCounter = 0;
    gs.subState = 0;
    gs.bl.pendingDecision = 0;
    markedSeat = 0;
    seats::copySeatNames(kSeats);
}

void restoreTable(bool) {
    TJassState& j = st();
    cg.reloadTable();
    ::playerCount = kSeats;
    seats::copyPosesToDisplay();
    if (cg.gs.phase == 4)
        setTrickOrder();
    else {
        const bool low = j.trumpMode == kUndenufe || j.trumpMode == kSlalomUndenufe;
        setCardOrder(low, false, false);
        setCardOrder(low, true, false);
    }
    seats::showStatusElements();
    // The trick's cards lie where they landed.
    TSpieler& trick = spieler[pileTrick];
    for (int32_t i = 1; i <= held(pileTrick) && i <= j.trick.anz; ++i) {
        const int32_t seat = j.trick.k[i].id;
        if (!validSeat(seat)) continue;
        glu::trickLandingPose(seat, seat, trick.k[i]);
        trick.k[i].pose.z = 0.3f * static_cast<float>(i) - 97;
        spielerView[pileTrick].k[i].pose = trick.k[i].pose;
    }
    if (cg.gs.phase == 4 && validSeat(cg.gs.akspieler)) j.legal = legalCards(handOf(cg.gs.akspieler), j.trick);
    for (int32_t s = 1; s <= kSeats; ++s) {
        int32_t& avatar = cg.gs.seatSettings[s][1];
        if (avatar < 1 || avatar > 6) avatar = 4;
    }
    refreshPanels();
}

void step(TGameState& gs, int32_t) {
    gs.progressCounter += 1;
    gs.playSteps += 1;
    switch (gs.phase) {
        case 0:
            gs.phase = 1;
            gs.stepCounter = 0;
            break;
        case 1:
            deal(gs);
            break;
        case 7:
            trumpChoice(gs);
            break;
        case 4:
            for (int32_t p = 1; p <= 12; ++p)
                skat::rebuildHandList(p);
            play(gs);
            break;
        default:
            break;
    }
    refreshPanels();
}

void endRound() {
    const TJassState& j = st();
    TGameResult result;
    result.skip = 0;
    const int32_t a = teamRoundPoints(1), b = teamRoundPoints(2);
    result.points[1] = result.points[3] = a;
    result.points[2] = result.points[4] = b;
    if (targetReached())
        result.winner = teamTotal(1) > teamTotal(2) ? 1 : 2;
    else
        result.winner = a > b ? 1 : 2;
    if ((j.trumpMode >= 1 && j.trumpMode <= 4) || j.trumpMode == kObenabe || j.trumpMode == kUndenufe ||
        j.trumpMode == kSlalomObenabe || j.trumpMode == kSlalomUndenufe)
        result.text = modeName(j.trumpMode) + " gespielt";
    result.text2 = endText();
    panelui::setVisible(tablepanels::di_ipanel, tablepanels::hudArrowLabel, false);
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    return result.text2;
}

bool isMatchOver(const TGameResult*) {
    const TJassState& j = st();
    if (cg.gs.gamesPlayed >= j.roundsLimit) return true;
    return j.targetPoints > 0 && highestTotal() >= j.targetPoints;
}

std::string matchProgressText(const TGameResult*) {
    const TJassState& j = st();
    const int32_t n = cg.gs.gamesPlayed;
    return std::to_string(n) + (n == 1 ? " Runde gespielt, " : " Runden gespielt, ") + std::to_string(highestTotal()) +
           " von " + (j.targetPoints > 0 ? std::to_string(j.targetPoints) : std::string("unbegrenzt")) +
           " Punkten erreicht";
}

std::string highscoreText() {
    const int32_t a = cg.gs.seatTotals[1], b = cg.gs.seatTotals[2];
    const int32_t d = b < a ? a - b : 0;
    if (d <= 0) return std::string();
    const int32_t level = std::clamp(cg.gs.seatSettings[2][0], 0, 3);
    const int32_t table = level == 2 || level == 3 ? level : 1;
    const int32_t place = highscores::enterScore(cg, gameid::kJass, table, d);
    if (place == 0) return std::string();
    const std::string entry = resultsheet::seatName(1) + " (Endstand " + std::to_string(a) + " : " +
                              std::to_string(b) + " Punkte)";
    cg.highscores[gameid::kJass][table][place].name.set(entry.substr(0, 100));
    highscores::saveHighscores(cg);
    return "Du hast den " + std::to_string(place) + ". Platz in der Highscoreliste erreicht.";
}

void fillScoreGrid(bool matchOver, resultsheet::Lists& lists) {
    const TGameState& gs = cg.gs;
    for (int32_t s = 1; s <= kSeats; ++s)
        cg.gs.seatWinPoints[s] = gs.seatTotals[s];
    lists.historyColumns = 4;
    lists.totalsColumns = 5;
    const std::string team1 = "!" + resultsheet::listName(1) + "+" + resultsheet::listName(3);
    const std::string team2 = "!" + resultsheet::listName(2) + "+" + resultsheet::listName(4);
    std::vector<std::string>& h = lists.history;
    h.push_back("!");
    h.push_back(team1);
    h.push_back(team2);
    h.push_back("!");
    // The ring keeps the last 200 rounds; each row under its own number.
    const int32_t played = gs.gamesPlayed;
    for (int32_t d = std::max(1, played - 199); d <= played; ++d) {
        h.push_back("!" + std::to_string(d) + ".");
        h.push_back("!" + resultsheet::signedPointsText(cg.scoreCell(d, 1), true));
        h.push_back("!" + resultsheet::signedPointsText(cg.scoreCell(d, 2), true));
        h.push_back(cg.scoreColumnText(d));
    }
    std::vector<std::string>& t = lists.totals;
    t.push_back("!");
    t.push_back(team1);
    t.push_back(team2);
    t.push_back("!");
    t.push_back("");
    t.push_back("!");
    t.push_back("!" + std::to_string(gs.seatTotals[1]));
    t.push_back("!" + std::to_string(gs.seatTotals[2]));
    t.push_back("!");
    t.push_back("Gesamtpunkte");
    lists.continueCaption = matchOver ? "Ende" : "Weiter";
    lists.historyTopRow = -1;
}

int32_t decisionFact(int32_t fact, int32_t arg) {
    const TJassState& j = st();
    switch (fact) {
        case decisionfacts::kJassWeisCount: {
            int32_t n = 0;
            for (int32_t i = 1; i <= 5; ++i)
                if (j.offered[i] > 0) ++n;
            return n;
        }
        case decisionfacts::kJassWeisValue:
            return arg >= 1 && arg <= 5 ? j.offered[arg] : 0;
        case decisionfacts::kJassObenabe:
            return j.obenabeAllowed;
        case decisionfacts::kJassUndenufe:
            return j.undenufeAllowed;
        case decisionfacts::kJassSlalom:
            return j.slalomAllowed;
        default:
            return 0;
    }
}

std::string decisionText(int32_t text, int32_t arg) {
    const TJassState& j = st();
    if (text != decisionfacts::kJassWeisText || arg < 1 || arg > 5 || j.offered[arg] <= 0) return std::string();
    const int32_t seat = j.compareStage == kShowMore ? j.showingSeat : cg.gs.akspieler;
    if (!validSeat(seat)) return std::string();
    const TJassSeat& s = j.seats[seat];
    const THand25 hand = j.compareStage == kShowMore ? without(s.firstHand, s.shown) : s.firstHand;
    return weisButtonText(weisCards(hand, j.offered[arg], j.trumpMode));
}

void previewAnswer(int32_t, int32_t value) {
    const int32_t pending = cg.gs.bl.pendingDecision;
    if ((pending == kDecisionTrump && ((value >= 1 && value <= 4) || (value >= kObenabe && value <= kSlalom))) ||
        (pending == kDecisionSlalom && (value == kSlalomObenabe || value == kSlalomUndenufe)))
        mouseOver(value);
}

// --- Registration -------------------------------------------------------------------------------

std::string plateCaption(int32_t seat) {
    if (!running() || !validSeat(seat)) return {};
    const TJassState& j = st();
    const TJassSeat& s = j.seats[seat];
    std::vector<std::string> parts;
    // Who chose the trump (the partner when it was pushed), for the whole round; while the
    // partner chooses, the seat that pushed.
    if (validSeat(j.trumpChooser) && j.pushed && seat == j.trumpChooser)
        parts.push_back(word("f_jass_geschoben", "Geschoben"));
    const int32_t chooser = j.pushed ? partnerOf(j.trumpChooser) : j.trumpChooser;
    if (j.trumpMode > 0 && seat == chooser) parts.push_back(modeName(j.trumpMode));
    // A Weis: said in the first trick, then shown and counted for the round.
    const int32_t shown = s.weisPoints + s.pendingWeis;
    if (shown > 0)
        parts.push_back("Weis +" + std::to_string(shown));
    else if (s.announcedWeis > 0 && j.trickNumber == 0)
        parts.push_back("Weis " + std::to_string(s.announcedWeis));
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : ", ") + p;
    return text;
}

namespace {

// The won piles lie where nothing else of the table does, whole in the window with the largest
// cards: the player's and his partner's left of his hand, above the window's bottom edge; the
// left seat's below the team points in the top left corner, above its fan; the right seat's above
// its fan rather than on it, left of the corner bar's buttons.
constexpr float kOwnWonPileDepth = -300;
constexpr float kLeftWonPile[2] = {215, -790};
// A window narrower than 16:10 brings the left seat's fan in from its edge (by the side seats'
// inset): the pile comes in part of the way, no further than the partner's hand leaves room, and
// lies further back, clear above the fan's cards. Table units for one unit of the inset.
constexpr float kLeftWonPileInPerInset = 0.4f, kLeftWonPileBackPerInset = 0.6f;
constexpr float kRightWonPileDepth = -950, kRightWonPileAside = -60;
// Across the table the partner's portrait, his fan and the right seat's pile leave no room in the
// smallest window: the partner's pile lies with the player's, the team's tricks together, to its
// left and beneath it, far enough apart that each pile's points stand clear of the other pile.
constexpr float kOwnWonPileAside = 50;
constexpr float kPartnerWonPileAside = -180, kPartnerWonPileBelow = 1;
// In a window of 5:4 or 4:3 the trump's icon in the bottom left corner reaches over the partner's
// pile: it moves right until clear of the icon, and the player's pile moves with it as far as the
// room before his hand allows, but never so far that the player's pile covers the partner's points,
// which stand right of the card's middle (up to kPointsReach of its width, as laid out, from its left
// edge).
// Measured in heights of the window from its middle: the icon's right edge lies at kIconEdge times
// the window's aspect left of it, the partner's pile's left edge at kPartnerPileLeft; the player's
// pile's right edge and his hand's left edge move with the card scale. One table unit there is
// kWindowHeightsPerUnit of the window's height.
constexpr float kIconEdge = -0.417f, kIconMargin = 0.004f;
constexpr float kPartnerPileLeft = -0.59f, kPartnerPileLeftPerScale = 0.048f;
constexpr float kOwnPileRight = -0.292f, kOwnPileRightPerScale = 0.236f;
constexpr float kHandLeft = -0.206f, kHandLeftPerScale = -0.042f, kHandMargin = 0.006f;
constexpr float kSmallestScale = 0.7221f, kWindowHeightsPerUnit = 0.000903f;
constexpr float kPointsReach = 0.95f, kPointsMargin = 10;

// How far (table units) the partner's pile and the player's pile move right, off the icon.
void teamPilesOffTheIcon(float& partner, float& own) {
    const float cardScale = ctlview::cardScale() > 0 ? ctlview::cardScale() : 1.0f;
    const float scale = cardScale - kSmallestScale;
    const float clearOfIcon = kIconEdge * appseam::windowAspect() + kIconMargin -
                              (kPartnerPileLeft + kPartnerPileLeftPerScale * scale);
    const float wanted = std::max(0.0f, clearOfIcon) / kWindowHeightsPerUnit;
    const float room = (kHandLeft + kHandLeftPerScale * scale - kHandMargin) -
                       (kOwnPileRight + kOwnPileRightPerScale * scale);
    own = std::clamp(wanted, 0.0f, std::max(0.0f, room / kWindowHeightsPerUnit));
    const float width = static_cast<float>(glu::cardWidth) * cardScale * 0.99f;
    const float pointsClear = own - kPartnerWonPileAside - (kPointsReach * width + kPointsMargin);
    partner = std::clamp(wanted, 0.0f, std::max(0.0f, pointsClear));
}

void drawTableHook() {
    float partnerShift = 0, ownShift = 0;
    teamPilesOffTheIcon(partnerShift, ownShift);
    TSpieler& own = spieler[7];
    own.basePose.z = kOwnWonPileDepth;
    own.basePose.x += kOwnWonPileAside;
    const float ownBefore = own.basePose.x;
    own.basePose.x += ownShift;
    TSpieler& left = spieler[8];
    const float inset = tableview::sideSeatInset();
    left.basePose.x = kLeftWonPile[0] + kLeftWonPileInPerInset * inset;
    left.basePose.z = kLeftWonPile[1] - kLeftWonPileBackPerInset * inset;
    TSpieler& right = spieler[10];
    right.basePose.x += kRightWonPileAside;
    right.basePose.z = kRightWonPileDepth;
    TSpieler& partner = spieler[9];
    partner.basePose = own.basePose;
    partner.basePose.x = ownBefore + kPartnerWonPileAside + partnerShift;
    partner.basePose.y -= kPartnerWonPileBelow;
    // Its cards lie as the player's do, not turned towards the seat across.
    for (int32_t i = 1; i <= kMaxCards; ++i) {
        partner.k[i].pose = own.k[i].pose;
        spielerView[9].k[i].pose = own.k[i].pose;
    }
    for (int32_t pile : {7, 8, 9, 10}) {
        spieler[pile].pose = spieler[pile].basePose;
        spielerView[pile].basePose = spieler[pile].basePose;
        spielerView[pile].pose = spieler[pile].basePose;
    }
}

}  // namespace

void registerRoles() {
    gameentry::Roles r;
    r.plateCaption = plateCaption;
    r.drawTableHook = drawTableHook;
    r.startGame = startGame;
    r.restoreTable = restoreTable;
    r.step = step;
    r.highscoreText = highscoreText;
    r.resultText = resultText;
    r.isMatchOver = isMatchOver;
    r.matchProgressText = matchProgressText;
    r.optionsDialog = gameoptions::changed<gameid::kJass>;
    r.makeDeck = makeDeck;
    r.aiStep = jasski::aiStep;
    r.decisionFact = decisionFact;
    r.decisionText = decisionText;
    r.previewAnswer = previewAnswer;
    r.isCardPlayable = isCardPlayable;
    r.canMoveCard = canMoveCard;
    r.isPlayPhase = isPlayPhase;
    r.trickLayoutStep = trickLayoutStep;
    gameentry::registerGame(gameid::kJass, r);

    drawseam::Services d = drawseam::get();
    if (d.pointsText != pointsTextService) otherPointsText = d.pointsText;
    d.pointsText = pointsTextService;
    drawseam::set(d);

    resultsheet::Facts f = resultsheet::facts();
    if (f.fillScoreGrid != scoreGridService) otherScoreGrid = f.fillScoreGrid;
    if (f.jassTarget != targetService) otherJassTarget = f.jassTarget;
    f.fillScoreGrid = scoreGridService;
    f.jassTarget = targetService;
    resultsheet::setFacts(f);

    registerSaveArea();
}

}  // namespace jass

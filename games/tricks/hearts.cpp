// Hearts: card order, options and the flow of a round (the deal, the pass, the thirteen tricks,
// the end display and the scoring).
#include "games/tricks/hearts.h"

#include <algorithm>
#include <vector>

#include "controller/central.h"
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
#include "core/base/soundseam.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "core/table/tableview_labels.h"
#include "games/drawdiscard/seats.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "games/matchlimits.h"
#include "games/tricks/hearts_save.h"
#include "games/tricks/heartski.h"

namespace hearts {

namespace {

constexpr int32_t kSeats = 4;
constexpr int32_t kEnd = 99;  // the step counter once the last trick is taken

// The sub-states of the play phase.
enum : int32_t {
    kPassing = 0,
    kMoveTaken = 3,  // a decision was answered (set by the decision bar)
    kTurnStart = 4,
    kTakeTrick = 5,
    kTrickDone = 6,
    kRoundDone = 7,
    kCardPlayed = 8,
};

int32_t markedSeat = 0;  // the seat whose marker the status icons show

THeartsState& st() {
    return cg.gs.hearts;
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= kSeats;
}

int32_t wrapSeat(int32_t seat) {
    return ((seat - 1) % kSeats + kSeats) % kSeats + 1;
}

std::string frag(const std::string& key) {
    return textseam::getFragment(key);
}

bool isHeart(TCardCode c) {
    return c.suit == kHerz;
}

// The seat's hand as a card list, each card with its hand position as id.
THand handOf(int32_t seat) {
    THand h;
    for (int32_t i = 1; i <= held(seat); ++i) {
        TCardCode c = spieler[seat].k[i].code();
        c.id = static_cast<int16_t>(i);
        skat_1::handaddk(h, c);
    }
    return h;
}

bool containsPosition(const THand& list, int32_t position) {
    for (int32_t i = 1; i <= list.anz; ++i)
        if (list.k[i].id == position) return true;
    return false;
}

// The decision is offered again: the move taken was not one it takes.
void reopenDecision() {
    TGameState& gs = cg.gs;
    gs.subState = kMoveTaken;
    gs.bl.inputState = 2;
    cg.layoutBlender(false, 0);
}

bool passDecision(int32_t pending) {
    return pending == kDecisionPassLeft || pending == kDecisionPassRight || pending == kDecisionPassAcross;
}

// --- The phases ---------------------------------------------------------------------------------

void deal(TGameState& gs) {
    THeartsState& h = st();
    if (gs.stepCounter < kSeats) {
        if (gs.dealMode == 1) {
            // Each seat's share is named by its slots: the stock's count falls only as the cards land.
            int32_t from = held(pileStock);
            for (int32_t i = 1; i <= kSeats; ++i) {
                glu::gethand(i, 13, 0, 0.25f * static_cast<float>(i - 1), pileStock, from);
                from -= 13;
            }
            ctlview::awaitArrivalFrom(pileStock, from + 1);
            gs.stepCounter = kSeats;
            return;
        }
        gs.akspieler = wrapSeat(gs.akspieler + (gs.dealDirection == 2 ? -1 : 1));
        gs.stepCounter += 1;
        glu::amove(pileStock, held(pileStock), gs.akspieler, 1, 13, glu::amtMove);
        return;
    }
    gs.phase = 4;
    gs.subState = kPassing;
    gs.stepCounter = 0;
    gs.akspieler = 1;
    skat_1::handClear(h.trick);
    h.cardPosition = 1;
    h.passDirection = passDirectionOf(gs.gamesPlayed);
}

// The seat holding the two of clubs leads the first trick.
int32_t twoOfClubsHolder() {
    for (int32_t s = 1; s <= kSeats; ++s)
        for (int32_t i = 1; i <= held(s); ++i)
            if (isTwoOfClubs(spieler[s].k[i].code())) return s;
    return 1;
}

void passing(TGameState& gs) {
    THeartsState& h = st();
    if (gs.stepCounter > kSeats || h.passDirection == 0) {
        gs.akspieler = twoOfClubsHolder();
        h.cardPosition = 1;
        gs.subState = kTurnStart;
        return;
    }
    if (gs.stepCounter == kSeats) {
        // Every seat has chosen: each tray goes to its target seat, a second apart.
        int32_t last = 0;
        for (int32_t s = 1; s <= kSeats; ++s) {
            const int32_t tray = s + 6;
            if (held(tray) == 0) continue;
            glu::gethand(passTarget(s, h.passDirection), held(tray), 0, static_cast<float>(s - 1), tray, held(tray));
            last = tray;
        }
        if (last != 0) ctlview::awaitArrivalFrom(last, 1);
        gs.stepCounter = kSeats + 1;
        return;
    }
    skat::rebuildHandList(gs.akspieler);
    h.handCopy = handOf(gs.akspieler);
    h.legal = h.handCopy;
    skat_1::handClear(h.passList);
    cg.showBlender(kDecisionPassAcross);
}

void takePass(TGameState& gs) {
    THeartsState& h = st();
    const int32_t seat = gs.akspieler;
    if (gs.bl.lastMoveKind != movesink::mkAnswer || gs.bl.res_ii != kAnswerPass || !validSeat(seat))
        return reopenDecision();
    THand pass;
    pass.k = gs.bl.selhand.k;
    pass.anz = gs.bl.selhand.anz;
    if (!isValidPass(pass, handOf(seat))) return reopenDecision();
    h.passList = pass;
    glu::amove(seat, 0, seat + 6, 0, 3, glu::amtMeld);
    gs.stepCounter += 1;
    gs.akspieler = wrapSeat(seat + 1);
    gs.subState = kPassing;
}

void turnStart(TGameState& gs) {
    THeartsState& h = st();
    const int32_t seat = gs.akspieler;
    skat::rebuildHandList(seat);
    h.handCopy = handOf(seat);
    const TCardCode lead = h.trick.anz >= 1 ? h.trick.k[1] : TCardCode();
    h.legal = legalCards(h.handCopy, h.cardPosition == 1, lead, h.heartsBroken != 0);
    h.trickHeight = 0.3f * static_cast<float>(h.trick.anz + 1);
    cg.showBlender(kDecisionPlay);
}

void takeCard(TGameState& gs) {
    THeartsState& h = st();
    const int32_t seat = gs.akspieler;
    const int32_t position = gs.bl.res_ii;
    // A card outside the hand or not among the legal ones is refused: the turn is asked again.
    if (gs.bl.lastMoveKind != movesink::mkPlayCard || !validSeat(seat) || (gs.bl.res_i != 0 && gs.bl.res_i != seat) ||
        position < 1 || position > held(seat) || !containsPosition(h.legal, position))
        return reopenDecision();
    TCardCode card = spieler[seat].k[position].code();
    const int32_t played = glu::playCard(seat, position, pileTrick, 0);
    if (played == 0) return reopenDecision();
    ctlview::awaitArrivalFrom(seat, played);
    card.id = static_cast<int16_t>(seat);
    skat_1::handaddk(h.trick, card);
    skat_1::handaddk(h.history, card);
    if (isQueenOfSpades(card)) soundseam::playEffect(32, seat, played);
    if (isHeart(card)) {
        if (!h.heartsBroken) soundseam::playEffect(2, seat, played);
        h.heartsBroken = 1;
    }
    if (seat == 1) central::refreshCardButtons();
    gs.subState = kCardPlayed;
}

void cardPlayed(TGameState& gs) {
    THeartsState& h = st();
    if (h.trick.anz >= kSeats) {
        tableview::clearBubble();
        gs.subState = kTrickDone;
        return;
    }
    h.cardPosition += 1;
    gs.akspieler = wrapSeat(gs.akspieler + 1);
    gs.subState = kTurnStart;
}

void trickDone(TGameState& gs) {
    THeartsState& h = st();
    const int32_t best = bestTrickCard(h.trick);
    const int32_t winner = best >= 1 ? h.trick.k[best].id : gs.akspieler;
    h.trickWinner = validSeat(winner) ? winner : 1;
    gs.akspieler = h.trickWinner;
    cg.holdTrick();
    gs.subState = kTakeTrick;
}

void takeTrick(TGameState& gs) {
    THeartsState& h = st();
    const int32_t pile = h.trickWinner + 6;
    const int32_t table = held(pileTrick);
    for (int32_t j = 0; j < table; ++j)
        glu::movecard(pileTrick, table - j, pile, held(pile) + 1 + j, 1, 2, 2, 0.1f * static_cast<float>(j), 0, 0);
    if (table >= 1) ctlview::awaitArrivalFrom(pileTrick, 1);
    h.tricksPlayed += 1;
    skat_1::handClear(h.trick);
    if (held(1) > 0) {
        h.cardPosition = 1;
        gs.subState = kTurnStart;
    } else {
        gs.subState = kRoundDone;
    }
}

// What each seat took and holds now.
SeatCards seatCards() {
    SeatCards cards;
    for (int32_t s = 1; s <= kSeats; ++s) {
        for (int32_t i = 1; i <= held(s + 6); ++i)
            skat_1::handaddk(cards[s], spieler[s + 6].k[i].code());
        for (int32_t i = 1; i <= held(s); ++i)
            skat_1::handaddk(cards[s], spieler[s].k[i].code());
    }
    return cards;
}

// The round is over: the shooters are found, then every seat's hearts and Queen of Pik fly out of
// its won pile into a row before the seat, card after card 0.1 s apart (the hearts from the two
// up, the Queen last), so everybody sees who took what; then each seat says its result.
void endDisplay(TGameState& gs) {
    THeartsState& h = st();
    const SeatCards cards = seatCards();
    h.sunShooter = sunShooterOf(cards, h.sunOption != 0);
    h.moonShooter = moonShooterOf(cards, h.sunShooter);
    skat_1::handClear(h.legal);  // nothing is played any more this round
    // The row's place of a card: 0 for a card without points, else its place in the row.
    auto rowKey = [](TCardCode code) {
        if (isQueenOfSpades(code)) return 100;
        return isHeart(code) ? rankValue(code.rank) : 0;
    };
    float delay = 0;
    int32_t lastPile = 0, lastSlot = 0;
    for (int32_t s = 1; s <= kSeats; ++s) {
        TSpieler& won = spieler[s + 6];
        const int32_t n = held(s + 6);
        // The penalty cards go on top of the pile, the row's first card topmost: the top card
        // leaves first, so every card still waiting stays below the pile's falling count.
        // Only the faces change places: each slot keeps its pose on the pile.
        std::vector<TCardCode> faces;
        for (int32_t i = 1; i <= n; ++i)
            faces.push_back(won.k[i].code());
        std::stable_sort(faces.begin(), faces.end(), [&](TCardCode a, TCardCode b) {
            const int32_t ka = rowKey(a), kb = rowKey(b);
            if ((ka == 0) != (kb == 0)) return ka == 0;
            return ka > kb;
        });
        int32_t row = 0;
        for (int32_t i = 1; i <= n; ++i) {
            won.k[i].setCode(faces[static_cast<size_t>(i - 1)]);
            row += rowKey(faces[static_cast<size_t>(i - 1)]) != 0;
        }
        TSpieler& shown = spielerView[s + 6];
        shown.count = n;
        for (int32_t i = 1; i <= n; ++i)
            shown.k[i].setCode(won.k[i].code());
        if (row == 0) continue;
        // The seat's hand is empty now: its display copy holds the row, laid out as its hand.
        TSpieler& hand = spielerView[s];
        hand.count = row;
        for (int32_t j = 1; j <= row; ++j)
            hand.k[j].setCode(won.k[n - j + 1].code());
        glu::layoutSeat(hand, 0, row);
        // The other seats hold their cards facing themselves: the row stands up where the seat
        // speaks, its faces towards the table, as the open hands of the other games do at their end.
        if (s != 1) {
            glu::openHandPose(s, spieler[s].basePose);
            hand.basePose = spieler[s].basePose;
            hand.pose = spieler[s].basePose;
            spieler[s].pose = spieler[s].basePose;
        }
        for (int32_t j = 1; j <= row; ++j) {
            glu::movecard(s + 6, n - j + 1, -s, j, 1, 2, 3, delay, 0, 0);
            lastPile = s + 6;
            lastSlot = n - j + 1;
            delay += 0.1f;
        }
    }
    if (lastPile != 0) ctlview::awaitArrivalFrom(lastPile, lastSlot);
    for (int32_t s = 1; s <= kSeats; ++s)
        sound::say(roundResultText(s), s, 1, false);
    gs.subState = kTrickDone;
}

void play(TGameState& gs) {
    const int32_t pending = gs.bl.pendingDecision;
    switch (gs.subState) {
        case kPassing:
            return passing(gs);
        case kMoveTaken:
            return passDecision(pending) ? takePass(gs) : takeCard(gs);
        case kTurnStart:
            return turnStart(gs);
        case kCardPlayed:
            return gs.stepCounter == kEnd ? endDisplay(gs) : cardPlayed(gs);
        case kTrickDone:
            if (gs.stepCounter == kEnd) {
                cg.setGameMode(2);
                return endRound();
            }
            return trickDone(gs);
        case kTakeTrick:
            return takeTrick(gs);
        case kRoundDone:
            gs.stepCounter = kEnd;
            gs.subState = kCardPlayed;
            return;
        default:
            return;
    }
}

int32_t highestTotal() {
    int32_t m = 0;
    for (int32_t s = 1; s <= kSeats; ++s)
        m = std::max(m, cg.gs.seatTotals[s]);
    return m;
}

}  // namespace

// --- Cards --------------------------------------------------------------------------------------

int32_t rankValue(int32_t rank) {
    switch (rank) {
        case kRank2:
            return 9;
        case kRank3:
            return 10;
        case kRank4:
            return 11;
        case kRank5:
            return 12;
        case kRank6:
            return 13;
        case kRank7:
            return 14;
        case kRank8:
            return 15;
        case kRank9:
            return 16;
        case kRank10:
            return 17;
        case kRankJack:
            return 18;
        case kRankQueen:
            return 19;
        case kRankKing:
            return 20;
        case kRankAce:
            return 21;
        case kRankJoker:
            return 22;
        default:
            return 0;
    }
}

int32_t suitWeight(int32_t suit) {
    switch (suit) {
        case kKreuz:
            return 4;
        case kPik:
            return 2;
        case kHerz:
            return 1;
        case kKaro:
            return 3;
        default:
            return 0;
    }
}

int32_t mainOrder(TCardCode card) {
    return rankValue(card.rank) + 30 * suitWeight(card.suit);
}

int32_t secondOrder(TCardCode card) {
    return 30 * suitWeight(card.suit) - rankValue(card.rank) + 25;
}

void setCardOrder() {
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 14; ++rank) {
            const TCardCode c = skat_1::makeCard(rank, suit);
            cardPriority[suit][rank] = mainOrder(c);
            cardPriority0[suit][rank] = secondOrder(c);
        }
}

bool isQueenOfSpades(TCardCode card) {
    return card.suit == kPik && card.rank == kRankQueen;
}

bool isTwoOfClubs(TCardCode card) {
    return card.suit == kKreuz && card.rank == kRank2;
}

int32_t penaltyPoints(TCardCode card) {
    if (isHeart(card)) return 1;
    return isQueenOfSpades(card) ? 13 : 0;
}

// --- Passing ------------------------------------------------------------------------------------

int32_t passDirectionOf(int32_t round) {
    switch (((round % 4) + 4) % 4) {
        case 0:
            return -1;
        case 1:
            return 1;
        case 2:
            return 2;
        default:
            return 0;
    }
}

int32_t passTarget(int32_t seat, int32_t direction) {
    switch (direction) {
        case -1:
            return wrapSeat(seat + 1);
        case 1:
            return wrapSeat(seat - 1);
        case 2:
            return wrapSeat(seat + 2);
        default:
            return wrapSeat(seat);
    }
}

bool isPassLeft() {
    return passDirectionOf(cg.gs.gamesPlayed) == -1;
}

bool isPassRight() {
    return passDirectionOf(cg.gs.gamesPlayed) == 1;
}

bool isPassAcross() {
    return passDirectionOf(cg.gs.gamesPlayed) == 2;
}

bool isNoPass() {
    return passDirectionOf(cg.gs.gamesPlayed) == 0;
}

bool isValidPass(const THand& pass, const THand& hand) {
    if (pass.anz != 3) return false;
    for (int32_t i = 1; i <= 3; ++i) {
        const TCardCode c = pass.k[i];
        if (c.id < 1 || c.id > hand.anz || !equalCard(hand.k[c.id], c)) return false;
        for (int32_t j = 1; j < i; ++j)
            if (pass.k[j].id == c.id) return false;
    }
    return true;
}

// --- Rules --------------------------------------------------------------------------------------

bool followRule(const THand& hand, TCardCode card, TCardCode lead) {
    if (isNoCard(lead)) return true;
    for (int32_t i = 1; i <= hand.anz; ++i)
        if (hand.k[i].suit == lead.suit) return card.suit == lead.suit;
    return true;
}

THand legalCards(const THand& hand, bool leading, TCardCode lead, bool heartsBroken) {
    auto withPositions = [&](auto keep) {
        THand out;
        for (int32_t i = 1; i <= hand.anz; ++i)
            if (keep(hand.k[i])) {
                TCardCode c = hand.k[i];
                c.id = static_cast<int16_t>(i);
                skat_1::handaddk(out, c);
            }
        return out;
    };
    if (leading) {
        const THand two = withPositions([](TCardCode c) { return isTwoOfClubs(c); });
        if (two.anz > 0) return two;
        if (!heartsBroken) {
            const THand noHearts = withPositions([](TCardCode c) { return !isHeart(c); });
            if (noHearts.anz > 0) return noHearts;
        }
        return withPositions([](TCardCode) { return true; });
    }
    const THand follow = withPositions([&](TCardCode c) { return followRule(hand, c, lead); });
    if (hand.anz >= 13) {
        const THand clean = withPositions(
            [&](TCardCode c) { return followRule(hand, c, lead) && penaltyPoints(c) == 0; });
        if (clean.anz > 0) return clean;
    }
    return follow;
}

int32_t bestTrickCard(const THand& trick) {
    if (trick.anz < 1) return 0;
    int32_t best = 1;
    const int32_t led = trick.k[1].suit;
    for (int32_t i = 2; i <= trick.anz; ++i)
        if (trick.k[i].suit == led && mainOrder(trick.k[i]) > mainOrder(trick.k[best])) best = i;
    return best;
}

// --- Scoring ------------------------------------------------------------------------------------

int32_t sunShooterOf(const SeatCards& cards, bool sunOption) {
    if (!sunOption) return 0;
    for (int32_t s = 1; s <= kSeats; ++s)
        if (cards[s].anz == 52) return s;
    return 0;
}

int32_t moonShooterOf(const SeatCards& cards, int32_t sunShooter) {
    if (sunShooter != 0) return 0;
    for (int32_t s = 1; s <= kSeats; ++s) {
        int32_t points = 0;
        for (int32_t i = 1; i <= cards[s].anz; ++i)
            points += penaltyPoints(cards[s].k[i]);
        if (points == 26) return s;
    }
    return 0;
}

int32_t roundPointsOf(const SeatCards& cards, int32_t seat, int32_t sunShooter, int32_t moonShooter) {
    if (seat == sunShooter || seat == moonShooter) return 0;
    if (sunShooter != 0) return 52;
    if (moonShooter != 0) return 26;
    if (seat < 1 || seat > kSeats) return 0;
    // A seat's cards are its won pile and, once the round is over, the penalty cards laid out of
    // that pile into its empty hand: together they are what it took.
    int32_t points = 0;
    for (int32_t i = 1; i <= cards[seat].anz; ++i)
        points += penaltyPoints(cards[seat].k[i]);
    return points;
}

int32_t roundWinner(const std::array<int32_t, 5>& points) {
    int32_t best = 1;
    for (int32_t s = 2; s <= kSeats; ++s)
        if (points[s] < points[best]) best = s;
    return best;
}

std::string roundResultText(int32_t seat) {
    const THeartsState& h = st();
    if (seat == h.moonShooter && seat != 0) return frag("f_hearts_durchmarsch");
    if (seat == h.sunShooter && seat != 0) return frag("f_hearts_sonne");
    return std::to_string(roundPointsOf(seatCards(), seat, h.sunShooter, h.moonShooter)) + frag("f_dialog_punkte");
}

// --- Table and shell hooks ----------------------------------------------------------------------

bool canMoveCard(const TCardCode& card, const TCardCode& reference, bool) {
    if (cg.gs.phase != 4) return false;
    const int32_t seat = cg.gs.akspieler;
    if (!validSeat(seat)) return false;
    return followRule(handOf(seat), card, reference);
}

bool isCardPlayable(const TCardCode& card) {
    const TGameState& gs = cg.gs;
    if (gs.phase != 4) return false;
    const THand& legal = st().legal;
    for (int32_t i = 1; i <= legal.anz; ++i)
        if (equalCard(legal.k[i], card)) return true;
    return false;
}

bool isHandOpen(int32_t seat) {
    // At the round's end the hands hold the penalty cards each seat took, shown to everybody.
    return validSeat(seat) && (cg.gs.stepCounter == kEnd || cg.gs.phase == 5);
}

THand selectedCards() {
    THand raised;
    for (int32_t i = 1; i <= held(1); ++i) {
        const TCardFlight& f = spieler[1].k[i].flight;
        if (f.active && f.kind == 1 && f.liftState != 1) {
            TCardCode c = spieler[1].k[i].code();
            c.id = static_cast<int16_t>(i);
            skat_1::handaddk(raised, c);
        }
    }
    return raised;
}

void updatePassSelection() {
    TGameState& gs = cg.gs;
    if (gs.akspieler != 1 || !passDecision(gs.bl.pendingDecision)) return;
    const THand chosen = selectedCards();
    st().passList = chosen;
    gs.bl.selhand.k = chosen.k;
    gs.bl.selhand.anz = chosen.anz;
    const bool three = chosen.anz == 3;
    gs.bl.choiceTexts[0].set(three ? std::string() : frag("f_hearts_3waehlen"));
    const int32_t d = tablepanels::di_ingamedialog;
    const std::vector<int32_t> set = tablepanels::barButtons(1);
    if (!set.empty()) panelui::setEnabled(d, set[0], three);
    panelui::setCaption(d, tablepanels::barInfoLabel, gs.bl.choiceTexts[0].str());
    panelui::setVisible(d, tablepanels::barInfoLabel, !three);
}

void refreshPanels() {
    TGameState& gs = cg.gs;
    // Seat 1 raises the three cards it passes while it chooses them.
    cg.multiSelect = gs.phase == 4 && gs.akspieler == 1 && gs.subState == kMoveTaken &&
                             passDecision(gs.bl.pendingDecision)
                         ? 1
                         : 0;
    if (gameMode == 0) return;
    const int32_t d = tablepanels::di_ipanel;
    panelui::setDialogShown(d, true);
    for (int32_t i = 1; i <= 8; ++i)
        panelui::setVisible(d, tablepanels::hudStackIcons[i], false);
    for (int32_t i = 1; i <= 4; ++i)
        panelui::setVisible(d, tablepanels::hudBackPictures[i], false);
    for (int32_t i = 1; i <= 2; ++i)
        panelui::setVisible(d, tablepanels::hudTrickPictures[i], false);
    const bool over = gs.stepCounter == kEnd || gs.phase == 5;
    const int32_t current = gs.akspieler;
    if (over) {
        for (int32_t s = 1; s <= 6; ++s)
            panelui::setVisible(d, tablepanels::hudSeatIcons[s], false);
    } else {
        if (markedSeat >= 1 && markedSeat <= 6) panelui::setVisible(d, tablepanels::hudSeatIcons[markedSeat], false);
        if (validSeat(current)) {
            panelui::setValue(d, tablepanels::hudSeatIcons[current], tablepanels::hudPictures.arrows[1]);
            panelui::setVisible(d, tablepanels::hudSeatIcons[current], true);
        }
    }
    markedSeat = current;
    shellseam::placeStatusIcons();
}

// --- Options ------------------------------------------------------------------------------------

void defaultOptions() {
    THeartsState& h = st();
    h.roundsLimit = 10;
    h.pointsLimit = 99999;
    h.sunOption = 0;
}

void checkOptions() {
    THeartsState& h = st();
    if (h.roundsLimit < 1) h.roundsLimit = 99999;
    if (h.pointsLimit < 0) h.pointsLimit = 0;
    h.sunOption = h.sunOption ? 1 : 0;
}

void readOptionsFrom(const DialogValues& v) {
    THeartsState& h = st();
    ::playerCount = kSeats;
    cg.playerCount = kSeats;
    h.roundsLimit = zibzib::limitFromText(v.roundsText);
    h.pointsLimit = v.pointsText == "Keine Grenze" ? 0 : zibzib::limitFromText(v.pointsText);
    h.sunOption = v.sunOption ? 1 : 0;
    cg.applyMatchLimitChoice(h.roundsLimit, h.pointsLimit, gameid::kHearts, 0);
}

void readOptions() {
    gameoptions::read(gameid::kHearts, defaultOptions);
    checkOptions();
    ::playerCount = kSeats;
    cg.playerCount = kSeats;
}

// --- Flow ---------------------------------------------------------------------------------------

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    THeartsState& h = st();
    // 1. A new match: the direction, the card order and the options.
    if (newMatch) {
        h.direction = 1;
        readOptions();
    }
    checkOptions();
    setCardOrder();
    ::playerCount = kSeats;
    cg.playerCount = kSeats;

    // 2. The table emptied.
    cg.resetForNewGame();
    for (int32_t p = 1; p <= 13; ++p) {
        spieler[p].count = 0;
        spielerView[p].count = 0;
    }

    // 3. The deck, shuffled into the stock.
    THand64 deck;
    central::deck52(deck);
    TSpieler& stock = spieler[pileStock];
    for (int32_t i = 1; i <= deck.count; ++i) {
        stock.k[i] = TCard();
        stock.k[i].setCode(deck.k[i]);
        stock.k[i].slot = static_cast<int16_t>(i);
        stock.k[i].cardId = i;
    }
    stock.count = deck.count;
    skat::rebuildHandList(pileStock);
    skat::writeHandList(pileStock);
    gtool::shufflePile(pileStock);

    // 4. The round's course from its start.
    if (newMatch) gs.gamesPlayed = 0;
    gs.stepCounter = 0;
    gs.subState = 0;
    h.tricksPlayed = 0;
    h.sunShooter = 0;
    h.moonShooter = 0;
    h.heartsBroken = 0;
    h.trickWinner = 0;
    h.cardPosition = 1;
    h.trickHeight = 0;
    h.passDirection = passDirectionOf(gs.gamesPlayed);
    skat_1::handClear(h.trick);
    skat_1::handClear(h.history);
    skat_1::handClear(h.handCopy);
    skat_1::handClear(h.legal);
    skat_1::handClear(h.passList);
    gs.bl.pendingDecision = 0;
    if (newMatch) {
        seats::assignRandomPortraits(kSeats);
        gs.lastSeat = 1;
    }
    gs.akspieler = 1;
    gs.startPlayer = 1;
    markedSeat = 0;
    seats::copySeatNames(kSeats);
}

void restoreTable(bool afterLoad) {
    if (afterLoad) {
        cg.reloadTable();
        ::playerCount = kSeats;
        seats::copyPosesToDisplay();
        setCardOrder();
        seats::showStatusElements();
        // The trick's cards lie where they landed.
        TSpieler& trick = spieler[pileTrick];
        const THand& list = st().trick;
        for (int32_t i = 1; i <= held(pileTrick) && i <= list.anz; ++i) {
            const int32_t seat = list.k[i].id;
            if (!validSeat(seat)) continue;
            glu::trickLandingPose(seat, seat, trick.k[i]);
            trick.k[i].pose.z = 0.3f * static_cast<float>(i) - 97;
            spielerView[pileTrick].k[i].pose = trick.k[i].pose;
        }
        refreshPanels();
        return;
    }
    setCardOrder();
    updatePassSelection();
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
    const THeartsState& h = st();
    const SeatCards cards = seatCards();
    TGameResult result;
    result.skip = 0;
    result.text.clear();
    std::array<int32_t, 5> points{};
    for (int32_t s = 1; s <= kSeats; ++s) {
        points[static_cast<size_t>(s)] = roundPointsOf(cards, s, h.sunShooter, h.moonShooter);
        result.points[s] = points[static_cast<size_t>(s)];
    }
    result.winner = roundWinner(points);
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    if (result.skip) return std::string();
    std::string text;
    cg.winnersMessage(result, text, resultsheet::seatName);
    text += ".\r\r" + frag("f_dialog_abrechnung") + ": ";
    for (int32_t s = 1; s <= kSeats; ++s)
        text += "\r" + resultsheet::seatName(s) + ": " + resultsheet::signedPointsText(result.points[s], true) +
                frag("f_dialog_punkte");
    return text;
}

bool isMatchOver(const TGameResult*) {
    return matchlimits::over({st().roundsLimit, st().pointsLimit}, highestTotal());
}

std::string matchProgressText(const TGameResult*) {
    return matchlimits::progressText({st().roundsLimit, st().pointsLimit}, highestTotal());
}

std::string highscoreText() {
    const int32_t place = highscores::enterLowScore(cg, gameid::kHearts, 1, cg.gs.seatWinPoints[1]);
    return place == 0 ? std::string() : highscores::enteredText(place);
}

int32_t decisionFact(int32_t fact, int32_t) {
    switch (fact) {
        case decisionfacts::kHeartsPassDirection:
            switch (st().passDirection) {
                case -1:
                    return 0;
                case 1:
                    return 1;
                case 2:
                    return 2;
                default:
                    return 3;
            }
        case decisionfacts::kHeartsPassPile:
            return validSeat(cg.gs.akspieler) ? cg.gs.akspieler + 6 : 0;
        default:
            return 0;
    }
}

void decisionAction(int32_t action, int32_t) {
    switch (action) {
        case decisionfacts::kHeartsUpdatePassSelection:
            return updatePassSelection();
        case decisionfacts::kTakeSelection: {
            TGameState& gs = cg.gs;
            if (gs.akspieler != 1 || !passDecision(gs.bl.pendingDecision)) return;
            const THand chosen = selectedCards();
            st().passList = chosen;
            gs.bl.selhand.k = chosen.k;
            gs.bl.selhand.anz = chosen.anz;
            return;
        }
        default:
            return;
    }
}

namespace {

int32_t trickLayoutStep() {
    return st().trick.anz + 1;
}

}  // namespace

// --- Registration -------------------------------------------------------------------------------

void registerRoles() {
    gameentry::Roles r;
    r.startGame = startGame;
    r.restoreTable = restoreTable;
    r.step = step;
    r.highscoreText = highscoreText;
    r.resultText = resultText;
    r.isMatchOver = isMatchOver;
    r.matchProgressText = matchProgressText;
    r.optionsDialog = gameoptions::changed<gameid::kHearts>;
    r.createCardAI = heartski::createAI;
    r.decisionFact = decisionFact;
    r.decisionAction = decisionAction;
    r.isHandOpen = isHandOpen;
    r.isCardPlayable = isCardPlayable;
    r.canMoveCard = canMoveCard;
    r.isPassAcross = isPassAcross;
    r.trickLayoutStep = trickLayoutStep;
    gameentry::registerGame(gameid::kHearts, r);
    registerSaveArea();
}

}  // namespace hearts

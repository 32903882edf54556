// Old Maid: deck, options and the flow of a game (the deal, the opening discard of pairs, the
// draws from another seat's hand, the pairs they complete, the end and the scoring).
#include "games/drawdiscard/oldmaid.h"

#include <algorithm>

#include "controller/central.h"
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
#include "core/base/numeric.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "core/table/tableview_labels.h"
#include "core/table/tableview_netrandom.h"
#include "core/table/tableview_portraits.h"
#include "games/drawdiscard/oldmaid_save.h"
#include "games/drawdiscard/oldmaidki.h"
#include "games/drawdiscard/seats.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "games/matchlimits.h"

namespace oldmaid {

namespace {

int32_t markedSeat = 0;  // the seat whose marker the status icons show

// The sub-states of the play phase.
enum : int32_t {
    kOpening = 1,     // the dealt pairs are searched and laid down
    kDraw = 2,        // the current seat draws from another hand
    kMoveTaken = 3,   // a decision was answered (set by the decision bar)
    kPairs = 4,       // the pairs of the current seat are searched and laid down
    kGameOver = 6,
    kDrawnCard = 8,   // the drawn card is on its way
};

// The steps inside sub-states 1 and 4.
enum : int32_t {
    kSearch = 0,
    kAnnounce = 1,
    kToTable = 2,
    kToPairPile = 3,
    kPairOffered = 11,
    kEnd = 99,
};

TOldMaidState& st() {
    return cg.gs.oldmaid;
}

int32_t players() {
    return std::clamp(cg.playerCount, 1, 6);
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= players();
}

std::string frag(const std::string& key) {
    return textseam::getFragment(key);
}

int32_t cardsOnTable() {
    int32_t n = 0;
    for (int32_t s = 1; s <= players(); ++s)
        n += held(s);
    return n;
}

bool othersEmpty(int32_t seat) {
    for (int32_t s = 1; s <= players(); ++s)
        if (s != seat && held(s) > 0) return false;
    return true;
}

// The decision is offered again: the move taken was not one it takes.
void reopenDecision() {
    TGameState& gs = cg.gs;
    gs.subState = kMoveTaken;
    gs.bl.inputState = 2;
    cg.layoutBlender(false, 0);
}

// The seat a taken card comes from, 0 when the move names a hand the rule does not let the seat
// draw from. Without the choice of any seat a move that names no seat (an older peer's) still
// draws from the neighbour.
int32_t drawSource(int32_t seat, int32_t named) {
    if (!st().drawFromAny) {
        const int32_t neighbour = previousSeatWithCards();
        return named == 0 || named == neighbour ? neighbour : 0;
    }
    if (!validSeat(named) || named == seat || held(named) == 0) return 0;
    return named;
}

// The player clicked a hand he may not draw from: his status line says whose hand it is.
void tellWhereToDraw(int32_t seat) {
    if (seat != 1) return;
    const int32_t neighbour = previousSeatWithCards();
    const std::string text = st().drawFromAny || neighbour == 0
                                 ? frag("f_oldmaid_drawfromany")
                                 : textseam::getFragment("f_oldmaid_drawfrom", resultsheet::seatName(neighbour));
    sound::say(text, seat, speech::kBubbleOnly, false);
}

// The pair's cards found again by their faces: the hand may have been re-ordered since.
bool relocatePair(int32_t seat) {
    THand& pair = st().pair;
    if (pair.anz != 2) return false;
    const TSpieler& hand = spieler[seat];
    int32_t used = 0;
    for (int32_t j = 1; j <= 2; ++j) {
        int32_t found = 0;
        for (int32_t i = 1; i <= held(seat) && !found; ++i)
            if (i != used && hand.k[i].rank == pair.k[j].rank && hand.k[i].suit == pair.k[j].suit) found = i;
        if (!found) return false;
        pair.k[j].id = static_cast<int16_t>(found);
        used = found;
    }
    return true;
}

// --- Portraits and names of a new match ---------------------------------------------------------

void assignPortraits() {
    seats::assignRandomPortraits(players());
}

void copySeatNames() {
    seats::copySeatNames(players());
}

// --- The phases ---------------------------------------------------------------------------------

void deal(TGameState& gs) {
    TOldMaidState& o = st();
    const int32_t n = players();
    if (gs.stepCounter < n) {
        if (gs.dealMode == 1) {
            // Each seat's share is named by its slots: the stock's count falls only as the cards
            // land, so "the top cards" would be the same cards for every seat.
            int32_t from = held(pileStock);
            for (int32_t i = 1; i <= n; ++i) {
                const int32_t seat = gs.dealDirection == 2 ? n + 1 - i : i;
                const int32_t share = dealShare(o.deckSize, n, seat);
                glu::gethand(seat, share, 0, 0.25f * static_cast<float>(i - 1), pileStock, from);
                from -= share;
            }
            ctlview::awaitArrivalFrom(pileStock, from + 1);
            gs.stepCounter = n;
            return;
        }
        gs.akspieler = gs.dealDirection == 2 ? previousSeat(1) : nextSeat(1);
        gs.stepCounter += 1;
        const int32_t share = dealShare(o.deckSize, n, gs.akspieler);
        glu::amove(pileStock, held(pileStock), gs.akspieler, 1, share, glu::amtMove);
        return;
    }
    gs.phase = 4;
    gs.stepCounter = kSearch;
    skat_1::handClear(o.pair);
    gs.subState = kOpening;
    gs.roundCounter = 0;
}

// Sub-states 1 and 4, step 0: the current seat lays down a pair, or the turn goes on.
void searchPair(TGameState& gs) {
    TOldMaidState& o = st();
    const int32_t n = players();
    if (gs.roundCounter >= n) {
        o.openingPhase = 0;
        gs.subState = kDraw;
        return;
    }
    const int32_t seat = gs.akspieler;
    o.pair = validSeat(seat) ? findPair(spieler[seat], o.sameColourPairs != 0) : THand();
    o.pairRank = o.pair.anz == 2 ? o.pair.k[1].rank : 0;
    if (o.pair.anz == 2) {
        if (seat == 1)
            for (int32_t j = 1; j <= 2; ++j) {
                const int32_t at = o.pair.k[j].id;
                glu::startCardLift(spieler[1].k[at].flight, 0, 1, at);
            }
        cg.showBlender(kDecisionPair);
        gs.stepCounter = kPairOffered;
        return;
    }
    gs.roundCounter += 1;
    if (!o.drawAgain) {
        for (int32_t k = 1; k <= n; ++k) {
            gs.akspieler = nextSeat(1);
            if (held(gs.akspieler) > 0) break;
        }
    }
    o.drawAgain = 0;
    const int32_t current = gs.akspieler;
    if (cardsOnTable() == 1 && held(current) == 1) {
        gs.stepCounter = kEnd;
        gs.subState = kGameOver;
        if (current != 1) {
            TPose target;
            glu::getBubblePose(current, target);
            glu::animatePilePose(target, spieler[current], 200);
        }
        return;
    }
    gs.subState = o.openingPhase ? kPairs : kDraw;
}

void pairSteps(TGameState& gs) {
    TOldMaidState& o = st();
    const int32_t seat = gs.akspieler;
    switch (gs.stepCounter) {
        case kSearch:
            return searchPair(gs);
        case kAnnounce:
            sound::say(gtool::rankName(skat_1::makeCard(o.pairRank, 1)), seat, 1, false);
            gs.stepCounter = kToTable;
            return;
        case kToTable:
            if (!validSeat(seat) || !relocatePair(seat)) {
                // Nothing to lay down after all: the seat looks at its hand again.
                gs.stepCounter = kSearch;
                return;
            }
            gs.bl.selhand.k = o.pair.k;
            gs.bl.selhand.anz = o.pair.anz;
            glu::amove(seat, o.pair.k[1].id, pileTrick, 1, 2, glu::amtMeld);
            gs.stepCounter = kToPairPile;
            return;
        case kToPairPile: {
            const int32_t table = held(pileTrick);
            const int32_t pile = seat + 14;
            for (int32_t j = 0; j < 2 && table - j >= 1; ++j)
                glu::movecard(pileTrick, table - j, pile, held(pile) + 1 + j, 1, 2, 2, 0.3f * static_cast<float>(j), 0, 0);
            if (table >= 1) ctlview::awaitArrivalFrom(pileTrick, std::max(table - 1, 1));
            if (!o.openingPhase && held(seat) > 0) o.drawAgain = 1;
            gs.stepCounter = kSearch;
            return;
        }
        default:
            return;
    }
}

void offerDraw(TGameState& gs) {
    if (othersEmpty(gs.akspieler)) {
        gs.subState = kPairs;
        gs.stepCounter = kSearch;
        gs.roundCounter = players() - 1;
        return;
    }
    // The draw has no buttons: the pair's button, still counted, would be answered instead.
    gs.bl.choiceCount = 0;
    cg.showBlender(kDecisionDraw);
}

void takeMove(TGameState& gs) {
    TOldMaidState& o = st();
    const int32_t seat = gs.akspieler;
    const int32_t pending = gs.bl.pendingDecision;
    if (pending == kDecisionPair) {
        if (gs.bl.lastMoveKind != movesink::mkAnswer || gs.bl.res_ii != kAnswerPair) return reopenDecision();
        gs.stepCounter = kAnnounce;
        gs.subState = kPairs;
        return;
    }
    // A card of another hand: the seat it comes from must hold cards and not be the drawer's
    // own, the position must lie inside that hand; anything else is offered again.
    if (gs.bl.lastMoveKind != movesink::mkPlayCard || !validSeat(seat)) return reopenDecision();
    const int32_t source = drawSource(seat, gs.bl.res_i);
    const int32_t position = gs.bl.res_ii;
    if (source == 0) tellWhereToDraw(seat);
    if (source == 0 || position < 1 || position > held(source)) return reopenDecision();
    if (o.drawFromAny) o.watchedSeat = source;
    glu::gethand(seat, 1, 0, 0, source, position);
    gs.stepCounter = kToTable;
    gs.subState = kDrawnCard;
}

void play(TGameState& gs) {
    switch (gs.subState) {
        case kOpening:
        case kPairs:
            return pairSteps(gs);
        case kDraw:
            return offerDraw(gs);
        case kMoveTaken:
            return takeMove(gs);
        case kDrawnCard:
            if (gs.stepCounter == kToTable) {
                gs.subState = kPairs;
                gs.stepCounter = kSearch;
                gs.roundCounter = players() - 1;
            }
            return;
        case kGameOver:
            cg.setGameMode(2);
            return endGame();
        default:
            return;
    }
}

int32_t largestLoss() {
    int32_t m = 0;
    for (int32_t s = 1; s <= players(); ++s)
        m = std::max(m, -cg.gs.seatTotals[s]);
    return m;
}

}  // namespace

// --- Cards --------------------------------------------------------------------------------------

void buildSortTable() {
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 14; ++rank)
            cardPriority[suit][rank] = 500 - 100 * suit + rank;
}

void fillDeck() {
    TOldMaidState& o = st();
    TSpieler& stock = spieler[pileStock];
    int32_t slot = 0;
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 13; ++rank) {
            if (o.oldMaidCard != 2 && rank == kRankQueen && suit != kPik) continue;
            ++slot;
            stock.k[slot].setCode(skat_1::makeCard(rank, suit));
            stock.k[slot].cardId = slot;
        }
    if (o.oldMaidCard == 2) {
        ++slot;
        stock.k[slot].setCode(skat_1::makeCard(kRankJoker, kKreuz));
        stock.k[slot].cardId = slot;
    }
    stock.count = slot;
    o.deckSize = slot;
    skat::rebuildHandList(pileStock);
    skat::writeHandList(pileStock);
}

void makeDeck() {
    fillDeck();
    gtool::shufflePile(pileStock);
}

int32_t dealShare(int32_t deckSize, int32_t n, int32_t seat) {
    if (n < 1) return 0;
    return deckSize / n + (deckSize % n >= seat ? 1 : 0);
}

THand findPair(const TSpieler& hand, bool sameColour) {
    THand pair;
    const int32_t n = std::clamp(hand.count, 0, static_cast<int32_t>(kMaxCards));
    auto firstTwo = [&](int32_t rank, int32_t suitA, int32_t suitB) {
        THand found;
        for (int32_t i = 1; i <= n && found.anz < 2; ++i) {
            const TCard& c = hand.k[i];
            if (c.rank != rank || (suitA != 0 && c.suit != suitA && c.suit != suitB)) continue;
            TCardCode code = c.code();
            code.id = static_cast<int16_t>(i);
            skat_1::handaddk(found, code);
        }
        return found;
    };
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t rank = hand.k[i].rank;
        if (sameColour) {
            pair = firstTwo(rank, kKreuz, kPik);
            if (pair.anz < 2) pair = firstTwo(rank, kHerz, kKaro);
        } else {
            pair = firstTwo(rank, 0, 0);
        }
        if (pair.anz == 2) return pair;
    }
    return THand();
}

// --- Seats --------------------------------------------------------------------------------------

int32_t nextSeat(int32_t k, int32_t from) {
    const int32_t n = players();
    const int32_t start = std::clamp(from == -1 ? cg.gs.akspieler : from, 1, n);
    const int32_t step = st().direction == 1 ? k : -k;
    return (((start - 1 + step) % n) + n) % n + 1;
}

int32_t previousSeat(int32_t k, int32_t from) {
    return nextSeat(-k, from);
}

int32_t previousSeatWithCards() {
    for (int32_t k = 1; k < players(); ++k) {
        const int32_t s = previousSeat(k);
        if (held(s) > 0) return s;
    }
    return 0;
}

// --- Table hooks --------------------------------------------------------------------------------

bool isHandOpen(int32_t seat) {
    return seat >= 2 && seat <= players() && held(seat) > 0 && cg.gs.phase == 5;
}

void arrangeHand() {
    for (int32_t s = 1; s <= players(); ++s)
        for (auto* piles : {&spieler, &spielerView}) {
            TSpieler& p = (*piles)[s];
            const int32_t n = std::clamp(p.count, 0, static_cast<int32_t>(kMaxCards));
            for (int32_t i = 1, j = n; i < j; ++i, --j)
                std::swap(p.k[i], p.k[j]);
        }
}

float spreadFactor(int32_t n) {
    switch (n) {
        case 2:
            return 2.0f;
        case 3:
            return 1.5f;
        case 4:
            return 0.8f;
        default:
            return 0.0f;
    }
}

FanOffset fanOffset(int32_t seatCode, int32_t players) {
    // In the hand's own frame x runs to the left of the screen and y down it. With five or six
    // players the side seats sit lower, beside the table's middle.
    if (players >= 5) {
        // Five fans of smaller cards (the card drawer's) and the bar's row of "Ask" buttons share
        // the table: the fans across the table in a row just below their portraits (the left one
        // moved right, away from the left seat's portrait), the side seats' below their own
        // portraits, beside the player's hand and his portrait, where the bar's row never lies.
        switch (seatCode) {
            case 2:
                return {-104, 309};
            case 3:
                return {-198, 315};
            case 4:
                return {-120, 315};
            case 5:
                return {-22, 315};
            case 6:
                return {-76, 310};
            default:
                return {0, 0};
        }
    }
    // At a table of two the one hand across lay on the foot of its seat's plate: it lies a little
    // nearer the player.
    if (players == 2 && seatCode == 4) return {-110, 362};
    // At three and four the side seats' fans, spread wide for the player's draw, lay under the
    // bar's buttons, the left one on the player's hand and the right one on his plate and
    // portrait. The left fan lies below its portrait, left of the player's hand; the right one
    // beside its portrait, above the player's plate. With a seat across, its fan lies below its
    // portrait and above the bar, left of the right seat's fan.
    if (players == 3) {
        switch (seatCode) {
            case 2:
                return {-56, 392};
            case 6:
                return {289, 40};
            // The right seat in the row across the table in a narrow window: below its portrait,
            // as at four seats.
            case 4:
                return {30, 364};
            default:
                return {0, 0};
        }
    }
    switch (seatCode) {
        case 2:
            return {-90, 438};
        case 6:
            return {226, 156};
        case 3:
        case 4:
        case 5:
            return {30, 364};
        default:
            return {0, 0};
    }
}

void drawPileHook(TSpieler& record, int32_t n) {
    const int32_t id = record.id;
    const int32_t P = players();
    const int32_t count = n > 0 ? n : record.count;
    if (id < 2 || id > P) return;
    // The seat's own place, whatever it holds: the pair piles are laid out from it, and laid out
    // while a hand was not dealt yet they lay elsewhere than after the next layout of the table.
    TPose& bp = record.basePose;
    bp.x -= 50;
    if (P == 3 || P == 4) bp.b = 0.8f * bp.b + 46;
    if (P == 5 || P == 6) bp.b = 0.9f * bp.b + 23;
    if (count <= 1) return;
    // The other hands fan out wider the fewer seats share the table, so a card can be picked.
    const float d = spreadFactor(P);
    const int32_t last = std::min(count, static_cast<int32_t>(kMaxCards));
    for (int32_t i = 1; i <= last; ++i) {
        TCardPose& p = record.k[i].pose;
        p.x *= 0.7f * d + 1;
        p.y *= 0.5f * d + 1;
        p.z *= 0.5f * d + 1;
        p.a *= 0.5f * d + 1;
        p.b *= 0.5f * d + 1;
        p.c *= 0.5f * d + 1;
    }
    // The spread hand would lie over its seat's name plate and portrait, which stand where the
    // seat sits: it is laid before them, towards the table's middle, below the seats across the
    // table and inside those at its sides, where its cards can be seen and picked.
    const FanOffset off = fanOffset(tableview::seatRowPlace(id).code, P);
    for (int32_t i = 1; i <= last; ++i) {
        record.k[i].pose.x += off.x;
        record.k[i].pose.y += off.y;
    }
}

// The hands' middles on the table's picking grid, where the fan offsets and the spread above lay
// them: seat code 1..6 by the number of players 2..6 (at three, code 4 is the place the right
// seat takes in the row across the table).
bool handOnGrid(int32_t seat, int32_t& gx, int32_t& gy) {
    struct Place {
        int8_t x, y;
    };
    static constexpr Place kPlaces[5][6] = {
        {{30, 45}, {0, 0}, {0, 0}, {38, 25}, {0, 0}, {0, 0}},
        {{30, 45}, {13, 35}, {0, 0}, {29, 25}, {0, 0}, {44, 20}},
        {{30, 45}, {12, 36}, {0, 0}, {29, 25}, {0, 0}, {45, 25}},
        {{30, 45}, {9, 38}, {22, 23}, {0, 0}, {49, 23}, {60, 38}},
        {{30, 45}, {9, 38}, {22, 23}, {35, 23}, {49, 23}, {60, 38}},
    };
    const int32_t n = players();
    if (seat < 1 || seat > n || n < 2) return false;
    // A seat in the row across the table in a narrow window lies where the seat whose place it
    // takes lies, moved along the row as far as its label (the grid spans 811.6 units of the
    // virtual screen in 64).
    const tableview::RowPlace row = tableview::seatRowPlace(seat);
    const Place p = kPlaces[std::min(n, 6) - 2][std::clamp(row.code, 1, 6) - 1];
    if (p.x == 0) return false;
    gx = p.x + numeric::round32(row.shift * kGridPerLabelUnit), gy = p.y;
    return true;
}

TPose pairPileOffset(int32_t seatCode, int32_t players) {
    // With five or six players the side seats sit lower and the seats across the table fill its
    // far edge: the side seats' piles go to the table's corners.
    const bool full = players >= 5;
    TPose p;
    switch (seatCode) {
        case 2:
            p.x = full ? -185 : -110, p.z = full ? -115 : -160;
            break;
        case 6:
            p.x = full ? -5 : -60, p.z = full ? -215 : -350;
            break;
        case 5:
            p.x = full ? -60 : 0, p.z = full ? -200 : -100;
            break;
        case 3:
        case 4:
            p.z = -100;
            break;
        default:
            break;
    }
    return p;
}

void drawTableHook() {
    // Each seat's pair pile lies before it, drawn towards the table's middle and then above its
    // name plate (seat 1's to the left of its hand), its cards stacked as the stock's, each
    // seat's pile a little lower.
    const int32_t n = players();
    const TSpieler& stock = spieler[pileStock];
    const float cx = stock.basePose.x, cz = stock.basePose.z;
    for (int32_t s = 1; s <= n; ++s) {
        TSpieler& pile = spieler[s + 14];
        TPose p = spieler[s].basePose;
        if (s == 1) {
            p.x -= 420;
            p.z -= 200;
        } else {
            p.x = 0.94f * p.x + 0.06f * cx;
            p.z = 0.9f * p.z + 0.1f * cz;
            // Above the seat's name plate, clear of it, its portrait and its hand.
            const TPose shift = pairPileOffset(tableview::seatRowPlace(s).code, n);
            p.x += shift.x;
            p.z += shift.z;
        }
        p.y = 274;
        p.a = -80;
        p.b = -6;
        p.c = p.b + 70;
        pile.basePose = p;
        pile.pose = p;
        spielerView[s + 14].basePose = p;
        spielerView[s + 14].pose = p;
        const float height = 130.0f - 70.0f * static_cast<float>(s - 1) / static_cast<float>(n);
        for (int32_t i = 1; i <= 52; ++i) {
            pile.k[i].pose = stock.k[i].pose;
            pile.k[i].pose.y = height;
        }
    }
}

// --- Options ------------------------------------------------------------------------------------

void defaultOptions() {
    TOldMaidState& o = st();
    o.roundsLimit = 10;
    o.pointsLimit = 99999;
    o.oldMaidCard = 1;
    o.sameColourPairs = 0;
    o.drawFromAny = 0;
}

void checkOptions() {
    TOldMaidState& o = st();
    if (o.oldMaidCard != 2) o.oldMaidCard = 1;
    if (o.roundsLimit < 1) o.roundsLimit = 99999;
    if (o.pointsLimit < 0) o.pointsLimit = 0;
    o.drawFromAny = o.drawFromAny ? 1 : 0;
    o.sameColourPairs = o.sameColourPairs ? 1 : 0;
}

void readOptionsFrom(const DialogValues& v) {
    TOldMaidState& o = st();
    const int32_t count = std::clamp(v.playerCount + 1, 2, 6);
    ::playerCount = count;
    cg.playerCount = count;
    o.oldMaidCard = v.oldMaidCard == 2 ? 2 : 1;
    o.sameColourPairs = v.sameColourPairs ? 1 : 0;
    o.drawFromAny = v.drawFrom == 2 ? 1 : 0;
    o.roundsLimit = zibzib::limitFromText(v.roundsText);
    o.pointsLimit = v.pointsText == "Keine Grenze" ? 0 : zibzib::limitFromText(v.pointsText);
    cg.applyMatchLimitChoice(o.roundsLimit, o.pointsLimit, gameid::kOldMaid, 0);
}

DialogValues dialogValuesOf() {
    const TOldMaidState& o = st();
    DialogValues v;
    v.playerCount = players() - 1;
    v.oldMaidCard = o.oldMaidCard;
    v.drawFrom = o.drawFromAny ? 2 : 1;
    v.sameColourPairs = o.sameColourPairs != 0;
    return v;
}

void readOptions() {
    gameoptions::read(gameid::kOldMaid, defaultOptions);
    checkOptions();
}

// --- Flow ---------------------------------------------------------------------------------------

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TOldMaidState& o = st();
    // 1. A new match: the direction, the sort table and the options.
    if (newMatch) {
        o.direction = 1;
        readOptions();
    }
    checkOptions();
    buildSortTable();

    // 2. The table emptied; nothing found or kept yet.
    cg.resetForNewGame();
    for (int32_t p = 1; p <= kPileCount; ++p) {
        spieler[p].count = 0;
        spielerView[p].count = 0;
    }
    gs.roundCounter = 0;
    o.pairRank = 0;
    skat_1::handClear(o.pair);
    o.drawAgain = 0;
    o.watchedSeat = 0;
    gs.bl.pendingDecision = 0;

    // 3. The deck.
    makeDeck();
    if (newMatch) gs.gamesPlayed = 0;
    gs.stepCounter = 0;
    gs.subState = 0;
    o.openingPhase = 1;

    // 4. The start seat: a random one in a new match, the next one after that.
    if (newMatch) {
        assignPortraits();
        gs.lastSeat = 1;
        gs.startPlayer = tableview::netRandom(players()) + 1;
    } else {
        gs.startPlayer = nextSeat(1, gs.startPlayer);
    }
    gs.startPlayer = std::clamp(gs.startPlayer, 1, players());
    gs.akspieler = gs.startPlayer;
    markedSeat = 0;
    copySeatNames();
}

void restoreTable(bool) {
    cg.reloadTable();
    ::playerCount = cg.playerCount;
    seats::copyPosesToDisplay();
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
            break;
        case 1:
            deal(gs);
            break;
        case 4:
            for (int32_t p : {1, 2, 3, 4, 5, 6, int32_t(pileStock), int32_t(pileTrick)})
                if (p <= players() || p > 6) skat::rebuildHandList(p);
            play(gs);
            break;
        default:
            break;
    }
    if (gameMode != 0) refreshStatusIcons();
}

void endGame() {
    const int32_t n = players();
    TGameResult result;
    result.skip = 0;
    int32_t lowest = 1;
    for (int32_t s = 1; s <= n; ++s) {
        result.points[s] = -held(s);
        if (result.points[s] < result.points[lowest]) lowest = s;
    }
    // The winner field names the loser: the sheet leaves out its applause for this game.
    result.winner = lowest;
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    const int32_t loser = std::clamp(result.winner, 1, players());
    std::string text = resultsheet::seatName(loser) + frag("f_dialog_verliertspiel");
    const int32_t seat = std::clamp(cg.gs.akspieler, 1, players());
    const int32_t points = result.points[seat];
    text += "\r" + resultsheet::seatName(seat) + ": " + resultsheet::signedPointsText(points, true) +
            frag(points == 1 ? "f_dialog_punkt" : "f_dialog_punkte");
    return text;
}

bool isMatchOver(const TGameResult*) {
    return matchlimits::over({st().roundsLimit, st().pointsLimit}, largestLoss());
}

std::string matchProgressText(const TGameResult*) {
    return matchlimits::progressText({st().roundsLimit, st().pointsLimit}, largestLoss());
}

std::string highscoreText() {
    // One table per level of the computer seats, read off seat 2.
    const int32_t level = cg.gs.seatSettings[2][0];
    const int32_t table = level == 2 ? 2 : level == 3 ? 3 : 1;
    const int32_t place = highscores::enterScore(cg, gameid::kOldMaid, table, cg.gs.seatWinPoints[1]);
    return place == 0 ? std::string() : highscores::enteredText(place);
}

void refreshStatusIcons() {
    const int32_t d = tablepanels::di_ipanel;
    const TGameState& gs = cg.gs;
    panelui::setDialogShown(d, true);
    for (int32_t i = 1; i <= 8; ++i) {
        panelui::setVisible(d, tablepanels::hudStackIcons[i], false);
        panelui::setEnabled(d, tablepanels::hudStackIcons[i], true);
    }
    for (int32_t i = 1; i <= 4; ++i)
        panelui::setVisible(d, tablepanels::hudBackPictures[i], false);
    for (int32_t i = 1; i <= 2; ++i)
        panelui::setVisible(d, tablepanels::hudTrickPictures[i], false);
    const int32_t hand = std::min(held(1) + 1, 55);
    for (int32_t i = 1; i <= hand; ++i)
        panelui::setVisible(d, glu::hudElement(i), true);
    const bool over = gs.stepCounter == kEnd || gs.phase == 5;
    const int32_t current = gs.akspieler;
    if (over) {
        for (int32_t s = 1; s <= 6; ++s)
            panelui::setVisible(d, tablepanels::hudSeatIcons[s], false);
    } else {
        if (markedSeat >= 1 && markedSeat <= 6) panelui::setVisible(d, tablepanels::hudSeatIcons[markedSeat], false);
        if (current >= 1 && current <= 6) {
            panelui::setValue(d, tablepanels::hudSeatIcons[current], tablepanels::hudPictures.arrows[1]);
            panelui::setVisible(d, tablepanels::hudSeatIcons[current], true);
        }
    }
    markedSeat = current;
    shellseam::placeStatusIcons();
}

int32_t decisionFact(int32_t fact, int32_t) {
    return fact == decisionfacts::kOldMaidPairRank ? st().pairRank : 0;
}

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
    r.makeDeck = makeDeck;
    r.optionsDialog = gameoptions::changed<gameid::kOldMaid>;
    r.createCardAI = oldmaidki::createAI;
    r.decisionFact = decisionFact;
    r.isHandOpen = isHandOpen;
    r.drawPileHook = drawPileHook;
    r.handOnGrid = handOnGrid;
    r.drawTableHook = drawTableHook;
    r.arrangeHand = arrangeHand;
    r.previousSeatWithCards = previousSeatWithCards;
    r.drawsFromHands = [] { return true; };
    r.mayDrawFromHand = [](int32_t seat) {
        if (seat < 2 || seat > players() || held(seat) == 0) return false;
        return st().drawFromAny != 0 || seat == previousSeatWithCards();
    };
    gameentry::registerGame(gameid::kOldMaid, r);
    registerSaveArea();
}

}  // namespace oldmaid

// Go Fish: deck, options and the flow of a game (the deal, the questions, the hand-overs, the
// draws from the stock, the books they complete, the end and the scoring).
#include "games/drawdiscard/gofish.h"

#include <algorithm>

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
#include "core/base/netseam.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/moves/cardai.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "core/table/tableview_labels.h"
#include "core/table/tableview_netrandom.h"
#include "games/drawdiscard/gofish_save.h"
#include "games/drawdiscard/gofishki.h"
#include "games/drawdiscard/oldmaid.h"
#include "games/drawdiscard/seats.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "games/matchlimits.h"

namespace gofish {

namespace {

int32_t markedSeat = 0;  // the seat whose marker the HUD shows

TGoFishState& st() {
    return cg.gs.gofish;
}

TGoFishOptions& opt() {
    return cg.gs.gofish.options;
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

int32_t countRank(int32_t seat, int32_t rank) {
    int32_t n = 0;
    for (int32_t i = 1; i <= held(seat); ++i)
        if (spieler[seat].k[i].rank == rank) ++n;
    return n;
}

ICardAI* cardAI() {
    return cardai::getCardAIByType(gameid::kGoFish);
}

void tellCardAI(int32_t from, int32_t to, TCardCode card) {
    if (ICardAI* ai = cardAI()) ai->karte_bewegt(from, to, card);
}

// The cards of seat 1 that rise or stand raised, each with its hand position as id.
THand raisedCards() {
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

// Seat 1's cards of the rank rise, so the player sees what is asked for or laid down.
void raiseRank(int32_t rank) {
    for (int32_t i = 1; i <= held(1); ++i) {
        TCard& c = spieler[1].k[i];
        if (c.rank == rank && !c.flight.active) glu::startCardLift(c.flight, 0, 1, i);
    }
}

// The cards of the rank as the move's selection, each with its hand position.
void selectRank(int32_t seat, int32_t rank, THand& out) {
    skat_1::handClear(out);
    for (int32_t i = 1; i <= held(seat); ++i)
        if (spieler[seat].k[i].rank == rank) {
            TCardCode c = spieler[seat].k[i].code();
            c.id = static_cast<int16_t>(i);
            skat_1::handaddk(out, c);
        }
}

// A computer seat's cards of the rank go to the end of its hand, so the rest closes up in place.
void moveRankLast(int32_t seat, int32_t rank) {
    for (auto* piles : {&spieler, &spielerView}) {
        TSpieler& p = (*piles)[seat];
        const int32_t n = std::clamp(p.count, 0, static_cast<int32_t>(kMaxCards));
        std::vector<TCard> kept, moved;
        for (int32_t i = 1; i <= n; ++i)
            (p.k[i].rank == rank ? moved : kept).push_back(p.k[i]);
        kept.insert(kept.end(), moved.begin(), moved.end());
        // Every slot keeps its pose: only the cards change places.
        for (int32_t i = 1; i <= n; ++i) {
            const TCardPose pose = p.k[i].pose;
            p.k[i] = kept[static_cast<size_t>(i - 1)];
            p.k[i].pose = pose;
        }
    }
    skat::rebuildHandList(seat);
}

void drawFromStock(int32_t seat, int32_t n) {
    const int32_t count = std::min(n, held(pileStock));
    if (count < 1 || !validSeat(seat)) return;
    glu::amove(pileStock, held(pileStock), seat, 1, count, glu::amtMove);
}

void endTheGame(TGameState& gs) {
    gs.stepCounter = kStepEnd;
    gs.subState = kGameOver;
}

void assignPortraits() {
    seats::assignRandomPortraits(players());
}

void copySeatNames() {
    seats::copySeatNames(players());
}

// --- The phases ---------------------------------------------------------------------------------

void deal(TGameState& gs) {
    const int32_t n = players();
    const int32_t share = opt().startCards;
    if (gs.stepCounter < n) {
        if (gs.dealMode == 1) {
            // Each seat's share is named by its slots: the stock's count falls only as the cards
            // land, so "the top cards" would be the same cards for every seat.
            int32_t from = held(pileStock);
            for (int32_t i = 1; i <= n; ++i) {
                const int32_t seat = gs.dealDirection == 2 ? n + 1 - i : i;
                glu::gethand(seat, share, 0, 0.25f * static_cast<float>(i - 1), pileStock, from);
                from -= share;
            }
            ctlview::awaitArrivalFrom(pileStock, from + 1);
            gs.stepCounter = n;
            return;
        }
        gs.akspieler = gs.dealDirection == 2 ? previousSeat(1) : nextSeat(1);
        gs.stepCounter += 1;
        glu::amove(pileStock, held(pileStock), gs.akspieler, 1, share, glu::amtMove);
        return;
    }
    gs.phase = 4;
    gs.stepCounter = 0;
    gs.subState = kTurnStart;
    gs.akspieler = std::clamp(gs.startPlayer, 1, n);
}

void turnStart(TGameState& gs) {
    TGoFishState& g = st();
    const int32_t seat = gs.akspieler;
    if (held(seat) > 0) {
        g.askedRank = 0;
        g.askedSeat = 0;
        skat_1::handClear(g.askedCards);
        gs.stepCounter = 0;
        gs.subState = kAsk;
        return;
    }
    if (opt().endWhenEmpty) return endTheGame(gs);
    if (opt().refillCount > 0 && held(pileStock) > 0) {
        drawFromStock(seat, opt().refillCount);
        if (opt().refillCount == 1) gs.akspieler = nextSeat(1);
        return;
    }
    // Nothing to draw: the seat waits while another still holds cards (a refill with an empty
    // stock too, which no rule would otherwise move on).
    if (cardsOnTable() > 0) {
        gs.akspieler = nextSeat(1);
        return;
    }
    endTheGame(gs);
}

void ask(TGameState& gs) {
    const int32_t seat = gs.akspieler;
    if (othersEmpty(seat)) {
        cg.showBlender(kDecisionDraw);
        return;
    }
    gs.stepCounter += 1;
    st().asker = seat;
    cg.showBlender(kDecisionAsk);
}

// The question is complete: the asker names the rank, the computer players hear it, and the
// asked seat answers.
void putQuestion(TGameState& gs) {
    TGoFishState& g = st();
    sound::say(frag(pluralKey(g.askedRank)), g.asker, 23, false);
    tellCardAI(g.asker + 100, g.askedSeat, skat_1::makeCard(g.askedRank, 1));
    gs.akspieler = g.askedSeat;
    gs.subState = kResolve;
    gs.stepCounter = kStepAsked;
}

void takeQuestion(TGameState& gs) {
    TGoFishState& g = st();
    const TBlender& bl = gs.bl;
    const int32_t seat = gs.akspieler;
    // A card of the asker's own hand names the rank; anything outside the hand changes nothing.
    if (bl.lastMoveKind == movesink::mkPlayCard) {
        const int32_t position = bl.res_ii;
        if (validSeat(seat) && position >= 1 && position <= held(seat)) g.askedRank = spieler[seat].k[position].rank;
    } else if (bl.lastMoveKind == movesink::mkAnswer) {
        if (seat == 1) {
            const THand raised = raisedCards();
            gs.bl.selhand = raised;
            g.askedCards = raised;
            if (raised.anz >= 1) g.askedRank = spieler[1].k[raised.k[1].id].rank;
            for (int32_t j = 1; j <= raised.anz; ++j) {
                const int32_t at = raised.k[j].id;
                glu::startCardLift(spieler[1].k[at].flight, 1, 1, at);
            }
        }
        // Only another seat that holds cards can be asked.
        const int32_t named = bl.res_ii;
        if (validSeat(named) && named != seat && held(named) > 0) g.askedSeat = named;
    }
    if (g.askedRank == 0 || g.askedSeat == 0 || countRank(seat, g.askedRank) == 0) {
        if (countRank(seat, g.askedRank) == 0) g.askedRank = 0;
        gs.subState = kAsk;
        return;
    }
    putQuestion(gs);
}

void refuse(TGameState& gs) {
    TGoFishState& g = st();
    TCardCode none = skat_1::makeCard(g.askedRank, 1);
    none.suit = static_cast<int8_t>(255);
    tellCardAI(g.askedSeat, g.askedSeat, none);
    const std::string gofish = frag("f_say_gofish");
    if (rng::random() < 0.08) {
        sound::say(gofish, g.askedSeat, 24, false);
        sound::say(gofish, g.askedSeat, 26, false);
    } else {
        sound::say(gofish, g.askedSeat, 25, false);
    }
    gs.akspieler = validSeat(g.asker) ? g.asker : gs.akspieler;
    cg.showBlender(kDecisionDraw);
}

void answered(TGameState& gs) {
    switch (gs.bl.pendingDecision) {
        case kDecisionDraw:
        case kDecisionDrawNothing:
            gs.stepCounter = kStepDraw;
            gs.subState = kResolve;
            return;
        case kDecisionRefuse:
            return refuse(gs);
        case kDecisionGive:
        case kDecisionGiveMany:
            gs.stepCounter = kStepHandOver;
            gs.subState = kResolve;
            return;
        case kDecisionAsk:
            return takeQuestion(gs);
        default:
            gs.subState = kAsk;
            return;
    }
}

void resolve(TGameState& gs) {
    TGoFishState& g = st();
    const int32_t seat = gs.akspieler;
    switch (gs.stepCounter) {
        case kStepAsked:
            if (countRank(seat, g.askedRank) > 0) {
                if (seat == 1) raiseRank(g.askedRank);
                cg.showBlender(kDecisionGive);
            } else {
                cg.showBlender(kDecisionRefuse);
            }
            return;
        case kStepHandOver:
            if (seat != 1) moveRankLast(seat, g.askedRank);
            selectRank(seat, g.askedRank, gs.bl.selhand);
            if (gs.bl.selhand.anz > 0) glu::amove(seat, 0, pileTrick, 0, 0, glu::amtMeld);
            gs.stepCounter = kStepTake;
            return;
        case kStepTake: {
            const int32_t n = held(pileTrick);
            if (n > 0 && validSeat(g.asker)) {
                glu::gethand(g.asker, n, 0, 0, pileTrick, 0);
                ctlview::awaitArrivalFrom(pileTrick, 1);
            }
            gs.stepCounter = kStepFindBook;
            gs.roundCounter = 2;
            if (validSeat(g.asker)) gs.akspieler = g.asker;
            return;
        }
        case kStepDraw:
            drawFromStock(seat, 1);
            gs.stepCounter = kStepFindBook;
            gs.roundCounter = 1;
            return;
        case kStepFindBook:
            opt().bookSize = opt().pairsOption ? 2 : 4;
            g.bookRank = validSeat(seat) ? findBook(spieler[seat], opt().bookSize, g.bookCards) : 0;
            if (g.bookRank != 0) {
                gs.roundCounter = 2;
                if (seat == 1) raiseRank(g.bookRank);
                gs.stepCounter = kStepAnnounceBook;
            } else {
                gs.stepCounter = kStepTurnEnd;
            }
            return;
        case kStepAnnounceBook:
            sound::say(frag(pluralKey(g.bookRank)), seat, 1, false);
            gs.stepCounter = kStepLayBook;
            return;
        case kStepLayBook:
            // The book found again: the hand may have been laid out anew since.
            if (validSeat(seat) && findBook(spieler[seat], opt().bookSize, g.bookCards) == g.bookRank &&
                g.bookCards.anz > 0) {
                gs.bl.selhand = g.bookCards;
                glu::amove(seat, 0, seat + 14, 0, 0, glu::amtMeld);
            }
            gs.stepCounter = kStepFindBook;
            return;
        case kStepTurnEnd:
            gs.subState = kTurnStart;
            if (gs.roundCounter == 1) gs.akspieler = nextSeat(1);
            return;
        default:
            return;
    }
}

void play(TGameState& gs) {
    if (gs.stepCounter == kStepEnd) {
        if (gs.subState != kGameOver) {
            gs.subState = kGameOver;
            return;
        }
        if (!netseam::isNetworkGame()) cg.setGameMode(2);
        return endGame();
    }
    if (held(pileStock) == 0 && cardsOnTable() == 0) return endTheGame(gs);
    switch (gs.subState) {
        case 0:
            gs.stepCounter += 1;
            return;
        case kTurnStart:
            return turnStart(gs);
        case kAsk:
            return ask(gs);
        case kAnswered:
            return answered(gs);
        case kResolve:
            return resolve(gs);
        default:
            return;
    }
}

int32_t largestTotal() {
    int32_t m = 0;
    for (int32_t s = 1; s <= players(); ++s)
        m = std::max(m, cg.gs.seatTotals[s]);
    return m;
}

int32_t bookPileSeatPoints(int32_t pile) {
    return seatPoints(pile - 14);
}

}  // namespace

// --- Cards --------------------------------------------------------------------------------------

void buildSortTable() {
    static constexpr int32_t kSuitOrder[5] = {0, 4, 1, 2, 3};
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 14; ++rank) {
            int32_t m = 0;
            if (rank >= kRank2 && rank <= kRank6) m = rank;   // 2..6
            else if (rank >= kRank7 && rank <= kRank9) m = rank + 13;  // 7..9
            else if (rank == kRank10) m = 17;
            else if (rank >= kRankJack && rank <= kRankKing) m = rank + 14;
            else if (rank == kRankAce) m = 21;
            const int32_t p = 120 - 4 * m + kSuitOrder[suit];
            cardPriority[suit][rank] = p;
            cardPriority0[suit][rank] = p;
        }
}

void makeDeck() {
    cg.newDeck52();
}

int32_t findBook(const TSpieler& hand, int32_t bookSize, THand& book) {
    skat_1::handClear(book);
    const int32_t n = std::clamp(hand.count, 0, static_cast<int32_t>(kMaxCards));
    if (bookSize < 1) return 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t rank = hand.k[i].rank;
        int32_t same = 0;
        for (int32_t j = 1; j <= n; ++j)
            if (hand.k[j].rank == rank) ++same;
        if (same < bookSize) continue;
        for (int32_t j = 1; j <= n && book.anz < bookSize; ++j)
            if (hand.k[j].rank == rank) {
                TCardCode c = hand.k[j].code();
                c.id = static_cast<int16_t>(j);
                skat_1::handaddk(book, c);
            }
        return rank;
    }
    return 0;
}

std::string pluralKey(int32_t rank) {
    static const char* const kKeys[14] = {"",           "f_plural_7",    "f_plural_8", "f_plural_9",
                                          "f_plural_bube", "f_plural_dame", "f_plural_könig", "f_plural_10",
                                          "f_plural_as", "f_plural_2",    "f_plural_3", "f_plural_4",
                                          "f_plural_5",  "f_plural_6"};
    return rank >= 1 && rank <= 13 ? kKeys[rank] : std::string();
}

// --- Seats --------------------------------------------------------------------------------------

int32_t nextSeat(int32_t k, int32_t from) {
    const int32_t n = players();
    const int32_t start = std::clamp(from == -1 ? cg.gs.akspieler : from, 1, n);
    const int32_t step = opt().direction == 2 ? -k : k;
    return (((start - 1 + step) % n) + n) % n + 1;
}

int32_t previousSeat(int32_t k, int32_t from) {
    return nextSeat(-k, from);
}

int32_t seatPoints(int32_t seat) {
    if (seat < 1 || seat > 6) return 0;
    return held(seat + 14) / (opt().pairsOption ? 2 : 4);
}

int32_t cardsInFlight() {
    const int32_t seat = cg.gs.akspieler;
    if (!validSeat(seat)) return 0;
    int32_t n = 0;
    for (int32_t i = 1; i <= held(seat); ++i) {
        const TCardFlight& f = spieler[seat].k[i].flight;
        if (f.active && f.kind != 1) ++n;
    }
    return n;
}

// --- Table hooks --------------------------------------------------------------------------------

void drawTableHook() {
    // The stock lies squared, face down, as a stock does (the table's layout places it); each
    // seat's book pile before the seat, drawn towards the stock (seat 1's to the left of its
    // hand), every seat's a little lower.
    const int32_t n = players();
    TSpieler& stock = spieler[pileStock];
    stock.basePose.z -= 440;
    stock.basePose.x += 570;
    stock.basePose.c = 0;
    stock.pose = stock.basePose;
    spielerView[pileStock].basePose = stock.basePose;
    spielerView[pileStock].pose = stock.basePose;
    const TPose& sp = stock.basePose;
    for (int32_t s = 1; s <= n; ++s) {
        TSpieler& pile = spieler[s + 14];
        TPose p = spieler[s].basePose;
        if (s == 1) {
            p.x -= 420;
            p.z -= 200;
        } else {
            p.x = 0.94f * p.x + 0.06f * sp.x;
            p.z = 0.9f * p.z + 0.1f * sp.z;
        }
        p.c = spieler[s].basePose.b + 70;
        p.y = sp.y;
        p.a = sp.a;
        p.b = sp.b;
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

oldmaid::FanOffset handOffset(int32_t seatCode, int32_t players) {
    // At the larger tables the hands lie where Old Maid's lie: clear of their seats, each before
    // its own portrait.
    if (players >= 5) return oldmaid::fanOffset(seatCode, players);
    // At the smaller ones Old Maid's places put the side seats' hands under the bar's questions,
    // the right one on the player's own plate and portrait, and the hand across on the foot of its
    // plate. The left hand lies below its portrait, left of the bar; the right one between the
    // portraits of the seats across and at the right, above the bar, beside the hand across the
    // table, which lies a little nearer the player, clear of its plate.
    switch (seatCode) {
        case 2:
            return {-123, 375};
        case 6:
            return {190, 158};
        case 3:
        case 4:
        case 5:
            return {-110, 366};
        default:
            return {0, 0};
    }
}

void drawPileHook(TSpieler& record, int32_t n) {
    const int32_t id = record.id;
    const int32_t P = players();
    const int32_t count = n > 0 ? n : record.count;
    if (id < 2 || id > P || count < 1) return;
    // A hand laid where its seat sits would cover the seat's name plate and portrait: it lies
    // before them, towards the table's middle.
    const oldmaid::FanOffset off = handOffset(tableview::seatRowPlace(id).code, P);
    const int32_t last = std::min(count, static_cast<int32_t>(kMaxCards));
    for (int32_t i = 1; i <= last; ++i) {
        record.k[i].pose.x += off.x;
        record.k[i].pose.y += off.y;
    }
}

// The hands' middles on the table's picking grid, where the fan offsets above lay them: seat
// code 1..6 by the table size (two seats; three or four; five or six).
bool handOnGrid(int32_t seat, int32_t& gx, int32_t& gy) {
    struct Place {
        int8_t x, y;
    };
    static constexpr Place kPlaces[3][6] = {
        {{30, 44}, {0, 0}, {0, 0}, {34, 25}, {0, 0}, {0, 0}},
        {{30, 44}, {12, 34}, {0, 0}, {34, 25}, {0, 0}, {45, 25}},
        {{30, 44}, {9, 38}, {22, 23}, {35, 23}, {49, 23}, {60, 38}},
    };
    const int32_t n = players();
    if (seat < 1 || seat > n) return false;
    // A seat in the row across the table in a narrow window lies where the seat whose place it
    // takes lies, moved along the row as far as its label (the grid spans 811.6 units of the
    // virtual screen in 64).
    const tableview::RowPlace row = tableview::seatRowPlace(seat);
    const Place p = kPlaces[n <= 2 ? 0 : n <= 4 ? 1 : 2][std::clamp(row.code, 1, 6) - 1];
    if (p.x == 0) return false;
    gx = p.x + numeric::round32(row.shift * oldmaid::kGridPerLabelUnit), gy = p.y;
    return true;
}

void arrangeHand() {}

bool isCardPlayable(const TCardCode&) {
    return true;
}

// --- Options ------------------------------------------------------------------------------------

void defaultOptions() {
    TGoFishOptions& o = opt();
    o.roundsLimit = 10;
    o.pointsLimit = 0;
    o.startCards = 7;
    o.pairsOption = 0;
    o.drawPool = 0;
    o.endWhenEmpty = 0;
    o.refillCount = 0;
}

void checkOptions() {
    TGoFishOptions& o = opt();
    o.startCards = std::clamp(o.startCards, 5, 9);
    // Six seats of nine cards would need 54 of the 52 cards.
    if (players() >= 6 && o.startCards > 8) o.startCards = 8;
    if (o.roundsLimit < 1) o.roundsLimit = 99999;
    if (o.pointsLimit < 0) o.pointsLimit = 0;
    o.pairsOption = o.pairsOption ? 1 : 0;
    o.drawPool = o.drawPool ? 1 : 0;
    o.endWhenEmpty = o.endWhenEmpty ? 1 : 0;
    if (o.refillCount != 0 && o.refillCount != 1 && o.refillCount != o.startCards) o.refillCount = o.startCards;
    if (o.endWhenEmpty) o.refillCount = 0;
    o.bookSize = o.pairsOption ? 2 : 4;
    if (o.direction != 2) o.direction = 1;
}

void readOptionsFrom(const DialogValues& v) {
    TGoFishOptions& o = opt();
    const int32_t count = std::clamp(v.playerCount + 1, 2, 6);
    ::playerCount = count;
    cg.playerCount = count;
    o.startCards = std::clamp(v.startCards, 1, 5) + 4;
    o.pairsOption = v.pairs ? 1 : 0;
    o.drawPool = v.drawPool ? 1 : 0;
    o.endWhenEmpty = v.emptyHand == 4 ? 1 : 0;
    o.refillCount = v.emptyHand == 2 ? 1 : v.emptyHand == 3 ? o.startCards : 0;
    o.roundsLimit = zibzib::limitFromText(v.roundsText);
    o.pointsLimit = v.pointsText == "Keine Grenze" ? 0 : zibzib::limitFromText(v.pointsText);
    if (o.pointsLimit == 99999) o.pointsLimit = 0;
    cg.applyMatchLimitChoice(o.roundsLimit, o.pointsLimit, gameid::kGoFish, 0);
}

DialogValues dialogValuesOf() {
    const TGoFishOptions& o = opt();
    DialogValues v;
    v.playerCount = players() - 1;
    v.startCards = std::clamp(o.startCards - 4, 1, 5);
    v.pairs = o.pairsOption != 0;
    v.drawPool = o.drawPool != 0;
    v.emptyHand = o.endWhenEmpty ? 4 : o.refillCount == 0 ? 1 : o.refillCount == 1 ? 2 : 3;
    return v;
}

void readOptions() {
    gameoptions::read(gameid::kGoFish, defaultOptions);
    checkOptions();
}

// --- Flow ---------------------------------------------------------------------------------------

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TGoFishState& g = st();
    // 1. A new match: the direction, the sort table and the options.
    if (newMatch) {
        opt().direction = 1;
        readOptions();
    }
    checkOptions();
    buildSortTable();

    // 2. The table emptied; nothing asked or found yet.
    cg.resetForNewGame();
    for (int32_t p = 1; p <= kPileCount; ++p) {
        spieler[p].count = 0;
        spielerView[p].count = 0;
    }
    g.bookRank = 0;
    skat_1::handClear(g.bookCards);
    skat_1::handClear(g.askedCards);
    g.askedRank = 0;
    g.askedSeat = 0;
    g.asker = 0;
    gs.roundCounter = 0;
    gs.bl.pendingDecision = 0;
    makeDeck();
    if (newMatch) gs.gamesPlayed = 0;
    gs.stepCounter = 0;
    gs.subState = 0;

    // 3. The start seat: a random one in a new match, the next one after that.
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

    // 4. The computer players forget what they knew.
    tellCardAI(-1, -1, TCardCode());
}

void restoreTable(bool afterLoad) {
    cg.reloadTable();
    ::playerCount = cg.playerCount;
    seats::copyPosesToDisplay();
    // The card order is no part of the save: a load needs it as much as a new round.
    (void)afterLoad;
    buildSortTable();
    seats::showStatusElements();
    refreshHud();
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
            for (int32_t p = 1; p <= players(); ++p)
                skat::rebuildHandList(p);
            skat::rebuildHandList(pileStock);
            skat::rebuildHandList(pileTrick);
            play(gs);
            break;
        default:
            break;
    }
    refreshHud();
}

void endGame() {
    const int32_t n = players();
    TGameResult result;
    result.skip = 0;
    result.text.clear();
    int32_t best = 1;
    for (int32_t s = 1; s <= n; ++s) {
        result.points[s] = seatPoints(s);
        if (result.points[s] > result.points[best]) best = s;
    }
    result.winner = best;
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    std::string text;
    cg.winnersMessage(result, text, resultsheet::seatName);
    text += ".\r\r" + frag("f_dialog_abrechnung") + ": ";
    for (int32_t s = 1; s <= players(); ++s)
        text += "\r" + resultsheet::seatName(s) + ": " + resultsheet::signedPointsText(result.points[s], true) +
                frag("f_dialog_punkte");
    return text;
}

bool isMatchOver(const TGameResult*) {
    return matchlimits::over({opt().roundsLimit, opt().pointsLimit}, largestTotal());
}

std::string matchProgressText(const TGameResult*) {
    return matchlimits::progressText({opt().roundsLimit, opt().pointsLimit}, largestTotal());
}

std::string highscoreText() {
    // One table per level of the computer seats, read off seat 2.
    const int32_t level = cg.gs.seatSettings[2][0];
    const int32_t table = level == 2 ? 2 : level == 3 ? 3 : 1;
    const int32_t place = highscores::enterScore(cg, gameid::kGoFish, table, cg.gs.seatTotals[1]);
    return place == 0 ? std::string() : highscores::enteredText(place);
}

void refreshHud() {
    const int32_t d = tablepanels::di_ipanel;
    const TGameState& gs = cg.gs;
    // Seat 1 raises the cards it asks with while it chooses whom to ask.
    cg.multiSelect = gs.phase == 4 && gs.akspieler == 1 && gs.bl.pendingDecision == kDecisionAsk ? 1 : 0;
    if (gameMode == 0) return;
    panelui::setDialogShown(d, true);
    for (int32_t i = 1; i <= 8; ++i) {
        panelui::setVisible(d, tablepanels::hudStackIcons[i], false);
        panelui::setEnabled(d, tablepanels::hudStackIcons[i], true);
    }
    for (int32_t i = 1; i <= 4; ++i)
        panelui::setVisible(d, tablepanels::hudBackPictures[i], false);
    for (int32_t i = 1; i <= 2; ++i)
        panelui::setVisible(d, tablepanels::hudTrickPictures[i], false);
    const bool over = gs.stepCounter == kStepEnd || gs.phase == 5;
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

int32_t decisionFact(int32_t fact, int32_t arg) {
    switch (fact) {
        case decisionfacts::kGoFishAskedSeat:
            return st().askedSeat;
        case decisionfacts::kGoFishAskedRank:
            return st().askedRank;
        case decisionfacts::kGoFishNextSeat:
            return nextSeat(arg);
        case decisionfacts::kGoFishCardsInFlight:
            return cardsInFlight();
        default:
            return 0;
    }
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
    r.optionsDialog = gameoptions::changed<gameid::kGoFish>;
    r.createCardAI = gofishki::createAI;
    r.decisionFact = decisionFact;
    r.isCardPlayable = isCardPlayable;
    r.drawTableHook = drawTableHook;
    r.drawPileHook = drawPileHook;
    r.arrangeHand = arrangeHand;
    r.handOnGrid = handOnGrid;
    gameentry::registerGame(gameid::kGoFish, r);
    drawseam::Services s = drawseam::get();
    s.seatPoints = bookPileSeatPoints;
    drawseam::set(s);
    registerSaveArea();
}

}  // namespace gofish

// Rommé and Gin Rummy: the flow of a hand (deal, upcard and restock, draw, lay-out and lay-off,
// discard, Gin Rummy's knock and lay-off turn), the hints of the decision bar, the result, the
// match end and the highscores, and the computer seats' comments.
#include <algorithm>
#include <string>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/netgame.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/netseam.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "core/table/tableview_netrandom.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/rommeki.h"
#include "games/drawdiscard/seats.h"
#include "games/matchlimits.h"

namespace romme {

namespace {

TRommeState& st() {
    return cg.gs.romme;
}
TRommeOptions& opt() {
    return cg.gs.romme.options;
}
bool gin() {
    return cg.gs.romme.variantGinRummy != 0;
}
int32_t players() {
    return std::clamp(cg.playerCount, 1, 6);
}
bool network() {
    return netseam::isNetworkGame();
}
int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}
std::string frag(const std::string& key) {
    return textseam::getFragment(key);
}
void say(int32_t seat, const std::string& text, int32_t mode) {
    sound::say(text, seat, mode, false);
}
bool isComputer(int32_t seat) {
    return seat >= 2 && seat <= 8 && cg.seats[seat].kind == kSeatComputer;
}

// The controller's fields this game keeps per turn.
int32_t& handAtTurnStart() {
    return cg.gs.gameValue1;
}
int32_t& turnActions() {
    return cg.gs.gameValue2;
}
int32_t& turnCount() {
    return cg.gs.roundCounter;
}
int32_t& lastMover() {
    return cg.gs.lastSeat;
}

// The step numbers of the play phase.
enum : int32_t {
    kTurnStart = 0,
    kDrawAnswer = 1,
    kLayOutDecision = 2,
    kLayOutAnswer = 3,
    kRebuild = 4,
    kDiscardDecision = 5,
    kDiscard = 6,
    kTurnEnd = 7,
    kKnockDiscard = 9,
    kHandOver = 10,
    kTakenBack = 20,
};

void clearForbidden() {
    st().forbiddenDiscard = TCardCode();
}

bool sameIdentity(const TCardCode& a, const TCardCode& b) {
    return a.rank == b.rank && a.suit == b.suit && (a.id == b.id || (network() && (a.id == 253 || b.id == 253)));
}

// The decision the move answered is opened again: the move changed nothing.
void reopenDecision() {
    TGameState& gs = cg.gs;
    gs.subState = 3;
    gs.bl.inputState = 2;
    cg.layoutBlender(false, 0);
}

// Lowers the local seat's raised cards.
void lowerRaisedCards() {
    TSpieler& hand = spieler[1];
    for (int32_t i = 1; i <= std::min<int32_t>(hand.count, kMaxCards); ++i) {
        TCardFlight& f = hand.k[i].flight;
        if (f.active && f.kind == 1 && (f.liftState == 0 || f.liftState == 2)) glu::startCardLift(f, 1, 1, i);
    }
}

// The other seats' hands turn to their bubbles so everybody sees them.
void openHands() {
    for (int32_t s = 2; s <= players(); ++s) {
        TPose target;
        glu::getBubblePose(s, target);
        glu::animatePilePose(target, spieler[s], 200);
    }
}

void sayHandPoints(int32_t except) {
    if (opt().positiveScoring) return;
    for (int32_t s = 1; s <= players(); ++s)
        if (s != except) say(s, std::to_string(seatHandPoints(spieler[s], true)) + " " + frag("f_dialog_punkte"), 0);
}

// The button of the open decision bar that submits value; 0 when it has none.
int32_t barButton(int32_t value) {
    const TBlender& bl = cg.gs.bl;
    const std::vector<int32_t> buttons = tablepanels::barButtons(bl.choiceCount);
    for (int32_t i = 1; i <= bl.choiceCount && i <= static_cast<int32_t>(buttons.size()); ++i)
        if (bl.choiceValues[i] == value) return buttons[static_cast<size_t>(i - 1)];
    return 0;
}

void enableButton(int32_t value, bool on) {
    const int32_t e = barButton(value);
    if (e > 0) panelui::setEnabled(tablepanels::di_ingamedialog, e, on);
}

// The hint goes to the bar's text above its buttons at once: a raised card changes it between two
// layouts of the bar.
void setHint(const std::string& text, bool enabled, bool visible) {
    TBlender& bl = cg.gs.bl;
    bl.choiceTexts[0].set(text.substr(0, 80));
    const int32_t d = tablepanels::di_ingamedialog, e = tablepanels::barInfoLabel;
    if (e <= 0) return;
    panelui::setCaption(d, e, bl.choiceTexts[0].str());
    panelui::setVisible(d, e, visible);
    panelui::setEnabled(d, e, enabled);
}

// --- The phases --------------------------------------------------------------------------------------

void chooseDealer(bool newMatch) {
    TGameState& gs = cg.gs;
    const TRommeOptions& o = opt();
    const int32_t n = players();
    auto randomSeat = [&] { return n >= 2 ? 2 + tableview::netRandom(n - 1) : 1; };
    int32_t dealer = gs.startPlayer;
    if (newMatch || o.nextDealer == 7) {
        lastMover() = 1;
        if (network())
            dealer = netgame::toLocalSeat(1);
        else
            dealer = o.firstDealer == 1 ? randomSeat() : o.firstDealer - 1;
    } else {
        switch (o.nextDealer) {
            case 1:
                dealer = network() ? netgame::toLocalSeat(1) : randomSeat();
                break;
            case 2:
                dealer = gs.akspieler;
                break;
            case 3:
            case 4: {
                int32_t best = 1;
                for (int32_t s = 2; s <= n; ++s) {
                    const int32_t a = cg.scoreCell(gs.gamesPlayed, s), b = cg.scoreCell(gs.gamesPlayed, best);
                    if (o.nextDealer == 3 ? a > b : a < b) best = s;
                }
                dealer = best;
                break;
            }
            case 5:
                dealer = nextSeat(dealer);
                break;
            case 6:
                dealer = previousSeat(dealer);
                break;
            default:
                break;
        }
    }
    gs.startPlayer = std::clamp(dealer, 1, n);
    gs.akspieler = gs.startPlayer;
}

void deal(TGameState& gs) {
    const int32_t n = players();
    const int32_t each = opt().cardsPerHand;
    if (gs.stepCounter < n) {
        if (gs.dealMode == 1 && !network()) {
            const int32_t stock = held(pileStock);
            for (int32_t i = 1; i <= n; ++i) {
                const int32_t seat = gs.dealDirection == 2 ? n + 1 - i : i;
                glu::gethand(seat, each, 0, 0.25f * static_cast<float>(i - 1), pileStock, stock - each * (i - 1));
            }
            ctlview::awaitArrivalFrom(pileStock, stock - each * n + 1);
            gs.stepCounter = n;
            return;
        }
        gs.akspieler = gs.dealDirection == 2 ? previousSeat(-1) : nextSeat(-1);
        gs.stepCounter += 1;
        glu::amove(pileStock, held(pileStock), gs.akspieler, 1, each, glu::amtMove);
        return;
    }
    // The seat after the dealer begins.
    gs.akspieler = nextSeat(gs.startPlayer);
    gs.stepCounter = 0;
    gs.phase = 3;
}

void upcardAndReshuffle(TGameState& gs) {
    if (gs.shuffleCounter > 0) {
        const float r = static_cast<float>(rng::random());
        const float wobble = gs.shuffleCounter == 2 ? r * 0.2f - 0.1f : r * 0.2f + 1.47f;
        const int32_t stock = held(pileStock);
        // The stock is re-laid with one shared turn per pass, as Zib-Zib shuffles its stock.
        for (int32_t k = 1; k <= stock; ++k) {
            spieler[pileStock].k[k].flight.wobbleAmount = wobble;
            spieler[pileStock].k[k].pose.c = wobble;
        }
        gs.shuffleCounter -= 1;
        if (gs.shuffleCounter == 0) {
            if (network())
                gtool::seededShuffle(pileStock, true);
            else
                gtool::shufflePile(pileStock);
        }
        return;
    }
    if (gs.stepCounter != 0) {
        gs.phase = 4;
        gs.stepCounter = kTurnStart;
        turnCount() = 0;
        return;
    }
    const int32_t stock = held(pileStock);
    if (stock > 0) {
        if (gin() && opt().oklahoma) st().knockLimit = cardPoints(spieler[pileStock].k[stock].code());
        // The first draw waits for the upcard: until it lands it is still the stock's top card.
        // Turned face up, it lands on the discard pile as a card of it (the stock's own turn-up).
        if (glu::movecardRemember(pileStock, stock, pileDiscard13, held(pileDiscard13) + 1, 0, 3, 7, 0, 1))
            ctlview::awaitArrivalFrom(pileStock, stock);
    }
    gs.stepCounter = 1;
}

// A card's bit in a seat's record of its discards; 0 for a code that is no card of the deck.
uint64_t discardBit(const TCardCode& card) {
    if (card.rank < 1 || card.rank > kRankJoker || card.suit < 1 || card.suit > 4) return 0;
    return uint64_t{1} << (14 * (card.suit - 1) + card.rank - 1);
}

void discardCard(TGameState& gs, int32_t position) {
    const int32_t seat = gs.akspieler;
    if (gin() && st().upcardTurns < 2) st().upcardTurns += 2;
    if (gin() && seat >= 1 && seat <= players() && position >= 1 && position <= held(seat))
        st().discarded[seat] |= discardBit(spieler[seat].k[position].code());
    const int32_t n = held(pileDiscard13);
    glu::amove(seat, position, pileDiscard13, n + 1, 1, glu::amtMove);
}

// A discard from hand position p of the current seat may be carried out.
bool validDiscard(int32_t p) {
    const int32_t seat = cg.gs.akspieler;
    if (seat < 1 || seat > players() || p < 1 || p > held(seat)) return false;
    return isCardPlayable(spieler[seat].k[p].code());
}

void drawAnswer(TGameState& gs) {
    const int32_t seat = gs.akspieler;
    const int32_t kind = gs.bl.lastMoveKind;
    TRommeState& r = st();
    if (gin() && r.upcardTurns < 2) {
        if ((kind == movesink::mkAnswer && (gs.bl.res_ii == 77 || gs.bl.res_ii == 78)) || kind == movesink::mkDraw) {
            // No upcard to take: the seat is asked again rather than waiting for a card that never comes.
            if (held(pileDiscard13) == 0) return reopenDecision();
            glu::amove(pileDiscard13, held(pileDiscard13), seat, 0, 1, glu::amtTakeDiscard);
        } else if (kind == movesink::mkAnswer && gs.bl.res_ii == 43) {
            r.upcardTurns += 1;
            say(seat, frag("f_ginrummy_passe"), 16);
            gs.akspieler = nextSeat(-1);
            gs.stepCounter = kTurnStart;
            return;
        } else {
            return reopenDecision();
        }
    } else if (kind == movesink::mkDraw && gs.bl.res_i == pileDiscard13 && held(pileDiscard13) > 0) {
        TCardCode top = spieler[pileDiscard13].k[held(pileDiscard13)].code();
        glu::amove(pileDiscard13, held(pileDiscard13), seat, 0, 1, glu::amtTakeDiscard);
        if (!gin()) r.forbiddenDiscard = top;
    } else if (kind == movesink::mkDraw && gs.bl.res_i == pileStock && held(pileStock) > 0) {
        clearForbidden();
        glu::amove(pileStock, held(pileStock), seat, 0, 1, glu::amtMove);
    } else {
        // Nothing was drawn: the seat is asked again rather than playing a card short.
        if (kind == movesink::mkAnswer && (gs.bl.res_i == 70 || gs.bl.res_i == 71))
            msgbox::messageBox("error, wrong KI input");
        return reopenDecision();
    }
    handAtTurnStart() = held(seat);
    turnCount() += 1;
    turnActions() = 0;
    gs.stepCounter = kLayOutDecision;
}

// The card taken from the discard pile is followed to its present hand position: it is what
// the lay-out test and the discard rule name by identity.
void followForbidden(TGameState& gs) {
    TCardCode& f = st().forbiddenDiscard;
    const int32_t seat = gs.akspieler;
    if (gin() || f.rank == 0 || seat < 1 || seat > players()) return;
    auto matches = [&](int32_t p) {
        if (p < 1 || p > held(seat)) return false;
        const TCardCode c = spieler[seat].k[p].code();
        return c.rank == f.rank && c.suit == f.suit;
    };
    if (turnActions() == 0 && gs.lastMoveToPile == seat && matches(gs.lastMoveToIndex)) {
        f.id = static_cast<int16_t>(gs.lastMoveToIndex);
        return;
    }
    if (matches(f.id)) return;
    for (int32_t p = 1; p <= held(seat); ++p)
        if (matches(p)) {
            f.id = static_cast<int16_t>(p);
            return;
        }
}

// Cards of the selection (ids: hand positions) go to the table: when the card taken from the
// discard pile is among them nothing stays forbidden, or its copy of the other deck, followed in
// its place, could never be discarded.
void forgetTakenCardIfLaid(const THand& selection) {
    TCardCode& f = st().forbiddenDiscard;
    if (f.rank == 0) return;
    for (int32_t i = 1; i <= selection.anz; ++i)
        if (selection.k[i].id == f.id) {
            clearForbidden();
            return;
        }
}

void layOutDecision(TGameState& gs) {
    TRommeState& r = st();
    followForbidden(gs);
    r.layOutCalls = 0;
    if (gin() && !r.knocked)
        cg.showBlender(71);
    else if (gin() && r.knocked && r.knockLayoutDone)
        cg.showBlender(kDecisionKnockLayOut);
    else if (!gin())
        cg.showBlender(kDecisionLayOut);
    hudText();
    if (gin() && r.knocked && !r.knockLayoutDone) {
        cg.showBlender(80);
        gs.stepCounter = kKnockDiscard;
        hudText();
    } else {
        gs.stepCounter = kLayOutAnswer;
    }
    turnActions() += 1;
}

void layOutAnswer(TGameState& gs) {
    TRommeState& r = st();
    const int32_t seat = gs.akspieler;
    r.layOutCalls += 1;
    const int32_t kind = gs.bl.lastMoveKind;
    if (kind == movesink::mkAnswer || isHandBlocked()) {
        const int32_t answer = gs.bl.res_ii;
        if (kind == movesink::mkAnswer && answer == 71 && gin() && !r.knocked) {
            r.knocked = 1;
            r.knocker = seat;
            r.forcedMove = 0;
            say(seat, frag("f_ginrummy_klopft"), 11);
            gs.stepCounter = kLayOutDecision;
            return;
        }
        if (kind == movesink::mkAnswer && answer == 83) {
            takeBackMelds();
            gs.stepCounter = kTakenBack;
            return;
        }
        if (kind == movesink::mkAnswer && answer == 79) {
            if (glu::amove(seat, 0, pileTrick, 0, 0, glu::amtMeld) == glu::AMoveResult::kIssued)
                forgetTakenCardIfLaid(gs.bl.selhand);
            gs.stepCounter = kRebuild;
            return;
        }
        if (gin() && (r.layOffTurn || r.handBlocked)) {
            openHands();
            sayHandPoints(lastMover());
            gs.stepCounter = kHandOver;
            return;
        }
        if (gin() && r.knocked) {
            if (held(seat) == 0) say(seat, frag("f_ginrummy_saygin"), 1);
            gs.akspieler = nextSeat(-1);
            r.layOffTurn = 1;
            gs.stepCounter = kLayOutDecision;
            return;
        }
        // A discard through the finish button: the one raised card of a player goes.
        THand cards;
        selectedCards(cards);
        if (isComputer(seat)) cards = THand();
        if (cards.anz == 1 && !sameIdentity(cards.k[1], r.forbiddenDiscard) && validDiscard(cards.k[1].id)) {
            gs.bl.res_ii = cards.k[1].id;
            gs.stepCounter = kDiscard;
            return;
        }
        lowerRaisedCards();
        if (cards.anz > 0) {
            gs.stepCounter = kLayOutDecision;
            return;
        }
        gs.stepCounter = kDiscardDecision;
        return;
    }
    if (kind == movesink::mkPlayCard) {
        // A card dropped on the discard pile ends the turn wherever the decision stood.
        if (!validDiscard(gs.bl.res_ii) || (gin() && r.knocked)) return reopenDecision();
        gs.stepCounter = kDiscard;
        return;
    }
    if (kind == movesink::mkDraw && gs.bl.res_i == pileTrick) {
        const THand& sel = gs.bl.selhand;
        const int32_t target = gs.bl.res_ii;
        bool fine = sel.anz >= 1 && target >= 1 && target <= held(pileTrick);
        for (int32_t i = 1; fine && i <= sel.anz; ++i)
            if (sel.k[i].id < 1 || sel.k[i].id > held(seat)) fine = false;
        if (!fine) return reopenDecision();
        if (gin()) {
            const int32_t row = spieler[pileTrick].k[target].hi;
            const int32_t owner = row >= 1 && row <= Tk12Container::kRows ? k12.rows[row].tag : 0;
            if (owner != 0 && owner != seat)
                for (int32_t i = 1; i <= sel.anz; ++i) {
                    TCardCode c = sel.k[i];
                    c.id = static_cast<int16_t>(row);
                    skat_1::handaddk(r.ginLayOffs, c);
                }
        }
        if (glu::amove(seat, 0, pileTrick, target, 0, glu::amtAnlegen) == glu::AMoveResult::kRefused)
            return reopenDecision();
        forgetTakenCardIfLaid(sel);
        lowerRaisedCards();
        gs.stepCounter = kRebuild;
        return;
    }
    // Anything else changes nothing.
    reopenDecision();
}

void play(TGameState& gs) {
    TRommeState& r = st();
    const int32_t seat = gs.akspieler;
    if (gs.stepCounter == kTurnStart) {
        if (held(pileStock) == 0) {
            // With at most one card to turn back into a stock the restock would repeat for ever.
            // So would the hand when a whole stock went by without a card laid out or off: the
            // table cannot take any card the seats hold or draw (every row a full set, say, and
            // each seat down to a joker).
            if (held(pileDiscard13) <= 1 || r.restockMark == held(pileTrick) + 1) {
                r.handBlocked = 1;
                gs.stepCounter = kHandOver;
                return;
            }
            r.restockMark = held(pileTrick) + 1;
            const int32_t n = held(pileDiscard13);
            glu::amove(pileDiscard13, n, pileStock, 1, n, glu::amtRestock);
            gs.shuffleCounter = 2;
            gs.phase = 3;
            return;
        }
        const int32_t last = lastMover();
        if (last >= 1 && last <= players() && held(last) == 0) {
            const bool handRomme = handAtTurnStart() >= 13;
            say(last, frag(handRomme ? "f_romme_rommehand" : "f_romme_romme"), handRomme ? 1 : 20);
            openHands();
            sayHandPoints(last);
            gs.stepCounter = kHandOver;
            return;
        }
    }
    switch (gs.stepCounter) {
        case kTurnStart:
            cg.showBlender(78);
            gs.stepCounter = kDrawAnswer;
            return;
        case kDrawAnswer:
            return drawAnswer(gs);
        case kLayOutDecision:
            return layOutDecision(gs);
        case kLayOutAnswer:
            return layOutAnswer(gs);
        case kRebuild:
        case kTakenBack:
            k12.rebuildFromCards();
            gs.stepCounter = kLayOutDecision;
            return;
        case kDiscardDecision:
            refreshCardButtons();
            cg.showBlender(80);
            gs.stepCounter = kDiscard;
            return;
        case kDiscard:
            if (gs.bl.lastMoveKind != movesink::mkPlayCard || !validDiscard(gs.bl.res_ii)) {
                if (gs.bl.pendingDecision == 80) return reopenDecision();
            }
            if (!validDiscard(gs.bl.res_ii)) {
                gs.stepCounter = kDiscardDecision;
                return;
            }
            discardCard(gs, gs.bl.res_ii);
            gs.stepCounter = kTurnEnd;
            if (gin() && isHandBlocked()) {
                r.handBlocked = 1;
                gs.stepCounter = kLayOutAnswer;
            }
            return;
        case kTurnEnd:
            lastMover() = seat;
            clearForbidden();
            gs.akspieler = nextSeat(-1);
            gs.stepCounter = kTurnStart;
            return;
        case kKnockDiscard:
            if (gs.bl.lastMoveKind != movesink::mkPlayCard || gs.bl.res_ii < 1 || gs.bl.res_ii > held(seat) ||
                !ginMayDiscard(spieler[seat].k[gs.bl.res_ii].code()))
                return reopenDecision();
            r.knockLayoutDone = 1;
            discardCard(gs, gs.bl.res_ii);
            gs.stepCounter = kLayOutDecision;
            return;
        case kHandOver:
            if (!network()) cg.setGameMode(2);
            endGame();
            return;
        default:
            return;
    }
}

int32_t rowPointsOf(int32_t seat) {
    return seatMeldPoints(seat);
}

}  // namespace

// --- Seats --------------------------------------------------------------------------------------------

int32_t nextSeat(int32_t seat) {
    const int32_t n = players();
    const int32_t from = seat == -1 ? cg.gs.akspieler : seat;
    return (std::clamp(from, 1, n) % n) + 1;
}

int32_t previousSeat(int32_t seat) {
    const int32_t n = players();
    const int32_t from = seat == -1 ? cg.gs.akspieler : seat;
    return ((std::clamp(from, 1, n) - 1 + n - 1) % n) + 1;
}

// --- Start and restore ----------------------------------------------------------------------------------

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TRommeState& r = st();
    if (newMatch && !network()) readOptions();
    checkOptions();
    // A new game in a session ages the chat lines over the seats.
    if (netseam::isNetworkGame()) netseam::fadeChatLines(20);
    ::playerCount = cg.playerCount = gin() ? 2 : std::clamp(cg.playerCount, 2, 6);
    cg.resetForNewGame();
    // The new deck is laid onto an empty stock: what the hand before left there goes.
    for (int32_t pile : {int32_t(pileStock), int32_t(pileTrick), int32_t(pileDiscard13)}) {
        spieler[pile].count = 0;
        spielerView[pile].count = 0;
    }
    gs.meldsDirty = 1;
    buildCardOrders();
    netgame::endRoundSync(newMatch, 0);
    if (newMatch && !network()) seats::assignRandomPortraits(players());
    chooseDealer(newMatch);
    seats::copySeatNames(players());
    r.knocked = 0;
    r.knockLayoutDone = 0;
    r.layOffTurn = 0;
    r.handBlocked = 0;
    r.upcardTurns = 0;
    r.forcedMove = 0;
    r.layOutCalls = 0;
    clearForbidden();
    r.knockLimit = 10;
    r.ginLayOffs = THand();
    r.meldSelection = THand();
    r.reserved = {};
    r.restockMark = 0;
    r.discarded = {};
    gs.shuffleCounter = 0;
    handAtTurnStart() = 0;
    turnActions() = 0;
    turnCount() = 0;
    gs.bl.pendingDecision = 0;
    gs.stepCounter = 0;
    gs.subState = 0;
}

void restoreTable(bool) {
    cg.reloadTable();
    ::playerCount = cg.playerCount;
    // The table's cards come back without their places in the rows: the saved meld table marks
    // them again, or a lay-off would aim at the wrong place of its row and be refused for ever.
    k12.writePositions();
    for (int32_t i = 1; i <= kMaxCards; ++i) {
        spielerView[pileTrick].k[i].hi = spieler[pileTrick].k[i].hi;
        spielerView[pileTrick].k[i].meldSlot = spieler[pileTrick].k[i].meldSlot;
    }
    for (int32_t id = 1; id <= kPileCount; ++id) {
        spielerView[id].basePose = spieler[id].basePose;
        spielerView[id].pose = spieler[id].pose;
    }
    buildCardOrders();
    for (int32_t i = 1; i <= 25; ++i)
        panelui::setVisible(tablepanels::di_ipanel, glu::hudElement(i), true);
    resetHud();
    hudText();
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
            upcardAndReshuffle(gs);
            break;
        case 4:
            play(gs);
            break;
        default:
            break;
    }
    resetHud();
}

bool discardedThisHand(int32_t seat, const TCardCode& card) {
    return seat >= 1 && seat <= 6 && (st().discarded[seat] & discardBit(card)) != 0;
}

bool isHandBlocked() {
    return (held(pileStock) <= 2 && cg.gs.stepCounter == kTurnEnd) || st().handBlocked != 0;
}

bool isHandOpen(int32_t seat) {
    if (seat == 1) return false;
    const TGameState& gs = cg.gs;
    return gs.phase > 1 && gs.phase != 3 && gs.stepCounter == kHandOver;
}

// --- The decision bar ------------------------------------------------------------------------------------

void hudText() {
    TGameState& gs = cg.gs;
    TRommeState& r = st();
    // The hints are the local player's: a seat 1 the computer plays (self-play) has none, or a
    // loaded game would show one the bar never showed before the save.
    if (gs.akspieler != 1 || cg.seats[1].kind != kSeatLocalHuman) return;
    selectedCards(r.meldSelection);
    const bool ok = rommeki::mayLayOut(recordList(spieler[1]), r.meldSelection, "hud");
    const int32_t pending = gs.bl.pendingDecision;
    THand rows;
    k12.getPlayerRows(1, rows);
    if (gin() && pending == kDecisionKnockLayOut) enableButton(83, rows.anz > 0);
    if (pending == kDecisionLayOut || pending == kDecisionKnockLayOut) {
        const bool meld = ok && isset(r.meldSelection, 0, false, false);
        enableButton(79, meld);
        enableButton(0, !meld);
    }
    gs.bl.selhand = r.meldSelection;
    if (gin() && r.upcardTurns >= 2) {
        rommeki::bestArrangement(0);
        if (r.knockLayoutDone) {
            const int32_t handPoints = seatHandPoints(spieler[1], true);
            setHint("!" + frag("f_ginrummy_punkte") + ": " + std::to_string(seatMeldPoints(1)) + ",  " +
                        frag("f_ginrummy_restpunkte") + ": " + std::to_string(handPoints),
                    true, true);
            if (pending == kDecisionKnockLayOut) enableButton(0, r.knockLimit >= handPoints || r.layOffTurn);
        } else {
            const int32_t dead = deadwoodPoints(r.deadwood, false);
            enableButton(71, r.knockLimit >= dead);
            setHint("!" + std::to_string(dead) + " " + frag("f_ginrummy_restpunktemöglich") + " " +
                        textseam::getFragment("f_ginrummy_needed", std::to_string(r.knockLimit)),
                    true, true);
        }
    } else if (rows.anz > 0 || opt().minFirstMeld == 0) {
        setHint("", false, false);
    } else {
        const bool meld = isset(r.meldSelection, 0, false, true);
        const int32_t points = meld ? meldPoints(r.meldSelection, false, false) : 0;
        if (ok && meld)
            setHint("!" + std::to_string(points) + frag("f_dialog_von") + std::to_string(opt().minFirstMeld) +
                        frag("f_romme_mindestpunktzahl"),
                    true, true);
        else
            setHint("!" + frag("f_romme_mindestpunktzahl") + std::to_string(opt().minFirstMeld), false, true);
    }
    if (gin() && gs.stepCounter == kKnockDiscard) setHint("!" + frag("f_ginrummy_kartelegen"), true, true);
}

void refreshCardButtons() {
    const int32_t d = tablepanels::di_ipanel;
    const TGameState& gs = cg.gs;
    const bool discardDue = gs.akspieler == 1 &&
                            ((!gin() && gs.stepCounter == kDiscard) ||
                             (gin() && st().knocked && (gs.stepCounter == kDiscard || gs.stepCounter == kKnockDiscard)));
    for (int32_t i = 1; i <= 49; ++i) {
        bool visible = true;
        if (discardDue && i <= held(1)) visible = glu::mayPlayCard(spieler[1].k[i].code());
        panelui::setVisible(d, glu::hudElement(i), visible);
    }
}

void resetHud() {
    // The hand lists follow their records; a card in flight keeps its slot until it lands.
    for (int32_t s = 1; s <= players(); ++s) {
        for (int32_t i = 1; i <= held(s); ++i)
            if (!spieler[s].k[i].flight.active || spieler[s].k[i].flight.kind == 1)
                spieler[s].k[i].slot = static_cast<int16_t>(i);
    }
    clearDeadwoodCache();
    // While seat 1 lays out, a click on a hand card raises or lowers it for the meld; otherwise a
    // click plays the card.
    const TGameState& gs = cg.gs;
    const int32_t pending = gs.bl.pendingDecision;
    cg.multiSelect = gs.phase == 4 && gs.akspieler == 1 && gs.bl.inputState == 2 &&
                             (pending == kDecisionLayOut || pending == kDecisionKnockLayOut)
                         ? 1
                         : 0;
    refreshCardButtons();
}

void playableCards(THand& list) {
    list = THand();
    const int32_t seat = cg.gs.akspieler;
    if (seat < 1 || seat > players()) return;
    for (int32_t i = 1; i <= held(seat); ++i) {
        TCardCode c = spieler[seat].k[i].code();
        c.id = static_cast<int16_t>(i);
        if (isCardPlayable(c)) skat_1::handaddk(list, c);
    }
}

// --- Taking back ------------------------------------------------------------------------------------------

void takeBackMelds() {
    const int32_t seat = cg.gs.akspieler;
    THand rows;
    k12.getPlayerRows(seat, rows);
    int32_t last = 0;
    for (int32_t i = rows.anz; i >= 1; --i) {
        THand cards;
        k12.getRowCards(rows.k[i].id, cards);
        for (int32_t j = cards.anz; j >= 1; --j) {
            glu::movecard(pileTrick, cards.k[j].id, seat, held(seat) + 1, 1, 2, 0, 0, 0, 0);
            last = cards.k[j].id;
        }
    }
    st().ginLayOffs = THand();
    if (last > 0) ctlview::awaitArrivalFrom(pileTrick, last);
}

// --- The end of a hand --------------------------------------------------------------------------------------

void endGame() {
    const TRommeState& r = st();
    const int32_t n = players();
    TGameResult result;
    if (r.handBlocked || (!gin() && (lastMover() < 1 || held(lastMover()) != 0))) {
        result.winner = 0;
        result.text = frag("f_ginrummy_nogame") + ".";
        result.text2 = result.text;
        cg.showGameResult(result, false);
        return;
    }
    if (gin()) {
        const int32_t knocker = std::clamp(r.knocker, 1, 2), other = knocker == 1 ? 2 : 1;
        const int32_t dk = seatHandPoints(spieler[knocker], true), dother = seatHandPoints(spieler[other], true);
        const int32_t winner = dk < dother ? knocker : other;
        const int32_t loser = winner == 1 ? 2 : 1;
        int32_t points = std::abs(dother - dk);
        int32_t bonus = 0;
        std::string bonusKey;
        if (winner != knocker) {
            bonus = 25;
            bonusKey = "f_ginrummy_undercutbonus";
        } else if (held(knocker) == 0) {
            bonus = 25;
            bonusKey = "f_ginrummy_ginbonus";
        }
        // The winner books the difference and the bonus, as the details show them.
        result.winner = winner;
        result.points[winner] = points + bonus;
        result.points[loser] = 0;
        std::string pointsText, bonusText;
        resultsheet::signedPointsText(points, true, false, pointsText);
        std::string details = frag("f_ginrummy_difference") + ": " + pointsText;
        if (bonus > 0) {
            resultsheet::signedPointsText(bonus, true, true, bonusText);
            details += ", " + frag(bonusKey) + ": " + bonusText;
        }
        const int32_t total = points + bonus;
        result.text = details;
        result.text2 = resultsheet::seatName(winner) + " " + frag("f_dialog_gewinnt") + " " + frag("f_dialog_underhält") +
                       " " + std::to_string(total) + " " + frag(total == 1 ? "f_dialog_punkt" : "f_dialog_punkte") +
                       " (" + details + ").\r";
        for (int32_t s = 1; s <= 2; ++s)
            result.text2 += "\r" + resultsheet::seatName(s) + " " + frag("f_ginrummy_restpunkte") + ": " +
                            std::to_string(seatHandPoints(spieler[s], true));
        cg.showGameResult(result, false);
        return;
    }
    const bool handRomme = handAtTurnStart() >= 13;
    const int32_t factor = handRomme ? 2 : 1;
    if (opt().positiveScoring) {
        int32_t best = 1;
        for (int32_t s = 1; s <= n; ++s) {
            result.points[s] = factor * rowPointsOf(s);
            if (result.points[s] > result.points[best]) best = s;
        }
        result.winner = best;
    } else {
        result.winner = lastMover();
        for (int32_t s = 1; s <= n; ++s)
            result.points[s] = -factor * seatHandPoints(spieler[s], true);
    }
    result.text = handRomme ? resultsheet::seatName(result.winner) + frag("f_romme_gewinnthand")
                            : resultsheet::seatName(result.winner) + frag("f_dialog_gewinnt") + ".";
    result.text2 = result.text + "\r";
    for (int32_t s = 1; s <= n; ++s)
        result.text2 += "\r" + resultsheet::seatName(s) + ": " + std::to_string(result.points[s]);
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    return result.skip ? std::string() : result.text2;
}

namespace {

// The leading seat's count toward a points limit: Rommé scored by penalties counts the most
// penalty points; Rommé scored by melds and Gin Rummy, whose winner books points, the most points.
int32_t leadingTotal() {
    const bool penalties = !gin() && !opt().positiveScoring;
    int32_t m = 0;
    for (int32_t s = 1; s <= players(); ++s)
        m = std::max(m, penalties ? -cg.gs.seatTotals[s] : cg.gs.seatTotals[s]);
    return m;
}

}  // namespace

bool isMatchOver(const TGameResult*) {
    return matchlimits::over({opt().roundsLimit, opt().pointsLimit}, leadingTotal());
}

std::string matchProgressText(const TGameResult*) {
    return matchlimits::progressText({opt().roundsLimit, opt().pointsLimit}, leadingTotal());
}

std::string highscoreText() {
    const TGameState& gs = cg.gs;
    int32_t place = 0;
    if (gin()) {
        const int32_t level = gs.seatSettings[2][0];
        const int32_t table = level == 2 || level == 3 ? level : 1;
        int32_t score = ginBonus(1, 0);
        for (int32_t k = 1; k <= 3; ++k)
            score += ginBonus(1, k);
        place = highscores::enterScore(cg, gameid::kGinRummy, table, score);
    } else {
        if (!opt().positiveScoring) return std::string();
        place = highscores::enterScore(cg, gameid::kRomme, gs.gamesPlayed <= 10 ? 1 : 2, gs.seatTotals[1]);
    }
    return place == 0 ? std::string() : highscores::enteredText(place);
}

void devTestDeal() {
    // Three sevens, a run of the same suit, a joker (Gin Rummy has none: the fourth seven), and
    // Queen, King, Ace and 2 of one suit (a run only around the corner): every kind of meld and
    // lay-off at hand.
    static const int8_t ranks[11] = {kRank7,     kRank7,    kRank7,   kRank4,   kRank5, kRank6,
                                     kRankJoker, kRankQueen, kRankKing, kRankAce, kRank2};
    static const int8_t suits[11] = {kKreuz, kPik, kHerz, kHerz, kHerz, kHerz, kKreuz, kPik, kPik, kPik, kPik};
    if (held(1) < 11) return;
    for (int32_t i = 0; i < 11; ++i) {
        TCardCode c;
        c.rank = ranks[i];
        c.suit = suits[i];
        if (gin() && isJoker(c)) c.rank = kRank7, c.suit = kKaro;
        spieler[1].k[i + 1].setCode(c);
        spielerView[1].k[i + 1].setCode(c);
    }
    skat::rebuildHandList(1);
    const int32_t stock = std::min(held(pileStock), 5);
    spieler[pileStock].count = stock;
    spielerView[pileStock].count = stock;
    skat::rebuildHandList(pileStock);
}

void npcReaction(int32_t situation) {
    const int32_t seat = cg.gs.akspieler;
    if (seat < 2 || seat > players()) return;
    if (network() && cg.seats[seat].kind != kSeatComputer) return;
    if (gin() && (st().knocked || rng::random() < 0.5)) return;
    static const int32_t kFrom[4] = {0, 3, 1, 1}, kTo[4] = {0, 3, 3, 2};
    static const int32_t kRomme[4] = {0, 95, 90, 80}, kGin[4] = {0, 43, 43, 37};
    if (situation < 1 || situation > 3) return;
    sound::player().npcReaction(seat, 0, kFrom[situation], kTo[situation],
                                gin() ? kGin[situation] : kRomme[situation]);
}

float unseenShare(int32_t suit, int32_t rank, int32_t notSuit, int32_t notSuit2, int32_t seat, bool jokersExcluded) {
    int32_t total = 0, match = 0;
    auto count = [&](const TSpieler& p) {
        for (int32_t i = 1; i <= std::min<int32_t>(p.count, kMaxCards); ++i) {
            const TCardCode c = p.k[i].code();
            total += 1;
            if (isJoker(c)) {
                if (!jokersExcluded) match += 1;
                continue;
            }
            if (suit != 0 && c.suit != suit) continue;
            if (rank != 0 && c.rank != rank) continue;
            if (notSuit != 0 && c.suit == notSuit) continue;
            if (notSuit2 != 0 && c.suit == notSuit2) continue;
            match += 1;
        }
    };
    for (int32_t s = 1; s <= players(); ++s)
        if (s != seat) count(spieler[s]);
    count(spieler[pileStock]);
    return total == 0 ? 0.0f : static_cast<float>(match) / static_cast<float>(total);
}

}  // namespace romme

// Game start by id and the controller's per-frame step: the only place where the running game
// advances.
#include <string>

#include "controller/cardailist.h"
#include "controller/central.h"
#include "controller/gamevariant.h"
#include "controller/netgame.h"
#include "controller/panels/panelui.h"
#include "controller/shellseam.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/chipseam.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/base/movesink.h"
#include "core/base/netseam.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/base/soundseam.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/cardai.h"
#include "core/moves/randommove.h"
#include "core/table/decisionfacts.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/tableview_labels.h"
#include "framework/ozkframework.h"
#include "platform/clock.h"

using namespace gameid;

namespace {

// The games the controller steps (the variant ids never run as such).
bool isSteppedGame(int32_t game) {
    return (game >= kZibZib && game <= kBlackjack) || game == kJass || game == kHearts || game == kWar ||
           game == kGoFish || game == kOldMaid;
}

// Closes a seat's speech bubble: its slot, and the HUD element that shows it.
void closeBubble(TBlender& bl, int32_t slot) {
    bl.bubbleState[slot] = 0;
    const TBubbleSlot& b = bl.bubbles[slot];
    if (b.dialog >= 1 && b.element >= 1) panelui::setVisible(b.dialog, b.element, false);
}

// The dispatch of the computer seat when the game has no card-AI object: the game's own player,
// or the random move in War, Go Fish and Old Maid.
void playComputerSeat(int32_t game) {
    if (ICardAI* ai = cardai::getCardAIByType(game)) {
        ai->play();
        return;
    }
    if (gameentry::has(game, &gameentry::Roles::aiStep)) {
        gameentry::of(game).aiStep();
        return;
    }
    if (game == kWar || game == kGoFish || game == kOldMaid) gtool::randomMove(false);
}

// The table records into the seat snapshots (their hand lists rebuilt) and back.
void tableToSeats() {
    for (int32_t s = 1; s <= kPileCount; ++s) {
        skat::rebuildHandList(s);
        central::seatCardsToCards(cg.seats[s], spieler[s]);
    }
}

void seatsToTable() {
    for (int32_t s = 1; s <= kPileCount; ++s)
        central::cardsToSeatCards(cg.seats[s], spieler[s]);
}

// Canasta names the chosen cards by their places in the seat's records, and the records of a
// seat lie in another order on every table: each listed card takes the place of a card of the same
// face here (its own place when that holds it), each place once.
void placeByFace(int32_t seat, THand& list) {
    const TSpieler& hand = spieler[seat];
    bool used[kMaxCards + 1] = {};
    auto sameFace = [&](int32_t at, const TCardCode& card) {
        const TCardCode here = hand.k[at].code();
        return here.rank == card.rank && here.suit == card.suit;
    };
    for (int32_t i = 1; i <= list.anz && i <= THand::kCapacity; ++i) {
        TCardCode& card = list.k[i];
        int32_t at = card.id >= 1 && card.id <= hand.count && card.id <= kMaxCards && !used[card.id] &&
                             sameFace(card.id, card)
                         ? card.id
                         : 0;
        for (int32_t p = 1; at == 0 && p <= hand.count && p <= kMaxCards; ++p)
            if (!used[p] && sameFace(p, card)) at = p;
        if (at == 0) continue;
        used[at] = true;
        card.id = static_cast<int16_t>(at);
    }
}

// A card named by rank and suit that the mover's cards here do not hold: the two tables no longer
// agree, and playing any other card in its stead would only carry the difference on.
void refuseMissingCard(netseam::Session& session, const TCardCode& card) {
    session.refuseGameInput(textseam::getFragment("f_netz_fremdekarte", gtool::cardName(card)));
}

// The player's line while a held trick waits for his click; empty: the line is given back.
void showClickToPlayOn(bool on) {
    TOZKFramework* app = panelui::app();
    const int32_t d = speech::hudDialog, e = speech::bubbleElements[1];
    if (!app || d <= 0 || e <= 0 || !app->isDialog(d) || !app->isElement(d, e)) return;
    const std::string text = textseam::getFragment("f_trick_weiter");
    const bool showing = app->getCaptionText(d, e) == text;
    if (on) {
        if (showing && panelui::isVisible(d, e)) return;
        panelui::setCaption(d, e, text);
        panelui::setVisible(d, e, true);
    } else if (showing) {
        panelui::setVisible(d, e, false);
    }
}

// A move that came from the network, submitted as the controller's own (item 3 of the step).
void takeNetworkMove(TCG& c) {
    netseam::Session& session = *netseam::session();
    netseam::GameInput in;
    if (!session.popGameInput(in)) return;
    session.resortCurrentHand(true);
    const int32_t game = c.gameType;
    const int32_t kind = netgame::mapMoveKindFromWire(in.wireKind, -1);
    const int32_t seat = c.gs.akspieler;
    if (kind == movesink::mkCardList) {
        // A text that is no card list was shown as faulty; no move comes of it.
        if (!session.decodeCardList(in.cardList, c.gs.bl.selhand)) return;
        if (game == kCanasta && seat >= 1 && seat <= kPileCount) placeByFace(seat, c.gs.bl.selhand);
        if (game == kCanasta || game == kRomme)
            gameentry::of(game).decisionAction(decisionfacts::kSelectionReceived, 0);
        c.submitMove(movesink::mkCardList, in.index, in.value, &c.gs.bl.selhand, 0, true);
        return;
    }
    if (kind == movesink::mkPlayCard && in.index != 0 && (game == kRomme || game == kZibZib || game == kSchwimmen) &&
        seat >= 1 && seat <= kPileCount) {
        // The card travels as rank (index) and suit (value): its place in the current hand.
        skat::rebuildHandList(seat);
        const TCardCode card = skat_1::makeCard(in.index, in.value);
        const int32_t position = skat_1::handFind(spieler[seat].hand, card);
        if (position < 1) return refuseMissingCard(session, card);
        c.submitMove(movesink::mkPlayCard, seat, position);
        return;
    }
    if (kind == movesink::mkDraw && in.index != 0 && game == kSchwimmen && in.seat >= 1 && in.seat <= kPileCount) {
        skat::rebuildHandList(in.seat);
        const TCardCode card = skat_1::makeCard(in.index, in.value);
        const int32_t position = skat_1::handFind(spieler[in.seat].hand, card);
        if (position < 1) return refuseMissingCard(session, card);
        c.submitMove(movesink::mkDraw, in.seat, position);
        return;
    }
    if (kind == movesink::mkPlayCard && seat >= 1 && seat <= kPileCount && in.value >= 1 &&
        in.value <= spieler[seat].count) {
        // The card travels as its place among the seat's cards sorted by the game's card order:
        // the same cards sort alike on every table, whatever order their records are in here.
        // The game plays by the place in its records.
        skat::rebuildHandList(seat);
        THand sorted = spieler[seat].hand;
        gtool::sortHand(sorted, 1, 0, 1);
        const int32_t position = skat_1::handFind(spieler[seat].hand, sorted.k[in.value]);
        c.submitMove(movesink::mkPlayCard, in.index, position >= 1 ? position : in.value);
        return;
    }
    if (kind >= 0) c.submitMove(static_cast<uint8_t>(kind), in.index, in.value);
}

}  // namespace

// --- Start by id ------------------------------------------------------------------------------

void TCG::startGameById(int32_t id, bool resume, bool extra) {
    const bool network = netseam::isNetworkGame();
    if (network) shellseam::hideMainMenu();

    // The variants run as their base game with a flag in its area.
    if (id == kSechsundsechzig) {
        id = kSchnapsen;
        gs.schnapsen.variant66 = 1;
        central::copyVariantNames(kSechsundsechzig, kSchnapsen);
    } else if (id == kSiebzehnUndVier) {
        id = kBlackjack;
        gs.blackjack.seventeenAndFour = 1;
        central::copyVariantNames(kSiebzehnUndVier, kBlackjack);
    } else if (id == kGinRummy) {
        id = kRomme;
        gs.romme.variantGinRummy = 1;
        central::copyVariantNames(kGinRummy, kRomme);
    }

    if (network) {
        // The session has set the game type; only a stored Gin Rummy is turned into Rommé.
        if (gameType == kGinRummy) {
            gameType = kRomme;
            gs.romme.variantGinRummy = 1;
        }
    } else {
        if (!resume) shellseam::resetMatchStatistics();
        cg.playerCount = ::playerCount;
        gameType = static_cast<uint8_t>(id);
        gs.baseGameType = static_cast<uint8_t>(id);
        seats[1].kind = kSeatLocalHuman;
        for (int32_t s = 2; s <= 8; ++s)
            seats[s].kind = kSeatComputer;
    }

    layoutGameIcons(false);
    if (gameType != kCanasta || !extra) gameentry::of(gameType).startGame(!resume);

    if (!resume) {
        gs.gamesPlayed = 0;
        for (int32_t s = 1; s <= cg.playerCount && s <= 6; ++s) {
            if (gameType == kPoker)
                gs.seatTotals[s] = 150;
            else if (gameType == kSchnapsen)
                gs.seatTotals[s] = gs.schnapsen.pointsPerBummerl;
            else
                gs.seatTotals[s] = 0;
        }
    }

    // Nothing is pending at the start; the bubble of slot 0 stays. The seats' bubbles go from
    // the table with their slots, and so does the last game's announcement. Nobody is asked yet
    // either: a game left while the player was asked would otherwise let him pick and click
    // before the new one asks (in Blackjack until the bet's question has laid out its bar).
    gs.bl.inputState = 0;
    turnState = 0;
    gs.bl.anyBubble = 0;
    gs.bl.awaitArrival = 0;
    releaseTrick();
    chipseam::reset();
    for (int32_t slot = 1; slot <= 10; ++slot)
        closeBubble(gs.bl, slot);
    tableview::clearBubble();
    gs.phase = 0;

    shellseam::noteRulesChoice(gameType);
    rng::randomize();
}

// --- The step ---------------------------------------------------------------------------------

void TCG::step() {
    // 1. The tutorial's state code in the framework's info panel.
    const int32_t code = shellseam::tutorialStateCode();
    if (code >= 0 && panelui::app()) panelui::app()->setDebugText(std::to_string(code));

    // 2. Only the games the controller runs.
    const int32_t game = gameType;
    if (!isSteppedGame(game)) return;
    const gameentry::Roles& roles = gameentry::of(game);
    const bool network = netseam::isNetworkGame();
    netseam::Session* session = netseam::session();
    const int32_t seat = gs.akspieler;
    const bool seatValid = seat >= 1 && seat <= 20;

    // The time since the last game step (faster while poker runs on by itself). It is taken
    // before the computer seat's turn, so that the AI delay counts from the game step that opened
    // the decision and not from the one before it.
    const uint32_t now = platform::ticks();
    gs.stepElapsed = static_cast<int32_t>(now - gs.lastStepTick);
    if (roles.isFastForward())
        gs.stepElapsed = numeric::round32(static_cast<double>(gs.stepElapsed) * roles.fastForwardFactor());

    const uint8_t kind = seatValid ? seats[seat].kind : static_cast<uint8_t>(kSeatLocalHuman);
    const bool mayMove = gs.stepElapsed >= envParam.shortDelay && gs.bl.inputState == 2 && !gs.tutorialActive;

    // 3. Moves from outside.
    if (mayMove) {
        if (network && !session->turnTimerRunning() && gs.phase >= 2 && seat == 1) session->startTurnTimer(0);
        if (game == kPoker) roles.decisionAction(decisionfacts::kPokerSituation, seat);
        const bool remoteSeat = network && ((kind == kSeatComputer && !session->isActingHost()) ||
                                            (kind == kSeatRemoteHuman && seat != 1));
        if (remoteSeat && session->hasGameInput() && !session->timingError() && !session->isOnHold()) {
            takeNetworkMove(*this);
        } else if (network && game == kPoker && session->isSeatLost(seat, false, false) && !session->isOnHold()) {
            submitMove(movesink::mkAnswer, 0, gs.bl.choiceValues[1], nullptr, 0, true);
        } else if (network && session->turnTimerRunning() && session->turnTimerWarning() == 100 &&
                   !session->isOnHold() && seat == 1) {
            gtool::randomMove(true);
        }
    }

    // 4. The computer seat, after the AI delay.
    if (mayMove && gs.bl.inputState == 2) {
        const bool autoPlay = shellseam::devAutoPlay();
        const bool computer = kind == kSeatComputer ||
                              (kind == kSeatRemoteHuman && network && session->isSeatLost(seat, false, true) &&
                               !session->isOnHold()) ||
                              (seat == 1 && autoPlay);
        const bool here = !network || session->isActingHost() || (autoPlay && seat == 1);
        bool waits = false;
        if (autoPlay && seat == 1) {
            const uint32_t since = platform::ticks() - blenderTick;
            waits = since < static_cast<uint32_t>(2 * (envParam.longDelay < 0 ? 0 : envParam.longDelay));
        }
        if (computer && here && !waits) {
            tableToSeats();
            if (!gs.bl.aiPaused) playComputerSeat(game);
            if (game != kSkat) seatsToTable();
        }
    }

    // 5. Speech and the bubbles' time-outs; the table's announcement pops in, shows and fades on
    // its own clock.
    soundseam::speechStep(0);
    const bool skipBubbles = shellseam::devSkipBubbles();
    for (int32_t slot = 0; slot <= 10; ++slot) {
        if (gs.bl.bubbleState[slot] != 3) continue;
        const TBubbleSlot& b = gs.bl.bubbles[slot];
        const bool timeLeft = now - b.startTick <= static_cast<uint32_t>(b.duration < 0 ? 0 : b.duration);
        if (!skipBubbles && (timeLeft || soundseam::speechStep(slot) == 3)) continue;
        closeBubble(gs.bl, slot);
    }
    tableview::stepBubble(-1);
    gs.bl.anyBubble = 0;
    for (int32_t slot = 10; slot >= 0; --slot)
        if (gs.bl.bubbleState[slot] != 0) {
            gs.bl.anyBubble = gs.bl.bubbleState[slot];
            break;
        }

    // 7. A voice still speaking holds the game.
    gs.bl.speechPlaying = soundseam::speechPlaying() ? 1 : 0;

    // 8. The game's own step, only when nothing is pending.
    if ((gameMode == 2 && !network) || shellseam::frameworkBusy() || gs.bl.speechPlaying) return;
    if ((game == kDoppelkopf || game == kSchafkopf) && gs.gamesPlayed < 1) {
        const uint32_t pauseTick = static_cast<uint32_t>(roles.decisionFact(decisionfacts::kPauseTick, 0));
        if (now - pauseTick <= 500) return;
    }
    if (!chipseam::isIdle() || !shellseam::tutorialCheckStep() || gs.bl.inputState != 0 || gs.bl.anyBubble != 0 ||
        gs.bl.awaitArrival != 0)
        return;

    // A completed trick stays on the table until its time is up or the player clicks.
    if (trickHeld) {
        if (trickHoldMs == envparam::kHoldUntilClick) {
            // The seats' bubbles have gone by now; the player's line says what the table waits for.
            showClickToPlayOn(true);
            return;
        }
        if (now - trickHoldTick < static_cast<uint32_t>(trickHoldMs < 0 ? 0 : trickHoldMs)) return;
        releaseTrick();
    }

    gs.lastStepTick = now;
    if (gs.meldsDirty) {
        meldseam::rebuildFromCards();
        const bool firstDeal = game == kCanasta && gs.stepCounter == 2 && gs.roundCounter == 0 &&
                               roles.decisionFact(decisionfacts::kCanastaState, 0) == 0;
        if (game == kRomme || firstDeal) {
            for (TCard& card : spieler[pileTrick].k)
                if (!card.flight.active) card.flight.flightZ = 0;
        }
    }
    const int32_t before = gs.akspieler;
    roles.step(gs, gs.akspieler);
    if (gs.akspieler == 1) {
        mousePosKey = 0;
        if (before != 1) shellseam::restartTiming();
    }
}

// --- Holding a completed trick -------------------------------------------------------------------

void TCG::holdTrick() {
    int32_t hold = envParam.trickHold;
    if (gs.tutorialActive || isFastForward()) hold = 0;
    // Nobody clicks for the other machines of a network game, nor for the developer's automatic
    // play: they read the trick for the next speed's time.
    if (hold == envparam::kHoldUntilClick && (netseam::isNetworkGame() || shellseam::devAutoPlay()))
        hold = envparam::trickHoldForSpeed(2);
    if (hold == 0) return;
    trickHeld = 1;
    trickHoldMs = hold;
    trickHoldTick = platform::ticks();
}

void TCG::releaseTrick() {
    if (trickHeld && trickHoldMs == envparam::kHoldUntilClick) showClickToPlayOn(false);
    trickHeld = 0;
    trickHoldMs = 0;
    trickHoldTick = 0;
}

bool TCG::isTrickHeldForClick() const {
    return trickHeld != 0 && trickHoldMs == envparam::kHoldUntilClick;
}

// --- Arrivals ---------------------------------------------------------------------------------

void TCG::cardArrived(int32_t pile, int32_t index) {
    if (pile != gs.bl.arrivalPile || index != gs.bl.arrivalIndex) return;
    // The slots the move left empty close up, runs of them included.
    if (pile >= 1 && pile <= kPileCount) {
        skat::rebuildHandList(pile);
        THand& hand = spieler[pile].hand;
        int32_t k = 1;
        while (k <= hand.anz) {
            if (hand.k[k].rank == 0)
                skat_1::handRemoveAt(hand, k);
            else
                ++k;
        }
        skat::writeHandList(pile);
    }
    gs.bl.arrivalPile = 0;
    gs.bl.arrivalIndex = 0;
    gs.bl.awaitArrival = 0;
}

// --- Card-AI objects ----------------------------------------------------------------------------

void TCG::createCardAIs() {
    if (std::unique_ptr<ICardAI> made = central::makeCardAI(gameType)) cardailist::add(std::move(made));
}

std::unique_ptr<ICardAI> central::makeCardAI(int32_t game) {
    // Only the games whose entry makes one have an object (Hearts, Go Fish and Old Maid).
    const char* name = game == kHearts ? "Hearts" : game == kGoFish ? "Go Fish" : game == kOldMaid ? "Old Maid" : nullptr;
    if (name) appseam::logMessage(std::string("Create ") + name + " AI..");
    // The object sizes its tables for the game's full table, whatever the table holds now.
    const int32_t saved = ::playerCount;
    if (name) ::playerCount = game == kHearts ? 4 : 6;
    ICardAI* made = gameentry::of(game).createCardAI();
    ::playerCount = saved;
    return std::unique_ptr<ICardAI>(made);
}

void TCG::releaseCardAIs() {
    cardailist::releaseAll();
}

bool TCG::isFastForward() const {
    return shellseam::devAutoPlay() && gs.gamesPlayed > 2 && envParam.speed > 5 && shellseam::devMode();
}

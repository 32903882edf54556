#include "shell/tableclicks.h"

#include <algorithm>
#include <string>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/resultsheet.h"
#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/chipseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/netseam.h"
#include "core/base/soundseam.h"
#include "core/cards/cards.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/glu_picking.h"
#include "framework/ozkframework.h"
#include "games/casino/pokerchips.h"
#include "games/drawdiscard/zibzib.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/swapchoice.h"

namespace tableclicks {

uint8_t namePlatesMode = 0;

Hooks& hooks() {
    static Hooks h;
    return h;
}

namespace {

constexpr uint8_t kMovePlay = 0, kMoveDecision = 2, kMoveDraw = 3;
constexpr int32_t kEffectSelect = 15;

bool shown(TOZKFramework& app, int32_t d) {
    return d != 0 && app.isDialog(d) && app.diags.dialogs[d].shown;
}

int32_t fact(int32_t f, int32_t arg = 0) {
    return gameentry::running().decisionFact(f, arg);
}

void action(int32_t a, int32_t arg = 0) {
    gameentry::running().decisionAction(a, arg);
}

// The bar's first button of a set (the continue button, "Ja", ...); 0 when the bar is not built.
int32_t barButton(int32_t setSize, int32_t caption) {
    const std::vector<int32_t> set = tablepanels::barButtons(setSize);
    return caption >= 1 && caption <= static_cast<int32_t>(set.size()) ? set[caption - 1] : 0;
}

// A closed save dialog or score list lets a game that only they had halted run on.
void resumeUnlessMenu(TOZKFramework& app) {
    if (!shown(app, catalog::di_hauptmenue) && gameMode == 2) cg.setGameMode(1);
}

// A click on a hand card while several cards may be chosen: the card rises or sinks, and the
// game shows what is chosen now.
void toggleSelection(TOZKFramework& app, int32_t index) {
    const int32_t seat = cg.viewerSeat();
    TSpieler* hand = pileRecord(seat);
    if (!hand || index < 1 || index > hand->count) return;
    TCard& card = hand->k[index];
    int32_t mode = card.flight.active ? 1 : 0;
    if (gameid::running() == gameid::kGoFish && fact(decisionfacts::kGoFishCardsInFlight, seat) != 0)
        mode = 1;
    glu::startCardLift(card.flight, mode, seat, index);
    soundseam::playEffect(kEffectSelect, seat, index);
    switch (gameid::running()) {
        case gameid::kHearts:
            action(decisionfacts::kHeartsUpdatePassSelection);
            break;
        case gameid::kRomme:
            action(decisionfacts::kRommeHudText);
            break;
        case gameid::kCanasta:
            action(decisionfacts::kCanastaUpdateSelection);
            break;
        default:
            if (int32_t yes = barButton(2, 1)) app.setElementEnabled(tablepanels::di_ingamedialog, yes, 1);
            break;
    }
}

void clickTable(TOZKFramework& app) {
    // A completed trick held for reading: the click only lets the game go on.
    if (cg.isTrickHeld()) {
        cg.releaseTrick();
        return;
    }
    // A pile card first: in the same frame a hand card may be played after the draw.
    // Where the player draws from the others' hands (Old Maid) the picked pile is the seat whose
    // hand card was picked: the play names it, and no pile is drawn from.
    const int32_t pickedSeat = glu::pickedPile;
    const bool fromHands = gameentry::running().drawsFromHands();
    // Schwimmen's exchange is chosen as a pair before anything moves.
    if (swapchoice::click(app, glu::pickedObject, glu::pickedPile, glu::pickedSlot)) {
        glu::pickedPile = 0;
        glu::pickedSlot = 0;
        return;
    }
    if (glu::pickedPile != 0 && turnState == 1 && !fromHands) {
        movesink::submitMove(kMoveDraw, glu::pickedPile, glu::pickedSlot);
        glu::pickedPile = 0;
        glu::pickedSlot = 0;
    }
    chipseam::clickStack();
    if (glu::pickedObject == 0 || turnState != 1) return;
    if (!cg.multiSelect) {
        if (app.isDialog(catalog::di_buttonpanel)) app.hideDialog(catalog::di_buttonpanel);
        // Only a play the controller takes holds the table until its card lands: a hand card
        // clicked where no card is played (at the draw) leaves the player free to click on.
        const bool playTaken = cg.gs.bl.mayPlayCard != 0;
        movesink::submitMove(kMovePlay, fromHands ? pickedSeat : glu::pickedPile, glu::pickedObject);
        if (playTaken) turnState = 2;
    } else {
        toggleSelection(app, glu::pickedObject);
    }
}

// The stake of Blackjack and "17 und 4": the four bet buttons step it, the game keeps it within
// its limits, and the continue button names it.
void stakeButton(TOZKFramework& app, int32_t which) {
    static constexpr int32_t kSmall[4] = {1, -1, 5, -5};
    static constexpr int32_t kLarge[4] = {2, -2, 20, -20};
    const int32_t step = cg.gs.blackjack.seventeenAndFour ? kSmall[which - 1] : kLarge[which - 1];
    action(decisionfacts::kBlackjackSetStake, fact(decisionfacts::kBlackjackStake) + step);
    const int32_t stake = fact(decisionfacts::kBlackjackStake);
    if (int32_t go = barButton(1, 1))
        app.setCaption(tablepanels::di_ingamedialog, go,
                       "!" + app.getFragment("f_dialog_bet") + pokerchips::moneyText(stake, false) +
                           app.getFragment("f_dialog_setzen"),
                       0);
    action(decisionfacts::kBetPanelLayout, 1);
}

// Poker's raise: the outer buttons step by two big blinds up to the table's limit, the inner ones
// by half a big blind; never below the smallest raise nor above what the seat can still pay.
void raiseButton(TOZKFramework& app, int32_t which) {
    const int32_t bigBlind = fact(decisionfacts::kPokerBigBlind);
    int32_t raise = fact(decisionfacts::kPokerRaise);
    switch (which) {
        case 1:
            raise += bigBlind / 2;
            break;
        case 2:
            raise -= bigBlind / 2;
            break;
        case 3:
            raise = std::min(raise + 2 * bigBlind, fact(decisionfacts::kPokerMaxRaise));
            break;
        default:
            raise = std::min(raise - 2 * bigBlind, fact(decisionfacts::kPokerMaxRaise));
            break;
    }
    raise = std::max(raise, fact(decisionfacts::kPokerMinRaise));
    const int32_t seat = cg.gs.akspieler;
    raise = std::min(raise, fact(decisionfacts::kPokerSeatMoney, seat) - fact(decisionfacts::kPokerToCall));
    action(decisionfacts::kPokerSetRaise, raise);
    if (int32_t button = barButton(4, 3)) {
        const gameentry::Roles& game = gameentry::running();
        app.setCaption(tablepanels::di_ingamedialog, button,
                       "!" + game.decisionText(decisionfacts::kPokerBetActionText, 0) + " " +
                           pokerchips::moneyText(raise, false),
                       0);
    }
    action(decisionfacts::kBetPanelLayout, 2);
}

}  // namespace

void tableClick(TOZKFramework& app) {
    if (!app.keyboardMode) clickTable(app);
}

void tablePanelClick(TOZKFramework& app) {
    if (app.keyboardMode) clickTable(app);
}

int32_t actionBarSlot(int32_t element) {
    return tablepanels::choiceOfElement(cg.gs.bl.choiceCount, element);
}

void actionBar(TOZKFramework& app, int32_t element) {
    const int32_t d = tablepanels::di_ingamedialog;
    int32_t bet = 0;
    for (int32_t k = 1; k <= 4; ++k)
        if (element != 0 && tablepanels::barBetButtons[k] == element) bet = k;
    const int32_t game = gameid::running();
    if (bet != 0 && game == gameid::kBlackjack) return stakeButton(app, bet);
    if (bet != 0 && game == gameid::kPoker) return raiseButton(app, bet);

    const TOZKElement* el = app.isElement(d, element) ? app.element(d, element) : nullptr;
    if (!el || (el->kind != ekButton && el->kind != ekText)) return;
    const int32_t slot = actionBarSlot(element);
    if (slot < 1 || slot > 8) {
        // A button without an answer in this decision: reading its value would take a stranger's.
        app.platformMessageBox("Error in di_dialog input: i=" + std::to_string(slot), "");
        return;
    }
    const int32_t answer = cg.gs.bl.choiceValues[slot];
    app.hideDialog(d);
    int32_t a = 0;
    if (game == gameid::kPoker) a = fact(decisionfacts::kPokerRaise);
    if (game == gameid::kSchafkopf) a = slot;
    movesink::submitMove(kMoveDecision, a, answer);
}

void lastTrickPanel() {
    const Hooks& h = hooks();
    if (h.setLastTrickVisible) h.setLastTrickVisible(!(h.lastTrickShown && h.lastTrickShown()));
}

void cornerBar(TOZKFramework& app, int32_t element) {
    switch (element) {
        case 1:
            if (gameMode == 0)
                app.requestQuit();
            else
                menuButton(app);
            break;
        case 2:
            shellseam::showInnerHelp();
            break;
        case 3:
            lastTrickPanel();
            break;
        case 4:
            if (shown(app, catalog::di_chatpanel)) {
                netseam::closeChatInput();
            } else {
                if (app.isDialog(catalog::di_chatpanel)) app.showDialog(catalog::di_chatpanel);
                netseam::openChatInput();
            }
            break;
        case 5:
            namePlatesMode = namePlatesMode == 0 ? 1 : 0;
            break;
        case 6:
            if (shown(app, catalog::di_speichern)) {
                app.closeDialog(catalog::di_speichern);
                resumeUnlessMenu(app);
            } else {
                if (gameMode == 1) cg.setGameMode(2);
                if (hooks().showSaveDialog) hooks().showSaveDialog(false);
            }
            break;
        case 7: {
            const int32_t d = Unit1::di_spielliste;
            if (shown(app, d)) {
                app.closeDialog(d);
                resumeUnlessMenu(app);
                break;
            }
            resultsheet::showScoreSheet(0, nullptr);
            if (app.isElement(d, catalog::spielliste.button))
                app.setCaption(d, catalog::spielliste.button, app.getFragment("*Zurück").substr(0, 26), 0);
            if (gameMode == 1) cg.setGameMode(2);
            if (app.isDialog(d)) app.showDialog(d);
            break;
        }
        default:
            break;
    }
}

void menuButton(TOZKFramework& app) {
    // A game waiting in its own message box lets it go first: the box is answered as its button
    // would be, and the menu opens over the game that runs on.
    if (cg.gameMessagePending && app.messageDialog != 0 && shown(app, app.messageDialog))
        app.activateElement(app.messageDialog, app.messageCentre);
    // The table stops stepping while the menu is open; a network game goes on for the others.
    if (!netseam::isNetworkGame()) cg.setGameMode(2);
    if (shown(app, catalog::di_chatpanel)) netseam::closeChatInput();
    if (cg.gs.tutorialActive && app.isDialog(catalog::di_tutorialpanel))
        app.hideDialog(catalog::di_tutorialpanel);
    if (app.isDialog(catalog::di_hauptmenue)) app.hideDialog(catalog::di_hauptmenue);
    if (hooks().mainMenuToggle) hooks().mainMenuToggle();
}

void sortPanel(int32_t dialog, int32_t element) {
    if (dialog != 0 && dialog == catalog::di_sortiermenue_romme) {
        if (element != catalog::rommeSortByRank && element != catalog::rommeSortBySuit) return;
        const bool byRank = element == catalog::rommeSortByRank;
        if (gameid::running() == gameid::kZibZib)
            zibzib::setSortByRank(byRank);
        else
            action(decisionfacts::kRommeSortByRank, byRank ? 1 : 0);
        return;
    }
    if (dialog != 0 && dialog == catalog::di_farbsortiermenue_skat) {
        // Each button sits at the place of the game type it sorts for: the suits 1..4, Null 10,
        // Grand 11.
        Arr1<int32_t, 20> sortTable = {};
        for (int32_t suit = 1; suit <= 4; ++suit) sortTable[suit] = catalog::skatSortButtons[suit];
        sortTable[10] = catalog::skatSortButtons[6];
        sortTable[11] = catalog::skatSortButtons[5];
        for (int32_t p = 1; p <= 20; ++p) {
            if (sortTable[p] == 0 || sortTable[p] != element) continue;
            TSpieler* hand = pileRecord(1);
            if (!hand) return;
            skat::rebuildHandList(1);
            skat_1::handSortForDisplay(hand->hand, p);
            skat::writeHandList(1);
            return;
        }
    }
}

}  // namespace tableclicks

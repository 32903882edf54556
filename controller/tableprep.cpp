// The table preparation every game's start calls back: the new-game reset, the new round, the
// panels and the decision bar of the running game, the restore after a load, and the decks.
#include <memory>

#include "controller/central.h"
#include "controller/gamevariant.h"
#include "controller/helptopics.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/shellseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/soundseam.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/cardpositions.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "framework/ozkframework.h"
#include "framework/ozkrecords.h"

using namespace gameid;

namespace {

// The game whose options dialog holds the seats' settings: the variant's own while it runs.
int32_t optionsGame(const TCG& c) {
    if (c.gameType == kSchnapsen && c.gs.schnapsen.variant66) return kSechsundsechzig;
    if (c.gameType == kBlackjack && c.gs.blackjack.seventeenAndFour) return kSiebzehnUndVier;
    if (c.gameType == kRomme && c.gs.romme.variantGinRummy) return kGinRummy;
    return c.gs.baseGameType;
}

// The four buttons of the 4-button set, placed for the game.
void arrangeFourButtons(int32_t game) {
    struct Layout {
        int32_t widths[4];
        int32_t xs[4];
    };
    static const Layout pokerGerman = {{80, 140, 130, 100}, {20, 110, 260, 438}};
    static const Layout pokerOther = {{80, 110, 110, 80}, {20, 110, 230, 390}};
    static const Layout schafkopf = {{105, 105, 105, 105}, {-80, 30, 140, 250}};
    static const Layout others = {{75, 75, 75, 75}, {0, 80, 160, 240}};
    const Layout& l = game == kPoker     ? (textseam::isEnglish() ? pokerOther : pokerGerman)
                      : game == kSchafkopf ? schafkopf
                                           : others;
    const std::vector<int32_t> set = tablepanels::barButtons(4);
    for (size_t k = 0; k < set.size() && k < 4; ++k) {
        if (TOZKElement* el = panelui::element(tablepanels::di_ingamedialog, set[k])) {
            el->width = l.widths[k];
            el->x = static_cast<int16_t>(l.xs[k]);
        }
    }
}

}  // namespace

// --- Table preparation --------------------------------------------------------------------------

void TCG::prepareTable(bool loadRules) {
    const int32_t game = gameType;
    shellseam::hideMenus(netseam::isNetworkGame());
    if (game == kDoppelkopf || game == kSchafkopf) soundseam::clearReactions();
    panelui::setVisible(tablepanels::di_ipanel, tablepanels::hudArrowLabel, false);
    if (loadRules) {
        const int32_t topicGame = game == kRomme && gs.romme.variantGinRummy ? kGinRummy : game;
        rulesHelpContainer.loadTopic(gameFileNames[topicGame].str() + "i");
    }
    arrangeFourButtons(game);
    refreshDecisionHelp();
    if (gs.tutorialActive) shellseam::tutorialSetupGame();
}

// --- New game -----------------------------------------------------------------------------------

void TCG::resetForNewGame() {
    // The game before is over and done: its end (open hands stood up at their bubbles, the result
    // on screen) must not shape the table laid out below for the next deal.
    gs.phase = 0;
    // Hand clicks play a card again: a game that lets them choose several (Go Fish while seat 1
    // asks) says so itself, and a match left in the middle must not pass that on.
    multiSelect = 0;

    // 1. Counters and the awaited arrival.
    gs.shuffleCounter = 0;
    gs.bl.awaitArrival = 0;

    // 2. The answer buttons enabled; the table prepared.
    for (int32_t e = tablepanels::firstAnswerElement(); e <= tablepanels::lastAnswerElement(); ++e)
        panelui::setEnabled(tablepanels::di_ingamedialog, e, true);
    prepareTable(true);

    // 3. Card scale and melds.
    gs.cardScale = envParam.cardSize == 1 ? 0.8f : 1.0f;
    // The chips of Poker, Blackjack and War grow and shrink with the cards.
    envparam::setChipScale(envParam, gs.cardScale);
    gs.meldsDirty = 0;

    // 4. The seats' memories and the decision.
    for (int32_t s = 1; s <= cg.playerCount && s <= 6; ++s) {
        gs.knownCards[s] = THand();
        gs.discardedCards[s] = THand();
        gs.drawnCards[s] = THand();
    }
    gs.bl.mayDraw = 0;
    gs.bl.pendingDecision = 0;

    // 5. The HUD: everything hidden but the dialog, its corner marker and the hit elements.
    const int32_t hud = tablepanels::di_ipanel;
    panelui::setAllVisible(hud, false);
    panelui::setDialogShown(hud, true);
    panelui::setVisible(hud, tablepanels::hudCornerMarker, true);
    ::playerCount = cg.playerCount;
    if (gameType == kPoker) {
        for (int32_t i = 1; i <= 6; ++i)
            panelui::setVisible(hud, glu::hudElement(i), true);
        for (int32_t i = 7; i <= 18; ++i)
            panelui::setVisible(hud, glu::hudElement(i), false);
    } else {
        for (int32_t i = 1; i <= 54; ++i)
            panelui::setVisible(hud, glu::hudElement(i), true);
    }
    // A marker keeps the picture its game gave it, and a hovered seat shows whatever it holds:
    // the game before must not lend its pictures (a Hearts arrow, a Schafkopf call) to this one.
    for (int32_t s = 1; s <= 6; ++s) {
        panelui::setVisible(hud, tablepanels::hudSeatIcons[s], false);
        panelui::setValue(hud, tablepanels::hudSeatIcons[s], 0);
    }
    for (int32_t s = 1; s <= cg.playerCount && s <= kPileCount; ++s) spieler[s].count = 0;

    // 6. The table anew. Flights stopped here can never land, so their queue goes with them.
    for (int32_t id = 1; id <= kPileCount; ++id) {
        spieler[id].id = id;
        spielerView[id].id = id;
    }
    glu::layoutTable(0);
    for (int32_t id = 1; id <= kPileCount; ++id) {
        for (TSpieler* p : {&spieler[id], &spielerView[id]}) {
            p->animActive = 0;
            for (TCard& card : p->k)
                card.flight.active = 0;
        }
    }
    glu::clearMoves();

    // 7. Seat 1's name from the options dialog.
    gs.seatTexts[1].name.set(shellseam::playerNameField(optionsGame(*this)));
    if (gs.seatTexts[1].value < 1 || gs.seatTexts[1].value > 6) gs.seatTexts[1].value = 4;

    // 8. The computer strengths; the local seat plays as the strongest.
    const int32_t dialogGame = optionsGame(*this);
    for (int32_t s = 0; s <= 6; ++s)
        gs.seatSettings[s][0] = shellseam::strengthChoice(dialogGame, s);
    gs.seatSettings[1][0] = 3;

    // 9. Settings, card-AI objects, the tutorial.
    shellseam::setksize();
    gs.lastSituation = 0;
    shellseam::loadenv(false, true);
    // The game's copies of the deal settings, taken only now that the options are read: a deal
    // option changed in the options dialog and left without its back button counts from this game
    // on, not one game late.
    gs.dealMode = static_cast<int16_t>(envParam.dealMode);
    gs.dealDirection = static_cast<int16_t>(envParam.dealDirection);
    createCardAIs();
    if (gs.tutorialActive) shellseam::tutorialSetupGame();
}

// --- New round ----------------------------------------------------------------------------------

void TCG::reloadTable() {
    shellseam::loadenv(false, false);
    prepareTable(true);
    glu::layoutTable(0);
    // Open hands sit where their bubbles are.
    for (int32_t s = 1; s <= cg.playerCount && s <= kPileCount; ++s) {
        if (!glu::isHandOpen(s)) continue;
        TPose pose;
        glu::openHandPose(s, pose);
        spieler[s].basePose = pose;
        spieler[s].pose = pose;
    }
    shellseam::setksize();
    central::applyVariantNames(*this);
    if (gameType == kBlackjack) {
        const int32_t dealer = gs.blackjack.dealerSeat;
        if (dealer >= 1 && dealer <= kPileCount)
            cardpositions::stackPoses(dealer, 1, spieler[dealer].count, 2,
                                      gameentry::running().isCardFaceUp(dealer, 2) ? 3 : 2);
    }
    if (gs.tutorialActive) panelui::hideDialog(tablepanels::di_ingamedialog);
    gs.bl.awaitArrival = 0;
    // The table's preparation put the answer buttons back where the bar was built (Poker's four
    // at fixed places, its raise steps left where they were): a decision on screen, as a load
    // brings it back, is laid out again before the game places its chips clear of the bar, or its
    // buttons would lie over one another and past the window's edge. A bar that is hidden
    // (another seat's turn, a result on screen) stays hidden.
    const TOZKDialog* bar = panelui::dialog(tablepanels::di_ingamedialog);
    if (bar && bar->shown) layoutLoadedBlender();
}

// --- After a load -------------------------------------------------------------------------------

void TCG::restoreTable() {
    // A trick held on the table before the load belongs to the game that was left.
    releaseTrick();
    layoutGameIcons(false);
    const int32_t game = gameType;
    if (game != kOldMaid) gameentry::of(game).restoreTable(false);
    // The score sheet rebuilds itself with the result sheet (resultseam.h).
    envParam.dealDirection = gs.dealDirection;
    if (game == kHearts) gameentry::of(game).restoreTable(true);
}

void TCG::layoutLoadedBlender() {
    auto loaded = std::make_unique<TGameState>(gs);
    layoutBlender(false, 0);
    gs = *loaded;
}

// --- Options ------------------------------------------------------------------------------------

void TCG::applyMatchLimitChoice(int32_t& roundsLimit, int32_t& pointsLimit, int32_t optionsIndex, int32_t element) {
    const bool roundsOnly = optionsIndex == kZibZib || optionsIndex == kSchwimmen || optionsIndex == kGinRummy ||
                            (optionsIndex == kRomme && gs.romme.variantGinRummy);
    if (roundsOnly) {
        if (!netseam::isNetworkGame()) pointsLimit = 0;
        return;
    }
    const int32_t ticked = shellseam::limitCheckBox(optionsIndex, element);
    if (ticked == 1) pointsLimit = 0;
    if (ticked == 0) roundsLimit = 99999;
}

// --- Decks --------------------------------------------------------------------------------------

namespace central {

void deck52(THand64& list) {
    skat_1::handClear64(list);
    const int8_t ranks[13] = {kRank2, kRank3, kRank4,     kRank5,      kRank6,     kRank7, kRank8,
                              kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce};
    for (int8_t suit = 1; suit <= 4; ++suit)
        for (int8_t rank : ranks)
            skat_1::handAddHand64(list, skat_1::makeCard(rank, suit));
}

}  // namespace central

void TCG::newDeck52() {
    TSpieler& stock = spieler[pileStock];
    // The Skat-style records first (ranks 7..Ace, twice), then the 52 faces over them.
    int32_t slot = 0;
    for (int copy = 0; copy < 2; ++copy)
        for (int8_t suit = 1; suit <= 4; ++suit)
            for (int8_t rank = kRank7; rank <= kRankAce; ++rank)
                stock.k[++slot].setCode(skat_1::makeCard(rank, suit));
    stock.count = slot;
    THand64 deck;
    central::deck52(deck);
    skat::rebuildHandList(pileStock);
    skat_1::copyHand64ToHand(deck, stock.hand);
    skat::writeHandList(pileStock);
    gtool::shufflePile(pileStock);
}

// The HUD's hit elements of the local player's hand cards and the drawing piles, which the
// keyboard navigation of the dialog framework can focus.
#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "framework/ozkframework.h"

using namespace gameid;

namespace central {

FocusRequest focusRequest;

namespace {

int32_t E(int32_t i) {
    return glu::hudElement(i);
}

int32_t heldCards(int32_t pile) {
    const int32_t n = spieler[pile].count;
    return n < 0 ? 0 : (n > kMaxCards ? kMaxCards : n);
}

bool shownAndEnabled(int32_t d, int32_t e) {
    return panelui::isVisible(d, e) && panelui::isEnabled(d, e);
}

}  // namespace

void refreshCardButtons() {
    const int32_t d = tablepanels::di_ipanel;
    const int32_t game = cg.gameType;
    const TBlender& bl = cg.gs.bl;
    const bool seat1 = cg.gs.akspieler == 1;
    TOZKFramework* app = panelui::app();
    const bool keyboard = app && app->keyboardMode;

    // 1. Poker: one element per seat still in the match.
    if (game == kPoker) {
        for (int32_t i = 1; i <= cg.playerCount; ++i)
            panelui::setVisible(d, E(i),
                                gameentry::of(game).decisionFact(decisionfacts::kPokerSeatState, i) != 7);
        return;
    }

    // 2. The piles the seat may draw from.
    for (int32_t i = 49; i <= 54; ++i)
        panelui::setVisible(d, E(i), false);
    if (seat1 && bl.mayDraw) {
        const bool stock = bl.drawPile == 11 || bl.drawPile2 == 11;
        const bool discard = bl.drawPile == 12 || bl.drawPile2 == 12;
        if (stock && heldCards(pileStock) > 0) panelui::setVisible(d, E(49), true);
        if (discard && heldCards(pileTrick) > 0)
            for (int32_t i = 51; i <= 54; ++i)
                panelui::setVisible(d, E(i), true);
    }

    // 3. The hand cards: only the playable ones, when the seat may play.
    const bool meldGame = game == kRomme || game == kCanasta;
    if (seat1 && bl.mayPlayCard && !meldGame) {
        const int32_t held = heldCards(1);
        for (int32_t i = 1; i <= 48; ++i) {
            if (i > held) {
                panelui::setVisible(d, E(i), false);
                continue;
            }
            const bool playable = glu::mayPlayCard(spieler[1].k[i].code());
            panelui::setVisible(d, E(i), playable);
            panelui::setEnabled(d, E(i), true);
            if (playable && keyboard) {
                glu::pickedObject = i;
                focusRequest.pending = true;
                focusRequest.dialog = d;
                glu::forcedPick = 0;
            }
        }
    } else {
        for (int32_t i = 1; i <= 48; ++i) {
            if (!cg.gs.tutorialActive) panelui::setVisible(d, E(i), true);
            panelui::setEnabled(d, E(i), false);
        }
    }

    // 4. The keyboard focus: the first card that may be played, else the first answer button.
    if (!focusRequest.pending || !seat1 || meldGame || !app) return;
    if (!(bl.mayPlayCard || bl.mayDraw)) return;
    for (int32_t i = 1; i <= 24; ++i)
        if (shownAndEnabled(d, E(i))) {
            app->moveFocus(d, E(i));
            return;
        }
    if (!bl.choicesShown) return;
    const int32_t bar = tablepanels::di_ingamedialog;
    for (int32_t e = tablepanels::firstAnswerElement(); e <= tablepanels::lastAnswerElement(); ++e)
        if (shownAndEnabled(bar, e)) {
            app->moveFocus(bar, e);
            return;
        }
}

}  // namespace central

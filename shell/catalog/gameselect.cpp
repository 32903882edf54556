// Game selection and the restored game names.
#include "shell/catalog/gameselect.h"

#include <string>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "framework/ozkapp.h"
#include "framework/ozkframework.h"
#include "games/tricks/schnapsenki.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/gamepictures.h"
#include "shell/catalog/screens.h"
#include "shell/rulesdialogs.h"

namespace Unit1 {

namespace {

void setShown(TOZKFramework& app, int32_t d, int32_t first, int32_t last, uint8_t v) {
    for (int32_t e = first; e <= last; ++e)
        if (app.isElement(d, e)) app.setElementVisible(d, e, v);
}

void setNames(int32_t t, const std::string& name, const std::string& file, const std::string& code) {
    gameNames[t].set(name.substr(0, 50));
    gameFileNames[t].set(file);
    gameCodes[t].set(code);
}

// A match-length list is offered only while its check box is checked.
void followCheckBox(TOZKFramework& app, int32_t d, int32_t list, int32_t box) {
    if (list == 0 || !app.isElement(d, list) || !app.isElement(d, box)) return;
    const uint8_t on = app.isChecked(d, box) ? 1 : 0;
    app.setElementEnabled(d, list, on);
    app.setChildrenEnabled(d, list, on);
}

}  // namespace

void showDeckRowFor(TOZKFramework& app, uint8_t t) {
    const int32_t d = catalog::di_anzeige;
    const catalog::DisplayElements& a = catalog::anzeige;
    if (!app.isDialog(d) || a.cardFacesDoko == 0) return;
    const uint8_t schafkopf = t == gameid::kSchafkopf ? 1 : 0;
    // The list, its three children and its label after them.
    setShown(app, d, a.cardFacesDoko, a.cardFacesDoko + 4, schafkopf);
    if (a.dealing > 1) setShown(app, d, a.dealing - 1, a.dealing + 3, schafkopf ? 0 : 1);
}

void selectGame(TOZKFramework& app, uint8_t t, int32_t element) {
    cg.gs.baseGameType = t;
    cg.gameType = t;
    // The chosen game's own pictures now, not on its first table frame.
    if (auto* window = dynamic_cast<TOZKApplication*>(&app)) catalog::loadGamePictures(*window, t);
    // Schnapsen's search tree is the program's largest block: only a Schnapsen match keeps it.
    if (t != gameid::kSchnapsen && t != gameid::kSechsundsechzig) schnapsenki::releaseOwnBuilder();

    // The display options: Schafkopf's own deck list (French or German cards) stands in its
    // options only, and the card faces are chosen only in Poker.
    const int32_t anzeige = catalog::di_anzeige;
    showDeckRowFor(app, t);
    if (app.isDialog(anzeige)) {
        const int32_t faces = catalog::anzeige.cardFaces;
        if (t != gameid::kPoker && faces != 0)
            for (int32_t e = faces - 1; e <= faces + 3; ++e)
                if (app.isElement(anzeige, e)) {
                    app.setElementEnabled(anzeige, e, 0);
                    app.setElementVisible(anzeige, e, 0);
                }
    }

    if (t == gameid::kPoker) {
        cg.gs.poker.potLimit = 0;
        cg.gs.poker.splitLimit = 0;
        const int32_t button = catalog::startGameButtons[gameid::kPoker];
        if (button != 0 && element == button + 2) {
            setNames(gameid::kPoker, "Split Limit Poker", "slpoker", "slp");
            cg.gs.poker.splitLimit = 1;
        } else if (button != 0 && element == button + 1) {
            setNames(gameid::kPoker, "Pot Limit Poker", "plpoker", "plp");
            cg.gs.poker.potLimit = 1;
        } else {
            setNames(gameid::kPoker, "No Limit Poker", "nlpoker", "nlp");
        }
        const int32_t rules = catalog::dia_regeln[gameid::kPoker];
        if (app.isElement(rules, 1)) app.setCaption(rules, 1, gameNames[gameid::kPoker].str(), 0);
    }

    const int32_t menu = catalog::di_gamemenu;
    if (app.isElement(menu, 8)) {
        app.setCaption(menu, 7, "", 0);
        app.setCaption(menu, 8, "", 0);
        app.setCaption(menu, 1, gameNames[t].str(), 0);
        TOZKElement* title = app.element(menu, 1);
        if (t == gameid::kRomme || t == gameid::kGinRummy) {
            title->scale = 2.1f;
            title->y = 22;
        } else if (t == gameid::kDoppelkopf || t == gameid::kSchafkopf) {
            title->scale = 2.0f;
        } else {
            title->scale = 2.2f;
            title->y = 12;
        }
        if (t == gameid::kPoker) app.setCaption(menu, 8, "Texas Hold`em Poker", 0);
    }

    if (catalog::productGame == 18) {
        if (t != gameid::kSkat && t != gameid::kBlackjack && t <= gameid::kOldMaid) {
            const int32_t d = catalog::dia_regeln[t];
            const rulesdialogs::TabElements& tab = rulesdialogs::tabs[t];
            followCheckBox(app, d, tab.roundsList, tab.roundsLabel);
            followCheckBox(app, d, tab.pointsList, tab.pointsLabel);
        }
        const int32_t bar = tablepanels::di_ingamedialog;
        for (int32_t e = 1; e <= 29; ++e)
            if (app.isElement(bar, e)) app.setElementEnabled(bar, e, 1);
    }

    // During the start-up build the menu is not made yet.
    if (app.isDialog(catalog::di_hauptmenue)) app.showDialog(catalog::di_hauptmenue);
}

void resetGameNames(TOZKFramework& app) {
    setNames(gameid::kSchnapsen, "Schnapsen", "schnapsen", "snp");
    setNames(gameid::kBlackjack, app.getFragment("f_blackjack_name"), "blackjack", "bjk");
    setNames(gameid::kRomme, app.getFragment("f_romme_name"), "rummy", "rum");
    uint8_t variant = cg.gameType;
    if (cg.gameType == gameid::kRomme && cg.gs.romme.variantGinRummy)
        variant = gameid::kGinRummy;
    else if (cg.gameType == gameid::kBlackjack && cg.gs.blackjack.seventeenAndFour)
        variant = gameid::kSiebzehnUndVier;
    else if (cg.gameType == gameid::kSchnapsen && cg.gs.schnapsen.variant66)
        variant = gameid::kSechsundsechzig;
    if (variant != cg.gameType) {
        cg.gameType = variant;
        cg.gs.baseGameType = variant;
    }
}

}  // namespace Unit1

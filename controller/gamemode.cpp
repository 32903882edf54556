// The game mode byte with the corner button's label, and the highscore place texts.
#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/table/gameentry.h"
#include "framework/ozkframework.h"

void TCG::setGameMode(int32_t mode) {
    gameMode = static_cast<uint8_t>(mode);
    // The last trick stays readable while its panel fades out: the menu would cover it.
    const int32_t game = gameid::running();
    if (mode == 2 && (game == gameid::kDoppelkopf || game == gameid::kSchafkopf) &&
        gameentry::running().lastTrickPanelFade() > 0.0f)
        shellseam::setIngameMenuVisible(false);
    TOZKFramework* app = panelui::app();
    if (!app) return;
    // The first button of the corner bar ends the program between games and opens the menu over
    // a game: its picture and its hint say which.
    if (TOZKElement* corner = panelui::element(app->firstPanel, 1)) {
        corner->secondText.set(textseam::getFragment(mode == 0 ? "f_label_exitbtn" : "f_label_menubtn"));
        corner->value = mode == 0 ? acClose : acMenu;
    }
}

std::string TCG::placeText(int32_t place) const {
    switch (place) {
        case 1:
            return textseam::getFragment("f_1st");
        case 2:
            return textseam::getFragment("f_2nd");
        case 3:
            return textseam::getFragment("f_3rd");
        default:
            return std::to_string(place) + textseam::getFragment("f_xth");
    }
}

#include "controller/shellseam.h"

#include "framework/ozkframework.h"

#include "core/base/gameid.h"
#include "core/table/envparam.h"

namespace shellseam {

namespace {

Services given;

// A display setting outside 1..6 (not set yet) counts as the middle one.
int32_t setting(int32_t v) {
    return v >= 1 && v <= 6 ? v : 3;
}

}  // namespace

void setServices(const Services& services) {
    given = services;
}

const Services& services() {
    return given;
}

void hideMainMenu() {
    if (given.hideMainMenu) given.hideMainMenu();
}

void hideMenus(bool networkGame) {
    if (given.hideMenus) given.hideMenus(networkGame);
}

void selectFirstTableElement() {
    if (given.selectFirstTableElement) given.selectFirstTableElement();
}

void placeStatusIcons() {
    if (given.placeStatusIcons) given.placeStatusIcons();
}

int32_t iconPicture(int32_t i) {
    return given.iconPicture ? given.iconPicture(i) : 0;
}

int32_t markPicture(int32_t mark) {
    return given.markPicture ? given.markPicture(mark) : 0;
}

void resetMatchStatistics() {
    if (given.resetMatchStatistics) given.resetMatchStatistics();
}

void noteRulesChoice(int32_t game) {
    if (given.noteRulesChoice) given.noteRulesChoice(game);
}

void setIngameMenuVisible(bool visible) {
    if (given.setIngameMenuVisible) given.setIngameMenuVisible(visible);
}

void layoutActionPanel() {
    if (given.layoutActionPanel) given.layoutActionPanel();
}

std::string playerNameField(int32_t game) {
    return given.playerNameField ? given.playerNameField(game) : std::string();
}

int32_t ownPicture() {
    return given.ownPicture ? given.ownPicture() : 0;
}

int32_t strengthChoice(int32_t game, int32_t seat) {
    return given.strengthChoice ? given.strengthChoice(game, seat) : 2;
}

int32_t limitCheckBox(int32_t game, int32_t element) {
    return given.limitCheckBox ? given.limitCheckBox(game, element) : -1;
}

void loadenv(bool reloadTextures, bool skipBackground) {
    if (given.loadenv) {
        given.loadenv(reloadTextures, skipBackground);
        return;
    }
    envparam::applyTiming(envParam, setting(envParam.speed), setting(envParam.displayTime), gameid::running(),
                          false, 0);
}

void setksize() {
    if (given.setksize) given.setksize();
}

bool tutorialCheckStep() {
    return !given.tutorialCheckStep || given.tutorialCheckStep();
}

int32_t tutorialStateCode() {
    return given.tutorialStateCode ? given.tutorialStateCode() : -1;
}

void tutorialSetupGame() {
    if (given.tutorialSetupGame) given.tutorialSetupGame();
}

void showInnerHelp() {
    if (given.showInnerHelp) given.showInnerHelp();
}

void setHelpButton(bool shown) {
    if (given.setHelpButton) given.setHelpButton(shown);
}

std::string filterText(const std::string& text) {
    return given.filterText ? given.filterText(text) : text;
}

void writeHelpText(int32_t textElement, const std::string& heading, const std::string& title,
                   const std::string& text, const std::string& term) {
    if (given.writeHelpText) given.writeHelpText(textElement, heading, title, text, term);
}

int32_t helpDialog() {
    return given.helpDialog ? given.helpDialog() : 0;
}

int32_t helpChapterList() {
    return given.helpChapterList ? given.helpChapterList() : 0;
}

int32_t helpHitList() {
    return given.helpHitList ? given.helpHitList() : 0;
}

int32_t helpTextElement() {
    return given.helpTextElement ? given.helpTextElement() : 0;
}

bool frameworkBusy() {
    return given.frameworkBusy && given.frameworkBusy();
}

void refreshHighscoreView() {
    if (given.refreshHighscoreView) given.refreshHighscoreView();
}

bool devAutoPlay() {
    const TOZKFramework* app = ozk::instance();
    return app && app->appopt.keepRunningInactive;
}

bool devSkipBubbles() {
    return given.devSkipBubbles && given.devSkipBubbles();
}

bool devMode() {
    const TOZKFramework* app = ozk::instance();
    return app && app->betaMode;
}

void restartTiming() {
    if (given.restartTiming) given.restartTiming();
}

}  // namespace shellseam

#include "shell/display.h"

#include <algorithm>
#include <string>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/panels/tablepanels.h"
#include "controller/shellseam.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/draw/glu_cardtextures.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "framework/ozkapp.h"
#include "games/casino/pokerchips.h"
#include "games/casino/pokerchips_draw.h"
#include "net/netrelay.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "shell/Unit1.h"
#include "shell/cardtextures.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/dialoghelpers.h"
#include "shell/catalog/network.h"
#include "shell/catalog/screens.h"
#include "shell/helpviews.h"
#include "shell/menus.h"
#include "shell/ownplayer.h"
#include "shell/rulesdialogs.h"
#include "shell/tutorial.h"

namespace display {

namespace {

TOZKApplication* host = nullptr;

bool isOneOf(int32_t g, std::initializer_list<int32_t> games) {
    return std::find(games.begin(), games.end(), g) != games.end();
}

// The fading the games with their own card marks always use; the others keep the option.
int32_t fadingFor(int32_t game, int32_t chosen) {
    if (isOneOf(game, {gameid::kZibZib, gameid::kSkat, gameid::kDoppelkopf, gameid::kSchafkopf})) return 4;
    return chosen;
}

// The table is always seen from above: a view option that says otherwise is overruled and the
// table laid out again for it.
void syncViewOption(TOZKApplication& app) {
    chosenEntry(app, catalog::di_anzeige, catalog::anzeige.view);
    const bool wasTop = envParam.view == 1;
    envParam.view = 1;
    if (!wasTop && gameMode != 0) glu::layoutTable(0);
}

// The current card back among the loaded back textures.
void chooseCardBack() {
    const int32_t back = envParam.cardBack;
    glu::cardBackTexture = back >= 1 && back <= 9 ? cardtextures::cardBacks[back] : 0;
}

// The texture detail of the environment folders: the graphics list's position counted from 0,
// with the lowest detail sharing the standard pictures.
int32_t environmentDetail(const TOZKApplication& app) {
    return std::max(app.appopt.textureDetail - 1, 1);
}

void refillRankLists(TOZKApplication& app) {
    rulesdialogs::fillRankChoiceLists(app);
    // The network copy shares the element numbers of the product game's dialog.
    const int32_t net = catalog::di_zzRegeln;
    if (!app.isDialog(net)) return;
    app.setCurrentDialog(net);
    for (int32_t f = 1; f <= 5; ++f) {
        const int32_t e = rulesdialogs::zz.functionLists[f];
        if (!app.isElement(net, e)) continue;
        const int32_t top = app.element(net, e)->TopIndex;
        app.resetList(net, e, 0);
        rulesdialogs::fillRankChoiceList(app, e);
        app.setTopIndex(net, e, top);
    }
}

void takePlayerName(TOZKApplication& app) {
    const Unit1::TFormRoles& roles = Unit1::formRoles();
    if (roles.isNetworkGame && roles.isNetworkGame()) {
        setPlayerName(app, catalog::di_netzwerkspiel, catalog::netzwerkspiel.nameEdit);
    } else if (cg.quickStart) {
        setPlayerName(app, catalog::di_neuesspiel2, menus::quickStartElements(app).nameEdit);
    } else {
        const int32_t base = cg.gs.baseGameType <= 17 ? cg.gs.baseGameType : 0;
        setPlayerName(app, catalog::dia_regeln[base], rulesdialogs::tabs[base].nameEdit);
    }
}

}  // namespace

int32_t chosenEntry(TOZKApplication& app, int32_t d, int32_t e) {
    if (!app.isElement(d, e)) return 0;
    TOZKElement* el = app.element(d, e);
    if (el->TopIndex < 1 || el->TopIndex > el->Stringscount) el->TopIndex = 1;
    return el->TopIndex;
}

namespace {

// The lowest speed the room of a relayed game allows (0: none), while such a game is on.
int32_t relayedRoomMinimum() {
    const TNetz* s = netz::session();
    if (!s || !s->isNetworkGame() || !netgame::isRelayedSession()) return 0;
    return netgame::roomFlagS();
}

float cardScaleOf(int32_t game, int32_t cardSize, bool ginRummy, float* chipScale) {
    // Each game's own factors, multiplied one after the other in single precision.
    struct Factors {
        int32_t game;
        float first, second;
    };
    static const Factors kFactors[] = {
        {gameid::kPoker, 0.95f, 1.0f},       {gameid::kCanasta, 0.7f, 1.0f},
        {gameid::kDoppelkopf, 0.92f, 0.95f}, {gameid::kSchafkopf, 0.92f, 0.95f},
        {gameid::kJass, 0.92f, 0.95f},       {gameid::kZibZib, 0.98f, 0.9f},
        {gameid::kSkat, 0.96f, 1.0f},        {gameid::kSchwimmen, 0.99f, 1.0f},
        {gameid::kGoFish, 0.92f, 1.0f},      {gameid::kOldMaid, 0.9f, 1.0f},
        {gameid::kWar, 1.06f, 1.0f},         {gameid::kHearts, 0.95f, 1.0f},
        {gameid::kBlackjack, 0.93f, 1.0f},
    };
    float scale = envparam::cardScaleFor(cardSize);
    if (game == gameid::kRomme) scale *= ginRummy ? 0.86f : 0.77f;
    for (const Factors& f : kFactors) {
        if (f.game != game) continue;
        scale *= f.first;
        if (f.second != 1.0f) scale *= f.second;
    }
    if (chipScale) *chipScale = scale * 0.46f + 0.46f;
    // The table is always laid out shifted, which asks for larger cards.
    scale *= 1.18f;
    if (isOneOf(game, {gameid::kSkat, gameid::kDoppelkopf, gameid::kSchafkopf})) scale *= 1.08f;
    if (game == gameid::kSchwimmen) scale *= 0.96f;
    return scale;
}

}  // namespace

float tableCardScale(int32_t game, int32_t cardSize, bool ginRummy) {
    return cardScaleOf(game, cardSize, ginRummy, nullptr);
}

void setksize(TOZKApplication& app) {
    const int32_t before = envParam.cardSize;
    const int32_t chosen = chosenEntry(app, catalog::di_anzeige, catalog::anzeige.cardSize);
    if (chosen != 0) envParam.cardSize = chosen;
    const int32_t game = cg.gameType;

    // A crowded meld table gets smaller cards; the option keeps its position.
    if ((k12.ownRowCount >= 10 || k12.otherRowCount >= 28) &&
        isOneOf(game, {gameid::kRomme, gameid::kCanasta})) {
        const int32_t onPile = spieler[12].count;
        if (onPile > 135 && envParam.cardSize > 1)
            envParam.cardSize = 1;
        else if (onPile > 100 && envParam.cardSize == 3)
            envParam.cardSize = 2;
    }

    float chip = 0;
    cg.gs.cardScale = cardScaleOf(game, envParam.cardSize, cg.gs.romme.variantGinRummy, &chip);
    envParam.chipScale = chip;
    // These games lay their piles out by the size of their cards (War's table plan by the scale just
    // set), so a new size lays the table out again.
    if (envParam.cardSize != before && gameMode != 0 &&
        isOneOf(game, {gameid::kZibZib, gameid::kDoppelkopf, gameid::kSchafkopf, gameid::kWar}))
        glu::layoutTable(0);
}

void loadenv(TOZKApplication& app, bool reloadTextures, bool skipBackground) {
    // 1. What decides below whether textures must be loaded again.
    const int32_t tableBefore = envParam.tableEnv, backgroundBefore = envParam.backgroundEnv;
    const int32_t deckBefore = envParam.deck;
    envParam.reactionMode = 3;
    setksize(app);

    // 2. The options of di_anzeige, each kept as it was when the dialog lacks it.
    const int32_t d = catalog::di_anzeige;
    const catalog::DisplayElements& a = catalog::anzeige;
    const int32_t game = cg.gameType;
    auto read = [&](int32_t e, int32_t& field) {
        if (const int32_t chosen = chosenEntry(app, d, e)) field = chosen;
    };
    read(a.table, envParam.tableEnv);
    read(a.background, envParam.backgroundEnv);
    read(a.cardBack, envParam.cardBack);
    read(game == gameid::kSchafkopf && a.cardFacesDoko != 0 ? a.cardFacesDoko : a.cardFaces, envParam.deck);
    if (envParam.deck == 0) envParam.deck = 1;
    // The rule texts and the table's card words follow the card design.
    helpviews::bildrebuild(app);
    // The fading list's position is applied only while the dialog is open (anzactualize).
    chosenEntry(app, d, a.fading);
    envParam.fadeMode = fadingFor(game, 1);
    int32_t speed = envParam.speed, shown = 7 - envParam.displayTime,
            dealing = envParam.dealMode == 2 ? 1 : 2;
    read(a.cardSpeed, speed);
    read(a.bubbleTime, shown);
    read(a.dealing, dealing);
    envParam.dealMode = dealing == 1 ? 2 : 1;
    read(a.speech, envParam.speechDetail);
    if (app.isElement(d, a.helpHints)) app.getCheckedTo(d, a.helpHints, envParam.autoHints);

    // 3. The view.
    syncViewOption(app);

    // 4-8. Flights and delays; a relay server's room may ask for a quicker game than chosen.
    envparam::applyTiming(envParam, speed, 7 - shown, game, app.betaMode != 0, relayedRoomMinimum());
    // A lesson plays at the speeds it was written for.
    tutorial::applySpeeds();

    // 9. The environments and the card back.
    if (envParam.tableEnv == 0) envParam.tableEnv = 1;
    if (envParam.backgroundEnv == 0) envParam.backgroundEnv = 1;
    chooseCardBack();

    // 10. The card design; a game whose words name other colours than the loaded cards show, or
    // that deals cards the last load did not cut, gets its own.
    if (envParam.deck != deckBefore || reloadTextures || !cardtextures::cardsFitRunningGame()) {
        app.logTrace("kbladen..");
        cardtextures::kbladen(app);
        app.logTrace("lkb..");
        cardtextures::lkb(app);
        app.logTrace("OK");
    }
    // The chip pictures a chip game has loaded come back into a new context with the cards.
    if (reloadTextures && (cardtextures::chipsLoaded != 0 || cardtextures::centsChipsLoaded != 0))
        cardtextures::pk_loadchips(app);

    // 11. The table's parameters and the backdrop picture.
    if (envParam.tableEnv != tableBefore || envParam.backgroundEnv != backgroundBefore || reloadTextures) {
        app.logTrace("loadenvparam..");
        app.drawLoadingScreen(70, 1);
        const int32_t detail = environmentDetail(app);
        envParam.tableFolder = envparam::environmentFolder(detail, std::max(envParam.tableEnv, 1));
        envParam.backgroundFolder = envparam::environmentFolder(detail, std::max(envParam.backgroundEnv, 1));
        // A broken or missing "param.txt" keeps the values the table has (the reader says why).
        envparam::loadParamFile(envParam);
        app.drawLoadingScreen(75, 1);
        app.drawLoadingScreen(80, 1);
        if (!skipBackground) {
            if (app.texEnvironment != 0) app.deleteTexture(app.texEnvironment);
            app.texEnvironment = 0;
            app.loadTexture(app.texEnvironment, "\\data\\bilder" + envParam.backgroundFolder + "\\out.jpg",
                            false, "", false, false);
        }
        for (int32_t progress : {85, 90, 95, 100})
            app.drawLoadingScreen(progress, 1);
    }

    // 12. The rank words of the card design in the product game's rules.
    refillRankLists(app);

    // 13. The player's name from the dialog the game is started from.
    takePlayerName(app);
}

void anzactualize(TOZKApplication& app, int32_t element) {
    const int32_t d = catalog::di_anzeige;
    const catalog::DisplayElements& a = catalog::anzeige;
    // The size list and the arrows and text made right after it.
    if (a.cardSize != 0 && element >= a.cardSize && element <= a.cardSize + 3) setksize(app);
    if (const int32_t back = chosenEntry(app, d, a.cardBack)) envParam.cardBack = back;
    chooseCardBack();
    if (const int32_t fading = chosenEntry(app, d, a.fading))
        envParam.fadeMode = fadingFor(cg.gameType, fading);
    syncViewOption(app);
}

bool kartende() {
    return envParam.deck == 2 && cg.gameType != gameid::kCanasta;
}

void setPlayerName(TOZKApplication& app, int32_t d, int32_t e) {
    if (!app.isElement(d, e)) return;
    std::string name = app.getCaptionText(d, e).substr(0, 100);
    // A field without a name of the player's (nothing, blanks, or its caption as built) plays
    // under his account's name, else under the numbered default; never under the word "Name".
    if (!ownplayer::isTypedName(name)) {
        name = ownplayer::accountName();
        if (name.empty()) name = (app.getFragment("f_spieler") + " 1").substr(0, 100);
        app.setCaption(d, e, name, 0);
    } else if (name[0] == ' ') {
        name.erase(0, 1);
        app.setCaption(d, e, name, 0);
    }
    cg.typedName.set(name);
    // The local seat plays under the name of the dialog the game was started from.
    cg.playerNames[1].set(name);
    TOZKElement* el = app.element(d, e);
    el->TopIndex = 0;
    el->visibleChars = static_cast<int16_t>(name.size() + 1);
    // The other dialogs that ask for his name show it too.
    ownplayer::followChange(app, d, e);
}

namespace {

TOZKApplication* target() {
    return host ? host : Unit1::glapp;
}

void seamLoadenv(bool reloadTextures, bool skipBackground) {
    if (TOZKApplication* app = target()) loadenv(*app, reloadTextures, skipBackground);
}

void seamSetksize() {
    if (TOZKApplication* app = target()) setksize(*app);
}

// What the chip table's drawing asks of the window: the chip pictures, the pointer, the dialogs
// over the table and the tutorial's marked seats.
void chipTextures(int32_t& faces, int32_t& markers, int32_t& rims) {
    // A chip game can begin, or come back from a saved game, without its rules dialog ever
    // choosing the pictures (a first start keeps the standard money display): they are chosen when
    // the table first asks for them, else the chips are drawn as blank discs.
    if (TOZKApplication* app = target(); app && !cardtextures::chipPicturesChosen(*app))
        cardtextures::pk_loadchips(*app);
    faces = cardtextures::currentChipTextures[1];
    markers = cardtextures::currentChipTextures[2];
    rims = cardtextures::currentChipTextures[3];
}

bool chipPointer(int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
    const TOZKApplication* app = target();
    if (!app) return false;
    x = app->mouseX, y = app->mouseY;
    width = app->clientWidth, height = app->clientHeight;
    return true;
}

bool dialogOverTable() {
    TOZKApplication* app = target();
    if (!app || app->currentDialog == 0 || !app->isDialog(app->currentDialog)) return false;
    const TOZKDialog* d = app->dialog(app->currentDialog);
    return d->shown && d->window;
}

// The framework's developer view cycles through four modes; its mode 2 is the reduced view, in
// which the table shows only what is nearly solid and lifts no hovered cards.
bool reducedTableView() {
    const TOZKApplication* app = target();
    return app && app->appopt.devViewMode == 2;
}

bool decisionBarShown() {
    TOZKApplication* app = target();
    const int32_t d = tablepanels::di_ingamedialog;
    return app && d != 0 && app->isDialog(d) && app->dialog(d)->shown;
}

}  // namespace

void install(TOZKApplication& app) {
    install();
    host = &app;
}

void install() {
    host = nullptr;
    shellseam::Services s = shellseam::services();
    s.loadenv = seamLoadenv;
    s.setksize = seamSetksize;
    // The status icons of the table HUD are laid out by the table view's own layout.
    s.placeStatusIcons = Unit1::zzswIconPos;
    shellseam::setServices(s);
    pokerchips::DrawHost chips;
    chips.textures = chipTextures;
    chips.pointer = chipPointer;
    chips.dialogCoversTable = dialogOverTable;
    chips.decisionShown = decisionBarShown;
    chips.reducedView = reducedTableView;
    chips.tutorialHighlights = tutorial::isHighlightedSeat;
    pokerchips::setDrawHost(chips);
    // Coins stand for cents: the pictures follow the money display the chip table counts in.
    cardtextures::centsMode = pokerchips::isCentsMode;
    // The seat markers of every card game follow the seat under the pointer on the table's grid.
    speech::Host markers = speech::currentHost();
    markers.seatUnderMouse = [] { return pokerchips::seatUnderMouse(false); };
    speech::setHost(markers);
}

void uninstall() {
    shellseam::Services s = shellseam::services();
    s.loadenv = nullptr;
    s.setksize = nullptr;
    s.placeStatusIcons = nullptr;
    shellseam::setServices(s);
    pokerchips::setDrawHost(pokerchips::DrawHost());
    cardtextures::centsMode = nullptr;
    speech::Host markers = speech::currentHost();
    markers.seatUnderMouse = nullptr;
    speech::setHost(markers);
    host = nullptr;
}

}  // namespace display

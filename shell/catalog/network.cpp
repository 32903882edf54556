#include "shell/catalog/network.h"

#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/table/tableview_portraits.h"
#include "framework/ozkapp.h"
#include "shell/Unit1.h"
#include "shell/catalog/elementkit.h"

namespace catalog {

int32_t di_netzwerkspiel = 0, di_teilnehmen = 0, di_chatpanel = 0, di_meldung = 0, di_netzspiele = 0,
        di_internetinfo = 0, di_einleiten = 0;
Arr1<int32_t, 6> netRuleLabels = {};
Arr1<int32_t, 6> netRuleLists = {};
Arr1<int32_t, 8> netSeatTypeLists = {}, netSeatLevelLists = {}, netSeatNameLabels = {},
                 netSeatRemoveButtons = {};
Arr1<int32_t, 3> netRommeRuleBoxes = {};
NetGameElements netzwerkspiel;
int32_t netOwnPictureList = 0;
JoinElements teilnehmen;
ChatPanelElements chatpanel;
MessageElements meldung;
FoundGamesElements netzspiele;
int32_t internetInfoText = 0;
LobbyElements internetspiel;
HostElements einleiten;

namespace {

// The "Name:" label: marked for translation in every language but German.
std::string nameCaption() {
    return textseam::isEnglish() ? "*Name:" : "Name:";
}

// An edit field: input mode 0 takes any character, 3 only those of file names.
int32_t edit(TOZKFramework& app, int32_t x, int32_t y, int32_t width, int32_t mode, int32_t maxLength,
             const std::string& caption) {
    return app.createElement(ekEdit, x, y, caption, width, mode, static_cast<float>(maxLength), 1);
}

// The colour choice of a player's name: two entries drawn as symbols (characters 7 and 6).
int32_t colourList(TOZKFramework& app, int32_t x, int32_t y) {
    return kit::choiceList(app, x, y, 56, "HorList3", {std::string(1, '\x07'), std::string(1, '\x06')});
}

// A dialog placed by the builder after creation.
void place(TOZKApplication& app, int32_t d, int32_t x, int32_t top, int32_t width, int32_t height) {
    TOZKDialog& dl = app.diags.dialogs[d];
    dl.x = static_cast<int16_t>(x), dl.top = static_cast<int16_t>(top);
    dl.width = static_cast<int16_t>(width), dl.height = static_cast<int16_t>(height);
}

void hide(TOZKFramework& app, int32_t d, int32_t e) {
    app.setElementVisible(d, e, 0);
}

// Rommé's three table rules, which together make the session's option 6; only a Rommé session
// shows them.
void addRommeRuleBoxes(TOZKApplication& app) {
    const char* rules[3] = {"Um die Ecke legen", "Doppelte Farben", "Bei anderen anlegen"};
    for (int32_t i = 1; i <= 3; ++i) {
        netRommeRuleBoxes[i] = app.addLabel(ekCheckBox, 324 + 130 * (i - 1), 295, rules[i - 1]);
        app.setElementVisible(di_netzwerkspiel, netRommeRuleBoxes[i], 0);
    }
}

}  // namespace

int32_t build_di_netzwerkspiel(TOZKApplication& app) {
    const int32_t d = kit::fullDialog(app, "Netzwerkspiel");
    di_netzwerkspiel = d;
    {
        TOZKDialog& dl = app.diags.dialogs[d];
        dl.top = static_cast<int16_t>(dl.top - 30);
        dl.height = static_cast<int16_t>(dl.height + 55);
        dl.x = 22;
        dl.width = static_cast<int16_t>(dl.width + 112);
    }
    NetGameElements& n = netzwerkspiel;
    n.cancel = app.createElement(ekButton, 178, 502, "Abbruch", 129, 43, 0, 1.3f);
    n.start = app.createElement(ekButton, 36, 502, "Start", 131, 43, 0, 1.3f);
    app.createElement(ekFrame, 28, 60, "Spieler", 280, 303, 0, 1);
    app.createElement(ekFrame, 318, 60, "Regeln", 405, 275, 0, 1);
    app.createElement(ekFrame, 318, 340, "Chat", 405, 187, 0, 1);
    // The six rules: names and entries come from the network code.
    for (int32_t k = 0; k < 6; ++k) {
        netRuleLabels[k + 1] = app.addLabel(ekLabel, 324, 94 + 33 * k, "Regel" + std::to_string(k + 1));
        netRuleLists[k + 1] = kit::choiceList(app, 466, 99 + 33 * k, 205, "HorList2");
    }
    netRommeRuleBoxes = {};
    const bool rommeNow = cg.gameType == gameid::kRomme;
    if (rommeNow) addRommeRuleBoxes(app);
    // Seven seat rows: who sits there, how well a computer plays, the player's name.
    for (int32_t s = 1; s <= 7; ++s) {
        netSeatTypeLists[s] = kit::choiceList(app, 20, 65 + 32 * s, 118, "HorList3", {"Frei", "Computer"});
        netSeatLevelLists[s] =
            kit::choiceList(app, 144, 65 + 32 * s, 115, "HorList2", {"Anfänger", "Normal", "Profi"});
        netSeatNameLabels[s] = app.addLabel(ekLabel, 39, 63 + 32 * s, app.getFragment("f_leer"));
    }
    netSeatTypeLists[8] = netSeatTypeLists[7];
    netSeatLevelLists[8] = netSeatLevelLists[7];
    netSeatNameLabels[8] = netSeatNameLabels[7];
    // Remove buttons for the guests' seats. Their hints take slots of their own: slot 13 holds the
    // corner bar's help hint, which must stay.
    netSeatRemoveButtons = {};
    const std::string removeHint = app.getFragment("f_removeplayer");
    for (int32_t s = 1; s <= 6; ++s) {
        const int32_t e = app.addTextElement(ekText, 34, 71 + 32 * s, 18, 18, erKeepSize, "");
        app.setSecondTextWithSlot(d, e, removeHint, 13 + s);
        netSeatRemoveButtons[s] = e;
    }
    // The chat.
    n.chatList = app.createElement(ekList, 341, 376, "ChatLB", 348, 113, 4, 0.87f);
    app.element(d, n.chatList)->visibleRows = 5;
    n.chatEdit = edit(app, 341, 495, 250, 0, 64, "Nachricht");
    n.chatSend = app.createElement(ekButton, 597, 492, "Senden", 94, 31, 0, 1);
    // The own name, its colour, readiness and address.
    app.addLabel(ekLabel, 23, 382, nameCaption());
    n.nameEdit = edit(app, 91, 387, 152, 0, 20, "Spieler 1");
    n.colourList = colourList(app, 214, 388);
    n.ready = app.addLabel(ekCheckBox, 32, 425, "Bereit zum Start");
    n.ipButton = app.createElement(ekButton, 254, 383, "IP", 55, 30, 0, 1);
    n.info = app.addLabel(ekLabel, 24, 455, "Info");
    n.multiplayerInfo =
        app.addLabel(ekLabel, 34, 292,
                     app.getFragment("f_multiplayerinfo1") + "\r\n" + app.getFragment("f_multiplayerinfo2"));
    n.rules = app.createElement(ekButton, 339, 270, "Regeln", 132, 42, 0, 1.3f);
    n.extra = app.createElement(ekButton, 484, 225, "Extra", 132, 42, 0, 1.3f);
    // The own picture, shown as a strip above the list.
    netOwnPictureList = kit::choiceList(app, 190, 455, 90, "HorList2");
    for (int32_t avatar = 1; avatar <= 10; ++avatar) {
        std::string name;
        tableview::defaultPlayerName(avatar, 0, name);
        app._addstring(netOwnPictureList, name, 0);
    }
    app.setElementParams(d, netOwnPictureList, -kit::shellTexture(app, "\\data\\bilder\\hl_avatare.bmp"), -1,
                         -1);
    {
        TOZKElement* list = app.element(d, netOwnPictureList);
        list->thumbSize = 81;
        list->speed = 0.438596f;
        TOZKElement* text = app.element(d, kit::listText(app, d, netOwnPictureList));
        text->y = 416;
        text->height = 76;
    }
    // Built before any game, the screen still needs the boxes for a later Rommé session: after
    // every other element, so that no element's number (nor a saved state of the screen) moves.
    if (!rommeNow) addRommeRuleBoxes(app);
    return d;
}

int32_t build_di_teilnehmen(TOZKApplication& app) {
    const int32_t d = kit::fullDialog(app, "Netzwerkspiel teilnehmen");
    di_teilnehmen = d;
    place(app, d, 100, 170, 600, 280);
    JoinElements& j = teilnehmen;
    j.back = kit::textButton(app, 217, 185, 196, 45, "Zurück");
    app.addLabel(ekLabel, 35, 85, "Host/IP");
    j.hostEdit = edit(app, 130, 90, 180, 3, 28, "");
    j.connect = app.createElement(ekButton, 330, 84, "Verbinden", 130, 38, 0, 1);
    j.state = app.createElement(ekLabel, 35, 130, "", 67, 1, 0, 1);
    return d;
}

int32_t build_di_chatpanel(TOZKApplication& app) {
    const int32_t d = app.createDialog(185, 230, 440, 85, 0, "#chatpanel", 0, 10, "", 2);
    di_chatpanel = d;
    ChatPanelElements& c = chatpanel;
    app.createElement(ekLabel, 0, 8, "Chat-Nachricht:", 26, 1, 0, 1);
    c.edit = edit(app, 16, 40, 324, 0, 64, "");
    c.send = app.createElement(ekButton, 352, 38, "Senden", 79, 32, 0, 1);
    c.close = app.addTextElement(ekText, 401, -1, 0, 0, 1, "");
    return d;
}

int32_t build_di_meldung(TOZKApplication& app) {
    const int32_t d = app.createDialog(160, 420, 480, 190, 1, " ", 1, 10, "", 1.5f);
    di_meldung = d;
    app.shellDialogs.di_meldung = d;
    app.diags.dialogs[d].elements[1].x = 270;
    app.diags.dialogs[d].elements[1].y = -12;
    meldung.text = app.createElement(ekLabel, 10, 23, "Messagetext", 58, 2, 0, 1);
    meldung.next = kit::textButton(app, 260, 135, 196, 40, "Weiter");
    return d;
}

int32_t build_di_netzspiele(TOZKApplication& app) {
    const int32_t d = kit::fullDialog(app, "Spiele im Netzwerk");
    di_netzspiele = d;
    place(app, d, 120, 120, 580, 378);
    FoundGamesElements& f = netzspiele;
    f.list = app.createElement(ekList, 28, 70, "GameLB", 504, 160, 0, 1);
    app.addLabel(ekLabel, 25, 240, "Bitte Spiel wählen.");
    f.cancel = app.createElement(ekButton, 38, 285, "!Abbruch", 140, 45, 0, 1.4f);
    f.join = app.createElement(ekButton, 185, 285, "!Teilnehmen", 175, 45, 0, 1.4f);
    f.host = app.createElement(ekButton, 365, 285, "!Einleiten", 165, 45, 0, 1.4f);
    return d;
}

int32_t build_di_internetinfo(TOZKApplication& app) {
    // The title is drawn in font 0.
    const int32_t d = app.createDialog(90, 240, 620, 120, 1, std::string(1, '\x19') + "0" + "Internetspiel",
                                       1, 10, "", 1.5f);
    di_internetinfo = d;
    app.diags.dialogs[d].elements[1].scale = 1.8f;
    app.diags.dialogs[d].elements[1].y = -29;
    internetInfoText = app.addLabel(ekLabel, 60, 40, "Info");
    return d;
}

int32_t build_di_internetspiel(TOZKApplication& app) {
    const int32_t d = kit::fullDialog(app, "Internetspiel");
    Unit1::di_internetspiel = d;
    app.shellDialogs.di_internetspiel = d;
    {
        TOZKDialog& dl = app.diags.dialogs[d];
        dl.top = static_cast<int16_t>(dl.top - 20);
        dl.height = static_cast<int16_t>(dl.height + 40);
    }
    LobbyElements& l = internetspiel;
    l.back = kit::textButton(app, 230, 470, 196, 45, "Zurück");
    l.status = app.createElement(ekLabel, 30, 80, "InternetTEXT", 500, 30, 0, 1);
    l.list = app.createElement(ekList, 38, 120, "InternetLB", 544, 268, 0, 0.975f);
    // Three answer buttons the lobby captions and shows when it needs them.
    l.button1 = kit::textButton(app, 77, 400, 163, 40, "Button1");
    hide(app, d, l.button1);
    l.button2 = kit::textButton(app, 288, 400, 100, 40, "Button2");
    app.element(d, l.button2)->y = 700;
    hide(app, d, l.button2);
    l.button3 = kit::textButton(app, 436, 400, 152, 40, "Button3");
    hide(app, d, l.button3);
    return d;
}

int32_t build_di_einleiten(TOZKApplication& app) {
    const int32_t d = kit::fullDialog(app, "Netzwerkspiel einleiten");
    di_einleiten = d;
    place(app, d, 100, 140, 600, 320);
    HostElements& h = einleiten;
    app.addLabel(ekLabel, 25, 138, "Spielname:");
    app.addLabel(ekLabel, 25, 55, "Bitte gib einen Namen für das Spiel ein.");
    h.nameEdit = edit(app, 110, 143, 220, 3, 28, "Spiel");
    h.back = kit::textButton(app, 155, 235, 140, 45, "Zurück");
    h.ok = kit::textButton(app, 340, 235, 120, 40, "OK");
    h.colourList = colourList(app, 324, 140);
    h.privateBox = app.addLabel(ekCheckBox, 34, 180, "Privater Bereich");
    app.addLabel(ekLabel, 231, 176, "Passwort:");
    h.passwordEdit = edit(app, textseam::language() == "fr" ? 356 : 326, 178, 105, 3, 10, "");
    h.help = kit::textButton(app, 251, 178, 32, 32, "?");
    {
        TOZKElement* help = app.element(d, h.help);
        help->width = 25;
        help->storedWidth = 25;
        help->height = 28;
        help->scale = 1.1f;
    }
    return d;
}

void resetNetwork() {
    di_netzwerkspiel = di_teilnehmen = di_chatpanel = di_meldung = di_netzspiele = di_internetinfo =
        di_einleiten = 0;
    Unit1::di_internetspiel = 0;
    netRuleLabels = {};
    netRuleLists = {};
    netSeatTypeLists = netSeatLevelLists = netSeatNameLabels = netSeatRemoveButtons = {};
    netRommeRuleBoxes = {};
    netzwerkspiel = NetGameElements();
    netOwnPictureList = 0;
    teilnehmen = JoinElements();
    chatpanel = ChatPanelElements();
    meldung = MessageElements();
    netzspiele = FoundGamesElements();
    internetInfoText = 0;
    internetspiel = LobbyElements();
    einleiten = HostElements();
}

}  // namespace catalog

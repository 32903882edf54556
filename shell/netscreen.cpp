#include "shell/netscreen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "framework/ozkapp.h"
#include "net/netevents.h"
#include "net/nethooks.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/mainstep.h"
#include "shell/netrulesdialogs.h"

namespace netscreen {

namespace {

TOZKApplication* theApp = nullptr;
Hooks theHooks;

}  // namespace

Hooks& hooks() { return theHooks; }
void setApplication(TOZKApplication* app) { theApp = app; }
TOZKApplication* application() { return theApp ? theApp : Unit1::glapp; }

}  // namespace netscreen

namespace netgame {

namespace {

using catalog::netzwerkspiel;

// The option rows stand closer than the catalogue built them (33 apart, times 0.82): six rows,
// the rules dialog's button and its "Regeln" and "Extra" buttons all fit the rules frame.
constexpr int32_t kRowStep = 27;
// A seat's name fits this wide at the text scale of the rows (a relayed game's rows have no
// "Client: " in front and take more of the name).
constexpr double kNameScale = 11.5;
constexpr double kNameWidth = 170, kRelayedNameWidth = 185;
// A lobby chat line is cut where it passes this width, a break may fall a little further.
constexpr double kChatCut = 26.312, kChatBreak = 28.6;
// The character list's last entry picks one of the nine characters at random.
constexpr int32_t kRandomCharacter = 10;
// A computer seat's figure, and a seat's figure before its player told it.
constexpr int32_t kComputerFigure = 7;

const char kReadyMark = '\x11', kNotReadyMark = '\x12';

TOZKApplication* A() { return netscreen::application(); }
TNetz* S() { return netz::session(); }
int32_t D() { return catalog::di_netzwerkspiel; }

bool hasScreen() {
    TOZKApplication* a = A();
    return a && a->isDialog(D());
}

bool relayed() {
    TNetz* s = S();
    return s && nethooks::hooks().isRelayed && nethooks::hooks().isRelayed(*s);
}

bool actingHost() {
    TNetz* s = S();
    return s && s->isActingHost();
}

bool counting() {
    TNetz* s = S();
    return s && s->countdownRunning != 0;
}

bool isRommeWithBoxes() {
    return cg.gameType == gameid::kRomme && !cg.gs.romme.variantGinRummy;
}

bool hasRommeBoxes() {
    TOZKApplication* a = A();
    if (!a) return false;
    for (int32_t i = 1; i <= 3; ++i)
        if (!a->isElement(D(), catalog::netRommeRuleBoxes[i])) return false;
    return true;
}

void show(int32_t e, bool on) {
    if (A()->isElement(D(), e)) A()->setElementShown(D(), e, on ? 1 : 0);
}

void enable(int32_t e, bool on) {
    if (A()->isElement(D(), e)) A()->setElementEnabled(D(), e, on ? 1 : 0);
}

// A choice list shows and hides its arrows and text with it.
void showList(int32_t e, bool on) {
    if (!A()->isElement(D(), e)) return;
    show(e, on);
    A()->setChildrenVisible(D(), e, on ? 1 : 0);
}

// A greyed list shows a choice made elsewhere (the host's on a joined player's screen, the room's,
// the one the player count leaves): its text alone. A horizontal list's arrows step it even while
// it is greyed, so they show only while it takes a choice. Call it after showList.
void enableList(int32_t e, bool on) {
    if (!A()->isElement(D(), e)) return;
    enable(e, on);
    A()->setChildrenEnabled(D(), e, on ? 1 : 0);
    const TOZKElement& list = *A()->element(D(), e);
    const bool arrows = on && list.visible != 0;
    for (int32_t k = 1; k <= list.linkCount; ++k) {
        const int32_t child = list.links[k];
        if (!A()->isElement(D(), child)) continue;
        const uint8_t kind = A()->element(D(), child)->kind;
        if (kind == ekArrow || kind == ekSlider) A()->setElementVisible(D(), child, arrows ? 1 : 0);
    }
}

void setChoice(int32_t e, int32_t choice) {
    if (A()->isElement(D(), e)) A()->setTopIndex(D(), e, choice);
}

int32_t choiceOf(int32_t e) {
    return A()->isElement(D(), e) ? A()->getTopIndex(D(), e) : 0;
}

// Moves an element and everything linked to it by dy.
void moveBy(int32_t e, int32_t dy) {
    TOZKElement* el = A()->isElement(D(), e) ? A()->element(D(), e) : nullptr;
    if (!el || dy == 0) return;
    el->y = static_cast<int16_t>(el->y + dy);
    for (int32_t k = 1; k <= el->linkCount; ++k) moveBy(el->links[k], dy);
}

// The rows a rules dialog stands for on the session screen (row 5's caption stays as its button).
bool replacedByRulesDialog(int32_t row) {
    if (cg.gameType == gameid::kZibZib) return row == 6;
    if (cg.gameType == gameid::kDoppelkopf) return row == 4 || row == 6;
    return false;
}

bool rowHidden(int32_t row) {
    return optionChoiceCount(row) < 2 || roomBlocksChoice(row) || replacedByRulesDialog(row);
}

// The choice an option starts at when the screen opens.
int32_t defaultChoice(int32_t option) {
    struct Default {
        int32_t game, option, choice;
    };
    static constexpr Default kDefaults[] = {
        {gameid::kZibZib, 1, 3},     {gameid::kZibZib, 2, 3},     {gameid::kZibZib, 3, 9},
        {gameid::kZibZib, 4, 2},     {gameid::kSkat, 3, 4},       {gameid::kSchwimmen, 1, 3},
        {gameid::kSchwimmen, 2, 1},  {gameid::kSchwimmen, 3, 5},  {gameid::kSchwimmen, 4, 9},
        {gameid::kSchwimmen, 5, 2},  {gameid::kRomme, 1, 3},      {gameid::kRomme, 3, 3},
        {gameid::kRomme, 5, 2},      {gameid::kDoppelkopf, 3, 3}, {gameid::kDoppelkopf, 4, 2},
        {gameid::kDoppelkopf, 6, 5}, {gameid::kSchafkopf, 3, 3},  {gameid::kSchafkopf, 4, 3},
        {gameid::kSchafkopf, 5, 2},  {gameid::kSchafkopf, 7, 3},  {gameid::kGinRummy, 1, 1},
        {gameid::kGinRummy, 3, 5},   {gameid::kGinRummy, 5, 2},
    };
    for (const Default& d : kDefaults)
        if (d.game == cg.gameType && d.option == option) return d.choice;
    return 1;
}

double width(const std::string& text) {
    return A()->getTextWidth(text, false);
}

// --- The steps of the screen ----------------------------------------------------------------------

// 1. A fresh screen: no countdown shown; as host everyone is seated anew.
void openScreen(TNetz& s, bool asHost) {
    showCountdown(-1);
    if (asHost) {
        if (!relayed()) s.isHost = 1;
        s.sessionEnded = 0;
        s.endedByFailure = 0;
        s.openAllSeats();
        for (int32_t seat = 1; seat <= 8; ++seat) {
            setChoice(catalog::netSeatTypeLists[seat], 1);
            setChoice(catalog::netSeatLevelLists[seat], 2);
        }
    }
    if (A()->isElement(D(), netzwerkspiel.chatList)) A()->resetList(D(), netzwerkspiel.chatList, 1);
    if (A()->isElement(D(), netzwerkspiel.chatEdit)) {
        A()->setCaption(D(), netzwerkspiel.chatEdit, A()->getFragment("f_chathinweis"), 0);
        A()->setSelIndex(D(), netzwerkspiel.chatEdit, 0);
        A()->element(D(), netzwerkspiel.chatEdit)->TopIndex = 0;
    }
    // Players of an internet game meet through the lobby, not on one network: the hint that they
    // must share one is for the local network's games only.
    if (A()->isElement(D(), netzwerkspiel.multiplayerInfo)) {
        const std::string hostStarts = A()->getFragment("f_multiplayerinfo2");
        A()->setCaption(D(), netzwerkspiel.multiplayerInfo,
                        cg.internetGame ? hostStarts : A()->getFragment("f_multiplayerinfo1") + "\r\n" + hostStarts,
                        0);
    }
}

// 2b. The acting host seats its players: itself, the players within the count, nobody beyond.
void seatPlayers(TNetz& s, int32_t players) {
    for (int32_t seat = 1; seat <= 8; ++seat) {
        TNetzSeat& rec = s.seats[seat];
        if (seat == s.ownSeat) {
            rec.state = s.isHost ? nssHost : nssClient;
            rec.substituteMark = 0;
            if (seat > players) {
                // The own seat left the table: this player leaves the session.
                if (s.isHost)
                    s.closeHost();
                else
                    s.closeClient();
                return;
            }
            continue;
        }
        if (seat > players) {
            if (rec.state == nssClient) s.sendKick(seat);
            rec.state = nssClosed;
            continue;
        }
        if (rec.state == nssClient) continue;
        const bool computer = choiceOf(catalog::netSeatTypeLists[seat]) == 2;
        rec.state = computer ? nssComputer : nssOpen;
        const int32_t level = choiceOf(catalog::netSeatLevelLists[seat]);
        rec.level = computer && level >= 1 && level <= 3 ? level : 0;
    }
}

// 2c. The own character: one of the nine, or a random one for the last entry (drawn once each
// time that entry is chosen, so the portrait stays put while the screen refreshes).
void takeCharacter() {
    static int32_t previous = 0;
    const int32_t choice = choiceOf(catalog::netOwnPictureList);
    if (choice >= 1 && choice <= 9) cg.avatars[1] = choice;
    if (choice == kRandomCharacter && (previous != kRandomCharacter || cg.avatars[1] < 1 || cg.avatars[1] > 9))
        cg.avatars[1] = 1 + static_cast<int32_t>(rng::randomInt(9));
    previous = choice;
}

// 2e. One seat's row.
void showSeatRow(TNetz& s, int32_t seat) {
    const TNetzSeat& rec = s.seats[seat];
    const int32_t type = catalog::netSeatTypeLists[seat], level = catalog::netSeatLevelLists[seat];
    const int32_t name = catalog::netSeatNameLabels[seat], kick = catalog::netSeatRemoveButtons[seat];
    const bool acting = actingHost();
    const bool named = rec.state == nssHost || rec.state == nssClient || rec.state == nssDisconnect;
    if (named) {
        const std::string fitted = fittedSeatName(rec.name, relayed() ? kRelayedNameWidth : kNameWidth);
        std::string text;
        if (rec.state == nssHost)
            text = textseam::getFragment("f_host") + ": " + fitted;
        else
            text = relayed() ? fitted : "Client: " + fitted;
        text += ' ';
        text += rec.ready ? kReadyMark : kNotReadyMark;
        A()->setCaption(D(), name, text, 0);
    }
    show(name, named);
    const bool open = rec.state == nssOpen, computer = rec.state == nssComputer;
    showList(type, open || computer);
    showList(level, computer);
    enableList(type, acting);
    enableList(level, acting);
    // Other machines show the host's choice of the seat.
    if (!acting && (open || computer)) setChoice(type, computer ? 2 : 1);
    if (kick != 0) {
        const bool other = named && seat != s.ownSeat;
        show(kick, other && acting);
        enable(kick, other && acting && !counting());
    }
}

// 2. The seats, the own readiness and character, the start button.
void showSeats(TNetz& s) {
    const int32_t players = std::clamp(leadingNumber(getNetOptionText(1, std::max(1, choiceOf(catalog::netRuleLists[1])))), 1, 8);
    s.ownReady = A()->isElement(D(), netzwerkspiel.ready) && A()->isChecked(D(), netzwerkspiel.ready) ? 1 : 0;
    if (s.ownSeat >= 1 && s.ownSeat <= 8) s.seats[s.ownSeat].ready = s.ownReady;
    if (actingHost()) seatPlayers(s, players);
    takeCharacter();
    cg.playerCount = players;
    ::playerCount = players;
    for (int32_t seat = 1; seat <= 6; ++seat) {
        const int32_t local = s.toLocalSeat(seat);
        if (local < 1 || local > 6) continue;
        if (s.seats[seat].state == nssComputer || cg.figures[local] == 0) cg.figures[local] = kComputerFigure;
    }
    // Seat 8 shares seat 7's row: its state only shows while seat 7 shows nothing.
    for (int32_t seat = 1; seat <= 8; ++seat) {
        if (seat == 8 && s.seats[7].state != nssClosed) continue;
        showSeatRow(s, seat);
    }
    const bool acting = actingHost();
    const bool full = s.allSeatsReady() && isPlayerCountChoice(s.countSeatedPlayers());
    enable(netzwerkspiel.start, acting && !counting());
    show(netzwerkspiel.start, acting && !counting() && full);
}

// 4. The option rows: caption, choices, shown and enabled as the game and the room allow,
// closed up over the hidden rows, the choice the room or the game gives.
void showOptionRows(bool open) {
    const bool acting = actingHost();
    const int32_t firstY = A()->isElement(D(), catalog::netRuleLabels[1]) ? A()->element(D(), catalog::netRuleLabels[1])->y : 0;
    const int32_t firstListY = A()->isElement(D(), catalog::netRuleLists[1]) ? A()->element(D(), catalog::netRuleLists[1])->y : 0;
    for (int32_t k = 1; k <= 6; ++k) {
        const int32_t label = catalog::netRuleLabels[k], list = catalog::netRuleLists[k];
        if (!A()->isElement(D(), label) || !A()->isElement(D(), list)) continue;
        // A rules dialog of another game may have made the caption its button, of a button's size.
        if (TOZKElement* caption = A()->element(D(), label); caption->kind != ekLabel) {
            const TOZKElement& plain = *A()->element(D(), catalog::netRuleLabels[1]);
            caption->kind = ekLabel;
            caption->width = plain.width;
            caption->storedWidth = plain.storedWidth;
            caption->height = plain.height;
            caption->scale = plain.scale;
        }
        const int32_t n = optionChoiceCount(k);
        A()->setCaption(D(), label, getNetOptionText(k, 0), 0);
        const int32_t kept = choiceOf(list);
        A()->setCurrentDialog(D());
        A()->resetList(D(), list, 0);
        for (int32_t c = 1; c <= n; ++c) A()->_addstring(list, getNetOptionText(k, c), 0);
        const bool shown = n >= 2 && !roomBlocksChoice(k);
        show(label, shown);
        showList(list, shown);
        enableList(list, acting && n >= 2 && !roomDisablesOption(k));
        const int32_t place = k - hiddenRowsAbove(k);
        moveBy(label, firstY + kRowStep * (place - 1) - A()->element(D(), label)->y);
        moveBy(list, firstListY + kRowStep * (place - 1) - A()->element(D(), list)->y);
        int32_t choice = open ? roomInitialValue(k) : -1;
        if (choice < 0) choice = roomForcedValue(k);
        if (choice < 0) choice = open ? defaultChoice(k) : kept;
        setChoice(list, std::clamp(choice, 0, std::max(n, 0)));
    }
}

// 5. Rommé's three rule boxes stand for option 6.
void showRommeBoxes() {
    const bool romme = isRommeWithBoxes() && hasRommeBoxes();
    for (int32_t i = 1; i <= 3; ++i) {
        const int32_t box = catalog::netRommeRuleBoxes[i];
        show(box, romme);
        enable(box, romme && actingHost());
    }
    if (!romme) return;
    const int32_t list = catalog::netRuleLists[6];
    if (actingHost()) {
        setChoice(list, rommeTableFlags());
        return;
    }
    const int32_t flags = choiceOf(list);
    for (int32_t i = 1; i <= 3; ++i)
        A()->setChecked(D(), catalog::netRommeRuleBoxes[i], (flags >> (i - 1)) & 1 ? 1 : 0);
}

// The host's choices as the last build of a joined player's screen showed them: a click that
// still reaches one of his lists is put back to them.
struct HostChoices {
    std::array<int32_t, 7> options{};
    std::array<int32_t, 9> types{}, levels{};
};
HostChoices hostChoices;

void rememberHostChoices() {
    for (int32_t k = 1; k <= 6; ++k) hostChoices.options[k] = choiceOf(catalog::netRuleLists[k]);
    for (int32_t seat = 1; seat <= 8; ++seat) {
        hostChoices.types[seat] = choiceOf(catalog::netSeatTypeLists[seat]);
        hostChoices.levels[seat] = choiceOf(catalog::netSeatLevelLists[seat]);
    }
}

// The lists of the options and the seats, and the Rommé boxes, with their arrows and texts.
bool isRulesControl(int32_t e) {
    if (e == 0 || !A()->isElement(D(), e)) return false;
    auto ownedBy = [&](int32_t list) {
        if (list == 0 || !A()->isElement(D(), list)) return false;
        if (e == list) return true;
        const TOZKElement& el = *A()->element(D(), list);
        for (int32_t k = 1; k <= el.linkCount; ++k)
            if (el.links[k] == e) return true;
        return false;
    };
    for (int32_t k = 1; k <= 6; ++k)
        if (ownedBy(catalog::netRuleLists[k])) return true;
    for (int32_t seat = 1; seat <= 8; ++seat)
        if (ownedBy(catalog::netSeatTypeLists[seat]) || ownedBy(catalog::netSeatLevelLists[seat])) return true;
    for (int32_t i = 1; i <= 3; ++i)
        if (catalog::netRommeRuleBoxes[i] != 0 && e == catalog::netRommeRuleBoxes[i]) return true;
    return false;
}

void build(bool open, bool asHost) {
    TNetz* s = S();
    if (!s || !hasScreen()) return;
    // 1.
    if (open) openScreen(*s, asHost);
    // 2.
    if (s->sessionPhase <= 1) showSeats(*s);
    // 3.
    if (open && asHost && relayed()) s->sendGameInfo();
    // 4.
    showOptionRows(open);
    // 5.
    showRommeBoxes();
    // 6.
    applySeatCountRules(*s);
    if (cg.gameType == gameid::kDoppelkopf) {
        netrulesdialogs::doko_neuRegelCheck(*A(), 1);
        if (open) netrulesdialogs::doko_neuRegelCheck(*A(), 5);
    } else if (cg.gameType == gameid::kZibZib) {
        netrulesdialogs::zz_neuRegelCheck(*A(), 1);
        if (open) netrulesdialogs::zz_neuRegelCheck(*A(), 5);
    } else {
        // Only the games with a network rules dialog have its two buttons.
        show(netzwerkspiel.rules, false);
        show(netzwerkspiel.extra, false);
    }
    if (!actingHost()) rememberHostChoices();
}

}  // namespace

// --- The session screen -------------------------------------------------------------------------------

void showSessionScreen(bool open, bool asHost) {
    build(open, asHost);
    // 7.
    if (open) build(false, asHost);
}

void showCountdown(int32_t seconds) {
    if (!hasScreen()) return;
    const bool on = seconds >= 0;
    const int32_t caption = netzwerkspiel.info;
    if (on)
        A()->setCaption(D(), caption, textseam::getFragment("f_gamestarts") + " " + std::to_string(seconds) + " " +
                                          textseam::getFragment("f_sek"),
                        0);
    show(caption, on);
    // The name and gender can change only in a local network game, and not while counting.
    const bool local = !cg.internetGame;
    enable(netzwerkspiel.nameEdit, local && !on);
    enableList(netzwerkspiel.colourList, local && !on);
    enable(netzwerkspiel.ready, !on);
    if (on) {
        TOZKDialog& dl = A()->diags.dialogs[D()];
        if (dl.focusElement != 0) {
            if (TOZKElement* field = A()->isElement(D(), dl.focusElement) ? A()->element(D(), dl.focusElement) : nullptr)
                field->focused = 0;
            dl.focusElement = 0;
        }
        if (A()->focusDialog == D()) A()->focusElement = 0;
    }
    show(netzwerkspiel.start, actingHost() && !on && A()->isElementVisible(D(), netzwerkspiel.start));
}

int32_t hiddenRowsAbove(int32_t row) {
    int32_t hidden = 0;
    for (int32_t r = 1; r < row && r <= 6; ++r)
        if (rowHidden(r)) ++hidden;
    return hidden;
}

int32_t rommeTableFlags() {
    TOZKApplication* a = A();
    if (!a || !a->isDialog(D())) return 0;
    if (hasRommeBoxes()) {
        int32_t flags = 0;
        for (int32_t i = 1; i <= 3; ++i)
            if (a->isChecked(D(), catalog::netRommeRuleBoxes[i])) flags += 1 << (i - 1);
        return flags;
    }
    // Without the boxes the list's first choice, "000", is no flag at all.
    return std::max(0, choiceOf(catalog::netRuleLists[6]) - 1);
}

std::string fittedSeatName(const std::string& name, double limit) {
    std::string text = name;
    auto fits = [&] { return width(text) * kNameScale <= limit; };
    while (!text.empty() && !fits()) {
        const bool marked = text.size() >= 2 && text.compare(text.size() - 2, 2, "..") == 0;
        if (marked) text.erase(text.size() - 2);
        if (text.empty()) break;
        text.pop_back();
        text += "..";
        if (text == "..") break;
    }
    return text;
}

bool undoGuestRulesChange(int32_t e) {
    TNetz* s = S();
    if (!s || !hasScreen() || s->isActingHost() || !isRulesControl(e)) return false;
    for (int32_t k = 1; k <= 6; ++k) setChoice(catalog::netRuleLists[k], hostChoices.options[k]);
    for (int32_t seat = 1; seat <= 8; ++seat) {
        setChoice(catalog::netSeatTypeLists[seat], hostChoices.types[seat]);
        setChoice(catalog::netSeatLevelLists[seat], hostChoices.levels[seat]);
    }
    for (int32_t k = 1; k <= 6; ++k) {
        const int32_t list = catalog::netRuleLists[k];
        if (A()->isElement(D(), list)) A()->setCaption(D(), list, A()->getElementString(D(), list, choiceOf(list), 26), 0);
    }
    showSessionScreen(false, false);
    return true;
}

bool isChatHint(const std::string& text) {
    TOZKApplication* a = A();
    return a && !text.empty() && text == a->getFragment("f_chathinweis");
}

void clearChatHintBeforeKey(int32_t key) {
    TOZKApplication* a = A();
    const int32_t field = netzwerkspiel.chatEdit;
    if (!a || !a->isElement(D(), field) || !a->dialog(D())->shown) return;
    // Tab, Escape and the arrows up and down leave the field: the hint stays for the next visit.
    if (key == 9 || key == 27 || key == 38 || key == 40) return;
    const TOZKDialog& dl = a->diags.dialogs[D()];
    if (a->diags.keyboardDialog != D() || dl.activeElement != field || !a->element(D(), field)->focused) return;
    if (!isChatHint(a->getCaptionText(D(), field))) return;
    a->setCaption(D(), field, "", 0);
    a->setSelIndex(D(), field, 0);
    a->element(D(), field)->TopIndex = 0;
}

void sendScreenChatLine() {
    TOZKApplication* a = A();
    const int32_t field = netzwerkspiel.chatEdit;
    if (!a || !a->isElement(D(), field)) return;
    const std::string text = a->getCaptionText(D(), field);
    a->setCaption(D(), field, "", 0);
    a->setSelIndex(D(), field, 0);
    a->element(D(), field)->TopIndex = 0;
    TNetz* s = S();
    if (s && !text.empty() && !isChatHint(text)) s->sendChat(text);
}

void fillUntypedOwnName(const std::string& quickStartName, const std::string& accountName) {
    TOZKApplication* a = A();
    const int32_t field = netzwerkspiel.nameEdit;
    if (!a || !a->isElement(D(), field)) return;
    // The field as the catalogue built it holds "Spieler 1" (in English "Player 1"): the same
    // name on every machine, so both players would sit down under it.
    const std::string now = a->getCaptionText(D(), field);
    const bool typed = now.find_first_not_of(' ') != std::string::npos && now != "Spieler 1" && now != "Player 1";
    if (typed) return;
    std::string name = quickStartName.find_first_not_of(' ') != std::string::npos && quickStartName != "Name"
                           ? quickStartName
                           : accountName;
    const int32_t limit = a->element(D(), field)->visibleRows;
    if (limit > 0 && static_cast<int32_t>(name.size()) > limit) name.resize(static_cast<size_t>(limit));
    if (name.empty()) return;
    a->setCaption(D(), field, name, 0);
    a->setSelIndex(D(), field, 0);
    a->element(D(), field)->TopIndex = 0;
}

void showSessionScreenTitled(const std::string& title) {
    TNetz* s = S();
    if (!s || !hasScreen()) return;
    showSessionScreen(true, s->isActingHost());
    A()->setCaption(D(), 1, title, 0);
    A()->showDialog(D());
}

void pickRandomAvatar() {
    const bool female = hasScreen() && choiceOf(netzwerkspiel.colourList) == 1;
    cg.figures[1] = (female ? 1 : 4) + static_cast<int32_t>(rng::randomInt(3));
}

std::string sessionTitle() {
    return textseam::getFragment(cg.internetGame ? "f_internetspiel" : "f_netzwerkspiel");
}

// --- The lobby's chat -----------------------------------------------------------------------------------

void addLobbyChatLine(const std::string& text) {
    TOZKApplication* a = A();
    const int32_t list = netzwerkspiel.chatList;
    if (!a || !a->isElement(D(), list)) return;
    TOZKElement* el = a->element(D(), list);
    el->SelIndex = el->anchor = 0;
    // Where the line breaks: after its last blank before the cut, else at the cut.
    std::string first = text, second;
    double running = 0;
    size_t breakAt = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        running += width(std::string(1, text[i]));
        if (text[i] == ' ') breakAt = i;
        if (running > kChatBreak && breakAt == std::string::npos) breakAt = i;
        if (running > kChatCut) {
            const size_t cut = breakAt == std::string::npos ? i : breakAt;
            first = text.substr(0, cut);
            second = text.substr(cut + (text[cut] == ' ' ? 1 : 0));
            break;
        }
    }
    while (second.size() > 3 && width(second) > kChatCut) second = second.substr(0, second.size() - 3) + "..";
    TNetz* s = S();
    auto strip = [s](const std::string& line) { return s ? s->stripNameTag(line) : line; };
    a->setCurrentDialog(D());
    a->_addstring(list, strip(first), 0);
    if (!second.empty()) a->_addstring(list, strip(second), 0);
    el = a->element(D(), list);
    el->TopIndex = static_cast<int16_t>(std::max(0, el->Stringscount - std::max<int32_t>(1, el->visibleRows)));
}

// --- The chat line of a game ------------------------------------------------------------------------------

void openChatInput() {
    TOZKApplication* a = A();
    const int32_t d = catalog::di_chatpanel, field = catalog::chatpanel.edit;
    if (!a || !a->isElement(d, field)) return;
    if (!a->dialog(d)->shown) a->showDialog(d);
    a->moveFocus(d, field);
    TOZKDialog& dl = a->diags.dialogs[d];
    dl.focusElement = static_cast<int16_t>(field);
    // The letters typed next go into the field, as after a click into it.
    a->setKeyboardDialog(d);
    dl.activeElement = static_cast<int16_t>(field);
    TOZKElement* el = a->element(d, field);
    el->focused = 1;
    el->SelIndex = static_cast<int16_t>(a->getCaptionText(d, field).size());
}

void closeChatInput() {
    TOZKApplication* a = A();
    const int32_t d = catalog::di_chatpanel;
    if (a && a->isDialog(d) && a->dialog(d)->shown) a->closeDialog(d);
}

void sendChatInput() {
    TOZKApplication* a = A();
    const int32_t d = catalog::di_chatpanel, field = catalog::chatpanel.edit;
    if (!a || !a->isElement(d, field)) return;
    closeChatInput();
    const std::string text = a->getCaptionText(d, field);
    a->setCaption(d, field, "", 0);
    a->setSelIndex(d, field, 0);
    TNetz* s = S();
    if (text.empty() || !s) return;
    std::string word = text;
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Words for trying the session's failures out; they reach the others as chat all the same.
    if (word.rfind("error", 0) == 0) {
        int32_t code = platform::kSocketAborted;
        const std::string rest = word.substr(5);
        const size_t digits = rest.find_first_of("0123456789");
        if (digits != std::string::npos) {
            const std::string number = rest.substr(digits, 6);
            code = static_cast<int32_t>(std::strtol(number.c_str(), nullptr, 10));
        }
        if (s->isHost) {
            for (int32_t seat = 1; seat <= 8; ++seat)
                if (s->seats[seat].state == nssClient && s->seats[seat].socket) {
                    s->onServerClientError(s->seats[seat].socket, code);
                    break;
                }
        } else if (s->isClient) {
            s->onClientError(code);
        }
    } else if (word == "selfkick") {
        if (nethooks::hooks().showSessionEnd) nethooks::hooks().showSessionEnd(*s, "", 1);
    } else if (word == "prot") {
        if (netscreen::hooks().showProtocol) netscreen::hooks().showProtocol();
    } else if (word == "shutdown") {
        if (netscreen::hooks().closeMainWindow) netscreen::hooks().closeMainWindow();
    }
    if (TNetz* still = S()) still->sendChat(text);
}

// --- The LAN panel ---------------------------------------------------------------------------------------------

namespace {

// "Zurück" stays usable throughout: it ends a search or a connection that waits for its host.
void lanButtons(bool enabled) {
    TOZKApplication* a = A();
    const int32_t d = catalog::di_teilnehmen;
    if (a->isElement(d, catalog::teilnehmen.connect)) a->setElementEnabled(d, catalog::teilnehmen.connect, enabled ? 1 : 0);
    if (a->isElement(d, catalog::teilnehmen.back)) a->setElementEnabled(d, catalog::teilnehmen.back, 1);
}

void lanCaption(const std::string& text) {
    TOZKApplication* a = A();
    if (a->isElement(catalog::di_teilnehmen, catalog::teilnehmen.state))
        a->setCaption(catalog::di_teilnehmen, catalog::teilnehmen.state, text, 0);
}

}  // namespace

void showLanScan(bool connecting) {
    TOZKApplication* a = A();
    if (!a || !a->isDialog(catalog::di_teilnehmen)) return;
    // The panel's buttons wait while the search or the connection runs.
    lanButtons(false);
    std::string address;
    if (a->isElement(catalog::di_teilnehmen, catalog::teilnehmen.hostEdit))
        address = a->getCaptionText(catalog::di_teilnehmen, catalog::teilnehmen.hostEdit);
    const size_t first = address.find_first_not_of(' ');
    address = first == std::string::npos ? std::string() : address.substr(first);
    if (connecting || !address.empty())
        lanCaption(textseam::getFragment("f_verbindunghs") + " " + address + "..");
    else
        lanCaption(textseam::getFragment("f_netzscan"));
}

void showLanError(const std::string& text) {
    TOZKApplication* a = A();
    if (!a) return;
    TNetz* s = S();
    if (s && nethooks::hooks().isLobbyActive && nethooks::hooks().isLobbyActive(*s)) {
        if (nethooks::hooks().endDirectConnect) nethooks::hooks().endDirectConnect(*s);
        return;
    }
    if (!a->isDialog(catalog::di_teilnehmen)) return;
    lanButtons(true);
    lanCaption(text.empty() ? textseam::getFragment("f_feldleer") : text);
}

}  // namespace netgame

namespace netscreen {

void install() {
    nethooks::Hooks& h = nethooks::hooks();
    h.showSessionScreen = [](TNetz&) { netgame::showSessionScreen(true, true); };
    h.showCountdown = [](TNetz&, int32_t seconds) { netgame::showCountdown(seconds); };
    h.addLobbyChatLine = [](TNetz&, const std::string& line) { netgame::addLobbyChatLine(line); };
    h.showLanError = [](TNetz&, const std::string& text) { netgame::showLanError(text); };
    h.activateAbort = [](TNetz&) {
        TOZKApplication* a = application();
        if (a && a->isElement(catalog::di_netzwerkspiel, catalog::netzwerkspiel.cancel))
            a->activateElement(catalog::di_netzwerkspiel, catalog::netzwerkspiel.cancel);
    };
    h.openChatInput = [](TNetz&) { netgame::openChatInput(); };
    h.closeChatInput = [](TNetz&) { netgame::closeChatInput(); };
    h.sendChatInput = [](TNetz&) { netgame::sendChatInput(); };
    // What the session's events ask of the screen.
    h.pickRandomAvatar = [](TNetz&) { netgame::pickRandomAvatar(); };
    h.sessionTitle = [](TNetz&) { return netgame::sessionTitle(); };
    h.clearScreenChat = [](TNetz&) {
        TOZKApplication* a = application();
        if (a && a->isElement(catalog::di_netzwerkspiel, catalog::netzwerkspiel.chatList))
            a->resetList(catalog::di_netzwerkspiel, catalog::netzwerkspiel.chatList, 1);
    };
    h.showSessionScreenTitled = [](TNetz&, const std::string& title) { netgame::showSessionScreenTitled(title); };
    h.refreshSessionScreen = [](TNetz&) { netgame::showSessionScreen(false, false); };
    h.ownPictureChoice = [](TNetz&) {
        TOZKApplication* a = application();
        const int32_t d = catalog::di_netzwerkspiel, e = catalog::netOwnPictureList;
        return a && e != 0 && a->isElement(d, e) ? a->getTopIndex(d, e) : 0;
    };
    h.focusedOwnName = [](TNetz&, std::string* text) {
        TOZKApplication* a = application();
        const int32_t d = catalog::di_netzwerkspiel, e = catalog::netzwerkspiel.nameEdit;
        if (!a || e == 0 || !a->isElement(d, e) || !a->dialog(d)->shown) return false;
        if (a->diags.keyboardDialog != d || a->diags.dialogs[d].focusElement != e) return false;
        if (text) *text = a->getCaptionText(d, e);
        return true;
    };
    h.enableOption = [](TNetz&, int32_t option, bool enabled) {
        if (option >= 1 && option <= 6 && netgame::hasScreen()) netgame::enableList(catalog::netRuleLists[option], enabled);
    };
    h.hideLanPanels = [](TNetz&) {
        TOZKApplication* a = application();
        if (!a) return;
        for (int32_t d : {catalog::di_teilnehmen, catalog::di_netzspiele, catalog::di_einleiten})
            if (d != 0 && a->isDialog(d) && a->dialog(d)->shown) a->closeDialog(d);
    };
    // The rules string reads Rommé's option 6 from the rule boxes.
    netgame::RulesScreen screen = netgame::screen();
    auto optionChoice = screen.optionChoice;
    screen.optionChoice = [optionChoice](int32_t k) {
        if (k == 6 && cg.gameType == gameid::kRomme && !cg.gs.romme.variantGinRummy) return netgame::rommeTableFlags();
        return optionChoice ? optionChoice(k) : 0;
    };
    // A received rules string shows on the screen at once.
    screen.refresh = [] {
        if (netz::session() && netz::session()->sessionPhase <= 1) netgame::showSessionScreen(false, false);
    };
    netgame::setScreen(screen);
    if (!theHooks.showProtocol)
        theHooks.showProtocol = [] {
            mainstep::showDevPanels = 1;
            TOZKApplication* a = application();
            if (a && a->isDialog(catalog::di_infopanel)) a->showDialog(catalog::di_infopanel);
        };
    if (!theHooks.closeMainWindow)
        theHooks.closeMainWindow = [] {
            if (TOZKApplication* a = application()) a->requestQuit();
        };
}

void uninstall() {
    nethooks::Hooks& h = nethooks::hooks();
    h.showSessionScreen = nullptr;
    h.showCountdown = nullptr;
    h.addLobbyChatLine = nullptr;
    h.showLanError = nullptr;
    h.activateAbort = nullptr;
    h.openChatInput = h.closeChatInput = h.sendChatInput = nullptr;
    h.pickRandomAvatar = h.clearScreenChat = h.refreshSessionScreen = h.hideLanPanels = nullptr;
    h.sessionTitle = nullptr;
    h.showSessionScreenTitled = nullptr;
    h.ownPictureChoice = nullptr;
    h.focusedOwnName = nullptr;
    h.enableOption = nullptr;
    theHooks = Hooks();
    theApp = nullptr;
}

}  // namespace netscreen

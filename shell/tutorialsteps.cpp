// What each kind of tutorial step does on the table, and the hooks the controller, the table
// layout and the settings loader call while a tutorial runs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/resultsheet.h"
#include "controller/shellseam.h"
#include "controller/sound/mpthread.h"
#include "controller/sound/sound.h"
#include "controller/tutorialdeal.h"
#include "core/base/appseam.h"
#include "core/base/decimal.h"
#include "core/base/errlog.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/cards/skat.h"
#include "core/table/envparam.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_portraits.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "games/casino/pokerchips_table.h"
#include "games/drawdiscard/zibzib.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/skat.h"
#include "platform/paths.h"
#include "shell/catalog/catalog.h"
#include "shell/menus.h"
#include "shell/tutorial.h"

namespace tutorial {

namespace {

TOZKApplication* application() {
    return dynamic_cast<TOZKApplication*>(ozk::instance());
}

const tTutAbschnitt& step() {
    return script.steps[std::clamp(position, 0, kMaxSteps - 1)];
}

bool number(const std::string& text, int32_t& out) {
    return decimal::parseInt32(text, out);
}

// The triples of a card text; false for a triple that is no suit digit and two rank digits.
bool parseCards(const std::string& text, std::vector<TCardCode>& out) {
    out.clear();
    for (size_t i = 0; i + 3 <= text.size(); i += 3) {
        int32_t suit = 0, rank = 0;
        if (!number(text.substr(i, 1), suit) || !number(text.substr(i + 1, 2), rank)) return false;
        if (suit < 1 || suit > 4 || rank < 1 || rank > 14) return false;
        TCardCode c;
        c.suit = static_cast<int8_t>(suit);
        c.rank = static_cast<int8_t>(rank);
        c.id = 0;
        out.push_back(c);
    }
    return true;
}

void writeCard(TSpieler& pile, int32_t slot, TCardCode c) {
    pile.k[slot].suit = c.suit;
    pile.k[slot].rank = c.rank;
}

bool validPile(int32_t pile) {
    return pile >= 1 && pile <= kPileCount;
}

// The voice file of the running game and the music worker that plays its sections.
std::string voiceName() {
    return gameFileNames[std::min<int32_t>(cg.gameType, 17)].str();
}

void replayVoice() {
    if (voiceTo > 0 && cg.musicThread) cg.musicThread->requestSection(voiceName(), voiceFrom, 0, voiceTo);
}

void restartGame() {
    cg.gs.gamesPlayed += 1;
    if (TOZKApplication* app = application()) Unit1::start_neuesspiel(*app, 3, true);
    cg.gs.phase = 0;
    cg.gs.stepCounter = 0;
    cg.gs.gamesPlayed = 0;
    cg.gs.akspieler = 5;
    // A Poker lesson's table: seat 4 deals first, the blinds walk on from the seats the lesson
    // names.
    TPokerState& p = cg.gs.poker;
    p.dealerChoice = 5;
    p.smallBlindSeat = 8;
    p.bigBlindSeat = 7;
    p.anyAllIn = 0;
}

// Every chip seat of the table emptied and laid out again (the bank and the pot stay).
void resetPlayerChips(bool keep) {
    for (int32_t seat = 1; seat <= std::min(cg.playerCount, 6); ++seat)
        pokerchips::resetSeatChips(seat, keep);
}

// Chip seat 2 of a Poker lesson shows a short stack: no 20s, three 4s, three 1s fewer.
void shortenSeatTwo() {
    using namespace pokerchips;
    stackOf(2, kChip20).count = 0;
    TChipStack& fours = stackOf(2, kChip4);
    if (fours.count > 3)
        fours.count = 3;
    else
        addChips(2, kChip4, 3 - fours.count, -1, -1);
    TChipStack& ones = stackOf(2, kChip1);
    ones.count = std::max(0, ones.count - 3);
}

// The first twenty marker buttons of the HUD, the hand cards' markers, shown whatever the loaded
// table's HUD held.
void showHandMarkers() {
    for (int32_t slot = 1; slot <= 20; ++slot)
        panelui::setVisible(tablepanels::di_ipanel, glu::hudElements[slot], true);
}

// A Skat set-up's table: the HUD's suit and game pictures as the catalogue gave them (a saved
// table brings the picture numbers of the run that saved it), the announced game as the contract
// says, and the status panel and seat icons drawn for it.
void refreshSkatTable() {
    const int32_t d = tablepanels::di_ipanel;
    for (int32_t i = 1; i <= 4; ++i)
        panelui::setValue(d, tablepanels::hudBackPictures[i], tablepanels::hudPictures.suits[i]);
    for (int32_t i = 1; i <= 3; ++i)
        panelui::setValue(d, tablepanels::hudFPictures[i], tablepanels::hudPictures.fPictures[i]);
    cg.gs.skat.game.gameType = cg.gs.skat.contract.contractType;
    skat::updateStatusPanel();
    skat::updateSeatIcons();
}

void setup(const tTutAbschnitt& s) {
    TGameState& gs = cg.gs;
    switch (s.a) {
        case 7:
            if (cg.gameType == gtSchwimmen)
                for (int32_t p :
                     {1, 2, 3, 4, static_cast<int32_t>(pileStock), static_cast<int32_t>(pileTrick)})
                    spieler[p].count = 0;
            break;
        case 9:
            layoutCardsFromText(s.text);
            gs.phase = 9;
            blockHandPlay();
            break;
        case 1: {
            if (s.text.empty()) {
                shortenSeatTwo();
                break;
            }
            seatCountOverride = 0;
            if (s.text == "zz1") {
                tableview::dealTutorialDefault();
            } else {
                TOZKApplication* app = application();
                const std::string base =
                    paths::resolveBelow(app ? app->baseFolder : std::string(), "\\data\\help\\" + s.text);
                if (!cg.loadGame(base, true)) {
                    badStep("the set-up \"" + s.text + "\" cannot be loaded");
                    return;
                }
            }
            gs.tutorialActive = 1;
            blockHandPlay();
            cg.reloadTable();
            // The wished suit stays the one the snapshot or the deal set.
            if (cg.gameType == gtZibZib) zibzib::refreshTable();
            if (cg.gameType == gtSkat) refreshSkatTable();
            applySpeeds();
            if (s.text == "tl1") randomizeAvatarGroups();
            advance(false);
            break;
        }
        case kNoParam:
            restartGame();
            break;
        default:
            break;
    }
}

void action(const tTutAbschnitt& s) {
    TGameState& gs = cg.gs;
    switch (s.a) {
        case 1:
            stackPileTop(pileStock, s.text);
            break;
        case 2:
            gs.gamesPlayed += 1;
            cg.startGameById(cg.gameType, true, false);
            break;
        case 3:
            spieler[pileStock].count = 0;
            spieler[pileTrick].count = 0;
            fillPile(pileTrick, s.text);
            break;
        case 4:
            cg.startGameById(cg.gameType, false, false);
            cg.gs.poker.anyAllIn = 0;
            break;
        case 5:
            fillPile(pileTrick, s.text);
            break;
        case 6:
            endByCommand();
            break;
        case 7: {
            int32_t from = 0, to = 0;
            if (s.text.size() < 9 || !number(s.text.substr(0, 4), from) || !number(s.text.substr(5, 4), to)) {
                badStep("\"" + s.text + "\" is no voice section");
                return;
            }
            voiceFrom = std::clamp(from, 0, 1000);
            voiceTo = std::clamp(to, 0, 1000);
            sound::player().applyVolumes(true);
            if (cg.musicThread) cg.musicThread->requestSection2(voiceName(), voiceFrom, 1, voiceTo);
            break;
        }
        default:
            break;
    }
}

void deal(const tTutAbschnitt& s) {
    TGameState& gs = cg.gs;
    if (s.a >= 1 && s.a <= 8) {
        fillPile(s.a, s.text);
        return;
    }
    if (s.a == 9) {
        cg.prepareTable(true);
        glu::layoutTable(0);
        // Open hands lie where the seats' bubbles would be, so the lesson can show them.
        for (int32_t seat = 1; seat <= std::min(playerCount, 6); ++seat) {
            if (!glu::isHandOpen(seat)) continue;
            TPose pose;
            glu::getBubblePose(seat, pose);
            spieler[seat].basePose = pose;
            spieler[seat].pose = pose;
        }
        resetPlayerChips(true);
        return;
    }
    int32_t seats = 0;
    if (!number(s.text, seats)) {
        badStep("\"" + s.text + "\" is no seat count");
        return;
    }
    seatCountOverride = seats;
    spieler[pileStock].count = 0;
    spieler[pileTrick].count = 0;
    gs.tutorialDealt = 1;
    for (int32_t i = 1; i <= 8; ++i)
        gs.seatNotes[i].set("");
    for (int32_t seat = 1; seat <= std::min(cg.playerCount, 6); ++seat)
        gs.poker.seats[seat].action = 11;
    central::refreshCardButtons();
    restartGame();
}

// The two-digit positions of a scripted move's text (from character 1) as cards of the current
// seat's hand; `keep` characters at the end are not positions.
bool handCards(const std::string& text, size_t keep, THand& list) {
    const int32_t seat = cg.gs.akspieler;
    list = THand();
    if (seat < 1 || seat > kPileCount) return false;
    skat::rebuildHandList(seat);
    const THand& hand = spieler[seat].hand;
    for (size_t i = 1; i + 2 <= text.size() && text.size() - i > keep; i += 2) {
        int32_t at = 0;
        if (!number(text.substr(i, 2), at)) return false;
        if (at >= 1 && at <= hand.anz && list.anz < THand::kCapacity) {
            list.anz = static_cast<int16_t>(list.anz + 1);
            list.k[list.anz] = hand.k[at];
        }
    }
    return true;
}

// The list becomes the move's card list, which the answer after it uses.
void useCardList(const THand& list) {
    cg.gs.bl.selhand.k = list.k;
    cg.gs.bl.selhand.anz = list.anz;
}

// Gin Rummy runs as Rommé with its flag set (a network game may still name it by its own number).
bool ginRummy() {
    return cg.gameType == gtGinRummy || (cg.gameType == gtRomme && cg.gs.romme.variantGinRummy != 0);
}

int32_t answer(int32_t n) {
    return n >= 1 && n <= 8 ? cg.gs.bl.choiceValues[n] : 0;
}

void scriptedMove(const std::string& text) {
    if (text.empty()) return;
    TGameState& gs = cg.gs;
    const char first = text[0];
    const std::string rest = text.substr(1);
    int32_t n = 0;
    if (first == 'm') {
        THand list;
        if (!handCards(text, 0, list)) return badStep("\"" + text + "\" names no hand positions");
        useCardList(list);
        // Canasta and Rommé lay what their own selection holds.
        if (cg.gameType == gtCanasta) {
            cg.gs.can.selhand = list;
            cg.gs.can.autolegen = 0;
        }
        if (cg.gameType == gtRomme) cg.gs.romme.meldSelection = list;
        // Gin Rummy's lay-out button is the second of its bar (after "start over").
        cg.submitMove(movesink::mkAnswer, 0, answer(ginRummy() ? 2 : 1));
    } else if (first == 'x') {
        THand list;
        if (text.size() < 3 || !handCards(text, 2, list) || !number(text.substr(text.size() - 2), n))
            return badStep("\"" + text + "\" names no hand positions and pile");
        useCardList(list);
        cg.submitMove(movesink::mkDraw, 0, n);
    } else if (first == 'k' || first == 's' || first == 'b') {
        if (!number(rest, n)) return badStep("\"" + text + "\" has no number");
        if (first == 'k') {
            gs.bl.mayPlayCard = 1;
            cg.submitMove(movesink::mkPlayCard, 0, n);
        } else if (first == 's') {
            gs.bl.mayPlayCard = 1;
            if (cg.gameType == gtSchwimmen)
                cg.submitMove(movesink::mkDraw, pileTrick, n);
            else if (validPile(n))
                cg.submitMove(movesink::mkDraw, n, spieler[n].count);
            else
                badStep("\"" + text + "\" names no pile");
        } else {
            cg.submitMove(movesink::mkAnswer, cg.gameType == gtSchafkopf ? n : 0, answer(n));
        }
    } else if (text.size() == 1 && first >= '1' && first <= '6') {
        static const int32_t kA[7] = {0, 0, 0, 10, 20, 60, 1};
        static const int32_t kValue[7] = {0, 1, 2, 3, 3, 3, 4};
        const int32_t k = first - '0';
        cg.submitMove(movesink::mkAnswer, kA[k], answer(kValue[k]));
    }
}

void showText(const tTutAbschnitt& s) {
    TGameState& gs = cg.gs;
    gs.tutorialSeatA = signedParam(s.a);
    gs.tutorialSeatB = signedParam(s.b);
    replayVoice();
    TOZKApplication* app = application();
    if (!app) return;
    const std::string text = ui::fontPrefix(2) + expandPlaceholders(shellseam::filterText(s.text));
    const int32_t d = catalog::di_tutorialpanel;
    if (!app->isDialog(d)) return;
    const TOZKDialog& dl = app->diags.dialogs[d];
    for (int32_t e = 1; e <= dl.count; ++e)
        if (dl.elements[e].kind == ekLabel) {
            app->setCaption(d, e, text, 0);
            break;
        }
    hideNavigation();
    app->setDialogShown(d, 1);
}

void messageStep(const tTutAbschnitt& s) {
    TOZKApplication* app = application();
    if (app && app->isDialog(catalog::di_tutorialpanel)) app->hideDialog(catalog::di_tutorialpanel);
    if (app) app->lastClickDialog = app->lastClickElement = 0;
    replayVoice();
    const std::string text = expandPlaceholders(s.text);
    if (app)
        app->messageBox(text, app->getFragment("f_tutorialtitel"), 0, "", 0, 0);
    else
        msgbox::messageBox(text);
    if (gameMode != 0 && cg.gs.tutorialActive) advance(true);
}

void clearSeatPlates() {
    TOZKApplication* app = application();
    const int32_t d = tablepanels::di_ipanel;
    if (!app || !app->isDialog(d)) return;
    for (int32_t s = 1; s <= 6; ++s) {
        if (app->isElement(d, tablepanels::hudPlateA[s]))
            app->setCaption(d, tablepanels::hudPlateA[s], "", 0);
        if (app->isElement(d, tablepanels::hudPlateText[s]))
            app->setElementVisible(d, tablepanels::hudPlateText[s], 0);
    }
}

}  // namespace

// A step that cannot be carried out ends the lesson, not the program.
void badStep(const std::string& why) {
    errlog::line("Tutorial step " + std::to_string(position) + ": " + why);
    TOZKFramework* app = ozk::instance();
    msgbox::messageBox(app ? app->getFragment("f_tutorialschritt", std::to_string(position), why)
                           : "Tutorial step " + std::to_string(position) + ": " + why);
    endByCommand();
}

// --- Placeholders and card texts ----------------------------------------------------------------

std::string expandPlaceholders(const std::string& text) {
    std::string out;
    const tTutAbschnitt& s = step();
    const int32_t seat = s.a == kNoParam ? cg.gs.akspieler : s.a;
    TOZKFramework* app = ozk::instance();
    auto fragment = [&](const std::string& key) { return app ? app->getFragment(key) : key; };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '%' || i + 1 >= text.size()) {
            out.push_back(c);
            continue;
        }
        const char p = text[i + 1];
        std::string name;
        if (p >= '1' && p <= '9') {
            resultsheet::seatName(p - '0', name);
            out += name;
        } else if (p == 'a') {
            resultsheet::seatName(seat, name);
            out += name;
        } else if ((p == 'b' || p == 'c' || p == 'd') && seat >= 1 && seat <= 6) {
            const bool first = cg.gs.seatTexts[seat].flag <= 3;
            static const char* const kFirst[3] = {"f_b", "f_c", "f_d"};
            static const char* const kSecond[3] = {"f_e", "f_f", "f_g"};
            out += fragment((first ? kFirst : kSecond)[p - 'b']);
        } else if (p == 'n') {
            out.push_back('\r');
            if (i + 2 < text.size() && text[i + 2] == ' ') ++i;
        } else {
            out.push_back(c);
            out.push_back(p);
        }
        ++i;
    }
    return out;
}

void fillPile(int32_t pile, const std::string& text) {
    std::vector<TCardCode> cards;
    if (!validPile(pile)) return;
    if (!parseCards(text, cards)) return badStep("\"" + text + "\" is no card text");
    if (cards.empty()) return;
    TSpieler& r = spieler[pile];
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(cards.size()), kMaxCards);
    for (int32_t i = 1; i <= n; ++i)
        writeCard(r, i, cards[i - 1]);
    r.count = n;
    skat::rebuildHandList(pile);
}

void stackPileTop(int32_t pile, const std::string& text) {
    std::vector<TCardCode> cards;
    if (!validPile(pile)) return;
    if (!parseCards(text, cards)) return badStep("\"" + text + "\" is no card text");
    TSpieler& r = spieler[pile];
    int32_t slot = std::min(r.count, static_cast<int32_t>(kMaxCards));
    for (const TCardCode& c : cards) {
        if (slot < 1) break;
        writeCard(r, slot--, c);
    }
    skat::rebuildHandList(pile);
}

// --- The card layout of a set-up ----------------------------------------------------------------

void layoutCardsFromText(const std::string& text) {
    const int32_t g = cg.gameType;
    if (!text.empty()) {
        std::vector<TCardCode> cards;
        if (!parseCards(text, cards)) return badStep("\"" + text + "\" is no card text");
        spieler[pileStock].count = 0;
        for (int32_t s = 1; s <= 6; ++s)
            spieler[s].count = 0;
        TSpieler& hand = spieler[1];
        for (const TCardCode& c : cards)
            if (hand.count < kMaxCards) writeCard(hand, ++hand.count, c);
    }
    TSpieler& seat = spieler[1];
    const int32_t n = seat.count;
    const bool doko = g == gtDoppelkopf, schafkopf = g == gtSchafkopf;
    float x = 120, c = doko || schafkopf ? 195 : 180, y = 100, z = -600;
    if (n == 1) x = 320;
    if (n == 2) x = 220;
    if (n >= 12) x = 0;
    if (n == 10 || n == 11) x = 300 - 50.0f * n, c = 120;
    if (n >= 4 && n <= 9) x = 300 - 70.0f * n, c = doko || schafkopf ? 195 : 175;
    if (n >= 12) c = g == gtSkat || schafkopf ? 155 : doko ? 80 : 175;
    if (g == gtRomme) {
        y = 110, z = -160;
        if (n > 16) c = 110, x = 160;
    } else if (g == gtCanasta) {
        y = 180, z = -300;
    }
    if (g == gtZibZib || g == gtSkat || g == gtSchwimmen || schafkopf) {
        y = 140, z = -270, x += 75, c = static_cast<float>(numeric::round32(c * 0.85));
        if (g == gtSchwimmen) c = static_cast<float>(numeric::round32(c * 1.38)), x -= 90, z += 90;
        if (schafkopf && n <= 7) c = static_cast<float>(numeric::round32(c * 1.18)), x -= 40;
        if (schafkopf && n >= 8 && n <= 11) z += 200, x += 30;
    }
    TPose base = seat.basePose;
    base.a = -60;
    base.c = 0;
    base.x = x - 35;
    base.y = y - 250;
    base.z = z - 100;
    seat.basePose = base;
    seat.pose = base;
    const bool rowAngles = g == gtZibZib || g == gtSkat || g == gtRomme || schafkopf;
    for (int32_t i = 1; i <= 52; ++i) {
        TCardPose& p = seat.k[i].pose;
        p.x = i * c, p.y = -100, p.z = 200, p.a = -10, p.b = 0, p.c = 0;
        if (doko) p.z += 480, p.y += 150, p.x -= 140;
        if (doko && position >= 70) p.z += 100, p.y += 60, p.x -= 30;
        if (n == 16 || (n == 15 && g == gtHearts)) {
            const int32_t r = (i - 1) / 4;
            p.x = c * ((i - 1) % 4) + 290, p.z = 400.0f * r - 820, p.y = 100.0f * r - 200;
        } else if (n >= 12 && doko) {
            const int32_t perRow = n == 12 || n == 26 ? 13 : 12;
            const int32_t r = (i - 1) / perRow;
            p.x = c * ((i - 1) % perRow) - 90, p.z = 350.0f * r + 400, p.y = 100.0f * r - 200;
            p.b = r == 0 ? 10 : 20;
        } else if (n >= 12) {
            const int32_t r = (i - 1) / 8;
            p.x = c * ((i - 1) % 8) - 90, p.z = 400.0f * r - 820, p.y = 100.0f * r - 200;
            if (rowAngles) p.b = 20, p.z = 400.0f * r - 620, p.y = 80.0f * r - 180;
        } else if (g == gtZibZib && n >= 6) {
            p.b = 10, p.z = 50.0f * i - 10, p.x = (p.x + 40) * 0.5f + 200;
        } else if (n == 10 || n == 11) {
            p.b = 10, p.z = 50.0f * i - 300;
        }
    }
    // Skat's lesson shows its later layouts where seat 1's hand lies in play, a little nearer.
    if (g == gtSkat && position >= 137 && position <= 180) {
        glu::layoutSeat(seat, 0, n);
        seat.basePose.y -= 50;
        seat.basePose.a += 5;
        seat.pose = seat.basePose;
    }
    TOZKApplication* app = application();
    const int32_t d = tablepanels::di_ipanel;
    if (app && app->isDialog(d))
        for (int32_t s = 1; s <= 4; ++s)
            if (TOZKElement* el = app->element(d, tablepanels::hudPlateText[s])) el->value = 0;
}

// --- Seats, set-ups and speeds ------------------------------------------------------------------

void prepareSeats() {
    if (cg.gameType != gtZibZib) return;
    playerCount = 4;
    cg.playerCount = 4;
    for (int32_t s = 1; s <= 4; ++s) {
        cg.avatars[s] = s;
        std::string name;
        if (s == 1)
            name = "Spieler 1";
        else
            tableview::defaultPlayerName(s, 0, name);
        cg.playerNames[s].set(name);
        cg.gs.zibzib.seatNames[s].set(name);
        cg.gs.seatTexts[s].name.set(name);
    }
}

void blockHandPlay() {
    const int32_t g = cg.gameType;
    if (g == gtSkat || g == gtBlackjack) showHandMarkers();
    if (g == gtSkat || g == gtBlackjack || g == gtHearts) cg.gs.bl.mayPlayCard = 0;
}

void refreshLoadedPanels() {
    const int32_t g = cg.gameType;
    if (g == gtSkat) showHandMarkers();
    if (g == gtSkat || g == gtHearts) cg.gs.bl.mayPlayCard = 0;
}

void randomizeAvatarGroups() {
    for (int32_t s = 1; s <= 6; ++s)
        cg.gs.seatTexts[s].flag = static_cast<uint8_t>(4 + rng::randomInt(3));
}

void setupGame() {
    switch (cg.gameType) {
        case gtZibZib:
            playerCount = 4;
            cg.playerCount = 4;
            for (int32_t s = 1; s <= 4; ++s)
                cg.avatars[s] = s;
            zibzib::defaultOptions();
            break;
        case gtRomme:
            // The lessons' hands lie in the order their texts name the cards: Gin Rummy's by rank,
            // Rommé's by suit.
            cg.gs.romme.options.sortByRank = ginRummy() ? 1 : 0;
            break;
        case gtWar:
            // The lessons' cards are laid without jokers.
            cg.gs.war.withJokers = 0;
            break;
        case gtBlackjack: {
            // The lessons' table: 200 rounds, a start money of 200, bets of 4 to 20, both second
            // cards hidden, the dealer drawing on Ace and 6, doubling, no shuffle before each game,
            // two decks. The block's fourth flag stands where no option of ours does: it is the
            // "17 und 4" flag, cleared, as the lessons teach Blackjack.
            TBlackjackState& b = cg.gs.blackjack;
            b.rounds = 200;
            b.startMoney = 200;
            b.minBet = 4;
            b.maxBet = 20;
            b.dealerCardOpen = 0;
            b.playerCardOpen = 0;
            b.dealerHitsSoft17 = 1;
            b.seventeenAndFour = 0;
            b.dealerChangeInterval = 0;
            b.twoAcesDouble = 0;
            b.doublingAllowed = 1;
            b.shuffleEveryGame = 0;
            b.decks = 2;
            playerCount = seatCountOverride > 0 ? seatCountOverride : 5;
            cg.playerCount = playerCount;
            break;
        }
        default:
            break;
    }
}

void applySpeeds() {
    if (!cg.gs.tutorialActive) return;
    envparam::applyTiming(envParam, 3, 3, cg.gameType, false, 0);
    envParam.dealMode = 2;
}

// --- Carrying out a step ------------------------------------------------------------------------

void executeStep() {
    prepareSeats();
    const tTutAbschnitt s = step();
    switch (s.kind) {
        case 0:
            if (cg.gameType == gtZibZib || cg.gameType == gtSchwimmen) clearSeatPlates();
            if (cg.gameType == gtDoppelkopf) doppelkopf::tutorialSetup(s.a, s.text);
            break;
        case 2:
            showText(s);
            break;
        case 3:
            action(s);
            break;
        case 4:
            messageStep(s);
            break;
        case 5:
            scriptedMove(s.text);
            break;
        case 7:
            deal(s);
            break;
        case 8:
            if (s.a >= 1 && s.a <= 8) cg.gs.seatNotes[s.a].set(s.text.substr(0, 32));
            break;
        case 9:
            setup(s);
            prepareSeats();
            break;
        default:
            break;
    }
}

}  // namespace tutorial

// Schafkopf's parties as each viewer knows them, the seat plates and markers, the trick layout and
// the computer seats' voice reactions.
#include <algorithm>

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/msgbox.h"
#include "core/base/netseam.h"
#include "core/base/rng.h"
#include "core/cards/skat_1.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/schafkopf.h"

namespace schafkopf {

namespace {

Pictures shown;
LastTrickPanel panel;
// What the plates and markers show now.
int32_t plates[5] = {};
int32_t markers[4] = {};
// The hidden party labels of viewers 1..4.
std::string partyLabels[5];

TSchafkopfState& st() {
    return cg.gs.schafkopf;
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= 4;
}

// Once two seats are known on one side, the other two are known on the other.
void tidyEntries(Arr1<int32_t, 4>& e) {
    int32_t re = 0, kontra = 0;
    for (int32_t i = 1; i <= 4; ++i) {
        if (e[i] == kRe) ++re;
        if (e[i] == kKontra) ++kontra;
    }
    const int32_t fill = re >= 2 ? kKontra : kontra >= 2 ? kRe : 0;
    if (fill == 0) return;
    for (int32_t i = 1; i <= 4; ++i)
        if (e[i] == kUnknown) e[i] = fill;
}

void tidyPartyView(TSchafkopfPartyView& v) {
    if (v.gameType != 0) return;
    tidyEntries(v.known);
    tidyEntries(v.guess);
}

void freshView(TSchafkopfPartyView& v) {
    const TSchafkopfState& s = st();
    v = TSchafkopfPartyView();
    const int32_t type = s.game.type;
    for (int32_t i = 1; i <= 4; ++i) {
        if (type != kNone && type != kSauspiel) {
            v.known[i] = i == s.singleSeat ? kRe : kKontra;
        } else {
            v.known[i] = kUnknown;
        }
        v.guess[i] = v.known[i];
    }
    v.gameType = type;
}

void setPartyForAll(int32_t seat, int32_t party) {
    TSchafkopfState& s = st();
    if (!validSeat(seat)) return;
    // A Ramsch has no single seat: every seat plays alone and nobody is an opponent.
    const bool single = isSingleGame() && validSeat(s.singleSeat);
    for (int32_t viewer = 0; viewer <= 4; ++viewer) {
        TSchafkopfPartyView& v = s.views[viewer];
        v.known[seat] = party;
        v.guess[seat] = party;
        if (single)
            for (int32_t i = 1; i <= 4; ++i)
                if (i != s.singleSeat) v.known[i] = v.guess[i] = kKontra;
        tidyPartyView(v);
    }
}

void setOwnParty(int32_t seat, int32_t party) {
    if (!validSeat(seat)) return;
    TSchafkopfPartyView& v = st().views[seat];
    v.known[seat] = party;
    v.guess[seat] = party;
    tidyPartyView(v);
}

bool holdsCalledAce(int32_t seat) {
    const TSchafkopfGame& g = st().game;
    if (!validSeat(seat) || g.suit < 1 || g.suit > 4) return false;
    const TSpieler& p = spieler[seat];
    for (int32_t i = 1; i <= std::clamp(p.count, 0, 8); ++i)
        if (p.k[i].rank == kRankAce && p.k[i].suit == g.suit) return true;
    return false;
}

void setPicture(int32_t element, int32_t picture, bool visible) {
    const int32_t d = tablepanels::di_ipanel;
    if (d == 0 || element == 0) return;
    panelui::setValue(d, element, picture);
    panelui::setVisible(d, element, visible);
}

}  // namespace

// --- Views ----------------------------------------------------------------------------------------

int32_t partyOf(int32_t seat, int32_t viewer) {
    if (!validSeat(seat) || viewer < 0 || viewer > 4) return kUnknown;
    return st().views[viewer].known[seat];
}

int32_t parteievt(int32_t seat, int32_t viewer) {
    if (!validSeat(seat) || viewer < 0 || viewer > 4) {
        msgbox::messageBox("ACHTUNG! schafkopf.parteievt: Bereichsfehler spinr,viewnr: " + std::to_string(seat) +
                           "," + std::to_string(viewer));
        return kUnknown;
    }
    const TSchafkopfPartyView& v = st().views[viewer];
    return v.known[seat] == kUnknown ? v.guess[seat] : v.known[seat];
}

bool isSingleGame() {
    TSchafkopfState& s = st();
    if (!s.ownAceRevealed) return s.game.type != kNone && s.game.type != kSauspiel;
    s.singleSeat = s.declarer;
    return true;
}

bool isPartnerGame() {
    return !isSingleGame();
}

bool anyPartyUnknown() {
    for (int32_t i = 1; i <= 4; ++i)
        if (st().views[0].known[i] == kUnknown) return true;
    return false;
}

void updatePartyViews(int32_t event, int32_t seat) {
    TSchafkopfState& s = st();
    switch (event) {
        case 0:
        case 1:
            for (int32_t viewer = 0; viewer <= 4; ++viewer)
                freshView(s.views[viewer]);
            break;
        case 2: {
            if (s.game.type != kSauspiel || !validSeat(seat)) break;
            const TCardCode card = skat_1::trickBySeat.k[seat];
            if (card.rank != kRankAce || card.suit != s.game.suit) break;
            if (seat == s.declarer) {
                // The declarer called his own Ace: a silent solo, now out in the open.
                s.ownAceRevealed = 1;
                s.singleSeat = s.declarer;
                for (int32_t i = 1; i <= 4; ++i)
                    if (i != seat) setPartyForAll(i, kKontra);
                setPartyForAll(seat, kRe);
            } else {
                setPartyForAll(seat, kRe);
            }
            break;
        }
        case 4:
            setPartyForAll(seat, kKontra);
            break;
        case 5:
            setPartyForAll(seat, kRe);
            break;
        case 8:
            for (int32_t viewer = 0; viewer <= 4; ++viewer)
                tidyPartyView(s.views[viewer]);
            break;
        case 9:
            setPartyForAll(seat, kUnknown);
            setOwnParty(seat, holdsCalledAce(seat) ? kRe : kKontra);
            break;
        case 10:
            setPartyForAll(seat, kAlone);
            break;
        default:
            break;
    }
}

void initParties() {
    TSchafkopfState& s = st();
    const int32_t type = s.game.type;
    if (type == kRamsch) {
        for (int32_t i = 1; i <= 4; ++i)
            updatePartyViews(10, i);
        return;
    }
    updatePartyViews(5, s.declarer);
    for (int32_t i = 1; i <= 4; ++i)
        if (i != s.declarer) updatePartyViews(type == kSauspiel ? 9 : 4, i);
}

std::string partyDebugText(int32_t viewer) {
    if (viewer < 1 || viewer > 4) return std::string();
    std::string text;
    for (int32_t i = 1; i <= 4; ++i) {
        const int32_t p = st().views[viewer].known[i];
        const char letter = p == kUnknown ? ' ' : p == kRe ? 'R' : p == kKontra ? 'K' : 'f';
        std::string part(1, letter);
        if (i == viewer) part = "(" + part + ")";
        if (i > 1) text += ",";
        text += part;
    }
    return text;
}

void showPartyDebugLabels() {
    for (int32_t v = 1; v <= 4; ++v)
        partyLabels[v] = partyDebugText(v);
}

const std::string& partyDebugLabel(int32_t viewer) {
    return partyLabels[std::clamp(viewer, 0, 4)];
}

// --- Plates and markers ---------------------------------------------------------------------------

void setPictures(const Pictures& pictures) {
    shown = pictures;
}

const Pictures& pictures() {
    return shown;
}

int32_t platePicture(int32_t seat) {
    return validSeat(seat) ? plates[seat] : 0;
}

int32_t markerPicture(int32_t which) {
    return which >= 1 && which <= 3 ? markers[which] : 0;
}

void refreshPlayerPanels() {
    TSchafkopfState& s = st();
    const TGameState& gs = cg.gs;
    if (s.game.type == kNone) s.game.suit = 0;
    const int32_t phase = gs.phase;
    const bool playing = phase == 4 || phase == 8;
    const bool choosing = phase == 3 || phase == 7;
    for (int32_t i = 1; i <= 4; ++i) {
        int32_t picture = shown.standard;
        const bool gamePicture = playing || (choosing && i == s.announcer && s.bidCount > 1);
        const bool keepsDefault = choosing && (!s.seats[i].answered || (phase == 7 && i == gs.akspieler));
        if (gamePicture) {
            const TSchafkopfGame& g = playing ? s.game : s.announced;
            if (keepsDefault) {
                // A seat that has not answered, or is choosing now, keeps the default picture.
            } else if (g.type == kSauspiel) {
                // The sides as the human knows them.
                const int32_t view = s.views[1].known[i];
                if (view == kRe) picture = shown.standard;
                if (view == kKontra) picture = shown.kontraSide;
            } else if (playing) {
                picture = 0;
            }
            if (i == s.announcer && !keepsDefault) {
                if (g.type == kSie) picture = shown.sie;
                if (g.type == kWenz || g.type == kFarbwenz) picture = shown.wenz;
                if (g.type == kGeier || g.type == kFarbgeier) picture = shown.geier;
                if (g.type == kBettel) picture = shown.bettel;
            }
        } else if (choosing) {
            const bool wants = (s.bidCount == 1 && i == s.firstBidder) || (s.bidCount == 2 && i == s.secondBidder);
            if (wants)
                picture = shown.wantsToPlay;
            else if (s.seats[i].answered && !(phase == 7 && i == gs.akspieler))
                picture = 0;
        }
        plates[i] = picture;
        if (tablepanels::di_ipanel != 0) setPicture(tablepanels::hudSeatIcons[i], picture, picture != 0);
    }
    // The markers: the called suit or Ramsch, Kontra, Re.
    markers[1] = markers[2] = markers[3] = 0;
    if (phase == 4 && s.game.type == kSauspiel && s.game.suit >= 1 && s.game.suit <= 4)
        markers[1] = shown.calledSuit[s.game.suit];
    if (phase == 4 && s.game.type == kRamsch) markers[1] = shown.ramsch;
    if (s.doubling >= 1) markers[2] = shown.kontra;
    if (s.doubling >= 2) markers[3] = shown.re;
    if (gameMode == 0 || tablepanels::di_ipanel == 0) return;
    const int32_t d = tablepanels::di_ipanel;
    panelui::setDialogShown(d, true);
    for (int32_t i = 1; i <= 8; ++i) {
        panelui::setVisible(d, tablepanels::hudStackIcons[i], false);
        panelui::setEnabled(d, tablepanels::hudStackIcons[i], true);
    }
    for (int32_t m = 1; m <= 3; ++m)
        if (markers[m] != 0) setPicture(tablepanels::hudStackIcons[m], markers[m], true);
}

// --- Trick layout ---------------------------------------------------------------------------------

float trickCardStep() {
    return envparam::isTopView() ? 0.3f : 3.0f;
}

void layoutTable() {
    const float stepHeight = trickCardStep();
    TSpieler& trick = spieler[pileTrick];
    const int32_t n = std::clamp(trick.count, 0, 4);
    // Each card of the trick list lands before the seat that played it.
    for (int32_t p = 1; p <= skat_1::currentTrick.anz && p <= 4 && p <= n; ++p) {
        const int32_t seat = std::clamp<int32_t>(skat_1::currentTrick.k[p].id, 1, 4);
        glu::trickLandingPose(seat, seat, trick.k[p]);
        trick.k[p].pose.z = stepHeight * static_cast<float>(p) - 97;
        spielerView[pileTrick].k[p].pose = trick.k[p].pose;
    }
    // The last-trick pile stands where the trick does.
    spieler[17].basePose = spieler[pileTrick].basePose;
    spieler[17].pose = spieler[pileTrick].pose;
}

// --- Voice reactions ------------------------------------------------------------------------------

void npcReaction(int32_t kind, int32_t seat, int32_t value) {
    if (!validSeat(seat)) return;
    if (netseam::isNetworkGame() && cg.seats[seat].kind == kSeatRemoteHuman) return;
    sound::Player& p = sound::player();
    auto emotion = [&](int32_t importance, int32_t a, int32_t b) { p.npcReaction(seat, 0, a, b, importance); };
    auto byPoints = [](int32_t v) { return v >= 40 ? 95 : v >= 36 ? 90 : v >= 33 ? 80 : v >= 30 ? 60 : 0; };
    switch (kind) {
        case 1: {
            const int32_t importance = byPoints(value);
            if (importance == 0) return;
            if (importance == 60)
                emotion(60, 2, 1);
            else
                emotion(importance, 3, 2);
            return;
        }
        case 2: {
            const int32_t importance = byPoints(value);
            if (importance == 0) return;
            if (importance >= 90)
                emotion(importance, -2, -3);
            else
                emotion(importance, -1, -2);
            return;
        }
        case 3:
            emotion(90, 3, 2);
            return;
        case 4:
            emotion(90, -2, -3);
            return;
        case 5:
        case 6: {
            if (seat == 1) return;
            const int32_t importance = value <= 1 ? 60 : value == 2 ? 80 : value == 3 ? 90 : 95;
            p.npcReaction(seat, 2, kind == 5 ? 1 : 2, kind == 5 ? 1 : 2, importance);
            return;
        }
        default:
            return;
    }
}

// --- The last-trick panel -------------------------------------------------------------------------

void setLastTrickPanel(const LastTrickPanel& p) {
    panel = p;
}

float lastTrickPanelFade() {
    return panel.fade ? panel.fade() : 0.0f;
}

void restartLastTrickPanel() {
    if (panel.restart) panel.restart();
}

}  // namespace schafkopf

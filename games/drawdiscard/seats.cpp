#include "games/drawdiscard/seats.h"

#include <string>

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/shellseam.h"
#include "core/base/netseam.h"
#include "core/cards/cards.h"
#include "core/table/glu_hooks.h"
#include "core/table/tableview_netrandom.h"
#include "core/table/tableview_portraits.h"

namespace seats {

void assignOwnPortrait() {
    // A session's seats wear what its session screen chose.
    if (netseam::isNetworkGame()) return;
    const int32_t own = shellseam::ownPicture();
    if (own >= 1 && own <= 9)
        cg.avatars[1] = own;
    else if (own == kRandomPortrait)
        cg.avatars[1] = tableview::netRandom(9) + 1;
    else
        return;
    cg.gs.seatSettings[1][1] = cg.avatars[1];
}

void assignRandomPortraits(int32_t n) {
    assignOwnPortrait();
    for (int32_t s = 2; s <= n; ++s) {
        int32_t p = tableview::netRandom(9) + 1;
        for (int32_t tries = 0; tries < 9; ++tries) {
            bool taken = false;
            // By the face each seat is drawn with: a seat without a portrait yet shows the first.
            for (int32_t t = 1; t < s; ++t)
                if (tableview::portraitAvatar(cg.avatars[t]) == p) taken = true;
            if (!taken) break;
            p = p % 9 + 1;
        }
        cg.avatars[s] = p;
        cg.gs.seatSettings[s][1] = p;
        std::string name;
        tableview::defaultPlayerName(p, 0, name);
        if (!name.empty()) cg.playerNames[s].set(name);
    }
}

void copySeatNames(int32_t n) {
    TGameState& gs = cg.gs;
    for (int32_t s = 1; s <= n; ++s) {
        gs.zibzib.seatNames[s] = cg.playerNames[s];
        gs.seatTexts[s].name.set(cg.playerNames[s].str());
        const int32_t p = cg.avatars[s];
        gs.seatTexts[s].flag = (p == 1 || p == 3 || p == 5 || p == 9) ? 1 : 4;
    }
}

void copyPosesToDisplay() {
    for (int32_t id = 1; id <= kPileCount; ++id) {
        spielerView[id].basePose = spieler[id].basePose;
        spielerView[id].pose = spieler[id].pose;
    }
}

void showStatusElements() {
    for (int32_t i = 1; i <= 25; ++i)
        panelui::setVisible(tablepanels::di_ipanel, glu::hudElement(i), true);
}

}  // namespace seats

#include "core/table/matchstats.h"

#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/base/textseam.h"
#include "core/cards/cards.h"

namespace matchstats {

uint8_t statsEnabled = 0;
int32_t statsMatches = 0;
int32_t statsGameOffset = 0;
ArrRange<ArrRange<int32_t, 0, 10>, 0, 10> statsTable = {};

namespace {
Panel panel;
}  // namespace

void setPanel(const Panel& p) {
    panel = p;
}

void reset() {
    statsTable = {};
}

void add(int32_t seat, int32_t row, int32_t delta) {
    if (seat < 0 || seat > 10 || row < 0 || row > 10) {
        msgbox::messageBox("ACHTUNG! matchstats.add: Fehler bei Bereichsüberprüfung");
        return;
    }
    statsTable[row][seat] += delta;
}

void refresh() {
    if (panel.activate) panel.activate();
}

bool statsText(std::string& text) {
    if (gameid::running() != gameid::kSchnapsen) {
        text = textseam::getFragment("f_dialog_spiele") + ": " +
               std::to_string(ctlview::gameNumber() + statsGameOffset) + "\r" +
               "Matches: " + std::to_string(statsMatches);
        return true;
    }
    if (!statsEnabled) return false;
    text.clear();
    for (int32_t seat = 1; seat <= playerCount && seat <= 10; ++seat)
        text += textseam::getFragment("f_dialog_spielerhat", std::to_string(seat),
                                      std::to_string(statsTable[1][seat])) +
                " Zugemacht: " + std::to_string(statsTable[2][seat]) + " mal." + "\r";
    return true;
}

void text() {
    std::string t;
    if (statsText(t) && panel.setText) panel.setText(t);
}

}  // namespace matchstats

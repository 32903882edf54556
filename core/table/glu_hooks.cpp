#include "core/table/glu_hooks.h"

#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/cards/gtool.h"
#include "core/table/gameentry.h"

namespace glu {

int32_t renderPass = 0;
Arr1<int32_t, 55> hudElements = {};

bool isHandOpen(int32_t seat) {
    if (seat < 1 || seat > kPileCount) return false;
    bool open = gameentry::running().isHandOpen(seat);
    return open && renderPass != 2;
}

bool mayPlayCard(const TCardCode& card) {
    if (!ctlview::mayPlayCard()) return false;
    return gameentry::running().isCardPlayable(card);
}

bool cardMatches(const TCardCode& card, const TCardCode& reference, bool flag) {
    if (!ctlview::mayPlayCard()) return false;
    return gameentry::running().canMoveCard(card, reference, flag);
}

bool allCardsBright() {
    if (!ctlview::mayPlayCard()) return true;
    return gameentry::running().isPlayPhase();
}

void drawPileHook(TSpieler& record, int32_t n) {
    gameentry::running().drawPileHook(record, n);
}

void drawTableHook() {
    gameentry::running().drawTableHook();
}

void arrangeHand() {
    gameentry::running().arrangeHand();
}

bool isFadeActive(int32_t pile) {
    return gameentry::running().isFadeActive(pile);
}

bool isLastTrickShown() {
    if (gameentry::running().lastTrickPanelFade() <= 0.0f) return false;
    return !netseam::isNetworkGame() || !netseam::hasOutgoingRecords();
}

bool isStackPile(int32_t pile) {
    switch (gameid::running()) {
        case gameid::kDoppelkopf:
        case gameid::kSchafkopf:
        case gameid::kJass:
        case gameid::kHearts:
            return pile >= 7 && pile <= 11;
        default:
            return pile == pileStock;
    }
}

bool isDrawnStackCard(int32_t pile, int32_t index) {
    const TSpieler* p = pileRecord(pile);
    if (!p || index < 1) return false;
    int32_t count = p->count > kMaxCards ? kMaxCards : p->count;
    if (index > count) return false;
    if (index == 1) return true;
    for (int32_t i = count; i >= 1; --i)
        if (!p->k[i].flight.active) return i == index;
    return false;
}

int32_t activeDiscardSuit() {
    TCard top;
    gtool::lastDiscard(top);
    return gameentry::running().discardSuit(top.code());
}

int32_t hudElement(int32_t i) {
    if (i < 0) return 0;
    return hudElements[i > 54 ? 55 : i + 1];
}

}  // namespace glu

#include "core/base/meldseam.h"

#include "core/base/gameid.h"

namespace meldseam {

namespace {
MeldTable* current = nullptr;
}  // namespace

MeldTable* setMeldTable(MeldTable* table) {
    MeldTable* previous = current;
    current = table;
    return previous;
}

bool hasTable() {
    return current != nullptr;
}

bool showsRows() {
    return current && current->showsRows();
}

float cardShrink() {
    return current ? current->cardShrink() : 1.0f;
}

void slotPose(int32_t row, int32_t slot, int32_t pileSlot, TCard& block) {
    if (current) current->slotPose(row, slot, pileSlot, block);
}

TCardCode slotCard(int32_t row, int32_t slot) {
    return current ? current->slotCard(row, slot) : TCardCode();
}

TPose rowPose(int32_t row) {
    return current ? current->rowPose(row) : TPose();
}

bool layOffFlight(int32_t& seat, int32_t& slot) {
    seat = 0;
    slot = 0;
    return current && current->layOffFlight(seat, slot);
}

bool isLayingOff() {
    int32_t seat, slot;
    return layOffFlight(seat, slot);
}

void advanceLayOff(float amount) {
    if (current) current->advanceLayOff(amount);
}

void applyLayOff() {
    if (current) current->applyLayOff();
}

bool holdsBack(int32_t toIndex) {
    return current && current->holdsBack(toIndex);
}

bool waitingCard(TCardCode& card) {
    return current && current->waitingCard(card);
}

void removeCard(int32_t row, int32_t position) {
    if (current) current->removeCard(row, position);
}

void rebuildFromCards() {
    if (current) current->rebuildFromCards();
}

int32_t addRow(int32_t player, int32_t count) {
    return current ? current->addRow(player, count) : 0;
}

void layOffPlan(const THand& selection, int32_t row, int32_t dropSlot, THand& plan) {
    if (current)
        current->layOffPlan(selection, row, dropSlot, plan);
    else
        plan = THand();
}

void beginLayOff(const THand& moveCards, const THand& selection, int32_t lastPileSlot, bool jokerSwap,
                 int32_t flightSlot, int32_t flightSeat, int32_t row, const THand& plan) {
    if (current)
        current->beginLayOff(moveCards, selection, lastPileSlot, jokerSwap, flightSlot, flightSeat, row, plan);
}

bool freedJoker(int32_t& pileSlot) {
    pileSlot = 0;
    return current && current->freedJoker(pileSlot);
}

void setReplacementCard(TCardCode card) {
    if (current) current->setReplacementCard(card);
}

float depthOffset() {
    return gameid::running() == gameid::kCanasta ? 4.0f : 0.0f;
}

}  // namespace meldseam

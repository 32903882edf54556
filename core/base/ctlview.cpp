#include "core/base/ctlview.h"

namespace ctlview {

namespace {

Binding bound;

template <class T>
T read(const T* field) {
    return field ? *field : T{};
}

template <class T>
void write(T* field, T value) {
    if (field) *field = value;
}

}  // namespace

void bind(const Binding& binding) {
    bound = binding;
}

void unbind() {
    bound = Binding();
}

const Binding& binding() {
    return bound;
}

bool mayPlayCard() {
    return read(bound.mayPlayCard) != 0;
}
int32_t gameNumber() {
    return read(bound.gamesPlayed);
}
int32_t phase() {
    return read(bound.phase);
}
int32_t stepCounter() {
    return read(bound.stepCounter);
}
int32_t subState() {
    return read(bound.subState);
}
int32_t akspieler() {
    return read(bound.akspieler);
}
bool tutorialActive() {
    return read(bound.tutorialActive) != 0;
}
bool meldsDirty() {
    return read(bound.meldsDirty) != 0;
}
bool mayDraw() {
    return read(bound.mayDraw) != 0;
}
int32_t drawPile() {
    return read(bound.drawPile);
}
int32_t drawPile2() {
    return read(bound.drawPile2);
}
int32_t pendingDecision() {
    return read(bound.pendingDecision);
}
int32_t choiceCount() {
    return read(bound.choiceCount);
}

int32_t choiceValue(int32_t i) {
    if (!bound.choiceValues || i < 1 || i > 8) return 0;
    return bound.choiceValues[i];
}

int32_t selhandCount() {
    return read(bound.selhandCount);
}
bool multiSelect() {
    return read(bound.multiSelect) != 0;
}
TCardCode referenceCard() {
    return read(bound.referenceCard);
}

float cardScale() {
    return read(bound.cardScale);
}

bool ginRummy() {
    return read(bound.ginRummy) != 0;
}
int32_t blackjackDecks() {
    return read(bound.blackjackDecks);
}
bool blackjackFlag() {
    return read(bound.blackjackFlag) != 0;
}
bool blackjackDealing() {
    return read(bound.blackjackDealing) != 0;
}
int32_t blackjackDealer() {
    return read(bound.blackjackDealer);
}
float jassTrickHeight() {
    return read(bound.jassTrickHeight);
}
TCardCode jassCardValue() {
    return read(bound.jassCardValue);
}
float heartsTrickHeight() {
    return read(bound.heartsTrickHeight);
}
int32_t doppelkopfStockShift() {
    return read(bound.doppelkopfStockShift);
}
int32_t zibzibDeckSets() {
    return read(bound.zibzibDeckSets);
}
int32_t zibzibDirection() {
    return read(bound.zibzibDirection);
}
int32_t canastaRounds() {
    return read(bound.canastaRounds);
}
bool oldMaidDrawFromAny() {
    return read(bound.oldMaidDrawFromAny) != 0;
}

std::string seatName(int32_t seat) {
    if (!bound.seatName) return std::string();
    const char* name = bound.seatName(seat);
    return name ? std::string(name) : std::string();
}

void setLastMove(TCardCode card, int32_t toPile, int32_t toIndex, int32_t fromPile, int32_t fromIndex) {
    write(bound.lastMoveCard, card);
    write(bound.lastMoveToPile, toPile);
    write(bound.lastMoveToIndex, toIndex);
    write(bound.lastMoveFromPile, fromPile);
    write(bound.lastMoveFromIndex, fromIndex);
}

void awaitArrivalFrom(int32_t pile, int32_t index) {
    write(bound.arrivalPile, static_cast<int16_t>(pile));
    write(bound.arrivalIndex, static_cast<int16_t>(index));
    write(bound.awaitArrival, static_cast<uint8_t>(3));
}

void setArrivalPair(int32_t pile, int32_t index) {
    write(bound.arrivalPile, static_cast<int16_t>(pile));
    write(bound.arrivalIndex, static_cast<int16_t>(index));
}

uint8_t awaitArrival() {
    return read(bound.awaitArrival);
}
int32_t arrivalPile() {
    return read(bound.arrivalPile);
}
int32_t arrivalIndex() {
    return read(bound.arrivalIndex);
}

const THand& selhand() {
    static const THand empty;
    return bound.selhand ? *bound.selhand : empty;
}

void setSchwimmenInsertPos(int32_t position) {
    write(bound.schwimmenInsertPos, position);
}

float tableRotation() {
    return read(bound.tableRotation);
}
void setTableRotation(float degrees) {
    write(bound.tableRotation, degrees);
}

void markedCard(int8_t& rank, int8_t& suit, int32_t& index) {
    rank = read(bound.markedRank);
    suit = read(bound.markedSuit);
    index = read(bound.markedIndex);
}

void setMarkedCard(int8_t rank, int8_t suit, int32_t index) {
    write(bound.markedRank, rank);
    write(bound.markedSuit, suit);
    write(bound.markedIndex, index);
}

}  // namespace ctlview

#include "controller/save/saveseam.h"

#include <cstring>

namespace saveseam {

namespace {
Services given;
}

void setServices(const Services& services) {
    given = services;
}

const Services& services() {
    return given;
}

void meldToCopy(TMeldTableCopy& copy) {
    if (given.meldToCopy) given.meldToCopy(copy);
}

void meldFromCopy(const TMeldTableCopy& copy) {
    if (given.meldFromCopy) given.meldFromCopy(copy);
}

void meldWritePositions() {
    if (given.meldWritePositions) given.meldWritePositions();
}

void packChipCounts(uint8_t (&counts)[256]) {
    std::memset(counts, 0, sizeof counts);
    if (given.packChipCounts) given.packChipCounts(counts);
}

void afterLoadChips(const uint8_t (&counts)[256]) {
    if (given.afterLoadChips) given.afterLoadChips(counts);
}

bool checkChipCounts(const uint8_t (&counts)[256], std::string* why) {
    return !given.checkChipCounts || given.checkChipCounts(counts, why);
}

void unitHandsToState(int32_t gameType) {
    if (given.unitHandsToState) given.unitHandsToState(gameType);
}

void unitHandsFromState(int32_t gameType) {
    if (given.unitHandsFromState) given.unitHandsFromState(gameType);
}

void hideResultDialogs() {
    if (given.hideResultDialogs) given.hideResultDialogs();
}

std::string saveNameCaption(const std::string& displayName) {
    return given.saveNameCaption ? given.saveNameCaption(displayName) : displayName;
}

}  // namespace saveseam

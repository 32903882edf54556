// What saving and loading a game ask of pieces that live elsewhere or are not built yet: the
// meld table's own fields, the chip table's counts, the hand lists some games keep in their
// own units, the shell's result dialogs and its save dialog. Each piece registers what it has;
// an entry left empty is the program without that piece: no meld table fields to copy, no
// chips (their 256 bytes are written as zeros and not read), no hand lists outside gs, no
// result dialogs to hide, and the display name in the confirmation.
#pragma once
#include <cstdint>
#include <string>

struct TMeldTableCopy;

namespace saveseam {

struct Services {
    // The meld table's fields into the copy in gs (before a save), and back (after a load).
    void (*meldToCopy)(TMeldTableCopy& copy) = nullptr;
    void (*meldFromCopy)(const TMeldTableCopy& copy) = nullptr;
    // The meld table writes its row and position marks into the card records.
    void (*meldWritePositions)() = nullptr;
    // The chip table's counts as 256 bytes, and the chip stacks rebuilt from them after a load.
    void (*packChipCounts)(uint8_t (&counts)[256]) = nullptr;
    void (*afterLoadChips)(const uint8_t (&counts)[256]) = nullptr;
    // The counts can be restored; false refuses the saved game before it is taken (why says why).
    bool (*checkChipCounts)(const uint8_t (&counts)[256], std::string* why) = nullptr;
    // Doppelkopf, Schafkopf and Skat: their units' hand lists into their areas of gs before a
    // save, and back after a load.
    void (*unitHandsToState)(int32_t gameType) = nullptr;
    void (*unitHandsFromState)(int32_t gameType) = nullptr;
    // Hides the shell's two result dialogs (a game saved with its result shown is loaded).
    void (*hideResultDialogs)() = nullptr;
    // The caption of the save dialog's name field, for the confirmation. Default: the name.
    std::string (*saveNameCaption)(const std::string& displayName) = nullptr;
};

// Registers the services (a null entry keeps its default).
void setServices(const Services& services);
const Services& services();

void meldToCopy(TMeldTableCopy& copy);
void meldFromCopy(const TMeldTableCopy& copy);
void meldWritePositions();
void packChipCounts(uint8_t (&counts)[256]);
void afterLoadChips(const uint8_t (&counts)[256]);
bool checkChipCounts(const uint8_t (&counts)[256], std::string* why);
void unitHandsToState(int32_t gameType);
void unitHandsFromState(int32_t gameType);
void hideResultDialogs();
std::string saveNameCaption(const std::string& displayName);

}  // namespace saveseam

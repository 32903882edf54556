// The meld table (k12) as the card moves and flights ask it: the rows of Rommé, Gin Rummy and
// Canasta lie in pile 12 and the meld table poses them. The meld table registers itself when it
// is built; until then, and when none is registered, there are no meld rows: pile 12 is posed
// as a plain pile, no row opens, no lay-off is planned or under way and no card is held back.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace meldseam {

class MeldTable {
public:
    virtual ~MeldTable() = default;
    // The rows are shown: the cards of pile 12 take their poses and codes from the rows.
    virtual bool showsRows() const = 0;
    // The display block (pose and display values) of the card at (row, slot), asked for the card
    // in pileSlot of pile 12 (Tk12Container.slotPose).
    virtual void slotPose(int32_t row, int32_t slot, int32_t pileSlot, TCard& block) = 0;
    // The card at (row, slot).
    virtual TCardCode slotCard(int32_t row, int32_t slot) = 0;
    // The pose of a row: where its first card lies (Tk12Container.cardPose, mode 0).
    virtual TPose rowPose(int32_t row) = 0;
    // A lay-off is prepared and its cards fly; seat and hand slot of the card whose speed drives it.
    virtual bool layOffFlight(int32_t& seat, int32_t& slot) const = 0;
    // Advances the lay-off's own progress.
    virtual void advanceLayOff(float amount) = 0;
    // Completes the prepared lay-off once its cards have landed.
    virtual void applyLayOff() = 0;
    // The lay-off holds back the card that flies to this slot of pile 12 (its hold flag and index).
    virtual bool holdsBack(int32_t toIndex) const = 0;
    // The hand card that takes the slot of a joker leaving its row, when one waits.
    virtual bool waitingCard(TCardCode& card) const = 0;
    // A card leaves its row (Tk12Container.removeCard).
    virtual void removeCard(int32_t row, int32_t position) = 0;

    // Rebuilds the rows from the card records of pile 12 (Tk12Container.rebuildFromCards).
    virtual void rebuildFromCards() {}
    // How much smaller than the table's cards a card lying in a row is drawn (1: as large).
    virtual float cardShrink() const { return 1; }

    // --- The game moves (glu::amove) --------------------------------------------------------
    // Opens a row of count cards on the player's side (Tk12Container.addRow); 0: no row.
    virtual int32_t addRow(int32_t player, int32_t count) { (void)player, (void)count; return 0; }
    // The row as it becomes with the selection laid off onto it, aimed at its place dropSlot
    // (Tk12Container.legenanhand in Rommé and Gin Rummy, calegenanhand in Canasta); an empty
    // plan when the cards cannot all be laid.
    virtual void layOffPlan(const THand& selection, int32_t row, int32_t dropSlot, THand& plan) {
        (void)selection, (void)row, (void)dropSlot;
        plan = THand();
    }
    // Prepares the lay-off once every selected card has its target slot (Tk12Container.beginLayOff).
    virtual void beginLayOff(const THand& moveCards, const THand& selection, int32_t lastPileSlot, bool jokerSwap,
                             int32_t flightSlot, int32_t flightSeat, int32_t row, const THand& plan) {
        (void)moveCards, (void)selection, (void)lastPileSlot, (void)jokerSwap;
        (void)flightSlot, (void)flightSeat, (void)row, (void)plan;
    }
    // The prepared lay-off frees a joker of the row: its pile-12 slot.
    virtual bool freedJoker(int32_t& pileSlot) const { (void)pileSlot; return false; }
    // The hand card that takes the freed joker's slot.
    virtual void setReplacementCard(TCardCode card) { (void)card; }
};

// Registers the meld table (nullptr: none). Returns the previous one.
MeldTable* setMeldTable(MeldTable* table);
// A meld table is registered (its rows decide where melds go).
bool hasTable();

bool showsRows();
void slotPose(int32_t row, int32_t slot, int32_t pileSlot, TCard& block);
TCardCode slotCard(int32_t row, int32_t slot);
TPose rowPose(int32_t row);
bool layOffFlight(int32_t& seat, int32_t& slot);
bool isLayingOff();
void advanceLayOff(float amount);
void applyLayOff();
bool holdsBack(int32_t toIndex);
bool waitingCard(TCardCode& card);
void removeCard(int32_t row, int32_t position);
void rebuildFromCards();
float cardShrink();
int32_t addRow(int32_t player, int32_t count);
void layOffPlan(const THand& selection, int32_t row, int32_t dropSlot, THand& plan);
void beginLayOff(const THand& moveCards, const THand& selection, int32_t lastPileSlot, bool jokerSwap,
                 int32_t flightSlot, int32_t flightSeat, int32_t row, const THand& plan);
bool freedJoker(int32_t& pileSlot);
void setReplacementCard(TCardCode card);
// The meld area's depth offset (Tk12Container.depthOffset): 4 in Canasta, else 0.
float depthOffset();

}  // namespace meldseam

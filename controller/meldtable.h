// The meld table k12 of Rommé, Gin Rummy and Canasta: every meld card lies in pile 12, and the
// table groups them into rows (which cards form which meld, who owns it, in which order its cards
// lie), carries the state of a lay-off while its cards fly, and poses the rows and their cards.
// A card's row and place are kept in its display values hi and meldSlot, from which the rows can
// always be rebuilt. The rules (what a meld is, how a selection is laid off) are the games'.
#pragma once
#include <cstdint>

#include "controller/gamestate.h"
#include "core/base/arr1.h"
#include "core/cards/cards.h"

struct Tk12Container {
    static constexpr int32_t kOwnRows = 20;    // rows 1..20: seat 1 (and its Canasta partner)
    static constexpr int32_t kOtherRows = 40;  // rows 21..60: every other seat
    static constexpr int32_t kRows = kOwnRows + kOtherRows;

    // Per row the pile-12 slots of its cards in meld order (the id half only); count, owner seat.
    Arr1<THand64, 60> rows = {};
    int32_t ownRowCount = 0;
    int32_t otherRowCount = 0;
    // The lay-off under way (valid while layOffActive).
    uint8_t layOffActive = 0;
    uint8_t jokerSwap = 0;  // a selected card takes a joker's place and the joker returns to the hand
    int32_t jokerPos = 0;   // the joker's place in the new row
    int32_t jokerSlot = 0;  // its pile-12 slot
    float layOffProgress = 0;
    TCardCode replacementCard;  // the hand card that takes the joker's slot
    int32_t targetRow = 0;
    int32_t flightSeat = 0;
    int32_t flightSlot = 0;  // hand slot of the last flying card; its speed drives the progress
    int32_t lastPileSlot = 0;
    THand layOffPositions;             // rowBefore as prepared: the new place of each old card
    THand movedSlots;                  // per selected card the hand slot it flies from
    THand rowBefore;                   // the target row as it was; ids: each card's place in the new row
    THand selection;                   // the cards laid off; ids: their places in the new row
    Arr1<uint8_t, 60> rowIsPile = {};  // a Canasta row that keeps its pile look while cards leave it

    // --- Rows ---------------------------------------------------------------------------------

    // Empties every row, ends any lay-off and clears the row codes of all pile-12 card records.
    void clear();
    // Opens a row of count cards on the player's side; the row number, or 0 when that side is
    // full (20 own, 40 other rows), in which case nothing opens.
    int32_t addRow(int32_t player, int32_t count);
    // The side's last row in use.
    int32_t lastRow(int32_t player) const;
    // A card leaves its row; an emptied row closes and the later rows of its side move up.
    void removeCard(int32_t row, int32_t position);
    // The rows from the cards' hi and meldSlot values (counters and owners untouched).
    void rebuildFromCards();
    // The reverse: every card of a row in use gets its row and place.
    void writePositions();
    // The row's cards (rank and suit from pile 12, the slot as id); tag = owner. Empty for no row.
    void getRowCards(int32_t row, THand& list) const;
    // The player's rows as the ids of the list.
    void getPlayerRows(int32_t player, THand& list) const;
    // The rows of the player's team (Canasta team play; otherwise the player's own rows): the own
    // side's rows first when the team is seat 1's, then every other-side row of a team member.
    void getTeamRows(int32_t player, THand& list) const;
    // 4 in Canasta, else 0.
    float depthOffset() const;

    // --- The lay-off --------------------------------------------------------------------------

    // Rommé's and Gin Rummy's plan: the row as it becomes with every selected card laid (a
    // selected card keeps its id, the row's own cards have id 0, a card that takes the row's
    // joker has id 444 and the joker goes back to the hand); empty when they cannot all be laid.
    // dropSlot is the place in the row the player aimed at (0: none).
    void legenanhand(const THand& selection, int32_t row, int32_t dropSlot, THand& result) const;
    // The selection may be laid off onto the row now, by the running game's rules.
    bool canLayOff(const THand& selection, int32_t row) const;
    // Canasta's plan: the row with the selection's wild cards put in front and its natural cards
    // appended (the row's own cards with id 0, the selected cards keeping theirs); empty unless
    // that is a meld. dropSlot is not read: a Canasta meld has no ends to aim at.
    void calegenanhand(const THand& selection, int32_t row, int32_t dropSlot, THand& result) const;
    // Prepares a lay-off (the move code, once each selected card has its slot in pile 12).
    void beginLayOff(const THand& moveCards, const THand& selected, int32_t lastSlot, bool swap,
                     int32_t handSlot, int32_t seat, int32_t row, const THand& plan);
    // Completes it once its cards have landed.
    void applyLayOff();
    // Some selected card has this place in the new row.
    bool isSelected(int32_t id) const;
    // The target row already was a canasta.
    bool isTargetCanasta() const;
    // The lay-off makes the target row a canasta.
    bool completesCanasta() const;

    // --- Poses --------------------------------------------------------------------------------

    // Where a row's first card lies. mode 0: flights and picking; 1 and 2: the drawer without and
    // with lifted cards.
    void cardPose(int32_t row, bool liftFlag, int32_t mode, TCardPose& pose);
    // The pose of a card inside its row, relative to the row's pose, with its display values; the
    // row's entry at slot becomes pileSlot while no lay-off runs. An impossible row or slot gives
    // the pose of row 1, slot 1 and writes nothing.
    void slotPose(int32_t row, int32_t slot, int32_t pileSlot, bool flag, TCard& block);
    // How much smaller than the table's cards the meld cards lie (1: as large), so that every row
    // finds a line in the free places around the seats.
    float cardShrink() const;

    // The saved game's copy of the table, and back. A copy with a count, row or slot out of range
    // is refused (false) and nothing changes.
    void saveTo(TMeldTableCopy& copy) const;
    bool loadFrom(const TMeldTableCopy& copy);

private:
    bool ownSide(int32_t player) const;
    bool rummyCanLayOff(const THand& selection, int32_t row) const;
    // Canasta: the row with the selection is a meld, a card stays in the hand of the seat whose
    // turn it is, and the row is that seat's side's.
    bool canastaCanLayOff(const THand& selection, int32_t row) const;
    int32_t sideEnd(int32_t row) const;
    float rowAdjustment(int32_t row, int32_t mode);
    // The card unit of the rows' spacing (before any shrink).
    float cardUnit() const;
    // Every row of a side finds a line at that shrink.
    bool sideFits(bool own, float shrink) const;
    // The rows of one key of places (rowPlaceKey) find a line at that shrink.
    bool placesFit(bool own, int32_t key, float shrink) const;
    // Which seat's places an other-side row lies in (0: the places every other row shares).
    int32_t rowPlaceKey(int32_t row) const;
    float rowShrink() const;
};

// The one meld table.
extern Tk12Container k12;

namespace central {

// Card scale of the meld area.
float meldScale();
// Depth offset between the two sides' rows.
float meldRowSpacing();
// Spacing of the own rows below the others.
float meldCardSpacing();
// The height of a card being laid off at progress x (0 at 0 and 1, 420 at a fifth).
float layOffArc(float x);

}  // namespace central

namespace meldtable {

// Makes k12 the card core's meld table (meldseam), emptied; uninstall takes it away again.
void install();
void uninstall();
// Canasta's team test (canasta.sameTeam): the meld table asks it which side a player's melds lie
// on. Unset: only seat 1 is the own side.
void setTeamTest(bool (*sameTeam)(int32_t a, int32_t b));
// Canasta's raised cards as a meld selection (what the table's picking lays off). Unset: none.
void setCanastaSelection(void (*selectedCards)(THand& list));

// What the meld table asks of Rommé's and Gin Rummy's rules (registered by the game). Unset:
// no plan is made and nothing may be laid off.
struct RummyRules {
    // The meld test (seat 0: the current seat).
    bool (*isset)(const THand& list, int32_t seat, bool layOffOnly, bool skipOpening) = nullptr;
    // The points of a list as a meld, or raw as loose cards.
    int32_t (*meldPoints)(const THand& list, bool raw, bool noSwap) = nullptr;
    // Laying the selection out of the hand leaves the hand in a legal state.
    bool (*mayLayOut)(const THand& hand, const THand& selection) = nullptr;
    // The current seat may lay off on other seats' melds.
    bool (*mayLayOffOnOthers)() = nullptr;
    // Sets may hold a suit twice.
    bool (*duplicateSuits)() = nullptr;
    // The local seat's raised cards as a meld selection (what the table's picking lays off).
    void (*selectedCards)(THand& list) = nullptr;
};
void setRummyRules(const RummyRules& rules);
const RummyRules& rummyRules();

}  // namespace meldtable

// The records of the card table: card codes, cards with their pose and flight, piles and
// players, the three card-list types, and the global table every game works on.
//
// A card exists twice: as a full TCard inside a TSpieler (code, pose, flight) and as a 32-bit
// TCardCode in the card lists the rules work on. Card lists change only through the card-list
// library (skat_1); card records move only through the card moves.
//
// Rank codes are not face values: 1..8 = 7, 8, 9, Jack, Queen, King, 10, Ace; 9..13 = 2..6;
// 14 = Joker. Suits: 1 Kreuz, 2 Pik, 3 Herz, 4 Karo; 6 stands for the trumps in suit queries.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"
#include "core/base/bytes.h"

// Rank codes.
enum : int8_t {
    kRank7 = 1, kRank8 = 2, kRank9 = 3, kRankJack = 4, kRankQueen = 5, kRankKing = 6, kRank10 = 7,
    kRankAce = 8, kRank2 = 9, kRank3 = 10, kRank4 = 11, kRank5 = 12, kRank6 = 13, kRankJoker = 14
};
// Suit codes.
enum : int8_t { kKreuz = 1, kPik = 2, kHerz = 3, kKaro = 4, kSuitTrump = 6 };

// One card as a 32-bit value: rank (bits 0-7), suit (8-15), identity (16-31, the card's 1-based
// place in the list it came from; 0 in a code made from rank and suit alone).
struct TCardCode {
    int8_t rank = 0;
    int8_t suit = 0;
    int16_t id = 0;

    uint32_t raw() const {
        return static_cast<uint8_t>(rank) | (static_cast<uint32_t>(static_cast<uint8_t>(suit)) << 8) |
               (static_cast<uint32_t>(static_cast<uint16_t>(id)) << 16);
    }
    static TCardCode fromRaw(uint32_t v) {
        TCardCode c;
        c.rank = static_cast<int8_t>(v & 0xFF);
        c.suit = static_cast<int8_t>((v >> 8) & 0xFF);
        c.id = static_cast<int16_t>(v >> 16);
        return c;
    }
    // The same card: rank, suit and id agree.
    friend bool operator==(const TCardCode&, const TCardCode&) = default;
};
static_assert(sizeof(TCardCode) == 4);

// Equal cards: rank and suit agree (two decks hold equal cards that differ only in id).
inline bool equalCard(TCardCode a, TCardCode b) { return a.rank == b.rank && a.suit == b.suit; }
// The same card: rank, suit and id agree.
inline bool sameCard(TCardCode a, TCardCode b) { return a == b; }
// No card: rank 0 and suit 0 (an empty slot, a draw from an empty list).
inline bool isNoCard(TCardCode c) { return c.rank == 0 && c.suit == 0; }

// Six floats placing a seat, pile, bubble, name plate or card: position and three angles (degrees).
struct TPose {
    float x = 0, y = 0, z = 0;
    float a = 0, b = 0, c = 0;
};

// The resting transform of a card: position, three angles, the bend axis of the card mesh and
// eight shape values (the first is the taper, the second the bend).
struct TCardPose {
    float x = 0, y = 0, z = 0;
    float a = 0, b = 0, c = 0;
    uint8_t crosswise = 0;
    float taper = 0;
    float bend = 0;
    float shape[6] = {};  // the remaining six shape values, owned by the card drawer
};

// The flight state inside each card, owned by the card moves and the animation step.
struct TCardFlight {
    uint8_t active = 0;      // 1 while the card flies or lifts
    uint8_t kind = 0;        // 1 lift, 2/3/6 path flights, 5 shuffle flourish, 4 raised meld card
    float progress = 0;      // 0..1 along the flight
    float speed = 0;         // ten times the progress per second
    uint8_t liftState = 0;   // kind 1: 0 rising, 1 sinking, 2 raised and bobbing; else 3
    float flightX = 0, flightY = 0, flightZ = 0;
    float flightLift1 = 0, flightLift2 = 0;
    float flightAngleA = 0, flightAngleB = 0, flightAngleC = 0;
    uint8_t flightCrosswise = 0;
    float flightBend = 0;
    float bobPhase = 0;
    float flightTaper = 0;
    int32_t toPile = 0, toIndex = 0;      // target (negative pile: the display copy)
    int32_t fromPile = 0, fromIndex = 0;  // source
    int32_t pathCode = 0;                 // sum of path flags
    float wobbleAmount = 0;
    int32_t queuePos = 0;                 // 1-based entry in the move queue
    float startDelay = 0;                 // progress units to wait before the flight starts
    float endHold = 0;                    // progress units to hold just before landing
    int32_t arrivalMode = 0;
    uint8_t doneFlag = 0;                 // the completed move has been reported
    uint8_t started = 0;                  // the start delay has run out
    int32_t countRule = 0;                // the count rule the move keeps (-1, moveType-3 value, 0)
};

// One card on the table.
struct TCard {
    // These four bytes are exactly the card's TCardCode.
    int8_t rank = 0;
    int8_t suit = 0;
    int16_t slot = 0;
    // The display block: the pose and six values that travel with it.
    TCardPose pose;
    int32_t display1 = 0;  // not read by the table core
    int32_t display2 = 0;  // not read by the table core
    int32_t cardId = 0;    // identity within its pile; survives sorting
    int32_t hi = 0;        // meld row while on pile 12 (0 = none), owned by the meld table
    int32_t meldSlot = 0;  // 1-based place in that row
    int32_t display6 = 0;  // not read by the table core
    TCardFlight flight;

    TCardCode code() const {
        TCardCode c;
        c.rank = rank;
        c.suit = suit;
        c.id = slot;
        return c;
    }
    void setCode(TCardCode c) {
        rank = c.rank;
        suit = c.suit;
        slot = c.id;
    }
};

// Copies the display block (pose and its six values) from one card to another.
void copyDisplayBlock(TCard& to, const TCard& from);

// The card list of up to 200 cards, with the per-hand bytes the games own.
struct THand {
    static constexpr int kCapacity = 200;
    static constexpr int kBytes = 930;  // byte image inside the saved game
    Arr1<TCardCode, 200> k = {};
    int16_t anz = 0;
    uint8_t gameBytes1[88] = {};   // not read by the library
    uint8_t tag = 0;               // set by the meld table; every conversion carries it
    uint8_t gameBytes2[15] = {};   // not read by the library
    uint8_t markers[6] = {};
    uint8_t markerRows[6][3] = {};
};

// The 64-card list.
struct THand64 {
    static constexpr int kCapacity = 64;
    static constexpr int kBytes = 260;
    Arr1<TCardCode, 64> k = {};
    int16_t count = 0;
    uint8_t tag = 0;
};

// One card of the 25-card list: rank and suit, no identity.
struct TCard16 {
    int8_t rank = 0;
    int8_t suit = 0;
};

// The 25-card list.
struct THand25 {
    static constexpr int kCapacity = 25;
    static constexpr int kBytes = 52;
    Arr1<TCard16, 25> k = {};
    int8_t count = 0;
    uint8_t tag = 0;
};

// Per-pile values the table core does not read, and the pile id copy of rebuildHandList.
struct TSpielerExtra {
    int32_t value1 = 0;
    int32_t value2 = 0;
    char text1[256] = {};
    char text2[256] = {};
    int32_t value3 = 0;
    int32_t pileId = 0;
};

// One player's hand or one table pile.
struct TSpieler {
    Arr1<TCard, 200> k = {};
    int32_t count = 0;      // cards held, 0..200
    int32_t id = 0;         // the pile id of this record
    TPose basePose;         // resting pose of the seat or pile
    TPose pose;             // current pose (basePose unless animated)
    THand hand;             // valid only between skat::rebuildHandList and skat::writeHandList
    // The pose animation of the whole pile.
    uint8_t animActive = 0;
    float animProgress = 0;
    uint8_t animMode = 0;
    TPose animTarget;
    int32_t animValue = 0;
    float animSpeed = 0;
    uint32_t animStartTick = 0;
    TSpielerExtra extra;
};

// Pile ids.
enum : int {
    kMaxCards = 200,
    kPileCount = 20,
    pileStock = 11,        // the stock (the Blackjack shoe)
    pileTrick = 12,        // the trick or discard pile; the melds in Rommé, Gin Rummy and Canasta
    pileDiscard13 = 13,    // the discard pile of Rommé, Gin Rummy and Canasta
    pileLastDiscard = 14,  // its first card copies the last card put on pile 12
};

// The global table (one instance each, zero at program start).
extern Arr1<TSpieler, 20> spieler;      // seats 1..playerCount, piles 11..
extern Arr1<TSpieler, 20> spielerView;  // the display copy drawn while moves are under way
extern int32_t playerCount;             // seats of the running game
extern int32_t pileCount;               // table piles counted from id 11
extern uint8_t turnState;               // 1 the human may pick, 2 cards in flight, 3 set by the controller

// The record of a pile id: 1..20 the table, -1..-20 the display copy. Nullptr for any other id.
TSpieler* pileRecord(int id);

namespace cards {

// Byte images of the card lists as the saved game holds them (930, 260 and 52 bytes).
void encode(bytes::Writer& w, const THand& h);
void encode(bytes::Writer& w, const THand64& h);
void encode(bytes::Writer& w, const THand25& h);
// Decoders refuse a count outside the list's capacity (the reader is marked bad).
void decode(bytes::Reader& r, THand& h);
void decode(bytes::Reader& r, THand64& h);
void decode(bytes::Reader& r, THand25& h);

}  // namespace cards

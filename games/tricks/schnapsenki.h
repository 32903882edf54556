// The Schnapsen computer player: a breadth-first game tree over the two-seat trick play, built in
// one builder whose node slots are reserved whole and become memory only as a search first writes
// them (no allocation while it searches), grown in slices of one frame each under a time budget and
// a node cap, backed up, and turned into a card, a close or an exchange.
// The same search runs ahead while the human hovers a card: it then starts from the position
// after that card, so the computer's answer is ready when the card is played.
//
// Usage: useOwnBuilder() once at program start (tests make their own with setBuilder); the
// controller calls aiStep once a frame for the computer seat, the shell's frame step while a hint
// search is requested and not done.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

namespace schnapsenki {

constexpr int32_t kMaxNodes = 200001;
constexpr int32_t kNodeCap = 199999;
constexpr int32_t kSliceMs = 50;
constexpr int32_t kMinNodesPerSlice = 20;

constexpr int32_t kMaxChildren = 7;  // six cards and the close

// A node's card list, 1-based like THand25 (whose copy it gives where a card list is wanted): up
// to a whole Sechsundsechzig deck, one byte a card, since a tree holds two hundred thousand nodes
// of five lists each.
struct TNodeHand {
    static constexpr int kCapacity = 24;
    struct Cards {
        uint8_t packed[kCapacity] = {};  // rank in the low four bits, suit in the high four
        // Card i (1..kCapacity); no card outside.
        TCard16 operator[](int32_t i) const;
        void set(int32_t i, TCard16 card);
    };
    Cards k;
    int8_t count = 0;

    operator THand25() const;
};

// One position of the tree, copied by value into the builder's array.
struct TBaumNode {
    TBaumNode* parent = nullptr;
    TBaumNode* bestChild = nullptr;
    uint8_t childCount = 0;
    TBaumNode* children[kMaxChildren + 1] = {};  // [1..kMaxChildren]
    int32_t slot = 0;              // the node's own slot, the root 0
    uint8_t movedBy = 0;           // 1 searcher, 0 opponent, 2 decided, 3 the root
    uint8_t side = 0;              // to move after this node: 1 searcher, 0 opponent, 2 decided, 3 other
    int32_t seat = 0;              // whose move this node is
    int32_t nextSeat = 0;          // who moves after it
    uint8_t depth = 0;
    uint8_t cardIndex = 0;  // 1-based position in the mover's list; 0 the close; 100 the root
    uint8_t leads = 0;      // expansion: the children lead; processing: this card leads
    TCardCode card;
    uint8_t closer = 0;
    uint8_t stockClosed = 0;
    uint8_t trickPoints[3] = {};  // [1..2]
    uint8_t bonusPoints[3] = {};  // [1..2]: marriages and the last trick
    TCardCode leadCard;
    TCardCode secondCard;
    uint8_t trickCards = 0;
    uint8_t trickWinner = 0;
    float win = 0;
    float avg = 0;
    TNodeHand cardLists[6];  // [1..5]: hands of seats 1 and 2, their won cards, the stock
};
// The tree's memory is its nodes: 200,001 of them stay under 60 MB.
static_assert(sizeof(TBaumNode) <= 296);

// The node slots of a tree. Address space for every slot is taken when the store is made, but a
// slot costs memory only from its first write on: a program's first search does not pay for the
// whole tree at once, and a search that stops early never pays for the rest. A slot never written
// reads as an empty node. The store's memory goes back to the system when it is destroyed.
class TNodeStore {
public:
    TNodeStore();  // throws std::bad_alloc when the system refuses the address space
    ~TNodeStore();
    TNodeStore(const TNodeStore&) = delete;
    TNodeStore& operator=(const TNodeStore&) = delete;

    TBaumNode& operator[](int32_t slot) { return nodes_[slot]; }
    const TBaumNode& operator[](int32_t slot) const { return nodes_[slot]; }
    // The bytes of the store that are memory now.
    size_t residentBytes() const;

private:
    TBaumNode* nodes_;
};

// The whole search: the nodes, the FIFO of open slots and the control words.
struct tBaumBuilder {
    int32_t nodeCount = 0;
    TNodeStore nodes;  // slots 0 .. kMaxNodes - 1; the root is slot 0
    int32_t queue[kMaxNodes];
    int32_t openCount = 0;
    int32_t queueHead = 0;
    int32_t mandatoryTaken = 0;
    int32_t openAtPhase2 = 0;
    int32_t deepest = 0;
    int32_t maxDepth = 0;
    int32_t shownOpen = 0;
    int32_t processed = 0;
    int32_t dropped = 0;
    int32_t shownMandatory = 0;
    int32_t shownOpenAtPhase2 = 0;
    int32_t elapsedMs = 0;
    int32_t state = 0;  // 0 idle, 1 level by level, 2 closed stocks only, 3 finished
    int32_t budgetMs = 0;
    int32_t nodeCap = kNodeCap;
    // What the rules of the search read, taken from the table when the root is built.
    int32_t searcher = 0;
    int32_t trumpSuit = 0;
    uint8_t variant66 = 0;
    uint8_t closingAllowed = 0;
    TCardCode openTrump;  // the card on pile 13 (the last card a seat draws)
    // The position the tree answers for: the trick, the searcher's hand, the stock, the closed
    // flag, after the hovered card was played.
    int32_t rootTrickCount = 0;
    TCardCode rootTrick[2];
    int32_t rootHandCount = 0;
    TCardCode rootHand[7];
    int32_t rootStockCount = 0;
    uint8_t rootClosed = 0;
};

// --- The builder ----------------------------------------------------------------------------------

// Lets the search use the program's own builder (the program start calls it once). The builder
// is made by the first search that finds none, so a program that never plays Schnapsen never
// holds it.
void useOwnBuilder();
// Frees the program's own builder (the player chose another game, or the match is over); the next
// search makes it anew.
void releaseOwnBuilder();
// Uses a builder of the caller's (tests, tools, benchmarks); nullptr: none, or the program's own
// once a search needs one when useOwnBuilder was called.
void setBuilder(tBaumBuilder* builder);
// The builder in use; nullptr before the first search of a program that uses its own.
tBaumBuilder* builder();

// --- The tree -------------------------------------------------------------------------------------

// Builds node 1 (slot 0) from the table for the searcher, samples the hidden cards by level and
// expands it.
void buildRoot();
// Plays the hovered card of the human on the root.
void applyPreviewCard(TBaumNode& root, int32_t position);
// Creates and queues the node's children.
void expandNode(TBaumNode& node, int32_t depth);
// The pruning test of candidate i (its card c) of the hand hand of node.nextSeat.
bool isPruned(const TBaumNode& node, const TNodeHand& hand, int32_t i);
// Plays the node's move on its copied position and gives it its leaf values.
void processNode(TBaumNode& node);
void backUp(TBaumNode& node);
// A copy of the best node of depth 1; its slot is -1 when the root has no children.
TBaumNode bestRootChild();
bool isBetter(const TBaumNode& a, const TBaumNode& b);
int32_t flipSide(int32_t side);

// --- The search in slices ---------------------------------------------------------------------------

void aiStep();
int32_t searchSeat();
bool isHintRequested();
bool isSearchDone();
void resetSearch();
void startSearch(int32_t depth);
void buildSlice();
// The nodes one slice may process at the frame rate r (a rate of 0, below 0 or not finite
// counts as 1).
int32_t perCallLimit(float framesPerSecond);
std::string statusText(const std::string& separator);
void finishDisplay();
std::string dumpTree();

// The seat's level 1..3 (2 outside 1..6).
int32_t seatLevel(int32_t seat);

// Where the search shows itself: the info panel's text element and the debug flag (unset:
// nothing shown, no debug); after each processed node (the self-play driver moves its clock by a
// fixed cost there; unset: nothing).
struct Display {
    void (*showStatus)(const std::string& text) = nullptr;
    bool (*debug)() = nullptr;
    void (*nodeProcessed)() = nullptr;
};
void setDisplay(const Display& display);

}  // namespace schnapsenki

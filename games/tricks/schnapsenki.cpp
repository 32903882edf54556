// The Schnapsen computer player: the tree (root, expansion with pruning, node processing, back-up,
// best move) and the search in frame slices that turns it into a move.
//
// The search models the game with rules of its own: a marriage counts on lead even before the seat
// has won a trick, and Schnapsen's last trick sets the winner's bonus to max(0, 100 - bonus -
// trick points), which makes a drawn-out game worth about a clear win.
#include "games/tricks/schnapsenki.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <type_traits>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/glu_hooks.h"
#include "core/table/matchstats.h"
#include "games/tricks/schnapsen.h"
#include "platform/clock.h"
#include "platform/pages.h"

namespace schnapsenki {

namespace {

std::unique_ptr<tBaumBuilder> owned;
bool ownAllowed = false;
tBaumBuilder* current = nullptr;
Display display;

TSchnapsenState& st() {
    return cg.gs.schnapsen;
}

int32_t other(int32_t seat) {
    return seat == 1 ? 2 : 1;
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}

// --- The 25-card lists of a node ---------------------------------------------------------------------

TCardCode codeOf(const TCard16& c) {
    TCardCode code;
    code.rank = c.rank;
    code.suit = c.suit;
    return code;
}

int32_t countOf(const TNodeHand& h) {
    return std::clamp<int32_t>(h.count, 0, TNodeHand::kCapacity);
}

void add(TNodeHand& h, TCardCode c) {
    if (h.count >= TNodeHand::kCapacity) return;
    h.count = static_cast<int8_t>(h.count + 1);
    h.k.set(h.count, TCard16{c.rank, c.suit});
}

TCardCode removeAt(TNodeHand& h, int32_t pos) {
    const int32_t n = countOf(h);
    if (pos < 1 || pos > n) return TCardCode();
    const TCardCode c = codeOf(h.k[pos]);
    for (int32_t i = pos; i < n; ++i)
        h.k.set(i, h.k[i + 1]);
    h.k.set(n, TCard16());
    h.count = static_cast<int8_t>(n - 1);
    return c;
}

int32_t find(const TNodeHand& h, TCardCode c) {
    for (int32_t i = 1; i <= countOf(h); ++i)
        if (h.k[i].rank == c.rank && h.k[i].suit == c.suit) return i;
    return 0;
}

void clear(TNodeHand& h) {
    h = TNodeHand();
}

void fromPile(int32_t pile, TNodeHand& out) {
    clear(out);
    for (int32_t i = 1; i <= held(pile); ++i)
        add(out, spieler[pile].k[i].code());
}

// The follow rule on a node's list.
bool mayFollowIn(TCardCode card, TCardCode lead, const TNodeHand& hand, bool strict, int32_t trumpSuit) {
    TCardCode cards[TNodeHand::kCapacity];
    const int32_t n = countOf(hand);
    for (int32_t i = 1; i <= n; ++i)
        cards[i - 1] = codeOf(hand.k[i]);
    return schnapsen::mayFollow(card, lead, cards, n, strict, trumpSuit);
}

// --- The position the finished tree answers for -----------------------------------------------------

// By suit, then rank (a hand of at most seven: insertion).
void sortCodes(TCardCode* cards, int32_t n) {
    auto before = [](TCardCode a, TCardCode b) { return a.suit != b.suit ? a.suit < b.suit : a.rank < b.rank; };
    for (int32_t i = 1; i < n; ++i)
        for (int32_t j = i; j > 0 && before(cards[j], cards[j - 1]); --j)
            std::swap(cards[j], cards[j - 1]);
}

void recordRoot(tBaumBuilder& b, const TBaumNode& root) {
    b.rootTrickCount = root.trickCards;
    b.rootTrick[0] = root.trickCards >= 1 ? root.leadCard : TCardCode();
    b.rootTrick[1] = root.trickCards >= 2 ? root.secondCard : TCardCode();
    const TNodeHand& hand = root.cardLists[b.searcher];
    b.rootHandCount = std::min(countOf(hand), 7);
    for (int32_t i = 0; i < b.rootHandCount; ++i)
        b.rootHand[i] = codeOf(hand.k[i + 1]);
    sortCodes(b.rootHand, b.rootHandCount);
    b.rootStockCount = countOf(root.cardLists[5]);
    b.rootClosed = root.stockClosed;
}

// The tree was built for the current player on the table as it stands now.
bool answersTable(const tBaumBuilder& b) {
    const int32_t seat = cg.gs.akspieler;
    if (b.searcher != seat || (seat != 1 && seat != 2)) return false;
    if (held(pileTrick) != b.rootTrickCount) return false;
    for (int32_t i = 0; i < b.rootTrickCount && i < 2; ++i)
        if (!equalCard(spieler[pileTrick].k[i + 1].code(), b.rootTrick[i])) return false;
    if (held(seat) != b.rootHandCount) return false;
    TCardCode hand[7];
    for (int32_t i = 0; i < b.rootHandCount; ++i)
        hand[i] = spieler[seat].k[i + 1].code();
    sortCodes(hand, b.rootHandCount);
    for (int32_t i = 0; i < b.rootHandCount; ++i)
        if (!equalCard(hand[i], b.rootHand[i])) return false;
    return held(pileStock) == b.rootStockCount && st().stockClosed == b.rootClosed;
}

// --- Node processing steps 4 and 5 (shared with the preview card) ------------------------------------

void completeTrickOrMarriage(tBaumBuilder& b, TBaumNode& x) {
    if (x.trickCards == 2) {
        const int32_t w = schnapsen::trickWinner(x.leadCard, x.secondCard, x.seat, b.trumpSuit);
        x.trickWinner = static_cast<uint8_t>(w);
        x.nextSeat = w;
        x.side = w == b.searcher ? 1 : 0;
        add(x.cardLists[w + 2], x.leadCard);
        add(x.cardLists[w + 2], x.secondCard);
        x.trickCards = 0;
        x.trickPoints[w] = static_cast<uint8_t>(x.trickPoints[w] + schnapsen::cardValue(x.leadCard.rank) +
                                                schnapsen::cardValue(x.secondCard.rank));
        if (!x.stockClosed) {
            TNodeHand& stock = x.cardLists[5];
            if (countOf(stock) >= 1) add(x.cardLists[w], removeAt(stock, countOf(stock)));
            if (countOf(stock) >= 1)
                add(x.cardLists[other(w)], removeAt(stock, countOf(stock)));
            else if (!isNoCard(b.openTrump))
                add(x.cardLists[other(w)], b.openTrump);
            if (countOf(stock) == 0) x.stockClosed = 1;
        }
        return;
    }
    if (x.trickCards == 1) {
        // A marriage counts on lead, won trick or not.
        int32_t want = 0;
        if (x.card.rank == kRankQueen) want = kRankKing;
        if (x.card.rank == kRankKing) want = kRankQueen;
        if (want != 0) {
            TCardCode partner;
            partner.rank = static_cast<int8_t>(want);
            partner.suit = x.card.suit;
            if (find(x.cardLists[x.seat], partner) > 0)
                x.bonusPoints[x.seat] =
                    static_cast<uint8_t>(x.bonusPoints[x.seat] + (x.card.suit == b.trumpSuit ? 40 : 20));
        }
    }
}

tBaumBuilder& B() {
    return *current;
}

}  // namespace

// --- A node's card list ---------------------------------------------------------------------------

TCard16 TNodeHand::Cards::operator[](int32_t i) const {
    if (i < 1 || i > kCapacity) return TCard16();
    const uint8_t b = packed[i - 1];
    return TCard16{static_cast<int8_t>(b & 0x0F), static_cast<int8_t>(b >> 4)};
}

void TNodeHand::Cards::set(int32_t i, TCard16 card) {
    if (i < 1 || i > kCapacity) return;
    packed[i - 1] = static_cast<uint8_t>((card.rank & 0x0F) | ((card.suit & 0x0F) << 4));
}

TNodeHand::operator THand25() const {
    THand25 h;
    const int32_t n = std::clamp<int32_t>(count, 0, kCapacity);
    for (int32_t i = 1; i <= n; ++i)
        h.k[i] = k[i];
    h.count = static_cast<int8_t>(n);
    return h;
}

// --- The builder ----------------------------------------------------------------------------------

namespace {

// Slots live in pages that read as zero until written and are handed back without a destructor
// run: a node must be plain bytes, and all-zero bytes are the empty node.
static_assert(std::is_trivially_copyable_v<TBaumNode> && std::is_trivially_destructible_v<TBaumNode>);
constexpr size_t kStoreBytes = sizeof(TBaumNode) * static_cast<size_t>(kMaxNodes);

}  // namespace

TNodeStore::TNodeStore() : nodes_(static_cast<TBaumNode*>(platform::reservePages(kStoreBytes))) {
    if (!nodes_) throw std::bad_alloc();
}

TNodeStore::~TNodeStore() {
    platform::releasePages(nodes_, kStoreBytes);
}

size_t TNodeStore::residentBytes() const {
    return platform::residentBytes(nodes_, kStoreBytes);
}

void useOwnBuilder() {
    ownAllowed = true;
}

void releaseOwnBuilder() {
    if (current == owned.get()) current = nullptr;
    owned.reset();
}

void setBuilder(tBaumBuilder* builder) {
    current = builder;
}

tBaumBuilder* builder() {
    return current;
}

void setDisplay(const Display& d) {
    display = d;
}

int32_t seatLevel(int32_t seat) {
    if (seat < 1 || seat > 6) return 2;
    return std::clamp(cg.gs.seatSettings[seat][0], 1, 3);
}

// --- The tree -------------------------------------------------------------------------------------

void buildRoot() {
    tBaumBuilder& b = B();
    const TSchnapsenState& s = st();
    // 1.
    b.nodeCount = 1;
    b.openCount = 0;
    b.queueHead = 0;
    b.mandatoryTaken = 0;
    b.openAtPhase2 = 0;
    b.deepest = 0;
    b.searcher = searchSeat();
    b.trumpSuit = s.trumpSuit;
    b.variant66 = s.variant66;
    b.closingAllowed = s.closingAllowed;
    b.openTrump = held(schnapsen::pileTrump) >= 1 ? spieler[schnapsen::pileTrump].k[1].code() : TCardCode();
    b.openTrump.id = 0;
    for (int32_t pile : {int32_t(pileStock), int32_t(pileTrick), schnapsen::pileTrump})
        skat::rebuildHandList(pile);
    // 2.
    TBaumNode& root = b.nodes[0];
    root = TBaumNode();
    root.movedBy = 3;
    root.side = 1;
    root.seat = b.searcher;
    root.nextSeat = b.searcher;
    root.stockClosed = s.stockClosed ? 1 : 0;
    root.closer = static_cast<uint8_t>(s.closedByPlayer && (s.closer == 1 || s.closer == 2) ? s.closer : 0);
    root.cardIndex = 100;
    root.leads = held(pileTrick) == 0 ? 1 : 0;
    // 3.
    for (int32_t seat = 1; seat <= 2; ++seat) {
        fromPile(seat, root.cardLists[seat]);
        fromPile(seat + 6, root.cardLists[seat + 2]);
        root.trickPoints[seat] = static_cast<uint8_t>(schnapsen::pilePoints(seat + 6));
        root.bonusPoints[seat] = static_cast<uint8_t>(s.announced[seat] & 0xFF);
    }
    // 4.
    fromPile(pileStock, root.cardLists[5]);
    root.trickCards = static_cast<uint8_t>(std::min(held(pileTrick), 2));
    if (held(pileTrick) >= 1) root.leadCard = spieler[pileTrick].k[1].code();
    if (held(pileTrick) >= 2) root.secondCard = spieler[pileTrick].k[2].code();
    root.leadCard.id = 0;
    root.secondCard.id = 0;
    // 5. The hidden cards: the stock and the opponent's hand, sampled by level.
    const int32_t opponent = other(b.searcher);
    const bool preview = s.hoverSeat >= 1 && s.hoverCard >= 1;
    THand pool;
    for (int32_t i = 1; i <= held(pileStock); ++i)
        skat_1::handaddk(pool, spieler[pileStock].k[i].code());
    for (int32_t i = 1; i <= held(opponent); ++i)
        skat_1::handaddk(pool, spieler[opponent].k[i].code());
    TNodeHand sampledStock, sampledHand;
    if (preview && s.hoverSeat == opponent && s.hoverCard <= held(opponent)) {
        const int32_t at = skat_1::handFindCard(pool, spieler[opponent].k[s.hoverCard].code());
        if (at > 0) add(sampledHand, skat_1::handRemoveAt(pool, at));
    }
    const int32_t stockCount = held(pileStock);
    // The bottom card of a stock stays where it is; an empty stock takes nothing from the hand.
    if (pool.anz > 0 && stockCount >= 1) add(sampledStock, skat_1::handRemoveAt(pool, 1));
    while (countOf(sampledStock) < stockCount && pool.anz > 0)
        add(sampledStock, skat_1::handDrawRandom(pool));
    while (countOf(sampledHand) < held(opponent) && pool.anz > 0)
        add(sampledHand, skat_1::handDrawRandom(pool));
    const int32_t level = seatLevel(b.searcher);
    if (level == 1 || (level == 2 && rng::random() < 0.5)) {
        root.cardLists[opponent] = sampledHand;
        root.cardLists[5] = sampledStock;
    }
    // 6. The human's hovered card is played on the root.
    bool expand = true;
    if (preview) {
        root.seat = cg.gs.akspieler;
        // A preview that could not be played leaves a root for the wrong seat: nothing to expand.
        const int32_t hovered = s.hoverSeat == 1 || s.hoverSeat == 2 ? s.hoverSeat : 1;
        const int32_t before = countOf(root.cardLists[hovered]);
        applyPreviewCard(root, s.hoverCard);
        expand = countOf(root.cardLists[hovered]) < before;
    }
    recordRoot(b, root);
    // 7.
    if (expand && root.nextSeat == b.searcher) expandNode(root, 1);
}

void applyPreviewCard(TBaumNode& root, int32_t position) {
    tBaumBuilder& b = B();
    const TSchnapsenState& s = st();
    if (position <= 0) return;
    root.leads = root.trickCards == 0 ? 1 : 0;
    if (root.seat != s.hoverSeat) msgbox::raiseErrorText("Fehler bei precalc");
    const int32_t seat = s.hoverSeat;
    if ((seat != 1 && seat != 2) || position > held(seat)) return;
    TCardCode card = spieler[seat].k[position].code();
    card.id = 0;
    // A card the root's list does not hold is no preview: the root stays as the table is.
    const int32_t at = find(root.cardLists[seat], card);
    if (at <= 0) return;
    root.card = card;
    root.trickWinner = 0;
    if (root.trickCards == 0) {
        root.leadCard = card;
        root.trickCards = 1;
        root.leads = 0;
    } else {
        root.secondCard = card;
        root.trickCards = 2;
        root.leads = 1;
    }
    removeAt(root.cardLists[seat], at);
    const int32_t mover = root.seat;
    root.seat = seat;
    completeTrickOrMarriage(b, root);
    root.seat = mover;
}

void expandNode(TBaumNode& n, int32_t depth) {
    tBaumBuilder& b = B();
    const int32_t mover = n.nextSeat == 1 || n.nextSeat == 2 ? n.nextSeat : 1;
    const TNodeHand& hand = n.cardLists[mover];
    const int32_t count = std::min(countOf(hand), 10);
    bool allowed[11] = {};
    // 1. and 2.
    allowed[0] = n.stockClosed == 0 && n.trickCards == 0 && b.closingAllowed;
    for (int32_t i = 1; i <= count; ++i)
        allowed[i] = n.trickCards == 0 ||
                     mayFollowIn(codeOf(hand.k[i]), n.leadCard, hand, n.stockClosed != 0, b.trumpSuit);
    // 3. Pruning never takes the last candidate.
    int32_t c = 0;
    for (int32_t i = 0; i <= count; ++i)
        c += allowed[i] ? 1 : 0;
    for (int32_t i = 0; i <= count; ++i) {
        if (allowed[i] && c > 1 && isPruned(n, hand, i)) {
            b.dropped += 1;
            c -= 1;
            allowed[i] = false;
        }
    }
    // 4.
    for (int32_t i = 0; i <= count; ++i) {
        if (!allowed[i]) continue;
        if (b.nodeCount >= b.nodeCap || b.nodeCount >= kMaxNodes || n.childCount >= kMaxChildren) continue;
        b.nodeCount += 1;
        TBaumNode& child = b.nodes[b.nodeCount - 1];
        child = n;
        child.slot = b.nodeCount - 1;
        child.childCount = 0;
        child.bestChild = nullptr;
        n.childCount = static_cast<uint8_t>(n.childCount + 1);
        n.children[n.childCount] = &child;
        child.parent = &n;
        child.depth = static_cast<uint8_t>(depth);
        child.cardIndex = static_cast<uint8_t>(i);
        child.leads = i == 0 ? 1 : (n.trickCards == 0 ? 1 : 0);
        b.openCount += 1;
        b.queue[b.queueHead + b.openCount - 1] = child.slot;
    }
}

bool isPruned(const TBaumNode& n, const TNodeHand& hand, int32_t i) {
    const int32_t trump = B().trumpSuit;
    if (n.stockClosed == 1 || i <= 0 || i > countOf(hand)) return false;
    const TCardCode c = codeOf(hand.k[i]);
    const int32_t count = countOf(hand);
    if (n.leads == 1) {
        int32_t lowestPlain = 1000;
        bool lowerPlain = false;
        for (int32_t j = 1; j <= count; ++j) {
            const TCard16& h = hand.k[j];
            if (h.suit == trump) continue;
            lowestPlain = std::min<int32_t>(lowestPlain, h.rank);
            if (h.rank < c.rank) lowerPlain = true;
        }
        if (c.suit != trump && (c.rank == kRankAce || c.rank == kRank10) && lowerPlain) return true;
        if (c.suit == trump && lowestPlain <= 7) return true;
        return false;
    }
    const TCardCode l = n.leadCard;
    if (c.suit != l.suit) {
        if (c.suit == trump) return false;
        if (c.rank < 5) return false;
        for (int32_t j = 1; j <= count; ++j)
            if (hand.k[j].rank < c.rank) return true;
        return false;
    }
    int32_t highestOfSuit = 0;
    bool lowerOfSuit = false;
    for (int32_t j = 1; j <= count; ++j) {
        if (hand.k[j].suit != c.suit) continue;
        highestOfSuit = std::max<int32_t>(highestOfSuit, hand.k[j].rank);
        if (hand.k[j].rank < c.rank) lowerOfSuit = true;
    }
    if (c.rank > l.rank) return highestOfSuit == c.rank + 1;
    if (c.rank < l.rank) return lowerOfSuit;
    return false;
}

void processNode(TBaumNode& x) {
    tBaumBuilder& b = B();
    if (!x.parent) return;
    const TBaumNode& p = *x.parent;
    // 1.
    x.depth = static_cast<uint8_t>(p.depth + 1);
    b.deepest = std::max<int32_t>(b.deepest, x.depth);
    if (x.cardIndex == 0) {
        // 2. The close.
        x.movedBy = p.side;
        x.side = p.side;
        x.seat = p.nextSeat;
        x.nextSeat = p.nextSeat;
        x.stockClosed = 1;
        x.closer = static_cast<uint8_t>(x.seat);
    } else {
        // 3. A card.
        x.seat = p.nextSeat == 1 || p.nextSeat == 2 ? p.nextSeat : 1;
        x.nextSeat = other(x.seat);
        x.movedBy = p.side;
        x.side = static_cast<uint8_t>(flipSide(p.side));
        x.card = removeAt(x.cardLists[x.seat], x.cardIndex);
        x.trickWinner = 0;
        if (x.leads == 1) {
            x.leadCard = x.card;
            x.trickCards = 1;
        } else {
            x.secondCard = x.card;
            x.trickCards = 2;
        }
        // 4. and 5.
        completeTrickOrMarriage(b, x);
    }
    // 6. Decided?
    int32_t g = 0;
    for (int32_t seat = 1; seat <= 2; ++seat)
        if (x.trickPoints[seat] + x.bonusPoints[seat] >= 66) g = seat;
    if (countOf(x.cardLists[1]) == 0 && countOf(x.cardLists[2]) == 0 && x.trickWinner != 0) {
        if (g == 0 && x.closer == 0) {
            g = x.trickWinner;
            if (b.variant66) {
                x.bonusPoints[g] = static_cast<uint8_t>(x.bonusPoints[g] + 10);
            } else {
                x.bonusPoints[g] = static_cast<uint8_t>(std::max(0, 100 - x.bonusPoints[g] - x.trickPoints[g]));
            }
        } else if (g == 0) {
            g = other(x.closer);
        }
    }
    // 7. Values from the searcher's side.
    const int32_t me = b.searcher == 1 || b.searcher == 2 ? b.searcher : 2;
    const float f = x.stockClosed == 1 && x.closer != 0 ? 2.0f : 1.0f;
    const float d = static_cast<float>((x.trickPoints[me] + x.bonusPoints[me]) -
                                       (x.trickPoints[other(me)] + x.bonusPoints[other(me)])) *
                    0.01f;
    const float depth = static_cast<float>(x.depth) * 0.01f;
    if (g == me) {
        x.win = x.avg = f - depth + d;
        x.side = 2;
    } else if (g == other(me)) {
        x.win = x.avg = -f + depth + d;
        x.side = 2;
    } else if (x.stockClosed == 1 && x.closer == me) {
        x.win = x.avg = -0.5f;
    } else {
        x.win = x.avg = d;
    }
}

bool isBetter(const TBaumNode& a, const TBaumNode& b) {
    return a.win * 1000.0f + a.avg > b.win * 1000.0f + b.avg;
}

int32_t flipSide(int32_t side) {
    if (side == 1) return 0;
    if (side == 0) return 1;
    return 3;
}

void backUp(TBaumNode& n) {
    bool first = n.childCount > 0;
    int32_t best = -1;
    const float count = static_cast<float>(n.childCount);
    for (int32_t i = 0; i < n.childCount; ++i) {
        TBaumNode* c = n.children[i + 1];
        if (!c) continue;
        backUp(*c);
        if (i == 0) n.avg = 0;
        n.avg += c->avg / count;
        if (n.side == 1 || (c->movedBy == 3 && i > 0)) {
            if (isBetter(*c, n) || first) {
                n.win = c->win;
                best = i;
                first = false;
            }
        } else if (n.side == 0) {
            if (isBetter(n, *c) || first) {
                n.win = c->win;
                best = i;
                first = false;
            }
        } else {
            n.win = c->win;
            best = i;
        }
    }
    n.bestChild = best >= 0 ? n.children[best + 1] : nullptr;
    if (n.cardIndex == 0) {
        if (n.depth == 1) n.win *= 1.6f;
        if (n.depth == 2) n.win *= 1.4f;
        if (n.depth == 3) n.win *= 1.2f;
    }
}

TBaumNode bestRootChild() {
    const tBaumBuilder& b = B();
    int32_t chosen = -1;
    for (int32_t s = 0; s < b.nodeCount && s < kMaxNodes; ++s) {
        if (b.nodes[s].depth != 1 || s == 0) continue;
        if (chosen < 0 || isBetter(b.nodes[s], b.nodes[chosen])) chosen = s;
    }
    if (chosen < 0 || b.nodes[0].childCount == 0) {
        TBaumNode none;
        none.slot = -1;
        return none;
    }
    return b.nodes[chosen];
}

// --- The search in slices ---------------------------------------------------------------------------

int32_t searchSeat() {
    const TSchnapsenState& s = st();
    if (s.hoverSeat >= 1 && s.hoverCard >= 1) return 2;
    return cg.gs.akspieler;
}

bool isHintRequested() {
    return st().hoverSeat >= 1 && st().hoverCard >= 1;
}

bool isSearchDone() {
    return current && current->state == 3;
}

void resetSearch() {
    if (current) current->state = 0;
}

void startSearch(int32_t depth) {
    tBaumBuilder& b = B();
    b.elapsedMs = 0;
    b.shownOpen = 0;
    b.shownOpenAtPhase2 = 0;
    b.shownMandatory = 0;
    b.processed = 0;
    b.dropped = 0;
    b.state = 1;
    b.maxDepth = depth + (isHintRequested() ? 1 : 0);
    buildRoot();
}

int32_t perCallLimit(float framesPerSecond) {
    double r = framesPerSecond;
    if (!std::isfinite(r) || r <= 0) r = 1;
    if (r > 250)
        return numeric::round32((std::max(numeric::round32((r - 250) / 4), 20) + 100) * 1000.0 / r);
    if (r > 100) return numeric::round32((std::max(numeric::round32((r - 100) / 4), 20) + 80) * 1000.0 / r);
    return numeric::round32(80000.0 / r);
}

void buildSlice() {
    tBaumBuilder& b = B();
    const uint32_t start = platform::ticks();
    const int32_t limit = perCallLimit(appseam::framesPerSecond());
    int32_t i = 0;
    // 2.
    while ((platform::ticks() - start < static_cast<uint32_t>(kSliceMs) || i < kMinNodesPerSlice) && i < limit &&
           b.openCount > 0 && (b.maxDepth > b.deepest || b.state == 2)) {
        TBaumNode* x = nullptr;
        if (b.state == 2) {
            // Only closed stocks are searched on: the rest is skipped unprocessed.
            do {
                x = &b.nodes[b.queue[b.queueHead]];
                b.queueHead += 1;
                b.openCount -= 1;
                b.mandatoryTaken += 1;
            } while (x->stockClosed != 1 && b.openCount > 0);
        } else {
            x = &b.nodes[b.queue[b.queueHead]];
            b.queueHead += 1;
            b.openCount -= 1;
        }
        processNode(*x);
        if ((x->depth < b.maxDepth || x->stockClosed == 1) && x->side != 2) expandNode(*x, x->depth + 1);
        b.shownOpen = b.openCount;
        b.shownOpenAtPhase2 = b.openAtPhase2;
        b.shownMandatory = b.mandatoryTaken;
        b.processed += 1;
        ++i;
        if (display.nodeProcessed) display.nodeProcessed();
    }
    // 3.
    b.elapsedMs += static_cast<int32_t>(platform::ticks() - start);
    // 4.
    if (b.maxDepth <= b.deepest || b.openCount == 0) {
        b.openAtPhase2 = b.openCount;
        b.state = 2;
    }
    // 5.
    if ((b.state == 2 && b.openCount == 0) || b.elapsedMs > b.budgetMs || b.processed > b.nodeCap) {
        b.state = 3;
        backUp(b.nodes[0]);
        finishDisplay();
        st().hoverSeat = 0;
        st().hoverCard = 0;
    }
}

std::string statusText(const std::string& sep) {
    const tBaumBuilder& b = B();
    return "Verarbeitet: " + std::to_string(b.processed) + sep + "Offen: " + std::to_string(b.shownOpen) + sep +
           "Offene1: " + std::to_string(b.shownOpenAtPhase2) + sep + "Pflicht: " + std::to_string(b.shownMandatory) +
           sep + "Gedroppt: " + std::to_string(b.dropped) + sep + "Zeit: " + std::to_string(b.elapsedMs) + sep +
           "Tiefe: " + std::to_string(b.deepest) + sep;
}

void finishDisplay() {
    if (display.debug && display.debug() && display.showStatus) display.showStatus(dumpTree().substr(0, 2048));
    if (matchstats::statsEnabled) matchstats::text();
}

std::string dumpTree() {
    const tBaumBuilder& b = B();
    const TBaumNode& root = b.nodes[0];
    std::string text = statusText(", ") + "\r\r" + statusText(", ") + "\r";
    const int32_t shown = std::min<int32_t>(root.childCount, 50);
    bool lastClose = false;
    for (int32_t i = 1; i <= shown; ++i) {
        const TBaumNode* c = root.children[i];
        if (!c) continue;
        text += "\r";
        text += c->movedBy != 0 ? "S)" : "G)";
        if (c->cardIndex == 0) {
            text += "[0]";
        } else {
            const int32_t seat = c->seat == 1 || c->seat == 2 ? c->seat : root.nextSeat;
            const TNodeHand& list = root.cardLists[seat == 1 || seat == 2 ? seat : 1];
            const int32_t k = c->cardIndex;
            if (k >= 1 && k <= countOf(list)) text += gtool::cardLabel(list.k[k]);
        }
        const std::string w = std::to_string(numeric::round32(c->win * 100.0));
        const std::string a = std::to_string(numeric::round32(c->avg * 100.0));
        if (c == root.bestChild)
            text += "<" + w + "," + a + ">";
        else
            text += " " + w + "," + a + " ";
        lastClose = c->cardIndex == 0;
    }
    if (lastClose) text += "\r";
    return text;
}

void aiStep() {
    if (!current && ownAllowed) {
        owned = std::make_unique<tBaumBuilder>();
        current = owned.get();
    }
    if (!current) return;
    tBaumBuilder& b = B();
    TGameState& gs = cg.gs;
    // 1.
    const bool exchangeOffered = gs.bl.pendingDecision == schnapsen::kDecisionExchange ||
                                 gs.bl.pendingDecision == schnapsen::kDecisionCloseExchange;
    // A tree grown for another seat (the human's action-bar preview) is no answer for this one.
    if (b.state != 0 && !isHintRequested() && b.searcher != gs.akspieler) b.state = 0;
    // 2.
    if (b.state == 0) {
        const int32_t level = seatLevel(searchSeat());
        b.budgetMs = level == 1 ? 100 : level == 2 ? 150 : 200;
        b.nodeCap = kNodeCap;
        startSearch(st().variant66 ? 8 : 10);
        return;
    }
    // 3.
    if (b.state == 1 || b.state == 2) {
        if (display.showStatus) display.showStatus(statusText("\r"));
        buildSlice();
        return;
    }
    // 4. The answer.
    b.state = 0;
    const int32_t seat = gs.akspieler;
    if (!answersTable(b)) return;  // the next call searches the table as it is
    const bool setAside = seatLevel(seat) == 1 && rng::random() < 0.25;
    const TBaumNode best = bestRootChild();
    auto fallback = [&] {
        st().hoverCard = 0;
        resetSearch();
        const TBlender& bl = gs.bl;
        if (bl.choicesShown && bl.choiceCount >= 1 && rng::random() > 0.9) {
            cg.submitMove(movesink::mkAnswer, 0, bl.choiceValues[1]);
            return;
        }
        if (bl.mayPlayCard) {
            for (int32_t p = 1; p <= held(seat); ++p)
                if (glu::mayPlayCard(spieler[seat].k[p].code())) {
                    cg.submitMove(movesink::mkPlayCard, seat, p);
                    return;
                }
        }
        if (bl.mayDraw) {
            const int32_t n = held(bl.drawPile);
            if (n >= 1) cg.submitMove(movesink::mkDraw, bl.drawPile, 1 + static_cast<int32_t>(rng::randomInt(n)));
        }
    };
    if (setAside || best.slot < 0) return fallback();
    if (exchangeOffered) {
        cg.submitMove(movesink::mkAnswer, 0, schnapsen::kAnswerExchange);
        return;
    }
    const int32_t k = best.cardIndex;
    const TNodeHand& list = b.nodes[0].cardLists[seat];
    if (k == 0) {
        cg.submitMove(movesink::mkAnswer, 0, schnapsen::kAnswerClose);
        return;
    }
    if (k >= 1 && k <= held(seat) && k <= countOf(list)) {
        const TCardCode card = codeOf(list.k[k]);
        for (int32_t p = 1; p <= held(seat); ++p) {
            if (!equalCard(spieler[seat].k[p].code(), card)) continue;
            // A card the follow rule refuses is no answer: the first playable one is.
            if (!schnapsen::isCardPlayable(spieler[seat].k[p].code())) return fallback();
            cg.submitMove(movesink::mkPlayCard, seat, p);
            return;
        }
    }
    st().hoverCard = 0;
    resetSearch();
}

}  // namespace schnapsenki

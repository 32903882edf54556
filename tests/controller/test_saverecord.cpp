// The byte image of a saved game: every offset the record promises, the older tutorial layout,
// the area table and the refusal of values out of range.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <utility>

#include "controller/save/saveareas.h"
#include "controller/save/saverecord.h"

namespace {

struct Fixture {
    saverecord::Head head;
    std::unique_ptr<TGameState> gs = std::make_unique<TGameState>();
    uint8_t chips[saverecord::kChipBytes] = {};
    std::vector<uint8_t> encode() {
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_TRUE(saverecord::encode(head, *gs, chips, out, &error)) << error;
        return out;
    }
};

uint32_t le32(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

struct OffsetCase {
    const char* field;
    size_t offset;  // in the whole record
    std::function<void(Fixture&)> set;
    uint32_t value;  // the little-endian value expected there
    int width;       // bytes compared
};

constexpr size_t S = saverecord::kStateOffset;  // the state block inside the record

TCardCode code(int8_t rank, int8_t suit, int16_t id) {
    TCardCode c;
    c.rank = rank, c.suit = suit, c.id = id;
    return c;
}

const OffsetCase kOffsets[] = {
    {"gameType", 0, [](Fixture& f) { f.head.gameType = 17; }, 17, 1},
    {"seat 1 first card", 4 + 812, [](Fixture& f) { f.head.seats[1].cards[1] = code(8, 3, 7); }, 0x00070308,
     4},
    {"seat 1 count", 4 + 812 + 800, [](Fixture& f) { f.head.seats[1].count = 5; }, 5, 4},
    {"seat 20 owner", 4 + 20 * 812 + 804, [](Fixture& f) { f.head.seats[20].owner = 20; }, 20, 4},
    {"seat 2 kind", 4 + 2 * 812 + 808, [](Fixture& f) { f.head.seats[2].kind = 1; }, 1, 1},
    {"savedTurnState", 20620, [](Fixture& f) { f.head.savedTurnState = 3; }, 3, 1},
    {"playerCount", 20624, [](Fixture& f) { f.head.playerCount = 6; }, 6, 4},
    {"hover fields", 20636, [](Fixture& f) { f.head.mousePosKey = 0x1234; }, 0x1234, 4},
    {"matchOver", S + 0, [](Fixture& f) { f.gs->matchOver = 1; }, 1, 1},
    {"cardScale", S + 4, [](Fixture& f) { f.gs->cardScale = 1.0f; }, 0x3F800000, 4},
    {"meldsDirty", S + 8, [](Fixture& f) { f.gs->meldsDirty = 1; }, 1, 1},
    {"gamesPlayed", S + 12, [](Fixture& f) { f.gs->gamesPlayed = 9; }, 9, 4},
    {"scoreTable[1][0]", S + 20 + 201 * 4, [](Fixture& f) { f.gs->scoreTable[1][0] = -3; }, 0xFFFFFFFD, 4},
    {"scoreColumnTexts[1]", S + 5648 + 201, [](Fixture& f) { f.gs->scoreColumnTexts[1].set("AB"); }, 0x424102,
     3},
    {"seatTotals[6]", S + 46052 + 24, [](Fixture& f) { f.gs->seatTotals[6] = 77; }, 77, 4},
    {"seatWinPoints[0]", S + 46080, [](Fixture& f) { f.gs->seatWinPoints[0] = 5; }, 5, 4},
    {"phase", S + 46108, [](Fixture& f) { f.gs->phase = 5; }, 5, 1},
    {"stepCounter", S + 46112, [](Fixture& f) { f.gs->stepCounter = 99; }, 99, 4},
    {"roundCounter", S + 46120, [](Fixture& f) { f.gs->roundCounter = 4; }, 4, 4},
    {"lastSituation", S + 46124, [](Fixture& f) { f.gs->lastSituation = 12; }, 12, 4},
    {"subState", S + 46132, [](Fixture& f) { f.gs->subState = 3; }, 3, 1},
    {"lastStepTick", S + 46152, [](Fixture& f) { f.gs->lastStepTick = 0xABCDEF; }, 0xABCDEF, 4},
    {"stepElapsed", S + 46156, [](Fixture& f) { f.gs->stepElapsed = 40; }, 40, 4},
    {"akspieler", S + 46160, [](Fixture& f) { f.gs->akspieler = 3; }, 3, 4},
    {"startPlayer", S + 46164, [](Fixture& f) { f.gs->startPlayer = 2; }, 2, 4},
    {"tutorialActive", S + 46451, [](Fixture& f) { f.gs->tutorialActive = 1; }, 1, 1},
    {"progressCounter", S + 46452, [](Fixture& f) { f.gs->progressCounter = 8; }, 8, 4},
    {"playSteps", S + 46456, [](Fixture& f) { f.gs->playSteps = 6; }, 6, 4},
    {"bl.inputState", S + 46460, [](Fixture& f) { f.gs->bl.inputState = 2; }, 2, 1},
    {"bl.res_ii", S + 46460 + 20, [](Fixture& f) { f.gs->bl.res_ii = 4; }, 4, 2},
    {"bl.lastMoveKind", S + 46460 + 22, [](Fixture& f) { f.gs->bl.lastMoveKind = 2; }, 2, 1},
    {"bl.bubbleState[10]", S + 46460 + 35, [](Fixture& f) { f.gs->bl.bubbleState[10] = 3; }, 3, 1},
    {"bl bubble 1 start", S + 46460 + 56, [](Fixture& f) { f.gs->bl.bubbles[1].startTick = 500; }, 500, 4},
    {"bl bubble 1 element", S + 46460 + 68, [](Fixture& f) { f.gs->bl.bubbles[1].element = 9; }, 9, 2},
    {"bl bubble counter", S + 46460 + 256, [](Fixture& f) { f.gs->bl.sayCounter = 11; }, 11, 4},
    {"bl.awaitArrival", S + 46460 + 260, [](Fixture& f) { f.gs->bl.awaitArrival = 3; }, 3, 1},
    {"bl.arrivalIndex", S + 46460 + 276, [](Fixture& f) { f.gs->bl.arrivalIndex = 4; }, 4, 2},
    {"bl.aiPaused", S + 46460 + 284, [](Fixture& f) { f.gs->bl.aiPaused = 1; }, 1, 1},
    {"bl.mayPlayCard", S + 46460 + 289, [](Fixture& f) { f.gs->bl.mayPlayCard = 1; }, 1, 1},
    {"bl.drawPile2", S + 46460 + 296, [](Fixture& f) { f.gs->bl.drawPile2 = 13; }, 13, 4},
    {"bl.discardTarget", S + 46460 + 300, [](Fixture& f) { f.gs->bl.discardTarget = 1; }, 1, 1},
    {"bl.choiceCount", S + 46460 + 304, [](Fixture& f) { f.gs->bl.choiceCount = 8; }, 8, 4},
    {"bl.selhand count", S + 46460 + 308 + 800, [](Fixture& f) { f.gs->bl.selhand.anz = 2; }, 2, 2},
    {"bl.choiceTexts[1]", S + 46460 + 1238 + 81, [](Fixture& f) { f.gs->bl.choiceTexts[1].set("J"); }, 0x4A01,
     2},
    {"bl.choiceValues[8]", S + 46460 + 1982, [](Fixture& f) { f.gs->bl.choiceValues[8] = -2; }, 0xFFFE, 2},
    {"bl.pendingDecision", S + 46460 + 1984, [](Fixture& f) { f.gs->bl.pendingDecision = 33; }, 33, 4},
    {"decisionSnapshot mayDraw", S + 48448, [](Fixture& f) { f.gs->decisionSnapshot.mayDraw = 1; }, 1, 1},
    {"decisionSnapshot pending", S + 50144, [](Fixture& f) { f.gs->decisionSnapshot.pendingDecision = 7; }, 7,
     4},
    {"effectCard", S + 50148, [](Fixture& f) { f.gs->zibzib.effectCard = code(1, 2, 3); }, 0x00030201, 4},
    {"seat name 6", S + 50152 + 5 * 101, [](Fixture& f) { f.gs->zibzib.seatNames[6].set("Z"); }, 0x5A01, 2},
    {"meld row 1", S + 176032, [](Fixture& f) { f.gs->meldCopy.rows[1].k[1] = code(2, 1, 0); }, 0x0102, 4},
    {"meld row 60 count", S + 176032 + 59 * 260 + 256, [](Fixture& f) { f.gs->meldCopy.rows[60].count = 3; },
     3, 2},
    {"meld counters", S + 191900, [](Fixture& f) { f.gs->meldCopy.rowCounter3 = 4; }, 4, 4},
    {"meld bytes", S + 191905, [](Fixture& f) { f.gs->meldCopy.jokerSwap = 1; }, 1, 1},
    {"meld fifth int", S + 191924, [](Fixture& f) { f.gs->meldCopy.targetRow = 21; }, 21, 4},
    {"meld third of three", S + 191936, [](Fixture& f) { f.gs->meldCopy.lastPileSlot = 9; }, 9, 4},
    {"meld fourth list", S + 194730 + 800, [](Fixture& f) { f.gs->meldCopy.selection.anz = 1; }, 1, 2},
    {"turnStartTopCard", S + 195664, [](Fixture& f) { f.gs->turnStartTopCard = code(4, 4, 0); }, 0x0404, 4},
    {"turnStartPrevCard", S + 195668, [](Fixture& f) { f.gs->turnStartPrevCard = code(5, 1, 0); }, 0x0105, 4},
    {"lastSeat", S + 195672, [](Fixture& f) { f.gs->lastSeat = 4; }, 4, 4},
    {"baseGameType", S + 195676, [](Fixture& f) { f.gs->baseGameType = 3; }, 3, 1},
    {"seatSettings[1][1]", S + 195784 + 41 * 4 + 4, [](Fixture& f) { f.gs->seatSettings[1][1] = 9; }, 9, 4},
    {"knownCards[2]", S + 197758 + 930 + 800, [](Fixture& f) { f.gs->knownCards[2].anz = 4; }, 4, 2},
    {"discardedCards[1]", S + 204268 + 800, [](Fixture& f) { f.gs->discardedCards[1].anz = 1; }, 1, 2},
    {"drawnCards[6]", S + 210778 + 5 * 930 + 800, [](Fixture& f) { f.gs->drawnCards[6].anz = 2; }, 2, 2},
    {"last move card", S + 216358, [](Fixture& f) { f.gs->lastMoveCard = code(3, 3, 1); }, 0x00010303, 4},
    {"last move toPile", S + 216364, [](Fixture& f) { f.gs->lastMoveToPile = 12; }, 12, 4},
    {"last move fromIndex", S + 216376, [](Fixture& f) { f.gs->lastMoveFromIndex = 5; }, 5, 4},
    {"dealMode", S + 216380, [](Fixture& f) { f.gs->dealMode = 1; }, 1, 2},
    {"dealDirection", S + 216382, [](Fixture& f) { f.gs->dealDirection = 2; }, 2, 2},
    {"shuffleCounter", S + 216384, [](Fixture& f) { f.gs->shuffleCounter = 3; }, 3, 2},
    {"seatTexts[1] name", S + 216386, [](Fixture& f) { f.gs->seatTexts[1].name.set("A"); }, 0x4101, 2},
    {"seatTexts[6] value", S + 216386 + 5 * 258 + 257, [](Fixture& f) { f.gs->seatTexts[6].value = 4; }, 4,
     1},
    {"chip counts", 238576, [](Fixture& f) { f.chips[0] = 0x55; }, 0x55, 1},
};

TEST(SaveRecord, EveryFieldLiesAtItsOffsetAndUnlistedBytesAreZero) {
    for (const OffsetCase& c : kOffsets) {
        Fixture f;
        c.set(f);
        const std::vector<uint8_t> d = f.encode();
        ASSERT_EQ(d.size(), 238832u);
        uint32_t got = le32(d, std::min(c.offset, d.size() - 4));
        if (c.offset > d.size() - 4) got >>= 8 * (c.offset - (d.size() - 4));
        const uint32_t mask = c.width == 4 ? 0xFFFFFFFFu : (1u << (8 * c.width)) - 1;
        EXPECT_EQ(got & mask, c.value) << c.field;
        // Nothing else is set: every other byte of the record is zero.
        size_t nonZero = 0;
        for (size_t i = 0; i < d.size(); ++i)
            if (d[i] && (i < c.offset || i >= c.offset + c.width)) ++nonZero;
        EXPECT_EQ(nonZero, 0u) << c.field;
    }
}

TEST(SaveRecord, DecodesWhatItEncoded) {
    Fixture f;
    for (const OffsetCase& c : kOffsets)
        c.set(f);
    const std::vector<uint8_t> d = f.encode();
    Fixture back;
    std::string error;
    ASSERT_TRUE(saverecord::decode(d, saverecord::Layout::current, back.head, *back.gs, back.chips, &error))
        << error;
    EXPECT_EQ(back.encode(), d);
}

// Values the program relies on as counts, indexes or seats: each refused with a reason.
TEST(SaveRecord, RefusesValuesOutOfRange) {
    struct Bad {
        const char* what;
        size_t offset;
        uint8_t byte;
    } cases[] = {
        {"game type", 0, 18},
        {"seat card count", 4 + 812 + 801, 1},  // 256
        {"seat owner", 4 + 812 + 804, 21},
        {"seat kind", 4 + 812 + 808, 3},
        {"player count", 20624, 7},
        {"short string length", S + 5648, 201},
        {"phase", S + 46108, 11},
        {"current seat", S + 46160, 7},
        {"answer count", S + 46460 + 304, 9},
        {"list count", S + 46460 + 308 + 801, 1},
        {"meld row count", S + 191892, 61},
        {"avatar", S + 195784 + 41 * 4 + 4, 11},
        {"last move's slot", S + 216368, 201},
        {"seat name length", S + 50152, 101},
    };
    Fixture f;
    const std::vector<uint8_t> good = f.encode();
    for (const Bad& b : cases) {
        std::vector<uint8_t> d = good;
        d[b.offset] = b.byte;
        Fixture out;
        std::string error;
        EXPECT_FALSE(saverecord::decode(d, saverecord::Layout::current, out.head, *out.gs, out.chips, &error))
            << b.what;
        EXPECT_FALSE(error.empty()) << b.what;
    }
    for (size_t size : {size_t(0), good.size() - 1, good.size() + 1, size_t(238552)}) {
        std::vector<uint8_t> d = good;
        d.resize(size);
        Fixture out;
        std::string error;
        EXPECT_FALSE(saverecord::decode(d, saverecord::Layout::current, out.head, *out.gs, out.chips, &error))
            << size;
    }
}

// The older tutorial layout: the rows of its table land at their new places, the rest is zero.
TEST(SaveRecord, OlderTutorialLayoutMovesItsStretches) {
    std::vector<uint8_t> older(saverecord::kOldRecordBytes, 0);
    auto put = [&](size_t stateOffset, uint8_t v) { older[S + stateOffset] = v; };
    put(46108, 4);                                    // phase: same place
    put(50152, 1);                                    // seat name 1 length
    put(50153, 'Q');                                  // ... its character
    put(60000, 9);                                    // not read
    put(74136 + 10, 0x77);                            // Rommé's stretch: same place
    put(176012 + 20, 0x11);                           // 280 bytes later
    put(216078, 2);                                   // last move card: rank
    put(216082, 9);                                   // not read
    put(216084, 12);                                  // last move toPile
    older[saverecord::kOldRecordBytes - 256] = 0x42;  // the chip counts
    Fixture out;
    std::string error;
    ASSERT_TRUE(
        saverecord::decode(older, saverecord::Layout::olderTutorial, out.head, *out.gs, out.chips, &error))
        << error;
    EXPECT_EQ(out.gs->phase, 4);
    EXPECT_EQ(out.gs->zibzib.seatNames[1].str(), "Q");
    EXPECT_EQ(out.gs->lastMoveCard.rank, 2);
    EXPECT_EQ(out.gs->lastMoveToPile, 12);
    EXPECT_EQ(out.chips[0], 0x42);
    const std::vector<uint8_t> block = saverecord::olderToCurrentState(older.data() + S);
    EXPECT_EQ(block[60000], 0);
    EXPECT_EQ(block[74146], 0x77);
    EXPECT_EQ(block[176312], 0x11);
    EXPECT_EQ(block[176032], 0);
    EXPECT_EQ(block[216362], 0);

    EXPECT_EQ(saverecord::layoutFor(gameid::kRomme, true), saverecord::Layout::olderTutorial);
    EXPECT_EQ(saverecord::layoutFor(gameid::kRomme, false), saverecord::Layout::current);
    EXPECT_EQ(saverecord::layoutFor(gameid::kZibZib, true), saverecord::Layout::current);
}

// A codec that writes more than its area holds fails the save with the area's name; a game's
// codec runs only for a save of that game.
TEST(SaveAreas, ACodecThatOutgrowsItsRoomFailsTheSave) {
    const uint32_t room = saveareas::entry(saveareas::kOldMaidArea).size;
    static uint32_t writes = 0;
    writes = room + 1;
    saveareas::registerCodec(saveareas::kOldMaidArea,
                             {[](const TGameState&, bytes::Writer& w) { w.zeros(writes); }, nullptr});
    Fixture f;
    std::vector<uint8_t> out;
    std::string error;
    f.head.gameType = gameid::kZibZib;
    EXPECT_TRUE(saverecord::encode(f.head, *f.gs, f.chips, out, &error)) << error;
    f.head.gameType = gameid::kOldMaid;
    EXPECT_FALSE(saverecord::encode(f.head, *f.gs, f.chips, out, &error));
    EXPECT_NE(error.find("Old Maid"), std::string::npos);
    writes = room;
    EXPECT_TRUE(saverecord::encode(f.head, *f.gs, f.chips, out, &error)) << error;
    saveareas::unregisterAll();
}

// What each game keeps as its state when its rules are built whole, in saved bytes (int32 and
// float 4, a byte 1, a card code 4, a short string its length + 1, THand 930, THand64 260).
struct Need {
    saveareas::Area area;
    uint32_t bytes;
};
const Need kNeeds[] = {
    {saveareas::kSeatNames, 610},      // the waiting card and six names of 101
    {saveareas::kZibZibArea, 88},      // the rule state, the deck switches, the joker's seat and cards
    {saveareas::kGoFishArea, 1903},    // options 27; the asked and the book cards (2 THand) and four seats
    {saveareas::kOldMaidArea, 963},    // options 22; the pair (THand), its rank, deck size, flags; the watch
    {saveareas::kWarArea, 1237},       // options 21; leader, wars won of 2 seats, face-up flags 20 x 60
    {saveareas::kSkatArea, 12779},     // the game 502 with its 100 bid values; 13 hand lists 12,090
    {saveareas::kSchwimmenArea, 316},  // options and counters 28; the plans of 6 seats, 12 int32 each
    // options 40; three THand, the deadwood cache of 64 int16, reserved 6 x 64, the restock mark and
    // the seats' discards 6 x 8
    {saveareas::kRommeArea, 3812},
    {saveareas::kCanastaArea, 33466},     // two move plans of 60 THand64 parts, 15,968 each; history 400
    {saveareas::kDoppelkopfArea, 20811},  // knowledge 4 x (6 + 3 THand), a pool and 6 more THand
    {saveareas::kSchafkopfArea, 16766},   // knowledge 4 x (6 + 3 THand), 5 more THand, party views
    {saveareas::kPokerArea, 3820},  // the hand 228 with 30 tension values; 7 seat records of 513; a flag
    {saveareas::kSchnapsenArea, 86},
    {saveareas::kBlackjackArea, 3934},  // the table 343 and its own copy of 7 seat records
    {saveareas::kJassArea, 8551},       // trick, history and legal cards; 5 seats with their Weis cards
    {saveareas::kHeartsArea, 4692},     // trick, history, hand copy, legal and pass lists (5 THand)
};

// A codec per area that writes the area's state as a pattern of its own and checks it back.
uint32_t decodedAreas = 0;
template <int A>
uint8_t patternByte(uint32_t i) {
    return static_cast<uint8_t>(A * 37 + i * 11 + 1);
}
template <int A>
void encodePattern(const TGameState&, bytes::Writer& w) {
    for (uint32_t i = 0; i < kNeeds[A].bytes; ++i)
        w.u8(patternByte<A>(i));
}
template <int A>
void decodePattern(bytes::Reader& r, TGameState&) {
    decodedAreas |= 1u << A;
    for (uint32_t i = 0; i < kNeeds[A].bytes && r.ok(); ++i)
        if (r.u8() != patternByte<A>(i))
            r.fail(std::string("another game's bytes in ") + saveareas::entry(saveareas::Area(A)).name);
}
template <int... A>
void registerPatterns(std::integer_sequence<int, A...>) {
    (saveareas::registerCodec(saveareas::Area(A), {encodePattern<A>, decodePattern<A>}), ...);
}

// Every game's state fits its areas all at once, and a load reads the areas of the saved game
// and nothing else: the other games' areas may hold anything.
TEST(SaveAreas, EveryGamesStateFitsAndALoadReadsOnlyTheSavedGamesAreas) {
    static_assert(std::size(kNeeds) == saveareas::kAreaCount);
    for (int a = 0; a < saveareas::kAreaCount; ++a)
        ASSERT_EQ(kNeeds[a].area, a);
    registerPatterns(std::make_integer_sequence<int, saveareas::kAreaCount>());
    using namespace saveareas;
    struct Game {
        int32_t id;
        std::vector<Area> areas;  // beyond the seat names
    } games[] = {
        {gameid::kZibZib, {kZibZibArea}},
        {gameid::kSkat, {kSkatArea}},
        {gameid::kSchwimmen, {kSchwimmenArea}},
        {gameid::kRomme, {kRommeArea}},
        {gameid::kCanasta, {kCanastaArea}},
        {gameid::kDoppelkopf, {kDoppelkopfArea}},
        {gameid::kSchafkopf, {kSchafkopfArea}},
        {gameid::kSchnapsen, {kSchnapsenArea}},
        {gameid::kPoker, {kPokerArea}},
        {gameid::kBlackjack, {kPokerArea, kBlackjackArea}},
        {gameid::kJass, {kJassArea}},
        {gameid::kHearts, {kHeartsArea}},
        {gameid::kWar, {kWarArea}},
        {gameid::kGoFish, {kGoFishArea}},
        {gameid::kOldMaid, {kOldMaidArea}},
        {gameid::kSechsundsechzig, {kSchnapsenArea}},
        {gameid::kSiebzehnUndVier, {kPokerArea, kBlackjackArea}},
        {gameid::kGinRummy, {kRommeArea}},
    };
    for (const Game& g : games) {
        SCOPED_TRACE("game " + std::to_string(g.id));
        Fixture f;
        f.head.gameType = static_cast<uint8_t>(g.id);
        std::vector<uint8_t> d;
        std::string error;
        ASSERT_TRUE(saverecord::encode(f.head, *f.gs, f.chips, d, &error)) << error;
        decodedAreas = 0;
        Fixture back;
        ASSERT_TRUE(
            saverecord::decode(d, saverecord::Layout::current, back.head, *back.gs, back.chips, &error))
            << error;
        uint32_t expected = 1u << kSeatNames;
        for (Area a : g.areas)
            expected |= 1u << a;
        EXPECT_EQ(decodedAreas, expected);
        // Every save has the seat names at their place; a Rommé save has its area at its own.
        EXPECT_EQ(entry(kSeatNames).offset, 50148u);
        EXPECT_EQ(d[S + 50148], patternByte<kSeatNames>(0));
        if (g.id == gameid::kRomme || g.id == gameid::kGinRummy) {
            EXPECT_EQ(d[S + 74136], patternByte<kRommeArea>(0));
        }
    }
    unregisterAll();
}

}  // namespace

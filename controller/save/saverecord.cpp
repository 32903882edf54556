#include "controller/save/saverecord.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "controller/save/saveareas.h"
#include "controller/save/savecheck.h"

namespace saverecord {

namespace {

// A writer that places each field at its offset; stepping backwards is a layout fault.
class Placer {
public:
    explicit Placer(std::vector<uint8_t>& out) : out_(out), w(out) {}
    void at(size_t offset) {
        if (!w.padTo(offset)) sound = false;
    }
    std::vector<uint8_t>& out_;
    bytes::Writer w;
    bool sound = true;
};

void encodeCard(bytes::Writer& w, TCardCode c) {
    w.u32(c.raw());
}

// --- The decision bar ----------------------------------------------------------------------------

// bl from mayDraw on: the part the decision snapshot copies (1,700 bytes).
void encodeSnapshot(Placer& p, size_t base, const TDecisionSnapshot& s) {
    p.at(base + 0);
    p.w.u8(s.mayDraw);
    p.w.u8(s.mayPlayCard);
    p.w.u8(s.reservedPermission);
    p.w.u8(s.choicesShown);
    p.w.i32(s.drawPile);
    p.w.i32(s.drawPile2);
    p.w.u8(s.discardTarget);
    p.at(base + 16);
    p.w.i32(s.choiceCount);
    cards::encode(p.w, s.selhand);
    for (int i = 0; i <= 8; ++i)
        s.choiceTexts[i].encode(p.w);
    p.at(base + 1680);
    for (int i = 1; i <= 8; ++i)
        p.w.i16(s.choiceValues[i]);
    p.w.i32(s.pendingDecision);
}

void encodeBlender(Placer& p, size_t base, const TBlender& b) {
    p.at(base + 0);
    p.w.u8(b.inputState);
    p.at(base + 18);
    p.w.i16(b.res_i);
    p.w.i16(b.res_ii);
    p.w.u8(b.lastMoveKind);
    p.at(base + 24);
    p.w.u8(b.anyBubble);
    for (int i = 0; i <= 10; ++i)
        p.w.u8(b.bubbleState[i]);
    for (int i = 0; i <= 10; ++i) {
        p.at(base + 36 + 20 * i);
        p.w.u32(b.bubbles[i].startTick);
        p.w.i32(b.bubbles[i].duration);
        p.at(base + 36 + 20 * i + 10);
        p.w.i16(b.bubbles[i].dialog);
        p.w.i16(b.bubbles[i].element);
    }
    p.at(base + 256);
    p.w.i32(b.sayCounter);
    p.w.u8(b.awaitArrival);
    p.w.u8(b.speechPlaying);
    p.at(base + 274);
    p.w.i16(b.arrivalPile);
    p.w.i16(b.arrivalIndex);
    p.at(base + 284);
    p.w.u8(b.aiPaused);
    encodeSnapshot(p, base + 288, b);
}

void decodeSnapshot(bytes::Reader& r, size_t base, TDecisionSnapshot& s) {
    using namespace savecheck;
    r.seek(base);
    s.mayDraw = r.u8();
    s.mayPlayCard = r.u8();
    s.reservedPermission = r.u8();
    s.choicesShown = r.u8();
    s.drawPile = i32(r, -20, 20, "draw pile");
    s.drawPile2 = i32(r, -20, 20, "second draw pile");
    s.discardTarget = r.u8();
    r.seek(base + 16);
    s.choiceCount = i32(r, 0, 8, "answer count");
    cards::decode(r, s.selhand);
    for (int i = 0; i <= 8; ++i)
        s.choiceTexts[i].decode(r);
    r.seek(base + 1680);
    for (int i = 1; i <= 8; ++i)
        s.choiceValues[i] = r.i16();
    s.pendingDecision = r.i32();
}

void decodeBlender(bytes::Reader& r, size_t base, TBlender& b) {
    using namespace savecheck;
    r.seek(base);
    b.inputState = r.u8();
    r.seek(base + 18);
    b.res_i = r.i16();
    b.res_ii = r.i16();
    b.lastMoveKind = r.u8();
    r.seek(base + 24);
    b.anyBubble = r.u8();
    for (int i = 0; i <= 10; ++i)
        b.bubbleState[i] = r.u8();
    for (int i = 0; i <= 10; ++i) {
        r.seek(base + 36 + 20 * i);
        b.bubbles[i].startTick = r.u32();
        b.bubbles[i].duration = r.i32();
        r.seek(base + 36 + 20 * i + 10);
        b.bubbles[i].dialog = r.i16();
        b.bubbles[i].element = r.i16();
    }
    r.seek(base + 256);
    b.sayCounter = r.i32();
    b.awaitArrival = r.u8();
    b.speechPlaying = r.u8();
    r.seek(base + 274);
    b.arrivalPile = i16(r, -20, 20, "awaited pile");
    b.arrivalIndex = i16(r, 0, 200, "awaited card");
    r.seek(base + 284);
    b.aiPaused = r.u8();
    decodeSnapshot(r, base + 288, b);
}

// --- The meld table copy ---------------------------------------------------------------------------

void encodeMeldCopy(Placer& p, const TMeldTableCopy& m) {
    p.at(176032);
    for (const auto& row : m.rows)
        cards::encode(p.w, row);
    p.at(191892);
    p.w.i32(m.ownRowCount);
    p.w.i32(m.otherRowCount);
    p.w.i32(m.rowCounter3);
    p.w.u8(m.layOffActive);
    p.w.u8(m.jokerSwap);
    p.at(191908);
    p.w.i32(m.jokerPos);
    p.w.i32(m.jokerSlot);
    p.w.f32(m.layOffProgress);
    encodeCard(p.w, m.replacementCard);
    p.w.i32(m.targetRow);
    p.at(191928);
    p.w.i32(m.flightSeat);
    p.w.i32(m.flightSlot);
    p.w.i32(m.lastPileSlot);
    cards::encode(p.w, m.layOffPositions);
    cards::encode(p.w, m.movedSlots);
    cards::encode(p.w, m.rowBefore);
    cards::encode(p.w, m.selection);
}

void decodeMeldCopy(bytes::Reader& r, TMeldTableCopy& m) {
    using namespace savecheck;
    r.seek(176032);
    for (auto& row : m.rows)
        cards::decode(r, row);
    r.seek(191892);
    m.ownRowCount = i32(r, 0, 60, "meld row count");
    m.otherRowCount = i32(r, 0, 60, "meld row count");
    m.rowCounter3 = i32(r, 0, 60, "meld row count");
    m.layOffActive = r.u8();
    m.jokerSwap = r.u8();
    r.seek(191908);
    m.jokerPos = r.i32();
    m.jokerSlot = r.i32();
    m.layOffProgress = r.f32();
    m.replacementCard = card(r, "meld table");
    m.targetRow = i32(r, 0, 60, "meld row");
    r.seek(191928);
    m.flightSeat = i32(r, 0, 20, "meld flight seat");
    m.flightSlot = i32(r, 0, 200, "meld flight slot");
    m.lastPileSlot = i32(r, 0, 200, "meld pile slot");
    cards::decode(r, m.layOffPositions);
    cards::decode(r, m.movedSlots);
    cards::decode(r, m.rowBefore);
    cards::decode(r, m.selection);
}

// --- The state block -------------------------------------------------------------------------------

bool encodeStateFields(const TGameState& gs, Placer& p) {
    p.at(0);
    p.w.u8(gs.matchOver);
    p.at(4);
    p.w.f32(gs.cardScale);
    p.w.u8(gs.meldsDirty);
    p.at(12);
    p.w.i32(gs.gamesPlayed);
    p.at(20);
    for (int row = 0; row <= 6; ++row)
        for (int n = 0; n <= 200; ++n)
            p.w.i32(gs.scoreTable[row][n]);
    for (int n = 0; n <= 200; ++n)
        gs.scoreColumnTexts[n].encode(p.w);
    p.at(46052);
    for (int s = 0; s <= 6; ++s)
        p.w.i32(gs.seatTotals[s]);
    for (int s = 0; s <= 6; ++s)
        p.w.i32(gs.seatWinPoints[s]);
    p.w.u8(gs.phase);
    p.at(46112);
    p.w.i32(gs.stepCounter);
    p.w.i32(gs.gameValue1);
    p.w.i32(gs.roundCounter);
    p.w.i32(gs.lastSituation);
    p.w.i32(gs.gameValue2);
    p.w.u8(gs.subState);
    p.at(46136);
    for (int i = 1; i <= 4; ++i)
        p.w.i32(gs.gameValues[i]);
    p.w.u32(gs.lastStepTick);
    p.w.i32(gs.stepElapsed);
    p.w.i32(gs.akspieler);
    p.w.i32(gs.startPlayer);
    // The tutorial player's fields fill the gap up to tutorialActive.
    p.w.i32(gs.tutorialSeatA);
    p.w.i32(gs.tutorialSeatB);
    p.w.i32(gs.tutorialWaitSeat);
    p.w.i32(gs.tutorialWaitStep);
    p.w.u8(gs.tutorialWaitSubState);
    p.w.u8(gs.tutorialWaitPhase);
    p.w.u8(gs.tutorialDealt);
    for (const auto& note : gs.seatNotes)
        note.encode(p.w);
    p.at(46451);
    p.w.u8(gs.tutorialActive);
    p.w.i32(gs.progressCounter);
    p.w.i32(gs.playSteps);
    encodeBlender(p, 46460, gs.bl);
    encodeSnapshot(p, 48448, gs.decisionSnapshot);
    p.at(saveareas::kLast + 1);
    encodeMeldCopy(p, gs.meldCopy);
    p.at(195664);
    encodeCard(p.w, gs.turnStartTopCard);
    encodeCard(p.w, gs.turnStartPrevCard);
    p.w.i32(gs.lastSeat);
    p.w.u8(gs.baseGameType);
    p.at(195784);
    for (int s = 0; s <= 6; ++s)
        for (int i = 0; i <= 40; ++i)
            p.w.i32(gs.seatSettings[s][i]);
    p.at(197758);
    for (const auto& h : gs.knownCards)
        cards::encode(p.w, h);
    p.at(204268);
    for (const auto& h : gs.discardedCards)
        cards::encode(p.w, h);
    p.at(210778);
    for (const auto& h : gs.drawnCards)
        cards::encode(p.w, h);
    p.at(216358);
    encodeCard(p.w, gs.lastMoveCard);
    p.w.zeros(2);
    p.w.i32(gs.lastMoveToPile);
    p.w.i32(gs.lastMoveToIndex);
    p.w.i32(gs.lastMoveFromPile);
    p.w.i32(gs.lastMoveFromIndex);
    p.w.i16(gs.dealMode);
    p.w.i16(gs.dealDirection);
    p.w.i16(gs.shuffleCounter);
    for (const auto& t : gs.seatTexts) {
        t.name.encode(p.w);
        p.w.u8(t.flag);
        p.w.u8(t.value);
    }
    p.at(kStateBytes);
    return p.sound && p.out_.size() == kStateBytes;
}

void decodeStateFields(bytes::Reader& r, TGameState& gs) {
    using namespace savecheck;
    gs.matchOver = r.u8();
    r.seek(4);
    gs.cardScale = r.f32();
    gs.meldsDirty = r.u8();
    r.seek(12);
    gs.gamesPlayed = i32(r, 0, 0x7FFFFFFF, "games played");
    r.seek(20);
    for (int row = 0; row <= 6; ++row)
        for (int n = 0; n <= 200; ++n)
            gs.scoreTable[row][n] = r.i32();
    for (int n = 0; n <= 200; ++n)
        gs.scoreColumnTexts[n].decode(r);
    r.seek(46052);
    for (int s = 0; s <= 6; ++s)
        gs.seatTotals[s] = r.i32();
    for (int s = 0; s <= 6; ++s)
        gs.seatWinPoints[s] = r.i32();
    gs.phase = u8(r, 10, "phase");
    r.seek(46112);
    gs.stepCounter = r.i32();
    gs.gameValue1 = r.i32();
    gs.roundCounter = r.i32();
    gs.lastSituation = r.i32();
    gs.gameValue2 = r.i32();
    gs.subState = r.u8();
    r.seek(46136);
    for (int i = 1; i <= 4; ++i)
        gs.gameValues[i] = r.i32();
    gs.lastStepTick = r.u32();
    gs.stepElapsed = r.i32();
    gs.akspieler = i32(r, 0, 6, "current seat");
    gs.startPlayer = i32(r, 0, 6, "start seat");
    gs.tutorialSeatA = r.i32();
    gs.tutorialSeatB = r.i32();
    gs.tutorialWaitSeat = r.i32();
    gs.tutorialWaitStep = r.i32();
    gs.tutorialWaitSubState = r.u8();
    gs.tutorialWaitPhase = r.u8();
    gs.tutorialDealt = r.u8();
    for (auto& note : gs.seatNotes)
        note.decode(r);
    r.seek(46451);
    gs.tutorialActive = r.u8();
    gs.progressCounter = r.i32();
    gs.playSteps = r.i32();
    decodeBlender(r, 46460, gs.bl);
    decodeSnapshot(r, 48448, gs.decisionSnapshot);
    decodeMeldCopy(r, gs.meldCopy);
    r.seek(195664);
    gs.turnStartTopCard = card(r, "top card");
    gs.turnStartPrevCard = card(r, "top card");
    gs.lastSeat = i32(r, -1, 20, "kept seat");
    gs.baseGameType = u8(r, gameid::kGameCount - 1, "base game type");
    r.seek(195784);
    for (int s = 0; s <= 6; ++s)
        for (int i = 0; i <= 40; ++i)
            gs.seatSettings[s][i] = r.i32();
    for (int s = 1; s <= 6; ++s) {
        within(r, gs.seatSettings[s][0], 0, 3, "computer level");
        within(r, gs.seatSettings[s][1], 0, 10, "avatar");
    }
    r.seek(197758);
    for (auto& h : gs.knownCards)
        cards::decode(r, h);
    r.seek(204268);
    for (auto& h : gs.discardedCards)
        cards::decode(r, h);
    r.seek(210778);
    for (auto& h : gs.drawnCards)
        cards::decode(r, h);
    r.seek(216358);
    gs.lastMoveCard = card(r, "last move");
    r.skip(2);
    gs.lastMoveToPile = i32(r, -20, 20, "last move's pile");
    gs.lastMoveToIndex = i32(r, 0, 200, "last move's slot");
    gs.lastMoveFromPile = i32(r, -20, 20, "last move's pile");
    gs.lastMoveFromIndex = i32(r, 0, 200, "last move's slot");
    gs.dealMode = r.i16();
    gs.dealDirection = r.i16();
    gs.shuffleCounter = r.i16();
    for (auto& t : gs.seatTexts) {
        t.name.decode(r);
        t.flag = r.u8();
        t.value = r.u8();
    }
}

// --- The head block -------------------------------------------------------------------------------

void encodeHead(const Head& h, Placer& p) {
    p.at(0);
    p.w.u8(h.gameType);
    p.at(4);
    for (int s = 0; s <= 20; ++s) {
        const TSeatCards& sc = h.seats[s];
        for (const TCardCode& c : sc.cards)
            encodeCard(p.w, c);
        p.w.i32(sc.count);
        p.w.i32(sc.owner);
        p.w.u8(sc.kind);
        p.w.zeros(3);
    }
    p.at(20620);  // the reserved stretch is written as zeros
    p.w.u8(h.savedTurnState);
    p.at(20624);
    p.w.i32(h.playerCount);
    p.w.i32(h.pickFrame);
    p.w.i32(h.pointerKey);
    p.w.i32(h.mousePosKey);
}

void decodeHead(bytes::Reader& r, Head& h) {
    using namespace savecheck;
    h.gameType = u8(r, gameid::kGameCount - 1, "game type");
    r.seek(4);
    for (int s = 0; s <= 20; ++s) {
        TSeatCards& sc = h.seats[s];
        for (TCardCode& c : sc.cards)
            c = TCardCode::fromRaw(r.u32());
        sc.count = i32(r, 0, 200, "seat card count");
        sc.owner = i32(r, 0, 20, "seat owner");
        sc.kind = u8(r, kSeatRemoteHuman, "seat kind");
        r.skip(3);
        for (int i = 1; i <= sc.count && i <= 200 && r.ok(); ++i) {
            const TCardCode& c = sc.cards[i];
            if (c.rank < 0 || c.rank > kRankJoker || c.suit < 0 || c.suit > 6) r.fail("bad card in a seat");
        }
    }
    r.seek(20620);
    h.savedTurnState = u8(r, 3, "turn state");
    r.seek(20624);
    h.playerCount = i32(r, 0, 6, "player count");
    h.pickFrame = r.i32();
    h.pointerKey = r.i32();
    h.mousePosKey = r.i32();
}

}  // namespace

Head headOf(const TCG& c) {
    Head h;
    h.gameType = c.gameType;
    h.seats = c.seats;
    h.savedTurnState = c.savedTurnState;
    h.playerCount = c.playerCount;
    h.pickFrame = c.pickFrame;
    h.pointerKey = c.pointerKey;
    h.mousePosKey = c.mousePosKey;
    return h;
}

bool encodeState(const TGameState& gs, int32_t gameType, std::vector<uint8_t>& block, std::string* error) {
    block.clear();
    block.reserve(kStateBytes);
    Placer p(block);
    if (!encodeStateFields(gs, p)) {
        if (error) *error = "the state block does not fit its layout";
        return false;
    }
    return saveareas::encodeAreas(gs, gameType, block, error);
}

bool encode(const Head& head, const TGameState& gs, const uint8_t (&chips)[kChipBytes],
            std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    out.reserve(kRecordBytes);
    Placer p(out);
    encodeHead(head, p);
    p.at(kHeadBytes);
    if (!p.sound || out.size() != kHeadBytes) {
        if (error) *error = "the head block does not fit its layout";
        return false;
    }
    std::vector<uint8_t> block;
    if (!encodeState(gs, head.gameType, block, error)) return false;
    out.insert(out.end(), block.begin(), block.end());
    out.insert(out.end(), chips, chips + kChipBytes);
    return out.size() == kRecordBytes;
}

Layout layoutFor(uint8_t runningGameType, bool tutorialActive) {
    return tutorialActive && runningGameType == gameid::kRomme ? Layout::olderTutorial : Layout::current;
}

size_t recordBytes(Layout layout) {
    return layout == Layout::current ? kRecordBytes : kOldRecordBytes;
}

std::vector<uint8_t> olderToCurrentState(const uint8_t* older) {
    struct Move {
        size_t from, to, size;
    };
    // Older block -> current block; what the older layout does not carry stays zero.
    static const Move kMoves[] = {
        {0, 0, 50758},       {74136, 74136, 10316},  {176012, 176292, 39810},
        {216078, 216358, 4}, {216084, 216364, 1572},
    };
    std::vector<uint8_t> block(kStateBytes, 0);
    for (const Move& m : kMoves)
        std::memcpy(block.data() + m.to, older + m.from, m.size);
    return block;
}

bool decode(const std::vector<uint8_t>& data, Layout layout, Head& head, TGameState& gs,
            uint8_t (&chips)[kChipBytes], std::string* error) {
    auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const size_t size = recordBytes(layout);
    if (data.size() != size)
        return refuse("the file has " + std::to_string(data.size()) + " bytes, a saved game " +
                      std::to_string(size));
    bytes::Reader hr(data.data(), kHeadBytes);
    Head h;
    decodeHead(hr, h);
    if (!hr.ok()) return refuse(hr.error());

    std::vector<uint8_t> block;
    if (layout == Layout::current)
        block.assign(data.begin() + kStateOffset, data.begin() + kStateOffset + kStateBytes);
    else
        block = olderToCurrentState(data.data() + kStateOffset);
    bytes::Reader sr(block);
    auto s = std::make_unique<TGameState>();
    decodeStateFields(sr, *s);
    if (!sr.ok()) return refuse(sr.error());
    // Only the saved game's areas: the rest of the stretch belongs to whichever game a save holds.
    if (!saveareas::decodeAreas(block, h.gameType, *s, error)) return false;

    head = h;
    gs = *s;
    std::memcpy(chips, data.data() + size - kChipBytes, kChipBytes);
    return true;
}

}  // namespace saverecord

#include "games/drawdiscard/gofishki.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/sound/sound.h"
#include "core/base/bytes.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "games/drawdiscard/gofish.h"
#include "platform/files.h"

namespace {

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    return p ? std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards)) : 0;
}

int32_t tablePlayers() {
    return std::clamp(cg.playerCount, 1, 6);
}

bool isSeat(int32_t pile) {
    return pile >= 1 && pile <= 7;
}

std::string rankName(int32_t rank) {
    return gtool::rankName(skat_1::makeCard(rank, 1));
}

}  // namespace

namespace gofishki {

std::vector<uint8_t> encodeMemory(const Memory& memory) {
    std::vector<uint8_t> out;
    bytes::Writer w(out);
    for (int32_t s = 1; s <= 7; ++s)
        for (int32_t r = 1; r <= 13; ++r)
            w.i32(memory[s][r]);
    return out;
}

bool decodeMemory(const std::vector<uint8_t>& data, Memory& out) {
    if (data.size() != static_cast<size_t>(kMemoryBytes)) return false;
    Memory read = {};
    bytes::Reader r(data);
    for (int32_t s = 1; s <= 7; ++s)
        for (int32_t k = 1; k <= 13; ++k)
            read[s][k] = r.i32();
    if (!r.ok()) return false;
    out = read;
    return true;
}

int32_t pickRank(const Arr1<int32_t, 13>& counts) {
    int32_t most = counts[1];
    for (int32_t r = 2; r <= 13; ++r)
        most = std::max(most, counts[r]);
    std::vector<int32_t> ties;
    for (int32_t r = 1; r <= 13; ++r)
        if (counts[r] == most) ties.push_back(r);
    return ties[rng::randomInt(static_cast<uint32_t>(ties.size()))];
}

int32_t pickTargetSeat(const Memory& memory, int32_t rank, int32_t start, int32_t self, int32_t n) {
    int32_t chosen = start;
    if (rank < 1 || rank > 13 || !isSeat(chosen)) return chosen;
    for (int32_t s = 1; s <= n && s <= 7; ++s) {
        if (s == self || held(s) == 0) continue;
        if (memory[s][rank] > memory[chosen][rank]) chosen = s;
    }
    return chosen;
}

}  // namespace gofishki

// --- The players --------------------------------------------------------------------------------

TFishPlayer::TFishPlayer(int32_t player, bool isNormal) : TAIPlayer(player), normal(isNormal) {}

std::string TFishPlayer::getClassName() const {
    return "TFishPlayer";
}

std::string TFishPlayer::getName() const {
    return normal ? "TFishPlayer (normal)" : "TFishPlayer (beginner)";
}

TFishPlayer::Question TFishPlayer::choose(const gofishki::Memory& memory) const {
    using namespace gofishki;
    const int32_t s = playerNumber;
    const int32_t n = tablePlayers();
    Question best;
    // 1. Without a better idea: the other seat with the most cards.
    int32_t most = -1;
    for (int32_t t = 1; t <= n; ++t)
        if (t != s && held(t) > most) {
            most = held(t);
            best.seat = t;
        }
    // 2. The seats in a random order.
    std::vector<int32_t> order(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i)
        order[static_cast<size_t>(i)] = i;
    for (int32_t i = 1; i <= n; ++i)
        std::swap(order[static_cast<size_t>(i)], order[rng::randomInt(static_cast<uint32_t>(n)) + 1]);
    // 3. The own hand by rank.
    Arr1<int32_t, 13> counts = {};
    const int32_t own = s >= 1 && s <= 6 ? held(s) : 0;
    for (int32_t i = 1; i <= own; ++i) {
        const int32_t r = spieler[s].k[i].rank;
        if (r >= 1 && r <= 13) ++counts[r];
    }
    // 4. Every other seat weighed by the memory.
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t t = ((s + order[static_cast<size_t>(i)] - 1) % n) + 1;
        if (t == s) continue;
        for (int32_t tries = 0; tries < own; ++tries) {
            const int32_t r = pickRank(counts);
            const int32_t target = pickTargetSeat(memory, r, t, s, n);
            if (counts[r] <= 0) continue;
            const int32_t score = memory[target][r] + counts[r];
            if ((score > best.score || best.score == 0) && held(target) > 0) {
                best.seat = target;
                best.rank = r;
                best.score = score;
            }
            counts[r] -= 1;
            if (!normal) break;
        }
    }
    return best;
}

void TFishPlayer::answer(const Question& q) const {
    const TBlender& bl = cg.gs.bl;
    const int32_t s = playerNumber;
    if (bl.pendingDecision != gofish::kDecisionAsk) {
        cg.submitMove(movesink::mkAnswer, 0, bl.choiceValues[1]);
        return;
    }
    if (q.seat >= 1 && q.seat <= 6 && held(q.seat) == 0)
        msgbox::messageBox("Player " + std::to_string(q.seat) + " has no cards", "Attention");
    if (q.seat == s) msgbox::messageBox("Player asks himself", "Attention");
    if (bl.discardTarget) {
        cg.submitMove(movesink::mkAnswer, 0, q.seat);
        return;
    }
    // The own card of the rank: the first one in hand order.
    int32_t position = 0;
    for (int32_t i = 1; i <= held(s) && position == 0; ++i)
        if (spieler[s].k[i].rank == q.rank) position = i;
    if (position == 0) {
        log("snh: card of type not found!");
        position = 1;
    }
    log("fragt Spieler " + cg.playerNames[std::clamp(q.seat, 1, 6)].str() + ":" + std::to_string(q.seat) +
        " nach Karte " + rankName(q.rank));
    cg.submitMove(movesink::mkPlayCard, s, position);
}

void TFishPlayer::play(const gofishki::Memory& memory) {
    answer(choose(memory));
}

TFishProPlayer::TFishProPlayer(int32_t player) : TFishPlayer(player, false) {}

std::string TFishProPlayer::getClassName() const {
    return "TFishProPlayer";
}

std::string TFishProPlayer::getName() const {
    return "TFishProPlayer";
}

gofishki::Memory TFishProPlayer::readTrueHands() {
    gofishki::Memory truth;
    for (int32_t s = 1; s <= 7; ++s)
        for (int32_t r = 1; r <= 13; ++r)
            truth[s][r] = gofishki::kNeverAsk;
    for (int32_t s = 1; s <= tablePlayers(); ++s)
        for (int32_t i = 1; i <= held(s); ++i) {
            const int32_t r = spieler[s].k[i].rank;
            if (r >= 1 && r <= 13) truth[s][r] = 1;
        }
    return truth;
}

void TFishProPlayer::play(const gofishki::Memory& memory) {
    // A beginner by the memory, but every tenth question it looks into the hands. A question is
    // two answers, the seat and then the card, among the draws and hand-overs that also come
    // here: counting every call would spend the look on a draw, or on half a question whose
    // other half names a rank from the memory, and the pro would hardly ever ask from the truth.
    const TBlender& bl = cg.gs.bl;
    const bool asking = bl.pendingDecision == gofish::kDecisionAsk;
    if (asking && bl.discardTarget) {
        moves += 1;
        looking = moves % 10 == 0;
        if (looking) {
            looked = choose(readTrueHands());
            answer(looked);
            return;
        }
    } else if (asking && looking) {
        looking = false;
        // The card of the question looked at, while the hand still holds its rank.
        for (int32_t i = 1; i <= held(playerNumber); ++i)
            if (spieler[playerNumber].k[i].rank == looked.rank) {
                answer(looked);
                return;
            }
    }
    TFishPlayer::play(memory);
}

// --- The card-AI object -------------------------------------------------------------------------

TGoFishAI::TGoFishAI() : TAbstractCardAIImpl("Go Fish KI", gameid::kGoFish) {
    log("creating");
    const int32_t n = std::clamp(::playerCount, 1, 6);
    for (int32_t s = 1; s <= n; ++s) {
        const int32_t level = cg.gs.seatSettings[s][0];
        // The human's own seat answers its hints as a normal player; a computer seat 1 (self-play)
        // plays its level.
        const bool mayBePro = s != 1 || cg.seats[1].kind == kSeatComputer;
        std::unique_ptr<TFishPlayer> p;
        if (level <= 1)
            p = std::make_unique<TFishPlayer>(s, false);
        else if (level > 2 && mayBePro)
            p = std::make_unique<TFishProPlayer>(s);
        else
            p = std::make_unique<TFishPlayer>(s, true);
        p->log(p->getClassName() + " created");
        players.push_back(std::move(p));
    }
    memory = {};
    log("creation done");
}

void TGoFishAI::cleanUp() {
    log("Cleaning up ...");
    players.clear();
    log("Cleaning up done!");
}

void TGoFishAI::karte_bewegt(int32_t from, int32_t to, TCardCode card) {
    const int32_t r = card.rank;
    const bool rankOk = r >= 1 && r <= 13;
    const std::string rank = rankOk ? rankName(r) : std::string();
    const int32_t asker = cg.gs.gofish.asker;
    if (from > 100) {
        // A question: nothing is known yet.
        log("Spieler " + std::to_string(from - 100) + " fragt Spieler " + std::to_string(to) +
            " nach Karte vom Rang " + rank);
    } else if (from == -1 && to == -1) {
        memory = {};
        log("Neustart");
    } else if (isSeat(from) && to == pileTrick) {
        if (rankOk) memory[from][r] -= 1;
        sound::player().npcReaction(from, 0, -1, -2, 60);
        log("Spieler" + std::to_string(from) + " gibt Karte an Spieler" + std::to_string(asker));
    } else if (from == pileTrick && isSeat(to)) {
        if (rankOk) memory[to][r] += 1;
        sound::player().npcReaction(to, 0, 1, 2, 60);
        log("Spieler" + std::to_string(to) + " erhält Karte von " + std::to_string(cg.gs.gofish.askedSeat));
    } else if (isSeat(from) && to == from + 14) {
        log("Spieler" + std::to_string(from) + " legt Karte aus.");
        sound::player().npcReaction(from, 0, 3, 0, 50);
    } else if (isSeat(from) && static_cast<uint8_t>(card.suit) == 255) {
        const std::string text = "Spieler" + std::to_string(from) + " hat keine Karte vom Typ " + rank;
        if (rankOk) memory[from][r] = 0;
        if (held(pileStock) == 0) {
            log(text + " und will auch nie wieder gefragt werden!");
            if (rankOk) memory[from][r] = gofishki::kNeverAsk;
        } else {
            log(text);
        }
    }
    if (from == pileStock) log("Spieler" + std::to_string(to) + " zieht Karte vom Talon");
}

bool TGoFishAI::saveState(const std::string& fileName) {
    return files::writeFileAtomic(fileName, gofishki::encodeMemory(memory));
}

bool TGoFishAI::loadState(const std::string& fileName) {
    files::Bytes data;
    if (!files::readFile(fileName, data)) return false;
    return gofishki::decodeMemory(data, memory);
}

void TGoFishAI::clearState() {
    memory = {};
}

void TGoFishAI::play() {
    const int32_t seat = cg.gs.akspieler;
    log("cg.gs.akspieler = " + std::to_string(seat) + "count: " + std::to_string(players.size()));
    if (seat >= 1 && seat <= static_cast<int32_t>(players.size())) players[static_cast<size_t>(seat - 1)]->play(memory);
}

namespace gofishki {

ICardAI* createAI() {
    return new TGoFishAI();
}

}  // namespace gofishki

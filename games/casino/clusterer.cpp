#include "games/casino/clusterer.h"

#include <algorithm>
#include <memory>

#include "core/base/errlog.h"
#include "core/base/filetext.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "platform/files.h"

namespace clusterer {

// --- Codec ------------------------------------------------------------------------------------------

void encode(bytes::Writer& w, const TPokerSituation& s) {
    w.u8(s.chance);
    w.u8(s.chanceInHand);
    w.u8(s.chanceAll);
    w.u8(0);
    w.i16(s.potBB);
    w.i16(s.stakeBB);
    w.i16(s.toCallBB);
    w.u8(s.streetCode);
    w.u8(s.confidence);
    w.i16(s.gain);
    w.i16(s.relativeGain);
}

void decode(bytes::Reader& r, TPokerSituation& s) {
    s.chance = r.u8();
    s.chanceInHand = r.u8();
    s.chanceAll = r.u8();
    s.pad = r.u8();
    s.potBB = r.i16();
    s.stakeBB = r.i16();
    s.toCallBB = r.i16();
    s.streetCode = r.u8();
    s.confidence = r.u8();
    s.gain = r.i16();
    s.relativeGain = r.i16();
}

void encode(bytes::Writer& w, const TClusterCase& c) {
    encode(w, c.situation);
    // Only the seat's low byte is read back.
    w.u8(static_cast<uint8_t>(c.seat));
    w.u8(0);
    w.i16(c.action);
}

void decode(bytes::Reader& r, TClusterCase& c) {
    decode(r, c.situation);
    c.seat = r.u8();
    r.u8();
    c.action = r.i16();
}

// --- Distance -----------------------------------------------------------------------------------------

double distanceTerm(double scale, double x, double y) {
    const double t = (y - x) / scale * 2;
    return t * t + 1;
}

namespace {

int32_t clampTo(int32_t v, int32_t lo, int32_t hi) {
    return std::clamp(v, lo, hi);
}

// The money figures as they are compared: the big-blind counts 0..200, the gains -200..200.
struct Compared {
    double chance, inHand, all, pot, stake, toCall, street, confidence, gain, relativeGain;
};

Compared compared(const TPokerSituation& s) {
    return {double(s.chance),
            double(s.chanceInHand),
            double(s.chanceAll),
            double(clampTo(s.potBB, 0, 200)),
            double(clampTo(s.stakeBB, 0, 200)),
            double(clampTo(s.toCallBB, 0, 200)),
            double(s.streetCode),
            double(s.confidence),
            double(clampTo(s.gain, -200, 200)),
            double(clampTo(s.relativeGain, -200, 200))};
}

TClusterCase emptyCase() {
    TClusterCase c;
    c.action = kNoAdvice;
    return c;
}

std::unique_ptr<tClusterer> theBase;

}  // namespace

int32_t tClusterer::distance(const TPokerSituation& s, const TClusterCase& c, int32_t level) const {
    // 1. Both records clamped.
    const Compared a = compared(s), b = compared(c.situation);
    // 2..4. The chances, the money, the street, the confidence and the gains.
    const double K = 3 * distanceTerm(255, a.chance, b.chance) + distanceTerm(255, a.inHand, b.inHand) +
                     distanceTerm(255, a.all, b.all);
    const double M = distanceTerm(200, a.pot, b.pot) + distanceTerm(200, a.stake, b.stake) +
                     distanceTerm(500, a.toCall, b.toCall);
    const double S = distanceTerm(15, a.street, b.street);
    const double C = distanceTerm(255, a.confidence, b.confidence);
    const double G = distanceTerm(100, a.relativeGain, b.relativeGain) / 2 + distanceTerm(100, a.gain, b.gain);
    // 5. Identical records come to -1000.
    int64_t d = numeric::round64(1000 * K * M * S * C - 15000) + numeric::round64(2000 * G - 4000) +
                numeric::round64(2000 * S - 2000);
    // 6. The deciding seat's level blurs it: a beginner sees cases farther off at random, a pro
    // jitters around the true distance.
    if (level == 1) {
        const struct {
            double p;
            int32_t add;
        } draws[] = {{0.25, 15}, {0.25, 40}, {0.21, 100}, {0.21, 140}, {0.16, 300}, {0.16, 800}};
        for (const auto& x : draws)
            if (rng::random() < x.p) d += x.add;
    } else if (level == 3) {
        d = numeric::round64(static_cast<double>(d) * (0.8 + 0.6 * rng::random()));
    }
    return static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX));
}

// --- The base -----------------------------------------------------------------------------------------

tClusterer::tClusterer(const std::string& name, bool load) : fileName(name) {
    observations.reserve(kObservationsKept);
    cases.assign(kCaseSlots, TClusterCase());
    // A base made without a file gives no advice from its empty slot 0 (the fallback rules
    // decide), where a zero would read as "raise 0".
    cases[0] = emptyCase();
    if (load) loadFromFile(name);
    active = 0;
    mode = kOff;
    pruneWhilePlaying = 0;
    used.clear();
    changed = false;
}

tClusterer::~tClusterer() {
    saveToFile(fileName);
}

bool tClusterer::loadFromFile(const std::string& name) {
    files::Bytes data;
    if (!files::readFile(name, data)) {
        // A missing file is the normal first start: nothing to say.
        if (files::lastFailure() != files::Failure::missing)
            filetext::log(filetext::say("Die Poker-Fallbasis konnte nicht gelesen werden.",
                                        "The poker case base could not be read.") +
                              " " + filetext::reason(files::lastFailure(), false),
                          name);
        return false;
    }
    auto reject = [&](const std::string& why) {
        caseCount = 0;
        cases.assign(kCaseSlots, TClusterCase());
        cases[0] = emptyCase();
        filetext::log(filetext::say("Die Poker-Fallbasis wird nicht verwendet.", "The poker case base is not used.") +
                          " " + filetext::damaged() + " (" + why + ")",
                      name);
        return false;
    };
    if (data.size() != static_cast<size_t>(kFileBytes))
        return reject(std::to_string(data.size()) + " bytes, " + std::to_string(kFileBytes) + " expected");
    bytes::Reader r(data);
    std::vector<TClusterCase> read(kCaseSlots);
    for (TClusterCase& c : read)
        decode(r, c);
    const int32_t count = static_cast<int32_t>(r.u32());
    if (count < 0 || count > kCaseSlots) return reject("case count " + std::to_string(count));
    cases = std::move(read);
    caseCount = count;
    changed = false;
    return true;
}

bool tClusterer::saveToFile(const std::string& name) {
    if (!changed) return true;
    // A base made without a file (a test's, the generator's before it names one) keeps its cases.
    if (name.empty()) return false;
    files::Bytes data;
    data.reserve(kFileBytes);
    bytes::Writer w(data);
    for (const TClusterCase& c : cases)
        encode(w, c);
    w.u32(static_cast<uint32_t>(caseCount));
    std::string error;
    if (!files::writeFileAtomic(name, data, &error)) {
        filetext::log(filetext::say("Die Poker-Fallbasis konnte nicht gespeichert werden.",
                                    "The poker case base could not be saved.") +
                          " " + filetext::reason(files::lastFailure(), true),
                      name, error);
        return false;
    }
    changed = false;
    return true;
}

void tClusterer::clear() {
    if (caseCount != 0) changed = true;
    caseCount = 0;
}

void tClusterer::clearHand() {
    observations.clear();
    used.clear();
}

void tClusterer::addObservation(const TClusterCase& record) {
    if (!active) return;
    if ((record.seat & 0xFF) != 1 && mode != kComputerWinners) return;
    if (static_cast<int32_t>(observations.size()) >= kObservationsKept) return;
    observations.push_back(record);
}

void tClusterer::addCase(const TClusterCase& c) {
    if (caseCount >= kCaseSlots) return;
    cases[caseCount++] = c;
    changed = true;
}

void tClusterer::mergeObservations(int32_t seat, bool final) {
    if (!active) return;
    // Near the base's end the buffer stays until the next hand clears it.
    if (static_cast<int32_t>(observations.size()) + caseCount >= kCasesKept) return;
    for (const TClusterCase& o : observations) {
        const int32_t own = o.seat & 0xFF;
        const bool keep = (mode == kComputerWinners && own == seat) || (mode == kHumanAll && own == 1 && final) ||
                          (mode == kHumanWins && own == 1 && seat == 1);
        if (keep) addCase(o);
    }
    if (final) observations.clear();
}

void tClusterer::markUsed(int32_t index, int32_t seat) {
    if (!active || mode != kPruneLosers) return;
    if (index <= 0 || index >= caseCount || cases[index].action == kFoldOrCheck) return;
    if (static_cast<int32_t>(used.size()) >= kUsedPairs) return;
    used.push_back({index, seat});
}

void tClusterer::forgetSeatCases(int32_t seat) {
    if (!active || mode != kPruneLosers) return;
    for (size_t k = 0; k < used.size();) {
        const Used pair = used[k];
        if (pair.seat != seat || pair.index >= caseCount || cases[pair.index].action == kFoldOrCheck) {
            ++k;
            continue;
        }
        // The last case moves into the deleted slot: every pair that named it follows it there,
        // and every pair of the deleted slot goes.
        const int32_t deleted = pair.index, last = caseCount - 1;
        cases[deleted] = cases[last];
        --caseCount;
        changed = true;
        std::vector<Used> kept;
        for (const Used& u : used) {
            if (u.index == deleted) continue;
            kept.push_back(u.index == last ? Used{deleted, u.seat} : u);
        }
        used = std::move(kept);
        k = 0;
    }
}

int16_t tClusterer::findNearest(const TPokerSituation& s, int32_t level, int32_t seat) {
    if (caseCount <= 0) return cases[0].action;
    int64_t best = 99999999;
    int32_t winner = 0;
    for (int32_t i = 0; i < caseCount; ++i) {
        const int16_t code = cases[i].action;
        const int64_t factor = code == kFoldOrCheck ? 1 : code == kCallCode ? 3 : 2;
        const int64_t d = static_cast<int64_t>(distance(s, cases[i], level)) * factor;
        if (d < best) {
            best = d;
            winner = i;
        }
    }
    markUsed(winner, seat);
    return cases[winner].action;
}

void tClusterer::learn() {
    active = 1;
    mode = mode % 4 + 1;
}

void tClusterer::stop() {
    active = 0;
    mode = kOff;
}

std::string tClusterer::stateText() const {
    static const char* const words[] = {"", "learn.comp.win", "learn.mensch.all", "learn.mensch.win",
                                        "del.comp.loose"};
    std::string text = active ? "learn" : "";
    if (mode >= 1 && mode <= 4) text = words[mode];
    if (pruneWhilePlaying) text += text.empty() ? "playing" : ".playing";
    return text + ".in:" + std::to_string(observations.size()) + ".brain:" + std::to_string(caseCount);
}

// --- The program's base --------------------------------------------------------------------------------

tClusterer* caseBase() {
    return theBase.get();
}

void createCaseBase(const std::string& fileName) {
    theBase = std::make_unique<tClusterer>(fileName, true);
}

void freeCaseBase() {
    theBase.reset();
}

}  // namespace clusterer

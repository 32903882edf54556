// The poker computer player's memory: a flat array of betting situations, each with the action a
// seat took in it. After the flop a computer decision starts from the action of the stored case
// nearest to its situation. Learning (keeping the actions of chosen seats) and pruning (forgetting
// the cases that advised losing seats) are switched on only from the developer panel; in play the
// base only answers.
//
// The base lives in "data/brain.txt" (binary despite its name): 10,001 case slots of 20 bytes,
// then the case count as a little-endian int32, 200,024 bytes in all. A file of another size or
// with a count outside 0..10,001 is ignored whole; the base is written back only when it changed,
// to a temporary file renamed over the old one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/bytes.h"

namespace clusterer {

// A seat's betting situation (16 bytes; natural alignment puts a pad byte after the chances).
struct TPokerSituation {
    uint8_t chance = 0;        // the blended win chance, 0..255 = 0..100 %
    uint8_t chanceInHand = 0;  // against the seats in the hand
    uint8_t chanceAll = 0;     // against every seat still playing
    uint8_t pad = 0;
    int16_t potBB = 0;     // pot div big blind, at most 200
    int16_t stakeBB = 0;   // own stake div big blind, at most 200
    int16_t toCallBB = 0;  // what the seat must add to call, div big blind, at most 200
    uint8_t streetCode = 0;  // 0 pre-flop, 3 flop, 4 turn, 6 river; + 10 when the call is not negative
    uint8_t confidence = 0;  // 0..255 = 0..100
    int16_t gain = 0;
    int16_t relativeGain = 0;
};
static_assert(sizeof(TPokerSituation) == 16);

// Action codes of a case.
constexpr int16_t kFoldOrCheck = -2, kCallCode = -1, kAllInCode = 100, kNoAdvice = -10;

// A stored case and a buffered observation alike (20 bytes): the situation, the seat (its low
// byte counts) and the action: -2 fold or check, -1 call, 1..99 a raise of that many big blinds,
// 100 all in; -10 no advice (the fallback rules decide).
struct TClusterCase {
    TPokerSituation situation;
    int16_t seat = 0;
    int16_t action = 0;
};
static_assert(sizeof(TClusterCase) == 20);

void encode(bytes::Writer& w, const TPokerSituation& s);
void decode(bytes::Reader& r, TPokerSituation& s);
void encode(bytes::Writer& w, const TClusterCase& c);
void decode(bytes::Reader& r, TClusterCase& c);

constexpr int32_t kCaseSlots = 10001;
constexpr int32_t kFileBytes = kCaseSlots * 20 + 4;  // 200,024
constexpr int32_t kObservationsKept = 100;            // a hand's recorded actions
constexpr int32_t kCasesKept = 10000;                 // learning stops before the base reaches it
constexpr int32_t kUsedPairs = 51;

// Learning modes.
enum Mode : int32_t {
    kOff = 0,
    kComputerWinners = 1,  // every winning seat's actions ("learn.comp.win")
    kHumanAll = 2,         // all of seat 1's actions ("learn.mensch.all")
    kHumanWins = 3,        // seat 1's actions in the hands it won a share of ("learn.mensch.win")
    kPruneLosers = 4,      // cases that advised losing seats are deleted ("del.comp.loose")
};

// The distance term ((y - x) / scale x 2)^2 + 1.
double distanceTerm(double scale, double x, double y);

class tClusterer {
public:
    // Loads the file when load is set (a missing or bad file leaves the base empty); learning
    // and pruning start switched off.
    tClusterer(const std::string& fileName, bool load);
    // Saves to the file it was made with (when the base changed).
    ~tClusterer();
    tClusterer(const tClusterer&) = delete;
    tClusterer& operator=(const tClusterer&) = delete;

    // True when the file existed and was read whole. A file of the wrong size or count is
    // ignored: the base becomes empty and one line goes to the error log.
    bool loadFromFile(const std::string& name);
    // Writes the base when it changed since it was loaded or last written; a failed write keeps
    // the old file and goes to the error log. True when the file holds the base.
    bool saveToFile(const std::string& name);
    void clear();
    // A new hand: no buffered observation, no used case.
    void clearHand();

    // The table flow after every action of a recording hand: kept while active, only seat 1's
    // unless the mode keeps the computer seats', at most 100 a hand.
    void addObservation(const TClusterCase& record);
    // At a hand's end, for every seat that won a share, then with seat 0 and final: the
    // buffered observations the mode keeps become cases; final empties the buffer.
    void mergeObservations(int32_t seat, bool final);
    // Pruning: the cases that advised the seat in this hand are deleted (folds and checks stay).
    void forgetSeatCases(int32_t seat);

    // The action code of the nearest case for the deciding seat of that level (1..3), marked as
    // used by it while pruning; the code of slot 0 with no case stored.
    int16_t findNearest(const TPokerSituation& s, int32_t level, int32_t seat);
    // The distance of a situation to a case, blurred by the deciding seat's level.
    int32_t distance(const TPokerSituation& s, const TClusterCase& c, int32_t level) const;
    void markUsed(int32_t index, int32_t seat);

    // The developer panel: learning on and the mode advanced (1, 2, 3, 4, 1, ...), or off.
    void learn();
    void stop();
    // The panel's state line: the mode's word, ".in:" + buffered, ".brain:" + cases.
    std::string stateText() const;

    // A test or the generator puts a case straight into the base.
    void addCase(const TClusterCase& c);

    std::vector<TClusterCase> observations;  // this hand's recorded actions
    std::vector<TClusterCase> cases;         // kCaseSlots slots; caseCount in use
    int32_t caseCount = 0;
    std::string fileName;
    uint8_t active = 0;
    uint8_t pruneWhilePlaying = 0;
    int32_t mode = kOff;
    struct Used {
        int32_t index = 0;
        int32_t seat = 0;
    };
    std::vector<Used> used;
    bool changed = false;  // since loaded or last written
};

// The one case base of the program (none until the main form makes it).
tClusterer* caseBase();
// The main form's roles: makes and loads the base from its file, and saves and frees it.
void createCaseBase(const std::string& fileName);
void freeCaseBase();

}  // namespace clusterer

// The developers' info panel di_infopanel (shown only while the developer switch showDevPanels is
// on): test commands that change live state directly. Nothing here is offered to players, and its
// commands do nothing while the switch is off.
//
// The poker case-base panel di_clusterpanel switches the case base's learning and pruning.
#pragma once
#include <cstdint>
#include <functional>

class TOZKApplication;

namespace devpanels {

// The info panel's command elements.
constexpr int32_t kResetHighscores = 7, kCardCount = 8, kTestDeal = 9, kCanastaTest = 10, kTestSave = 11;
constexpr int32_t kReflectionUp = 12, kReflectionDown = 13, kRefWegUp = 14, kRefWegDown = 15;
constexpr int32_t kChipStacks = 16, kProfiler = 17, kPokerTestCase = 18, kPokerTiming = 19;
// Skat's test hands: a command number past the panel's elements, sent by no element of its own.
constexpr int32_t kSkatTestHands = 1017;

// What the panel asks of pieces built elsewhere. Unset: the command does nothing.
struct Hooks {
    std::function<void()> testSave;  // the developer test save
};
Hooks& hooks();

// The card-count check: every rank 1..13 of every suit counted in the stock's and the seats'
// hand lists; a card held exactly twice adds 100, any other count adds itself.
struct CardCount {
    int32_t expected = 0;  // rank-suit pairs checked (52)
    int32_t total = 0;
};
CardCount countCards();

// An activation of element y of the info panel.
void onInfoPanel(TOZKApplication& app, int32_t y);
// An activation of element y of the case-base panel (its buttons by their captions "!on",
// "!off", "!reset", "!pon", "!poff", "!save"); the state line is shown again.
void onCasePanel(TOZKApplication& app, int32_t y);

}  // namespace devpanels

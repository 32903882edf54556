// A card table for tests of the card moves, flights and layout: a running game with its player
// count, empty piles, the controller fields the card core reads bound to plain fields of the
// stage, an injected frame rate and a fake clock, and recorders for message boxes, sounds, the
// framework log and HUD marks. Everything is put back when the stage ends.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/soundseam.h"
#include "core/cards/cards.h"
#include "platform/clock.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"

namespace testsupport {

// The controller fields the card core reads and writes, as a test sets them.
struct StageControl {
    uint8_t mayPlayCard = 1;
    int32_t gamesPlayed = 0;
    uint8_t phase = 0;
    int32_t stepCounter = 0;
    uint8_t subState = 0;
    int32_t akspieler = 1;
    uint8_t tutorialActive = 0;
    uint8_t meldsDirty = 0;
    uint8_t mayDraw = 0;
    int32_t drawPile = 11;
    int32_t drawPile2 = 0;
    int32_t pendingDecision = 0;
    int32_t choiceCount = 0;
    int16_t choiceValues[9] = {};
    int16_t selhandCount = 0;
    uint8_t multiSelect = 0;
    TCardCode referenceCard;
    float cardScale = 1;
    uint8_t ginRummy = 0;
    int32_t blackjackDecks = 0;
    uint8_t blackjackFlag = 0;
    uint8_t blackjackDealing = 0;
    int32_t blackjackDealer = 0;
    float jassTrickHeight = 0;
    TCardCode jassCardValue;
    float heartsTrickHeight = 0;
    int32_t doppelkopfStockShift = 0;
    int32_t zibzibDeckSets = 0;
    int32_t zibzibDirection = 1;
    int32_t canastaRounds = 0;
    uint8_t oldMaidDrawFromAny = 0;
    TCardCode lastMoveCard;
    int32_t lastMoveToPile = 0, lastMoveToIndex = 0, lastMoveFromPile = 0, lastMoveFromIndex = 0;
    uint8_t awaitArrival = 0;
    int16_t arrivalPile = 0, arrivalIndex = 0;
    float tableRotation = 0;
    int8_t markedRank = 0, markedSuit = 0;
    int32_t markedIndex = 0;
    THand selhand;
    int32_t schwimmenInsertPos = 0;
};

struct PlayedEffect {
    int32_t effect, pile, index;
};

class TableStage : public soundseam::Effects {
public:
    TableStage(int game, int players, float fps = 60);
    ~TableStage() override;
    TableStage(const TableStage&) = delete;
    TableStage& operator=(const TableStage&) = delete;

    void playEffect(int32_t effect, int32_t pile, int32_t index) override;

    // Puts cards ("K4", "H7", ...) into a record from slot 1; its count becomes their number.
    static void deal(int pile, const std::vector<std::string>& cards);
    // The cards of a record's slots 1..count as text, comma-separated.
    static std::string cardsOf(int pile);
    // Runs animation steps; answers the number run.
    int frames(int n);
    // Runs steps until the move queue is empty (at most max); answers the number run.
    int framesUntilIdle(int max = 1000);

    StageControl ctl;
    static float fps;
    platform::FakeClock clock;
    RecordingMsgBox boxes;
    std::vector<PlayedEffect> effects;
    static std::vector<std::string> log;                    // framework log lines
    static std::vector<std::pair<int32_t, bool>> hudMarks;  // element, shown
    static std::vector<std::string> errors;                 // error-log lines

private:
    RunningGame running_;
    platform::Clock* previousClock_;
    soundseam::Effects* previousEffects_;
};

}  // namespace testsupport

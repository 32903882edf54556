// The headless game driver: plays games of the real controller without a window, for rule tests,
// robustness runs and measuring (tools/selfplay). It stands in for the shell: it starts a game by
// id with a seed and options, runs frames as the shell's main step does (the arrivals of landed
// cards newest first and only while nothing flies, the controller's step, the card animation)
// with every flight landing within its frame, submits scripted human moves, lets the computer
// seats play with the AI delay at 0, and records what the game looked up and showed: fragments,
// message boxes, speech, sounds, errors and results. A game that does not end within the frame
// cap fails with a message that says where it stood.
//
// Usage:
//   driver::registerGame(plug);               // or driver::registerKnownGames()
//   driver::Driver d;
//   driver::Options o;  o.seed = 7;  o.levels = {2, 2, 2};
//   d.startMatch(gameid::kZibZib, o);
//   driver::GameOutcome g = d.playGame();
//
// One Driver at a time: it installs its own framework, controller, clock and recorders and puts
// the previous ones back when it ends.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controller/results/gameresult.h"
#include "controller/results/resultseam.h"
#include "core/base/msgbox.h"
#include "core/base/soundseam.h"
#include "core/cards/cards.h"
#include "platform/clock.h"

class TOZKFramework;

namespace driver {

// The frames a game may take before it counts as hung, unless its plug or the caller say otherwise:
// far more than a game of cards takes.
constexpr int32_t kFramesMax = 20000;

// How a game is played.
struct Options {
    uint32_t seed = 1;            // the fake clock's start: every game start reseeds the generator from it
    int32_t players = 0;          // seats; 0: the game's default
    std::vector<int32_t> levels;  // computer level 1..3 per seat, seat 1 first (missing seats: 2)
    bool humanSeat1 = false;      // seat 1 is the local human, played by the script
    // Frames a game may take before it counts as hung; 0: the game's own cap (its plug's), else
    // kFramesMax.
    int32_t framesMax = 0;
    int32_t aiDelayMs = 0;        // the AI delay (TEnvParam.shortDelay) the computer seats wait
    std::map<std::string, std::string> options;  // the game's own options (its plug reads them)
};

// A move of the scripted human, as the shell would submit it.
struct Move {
    Move() = default;
    Move(uint8_t moveKind, int32_t first, int32_t second) : kind(moveKind), a(first), b(second) {}

    uint8_t kind = 0;  // TMoveKind
    int32_t a = 0;
    int32_t b = 0;
    bool hasCards = false;
    THand cards;
};

// How one game ended.
struct GameOutcome {
    bool finished = false;  // the game handed over its result
    bool hung = false;      // the frame cap passed first
    bool failed = false;    // the program reported a fault (an error text or an "ACHTUNG" box)
    std::string message;    // why it hung or failed
    TGameResult result;
    int32_t frames = 0;  // frames the game took
};

// One recorded message box, speech line or sound.
struct Box {
    std::string text;
    std::string caption;
};
struct Speech {
    int32_t seat = 0;
    std::string text;
};
struct Sound {
    int32_t effect = 0;
    int32_t pile = 0;
    int32_t index = 0;
};

// What a game brings to the driver and selfplay (driver/games.h registers these).
struct GamePlug {
    int32_t id = -1;  // TGameType
    const char* name = "";
    void (*registerRoles)() = nullptr;  // registers the game's entry points
    int32_t defaultPlayers = 4;
    int32_t minPlayers = 2;
    int32_t maxPlayers = 6;
    // Sets the game's options for a new match without its options dialog (may be null).
    void (*configure)(const Options& options) = nullptr;
    // The frame cap of a game whose longest games come near kFramesMax (0: kFramesMax).
    int32_t framesMax = 0;
};

class Driver : public msgbox::Sink,
               public soundseam::Effects,
               public soundseam::Voices,
               public resultseam::Sheet {
public:
    Driver();
    ~Driver() override;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // --- Playing -----------------------------------------------------------------------------

    // Starts a new match of the game (its plug must be registered): the clock is set to the
    // seed, the seats are set up, the game starts. False, with the reason, when it cannot.
    bool startMatch(int32_t gameId, const Options& options, std::string* error = nullptr);
    // Readies the driver for a game that a network session starts (the session's game start runs
    // cg.startGameById and sets the seats): the game's roles and the options, nothing started.
    bool prepareNetworkMatch(int32_t gameId, const Options& options, std::string* error = nullptr);
    // The next game of the match (the result sheet's "continue").
    void nextGame();
    // Runs at the end of every frame when set (a network peer paces its frames on the real clock).
    std::function<void()> afterFrame;
    // One frame of the shell's main step; a modal frame (one a wait runs) moves the clock, the
    // sockets and the session but not the game.
    void frame(bool modal = false);
    // Frames until the running game hands over its result (or the frame cap passes).
    GameOutcome playGame();
    // Games until the match is over; one outcome per game (the last may have hung).
    std::vector<GameOutcome> playMatch();
    // Frames until done() holds; false (with the reason) when maxFrames pass first.
    bool runUntil(const std::function<bool()>& done, int32_t maxFrames, std::string* why = nullptr);
    // The match is over (the game said so at its last result).
    bool matchOver() const { return matchOver_; }
    // Where the game stands, for failure messages.
    std::string describe() const;
    // A driver runs a match and the computer plays every seat, seat 1 too (self-play).
    static bool computerPlaysEverySeat();

    // Plays on the sound that was installed before the driver (the real container in a test)
    // instead of recording effects itself; its voices then hold the game as in the program.
    void useInstalledSound();

    // --- The scripted human (seat 1 with humanSeat1) ------------------------------------------

    // Moves submitted one by one whenever seat 1 has a decision open.
    void script(const Move& move) { script_.push_back(move); }
    // Called instead when seat 1 has a decision open and no scripted move is left; it may submit
    // through cg.submitMove. Answers false when it did nothing.
    std::function<bool(Driver&)> onHumanTurn;
    // Scripted answers for the next message boxes (msgbox::kOk when none is left).
    std::deque<int> boxAnswers;

    // --- Records ------------------------------------------------------------------------------

    // Off: only faults and results are kept (long self-play runs).
    bool recording = true;
    std::vector<std::string> fragments;  // every fragment key looked up
    std::vector<Box> boxes;
    std::vector<std::string> errors;    // the framework's error texts (program faults)
    std::vector<std::string> logLines;  // error-log lines
    std::vector<Speech> speech;         // the speech bubbles that opened
    std::vector<Sound> sounds;
    std::vector<TGameResult> results;
    int32_t frames() const { return frames_; }
    platform::FakeClock& clock() { return clock_; }
    TOZKFramework& framework() { return *framework_; }

    // The recording seams.
    int messageBox(const std::string& text, const std::string& caption, int kind) override;
    void raiseErrorText(const std::string& text) override;
    void playEffect(int32_t effect, int32_t pile, int32_t index) override;
    int32_t speechStep(int32_t seat) override;
    bool speechPlaying() override;
    void clearReactions() override;
    void showGameResult(const TGameResult& result, bool showAlways) override;

    // The driver's frame length (ms of the fake clock).
    static constexpr uint32_t kFrameMs = 16;

private:
    void setUpSeats();
    void humanTurn();
    void recordSpeech();
    std::string faultSince(size_t boxesBefore, size_t errorsBefore) const;
    static std::string recordFragment(const std::string& key, const std::string& s1, const std::string& s2,
                                      const std::string& s3, const std::string& s4);

    std::unique_ptr<TOZKFramework> framework_;
    platform::FakeClock clock_;
    platform::Clock* previousClock_ = nullptr;
    msgbox::Sink* previousSink_ = nullptr;
    soundseam::Effects* previousEffects_ = nullptr;
    soundseam::Voices* previousVoices_ = nullptr;
    resultseam::Sheet* previousSheet_ = nullptr;
    std::string (*previousSuitNames_)(int32_t, int32_t) = nullptr;
    Options options_;
    int32_t gameId_ = -1;
    int32_t frames_ = 0;
    bool gameOver_ = false;
    bool matchOver_ = false;
    bool network_ = false;  // a network session sets the seats
    std::deque<Move> script_;
    uint8_t bubbleSeen_[11] = {};
};

}  // namespace driver

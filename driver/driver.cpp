#include "driver/driver.h"

#include "core/base/netseam.h"
#include "platform/socket.h"

#include "core/base/chipseam.h"

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/panels/tablepanels.h"
#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/errlog.h"
#include "core/base/filetext.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/moves/glu_flight.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_picking.h"
#include "driver/games.h"
#include "framework/ozkframework.h"

namespace driver {

namespace {

// The driver that records (one at a time).
Driver* current = nullptr;

// The French design's suit names.
std::string driverSuitName(int32_t, int32_t suit) {
    static const char* const kNames[5] = {"", "Kreuz", "Pik", "Herz", "Karo"};
    return suit >= 1 && suit <= 4 ? kNames[suit] : std::string();
}

// Flights of the slowest kind take a few hundred animation steps; more means something is stuck.
constexpr int kMaxAnimationSteps = 5000;

void clearTable() {
    for (int32_t id = 1; id <= kPileCount; ++id) {
        spieler[id] = TSpieler();
        spielerView[id] = TSpieler();
        spieler[id].id = id;
        spielerView[id].id = id;
    }
    glu::clearMoves();
    turnState = 0;
    playerCount = 0;
    pileCount = 0;
    glu::pickedObject = glu::lastPick = glu::forcedPick = 0;
    glu::pickedPile = glu::pickedSlot = glu::prevPickedPile = glu::prevPickedSlot = 0;
    glu::previousTicks = 0;
    glu::frameFactor = 0;
    gameMode = 0;
    envParam = TEnvParam();
}

bool isFaultText(const std::string& text) {
    for (const char* mark : {"ACHTUNG", "ATTENTION", "ERROR", "Fehler"})
        if (text.rfind(mark, 0) == 0) return true;
    // The Rommé computer player's own consistency checks.
    for (const char* mark : {"Rummy Error", "ki-Fehler", "Rommé: Überlauf Zugbuffer", "error, wrong KI input",
                             "error recursivecalc", "error: plays too much"})
        if (text.rfind(mark, 0) == 0) return true;
    // A data file the program could not read: the game goes on without it, and is then not the
    // game the program plays (without their rule files Skat's seats never bid). A measuring run
    // must not count it as played.
    if (text.find(filetext::reinstall()) != std::string::npos) return true;
    return false;
}

const char* kindName(uint8_t kind) {
    switch (kind) {
        case kSeatLocalHuman:
            return "human";
        case kSeatComputer:
            return "computer";
        default:
            return "remote";
    }
}

// The timing the driver plays with: every flight lands within its frame; the computer seats wait
// the AI delay the options ask for.
int32_t aiDelay = 0;
void driverTiming(bool, bool) {
    envparam::applyTiming(envParam, 6, 6, gameid::running(), true, 0);
    envParam.shortDelay = aiDelay;
    envParam.longDelay = 0;
}

}  // namespace

std::string Driver::recordFragment(const std::string& key, const std::string& s1, const std::string& s2,
                                   const std::string& s3, const std::string& s4) {
    if (!current || !current->framework_) return std::string();
    if (current->recording) current->fragments.push_back(key);
    return current->framework_->getFragment(key, s1, s2, s3, s4);
}

namespace {

// The framework's frame: in a network game the session's waits run the driver's frames, so that
// records arrive and the clock moves on while a game start waits for the other machines.
class DriverFramework : public TOZKFramework {
public:
    explicit DriverFramework(Driver& d) : driver_(d) {}
    bool runFrame(uint8_t) override {
        if (!netseam::isNetworkGame()) return false;
        driver_.frame(true);
        return !isQuitRequested();
    }

private:
    Driver& driver_;
};

}  // namespace

Driver::Driver() {
    current = this;
    previousClock_ = platform::setClock(&clock_);
    previousSink_ = msgbox::sink();
    clearTable();
    central::createController();

    // A framework without a window, with the table panels the controller drives.
    framework_ = std::make_unique<DriverFramework>(*this);
    framework_->baseFolder = "";
    framework_->buildFrameworkDialogs();
    framework_->install();
    tablepanels::buildIpanel(*framework_);
    tablepanels::buildIngameDialog(*framework_, 0);
    // The meld table the program's main form installs (Rommé's and Canasta's rows).
    meldtable::install();
    // The suit names the shell registers: a suit list (Schafkopf's called Ace) needs a caption
    // on every button. A test's own names stay.
    previousSuitNames_ = gtool::suitNameSource();
    if (!previousSuitNames_) gtool::setSuitNameSource(driverSuitName);

    // The recorders.
    msgbox::setSink(this);
    textseam::setFragmentLookup(recordFragment);
    errlog::setSink([this](const std::string& line) {
        if (recording) logLines.push_back(line);
    });
    previousEffects_ = soundseam::setEffects(this);
    previousVoices_ = soundseam::setVoices(this);
    previousSheet_ = resultseam::setSheet(this);
    appseam::Framework fw;
    fw.framesPerSecond = [] { return 60.0f; };
    appseam::setFramework(fw);
    shellseam::Services shell;
    shell.loadenv = driverTiming;
    shellseam::setServices(shell);
}

Driver::~Driver() {
    shellseam::setServices(shellseam::Services());
    appseam::setFramework(appseam::Framework());
    resultseam::setSheet(previousSheet_);
    soundseam::setVoices(previousVoices_);
    soundseam::setEffects(previousEffects_);
    errlog::setSink(nullptr);
    gtool::setSuitNameSource(previousSuitNames_);
    meldtable::uninstall();
    central::releaseController();
    tablepanels::reset();
    central::focusRequest = central::FocusRequest();
    framework_->uninstall();
    framework_.reset();
    msgbox::setSink(previousSink_);
    gameentry::unregisterAll();
    clearTable();
    platform::setClock(previousClock_);
    current = nullptr;
}

// --- Playing ------------------------------------------------------------------------------------

bool Driver::computerPlaysEverySeat() {
    return current && !current->options_.humanSeat1;
}

bool Driver::startMatch(int32_t gameId, const Options& options, std::string* error) {
    const GamePlug* plug = findGame(gameId);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!plug) return fail("game " + std::to_string(gameId) + " is not available to the driver");
    const int32_t players = options.players > 0 ? options.players : plug->defaultPlayers;
    if (players < plug->minPlayers || players > plug->maxPlayers)
        return fail(std::string(plug->name) + " is played by " + std::to_string(plug->minPlayers) + " to " +
                    std::to_string(plug->maxPlayers) + " players, not " + std::to_string(players));
    for (int32_t level : options.levels)
        if (level < 1 || level > 3)
            return fail("a computer level is 1, 2 or 3, not " + std::to_string(level));

    if (plug->registerRoles) plug->registerRoles();
    options_ = options;
    options_.players = players;
    if (options_.framesMax <= 0) options_.framesMax = plug->framesMax > 0 ? plug->framesMax : kFramesMax;
    gameId_ = gameId;
    aiDelay = options.aiDelayMs < 0 ? 0 : options.aiDelayMs;
    gameOver_ = false;
    matchOver_ = false;
    script_.clear();

    // One seed, one run: the generator starts from the clock, and so does every game start.
    clock_.set(options.seed);
    rng::randomize();
    ::playerCount = players;
    for (int32_t s = 1; s <= 6; ++s)
        cg.playerNames[s].set("Spieler " + std::to_string(s));
    gameMode = 1;
    if (plug->configure) plug->configure(options_);
    cg.startGameById(gameId, false, false);
    setUpSeats();
    // A card-AI object chooses its players by the levels when it is made, which the game's start
    // did before the driver's levels were in place: it is made again on them.
    if (gameentry::has(gameId, &gameentry::Roles::createCardAI)) {
        cg.releaseCardAIs();
        cg.createCardAIs();
    }
    return true;
}

bool Driver::prepareNetworkMatch(int32_t gameId, const Options& options, std::string* error) {
    const GamePlug* plug = findGame(gameId);
    if (!plug) {
        if (error) *error = "game " + std::to_string(gameId) + " is not available to the driver";
        return false;
    }
    if (plug->registerRoles) plug->registerRoles();
    options_ = options;
    if (options_.framesMax <= 0) options_.framesMax = plug->framesMax > 0 ? plug->framesMax : kFramesMax;
    gameId_ = gameId;
    aiDelay = options.aiDelayMs < 0 ? 0 : options.aiDelayMs;
    gameOver_ = false;
    matchOver_ = false;
    network_ = true;
    clock_.set(options.seed);
    rng::randomize();
    cg.gameType = static_cast<uint8_t>(gameId);
    return true;
}

void Driver::nextGame() {
    gameOver_ = false;
    // As the result sheet's continue button does: the game runs again.
    gameMode = 1;
    cg.startGameById(gameId_, true, false);
    if (!network_) setUpSeats();
}

// The driver's own seat set-up: computer seats of the chosen levels (seat 1 the scripted human
// when asked).
void Driver::setUpSeats() {
    for (int32_t s = 1; s <= options_.players && s <= 20; ++s) {
        const size_t i = static_cast<size_t>(s - 1);
        const int32_t level = i < options_.levels.size() ? options_.levels[i] : 2;
        cg.seats[s].kind = s == 1 && options_.humanSeat1 ? kSeatLocalHuman : kSeatComputer;
        if (s <= 6) cg.gs.seatSettings[s][0] = level;
    }
}

void Driver::frame(bool modal) {
    ++frames_;
    clock_.advance(kFrameMs);
    // A network session's sockets and, every third frame, its step, as the program's main step.
    platform::pollSockets();
    if (netseam::isNetworkGame() && frames_ % 3 == 0) netseam::session()->step(static_cast<uint32_t>(frames_));
    // A frame run inside a wait leaves the game alone: the game that waits is in the middle of
    // its own step.
    if (modal) {
        if (afterFrame) afterFrame();
        return;
    }
    // The arrivals of landed cards, newest first, once nothing flies.
    if (glu::moveQueueCount == 0) {
        TDoneMove done;
        while (glu::popNewestDoneMove(done))
            cg.cardArrived(done.fromPile, done.fromIndex);
    }
    humanTurn();
    if (gameMode != 0) cg.step();
    // Every flight lands within the frame.
    const bool cardsFlew = glu::moveQueueCount > 0;
    for (int i = 0; i < kMaxAnimationSteps && glu::moveQueueCount > 0; ++i)
        glu::stepAnimation();
    // Chips fly on the frame's clock, as the program's frame runs them (with the cards' step when
    // cards flew).
    if (!cardsFlew && (cg.gameType == gameid::kPoker || cg.gameType == gameid::kBlackjack)) chipseam::animate();
    recordSpeech();
    if (afterFrame) afterFrame();
}

void Driver::humanTurn() {
    if (!options_.humanSeat1 || gameMode != 1) return;
    const TBlender& bl = cg.gs.bl;
    if (cg.gs.akspieler != 1 || cg.seats[1].kind != kSeatLocalHuman || bl.inputState != 2 ||
        glu::moveQueueCount != 0)
        return;
    if (!script_.empty()) {
        const Move m = script_.front();
        script_.pop_front();
        cg.submitMove(m.kind, m.a, m.b, m.hasCards ? &m.cards : nullptr);
        return;
    }
    if (onHumanTurn) onHumanTurn(*this);
}

void Driver::recordSpeech() {
    const TBlender& bl = cg.gs.bl;
    for (int32_t slot = 0; slot <= 10; ++slot) {
        const uint8_t state = bl.bubbleState[slot];
        if (state == 3 && bubbleSeen_[slot] != 3 && recording) {
            const TBubbleSlot& b = bl.bubbles[slot];
            std::string text;
            if (framework_->isElement(b.dialog, b.element))
                text = framework_->getCaptionText(b.dialog, b.element);
            speech.push_back({slot, text});
        }
        bubbleSeen_[slot] = state;
    }
}

bool Driver::runUntil(const std::function<bool()>& done, int32_t maxFrames, std::string* why) {
    for (int32_t n = 0; n < maxFrames; ++n) {
        if (done()) return true;
        frame();
    }
    if (done()) return true;
    if (why) *why = "not reached within " + std::to_string(maxFrames) + " frames: " + describe();
    return false;
}

GameOutcome Driver::playGame() {
    GameOutcome out;
    const size_t boxesBefore = boxes.size(), errorsBefore = errors.size();
    const int32_t start = frames_;
    while (!gameOver_ && frames_ - start < options_.framesMax)
        frame();
    out.frames = frames_ - start;
    out.finished = gameOver_;
    if (gameOver_) {
        out.result = results.back();
    } else {
        out.hung = true;
        out.message =
            "did not finish within " + std::to_string(options_.framesMax) + " frames: " + describe();
    }
    // A fault often is why a game hangs: the message names both.
    const std::string fault = faultSince(boxesBefore, errorsBefore);
    if (!fault.empty()) {
        out.failed = true;
        out.message = out.message.empty() ? fault : out.message + "; first fault: " + fault;
    }
    return out;
}

std::vector<GameOutcome> Driver::playMatch() {
    std::vector<GameOutcome> games;
    for (;;) {
        games.push_back(playGame());
        if (!games.back().finished) break;
        if (matchOver_) {
            gameMode = 2;
            break;
        }
        nextGame();
    }
    return games;
}

std::string Driver::describe() const {
    const TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    const uint8_t kind =
        seat >= 1 && seat <= 20 ? cg.seats[seat].kind : static_cast<uint8_t>(kSeatLocalHuman);
    std::string s =
        "game " + std::to_string(cg.gameType) + ", phase " + std::to_string(gs.phase) + ", step " +
        std::to_string(gs.stepCounter) + ", sub-state " + std::to_string(gs.subState) + ", seat " +
        std::to_string(seat) + " (" + kindName(kind) + "), input state " + std::to_string(gs.bl.inputState) +
        ", pending decision " + std::to_string(gs.bl.pendingDecision) + ", awaited arrival " +
        std::to_string(gs.bl.arrivalPile) + "." + std::to_string(gs.bl.arrivalIndex) + " (state " +
        std::to_string(gs.bl.awaitArrival) + "), cards in flight " + std::to_string(glu::moveQueueCount) +
        ", bubble " + std::to_string(gs.bl.anyBubble) + ", speech " + std::to_string(gs.bl.speechPlaying) +
        ", game mode " + std::to_string(gameMode);
    if (options_.humanSeat1 && seat == 1 && gs.bl.inputState == 2 && script_.empty() && !onHumanTurn)
        s += "; seat 1 waits for a scripted move";
    return s;
}

std::string Driver::faultSince(size_t boxesBefore, size_t errorsBefore) const {
    if (errors.size() > errorsBefore) return "error: " + errors[errorsBefore];
    for (size_t i = boxesBefore; i < boxes.size(); ++i)
        if (isFaultText(boxes[i].text)) return "message: " + boxes[i].text;
    return std::string();
}

// --- The recording seams --------------------------------------------------------------------------

int Driver::messageBox(const std::string& text, const std::string& caption, int) {
    // Faults are kept even when nothing else is recorded.
    if (recording || isFaultText(text)) boxes.push_back({text, caption});
    if (boxAnswers.empty()) return msgbox::kOk;
    const int answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

void Driver::raiseErrorText(const std::string& text) {
    errors.push_back(text);
}

void Driver::playEffect(int32_t effect, int32_t pile, int32_t index) {
    if (recording) sounds.push_back({effect, pile, index});
}

void Driver::useInstalledSound() {
    soundseam::setEffects(previousEffects_);
    soundseam::setVoices(previousVoices_);
}

// No voice ever holds the driver's game.
int32_t Driver::speechStep(int32_t) {
    return 0;
}

bool Driver::speechPlaying() {
    return false;
}

void Driver::clearReactions() {}

// The driver's result sheet: the game is over, its points are booked and the game says whether
// the match goes on.
void Driver::showGameResult(const TGameResult& result, bool) {
    results.push_back(result);
    TGameState& gs = cg.gs;
    gs.phase = 5;
    if (!result.skip) {
        gs.gamesPlayed += 1;
        for (int32_t s = 1; s <= 6; ++s)
            gs.seatTotals[s] += result.points[s];
    }
    matchOver_ = gameentry::of(cg.gameType).isMatchOver(&result);
    gs.matchOver = matchOver_ ? 1 : 0;
    gameOver_ = true;
}

}  // namespace driver

// A poker table for the rule tests: n seats with chips counted here (the chip table's part), the
// hand driven through the rules' own steps with every seat's answers scripted.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/sound/sound.h"
#include "core/base/gameid.h"
#include "core/moves/glu_moves.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_table.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"

namespace pokertest {

// The chips of chip seats 1..8 (7 the bank, 8 the pot).
inline int32_t chips[9] = {};
inline int32_t countChips(int32_t s) {
    return s >= 1 && s <= 8 ? chips[s] : 0;
}

struct Answer {
    int32_t code;
    int32_t amount = 0;
};

// The computer seats' reactions and remarks, as the sound player is asked for them; each is made.
struct Reaction {
    int32_t seat, type, situation, situationTo, importance;
    bool operator==(const Reaction&) const = default;
};
class ReactionRecorder : public sound::SilentPlayer {
public:
    ReactionRecorder() { previous_ = sound::setPlayer(this); }
    ~ReactionRecorder() override { sound::setPlayer(previous_); }
    ReactionRecorder(const ReactionRecorder&) = delete;
    ReactionRecorder& operator=(const ReactionRecorder&) = delete;
    bool npcReaction(int32_t seat, int32_t type, int32_t situation, int32_t situationTo, int32_t importance) override {
        reactions.push_back({seat, type, situation, situationTo, importance});
        return true;
    }
    std::vector<Reaction> reactions;

private:
    sound::Player* previous_ = nullptr;
};

class PokerTable {
public:
    // n seats with these chips (seat 1 first), big blind bb; every seat in the match.
    PokerTable(int32_t n, std::vector<int32_t> stacks, int32_t bb) : running_(gameid::kPoker) {
        cg.gs = TGameState();
        cg.playerCount = n;
        ::playerCount = n;
        // Empty hands and no flights, as a new game's table has them: cards an earlier table left
        // in a seat would be laid anew with the dealt ones.
        for (int32_t id = 1; id <= kPileCount; ++id) {
            spieler[id] = TSpieler();
            spielerView[id] = TSpieler();
            spieler[id].id = spielerView[id].id = id;
        }
        glu::clearMoves();
        for (int32_t s = 0; s <= 8; ++s)
            chips[s] = 0;
        for (int32_t s = 1; s <= n; ++s) {
            chips[s] = stacks[static_cast<size_t>(s - 1)];
            cg.gs.poker.seats[s].inHand = 1;
        }
        TPokerState& p = cg.gs.poker;
        p.direction = 1;
        p.bigBlind = p.bigBlindSetting = p.smallBet = p.bigBet = p.minRaise = bb;
        p.startingStack = 200;
        p.blindInterval = 100000;
        cg.gs.gamesPlayed = 1;
        poker::registerChipFacts();
        poker::setChipCounter(countChips);
    }
    ~PokerTable() {
        poker::setChipCounter(nullptr);
        pokerchips::setFacts({});
        cg.gs = TGameState();
        cg.playerCount = 0;
        ::playerCount = 0;
    }

    void move(const poker::Transfer& t) {
        chips[t.from] -= t.amount;
        chips[t.to] += t.amount;
    }

    // Markers, blinds and the hand's first set-up, as phases 0 and 1 do it (no cards dealt).
    void startHand(int32_t previousSmallBlind) {
        poker::clearForNewHand();
        cg.gs.poker.smallBlindSeat = previousSmallBlind;
        cg.gs.phase = 1;
        poker::placeMarkers();
        for (const poker::Transfer& t : poker::postBlinds())
            move(t);
        cg.gs.phase = 4;
        cg.gs.stepCounter = 0;
        cg.gs.roundCounter = 0;
        cg.gs.subState = 8;
    }

    // Runs sub-states 8, 4 and 3 with the scripted answers until the showdown step or the
    // answers run out; answers the seats that acted, in order, with their codes.
    std::string play(std::deque<Answer> answers) {
        std::string log;
        for (int32_t guard = 0; guard < 500; ++guard) {
            if (cg.gs.subState == 8) {
                const poker::HandStepResult r = poker::advanceHand();
                if (r.step == poker::HandStep::dealBoard) log += "|board" + std::to_string(r.boardCards);
                if (r.step == poker::HandStep::showdown) return log + "|showdown";
            } else if (cg.gs.subState == 4) {
                if (!poker::startTurn()) {
                    log += " " + std::to_string(cg.gs.akspieler) + ":self";
                    apply({cg.gs.bl.res_ii, 0});
                    continue;
                }
                if (answers.empty()) return log + "|waiting " + std::to_string(cg.gs.akspieler);
                const Answer a = answers.front();
                answers.pop_front();
                log += " " + std::to_string(cg.gs.akspieler) + ":" + std::to_string(a.code);
                apply(a);
            } else {
                return log + "|substate " + std::to_string(cg.gs.subState);
            }
        }
        return log + "|looped";
    }

    poker::AnswerResult apply(const Answer& a) {
        const int32_t s = cg.gs.akspieler;
        const poker::AnswerResult r = poker::applyAnswer(a.code, a.amount);
        if (r.valid) move({s, poker::kPotSeat, r.amount});
        return r;
    }

    testsupport::RecordingMsgBox boxes;

private:
    testsupport::RunningGame running_;
};

}  // namespace pokertest

// The controller's AI explanation log and the winners' sentence of the result sheet.
#include "controller/central.h"
#include "core/base/textseam.h"
#include "core/table/envparam.h"
#include "framework/ozkframework.h"
#include "framework/ui.h"

namespace {

const int32_t kLogSlots = 32;

}  // namespace

void TCG::logAIDecision(const std::string& text, const std::string& reason) {
    if (isFastForward()) return;
    addAILogEntry(gs.akspieler, text, 0, reason);
}

void TCG::addAILogEntry(int32_t seat, const std::string& text, int32_t card, const std::string& reason) {
    if (isFastForward()) return;
    // The ring's 33rd slot is never written: positions run 0..31.
    aiLog.last = ((aiLog.last + 1) % kLogSlots + kLogSlots) % kLogSlots;
    aiLog.seats[aiLog.last] = seat;
    aiLog.texts[aiLog.last].set(text);
    aiLog.reasons[aiLog.last].set(reason);
    aiLog.cards[aiLog.last] = card;
}

void TCG::aiLogEntryText(int32_t slot, std::string& text) const {
    if (slot < 0 || slot >= kLogSlots) {
        text.clear();
        return;
    }
    text = ui::fontPrefix(1) + "<" + std::to_string(aiLog.seats[slot]) + ">" + " " + aiLog.texts[slot].str() + " " +
           ui::fontPrefix(2) + "[" + aiLog.reasons[slot].str() + "]";
}

void TCG::winnersMessage(const TGameResult& result, std::string& text, std::string (*seatName)(int32_t seat)) const {
    auto name = [&](int32_t seat) { return seatName ? seatName(seat) : std::string(); };
    std::string names[5];
    int32_t count = 0;
    // 1. The winner.
    if (result.winner >= 1 && result.winner <= 7) names[++count] = name(result.winner);
    // 2. Every other seat with the winner's points, four names at most.
    int32_t winnerPoints = result.winner >= 1 && result.winner <= 7 ? result.points[result.winner] : 0;
    for (int32_t s = 1; s <= playerCount && s <= 7 && count < 4; ++s) {
        if (s == result.winner || count == 0) continue;
        if (result.points[s] == winnerPoints) names[++count] = name(s);
    }
    // 3.
    winnersText(names[1], names[2], text, names[4], names[3]);
}

void TCG::winnersText(const std::string& name1, const std::string& name2, std::string& text, const std::string& name4,
                      const std::string& name3) {
    const std::string und = textseam::getFragment("f_resultmessage_und");
    const std::string gewinnen = textseam::getFragment("f_resultmessage_gewinnen");
    const std::string gewinnt = textseam::getFragment("f_resultmessage_gewinnt");
    if (name2.empty()) text = name1 + " " + gewinnt;
    else if (name3.empty()) text = name1 + " " + und + " " + name2 + " " + gewinnen;
    else if (name4.empty()) text = name1 + ", " + name2 + " " + und + " " + name3 + " " + gewinnen;
    else text = name1 + ", " + name2 + ", " + name3 + " " + und + " " + name4 + " " + gewinnen;
}

#include "controller/sound/speech.h"

#include <vector>

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/sound/sound.h"
#include "controller/sound/voicefiles.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/base/speechseam.h"
#include "core/base/textseam.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/tableview_labels.h"
#include "framework/ozkrecords.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace speech {

int32_t hudDialog = 0;
Arr1<int32_t, 10> bubbleElements = {};
Arr1<int32_t, 10> markerElements = {};

namespace {

Host host;

const int32_t kCategoryEmotionText = 23;

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A voice file with "_" before its extension (the spoken question of a "%?" code).
std::string questionVoice(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path + "_" : path.substr(0, dot) + "_" + path.substr(dot);
}

// The voices of one say, in speaking order; the bubble text travels with the first when the
// bubble must wait for it.
class Queue {
public:
    Queue(int32_t seat, bool carryText, const std::string& text)
        : seat_(seat), carry_(carryText), text_(text) {}
    void add(const std::string& file, int32_t category) {
        std::string text = carry_ && !sent_ ? text_ : std::string();
        sent_ = true;
        speechseam::queueSpeech(file, text, seat_, category);
    }
    void setText(const std::string& text) { text_ = text; }

private:
    int32_t seat_;
    bool carry_;
    std::string text_;
    bool sent_ = false;
};

bool validSlot(int32_t seat) {
    return seat >= 0 && seat <= 10;
}

}  // namespace

const Host& currentHost() {
    return host;
}

void setHost(const Host& h) {
    host = h;
}

void install() {
    sound::Host h = sound::host();
    h.say = &say;
    h.setSeatMood = &tableview::setSeatMood;
    sound::setHost(h);
}

void say(const std::string& text, int32_t seat, int32_t mode, bool noHud) {
    if (seat == 0) seat = cg.gs.akspieler;
    const int32_t game = gameid::running();
    // 1. The seat speaks.
    tableview::setSpeaking(mode >= kOwnVoice, seat);
    // 2. The voices; the bubble waits while another voice is still playing.
    std::string bubble = text;
    const bool waits = mode >= kOwnVoice && speechseam::speechStep(0) != 0;
    if (mode >= kOwnVoice) {
        Queue queue(seat, waits, bubble);
        if (mode == kOwnVoice) {
            queue.add(voicefiles::findVoiceFile(text, seat), 0);
        } else if (mode == kWordByWord) {
            for (const std::string& word : split(text, ' '))
                queue.add(voicefiles::findVoiceFile(word, seat), 0);
        } else if (mode == kHyphenatedName) {
            const std::vector<std::string> parts = split(text, '-');
            for (size_t i = 0; i < parts.size(); ++i) {
                std::string spoken = parts[i];
                if (spoken == "Solo" || spoken == "Wenz" || spoken == "Geier")
                    spoken = "_" + spoken;
                else if (i == 0 && parts.size() > 1)
                    spoken += "_";
                queue.add(voicefiles::findVoiceFile(spoken, seat), 0);
            }
        } else if (mode == kContractName) {
            const std::string own = voicefiles::findVoiceFile(text, seat);
            if (files::exists(own)) {
                queue.add(own, 0);
            } else if (endsWith(text, "solo")) {
                queue.add(voicefiles::findVoiceFile(text.substr(0, text.size() - 4) + "_", seat), 0);
                queue.add(voicefiles::findVoiceFile("_solo", seat), 0);
            }
        } else if (mode >= kVoiceCategory) {
            std::string code;
            speechseam::pickVoice(mode, seat, code);
            // No phrase to say, or War's silent codes: neither bubble nor voice.
            if (code.empty() || (game == gameid::kWar && code.size() <= 4 && code[0] == 'X')) {
                tableview::setSpeaking(false, seat);
                return;
            }
            const size_t mark = code.find('%');
            if (mark == std::string::npos) {
                bubble = code;
                queue.setText(bubble);
                queue.add(voicefiles::findVoiceFile(code, seat), mode);
            } else {
                bubble = code.substr(0, mark) + text + code.substr(mark + 1);
                queue.setText(bubble);
                std::string textVoice = voicefiles::findVoiceFile(text, seat);
                if (code == "%?" || (mode == kCategoryEmotionText && endsWith(code, "%?")))
                    textVoice = questionVoice(textVoice);
                if (code == "%?") {
                    queue.add(textVoice, 0);
                } else if (mark == 0) {
                    queue.add(textVoice, 0);
                    queue.add(voicefiles::findVoiceFile(code, seat), mode);
                } else {
                    queue.add(voicefiles::findVoiceFile(code, seat), mode);
                    queue.add(textVoice, 0);
                }
            }
        }
    }
    // 3.-4. The bubble, unless it waits for its voice or the application holds.
    if (!waits && !appseam::holdByte() && validSlot(seat)) {
        const int32_t element = !noHud && seat >= 1 ? bubbleElements[seat] : 0;
        if (cg.gs.bl.bubbleState[seat] == 3 && cg.gs.bl.bubbles[seat].element >= 1)
            panelui::setVisible(cg.gs.bl.bubbles[seat].dialog, cg.gs.bl.bubbles[seat].element, false);
        if (element >= 1) {
            panelui::setCaption(hudDialog, element, "?" + bubble);
            panelui::setVisible(hudDialog, element, true);
        }
        ++cg.gs.bl.sayCounter;
        cg.gs.bl.bubbleState[seat] = 3;
        TBubbleSlot& slot = cg.gs.bl.bubbles[seat];
        slot.startTick = platform::ticks();
        slot.duration = envParam.longDelay;
        slot.dialog = static_cast<int16_t>(hudDialog);
        slot.element = static_cast<int16_t>(element);
        // 5. A trick's short call lasts no time; a running-on Poker table speaks faster.
        if ((game == gameid::kDoppelkopf || game == gameid::kSchafkopf) && cg.gs.stepCounter == 4 &&
            cg.gs.bl.awaitArrival == 0 && text.size() <= 2 && host.trickGoesToSeatOne &&
            host.trickGoesToSeatOne())
            slot.duration = 0;
        const gameentry::Roles& roles = gameentry::running();
        if (game == gameid::kPoker && roles.isFastForward()) {
            const float factor = roles.fastForwardFactor();
            if (factor > 0) slot.duration = numeric::round32(envParam.longDelay / factor);
        }
    }
    // 6. Blackjack's own text fields.
    if (game == gameid::kBlackjack && host.blackjackText) host.blackjackText(seat, text.substr(0, 150));
    // 7. Zib-Zib: the Zib call over a special card closes every bubble.
    if (game == gameid::kZibZib && text == textseam::getFragment("f_zibzib_zibsagen") &&
        host.selectedCardFunction) {
        const int32_t f = host.selectedCardFunction();
        if ((f >= 31 && f <= 35) || f == 100)
            for (int32_t s = 0; s <= 10; ++s)
                cg.gs.bl.bubbleState[s] = 0;
    }
}

bool keepsSeatMarker(int32_t seat) {
    return gameentry::running().keepsSeatMarker(seat) || (host.keepsSeatMarker && host.keepsSeatMarker(seat));
}

void updateSeatMarkers() {
    const int32_t game = gameid::running();
    const int32_t step = host.tutorialStep ? host.tutorialStep() : 0;
    int32_t under = host.seatUnderMouse ? host.seatUnderMouse() : 0;
    if ((game == gameid::kZibZib && step > 46) || (game == gameid::kSchwimmen && step >= 48 && step <= 57))
        under = 0;
    const int32_t pointed = step > 0 && host.tutorialSeat ? host.tutorialSeat() : 0;
    const bool team = game == gameid::kCanasta && host.teamHighlight && host.teamHighlight();
    for (int32_t seat = 1; seat <= 10; ++seat) {
        if (markerElements[seat] < 1) continue;
        const bool shown = (under != 0 && seat == under) || (pointed != 0 && seat == pointed) ||
                           (team && host.sameTeamAsSeatOne && host.sameTeamAsSeatOne(seat)) ||
                           keepsSeatMarker(seat);
        panelui::setVisible(hudDialog, markerElements[seat], shown);
    }
}

float seatMarkerFade(int32_t seat) {
    if (seat < 1 || seat > 6) return 1;
    if (!panelui::isVisible(hudDialog, markerElements[seat])) return 0;
    const TOZKElement* e = panelui::element(hudDialog, markerElements[seat]);
    return e ? e->fade.alpha : 0;
}

}  // namespace speech

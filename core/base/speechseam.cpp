#include "core/base/speechseam.h"

namespace speechseam {

namespace {
Speech* current = nullptr;
}  // namespace

Speech* setSpeech(Speech* speech) {
    Speech* previous = current;
    current = speech;
    return previous;
}

void queueSpeech(const std::string& file, std::string& text, int32_t seat, int32_t category) {
    if (current) current->queueSpeech(file, text, seat, category);
}

uint8_t speechStep(int32_t seat) { return current ? current->speechStep(seat) : 0; }

void pickVoice(int32_t category, int32_t seat, std::string& text) {
    if (current) current->pickVoice(category, seat, text);
    else text.clear();
}

}  // namespace speechseam

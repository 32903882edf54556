// The voice lines as the card core's speech routine needs them: the voice queue of the sound
// container and the phrase picks of the voice-code tables, which both live above the core. The
// sound container registers itself when it is created; until then, and when none is registered,
// no voice plays, nothing is queued and every voice code is the empty text.
#pragma once
#include <cstdint>
#include <string>

namespace speechseam {

class Speech {
public:
    virtual ~Speech() = default;
    // TSoundContainer.queueSpeech: appends a voice file with its bubble text (taken over: the
    // caller's text is emptied when the line is queued) for a seat, in a speech category.
    virtual void queueSpeech(const std::string& file, std::string& text, int32_t seat, int32_t category) = 0;
    // TSoundContainer.speechStep: 3 while a voice of the seat (0: any) still plays or a queued
    // line was started, else 0.
    virtual uint8_t speechStep(int32_t seat) = 0;
    // TSCReader.pickVoice: a phrase of the category for the seat's computer voice.
    virtual void pickVoice(int32_t category, int32_t seat, std::string& text) = 0;
};

// Registers the voices (nullptr: none). Returns the previous one.
Speech* setSpeech(Speech* speech);

void queueSpeech(const std::string& file, std::string& text, int32_t seat, int32_t category);
uint8_t speechStep(int32_t seat);
void pickVoice(int32_t category, int32_t seat, std::string& text);

}  // namespace speechseam

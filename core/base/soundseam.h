// The sound the card core and the controller ask for: the draw and lay-down effects of the card
// moves, and the voice lines whose playing holds the game back. The sound container registers
// itself when sound is built; until then, and when none is registered, nothing sounds and no
// voice is ever busy.
#pragma once
#include <cstdint>

namespace soundseam {

// Effect numbers the core plays.
enum : int32_t { kEffectLayDown = 10, kEffectDraw = 12 };

class Effects {
public:
    virtual ~Effects() = default;
    // TSoundContainer.playEffect: effect number, and the pile and slot it comes from (for pan).
    virtual void playEffect(int32_t effect, int32_t pile, int32_t index) = 0;
};

// Registers the effects player (nullptr: none). Returns the previous one.
Effects* setEffects(Effects* effects);
void playEffect(int32_t effect, int32_t pile, int32_t index);

// The voice lines as the controller's step asks them.
class Voices {
public:
    virtual ~Voices() = default;
    // TSoundContainer.speechStep: 3 while a voice of the seat (0: any seat) is still busy or a
    // queued line was started, else 0.
    virtual int32_t speechStep(int32_t seat) = 0;
    // A speech sample still plays.
    virtual bool speechPlaying() = 0;
    // Forgets each seat's last reaction situation (a new table in Doppelkopf and Schafkopf).
    virtual void clearReactions() = 0;
};

// Registers the voices (nullptr: none). Returns the previous one.
Voices* setVoices(Voices* voices);
int32_t speechStep(int32_t seat);
bool speechPlaying();
void clearReactions();

}  // namespace soundseam

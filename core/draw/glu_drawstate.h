// The frame state the card drawers share: what the scene passes set before they draw the piles,
// and what the framework tells the table drawing about its graphics settings. The frame and the
// pile drawers write the flags; the card drawer and its mesh only read them.
#pragma once
#include <cstdint>

namespace glu {

// The card mesh uses fewer segments (set per layer by the frame, cleared by the menu scene).
extern uint8_t cardDetailReduced;
// The selection name of the card being drawn (loaded with glLoadName).
extern int32_t pickName;

// The framework's graphics settings as the table drawing reads them. The framework registers
// them at start-up; without it the framework's own defaults hold (quality 2, no shadows, the
// table colour opaque, no HUD element shown).
struct DrawSettings {
    int32_t (*quality)() = nullptr;         // graphics quality 1..5
    bool (*shadowsOn)() = nullptr;          // the shadows option
    bool (*effectsOff)() = nullptr;         // the effects-off debug toggle
    bool (*fullBrightness)() = nullptr;     // the full-brightness debug toggle
    float (*tableColourAlpha)() = nullptr;  // alpha of the current table colour
    bool (*hudElementVisible)(int32_t element) = nullptr;
    float (*hudElementFade)(int32_t element) = nullptr;
};
void setDrawSettings(const DrawSettings& settings);

// The framework's quality 1..5 (drawseam) and its low-quality flag (quality below 3).
int32_t graphicsQuality();
bool lowQuality();
bool shadowsOn();
bool fullBrightness();
float tableColourAlpha();
// A HUD element of the game dialog is visible, and its fade value 0..1.
bool hudElementVisible(int32_t element);
float hudElementFade(int32_t element);

}  // namespace glu

#include "core/draw/glu_drawstate.h"

#include "core/draw/drawseam.h"

namespace glu {

uint8_t cardDetailReduced = 0;
int32_t pickName = 0;

namespace {
DrawSettings settings;
}

void setDrawSettings(const DrawSettings& s) {
    settings = s;
}

int32_t graphicsQuality() {
    return drawseam::quality();
}

bool lowQuality() {
    return graphicsQuality() < 3;
}

bool shadowsOn() {
    return settings.shadowsOn != nullptr && settings.shadowsOn();
}

bool fullBrightness() {
    return settings.fullBrightness != nullptr && settings.fullBrightness();
}

float tableColourAlpha() {
    return settings.tableColourAlpha != nullptr ? settings.tableColourAlpha() : 1.0f;
}

bool hudElementVisible(int32_t element) {
    return settings.hudElementVisible != nullptr && settings.hudElementVisible(element);
}

float hudElementFade(int32_t element) {
    return settings.hudElementFade != nullptr ? settings.hudElementFade(element) : 0.0f;
}

}  // namespace glu

#include "core/base/appseam.h"

uint8_t gameMode = 0;

namespace appseam {

namespace {
Framework framework;
Shell shell;
}  // namespace

void setFramework(const Framework& services) {
    framework = services;
}

const Framework& currentFramework() {
    return framework;
}

float framesPerSecond() {
    return framework.framesPerSecond ? framework.framesPerSecond() : 0.0f;
}

float windowAspect() {
    return framework.windowAspect ? framework.windowAspect() : 4.0f / 3.0f;
}

float aspect() {
    return windowAspect() * 0.75f;
}

int32_t cameraTestMode() {
    return framework.cameraTestMode ? framework.cameraTestMode() : 0;
}

float tableAngle() {
    return framework.tableAngle ? framework.tableAngle() : 0.0f;
}

bool wideViewportActive() {
    return framework.wideViewportActive && framework.wideViewportActive();
}

bool holdByte() {
    return framework.holdByte && framework.holdByte();
}

void logMessage(const std::string& text) {
    if (framework.logMessage) framework.logMessage(text);
}

void showHudElement(int32_t element, bool visible) {
    if (framework.showHudElement) framework.showHudElement(element, visible);
}

void setShell(const Shell& services) {
    shell = services;
}

const Shell& shellServices() {
    return shell;
}

void layoutTutorialCards(const std::string& text) {
    if (shell.layoutTutorialCards) shell.layoutTutorialCards(text);
}

void lowerRaisedCards() {
    if (shell.lowerRaisedCards) shell.lowerRaisedCards();
}

}  // namespace appseam

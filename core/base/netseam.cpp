#include "core/base/netseam.h"

namespace netseam {

namespace {
Session* current = nullptr;
}  // namespace

Session* setSession(Session* session) {
    Session* previous = current;
    current = session;
    return previous;
}

Session* session() {
    return current;
}

bool isNetworkGame() {
    return current && current->isNetworkGame();
}

bool hasOutgoingRecords() {
    return current && current->hasOutgoingRecords();
}

int32_t phase() {
    return current ? current->phase() : 0;
}

void openChatInput() {
    if (current) current->openChatInput();
}

void closeChatInput() {
    if (current) current->closeChatInput();
}

void sendChatInput() {
    if (current) current->sendChatInput();
}

void sendChat(const std::string& text) {
    if (current) current->sendChat(text);
}

void fadeChatLines(int32_t age) {
    if (current && current->isNetworkGame()) current->fadeChatLines(age);
}

int32_t gameUnitCounter() {
    return current && current->isNetworkGame() ? current->gameUnitCounter() : 0;
}

void setGameUnitCounter(int32_t value) {
    if (current && current->isNetworkGame()) current->setGameUnitCounter(value);
}

int32_t agreedRule(int32_t option) {
    return current && current->isNetworkGame() ? current->agreedRule(option) : -1;
}

}  // namespace netseam

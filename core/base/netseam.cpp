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

}  // namespace netseam

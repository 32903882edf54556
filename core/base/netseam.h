// What the card core asks of the network session. The session registers itself when network
// play is built; until then, and whenever none is registered, there is no network game.
#pragma once

namespace netseam {

class Session {
public:
    virtual ~Session() = default;
    // A network game runs (this machine hosts or joined a session).
    virtual bool isNetworkGame() const = 0;
    // Records to the other seats are still outstanding (any of the session's four outgoing
    // counters is not 0); the last-trick panel counts as shown only when none are.
    virtual bool hasOutgoingRecords() const = 0;
};

// Registers the session (nullptr: none). Returns the previous one.
Session* setSession(Session* session);

bool isNetworkGame();
bool hasOutgoingRecords();

}  // namespace netseam

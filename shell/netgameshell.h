// The shell's side of the network events: what a session's event closes, shows and asks on the
// program's dialogs (the rules dialogs, the session screen's hiding, the start screen, the result
// dialog and the action bar's continue buttons, the numbered messages and the terms of use), the
// score list's part in the next round of a network match, and leaving a network game.
//
// Usage: install() at the program start (netroles does it); the session screen's own routines
// (showing, refreshing, the chat list, the own picture) are filled by the session screen.
#pragma once

class TOZKApplication;

namespace netgameshell {

// The dialogs the hooks act on (nullptr: the main form's; tests give their own).
void useApp(TOZKApplication* app);

// Fills the session's hooks that the shell answers and the score list's network hooks.
void install();

// The score list's next round in a network game: the seats' sync marks, the round wait, the
// round's checksum and the own round state.
void networkNextRound();

}  // namespace netgameshell

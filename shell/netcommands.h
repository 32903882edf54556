// The shell's answers to the elements of the session screen di_netzwerkspiel and the chat panel
// di_chatpanel (the seats, the rules dialogs' buttons, the chat, the address box, the kick
// buttons, "Abbruch" and "Start"), and to the message panel di_meldung of a network game.
//
// Usage: netcommands::install() after netrulesdialogs::install(): the dispatcher's network
// routing then hands the two dialogs here and every other network screen on as before.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace netcommands {

// An activation of element e of the session screen.
void onSessionScreen(TOZKApplication& app, int32_t e);
// An activation of element e of the chat panel.
void onChatPanel(TOZKApplication& app, int32_t e);
// The message panel di_meldung at the end of a networked game: this player has read the round's
// end; the state goes out, the score list shows and, where nobody need read it, goes on by itself.
void onNetworkMessage(TOZKApplication& app, int32_t e);

// Chains the two dialogs into dispatcher::commands().network and fills networkMessage.
void install();

}  // namespace netcommands

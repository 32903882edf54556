// The screens of network and internet play as the dialog catalogue builds them: the table screen
// of a network game (seats, rules, chat), the join and host dialogs, the games found on the local
// network, the lobby screen and its info panel, the chat panel and the message panel.
//
// Each builder creates its dialog hidden, with every element in the order that numbers them, sets
// the dialog's variable and the element variables below, and answers the dialog number. The
// network game and lobby code fill, enable and read the elements by these numbers.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"

class TOZKApplication;

namespace catalog {

// --- Dialog numbers ---------------------------------------------------------------------------------

extern int32_t di_netzwerkspiel, di_teilnehmen, di_chatpanel, di_meldung, di_netzspiele, di_internetinfo,
    di_einleiten;
// The lobby screen is Unit1::di_internetspiel, where the shell's helpers already read it.

// --- Element numbers of di_netzwerkspiel ------------------------------------------------------------

extern Arr1<int32_t, 6> netRuleLabels;  // the rule names the network code writes
extern Arr1<int32_t, 6> netRuleLists;
// Seven seat rows; entry 8 repeats seat 7, and seats 7 and 8 have no remove button (0).
extern Arr1<int32_t, 8> netSeatTypeLists, netSeatLevelLists, netSeatNameLabels, netSeatRemoveButtons;
// Rommé's three rule check boxes: in front of the seat rows when built while Rommé runs, else
// after every other element; hidden until a Rommé session shows them.
extern Arr1<int32_t, 3> netRommeRuleBoxes;
struct NetGameElements {
    int32_t cancel = 0, start = 0, chatList = 0, chatEdit = 0, chatSend = 0, nameEdit = 0, colourList = 0;
    int32_t ready = 0, ipButton = 0, info = 0, multiplayerInfo = 0, rules = 0, extra = 0;
};
extern NetGameElements netzwerkspiel;
extern int32_t netOwnPictureList;

// --- Element numbers of the other screens -----------------------------------------------------------

struct JoinElements {
    int32_t back = 0, hostEdit = 0, connect = 0, state = 0;
};
extern JoinElements teilnehmen;
struct ChatPanelElements {
    int32_t edit = 0, send = 0, close = 0;
};
extern ChatPanelElements chatpanel;
struct MessageElements {
    int32_t text = 0, next = 0;
};
extern MessageElements meldung;
struct FoundGamesElements {
    int32_t list = 0, cancel = 0, join = 0, host = 0;
};
extern FoundGamesElements netzspiele;
extern int32_t internetInfoText;
struct LobbyElements {
    int32_t back = 0, status = 0, list = 0, button1 = 0, button2 = 0, button3 = 0;
};
extern LobbyElements internetspiel;
struct HostElements {
    int32_t nameEdit = 0, back = 0, ok = 0, colourList = 0, privateBox = 0, passwordEdit = 0, help = 0;
};
extern HostElements einleiten;

// --- Builders ---------------------------------------------------------------------------------------

// Built for the controller's game type at build time (Rommé adds its three rule check boxes).
int32_t build_di_netzwerkspiel(TOZKApplication& app);
int32_t build_di_teilnehmen(TOZKApplication& app);
int32_t build_di_chatpanel(TOZKApplication& app);
int32_t build_di_meldung(TOZKApplication& app);
int32_t build_di_netzspiele(TOZKApplication& app);
int32_t build_di_internetinfo(TOZKApplication& app);
int32_t build_di_internetspiel(TOZKApplication& app);
int32_t build_di_einleiten(TOZKApplication& app);

// Forgets every number above (tests).
void resetNetwork();

}  // namespace catalog

#include "shell/netroles.h"

#include "core/base/netseam.h"
#include "net/httpserver.h"
#include "net/netevents.h"
#include "net/netrelay.h"
#include "net/netrules.h"
#include "net/netsync.h"
#include "net/netz.h"
#include "net/udpnet.h"
#include "shell/Unit1.h"
#include "shell/lancommands.h"
#include "shell/netcommands.h"
#include "shell/netgameshell.h"
#include "shell/netrulesdialogs.h"
#include "shell/netscreen.h"

namespace netroles {

void registerRoles() {
    Unit1::TFormRoles& r = Unit1::formRoles();
    r.createNetSession = [] {
        netz::createSession();
        netgame::installRules();
        netgame::installEvents();
        netgame::installSync();
        netgame::installRelay();
        udpnet::install();
    };
    netrulesdialogs::install();
    netgameshell::install();
    // After the rules dialogs: the session screen reads Rommé's option 6 over their screen.
    netscreen::install();
    netcommands::install();
    lancommands::install();
    r.freeNetSession = [] { netz::freeSession(); };
    r.freeLobbyClient = [] { lobby::freeClient(); };
    r.isNetworkGame = [] { return netseam::isNetworkGame(); };
}

}  // namespace netroles

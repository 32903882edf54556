#include "shell/netroles.h"

#include "core/base/netseam.h"
#include "net/netz.h"
#include "shell/Unit1.h"

namespace netroles {

void registerRoles() {
    Unit1::TFormRoles& r = Unit1::formRoles();
    r.createNetSession = [] { netz::createSession(); };
    r.freeNetSession = [] { netz::freeSession(); };
    r.isNetworkGame = [] { return netseam::isNetworkGame(); };
}

}  // namespace netroles

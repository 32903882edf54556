#include "shell/tableroles.h"

#include "controller/meldtable.h"
#include "games/casino/pokerchips_table.h"
#include "shell/Unit1.h"

namespace tableroles {

void registerRoles() {
    Unit1::TFormRoles& r = Unit1::formRoles();
    r.createMeldTable = [] { meldtable::install(); };
    r.freeMeldTable = [] { meldtable::uninstall(); };
    r.createChipAnimator = [] { pokerchips::install(); };
    r.freeChipAnimator = [] { pokerchips::uninstall(); };
}

}  // namespace tableroles

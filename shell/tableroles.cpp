#include "shell/tableroles.h"

#include "controller/meldtable.h"
#include "framework/ozkapp.h"
#include "games/casino/clusterer.h"
#include "games/casino/pokerchips_table.h"
#include "games/casino/pokerki_chances.h"
#include "shell/Unit1.h"

namespace tableroles {

void registerRoles() {
    Unit1::TFormRoles& r = Unit1::formRoles();
    r.createMeldTable = [] { meldtable::install(); };
    r.freeMeldTable = [] { meldtable::uninstall(); };
    r.createChipAnimator = [] { pokerchips::install(); };
    r.freeChipAnimator = [] { pokerchips::uninstall(); };
    r.createPokerCaseBase = [](const std::string& fileName) {
        clusterer::createCaseBase(fileName);
        // A long count of win chances lets the window draw a few frames, as a wait loop does.
        pokerki::setModalFrame([] {
            if (auto* app = dynamic_cast<TOZKApplication*>(ozk::instance())) {
                app->processMessages();
                app->runFrame(1);
            }
        });
    };
    r.freePokerCaseBase = [] {
        pokerki::setModalFrame(nullptr);
        clusterer::freeCaseBase();
    };
}

}  // namespace tableroles

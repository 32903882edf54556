// The rules dialog of Hearts.
#include "shell/catalog/rules_hearts.h"

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "shell/rulesdialogs.h"

namespace catalog {

HeartsRules heartsRules;

int32_t buildRules_hearts(TOZKFramework& app) {
    using namespace rules;
    HeartsRules r;
    const Frame f = openRules(app, gameid::kHearts, "Starten", kNarrowReset, "Standardregeln");
    r.dialog = f.dialog;
    r.resetButton = f.resetButton;
    r.limits = matchLimits(app, {80, 90, 100, 110, 120, 150, 200, 250, 300, 350, 400, 450, 500, 1000});
    r.shootTheMoon = checkBox(app, 65, 135, "Mit Sonderregel \"Die Sonne abschießen\"");
    rulesdialogs::maketabcon(app, r.dialog, gameid::kHearts);
    heartsRules = r;
    return r.dialog;
}

}  // namespace catalog

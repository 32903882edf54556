// scratch (not committed)
#include <cstdio>
#include "menu_fixture.h"
#include "shell/rulescommands.h"
#include "shell/Unit1.h"
namespace {
using menutest::ShellTest;
TEST_F(ShellTest, ZZDump) {
    startAsTheProgram("de");
    const int32_t rules = catalog::dia_regeln[0];
    Unit1::CallEinzelspielDialog(*app);
    rulescommands::onRulesDialog(*app, rules, rulesdialogs::tabs[0].tabPlayers);
    for (int s = 1; s <= 6; ++s) {
        int32_t l = catalog::seatPictureLists[s];
        for (int32_t e = l; e <= l + 3; ++e) {
            const TOZKElement& el = *app->element(rules, e);
            std::printf("seat %d e %d k%d vis %d en %d top %d page %d own %d val %d cap '%s' (%d,%d) %dx%d\n", s, e, el.kind, el.visible, el.enabled, el.TopIndex, el.page, el.owner, el.value, app->getCaptionText(rules, e).c_str(), el.x, el.y, el.width, el.height);
        }
    }
}
}

#include "shell/catalog/panels.h"

#include <string>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "framework/ozkapp.h"
#include "shell/catalog/elementkit.h"

namespace catalog {

int32_t di_fpspanel = 0, di_helppanel = 0, di_farbsortiermenue_skat = 0, di_sortiermenue_romme = 0,
        di_farbpanel = 0, di_textpanel = 0, di_buttonpanel = 0, di_pokerpanel = 0, di_letzterstich = 0,
        di_infopanel = 0, di_clusterpanel = 0;

int32_t fpsLabel = 0;
int32_t helpPanelText = 0, helpPanelButton = 0;
Arr1<int32_t, 6> skatSortButtons = {};
int32_t rommeSortBySuit = 0, rommeSortByRank = 0;
Arr1<int32_t, 4> suitPanelButtons = {};
int32_t textPanelLabel = 0;
int32_t buttonPanelContinue = 0;
int32_t pokerPotLabel = 0, pokerStakeLabel = 0;
int32_t lastTrickClose = 0;
int32_t infoPanelStatus = 0;

namespace {

// A panel: no title, so its elements start at 1; it becomes the creation dialog.
int32_t panel(TOZKFramework& app, int32_t x, int32_t top, int32_t width, int32_t height,
              const std::string& name, uint8_t border, int32_t style, float scale) {
    return app.createDialog(x, top, width, height, 0, name, border, style, "", scale);
}

// A button of the developer and cluster panels.
int32_t button(TOZKFramework& app, int32_t x, int32_t y, int32_t width, int32_t height,
               const std::string& caption) {
    return app.createElement(ekButton, x, y, caption, width, height, 0, 1);
}

}  // namespace

int32_t build_di_fpspanel(TOZKFramework& app) {
    const int32_t d = panel(app, 200, 20, 0, 0, "#fpspanel", 0, 10, 1);
    di_fpspanel = d;
    fpsLabel = app.addLabel(ekLabel, 6, 6, "");
    app.element(d, fpsLabel)->scale = 2.5f;
    return d;
}

int32_t build_di_ipanel(TOZKApplication& app) {
    return tablepanels::buildIpanel(app,
                                    [&app](const std::string& name) { return kit::shellTexture(app, name); });
}

int32_t build_di_helppanel(TOZKApplication& app) {
    const int32_t d = panel(app, 90, 20, 620, 120, "#helppanel", 0, 10, 2);
    di_helppanel = d;
    app.shellDialogs.di_helppanel = d;
    kit::optionStyle(app, d);
    helpPanelText = app.createElement(ekLabel, 10, 0, "text", 70, 100, 0, 1);
    helpPanelButton = app.addTextElement(ekText, 578, -9, 0, 0, 1, "");
    return d;
}

int32_t build_di_farbsortiermenue_skat(TOZKFramework& app) {
    const int32_t d = panel(app, 0, 0, 0, 0, "#farbsortiermenü_skat", 1, 0, 1);
    di_farbsortiermenue_skat = d;
    // The diamonds button names its own sort, not the clubs' one.
    const struct {
        const char* caption;
        const char* hint;
    } buttons[6] = {{"1", "f_label_sortclubsbtn"},  {"2", "f_label_sortspadesbtn"},
                    {"3", "f_label_sortheartsbtn"}, {"4", "f_label_sortdiamondsbtn"},
                    {"G", "f_label_sortgrandbtn"},  {"N", "f_label_sortnullbtn"}};
    // The column ends above 575: the squeeze for wide windows pins an element reaching that far to
    // the bottom edge, and "N" would lie under the window's own buttons there.
    for (int32_t n = 1; n <= 6; ++n) {
        const int32_t e =
            app.addTextElement(ekText, 807 - 35, 349 + 35 * (n - 1), 0, 0, erBigIcon, buttons[n - 1].caption);
        kit::hint(app, d, e, buttons[n - 1].hint, 6 + n);
        skatSortButtons[n] = e;
    }
    app.hideDialog(d);
    return d;
}

int32_t build_di_sortiermenue_romme(TOZKFramework& app) {
    const int32_t d = panel(app, 0, 0, 0, 0, "#sortiermenü_romme", 1, 0, 1);
    di_sortiermenue_romme = d;
    rommeSortBySuit =
        app.addTextElement(ekText, 767, 498, 0, 0, erBigIcon, std::string(1, static_cast<char>(138)));
    kit::hint(app, d, rommeSortBySuit, "f_label_sortbysuitbtn", 5);
    rommeSortByRank =
        app.addTextElement(ekText, 767, 515, 0, 0, erBigIcon, std::string(1, static_cast<char>(137)));
    kit::hint(app, d, rommeSortByRank, "f_label_sortbyrankbtn", 6);
    app.hideDialog(d);
    return d;
}

int32_t build_di_farbpanel(TOZKFramework& app) {
    const int32_t d = panel(app, 310, 560, 0, 0, "#farbpanel", 1, 10, 2);
    di_farbpanel = d;
    const char* suits[4] = {"Kreuz", "Pik", "Herz", "Karo"};
    for (int32_t i = 1; i <= 4; ++i)
        suitPanelButtons[i] = app.createElement(ekButton, 70 * (i - 1), 0, suits[i - 1], 60, 35, 0.02f, 1);
    return d;
}

int32_t build_di_ingamedialog(TOZKApplication& app) {
    return tablepanels::buildIngameDialog(app, cg.gameType);
}

int32_t build_di_textpanel(TOZKFramework& app) {
    const int32_t d = panel(app, 200, 25, 400, 32, "#textpanel", 0, 50, 2);
    di_textpanel = d;
    textPanelLabel = app.createElement(ekLabel, 190, -3, "!Information", 150, 35, 0, 1);
    return d;
}

int32_t build_di_buttonpanel(TOZKFramework& app) {
    const int32_t d = panel(app, 370, 560, 0, 0, "#buttonpanel", 1, 10, 2);
    di_buttonpanel = d;
    buttonPanelContinue = button(app, 0, 0, 150, 35, "!Weiter");
    return d;
}

int32_t build_di_pokerpanel(TOZKFramework& app) {
    const int32_t d = panel(app, 15, 520, 140, 60, "#pokerpanel", 0, 10, 2);
    di_pokerpanel = d;
    pokerPotLabel = app.addLabel(ekLabel, 6, 6, "Pot: 0 €");
    pokerStakeLabel = app.addLabel(ekLabel, 6, 26, "Einsatz: 0 €");
    return d;
}

int32_t build_di_letzterstich(TOZKFramework& app) {
    const int32_t d = app.createDialog(188, 70, 424, 410, 1, "Letzter Stich", 0, 0, "", 1.9f);
    di_letzterstich = d;
    app.shellDialogs.di_letzterstich = d;
    lastTrickClose = app.addTextElement(ekText, 384, 34, 0, 0, 1, "");
    return d;
}

int32_t build_di_infopanel(TOZKFramework& app) {
    const int32_t d = panel(app, 10, 10, 500, 200, "#infopanel", 0, 10, 2);
    di_infopanel = d;
    app.addLabel(ekLabel, 6, 6, "");
    const char* lines[4] = {"Selcard: 0", "Getcard: 0", "aStatus: 0", "Info: 0"};
    for (int32_t i = 0; i < 4; ++i)
        app.addLabel(ekLabel, 6, 26 + 20 * i, lines[i]);
    button(app, 240, 5, 140, 24, "Grafikoptionen");
    button(app, 240, 35, 140, 24, "ResetHighscore");
    button(app, 390, 5, 100, 24, "Konsistenz");
    button(app, 390, 35, 100, 24, "Cheat");
    button(app, 240, 65, 140, 24, "X");
    button(app, 390, 65, 100, 24, "Save");
    const int32_t stepX[4] = {240, 280, 340, 380};
    const char* steps[4] = {"+", "-", "+", "-"};
    for (int32_t i = 0; i < 4; ++i)
        button(app, stepX[i], 92, 30, 24, steps[i]);
    button(app, 240, 120, 100, 24, "TimerStart");
    button(app, 350, 120, 100, 24, "TimerStop");
    button(app, 240, 150, 100, 24, "Testfall1");
    button(app, 350, 150, 100, 24, "Testfall2");
    infoPanelStatus = app.createElement(ekLabel, 6, 286, "SBSTRING", 20, 0, 0, 1);
    return d;
}

int32_t build_di_clusterpanel(TOZKFramework& app) {
    const int32_t d = panel(app, 5, 500, 155, 100, "#clusterpanel", 0, 10, 2);
    di_clusterpanel = d;
    app.addLabel(ekLabel, 0, 4, "-");
    app.addLabel(ekLabel, 0, 24, ".in:");
    app.addLabel(ekLabel, 50, 24, ".brain:");
    const struct {
        int32_t x, y, width;
        const char* caption;
    } buttons[6] = {{10, 52, 35, "!on"},  {45, 52, 35, "!off"},  {100, 52, 47, "!reset"},
                    {10, 80, 35, "!pon"}, {45, 80, 35, "!poff"}, {100, 80, 47, "!save"}};
    for (const auto& b : buttons)
        button(app, b.x, b.y, b.width, 22, b.caption);
    return d;
}

void resetPanels() {
    di_fpspanel = di_helppanel = di_farbsortiermenue_skat = di_sortiermenue_romme = di_farbpanel = 0;
    di_textpanel = di_buttonpanel = di_pokerpanel = di_letzterstich = di_infopanel = di_clusterpanel = 0;
    fpsLabel = helpPanelText = helpPanelButton = rommeSortBySuit = rommeSortByRank = 0;
    skatSortButtons = {};
    suitPanelButtons = {};
    textPanelLabel = buttonPanelContinue = pokerPotLabel = pokerStakeLabel = lastTrickClose =
        infoPanelStatus = 0;
    tablepanels::reset();
}

}  // namespace catalog

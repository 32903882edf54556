// Doppelkopf's rules dialogs as the game sees them.
#include "shell/dokorules.h"

#include <string>

#include "controller/central.h"
#include "controller/shellseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/table/envparam.h"
#include "framework/ozkframework.h"
#include "games/gameoptions.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/rules_doko.h"
#include "shell/rulesdialogs.h"

namespace dokorules {

namespace {

TOZKFramework* installedApp = nullptr;

int32_t optionsDialog() {
    return catalog::dia_regeln[gameid::kDoppelkopf];
}

// In a session the agreed rules stand in the network copy; outside one the options dialog holds them.
int32_t readDialog() {
    return netseam::isNetworkGame() ? catalog::di_dokoRegeln : optionsDialog();
}

void readDoko() {
    TOZKFramework* app = installedApp;
    const int32_t d = readDialog();
    if (!app || !app->isDialog(d)) {
        doppelkopf::defaultOptions();
        return;
    }
    doppelkopf::readOptionsFrom(valuesOf(*app, d), d == optionsDialog());
}

// The captions and the enabled elements that follow the options, in one dialog.
void refresh(TOZKFramework& app, int32_t d) {
    const catalog::DoppelkopfRulesElements& k = catalog::dokoRules;
    if (!app.isDialog(d)) return;
    const TDokoOptions& o = cg.gs.doppelkopf.options;
    // Set while the program runs, after the dialog's texts were translated: in the player's language.
    const auto say = TOZKFramework::inLanguage;
    if (app.isElement(d, k.throwIn))
        app.setCaption(d, k.throwIn,
                       o.withoutNines ? say("Schmeißen erlaubt (bei 5 Königen oder ohne Trumpf)",
                                            "Throwing in allowed (5 kings or no trump)")
                                      : say("Schmeißen erlaubt (bei 5 Neunen oder ohne Trumpf)",
                                            "Throwing in allowed (5 nines or no trump)"),
                       0);
    if (app.isElement(d, k.soloLeadLabel))
        app.setCaption(d, k.soloLeadLabel,
                       o.mandatorySolo ? say("Beim Lustsolo zieht an", "In a voluntary solo the lead goes to")
                                       : say("Beim Solospiel zieht an", "In a solo the lead goes to"),
                       0);
    const bool anySolo = !doppelkopf::noSpecialOptions();
    const bool here = !netseam::isNetworkGame() || netseam::session()->isActingHost();
    if (here) {
        auto enable = [&](int32_t e, bool on) {
            if (app.isElement(d, e)) app.setElementEnabled(d, e, on ? 1 : 0);
        };
        enable(k.mandatoryEdit, o.mandatorySolo && anySolo);
        enable(k.soloLead, anySolo);
        enable(k.soloLeadLabel, anySolo);
        enable(k.mandatorySolo, anySolo);
        enable(k.mandatoryLabel, anySolo);
    }
    if (o.mandatorySolo && app.isElement(d, k.mandatoryEdit)) app.setCaption(d, k.mandatoryEdit, "4", 0);
    if (o.mandatorySolo && o.mandatoryInterval > 4 && app.isElement(d, k.mandatoryEdit))
        app.setCaption(d, k.mandatoryEdit, std::to_string(o.mandatoryInterval), 0);
}

void updateBoth() {
    TOZKFramework* app = installedApp;
    if (!app) return;
    doppelkopf::readOptions();
    refresh(*app, optionsDialog());
    refresh(*app, catalog::di_dokoRegeln);
}

}  // namespace

doppelkopf::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::DoppelkopfRulesElements& k = catalog::dokoRules;
    doppelkopf::DialogValues v;
    auto box = [&](int32_t e) { return app.isElement(d, e) && app.isChecked(d, e) != 0; };
    auto entry = [&](int32_t e, int32_t fallback) {
        const int32_t i = app.isElement(d, e) ? app.getTopIndex(d, e) : 0;
        return i >= 1 ? i : fallback;
    };
    v.startChoice = entry(k.dealer, 1);
    if (app.isElement(d, k.games)) v.roundsText = app.getSelectedText(d, k.games);
    if (app.isElement(d, k.points)) v.pointsText = app.getSelectedText(d, k.points);
    v.foxCaught = box(k.foxCaught);
    v.doppelkopfTrick = box(k.doppelkopfTrick);
    v.karlchenMueller = box(k.karlchenMueller);
    v.foxLastTrick = box(k.foxLastTrick);
    v.karlchenCaught = box(k.karlchenCaught);
    v.dulleCaught = box(k.dulleCaught);
    v.jackQueenSolo = box(k.jackQueenSolo);
    v.secondDulleHigher = box(k.secondDulleHigher);
    v.soloLeader = entry(k.soloLead, 2);
    for (int32_t i = 1; i <= 5; ++i)
        v.announcements[i - 1] = box(k.announcements[i]);
    v.withoutNines = box(k.withoutNines);
    v.mandatorySolo = box(k.mandatorySolo);
    v.intervalText = app.isElement(d, k.mandatoryEdit) ? app.getCaptionText(d, k.mandatoryEdit) : std::string();
    v.fleshlessSolo = box(k.fleshlessSolo);
    v.jackSolo = box(k.jackSolo);
    v.queenSolo = box(k.queenSolo);
    v.suitSolo = box(k.suitSolo);
    v.throwIn = box(k.throwIn);
    v.poverty = box(k.poverty);
    v.schweinMode = entry(k.piggies, 1);
    return v;
}

void write(TOZKFramework& app, int32_t d, const doppelkopf::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::DoppelkopfRulesElements& k = catalog::dokoRules;
    auto setBox = [&](int32_t e, bool on) {
        if (app.isElement(d, e)) app.setChecked(d, e, on ? 1 : 0);
    };
    auto setEntry = [&](int32_t e, int32_t entry) {
        const TOZKElement* el = app.element(d, e);
        if (!el) return;
        app.setTopIndex(d, e, entry >= 1 && entry <= el->Stringscount ? entry : 1);
    };
    setEntry(k.dealer, v.startChoice);
    setBox(k.foxCaught, v.foxCaught);
    setBox(k.doppelkopfTrick, v.doppelkopfTrick);
    setBox(k.karlchenMueller, v.karlchenMueller);
    setBox(k.foxLastTrick, v.foxLastTrick);
    setBox(k.karlchenCaught, v.karlchenCaught);
    setBox(k.dulleCaught, v.dulleCaught);
    setBox(k.jackQueenSolo, v.jackQueenSolo);
    setBox(k.secondDulleHigher, v.secondDulleHigher);
    setEntry(k.soloLead, v.soloLeader);
    for (int32_t i = 1; i <= 5; ++i)
        setBox(k.announcements[i], v.announcements[i - 1]);
    setBox(k.withoutNines, v.withoutNines);
    setBox(k.mandatorySolo, v.mandatorySolo);
    if (app.isElement(d, k.mandatoryEdit)) app.setCaption(d, k.mandatoryEdit, v.intervalText, 0);
    setBox(k.fleshlessSolo, v.fleshlessSolo);
    setBox(k.jackSolo, v.jackSolo);
    setBox(k.queenSolo, v.queenSolo);
    setBox(k.suitSolo, v.suitSolo);
    setBox(k.throwIn, v.throwIn);
    setBox(k.poverty, v.poverty);
    setEntry(k.piggies, v.schweinMode);
}

void writeStandard(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::DoppelkopfRulesElements& k = catalog::dokoRules;
    const TDokoOptions saved = cg.gs.doppelkopf.options;
    doppelkopf::defaultOptions();
    const doppelkopf::DialogValues v = doppelkopf::dialogValuesOf();
    const int32_t rounds = cg.gs.doppelkopf.options.roundsLimit;
    cg.gs.doppelkopf.options = saved;
    write(app, d, v);
    // 12 games, no points limit.
    rulesdialogs::chooseLimit(app, d, k.games, rounds);
    rulesdialogs::chooseLimit(app, d, k.points, 99999);
}

namespace {

int32_t (*earlierMarkPicture)(int32_t) = nullptr;

// Doppelkopf's status icons; the other marks go to whoever answered them before.
int32_t dokoMarkPicture(int32_t mark) {
    const catalog::ShellTextures& t = catalog::textures;
    if (mark >= shellseam::kMarkDokoParty + 9 && mark <= shellseam::kMarkDokoParty + 11)
        return t.dokoParty[mark - shellseam::kMarkDokoParty];
    if (mark >= shellseam::kMarkDokoRe + 1 && mark <= shellseam::kMarkDokoRe + 5) return t.dokoRe[mark - shellseam::kMarkDokoRe];
    if (mark >= shellseam::kMarkDokoKontra + 1 && mark <= shellseam::kMarkDokoKontra + 5)
        return t.dokoKontra[mark - shellseam::kMarkDokoKontra];
    if (mark >= shellseam::kMarkDokoSolo + 1 && mark <= shellseam::kMarkDokoSolo + 8) {
        const int32_t type = mark - shellseam::kMarkDokoSolo;
        return envParam.deck == 2 ? t.dokoSoloGerman[type] : t.dokoSolo[type];
    }
    return earlierMarkPicture ? earlierMarkPicture(mark) : 0;
}

// The last-trick panel's fade, as the framework fades the dialog in and out.
float lastTrickFade() {
    TOZKFramework* app = installedApp;
    const int32_t d = catalog::di_letzterstich;
    if (!app || !app->isDialog(d)) return 0.0f;
    return app->dialog(d)->fade.alpha;
}

// An open panel fades in afresh with the trick just taken.
void restartLastTrickFade() {
    TOZKFramework* app = installedApp;
    const int32_t d = catalog::di_letzterstich;
    if (app && app->isDialog(d) && app->dialog(d)->shown != 0) app->dialog(d)->fade.alpha = 0;
}

}  // namespace

void install(TOZKFramework& app) {
    installedApp = &app;
    doppelkopf::setLastTrickPanelFadeSource(lastTrickFade);
    doppelkopf::setLastTrickPanelRestart(restartLastTrickFade);
    shellseam::Services services = shellseam::services();
    if (services.markPicture != dokoMarkPicture) {
        earlierMarkPicture = services.markPicture;
        services.markPicture = dokoMarkPicture;
        shellseam::setServices(services);
    }
    gameoptions::setReader(gameid::kDoppelkopf, readDoko);
    doppelkopf::setRulesDialogUpdater(updateBoth);
    // A first start has no saved rules: the standard rules stand in both dialogs.
    for (int32_t d : {optionsDialog(), catalog::di_dokoRegeln}) {
        if (!app.isDialog(d)) continue;
        if (app.isElement(d, catalog::dokoRules.dealer) && app.getTopIndex(d, catalog::dokoRules.dealer) == 0)
            writeStandard(app, d);
    }
    const int32_t level = rulesdialogs::tabs[gameid::kDoppelkopf].difficultyList;
    const int32_t d = optionsDialog();
    if (app.isDialog(d) && app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kDoppelkopf, nullptr);
    doppelkopf::setRulesDialogUpdater(nullptr);
    doppelkopf::setLastTrickPanelFadeSource(nullptr);
    doppelkopf::setLastTrickPanelRestart(nullptr);
}

}  // namespace dokorules

#include "shell/ownplayer.h"

#include "controller/central.h"
#include "controller/shellseam.h"
#include "core/table/tableview.h"
#include "framework/ozkframework.h"
#include "shell/catalog/catalog.h"
#include "shell/rulesdialogs.h"
#include "shell/tavoshare.h"

namespace ownplayer {

namespace {

// The quick start's field holds 20 characters, the rules dialogs' 24.
constexpr size_t kNameLength = 20;
constexpr int32_t kRandomPicture = 10;

TOZKFramework* installedApp = nullptr;

bool exists(TOZKFramework& app, const Field& f) {
    return f.dialog != 0 && f.element != 0 && app.isElement(f.dialog, f.element);
}

// The quick start's name field: its only edit field.
Field quickStartName(TOZKFramework& app) {
    const int32_t d = catalog::di_neuesspiel2;
    if (!app.isDialog(d)) return {};
    for (int32_t e = 1; e <= app.diags.dialogs[d].count; ++e)
        if (app.diags.dialogs[d].elements[e].kind == ekEdit) return {d, e};
    return {};
}

int32_t rulesGame(int32_t d) {
    for (int32_t t = 0; t <= 17; ++t)
        if (d != 0 && catalog::dia_regeln[t] == d) return t;
    return -1;
}

// The name field and the own-picture list of dialog d (zero where d has none).
Field nameFieldOf(TOZKFramework& app, int32_t d) {
    if (d != 0 && d == catalog::di_neuesspiel2) return quickStartName(app);
    const int32_t t = rulesGame(d);
    return t < 0 ? Field() : Field{d, rulesdialogs::tabs[t].nameEdit};
}

Field pictureListOf(int32_t d) {
    if (d != 0 && d == catalog::di_neuesspiel2) return {d, catalog::seatPictureLists[0]};
    const int32_t t = rulesGame(d);
    return t < 0 ? Field() : Field{d, rulesdialogs::tabs[t].pictureList};
}

bool same(const Field& a, const Field& b) {
    return a.dialog == b.dialog && a.element == b.element;
}

// A field shows the whole of its new name from the first character, and no more of it than
// its player could type there (the rules dialogs take longer names than the quick start).
void setName(TOZKFramework& app, const Field& f, const std::string& whole) {
    const int32_t limit = app.element(f.dialog, f.element)->visibleRows;
    const std::string name = limit > 0 ? whole.substr(0, static_cast<size_t>(limit)) : whole;
    if (app.getCaptionText(f.dialog, f.element) == name) return;
    app.setCaption(f.dialog, f.element, name, 0);
    TOZKElement* el = app.element(f.dialog, f.element);
    el->TopIndex = 0;
    el->visibleChars = static_cast<int16_t>(name.size() + 1);
}

void writeName(TOZKFramework& app, const std::string& name, const Field& except) {
    for (const Field& f : nameFields(app))
        if (!same(f, except)) setName(app, f, name);
}

void choosePicture(TOZKFramework& app, int32_t entry, const Field& except) {
    if (entry < 1 || entry > kRandomPicture) return;
    for (const Field& f : pictureLists(app))
        if (!same(f, except)) app.setTopIndex(f.dialog, f.element, entry);
}

}  // namespace

std::string accountName() {
    std::string name;
    tavoshare::readRegistryValue("Username", tavoshare::productNumber(), name);
    if (name.empty()) name = tableview::getUserName();
    return name.substr(0, kNameLength);
}

std::vector<Field> nameFields(TOZKFramework& app) {
    std::vector<Field> out;
    if (const Field q = quickStartName(app); exists(app, q)) out.push_back(q);
    for (int32_t t = 0; t <= 17; ++t)
        if (const Field f{catalog::dia_regeln[t], rulesdialogs::tabs[t].nameEdit}; exists(app, f)) out.push_back(f);
    return out;
}

std::vector<Field> pictureLists(TOZKFramework& app) {
    std::vector<Field> out;
    if (const Field q = pictureListOf(catalog::di_neuesspiel2); exists(app, q)) out.push_back(q);
    for (int32_t t = 0; t <= 17; ++t)
        if (const Field f{catalog::dia_regeln[t], rulesdialogs::tabs[t].pictureList}; exists(app, f))
            out.push_back(f);
    return out;
}

std::string quickStartTypedName(TOZKFramework& app) {
    const Field q = quickStartName(app);
    if (!exists(app, q)) return std::string();
    const std::string text = app.getCaptionText(q.dialog, q.element);
    return isTypedName(text) ? text : std::string();
}

bool isTypedName(const std::string& text) {
    return text != "Name" && text.find_first_not_of(' ') != std::string::npos;
}

void fillUntypedNames(TOZKFramework& app) {
    const std::string account = accountName();
    for (const Field& f : nameFields(app))
        if (!isTypedName(app.getCaptionText(f.dialog, f.element))) setName(app, f, account);
    if (!isTypedName(cg.playerNames[1].str())) cg.playerNames[1].set(account);
}

void shareName(TOZKFramework& app, const std::string& name) {
    writeName(app, name, Field{});
}

void sharePicture(TOZKFramework& app, int32_t entry) {
    choosePicture(app, entry, Field{});
}

void followChange(TOZKFramework& app, int32_t d, int32_t y) {
    const Field name = nameFieldOf(app, d);
    if (exists(app, name) && (y == 0 || y == name.element)) {
        writeName(app, app.getCaptionText(name.dialog, name.element), name);
        return;
    }
    const Field list = pictureListOf(d);
    if (!exists(app, list) || y == 0) return;
    // The arrows and the text under the picture belong to the list.
    const TOZKElement* el = app.element(d, y);
    if (y == list.element || (el && el->owner == list.element))
        choosePicture(app, app.getTopIndex(list.dialog, list.element), list);
}

Field startPictureList(TOZKFramework& app) {
    const int32_t base = cg.gs.baseGameType <= 17 ? cg.gs.baseGameType : 0;
    const Field f = cg.quickStart ? pictureListOf(catalog::di_neuesspiel2)
                                  : Field{catalog::dia_regeln[base], rulesdialogs::tabs[base].pictureList};
    return exists(app, f) ? f : Field{};
}

int32_t chosenPicture(TOZKFramework& app) {
    const Field f = startPictureList(app);
    if (!exists(app, f)) return kRandomPicture;
    const int32_t entry = app.getTopIndex(f.dialog, f.element);
    return entry >= 1 && entry <= kRandomPicture ? entry : kRandomPicture;
}

void install(TOZKFramework& app) {
    installedApp = &app;
    shellseam::Services s = shellseam::services();
    s.ownPicture = [] { return installedApp ? chosenPicture(*installedApp) : 0; };
    shellseam::setServices(s);
}

void uninstall() {
    installedApp = nullptr;
    shellseam::Services s = shellseam::services();
    s.ownPicture = nullptr;
    shellseam::setServices(s);
}

}  // namespace ownplayer

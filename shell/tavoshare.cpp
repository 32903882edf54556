#include "shell/tavoshare.h"

#include <algorithm>
#include <cmath>

#include "core/base/errlog.h"
#include "core/table/tableview.h"
#include "framework/ozkapp.h"
#include "framework/ozkint.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registry.h"

namespace tavoshare {

int32_t menuButtonHeight = 45;

int32_t productNumber() { return 161; }

std::string registryKey(bool userHive, int32_t product) {
    return std::string(userHive ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE") + "\\SOFTWARE\\derudud\\kartenspiele\\" +
           std::to_string(product);
}

std::string registryFile() { return paths::join(tableview::getAppDataFolder(), "registry.txt"); }

namespace {
// A key file too large to be one is read as no values (tellIfKeyFileTooLarge says so).
platform::RegistryLookup lookup(const std::string& key, const std::string& name, std::string& value) {
    return platform::registryRead(registryFile(), key, name, value);
}
}  // namespace

void tellIfKeyFileTooLarge() {
    const std::string file = registryFile();
    if (files::fileSize(file) > platform::kMaxKeyFileBytes)
        errlog::line("the key file " + file + " is larger than " + std::to_string(platform::kMaxKeyFileBytes) +
                     " bytes and is not read; its values are taken as missing");
}

std::string cleanRegistryText(const std::string& raw) {
    std::string text = raw.substr(0, raw.find(' '));
    text = text.substr(0, 22);
    for (char ch : text) {
        const uint8_t c = static_cast<uint8_t>(ch);
        const bool ok = c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                        (c >= 'A' && c <= 'Z') || c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xE4 || c == 0xF6 ||
                        c == 0xFC || c == 0xDF;
        if (!ok) return std::string();
    }
    return text;
}

void readRegistryValue(const std::string& name, int32_t product, std::string& text) {
    std::string raw;
    text.clear();
    if (lookup(registryKey(false, product), name, raw) == platform::RegistryLookup::Found)
        text = cleanRegistryText(raw);
}

void dataFolder(std::string& path) { path = "\\data\\"; }

void tempFolder(std::string& path) {
    dataFolder(path);
    std::string value;
    if (lookup(registryKey(true, productNumber()), "tempdir", value) ==
            platform::RegistryLookup::Found &&
        !value.empty())
        path = value;
}

std::string counterBase() {
    std::string value;
    lookup(registryKey(false, productNumber()), "CounterBase", value);
    return value;
}

std::string lobbyBase() {
    std::string value;
    lookup(registryKey(false, productNumber()), "LobbyBase", value);
    return value;
}

// --- Credits ------------------------------------------------------------------------------------

void addCreditsLine(TOZKApplication& app, int32_t listElement, const std::string& text, const std::string&) {
    app._addstring(listElement, text, 0);
}

void fillCredits(TOZKApplication& app, int32_t, int32_t e) {
    auto line = [&](const std::string& text) { addCreditsLine(app, e, text, ""); };
    const char* lines[] = {"", "CREDITS", "", "- Producing -", "Lena Brandt", "Tomasz Wierzbicki", "",
                           "- Graphics -", "Mira Okonkwo", "Jonas Feld", "", "- Design & Development -",
                           "Henrik Aaltonen", "Sofia Marquardt", "", "- Music -", "Paul Reinholt",
                           "www.reinholt-klangwerk.example", "", "", "- Voices -", "Anke Voss", "Bernd Kallweit",
                           "Clara Stein", "Dario Mendes", "Eva Lindqvist", "", "- Betatest -", "Fritz Haller",
                           "Greta Nowak", "Hannes Eder", "Ines Karlsson", "Jan Petrov", "Kim Albers", "Lutz Meier",
                           "", "", "Published by Zib Zib Cardgames 2013", "Developed by the Zib Zib team 2013"};
    for (const char* l : lines) line(l);
    for (int i = 0; i < 27; ++i) line("");
}

// --- Captions and layouts -----------------------------------------------------------------------

void fitButtonTexts(TOZKApplication& app, int32_t di_netzmenue) {
    for (int32_t d = 1; d <= app.diags.count; ++d) {
        TOZKDialog& dl = app.diags.dialogs[d];
        if (dl.count < 1) continue;
        const TOZKElement& title = dl.elements[1];
        const double w = dl.storedWidth != 0 ? dl.storedWidth : dl.width;
        const double cx = (dl.storedWidth != 0 ? dl.storedX : dl.x) + w / 2;
        const double cy = dl.top + dl.height / 2.0;
        const bool titled = title.kind == ekLabel && !app.getCaptionText(d, 1).empty() && title.scale > 1.2f;
        if (!titled) continue;
        if (std::fabs(w - 300) < 30 && std::fabs(cx - 405) < 20 && std::fabs(cy - 280) < 20 &&
            std::fabs(dl.height - 369) < 30) {
            TOZKElement& t = dl.elements[1];
            t.scale = 2.1f;
            t.y = 12;
            const double width = app.getTextWidth(app.getCaptionText(d, 1), false);
            for (int guard = 0; guard < 300 && width * app.diags.dialogs[d].elements[1].scale > 13; ++guard)
                app.diags.dialogs[d].elements[1].scale -= 0.01f;
        } else if (std::fabs(w - 640) < 30 && std::fabs(cx - 405) < 25 && std::fabs(cy - 270) < 25 &&
                   std::fabs(dl.height - 435) < 30) {
            dl.elements[1].y = 15;
        }
    }
    if (app.isElement(di_netzmenue, 1) && di_netzmenue != 0) app.diags.dialogs[di_netzmenue].elements[1].scale = 1.7f;
}

void shiftElementX(TOZKApplication& app, int32_t d, int32_t e, int32_t dx) {
    if (TOZKElement* el = app.element(d, e)) {
        el->x = ozkint::to16(el->x + dx);
        el->storedX += dx;
    }
}

void widenElement(TOZKApplication& app, int32_t d, int32_t e, int32_t dw) {
    if (TOZKElement* el = app.element(d, e)) {
        el->width += dw;
        el->storedWidth += dw;
    }
}

namespace {

int32_t findElement(TOZKApplication& app, int32_t d, const std::string& caption) {
    for (int32_t e = 1; e <= app.diags.dialogs[d].count; ++e)
        if (app.getCaptionText(d, e) == caption) return e;
    return 0;
}

int32_t findLongList(TOZKApplication& app, int32_t d, int32_t x, int32_t y) {
    for (int32_t e = 1; e <= app.diags.dialogs[d].count; ++e) {
        const TOZKElement& el = app.diags.dialogs[d].elements[e];
        if ((el.kind == ekLongList || el.kind == ekLongPlain) && (x < 0 || (el.x == x && el.y == y))) return e;
    }
    return 0;
}

}  // namespace

void adjustLayouts(TOZKApplication& app, int32_t di_hilfe, int32_t di_spielliste, int32_t di_internetspiel) {
    if (app.isDialog(di_hilfe) && di_hilfe != 0) {
        // The help grows downwards, but only as far as the screen reaches: its "Zurück" stays
        // inside it and above the band the aspect fit keeps for the screen's own bottom elements,
        // and the text page ends above "Zurück".
        constexpr int32_t kScreenBottom = 590, kBottomBand = 575, kMargin = 7;
        TOZKDialog& dl = app.diags.dialogs[di_hilfe];
        dl.height = ozkint::to16(std::min(dl.height + 100, kScreenBottom - dl.top));
        int32_t backTop = 0;
        if (dl.count >= 2) {
            TOZKElement& back = dl.elements[2];
            const int32_t lowest = std::min(dl.height - kMargin, kBottomBand - 1) - back.height;
            back.y = ozkint::to16(std::min(back.y + 90, lowest));
            backTop = back.y;
        }
        // The text page under the lists: the first long list of the dialog.
        const int32_t list = findLongList(app, di_hilfe, -1, -1);
        if (list != 0) {
            TOZKElement& l = dl.elements[list];
            const int32_t grow = std::max(0, std::min(90, backTop - kMargin - (l.y + l.height)));
            l.height += grow;
            // Its scroller (third link) and down arrow (second link).
            if (l.linkCount >= 3) dl.elements[l.links[3]].height += grow;
            if (l.linkCount >= 2) dl.elements[l.links[2]].y = ozkint::to16(dl.elements[l.links[2]].y + grow);
        }
    }
    if (app.isDialog(di_spielliste) && di_spielliste != 0) {
        TOZKDialog& dl = app.diags.dialogs[di_spielliste];
        dl.width = ozkint::to16(dl.width + 25);
        dl.storedWidth += 25;
        int32_t upper = 0, lower = 0;
        for (int32_t e = 1; e <= dl.count; ++e) {
            if (dl.elements[e].kind != ekLongList) continue;
            if (upper == 0) upper = e; else if (lower == 0) lower = e;
        }
        if (upper != 0) {
            shiftElementX(app, di_spielliste, upper, 10);
            dl.elements[upper].height += 70;
        }
        if (lower != 0) {
            shiftElementX(app, di_spielliste, lower, 10);
            dl.elements[lower].y = ozkint::to16(dl.elements[lower].y + 80);
        }
    }
    if (app.isDialog(di_internetspiel) && di_internetspiel != 0) {
        TOZKDialog& dl = app.diags.dialogs[di_internetspiel];
        const int32_t list = findElement(app, di_internetspiel, "InternetLB");
        if (list != 0) {
            dl.elements[list].storedX += 60;
            dl.elements[list].width += 60;
        }
        dl.width = ozkint::to16(dl.width + 60);
        dl.storedWidth += 60;
        dl.x = ozkint::to16(dl.x - 30);
        dl.storedX -= 30;
        const int32_t back = findElement(app, di_internetspiel, "Zurück");
        if (back != 0) shiftElementX(app, di_internetspiel, back, 30);
        const int32_t b2 = findElement(app, di_internetspiel, "Button2");
        if (b2 != 0) {
            widenElement(app, di_internetspiel, b2, 30);
            shiftElementX(app, di_internetspiel, b2, 5);
        }
        const int32_t b3 = findElement(app, di_internetspiel, "Button3");
        if (b3 != 0) {
            shiftElementX(app, di_internetspiel, b3, 40);
            widenElement(app, di_internetspiel, b3, 5);
        }
    }
}

// --- The two shared dialogs ---------------------------------------------------------------------

TavoDialog tavoCreateDialog(TOZKApplication& app, const std::string& name, bool canasta) {
    TavoDialog r;
    auto textButton = [&](int32_t x, int32_t y, int32_t width, int32_t height, const std::string& caption) {
        return app.addButton(ekText, x, y, width, height, erMenuText, caption, "", 45, 40, 20, 5, 1.3f);
    };
    if (name == "highscore") {
        r.dialog = app.createDialogOfKind(1, "Highscore");
        app.setDialogStyle(r.dialog, 10, "menu2.jpg", 1.8f, 0);
        app.setCurrentDialog(r.dialog);
        r.back = textButton(270, 470, 140, menuButtonHeight, "Zurück");
        r.title = app.createElement(ekLabel, 304, 52, "Liste x", -1, -1, 0, 1.2f);
        app.diags.dialogs[r.dialog].height = ozkint::to16(app.diags.dialogs[r.dialog].height + 30);
        r.list = app.createElement(ekLongList, 20, 120, "Highscoreliste", 580, 277, 4, 1.0f);
        r.list1 = textButton(80, 415, 140, menuButtonHeight, "Liste 1");
        r.list2 = textButton(270, 415, 140, menuButtonHeight, "Liste 2");
        r.list3 = textButton(460, 415, 140, menuButtonHeight, "Liste 3");
        r.reset = textButton(460, 470, 140, menuButtonHeight, "Zurücksetzen");
        if (r.reset) app.diags.dialogs[r.dialog].elements[r.reset].scale = 1.28f;
    } else if (name == "tutorial") {
        r.dialog = app.createDialog(40, 507, 720, 183, 0, "#TutorialPanel", 1, 1, "", 1.0f);
        app.setDialogStyle(r.dialog, 10, "menu2.jpg", 1.8f, 0);
        app.setCurrentDialog(r.dialog);
        r.text = app.createElement(ekLabel, 11, 6, "Tutorial Text.", canasta ? 87 : 90, 6, 0.02f, 1.0f);
        r.forward = textButton(380, 123, 100, 38, app.getFragment("f_dialog_weiter"));
        r.back = textButton(230, 123, 100, 38, app.getFragment("*Zurück"));
    }
    return r;
}

}  // namespace tavoshare

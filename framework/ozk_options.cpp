// The framework's two dialogs (options, graphics and sound), reading them into the options, their
// buttons, the option files with the window's place, and the GL capability probe.
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "framework/ozkapp.h"
#include "framework/ozkint.h"
#include "framework/ui.h"
#include "platform/clock.h"
#include "platform/filelog.h"
#include "platform/files.h"
#include "platform/gl.h"
#include "platform/http.h"

using ozkint::rounded;
using ozkint::to16;

namespace {

// A decimal integer of an edit field; a text that is not one throws (the fallback path).
int32_t decimal(const std::string& text) {
    size_t used = 0;
    const long v = std::stol(text, &used, 10);
    if (used != text.size()) throw std::invalid_argument("not a number: " + text);
    return static_cast<int32_t>(v);
}

void colour(const std::string& text, float out[4]) {
    if (!ui::parseColour(text, out)) throw std::invalid_argument("not a colour: " + text);
}

}  // namespace

// --- Building -----------------------------------------------------------------------------------

int32_t TOZKApplication::assignToTabPage(int32_t tabPage, int32_t page, int32_t n) {
    const int32_t d = creationDialog;
    const int32_t last = diags.dialogs[d].count;
    for (int32_t e = std::max(1, last - n + 1); e <= last; ++e) {
        if (e == tabPage) continue;
        diags.dialogs[d].elements[e].page = static_cast<int16_t>(page);
        addLink(tabPage, e);
    }
    return last;
}

void TOZKApplication::buildOptionDialogs() {
    auto label = [&](int32_t x, int32_t y, const std::string& caption) { return addLabel(ekLabel, x, y, caption); };
    auto edit = [&](int32_t x, int32_t y, int32_t width, int32_t length, const std::string& text) {
        return createElement(ekEdit, x, y, text, width, 0, static_cast<float>(length), 1);
    };
    auto horList = [&](int32_t x, int32_t y, int32_t width, std::initializer_list<const char*> entries) {
        const int32_t e = createElement(ekHorList, x, y, "HorList", width, 24, 0, 1);
        for (const char* entry : entries) _addstring(e, entry, 0);
        setTopIndex(creationDialog, e, 1);
        setCaption(creationDialog, e, *entries.begin(), 0);
        return e;
    };
    auto button = [&](int32_t x, int32_t y, const std::string& caption) {
        return createElement(ekButton, x, y, caption, 140, 32, 0, 1);
    };

    // The framework options dialog: fonts, colours, style and information.
    settingsDialog = createDialog(85, 38, 640, 530, 1, "OpenZK-Optionen", 1, 0, "", 1);
    const int32_t sd = settingsDialog;
    settingsTabPage = createElement(ekTabPage, 20, 40, "Schrift/Border", 600, 330, 2, 1);
    opt.buttonFont = button(20, 40, "Schrift");
    opt.buttonBorder = button(170, 40, "Border");
    // Page 1: font and font colours.
    label(30, 90, "Font (Charwidth):");
    opt.fontEdit = edit(260, 90, 200, 128, "Arial");
    const char* fontColours[3] = {"Schrift (normal) RGBA:", "Schrift (fokus) RGBA:", "Schrift (disabled) RGBA:"};
    for (int i = 0; i < 3; ++i) {
        label(30, 125 + 35 * i, fontColours[i]);
        opt.colourEdits[i] = edit(260, 125 + 35 * i, 120, 8, "99999999");
    }
    label(30, 230, "OpenZK-Ordner:");
    opt.folderEdit = edit(260, 230, 200, 26, "data\\openzk\\");
    label(30, 265, "Schriftabstand %:");
    opt.spacingEdit = edit(260, 265, 60, 3, "100");
    assignToTabPage(settingsTabPage, 1, diags.dialogs[sd].count - opt.buttonBorder);
    // Page 2: border colours and styles.
    const int32_t firstOfPage2 = diags.dialogs[sd].count + 1;
    const char* borderLabels[5] = {"Border 1 (oben) RGBA:", "Border 2 (def) RGBA:", "Border 3 (unten) RGBA:",
                                   "Border 4 (weg) RGBA:", "Elem-Backgr. RGBA:"};
    const char* borderValues[5] = {"00354570", "00003380", "00354570", "00003380", "00003380"};
    for (int i = 0; i < 5; ++i) {
        label(30, 90 + 35 * i, borderLabels[i]);
        opt.colourEdits[3 + i] = edit(260, 90 + 35 * i, 120, 8, borderValues[i]);
    }
    label(30, 270, "Windowstyle:");
    opt.windowStyleList = horList(260, 270, 200, {"Default", "Rounded", "Curved", "Texture"});
    label(30, 320, "Highlight:");
    opt.highlightList = horList(260, 320, 200, {"Shining", "Shining+Turning", "Spiegel", "Schatten"});
    assignToTabPage(settingsTabPage, 2, diags.dialogs[sd].count - firstOfPage2 + 1);
    // Other settings.
    createElement(ekFrame, 20, 380, "Sonstige", 290, 60, 0, 1);
    label(30, 405, "Drehgeschw.");
    opt.speedEdits[0] = edit(140, 405, 50, 3, "550");
    opt.speedEdits[1] = edit(195, 405, 50, 3, "200");
    opt.speedEdits[2] = edit(250, 405, 50, 3, "50");
    // Information.
    createElement(ekFrame, 320, 380, "Infos", 300, 100, 0, 1);
    label(330, 400, "FPS:");
    opt.fpsValue = label(420, 400, "0");
    label(330, 420, "Auflösung:");
    opt.widthLabel = label(420, 420, "640");
    opt.heightLabel = label(480, 420, "480");
    label(330, 440, "Position:");
    settingsLeftLabel = label(420, 440, "0");
    settingsTopLabel = label(480, 440, "0");
    label(330, 460, "Version 4.0");
    // The OpenGL switches.
    createElement(ekFrame, 20, 450, "OpenGL", 290, 30, 0, 1);
    const char* glLabels[7] = {"GL_CULL_FACE:", "GL_DEPTH_TEST:", "GL_COL.MATERIAL:", "GL_BLEND:", "GL_MATERIAL:",
                               "Stenciltest:", "16 Bit Test:"};
    for (int i = 0; i < 7; ++i) {
        label(30 + 300 * (i / 4), 480 + 22 * (i % 4), glLabels[i]);
        const int32_t x = 180 + 300 * (i / 4), y = 480 + 22 * (i % 4);
        if (i == 2)
            opt.glLists[i] = horList(x, y, 120, {"Disabled", "GL_EMISSION", "GL_AMBIENT", "GL_DIFFUSE", "GL_SPECULAR",
                                                 "GL_AMBIENT&D."});
        else if (i == 4)
            opt.glLists[i] = horList(x, y, 120, {"Disabled", "GL_EMISSION", "GL_AMBIENT", "GL_DIFFUSE", "GL_SPECULAR",
                                                 "GL_AMBIENT&D.", "GL_SHININESS", "GL_COLOR_INDEXES"});
        else
            opt.glLists[i] = horList(x, y, 120, {"Enabled", "Disabled"});
    }
    // Buttons.
    createElement(ekFrame, 20, 565, "Einstellungen", 600, 40, 0, 1);
    opt.buttonRefresh = button(20, 570, "Aktualisieren");
    opt.buttonGraphics = button(170, 570, "Grafikoptionen");
    opt.buttonGLInfo = button(320, 570, "GLInfo");
    opt.buttonBack = button(470, 570, "Zurück");
    selectTabPage(sd, settingsTabPage, 1);

    // The graphics/sound dialog. Its lists show their arrows beside the text, as every choice
    // list of the program does; made as lists with a slider, they keep their element numbers
    // (and so the saved states of earlier versions), only the slider is never used.
    auto besideText = [&](int32_t list) {
        TOZKDialog& dl = diags.dialogs[creationDialog];
        TOZKElement& l = dl.elements[list];
        l.height = 20;
        TOZKElement& left = dl.elements[list + 1];
        TOZKElement& right = dl.elements[list + 2];
        TOZKElement& slider = dl.elements[list + 3];
        TOZKElement& text = dl.elements[list + 4];
        left.x = to16(l.x + 2), left.y = to16(l.y - 4);
        right.x = to16(l.x + l.width + 2), right.y = to16(l.y - 4);
        // The slider stays the list's third link, where the text box is drawn, but it is never
        // drawn itself and has no height to be hit in.
        slider.caption.set("_");
        slider.y = l.y;
        slider.height = 0;
        text.x = to16(l.x + 35), text.y = l.y;
        text.width = l.width - 29;
        text.height = 25;
        return list;
    };
    auto choice = [&](int32_t x, int32_t y, int32_t width, std::initializer_list<const char*> entries) {
        return besideText(horList(x, y, width, entries));
    };
    auto textButton = [&](int32_t x, int32_t y, int32_t width, const std::string& caption) {
        return addButton(ekText, x, y, width, 40, erMenuText, caption, "", 45, 40, 20, 5, 1.3f);
    };
    di_ozkgrafik = createDialogOfKind(1, "Grafik/Sound");
    const int32_t gd = di_ozkgrafik;
    opt.gBack = textButton(130, 462, 160, "Zurück");
    // The screen mode, on the graphics page only.
    const int32_t modeFrame = createElement(ekFrame, 30, 42, "Bildschirmmodus", 580, 130, 0, 1);
    opt.gWindow = createElement(ekCheckBox, 50, 86, "Fenster", -1, -1, 0, 1);
    opt.gFullScreen = createElement(ekCheckBox, 50, 128, "Vollbild", -1, -1, 0, 1);
    linkElement(modeFrame, opt.gWindow);
    linkElement(modeFrame, opt.gFullScreen);
    diags.dialogs[gd].elements[modeFrame].value = 0;  // an option group
    {
        const int32_t e = createElement(ekHorList, 250, 90, "HorList", 300, 24, 0, 1);
        for (int32_t i = 1; i <= 27; ++i) {
            const WindowSize& s = windowSizes[i];
            const double r = static_cast<double>(s.width) / s.height;
            char text[40];
            const char* suffix = std::abs(r - 1.6) <= 0.01 ? " (16:10)" : std::abs(r - 16.0 / 9.0) <= 0.01 ? " (16:9)" : "";
            std::snprintf(text, sizeof text, "%d x %d%s", s.width, s.height, suffix);
            _addstring(e, text, 0);
        }
        setTopIndex(gd, e, 1);
        setCaption(gd, e, getListEntry(gd, e, 1), 0);
        opt.gWindowList = besideText(e);
        linkElement(opt.gWindow, e);
    }
    opt.gFullList = besideText(createElement(ekHorList, 250, 132, "HorList", 300, 24, 0, 1));
    linkElement(opt.gFullScreen, opt.gFullList);
    setChecked(gd, opt.gWindow, 1);
    setElementEnabled(gd, opt.gFullList, 0);
    opt.gApply = textButton(350, 462, 250, "Änderungen übernehmen");
    setElementEnabled(gd, opt.gApply, 0);
    opt.gTabPage = createElement(ekTabPage, 30, 222, "Grafik/Sound", 580, 218, 2, 1);
    diags.dialogs[gd].elements[modeFrame].page = 1;
    addLink(opt.gTabPage, modeFrame);
    // Page 1: detail and effects. The two effect lists are hidden once the textures are loaded;
    // they stay on the two last rows, under the effect boxes.
    const int32_t page1 = diags.dialogs[gd].count + 1;
    createElement(ekFrame, 40, 212, "Grafikdetail", 560, 232, 0, 1);
    label(55, 262, "Texturgenauigkeit");
    opt.gTexture = choice(250, 267, 300, {"Niedriges Detail", "Standard", "Hohes Detail"});
    label(55, 307, "Grafikqualität");
    opt.gQuality = choice(250, 312, 300, {"Sehr niedrig", "Niedrig", "Standard", "Hoch", "Sehr hoch", "Extrem hoch"});
    opt.gEffectsLabel = label(55, 352, "Effekte (nur 32 Bit)");
    opt.gEffects = choice(250, 357, 300, {"Keine", "Reflektion", "Schatten", "Alle"});
    opt.gEffectDetailLabel = label(55, 397, "Effekte Detail");
    opt.gEffectDetail = choice(250, 402, 300, {"Niedrig", "Standard", "Hoch"});
    assignToTabPage(opt.gTabPage, 1, diags.dialogs[gd].count - page1 + 1);
    // Page 2: volumes and music.
    const int32_t page2 = diags.dialogs[gd].count + 1;
    createElement(ekFrame, 40, 212, "Lautstärke", 560, 232, 0, 1);
    const char* volumeLabels[3] = {"Sprachausgabe", "Soundeffekte", "Musik"};
    int32_t* volumeLists[3] = {&opt.gVoice, &opt.gEffectsVolume, &opt.gMusic};
    for (int i = 0; i < 3; ++i) {
        label(55, 262 + 45 * i, volumeLabels[i]);
        *volumeLists[i] = choice(250, 267 + 45 * i, 300,
                                 {"Aus", "Ein (20%)", "Ein (40%)", "Ein (60%)", "Ein (80%)", "Ein (100%)"});
        setTopIndex(gd, *volumeLists[i], 6);
        setCaption(gd, *volumeLists[i], "Ein (100%)", 0);
    }
    label(55, 397, "Musiktitel");
    opt.gMusicTitle = choice(250, 402, 300, {"Gemischt", "Musiktitel 1", "Musiktitel 2", "Musiktitel 3",
                                             "Musiktitel 4", "Musiktitel 5"});
    assignToTabPage(opt.gTabPage, 2, diags.dialogs[gd].count - page2 + 1);
    // The effect boxes, made after the tab page, on page 1, in the row under the quality.
    const int32_t boxes = diags.dialogs[gd].count + 1;
    opt.gShadow = createElement(ekCheckBox, 55, 352, "Schatteneffekt", -1, -1, 0, 1);
    opt.gMirror = createElement(ekCheckBox, 250, 352, "Spiegelung", -1, -1, 0, 1);
    opt.gSoftShadow = createElement(ekCheckBox, 420, 352, "Weiche Schatten", -1, -1, 0, 1);
    assignToTabPage(opt.gTabPage, 1, diags.dialogs[gd].count - boxes + 1);
    selectTabPage(gd, opt.gTabPage, 1);
}

// --- Reading the options ------------------------------------------------------------------------

void TOZKApplication::applyGraphicsOptions(bool full) {
    const int32_t sd = settingsDialog, gd = di_ozkgrafik;
    if (!isDialog(sd) || !isDialog(gd) || opt.gApply == 0) return;
    bool normal = true;
    try {
        // 1. The options dialog.
        appopt.rotationSpeed1 = decimal(getCaptionText(sd, opt.speedEdits[0]));
        appopt.rotationSpeed2 = decimal(getCaptionText(sd, opt.speedEdits[1]));
        appopt.rotationSpeed3 = decimal(getCaptionText(sd, opt.speedEdits[2]));
        appopt.fontName = getCaptionText(sd, opt.fontEdit);
        float* colours[8] = {appopt.fontColour,         appopt.fontFocusColour,     appopt.fontDisabledColour,
                             appopt.borderTopColour,    appopt.borderDefaultColour, appopt.borderBottomColour,
                             appopt.borderGoneColour,   appopt.elementBackColour};
        for (int i = 0; i < 8; ++i) colour(getCaptionText(sd, opt.colourEdits[i]), colours[i]);
        appopt.windowStyle = getTopIndex(sd, opt.windowStyleList);
        appopt.highlightStyle = getTopIndex(sd, opt.highlightList);
        // 2. Spacing: checked as a number, then always 1.1.
        const std::string spacing = getCaptionText(sd, opt.spacingEdit);
        if (spacing.size() > 2) decimal(spacing);
        appopt.fontSpacing = 1.1f;
        // 3. Effects.
        appopt.shadowEffect = isChecked(gd, opt.gShadow);
        appopt.softShadows = isChecked(gd, opt.gSoftShadow);
        appopt.mirrorEffect = 0;
    } catch (const std::exception&) {
        normal = false;
        appopt.rotationSpeed1 = 550, appopt.rotationSpeed2 = 250, appopt.rotationSpeed3 = 50;
        appopt.fontName = "Arial";
        for (float* c : {appopt.fontColour, appopt.fontFocusColour, appopt.fontDisabledColour})
            std::fill(c, c + 4, 99.0f);
        for (float* c : {appopt.borderTopColour, appopt.borderDefaultColour}) std::fill(c, c + 4, 50.0f);
        appopt.skinFolder = "data\\openzk";
        appopt.fontSpacing = 1.0f;
        appopt.shadowEffect = appopt.softShadows = appopt.mirrorEffect = 0;
    }
    // 4. Soft shadows need the shadow effect and auxiliary buffers.
    setElementEnabled(gd, opt.gSoftShadow, appopt.shadowEffect && !appopt.noAuxBuffers);
    if (appopt.noAuxBuffers) {
        setElementEnabled(gd, opt.gSoftShadow, 0);
        setChecked(gd, opt.gSoftShadow, 0);
        appopt.softShadows = 0;
    }
    // 5. The colour depth decides the effects when the 16-bit test is on.
    if (appopt.glTest16Bit == 1) applyColourDepth(appopt.colourBits);
    // 6. Screen, detail, volumes.
    appopt.fullScreen = isChecked(gd, opt.gFullScreen);
    appopt.windowSizeIndex = std::clamp(getTopIndex(gd, opt.gWindowList), 1, 27);
    appopt.fullScreenModeIndex = getTopIndex(gd, opt.gFullList);
    appopt.textureDetail = std::max(getTopIndex(gd, opt.gTexture), 1);
    appopt.graphicsQuality = getTopIndex(gd, opt.gQuality);
    extremeQuality = appopt.graphicsQuality == 6;
    if (normal && appopt.graphicsQuality == 6) appopt.graphicsQuality = 5;
    appopt.textureFilter = 3;
    appopt.voiceVolume = 7 - getTopIndex(gd, opt.gVoice);
    appopt.effectsVolume = 7 - getTopIndex(gd, opt.gEffectsVolume);
    appopt.musicVolume = 7 - getTopIndex(gd, opt.gMusic);
    appopt.musicTitle = getTopIndex(gd, opt.gMusicTitle);
    // 7. Derived values.
    appopt.displaySignature = appopt.textureDetail + 2 * appopt.windowSizeIndex + 10 * appopt.fullScreenModeIndex;
    if (appopt.fullScreen) appopt.displaySignature *= 2;
    appopt.textureLevel = appopt.textureDetail + (appopt.fullScreen ? 100 : 0);
    // 8. The apply button.
    const int32_t volumes = appopt.musicVolume + 10 * appopt.voiceVolume + 100 * appopt.effectsVolume;
    const int32_t applied = appopt.appliedMusicVolume + 10 * appopt.appliedVoiceVolume + 100 * appopt.appliedEffectsVolume;
    uint8_t enable = appopt.displaySignature != appopt.appliedDisplaySignature ||
                     appopt.musicTitle != appopt.appliedMusicTitle || volumes != applied;
    // 9. A full apply records the values.
    if (full) {
        appopt.appliedDisplaySignature = appopt.displaySignature;
        appopt.appliedMusicTitle = appopt.musicTitle;
        appopt.appliedVoiceVolume = appopt.voiceVolume;
        appopt.appliedEffectsVolume = appopt.effectsVolume;
        appopt.appliedMusicVolume = appopt.musicVolume;
    }
    // 10. Another window width.
    if (!appopt.fullScreen && windowSizes.size() > 27 && windowSizes[appopt.windowSizeIndex].width != windowWidth) enable = 1;
    setElementEnabled(gd, opt.gApply, enable);
    // 11. Effect detail.
    if (normal) {
        const int32_t level = extremeQuality ? 3 : 2;
        appopt.effectDetailAtMost1 = level <= 1;
        appopt.effectDetailAtMost2 = level <= 2;
    } else {
        const int32_t level = getTopIndex(gd, opt.gEffectDetail);
        appopt.effectDetailAtMost1 = level <= 1;
        appopt.effectDetailAtMost2 = level <= 2;
    }
    // 12. The capabilities of the running context.
    if (state == 2) probeGLCapabilities(false);
}

void TOZKApplication::applyColourDepth(int32_t bits) {
    const int32_t gd = di_ozkgrafik;
    if (!isDialog(gd) || opt.gShadow == 0) return;
    if (bits > 31) {
        setElementEnabled(gd, opt.gShadow, 1);
        setElementEnabled(gd, opt.gSoftShadow, isChecked(gd, opt.gShadow) && !appopt.noAuxBuffers);
        setElementEnabled(gd, opt.gMirror, 0);
        appopt.shadowEffect = isChecked(gd, opt.gShadow);
        appopt.softShadows = isChecked(gd, opt.gSoftShadow);
        appopt.mirrorEffect = 0;
    } else {
        appopt.shadowEffect = appopt.softShadows = appopt.mirrorEffect = 0;
        setElementEnabled(gd, opt.gShadow, 0);
        setElementEnabled(gd, opt.gSoftShadow, 0);
        setElementEnabled(gd, opt.gMirror, 0);
    }
}

void TOZKApplication::probeGLCapabilities(bool withVersion) {
    swapControl = 0;
    try {
        probeSwapControl(1);
    } catch (const std::exception&) {
        swapControl = 0;
    }
    GLint aux = 0;
    gl::t().GetIntegerv(GL_AUX_BUFFERS, &aux);
    appopt.noAuxBuffers = aux <= 0;
    if (withVersion) {
        const GLubyte* v = gl::t().GetString(GL_VERSION);
        const std::string text = v ? reinterpret_cast<const char*>(v) : "";
        const int32_t major = !text.empty() && text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0;
        const size_t dot = text.find('.');
        const int32_t minor =
            dot != std::string::npos && dot + 1 < text.size() && text[dot + 1] >= '0' && text[dot + 1] <= '9'
                ? text[dot + 1] - '0'
                : 0;
        appopt.glVersion = 10 * major + minor;
    }
}

void TOZKApplication::showGraphicsPage() {
    const int32_t gd = di_ozkgrafik;
    selectTabPage(gd, opt.gTabPage, 1);
    setCaption(gd, 1, getFragment("f_menue_grafik"), 0);
    showDialog(gd);
    for (int32_t e : {opt.gFullScreen, opt.gWindow, opt.gFullList, opt.gWindowList}) setElementVisible(gd, e, 1);
    setChildrenVisible(gd, opt.gFullList, 1);
    setChildrenVisible(gd, opt.gWindowList, 1);
}

void TOZKApplication::showSoundPage() {
    const int32_t gd = di_ozkgrafik;
    selectTabPage(gd, opt.gTabPage, 2);
    setCaption(gd, 1, getFragment("f_menue_sound"), 0);
    showDialog(gd);
    for (int32_t e : {opt.gFullScreen, opt.gWindow, opt.gFullList, opt.gWindowList}) setElementVisible(gd, e, 0);
    setChildrenVisible(gd, opt.gFullList, 0);
    setChildrenVisible(gd, opt.gWindowList, 0);
}

// --- The two dialogs' buttons -------------------------------------------------------------------

void TOZKApplication::activateOptionsElement(int32_t d, int32_t e) {
    if (d == di_ozkgrafik && e == opt.gBack) {
        closeDialog(di_ozkgrafik);
        sendEvent(ecGraphicsApplied, ecGraphicsApplied);
        if (!appopt.fullScreen && appopt.textureLevel == appopt.textureDetail) {
            windowHeight = windowSizes[std::clamp(appopt.windowSizeIndex, 1, 27)].height;
            windowWidth = rounded(windowHeight / 3.0 * 4);
            setWindowMode();
        }
    } else if (d == di_ozkgrafik && e == opt.gApply) {
        graphicsPreset = 2;
        const bool changed = appopt.displaySignature != appopt.appliedDisplaySignature;
        const int32_t levelBefore = appopt.textureLevel;
        appopt.appliedDisplaySignature = appopt.displaySignature;
        if (!changed) {
            applyGraphicsOptions(true);
            sendEvent(ecGraphicsApplied, ecGraphicsApplied);
        } else if (appopt.fullScreen) {
            applyGraphicsOptions(true);
            if (hooks.pauseMusic) hooks.pauseMusic();
            setFullScreenMode(-1, true);
            if (hooks.resumeMusicIfActive) hooks.resumeMusicIfActive();
            sendEvent(ecGraphicsModeApplied, ecGraphicsModeApplied);
        } else {
            applyGraphicsOptions(false);
            windowHeight = windowSizes[std::clamp(appopt.windowSizeIndex, 1, 27)].height;
            windowWidth = rounded(windowHeight / 3.0 * 4);
            // Leaving full screen, the window's new context has its textures from setWindowMode.
            setWindowMode();
            if (appopt.textureLevel == levelBefore) {
                sendEvent(ecGraphicsApplied, ecGraphicsApplied);
            } else {
                loadFrameworkTextures(appopt.skinFolder);
                sendEvent(ecGraphicsModeApplied, ecGraphicsModeApplied);
            }
        }
    } else if (d == settingsDialog) {
        if (e == opt.buttonFont) selectTabPage(d, settingsTabPage, 1);
        if (e == opt.buttonBorder) selectTabPage(d, settingsTabPage, 2);
        if (e == opt.buttonBack) closeDialog(settingsDialog);
        if (e == opt.buttonGLInfo) showGLInformation();
        if (e == opt.buttonGraphics) showDialog(di_ozkgrafik);
        if (e == opt.buttonRefresh) {
            saveFrameworkOptions();
            if (appopt.displaySignature != appopt.appliedDisplaySignature) {
                releaseGLContext();
                setupGL(clientWidth, clientHeight);
                loadFrameworkTextures(appopt.skinFolder);
                Loadcompletely();
            }
        }
    }
}

// --- Option files and the window's place --------------------------------------------------------

void TOZKApplication::Loadcompletely() {
    // 1. The two option files.
    loadFrameworkOptions();
    // 2. Size and place from the information labels.
    auto number = [&](int32_t e, int32_t fallback) {
        try {
            return isElement(settingsDialog, e) ? decimal(getCaptionText(settingsDialog, e)) : fallback;
        } catch (const std::exception&) {
            return fallback;
        }
    };
    windowWidth = number(opt.widthLabel, 640);
    windowHeight = number(opt.heightLabel, 480);
    windowLeft = std::max(number(settingsLeftLabel, 0), 0);
    windowTop = std::max(number(settingsTopLabel, 0), 0);
    // 3. On the screen.
    int32_t sw = 0, sh = 0, bits = 0;
    ws_.desktop(sw, sh, bits);
    if (sw < windowLeft + windowWidth) windowLeft = std::max(sw - windowWidth, 0);
    if (sh < windowTop + windowHeight) windowTop = std::max(sh - windowHeight, 0);
    // 4. Not higher than the screen.
    if (windowHeight >= sh) windowHeight = sh;
    placeWindow();
    // 5. The options in full.
    applyGraphicsOptions(true);
}

// --- Diagnostics --------------------------------------------------------------------------------

void TOZKApplication::showGLInformation() {
    static const struct {
        GLenum name;
        const char* text;
    } values[] = {{GL_DEPTH_BITS, "GL_DEPTH_BITS="}, {GL_STENCIL_BITS, "GL_STENCIL_BITS="},
                  {GL_ALPHA_BITS, "GL_ALPHA_BITS="}, {GL_RED_BITS, "GL_RED_BITS="},
                  {GL_GREEN_BITS, "GL_GREEN_BITS="}, {GL_BLUE_BITS, "GL_BLUE_BITS="},
                  {GL_STENCIL_FAIL, "GL_STENCIL_FAIL="}};
    std::string text;
    for (const auto& v : values) {
        GLint n = 0;
        gl::t().GetIntegerv(v.name, &n);
        text += std::string(v.text) + std::to_string(n) + ", ";
    }
    messageBox(text, "OpenGL Information", 0, "", 0, 0);
}

bool TOZKApplication::appendLine(const std::string& fileName, const std::string& text, std::string* error) {
    return files::appendBounded(fileName, text + "\r\n", files::kLogBytes, error);
}

void TOZKApplication::startProfiler(int32_t count) {
    if (count > 20 || count < 0) {
        report("OZK range error: a profiler of " + std::to_string(count) + " slots");
        return;
    }
    profiler.startTick = platform::ticks();
    profiler.count = count;
    for (int32_t i = 0; i < count; ++i) profiler.sums[i] = 0;
}

void TOZKApplication::markProfiler(int32_t slot) {
    if (slot < 0 || slot > 20) {
        report("OZK range error: profiler slot " + std::to_string(slot));
        return;
    }
    profiler.marks[slot] = platform::ticks();
}

void TOZKApplication::addProfiler(int32_t slot) {
    if (slot < 0 || slot > 20) {
        report("OZK range error: profiler slot " + std::to_string(slot));
        return;
    }
    const uint32_t elapsed = platform::ticks() - profiler.marks[slot];
    if (elapsed >= 1) profiler.sums[slot] += elapsed;
}

void TOZKApplication::showProfilerReport() {
    const uint32_t total = platform::ticks() - profiler.startTick;
    std::string text = "Zeit gesamt: " + std::to_string(total) + " ms";
    for (int32_t i = 1; i <= profiler.count; ++i) {
        const double share = total > 0 ? profiler.sums[i] / static_cast<double>(total) * 100 : 0;
        text += "\n\rNr. " + std::to_string(i) + " " + profiler.names[i - 1] + ": " + std::to_string(rounded(share)) + " %";
    }
    messageBox(text, getFragment("f_dialog_spielergebnis"), 0, "!" + getFragment("f_dialog_weiter"), 0, 0);
}

// --- The start counter --------------------------------------------------------------------------

namespace ui {

namespace {
std::string counterBase;
}

void setCounterBase(const std::string& baseAddress) { counterBase = baseAddress; }

void sendPartnerCount(int32_t id) {
    if (counterBase.empty()) return;
    std::string body;
    platform::httpGet(counterBase + "partner/index.php?ACTION=count&id=" + std::to_string(id) +
                          "&noipcheck=1&caller=affid",
                      1800, 1800, body);
}

}  // namespace ui

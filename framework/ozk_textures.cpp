// Textures: reading pictures, the upload with the framework's id rules, the named textures, the
// framework's texture set behind the loading screen, the screen-quad helpers, fonts and surfaces.
#include <algorithm>
#include <array>
#include <cctype>

#include "core/base/errlog.h"
#include "core/base/filetext.h"
#include "core/table/envparam.h"
#include "framework/ozkapp.h"
#include "framework/ozkint.h"
#include "framework/ui.h"
#include "framework/windowbox.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gl.h"
#include "platform/image.h"
#include "platform/paths.h"

using ozkint::rounded;

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string extensionOf(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    const size_t slash = name.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return name.substr(dot);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A mask as read from its file. Every card of a design shares one mask, so loading a design would
// decode the same file some sixty times: the last one decoded is kept with its bytes and used
// again while the file holds the same bytes.
const platform::Image* readMask(const std::string& path) {
    static files::Bytes keptBytes;
    static platform::Image kept;
    files::Bytes bytes;
    if (!files::readFile(path, bytes)) return nullptr;
    if (bytes == keptBytes && kept.width > 0) return &kept;
    keptBytes.clear(), kept = {};
    if (!platform::decodeBmp(bytes, kept, nullptr)) return nullptr;
    keptBytes = std::move(bytes);
    return &kept;
}

}  // namespace

// --- Reading a picture --------------------------------------------------------------------------

TTexture TOZKApplication::readTexture(int32_t id, const std::string& alphaFileName, bool wantAlpha,
                                      const std::string& fileName) {
    TTexture t;
    t.id = id;
    const std::string path = dataPath(fileName);
    // 1. The installation's pictures are needed: without one the program cannot go on. The player
    // learns which file it is and how it comes back; the log keeps where it was looked for.
    const std::string caption = inLanguage("Fehler in ", "Error in ") + programFileName;
    auto halt = [&](const std::string& what, const std::string& detail) {
        const std::string text = what + " " + filetext::reinstall() + " " +
                                 inLanguage("Das Programm wird beendet.", "The program ends.");
        filetext::log(text, path, detail);
        ws_.messageBox(text, caption, true);
        throw ProgramHalt{1};
    };
    const std::string picture = inLanguage("Die Bilddatei ", "The picture file ") + filetext::quoted(fileName);
    if (!files::exists(path)) halt(picture + inLanguage(" fehlt.", " is missing."), "");
    const std::string ext = upper(extensionOf(fileName));
    platform::Image image;
    std::string maskName, error;
    const bool bmp = ext == ".BMP", jpeg = ext == ".JPG" || ext == ".TMP" || ext == ".DAT";
    if (bmp || jpeg) {
        // 3, 4. The picture and the name of its mask.
        const bool read = bmp ? platform::readBmp(path, image, &error) : platform::readJpeg(path, image, &error);
        if (!read) {
            // The picture stays empty and loading goes on.
            const files::Failure why = files::lastFailure();
            const std::string text = picture + inLanguage(" kann nicht gelesen werden. ", " cannot be read. ") +
                                     (why == files::Failure::none ? filetext::damaged() : filetext::reason(why, false)) +
                                     " " + filetext::reinstall();
            filetext::log(text, path, error);
            platformMessageBox(text, caption);
            return t;
        }
        if (bmp)
            maskName = fileName.substr(0, fileName.size() - ext.size()) + "a" + extensionOf(fileName);
        else
            maskName = fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0) + "a.bmp";
        if (!alphaFileName.empty()) {
            maskName = alphaFileName;
            wantAlpha = true;
        }
        // The mask is read as it is: a header the old loader "repaired" loads unchanged, and the
        // installation folder is never written.
        const platform::Image* maskRead = wantAlpha && files::exists(dataPath(maskName)) ? readMask(dataPath(maskName)) : nullptr;
        const bool useMask = maskRead != nullptr;
        const platform::Image& mask = useMask ? *maskRead : image;
        // 5. Pixels.
        t.width = image.width;
        t.height = image.height;
        const size_t n = static_cast<size_t>(image.width) * image.height;
        if (wantAlpha) {
            t.rgba.resize(n * 4);
            for (int32_t row = 0; row < image.height; ++row)
                for (int32_t x = 0; x < image.width; ++x) {
                    const size_t p = static_cast<size_t>(row) * image.width + x;
                    const uint8_t r = image.rgb[p * 3], g = image.rgb[p * 3 + 1], b = image.rgb[p * 3 + 2];
                    uint8_t a = (r == 255 && g == 0 && b == 0) ? 0 : 255;
                    if (useMask) {
                        // A mask of another size counts as opaque where it has no pixel.
                        a = (row < mask.height && x < mask.width)
                                ? mask.rgb[(static_cast<size_t>(row) * mask.width + x) * 3 + 2]
                                : 255;
                    }
                    t.rgba[p * 4] = r, t.rgba[p * 4 + 1] = g, t.rgba[p * 4 + 2] = b, t.rgba[p * 4 + 3] = a;
                }
        } else {
            t.rgb = image.rgb;
        }
        if (bmp && n > 0) {
            const size_t c = (static_cast<size_t>(image.height / 2) * image.width + image.width / 2) * 3;
            t.centreRed = image.rgb[c], t.centreGreen = image.rgb[c + 1], t.centreBlue = image.rgb[c + 2];
        }
        return t;
    }
    if (ext == ".TGA") {
        // 6. Uncompressed true-colour TGA; these files come with the installation, so a broken
        // one ends the program.
        files::Bytes d;
        files::readFile(path, d);
        if (!platform::decodeTga(d, image, &error)) {
            if (error == "read error") halt(picture + inLanguage(" ist beschädigt.", " is damaged."), error);
            halt(picture + inLanguage(" hat ein unbekanntes Format.", " has a format the program does not know."),
                 error);
        }
        t.width = image.width;
        t.height = image.height;
        t.rgb = std::move(image.rgb);
    }
    return t;
}

// --- Loading into GL ----------------------------------------------------------------------------

namespace {
// Counted over the process, as the GL contexts are.
uint32_t nextTextureGeneration() {
    static uint32_t changes = 0;
    return ++changes;
}
}  // namespace

int32_t TOZKApplication::loadTexture(int32_t& idVariable, const std::string& fileName, bool trilinear,
                                     const std::string& alphaFileName, bool mipmaps, bool alpha) {
    auto& g = gl::t();
    textureGeneration = nextTextureGeneration();
    // 1. Loading many files keeps the window alive.
    processMessages();
    // 2. Ids below 40 stay free for the program's fixed ids.
    if (idVariable < 40) {
        if (idVariable >= 1) deleteTexture(idVariable);
        GLuint id = 0;
        for (int guard = 0; guard < 100000 && id < 40; ++guard) g.GenTextures(1, &id);
        idVariable = static_cast<int32_t>(id);
        highestTexture = std::max(highestTexture, idVariable);
    }
    // 3. A missing file of set "\1" comes from the next set.
    std::string name = fileName;
    if (!files::exists(dataPath(name))) {
        const size_t one = name.rfind("\\1"), two = name.rfind("\\2");
        const size_t at = one == std::string::npos ? two : two == std::string::npos ? one : std::max(one, two);
        if (at != std::string::npos) name[at + 1] = static_cast<char>(name[at + 1] + 1);
    }
    // 4, 5. Alpha when there is a mask.
    const std::string maskGuess = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) + "a.bmp";
    if (files::exists(dataPath(maskGuess)) || !alphaFileName.empty()) alpha = true;
    TTexture t = readTexture(idVariable, alpha ? alphaFileName : std::string(), alpha, name);
    if (t.width <= 0 || t.height <= 0) return idVariable;
    // 6. Binding and wrapping.
    g.Enable(GL_TEXTURE_2D);
    g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(idVariable));
    g.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    const bool rgba = !t.rgba.empty();
    const void* pixels = rgba ? static_cast<const void*>(t.rgba.data()) : static_cast<const void*>(t.rgb.data());
    const GLenum format = rgba ? GL_RGBA : GL_RGB;
    if (appopt.glVersion <= 20 || endsWith(name, "e10.bmp")) {
        // 7. Older GL: mipmaps built by GLU.
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.gluBuild2DMipmaps(GL_TEXTURE_2D, rgba ? 4 : 3, t.width, t.height, format, GL_UNSIGNED_BYTE, pixels);
    } else {
        // 8. Automatic mipmaps on high detail.
        if (mipmaps && appopt.textureDetail == 3) {
            g.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
            g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        } else {
            g.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
            g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.TexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA : GL_RGB, t.width, t.height, 0, format, GL_UNSIGNED_BYTE, pixels);
    }
    return idVariable;
}

int32_t TOZKApplication::registerTexture(int32_t& idVariable, const std::string& fileName, bool mipmaps) {
    size_t entry = 0;
    for (size_t i = 1; i < customTextures.size(); ++i)
        if (customTextures[i].id == idVariable) {
            entry = i;
            break;
        }
    if (entry == 0) {
        customTextures.push_back(CustomTexture());
        entry = customTextures.size() - 1;
    }
    if (customTextures[entry].name != fileName) {
        customTextures[entry].name = fileName;
        loadTexture(idVariable, fileName, false, "", mipmaps, false);
        customTextures[entry].id = idVariable;
    }
    return idVariable;
}

int32_t TOZKApplication::deleteTexture(int32_t id) {
    textureGeneration = nextTextureGeneration();
    if (id >= 1) {
        const GLuint name = static_cast<GLuint>(id);
        gl::t().DeleteTextures(1, &name);
    }
    return 0;
}

// --- The framework texture set ------------------------------------------------------------------

void TOZKApplication::loadFrameworkTextures(const std::string& folder) {
    // 1. The loading screen from the start.
    drawLoadingScreen(0, 1);
    // 2. Colour bits.
    appopt.colourBits = ws_.colourBits();
    if (isElement(settingsDialog, opt.glLists[6]) && getTopIndex(settingsDialog, opt.glLists[6]) == 1)
        applyColourDepth(appopt.colourBits);
    // 3. The skin folder.
    std::string sf = folder;
    if (sf.empty() || (sf.back() != '\\' && sf.back() != '/')) sf += "\\";
    if (!files::exists(dataPath(sf + "border.bmp"))) {
        sf = "data\\openzk\\";
        if (!files::exists(dataPath(sf + "border.bmp"))) sf = appopt.skinFolder + "\\";
    }
    // 4. The loading bar and the background.
    registerTexture(texLoad0, sf + "load0.jpg", false);
    registerTexture(texLoad1, sf + "load1.jpg", false);
    registerTexture(texBack, sf + "back.bmp", false);
    // 5. The table environment's backdrop, chosen in the display options.
    {
        TOZKElement scratch;
        scratch.kind = ekHorList;
        peekDialogState(21, 64, "\\data\\settings\\di_21.dco", 0, scratch);
        envParam.backgroundEnv = std::max<int32_t>(scratch.TopIndex, 1);
        envParam.backgroundFolder =
            "\\" + std::to_string(appopt.textureDetail) + "\\env" + std::to_string(envParam.backgroundEnv);
        const std::string env = "\\data\\bilder" + envParam.backgroundFolder + "\\out.jpg";
        if (files::exists(dataPath(env))) {
            loadTexture(texEnvironment, env, false, "", false, false);
        } else {
            texEnvironment = texBack;
        }
    }
    // 6. Title pictures.
    registerTexture(texTitle, sf + "titel.bmp", false);
    registerTexture(texTitle2, sf + "titel2.bmp", false);
    drawLoadingScreen(3, 1);
    // 7. Atlases, logos, the framework font.
    registerTexture(texElements, sf + "elem.bmp", false);
    registerTexture(texHighlight, sf + "elemhigh.bmp", false);
    if (files::exists(dataPath(sf + "logo.bmp")))
        loadTexture(texLogo, sf + "logo.bmp", false, "", false, true);
    else
        texLogo = 0;
    if (files::exists(dataPath(sf + "logo2.bmp")))
        registerTexture(texLogo2, sf + "logo2.bmp", false);
    else
        texLogo2 = 0;
    loadTexture(texFont, sf + "font.bmp", false, "", false, true);
    // The dialogs' fonts and surfaces, once made, into their own ids: after a new context (full
    // screen, back to the window) they would otherwise draw every letter as a white block.
    ui::ui_ReloadSkinTextures(*this);
    drawLoadingScreen(6, 1);
    // 8. The renderer's atlas regions (values 5 to 36), in four groups.
    for (int32_t i = 1; i <= 32; ++i) {
        atlasRegions[i] = i + 4;
        if (i == 8) drawLoadingScreen(9, 1);
        if (i == 16) drawLoadingScreen(12, 1);
        if (i == 24) drawLoadingScreen(15, 1);
    }
    drawLoadingScreen(16, 1);
    // 9. The slider picture of the graphics dialog's four lists; the effect lists are hidden.
    registerTexture(texDetail, sf + "detail.bmp", false);
    for (int32_t list : {opt.gVoice, opt.gEffectsVolume, opt.gMusic, opt.gQuality}) sliderImages[list] = texDetail;
    for (int32_t e : {opt.gEffects, opt.gEffectsLabel, opt.gEffectDetail, opt.gEffectDetailLabel}) {
        if (!isElement(di_ozkgrafik, e) || e == 0) continue;
        setElementShown(di_ozkgrafik, e, 0);
        setChildrenVisible(di_ozkgrafik, e, 0);
        // Off every page, the list's arrows and text with it: no page switch shows them again.
        TOZKElement& hidden = diags.dialogs[di_ozkgrafik].elements[e];
        hidden.page = 0;
        for (int k = 1; k <= hidden.linkCount; ++k)
            if (isElement(di_ozkgrafik, hidden.links[k])) diags.dialogs[di_ozkgrafik].elements[hidden.links[k]].page = 0;
    }
    // 10. The application's named textures into their ids.
    drawLoadingScreen(17, 1);
    drawLoadingScreen(18, 1);
    for (size_t i = 1; i < customTextures.size(); ++i) {
        if (customTextures[i].name.empty() || customTextures[i].id < 40) continue;
        int32_t id = customTextures[i].id;
        loadTexture(id, customTextures[i].name, false, "", false, false);
        drawLoadingScreen(19, 1);
    }
    drawLoadingScreen(20, 1);
    // 11. The application reloads its own (not after the first load).
    if (!startingUp) sendEvent(ecLoadTextures, ecLoadTextures);
}

// --- The loading screen -------------------------------------------------------------------------

namespace {

// A start calls the loading screen some sixty times within a second or two, and each call has the
// software rasterizer fill the whole window: drawn every time, the bar cost the start as much CPU
// as all the pictures it stands for. A screen is drawn again only once the player can see the bar
// move (a quarter of a second after the last); the end of the framework's set and the bar's end
// are always drawn, and a new run of the bar (it goes back, a frame came between, another
// application or mode) at once.
constexpr uint32_t kLoadingScreenPause = 250;
// The framework's texture set ends at this step (its last call above); the application goes on from it.
constexpr int32_t kFrameworkSetDone = 20;

struct LoadingScreenDrawn {
    const void* app = nullptr;
    int32_t frames = 0;
    uint8_t mode = 0;
    int32_t progress = -1;
    uint32_t tick = 0;
};
LoadingScreenDrawn lastLoadingScreen;

}  // namespace

void TOZKApplication::drawLoadingScreen(int32_t progress, uint8_t mode) {
    auto& g = gl::t();
    // 1. Progress and bar width.
    progress = std::min(progress, 100);
    loadingProgress = progress;
    const uint32_t now = platform::ticks();
    LoadingScreenDrawn& last = lastLoadingScreen;
    const bool sameRun = last.app == this && last.frames == totalFrames && last.mode == mode && progress >= last.progress;
    const bool stageEnd = progress == kFrameworkSetDone || progress == 100;
    if (sameRun && (progress == last.progress || (!stageEnd && now - last.tick < kLoadingScreenPause))) return;
    last = {this, totalFrames, mode, progress, now};
    const int32_t bar = rounded(progress * 400 / 100.0);
    g.ClearColor(0, 0, 0, 1);
    g.ClearDepth(1);
    if (mode != 0) g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // 2, 3. Backdrop, bar frame, bar fill (and in mode 1 the title).
    const int32_t savedView = envParam.view;
    if (mode != 0) envParam.view = 2;
    g.Disable(GL_DEPTH_TEST);
    drawBackdrop();
    if (texLoad0 != 0) drawSprite(texLoad0, 200, 558, 400, 14, 0, false, 0, 1, 0, 1, 1, 1, 1);
    if (texLoad1 != 0 && bar > 0)
        drawSprite(texLoad1, 200, 558, static_cast<float>(bar), 14, 0, false, 0, 1, 0, 1, 1,
                   static_cast<float>(bar / (mode == 0 ? 400.0 : 400.00001)), 1);
    if (mode != 0 && texTitle2 != 0) drawSprite(texTitle2, 190, 215, 420, 210, 0, false, 0, 1, 0, 1, 1, 1, 1);
    if (mode != 0) envParam.view = savedView;
    // 5. The window frame in mode 0, the swap.
    if (mode == 0 && windowed && texElements != 0 && renderer.drawHighlightFrame) {
        const float width = static_cast<float>(clientHeight > 0 ? clientWidth / static_cast<double>(clientHeight) * 0.75 * 813 : 813);
        renderer.drawHighlightFrame(-2 - (width - 813), -1, width, 609);
    }
    g.Enable(GL_DEPTH_TEST);
    if (!loadingShotPath.empty()) saveLoadingShot();
    swapBuffers();
}

void TOZKApplication::saveLoadingShot() {
    const int32_t w = viewportRect[2], h = viewportRect[3];
    if (w <= 0 || h <= 0) return;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
    gl::t().PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::t().ReadBuffer(GL_BACK);
    gl::t().ReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    platform::writePpm(loadingShotPath, w, h, pixels);
}

void TOZKApplication::drawBackdrop() {
    if (texEnvironment == 0) return;
    const float m = static_cast<float>(std::max(appopt.layoutOffset1, 0));
    drawSprite(texEnvironment, -m, 0, 808 + 2 * m, 608, 0, false, 0, 1, 0, 1, 1, 1, 1);
}

// --- Screen quads -------------------------------------------------------------------------------

namespace {
constexpr float kScreenDrawLeft = -0.635f, kScreenDrawTop = 0.445f, kScreenDrawDepth = -1.5f;
}  // namespace

bool TOZKApplication::beginScreenDraw(float x, float y) {
    auto& g = gl::t();
    g.LoadIdentity();
    g.Translatef(kScreenDrawLeft, kScreenDrawTop, kScreenDrawDepth);
    g.Translatef(x / 639, -y / 639, 0);
    return true;
}

TOZKWindowBox TOZKApplication::screenDrawOnWindow(float x, float y, float halfWidth, float halfHeight) const {
    const std::array<int, 4> view{viewportRect[0], viewportRect[1], viewportRect[2], viewportRect[3]};
    const gl::Matrix projection = gl::perspective(fieldOfView * 3.0 / 4.0, aspect, 1.0, 50.0);
    const gl::Matrix model = gl::multiply(gl::translation(kScreenDrawLeft, kScreenDrawTop, kScreenDrawDepth),
                                          gl::translation(x / 639, -y / 639, 0));
    return ozkwindow::boxOf(model, projection, view, clientHeight, -halfWidth, halfHeight, halfWidth, -halfHeight);
}

void TOZKApplication::drawShadedQuad(int32_t texture, float uStart, float vStart, float uSize, float vSize, float width,
                                     float height, int32_t modeValue, float alpha, bool colourFlag, int32_t shapeFlag) {
    auto& g = gl::t();
    g.Translatef(-width / 2 / 639, -height / 2 / 639, 0);
    if (shapeFlag == 1) g.Translatef(-0.0025f, 0.0025f, 0);
    const float w = width / 639, h = height / 639;
    const float rightU = (texture == texElements && shapeFlag == -1) ? 1 - 0.01f * width / 170 : 0.99f;
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    g.Begin(GL_POLYGON);
    for (const auto& c : corners) {
        const float px = c[0], py = c[1];
        if (modeValue < 0 && colourFlag) {
            const float* e = appopt.elementBackColour;
            g.Color4f(e[0], e[1], e[2], e[3] * alpha * 2 * (0.18f + 0.4f * py * (1 - px)));
        }
        const float u = uStart + 0.002f + uSize * (px == 1 ? rightU : 0);
        const float v = vStart - 0.2f + 0.005f + vSize * 0.98f * py;
        // Each corner is sent twice.
        for (int twice = 0; twice < 2; ++twice) {
            g.TexCoord2f(u, v);
            g.Vertex3f(px * w, py * h, 0);
        }
    }
    g.End();
}

void TOZKApplication::drawSprite(int32_t texture, float x, float y, float width, float height, int32_t offsetType,
                                 bool tint, int32_t blend, float alpha, int32_t mode, float alphaFactor, float uFactor,
                                 float uScale, float vScale) {
    auto& g = gl::t();
    // Colour and blending.
    float r = 1, gr = 1, b = 1, a = 1;
    const bool colourCode = texture < 0 && mode != 4;
    if (blend == -8) {
        a = alpha;
        g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else if (blend == -7) {
        g.BlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (tint) gr = b = std::clamp(1 - blend / 100.0f, 0.0f, 1.0f);
    }
    if (colourCode) {
        switch (texture) {
            case -1: r = gr = b = 0, a = 0.4f * alpha; break;
            case -2: r = gr = b = 1, a = 0.64f * alpha - 0.08f; break;
            case -5: r = gr = b = 1, a = 0.4f * alpha; break;
            default:  // the table's two program colours
                r = gr = b = 0.5f, a = alpha;
                break;
        }
    }
    if (alphaFactor < 1) a *= alphaFactor;
    g.Enable(GL_BLEND);
    g.Disable(GL_LIGHTING);
    if (colourCode) g.Disable(GL_TEXTURE_2D); else g.Enable(GL_TEXTURE_2D);
    g.Color4f(r, gr, b, a);
    // Position.
    float o = 0;
    if (alpha != 0) o = offsetType == 1 && mode == 0 ? 0.0025f : offsetType == 2 ? -0.0025f : 0;
    g.LoadIdentity();
    g.Translatef(-0.635f - o, 0.476f + o, -1.5f);
    g.Translatef(x / 637, -y / 637, 0);
    g.Translatef((texture == -4 ? width * 0.05f : width * 0.5f) / 637, -height * 0.5f / 637, 0);
    const bool atlas = (texture >= 0 && texture <= 39) || mode == 4;
    const bool wholeTexture = !colourCode && !atlas;
    if (wholeTexture && hooks.isTopView && hooks.isTopView() && hooks.gameMode &&
        (hooks.gameMode() == 1 || hooks.gameMode() == 2)) {
        g.Rotatef(-25, 1, 0, 0);
        if (envParam.backgroundEnv == 1) {
            g.Rotatef(-25, 0, 0, 1);
            g.Translatef(-0.313f, 0.313f, 0);
        } else if (envParam.backgroundEnv == 3) {
            g.Rotatef(-70, 0, 0, 1);
        } else if (envParam.backgroundEnv == 4) {
            g.Rotatef(-100, 0, 0, 1);
        }
        g.Scalef(2, 2, 2);
    }
    const int32_t bound = atlas ? (mode == 6 ? texHighlight : texElements) : texture;
    if (!colourCode) g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    // A picture without an alpha channel drawn at full alpha covers what lies beneath whatever the
    // blending: blending it would only cost time (the backdrop fills the whole window each frame).
    if (wholeTexture && blend != -7 && a >= 1) {
        GLint alphaBits = 1;
        g.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
        if (alphaBits == 0) g.Disable(GL_BLEND);
    }
    if (colourCode || height > 79 || atlas) {
        float uStart = 0, vStart = 0.2f, uSize = uScale * uFactor, vSize = vScale;
        if (atlas) {
            const int32_t v = std::clamp(texture, 0, 39);
            uStart = (v % 8) * 0.125f;
            vStart = 1 - (v / 8) * 0.2f;
            uSize = v == 1 ? 0.5f : 0.125f;
            vSize = 0.2f;  // one row of the atlas
        } else if (mode == 12) {
            uSize = 1.0f / 3;
        }
        const int copies = mode == 4 ? 2 : 1;
        for (int i = 0; i < copies; ++i) {
            g.PushMatrix();
            if (mode == 4) {
                g.Rotatef(getRotation(1), 1, 0, 0);
                g.Rotatef(getRotation(2), 0, 1, 0);
                g.Rotatef(getRotation(3) + (i == 1 ? 180.0f : 0.0f), 0, 0, 1);
            }
            drawShadedQuad(bound, uStart, vStart, uSize, vSize, width, height, colourCode ? texture : 0, a, false,
                           atlas ? -1 : 0);
            g.PopMatrix();
        }
    } else {
        const float hw = width / 639 / 2, hh = height / 639 / 2, u = uScale * uFactor;
        g.Begin(GL_QUADS);
        g.TexCoord2f(0, vScale), g.Vertex3f(-hw, hh, 0);
        g.TexCoord2f(0, 0), g.Vertex3f(-hw, -hh, 0);
        g.TexCoord2f(u, 0), g.Vertex3f(hw, -hh, 0);
        g.TexCoord2f(u, vScale), g.Vertex3f(hw, hh, 0);
        g.End();
    }
    // Restore.
    if (!appopt.lightingOff) g.Enable(GL_LIGHTING);
    g.Disable(GL_BLEND);
    if (!appopt.wireframePass) g.Enable(GL_TEXTURE_2D);
}

void TOZKApplication::drawVerticalBar(int32_t texture, float x, float y, float width, float height, int32_t, bool red,
                                      float alpha) {
    auto& g = gl::t();
    g.Enable(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.Disable(GL_LIGHTING);
    const bool plain = texture == -1 || texture == -2;
    if (texture == -1) g.Color4f(0, 0, 0, 0.4f * alpha);
    else if (texture == -2) g.Color4f(0, 0, 1, 0.4f * alpha);
    else if (red) g.Color4f(1, 0, 0, alpha);
    else g.Color4f(1, 1, 1, alpha);
    if (plain) {
        g.Disable(GL_TEXTURE_2D);
    } else {
        g.Enable(GL_TEXTURE_2D);
        g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture == atlasRegions[1] ? texElements : texture));
    }
    g.LoadIdentity();
    g.Translatef(-0.635f, 0.476f, -1.5f);
    g.Translatef(x / 637, -y / 637, 0);
    const float w = width / 639, cap = 5.0f / 639, h = std::max(height / 639, 2 * cap);
    auto quad = [&](float top, float bottom, float v0, float v1) {
        g.Begin(GL_QUADS);
        g.TexCoord2f(0.625f, v0), g.Vertex3f(0, -top, 0);
        g.TexCoord2f(0.625f, v1), g.Vertex3f(0, -bottom, 0);
        g.TexCoord2f(0.75f, v1), g.Vertex3f(w, -bottom, 0);
        g.TexCoord2f(0.75f, v0), g.Vertex3f(w, -top, 0);
        g.End();
    };
    // Our element atlas keeps the knob in column 5 at v 0..0.4 (cells 29 and 37): the cells above
    // it, at v 0.4..0.8, hold the name and help icons. Caps and middle keep their proportions.
    constexpr float kBarV = 0.0f;
    quad(0, cap, kBarV, kBarV + 0.08f);
    quad(cap, h - cap, kBarV + 0.08f, kBarV + 0.32f);
    quad(h - cap, h, kBarV + 0.32f, kBarV + 0.4f);
    if (!appopt.lightingOff) g.Enable(GL_LIGHTING);
    g.Disable(GL_BLEND);
    if (!appopt.wireframePass) g.Enable(GL_TEXTURE_2D);
}

void TOZKApplication::drawTextureRegion(int32_t texture, float x, float y, float width, float height,
                                        int32_t offsetType, float uStart, float uEnd, float alpha, int32_t part) {
    auto& g = gl::t();
    g.Enable(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.Disable(GL_LIGHTING);
    g.LoadIdentity();
    g.Color4f(1, 1, 1, alpha);
    const float o = offsetType == 2 ? -0.0025f : 0;
    g.Translatef(-0.635f - o, 0.476f + o, -1.5f);
    g.Translatef(x / 637, -y / 637, 0);
    g.Translatef(width * 0.5f / 637, -height * 0.5f / 637, 0);
    g.Enable(GL_TEXTURE_2D);
    g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    const float v0 = part == 2 ? 0.5f : 0, v1 = part == 1 ? 0.5f : 1;
    const float hw = width / 639 / 2, hh = height / 639 / 2;
    g.Begin(GL_QUADS);
    g.TexCoord2f(uStart, v1), g.Vertex3f(-hw, hh, 0);
    g.TexCoord2f(uStart, v0), g.Vertex3f(-hw, -hh, 0);
    g.TexCoord2f(uEnd, v0), g.Vertex3f(hw, -hh, 0);
    g.TexCoord2f(uEnd, v1), g.Vertex3f(hw, hh, 0);
    g.End();
    if (!appopt.lightingOff) g.Enable(GL_LIGHTING);
    g.Disable(GL_BLEND);
    if (!appopt.wireframePass) g.Enable(GL_TEXTURE_2D);
}

void TOZKApplication::bindFontTexture() {
    gl::t().BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texFont));
    gl::t().BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// --- Fonts and surfaces -------------------------------------------------------------------------

namespace ui {

void ui_CreateFonts(TOZKApplication& app) {
    const std::string cwi = app.dataPath("\\data\\openzk\\f.cwi");
    if (!files::exists(cwi)) errlog::line(cwi + " is missing: every character is measured 0 wide");
    std::string error;
    if (!createFontWidths(cwi, app.settingsFolder, &error)) {
        const std::string text =
            TOZKFramework::inLanguage("Die Datei ", "The file ") + filetext::quoted(cwi) +
            TOZKFramework::inLanguage(" ist beschädigt.", " is damaged.") + " " + filetext::reinstall() + " " +
            TOZKFramework::inLanguage("Das Programm wird beendet.", "The program ends.");
        filetext::log(text, cwi, error);
        app.platformMessageBox(text, TOZKFramework::inLanguage("Fehler in ", "Error in ") + app.programFileName);
        throw ProgramHalt{3};
    }
    TOZKSkin& s = skin();
    for (int n : {0, 1, 3}) {
        s.currentFont = n;
        int32_t id = 0;
        app.loadTexture(id, "\\data\\openzk\\" + s.fonts[n].fontFile + ".bmp", false, "", false, false);
        s.fonts[n].fontTexture = id;
    }
    s.fonts[2].fontTexture = s.fonts[1].fontTexture;
    s.fonts[2].charWidths = s.fonts[1].charWidths;
}

void ui_CreateSurfaces(TOZKApplication& app) {
    TOZKSkin& s = skin();
    for (int n = 0; n < kSurfaces; ++n) {
        const std::string name = "\\data\\openzk\\surface" + std::to_string(n) + ".bmp";
        s.surfaces[n] = 0;
        if (!files::exists(app.dataPath(name))) continue;
        int32_t id = 0;
        s.surfaces[n] = app.loadTexture(id, name, false, "", false, false);
    }
}

void ui_ReloadSkinTextures(TOZKApplication& app) {
    TOZKSkin& s = skin();
    for (int n : {0, 1, 3}) {
        int32_t& id = s.fonts[n].fontTexture;
        if (id >= 1) app.loadTexture(id, "\\data\\openzk\\" + s.fonts[n].fontFile + ".bmp", false, "", false, false);
    }
    s.fonts[2].fontTexture = s.fonts[1].fontTexture;
    for (int n = 0; n < kSurfaces; ++n)
        if (s.surfaces[n] >= 1)
            app.loadTexture(s.surfaces[n], "\\data\\openzk\\surface" + std::to_string(n) + ".bmp", false, "", false,
                            false);
}

}  // namespace ui

// The dialog renderer: every shown dialog over the scene, in four passes (the scene's own panels,
// the boxes over the table, the windows, the info panel), each with its colour, slide-in, the
// empty table under a box over the table, background by window style, highlight frame and
// elements; the wide-screen viewport around it.
#include <algorithm>
#include <array>
#include <cstring>

#include "framework/ozkapp.h"
#include "framework/ozkint.h"
#include "framework/windowbox.h"
#include "platform/clock.h"
#include "platform/gl.h"

using ozkint::rounded;

namespace {

// The debug switch that draws the scene as wire frames also keeps textures off.
bool texturesOff(const TOZKApplication& app) {
    return app.appopt.wireframePass != 0;
}

bool wideScreen(const TOZKApplication& app) {
    return app.aspect169 || app.aspect1610 || app.aspectFitted;
}

}  // namespace

void TOZKApplication::drawDialogs(int32_t d) {
    if (d == 0) singleElement = 0;
    renderDialogs(d);
}

void TOZKApplication::drawSingleElement(int32_t d, int32_t e, float alpha) {
    if (e <= 0 || !isDialog(d)) return;
    singleElement = e;
    singleElementAlpha = alpha;
    renderDialogs(d);
    // A later call for one dialog's window must not draw this element again.
    singleElement = 0;
}

// Whether dialog d slides in from the side (one near the right edge).
static bool slidesIn(const TOZKApplication& app, int32_t d) {
    if (!app.isDialog(d)) return false;
    const TOZKDialog& dl = app.diags.dialogs[d];
    if (d == app.infoPanel || d == app.firstPanel || d == 43 || d == 1 || d == 2) return false;
    return !(dl.storedX + dl.storedWidth <= 800 || dl.storedX <= 400 || dl.storedX >= 520);
}

float TOZKApplication::slideShift(int32_t d, bool leftHalf, float fade) const {
    if (!slidesIn(*this, d)) return 0;
    const float p = (1 - fade) * 1.1f;
    return leftHalf ? -p : p;
}

int32_t TOZKApplication::slideOffset(int32_t d, bool leftHalf, float fade) {
    if (!slidesIn(*this, d)) return 0;
    const float p = slideShift(d, leftHalf, fade);
    gl::t().Translatef(p, 0, 0);
    return rounded(p * 639);
}

bool TOZKApplication::coversTable(int32_t d) const {
    if (!isDialog(d)) return false;
    return drawParts.coversTable ? drawParts.coversTable(d) : diags.dialogs[d].window != 0;
}

TOZKWindowBox TOZKApplication::dialogOnWindow(int32_t d) const {
    if (!isDialog(d)) return {};
    const TOZKDialog& dl = diags.dialogs[d];
    if (dl.width <= 0 || dl.height <= 0) return {};
    // The renderer's transforms: the wide viewport's 4:3 projection over the whole window, or the
    // scene's own; the dialog plane, the dialog's place and slide; its background quad.
    const bool wide = wideScreen(*this);
    const std::array<int, 4> view =
        wide ? std::array<int, 4>{0, 0, clientWidth, clientHeight}
             : std::array<int, 4>{viewportRect[0], viewportRect[1], viewportRect[2], viewportRect[3]};
    const gl::Matrix projection = gl::perspective(fieldOfView * 3.0 / 4.0, wide ? 4.0 / 3.0 : aspect, 1.0, 50.0);
    const float slide = slideShift(d, dl.x + dl.width / 2 < 380, dl.fade.alpha);
    const gl::Matrix model = gl::multiply(gl::translation(-0.803f, 0.605f, -1.9f),
                                          gl::translation(dl.x / 502.0f + slide, -dl.top / 502.0f, 0));
    return ozkwindow::boxOf(model, projection, view, clientHeight, 0, 0, dl.width / 497.0f, -dl.height / 497.0f);
}

namespace {

// The scene's projection, kept while the dialogs draw in the wide viewport's own.
struct SceneProjection {
    bool kept = false;
    GLfloat m[16] = {};
};

}  // namespace

// The empty table where a box over it will be drawn: what the scene drew there leaves the window,
// and the box looks as it does over a table with nothing on it. Drawn in the scene's projection,
// so that the backdrop meets itself at the box's edges.
static void coverUnderDialog(TOZKApplication& app, int32_t n, float alpha, const SceneProjection& scene) {
    const TOZKWindowBox box = app.dialogOnWindow(n);
    if (box.empty() || alpha <= 0) return;
    auto& g = gl::t();
    const GLint x0 = rounded(box.left), x1 = rounded(box.right);
    const GLint y0 = app.clientHeight - rounded(box.bottom), y1 = app.clientHeight - rounded(box.top);
    if (x1 <= x0 || y1 <= y0) return;
    if (scene.kept) {
        g.MatrixMode(GL_PROJECTION);
        g.PushMatrix();
        g.LoadMatrixf(scene.m);
        g.MatrixMode(GL_MODELVIEW);
    }
    g.Enable(GL_SCISSOR_TEST);
    g.Scissor(x0, y0, x1 - x0, y1 - y0);
    app.drawParts.coverTable(alpha);
    g.Disable(GL_SCISSOR_TEST);
    if (scene.kept) {
        g.MatrixMode(GL_PROJECTION);
        g.PopMatrix();
        g.MatrixMode(GL_MODELVIEW);
    }
    g.DepthFunc(GL_ALWAYS);
}

void TOZKApplication::beginWideViewport() {
    auto& g = gl::t();
    const double a = aspect;
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(fieldOfView * 3.0 / 4.0, 4.0 / 3.0, 1.0, 50.0);
    g.MatrixMode(GL_MODELVIEW);
    // The virtual screen's 807 units span the whole window, stretched across; the refit of the
    // dialogs narrows them by the same factor, so they keep their shape, and the routing of the
    // pointer maps the window onto the same 807 units. A viewport of the 4:3 shape widened to the
    // window's height would reach a third past both edges of a 16:9 window and take everything
    // near the right edge (the corner bar, the sort buttons) out of sight.
    g.Viewport(0, 0, clientWidth, clientHeight);
    if (!wideScaled) {
        globalScale = static_cast<float>(globalScale * 0.98 / (0.75 * a));
        wideScaled = 1;
    }
    textWidthFactor = static_cast<float>(4.0 / 3.0 / a);
}

void TOZKApplication::endWideViewport() {
    auto& g = gl::t();
    g.Viewport(0, 0, clientWidth, clientHeight);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(fieldOfView * 3.0 / 4.0, aspect, 1.0, 50.0);
    g.MatrixMode(GL_MODELVIEW);
    globalScale = 1.18f;
    wideScaled = 0;
    textWidthFactor = 1.0f;
}

void TOZKApplication::drawFrameStrip(float x, float y, float width, float height, float u, float v) {
    auto& g = gl::t();
    g.LoadIdentity();
    g.Translatef(-0.635f, 0.476f, -1.5f);
    g.Translatef(x / 637, -y / 637, -0.005f);
    const float w = width / 639, h = height / 639;
    if (u < 0 && v < 0) {
        // The title strip: three columns fading in from its top edge, brightest in the middle.
        const float a = highlightAlpha, inset = 0.012f;
        const float xs[4] = {0, w / 3, 2 * w / 3, w};
        const float topXs[4] = {inset, w / 3, 2 * w / 3, w - inset};
        const float bottomAlpha[4] = {0.3f * a, 0.7f * a, 0.7f * a, 0.3f * a};
        g.Begin(GL_QUAD_STRIP);
        for (int i = 0; i < 4; ++i) {
            const float tu = 0.7525f + 0.1225f * i / 3;
            g.Color4f(1, 1, 1, 0);
            g.TexCoord2f(tu, 0.0025f + 0.1225f);
            g.Vertex3f(topXs[i], 0, 0);
            g.Color4f(1, 1, 1, bottomAlpha[i]);
            g.TexCoord2f(tu, 0.0025f);
            g.Vertex3f(xs[i], -h, 0);
        }
        g.End();
        return;
    }
    // A border strip, its ends mitred so that the four strips meet in diagonal corners. The cell
    // says which side it is: top (v 0.05) and bottom (v 0.55) run across, left (v 0.55) and
    // right (v 0.05) down.
    const float m = 3.0f / 639;
    const float u0 = 0.75f + u * 0.25f, v0 = 0.2f + v * 0.4f;
    float px[4], py[4];  // top left, bottom left, bottom right, top right
    if (width >= height) {
        const bool top = v < 0.5f;
        const float topInset = top ? 0 : m, bottomInset = top ? m : 0;
        px[0] = topInset, px[1] = bottomInset, px[2] = w - bottomInset, px[3] = w - topInset;
        py[0] = 0, py[1] = -h, py[2] = -h, py[3] = 0;
    } else {
        const bool left = v > 0.5f;
        const float leftInset = left ? 0 : m, rightInset = left ? m : 0;
        px[0] = 0, px[1] = 0, px[2] = w, px[3] = w;
        py[0] = -leftInset, py[1] = -h + leftInset, py[2] = -h + rightInset, py[3] = -rightInset;
    }
    g.Begin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const float fx = w > 0 ? px[i] / w : 0, fy = h > 0 ? (h + py[i]) / h : 0;
        g.TexCoord2f(u0 + 0.08f * fx, v0 + 0.16f * fy);
        g.Vertex3f(px[i], py[i], 0);
    }
    g.End();
}

void TOZKApplication::drawHighlightFrame(float x, float y, float width, float height, bool titleStrip,
                                         bool border, float alpha) {
    auto& g = gl::t();
    g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texElements));
    g.Enable(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.Color4f(1, 1, 1, alpha * 0.8f);
    g.Disable(GL_LIGHTING);
    highlightAlpha = alpha;
    if (border) {
        drawFrameStrip(x, y, width + 3, 3, 0.55f, 0.05f);
        drawFrameStrip(x, y + height - 3, width + 3, 3, 0.55f, 0.55f);
        drawFrameStrip(x, y, 3, height + 2, 0.05f, 0.55f);
        drawFrameStrip(x + width - 3, y, 3, height + 2, 0.05f, 0.05f);
    }
    if (titleStrip) drawFrameStrip(x + 3, y + 3, width - 6, 26, -1, -1);
    if (!appopt.lightingOff) g.Enable(GL_LIGHTING);
    g.Disable(GL_BLEND);
}

void TOZKApplication::renderDialogs(int32_t d) {
    auto& g = gl::t();
    const int32_t single = singleElement != 0 ? d : 0;
    // 1. Hover and blink bookkeeping, once per frame.
    if (singleElement == 0) {
        const uint32_t now = platform::ticks();
        if (hoverStart == 0) hoverStart = now;
        if (hoveredElement == 0) hoverStart = 0;
        hoveredElement = 0;
        blinkMilliseconds += now - blinkLastTick;
        blinkLastTick = now;
        if ((blinkState && blinkMilliseconds > 500) || (!blinkState && blinkMilliseconds > 300)) {
            blinkState = !blinkState;
            blinkMilliseconds = 0;
        }
    }
    // 2.
    const bool wide = wideScreen(*this);
    SceneProjection scene;
    if (wide && d == 0 && drawParts.coverTable) {
        g.GetFloatv(GL_PROJECTION_MATRIX, scene.m);
        scene.kept = true;
    }
    if (wide) beginWideViewport();
    g.DepthFunc(GL_ALWAYS);
    // 3. The panels that belong to the scene (its bars, markers and labels), then the boxes over
    // the table: panels, windows, and last the info panel. A box over the table covers it: it
    // hides what the scene drew beneath it, the scene's own panels included, whatever the game.
    for (int pass = 1; pass <= 4; ++pass) {
        for (int32_t n = 1; n <= diags.count; ++n) {
            TOZKDialog& dl = diags.dialogs[n];
            const bool firstInPass1 = n == 1 && pass == 1;
            if (d != 0 && n != d && !firstInPass1) continue;
            bool considered;
            if (firstInPass1)
                considered = true;
            else if (n == 1 || n == 3 || n == infoPanel)
                considered = n != 1 && pass == 4;
            else if (dl.window == 0)
                considered = pass == (coversTable(n) ? 2 : 1);
            else
                considered = pass == 3;
            if (!considered) continue;
            // 4. Whether it is drawn.
            const bool fading = isFadeVisible(dl.fade), isSingle = n == single;
            const std::string name = dl.name.str();
            const bool drawn = (name != "#" || fading || firstInPass1 || isSingle) &&
                               (n == currentDialog || dl.window == 0 || fading || firstInPass1 || isSingle) &&
                               ((dl.used && dl.shown) || fading || (firstInPass1 && dl.shown) || isSingle);
            if (!drawn) continue;
            // 5. What the table view draws itself.
            if (d == 0 && drawParts.drawnByTableView && drawParts.drawnByTableView(n)) continue;
            // The table beneath a box over it.
            if (d == 0 && (pass == 2 || pass == 3) && drawParts.coverTable && coversTable(n))
                coverUnderDialog(*this, n, dl.fade.alpha, scene);
            // 6.1 State.
            g.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            g.LoadIdentity();
            g.Disable(GL_TEXTURE_2D);
            g.Disable(GL_LIGHTING);
            if (appopt.blendDisabled)
                g.Disable(GL_BLEND);
            else
                g.Enable(GL_BLEND);
            g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // 6.2 The dialog plane.
            g.Translatef(-0.803f, 0.605f, -1.9f);
            g.Translatef(dl.x / 502.0f, -dl.top / 502.0f, 0);
            // 6.3 Colour.
            const float* colour =
                dl.window && n != currentDialog ? inactiveWindowColour : defaultDialogColour;
            std::memcpy(dl.colour, colour, sizeof dl.colour);
            const float fade = dl.fade.alpha;
            g.Color4f(dl.colour[0], dl.colour[1], dl.colour[2], dl.colour[3] * fade);
            // 6.4 Slide-in.
            const int32_t offset = slideOffset(n, dl.x + dl.width / 2 < 380, fade);
            // 6.5 Background by window style.
            if (!isSingle && !firstInPass1) {
                const float width = dl.width, height = dl.height;
                backgroundLeft = dl.x, backgroundTop = dl.top;
                if (appopt.windowStyle == 4) {
                    if (drawParts.drawSurfaceBox)
                        drawParts.drawSurfaceBox(0, 160, 110, dl.x, dl.top, width, height, fade, 0,
                                                 n == messageDialog ? -n : n, -1);
                } else if (dl.background == -1) {
                    g.Translatef(0.0547733f, -0.0156495f, 0);
                    drawCurvedWindow(1, dl.top, width, height, fade);
                    g.Translatef(-0.0547733f, 0.0156495f, 0);
                } else if (dl.style > 0 && appopt.windowStyle == 3) {
                    drawCurvedWindow(0, dl.top, width, height, fade);
                } else if (dl.style > 0 && appopt.windowStyle == 2) {
                    drawDialogBackground(dl.x == 480 ? width + 100 : width, height, dl.style * 3, fade, 0);
                } else {
                    const float w = width / 497, h = -height / 497;
                    const bool textured = dl.background != 0;
                    if (textured) {
                        g.Color4f(1, 1, 1, dl.colour[3]);
                        if (!texturesOff(*this)) g.Enable(GL_TEXTURE_2D);
                        g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(dl.background));
                    }
                    g.Begin(GL_QUADS);
                    g.TexCoord2f(0, 1), g.Vertex3f(0, 0, 0);
                    g.TexCoord2f(0, 0), g.Vertex3f(0, h, 0);
                    g.TexCoord2f(1, 0), g.Vertex3f(w, h, 0);
                    g.TexCoord2f(1, 1), g.Vertex3f(w, 0, 0);
                    g.End();
                    if (textured) g.Disable(GL_TEXTURE_2D);
                }
            }
            // 6.6
            g.Disable(GL_BLEND);
            if (!texturesOff(*this)) g.Enable(GL_TEXTURE_2D);
            if (!appopt.lightingOff) g.Enable(GL_LIGHTING);
            // 6.7 Highlight frame.
            if (dl.border && dl.width != 0 && dl.height != 0)
                drawHighlightFrame(dl.x, dl.top, static_cast<float>(rounded(dl.width * 1.008) + 6),
                                   static_cast<float>(rounded(dl.height * 1.01)),
                                   name.empty() || name[0] != '#', true, fade);
            // 6.8 Elements: frames and tab pages first, under everything else.
            if ((d != 0 && singleElement == 0) || !drawParts.drawElement) continue;
            for (int sweep = 1; sweep <= 2; ++sweep) {
                for (int32_t e = 1; e <= dl.count; ++e) {
                    const TOZKElement& el = dl.elements[e];
                    const bool underlay = el.kind == ekFrame || el.kind == ekTabPage;
                    const bool recorded = isSingle && e == singleElement;
                    if (underlay == (sweep == 1) && el.caption.str() != "_" && el.kind != ekFourSlotLabel &&
                        (el.visible || isFadeVisible(el.fade) || recorded) &&
                        (recorded || !onHiddenTabPage(n, e))) {
                        float alpha = recorded ? singleElementAlpha : el.fade.alpha;
                        if (!el.enabled) alpha /= 2;
                        drawParts.drawElement(n, e, dl.x + offset + el.x, dl.top + el.y, alpha);
                    }
                    if (recorded) break;
                }
            }
        }
    }
    // 7. The window's own frame around the screen.
    if (!fullScreenActive && d == 0) drawHighlightFrame(-2, -1, 813, 609, false, true, 1);
    // 8.
    g.DepthFunc(GL_LEQUAL);
    if (wide) endWideViewport();
}

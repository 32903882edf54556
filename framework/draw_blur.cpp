// The screen-space blur: the frame (or the shadow image in the first auxiliary buffer) copied into
// a work texture and drawn many times over the scene along a spiral. From the auxiliary buffer
// the copies multiply the scene, so the shadows darken it with soft edges; from the back buffer
// they are blended over it, which blurs the frame.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/ozkapp.h"
#include "platform/gl.h"

namespace {

void copyWindowInto(GLuint texture, int32_t width, int32_t height) {
    gl::t().BindTexture(GL_TEXTURE_2D, texture);
    gl::t().CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
}

}  // namespace

bool TOZKApplication::renderToTexture(uint8_t fromAuxBuffer) {
    auto& g = gl::t();
    const GLuint work = static_cast<GLuint>(workTextures[0]);
    if (work == 0) return false;  // no context has made them yet
    // 1. The source into the first work texture.
    g.ReadBuffer(fromAuxBuffer ? GL_AUX0 : GL_BACK);
    copyWindowInto(work, workWidth, workHeight);
    // 2. Iterations; from the auxiliary buffer the first two draw nothing.
    const int n = fromAuxBuffer ? 20 : 24;
    const float m = fromAuxBuffer ? 1.5f : 2.6f;
    bool drawn = false;
    for (int i = 1; i <= n; ++i) {
        if (fromAuxBuffer && i <= 2) continue;
        // The back buffer is copied again every third iteration, so the blur accumulates.
        if (!fromAuxBuffer && i % 3 == 0) {
            g.ReadBuffer(GL_BACK);
            copyWindowInto(work, workWidth, workHeight);
        }
        const float t = static_cast<float>(i) / n;
        // 3. State of one copy.
        g.LoadIdentity();
        g.Enable(GL_BLEND);
        g.Color4f(1, 1, 1, fromAuxBuffer ? 4.0f / n * 1.5f : 2.6f * (2.6f / n + t * 0.05f) * 0.3f);
        g.Disable(GL_LIGHTING);
        g.Enable(GL_TEXTURE_2D);
        g.DepthMask(GL_FALSE);
        if (fromAuxBuffer) {
            g.Disable(GL_DEPTH_TEST);
            g.BlendFunc(GL_ZERO, GL_SRC_COLOR);
        } else {
            g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        // 4. Geometry: a screen-filling quad, shifted along five turns of a spiral.
        g.Translatef(-0.44f, -3.6f, 0);
        g.Translatef(0, 2.4f, 0);
        g.Translatef(-1.62f, 3.15f, -2.57f);
        const float angle = t * 2 * 3.14159f * 5;
        float w = 6.38484f, h = -4.77775f, x0 = -1.12972f;
        const float y0 = 0.44f;
        if (aspect169 || aspect1610 || aspectFitted) {
            const float wider = w * appopt.aspectFactor / 4 * 3;
            x0 -= (wider - w) / 2;
            w = wider;
        }
        float x, y, z;
        if (fromAuxBuffer) {
            z = -4.97f;
            x = x0 + std::cos(angle) * 0.65f * (2.4f * t + m) * 0.005f;
            y = y0 + std::sin(angle) * 1.15f * (2.4f * t + m) * 0.005f;
        } else {
            const float grow = 1.9f - 1.5f * t;
            z = (1 + grow) * -4.97f;
            x = x0 - w / 2 * grow + (0.005f + 0.008f * t * m) * std::cos(angle);
            y = y0 - h / 2 * grow + (0.005f + 0.008f * t * m) * std::sin(angle);
            w *= 1 + grow;
            h *= 1 + grow;
        }
        g.Begin(GL_TRIANGLE_FAN);
        g.TexCoord2f(0.5f, 0.5f), g.Vertex3f(x + w / 2, y + h / 2, z);
        g.TexCoord2f(0, 1), g.Vertex3f(x, y, z);
        g.TexCoord2f(0, 0), g.Vertex3f(x, y + h, z);
        g.TexCoord2f(1, 0), g.Vertex3f(x + w, y + h, z);
        g.TexCoord2f(1, 1), g.Vertex3f(x + w, y, z);
        g.TexCoord2f(0, 1), g.Vertex3f(x, y, z);
        g.End();
        // 5.
        g.DepthMask(GL_TRUE);
        g.Enable(GL_DEPTH_TEST);
        drawn = true;
    }
    return drawn;
}

void TOZKApplication::createWorkTextures() {
    auto& g = gl::t();
    for (int32_t& id : workTextures) {
        if (id == 0) continue;
        const GLuint name = static_cast<GLuint>(id);
        g.DeleteTextures(1, &name);
        id = 0;
    }
    workWidth = std::max(viewportRect[2], 0);
    workHeight = std::max(viewportRect[3], 0);
    const std::vector<uint8_t> zeros(static_cast<size_t>(workWidth) * workHeight * 3, 0);
    // The second texture holds the shadow image, which needs an auxiliary buffer.
    const int count = appopt.noAuxBuffers ? 1 : 2;
    for (int k = 0; k < count; ++k) {
        GLuint name = 0;
        g.GenTextures(1, &name);
        workTextures[k] = static_cast<int32_t>(name);
        g.BindTexture(GL_TEXTURE_2D, name);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, workWidth, workHeight, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     zeros.data());
    }
}

// The small textured quads of the dialog plane: a picture, a picture in a plain grey, and the
// inset cell of the element texture.
#include "framework/ozkapp.h"
#include "platform/gl.h"

namespace {

struct QuadCorner {
    float u, v;
};

// One quad from (0, 0) to (width/639, -height/639) at (x, y) in the current plane, corners in
// the order top left, bottom left, bottom right, top right.
void drawQuadAt(const TOZKApplication& app, int32_t texture, float width, float height, float x, float y,
                const QuadCorner (&corners)[4]) {
    auto& g = gl::t();
    g.Enable(GL_TEXTURE_2D);
    g.Enable(GL_BLEND);
    g.Disable(GL_LIGHTING);
    g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.Translatef(x / 497, -y / 497, 0);
    const float w = width / 639, h = height / 639;
    const float vertices[4][2] = {{0, 0}, {0, -h}, {w, -h}, {w, 0}};
    g.Begin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        g.TexCoord2f(corners[i].u, corners[i].v);
        g.Vertex3f(vertices[i][0], vertices[i][1], 0);
    }
    g.End();
    g.Translatef(-x / 497, y / 497, 0);
    if (!app.appopt.lightingOff) g.Enable(GL_LIGHTING);
}

constexpr QuadCorner kWholePicture[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

}  // namespace

void TOZKApplication::drawTexturedQuad(int32_t texture, float width, float height, float alpha, float x,
                                       float y, float grey) {
    const float g = grey >= 0 ? grey * alpha : alpha;
    gl::t().Color4f(g, g, g, alpha);
    drawQuadAt(*this, texture, width, height, x, y, kWholePicture);
}

void TOZKApplication::drawColouredQuad(int32_t texture, float width, float height, float alpha, float x,
                                       float y, float grey) {
    const float g = grey >= 0 ? grey : 1;
    gl::t().Color4f(g, g, g, alpha);
    drawQuadAt(*this, texture, width, height, x, y, kWholePicture);
}

void TOZKApplication::drawInsetQuad(int32_t texture, float width, float height, float level, float x,
                                    float y) {
    gl::t().Color4f(level, level, level, level);
    // The cell is mirrored: its right edge is the quad's left.
    static constexpr QuadCorner kInset[4] = {{0.98f, 0.03f}, {0.98f, 0.21f}, {0.84f, 0.21f}, {0.84f, 0.03f}};
    drawQuadAt(*this, texture, width, height, x, y, kInset);
}

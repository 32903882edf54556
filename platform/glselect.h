// OpenGL's selection mode worked out on the CPU.
//
// Mesa's own selection path runs every primitive through its software vertex pipeline and keeps
// blocks of memory from each run, so a program that picks under a moving pointer grows without
// end. While a CpuSelection lives, gl::t() is a table that answers SelectBuffer, RenderMode and
// the name stack as GL does, keeps the matrices on the CPU, clips every primitive drawn in
// selection mode against the view volume (face culling as GL would cull it) and writes the same
// hit records into the caller's buffer, overflow included. Every other call, and the matrix
// calls too, still go to the table it replaced, so the GL state afterwards is what a GL selection
// pass leaves; primitives, display lists and clears drawn while selecting reach no pixel.
//
// Usage: `{ gl::CpuSelection cpu; gl::t().SelectBuffer(n, buf); gl::t().RenderMode(GL_SELECT);
//           ...draw with names...; hits = gl::t().RenderMode(GL_RENDER); }`
// Only one lives at a time; it puts the previous table back when it ends.
#pragma once
#include <array>
#include <vector>

#include "platform/gl.h"
#include "platform/glrecorder.h"

namespace gl {

class CpuSelection {
public:
    CpuSelection();
    ~CpuSelection();
    CpuSelection(const CpuSelection&) = delete;
    CpuSelection& operator=(const CpuSelection&) = delete;

    // Used by the table's functions.
    static CpuSelection* active();

    using Vec4 = std::array<double, 4>;
    struct Cull {
        bool on = false;
        GLenum face = GL_BACK, front = GL_CCW;
    };

    const Table* under = nullptr;
    GLenum matrixMode = GL_MODELVIEW;
    std::vector<Matrix> modelview{identity()}, projection{identity()};
    Cull cull;
    struct Saved {
        Cull cull;
        GLbitfield mask = 0;
    };
    std::vector<Saved> attribStack;

    // Selection state, as GL keeps it.
    bool selecting = false;
    GLuint* buffer = nullptr;
    GLsizei bufferSize = 0;
    GLsizei bufferCount = 0;
    GLint hits = 0;
    bool hitFlag = false;
    double hitMinZ = 1, hitMaxZ = 0;
    std::vector<GLuint> names;

    // The primitive between Begin and End, in clip coordinates.
    GLenum primitive = 0;
    bool inPrimitive = false;
    std::vector<Vec4> vertices;

    Matrix& top() { return matrixMode == GL_PROJECTION ? projection.back() : modelview.back(); }
    void apply(const Matrix& m) { top() = multiply(top(), m); }
    void vertex(double x, double y, double z);
    void endPrimitive();
    void testPolygon(std::vector<Vec4> poly, bool triangle);
    void writeHitRecord();
    void writeRecord(GLuint value);

private:
    Table table_{};
    const Table* previous_ = nullptr;
    CpuSelection* outer_ = nullptr;
};

}  // namespace gl

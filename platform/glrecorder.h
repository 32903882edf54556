// A recording OpenGL table for tests and for tools without a display.
//
// While a Recorder lives, gl::t() is its table: every call is kept in `calls` (name without the
// "gl" prefix, arguments as doubles; pointer arguments give the values they point at where the
// count is known, e.g. the 16 numbers of LoadMatrixf), and the recorder keeps the state a caller
// may ask back: the model-view and projection stacks (computed on the CPU, so GetFloatv and
// GetDoublev answer GL_MODELVIEW_MATRIX and GL_PROJECTION_MATRIX, and gluProject and
// gluUnProject work), the viewport, the enabled capabilities, texture ids, sizes and formats (so
// GetTexLevelParameteriv answers level 0's size, internal format and alpha size), the clear
// colour and the strings GetString answers. Each vertex also keeps its point
// in eye coordinates, so a test can tell where on the screen two things drawn under different
// transforms meet.
//
// Usage: `gl::Recorder rec; drawSomething(); EXPECT_EQ(rec.count("Begin"), 1);`
// Only one recorder is active at a time; it puts the previous table back when it ends.
#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gl.h"

namespace gl {

// A call's numbers. Nearly every call has a few, kept inside the call: a table test records
// hundreds of thousands of calls, and a heap block for each cost a quarter of its time under the
// sanitizer. Reads like a vector of doubles and compares with one.
class Args {
public:
    using value_type = double;
    using iterator = const double*;
    using const_iterator = const double*;

    Args() = default;
    Args(std::initializer_list<double> v) { assign(v.begin(), v.size()); }
    Args(const double* p, size_t n) { assign(p, n); }
    explicit Args(const std::vector<double>& v) { assign(v.data(), v.size()); }
    Args(const Args& o) { assign(o.data(), o.size_); }
    Args(Args&& o) noexcept : size_(o.size_), heap_(std::move(o.heap_)) {
        std::copy(o.inline_, o.inline_ + kInline, inline_);
        o.size_ = 0;
    }
    Args& operator=(const Args& o) {
        if (this != &o) assign(o.data(), o.size_);
        return *this;
    }
    Args& operator=(Args&& o) noexcept {
        if (this != &o) {
            size_ = o.size_, heap_ = std::move(o.heap_);
            std::copy(o.inline_, o.inline_ + kInline, inline_);
            o.size_ = 0;
        }
        return *this;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const double* data() const { return size_ <= kInline ? inline_ : heap_.get(); }
    const double& operator[](size_t i) const { return data()[i]; }
    const double* begin() const { return data(); }
    const double* end() const { return data() + size_; }
    operator std::vector<double>() const { return std::vector<double>(begin(), end()); }

    friend bool operator==(const Args& a, const Args& b) {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const Args& a, const std::vector<double>& b) {
        return a.size_ == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    static constexpr size_t kInline = 4;
    void assign(const double* p, size_t n) {
        if (n <= kInline) {
            std::copy(p, p + n, inline_);
            heap_.reset();
        } else {
            std::unique_ptr<double[]> h(new double[n]);
            std::copy(p, p + n, h.get());
            heap_ = std::move(h);
        }
        size_ = n;
    }
    double inline_[kInline]{};
    size_t size_ = 0;
    std::unique_ptr<double[]> heap_;  // only for the calls with more numbers (matrices, projections, id lists)
};

struct Call {
    std::string name;
    Args args;
    // A vertex's point in eye coordinates: the model-view in force when it was sent, applied.
    std::array<double, 3> eye{};
};

using Matrix = std::array<double, 16>;  // column-major, as OpenGL keeps it

// The matrix helpers the recorder uses, for tools that compute on the CPU.
Matrix identity();
Matrix multiply(const Matrix& a, const Matrix& b);  // a x b
Matrix perspective(double fovy, double aspect, double zNear, double zFar);
Matrix lookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy, double uz);
Matrix translation(double x, double y, double z);
Matrix scaling(double x, double y, double z);
Matrix rotation(double angle, double x, double y, double z);  // degrees about (x, y, z)
Matrix frustum(double l, double r, double b, double t, double n, double f);
Matrix ortho(double l, double r, double b, double t, double n, double f);
// Object point to window point (x, y from the viewport's lower left, z 0..1); false when w = 0.
bool project(double ox, double oy, double oz, const Matrix& model, const Matrix& proj, const std::array<int, 4>& view,
             double& wx, double& wy, double& wz);

class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<Call> calls;
    // Off, `calls` stays empty and only the state below is kept: for a test that plays thousands
    // of frames and never looks at what they drew.
    bool keepCalls = true;
    // What GetString answers.
    std::string vendor = "Recorder", renderer = "Recording table", version = "2.1 Recorder",
                extensions = "GL_ARB_texture_non_power_of_two";
    // What GetIntegerv answers besides the viewport and the matrices.
    std::map<GLenum, GLint> integers = {{GL_AUX_BUFFERS, 0}, {GL_DEPTH_BITS, 24}, {GL_STENCIL_BITS, 8},
                                        {GL_RED_BITS, 8},    {GL_GREEN_BITS, 8},  {GL_BLUE_BITS, 8},
                                        {GL_ALPHA_BITS, 8},  {GL_STENCIL_FAIL, GL_KEEP}};

    // The state kept for questions.
    GLenum matrixMode = GL_MODELVIEW;
    std::vector<Matrix> modelviewStack{identity()}, projectionStack{identity()};
    std::array<int, 4> viewport{0, 0, 640, 480};
    std::set<GLenum> enabled;
    GLuint boundTexture = 0;
    GLuint nextTexture = 1;
    std::map<GLuint, std::array<int, 2>> textureSizes;  // id -> width, height of level 0
    std::map<GLuint, GLint> textureFormats;              // id -> internal format of level 0
    std::array<float, 4> clearColour{0, 0, 0, 0};

    // Picking: the recorder rasterises nothing, so a test says what the selection mode hits at a
    // pick point (the x and y given to gluPickMatrix, y from the viewport's bottom): one name
    // stack per hit record. Unset, nothing is hit.
    std::function<std::vector<std::vector<GLuint>>(double x, double y)> selectionHits;
    GLuint* selectBuffer = nullptr;
    GLsizei selectSize = 0;
    GLenum renderMode = GL_RENDER;
    double pickX = 0, pickY = 0;

    // Where the vertices land: with `keepWindowPoints` set, every Vertex call's point projected
    // through the current matrices and viewport (window pixels from the lower left).
    bool keepWindowPoints = false;
    std::vector<std::array<double, 2>> windowPoints;

    const Matrix& modelview() const { return modelviewStack.back(); }
    const Matrix& projection() const { return projectionStack.back(); }

    int count(const std::string& name) const;
    // The last call of that name, or nullptr.
    const Call* last(const std::string& name) const;
    // The calls of that name, in order.
    std::vector<Call> all(const std::string& name) const;
    void clear() { calls.clear(); }

    // Used by the table's functions.
    static Recorder* active();
    void record(const char* name, const Args& args) { calls.push_back({name, args, {}}); }
    void recordVertex(const char* name, const Args& args, double x, double y, double z);
    Matrix& top() { return matrixMode == GL_PROJECTION ? projectionStack.back() : modelviewStack.back(); }
    void apply(const Matrix& m) { top() = multiply(top(), m); }

private:
    const Table* previous_ = nullptr;
    Recorder* outer_ = nullptr;
};

}  // namespace gl

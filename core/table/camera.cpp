#include "core/table/camera.h"

#include <cmath>

#include "core/base/appseam.h"

namespace camera {

namespace {

MatrixLoader loader = nullptr;

double& at(Mat4& a, int row, int col) {
    return a.m[col * 4 + row];
}

double at(const Mat4& a, int row, int col) {
    return a.m[col * 4 + row];
}

// The chain of glRotate/glTranslate calls, each multiplied on the right.
struct Chain {
    Mat4 mat = identity();
    void translate(double x, double y, double z) { mat = multiply(mat, translation(x, y, z)); }
    void rotate(double degrees, double x, double y, double z) {
        mat = multiply(mat, rotation(degrees, x, y, z));
    }
};

}  // namespace

Mat4 identity() {
    Mat4 r{};
    for (int i = 0; i < 4; ++i)
        at(r, i, i) = 1;
    return r;
}

Mat4 multiply(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(a, row, k) * at(b, k, col);
            at(r, row, col) = s;
        }
    return r;
}

Mat4 translation(double x, double y, double z) {
    Mat4 r = identity();
    at(r, 0, 3) = x;
    at(r, 1, 3) = y;
    at(r, 2, 3) = z;
    return r;
}

Mat4 rotation(double degrees, double x, double y, double z) {
    double len = std::sqrt(x * x + y * y + z * z);
    if (len > 0) {
        x /= len;
        y /= len;
        z /= len;
    }
    double rad = degrees * 3.14159265358979323846 / 180.0;
    double c = std::cos(rad), s = std::sin(rad), t = 1 - c;
    Mat4 r = identity();
    at(r, 0, 0) = x * x * t + c;
    at(r, 0, 1) = x * y * t - z * s;
    at(r, 0, 2) = x * z * t + y * s;
    at(r, 1, 0) = y * x * t + z * s;
    at(r, 1, 1) = y * y * t + c;
    at(r, 1, 2) = y * z * t - x * s;
    at(r, 2, 0) = x * z * t - y * s;
    at(r, 2, 1) = y * z * t + x * s;
    at(r, 2, 2) = z * z * t + c;
    return r;
}

Mat4 perspective(double fovy, double aspect, double zNear, double zFar) {
    Mat4 r{};
    double f = 1.0 / std::tan(fovy * 3.14159265358979323846 / 360.0);
    at(r, 0, 0) = aspect != 0 ? f / aspect : 0;
    at(r, 1, 1) = f;
    double depth = zNear - zFar;
    at(r, 2, 2) = depth != 0 ? (zFar + zNear) / depth : 0;
    at(r, 2, 3) = depth != 0 ? 2 * zFar * zNear / depth : 0;
    at(r, 3, 2) = -1;
    return r;
}

void transform(const Mat4& mat, double x, double y, double z, double out[4]) {
    // Written out: the chip table's layout searches project points by the million. The sums keep
    // the order of the row-by-column product, so every point lands where it always did.
    const double* m = mat.m;
    const double o0 = m[0] * x + m[4] * y + m[8] * z + m[12];
    const double o1 = m[1] * x + m[5] * y + m[9] * z + m[13];
    const double o2 = m[2] * x + m[6] * y + m[10] * z + m[14];
    const double o3 = m[3] * x + m[7] * y + m[11] * z + m[15];
    out[0] = o0, out[1] = o1, out[2] = o2, out[3] = o3;
}

View currentView() {
    View v;
    v.testMode = appseam::cameraTestMode();
    v.tableAngle = appseam::tableAngle();
    v.centredViewport = appseam::wideViewportActive();
    v.gameMode = gameMode;
    return v;
}

namespace {

Mat4 workOutModelView(const View& view);

}  // namespace

Mat4 modelView(const View& view) {
    // Every card of a frame asks for the same view; the sines and cosines of the chain are the
    // larger part of the work.
    thread_local View last;
    thread_local Mat4 lastMat = workOutModelView(last);
    const bool same = view.testMode == last.testMode && view.tableAngle == last.tableAngle &&
                      view.centredViewport == last.centredViewport && view.gameMode == last.gameMode;
    if (!same) {
        last = view;
        lastMat = workOutModelView(view);
    }
    return lastMat;
}

Mat4 tableFrame() {
    return multiply(multiply(modelView(currentView()), translation(-1.196, -0.285, -2.6)), rotation(35, 1, 0, 0));
}

namespace {

Mat4 workOutModelView(const View& view) {
    Chain c;
    // The camera test modes turn the whole table by the framework's angle.
    if (view.testMode == 1 || view.testMode == 2) {
        if (view.testMode == 2) c.translate(0, 0, -3);
        c.translate(0, 0.12, 0);
        c.rotate(-55, 1, 0, 0);
        c.translate(0, 2.4, 0.2);
        c.translate(-1.62, 3.15, -2.57);
        c.translate(1.68, -2.1, 0);
        c.rotate(view.tableAngle, 0, 0, 1);
        c.translate(-1.68, 2.1, 0);
        c.translate(1.62, -3.15, 2.57);
        c.translate(0, -2.4, -0.2);
        c.translate(0, -0.12, 0);
        c.rotate(55, 1, 0, 0);
    } else if (view.testMode == 3) {
        c.rotate(view.tableAngle, 0, 0, 1);
    }
    // The view from above.
    if (!view.centredViewport && view.gameMode != 0) {
        c.rotate(20, 1, 0, 0);
        c.rotate(28, 1, 0, 0);
        c.rotate(4, 1, 0, 0);
        c.translate(0, -1.1, 0);
        c.translate(0, -2.86, 0);
        c.translate(0, 1.5, 1.5);
        c.translate(0, -0.1, 0);
    }
    return c.mat;
}

}  // namespace

void setMatrixLoader(MatrixLoader l) {
    loader = l;
}

void loadModelView(const Mat4& mat) {
    if (loader) loader(mat.m);
}

}  // namespace camera

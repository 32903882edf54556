// The camera that looks at the table, as matrices computed on the CPU: the drawing loads them
// into GL through the registered loader, and tools project table points with the same numbers
// without a window. Matrices are 4 x 4, column-major as GL keeps them; a point p is transformed
// as M p, and each step of a chain multiplies on the right, as glRotate and glTranslate do.
#pragma once
#include <cstdint>

namespace camera {

struct Mat4 {
    double m[16];
};

Mat4 identity();
// a × b.
Mat4 multiply(const Mat4& a, const Mat4& b);
// glTranslated(x, y, z).
Mat4 translation(double x, double y, double z);
// glRotated(degrees, x, y, z) about a unit axis.
Mat4 rotation(double degrees, double x, double y, double z);
// gluPerspective(fovy degrees, aspect, zNear, zFar).
Mat4 perspective(double fovy, double aspect, double zNear, double zFar);
// M × (x, y, z, 1).
void transform(const Mat4& mat, double x, double y, double z, double out[4]);

// What the camera depends on besides the table.
struct View {
    int32_t testMode = 0;          // the framework's camera test mode 0..3
    double tableAngle = 0;         // the angle the test modes turn the table by
    bool centredViewport = false;  // the centred 4:3 viewport of the wide-screen modes is active
    int32_t gameMode = 0;          // 0 main menu: no view from above
};
// The view as the framework and the shell give it now.
View currentView();
// The model-view transform of the table.
Mat4 modelView(const View& view);
// The frame the table's cards are drawn in (the camera, the table's place and its tilt), as the card
// drawer loads it: the cards lie in it, the chips in it laid flat on the cloth.
Mat4 tableFrame();

// Where the drawing loads a matrix (glLoadMatrixd after selecting the model-view matrix). The
// table drawing registers it; without it the camera is only computed.
using MatrixLoader = void (*)(const double m[16]);
void setMatrixLoader(MatrixLoader loader);
void loadModelView(const Mat4& mat);

}  // namespace camera

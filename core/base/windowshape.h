// The shapes a window's client area counts as, and the aspect the scene is drawn with in each:
// the framework's window handling and the table's drawing and picking ask the same answer.
#pragma once
#include <cstdint>

namespace windowshape {

// One of the classes (at most one flag set; none: 4:3), and width / height of the class.
struct AspectClass {
    bool wide169 = false, wide1610 = false, fiveFour = false, fourThree = false, fitted = false;
    // Near enough to 1024 x 600 to be laid out as that netbook screen.
    bool like1024x600 = false;
    float factor = 4.0f / 3.0f;
};

// The class of a client area width x height pixels (an empty one counts as 4:3).
AspectClass classOf(int32_t width, int32_t height);

// The aspect of the perspective the scene takes in that area: the class's, so that the 5:4 class
// draws the 4:3 picture over its whole area, a little taller; a fitted area its own, held to 1.25..2.
double perspectiveAspect(const AspectClass& c, int32_t width, int32_t height);

}  // namespace windowshape

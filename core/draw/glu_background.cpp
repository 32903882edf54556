#include "core/draw/glu_background.h"

#include "platform/gl.h"

namespace glu {

void setBackgroundGrey(int32_t g) {
    const GLclampf grey = static_cast<GLclampf>(g) / 99.0f;
    gl::t().ClearColor(grey, grey, grey, 0.0f);
}

}  // namespace glu

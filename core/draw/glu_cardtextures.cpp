#include "core/draw/glu_cardtextures.h"

namespace glu {

Arr1<Arr1<int32_t, 14>, 4> cardFaceTextures = {};
int32_t cardBackTexture = 0;
int32_t cardBlankTexture = 0;
int32_t cardWidth = 178;
int32_t cardHeight = 290;

}  // namespace glu

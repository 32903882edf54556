// JPEG pictures: the decoder as the texture loader and the card sheets use it.
#include "fuzz/support.h"
#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Image image;
    std::string error;
    if (platform::decodeJpeg(fuzzsupport::bytes(data, size), image, &error)) {
        if (image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) __builtin_trap();
    }
    return 0;
}

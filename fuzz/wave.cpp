// Sound files: the WAV reader, then the sample layer on the real mixer (SDL's dummy output) as
// the sound container plays a file: the buffer made, filled and converted to the device's format.
#include <cstdlib>

#include "controller/sound/soundcontainer.h"
#include "controller/sound/wave.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fuzzsupport::quietServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TSoundContainer container(audio::mixer());
    wave::TWaveFile w;
    if (wave::parse(w, fuzzsupport::bytes(data, size))) {
        uint8_t buffer[4096];
        while (wave::read(w, sizeof buffer, buffer) > 0) {
        }
    }
    container.playSample(fuzzsupport::writeScratch("sample.wav", data, size), 0, 90, 0, false);
    return 0;
}

#include "controller/sound/isgsound.h"

#include <algorithm>
#include <cctype>

#include "controller/sound/wave.h"
#include "core/base/msgbox.h"
#include "platform/paths.h"

namespace isgsound {

void checkResult(const TISGObject& object, const char* operation, bool ok, const std::string& errorText) {
    if (ok) return;
    // The mixer gives no result codes of its own: every failure is -1.
    throw EISGSoundError(std::string(object.className()) + "." + operation, -1,
                         errorText.empty() ? std::string("Unrecognized Error") : errorText);
}

}  // namespace isgsound

// --- Device -----------------------------------------------------------------------------------

TISGSound::TISGSound(audio::System& system) { device_ = system.openDevice(&openError_); }

// --- Buffers ----------------------------------------------------------------------------------

TISGSoundBuffer::TISGSoundBuffer(TISGSound& sound, const audio::PcmFormat&, uint32_t, int32_t, bool)
    : sound_(sound) {
    throw EISGSoundError("A TISGSoundBuffer cannot be created", 0, "");
}

TISGSoundBuffer::TISGSoundBuffer(Abstract, TISGSound& sound) : sound_(sound) {}

TISGSoundBuffer::~TISGSoundBuffer() { release(); }

void TISGSoundBuffer::create(const audio::PcmFormat& format, uint32_t size, int32_t controlFlags, bool isStatic) {
    release();
    format_ = format;
    controlFlags_ = controlFlags;
    static_ = isStatic;
    audio::SampleDevice* device = sound_.device();
    std::string error = "no sound device";
    int32_t handle = device ? device->createBuffer(format, size, &error) : 0;
    isgsound::checkResult(*this, "Create", handle != 0, error);
    handle_ = handle;
    bufferSize_ = size;
}

void TISGSoundBuffer::release() {
    if (handle_ != 0 && sound_.device()) sound_.device()->releaseBuffer(handle_);
    handle_ = 0;
    bufferSize_ = 0;
    lockData_.clear();
    locked_ = false;
}

uint8_t* TISGSoundBuffer::lock(uint32_t offset, uint32_t size) {
    bool ok = handle_ != 0 && !locked_ && offset <= bufferSize_ && size <= bufferSize_ - offset;
    isgsound::checkResult(*this, "Lock", ok, "the region lies outside the buffer");
    lockData_.assign(size, 0);
    lockOffset_ = offset;
    locked_ = true;
    return lockData_.data();
}

void TISGSoundBuffer::unlock() {
    std::string error = "the buffer is not locked";
    bool ok = locked_ && sound_.device() &&
              sound_.device()->writeBuffer(handle_, lockOffset_, lockData_.data(),
                                           static_cast<uint32_t>(lockData_.size()), &error);
    locked_ = false;
    lockData_.clear();
    isgsound::checkResult(*this, "Unlock", ok, error);
}

// --- Samples ----------------------------------------------------------------------------------

TISGSoundSample::TISGSoundSample(TISGSound& sound, const audio::PcmFormat& format, uint32_t size,
                                 int32_t controlFlags, bool isStatic)
    : TISGSoundBuffer(Abstract{}, sound) {
    create(format, size, controlFlags, isStatic);
}

TISGSoundSample::TISGSoundSample(TISGSound& sound, int32_t controlFlags, bool isStatic, const std::string& fileName)
    : TISGSoundBuffer(Abstract{}, sound) {
    loadFile(controlFlags, isStatic, fileName);
}

namespace {

bool isCompressed(const std::string& fileName) {
    std::string ext = paths::extensionOf(fileName);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ogg" || ext == ".mp3";
}

}  // namespace

void TISGSoundSample::loadFile(int32_t controlFlags, bool isStatic, const std::string& fileName) {
    // 1. A file that cannot be opened at all.
    wave::TWaveFile w;
    wave::open(w, fileName);
    if (w.error == wave::kCannotOpen) throw EISGSoundError("File not Found: " + fileName, 0, "");
    wave::close(w);

    // Compressed files are decoded by the mixer.
    if (isCompressed(fileName)) {
        audio::SampleDevice* device = sound_.device();
        if (!device) return;
        std::string error;
        audio::PcmFormat format;
        uint32_t size = 0;
        int32_t handle = device->loadCompressed(fileName, &format, &size, &error);
        if (handle == 0) return;  // not decodable: the sample stays without a buffer
        format_ = format;
        controlFlags_ = controlFlags;
        static_ = isStatic;
        handle_ = handle;
        bufferSize_ = size;
        return;
    }

    // 2. Opened again for its samples; a file the reader refuses leaves the sample without a buffer.
    if (!wave::open(w, fileName)) return;

    // 3. A buffer of the data size, filled through a lock of the whole region.
    audio::PcmFormat format{static_cast<int32_t>(w.format.samplesPerSec), w.format.channels, w.format.bitsPerSample};
    uint32_t size = static_cast<uint32_t>(w.dataSize);
    try {
        create(format, size, controlFlags, isStatic);
        uint8_t* region = lock(0, size);
        int32_t got = wave::read(w, static_cast<int32_t>(size), region);
        // 4. Short data: the buffer is dropped.
        if (got < static_cast<int32_t>(size)) {
            msgbox::messageBox("EOF in file: " + fileName);
            unlock();
            release();
        } else {
            unlock();
        }
    } catch (...) {
        wave::close(w);
        throw;
    }
    wave::close(w);
}

void TISGSoundSample::play(bool loop) {
    if (!hasBuffer()) return;
    std::string error;
    isgsound::checkResult(*this, "Play", sound_.device()->play(handle_, loop, &error), error);
}

void TISGSoundSample::setVolume(int32_t value) {
    volume_ = std::clamp(value, -10000, 0);
    if (!hasBuffer()) return;
    std::string error;
    isgsound::checkResult(*this, "SetVol", sound_.device()->setVolume(handle_, volume_, &error), error);
}

void TISGSoundSample::setPan(int32_t value) {
    pan_ = std::clamp(value, -10000, 10000);
    if (!hasBuffer()) return;
    std::string error;
    isgsound::checkResult(*this, "SetPan", sound_.device()->setPan(handle_, pan_, &error), error);
}

int32_t TISGSoundSample::cursorPosition() {
    if (!hasBuffer()) return 0;
    lastPlayPos_ = static_cast<int32_t>(sound_.device()->playPosition(handle_));
    // The mixer writes ahead of the play position by no more than its own small buffer.
    lastWritePos_ = lastPlayPos_;
    return lastWritePos_;
}

bool TISGSoundSample::isPlaying() { return hasBuffer() && sound_.device()->isPlaying(handle_); }

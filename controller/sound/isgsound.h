// The sample layer: an output device, sound buffers, and samples filled from sound files.
// Every device call is checked; a failing one raises EISGSoundError naming the class, the
// operation and the mixer's own error text. The sound container is the layer's only user.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio.h"

// --- Root classes and errors ------------------------------------------------------------------

class TISGObject {
public:
    virtual ~TISGObject() = default;
    virtual const char* className() const { return "TISGObject"; }
};

class TISGSoundObject : public TISGObject {
public:
    const char* className() const override { return "TISGSoundObject"; }
};

// What the layer raises: the message is text + ":" + CR + detail.
class EISGError : public std::runtime_error {
public:
    EISGError(const std::string& text, int32_t code, const std::string& detail)
        : std::runtime_error(text + ":\r" + detail), code(code), text(text), detail(detail) {}
    int32_t code;
    std::string text;
    std::string detail;
};

// A failed device call or a sample file that cannot be used.
class EISGSoundError : public EISGError {
public:
    using EISGError::EISGError;
};

namespace isgsound {
// Raises EISGSoundError "<class>.<operation>" with the device's error text when ok is false.
void checkResult(const TISGObject& object, const char* operation, bool ok, const std::string& errorText);
}  // namespace isgsound

// --- Device -----------------------------------------------------------------------------------

// The output device. Opening never raises: without a device, device() is null and the caller
// plays nothing.
class TISGSound : public TISGSoundObject {
public:
    explicit TISGSound(audio::System& system);
    const char* className() const override { return "TISGSound"; }
    audio::SampleDevice* device() const { return device_.get(); }
    // Why there is no device (the mixer's text).
    const std::string& openError() const { return openError_; }

private:
    std::unique_ptr<audio::SampleDevice> device_;
    std::string openError_;
};

// --- Buffers ----------------------------------------------------------------------------------

// Control flags of a buffer: pan and volume are the ones the sound container asks for.
enum : int32_t { kCtrlPosition = 1, kCtrlFrequency = 2, kCtrlPan = 4, kCtrlVolume = 8, kCtrl3D = 16 };

// A buffer of PCM data on the device. Abstract: constructing this class itself raises
// EISGSoundError "A TISGSoundBuffer cannot be created".
class TISGSoundBuffer : public TISGSoundObject {
public:
    TISGSoundBuffer(TISGSound& sound, const audio::PcmFormat& format, uint32_t size, int32_t controlFlags,
                    bool isStatic);
    ~TISGSoundBuffer() override;
    TISGSoundBuffer(const TISGSoundBuffer&) = delete;
    TISGSoundBuffer& operator=(const TISGSoundBuffer&) = delete;
    const char* className() const override { return "TISGSoundBuffer"; }

    // Makes size bytes from offset writable; the data reaches the device at unlock().
    uint8_t* lock(uint32_t offset, uint32_t size);
    void unlock();

    // Whether the buffer exists on the device; a sample without one never plays.
    bool hasBuffer() const { return handle_ != 0; }
    const audio::PcmFormat& format() const { return format_; }
    uint32_t bufferSize() const { return bufferSize_; }
    int32_t lastWritePosition() const { return lastWritePos_; }
    int32_t lastPlayPosition() const { return lastPlayPos_; }

protected:
    struct Abstract {};
    explicit TISGSoundBuffer(Abstract, TISGSound& sound);
    // Creates the device buffer (checked as "Create").
    void create(const audio::PcmFormat& format, uint32_t size, int32_t controlFlags, bool isStatic);
    void release();

    TISGSound& sound_;
    audio::PcmFormat format_;
    int32_t handle_ = 0;
    int32_t controlFlags_ = 0;
    bool static_ = false;
    std::vector<uint8_t> lockData_;
    uint32_t lockOffset_ = 0;
    bool locked_ = false;
    uint32_t bufferSize_ = 0;
    int32_t lastWritePos_ = 0;
    int32_t lastPlayPos_ = 0;
};

// A static buffer filled from a sound file (PCM ".wav", or ".ogg" decoded by the mixer).
class TISGSoundSample : public TISGSoundBuffer {
public:
    // A buffer of the given format and size.
    TISGSoundSample(TISGSound& sound, const audio::PcmFormat& format, uint32_t size, int32_t controlFlags,
                    bool isStatic);
    // A buffer holding the file's samples. A file that cannot be opened raises
    // EISGSoundError "File not Found: <name>"; a file that opens but cannot be used leaves the
    // sample without a buffer.
    TISGSoundSample(TISGSound& sound, int32_t controlFlags, bool isStatic, const std::string& fileName);
    const char* className() const override { return "TISGSoundSample"; }

    void play(bool loop);
    // Volume in hundredths of a decibel, limited to -10000..0.
    void setVolume(int32_t value);
    // Pan limited to -10000..10000.
    void setPan(int32_t value);
    // The write position; the play position is stored as well (both in bytes of the PCM data).
    int32_t cursorPosition();
    bool isPlaying();
    // The last value given to setVolume / setPan (after limiting).
    int32_t volume() const { return volume_; }
    int32_t pan() const { return pan_; }

private:
    void loadFile(int32_t controlFlags, bool isStatic, const std::string& fileName);
    int32_t volume_ = 0;
    int32_t pan_ = 0;
};

// The class the sound container creates.
class TISGSoundFileSample : public TISGSoundSample {
public:
    TISGSoundFileSample(TISGSound& sound, int32_t controlFlags, bool isStatic, const std::string& fileName)
        : TISGSoundSample(sound, controlFlags, isStatic, fileName) {}
    const char* className() const override { return "TISGSoundFileSample"; }
};

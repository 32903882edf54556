// Sound output: PCM sample buffers with volume and pan, and one music player, on SDL2_mixer.
// The sound layer above reaches them through the two interfaces below, so tests can put a
// recording fake in place of the mixer; audio::mixer() is the real one.
//
// Volumes are DirectSound-style hundredths of a decibel (-10000 silent .. 0 full) and pans
// -10000 (left) .. 10000 (right), the other side attenuated by that many hundredths of a decibel.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace audio {

// Linear PCM: samples per second, channels, bits per sample (8 unsigned or 16 signed).
struct PcmFormat {
    int32_t rate = 0;
    int32_t channels = 0;
    int32_t bits = 0;
    // Bytes of one second of this format.
    int32_t byteRate() const { return rate * channels * (bits / 8); }
};

// What a sample buffer may be: the mixer converts every buffer to the device's own format, and
// that conversion's working buffer grows with the ratio of the rates. Rates outside these bounds,
// and buffers whose conversion would need more than kMaxConversionBytes (about three minutes of
// CD sound), are refused when the buffer is made.
constexpr int32_t kMinSampleRate = 4000;
constexpr int32_t kMaxSampleRate = 192000;
constexpr uint64_t kMaxConversionBytes = 32u << 20;

// The mixer's volume 0..128 of a volume in hundredths of a decibel (clamped to -10000..0).
int32_t mixerVolume(int32_t hundredthsDb);
// The left and right gains 0..255 of a pan (clamped to -10000..10000).
void panGains(int32_t pan, uint8_t& left, uint8_t& right);

// Sample buffers of one output device. A buffer is named by a handle above 0.
class SampleDevice {
public:
    virtual ~SampleDevice() = default;
    // A silent buffer of size bytes of PCM in format; 0 and the reason in *error on failure (also
    // for a rate or size outside the bounds above).
    virtual int32_t createBuffer(const PcmFormat& format, uint32_t size, std::string* error) = 0;
    // Copies count bytes into the buffer from offset on (within its size).
    virtual bool writeBuffer(int32_t buffer, uint32_t offset, const uint8_t* data, uint32_t count,
                             std::string* error) = 0;
    // Decodes a compressed sound file (".ogg") into a new buffer; its decoded format and size go
    // to *format and *size. 0 and the reason in *error when the file cannot be decoded.
    virtual int32_t loadCompressed(const std::string& path, PcmFormat* format, uint32_t* size,
                                   std::string* error) = 0;
    // Stops the buffer if it plays and frees it.
    virtual void releaseBuffer(int32_t buffer) = 0;
    // Starts the buffer from its beginning, once or looping.
    virtual bool play(int32_t buffer, bool loop, std::string* error) = 0;
    virtual bool setVolume(int32_t buffer, int32_t hundredthsDb, std::string* error) = 0;
    virtual bool setPan(int32_t buffer, int32_t pan, std::string* error) = 0;
    virtual bool isPlaying(int32_t buffer) = 0;
    // Bytes of the buffer's PCM played since it started (the mixer keeps no position of its own:
    // elapsed time times the byte rate, at most the buffer size).
    virtual uint32_t playPosition(int32_t buffer) = 0;
};

enum class PlayerMode { NotReady, Stopped, Playing, Paused };

// The one music stream (".ogg", ".mp3"). Used by the music worker thread only.
class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    virtual bool open(const std::string& path, std::string* error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Plays from the start position of the range (or resumes when paused).
    virtual bool play(std::string* error) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Stopped also once the end of the range has been reached.
    virtual PlayerMode mode() = 0;
    virtual uint32_t lengthMs() = 0;
    virtual uint32_t positionMs() = 0;
    // The part to play; endMs 0 plays to the end.
    virtual void setRange(uint32_t startMs, uint32_t endMs) = 0;
    virtual uint32_t endMs() const = 0;
    // Volume 0..1000.
    virtual void setVolume(int32_t value) = 0;
};

// What the sound layer opens.
class System {
public:
    virtual ~System() = default;
    // The default output device; nullptr and the reason in *error when there is none.
    virtual std::unique_ptr<SampleDevice> openDevice(std::string* error) = 0;
    // A music player; nullptr and the reason in *error when no audio output exists.
    virtual std::unique_ptr<MusicPlayer> createPlayer(std::string* error) = 0;
};

// SDL2_mixer.
System& mixer();

// A thread of our own that used the music player calls this as it ends: the mixer keeps
// per-thread data (its error texts) that would otherwise outlive the thread.
void threadEnds();

}  // namespace audio

// A recording stand-in for the mixer: sample buffers and a music player whose state the test
// sets and reads, and a log of every call. Construct a FakeAudio and hand it to the sound layer
// (TSoundContainer, TISGSound) in place of audio::mixer().
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace testsupport {

struct FakeBuffer {
    audio::PcmFormat format;
    uint32_t size = 0;
    std::vector<uint8_t> data;
    std::string compressedPath;  // set for decoded files
    int32_t volume = 0;
    int32_t pan = 0;
    bool playing = false;
    uint32_t position = 0;  // what playPosition answers
    int plays = 0;
};

class FakeDevice : public audio::SampleDevice {
public:
    int32_t createBuffer(const audio::PcmFormat& format, uint32_t size, std::string* error) override;
    bool writeBuffer(int32_t buffer, uint32_t offset, const uint8_t* data, uint32_t count, std::string* error) override;
    int32_t loadCompressed(const std::string& path, audio::PcmFormat* format, uint32_t* size,
                           std::string* error) override;
    void releaseBuffer(int32_t buffer) override;
    bool play(int32_t buffer, bool loop, std::string* error) override;
    bool setVolume(int32_t buffer, int32_t hundredthsDb, std::string* error) override;
    bool setPan(int32_t buffer, int32_t pan, std::string* error) override;
    bool isPlaying(int32_t buffer) override;
    uint32_t playPosition(int32_t buffer) override;

    std::map<int32_t, FakeBuffer> buffers;  // the live ones
    std::vector<std::string> log;           // "create 16/1/22050 100", "play 3", "volume 3 -500", ...
    int released = 0;
    // The next call of that kind fails with the text "fake mixer failure".
    bool failNextPlay = false;
    bool failNextVolume = false;
    bool failNextCreate = false;
    FakeBuffer* last();  // the buffer made last
    int32_t lastHandle = 0;

private:
    int32_t next_ = 1;
};

class FakePlayer : public audio::MusicPlayer {
public:
    bool open(const std::string& path, std::string* error) override;
    void close() override;
    bool isOpen() const override { return !file.empty(); }
    bool play(std::string* error) override;
    void pause() override;
    void resume() override;
    audio::PlayerMode mode() override { return file.empty() ? audio::PlayerMode::NotReady : state; }
    uint32_t lengthMs() override { return length; }
    uint32_t positionMs() override { return position; }
    void setRange(uint32_t startMs, uint32_t endMs) override {
        rangeStart = startMs;
        rangeEnd = endMs;
    }
    uint32_t endMs() const override { return rangeEnd; }
    void setVolume(int32_t value) override { volume = value; }

    std::string file;
    audio::PlayerMode state = audio::PlayerMode::Stopped;
    uint32_t length = 10000;
    uint32_t position = 0;
    uint32_t rangeStart = 0, rangeEnd = 0;
    int32_t volume = -1;
    bool failOpen = false;  // every open fails
    std::vector<std::string>* log = nullptr;
};

class FakeAudio : public audio::System {
public:
    std::unique_ptr<audio::SampleDevice> openDevice(std::string* error) override;
    std::unique_ptr<audio::MusicPlayer> createPlayer(std::string* error) override;

    bool hasDevice = true;  // false: like a machine without audio output
    bool hasPlayer = true;
    bool playersFailOpen = false;
    // The objects handed out (owned by the sound layer; valid while it keeps them).
    FakeDevice* device = nullptr;
    FakePlayer* player = nullptr;
    int playersMade = 0;
    std::vector<std::string> playerLog;  // "open <file>", "play", "pause", "resume", "close"
};

// A PCM WAV file image: 16-bit mono at the rate, n sample frames of silence.
std::vector<uint8_t> wavBytes(int32_t rate, int32_t frames, int32_t bits = 16, int32_t channels = 1);
// Writes it (folders made as needed).
void writeWav(const std::string& path, int32_t rate = 22050, int32_t frames = 2205);

}  // namespace testsupport

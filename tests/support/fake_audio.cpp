#include "support/fake_audio.h"

#include <filesystem>
#include <fstream>

#include "core/base/bytes.h"
#include "platform/files.h"

namespace testsupport {

namespace {
const char* kFailure = "fake mixer failure";

bool failOnce(bool& flag, std::string* error) {
    if (!flag) return false;
    flag = false;
    if (error) *error = kFailure;
    return true;
}
}  // namespace

int32_t FakeDevice::createBuffer(const audio::PcmFormat& format, uint32_t size, std::string* error) {
    if (failOnce(failNextCreate, error)) return 0;
    FakeBuffer b;
    b.format = format;
    b.size = size;
    b.data.assign(size, 0);
    lastHandle = next_++;
    buffers[lastHandle] = b;
    log.push_back("create " + std::to_string(format.bits) + "/" + std::to_string(format.channels) + "/" +
                  std::to_string(format.rate) + " " + std::to_string(size));
    return lastHandle;
}

bool FakeDevice::writeBuffer(int32_t buffer, uint32_t offset, const uint8_t* data, uint32_t count, std::string* error) {
    auto it = buffers.find(buffer);
    if (it == buffers.end() || offset + count > it->second.size) {
        if (error) *error = kFailure;
        return false;
    }
    std::copy(data, data + count, it->second.data.begin() + offset);
    return true;
}

int32_t FakeDevice::loadCompressed(const std::string& path, audio::PcmFormat* format, uint32_t* size,
                                   std::string* error) {
    if (!files::exists(path)) {
        if (error) *error = kFailure;
        return 0;
    }
    FakeBuffer b;
    b.format = {44100, 2, 16};
    b.size = 44100 * 4;
    b.compressedPath = path;
    lastHandle = next_++;
    buffers[lastHandle] = b;
    log.push_back("decode " + path);
    if (format) *format = b.format;
    if (size) *size = b.size;
    return lastHandle;
}

void FakeDevice::releaseBuffer(int32_t buffer) {
    if (buffers.erase(buffer)) ++released;
    log.push_back("release " + std::to_string(buffer));
}

bool FakeDevice::play(int32_t buffer, bool, std::string* error) {
    if (failOnce(failNextPlay, error)) return false;
    auto it = buffers.find(buffer);
    if (it == buffers.end()) return false;
    it->second.playing = true;
    it->second.position = 0;
    ++it->second.plays;
    log.push_back("play " + std::to_string(buffer));
    return true;
}

bool FakeDevice::setVolume(int32_t buffer, int32_t v, std::string* error) {
    if (failOnce(failNextVolume, error)) return false;
    auto it = buffers.find(buffer);
    if (it == buffers.end()) return false;
    it->second.volume = v;
    return true;
}

bool FakeDevice::setPan(int32_t buffer, int32_t pan, std::string*) {
    auto it = buffers.find(buffer);
    if (it == buffers.end()) return false;
    it->second.pan = pan;
    return true;
}

bool FakeDevice::isPlaying(int32_t buffer) {
    auto it = buffers.find(buffer);
    return it != buffers.end() && it->second.playing;
}

uint32_t FakeDevice::playPosition(int32_t buffer) {
    auto it = buffers.find(buffer);
    return it == buffers.end() ? 0 : it->second.position;
}

FakeBuffer* FakeDevice::last() {
    auto it = buffers.find(lastHandle);
    return it == buffers.end() ? nullptr : &it->second;
}

bool FakePlayer::open(const std::string& path, std::string* error) {
    if (log) log->push_back("open " + path);
    if (failOpen || !files::exists(path)) {
        if (error) *error = kFailure;
        return false;
    }
    file = path;
    state = audio::PlayerMode::Stopped;
    position = 0;
    return true;
}

void FakePlayer::close() {
    if (log) log->push_back("close");
    file.clear();
}

bool FakePlayer::play(std::string* error) {
    if (log) log->push_back("play");
    if (file.empty()) {
        if (error) *error = kFailure;
        return false;
    }
    state = audio::PlayerMode::Playing;
    position = rangeStart;
    return true;
}

void FakePlayer::pause() {
    if (log) log->push_back("pause");
    if (state == audio::PlayerMode::Playing) state = audio::PlayerMode::Paused;
}

void FakePlayer::resume() {
    if (log) log->push_back("resume");
    if (state == audio::PlayerMode::Paused) state = audio::PlayerMode::Playing;
}

std::unique_ptr<audio::SampleDevice> FakeAudio::openDevice(std::string* error) {
    if (!hasDevice) {
        if (error) *error = "no audio device";
        return nullptr;
    }
    auto d = std::make_unique<FakeDevice>();
    device = d.get();
    return d;
}

std::unique_ptr<audio::MusicPlayer> FakeAudio::createPlayer(std::string* error) {
    if (!hasPlayer) {
        if (error) *error = "no audio device";
        return nullptr;
    }
    auto p = std::make_unique<FakePlayer>();
    p->failOpen = playersFailOpen;
    p->log = &playerLog;
    player = p.get();
    ++playersMade;
    return p;
}

std::vector<uint8_t> wavBytes(int32_t rate, int32_t frames, int32_t bits, int32_t channels) {
    const int32_t block = channels * bits / 8;
    const uint32_t data = static_cast<uint32_t>(frames * block);
    std::vector<uint8_t> out;
    bytes::Writer w(out);
    w.raw("RIFF", 4);
    w.u32(36 + data);
    w.raw("WAVE", 4);
    w.raw("fmt ", 4);
    w.u32(16);
    w.u16(1);
    w.u16(static_cast<uint16_t>(channels));
    w.u32(static_cast<uint32_t>(rate));
    w.u32(static_cast<uint32_t>(rate * block));
    w.u16(static_cast<uint16_t>(block));
    w.u16(static_cast<uint16_t>(bits));
    w.raw("data", 4);
    w.u32(data);
    w.zeros(data);
    return out;
}

void writeWav(const std::string& path, int32_t rate, int32_t frames) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    auto b = wavBytes(rate, frames);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace testsupport

#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "platform/clock.h"
#include "platform/cp1252.h"

namespace audio {

int32_t mixerVolume(int32_t hundredthsDb) {
    hundredthsDb = std::clamp(hundredthsDb, -10000, 0);
    if (hundredthsDb <= -10000) return 0;
    double gain = std::pow(10.0, hundredthsDb / 2000.0);
    return static_cast<int32_t>(gain * MIX_MAX_VOLUME + 0.5);
}

void panGains(int32_t pan, uint8_t& left, uint8_t& right) {
    pan = std::clamp(pan, -10000, 10000);
    double quiet = pan == 0 ? 1.0 : std::pow(10.0, -std::abs(pan) / 2000.0);
    auto gain = static_cast<uint8_t>(quiet * 255.0 + 0.5);
    left = pan > 0 ? gain : 255;
    right = pan < 0 ? gain : 255;
}

namespace {

const int kMixRate = 44100;
const int kMixChannels = 2;
const int kFirstChannels = 16;

// The mixer is opened once for the device and the player together and closed with the last.
std::mutex mixerMutex;
int mixerUsers = 0;

bool acquireMixer(std::string* error) {
    std::lock_guard<std::mutex> lock(mixerMutex);
    if (mixerUsers > 0) {
        ++mixerUsers;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannels, 1024) != 0) {
        if (error) *error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kFirstChannels);
    mixerUsers = 1;
    return true;
}

void releaseMixer() {
    std::lock_guard<std::mutex> lock(mixerMutex);
    if (mixerUsers == 0 || --mixerUsers > 0) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool sdlFormat(const PcmFormat& f, SDL_AudioFormat& out) {
    if (f.rate <= 0 || f.channels < 1 || f.channels > 8) return false;
    if (f.bits == 8) out = AUDIO_U8;
    else if (f.bits == 16) out = AUDIO_S16LSB;
    else return false;
    return true;
}

class MixerDevice : public SampleDevice {
public:
    MixerDevice() {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        deviceFormat_ = {frequency, channels, static_cast<int32_t>(SDL_AUDIO_BITSIZE(format))};
        deviceSdlFormat_ = format;
    }
    ~MixerDevice() override {
        for (auto& [h, b] : buffers_) freeChunk(b);
        buffers_.clear();
        releaseMixer();
    }

    int32_t createBuffer(const PcmFormat& format, uint32_t size, std::string* error) override {
        SDL_AudioFormat f;
        if (!sdlFormat(format, f) || size == 0) {
            if (error) *error = "unsupported sample format";
            return 0;
        }
        if (format.rate < kMinSampleRate || format.rate > kMaxSampleRate) {
            if (error) *error = "the mixer cannot convert a rate of " + std::to_string(format.rate) + " Hz";
            return 0;
        }
        // The conversion works in one buffer of the source size times the mixer's own factor.
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, f, static_cast<Uint8>(format.channels), format.rate, deviceSdlFormat_,
                              static_cast<Uint8>(deviceFormat_.channels), deviceFormat_.rate) < 0) {
            if (error) *error = SDL_GetError();
            return 0;
        }
        if (static_cast<uint64_t>(size) * static_cast<uint64_t>(std::max(cvt.len_mult, 1)) > kMaxConversionBytes) {
            if (error) *error = "the sample is too long for the mixer to convert";
            return 0;
        }
        Buffer b;
        b.format = format;
        b.pcm.assign(size, format.bits == 8 ? 0x80 : 0);
        b.size = size;
        b.dirty = true;
        int32_t h = nextHandle_++;
        buffers_[h] = std::move(b);
        return h;
    }

    bool writeBuffer(int32_t buffer, uint32_t offset, const uint8_t* data, uint32_t count,
                     std::string* error) override {
        Buffer* b = find(buffer);
        if (!b || b->pcm.empty() || offset > b->pcm.size() || count > b->pcm.size() - offset) {
            if (error) *error = "write outside the buffer";
            return false;
        }
        std::copy(data, data + count, b->pcm.begin() + offset);
        b->dirty = true;
        return true;
    }

    int32_t loadCompressed(const std::string& path, PcmFormat* format, uint32_t* size,
                           std::string* error) override {
        Mix_Chunk* chunk = Mix_LoadWAV(cp1252::toUtf8(path).c_str());
        if (!chunk) {
            if (error) *error = Mix_GetError();
            return 0;
        }
        Buffer b;
        b.format = deviceFormat_;
        b.size = chunk->alen;
        b.chunk = chunk;
        int32_t h = nextHandle_++;
        buffers_[h] = std::move(b);
        if (format) *format = deviceFormat_;
        if (size) *size = chunk->alen;
        return h;
    }

    void releaseBuffer(int32_t buffer) override {
        auto it = buffers_.find(buffer);
        if (it == buffers_.end()) return;
        freeChunk(it->second);
        buffers_.erase(it);
    }

    bool play(int32_t buffer, bool loop, std::string* error) override {
        Buffer* b = findOrSay(buffer, error);
        if (!b) return false;
        if ((b->dirty || !b->chunk) && !convert(*b, error)) return false;
        if (isPlaying(buffer)) Mix_HaltChannel(b->channel);
        int channel = freeChannel();
        Mix_Volume(channel, mixerVolume(b->volume));
        uint8_t left = 255, right = 255;
        panGains(b->pan, left, right);
        Mix_SetPanning(channel, left, right);
        if (Mix_PlayChannel(channel, b->chunk, loop ? -1 : 0) < 0) {
            if (error) *error = Mix_GetError();
            b->channel = -1;
            return false;
        }
        b->channel = channel;
        b->loop = loop;
        b->startTick = platform::ticks();
        return true;
    }

    bool setVolume(int32_t buffer, int32_t hundredthsDb, std::string* error) override {
        Buffer* b = findOrSay(buffer, error);
        if (!b) return false;
        b->volume = hundredthsDb;
        if (isPlaying(buffer)) Mix_Volume(b->channel, mixerVolume(hundredthsDb));
        return true;
    }

    bool setPan(int32_t buffer, int32_t pan, std::string* error) override {
        Buffer* b = findOrSay(buffer, error);
        if (!b) return false;
        b->pan = pan;
        if (isPlaying(buffer)) {
            uint8_t left = 255, right = 255;
            panGains(pan, left, right);
            Mix_SetPanning(b->channel, left, right);
        }
        return true;
    }

    bool isPlaying(int32_t buffer) override {
        Buffer* b = find(buffer);
        return b && b->chunk && b->channel >= 0 && Mix_Playing(b->channel) && Mix_GetChunk(b->channel) == b->chunk;
    }

    uint32_t playPosition(int32_t buffer) override {
        Buffer* b = find(buffer);
        if (!b || !isPlaying(buffer) || b->size == 0) return 0;
        uint64_t elapsed = static_cast<uint32_t>(platform::ticks() - b->startTick);
        uint64_t bytes = elapsed * static_cast<uint64_t>(b->format.byteRate()) / 1000;
        if (b->loop) return static_cast<uint32_t>(bytes % b->size);
        return static_cast<uint32_t>(std::min<uint64_t>(bytes, b->size));
    }

private:
    struct Buffer {
        PcmFormat format;
        std::vector<uint8_t> pcm;  // the source PCM of a written buffer
        uint32_t size = 0;
        bool dirty = false;
        Mix_Chunk* chunk = nullptr;  // in the device's format
        int channel = -1;
        bool loop = false;
        int32_t volume = 0;
        int32_t pan = 0;
        uint32_t startTick = 0;
    };

    Buffer* find(int32_t h) {
        auto it = buffers_.find(h);
        return it == buffers_.end() ? nullptr : &it->second;
    }
    Buffer* findOrSay(int32_t h, std::string* error) {
        Buffer* b = find(h);
        if (!b && error) *error = "no such buffer";
        return b;
    }

    void freeChunk(Buffer& b) {
        if (!b.chunk) return;
        if (b.channel >= 0 && Mix_GetChunk(b.channel) == b.chunk) Mix_HaltChannel(b.channel);
        Mix_FreeChunk(b.chunk);
        b.chunk = nullptr;
        b.channel = -1;
    }

    // The source PCM into the device's format.
    bool convert(Buffer& b, std::string* error) {
        SDL_AudioFormat from;
        if (!sdlFormat(b.format, from)) {
            if (error) *error = "unsupported sample format";
            return false;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(b.format.channels), b.format.rate, deviceSdlFormat_,
                              static_cast<Uint8>(deviceFormat_.channels), deviceFormat_.rate) < 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        cvt.len = static_cast<int>(b.pcm.size());
        auto* data = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult)));
        if (!data) {
            if (error) *error = "out of memory";
            return false;
        }
        std::copy(b.pcm.begin(), b.pcm.end(), data);
        cvt.buf = data;
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            SDL_free(data);
            if (error) *error = SDL_GetError();
            return false;
        }
        Uint32 converted = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(cvt.len);
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(data, converted);
        if (!chunk) {
            SDL_free(data);
            if (error) *error = Mix_GetError();
            return false;
        }
        chunk->allocated = 1;  // Mix_FreeChunk frees the data with the chunk
        freeChunk(b);
        b.chunk = chunk;
        b.dirty = false;
        return true;
    }

    int freeChannel() {
        int count = Mix_AllocateChannels(-1);
        for (int c = 0; c < count; ++c)
            if (!Mix_Playing(c)) return c;
        Mix_AllocateChannels(count + 8);
        return count;
    }

    std::map<int32_t, Buffer> buffers_;
    int32_t nextHandle_ = 1;
    PcmFormat deviceFormat_;
    Uint16 deviceSdlFormat_ = AUDIO_S16SYS;
};

class MixerPlayer : public MusicPlayer {
public:
    ~MixerPlayer() override {
        close();
        releaseMixer();
    }

    bool open(const std::string& path, std::string* error) override {
        close();
        music_ = Mix_LoadMUS(cp1252::toUtf8(path).c_str());
        if (!music_) {
            if (error) *error = Mix_GetError();
            return false;
        }
        startMs_ = 0;
        endMs_ = 0;
        return true;
    }

    void close() override {
        if (!music_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    bool isOpen() const override { return music_ != nullptr; }

    bool play(std::string* error) override {
        if (!music_) {
            if (error) *error = "no music opened";
            return false;
        }
        if (Mix_PausedMusic()) {
            Mix_ResumeMusic();
            return true;
        }
        if (Mix_PlayMusic(music_, 0) != 0) {
            if (error) *error = Mix_GetError();
            return false;
        }
        if (startMs_ > 0) Mix_SetMusicPosition(startMs_ / 1000.0);
        return true;
    }

    void pause() override {
        if (music_) Mix_PauseMusic();
    }
    void resume() override {
        if (music_) Mix_ResumeMusic();
    }

    PlayerMode mode() override {
        if (!music_) return PlayerMode::NotReady;
        if (Mix_PausedMusic()) return PlayerMode::Paused;
        if (!Mix_PlayingMusic()) return PlayerMode::Stopped;
        if (endMs_ > 0 && positionMs() >= endMs_) {
            Mix_HaltMusic();
            return PlayerMode::Stopped;
        }
        return PlayerMode::Playing;
    }

    uint32_t lengthMs() override {
        if (!music_) return 0;
        double s = Mix_MusicDuration(music_);
        return s > 0 ? static_cast<uint32_t>(s * 1000.0) : 0;
    }

    uint32_t positionMs() override {
        if (!music_) return 0;
        double s = Mix_GetMusicPosition(music_);
        return s > 0 ? static_cast<uint32_t>(s * 1000.0) : 0;
    }

    void setRange(uint32_t startMs, uint32_t endMs) override {
        startMs_ = startMs;
        endMs_ = endMs;
    }
    uint32_t endMs() const override { return endMs_; }

    void setVolume(int32_t value) override {
        Mix_VolumeMusic(std::clamp(value, 0, 1000) * MIX_MAX_VOLUME / 1000);
    }

private:
    Mix_Music* music_ = nullptr;
    uint32_t startMs_ = 0;
    uint32_t endMs_ = 0;
};

class MixerSystem : public System {
public:
    std::unique_ptr<SampleDevice> openDevice(std::string* error) override {
        if (!acquireMixer(error)) return nullptr;
        return std::make_unique<MixerDevice>();
    }
    std::unique_ptr<MusicPlayer> createPlayer(std::string* error) override {
        if (!acquireMixer(error)) return nullptr;
        return std::make_unique<MixerPlayer>();
    }
};

}  // namespace

void threadEnds() { SDL_TLSCleanup(); }

System& mixer() {
    static MixerSystem system;
    return system;
}

}  // namespace audio

#include "controller/sound/wave.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/base/bytes.h"
#include "platform/files.h"

namespace wave {

namespace {

// The "data" chunk must begin within the header area; anything later is not searched for.
const size_t kHeaderArea = 2048;

bool isId(const std::vector<uint8_t>& b, size_t pos, const char* id) {
    return pos + 4 <= b.size() && std::memcmp(b.data() + pos, id, 4) == 0;
}

bool fail(TWaveFile& w, uint8_t error) {
    w = TWaveFile();
    w.error = error;
    return false;
}

}  // namespace

bool parse(TWaveFile& w, std::vector<uint8_t> bytes) {
    w = TWaveFile();
    if (bytes.empty()) return fail(w, kNoStream);
    if (!isId(bytes, 0, "RIFF")) return fail(w, kNotRiff);
    bytes::Reader r(bytes);
    r.skip(4);
    uint32_t riffSize = r.u32();
    if (!r.ok() || riffSize != bytes.size() - 8) return fail(w, kBadFormat);
    if (!isId(bytes, 8, "WAVE")) return fail(w, kNotWave);

    // The chunks up to "data".
    bool haveFormat = false, haveData = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size() && pos < kHeaderArea) {
        r.seek(pos + 4);
        uint32_t size = r.u32();
        size_t body = pos + 8;
        // A chunk that claims more than the file holds makes the whole file suspect.
        if (size > bytes.size() - body) return fail(w, kBadFormat);
        if (isId(bytes, pos, "fmt ") && !haveFormat) {
            uint8_t field[18] = {};
            std::memcpy(field, bytes.data() + body, std::min<size_t>(size, sizeof field));
            bytes::Reader f(field, sizeof field);
            w.format.formatTag = f.u16();
            w.format.channels = f.u16();
            w.format.samplesPerSec = f.u32();
            w.format.avgBytesPerSec = f.u32();
            w.format.blockAlign = f.u16();
            w.format.bitsPerSample = f.u16();
            w.format.extraSize = f.u16();
            haveFormat = true;
        } else if (isId(bytes, pos, "fact") && w.format.formatTag == 2 && w.sampleCount == 0 && size >= 4) {
            r.seek(body);
            w.sampleCount = static_cast<int32_t>(r.u32());
        } else if (isId(bytes, pos, "data")) {
            if (size > INT32_MAX) return fail(w, kBadFormat);
            w.dataStart = static_cast<int32_t>(body);
            w.dataSize = static_cast<int32_t>(size);
            haveData = true;
            break;
        }
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat || !haveData) return fail(w, kBadFormat);

    switch (w.format.formatTag) {
    case 1: {
        // A header whose rates give no frame size would divide by zero; such a file is refused.
        uint32_t frameBytes = w.format.samplesPerSec ? w.format.avgBytesPerSec / w.format.samplesPerSec : 0;
        if (frameBytes == 0 || w.format.channels == 0 || w.format.bitsPerSample == 0) return fail(w, kBadFormat);
        w.sampleCount = static_cast<int32_t>(static_cast<uint32_t>(w.dataSize) / frameBytes);
        break;
    }
    case 2:
        return fail(w, kAdpcm);
    default:
        return fail(w, kBadFormat);
    }
    w.bytes = std::move(bytes);
    w.open = true;
    w.error = kOk;
    return true;
}

bool open(TWaveFile& w, const std::string& path) {
    w = TWaveFile();
    files::Bytes bytes;
    if (!files::readFile(path, bytes)) return fail(w, kCannotOpen);
    return parse(w, std::move(bytes));
}

int32_t read(TWaveFile& w, int32_t count, uint8_t* buffer) {
    if (!w.open) {
        w.error = kNoStream;
        return -1;
    }
    int32_t n = std::clamp(count, 0, w.dataSize - w.readPos);
    if (n > 0) std::memcpy(buffer, w.bytes.data() + w.dataStart + w.readPos, static_cast<size_t>(n));
    w.readPos += n;
    return n;
}

bool close(TWaveFile& w) {
    bool wasOpen = w.open;
    w = TWaveFile();
    return wasOpen;
}

}  // namespace wave

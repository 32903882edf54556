// The WAV reader: what it accepts, what it refuses and why.
#include <gtest/gtest.h>

#include <cstring>

#include "controller/sound/wave.h"
#include "core/base/bytes.h"
#include "support/fake_audio.h"
#include "support/tempdir.h"

namespace {

using testsupport::wavBytes;

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A WAVE file of a "fmt " chunk with the given fields, the chunks the test adds, and its RIFF
// size filled in.
std::vector<uint8_t> waveFile(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t formatSize,
                              void (*chunks)(bytes::Writer&)) {
    std::vector<uint8_t> b;
    bytes::Writer w(b);
    w.raw("RIFF", 4);
    w.u32(0);
    w.raw("WAVE", 4);
    w.raw("fmt ", 4);
    w.u32(formatSize);
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    w.u16(1), w.u16(channels), w.u32(rate), w.u32(rate * block), w.u16(block), w.u16(bits);
    chunks(w);
    put32(b, 4, static_cast<uint32_t>(b.size() - 8));
    return b;
}

// Field offsets of the plain 44-byte header.
const size_t kRiffSize = 4, kFormatTag = 20, kRate = 24, kAvgBytes = 28, kDataSize = 40;

TEST(WaveReader, EightBitMonoCountsItsFrames) {
    wave::TWaveFile w;
    ASSERT_TRUE(wave::parse(w, wavBytes(11025, 11025, 8, 1)));
    EXPECT_EQ(w.sampleCount, 11025);
    EXPECT_EQ(w.dataSize, 11025);
    EXPECT_EQ(w.dataStart, 44);
    EXPECT_EQ(w.format.channels, 1);
    EXPECT_EQ(w.format.bitsPerSample, 8);
}

struct Broken {
    const char* what;
    void (*spoil)(std::vector<uint8_t>&);
    uint8_t error;
};

TEST(WaveReader, RefusesBrokenHeadersWithTheirCodes) {
    const Broken cases[] = {
        {"empty file", [](std::vector<uint8_t>& b) { b.clear(); }, wave::kNoStream},
        {"not RIFF", [](std::vector<uint8_t>& b) { std::memcpy(b.data(), "RIFX", 4); }, wave::kNotRiff},
        {"not WAVE", [](std::vector<uint8_t>& b) { std::memcpy(b.data() + 8, "AVI ", 4); }, wave::kNotWave},
        {"RIFF size not file size - 8", [](std::vector<uint8_t>& b) { put32(b, kRiffSize, 99); }, wave::kBadFormat},
        {"ADPCM", [](std::vector<uint8_t>& b) { put16(b, kFormatTag, 2); }, wave::kAdpcm},
        {"unknown format tag", [](std::vector<uint8_t>& b) { put16(b, kFormatTag, 3); }, wave::kBadFormat},
        // The rates would divide by zero when counting frames.
        {"zero samples per second", [](std::vector<uint8_t>& b) { put32(b, kRate, 0); }, wave::kBadFormat},
        {"bytes per second below the rate", [](std::vector<uint8_t>& b) { put32(b, kAvgBytes, 100); }, wave::kBadFormat},
        // A data chunk that claims more than the file holds is never believed.
        {"data larger than the file", [](std::vector<uint8_t>& b) { put32(b, kDataSize, 0x7FFFFFF0); }, wave::kBadFormat},
        {"no data chunk", [](std::vector<uint8_t>& b) { std::memcpy(b.data() + 36, "junk", 4); }, wave::kBadFormat},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> b = wavBytes(22050, 100);
        c.spoil(b);
        wave::TWaveFile w;
        EXPECT_FALSE(wave::parse(w, b)) << c.what;
        EXPECT_EQ(w.error, c.error) << c.what;
        EXPECT_FALSE(w.open) << c.what;
        EXPECT_TRUE(w.bytes.empty()) << c.what;
    }
}

TEST(WaveReader, LongFormatChunkIsReadInItsFirst18Bytes) {
    // A 24-byte "fmt " chunk: the six bytes after the first 18 are skipped.
    std::vector<uint8_t> b = waveFile(2, 8000, 16, 24, [](bytes::Writer& w) {
        w.u16(6);
        w.raw("abcdef", 6);
        w.raw("data", 4);
        w.u32(8);
        w.zeros(8);
    });
    wave::TWaveFile f;
    ASSERT_TRUE(wave::parse(f, b));
    EXPECT_EQ(f.format.extraSize, 6);
    EXPECT_EQ(f.format.channels, 2);
    EXPECT_EQ(f.dataSize, 8);
    EXPECT_EQ(f.sampleCount, 2);
}

TEST(WaveReader, DataChunkBeyondTheHeaderAreaIsNotFound) {
    // A padding chunk pushes "data" past byte 2048.
    std::vector<uint8_t> b = waveFile(1, 8000, 16, 16, [](bytes::Writer& w) {
        w.raw("JUNK", 4);
        w.u32(2100);
        w.zeros(2100);
        w.raw("data", 4);
        w.u32(4);
        w.zeros(4);
    });
    wave::TWaveFile f;
    EXPECT_FALSE(wave::parse(f, b));
    EXPECT_EQ(f.error, wave::kBadFormat);
}

TEST(WaveReader, ReadStopsAtTheEndOfTheDataAndNeedsAnOpenFile) {
    testsupport::TempDir dir;
    std::vector<uint8_t> b = wavBytes(8000, 10);  // 20 data bytes
    b.push_back('x');  // a byte after the data chunk that is not sample data
    put32(b, kRiffSize, static_cast<uint32_t>(b.size() - 8));
    {
        FILE* f = std::fopen((dir / "a.wav").c_str(), "wb");
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    wave::TWaveFile w;
    ASSERT_TRUE(wave::open(w, dir / "a.wav"));
    uint8_t buf[64];
    EXPECT_EQ(wave::read(w, 15, buf), 15);
    EXPECT_EQ(wave::read(w, 64, buf), 5);
    EXPECT_EQ(wave::read(w, 64, buf), 0);
    EXPECT_TRUE(wave::close(w));
    EXPECT_EQ(wave::read(w, 4, buf), -1);
    EXPECT_EQ(w.error, wave::kNoStream);
    EXPECT_FALSE(wave::close(w));

    EXPECT_FALSE(wave::open(w, dir / "missing.wav"));
    EXPECT_EQ(w.error, wave::kCannotOpen);
}

}  // namespace

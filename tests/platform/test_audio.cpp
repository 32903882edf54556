// The mixer itself on SDL's dummy output: buffers of PCM with their status, volume and pan, and
// the play position that the mixer does not keep (elapsed time on the program's clock times the
// byte rate).
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"

namespace {

class MixerDevice : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setClock(&clock);
        device = audio::mixer().openDevice(&error);
        if (!device) GTEST_SKIP() << "no audio output, not even SDL's dummy driver: " << error;
    }
    void TearDown() override {
        device.reset();
        platform::setClock(nullptr);
    }
    platform::FakeClock clock{5000};
    std::unique_ptr<audio::SampleDevice> device;
    std::string error;
};

TEST_F(MixerDevice, ABufferPlaysAndKnowsHowFarItGot) {
    // Ten seconds of 16-bit mono at 22050 per second: 441000 bytes, long enough to play on.
    const audio::PcmFormat format{22050, 1, 16};
    const uint32_t size = 441000;
    const int32_t b = device->createBuffer(format, size, &error);
    ASSERT_GT(b, 0) << error;
    std::vector<uint8_t> pcm(size, 0);
    ASSERT_TRUE(device->writeBuffer(b, 0, pcm.data(), size, &error)) << error;
    EXPECT_FALSE(device->isPlaying(b));
    EXPECT_EQ(device->playPosition(b), 0u);

    ASSERT_TRUE(device->setVolume(b, -600, &error));
    ASSERT_TRUE(device->setPan(b, 2000, &error));
    ASSERT_TRUE(device->play(b, false, &error)) << error;
    EXPECT_TRUE(device->isPlaying(b));
    clock.advance(250);
    EXPECT_EQ(device->playPosition(b), 11025u);  // a quarter second of 44100 bytes a second
    clock.advance(60000);
    EXPECT_EQ(device->playPosition(b), size);  // never past the end

    device->releaseBuffer(b);
    EXPECT_FALSE(device->isPlaying(b));
    EXPECT_EQ(device->playPosition(b), 0u);
}

TEST_F(MixerDevice, BadBuffersAndWritesAreRefusedWithAReason) {
    struct Case {
        audio::PcmFormat format;
        uint32_t size;
    } refused[] = {{{22050, 1, 24}, 100}, {{0, 1, 16}, 100}, {{22050, 0, 16}, 100}, {{22050, 1, 16}, 0},
                   // Rates the conversion to the device's rate cannot bridge: a WAV file of 1 Hz
                   // asked for gigabytes and crashed inside the conversion.
                   {{1, 1, 16}, 32768}, {{1, 2, 8}, 100}, {{3999, 1, 16}, 100}, {{192001, 2, 16}, 100},
                   // More than the conversion may take: 2 MB of 8 kHz 8-bit mono grows 24-fold.
                   {{8000, 1, 8}, 2000000}};
    for (const Case& c : refused) {
        std::string why;
        EXPECT_EQ(device->createBuffer(c.format, c.size, &why), 0);
        EXPECT_FALSE(why.empty());
    }
    const int32_t b = device->createBuffer({11025, 1, 8}, 100, &error);
    ASSERT_GT(b, 0);
    std::vector<uint8_t> bytes(60, 0x80);
    std::string why;
    EXPECT_FALSE(device->writeBuffer(b, 50, bytes.data(), 60, &why));
    EXPECT_EQ(why, "write outside the buffer");
    EXPECT_TRUE(device->writeBuffer(b, 40, bytes.data(), 60, &why));
    EXPECT_FALSE(device->play(b + 1000, false, &why));
    EXPECT_EQ(why, "no such buffer");
    EXPECT_EQ(device->loadCompressed("/no/such/file.ogg", nullptr, nullptr, &why), 0);
    EXPECT_FALSE(why.empty());
}

}  // namespace

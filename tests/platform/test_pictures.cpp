// The picture readers on hostile files: sizes beyond what a texture may be are refused from the
// header alone, whatever the sign tricks of the format, so are JPEGs of more scans than a picture
// needs, and TGA files are read or refused whole.
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/image.h"
#include "support/tempdir.h"

namespace {

void put32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A 24-bit bitmap header of the given size, with as many bytes of pixels as `pixelBytes`.
std::vector<uint8_t> bitmap(int32_t width, int32_t height, size_t pixelBytes) {
    std::vector<uint8_t> d(54 + pixelBytes, 0x40);
    std::fill(d.begin(), d.begin() + 54, 0);
    d[0] = 'B', d[1] = 'M';
    put32(d, 10, 54);
    put32(d, 14, 40);
    put32(d, 18, static_cast<uint32_t>(width));
    put32(d, 22, static_cast<uint32_t>(height));
    d[26] = 1, d[28] = 24;
    return d;
}

// A small real JPEG whose frame header then claims another size.
std::vector<uint8_t> jpegClaiming(const testsupport::TempDir& dir, uint16_t width, uint16_t height) {
    platform::Image img;
    img.width = img.height = 8;
    img.rgb.assign(8 * 8 * 3, 128);
    EXPECT_TRUE(platform::writeJpeg(dir / "small.jpg", img, 50, nullptr));
    files::Bytes d;
    EXPECT_TRUE(files::readFile(dir / "small.jpg", d));
    for (size_t i = 0; i + 8 < d.size(); ++i)
        if (d[i] == 0xFF && d[i + 1] == 0xC0) {  // start of frame: length, precision, height, width
            d[i + 5] = static_cast<uint8_t>(height >> 8), d[i + 6] = static_cast<uint8_t>(height);
            d[i + 7] = static_cast<uint8_t>(width >> 8), d[i + 8] = static_cast<uint8_t>(width);
            return d;
        }
    ADD_FAILURE() << "no frame header";
    return d;
}

// A progressive JPEG as libjpeg writes one (ten scans), with its last scan then repeated: each
// scan is a pass over every block of the picture, so a few bytes a scan made a 4096 x 4096 picture
// of 130 KB take over a minute to decode.
std::vector<uint8_t> progressiveJpeg(int repeatLastScan) {
    jpeg_compress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = c.image_height = 16;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(16 * 3, 200);
    JSAMPROW r = row.data();
    while (c.next_scanline < c.image_height) jpeg_write_scanlines(&c, &r, 1);
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> d(buffer, buffer + size);
    std::free(buffer);
    size_t last = 0;
    for (size_t i = 0; i + 1 < d.size(); ++i)
        if (d[i] == 0xFF && d[i + 1] == 0xDA) last = i;  // start of scan
    const std::vector<uint8_t> scan(d.begin() + static_cast<long>(last), d.end() - 2);
    d.erase(d.end() - 2, d.end());  // the end marker comes back after the copies
    for (int k = 0; k < repeatLastScan; ++k) d.insert(d.end(), scan.begin(), scan.end());
    d.push_back(0xFF), d.push_back(0xD9);
    return d;
}

TEST(Pictures, PicturesThatWouldTakeTooLongAreRefusedBeforeTheirPixels) {
    testsupport::TempDir dir;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool bmp;
        bool read;
    } cases[] = {
        {"a top-down bitmap of the most negative height", bitmap(1, INT32_MIN, 16), true, false},
        {"a top-down bitmap one row high", bitmap(2, -1, 8), true, true},
        {"a bitmap one column wider than a texture", bitmap(platform::kMaxPictureSide + 1, 1, 12292), true, false},
        {"a bitmap as wide as a texture", bitmap(platform::kMaxPictureSide, 1, 12288), true, true},
        {"a JPEG of a few bytes claiming 16384 x 16384", jpegClaiming(dir, 16384, 16384), false, false},
        {"a JPEG one column wider than a texture", jpegClaiming(dir, platform::kMaxPictureSide + 1, 8), false, false},
        {"a JPEG as it was written", jpegClaiming(dir, 8, 8), false, true},
        {"a progressive JPEG as libjpeg writes one", progressiveJpeg(0), false, true},
        {"a progressive JPEG of as many scans as a picture may have", progressiveJpeg(platform::kMaxJpegScans - 10),
         false, true},
        {"a progressive JPEG of one scan more", progressiveJpeg(platform::kMaxJpegScans - 9), false, false},
        {"a progressive JPEG with its last scan a thousand times", progressiveJpeg(1000), false, false},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "picture";
        ASSERT_TRUE(files::writeFileAtomic(path, c.bytes));
        platform::Image img;
        std::string error;
        const bool read = c.bmp ? platform::readBmp(path, img, &error) : platform::readJpeg(path, img, &error);
        EXPECT_EQ(read, c.read) << c.what << ": " << error;
        if (!read) {
            EXPECT_NE(error.find(path), std::string::npos) << c.what << ": the reason names the file: " << error;
        } else {
            EXPECT_EQ(img.rgb.size(), static_cast<size_t>(img.width) * img.height * 3) << c.what;
        }
    }
}

// An uncompressed TGA header: id length, colour-map type, image type, then width, height, depth.
std::vector<uint8_t> tga(uint8_t type, int32_t width, int32_t height, uint8_t depth, size_t pixelBytes,
                         uint8_t idLength = 0) {
    std::vector<uint8_t> d(18 + idLength + pixelBytes, 0);
    d[0] = idLength, d[2] = type;
    d[12] = static_cast<uint8_t>(width), d[13] = static_cast<uint8_t>(width >> 8);
    d[14] = static_cast<uint8_t>(height), d[15] = static_cast<uint8_t>(height >> 8);
    d[16] = depth;
    for (size_t i = 0; i < pixelBytes; ++i) d[18 + idLength + i] = static_cast<uint8_t>(10 + i);
    return d;
}

TEST(Pictures, TgaFilesAreReadInTheirOwnLayoutOrRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* refusal;  // nullptr: read
    } cases[] = {
        {"24 bits after an identification field", tga(2, 2, 1, 24, 6, 3), nullptr},
        {"32 bits, the alpha dropped", tga(2, 1, 2, 32, 8), nullptr},
        {"a header cut short", std::vector<uint8_t>(17, 0), "unrecognized format"},
        {"run-length compressed", tga(10, 1, 1, 24, 3), "unrecognized format"},
        {"16 bits", tga(2, 1, 1, 16, 2), "unrecognized format"},
        {"wider than a texture", tga(2, platform::kMaxPictureSide + 1, 1, 24, 3 * 4097), "unrecognized format"},
        {"pixels cut short", tga(2, 2, 2, 24, 11), "read error"},
        {"an identification field past the end", std::vector<uint8_t>{200, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1,
                                                                     0, 24, 0},
         "read error"},
    };
    for (const Case& c : cases) {
        platform::Image img;
        std::string error;
        const bool read = platform::decodeTga(c.bytes, img, &error);
        EXPECT_EQ(read, c.refusal == nullptr) << c.what;
        if (c.refusal) {
            EXPECT_EQ(error, c.refusal) << c.what;
        }
    }
    platform::Image img;
    ASSERT_TRUE(platform::decodeTga(tga(2, 2, 1, 24, 6, 3), img, nullptr));
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.rgb, (std::vector<uint8_t>{12, 11, 10, 15, 14, 13})) << "blue, green, red become red, green, blue";
    ASSERT_TRUE(platform::decodeTga(tga(2, 1, 2, 32, 8), img, nullptr));
    EXPECT_EQ(img.rgb, (std::vector<uint8_t>{12, 11, 10, 16, 15, 14}));
}

}  // namespace

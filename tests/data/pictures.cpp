#include "data/pictures.h"

#include <cstdlib>

#include "core/base/bytes.h"
#include "platform/files.h"

namespace pictures {

std::string dataDir() {
    const char* root = std::getenv("ZZ_SOURCE_DIR");
    return std::string(root ? root : ".") + "/data";
}

std::string dataPath(const std::string& relative) { return dataDir() + "/" + relative; }

bool readBmp(const std::string& path, Bitmap& out, std::string& why) {
    files::Bytes data;
    if (!files::readFile(path, data, &why)) return false;
    bytes::Reader r(data);
    const uint8_t b = r.u8(), m = r.u8();
    const uint32_t fileSize = r.u32();
    r.u32();
    const uint32_t offset = r.u32();
    const uint32_t infoSize = r.u32();
    const int32_t w = r.i32(), h = r.i32();
    const uint16_t planes = r.u16(), bits = r.u16();
    const uint32_t compression = r.u32();
    if (!r.ok() || b != 'B' || m != 'M') return why = "not a BMP", false;
    if (infoSize < 40 || planes != 1 || bits != 24 || compression != 0) return why = "not an uncompressed 24-bit BMP", false;
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return why = "bad size", false;
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    if (fileSize != data.size()) return why = "size field " + std::to_string(fileSize) + " but file has " + std::to_string(data.size()), false;
    if (offset < 54 || offset + stride * h > data.size()) return why = "pixel data cut short", false;
    out.width = w;
    out.height = h;
    out.rgb.assign(static_cast<size_t>(w) * h * 3, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &data[offset + stride * (h - 1 - y)];
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &out.rgb[(static_cast<size_t>(y) * w + x) * 3];
            px[0] = row[x * 3 + 2];
            px[1] = row[x * 3 + 1];
            px[2] = row[x * 3];
        }
    }
    return true;
}

bool readJpegSize(const std::string& path, int& width, int& height, std::string& why) {
    files::Bytes d;
    if (!files::readFile(path, d, &why)) return false;
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return why = "no JPEG start marker", false;
    if (d[d.size() - 2] != 0xFF || d[d.size() - 1] != 0xD9) return why = "no JPEG end marker", false;
    size_t i = 2;
    bool frame = false;
    while (i + 4 <= d.size()) {
        if (d[i] != 0xFF) return why = "broken segment at " + std::to_string(i), false;
        const uint8_t marker = d[i + 1];
        const size_t len = static_cast<size_t>(d[i + 2]) << 8 | d[i + 3];
        if (len < 2 || i + 2 + len > d.size()) return why = "segment runs past the end", false;
        if (marker >= 0xC0 && marker <= 0xC2) {
            if (len < 8) return why = "short frame header", false;
            height = d[i + 5] << 8 | d[i + 6];
            width = d[i + 7] << 8 | d[i + 8];
            frame = true;
        }
        if (marker == 0xDA) break;  // entropy-coded data follows up to the end marker
        i += 2 + len;
    }
    if (!frame) return why = "no frame header", false;
    if (width <= 0 || height <= 0) return why = "bad size", false;
    return true;
}

bool readSize(const std::string& path, int& width, int& height, std::string& why) {
    files::Bytes head;
    if (!files::readFile(path, head, &why)) return false;
    if (head.size() >= 2 && head[0] == 'B' && head[1] == 'M') {
        Bitmap b;
        if (!readBmp(path, b, why)) return false;
        width = b.width;
        height = b.height;
        return true;
    }
    return readJpegSize(path, width, height, why);
}

}  // namespace pictures

#include "platform/image.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "core/base/bytes.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace platform {

namespace {

// The reason, after the file's name when there is one.
bool fail(std::string* error, const std::string& path, const std::string& why) {
    if (error) *error = path.empty() ? why : path + ": " + why;
    return false;
}

uint32_t u32(const files::Bytes& d, size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}
uint16_t u16(const files::Bytes& d, size_t at) { return static_cast<uint16_t>(d[at] | (d[at + 1] << 8)); }

}  // namespace

bool readBmp(const std::string& path, Image& out, std::string* error) {
    files::Bytes d;
    std::string why;
    if (!files::readFile(path, d, &why) || !decodeBmp(d, out, &why)) return fail(error, path, why);
    return true;
}

bool decodeBmp(const std::vector<uint8_t>& d, Image& out, std::string* error) {
    const std::string none;
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return fail(error, none, "not a bitmap");
    const uint32_t offset = u32(d, 10);
    const uint32_t headerSize = u32(d, 14);
    // A top-down bitmap gives its height negative; the sizes are judged in 64 bits, where even the
    // most negative height turns round.
    const int64_t signedWidth = static_cast<int32_t>(u32(d, 18));
    const int64_t signedHeight = static_cast<int32_t>(u32(d, 22));
    const uint16_t bits = u16(d, 28);
    const uint32_t compression = u32(d, 30);
    const bool topDown = signedHeight < 0;
    const int64_t rows = topDown ? -signedHeight : signedHeight;
    if (signedWidth <= 0 || rows <= 0 || signedWidth > kMaxPictureSide || rows > kMaxPictureSide)
        return fail(error, none, "bad picture size");
    const int32_t width = static_cast<int32_t>(signedWidth), height = static_cast<int32_t>(rows);
    if (compression != 0 && !(compression == 3 && bits == 32)) return fail(error, none, "compressed bitmaps are not read");
    if (bits != 24 && bits != 32 && bits != 8) return fail(error, none, std::to_string(bits) + "-bit bitmaps are not read");
    const size_t stride = (static_cast<size_t>(width) * bits / 8 + 3) / 4 * 4;
    if (offset > d.size() || stride * height > d.size() - offset) return fail(error, none, "the pixel data is cut short");
    std::vector<uint8_t> palette;
    if (bits == 8) {
        uint32_t colours = u32(d, 46);
        if (colours == 0 || colours > 256) colours = 256;
        const size_t at = 14 + static_cast<size_t>(headerSize);
        if (at + colours * 4 > offset) return fail(error, none, "the palette is cut short");
        palette.assign(d.begin() + at, d.begin() + at + colours * 4);
    }
    out.width = width;
    out.height = height;
    out.rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    for (int32_t row = 0; row < height; ++row) {
        const int32_t fileRow = topDown ? height - 1 - row : row;
        const uint8_t* src = d.data() + offset + stride * fileRow;
        uint8_t* dst = out.rgb.data() + static_cast<size_t>(row) * width * 3;
        for (int32_t x = 0; x < width; ++x) {
            if (bits == 8) {
                const size_t p = size_t(src[x]) * 4;
                const bool inside = p + 2 < palette.size();
                dst[x * 3] = inside ? palette[p + 2] : 0;
                dst[x * 3 + 1] = inside ? palette[p + 1] : 0;
                dst[x * 3 + 2] = inside ? palette[p] : 0;
            } else {
                const uint8_t* px = src + x * (bits / 8);
                dst[x * 3] = px[2];
                dst[x * 3 + 1] = px[1];
                dst[x * 3 + 2] = px[0];
            }
        }
    }
    return true;
}

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void onJpegError(j_common_ptr cinfo) {
    JpegError* e = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    longjmp(e->jump, 1);
}

// Called as the decoder reads on: stops a file of more scans than a picture may have.
extern "C" void onJpegProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxJpegScans) return;
    JpegError* e = reinterpret_cast<JpegError*>(cinfo->err);
    std::snprintf(e->message, sizeof e->message, "more than %d scans", static_cast<int>(kMaxJpegScans));
    longjmp(e->jump, 1);
}

}  // namespace

namespace {

// The libjpeg part. An error jumps back into this frame, so nothing here has a destructor; the
// rows go to the caller's buffer, bottom first as the program keeps them (the decoder's first row
// lands last, so no second buffer is needed to turn them). False with the reason in `why`.
bool decodeJpegRows(const std::vector<uint8_t>& d, std::vector<uint8_t>& rows, int32_t& width, int32_t& height,
                    std::string& why) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = onJpegError;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = onJpegProgress;
    const char* volatile refusal = nullptr;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        why = err.message;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, d.data(), static_cast<unsigned long>(d.size()));
    jpeg_read_header(&cinfo, TRUE);
    // The size from the header, before the decoder sets anything aside for the pixels.
    if (cinfo.image_width > static_cast<JDIMENSION>(kMaxPictureSide) ||
        cinfo.image_height > static_cast<JDIMENSION>(kMaxPictureSide)) {
        refusal = "the picture is larger than a texture may be";
    } else {
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        width = static_cast<int32_t>(cinfo.output_width);
        height = static_cast<int32_t>(cinfo.output_height);
        if (cinfo.output_components != 3 || width <= 0 || height <= 0 || width > kMaxPictureSide ||
            height > kMaxPictureSide) {
            refusal = "unsupported JPEG layout";
        } else {
            rows.resize(static_cast<size_t>(width) * height * 3);
            while (cinfo.output_scanline < cinfo.output_height) {
                JSAMPROW row = rows.data() + static_cast<size_t>(height - 1 - static_cast<int32_t>(cinfo.output_scanline)) * width * 3;
                jpeg_read_scanlines(&cinfo, &row, 1);
            }
            jpeg_finish_decompress(&cinfo);
        }
    }
    jpeg_destroy_decompress(&cinfo);
    if (refusal) why = refusal;
    return refusal == nullptr;
}

}  // namespace

bool readJpeg(const std::string& path, Image& out, std::string* error) {
    files::Bytes d;
    std::string why;
    if (!files::readFile(path, d, &why) || !decodeJpeg(d, out, &why)) return fail(error, path, why);
    return true;
}

bool decodeJpeg(const std::vector<uint8_t>& d, Image& out, std::string* error) {
    std::vector<uint8_t> rows;
    int32_t width = 0, height = 0;
    std::string why;
    if (!decodeJpegRows(d, rows, width, height, why)) return fail(error, std::string(), why);
    out.width = width;
    out.height = height;
    out.rgb = std::move(rows);
    return true;
}

bool decodeTga(const std::vector<uint8_t>& d, Image& out, std::string* error) {
    const std::string none;
    if (d.size() < 18 || d[1] != 0 || d[2] != 2 || (d[16] != 24 && d[16] != 32))
        return fail(error, none, "unrecognized format");
    const int32_t width = u16(d, 12), height = u16(d, 14), per = d[16] / 8;
    if (width > kMaxPictureSide || height > kMaxPictureSide) return fail(error, none, "unrecognized format");
    // The identification field lies between the header and the pixels.
    const size_t start = 18 + size_t(d[0]);
    const size_t pixels = static_cast<size_t>(width) * height;
    if (d.size() < start || d.size() - start < pixels * per) return fail(error, none, "read error");
    out.width = width;
    out.height = height;
    out.rgb.resize(pixels * 3);
    for (size_t p = 0; p < pixels; ++p) {
        const uint8_t* s = d.data() + start + p * per;
        out.rgb[p * 3] = s[2], out.rgb[p * 3 + 1] = s[1], out.rgb[p * 3 + 2] = s[0];
    }
    return true;
}

bool writeJpeg(const std::string& path, const Image& image, int quality, std::string* error, files::Sync sync) {
    const int32_t width = image.width, height = image.height;
    if (width <= 0 || height <= 0 || image.rgb.size() != static_cast<size_t>(width) * height * 3)
        return fail(error, path, "no picture to write");
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = onJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return fail(error, path, err.message);
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = static_cast<size_t>(width) * 3;
    // Our rows are bottom first; JPEG's top first.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(image.rgb.data()) + stride * (height - 1 - cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    files::Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    std::string why;
    if (!files::writeFileAtomic(path, bytes, &why, sync)) return fail(error, path, why);
    return true;
}

}  // namespace platform

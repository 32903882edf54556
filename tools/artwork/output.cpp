#include "tools/artwork/output.h"

// jpeglib needs the standard types first.
#include <jpeglib.h>
#include <cstdio>

#include <stdexcept>

#include "core/base/bytes.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace art {

std::vector<uint8_t> encodeBmp(int w, int h, const std::vector<uint8_t>& rgb) {
    const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    const uint32_t image = stride * static_cast<uint32_t>(h);
    std::vector<uint8_t> data;
    data.reserve(54 + image);
    bytes::Writer out(data);
    // File header.
    out.u8('B');
    out.u8('M');
    out.u32(54 + image);
    out.u32(0);
    out.u32(54);
    // Info header: 24 bits, no compression, 72 dpi.
    out.u32(40);
    out.i32(w);
    out.i32(h);
    out.u16(1);
    out.u16(24);
    out.u32(0);
    out.u32(image);
    out.i32(2835);
    out.i32(2835);
    out.u32(0);
    out.u32(0);
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* row = &rgb[static_cast<size_t>(y) * w * 3];
        for (int x = 0; x < w; ++x) {
            data.push_back(row[x * 3 + 2]);
            data.push_back(row[x * 3 + 1]);
            data.push_back(row[x * 3]);
        }
        for (uint32_t p = static_cast<uint32_t>(w) * 3; p < stride; ++p) data.push_back(0);
    }
    return data;
}

std::vector<uint8_t> encodeMaskBmp(int w, int h, const std::vector<uint8_t>& alpha) {
    std::vector<uint8_t> rgb(alpha.size() * 3);
    for (size_t i = 0; i < alpha.size(); ++i) rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = alpha[i];
    return encodeBmp(w, h, rgb);
}

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
};

[[noreturn]] void jpegFail(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    throw std::runtime_error(std::string("JPEG encoder: ") + text);
}

}  // namespace

std::vector<uint8_t> encodeJpeg(int w, int h, const std::vector<uint8_t>& rgb, int quality) {
    jpeg_compress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> result;
    try {
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &mem, &size);
        info.image_width = static_cast<JDIMENSION>(w);
        info.image_height = static_cast<JDIMENSION>(h);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        // Full colour resolution: thin coloured lines on cards and icons stay clean.
        for (int c = 0; c < info.num_components; ++c) {
            info.comp_info[c].h_samp_factor = 1;
            info.comp_info[c].v_samp_factor = 1;
        }
        info.optimize_coding = TRUE;
        info.dct_method = JDCT_ISLOW;
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<size_t>(info.next_scanline) * w * 3]);
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        result.assign(mem, mem + size);
    } catch (...) {
        jpeg_destroy_compress(&info);
        free(mem);
        throw;
    }
    jpeg_destroy_compress(&info);
    free(mem);
    return result;
}

std::string maskNameOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + "a.bmp";
}

Output::Output(std::string root) : root_(std::move(root)) {}

void Output::bytes(const std::string& name, const std::vector<uint8_t>& data) {
    const std::string path = paths::join(root_, name);
    std::string error;
    if (!files::makeDirs(paths::folderOf(path), &error) || !files::writeFileAtomic(path, data, &error))
        throw std::runtime_error("cannot write " + path + ": " + error);
    written_.push_back(name);
}

void Output::text(const std::string& name, const std::string& content) {
    bytes(name, std::vector<uint8_t>(content.begin(), content.end()));
}

void Output::mask(const std::string& name, const Canvas& c) {
    std::vector<uint8_t> data = encodeMaskBmp(c.width(), c.height(), c.alpha());
    // The texture loader "repairs" a mask whose byte 2 (the low byte of the file size) is 0x38
    // by rewriting its header; a correct mask must never look like one that needs it.
    if (data[2] == 0x38) throw std::runtime_error("mask " + name + " has a file size the loader would rewrite");
    bytes(name, data);
}

void Output::bmp(const std::string& name, const Canvas& c, bool withMask) {
    bytes(name, encodeBmp(c.width(), c.height(), withMask ? c.rgbBled() : c.rgbOver({0, 0, 0, 1})));
    if (withMask) mask(maskNameOf(name), c);
}

void Output::jpeg(const std::string& name, const Canvas& c, bool withMask, int quality, Color background) {
    bytes(name, encodeJpeg(c.width(), c.height(), withMask ? c.rgbBled() : c.rgbOver(background), quality));
    if (withMask) mask(maskNameOf(name), c);
}

}  // namespace art

// Little-endian codecs for records that reach files or the network.
// A Writer appends field by field; a Reader checks every read against the bytes it holds and
// remembers the first failure, so a decoder can read a whole record and test ok() once.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bytes {

class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    void u8(uint8_t v) { out_.push_back(v); }
    void i8(int8_t v) { u8(static_cast<uint8_t>(v)); }
    void u16(uint16_t v) {
        u8(static_cast<uint8_t>(v));
        u8(static_cast<uint8_t>(v >> 8));
    }
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void u32(uint32_t v) {
        u16(static_cast<uint16_t>(v));
        u16(static_cast<uint16_t>(v >> 16));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void u64(uint64_t v) {
        u32(static_cast<uint32_t>(v));
        u32(static_cast<uint32_t>(v >> 32));
    }
    void i64(int64_t v) { u64(static_cast<uint64_t>(v)); }
    void f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    void f64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        u64(u);
    }
    void raw(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
    // n zero bytes: the unlisted bytes of a record.
    void zeros(size_t n) { out_.insert(out_.end(), n, 0); }
    // Pads with zeros up to an absolute offset; a record writer checks it never goes past one.
    bool padTo(size_t offset) {
        if (out_.size() > offset) return false;
        zeros(offset - out_.size());
        return true;
    }
    size_t size() const { return out_.size(); }

private:
    std::vector<uint8_t>& out_;
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit Reader(const std::vector<uint8_t>& v) : data_(v.data()), size_(v.size()) {}

    uint8_t u8() {
        if (!need(1)) return 0;
        return data_[pos_++];
    }
    int8_t i8() { return static_cast<int8_t>(u8()); }
    uint16_t u16() {
        if (!need(2)) return 0;
        uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32() {
        if (!need(4)) return 0;
        uint32_t v = static_cast<uint32_t>(data_[pos_]) | (static_cast<uint32_t>(data_[pos_ + 1]) << 8) |
                     (static_cast<uint32_t>(data_[pos_ + 2]) << 16) |
                     (static_cast<uint32_t>(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint64_t u64() {
        uint64_t lo = u32();
        uint64_t hi = u32();
        return lo | (hi << 32);
    }
    int64_t i64() { return static_cast<int64_t>(u64()); }
    float f32() {
        uint32_t u = u32();
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    double f64() {
        uint64_t u = u64();
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
    void raw(void* p, size_t n) {
        if (!need(n)) {
            std::memset(p, 0, n);
            return;
        }
        std::memcpy(p, data_ + pos_, n);
        pos_ += n;
    }
    void skip(size_t n) {
        if (need(n)) pos_ += n;
    }
    bool seek(size_t offset) {
        if (offset > size_) return fail("offset past the end");
        pos_ = offset;
        return true;
    }
    // Marks the record bad with a reason (the first one is kept).
    bool fail(const std::string& why) {
        if (ok_) {
            ok_ = false;
            error_ = why;
        }
        return false;
    }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    size_t pos() const { return pos_; }
    size_t size() const { return size_; }
    size_t left() const { return size_ - pos_; }

private:
    bool need(size_t n) {
        if (!ok_) return false;
        if (n > size_ - pos_) return fail("record ends early");
        return true;
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
    std::string error_;
};

}  // namespace bytes

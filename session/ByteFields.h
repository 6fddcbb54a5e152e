// Fixed-width little-endian fields, the one layout of everything a session sends or writes. The
// reader never reads past its bytes: a short field reads as zero and leaves the reader failed, so
// a parser reads on and checks once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    void U8(uint8_t value) { out_.push_back(value); }
    void U16(uint16_t value) { Little(value, 2); }
    void U32(uint32_t value) { Little(value, 4); }
    void U64(uint64_t value) { Little(value, 8); }
    void Bytes(std::span<const uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

private:
    void Little(uint64_t value, int width) {
        for (int i = 0; i < width; ++i) out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    std::vector<uint8_t>& out_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint8_t U8() { return static_cast<uint8_t>(Little(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Little(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
    uint64_t U64() { return Little(8); }
    // A frame number or count: a 32-bit field that must fit an int32_t.
    int32_t Count() {
        const uint32_t value = U32();
        if (value > INT32_MAX) failed_ = true;
        return failed_ ? 0 : static_cast<int32_t>(value);
    }
    // The next `size` bytes; empty and failed when fewer are left.
    std::span<const uint8_t> Bytes(size_t size) {
        if (failed_ || size > Left()) {
            failed_ = true;
            return {};
        }
        const auto bytes = bytes_.subspan(at_, size);
        at_ += size;
        return bytes;
    }
    size_t Left() const { return bytes_.size() - at_; }
    void Fail() { failed_ = true; }
    bool Failed() const { return failed_; }
    // Every field read whole and nothing after them.
    bool Done() const { return !failed_ && at_ == bytes_.size(); }

private:
    uint64_t Little(int width) {
        if (failed_ || Left() < static_cast<size_t>(width)) {
            failed_ = true;
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < width; ++i) value |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
        at_ += width;
        return value;
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool failed_ = false;
};

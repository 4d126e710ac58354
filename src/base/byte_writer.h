#pragma once

#include "base/bytes.h"

namespace pg {

// Builds the bytes of a file in memory; the counterpart of ByteReader. Numbers are cut to the field's width.
class ByteWriter {
public:
    ByteWriter& u8(std::uint32_t value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    ByteWriter& u16le(std::uint32_t value) { return u8(value).u8(value >> 8); }
    ByteWriter& u16be(std::uint32_t value) { return u8(value >> 8).u8(value); }
    ByteWriter& u32le(std::uint32_t value) { return u16le(value).u16le(value >> 16); }
    ByteWriter& u32be(std::uint32_t value) { return u16be(value >> 16).u16be(value); }

    ByteWriter& append(ByteView bytes);
    ByteWriter& text(std::string_view text) { return append(bytes_of(text)); }
    // Adds zeros until there are at least that many bytes.
    ByteWriter& pad_to(std::size_t size);

    std::size_t size() const { return bytes_.size(); }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

}  // namespace pg

#pragma once

#include <string>

#include "base/bytes.h"
#include "base/result.h"

namespace pg {

// Reads bytes that come from outside. Nothing is ever read out of bounds: such a read gives zero or an empty view,
// and from then on the reader has failed. So a parser reads a whole record and then asks once:
//
//     const auto count = reader.u32le();
//     const auto table = reader.records(count, 6);
//     if (!reader.ok()) return reader.failure();
//
// The reader does not own the bytes.
class ByteReader {
public:
    // The name is that of the file, for error messages.
    ByteReader(ByteView bytes, std::string name) : bytes_(bytes), name_(std::move(name)) {}

    std::size_t size() const { return bytes_.size(); }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    bool at_end() const { return remaining() == 0; }

    ByteReader& seek(std::size_t position);
    ByteReader& skip(std::size_t count);

    std::uint8_t u8() { return *fixed(1); }
    std::uint16_t u16le() { return load_u16le(fixed(2)); }
    std::uint16_t u16be() { return load_u16be(fixed(2)); }
    std::uint32_t u32le() { return load_u32le(fixed(4)); }
    std::uint32_t u32be() { return load_u32be(fixed(4)); }
    std::int16_t i16le() { return static_cast<std::int16_t>(u16le()); }
    std::int32_t i32le() { return static_cast<std::int32_t>(u32le()); }

    ByteView bytes(std::size_t count);
    ByteView records(std::size_t count, std::size_t record_size);
    std::string_view text(std::size_t count) { return text_of(bytes(count)); }
    // The text up to the next NUL, which must be there and is consumed.
    std::string_view terminated_text();

    // Fails the reader, with the problem as its reason, unless the condition holds. Answers ok().
    bool require(bool condition, std::string_view problem);

    bool ok() const { return problem_.empty(); }
    // The first problem, as an error that names the file.
    Failure failure(std::source_location where = std::source_location::current()) const;
    Status status(std::source_location where = std::source_location::current()) const;

private:
    const std::uint8_t* fixed(std::size_t count);

    ByteView bytes_;
    std::string name_;
    std::size_t position_ = 0;
    std::string problem_;
};

}  // namespace pg

/*
 * Bounds-checked reading in which the first failed check records its problem and moves the
 * position to the end. Later reads then fail too, without replacing that problem, so a parser can
 * read on and ask once. The number reads in the header take their bytes from fixed(), which gives
 * zeros for a field that is cut short.
 */
#include "base/byte_reader.h"

namespace pg {
namespace {

constexpr std::string_view kCutShort = "it ends too early";

}  // namespace

ByteReader& ByteReader::seek(std::size_t position) {
    if (require(position <= size(), "an offset points past its end")) position_ = position;
    return *this;
}

ByteReader& ByteReader::skip(std::size_t count) {
    bytes(count);
    return *this;
}

ByteView ByteReader::bytes(std::size_t count) {
    if (!require(count <= remaining(), kCutShort)) return {};
    position_ += count;
    return bytes_.subspan(position_ - count, count);
}

ByteView ByteReader::records(std::size_t count, std::size_t record_size) {
    // Dividing avoids an overflow in count * record_size: with 10 bytes left and records of 6, 10
    // / 6 allows one record.
    if (!require(record_size == 0 || count <= remaining() / record_size, kCutShort)) return {};
    return bytes(count * record_size);
}

std::string_view ByteReader::terminated_text() {
    // Without a NUL, find() answers npos, which exceeds what remains, so the read fails and the
    // text is empty.
    const std::string_view found = text(text_of(bytes_.subspan(position_)).find('\0'));
    skip(1);
    return found;
}

// The answer is ok(), not the condition: a check that holds still answers false after an earlier
// failure.
bool ByteReader::require(bool condition, std::string_view problem) {
    if (!condition && ok()) {
        problem_ = name_ + " is damaged: " + std::string(problem);
        position_ = size();  // ends any loop that reads until at_end()
    }
    return ok();
}

Failure ByteReader::failure(std::source_location where) const {
    return fail("ByteReader", kOperationFailed, problem_, where);
}

Status ByteReader::status(std::source_location where) const {
    if (ok()) return {};
    return failure(where);
}

const std::uint8_t* ByteReader::fixed(std::size_t count) {
    // Four zeros cover the widest number read, 32 bits.
    static constexpr std::uint8_t kZeros[4] = {};
    const ByteView field = bytes(count);
    return field.empty() ? kZeros : field.data();
}

}  // namespace pg

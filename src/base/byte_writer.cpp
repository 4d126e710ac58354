/*
 * Appends bytes to a growing buffer and pads it with zeros; padding never shortens it.
 */
#include "base/byte_writer.h"

namespace pg {

ByteWriter& ByteWriter::append(ByteView bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteWriter& ByteWriter::pad_to(std::size_t size) {
    if (size > bytes_.size()) bytes_.resize(size);
    return *this;
}

}  // namespace pg

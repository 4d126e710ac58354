/*
 * Names for owned and borrowed bytes, casts between byte and text views, and loads that build
 * numbers from single bytes. The views own nothing, so the storage behind them must outlive them.
 * Going byte by byte, the loads work at any alignment and on a host of either byte order.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pg {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view text_of(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Unchecked loads, for hot loops over data whose extent a ByteReader has already verified.
inline std::uint16_t load_u16le(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

inline std::uint16_t load_u16be(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] << 8 | at[1]);
}

inline std::uint32_t load_u32le(const std::uint8_t* at) {
    // Widened before the shift, since a promoted int would overflow for a high half of 0x8000 or
    // more. The bytes 78 56 34 12 give 0x5678 | 0x1234 << 16 = 0x12345678.
    return load_u16le(at) | std::uint32_t{load_u16le(at + 2)} << 16;
}

inline std::uint32_t load_u32be(const std::uint8_t* at) {
    return std::uint32_t{load_u16be(at)} << 16 | load_u16be(at + 2);
}

}  // namespace pg

#pragma once

#include <cstdint>

namespace pg::ocr::script {

// Where a glyph sits against the reference rows of its line. The same bits say where a class belongs.
class GlyphPositionFlags {
public:
    constexpr GlyphPositionFlags() = default;
    constexpr explicit GlyphPositionFlags(std::uint16_t bits) : bits_(bits) {}

    constexpr bool has(GlyphPositionFlags all) const { return (bits_ & all.bits_) == all.bits_; }
    constexpr bool has_any(GlyphPositionFlags any) const { return (bits_ & any.bits_) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr std::uint16_t bits() const { return bits_; }

    constexpr GlyphPositionFlags without(GlyphPositionFlags other) const {
        return GlyphPositionFlags(static_cast<std::uint16_t>(bits_ & ~other.bits_));
    }
    constexpr GlyphPositionFlags operator|(GlyphPositionFlags other) const {
        return GlyphPositionFlags(static_cast<std::uint16_t>(bits_ | other.bits_));
    }
    constexpr GlyphPositionFlags& operator|=(GlyphPositionFlags other) { return *this = *this | other; }
    friend constexpr bool operator==(GlyphPositionFlags, GlyphPositionFlags) = default;

private:
    std::uint16_t bits_ = 0;
};

namespace position {

inline constexpr GlyphPositionFlags CaseShared{0x01};      // classes only: capital and small differ only in size
inline constexpr GlyphPositionFlags XHeightBody{0x02};     // between the base row and the mean row
inline constexpr GlyphPositionFlags Tall{0x04};            // reaches into the upper zone
inline constexpr GlyphPositionFlags Descender{0x08};       // reaches into the lower zone
inline constexpr GlyphPositionFlags SmallMark{0x10};       // neither wide nor high: dot, comma, quote
inline constexpr GlyphPositionFlags FlatMark{0x20};        // wide and low: dash, underscore, tilde
inline constexpr GlyphPositionFlags Narrow{0x40};          // narrow for its height
inline constexpr GlyphPositionFlags HighMark{0x80};        // at or above the mean row
inline constexpr GlyphPositionFlags LowMark{0x100};        // on the base row
inline constexpr GlyphPositionFlags MiddleMark{0x200};     // between the two
inline constexpr GlyphPositionFlags TallUnplaced{0x400};   // two zones high, but fits no zone
inline constexpr GlyphPositionFlags ShortUnplaced{0x800};  // lower than the x-height, and fits no zone

}  // namespace position

// Where a glyph's position flags came from, in rising order of trust.
enum class FlagSource : std::uint8_t {
    None = 0,
    ReadingKept = 1,    // the reading does not fit the flags, and no fitting candidate was close enough
    Rebuilt = 0x40,     // a piece of a cut glyph
    Neighbours = 0x80,  // measured against the nearest reliable neighbours
    Reference = 0xFF,   // a reliable glyph: the flags are the attributes of its class
};

}  // namespace pg::ocr::script

#pragma once

#include <cstdint>

#include "ocr/core/language.h"
#include "ocr/core/requests.h"

namespace pg::ocr {

// The 32-bit word that names the language and the options of a request, as callers, settings and peers store it.
// Only the controller's door reads its options: it decodes the word into a typed request (ocr/core/requests.h).
class ModeMask {
public:
    static constexpr std::uint32_t kLanguageBits = 0x7F;
    static constexpr std::uint32_t kOtherChineseSet = 0x80;  // answer in simplified for traditional, and the reverse
    static constexpr std::uint32_t kOwnClassifier = 0x100;
    static constexpr std::uint32_t kHorizontal = 0x1000;
    static constexpr std::uint32_t kVertical = 0x2000;
    static constexpr std::uint32_t kEitherDirection = kHorizontal | kVertical;
    static constexpr std::uint32_t kJapaneseMark = 0x10000;
    static constexpr std::uint32_t kHanCharacters = 0x20000;  // Hong Kong characters, or Hanja in Korean
    static constexpr std::uint32_t kMixedPass = 0x40000;      // follow the CJK pass with an alphabetic one
    static constexpr std::uint32_t kJoinLines = 0x80000;
    static constexpr std::uint32_t kCameraBand = 0x100000;     // band mode 1
    static constexpr std::uint32_t kTurnClockwise = 0x400000;  // how a vertical band is laid on its side

    static constexpr std::uint32_t of_recogniser_options(int options) { return options << 9; }

    constexpr ModeMask() = default;
    constexpr explicit ModeMask(std::uint32_t bits) : bits_(bits) {}
    constexpr ModeMask(Language language, std::uint32_t flags = 0)
        : bits_(static_cast<std::uint32_t>(language) | flags) {}

    constexpr std::uint32_t bits() const { return bits_; }
    constexpr bool has(std::uint32_t flags) const { return (bits_ & flags) == flags; }
    constexpr ModeMask with(std::uint32_t flags) const { return ModeMask(bits_ | flags); }
    constexpr ModeMask without(std::uint32_t flags) const { return ModeMask(bits_ & ~flags); }

    constexpr Language language() const { return static_cast<Language>(bits_ & kLanguageBits); }
    constexpr int recogniser_options() const { return bits_ >> 9 & 7; }
    constexpr int pass_option() const { return bits_ >> 14 & 3; }
    constexpr int band_mode() const { return bits_ >> 20 & 3; }

    constexpr TextDirection direction() const {
        if (has(kEitherDirection)) return TextDirection::Either;
        return has(kVertical) ? TextDirection::Vertical : TextDirection::Horizontal;
    }

    friend constexpr bool operator==(ModeMask, ModeMask) = default;

private:
    std::uint32_t bits_ = 0;
};

// The mode word decoded into the request of each entry. These are the only readers of the word's options.
RecogParams decode_mode(ModeMask mode);
PointRequest point_request(ModeMask mode);
SpanRequest span_request(ModeMask mode);
PageRequest page_request(ModeMask mode);
// The band's line is always horizontal, and gets the mixed pass whenever letters are allowed.
BandRequest band_request(ModeMask mode);

}  // namespace pg::ocr

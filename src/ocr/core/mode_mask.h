#pragma once

#include <cstdint>

#include "ocr/core/language.h"

namespace pg::ocr {

// The 32-bit word that names the language and the options of a request.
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
    static constexpr std::uint32_t of_pass_option(int quarter_turns) { return quarter_turns << 14; }

    constexpr ModeMask() = default;
    constexpr explicit ModeMask(std::uint32_t bits) : bits_(bits) {}
    constexpr ModeMask(Language language, std::uint32_t flags = 0)
        : bits_(static_cast<std::uint32_t>(language) | flags) {}

    constexpr std::uint32_t bits() const { return bits_; }
    constexpr bool has(std::uint32_t flags) const { return (bits_ & flags) == flags; }
    constexpr ModeMask with(std::uint32_t flags) const { return ModeMask(bits_ | flags); }
    constexpr ModeMask without(std::uint32_t flags) const { return ModeMask(bits_ & ~flags); }
    constexpr ModeMask with_language(Language other) const { return {other, bits_ & ~kLanguageBits}; }

    constexpr Language language() const { return static_cast<Language>(bits_ & kLanguageBits); }
    constexpr int recogniser_options() const { return bits_ >> 9 & 7; }
    constexpr int pass_option() const { return bits_ >> 14 & 3; }
    constexpr int band_mode() const { return bits_ >> 20 & 3; }

    enum class Direction { Horizontal, Vertical, Either };
    constexpr Direction direction() const {
        if (has(kEitherDirection)) return Direction::Either;
        return has(kVertical) ? Direction::Vertical : Direction::Horizontal;
    }

    friend constexpr bool operator==(ModeMask, ModeMask) = default;

private:
    std::uint32_t bits_ = 0;
};

// The characters in which Chinese text is answered.
enum class OutputCodeSet : std::uint8_t { None = 0, Traditional = 16, Simplified = 32 };

// Bits of RecogParams::recogniserWord for the CJK languages.
namespace recogniser_word {
inline constexpr int kTraditional = 0x10;  // also stands for the Japanese and the Korean classifier
inline constexpr int kSimplified = 0x20;
inline constexpr int kLetters = 0x40;
inline constexpr int kDigits = 0x80;
inline constexpr int kMixedPass = 0x100;
// For the alphabetic languages the word is the mode's three option bits; this is all of them.
inline constexpr int kAllAlphabetic = 7;
}  // namespace recogniser_word

// The mode word as the recognisers read it.
struct RecogParams {
    Language language = Language::None;
    bool vertical = false;
    int passOption = 0;  // clockwise quarter turns of the line's characters
    OutputCodeSet outputCodeSet = OutputCodeSet::None;
    int recogniserWord = 0;
    bool japaneseMark = false;
    bool hanFlag = false;
};

RecogParams decode_mode(ModeMask mode);

}  // namespace pg::ocr

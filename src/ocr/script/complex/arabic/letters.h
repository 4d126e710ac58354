#pragma once

#include <cstdint>
#include <string_view>

// The Arabic letters, and the presentation forms in which the classifier reads them.
namespace pg::ocr::script::arabic {

// A letter's place in its connected group, in the order in which Unicode lists a letter's forms. A group is written
// from the right, so its initial letter is its rightmost.
enum class Position : std::uint8_t { Isolated, Final, Initial, Medial };

constexpr bool joins_left(Position position) {
    return position == Position::Initial || position == Position::Medial;
}

// Consecutive characters, such as some forms of one letter.
struct Forms {
    char16_t first;
    char16_t last;

    constexpr Forms(char16_t only) : first(only), last(only) {}
    constexpr Forms(int from, int to) : first(static_cast<char16_t>(from)), last(static_cast<char16_t>(to)) {}
    constexpr bool contains(char16_t character) const { return character >= first && character <= last; }
};

struct Letter {
    char16_t base;
    char16_t isolated;
    int form_count;  // 2 for a letter that never joins to the left

    // The letter must have that form.
    constexpr char16_t in(Position position) const { return static_cast<char16_t>(isolated + int(position)); }
    constexpr char16_t final() const { return in(Position::Final); }
    constexpr char16_t initial() const { return in(Position::Initial); }
    constexpr char16_t medial() const { return in(Position::Medial); }

    constexpr Forms ending() const { return {isolated, final()}; }
    constexpr Forms joining() const { return {initial(), medial()}; }
    constexpr Forms all() const { return {isolated, isolated + form_count - 1}; }
};

inline constexpr Letter kHamza{u'ء', u'\uFE80', 1};
inline constexpr Letter kAlefMadda{u'آ', u'\uFE81', 2};
inline constexpr Letter kAlefHamzaAbove{u'أ', u'\uFE83', 2};
inline constexpr Letter kWawHamza{u'ؤ', u'\uFE85', 2};
inline constexpr Letter kAlefHamzaBelow{u'إ', u'\uFE87', 2};
inline constexpr Letter kYehHamza{u'ئ', u'\uFE89', 4};
inline constexpr Letter kAlef{u'ا', u'\uFE8D', 2};
inline constexpr Letter kBeh{u'ب', u'\uFE8F', 4};
inline constexpr Letter kTehMarbuta{u'ة', u'\uFE93', 2};
inline constexpr Letter kTeh{u'ت', u'\uFE95', 4};
inline constexpr Letter kTheh{u'ث', u'\uFE99', 4};
inline constexpr Letter kJeem{u'ج', u'\uFE9D', 4};
inline constexpr Letter kHah{u'ح', u'\uFEA1', 4};
inline constexpr Letter kKhah{u'خ', u'\uFEA5', 4};
inline constexpr Letter kDal{u'د', u'\uFEA9', 2};
inline constexpr Letter kThal{u'ذ', u'\uFEAB', 2};
inline constexpr Letter kReh{u'ر', u'\uFEAD', 2};
inline constexpr Letter kZain{u'ز', u'\uFEAF', 2};
inline constexpr Letter kSeen{u'س', u'\uFEB1', 4};
inline constexpr Letter kSheen{u'ش', u'\uFEB5', 4};
inline constexpr Letter kSad{u'ص', u'\uFEB9', 4};
inline constexpr Letter kDad{u'ض', u'\uFEBD', 4};
inline constexpr Letter kTah{u'ط', u'\uFEC1', 4};
inline constexpr Letter kZah{u'ظ', u'\uFEC5', 4};
inline constexpr Letter kAin{u'ع', u'\uFEC9', 4};
inline constexpr Letter kGhain{u'غ', u'\uFECD', 4};
inline constexpr Letter kFeh{u'ف', u'\uFED1', 4};
inline constexpr Letter kQaf{u'ق', u'\uFED5', 4};
inline constexpr Letter kKaf{u'ك', u'\uFED9', 4};
inline constexpr Letter kLam{u'ل', u'\uFEDD', 4};
inline constexpr Letter kMeem{u'م', u'\uFEE1', 4};
inline constexpr Letter kNoon{u'ن', u'\uFEE5', 4};
inline constexpr Letter kHeh{u'ه', u'\uFEE9', 4};
inline constexpr Letter kWaw{u'و', u'\uFEED', 2};
inline constexpr Letter kAlefMaksura{u'ى', u'\uFEEF', 2};
inline constexpr Letter kYeh{u'ي', u'\uFEF1', 4};
// Lam and alef always fuse, and are read as one letter that has no base form.
inline constexpr Letter kLamAlefMadda{u'\uFEF5', u'\uFEF5', 2};
inline constexpr Letter kLamAlefHamzaAbove{u'\uFEF7', u'\uFEF7', 2};
inline constexpr Letter kLamAlefHamzaBelow{u'\uFEF9', u'\uFEF9', 2};
inline constexpr Letter kLamAlef{u'\uFEFB', u'\uFEFB', 2};

inline constexpr Forms kPresentationForms{kHamza.isolated, kLamAlef.final()};
inline constexpr Forms kIndicDigits{u'٠', u'٩'};
inline constexpr Forms kAsciiDigits{u'0', u'9'};

inline constexpr char16_t kIndicZero = u'٠';
inline constexpr char16_t kIndicOne = u'١';
inline constexpr char16_t kIndicFive = u'٥';
inline constexpr char16_t kComma = u'،';
inline constexpr char16_t kSemicolon = u'؛';
inline constexpr char16_t kQuestionMark = u'؟';
inline constexpr char16_t kPercent = u'٪';

constexpr bool is_latin_letter(char16_t code) {
    return (code >= u'A' && code <= u'Z') || (code >= u'a' && code <= u'z');
}

constexpr bool is_one_of_letters(char16_t code, const auto&... letters) {
    return ((code == letters.base) || ...);
}

// The partner of a bracket or a guillemet, which is how right-to-left text draws it; any other character itself.
constexpr char16_t mirrored(char16_t character) {
    constexpr std::u16string_view kPairs = u"()<>[]{}«»";
    const std::size_t place = kPairs.find(character);
    return place == kPairs.npos ? character : kPairs[place ^ 1];
}

// The letter with this base character or this presentation form; null for any other character.
const Letter* find_letter(char16_t character);

// The alef in a form of lam-alef, and the lam-alef that an alef makes. Null for any other character.
const Letter* alef_within(char16_t lam_alef);
const Letter* lam_alef_with(char16_t alef);

}  // namespace pg::ocr::script::arabic

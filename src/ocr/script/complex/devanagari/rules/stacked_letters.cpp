#include "ocr/script/complex/devanagari/rules/stacked_letters.h"

#include <algorithm>

#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/glyph_anatomy.h"
#include "ocr/script/glyph/ink_profiles.h"

namespace pg::ocr::script::devanagari {
namespace {

constexpr int kFewestStackedRows = 12;  // a body too short to hold two letters, however small
constexpr int kStackedPlaces = 4;       // how far down the readings a letter or its signs may stand

struct Syllable {
    char16_t letter;
    std::u16string_view signs;  // those after the letter's conjunct
    int rank;
};

// A reading that begins with a consonant and no reph, which stands over the head line where a stacked pair has
// nothing, as its first letter and the signs after that letter's conjunct.
std::optional<Syllable> syllable_of(std::u16string_view codes, int rank) {
    if (codes.empty() || !is_consonant(codes[0]) || codes.starts_with(kReph)) return std::nullopt;
    std::size_t end = 1;
    while (end < codes.size() && (is_consonant(codes[end]) || is_one_of(codes[end], u"\u093C\u094D\u200D"))) ++end;
    return Syllable{codes[0], codes.substr(end), rank};
}

// The syllables of the first readings, ranked by their place.
void add_syllables(std::vector<Syllable>& syllables, const GlyphCandidates& readings) {
    for (int place = 0; place < std::min(readings.count(), kStackedPlaces); ++place)
        if (const auto syllable = syllable_of(class_to_codes(readings[place].cls), place))
            syllables.push_back(*syllable);
}

std::optional<StackedReading> over_la(char16_t letter, std::u16string_view signs) {
    StackedReading reading{letter + std::u16string(kHalfForm), u"ल"};
    for (const char16_t sign : signs) (sign == kSignI ? reading.half_form : reading.la) += sign;
    if (!devanagari_classes().find(reading.half_form) || !devanagari_classes().find(reading.la)) return std::nullopt;
    return reading;
}

// A neighbour whose foot shows where the line's letters end: one that hangs no sign or letter under its body.
const GlyphNode* standing_neighbour(const GlyphNode& glyph) {
    for (const GlyphNode* neighbour : {glyph.prev, glyph.next})
        if (!is_missing_or_blank(neighbour) && !reaches_below(anatomy(*neighbour).segment_kind) &&
            !anatomy(*neighbour).lower_box)
            return neighbour;
    return nullptr;
}

}  // namespace

bool hangs_below_neighbours(const GlyphNode& glyph, int letter_height) {
    const GlyphNode* neighbour = standing_neighbour(glyph);
    if (!neighbour) return false;
    const int depth = neighbour->box.bottom - glyph.box.bottom;
    return depth >= 2 && 10 * depth >= letter_height;
}

std::optional<std::array<GlyphInk, 2>> stacked_letters(const GlyphNode& glyph) {
    const GlyphBitmap& bitmap = glyph.bitmap;
    const GlyphAnatomy& parts = anatomy(glyph);
    const int body = (parts.body_box ? parts.body_box->top : glyph.box.top) - glyph.box.bottom + 1;
    if (body < kFewestStackedRows || body > bitmap.height()) return std::nullopt;
    const InkProfile ink = row_ink_counts(bitmap);
    int cut = body / 4;
    for (int y = cut + 1; y <= 3 * body / 5; ++y)
        if (ink[y] < ink[cut]) cut = y;
    const GlyphBox& box = glyph.box;
    const GlyphBitmap lower = bitmap.cropped({0, cut - 1, bitmap.width() - 1, 0});
    const GlyphBitmap upper = bitmap.cropped({0, bitmap.height() - 1, bitmap.width() - 1, cut});
    if (lower.ink_count() == 0 || upper.ink_count() == 0) return std::nullopt;
    return std::array{trimmed(upper, {box.left, box.top, box.right, box.bottom + cut}), trimmed(lower, box)};
}

std::optional<StackedReading> letter_over_la(const GlyphCandidates& readings, bool best_only,
                                             const std::function<bool(const StackedReading&)>& makes_word) {
    std::vector<Syllable> syllables;
    add_syllables(syllables, readings);
    std::optional<StackedReading> found;
    int found_rank = 0;
    bool is_tied = false;
    for (const Syllable& letter : syllables) {
        for (const Syllable& sign : syllables) {
            const int rank = letter.rank + sign.rank;
            if ((found && rank > found_rank) || (best_only && rank > 0)) continue;
            const auto reading = over_la(letter.letter, sign.signs);
            if (!reading || !makes_word(*reading)) continue;
            if (!found || rank < found_rank) {
                found = reading;
                found_rank = rank;
                is_tied = false;
            } else if (found->half_form != reading->half_form || found->la != reading->la) {
                is_tied = true;
            }
        }
    }
    return is_tied ? std::nullopt : found;
}

}  // namespace pg::ocr::script::devanagari

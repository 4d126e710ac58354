#pragma once

#include "ocr/script/repair/merge/glyph_pair.h"

// The rules by which lexicon_merge_split picks the pairs to try and judges the result.
namespace pg::ocr::script {

// Why a pair is tried. For every reason but the first, the merge of the two is judged without regard to a third glyph.
enum class MergeReason {
    Doubtful,
    KnownHalves,    // marks and brackets that are typically the halves of one character
    QuoteTicks,     // of a double quote
    DottedStem,     // i
    FleckOnH,       // h with a crumb at its shoulder
    StrokeAndTick,  // r or v
    SlantAndTick,   // v
    HookAndTick,    // r
    Semicolon,
};

// Nothing for a pair that only the word list could justify merging.
std::optional<MergeReason> reason_to_merge(const GlyphPair& pair);

// Whether two glyphs could be the two ticks of a double quote.
bool merge_is_plausible(const GlyphNode& first, const GlyphNode& second, int typical_height);

// The same, and both stand high.
bool are_quote_ticks(const GlyphPair& pair);

// Russian: a glyph that one tick of a double quote is read as.
bool is_quote_like(const GlyphNode& glyph, int typical_height);

// Whether the pair is better read as `merged`, which may be turned into a double quote.
bool accepts_merge(const GlyphPair& pair, MergeReason reason, Trial& merged);

// Greek print has its own broken letters, and accents that stand to the left of capitals.
bool is_greek_merge_pattern(const GlyphPair& pair);
bool is_false_greek_merge(const GlyphPair& pair, const Trial& merged);
bool is_known_greek_merge(const GlyphPair& pair, const Trial& merged);

inline constexpr std::u16string_view kStops = u",.";
inline constexpr std::u16string_view kGreekSticks = u"Il1|Ιι";
inline constexpr std::u16string_view kSoftSigns = u"ЪЬъьb";
inline constexpr GlyphPositionFlags kHighDot = position::HighMark | position::SmallMark;

}  // namespace pg::ocr::script

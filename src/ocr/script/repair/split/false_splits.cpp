/*
 * Tells from a table of known confusions whether a glyph that was cut in two is likelier to be one
 * letter. doubt_about_split walks the rows in order and returns the doubt of the first whose
 * script test, three character sets and two distance limits all hold, or None if no row fits. The
 * script tests share one signature so that each row can carry its own.
 */
#include "ocr/script/repair/split/false_splits.h"

#include <climits>

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/repair/split/glyph_splitter.h"

namespace pg::ocr::script {
namespace {

constexpr bool in_all(Script) {
    return true;
}
bool beyond_english(Script script) {
    return script_traits(script).doubts_m_split_into_n;
}
bool in_eastern(Script script) {
    return script_traits(script).doubts_eastern_splits;
}
bool in_turkish(Script script) {
    return script_traits(script).doubts_turkish_splits;
}

// The three views are sets of characters, any one of which may match, not strings to be matched
// whole. Both limits are exclusive, and INT_MAX stands for no limit.
struct FalseSplit {
    std::u16string_view whole;
    std::u16string_view left;
    std::u16string_view right;
    bool (*applies)(Script);
    SplitDoubt doubt = SplitDoubt::False;
    int own_distance_below = INT_MAX;
    int distance_to_beat_below = INT_MAX;
};

constexpr FalseSplit kFalseSplits[] = {
    {u"wW", u"vV", u"vV", in_all, SplitDoubt::NeedsEvidence},
    {u"m", u"r", u"n", in_all, SplitDoubt::NeedsEvidence},
    {u"M", u"n", u"n", beyond_english, SplitDoubt::NeedsEvidence, 2100},
    {u"d", u"c", u"l", in_eastern},
    {u"h", u"1Il", u"ύэı", in_eastern, SplitDoubt::False, 2100},
    {u"m", u"τΤ", u"n", in_eastern},
    {u"n", u"r", u"ı", in_turkish},
    {u"üÜ", u"i", u"i", in_turkish},
    {u"U", u"Il", u"J", measures_strokes, SplitDoubt::False, 2500},
    {u"d", u"cC", u"1Il|", measures_strokes, SplitDoubt::False, INT_MAX, 2500},
};

}  // namespace

SplitDoubt doubt_about_split(Script script, const GlyphNode& glyph, int distance, const GlyphClass& left,
                             const GlyphClass& right) {
    // In a script that measures strokes, a "d" cut into "c" and "1" is False when the distance to
    // beat was 2400, but None when it was 2600.
    for (const FalseSplit& split : kFalseSplits)
        if (split.applies(script) && glyph.reads_any(split.whole) && left.is_any(split.left) &&
            right.is_any(split.right) && glyph.distance() < split.own_distance_below &&
            distance < split.distance_to_beat_below)
            return split.doubt;
    return SplitDoubt::None;
}

}  // namespace pg::ocr::script

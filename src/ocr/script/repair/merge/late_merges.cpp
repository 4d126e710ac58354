// The merges that are tried after the context rules, in the words that are still unknown.

#include "ocr/script/repair/merge/glyph_pair.h"
#include "ocr/script/repair/merge/merge_passes.h"
#include "ocr/script/repair/merge/merge_words.h"

namespace pg::ocr::script {
namespace {

using namespace position;

constexpr int kLateMergeLimit = 2600;
constexpr int kWorstKeptDistance = 2300;  // above it, the next pass would cut the merged glyph again
constexpr std::u16string_view kShortStrokes = u"il1I";

// Whether the glyph was one of these before a rule promoted another reading.
bool was_read_as(const GlyphNode& glyph, std::u16string_view characters) {
    // A second candidate that fits better than the leading one shows that the order no longer
    // follows the distances.
    return glyph.candidates[1].distance < glyph.distance() && glyph.candidates[1].cls.is_any(characters);
}

bool is_slimmer_than(const GlyphNode& glyph, int per_cent) {
    return 100 * glyph.width() < per_cent * glyph.height();
}

// The right half of an "n" or "h" is an arch on a stroke, which can look like a "2".
bool was_stroke_or_arch(const GlyphNode& glyph, std::u16string_view strokes, const GlyphNode& measured) {
    // The limit of 75 per cent keeps out a real "2" that is broad: at 20 rows high, 14 columns
    // pass and 15 do not.
    return was_read_as(glyph, strokes) || (was_read_as(glyph, u"2") && is_slimmer_than(measured, 75));
}

bool is_broken_m(const GlyphNode& first, const GlyphNode& second) {
    if (!first.reads_any(u"nu")) return false;
    // A glyph that no longer reads as a stroke still counts if it did before and is slim, at most
    // 16 columns for 20 rows.
    if (!second.reads_any(kStrokes)) return was_read_as(second, kStrokes) && is_slimmer_than(second, 85);
    const GlyphNode* third = second.next;
    // In a "u" before a broken "n", the stroke belongs to the glyph after it. Joined to the "u",
    // it would make an "m" and leave half a letter behind.
    const bool stroke_begins_an_n = third && was_stroke_or_arch(*third, kShortStrokes, *third);
    return !(first.reads(u'u') && stroke_begins_an_n);
}

std::optional<char16_t> letter_of_strokes(const GlyphNode& first, const GlyphNode& second) {
    const int gap = second.box.left - first.box.right - 1;
    // The gap may be up to a fifth of the first glyph's height, so 20 rows allow 4 blank columns
    // but not 5. Overlapping boxes give a negative gap and pass.
    if (5 * gap > first.height() || !second.positionFlags.has(XHeightBody)) return std::nullopt;
    const auto are_both = [&](std::u16string_view strokes) {
        return first.reads_any(strokes) && (second.reads_any(strokes) || was_stroke_or_arch(second, strokes, first));
    };
    if (first.positionFlags.has(XHeightBody)) {
        if (are_both(kShortStrokes)) return u'n';
        if (is_broken_m(first, second)) return u'm';
    }
    if (first.positionFlags.has(Tall) && are_both(kStrokes)) return u'h';
    return std::nullopt;
}

}  // namespace

void join_pairs_into_known_words(RecognizerContext& context) {
    RejectedPairs pairs(context);
    for (GlyphNode* first = pairs.seek(context.line.first()); first; first = pairs.seek(first->next)) {
        GlyphNode& second = *first->next;
        const int width = std::abs(second.box.right - first->box.left) + 1;
        if (!pairs.word_can_be_checked() || width >= context.size.height) continue;
        auto merged = read_joined(context, *first, second);
        // A failed reading ends the pass, but the merges already installed stay.
        if (!merged) return;
        if (parts_outread_merge(*first, second, merged->candidates.best().distance)) continue;
        // The word check gets the gap between the ink, not between the boxes. It has to be
        // measured while the second glyph still exists.
        const int gap = pair_cut_profile(*first, second, context.line.box.top).same_row;
        if (!check_merge_word(context, *first, merged->candidates, gap, kLateMergeLimit)) continue;
        install_merge(context.line, *first, second, std::move(*merged));
        // The word check is given the looser limit of 2600, so a distance of 2500 is stored as
        // 2300, while 1900 stays. This must follow install_merge, which puts the trial into the
        // first glyph.
        first->candidates.best().distance = std::min(first->distance(), kWorstKeptDistance);
    }
}

void join_strokes_into_letters(RecognizerContext& context) {
    RejectedPairs pairs(context);
    // The step seeks from the glyph itself, not from its successor, so a merged glyph is tried
    // again with its new neighbour. Without a merge the body moves on to the second glyph, so each
    // round either frees a glyph or advances.
    for (GlyphNode* first = pairs.seek(context.line.first()); first; first = pairs.seek(first)) {
        GlyphNode& second = *first->next;
        if (const auto letter = letter_of_strokes(*first, second)) {
            auto merged = read_joined(context, *first, second);
            if (!merged) return;
            // The strokes only suggest a letter. The joined ink must read as that same letter, or
            // both glyphs stay.
            if (merged->reads(*letter)) {
                install_merge(context.line, *first, second, std::move(*merged));
                continue;  // an "n" may yet become an "m"
            }
        }
        first = &second;
    }
}

}  // namespace pg::ocr::script

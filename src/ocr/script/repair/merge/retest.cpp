#include <cstdlib>
#include <string>

#include "ocr/script/glyph/ink_profiles.h"
#include "ocr/script/repair/merge/glyph_pair.h"
#include "ocr/script/repair/merge/merge_passes.h"
#include "ocr/script/repair/merge/merge_words.h"
#include "ocr/script/segment/position_tests.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

struct StackedParts {
    PlacedInk kept;  // the taller one
    PlacedInk dropped;
};

PlacedInk rows_of(const GlyphNode& glyph, int bottom, int top) {
    return {{glyph.box.left, glyph.box.bottom + top, glyph.box.right, glyph.box.bottom + bottom},
            glyph.bitmap.cropped({0, top, glyph.bitmap.width() - 1, bottom})};
}

std::optional<StackedParts> part_at_blank_rows(const GlyphNode& glyph) {
    const InkProfile ink = row_ink_counts(glyph.bitmap);
    const int height = glyph.bitmap.height();
    int lower_end = 1;
    while (lower_end < height && ink[lower_end] != 0) ++lower_end;
    int upper_start = lower_end;
    while (upper_start < height && ink[upper_start] == 0) ++upper_start;
    if (upper_start >= height) return std::nullopt;
    StackedParts parts{rows_of(glyph, upper_start, height - 1), rows_of(glyph, 0, lower_end - 1)};
    if (lower_end - 1 > height - upper_start) std::swap(parts.kept, parts.dropped);
    return parts;
}

// A piece of ink apart from the letter it was joined to, that no letter standing on the baseline has: a blot wholly
// under the baseline, or a scrap of the line above wholly over the ascenders, such as the tail of a "g" over the dot of
// an "i". It is cut off at the blank rows nearest to it; what is left is the letter, or nothing when there is no such
// piece.
std::optional<PlacedInk> letter_without_stray_piece(const RecognizerContext& context, const GlyphNode& glyph) {
    const LineMetrics& rows = context.metrics;
    const InkProfile ink = row_ink_counts(glyph.bitmap);
    const int height = glyph.bitmap.height();
    const auto stands_on_baseline = [&](int lowest_ink_row) {
        return 8 * std::abs(glyph.box.bottom + lowest_ink_row - rows.baseRow) <= rows.x_height();
    };
    if (rows.x_height() <= 0 || height < 3) return std::nullopt;

    int blot_end = 1;  // the blank row over a blot
    while (blot_end < height && ink[blot_end] != 0) ++blot_end;
    int letter_start = blot_end;
    while (letter_start < height && ink[letter_start] == 0) ++letter_start;
    if (letter_start < height && glyph.box.bottom + blot_end - 1 < rows.baseRow && stands_on_baseline(letter_start))
        return rows_of(glyph, letter_start, height - 1);

    int scrap_start = height - 2;  // the blank row under a scrap
    while (scrap_start > 0 && ink[scrap_start] != 0) --scrap_start;
    int letter_end = scrap_start;
    while (letter_end >= 0 && ink[letter_end] == 0) --letter_end;
    if (ink[scrap_start] == 0 && letter_end >= 0 && glyph.box.bottom + scrap_start > rows.ascenderRow &&
        stands_on_baseline(0))
        return rows_of(glyph, 0, letter_end);
    return std::nullopt;
}

// Whether the letter makes a listed word of the word that holds the glyph, which the list lacks as it reads.
bool mends_word(const RecognizerContext& context, const GlyphNode& glyph, const GlyphClass& letter) {
    auto word = collect_word_before(context, glyph);
    if (!letter.is_letter() || !word || word->text.empty()) return false;
    std::u16string as_read = word->text;
    as_read.insert(word->position, 1, fold_for_merging(context, glyph.character()));
    word->text.insert(word->position, 1, fold_for_merging(context, letter.character));
    return !is_word(context, as_read) && lookup(context, word->text) == Lookup::Found;
}

// The left dot of a dialytika hangs over the letter before its narrow iota.
void hand_over_dialytika(const RecognizerContext& context, PlacedInk dot, GlyphNode* iota) {
    if (!iota || !iota->reads_any(u"iί")) return;
    copy_box_bitmap(dot.bitmap, dot.box);
    if (2 * (iota->box.left - dot.box.right) >= iota->width() || std::abs(iota->box.top - dot.box.top) > 2) return;
    PlacedInk ink = merge_glyph_pair(dot.box, iota->box, dot.bitmap, iota->bitmap);
    auto trial = read_trial(context, ink.box, std::move(ink.bitmap), {iota->prev, iota->next});
    if (!trial || !trial->reads_any(u"Ϊϊ")) return;
    adopt(*iota, std::move(*trial), FlagSource::Rebuilt);
    iota->merged = true;
}

// False when the rest of the line is to be left alone.
bool retest(const RecognizerContext& context, const RetestRules& rules, GlyphNode& glyph) {
    const bool is_narrow = 3 * glyph.width() <= 2 * context.size.width;
    if ((is_narrow && glyph.reads_any(rules.two_part_when_narrow)) || glyph.reads_any(rules.never_retested))
        return true;
    if (rules.keeps_italic_i_and_j && context.italic && glyph.reads_any(u"ij") && glyph.distance() < 2100) return false;

    auto parts = part_at_blank_rows(glyph);
    if (!parts) return true;
    auto& [box, bitmap] = parts->kept;
    const int kept_ink = bitmap.ink_count();
    if (glyph.reads_any(rules.accented) && 12 * parts->dropped.bitmap.ink_count() > kept_ink) return true;
    if (rules.hands_over_dialytika) hand_over_dialytika(context, std::move(parts->dropped), glyph.next);
    // A part that holds a fifth of the ink may be a piece of the letter: only a stray piece goes, and only where the
    // letter left then makes a listed word ("Jhe" for "the" with a blot under its "t").
    const bool drops_stray_piece = 4 * glyph.pixelCount > 5 * kept_ink;
    if (drops_stray_piece) {
        auto letter = letter_without_stray_piece(context, glyph);
        if (!letter) return false;
        parts->kept = std::move(*letter);
    }

    if (rules.trims_columns || drops_stray_piece) copy_box_bitmap(bitmap, box);
    const auto candidates = context.classify_box(bitmap, box);
    if (!candidates) return false;
    const auto flags =
        position_flags_near(box, glyph.prev, glyph.next, {context.script(), context.metrics, context.size});
    const bool reads_better = best_distance_matching(*candidates, flags) < glyph.distance();
    if (drops_stray_piece && !(reads_better && mends_word(context, glyph, candidates->best().cls))) return false;
    if (reads_better) {
        adopt(glyph, {box, std::move(bitmap), *candidates, flags}, glyph.flagSource);
        apply_shape_mask(context, glyph);
    }
    return true;
}

}  // namespace

void retest_poor_glyphs(RecognizerContext& context) {
    const RetestRules& rules = context.profile.traits().retest;
    for (GlyphNode& glyph : context.line)
        if (!glyph.blank && glyph.joined && glyph.distance() > kPoorMatch && !retest(context, rules, glyph)) return;
}

}  // namespace pg::ocr::script

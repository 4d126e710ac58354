#include "ocr/script/glyph/ink_profiles.h"
#include "ocr/script/repair/merge/glyph_pair.h"
#include "ocr/script/repair/merge/merge_passes.h"
#include "ocr/script/segment/position_tests.h"

namespace pg::ocr::script {
namespace {

struct RetestRules {
    std::u16string_view two_part_when_narrow;
    std::u16string_view never_retested;
    std::u16string_view accented;  // these lose only what is too small for an accent
    bool trims_columns = false;
};

RetestRules retest_rules(Script script) {
    switch (script) {
        case Script::EastEuropean:
            return {u"ij:;?!", u"", u"ŠŚŤŽŹšśžźŻżŔÁÂĂÄĹĆČÉĘËĚÍÎĎŃŇÓÔŐÖŘŮÚŰÜÝŢŕáâăäĺćčéëěíîńňóôőöřůúűüýţ", true};
        case Script::Greek: return {u"ij:;", u"ΆΈΉΊΌΎΏΐΪΫάέήίΰϊϋόύώ", u"", true};
        case Script::WestEuropean:
            return {u"ij:;?!", u"ÀÁÂÃÄÅÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåèéêëìíîïðñòóôõöùúûüýÿ", u"", false};
        case Script::Russian: return {u"ij:;?!", u"", u"ЁёЙй", true};
        case Script::Turkish: return {u"ij:;", u"", u"ĞÖÜİğöüı", true};
        default: return {u"ij:;?!", u"", u"", false};
    }
}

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
    if (context.script() == Script::English && context.italic && glyph.reads_any(u"ij") && glyph.distance() < 2100)
        return false;

    auto parts = part_at_blank_rows(glyph);
    if (!parts) return true;
    auto& [box, bitmap] = parts->kept;
    const int kept_ink = bitmap.ink_count();
    if (glyph.reads_any(rules.accented) && 12 * parts->dropped.bitmap.ink_count() > kept_ink) return true;
    if (context.script() == Script::Greek) hand_over_dialytika(context, std::move(parts->dropped), glyph.next);
    if (4 * glyph.pixelCount > 5 * kept_ink) return false;

    if (rules.trims_columns) copy_box_bitmap(bitmap, box);
    const auto candidates = context.classify_box(bitmap, box);
    if (!candidates) return false;
    const auto flags =
        position_flags_near(box, glyph.prev, glyph.next, {context.script(), context.metrics, context.size});
    if (best_distance_matching(*candidates, flags) < glyph.distance()) {
        adopt(glyph, {box, std::move(bitmap), *candidates, flags}, glyph.flagSource);
        apply_shape_mask(context, glyph);
    }
    return true;
}

}  // namespace

void retest_poor_glyphs(RecognizerContext& context) {
    const RetestRules rules = retest_rules(context.script());
    for (GlyphNode& glyph : context.line)
        if (!glyph.blank && glyph.joined && glyph.distance() > kPoorMatch && !retest(context, rules, glyph)) return;
}

}  // namespace pg::ocr::script

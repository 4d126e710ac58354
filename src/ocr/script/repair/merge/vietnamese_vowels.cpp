#include "ocr/script/glyph/ink_profiles.h"
#include "ocr/script/repair/merge/glyph_pair.h"
#include "ocr/script/repair/merge/merge_passes.h"

namespace pg::ocr::script {
namespace {

// How far the columns `first` to `end` of the rows `bottom` to `top_end` differ from their mirror images, from 0 to
// 255. The mirror stands half a pixel right of the middle, so column 0 meets the start of the row above; `shift`
// moves it by whole pixels.
int asymmetry(const GlyphBitmap& bitmap, int bottom, int top_end, int first, int end, int shift = 0) {
    int compared = 0;
    int different = 0;
    for (int y = bottom; y < top_end; ++y) {
        for (int x = first; x < end; ++x, ++compared) {
            const bool mirrored =
                x == 0 && shift == 0 ? bitmap.is_ink(0, y + 1) : bitmap.is_ink(bitmap.width() - x + shift, y);
            different += bitmap.is_ink(x, y) != mirrored;
        }
    }
    return compared == 0 ? 0 : 255 * different / compared;
}

// The lower half, clear of the marks above.
bool has_lopsided_lower_half(const GlyphBitmap& bitmap) {
    return asymmetry(bitmap, 0, bitmap.height() / 2, 0, bitmap.width() / 2) > 30;
}

// The foot of the body, clear of a dot below: an "a" has a tail at one side only.
bool has_one_sided_foot(const GlyphBitmap& bitmap) {
    const int width = bitmap.width();
    const int height = bitmap.height();
    const InkProfile ink = row_ink_counts(bitmap);
    int foot = std::max(0, height / 2 - 1);
    while (foot > 0 && ink[foot] != 0) --foot;
    const int foot_end = foot + (height - foot) / 4;
    // Small print may set the bowl of an "o" a pixel off the middle of its box, which its marks widen: the foot is
    // one-sided only when no mirror within a pixel of the middle matches its outer columns.
    const auto is_one_sided = [&](int shift) {
        return asymmetry(bitmap, foot, foot_end, 0, width / 4 - 1, shift) >= 76 &&
               asymmetry(bitmap, foot, foot_end, width / 4, width / 2 - 1, shift) < 120;
    };
    return 2 * height < 5 * width && is_one_sided(0) && is_one_sided(-1) && is_one_sided(1);
}

struct VowelPair {
    char16_t o;
    char16_t a;
    bool (*looks_like_a)(const GlyphBitmap&);
};

constexpr VowelPair kVowelPairs[] = {
    {u'ò', u'à', has_lopsided_lower_half}, {u'ó', u'á', has_lopsided_lower_half}, {u'ô', u'â', has_lopsided_lower_half},
    {u'ỏ', u'ả', has_lopsided_lower_half}, {u'ọ', u'ạ', has_one_sided_foot},      {u'ộ', u'ậ', has_one_sided_foot},
    {u'o', u'a', has_one_sided_foot},
};

bool has_circumflex(const GlyphNode* glyph) {
    return glyph && glyph->reads_any(u"âêô");
}

}  // namespace

void join_tone_marks_to_circumflexes(RecognizerContext& context) {
    for (GlyphNode& mark : context.line) {
        if (!mark.reads_any(u"',") || is_missing_or_blank(mark.next)) continue;
        GlyphNode* first = has_circumflex(mark.prev) ? mark.prev : has_circumflex(mark.next) ? &mark : nullptr;
        if (!first) continue;
        auto merged = read_joined(context, *first, *first->next);
        if (!merged) return;
        install_merge(context.line, *first, *first->next, std::move(*merged));
    }
}

void reread_lopsided_o_as_a(RecognizerContext& context) {
    if (context.measured_italic) return;
    for (GlyphNode& glyph : context.line) {
        const auto vowels = std::ranges::find(kVowelPairs, glyph.character(), &VowelPair::o);
        if (vowels == std::end(kVowelPairs)) continue;
        const auto place = glyph.candidates.find(vowels->a);
        if (place && *place <= 2 && vowels->looks_like_a(glyph.bitmap))
            std::swap(glyph.candidates[0].cls, glyph.candidates[*place].cls);
    }
}

}  // namespace pg::ocr::script

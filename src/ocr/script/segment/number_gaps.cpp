#include "ocr/script/segment/number_gaps.h"

namespace pg::ocr::script {
namespace {

constexpr std::u16string_view kNumberMarks = u",.";

// How much wider the white after the mark is than the white before it, in hundredths of the digits' height. A space
// is a third of their height or more, and a mark's own sides differ by less than a fifth; in between, as where
// italic print slants a comma under the digit before it, the gaps of the line decide as they did.
constexpr int kMostWithinNumber = 22;
constexpr int kLeastBetweenNumbers = 30;

bool is_space(const GlyphNode* node) {
    return node && node->blank;
}

bool is_digit_like(const GlyphNode* glyph) {
    return !is_missing_or_blank(glyph) && glyph->best_class().digit_shape != DigitShapeClass::None &&
           !glyph->reads_any(kNumberMarks);
}

GlyphNode* glyph_after(GlyphNode* node) {
    while (is_space(node)) node = node->next;
    return node;
}

}  // namespace

void space_numbers_by_their_marks(RecognizerContext& context) {
    for (GlyphNode& mark : context.line) {
        if (mark.blank || !mark.reads_any(kNumberMarks)) continue;
        GlyphNode* after = glyph_after(mark.next);
        if (!is_digit_like(mark.prev) || !is_digit_like(after)) continue;
        const int height = std::max(mark.prev->height(), after->height());
        const int widening = (after->box.left - mark.box.right) - (mark.box.left - mark.prev->box.right);
        const bool spaced = after != mark.next;
        if (spaced && 100 * widening <= kMostWithinNumber * height) {
            while (is_space(mark.next)) context.line.freeChar(mark.next);
        } else if (!spaced && 100 * widening >= kLeastBetweenNumbers * height) {
            context.line.add_space_before(*after);
        }
    }
}

}  // namespace pg::ocr::script

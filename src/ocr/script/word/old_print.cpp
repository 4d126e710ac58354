#include "ocr/script/word/old_print.h"

#include <algorithm>

#include "ocr/script/word/characters.h"
#include "ocr/script/word/text_runs.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

using namespace position;

// A glyph only a poor match for what it reads as.
constexpr int kPoorMatch = 1800;

bool are_side_by_side(const GlyphNode& left, const GlyphNode& right) {
    const int step = step_between(left, right);
    const bool alike = 2 * left.height() >= right.height() && 2 * right.height() >= left.height();
    return alike && step <= std::max(left.width(), right.width()) && shared_rows(left.box, right.box) > 0;
}

// Two commas on the base row before a word are the opening quotation mark of German and of much old print.
bool is_low_quote(const GlyphNode& left) {
    const GlyphNode* right = left.next;
    const auto is_low_comma = [](const GlyphNode* glyph) {
        return is_glyph(glyph) && glyph->code == u',' && glyph->positionFlags.has(LowMark);
    };
    return is_low_comma(&left) && is_low_comma(right) && are_side_by_side(left, *right) && is_glyph(right->next);
}

bool are_twin_angles(const GlyphNode& left, char16_t angle) {
    const GlyphNode* right = left.next;
    const auto is_angle = [&](const GlyphNode* glyph) {
        return is_glyph(glyph) && glyph->code == angle && !glyph->positionFlags.has_any(Tall | Descender);
    };
    return is_angle(&left) && is_angle(right) && are_side_by_side(left, *right);
}

// Where the ink of a column band lies: the rows between its lowest and its highest ink.
int ink_span(const GlyphBitmap& bitmap, int first_column, int last_column) {
    int lowest = bitmap.height(), highest = -1;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = first_column; x <= last_column; ++x)
            if (bitmap.is_ink(x, y)) lowest = std::min(lowest, y), highest = std::max(highest, y);
    return highest < lowest ? 0 : highest - lowest + 1;
}

// Two chevrons that touched and were read as one letter, such as "B", "D", "K" or "p": a poor reading of a glyph
// that keeps within the x-height, lower than it and clear of the base row, beside a word. A guillemet opens towards
// its wide side.
std::optional<char16_t> guillemet_read_as_letter(const RecognizerContext& context, const GlyphNode& glyph) {
    const LineMetrics& rows = context.metrics;
    if (!is_letter(&glyph) || glyph.distance() < kPoorMatch || glyph.bitmap.empty() || rows.x_height() <= 0)
        return std::nullopt;
    if (!glyph.best_class().attributes.has_any(Tall | Descender) || glyph.positionFlags.has_any(Tall | Descender))
        return std::nullopt;
    const bool is_lifted = glyph.box.bottom > rows.baseRow && glyph.box.top < rows.meanRow;
    if (!is_lifted || 10 * glyph.height() > 9 * rows.x_height()) return std::nullopt;
    const bool opens_word = is_missing_or_blank(glyph.prev) && is_letter(glyph.next);
    const bool closes_word = is_letter(glyph.prev) && is_missing_or_blank(glyph.next);
    if (!opens_word && !closes_word) return std::nullopt;
    const int third = std::max(1, glyph.bitmap.width() / 3);
    const int left = ink_span(glyph.bitmap, 0, third - 1);
    const int right = ink_span(glyph.bitmap, glyph.bitmap.width() - third, glyph.bitmap.width() - 1);
    if (left == right) return std::nullopt;
    return left > right ? u'»' : u'«';
}

void join_paired_marks(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line) {
        if (glyph.blank) continue;
        if (is_low_quote(glyph)) {
            glyph.code = u'„';
        } else if (are_twin_angles(glyph, u'<')) {
            glyph.code = u'«';
        } else if (are_twin_angles(glyph, u'>')) {
            glyph.code = u'»';
        } else {
            if (const auto guillemet = guillemet_read_as_letter(context, glyph)) glyph.code = *guillemet;
            continue;
        }
        absorb_next(context.line, glyph);
    }
}

// Touching "r" and "n" look like "m" to any eye: in a word that the word list lacks, an "m" that makes a known word
// as "rn" is taken for those two letters, each in its half of the glyph.
void part_rn_read_as_m(RecognizerContext& context) {
    for (const TextRun& run : word_runs(context, CodeReadings())) {
        // The word rules take many a misreading for an inflected or compounded word, so the list alone decides.
        if (run.length() < 3 || lookup(context, run.text) == Lookup::Found) continue;
        for (int place = 0; place < run.length(); ++place) {
            GlyphNode& m = *run.glyphs[place];
            if (run.text[place] != u'm' || m.width() < 4) continue;
            std::u16string parted = run.text;
            parted.replace(place, 1, u"rn");
            if (lookup(context, parted) != Lookup::Found) continue;
            const int middle = m.box.left + m.width() * 2 / 5;
            GlyphBox right_half = m.box;
            right_half.left = middle + 1;
            GlyphNode* n = context.line.addChar(&m, right_half);
            if (!n) return;
            m.box.right = middle;
            m.code = u'r';
            n->code = u'n';
            n->candidates = m.candidates;
            n->positionFlags = m.positionFlags;
            n->flagSource = m.flagSource;
            break;
        }
    }
}

}  // namespace

void mend_old_print(RecognizerContext& context) {
    join_paired_marks(context);
    part_rn_read_as_m(context);
}

}  // namespace pg::ocr::script

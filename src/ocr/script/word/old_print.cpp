#include "ocr/script/word/old_print.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ocr/script/word/characters.h"
#include "ocr/script/word/text_runs.h"
#include "ocr/script/word/word_checks.h"
#include "ocr/script/word/worn_letters.h"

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

// The dot of a worn semicolon, longer than it is high, is read as a hyphen or a stop set right over its comma. A
// dash after a comma, which old print sets often, stands to the right of the comma, not over it.
bool is_semicolon(const GlyphNode& comma) {
    const GlyphNode* dot = comma.next;
    if (!is_glyph(&comma) || comma.code != u',' || !is_glyph(dot) || !is_one_of(dot->code, u"-.")) return false;
    const int narrower = std::min(comma.width(), dot->width());
    return 2 * shared_columns(comma.box, dot->box) > narrower && dot->box.bottom > comma.box.top;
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
        } else if (is_semicolon(glyph)) {
            glyph.code = u';';
            absorb_next(context.line, glyph);
            // The dot hid the space after the semicolon from the spacing rules.
            const GlyphNode* after = glyph.next;
            if (is_glyph(after) && 10 * step_between(glyph, *after) >= 8 * context.typicalWordGap + 5)
                context.line.add_space_before(*glyph.next);
            continue;
        } else {
            if (const auto guillemet = guillemet_read_as_letter(context, glyph)) glyph.code = *guillemet;
            continue;
        }
        absorb_next(context.line, glyph);
    }
}

// Makes a space of a glyph between two others, over the white between them.
void become_space_between_neighbours(GlyphNode& glyph) {
    glyph.box.left = std::min(glyph.prev->box.right + 1, glyph.next->box.left - 1);
    glyph.box.right = std::max(glyph.box.left, glyph.next->box.left - 1);
    glyph.candidates.clear();
    glyph.blank = true;
    glyph.code = u' ';
}

// A speck in the space between two words, well above the letters on either side, is read as a full stop or a hyphen
// ("foresaw.all", "they-say"); neither stands there, since a full stop sits on the baseline and a hyphen amid the small
// letters. The speck gives way to the space it stood in. A speck over a letter is mostly its dot or its accent, yet one
// that stands higher than the ascenders over small letters is a scrap of the line above, such as the tail of a "g",
// and stands in a word gap or inside a word, as the white between the letters tells.
enum class Speck { None, InGap, OverLetters };

Speck speck_above_letters(const RecognizerContext& context, const GlyphNode& glyph) {
    const int x_height = context.metrics.x_height();
    if (glyph.blank || !is_one_of(glyph.code, u".-") || x_height <= 0) return Speck::None;
    const GlyphNode* before = is_space(glyph.prev) ? glyph.prev->prev : glyph.prev;
    const GlyphNode* after = is_space(glyph.next) ? glyph.next->next : glyph.next;
    const auto is_far_below = [&](const GlyphNode* letter) {
        return is_letter(letter) && glyph.box.bottom - letter->box.bottom >= x_height;
    };
    if (!is_far_below(before) || !is_far_below(after)) return Speck::None;
    if (before->box.right < glyph.box.left && glyph.box.right < after->box.left) return Speck::InGap;
    const auto may_overhang = [&](const GlyphNode* letter, bool overhangs) { return !overhangs || letter->is_small(); };
    const bool above_ascenders = glyph.box.bottom >= context.metrics.ascenderRow;
    const bool between = before->box.left < glyph.box.left && glyph.box.right < after->box.right;
    if (!above_ascenders || !between || !may_overhang(before, before->box.right >= glyph.box.left) ||
        !may_overhang(after, glyph.box.right >= after->box.left))
        return Speck::None;
    return Speck::OverLetters;
}

void drop_specks_above_letters(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line) {
        const Speck speck = speck_above_letters(context, glyph);
        if (speck == Speck::None) continue;
        if (is_space(glyph.prev) || is_space(glyph.next)) {
            if (is_space(glyph.prev) && is_space(glyph.next)) context.line.freeChar(glyph.next);
            context.line.freeChar(&glyph);
            continue;
        }
        const bool word_gap = 10 * step_between(*glyph.prev, *glyph.next) >= 8 * context.typicalWordGap + 5;
        if (speck == Speck::OverLetters && !word_gap) {
            context.line.freeChar(&glyph);
            continue;
        }
        become_space_between_neighbours(glyph);
    }
}

// A quotation mark or an apostrophe is at least as tall as it is wide, even where two of them ran together; a mark
// read as one that is more than twice as wide as it is high is a hair of the paper or the tail of a letter of the line
// above ("people","-Extract").
bool is_squat_quote(const GlyphNode& glyph) {
    return !glyph.blank && is_one_of(glyph.code, u"\"'`‘’“”") && 2 * glyph.height() < glyph.width();
}

// A blot of ink that touches a letter, with the white of a word gap on its other side, is read as a hyphen
// ("never-lose"). A hyphen stands clear of the letters on both sides, with about as much white on either.
bool is_blot_beside_letter(const RecognizerContext& context, const GlyphNode& glyph) {
    if (glyph.blank || glyph.code != u'-' || !is_letter(glyph.prev) || !is_letter(glyph.next)) return false;
    const LineMetrics& rows = context.metrics;
    if (glyph.box.bottom <= rows.baseRow || glyph.box.top >= rows.meanRow) return false;
    const int before = step_between(*glyph.prev, glyph);
    const int after = step_between(glyph, *glyph.next);
    const bool touches = std::min(before, after) <= 1;
    const bool open_on_other_side = 2 * std::max(before, after) >= glyph.width();
    const bool word_gap = 10 * step_between(*glyph.prev, *glyph.next) >= 8 * context.typicalWordGap + 5;
    return touches && open_on_other_side && word_gap;
}

void drop_blots_beside_letters(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line) {
        if (!is_blot_beside_letter(context, glyph)) continue;
        become_space_between_neighbours(glyph);
    }
}

// A comma that ran into the foot of the last letter of a word hangs below the baseline, under the letter's right side,
// from an upright letter that has no descender ("himself," read as "himself" by a poorly matched "f"). Where the word
// is listed as it reads, the comma is given back.
struct HangingComma {
    int first_column = 0;  // of the glyph's bitmap
    int last_column = 0;
};

std::optional<HangingComma> comma_hanging_from(const RecognizerContext& context, const GlyphNode& glyph) {
    const LineMetrics& rows = context.metrics;
    if (!is_letter(&glyph) || !is_missing_or_blank(glyph.next) || glyph.distance() < kPoorMatch) return std::nullopt;
    // The ogonek of "ę" and "ą", and a cedilla or a comma below, hang under the baseline as such a comma does.
    const bool may_descend = context.italic || is_one_of(glyph.code, u"gjpqyJQąęĄĘçÇşŞţŢșȘțȚ");
    if (may_descend || rows.lower_zone() <= 0 || glyph.bitmap.empty()) return std::nullopt;
    const int below = rows.baseRow - glyph.box.bottom;  // rows of the bitmap under the baseline
    if (2 * below < rows.lower_zone() || below >= glyph.bitmap.height()) return std::nullopt;
    int first = glyph.bitmap.width(), last = -1;
    for (int y = 0; y < below; ++y)
        for (int x = 0; x < glyph.bitmap.width(); ++x)
            if (glyph.bitmap.is_ink(x, y)) first = std::min(first, x), last = std::max(last, x);
    const bool under_right_side = 2 * first >= glyph.bitmap.width() && 2 * (last - first + 1) <= glyph.bitmap.width();
    if (last < 0 || !under_right_side) return std::nullopt;
    return HangingComma{first, last};
}

void give_back_hanging_commas(RecognizerContext& context) {
    const std::vector<TextRun> runs = word_runs(context, CodeReadings());
    for (const TextRun& run : runs) {
        GlyphNode& last = *run.glyphs.back();
        const auto comma = comma_hanging_from(context, last);
        if (!comma || run.length() < 3 || lookup(context, run.text) != Lookup::Found) continue;
        const GlyphBox letter = last.box;
        const int foot = context.metrics.baseRow + context.metrics.lower_zone() / 2;
        GlyphNode* mark = context.line.addChar(
            &last, {letter.left + comma->first_column, foot, letter.left + comma->last_column, letter.bottom});
        if (!mark) return;
        last.box.bottom = context.metrics.baseRow;
        mark->code = u',';
        mark->candidates.push_back({context.classes[u','], last.distance()});
        mark->positionFlags = LowMark | SmallMark;
    }
}

// A speck between two letters of a word is read as a stop ("sea-s.hore"). It goes where the word without it is
// listed and small letters stand on both sides of it, as they do not where one sentence ends against the next
// ("arbejde.En"). Short words keep their stops, for abbreviations are short: "a.m". A hyphen stays, however like a
// speck: many languages join listed words by one ("antar-negara").
constexpr std::size_t kShortestSpeckedWord = 5;
bool is_word_letter(const GlyphNode* glyph) {
    return is_glyph(glyph) && is_west_european_letter(glyph->code);
}

bool is_small_letter(const RecognizerContext& context, const GlyphNode* glyph) {
    return is_word_letter(glyph) && to_upper(context, glyph->code) != glyph->code;
}

bool is_speck_inside_word(const RecognizerContext& context, const GlyphNode& glyph) {
    if (glyph.blank || glyph.code != u'.' || !is_small_letter(context, glyph.prev) ||
        !is_small_letter(context, glyph.next))
        return false;
    std::u16string left, right;
    for (const GlyphNode* letter = glyph.prev; is_word_letter(letter); letter = letter->prev)
        left.insert(0, 1, letter->code);
    for (const GlyphNode* letter = glyph.next; is_word_letter(letter); letter = letter->next) right += letter->code;
    return left.size() + right.size() >= kShortestSpeckedWord && is_listed_or_inflected(context, left + right);
}

void drop_specks_inside_words(RecognizerContext& context) {
    std::vector<GlyphNode*> specks;
    for (GlyphNode& glyph : context.line) {
        if (is_speck_inside_word(context, glyph)) specks.push_back(&glyph);
        if (!is_squat_quote(glyph)) continue;
        specks.push_back(&glyph);
        // A hair that stood in a word gap, or at the line's end beside one, leaves one space, not two, nor one at
        // the end.
        GlyphNode* space = is_space(glyph.prev) && (!glyph.next || is_space(glyph.next)) ? glyph.prev
                           : !glyph.prev && is_space(glyph.next)                         ? glyph.next
                                                                                         : nullptr;
        if (space && std::ranges::find(specks, space) == specks.end()) specks.push_back(space);
    }
    for (GlyphNode* speck : specks) context.line.freeChar(speck);
}

}  // namespace

void mend_old_print(RecognizerContext& context) {
    drop_specks_above_letters(context);
    drop_blots_beside_letters(context);
    drop_specks_inside_words(context);
    join_paired_marks(context);
    mend_worn_letters(context);
    mend_in_read_as_ill(context);
    give_back_hanging_commas(context);
}

}  // namespace pg::ocr::script

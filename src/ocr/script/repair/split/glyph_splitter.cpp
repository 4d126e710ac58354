// Which glyphs of a line are tried for cutting.

#include "ocr/script/repair/split/glyph_splitter.h"

#include <algorithm>
#include <vector>

#include "ocr/script/repair/split/split_shapes.h"
#include "ocr/script/segment/line_measures.h"
#include "ocr/script/segment/line_segmenter.h"
#include "ocr/script/word/word_checks.h"
#include "ocr/script/word/word_collection.h"

namespace pg::ocr::script {
namespace {

using namespace position;

constexpr int kBadMatch = 2500;

// To the nearer neighbour in the word. A glyph that stands well clear of its neighbours hardly holds touching letters.
int neighbour_gap(const GlyphNode& glyph) {
    // Stands in for a missing neighbour so that the other side decides. With no neighbour on
    // either side the result is 0, not 100, so a glyph alone in its word is not taken for one that
    // stands clear.
    constexpr int kFar = 100;
    const int left = is_missing_or_blank(glyph.prev) ? kFar : glyph.box.left - glyph.prev->box.right;
    const int right = is_missing_or_blank(glyph.next) ? kFar : glyph.next->box.left - glyph.box.right;
    const int gap = std::max(0, std::min(left, right));
    return gap < kFar ? gap : 0;
}

// For a typical height of 30, a glyph is very wide from 76 on, or from 51 on if its distance is
// above 1600.
bool is_very_wide(const GlyphNode& glyph, int distance, GlyphSize typical) {
    return 2 * glyph.width() > 5 * typical.height || (3 * glyph.width() > 5 * typical.height && distance > 1600);
}

// The runner-up must lie within `tenths` tenths of the best distance: with 11 and a best of 2200,
// it must be below 2420. A sole candidate has no rival.
bool has_rival_within(const GlyphNode& glyph, int tenths) {
    return glyph.candidates.count() >= 2 && tenths * glyph.distance() > 10 * glyph.candidates[1].distance;
}

// Characters that are intricate by nature must read worse than others before they are doubted.
bool is_beyond_intricate(const GlyphNode& glyph, int distance) {
    // For ordinary characters the answer is true at any distance, so callers must have found the
    // match poor beforehand; only the two named characters are held to more here.
    if (distance > kBadMatch) return true;
    if (glyph.reads(u'&')) return distance > 2100 && has_rival_within(glyph, 11);
    return !glyph.reads(u'น');
}

// Decides for split_wide_glyphs which glyphs to cut, and keeps the last stroke measured so that
// the cutting can use it without a second measurement. One picker serves the whole line.
class WideGlyphPicker {
public:
    explicit WideGlyphPicker(const RecognizerContext& context) : context_(context) {}

    bool picks(const GlyphNode& glyph) {
        const int typical_height = context_.size.height;
        const int distance = fitting_distance(glyph);
        const bool is_under_two_heights = glyph.width() < 2 * typical_height;
        if (is_very_wide(glyph, distance, context_.size))
            return !(context_.profile.traits().keeps_good_wide_m_and_w && glyph.reads_any(u"MW") && distance < 1700 &&
                     is_under_two_heights);

        const int gap = neighbour_gap(glyph);
        // Any one sign is enough: a gap over a quarter of the width, a width below ten ninths of
        // the typical height, or a gap of a sixth of that height on a glyph under two heights
        // wide. For a height of 30, these last limits are 33.3, 5 and 60.
        const bool looks_single = glyph.width() < 4 * gap || 90 * glyph.width() < 100 * typical_height ||
                                  (6 * gap >= typical_height && is_under_two_heights);
        if (measures_strokes(context_.script())) return picks_by_neck(glyph, distance, gap, looks_single);
        // No neck is measured in these scripts, so a joint is taken as possible, and an "m" or "M"
        // is judged by its distance and its rival alone.
        return !looks_single && distance >= kPoorMatch && picks_poor(glyph, distance, true);
    }

    // Of the glyph that was measured last, which need not be this one; 0 in the scripts that do not measure.
    int stroke(const GlyphNode& glyph) {
        if (!stroke_ && measures_strokes(context_.script())) has_neck(glyph);
        return stroke_.value_or(0);
    }

private:
    bool has_neck(const GlyphNode& glyph) {
        const StrokeMeasure measure = rate_split(context_.image, glyph.box, context_.italic, context_.script());
        stroke_ = measure.stroke;
        return measure.has_neck;
    }

    bool picks_by_neck(const GlyphNode& glyph, int distance, int gap, bool looks_single) {
        // Must run before the tests below, since it sets the stroke that the last one
        // dereferences.
        const bool neck = has_neck(glyph);
        const bool is_hopeless = glyph.distance() >= (glyph.reads_any(u"mwMW") ? 3500 : 3000);
        // A glyph that looks single is left to its neck alone, unless it reads hopelessly and is
        // at least five ninths as wide as it is high; then it goes on to the tests for the others.
        if (looks_single && (9 * glyph.width() < 5 * glyph.height() || !is_hopeless)) return neck;
        if (distance >= kPoorMatch) return picks_poor(glyph, distance, neck);
        // A fair reading is doubted only if the neck is there and the stroke is more than twice
        // the gap; an "m" also needs a stroke above 5.
        return neck && distance >= 1426 && *stroke_ > 2 * gap && !(glyph.reads(u'm') && *stroke_ <= 5);
    }

    static bool picks_poor(const GlyphNode& glyph, int distance, bool may_have_joint) {
        if (glyph.reads_any(u"mM")) return distance > kBadMatch || (may_have_joint && has_rival_within(glyph, 12));
        return is_beyond_intricate(glyph, distance);
    }

    const RecognizerContext& context_;
    std::optional<int> stroke_;
};

// The word that the late pass is in.
struct WordStatus {
    bool is_known = false;
    int length = 0;
};

bool is_examined(const RecognizerContext& context, const GlyphNode& glyph) {
    const bool strokes = measures_strokes(context.script());
    if (glyph.blank || (glyph.reads(u'"') && (strokes || context.profile.traits().keeps_double_quotes_whole)))
        return false;
    const bool is_often_two = glyph.reads_any(u"wnUHd") || (context.italic && glyph.reads(u'p'));
    // Letters that often hide two are examined however well they read. For other merged glyphs the
    // limit of 2300 must not fall below kWorstKeptDistance, to which installed joins are capped,
    // or those joins would be examined again.
    return (strokes && is_often_two) || glyph.distance() > (glyph.merged ? 2300 : 1000);
}

// Digits parted by single points or commas spell a number. The word list knows no number, so it cannot vouch for a cut
// in one, and a worn digit would lose a sliver as a sign of its own ("1,8" as "1,,8").
bool spells_number(const std::vector<GlyphNode*>& glyphs) {
    // A point or comma must follow a digit directly and cannot end the word: "1,8" passes, while
    // "1,,8", ",5", "12." and an empty word fail.
    bool after_digit = false;
    for (const GlyphNode* glyph : glyphs) {
        const bool digit = glyph->is_digit();
        if (!digit && !(after_digit && glyph->reads_any(u".,"))) return false;
        after_digit = digit;
    }
    return after_digit;
}

// A high result makes a cut likelier. A kept reading counts a fifth worse, and a known word speaks
// for its letters but not for its signs: 2000 becomes 2400 when kept, then 2000 in a known word,
// or 1600 if that word has over five glyphs and the script measures strokes.
int adjusted_distance(Script script, const GlyphNode& glyph, WordStatus word) {
    const int distance = glyph.flagSource == FlagSource::ReadingKept ? glyph.distance() * 12 / 10 : glyph.distance();
    if (!word.is_known || glyph.is_sign()) return distance;
    return measures_strokes(script) && word.length > 5 ? distance * 2 / 3 : distance * 5 / 6;
}

// The wide letters are tested first, so a wide "σ" gets 1400 even when it is also squat. Nothing
// means that the caller's usual threshold holds.
std::optional<int> greek_threshold(const GlyphNode& glyph, GlyphSize typical) {
    if (10 * glyph.width() > 13 * typical.height && glyph.reads_any(u"Ππσ")) return glyph.reads(u'σ') ? 1400 : 1600;
    const bool is_squat = 10 * glyph.width() > 15 * glyph.height() && !glyph.best_class().attributes.has(FlatMark);
    return is_squat || glyph.reads_any(u"MmwW") ? std::optional(1700) : std::nullopt;
}

// The distance from which a glyph is doubted.
int doubt_threshold(const RecognizerContext& context, const GlyphNode& glyph) {
    if (glyph.reads(u'™')) return 1400;
    const int usual = glyph.reads(u'h') ? 1700 : glyph.contextOk ? kPoorMatch : 1800;
    if (context.profile.traits().doubts_by_greek_thresholds)
        return greek_threshold(glyph, context.size).value_or(usual);
    return usual + context.profile.traits().doubt_allowance;
}

// Lets a glyph that reads well be cut on the evidence of its ink. Letters other than these four
// get false, so a well-read "w" is not doubted here although is_examined lets it through.
bool shows_two_letters(const RecognizerContext& context, const GlyphNode& glyph) {
    if (glyph.reads(u'd')) return right_stem_gap(glyph.bitmap);
    return glyph.reads_any(u"nUH") &&
           thin_middle_column(glyph.bitmap,
                              rate_split(context.image, glyph.box, context.italic, context.script()).stroke);
}

// The order matters: great width overrules everything, then small or isolated glyphs drop out, and
// only then is the distance weighed. That distance is the adjusted one, so a known word also makes
// the width test milder.
bool looks_like_two(const RecognizerContext& context, const GlyphNode& glyph, int distance, WordStatus word) {
    if (is_very_wide(glyph, distance, context.size)) return true;
    if (2 * glyph.width() < context.size.width || glyph.width() < 3 * neighbour_gap(glyph) ||
        glyph.positionFlags.has_any(SmallMark | FlatMark | Narrow))
        return false;
    if (glyph.reads(u'ภ') && 10 * glyph.width() > 14 * context.size.width) return true;
    // Without a second candidate there is no other reading to weigh, so a sole one is treated like
    // a good match: only the ink can speak against it.
    if (distance < doubt_threshold(context, glyph) || glyph.candidates.count() == 1)
        return measures_strokes(context.script()) && shows_two_letters(context, glyph);
    // These need a close rival as well as a poor distance, and a closer one in a known word:
    // within a tenth instead of a fifth.
    if (glyph.reads_any(u"hb")) return has_rival_within(glyph, word.is_known ? 11 : 12);
    if (glyph.reads(u'™')) return !glyph.positionFlags.has(ShortUnplaced);
    if (glyph.reads(u'ή')) return distance > kBadMatch || has_rival_within(glyph, 12);
    return is_beyond_intricate(glyph, distance);
}

// The first match wins: an "h" or "b" in an unknown word gets its own mode in every script, and
// "&" keeps its mode even in a known word.
SplitMode split_mode(Script script, const GlyphNode& glyph, WordStatus word) {
    if (!word.is_known && glyph.reads_any(u"hb")) return SplitMode::UnknownAscender;
    if (glyph.reads(u'&')) return SplitMode::Ampersand;
    return word.is_known || !measures_strokes(script) ? SplitMode::Doubtful : SplitMode::InUnknownWord;
}

}  // namespace

void GlyphSplitter::split_wide_glyphs(bool shear_italics) {
    WideGlyphPicker picker(context_);
    for (GlyphNode& glyph : context_.line) {
        // Merged glyphs are passed over, so this pass does not undo a join.
        if (glyph.blank || glyph.merged || !picker.picks(glyph)) continue;
        if (context_.italic && shear_italics) extend_box(glyph);
        split_touching(glyph, picker.stroke(glyph));
    }
}

bool GlyphSplitter::lexicon_split_pass() {
    const Script script = context_.script();
    const GlyphNode* next_word = context_.line.first();
    WordStatus word;
    std::vector<GlyphNode*> number;  // the glyphs of the word, when it spells a number
    bool has_split = false;
    for (GlyphNode& glyph : context_.line) {
        // The word is looked up once, on its first glyph, and that verdict holds for the rest of
        // it even after a cut has changed its letters.
        if (&glyph == next_word) {
            const CollectedWord collected = collect_word(context_, &glyph);
            word = {is_word(context_, collected.text), static_cast<int>(collected.glyphs.size())};
            number = spells_number(collected.glyphs) ? collected.glyphs : std::vector<GlyphNode*>{};
            next_word = collected.after;
        }
        if (!is_examined(context_, glyph) || std::ranges::find(number, &glyph) != number.end()) continue;
        const int distance = adjusted_distance(script, glyph, word);
        if (!looks_like_two(context_, glyph, distance, word)) continue;
        const SplitMode mode = split_mode(script, glyph, word);
        // The |= runs the split for every doubted glyph; a short-circuiting || would stop cutting
        // after the first success.
        has_split |= measures_strokes(script) ? split_with_lexicon_by_letters(glyph, distance, mode)
                                              : split_with_lexicon(glyph, distance, mode);
    }
    return has_split;
}

void split_wide_glyphs(RecognizerContext& context) {
    // Comes first because the picker judges widths and gaps against the context's typical size.
    remeasure_glyph_size(context);
    GlyphSplitter(context).split_wide_glyphs(true);
}

void split_wide_glyphs_unsheared(RecognizerContext& context) {
    remeasure_glyph_size(context);
    GlyphSplitter(context).split_wide_glyphs(false);
}

void lexicon_split_pass(RecognizerContext& context) {
    if (GlyphSplitter(context).lexicon_split_pass()) refresh_line_metrics(context);
}

}  // namespace pg::ocr::script

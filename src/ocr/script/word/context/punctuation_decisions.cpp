// Marks are too small for their shapes to be told apart, so they go by proportion, density and place.

#include "ocr/script/word/characters.h"
#include "ocr/script/word/context/decisions.h"
#include "ocr/script/word/context/shape_tests.h"
#include "ocr/script/word/context/web_address.h"

namespace pg::ocr::script {
namespace {

using enum NeighbourKind;

// Goes by width against height. At 10 high, a mark 4 wide is promoted to a comma without a
// distance limit, one 5 wide only if the comma is close, and one 6 wide stays a stop.
void decide_full_stop(const GlyphInContext& at) {
    const int width = at.glyph.width();
    const int height = at.glyph.height();
    if (at.traits().tall_narrow_mark_may_be_iota && 10 * height > 8 * at.context.size.height && 2 * width <= height)
        at.promote(u'ι');
    else if (5 * width <= 2 * height)
        at.promote(u',');
    else if (5 * width < 3 * height)
        at.promote_within(15, u',');
}

void decide_comma(const GlyphInContext& at) {
    const int width = at.glyph.width();
    const int height = at.glyph.height();
    // Percentage of the box that is ink, with max guarding against an empty box. A mark 6 wide and
    // 10 high with 52 ink pixels gives 86, just enough for a stop at that shape.
    const int density = 100 * at.glyph.pixelCount / std::max(1, width * height);
    // A solid square dot is a full stop, also where the classifier left the stop out of its readings.
    if ((width >= height && density > 65) || (3 * height <= 5 * width && density > 85)) {
        // The stop is forced only when it is missing from the candidates; one that is listed but
        // too distant leaves the comma in place.
        if (!at.promote_within(15, u'.') && !at.glyph.candidates.find(u'.'))
            force_reading(at.glyph, at.context.classes[u'.']);
    } else if (at.has(position::HighMark))
        force_reading(at.glyph, at.context.classes[u'\'']);
}

void decide_apostrophe(const GlyphInContext& at) {
    GlyphNode& glyph = at.glyph;
    // Larger y is higher, so this holds when even the top of the mark lies under the middle of the
    // node.
    const auto is_below_middle_of = [&](const GlyphNode* node) {
        return node && 2 * glyph.box.top < node->box.top + node->box.bottom;
    };
    if (at.traits().low_apostrophe_is_comma && (is_below_middle_of(glyph.prev) || is_below_middle_of(glyph.next)))
        at.promote(u',');
    // In every script a mark low beside a digit parts a number or a list of them: "1, 5", not "1' 5".
    else if (const GlyphClass* comma = at.context.classes.find(u',');
             comma && is_digit(glyph.prev) && is_below_middle_of(glyph.prev))
        give_reading(glyph, *comma);
    // This test and the next run whatever was chosen above, so a later one can replace an earlier
    // result.
    if (at.traits().short_unplaced_apostrophe_is_comma && at.has(position::ShortUnplaced)) at.promote(u',');
    if (at.traits().low_apostrophe_before_letter_is_r) {
        const bool reaches_low = 2 * glyph.box.bottom < at.context.line.box.top + at.context.line.box.bottom;
        if (reaches_low && is_letter(at.around.right) && !at.promote(u'r'))
            glyph.candidates.best().cls = at.context.classes[u'I'];
    }
}

void decide_dash(const GlyphInContext& at) {
    // A dash under 1.2 times as wide as high is a dot: 11 by 10 becomes a stop, 12 by 10 does not.
    // Lines holding a web address are exempt.
    if (10 * at.glyph.width() / at.glyph.height() < 12 && !holds_address(at.context.line))
        force_reading(at.glyph, at.context.classes[u'.']);
}

// "Tel" is common on cards and signs, and its last letter is often taken for a sign.
bool follows_te(const GlyphNode& glyph, std::u16string_view forms_of_e) {
    return reads(glyph.prev, forms_of_e) && reads(glyph.prev->prev, u"Tt");
}

void read_slash_as_leaning_stroke(const GlyphInContext& at) {
    GlyphNode& glyph = at.glyph;
    const int slant = slant_of(glyph.bitmap);
    // The dotted form comes first and allows a little more slant than a plain stroke; if i cannot
    // be promoted, the tests for a plain stroke still follow.
    if (slant < 200 && has_dot_on_top(glyph.bitmap) && at.promote(u'i')) return;
    if (slant >= 190 || 19 * glyph.width() >= 10 * glyph.height()) return;
    // After a sign the slash is kept unless it is steep: up to 120 it may always turn, and up to
    // 150 only if the sign itself was read at 1000 or worse.
    if (is_sign(glyph.prev) && (slant > 150 || (slant > 120 && glyph.prev->distance() < 1000))) return;
    at.promote(at.around.only(Capital) ? u'I' : at.around.only(Digit) ? u'1' : u'l');
}

void decide_slash(const GlyphInContext& at) {
    const bool slash_may_be_l = at.traits().slash_may_be_l;
    const bool word_ends = !is_glyph(at.glyph.next) || !is_letter(at.around.right);
    const bool ends_tel =
        follows_te(at.glyph, u"eE") && (slash_may_be_l || (at.traits().slash_ending_te_is_l && word_ends));
    // Once this branch is taken, a slash it leaves alone is not tried by the word-start test
    // below.
    if (at.context.italic || ends_tel)
        read_slash_as_leaning_stroke(at);
    else if (slash_may_be_l && at.glyph.height() > 2 * at.glyph.width() && is_space(at.glyph.prev))
        at.promote(u'l');
}

void decide_opening_bracket(const GlyphInContext& at) {
    // Half of a split ring is the first guess. After "Te" the bracket becomes l only if no closing
    // one follows among the later nodes.
    if (merge_with_closing_bracket(at, u"0Oo") || !follows_te(at.glyph, u"e")) return;
    for (const GlyphNode* node = at.glyph.next; node; node = node->next)
        if (node->reads(u')')) return;
    give_reading(at.glyph, at.context.classes[u'l']);
}

void decide_semicolon(const GlyphInContext& at) {
    GlyphNode& glyph = at.glyph;
    const auto colon = glyph.candidates.find(u':', 1);
    // Needs both a colon within 1.3 times the distance and a bitmap that looks like one.
    if (colon && 10 * glyph.candidates[*colon].distance < 13 * glyph.distance() && looks_like_colon(glyph.bitmap))
        glyph.candidates.promote_candidate(*colon);
}

}  // namespace

// One rule runs for each call, chosen by the reading on entry. A stop that turns into a comma is
// therefore not handed on to the comma rule, which might turn it back.
void decide_punctuation(const GlyphInContext& at) {
    switch (at.glyph.character()) {
        case u'.': return decide_full_stop(at);
        case u',': return decide_comma(at);
        case u'\'': return decide_apostrophe(at);
        case u'-': return decide_dash(at);
        case u'/': return decide_slash(at);
        case u'(': return decide_opening_bracket(at);
        case u';': return decide_semicolon(at);
        default: return;
    }
}

}  // namespace pg::ocr::script

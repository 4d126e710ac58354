// In many typefaces 1, I and l are the same stroke, and only the neighbours can tell them apart.

#include "ocr/script/word/characters.h"
#include "ocr/script/word/context/decisions.h"
#include "ocr/script/word/context/regrouping.h"
#include "ocr/script/word/context/shape_tests.h"
#include "ocr/script/word/word_checks.h"
#include "ocr/script/word/word_collection.h"

namespace pg::ocr::script {
namespace {

using enum NeighbourKind;

constexpr std::u16string_view kDigitLookalikes = u"lI1Oo0";

// Overlapping boxes give a negative step and count as close. At a line height of 40 the step may
// be at most 9.
bool is_closely_followed_by(const GlyphInContext& at, std::u16string_view characters) {
    return reads(at.glyph.next, characters) && step_between(at.glyph, *at.glyph.next) < at.context.size.height / 4;
}

// The stroke may be the stem of a letter that fell apart.
void merge_with_right_neighbour(const GlyphInContext& at) {
    const bool may_be_half_ring = at.glyph.candidates[1].cls.is(u'(');
    // Two halves of a ring are tried first; if they join, the tests for K and F are not reached.
    if (may_be_half_ring && merge_with_closing_bracket(at, u"0OoD")) return;
    if (is_closely_followed_by(at, u"<")) {
        const int step = step_between(at.glyph, *at.glyph.next);
        // The allowance for a poor match shrinks with the gap. Steps up to 3 always have it; a
        // step of 5 has it from a line height of 70.
        try_merge_with_neighbour(at.context, at.glyph,
                                 {.wanted = u"Kk", .accept_poor = step < 4 || 14 * step <= at.context.size.height});
    } else if (is_closely_followed_by(at, u":") && at.context.profile.traits().stem_and_colon_may_be_f) {
        try_merge_with_neighbour(at.context, at.glyph, {.wanted = u"F", .only_wanted = true});
    }
}

bool follows_initial(const GlyphNode& glyph, std::u16string_view initials) {
    // The match on the left node proves that it exists, so its own predecessor can be read. A
    // letter before it means that it is no initial.
    return reads(glyph.prev, initials) && !is_letter(glyph.prev->prev);
}

// "Fl." is short for "floor" in addresses.
bool ends_floor_abbreviation(const GlyphInContext& at) {
    const bool nothing_follows = !is_glyph(at.glyph.next) || at.around.right == None || at.around.right == Sign;
    return follows_initial(at.glyph, u"fF") && nothing_follows;
}

// Decides on a glyph read as 1, first against l and then against 7. It does its own merging,
// because decide_bar returns straight after it.
void decide_one(const GlyphInContext& at) {
    if (at.around.both(Small)) at.promote_within(25, u'l');
    const auto seven = find_close(at.glyph, u'7');
    // Without a close 7 the reading stands and no merge is tried.
    if (!seven) return;
    // One digit beside the glyph is enough, provided that neither side is a letter.
    const bool in_number = at.around.either(Digit) && !is_letter(at.around.left) && !is_letter(at.around.right);
    if (in_number && !at.has(position::Narrow)) {
        const auto verdict = seven_test(at.glyph.bitmap, at.context.italic);
        // An undecided shape test ends the matter, merge included. A verdict, whichever way it
        // goes, leads on to the merge.
        if (!verdict) return;
        if (verdict->is_seven) at.glyph.candidates.promote_candidate(*seven);
    }
    merge_with_right_neighbour(at);
}

void decide_capital_i(const GlyphInContext& at) {
    const GlyphNode& glyph = at.glyph;
    const auto [left, right] = std::pair(at.around.left, at.around.right);
    const bool english = at.traits().reads_capital_i_as_pronoun;
    const bool between_small_letters = !english && is_small(glyph.prev) && is_small(glyph.next);
    if ((left == Small && right != Capital) || (left != None && right == Small) || between_small_letters) {
        at.promote_within(30, u'l');
        return;
    }
    // A small letter on the right that gets this far has None as its left kind, since other left
    // kinds were dealt with above. What remains is the start of a word, where a capital is likely
    // and the margin therefore much smaller.
    const bool starts_word = !is_glyph(glyph.prev) || reads(glyph.prev, context_classes(at.script()).symbols);
    const bool vowel_follows = !is_consonant(at.script(), glyph.next) && !(english && reads(glyph.next, u"'"));
    if (right == Small && starts_word && vowel_follows) at.promote_within(11, u'l');
}

// The nearest letter or digit of the line, looking left first.
const GlyphNode* nearest_letter_or_digit(const GlyphNode& glyph) {
    // The whole left side is searched, across spaces, before the right one. A letter far to the
    // left therefore outweighs a digit directly to the right.
    for (auto onward : {&GlyphNode::prev, &GlyphNode::next})
        for (const GlyphNode* node = glyph.*onward; node; node = node->*onward)
            if (!node->blank && !node->is_sign()) return node;
    // With nothing but signs and blanks around it, the l in decide_small_l keeps its reading.
    return nullptr;
}

// Vietnamese has no l inside a syllable, so a stroke no taller than its neighbours is an i.
bool is_vietnamese_i(const GlyphInContext& at) {
    const GlyphNode& glyph = at.glyph;
    if (at.around.right != Small || !is_letter(at.around.left)) return false;
    if (!glyph.prev || !glyph.next || glyph.prev->reads(u'i')) return false;
    // A stroke 20 high beside a letter of 30 or more is an i if the line's height is under 40.
    if (2 * glyph.next->height() >= 3 * glyph.height() && at.context.size.height < 2 * glyph.height()) return true;
    // From here on the right neighbour is at least as tall as the stroke, and its character
    // decides.
    if (glyph.next->height() < glyph.height()) return false;
    return glyph.next->reads_any(u"aemnrcso") ||
           (glyph.next->reads(u't') && glyph.prev->height() >= glyph.height() && !glyph.prev->reads_any(u"Al"));
}

// "All", "El" and "Il" are no abbreviations.
bool is_second_in_known_word(const GlyphInContext& at) {
    GlyphNode* initial = at.glyph.prev;
    // The null case is caught by is_capital, so the initial may be followed. The word is collected
    // from the initial, not from the stroke.
    return is_capital(initial) && !is_letter(initial->prev) &&
           is_word(at.context, collect_word(at.context, initial).text);
}

// Weighs l against I, 1 and i. The branches exclude one another, so the first whose neighbours
// match decides, even if its promotion then fails.
void decide_small_l(const GlyphInContext& at) {
    const GlyphNode& glyph = at.glyph;
    const auto [left, right] = std::pair(at.around.left, at.around.right);
    if ((left != Small && right == Capital) || (left == Capital && right != Small && !follows_initial(glyph, u"F"))) {
        const bool capital_is_far = left != None && right == None && at.around.left_skipped && !is_capital(glyph.prev);
        if (right == None && is_second_in_known_word(at)) return;
        at.promote_within(capital_is_far && glyph.distance() < 1400 ? 9 : 15, u'I');
    } else if (is_letter(right) && !is_glyph(glyph.prev) && is_consonant(at.script(), glyph.next)) {
        // A word hardly begins with l and a consonant: "ln" is tried as "In".
        at.promote_within(11, u'I');
    } else if (at.around.none()) {
        if (const GlyphNode* nearest = nearest_letter_or_digit(glyph))
            at.promote_within(14, nearest->is_digit() ? u'1' : u'I');
    } else if (at.traits().bar_may_be_marked_i && is_vietnamese_i(at)) {
        at.promote(u'i');
    }
}

void decide_vertical_bar(const GlyphInContext& at) {
    if (!at.around.only(Digit)) {
        if (const auto letter = at.glyph.candidates.find_any(u"lI", 1)) at.glyph.candidates.promote_candidate(*letter);
    } else if (!at.promote(u'1')) {
        // Among digits the bar becomes 1 even when 1 is no candidate, and the old entry is
        // overwritten. The doubled distance, 1800 for 900, records a poor match and leaves more
        // room for rivals.
        at.glyph.candidates.best() = {at.context.classes[u'1'], 2 * at.glyph.distance()};
    }
}

// The first node after the glyph that does not look like a digit.
const GlyphNode* end_of_digit_lookalikes(const GlyphNode& glyph) {
    const GlyphNode* node = glyph.next;
    while (reads(node, kDigitLookalikes)) node = node->next;
    // Null when the lookalikes run to the end of the line.
    return node;
}

bool is_english_one(const GlyphNode& glyph) {
    const GlyphNode* end = end_of_digit_lookalikes(glyph);
    // In "l0 " the run ends at a space and counts. A single "l " does not, since its run is empty,
    // nor does a run that ends with the line.
    const bool word_of_lookalikes = !is_glyph(glyph.prev) && is_space(end) && end != glyph.next;
    const GlyphNode* second_before = node_before(glyph.prev);
    // The tests go backwards from N over B to S. Each match proves that its node exists before the
    // next step follows its link.
    const bool starts_book_number = reads(glyph.prev, u"N") && reads(second_before, u"B") &&
                                    reads(second_before->prev, u"S") &&
                                    (is_digit(glyph.next) || reads(glyph.next, kDigitLookalikes));
    return stands_in_hyphenated_number(glyph) || word_of_lookalikes || starts_book_number;
}

// Says whether it changed the reading.
bool prefer_one_or_small_i(const GlyphInContext& at) {
    // Between digits the answer is final: if 1 lies too far off, no form of i is tried, and
    // decide_bar goes on to the English test.
    if (at.around.only(Digit)) return at.promote_within(30, u'1');
    if (at.around.either(Digit) || (at.traits().lone_bar_leans_to_one && at.around.none()))
        return at.promote_within(10, u'1');
    // The stroke of ы, which is joined to its soft sign later.
    const bool completes_yery = at.traits().bar_completes_yery && reads(at.glyph.prev, u"ъьЪЬb") &&
                                at.glyph.prev->positionFlags.has(position::XHeightBody);
    const bool dotless_i = at.traits().bar_may_be_dotless_i && !at.has(position::Tall);
    if (at.has(position::XHeightBody) && dotless_i && at.promote(u'ı')) return true;
    // The reading i is withheld after a soft or hard sign of small height, where the stroke may
    // belong to ы.
    return at.has(position::XHeightBody) && !completes_yery && at.promote_within(15, u'i');
}

}  // namespace

bool merge_with_closing_bracket(const GlyphInContext& at, std::u16string_view wanted) {
    // The closeness test comes first because the step below needs a right neighbour. A poor match
    // is accepted for adjacent columns, step 1, or an overlap.
    return is_closely_followed_by(at, u")") &&
           try_merge_with_neighbour(at.context, at.glyph,
                                    {.wanted = wanted, .accept_poor = step_between(at.glyph, *at.glyph.next) < 2});
}

bool stands_in_hyphenated_number(const GlyphNode& glyph) {
    // The second digit of a group after a hyphen, as the l in "-3l".
    if (is_digit(glyph.prev) && reads(glyph.prev->prev, u"_-")) return true;
    const GlyphNode* end = end_of_digit_lookalikes(glyph);
    const GlyphNode* last_seen = end;
    // Runs when the lookalikes reach the end of the line, and finds the last node there. So "5-l0"
    // ends in a digit and passes, while "5-lO" ends in a letter and fails.
    for (const GlyphNode* node = glyph.next; !end && node; node = node->next) last_seen = node;
    if (is_letter(glyph.prev) || is_letter(last_seen)) return false;
    // The hyphen must have something on its far side: "l0-5" and "5-l0" qualify, a dash that opens
    // or closes the line does not.
    return (reads(glyph.prev, u"_-") && glyph.prev->prev) || (reads(end, u"_-") && end->next);
}

// Settles the readings that the stroke's own shape or place gives away, then hands it to the
// decision for its present character. Merging comes last, when no single reading has ended the
// matter earlier.
void decide_bar(const GlyphInContext& at) {
    GlyphNode& glyph = at.glyph;
    const bool raised =
        at.has(position::HighMark) && glyph.positionFlags.has_any(position::SmallMark | position::ShortUnplaced);
    if (raised && at.traits().raised_mark_is_apostrophe) return put_code_at(glyph, at.context.classes[u'\''], 0);
    // In italics an upright stroke leans as well, so its slant would prove nothing there.
    if (const auto slash = find_close(glyph, u'/'); slash && !at.context.italic && looks_like_slash(glyph.bitmap))
        return glyph.candidates.promote_candidate(*slash);
    if (glyph.reads_any(u"1I") && ends_floor_abbreviation(at)) {
        at.promote(u'l');
        return;
    }

    const char16_t character = glyph.character();
    if (character == u'1') return decide_one(at);
    if (character == u'I') decide_capital_i(at);
    if (character == u'l') decide_small_l(at);
    if (character == u'|') decide_vertical_bar(at);
    // The English test for 1 is the last resort, tried when neither 1 nor a form of i was
    // promoted.
    if (is_one_of(character, u"IlΊΙ") && !prefer_one_or_small_i(at)) {
        if (at.traits().bar_shaped_as_one_is_one && is_english_one(glyph)) at.promote(u'1');
    }
    merge_with_right_neighbour(at);
}

}  // namespace pg::ocr::script

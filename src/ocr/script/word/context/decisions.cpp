/*
 * Resolves ambiguous readings of glyphs that are not punctuation, through a table of small rules
 * tied to characters and scripts. decide() walks the table in order for the glyph's current
 * reading, and each matching rule weighs neighbour kinds, nearby nodes, candidate distances or the
 * bitmap. Most rules promote a rival from the glyph's own candidate list. Some overwrite its
 * class, merge it with following nodes or cut it, so the line itself can change during a call.
 */
#include "ocr/script/word/context/decisions.h"

#include <algorithm>

#include "ocr/script/word/characters.h"
#include "ocr/script/word/context/regrouping.h"
#include "ocr/script/word/context/shape_tests.h"
#include "ocr/script/word/context/single_glyph.h"

namespace pg::ocr::script {
namespace {

using enum NeighbourKind;
using enum Script;

// The rival's place, if it is among the first `places` candidates.
std::optional<int> find_among_first(int places, const GlyphNode& glyph, char16_t character) {
    // The search starts at index 1, past the current reading, so `places` = 3 admits only indices
    // 1 and 2.
    const auto place = glyph.candidates.find(character, 1);
    return place && *place < places ? place : std::nullopt;
}

// A missing node answers false, so the number rules below need a real node two places away and do
// not fire right at the end of the line.
bool is_present_but_no_letter(const GlyphNode* node) {
    return node && !node->is_letter();
}

void zero_beside_stop(const GlyphInContext& at) {
    if (at.around.none() && (reads(at.glyph.prev, u".") || reads(at.glyph.next, u"."))) at.promote(u'O');
}

void capital_o_in_brackets(const GlyphInContext& at) {
    if (at.around.none() && reads(at.glyph.prev, u"(") && reads(at.glyph.next, u")")) at.promote(u'0');
}

void capital_o_in_english_number(const GlyphInContext& at) {
    const auto follows_book_number_label = [](const GlyphNode* node) {
        // Walking back from the digit meets the label in reverse: N, B, S. Since that digit must
        // itself follow the label, this covers only the second place of the number, as in "ISBN
        // 1O".
        for (char16_t letter : {u'N', u'B', u'S'})
            if (node = node_before(node); character_of(node) != letter) return false;
        return true;
    };
    if (stands_in_hyphenated_number(at.glyph) || (is_digit(at.glyph.prev) && follows_book_number_label(at.glyph.prev)))
        at.promote(u'0');
}

void small_o_beside_dash(const GlyphInContext& at) {
    // Each side must be a dash or empty, and one must be a dash: "-o" at a word's end qualifies,
    // "-ok" does not.
    const auto is_dash_or_gap = [](const GlyphNode* node) { return !is_glyph(node) || node->reads(u'-'); };
    const bool has_dash = reads(at.glyph.prev, u"-") || reads(at.glyph.next, u"-");
    if (has_dash && is_dash_or_gap(at.glyph.prev) && is_dash_or_gap(at.glyph.next)) at.promote(u'0');
}

// In "1OO" every glyph is ambiguous, so the neighbour search finds nothing to go by.
void capital_o_in_round_number(const GlyphInContext& at) {
    // Skips the whole run of Latin, Greek and Cyrillic rings, so "1OOm" is refused for its m. The
    // second O has a digit before it only once the first has become 0, so the rule relies on
    // glyphs being decided from left to right.
    const GlyphNode* end = at.glyph.next;
    while (reads(end, u"0OΟО")) end = end->next;
    if (is_digit(at.glyph.prev) && !is_letter(at.glyph.prev->prev) && !is_letter(end)) at.promote_within(13, u'0');
}

// "2O" and "2O5" take the first branch. "O5", and anything already read as 0, is tried as part of
// a percent sign instead.
void greek_ring(const GlyphInContext& at) {
    if (at.glyph.reads(u'O') && at.around.left == Digit && at.around.only(Digit))
        at.promote(u'0');
    else
        join_percent_sign(at.context, at.glyph);
}

// Prices and lengths end in "đ" and "m".
void ring_in_vietnamese_number(const GlyphInContext& at) {
    const GlyphNode& glyph = at.glyph;
    const bool number_goes_on = is_digit(glyph.next) || reads(glyph.next, u"Oo");
    // Before a space only a capital O counts as a closing zero; a small o there is left alone.
    const bool number_ends = reads(glyph.next, u".đm") || (glyph.reads(u'O') && is_space(glyph.next));
    const bool after_point = reads(glyph.prev, u".") && is_digit(glyph.prev->prev);
    if ((is_digit(glyph.prev) && (number_goes_on || number_ends)) || (after_point && number_goes_on)) at.promote(u'0');
}

// Joins a ring and the two marks after it into one letter, provided that recognizing the joined
// picture also gives ö or Ö. The picture only confirms: the case is taken from the ring's own
// reading.
void ring_under_two_dots(const GlyphInContext& at) {
    GlyphNode& ring = at.glyph;
    // Larger y is higher here, so a dot must end at or over the ring's top, and lie within its
    // width.
    const auto is_dot_above = [&](const GlyphNode* dot) {
        return reads(dot, u"'.") && dot->box.left >= ring.box.left && dot->box.right <= ring.box.right &&
               dot->box.bottom >= ring.box.top;
    };
    if (!is_dot_above(ring.next) || !is_dot_above(ring.next->next)) return;
    const GlyphBox whole = united(ring.box, united(ring.next->box, ring.next->next->box));
    GlyphBitmap picture = rotate_glyph(at.context.image, whole);
    if (!is_one_of(recognize_single(at.context, picture).characters.front(), u"öÖ")) return;

    // The second call frees the dot that has moved up to ring.next. The joined box and picture
    // must therefore be made before either node goes.
    at.context.line.freeChar(ring.next);
    at.context.line.freeChar(ring.next);
    // Only the class is replaced, so the reading keeps the distance of the bare ring.
    ring.candidates.best().cls = at.context.classes[ring.reads(u'o') ? u'ö' : u'Ö'];
    ring.box = whole;
    ring.bitmap = std::move(picture);
    ring.pixelCount = ring.bitmap.ink_count();
}

void caret_of_full_size(const GlyphInContext& at) {
    if (!at.has(position::SmallMark)) at.promote_within(20, at.script() == Greek ? u'Λ' : u'A');
}

void descending_i(const GlyphInContext& at) {
    if (!at.has(position::Descender)) return;
    const GlyphNode* next = at.glyph.next;
    // Positive when the i reaches lower than the next glyph. If that is a small letter 24 high, a
    // drop of 7 confirms the descender and 6 does not; p and y descend themselves, so their
    // bottoms must be nearly level with it.
    const int drop = next ? next->box.bottom - at.glyph.box.bottom : 0;
    const bool confirmed = next && ((at.around.right == Small && next->height() / 4 < drop) ||
                                    (next->reads_any(u"py") && std::abs(drop) <= 2));
    if (!confirmed || is_among(at.script(), English, WestEuropean)) {
        at.promote_within(15, u'j');
        return;
    }
    at.promote_within(30, u'j');
    // Takes the smaller of the first two distances, so a confirmed j promoted at 1800 over a
    // runner-up at 1000 ends at 1000 and does not pass for a poor reading later.
    at.glyph.candidates.best().distance = std::min(at.glyph.distance(), at.glyph.candidates[1].distance);
}

void j_on_the_baseline(const GlyphInContext& at) {
    if (!at.has(position::Descender)) at.promote_within(at.has(position::Narrow) ? 14 : 11, u'i');
}

void unclosed_square_bracket(const GlyphInContext& at) {
    // Stops at the end of the word, whereas the search for an opening bracket in the next rule
    // runs back to the first node.
    for (const GlyphNode* node = at.glyph.next; is_glyph(node); node = node->next)
        if (node->reads(u']')) return;
    // A narrow bracket can only become t, under a very loose limit, so its place has to support
    // it: no descender, and either the word's end or letters on both sides. A wider one can only
    // become E. If neither is accepted, it is tried as the left half of a ring.
    const bool may_be_t = !at.has(position::Descender) && (!is_glyph(at.glyph.next) || at.around.both_letters());
    const bool promoted =
        at.has(position::Narrow) ? may_be_t && at.promote_within(78, u't') : at.promote_within(15, u'E');
    if (!promoted) merge_with_closing_bracket(at, u"0OoD");
}

void unopened_square_bracket(const GlyphInContext& at) {
    GlyphNode& glyph = at.glyph;
    if (at.has(position::Descender)) return;
    for (const GlyphNode* node = glyph.prev; node; node = node->prev)
        if (node->reads(u'[')) return;

    // The capital must open the word, as in "Al".
    const bool after_initial = at.around.left == Capital && !is_glyph(node_before(glyph.prev));
    if (at.around.only(Digit)) {
        at.promote_within(19, u'1');
    } else if (!at.around.only_letters()) {
        // Reached when the neighbours are signs, missing or mixed, so distance decides: a bracket
        // at 1000 yields to a stroke at 1299 but not at 1300.
        const auto stroke = glyph.candidates.find_any(u"l1", 1);
        if (stroke && 10 * glyph.candidates[*stroke].distance < 13 * glyph.distance())
            glyph.candidates.promote_candidate(*stroke);
    } else if (at.around.both(Small) || (after_initial && (at.around.right == Small || !is_glyph(glyph.next)))) {
        // This setting is strong enough to need no distance limit; between capitals, for example,
        // the l must also be close.
        at.promote(u'l');
    } else {
        at.promote_within(19, u'l');
    }
}

void upright_equals_sign(const GlyphInContext& at) {
    if (at.glyph.width() < at.glyph.height()) at.promote_within(20, u':');
}

void seven_against_one(const GlyphInContext& at) {
    GlyphNode& glyph = at.glyph;
    const int places = is_among(at.script(), WestEuropean, Vietnamese) ? 5 : GlyphCandidates::kCapacity;
    const auto one = find_among_first(places, glyph, u'1');
    if (!one) return;
    const int distance = glyph.candidates[*one].distance;
    // A 1 that is not close by the general test still gets a hearing below both 1600 and 1.6 times
    // the distance of the 7: for a 7 at 900 the bound is 1440. The shape test then has the last
    // word, and without a verdict the 7 stays.
    if (!find_close(glyph, u'1') && (distance >= 1600 || 10 * distance >= 16 * glyph.distance())) return;
    const auto verdict = seven_test(glyph.bitmap, at.context.italic);
    if (verdict && verdict->is_one) glyph.candidates.promote_candidate(*one);
}

void narrow_italic_z(const GlyphInContext& at) {
    // Narrow means under two fifths of the height: less than 16 wide at 40 high.
    if (at.context.italic && at.has(position::Tall) && 25 * at.glyph.width() < 10 * at.glyph.height()) at.promote(u'l');
}

void z_against_two(const GlyphInContext& at) {
    const GlyphNode& glyph = at.glyph;
    // Besides asking for a close rival, this makes sure that both neighbours exist before their
    // own neighbours are read below.
    if (!glyph.prev || !glyph.next || !find_close(glyph, u'2')) return;
    const bool ends_number =
        at.around.left == Digit && !is_letter(at.around.right) && is_present_but_no_letter(glyph.next->next);
    const bool starts_number =
        at.around.right == Digit && !is_letter(at.around.left) && is_present_but_no_letter(glyph.prev->prev);
    if (at.around.both(Digit) || ends_number || starts_number) at.promote(u'2');
}

void accented_o_against_six(const GlyphInContext& at) {
    // Neighbours that may themselves be undecided zeros or ones count as digits here.
    constexpr std::u16string_view kRoundsAndBars = u"loIO01Óó";
    const GlyphNode& glyph = at.glyph;
    if (!glyph.prev || !glyph.next || !find_close(glyph, u'6')) return;
    const bool ends_number = (at.around.left == Digit || glyph.prev->reads_any(kRoundsAndBars)) &&
                             !is_letter(at.around.right) && is_present_but_no_letter(glyph.next->next);
    const bool starts_number = (at.around.right == Digit || glyph.next->reads_any(kRoundsAndBars)) &&
                               !is_letter(at.around.left) && is_present_but_no_letter(glyph.prev->prev);
    // An empty row parts an accent from its ring, while the stroke of a 6 runs into its bowl and
    // leaves none.
    const bool has_accent = has_empty_row(glyph.bitmap, 0, glyph.bitmap.height() - 1);
    if ((at.around.both(Digit) || ends_number || starts_number) && !has_accent) at.promote(u'6');
}

void nine_against_g(const GlyphInContext& at) {
    // In Vietnamese a letter on the left is enough, as g often closes a syllable.
    const bool in_word = at.script() == Vietnamese ? is_letter(at.around.left) : at.around.both_letters();
    const auto g = find_among_first(3, at.glyph, u'g');
    if (!in_word || !g) return;
    const int distance = at.glyph.candidates[*g].distance;
    if (distance <= 2500 && 7 * distance <= 11 * at.glyph.distance()) at.promote(u'g');
}

void five_against_three(const GlyphInContext& at) {
    const auto three = find_among_first(3, at.glyph, u'3');
    // A 5 that reads well is not questioned. One at 2400 yields only to a 3 below 2940, and only
    // if the bitmap agrees.
    if (at.glyph.distance() <= 2100 || !three) return;
    const int distance = at.glyph.candidates[*three].distance;
    if (distance < 3300 && 40 * distance < 49 * at.glyph.distance() && looks_like_three(at.glyph.bitmap))
        at.promote(u'3');
}

void circumflex_against_acute(const GlyphInContext& at) {
    GlyphNode& glyph = at.glyph;
    const auto acute = glyph.candidates.find(glyph.reads(u'ê') ? u'é' : u'É', 1);
    if (glyph.prev && glyph.next && acute && 10 * glyph.candidates[*acute].distance <= 12 * glyph.distance())
        glyph.candidates.promote_candidate(*acute);
}

void wide_letter(const GlyphInContext& at) {
    if (at.later_pass) split_wide_letter(at.context, at.glyph);
}

void greek_among_small_letters(const GlyphInContext& at) {
    if (at.around.both(Small)) at.promote_within(15, at.glyph.reads(u'9') ? u'g' : u'β');
}

void greek_among_digits(const GlyphInContext& at) {
    if (at.around.only(Digit)) at.promote_within(15, u'6');
}

void greek_arms(const GlyphInContext& at) {
    regroup_greek_letters(at.context, at.glyph);
}

void numero_without_number(const GlyphInContext& at) {
    const GlyphNode* next = at.glyph.next;
    // Looks past one node that is neither digit nor letter, so a mark between the sign and its
    // number does no harm.
    const bool number_follows = is_digit(next) || (!is_letter(next) && is_digit(node_after(next)));
    // The runner-up is taken whatever it is, hence the check that there is one.
    if (!number_follows && at.glyph.candidates.count() >= 2) at.glyph.candidates.promote_candidate(1);
}

void backslash_starting_word(const GlyphInContext& at) {
    if (at.glyph.height() > 2 * at.glyph.width() && is_space(at.glyph.prev)) at.promote(u'l');
}

// No Vietnamese syllable has "hg", and many have "ng".
void h_before_g(const GlyphInContext& at) {
    if (reads(at.glyph.next, u"g")) force_reading(at.glyph, at.context.classes[u'n']);
}

// One bit for each script, at its enum value, so those values must stay below the number of bits
// in unsigned. The complement, ~in(...), means all scripts but the listed ones.
constexpr unsigned in(auto... scripts) {
    return ((1U << static_cast<int>(scripts)) | ...);
}
constexpr unsigned kEveryScript = ~0U;

// One character may match several rows: a Greek O goes through the bracket and round number rules
// before greek_ring can try a percent sign.
struct Decision {
    std::u16string_view characters;
    unsigned scripts;
    void (*rule)(const GlyphInContext&);
};

// The rules of a character are tried in this order, until one changes its reading.
constexpr Decision kDecisions[] = {
    {u"1IJl|ΊΙ", kEveryScript, decide_bar},
    {u"0", ~in(English), zero_beside_stop},
    {u"O", ~in(WestEuropean, Vietnamese), capital_o_in_brackets},
    {u"O", in(English), capital_o_in_english_number},
    {u"OΟО", kEveryScript, capital_o_in_round_number},
    {u"o", in(English), small_o_beside_dash},
    {u"0O", in(Greek), greek_ring},
    {u"Oo", in(Vietnamese), ring_in_vietnamese_number},
    {u"Oo", in(WestEuropean), ring_under_two_dots},
    {u"^", kEveryScript, caret_of_full_size},
    {u"i", ~in(Vietnamese), descending_i},
    {u"j", kEveryScript, j_on_the_baseline},
    {u"[", kEveryScript, unclosed_square_bracket},
    {u"]", kEveryScript, unopened_square_bracket},
    {u"=", kEveryScript, upright_equals_sign},
    {u"7", kEveryScript, seven_against_one},
    {u"Z", in(English), narrow_italic_z},
    {u"Zz", ~in(English), z_against_two},
    {u"óÓ", in(EastEuropean, WestEuropean), accented_o_against_six},
    {u"9", in(WestEuropean, Vietnamese), nine_against_g},
    {u"5", in(WestEuropean, Vietnamese), five_against_three},
    {u"êÊ", in(WestEuropean), circumflex_against_acute},
    {u"WwMm", ~in(English, Vietnamese), wide_letter},
    {u"9BΒ", in(Greek), greek_among_small_letters},
    {u"όβ", in(Greek), greek_among_digits},
    {u"rπvVνTΤτ", in(Greek), greek_arms},
    {u"№", in(Russian), numero_without_number},
    {u"\\", in(Vietnamese), backslash_starting_word},
    {u"h", in(Vietnamese), h_before_g},
};

}  // namespace

void decide(const GlyphInContext& at) {
    const char16_t character = at.glyph.character();
    for (const Decision& decision : kDecisions) {
        if ((decision.scripts & in(at.script())) == 0 || !is_one_of(character, decision.characters)) continue;
        decision.rule(at);
        // The glyph is read again after the rule has run, so a rule that merges or cuts must keep
        // this node alive. A change that leaves the character the same does not end the loop.
        if (!at.glyph.reads(character)) return;
    }
}

}  // namespace pg::ocr::script

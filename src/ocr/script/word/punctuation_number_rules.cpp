#include "ocr/script/word/punctuation_number_rules.h"

#include <algorithm>

#include "ocr/core/language_profile.h"
#include "ocr/script/word/characters.h"
#include "ocr/script/word/text_runs.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

constexpr auto npos = std::u16string::npos;

// What a word may hold besides letters and digits.
constexpr std::u16string_view kBrackets = u"-()/[\\";
constexpr std::u16string_view kBracketsAndApostrophe = u"-()/[\\'";
constexpr std::u16string_view kNumberSigns = u"-$%,";

using WordRule = void (*)(RecognizerContext&, const TextRun&);

void for_each_word(RecognizerContext& context, std::u16string_view inner_signs, WordRule rule) {
    const auto is_break = [&](char16_t, char16_t character, char16_t) {
        return !is_west_european_letter(character) && !is_ascii_digit(character) && !is_one_of(character, inner_signs);
    };
    for (const TextRun& run : text_runs(context.line, CodeReadings(), is_break)) {
        const bool goes_on_in_next_line = run.ends_line() && run.text.back() == u'-';
        if (!goes_on_in_next_line) rule(context, run);
    }
}

void write(const TextRun& run, std::size_t place, std::u16string_view characters) {
    for (char16_t character : characters) run.glyphs[place++]->code = character;
}

std::u16string replaced(const TextRun& run, std::size_t place, std::u16string_view characters) {
    return std::u16string(run.text).replace(place, characters.size(), characters);
}

std::u16string without(std::u16string text, std::u16string_view characters) {
    std::erase_if(text, [&](char16_t character) { return is_one_of(character, characters); });
    return text;
}

bool is_long_and_unknown(const RecognizerContext& context, const TextRun& run) {
    return run.length() >= 4 && !is_word(context, run.text);
}

bool write_if_word(const RecognizerContext& context, const TextRun& run, std::size_t place,
                   std::u16string_view letter) {
    if (place == npos || !is_word(context, replaced(run, place, letter))) return false;
    write(run, place, letter);
    return true;
}

bool has_capital_after_small_letter(std::u16string_view word) {
    return std::ranges::adjacent_find(
               word, [](char16_t a, char16_t b) { return is_ascii_small(a) && is_ascii_capital(b); }) != word.end();
}

bool is_closed_later(const GlyphNode& last_of_word) {
    for (const GlyphNode* glyph = last_of_word.next; glyph; glyph = glyph->next)
        if (!glyph->blank && glyph->code == u')') return true;
    return false;
}

void brackets_against_letters(RecognizerContext& context, const TextRun& run) {
    if (run.text.find_first_of(u"([EJ") == npos || is_word(context, run.text)) return;
    std::u16string text = run.text;
    if (text.front() == u'E') text.front() = u'[';
    if (text.find(u'J') == text.size() - 1) text.back() = u']';
    if (text != run.text) {
        const std::u16string inside = without(text, u"[]");
        const bool odd_case =
            context.profile.traits().odd_case_keeps_brackets && has_capital_after_small_letter(inside);
        if (!odd_case && is_word(context, inside)) write(run, 0, text);
        return;
    }
    // A bracket before a lone letter, which a bracket later on the line closes, is one: "(c. 1650)", not "cc.".
    const bool opens_brackets = text.front() == u'(' && run.length() == 2 && is_closed_later(*run.glyphs.back());
    std::ranges::replace(text.begin() + (opens_brackets ? 1 : 0), text.end(), u'(', u'c');
    std::ranges::replace(text, u'[', u'I');
    if (is_word(context, text) && !is_word(context, without(run.text, u"(["))) write(run, 0, text);
}

constexpr std::u16string_view kDigitLookalikes = u"oOlIzsb";
constexpr std::u16string_view kTheirDigits = u"0011256";

// Groups of three after commas, as in "so,ooo": a number in old-style figures, whose digits look like small letters.
bool is_grouped_like_thousands(std::u16string_view text) {
    const auto is_figure = [](char16_t c) { return is_ascii_digit(c) || is_one_of(c, kDigitLookalikes); };
    const std::size_t first_comma = text.find(u',');
    if (first_comma == npos || first_comma == 0 || first_comma > 3) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool at_comma = at >= first_comma && (at - first_comma) % 4 == 0;
        if (at_comma ? text[at] != u',' : !is_figure(text[at])) return false;
    }
    return (text.size() - first_comma) % 4 == 0;
}

void letters_in_number(RecognizerContext&, const TextRun& run) {
    constexpr std::u16string_view kNumeric = u"$%,0123456789";
    const std::u16string others = without(run.text, kNumeric);
    const bool numeric = run.length() - std::ssize(others) >= 2 || is_grouped_like_thousands(run.text);
    if (!numeric || !without(others, kDigitLookalikes).empty()) return;
    for (GlyphNode* glyph : run.glyphs)
        if (const auto index = kDigitLookalikes.find(glyph->code); index != npos) glyph->code = kTheirDigits[index];
}

// A page number stands on a line of its own, and "10" reads as "lo" or "IO". A small "o" is no taller than the
// x-height, so one as tall as the stroke beside it is a capital or a zero, and a word of such lookalikes alone on its
// line is the number, where every glyph has its digit among its readings.
void page_number_of_lookalikes(RecognizerContext&, const TextRun& run) {
    constexpr std::u16string_view kRoundAndStraight = u"oOlI";
    if (!run.starts_line() || !run.ends_line() || run.length() < 2 || run.text.find_first_of(u"oO") == npos) return;
    if (!without(run.text, kRoundAndStraight).empty()) return;
    const auto [shortest, tallest] = std::ranges::minmax(run.glyphs, {}, &GlyphNode::height);
    if (10 * tallest->height() > 11 * shortest->height()) return;
    const auto digit_of = [](const GlyphNode* glyph) { return kTheirDigits[kDigitLookalikes.find(glyph->code)]; };
    const auto may_be_digit = [&](const GlyphNode* glyph) {
        return glyph->candidates.find(digit_of(glyph)).has_value();
    };
    if (!std::ranges::all_of(run.glyphs, may_be_digit)) return;
    for (GlyphNode* glyph : run.glyphs) glyph->code = digit_of(glyph);
}

// The pages before a book's text are numbered in small roman numerals, whose "i"s in small capitals have no dots and
// read as "l" or "I" ("vll"). Below ninety: forty, or fifty and tens, or tens; then nine, four, or five and ones.
bool is_roman_numeral_below_ninety(std::u16string_view text) {
    if (text.empty()) return false;
    if (text.starts_with(u"xl")) {
        text.remove_prefix(2);
    } else {
        if (text.starts_with(u'l')) text.remove_prefix(1);
        const std::size_t tens = std::min(text.find_first_not_of(u'x'), text.size());
        if (tens > 3) return false;
        text.remove_prefix(tens);
    }
    if (text == u"ix" || text == u"iv") return true;
    if (text.starts_with(u'v')) text.remove_prefix(1);
    return text.size() <= 3 && text.find_first_not_of(u'i') == npos;
}

// A numeral as read, where a stroke may be the "l" of fifty, stays as it is.
void roman_page_number(RecognizerContext& context, const TextRun& run) {
    if (!run.starts_line() || !run.ends_line() || run.text.find_first_of(u"lI1") == npos) return;
    if (run.text.find_first_of(u"vVxX") == npos || is_word(context, run.text)) return;
    const bool capitals = run.text.find_first_of(u"vx") == npos;
    std::u16string as_read, numeral;
    for (char16_t character : run.text) {
        as_read += to_lower(context, character);
        numeral += is_one_of(character, u"lI1i") ? u'i' : to_lower(context, character);
    }
    if (is_roman_numeral_below_ninety(as_read) || !is_roman_numeral_below_ninety(numeral)) return;
    for (GlyphNode* glyph : run.glyphs)
        if (is_one_of(glyph->code, u"lI1")) glyph->code = capitals ? u'I' : u'i';
}

void join_double_quotes(GlyphLine& line) {
    const auto is_raised_mark = [](const GlyphNode* node) {
        return is_glyph(node) && is_one_of(node->code, u".'") && node->positionFlags.has(position::HighMark);
    };
    for (GlyphNode& mark : line) {
        if (!is_raised_mark(&mark) || !is_raised_mark(mark.next)) continue;
        if (step_between(mark, *mark.next) - 1 > 3 * mark.width()) continue;
        mark.code = u'"';
        absorb_next(line, mark);
    }
}

// A double quotation mark hugs the words it quotes, yet the white beside the narrow mark is often as wide as a space.
// A mark that stands apart on both sides opens a quotation at the start of the line and closes one at its end. In
// between, it closes before a small letter and opens after a word that no sign ends; after a sign, before a capital,
// the count of the marks before it on the line tells. French sets its marks apart, as its guillemets.
bool opens_quotation(const GlyphNode& mark, int marks_before) {
    const GlyphNode* before = mark.prev ? mark.prev->prev : nullptr;
    const GlyphNode* after = mark.next ? mark.next->next : nullptr;
    if (!is_glyph(before)) return true;
    if (!is_glyph(after)) return false;
    if (is_ascii_small(after->code)) return false;
    return !is_one_of(before->code, u".,;:!?") || marks_before % 2 == 0;
}

void hug_quoted_words(RecognizerContext& context) {
    if (profile_of(context.language).spaces_inside_signs) return;
    int marks_before = 0;
    for (GlyphNode& mark : context.line) {
        if (mark.blank || mark.code != u'"') continue;
        const bool stands_apart = is_missing_or_blank(mark.prev) && is_missing_or_blank(mark.next);
        const bool opens = opens_quotation(mark, marks_before++);
        GlyphNode* space = opens ? mark.next : mark.prev;
        const GlyphNode* word = space ? (opens ? space->next : space->prev) : nullptr;
        if (stands_apart && space && is_glyph(word) && word->code != u'"') context.line.freeChar(space);
    }
}

// Old print sets a space before a semicolon, a question mark or an exclamation mark, which text today leaves out, as
// every language but French does.
void close_up_signs(RecognizerContext& context) {
    if (profile_of(context.language).spaces_inside_signs) return;
    for (GlyphNode& sign : context.line) {
        if (sign.blank || !is_one_of(sign.code, u";?!") || !sign.prev || !sign.prev->blank) continue;
        const GlyphNode* word = sign.prev->prev;
        if (is_glyph(word) && (is_ascii_letter(word->code) || is_one_of(word->code, u")\"'")))
            context.line.freeChar(sign.prev);
    }
}

void common_italian_misreadings(RecognizerContext&, const TextRun& run) {
    constexpr std::pair<std::u16string_view, std::u16string_view> kMisreadings[] = {
        {u"aLI", u"all"}, {u"dàl", u"dal"}, {u"iI", u"il"}, {u"Ia", u"la"}};
    for (const auto& [read, printed] : kMisreadings)
        if (run.text == read) write(run, 0, printed);
    if (run.text == u"dze" && std::max(run.glyphs[0]->distance(), run.glyphs[1]->distance()) > 1750)
        write(run, 0, u"che");
}

// "a un", with the space lost and the n broken.
void italian_auri(RecognizerContext& context, const TextRun& run) {
    if (run.text != u"auri") return;
    const auto& glyphs = run.glyphs;
    if (step_between(*glyphs[0], *glyphs[1]) < 3 * step_between(*glyphs[1], *glyphs[2])) return;
    if (!context.line.add_space_before(*glyphs[1])) return;
    glyphs[2]->code = u'n';
    absorb_next(context.line, *glyphs[2]);
}

void strokes_in_word(RecognizerContext& context, const TextRun& run) {
    if (run.text.find_first_of(u"/)") == npos || !is_long_and_unknown(context, run)) return;
    const auto slash = run.text.find(u'/');
    if (write_if_word(context, run, slash, u"i") || write_if_word(context, run, slash, u"l")) return;
    write_if_word(context, run, run.head(run.length() - 1).find(u')'), u"l");
}

void final_mi(RecognizerContext& context, const TextRun& run) {
    const auto place = run.text.find(u"nù");
    if (place != npos && place + 2 == run.text.size() && is_long_and_unknown(context, run)) write(run, place, u"mi");
}

// The word's last character may be a closing quote.
void punctuation_number_helper(const RecognizerContext& context, const TextRun& run, std::u16string_view pattern,
                               std::u16string_view replacement) {
    const auto place = run.text.find(pattern);
    if (place == npos || !is_long_and_unknown(context, run)) return;
    const std::u16string word = replaced(run, place, replacement);
    if (is_word(context, word) || is_word(context, word.substr(0, word.size() - 1))) write(run, place, replacement);
}

void inner_ri(RecognizerContext& context, const TextRun& run) {
    const bool is_quoted_word = run.text.back() == u'\'' && is_word(context, run.head(run.length() - 1));
    if (!is_quoted_word) punctuation_number_helper(context, run, u"n'", u"ri");
}

void inner_mi_with_acute(RecognizerContext& context, const TextRun& run) {
    punctuation_number_helper(context, run, u"nú", u"mi");
}

void inner_mi_with_grave(RecognizerContext& context, const TextRun& run) {
    punctuation_number_helper(context, run, u"nù", u"mi");
}

void speck_over_inner_a(RecognizerContext& context, const TextRun& run) {
    const auto place = run.head(run.length() - 1).find(u'à');
    if (place != npos && place > 0 && is_long_and_unknown(context, run)) write_if_word(context, run, place, u"a");
}

bool is_word_after(const RecognizerContext& context, const TextRun& run, std::u16string_view first_letters) {
    return is_one_of(run.text.front(), first_letters) && is_long_and_unknown(context, run) &&
           is_word(context, run.from(1));
}

bool is_word_before(const RecognizerContext& context, const TextRun& run, std::u16string_view last_letters) {
    return is_one_of(run.text.back(), last_letters) && is_long_and_unknown(context, run) &&
           is_word(context, run.head(run.length() - 1));
}

// Near the start of the line, an odd letter is more likely left over from a word that the picture's edge has cut.
void closing_guillemet(RecognizerContext& context, const TextRun& run) {
    const int breaks = run.breaks_before + (run.ends_line() ? 0 : 1);
    if (breaks >= 2 && is_word_before(context, run, u"xov")) run.glyphs.back()->code = u'»';
}

void opening_guillemet(RecognizerContext& context, const TextRun& run) {
    const bool alone_on_line = run.starts_line() && run.ends_line();
    if ((run.breaks_before >= 2 || alone_on_line) && is_word_after(context, run, u"oqr"))
        run.glyphs.front()->code = u'«';
}

void quotes_read_as_u(RecognizerContext& context, const TextRun& run) {
    if (is_word_after(context, run, u"ú"))
        run.glyphs.front()->code = u'"';
    else if (run.text.front() != u'ú' && is_word_before(context, run, u"ú"))
        run.glyphs.back()->code = u'»';
}

void mend_west_european_words(RecognizerContext& context) {
    for (WordRule rule : {strokes_in_word, final_mi}) for_each_word(context, kBrackets, rule);
    for (WordRule rule : {inner_ri, inner_mi_with_acute, inner_mi_with_grave})
        for_each_word(context, kBracketsAndApostrophe, rule);
    if (context.language == Language::Italian) for_each_word(context, kBrackets, italian_auri);
    for (WordRule rule : {speck_over_inner_a, closing_guillemet, opening_guillemet, quotes_read_as_u})
        for_each_word(context, kBracketsAndApostrophe, rule);
}

}  // namespace

void punctuation_number_rules(RecognizerContext& context) {
    if (context.language == Language::Italian) for_each_word(context, kBrackets, common_italian_misreadings);
    for_each_word(context, kBrackets, brackets_against_letters);
    if (context.profile.traits().mends_west_european_words) mend_west_european_words(context);
    for_each_word(context, kNumberSigns, letters_in_number);
    for_each_word(context, kNumberSigns, page_number_of_lookalikes);
    for_each_word(context, kNumberSigns, roman_page_number);
    join_double_quotes(context.line);
    hug_quoted_words(context);
    close_up_signs(context);
}

}  // namespace pg::ocr::script

/*
 * Settles word by word whether the text of a Russian line is Latin or Cyrillic, and rewrites the
 * glyphs that disagree. Clear halves of one character are joined first, because joining frees
 * glyphs to which the address and the word runs would otherwise still point. Each word then gets
 * its spelling from the address, the dictionary or its letters, and whether it came out Latin is
 * handed to the next word. Doubtful halves of ы wait until the end, when the letters beside them
 * have their final alphabet.
 */
#include <algorithm>

#include "ocr/script/word/candidate_edits.h"
#include "ocr/script/word/characters.h"
#include "ocr/script/word/lookalikes/lookalikes.h"
#include "ocr/script/word/lookalikes/mail_address.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

constexpr std::u16string_view kSoftSigns = u"bЪЬъь";
constexpr std::u16string_view kLatinWithTwin = u"ABCDEHKMOPTXabcekmnopruxy";
// Г and д are listed although the table to Latin has no entry for them: they do not prove a word
// Cyrillic, and they stay as they are in a Latin spelling.
constexpr std::u16string_view kCyrillicWithTwin = u"АВвДЕЗИиКМмНнОПпРСТтУуХЬьабгезкорсхГд";

// Frees `left`; the glyph after it covers both and reads as the last of `readings`, with the others behind that.
void join_halves(RecognizerContext& context, GlyphNode& left, std::u16string_view readings) {
    // The right half only takes over the left edge; its top and bottom stay. A reading enters one
    // below the glyph's current distance, so it does not rank behind the one it pushes back.
    GlyphNode& right = *left.next;
    right.box.left = left.box.left;
    for (char16_t reading : readings) right.candidates.insert(0, {context.classes[reading], right.distance() - 1});
    context.line.freeChar(&left);
}

std::u16string_view readings_of_pair(const GlyphNode& left) {
    const GlyphNode* right = left.next;
    if (left.reads(u'J') && (reads(right, u"1l") || (reads(right, u"I") && step_between(left, *right) <= 0)))
        return u"лЛ";
    if (left.reads_any(kSoftSigns) && reads(right, u"I")) return u"ыЫ";
    if (left.reads(u'<') && reads(right, u"<")) return u"«";
    if (left.reads(u'>') && reads(right, u">")) return u"»";
    return {};
}

// A stroke after a soft sign is taken for the rest of ы only beside a Cyrillic letter.
std::u16string_view readings_of_yery(const GlyphNode& left) {
    if (!left.reads_any(kSoftSigns) || !reads(left.next, u"1l")) return {};
    const GlyphNode* after = left.next->next;
    if (is_ascii(character_of(left.prev)) && is_ascii(character_of(after))) return {};
    // The last reading wins in `join_halves`, so a small neighbour on either side gives ы, and
    // otherwise Ы.
    return is_small(left.prev) || is_small(after) ? u"Ыы" : u"ыЫ";
}

void join_pairs(RecognizerContext& context, std::u16string_view (*readings_of)(const GlyphNode&)) {
    for (GlyphNode* node = context.line.first(); node; node = node->next) {
        const std::u16string_view readings = readings_of(*node);
        if (readings.empty()) continue;
        // Step to the right half before the left one is freed, so that the loop goes on from a
        // live glyph.
        node = node->next;
        join_halves(context, *node->prev, readings);
    }
}

bool is_only_cyrillic(const GlyphNode* glyph) {
    return !is_ascii(glyph->character()) && !glyph->reads_any(kCyrillicWithTwin);
}

bool is_only_latin(const RecognizerContext& context, const GlyphNode& glyph) {
    // After a soft sign an l may be half of ы, and a last glyph at the right edge may be a letter
    // cut off. Neither proves a word Latin.
    const bool completes_yery = glyph.reads(u'l') && reads(glyph.prev, kSoftSigns);
    const bool cut_by_edge = !glyph.next && glyph.box.right >= context.image.width() - 1;
    return is_ascii_letter(glyph.character()) && !glyph.reads_any(kLatinWithTwin) && !completes_yery && !cut_by_edge;
}

// A digit becomes a letter only beside a Cyrillic letter, and never inside a number.
std::u16string cyrillic_keeping_numbers(const std::u16string& word) {
    // The table alone makes "ЗОк" of "30к". There the 3 and the 0 touch each other, so both are
    // put back; in "3а" nothing holds the 3, and it becomes З.
    std::u16string spelling = from_latin_lookalikes(Script::Russian, word);
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char16_t before = i > 0 ? word[i - 1] : u'\0';
        // At the last character this reads the string's terminating null, which `std::u16string`
        // allows.
        const char16_t after = word[i + 1];
        const bool in_number = is_ascii_digit(before) || is_ascii_digit(after) || (is_ascii(before) && is_ascii(after));
        if (is_ascii_digit(word[i]) && in_number) spelling[i] = word[i];
    }
    return spelling;
}

struct Spelling {
    std::u16string text;
    bool latin = false;
};

Spelling choose_spelling(const RecognizerContext& context, const TextRun& word, const MailAddress& address,
                         bool after_latin_word) {
    if (std::ranges::all_of(word.text, is_ascii_digit)) return {word.text, address.exists()};
    const Spelling latin{to_latin_lookalikes(Script::Russian, word.text), true};
    const std::u16string cyrillic = from_latin_lookalikes(Script::Russian, word.text);
    // Latin is asked first, so a word known in both alphabets becomes Latin. The Cyrillic look-up
    // uses the full table, digits included, and so finds "МОЗГ" in "MO3Г".
    if (is_word(context, latin.text) || address.includes(word)) return latin;
    if (is_word(context, cyrillic) || is_one_letter_word(context, cyrillic)) return {cyrillic};

    if (std::ranges::none_of(word.glyphs, is_only_cyrillic)) {
        const auto only_latin = [&](const GlyphNode* glyph) { return is_only_latin(context, *glyph); };
        if (std::ranges::any_of(word.glyphs, only_latin) || address.exists()) return latin;
        // I, l and O are easily strokes or noughts, so a word of these and digits does not follow
        // a Latin word into Latin.
        const bool says_nothing = latin.text.find_first_not_of(u"IloO0123456789") == std::u16string::npos;
        if (!says_nothing && after_latin_word && std::ranges::all_of(word.text, is_ascii)) return latin;
    }
    return {cyrillic_keeping_numbers(word.text)};
}

void respell(const RecognizerContext& context, GlyphNode& glyph, char16_t character) {
    // An italic т is written like an m.
    const GlyphClass& second = glyph.candidates[1].cls;
    // The table makes T of both Т and т, so an M or m in second place is taken before the table's
    // letter.
    if ((glyph.reads(u'Т') && second.is(u'M')) || (glyph.reads(u'т') && second.is(u'm')))
        glyph.candidates.promote_candidate(1);
    else
        give_reading(glyph, context.classes[character]);
}

}  // namespace

void choose_cyrillic_or_latin(RecognizerContext& context) {
    join_pairs(context, readings_of_pair);
    const MailAddress address(context.line);
    // Signs outside ASCII, such as the joined guillemets, do not end a word.
    const auto separates = [](char16_t, char16_t character, char16_t) {
        return is_ascii(character) && !is_ascii_letter(character) && !is_ascii_digit(character);
    };
    bool after_latin_word = false;
    for (const TextRun& word : text_runs(context.line, ClassReadings(context.classes), separates)) {
        const Spelling spelling = choose_spelling(context, word, address, after_latin_word);
        after_latin_word = spelling.latin;
        for (int i = 0; i < word.length(); ++i)
            if (spelling.text[i] != word.text[i]) respell(context, *word.glyphs[i], spelling.text[i]);
    }
    join_pairs(context, readings_of_yery);
}

}  // namespace pg::ocr::script

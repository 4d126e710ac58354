#include "ocr/script/word/number_lookalikes.h"

#include <algorithm>
#include <vector>

#include "ocr/core/language_profile.h"
#include "ocr/script/word/candidate_edits.h"
#include "ocr/script/word/characters.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

// The lookalikes of a group before a number: noughts and the small "l".
constexpr std::u16string_view kLeadingGroupLookalikes = u"OoΟοОоl";

// A lookalike that is much lower than the digits beside it is a letter: the raised "o" of an ordinal, a small "o"
// after a figure. Within a number it need reach this share of their height, and as a group of its own more.
constexpr int kLeastTenthsWithinNumber = 8;
constexpr int kLeastTenthsOfAGroup = 9;
constexpr int kDigitsInAGroup = 3;
// A network address is four numbers of one byte each.
constexpr std::size_t kAddressParts = 4;
constexpr int kLargestAddressPart = 255;
// A nought is narrower than the letters "O" and "o", whose bowls are nearly round.
constexpr int kWidestNoughtPercent = 75;  // of its height
// A reading of a lone glyph is taken from among its first candidates only.
constexpr int kLonePlaces = 3;
// The fewest glyphs of a number read wholly as letters, as "IOO" for "100".
constexpr std::size_t kLeastLookalikesOfANumber = 3;

char16_t digit_of_lookalike(const GlyphNode& glyph) {
    if (glyph.reads_any(kNoughtLookalikes)) return u'0';
    if (glyph.reads_any(kOneLookalikes)) return u'1';
    return 0;
}

// The glyphs of one word, between spaces or the ends of the line.
using Word = std::vector<GlyphNode*>;

// The height of the word's tallest digit; 0 when it has none.
int digit_height(const Word& word) {
    int height = 0;
    for (const GlyphNode* glyph : word)
        if (glyph->is_digit()) height = std::max(height, glyph->height());
    return height;
}

bool is_as_tall(const GlyphNode& glyph, int digits_height, int least_tenths) {
    return 10 * glyph.height() >= least_tenths * digits_height;
}

bool is_separator(const GlyphNode* glyph) {
    return glyph->reads_any(kNumberSeparators);
}

// Whether the word is a number once its lookalikes are digits: digits, separators after them, and runs of lookalikes
// as tall as its digits, each of which touches a digit, follows a separator after one, or is the nought before a
// fraction's separator. Letters before the separator do not make a number of what follows: "II.7" cites a book.
bool is_number_with_lookalikes(const Word& word) {
    const int height = digit_height(word);
    if (height == 0) return false;
    const auto is_tall_lookalike = [&](const GlyphNode* glyph) {
        return digit_of_lookalike(*glyph) && is_as_tall(*glyph, height, kLeastTenthsWithinNumber);
    };
    for (std::size_t i = 0; i < word.size();) {
        if (word[i]->is_digit() || (i > 0 && is_separator(word[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < word.size() && is_tall_lookalike(word[end])) ++end;
        if (end == i) return false;
        const bool touches_digit = (i > 0 && word[i - 1]->is_digit()) || (end < word.size() && word[end]->is_digit());
        const bool later_group = i >= 2 && is_separator(word[i - 1]) && !is_separator(word[i - 2]);
        const bool leading_nought =
            i == 0 && end == 1 && word[0]->reads_any(kNoughtLookalikes) && end < word.size() && is_separator(word[end]);
        if (!touches_digit && !later_group && !leading_nought) return false;
        i = end;
    }
    return true;
}

bool is_nought_shaped(const GlyphNode& glyph) {
    return glyph.reads_any(kNoughtLookalikes) && 100 * glyph.width() <= kWidestNoughtPercent * glyph.height();
}

// A number may be read without a digit at all: "IOO", "lOO". So is one when it is no word, its glyphs all stand as
// tall as the tallest, and each of its noughts is as narrow as a nought, which the round letter "O" is not.
bool is_number_of_lookalikes_only(const RecognizerContext& context, const Word& word) {
    if (word.size() < kLeastLookalikesOfANumber) return false;
    int height = 0;
    for (const GlyphNode* glyph : word) height = std::max(height, glyph->height());
    std::u16string text;
    bool has_nought = false;
    for (const GlyphNode* glyph : word) {
        if (!digit_of_lookalike(*glyph) || !is_as_tall(*glyph, height, kLeastTenthsWithinNumber)) return false;
        if (glyph->reads_any(kNoughtLookalikes) && !is_nought_shaped(*glyph)) return false;
        has_nought = has_nought || glyph->reads_any(kNoughtLookalikes);
        text += glyph->character();
    }
    return has_nought && !is_word(context, text);
}

// A group of a number's digits that stands apart from the rest of it, all of them read as letters: "OOO" after
// "17", "l" before "250". Noughts after the number, noughts or an "l" before it; a capital "I" is a word.
// The mark that ends a sentence or a list after it, as in "1 250 OOO.", is no part of the group.
bool is_group_of_lookalikes(Word word, int digits_height, std::u16string_view lookalikes) {
    if (word.size() > 1 && is_separator(word.back())) word.pop_back();
    return word.size() <= kDigitsInAGroup && std::ranges::all_of(word, [&](const GlyphNode* glyph) {
               return glyph->reads_any(lookalikes) && is_as_tall(*glyph, digits_height, kLeastTenthsOfAGroup);
           });
}

void read_as_digits(RecognizerContext& context, const Word& word) {
    for (GlyphNode* glyph : word) {
        const char16_t digit = digit_of_lookalike(*glyph);
        if (const GlyphClass* cls = digit ? context.classes.find(digit) : nullptr) set_best_code(*glyph, *cls);
    }
}

// A picture of one glyph has no neighbours to tell a nought from a letter "o" or "O", nor a one from an "l"; its shape
// does, and a lone "l" is seldom a word. ("I" is one, and stays.)
void read_lone_glyph(GlyphNode& glyph) {
    const char16_t digit = is_nought_shaped(glyph) ? u'0' : glyph.reads(u'l') ? u'1' : 0;
    const auto place = digit ? glyph.candidates.find(digit, 1) : std::nullopt;
    if (place && *place < kLonePlaces) glyph.candidates.promote_candidate(*place);
}

// A number of three groups or more whose marks are all alike, each before three digits, groups its thousands with
// them: a decimal mark would stand once. So where that mark is the language's decimal mark, it was misread for the one
// with which it groups thousands, as a worn comma for a point ("9.700.000" in English, "9,700,000" in German). Four
// groups of at most 255, none of several digits beginning with a nought, are a network address, written with points in
// every language ("192.168.100.200"), and stay as read.
void group_thousands_as_the_language_does(RecognizerContext& context, const Word& word) {
    const char16_t fraction_mark = profile_of(context.language).decimal_comma ? u',' : u'.';
    const char16_t grouping_mark = fraction_mark == u',' ? u'.' : u',';
    std::vector<GlyphNode*> marks;
    int digits_before = 0;  // since the last mark
    int group = 0;          // the value of the digits since the last mark
    bool byte_like = true;  // the digits since the last mark do not begin with a nought, as "05" and "000" do
    bool bytes_only = true;
    const auto ends_group = [&] {
        bytes_only = bytes_only && group <= kLargestAddressPart && (byte_like || digits_before == 1);
    };
    for (GlyphNode* glyph : word) {
        if (glyph->is_digit()) {
            const char16_t digit = glyph->character();
            if (digits_before == 0) byte_like = digit != u'0';
            ++digits_before;
            group = group * 10 + (digit >= u'0' && digit <= u'9' ? digit - u'0' : 9);
            continue;
        }
        if (!glyph->reads(fraction_mark) || digits_before == 0 || digits_before > kDigitsInAGroup) return;
        if (!marks.empty() && digits_before != kDigitsInAGroup) return;
        marks.push_back(glyph);
        ends_group();
        digits_before = 0;
        group = 0;
    }
    ends_group();
    const GlyphClass* grouping = context.classes.find(grouping_mark);
    if (marks.size() < 2 || digits_before != kDigitsInAGroup || !grouping) return;
    if (marks.size() + 1 == kAddressParts && bytes_only) return;
    for (GlyphNode* mark : marks) set_best_code(*mark, *grouping);
}

}  // namespace

void settle_digits_among_digits(RecognizerContext& context) {
    const std::vector<Word> words = words_of(context.line);
    if (words.size() == 1 && words.front().size() == 1) return read_lone_glyph(*words.front().front());
    const auto is_number = [&](std::size_t i) { return i < words.size() && is_number_with_lookalikes(words[i]); };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool group_after = i > 0 && is_number(i - 1) &&
                                 is_group_of_lookalikes(words[i], digit_height(words[i - 1]), kNoughtLookalikes);
        const bool group_before =
            is_number(i + 1) && is_group_of_lookalikes(words[i], digit_height(words[i + 1]), kLeadingGroupLookalikes);
        if (is_number(i) || is_number_of_lookalikes_only(context, words[i]) || group_after || group_before)
            read_as_digits(context, words[i]);
        group_thousands_as_the_language_does(context, words[i]);
    }
}

}  // namespace pg::ocr::script

/*
 * Sorts the characters of a recognised line into kinds and cuts the line into words. collect_words
 * asks a WordCollector for one word at a time, each search beginning after the last character of
 * the word before, until no letter or digit is left. Letters are told by is_word_letter for the
 * language, while an apostrophe or hyphen is judged by its neighbours, and a hyphen by the gaps
 * around it too.
 */
#include "ocr/engine/phrase/phrase_text.h"

#include "ocr/core/character_classes.h"
#include "ocr/core/language_profile.h"
#include "ocr/engine/code_lists.h"

namespace pg::ocr {
namespace {

constexpr int kUnlimited = 9999;

constexpr bool between(char16_t code, char16_t first, char16_t last) {
    return code >= first && code <= last;
}

// The joiners follow a virama, in the middle of a word. The dandas are full stops.
bool is_devanagari(char16_t unicode) {
    if (is_any_of(unicode, u"।॥")) return false;
    return between(unicode, u'\u0900', u'\u097F') || between(unicode, u'\u200C', u'\u200D');
}

bool is_european_letter(char16_t unicode, Language language) {
    if (between(from_unicode(unicode, code_page_of(language)), 0xC0, 0xFF)) return true;
    return is_any_of(unicode, profile_of(language).letters_beyond_code_page);
}

// The widest gap that may lie beside a hyphen inside a word: somewhat less than the line's narrowest space.
int largest_gap(std::span<const CharResult> line) {
    int space = kUnlimited;
    for (const CharResult& one : line)
        if (one.code() == u' ') space = std::min(space, std::max(0, one.box.right - one.box.left));
    // A narrowest space of 10 gives 8, and the result is never below 2. A line without spaces
    // gives 4 * 9999 / 5 = 7999, so that in practice only the spacing of the letters limits the
    // hyphen.
    return 4 * space < 10 ? 2 : 4 * space / 5;
}

class WordCollector {
public:
    WordCollector(std::span<const CharResult> line, Language language) : line_(line), language_(language) {}

    std::optional<Word> collect_word(int start) const {
        while (start < size() && !is_letter_or_digit_at(start)) ++start;
        if (start >= size()) return std::nullopt;
        int end = start + 1;
        while (end < size() && continues_word(start, end)) ++end;
        const auto letters = line_.subspan(start, end - start);
        return Word{text_of(letters), box_around(letters), start, end - 1};
    }

private:
    int size() const { return static_cast<int>(line_.size()); }
    bool is_letter_at(int i) const { return i < size() && is_word_letter(line_[i].code(), language_); }
    // Only the letter test checks the upper bound, so `i` must already lie inside the line.
    bool is_letter_or_digit_at(int i) const { return is_letter_at(i) || is_digit(line_[i].code()); }
    int gap_before(int i) const { return line_[i].box.left - line_[i - 1].box.right; }

    bool continues_word(int start, int i) const {
        // `don't` stays one word, but `dogs'` ends at the s, since no letter follows.
        if (line_[i].code() == u'\'') return is_letter_at(i + 1);
        if (line_[i].code() != u'-') return is_letter_or_digit_at(i);

        if (!is_letter_at(i - 1) || !is_letter_at(i + 1)) return false;
        // In `well-known` the gap between the two l's is the measure: if it is 3, the hyphen may
        // stand up to 6 after the word. With a single letter before the hyphen there is nothing to
        // measure, and this limit falls away.
        const int letter_gap = i - start >= 2 && is_letter_at(i - 2) ? gap_before(i - 1) : kUnlimited;
        return gap_before(i) <= largest_gap_ && gap_before(i + 1) <= largest_gap_ &&
               gap_before(i) <= 2 * std::max(2, letter_gap);
    }

    const std::span<const CharResult> line_;
    const Language language_;
    // Must stay declared after `line_`: members are initialised in the order of declaration, and
    // this one reads the line.
    const int largest_gap_ = largest_gap(line_);
};

}  // namespace

bool is_word_letter(char16_t unicode, Language language) {
    if (is_latin_letter(unicode)) return true;
    switch (profile_of(language).word_letters) {
        case WordLetters::Arabic: return between(unicode, u'\u060C', u'\u066A');
        case WordLetters::Devanagari: return is_devanagari(unicode);
        case WordLetters::Vietnamese:
            return between(unicode, u'Ạ', u'ỹ') || between(unicode, u'À', u'ý') || between(unicode, u'Ă', u'ư');
        case WordLetters::European: return is_european_letter(unicode, language);
        case WordLetters::Latin: return false;
    }
    return false;
}

bool is_cjk_character(char16_t unicode) {
    return between(unicode, u'\u3400', u'\uFAFF') || is_any_of(unicode, u"⺁⺄⺈⺋⺌⺗⺧⺪⺮⺳⺶⺷⺻⻊ー") ||
           between(unicode, u'ぁ', u'ん') || between(unicode, u'ァ', u'ヶ');
}

bool is_symbol(char16_t unicode, Language language) {
    return unicode != 0 && unicode != 0xFFFF && !is_word_letter(unicode, language) && !is_digit(unicode) &&
           !is_cjk_character(unicode);
}

std::vector<Word> collect_words(std::span<const CharResult> line, Language language) {
    const WordCollector collector(line, language);
    std::vector<Word> words;
    // `last` is inclusive, so the next search starts one past it and each round moves on by at
    // least one character.
    while (auto word = collector.collect_word(words.empty() ? 0 : words.back().last + 1))
        words.push_back(std::move(*word));
    return words;
}

}  // namespace pg::ocr

#include "ocr/script/word/word_ends.h"

#include <algorithm>
#include <string>

#include "ocr/script/segment/line_trimming.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

// Shorter words are made by a stray mark as easily as by a letter.
constexpr std::size_t kShortestWord = 4;

// The letters of the word that the glyph ends, in small letters; empty when something other than a letter or a space
// stands before it.
std::u16string word_ending_at(const RecognizerContext& context, const GlyphNode& last) {
    std::u16string word;
    for (const GlyphNode* glyph = &last; !is_missing_or_blank(glyph); glyph = glyph->prev) {
        if (!glyph->is_letter()) return {};
        word += to_lower(context, glyph->character());
    }
    std::ranges::reverse(word);
    return word;
}

bool ends_a_word(const RecognizerContext& context, const GlyphNode& last) {
    if (!last.is_letter() || is_missing_or_blank(last.prev)) return false;
    const std::u16string word = word_ending_at(context, last);
    if (word.size() < kShortestWord) return false;
    return is_word(context, word) && !is_word(context, std::u16string_view(word).substr(0, word.size() - 1));
}

// A quotation mark that stands high right after the stop or comma that ends a word closes a quotation
// ("greatest.”"), however poorly its two worn commas match the mark.
bool closes_a_quotation(const RecognizerContext& context, const GlyphNode& last) {
    const GlyphNode* stop = last.prev;
    if (!last.reads_any(u"\"'’”") || !stop || !stop->reads_any(u".,!?") || !stop->prev || !stop->prev->is_letter())
        return false;
    return last.box.bottom >= context.metrics.meanRow && last.box.left > stop->box.left;
}

bool is_needed_at_end(const RecognizerContext& context, const GlyphNode& last) {
    return ends_a_word(context, last) || closes_a_quotation(context, last);
}

}  // namespace

void trim_rejected_glyphs_but_words(RecognizerContext& context) {
    trim_rejected_glyphs(context, is_needed_at_end);
}

}  // namespace pg::ocr::script

/*
 * Corrects a line in place along one of two paths chosen by language. Where there are function
 * words, glued words are parted before letters and digits are put right; a horizontal CJK line not
 * marked Alphabetic has its look-alikes settled, then its commas. Other lines pass through
 * unchanged. The passes judge a node by prev and next, so the sort order matters at each step.
 */
#include "ocr/engine/post/text_post_processor.h"

#include "ocr/core/character_classes.h"
#include "ocr/core/language_profile.h"

namespace pg::ocr {
namespace {

// Inside a word there are neither capitals before small letters nor digits.
void fixLetterDigitCase(LayoutNode& line) {
    for (LayoutNode& one : children(line)) {
        if (!one.prev || !one.next) continue;
        const Code before = one.prev->code(), after = one.next->code();
        // Two digits side by side shield each other: "b00k" stays as it is, while "b0ok" becomes
        // "book".
        if (!is_latin_letter(before) || !is_latin_letter(after)) continue;

        Code& code = one.codes[0];
        if (is_ascii_lower(after)) code = to_ascii_lower(code);
        if (code == u'1') code = u'l';
        if (code == u'0') code = is_ascii_upper(before) && is_ascii_upper(after) ? u'O' : u'o';
    }
}

// A short stroke before a space is a comma, if it could be one at all.
void promoteCommas(LayoutNode& line) {
    for (LayoutNode& one : children(line)) {
        if (one.code() != u'l' || !one.next || one.next->code() != u' ' || line.box.span_y() < 2 * one.box.height())
            continue;
        for (int i = 1; i < one.count; ++i) {
            if (one.codes[i] != u',') continue;
            // Swapping, not overwriting, keeps the l among the candidates.
            std::swap(one.codes[0], one.codes[i]);
            std::swap(one.second_codes[0], one.second_codes[i]);
        }
    }
}

void correct_cjk_line(const DibImage& image, const RecogParams& params, NodePool& pool, LayoutNode& line) {
    NodePool::sortChildrenByLeft(&line);
    if (params.passOption % 2 == 1) {
        mergeDots(pool, line);
        recheckStrokes(image, params.language, pool, line);
        NodePool::sortChildrenByLeft(&line);
    }
    correct_latin_and_digits(line, params);

    const bool runs_backwards = params.passOption >= 2;
    // promoteCommas looks for the space in next, which must therefore be the following character
    // in reading order.
    if (runs_backwards) NodePool::sortChildrenByLeft(&line, SortOrder::Descending);
    promoteCommas(line);
    if (runs_backwards) NodePool::sortChildrenByLeft(&line);
}

}  // namespace

void run_text_post_processor(const DibImage& image, const RecogParams& params, const WordForm& words, NodePool& pool,
                             LayoutNode& line) {
    if (has_function_words(params.language)) {
        // Parting comes first: in a glued "duParis" the P stands between letters and would be made
        // small.
        splitFunctionWords(pool, line, words);
        if (profile_of(params.language).parts_glued_grave_a) splitFrenchA(pool, line, words);
        fixLetterDigitCase(line);
    } else if (is_cjk(params.language) && line.state != NodeState::Alphabetic && !line.vertical) {
        correct_cjk_line(image, params, pool, line);
    }
}

}  // namespace pg::ocr

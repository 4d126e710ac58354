/*
 * Makes a phrase for each line of a span between two points. The first point sets where the first
 * line starts, the second where the last line finishes, and the lines between are taken whole, so
 * `lines` must come in reading order. An index is found by words for alphabetic languages and by
 * single characters for CJK ones, and either may then move out by one punctuation mark. A line
 * that cannot be read, or gets no valid pair of indices, is skipped without ending the span.
 */
#include <algorithm>
#include <climits>

#include "ocr/core/language_profile.h"
#include "ocr/engine/code_lists.h"
#include "ocr/engine/phrase/phrase_writers.h"

namespace pg::ocr {
namespace {

using Chars = std::span<const CharResult>;

enum class End { Start, Finish };

// A span takes the quotation marks, brackets and stops around it along.
int with_punctuation(Chars chars, int index, End end, bool cjk) {
    // Just one neighbour is looked at: a span starting at the Y of `("Yes` takes the quotation
    // mark along but not the bracket.
    const int neighbour = end == End::Start ? index - 1 : index + 1;
    if (neighbour < 0 || neighbour >= std::ssize(chars)) return index;
    const char16_t code = chars[neighbour].code();
    const bool belongs = end == End::Start
                             ? is_any_of(code, u"\"$'(<[{") || (cjk && is_any_of(code, u"”「『︵﹁"))
                             : is_any_of(code, u"!\"%'),.;>?]}") || (cjk && is_any_of(code, u"”。々」』︶﹂，"));
    return belongs ? neighbour : index;
}

// The first or last character of the word at x.
std::optional<int> alpha_index_at(Chars chars, Language language, const LayoutNode& line, int x, End end) {
    const std::vector<Word> words = collect_words(chars, language);
    for (auto word = words.begin(); word != words.end(); ++word) {
        const WordPlace place(chars, *word, language, x);
        if (place.ahead > line.box.span_y()) break;
        if (place.behind > 0 && !place.is_just_behind(line.box.span_y())) continue;
        // A finish on the `a` of `a cat` moves on to the end of `cat`; a start needs no such step,
        // because the following word lies inside the span anyway.
        if (end == End::Finish && word->text.size() == 1 && word + 1 != words.end()) ++word;
        return with_punctuation(chars, end == End::Start ? word->first : word->last, end, false);
    }
    return std::nullopt;
}

// The character at the point, or the nearer one when the point is in a gap of ordinary width.
std::optional<int> cjk_char_at(Chars chars, const LayoutNode& line, Point point) {
    const int at = line.vertical ? point.y : point.x;
    int since_previous = INT_MAX;
    for (int i = 0; i < std::ssize(chars); ++i) {
        const LineBox& box = chars[i].box;
        const int until_this = (line.vertical ? box.top : box.left) - at;
        if (until_this > 0) {
            // With a line height of 30, a point 8 past one character and 5 short of the next takes
            // the next. When both are 30 or more away, no character is chosen. Before the first
            // character `since_previous` is still INT_MAX, so `i - 1` is never returned for it.
            if (std::min(since_previous, until_this) >= line.box.height()) return std::nullopt;
            return since_previous < until_this ? i - 1 : i;
        }
        since_previous = at - (line.vertical ? box.bottom : box.right);
        if (since_previous <= 0) return i;
    }
    return std::nullopt;
}

// Where no character is, a span starts or ends with its line.
int cjk_index_at(Chars chars, Language language, const LayoutNode& line, Point point, End end) {
    const int last = static_cast<int>(chars.size()) - 1;
    // `chars` must not be empty, which the caller checks. A point past the last character finds
    // nothing either: as a finish it gives the last character, as a start the first.
    int index = cjk_char_at(chars, line, point).value_or(end == End::Start ? 0 : last);
    if (profile_of(language).span_takes_whole_words) {
        const auto in_word = [&](int i) {
            // The bounds are tested before the character is read, which also stops the widening
            // below at either end of the line.
            return i >= 0 && i <= last && !PhraseDictionary::isOutsidePhraseScripts(chars[i].code());
        };
        const int step = end == End::Start ? -1 : 1;
        while (in_word(index + step)) index += step;
    }
    return with_punctuation(chars, index, end, true);
}

}  // namespace

std::vector<Phrase> span_phrases(const LineRecognizer& recognizer, std::span<const LayoutNode* const> lines,
                                 Point first, Point second) {
    const Language language = recognizer.params().language;
    std::vector<Phrase> phrases;
    for (const LayoutNode* line : lines) {
        const auto chars = recognizer.recognize_line(*line);
        if (!chars || chars->empty()) continue;
        const auto index_at = [&](Point point, End end) -> std::optional<int> {
            if (is_cjk(language)) return cjk_index_at(*chars, language, *line, point, end);
            return alpha_index_at(*chars, language, *line, point.x, end);
        };
        // On a span of one line both conditions hold, and each point sets its own end. With no
        // lines at all the loop is not entered, so front() and back() are never called on an empty
        // span.
        const std::optional<int> start = line == lines.front() ? index_at(first, End::Start) : 0;
        const std::optional<int> finish =
            line == lines.back() ? index_at(second, End::Finish) : static_cast<int>(chars->size()) - 1;
        // A second point before the first on the same line can give a finish below the start,
        // which would make the length below zero or negative.
        if (!start || !finish || *finish < *start) continue;

        // Both indices are inclusive: 3 to 7 takes five characters.
        const Chars chosen = Chars(*chars).subspan(*start, *finish - *start + 1);
        phrases.push_back({box_around(chosen), text_of(chosen)});
    }
    return phrases;
}

}  // namespace pg::ocr

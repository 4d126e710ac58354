/*
 * Chooses which characters of a line are searched for a phrase, given a selected range or a point.
 * choose_window gathers the line's nodes and takes a range directly; for a point it finds the
 * character there and lets a rule for the language decide how far the window runs. Korean may also
 * grow to the left, and Thai may first move its start back to the beginning of a listed word. A
 * window holds pointers to the line's nodes, so merge_stacked_marks, which frees nodes, has to run
 * before it is chosen.
 */
#include "ocr/lexicon/phrase_window.h"

#include <algorithm>
#include <optional>
#include <span>

#include "ocr/lexicon/phrase_dictionary.h"
#include "ocr/lexicon/word_lexicon.h"

namespace pg::ocr {
namespace {

using Characters = std::span<const LayoutNode* const>;

PhraseWindow window_of(Characters characters, bool is_one_phrase = false) {
    return {{characters.begin(), characters.end()}, is_one_phrase};
}

bool is_space(const LayoutNode* node) {
    return node->code() == u' ';
}

// Takes the first character that the range covers well enough and those that follow it without a
// break. The line must be in order from left to right, since the search ends at the first box
// beyond `to`.
PhraseWindow range_window(Characters line, int from, int to, std::size_t longest) {
    const auto overlaps_by_half = [&](const LayoutRect& box, int margin) {
        const int overlap = std::min(to, box.right) - std::max(from, box.left) + 1;
        // Measures against the narrower of the two, so a small selection inside a wide character
        // still counts: 10 to 18 within a box from 0 to 30 overlaps by 9, and 8 + 1 < 18.
        return std::min(to - from, box.span_x()) + margin < 2 * overlap;
    };
    for (std::size_t start = 0; start < line.size() && line[start]->box.left <= to; ++start) {
        if (!overlaps_by_half(line[start]->box, 1)) continue;
        std::size_t count = 1;
        while (count < longest && start + count < line.size() && overlaps_by_half(line[start + count]->box, 0)) ++count;
        return window_of(line.subspan(start, count), true);
    }
    return {};
}

// `reach` is how far beside a character the point may lie.
std::optional<std::size_t> character_at(Characters line, int point, std::optional<int> reach) {
    constexpr int kFarAway = 9999;
    // The first character that ends at or after the point; past the last one, the index equals the
    // size of the line.
    const auto next = std::ranges::find_if(line, [&](const LayoutNode* node) { return point <= node->box.right; });
    const auto index = static_cast<std::size_t>(next - line.begin());
    if (index < line.size() && point >= line[index]->box.left) return index;
    if (!reach) return std::nullopt;

    const int after_previous = index > 0 ? point - line[index - 1]->box.right : kFarAway;
    const int before_next = index < line.size() ? line[index]->box.left - point : kFarAway;
    if (std::min(after_previous, before_next) > *reach) return std::nullopt;
    // A tie goes to the next character. With a gap from 40 to 50, point 45 takes the next one and
    // 44 the previous.
    const bool takes_next = index == 0 || (index < line.size() && before_next <= after_previous);
    return takes_next ? index : index - 1;
}

// Runs on until a gap that is wide both for the line and next to the first gap.
PhraseWindow ideograph_window(Characters rest, int line_height, std::size_t longest) {
    rest = rest.first(std::min(rest.size(), longest));
    if (rest.size() <= 2) return window_of(rest);

    const auto gap_before = [&](std::size_t index) { return rest[index]->box.left - rest[index - 1]->box.right; };
    // Three quarters of the line height, rounded up: 23 for a height of 30.
    const int wide_gap = (3 * line_height + 3) / 4;
    const int first_gap = gap_before(1);
    // Evenly wide gaps mean separate characters, so gaps of 30 and 30 at height 30 leave only the
    // first. Gaps of 30 and 90 keep the first two together, as the second gap is three times the
    // first.
    if (first_gap >= wide_gap && gap_before(2) < 3 * first_gap) return window_of(rest.first(1));

    std::size_t count = 2;
    while (count < rest.size() && (gap_before(count) < wide_gap || 3 * gap_before(count) <= first_gap)) ++count;
    return window_of(rest.first(count));
}

PhraseWindow korean_window(Characters line, std::size_t start, const CodePageTables& tables) {
    const std::size_t kLongest = longest_phrase(Language::Korean);
    const auto is_letter = [&](std::size_t index) {
        return !PhraseDictionary::isOutsidePhraseScripts(tables.toUnicode(line[index]->code()));
    };
    if (!is_letter(start)) return window_of(line.subspan(start, 1));

    std::size_t begin = start;
    std::size_t end = start + 1;
    while (begin > 0 && is_letter(begin - 1)) --begin;
    while (end < line.size() && is_letter(end)) ++end;
    // Only a real space character counts; the edge of the line or a punctuation mark does not set
    // a word off.
    const bool is_set_off = (begin > 0 && is_space(line[begin - 1])) || (end < line.size() && is_space(line[end]));
    // A run that is too long is cut to begin at the pointed character: of 15 letters with the
    // sixth pointed at, the last 10 remain.
    if (end - begin > kLongest) begin = start;
    return window_of(line.subspan(begin, std::min(end - begin, kLongest)), is_set_off);
}

// The nearest begin, at or before the pointed character, of a listed word that runs over it; the pointed character
// itself when there is none.
std::size_t thai_word_start(Characters line, std::size_t pointed, const CodePageTables& tables,
                            const WordLexicon& words) {
    const std::size_t kLongest = longest_phrase(Language::Thai);
    const auto letters_of = [&](std::size_t index) {
        std::u16string letters;
        for (int rank = 0; rank < line[index]->count; ++rank) letters += tables.toUnicode(line[index]->codes[rank]);
        return letters;
    };
    // Counts down from the pointed character itself; the decrement inside the test lets the
    // unsigned index reach 0 without wrapping.
    for (std::size_t begin = pointed + 1; begin-- > 0 && pointed - begin < kLongest && !is_space(line[begin]);) {
        std::u16string word;
        for (std::size_t end = begin; end < line.size() && end - begin < kLongest && !is_space(line[end]); ++end) {
            word += letters_of(end);
            // A word that ends before the pointed character does not hold it, so lookups begin
            // only once `end` has reached it.
            if (end >= pointed && words.lookup_utf16(word) == Lookup::Found) return begin;
        }
    }
    return pointed;
}

PhraseWindow thai_window(Characters rest) {
    std::size_t count = 0;
    for (std::size_t codes = 0; count < rest.size() && !is_space(rest[count]); ++count) {
        // The limit is on codes, marks included, not on nodes: with two codes each, ten letters
        // fit into 20 and the eleventh is left out.
        codes += static_cast<std::size_t>(std::max(rest[count]->count, 1));
        if (codes > longest_phrase(Language::Thai)) break;
    }
    return window_of(rest.first(count));
}

}  // namespace

void merge_stacked_marks(NodePool& pool, LayoutNode& line) {
    for (LayoutNode& mark : children(line)) {
        LayoutNode* letter = mark.prev;
        if (!letter || letter->box != mark.box) continue;
        // A letter with no room for another code loses the mark, whose node is freed all the same.
        if (letter->count < kMaxCandidates) letter->codes[letter->count++] = mark.code();
        pool.freeChar(&mark);
    }
}

PhraseWindow choose_window(const LayoutNode& line, const PhraseTarget& target, const CodePageTables& tables,
                           const WordLexicon* thai_words) {
    std::vector<const LayoutNode*> characters;
    for (const LayoutNode& node : children(line)) characters.push_back(&node);
    if (characters.empty()) return {};

    const Language language = tables.language();
    if (target.form == PhraseTarget::Form::Range) {
        return range_window(characters, target.from, target.to, longest_phrase(language));
    }

    const int line_height = line.box.span_y();
    // Only a Line target may miss the characters, by up to the height of the line; any other point
    // must lie within a box.
    const auto reach = target.form == PhraseTarget::Form::Line ? std::optional(line_height) : std::nullopt;
    auto start = character_at(characters, target.from, reach);
    if (!start) return {};
    if (language == Language::Thai && thai_words) start = thai_word_start(characters, *start, tables, *thai_words);
    if (language == Language::Korean) return korean_window(characters, *start, tables);
    const Characters rest = Characters(characters).subspan(*start);
    return is_cjk(language) ? ideograph_window(rest, line_height, longest_phrase(language)) : thai_window(rest);
}

}  // namespace pg::ocr

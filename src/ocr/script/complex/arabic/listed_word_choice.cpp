#include "ocr/script/complex/arabic/listed_word_choice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ocr/script/complex/arabic/forms/passes.h"

namespace pg::ocr::script::arabic {
namespace {

enum class Listing { Listed, Unlisted, Letter };

// A word's glyphs, from its leftmost to its rightmost, and the columns that they span.
template <class Node>
struct Word {
    Node* first;
    Node* last;
    int left;
    int right;
    Listing listing;
};

template <class Node>
Listing listing_of(const Word<Node>& word, const RecognizerContext& context) {
    std::u16string text;  // in reading order, from the right
    for (const GlyphNode* node = word.last;; node = node->prev) {
        text += node->code;
        if (node == word.first) break;
    }
    if (text.size() < 2) return Listing::Letter;
    return is_listed_word(context, text) ? Listing::Listed : Listing::Unlisted;
}

// The words of a reading, each with the columns that it spans and its listing.
template <class Node>
std::vector<Word<Node>> listed_words(const std::vector<std::vector<Node*>>& glyphs_of_words,
                                     const RecognizerContext& context) {
    std::vector<Word<Node>> words;
    for (const std::vector<Node*>& glyphs : glyphs_of_words) {
        Word<Node> word{glyphs.front(), glyphs.back(), glyphs.front()->box.left, glyphs.front()->box.right,
                        Listing::Letter};
        for (const Node* node : glyphs) {
            word.left = std::min(word.left, node->box.left);
            word.right = std::max(word.right, node->box.right);
        }
        word.listing = listing_of(word, context);
        words.push_back(word);
    }
    return words;
}

// Words of both readings that overlap one another, by their places in each list.
struct Run {
    std::size_t first_own, end_own;
    std::size_t first_other, end_other;
};

std::vector<Run> overlapping_runs(const auto& own, const auto& other) {
    std::vector<Run> runs;
    std::size_t i = 0, j = 0;
    while (i < own.size() || j < other.size()) {
        Run run{i, i, j, j};
        const bool own_first = j == other.size() || (i < own.size() && own[i].left <= other[j].left);
        int right = own_first ? own[i++].right : other[j++].right;
        for (;;) {
            if (i < own.size() && own[i].left <= right) {
                right = std::max(right, own[i++].right);
            } else if (j < other.size() && other[j].left <= right) {
                right = std::max(right, other[j++].right);
            } else {
                break;
            }
        }
        run.end_own = i;
        run.end_other = j;
        runs.push_back(run);
    }
    return runs;
}

// Whether any of the words from `first` up to `end` has that listing.
bool any_is(const auto& words, std::size_t first, std::size_t end, Listing listing) {
    return std::any_of(words.begin() + first, words.begin() + end,
                       [&](const auto& word) { return word.listing == listing; });
}

// Copies the glyphs from `first` to `last` of the other reading in after `prev`.
bool copy_glyphs(GlyphLine& line, GlyphNode* prev, const GlyphNode* first, const GlyphNode* last) {
    int count = 1;
    for (const GlyphNode* node = first; node != last; node = node->next) ++count;
    if (count > line.room()) return false;
    for (const GlyphNode* from = first;; from = from->next) {
        GlyphNode* node = line.addChar(prev, from->box);
        GlyphNode* const before = node->prev;
        GlyphNode* const after = node->next;
        *node = *from;
        node->prev = before;
        node->next = after;
        if (!node->blank) traits(*node).marks.clear();  // those of the other reading's line
        prev = node;
        if (from == last) return true;
    }
}

}  // namespace

int take_listed_words(GlyphLine& line, const GlyphLine& other, const RecognizerContext& context) {
    auto own_words = listed_words(words_of(line), context);
    const auto other_words = listed_words(words_of(other), context);
    int taken = 0;
    for (const Run& run : overlapping_runs(own_words, other_words)) {
        if (run.first_own == run.end_own || run.first_other == run.end_other) continue;
        const bool own_lacks_one = any_is(own_words, run.first_own, run.end_own, Listing::Unlisted);
        const bool other_holds_all = any_is(other_words, run.first_other, run.end_other, Listing::Listed) &&
                                     !any_is(other_words, run.first_other, run.end_other, Listing::Unlisted);
        if (!own_lacks_one || !other_holds_all) continue;
        GlyphNode* const first = own_words[run.first_own].first;
        GlyphNode* const last = own_words[run.end_own - 1].last;
        if (!copy_glyphs(line, first->prev, other_words[run.first_other].first, other_words[run.end_other - 1].last))
            continue;
        // A freed glyph keeps its links, so the walk goes on from it.
        for (GlyphNode* node = first;; node = node->next) {
            line.freeChar(node);
            if (node == last) break;
        }
        ++taken;
    }
    return taken;
}

}  // namespace pg::ocr::script::arabic

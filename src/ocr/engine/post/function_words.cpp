/*
 * Puts a space back into a line of recognised characters where a short function word has run into
 * its neighbour. splitFunctionWords looks for the words of the language in the line's text,
 * seam_of judges each find by its neighbours, the gaps and the word list, and insert_space_after
 * adds the missing node. Text and nodes are matched by index, so the index is built again after
 * each insertion. splitFrenchA walks the nodes themselves and tests "à" by a milder rule for the
 * gap.
 */
#include "ocr/engine/post/text_post_processor.h"

#include <algorithm>
#include <span>

#include "ocr/core/character_classes.h"
#include "ocr/core/language_profile.h"
#include "ocr/core/mean.h"
#include "ocr/engine/code_lists.h"
#include "ocr/lexicon/line_candidates.h"

namespace pg::ocr {
namespace {

using Words = std::span<const std::u16string_view>;

constexpr std::u16string_view kFrench[] = {u"à",   u"avant", u"avec", u"chez", u"dans", u"de",   u"la",   u"un",
                                           u"des", u"en",    u"par",  u"pour", u"sans", u"sous", u"sur",  u"vers",
                                           u"vu",  u"dès",   u"et",   u"ne",   u"ni",   u"ou",   u"mais", u"que",
                                           u"car", u"donc",  u"or",   u"soit", u"si"};
constexpr std::u16string_view kGerman[] = {u"wenn", u"weil", u"bis",  u"als",  u"da",   u"seit", u"damit", u"ob",
                                           u"daß",  u"und",  u"oder", u"denn", u"aber", u"dass", u"durch", u"gegen",
                                           u"ohne", u"um",   u"an",   u"auf",  u"in",   u"vor",  u"ein",   u"am",
                                           u"von",  u"dazu", u"für",  u"über", u"zu",   u"das"};
constexpr std::u16string_view kItalian[] = {u"il",  u"di", u"da", u"con", u"in",  u"tra", u"fra", u"su",
                                            u"per", u"io", u"tu", u"noi", u"voi", u"lei", u"lui", u"loro",
                                            u"a",   u"e",  u"è",  u"una", u"che", u"non", u"un",  u"dal"};
constexpr std::u16string_view kSpanish[] = {u"que",  u"y",    u"o",   u"a",    u"como", u"si",  u"pero", u"donde",
                                            u"sino", u"ante", u"con", u"bajo", u"de",   u"en",  u"por",  u"sin",
                                            u"para", u"tras", u"yo",  u"tú",   u"él",   u"la",  u"te",   u"nos",
                                            u"le",   u"os",   u"una", u"un",   u"unas", u"los", u"el",   u"las"};

// Languages without a list get an empty span, so splitFunctionWords does nothing for them and
// has_function_words is false.
Words function_words(Language language) {
    switch (language) {
        case Language::French: return kFrench;
        case Language::German: return kGerman;
        case Language::Italian: return kItalian;
        case Language::Spanish: return kSpanish;
        default: return {};
    }
}

// The way along the line: towards `next` or towards `prev`.
using Direction = LayoutNode* LayoutNode::*;
constexpr Direction kForward = &LayoutNode::next;
constexpr Direction kBackward = &LayoutNode::prev;

constexpr bool is_letter(Code code) {
    return is_latin_letter(code) || code >= u'À';
}

// The gap between a character and its neighbour in that direction; 1 when they abut.
int gap_beside(const LayoutNode& node, Direction direction) {
    // The neighbour on that side must exist. Callers subtract 1 to get the number of blank pixels.
    return direction == kForward ? node.next->box.left - node.box.right : node.box.left - node.prev->box.right;
}

// The word that begins or ends at the character, in reading order.
std::u16string collectWord(const LayoutNode* node, Direction direction) {
    // The character itself is part of the word, and apostrophes are kept. Going backward gathers
    // the letters last to first, hence the reversal.
    std::u16string word;
    for (; node && (is_letter(node->code()) || node->code() == u'\''); node = node->*direction) word += node->code();
    if (direction == kBackward) std::ranges::reverse(word);
    return word;
}

// The number of characters up to the first space or stop.
int token_length(const LayoutNode* node, Direction direction) {
    // Digits and other signs count here, though collectWord stops at them, so a token can be
    // longer than the word collected from the same character.
    int length = 0;
    for (; node && !is_any_of(node->code(), u" ,.:;?"); node = node->*direction) ++length;
    return length;
}

// Whether the gap beside the character is six times those between the `letters` beyond it.
bool gapIsWide(const LayoutNode& node, int letters, Direction direction) {
    // With fewer than two letters beyond, there is no inner gap to compare with. Otherwise the
    // token reaches past the character, so its neighbour exists.
    if (letters < 2) return false;
    Mean inner;
    const LayoutNode* letter = node.*direction;
    for (int i = 1; i < letters; ++i, letter = letter->*direction)
        if (const int gap = gap_beside(*letter, direction); gap >= 2) inner.add(gap - 1);
    // Blank pixels are compared with their mean, without dividing: inner gaps of 2, 2 and 3 leave
    // 1, 1 and 2 blank, sum 4 in 3 gaps, so at least 8 are needed here (8 × 3 = 24 = 6 × 4). If
    // all the letters abut, 6 are enough.
    const int excess = gap_beside(node, direction) - 1;
    return inner.empty() ? excess >= 6 : excess * inner.count >= 6 * inner.sum;
}

void insert_space_after(NodePool& pool, LayoutNode& line, LayoutNode& node) {
    const LayoutRect both = united(node.box, node.next->box);
    // The space fills the blank columns between the two characters and is as tall as both
    // together. `node` must have a successor.
    LayoutNode* space =
        pool.addChar(&line, &node, node.next, {node.box.right + 1, both.top, node.next->box.left - 1, both.bottom});
    space->count = 1;
    space->codes[0] = u' ';
    space->scriptPass = true;
}

bool is_known(const WordForm& words, std::u16string_view word) {
    return words.root_form_of_codes(word).has_value();
}

// The whole is no word, or what follows the small word is one by itself.
bool reads_better_parted(const WordForm& words, const LayoutNode& first, std::size_t length) {
    // With "sur" in "surtout", `length` is 3: a list that holds both "surtout" and "tout" allows
    // the split, one that holds only "surtout" forbids it. The small word consists of letters, so
    // the whole is never shorter than `length`.
    const std::u16string whole = collectWord(&first, kForward);
    return !is_known(words, whole) || is_known(words, std::u16string_view(whole).substr(length));
}

bool is_glued_to_next(const WordForm& words, const LayoutNode& first, const LayoutNode& last, int length) {
    const int rest = token_length(&first, kForward) - length;
    return gapIsWide(last, rest, kForward) && reads_better_parted(words, first, length);
}

bool is_glued_to_previous(const WordForm& words, const LayoutNode& first, const LayoutNode& last, int length) {
    const int token = token_length(&last, kBackward);
    if (!gapIsWide(first, token - length, kBackward)) return false;
    const std::u16string whole = collectWord(&last, kBackward);
    // The last test is for a token whose letters are cut short by digits or signs: in "12xa" the
    // token has 4 characters but the word "xa" only 2, fewer than 3, so the word list has no say.
    return profile_of(words.language()).wide_gap_glues_function_words || !is_known(words, whole) ||
           std::ssize(whole) < std::min(token, 3);
}

// The line's characters by index, beside its text in small letters.
struct IndexedLine {
    // Node i and text[i] are the same character only as long as lineText gives one byte for each
    // node. Each byte is widened to the code of the same value, which lets accented letters match
    // the lists.
    explicit IndexedLine(LayoutNode& line) {
        for (LayoutNode& one : children(line)) nodes.push_back(&one);
        for (const char byte : lineText(line)) text += static_cast<unsigned char>(byte);
    }

    std::vector<LayoutNode*> nodes;
    std::u16string text;
};

// The character after which a space belongs, for the small word at index `start`; null when it is not glued.
LayoutNode* seam_of(const IndexedLine& line, std::size_t start, int length, const WordForm& words) {
    const std::size_t end = start + length;
    // A word at either end of the line is left alone, which also guarantees that first.prev and
    // last.next exist.
    if (start == 0 || end >= line.text.size()) return nullptr;
    LayoutNode &first = *line.nodes[start], &last = *line.nodes[end - 1];
    const Code before = line.text[start - 1], after = line.text[end];

    // In "il va dela maison", "de" starts at 6 and ends at 8, after a space and before a letter,
    // so the seam is its "e". A find with letters on both sides lies inside a word and passes
    // neither test.
    if (end > 4 && before == u' ' && is_letter(after))
        return is_glued_to_next(words, first, last, length) ? &last : nullptr;
    // Here the small word is glued to the letter before it, so the space goes after that letter,
    // and at least two characters must follow the space behind the word.
    const bool ends_a_word = end + 2 < line.text.size() && after == u' ' && is_letter(before);
    return ends_a_word && is_glued_to_previous(words, first, last, length) ? first.prev : nullptr;
}

// The gap on that side of "à" is half as wide again as the one after it.
bool stands_apart(const LayoutNode& a_grave, Direction side) {
    const LayoutNode* neighbour = a_grave.*side;
    const LayoutNode* opposite = side == kForward ? a_grave.prev : a_grave.next;
    // The neighbour needs another one beyond it, since the gap between those two is the measure.
    if (!neighbour || neighbour->code() < u'A' || neighbour->code() > u'z' || !(neighbour->*side)) return false;
    if (is_letter(code_of(opposite)) || collectWord(&a_grave, side).size() < 2) return false;
    const int gap = gap_beside(a_grave, side);
    // A gap of 4 has 3 blank pixels: it passes against an inner gap of 2 (15 < 30) but not against
    // one of 3 (30 < 30).
    return gap > 3 && 15 * (gap_beside(*neighbour, side) - 1) < 10 * (gap - 1);
}

}  // namespace

bool has_function_words(Language language) {
    return !function_words(language).empty();
}

void splitFunctionWords(NodePool& pool, LayoutNode& line, const WordForm& words) {
    IndexedLine indexed(line);
    for (const std::u16string_view word : function_words(words.language())) {
        for (auto at = indexed.text.find(word); at != word.npos; at = indexed.text.find(word, at + word.size())) {
            if (LayoutNode* seam = seam_of(indexed, at, static_cast<int>(word.size()), words)) {
                insert_space_after(pool, line, *seam);
                // The insertion shifts every later index. The search goes on from the old
                // position, so a one-letter word parted from the letter before it is found once
                // more, but it now has spaces on both sides and seam_of turns it down.
                indexed = IndexedLine(line);
            }
        }
    }
}

void splitFrenchA(NodePool& pool, LayoutNode& line, const WordForm& words) {
    for (LayoutNode& one : children(line)) {
        if (one.code() != u'à') continue;
        if (stands_apart(one, kForward)) {
            if (reads_better_parted(words, one, 1)) insert_space_after(pool, line, one);
        } else if (stands_apart(one, kBackward) && !is_known(words, collectWord(&one, kBackward))) {
            insert_space_after(pool, line, *one.prev);
        }
    }
}

}  // namespace pg::ocr

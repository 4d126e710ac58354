/*
 * Has the words that judge_words finds foreign read again as Latin text, and puts the result into
 * the line where it holds up. Each word is built as a line of its own in a temporary block, read,
 * given back the Arabic readings saved for its places, and then spliced in or dropped. Places are
 * matched by the edges of their boxes, so a word whose outer edges match no character leaves the
 * line as it is.
 */
#include "ocr/script/complex/arabic/rtl/resegment_line.h"

#include "ocr/script/complex/arabic/letters.h"
#include "ocr/script/complex/arabic/rtl/word_judging.h"
#include "ocr/script/glyph/glyph_class.h"

namespace pg::ocr::script::arabic {
namespace {

constexpr int kSmallestReadable = 19;  // pixels

bool is_digit(const LayoutNode* node) {
    return node && kAsciiDigits.contains(node->code());
}

// Gives a character of the English reading the Arabic reading that was saved for its place, if there is one.
void restore_reading(LayoutNode& character, const std::vector<SavedReading>& saved, NodePool& pool) {
    for (auto reading = saved.begin(); reading != saved.end(); ++reading) {
        const SavedReading after = reading + 1 == saved.end() ? SavedReading() : reading[1];
        const bool same_left = character.box.left == reading->box.left;
        const bool same_right = character.box.right == reading->box.right;
        // Looked up on each round, because a split meem frees this neighbour and a fused word adds
        // a new one, and neither leaves the loop.
        LayoutNode* next = character.next;

        const bool is_lam = reading->code == u'J' || reading->code == kLam.base;
        // A lam is matched by its right edge; its left edge may differ if a digit stands before it
        // or an alef was saved right after it.
        if (is_lam && same_right && (same_left || is_digit(character.prev) || after.code == kAlef.base)) {
            character.codes[0] = kLam.base;
            if (next && after.code == kAlef.base) next->codes[0] = kAlef.base;
            return;
        }
        if (!same_left) continue;
        if (reading->code == kPercent && (same_right || is_digit(next) || (next && is_digit(next->next)))) {
            character.codes[0] = kPercent;
            if (next && next->code() == u'.') pool.freeChar(next);
            return;
        }

        // Two English characters that together cover the saved meem become one again.
        const bool is_split_meem = reading->code == kMeem.base && next && reading->box.right == next->box.right;
        // One English character that covers both a yeh and a feh becomes two. This needs the feh
        // to be the very next saved reading. The character added for it gets a box here, but no
        // code.
        const bool is_fused_word =
            reading->code == kYeh.base && after.code == kFeh.base && character.box.right >= after.box.right - 5;
        if (!is_split_meem && !is_fused_word && !same_right) continue;
        character.codes[0] = reading->code;
        if (!is_split_meem && !is_fused_word) return;
        character.box = reading->box;
        if (is_split_meem)
            pool.freeChar(next);
        else
            pool.addChar(character.parent, &character, next, after.box);
    }
}

int count_significant(const LayoutNode& word) {
    return static_cast<int>(std::ranges::count_if(children(word), [](const LayoutNode& character) {
        return !is_one_of(character.code(), u"'(),-.") || (character.code() == u')' && character.score() > 25);
    }));
}

// One character alone is as likely a misread Arabic letter, unless it is a large digit inside the line.
bool is_plausible_alone(char16_t code, const LayoutRect& box, const LayoutNode& word, const LayoutNode& line) {
    // The last test asks for a slender 1: at a width of 20 it must be at least 36 high.
    return word.box.left != line.box.left && word.box.right != line.box.right && code >= u'0' && code <= u'8' &&
           box.span_x() >= 20 && (code != u'1' || box.span_y() >= 9 * box.span_x() / 5);
}

// Restores the saved readings in a word that has been read again, and says whether it should replace the old one.
bool restore_and_accept(LayoutNode& word, const LayoutRect& old_box, const std::vector<SavedReading>& saved,
                        const LayoutNode& line, NodePool& pool) {
    // Taken, like `last_code` below, before the saved readings go in, so the test for a lone
    // character looks at the English reading.
    const int significant = count_significant(word);
    char16_t last_code = 0;
    LayoutRect last_box;
    for (LayoutNode& character : children(word)) {
        last_code = character.code();
        restore_reading(character, saved, pool);
        // One character left without a code rejects the whole word, so none such gets into the
        // line.
        if (character.code() == 0) return false;
        character.count = std::max(1, character.count);
        last_box = character.box;
    }

    const int lost_on_right = old_box.right - word.box.right;
    // At a height of 30, a right edge that falls short by up to 12, or by 30 or more, counts as
    // kept. A loss in between exempts the word from the test for a lone character.
    const bool rightKept = lost_on_right <= 2 * word.box.span_y() / 5 || lost_on_right >= word.box.span_y();
    const bool sameLeft = word.box.left == old_box.left;
    const bool is_alone = rightKept && last_code != u'%' && significant < 2 && (sameLeft || last_code != u'S');
    return !is_alone || is_plausible_alone(last_code, last_box, word, line);
}

// Puts the word's characters in place of those of the line that have the same outer edges.
void RtlSpliceLine(NodePool& pool, LayoutNode& line, const LayoutNode& word) {
    if (!word.firstChild) return;
    const LayoutRect& first = word.firstChild->box;
    const LayoutRect& last = last_child(word)->box;
    const auto share_rows = [](const LayoutRect& a, const LayoutRect& b) {
        return a.bottom < b.top && a.top > b.bottom;
    };

    LayoutNode* start = nullptr;
    LayoutNode* end = line.firstChild;
    // The search stops at the first match for the right edge. If that comes before any match for
    // the left edge, the line stays unchanged.
    for (; end; end = end->next) {
        if (end->code() == u' ') continue;
        if (!start && end->box.left == first.left && share_rows(end->box, first)) start = end;
        if (end->box.right == last.right && share_rows(end->box, last)) break;
    }
    if (!start || !end) return;
    // The letters of a ligature share one box.
    while (end->next && end->next->box == end->box) end = end->next;

    for (const LayoutNode& character : children(word)) {
        if (character.code() == u' ') continue;
        // Each copy goes in directly before `start`, which keeps the copies in order and needs
        // `start` to stay linked until the last one is in.
        LayoutNode* copy = pool.addChar(&line, start->prev, start, character.box);
        copy->scriptPass = true;
        copy->count = character.count;
        copy->codes = character.codes;
        copy->scores = character.scores;
    }
    // The step reads `next` from a node that has just been freed, so it relies on freeChar leaving
    // that link.
    for (LayoutNode *old = start, *after = end->next; old != after; old = old->next) pool.freeChar(old);
}

}  // namespace

void RtlResegmentLine(LayoutNode& line, const DibImage& page, NodePool& pool, const LatinReader& read_latin) {
    // The whole line is judged before any word is replaced, and the judgement holds copies of the
    // boxes, so splicing one word does not disturb the records of the next.
    const LineJudgement judgement = judge_words(line, page);
    for (const RtlWordRecord& record : judgement.foreign_words) {
        LayoutNode* block = pool.addBlock(nullptr, pool.firstBlock(), record.box);
        LayoutNode& word = *pool.addLine(block, nullptr, nullptr, record.box);
        for (LayoutNode* last = nullptr; const LayoutRect& glyph : record.glyphs)
            last = pool.addChar(&word, last, nullptr, glyph);

        if (std::min(record.box.width(), record.box.height()) >= kSmallestReadable) read_latin(word);
        if (restore_and_accept(word, record.box, judgement.saved, line, pool)) RtlSpliceLine(pool, line, word);
        // The line has received copies, so the block can go whether or not the word was taken.
        pool.freeBlock(block);
    }
}

}  // namespace pg::ocr::script::arabic

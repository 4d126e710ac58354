/*
 * Looks in the alphabetic reading for an opening bracket followed by a marker letter, and rewrites
 * the characters at the same place in the CJK line as bracket, letter, bracket. The outer function
 * only picks candidates. The inner one decides from the CJK line whether a repair is due and edits
 * that line in place, while the alphabetic line is only read.
 */
#include "ocr/engine/merge/merge_passes.h"
#include "ocr/engine/merge/two_readings.h"

namespace pg::ocr {
namespace {

void read_as(LayoutNode& node, Code code, int score) {
    node.count = 1;
    node.codes[0] = code;
    node.scores[0] = static_cast<std::uint16_t>(score);
}

// `letter` is the middle of what the alphabetic reading takes for a marker.
void repair_enumerator(NodePool& pool, LayoutNode& cjk_line, const LayoutNode& letter) {
    const LayoutNode &opening = *letter.prev, &closing = *letter.next;
    const merge::Span span{opening.box.left, closing.box.right};
    const bool closed = closing.code() == u')';

    LayoutNode* anchor = nullptr;
    bool fused = false;  // "C)" has run together into an o
    for (LayoutNode& cjk : children(cjk_line)) {
        if (!span.holds(cjk.box)) continue;
        if (!anchor && cjk.next && cjk.next->next) {
            fused = cjk.code() == u'(' && is_any_of(cjk.next->code(), u"oO");
            // A closing bracket two places after the first character in the span means that the
            // CJK line has its marker already, so it stays untouched.
            if (!fused && cjk.next->next->code() == u')') return;
            anchor = &cjk;
        } else if (anchor && (closed || (fused && cjk.box.right <= letter.box.right))) {
            pool.freeChar(&cjk);
        }
    }
    // Nothing has been freed on this path, because freeing needs an anchor and a marker that is
    // closed or fused.
    if (!anchor || (!closed && !fused)) return;

    anchor->box = opening.box;
    read_as(*anchor, u'(', anchor->score());
    LayoutNode* middle = pool.addChar(&cjk_line, anchor, anchor->next, letter.box);
    read_as(*middle, fused ? u'C' : letter.code(), letter.score());
    LayoutNode* last = pool.addChar(&cjk_line, middle, middle->next, fused ? letter.box : closing.box);
    read_as(*last, u')', closing.score());
    if (fused) {
        // The letter's box covers both signs, so it is split: from 10 to 30, the C ends at 20 and
        // the bracket starts at 21.
        middle->box.right = (letter.box.left + letter.box.right) / 2;
        last->box.left = middle->box.right + 1;
    }
}

}  // namespace

void repair_enumerators(NodePool& pool, LayoutNode& cjk_line, const LayoutNode& alpha_line) {
    for (const LayoutNode& letter : children(alpha_line))
        if (code_of(letter.prev) == u'(' && is_any_of(letter.code(), u"ABCDEc") && code_of(letter.next) != 0)
            repair_enumerator(pool, cjk_line, letter);
}

}  // namespace pg::ocr

/*
 * Regroups marks that a horizontal line shows lying on their side, where 一 is a tall narrow stroke
 * and the strokes of 二 and 三 stand side by side. mergeDots joins neighbouring nodes by their codes
 * alone. recheckStrokes goes back to the image: it replaces suspect nodes by unnamed pieces, then
 * joins close pieces and names each group by its number of pieces, size and place.
 */
#include "ocr/engine/post/text_post_processor.h"

#include "ocr/core/image_ops.h"
#include "ocr/core/mean.h"
#include "ocr/engine/merge/cjk_signs.h"
#include "ocr/engine/merge/merge_passes.h"

namespace pg::ocr {
namespace {

// The node must have a next; its box is read before it is freed.
void absorb_next(NodePool& pool, LayoutNode& node) {
    node.box = united(node.box, node.next->box);
    pool.freeChar(node.next);
}

int mean_full_height(const LayoutNode& line) {
    Mean height;
    // Spaces, low marks and the last node are left out, so that punctuation does not pull the mean
    // down.
    for (const LayoutNode& one : children(line))
        if (one.next && one.code() != u' ' && one.box.span_y() >= line.box.height() / 2) height.add(one.box.height());
    return height.value_or(line.box.height());
}

bool may_be_strokes(const LayoutNode& one, const CjkSigns& signs) {
    if (one.code() == u'-' && one.box.span_y() >= 2 * one.box.width()) return true;
    if (one.code() == signs.one || one.code() == signs.two || one.code() == signs.three) return true;
    // A lying stroke is at least four times as high as wide, but so is an l or a 1, hence the
    // exception for the alphabetic pass.
    return one.box.span_y() >= 4 * one.box.width() && one.type != kFromAlphabeticPass;
}

// The boxes of the ink between blank columns.
std::vector<LayoutRect> splitByColumns(const DibImage& image, const LayoutRect& box) {
    const std::vector<int> columns = projection_profile(image, box, Profile::PerColumn);
    std::vector<LayoutRect> pieces;
    // Column sums 3 2 0 0 4 give the pieces 0 to 1 and 4 to 4; the second blank yields an empty
    // stretch, which is skipped.
    for (int first = 0, end = 0; first < std::ssize(columns); first = end + 1) {
        for (end = first; end < std::ssize(columns) && columns[end] > 0;) ++end;
        if (end > first)
            pieces.push_back(trim_blank_margins(image, {box.left + first, box.top, box.left + end - 1, box.bottom}));
    }
    return pieces;
}

bool is_unnamed(const LayoutNode* node) {
    return node && node->count == 0;
}

Code name_of_group(const LayoutRect& box, int pieces, const LayoutRect& line, int char_height, const CjkSigns& signs) {
    // Dots are told from strokes by their small extent across the line, and are accepted only when
    // centred in its first quarter.
    const bool near_the_start = (box.left + box.right) / 2 - line.left < line.width() / 4;
    if (pieces == 3) return signs.three;
    if (pieces == 2) return near_the_start && box.span_y() < line.height() / 3 ? u':' : signs.two;
    return near_the_start && box.span_x() < 3 * box.span_y() && box.span_y() < char_height / 4 ? u'.' : signs.one;
}

}  // namespace

void mergeDots(NodePool& pool, LayoutNode& line) {
    for (LayoutNode& dot : children(line)) {
        // Exactly two dots make a colon. In a run of three, the first sees a third behind the
        // second and the others see a dot before them, so an ellipsis stays.
        if (dot.code() != u'.' || code_of(dot.prev) == u'.' || !dot.next) continue;
        const bool colon = dot.next->code() == u'.' && code_of(dot.next->next) != u'.';
        if (!colon && !is_any_of(dot.next->code(), u",'")) continue;
        absorb_next(pool, dot);
        dot.codes[0] = colon ? u':' : u';';
        dot.scores[0] = 0;
    }
}

void recheckStrokes(const DibImage& image, Language language, NodePool& pool, LayoutNode& line) {
    const CjkSigns& signs = cjk_signs(language);
    const int char_height = mean_full_height(line);

    for (LayoutNode& one : children(line)) {
        if (!may_be_strokes(one, signs)) continue;
        const std::vector<LayoutRect> pieces = splitByColumns(image, one.box);
        const std::size_t strokes = one.code() == signs.three ? 3 : one.code() == signs.two ? 2 : 0;
        // Fewer pieces than the sign has strokes means that strokes touch; the reading is then
        // kept.
        if (pieces.size() < strokes) continue;
        // one.prev is read afresh for each piece, so the pieces line up from left to right in
        // front of the old node.
        for (const LayoutRect& piece : pieces) pool.addChar(&line, one.prev, &one, piece);
        pool.freeChar(&one);
    }

    for (LayoutNode& group : children(line)) {
        if (!is_unnamed(&group)) continue;
        int pieces = 1;
        // Pieces of different old nodes may join, up to three, while the group spans at most 1.1
        // character heights: 44 for a height of 40.
        for (;
             pieces < 3 && is_unnamed(group.next) && 10 * (group.next->box.right - group.box.left) <= 11 * char_height;
             ++pieces)
            absorb_next(pool, group);
        group.count = 1;
        group.codes[0] = name_of_group(group.box, pieces, line.box, char_height, signs);
        group.scores[0] = 1;
    }
}

}  // namespace pg::ocr

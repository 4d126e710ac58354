/*
 * Turns a binary page image into one block of text lines by running the CJK passes in a fixed
 * order over one shared node pool. Components are gathered in a single heap, made into whole
 * characters with a direction, and grown into lines, which are then merged, cut at column gaps and
 * filtered. The passes edit the tree in place, so each works on what the one before it left. The
 * direction asked for and the language decide which passes run and where the usual line size comes
 * from. On failure the pool is emptied.
 */
#include "ocr/layout/cjk/cjk_layout.h"

#include <cstdint>

#include "ocr/core/language_profile.h"
#include "ocr/layout/cjk/cjk_page.h"
#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

// Well above what a newspaper page has. The passes compare each with each, so a picture of gravel must be thinned out.
// A picture larger than ordinary may hold one component to every kPixelsOfComponent of its pixels, and a line to
// every kPixelsOfLine, where that is more, so that a long page is laid out whole however much print it holds: even
// small print has fewer.
constexpr std::size_t kWorkableComponents = 20000;
constexpr std::size_t kWorkableLines = 2500;
constexpr std::int64_t kPixelsOfComponent = 200;
constexpr std::int64_t kPixelsOfLine = 4000;

// The fixed floor holds until the page outgrows it: for components up to 20000 * 200 = 4,000,000
// pixels, for lines up to 10,000,000. A page of 3000 by 4000 may hold 60000 components and 3000
// lines. The product is taken in 64 bits, since that of two int sides could overflow.
std::size_t workable(const CjkPage& page, std::size_t least, std::int64_t pixels_of_one) {
    return std::max(least, static_cast<std::size_t>(std::int64_t{page.width} * page.height / pixels_of_one));
}

// The smallest children of `node`, as many as it has beyond `limit`.
std::vector<LayoutNode*> smallest_beyond(LayoutNode& node, std::size_t limit) {
    std::vector<LayoutNode*> nodes = child_list(node);
    if (nodes.size() <= limit) return {};
    std::ranges::stable_sort(nodes, {}, [](const LayoutNode* child) { return longer_side(child->box); });
    // The smallest stand in front after the sort, so cutting the list to the excess keeps just
    // those: 20005 children under a limit of 20000 yield 5.
    nodes.resize(nodes.size() - limit);
    return nodes;
}

// A Korean page has one direction: that of most of its characters, and vertical on a tie.
void voteDirection(LayoutNode& heap) {
    int vertical_lead = 0;
    for (const LayoutNode& character : children(heap)) vertical_lead += character.vertical ? 1 : -1;
    for (LayoutNode& character : children(heap)) character.vertical = vertical_lead >= 0;
}

void turnVerticalChars(LayoutNode& heap, int page_height) {
    for (LayoutNode& character : children(heap))
        if (character.vertical) character.box = to_vertical_frame(character.box, page_height);
}

// Leaves `heap` with the page's characters, each in the frame of its direction.
CjkSizeEstimate prepare_characters(const CjkPage& page, LayoutNode& heap, const LayoutOptions& options) {
    const bool automatic = options.direction == LayoutDirection::Automatic;
    const bool korean = profile_of(options.language).one_direction_a_page;
    CjkSizeEstimate estimate;
    // With a fixed direction the heap is turned as a whole, before its boxes are compared, and the
    // estimate stays all 0.
    if (options.direction == LayoutDirection::Vertical) toggleVerticalFrame(heap, page.height);
    if (automatic) estimate = estimateCharSize(page, heap);
    if (automatic && !korean) join_character_pieces(page.pool, heap, estimate);

    dropTinyNodes(page);
    dropHugeComponents(page, heap, heap.vertical);
    mergeOverlappingChars(page.pool, heap);
    if (!automatic) return estimate;

    // The boxes are turned only once the directions are settled, since the Korean vote may
    // overrule the choice of single characters.
    decide_char_directions(page, heap, estimate);
    if (korean) voteDirection(heap);
    turnVerticalChars(heap, page.height);
    return estimate;
}

// A merge widens a line's box, which can bring further lines within reach of an earlier test, so
// the crossing and contained passes are repeated. After a pass that answers whether it merged, the
// repeat runs only if it did.
void merge_lines(const CjkPage& page, int line_size) {
    mergeCrossingLines(page, line_size);
    mergeContainedLines(page);
    mergeCrossingLines(page, line_size);
    if (chainAlignedLines(page)) mergeContainedLines(page);
    if (joinFragments(page)) mergeContainedLines(page);
    if (pairShortLines(page)) mergeCrossingLines(page, line_size);
    joinAcrossGaps(page);
    mergeCrossingLines(page, line_size);
    mergeContainedLines(page);
}

bool looks_like_text(const CjkPage& page, const LayoutNode& line, bool rule_mode) {
    const LayoutRect& box = line.box;
    if (box.height() <= 13 || box.height() > 2 * box.width()) return false;
    if (!has_one_char(line)) return true;
    const int frame_width = page.frame_width(line.vertical) - 1;
    const int frame_height = page.frame_height(line.vertical) - 1;
    // A lone component is a bar when it spans over nine tenths of one side of the frame and over a
    // tenth of the other. On a page 1001 wide and 801 high, one of 901 by 81 is dropped as a wide
    // bar, but rule mode keeps it.
    const bool wide_bar = !rule_mode && 10 * box.width() > 9 * frame_width && 10 * box.height() > frame_height;
    const bool tall_bar = 10 * box.height() > 9 * frame_height && 10 * box.width() > frame_width;
    return !wide_bar && !tall_bar;
}

void finishLines(const CjkPage& page, const LayoutOptions& options) {
    if (!page.is_whole_page()) return;
    for (LayoutNode& line : page.lines())
        if (!looks_like_text(page, line, options.rule_mode)) page.pool.freeLine(&line);
    // The narrowest lines go first. That needs the list in order of width, so the top-down order
    // is restored afterwards.
    if (page.pool.line_count() > options.max_lines) {
        NodePool::sortChildrenByWidth(&page.block, SortOrder::Descending);
        while (page.pool.line_count() > options.max_lines) page.pool.freeLine(last_child(page.block));
    }
    sortLinesTopDown(page.block);
}

void refineLines(const CjkPage& page, const CjkSizeEstimate& estimate, const LayoutOptions& options) {
    if (page.mixed_directions) flipTallSingles(page, estimate);
    // Mixed directions imply an automatic direction, for which the estimate has been measured.
    // Otherwise it may be all 0, and the size comes from the lines just built.
    const int line_size = page.mixed_directions ? estimate.size() : typicalLineHeight(page.block);
    merge_lines(page, line_size);
    if (page.mixed_directions && repairMixedDirections(page, estimate)) {
        joinFragments(page);
        mergeCrossingLines(page, line_size);
    }
    splitAcrossColumnGaps(page);
    splitColumnsByEdges(page);
    splitAtGutters(page);
    absorbSmallLines(page);
    if (stackStrokeLines(page)) mergeCrossingLines(page, line_size);
    finishLines(page, options);
}

EngineStatus runPasses(const CjkPage& page, LayoutNode& heap, const DibImage& binary, const LayoutOptions& options) {
    // Over the limit, a page that must be laid out whole fails, while another loses its smallest
    // pieces and goes on.
    const auto thinned = [&](LayoutNode& node, std::size_t limit) {
        return options.whole && static_cast<std::size_t>(childCount(node)) > limit;
    };
    const std::size_t workable_components = workable(page, kWorkableComponents, kPixelsOfComponent);
    const std::size_t workable_lines = workable(page, kWorkableLines, kPixelsOfLine);
    if (thinned(heap, workable_components)) return failure(EngineError::BadArgument);
    for (LayoutNode* speck : smallest_beyond(heap, workable_components)) page.pool.freeChar(speck);
    const CjkSizeEstimate estimate = prepare_characters(page, heap, options);
    buildLines(page, heap);
    if (thinned(page.block, workable_lines)) return failure(EngineError::BadArgument);
    for (LayoutNode* speck : smallest_beyond(page.block, workable_lines)) page.pool.freeLine(speck);
    dropPageFrameLines(page);
    if (page.pool.line_count() > 1) refineLines(page, estimate, options);
    for (LayoutNode& line : page.lines()) {
        mergeColumnRuns(page.pool, line);
        splitWideChars(page.pool, line, binary);
    }
    // The first run saw only raw components. Lines and boxes have been merged and cut since, so
    // the filter runs again.
    dropTinyNodes(page);
    // A charSize of 0 has served as the mark that kept a line out of merging; the finished line
    // gets a measured one.
    for (LayoutNode& line : page.lines())
        if (line.charSize == 0) renew_char_size(line);
    fitBoxToChildren(page.block);
    if (!page.block.firstChild) return failure(EngineError::NoTextLine);
    return {};
}

}  // namespace

EngineStatus run_cjk_layout(const DibImage& binary, NodePool& pool, const LayoutOptions& options) {
    LayoutNode& heap = extractComponents(binary, pool, options.rule_mode, options.labellings);
    const bool mixed =
        options.direction == LayoutDirection::Automatic && !profile_of(options.language).one_direction_a_page;
    // The heap's parent is the block that extractComponents added. The page holds it and the pool
    // by reference, so the passes change the caller's tree.
    const CjkPage page{pool, *heap.parent, binary.width(), binary.height(), mixed};
    page.block.tag = options.direction == LayoutDirection::Vertical ? kVerticalBlockTag : kHorizontalBlockTag;
    const EngineStatus laid = runPasses(page, heap, binary, options);
    // `heap` and `page.block` must not be used after this, since their nodes belong to the pool.
    if (!laid) pool.clear();
    return laid;
}

}  // namespace pg::ocr::layout

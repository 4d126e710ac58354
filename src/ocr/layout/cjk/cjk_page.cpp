#include "ocr/layout/cjk/cjk_page.h"

#include <array>
#include <utility>

#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

constexpr int kLeastLineHeight = 24;

int reference_width(const LayoutNode& block) {
    int width = -1;
    int characters = -1;
    for (const LayoutNode& line : children(block)) {
        if (line.box.width() < width || 2 * childCount(line) < characters) continue;
        width = line.box.width();
        characters = childCount(line);
    }
    return width;
}

}  // namespace

std::vector<LayoutNode*> child_list(LayoutNode& node) {
    std::vector<LayoutNode*> list;
    for (LayoutNode& child : children(node)) list.push_back(&child);
    return list;
}

void mergeOverlappingNeighbours(NodePool& pool, LayoutNode& line) {
    for (LayoutNode& character : children(line)) {
        LayoutNode* next = character.next;
        if (!next || next->box.left >= character.box.right) continue;
        next->box = united(next->box, character.box);
        pool.freeChar(&character);
    }
}

void merge_line(NodePool& pool, LayoutNode& from, LayoutNode& into) {
    mergeChildrenByLeft(from, into);
    mergeOverlappingNeighbours(pool, into);
    pool.freeLine(&from);
    fitBoxToChildren(into);
}

void renew_char_size(LayoutNode& line) {
    line.charSize = typicalChildHeight(line);
}

void renew_char_sizes(const CjkPage& page) {
    for (LayoutNode& line : page.lines()) renew_char_size(line);
}

int meanCharHeight(const LayoutNode& line) {
    return line.firstChild ? NodePool::meanChildSize(&line).height : 0;
}

int typicalLineHeight(const LayoutNode& block) {
    constexpr int kBins = 100;
    std::array<int, kBins> counts{};
    std::array<int, kBins> sums{};
    const int least_width = reference_width(block) / 4;
    for (const LayoutNode& line : children(block)) {
        const int bin = line.box.height() / 3;
        if (bin >= kBins || line.box.width() < least_width) continue;
        ++counts[bin];
        sums[bin] += line.box.height();
    }

    int mode = 0;
    int runner_up = 0;
    for (int bin = 0; bin < kBins; ++bin)
        if (counts[bin] >= counts[mode]) runner_up = std::exchange(mode, bin);
    // A lone or far-off mode is rather a headline.
    if (mode - runner_up > 6 || counts[mode] == 1) {
        int chosen = counts[runner_up] == 1 || counts[runner_up] == counts[mode] ? runner_up : mode;
        for (int bin = 1; counts[runner_up] == 1 && bin < mode - 1; ++bin)
            if (counts[bin - 1] == 1 && counts[bin] == 1) chosen = bin;
        mode = chosen;
    }
    return std::max(kLeastLineHeight, sums[mode] / std::max(counts[mode], 1));
}

void sortChildrenByBottom(LayoutNode& node, int page_height) {
    std::vector<LayoutNode*> sorted = child_list(node);
    std::ranges::stable_sort(sorted, {}, [&](const LayoutNode* child) { return page_box(*child, page_height).bottom; });
    for (auto child = sorted.rbegin(); child != sorted.rend(); ++child)
        NodePool::relink(*child, &node, nullptr, node.firstChild);
}

LineLinks::LineLinks(std::vector<LayoutNode*> lines) : lines_(std::move(lines)), links_(lines_.size(), kNone) {
    for (int i = 0; i < std::ssize(lines_); ++i) lines_[i]->tag = i;
}

void LineLinks::link(const LayoutNode& line, const LayoutNode& to) {
    for (int index = to.tag; index != kNone; index = links_[index])
        if (index == line.tag) return;
    links_[line.tag] = to.tag;
}

void LineLinks::link_together(const std::vector<const LayoutNode*>& lines) {
    const LayoutNode* first = *std::ranges::min_element(lines, {}, &LayoutNode::tag);
    for (const LayoutNode* line : lines) link(*line, *first);
}

std::vector<std::vector<LayoutNode*>> LineLinks::groups() const {
    std::vector<std::vector<LayoutNode*>> by_root(lines_.size());
    for (LayoutNode* line : lines_) {
        int root = line->tag;
        while (links_[root] != kNone) root = links_[root];
        by_root[root].push_back(line);
    }
    std::erase_if(by_root, [](const auto& group) { return group.size() < 2; });
    return by_root;
}

bool LineLinks::merge_groups(NodePool& pool) const {
    const auto all = groups();
    for (const auto& group : all)
        for (std::size_t i = 1; i < group.size(); ++i) merge_line(pool, *group[i], *group.front());
    return !all.empty();
}

namespace {

constexpr int kScanSlack = 100;  // rows

void considerNeighbour(const LayoutRect& box, LayoutNode& candidate, int least_side, Neighbours& found) {
    const LayoutRect& other = candidate.box;
    const bool stacked = overlapsX(box, other);
    if (stacked == overlapsY(box, other) || longer_side(other) < least_side) return;
    Neighbour& side = stacked ? (other.top < box.bottom ? found.below : found.above)
                              : (other.right < box.left ? found.left : found.right);
    const int gap = stacked ? gapY(box, other) : gapX(box, other);
    const auto faces_more = [&] {
        return !side.node || overlapLength(box, other, !stacked) > overlapLength(box, side.node->box, !stacked);
    };
    if (gap < side.gap || (gap == side.gap && faces_more())) side = {&candidate, gap};
}

}  // namespace

Neighbours findNearestNeighbours(const LayoutNode& character, const CjkSizeEstimate& estimate, Search search) {
    const LayoutRect& box = character.box;
    const bool very_large = 5 * shorter_side(box) > 14 * estimate.size();
    const int least_side = search == Search::Strict && very_large ? (longer_side(box) + 1) / 2 : 0;
    Neighbours found;
    for (LayoutNode* other = character.prev; other; other = other->prev) {
        if (found.below.node && box.bottom - other->box.bottom > estimate.tallest + kScanSlack) break;
        considerNeighbour(box, *other, least_side, found);
    }
    for (LayoutNode* other = character.next; other; other = other->next) {
        if (found.above.node && other->box.bottom - box.top > kScanSlack) break;
        considerNeighbour(box, *other, least_side, found);
    }
    return found;
}

}  // namespace pg::ocr::layout

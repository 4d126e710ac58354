/*
 * Records links between lines as indexes into a list, follows each chain to its root to form
 * groups, and merges each group into its earliest line. The constructor writes each line's index
 * into its tag, and linking and grouping read it back, so the tags must stay unchanged meanwhile.
 */
#include "ocr/layout/cjk/cjk_page.h"

namespace pg::ocr::layout {

LineLinks::LineLinks(std::vector<LayoutNode*> lines) : lines_(std::move(lines)), links_(lines_.size(), kNone) {
    for (int i = 0; i < std::ssize(lines_); ++i) lines_[i]->tag = i;
}

void LineLinks::link(const LayoutNode& line, const LayoutNode& to) {
    // Also refuses a link from a line to itself. A circle would keep groups() from ever reaching a
    // root.
    for (int index = to.tag; index != kNone; index = links_[index])
        if (index == line.tag) return;
    links_[line.tag] = to.tag;
}

void LineLinks::link_together(const std::vector<const LayoutNode*>& lines) {
    // The list must not be empty, since the result is dereferenced.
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

}  // namespace pg::ocr::layout

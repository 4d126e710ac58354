#pragma once

#include "ocr/layout/cjk/cjk_page.h"

namespace pg::ocr::layout {

// The links that one sweep over the lines makes between those that belong together. A line has one link at most, so a
// later one replaces an earlier one. Numbers the lines in their tags.
class LineLinks {
public:
    explicit LineLinks(std::vector<LayoutNode*> lines);
    explicit LineLinks(const CjkPage& page) : LineLinks(child_list(page.block)) {}

    const std::vector<LayoutNode*>& lines() const { return lines_; }

    // Ignored when it would close a circle.
    void link(const LayoutNode& line, const LayoutNode& to);
    // Links them all to the one that comes first in the list.
    void link_together(const std::vector<const LayoutNode*>& lines);
    bool is_linked(const LayoutNode& line) const { return links_[line.tag] != kNone; }

    // The groups of two lines or more, each in list order.
    std::vector<std::vector<LayoutNode*>> groups() const;

    // Merges each group into its first line; false when there is none.
    bool merge_groups(NodePool& pool) const;

private:
    static constexpr int kNone = -1;

    std::vector<LayoutNode*> lines_;
    std::vector<int> links_;
};

}  // namespace pg::ocr::layout

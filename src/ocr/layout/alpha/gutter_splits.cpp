#include "ocr/layout/alpha/alpha_page.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace pg::ocr::layout {
namespace {

// A gutter is at least this wide, in pixels and in tenths of a character's width (an italic line leans into it),
constexpr int kLeastGutter = 3;
constexpr int kLeastGutterInCharWidthTenths = 5;
// and runs blank beside at least this many other lines, of which this many start their column where the line's part
// beyond the gutter starts, as the lines of a column do: a strip of paper beside ragged line ends is no gutter.
constexpr int kLeastLinesBeside = 4;
constexpr int kLeastLinesAligned = 3;
// looked for within this many line heights above and below.
constexpr int kReachInLines = 6;

struct Gap {
    int left, right;  // the columns of paper between two members
    int split;        // the index of the member after it
};

std::vector<Gap> gaps_in(const AlphaLine& line, int least) {
    std::vector<Gap> gaps;
    int reach = line.first().box.right;
    for (int i = 1; i < line.count(); ++i) {
        const LineBox& box = line.members[i]->box;
        if (box.left - reach - 1 >= least) gaps.push_back({reach + 1, box.left - 1, i});
        reach = std::max(reach, box.right);
    }
    return gaps;
}

// The widest strip of the gap that the lines near `line` leave blank, and how many of them stand beside it.
struct Strip {
    int width = 0;
    int lines_beside = 0;
    int lines_aligned = 0;
};

// The page's lines by their top rows, kept up to date as lines are split, so that the lines near one are found
// without a walk of all the page's lines. A strip's measures do not depend on the order in which its lines come.
class LinesByTop {
public:
    explicit LinesByTop(const AlphaLines& lines) {
        for (AlphaLine* line = lines.first(); line; line = line->next) add(*line);
    }

    void add(AlphaLine& line) { tops_.emplace(line.box.top, &line); }
    void remove(const AlphaLine& line, int top) {
        const auto [begin, end] = tops_.equal_range(top);
        const auto found = std::find_if(begin, end, [&](const auto& entry) { return entry.second == &line; });
        if (found != end) tops_.erase(found);
    }

    // The lines whose tops lie within `reach` rows of `top`.
    std::vector<const AlphaLine*> near(int top, int reach) const {
        std::vector<const AlphaLine*> lines;
        if (reach < 0) return lines;
        for (auto at = tops_.lower_bound(top - reach), end = tops_.upper_bound(top + reach); at != end; ++at)
            lines.push_back(at->second);
        return lines;
    }

private:
    std::multimap<int, AlphaLine*> tops_;
};

Strip blank_strip(const AlphaPage& page, const LinesByTop& lines, const AlphaLine& line, const Gap& gap) {
    std::vector<bool> blank(gap.right - gap.left + 1, true);
    const int reach = kReachInLines * line.height();
    const int beside = 3 * line.coreHeight;
    const int column_start = line.members[gap.split]->box.left;
    const int slack = std::max(2, page.charWidth / 2);
    int lines_beside = 0, lines_aligned = 0;
    for (const AlphaLine* other : lines.near(line.box.top, reach)) {
        if (other == &line || std::abs(other->box.top - line.box.top) > reach) continue;
        if (other->box.right < gap.left - beside || other->box.left > gap.right + beside) continue;
        ++lines_beside;
        bool starts_column = false;
        for (const AlphaComponent* member : other->members) {
            for (int x = std::max(member->box.left, gap.left); x <= std::min(member->box.right, gap.right); ++x)
                blank[x - gap.left] = false;
            // The first member beyond the gap's start; the members are in the order of their left edges.
            if (member->box.left > gap.left && !std::exchange(starts_column, true) &&
                std::abs(member->box.left - column_start) <= slack)
                ++lines_aligned;
        }
    }
    int widest = 0;
    for (int x = 0, run = 0; x < std::ssize(blank); ++x) widest = std::max(widest, run = blank[x] ? run + 1 : 0);
    return {widest, lines_beside, lines_aligned};
}

// Moves the members from `split` on into a line of their own, and answers it.
AlphaLine& split_line(AlphaPage& page, AlphaLine& line, int split) {
    AlphaLine& right = page.lines.append(*line.members[split]);
    for (int i = split + 1; i < line.count(); ++i) {
        line.members[i]->line = &right;
        right.members.push_back(line.members[i]);
    }
    line.members.resize(split);
    for (AlphaLine* part : {&line, &right}) {
        part->box = part->first().box;
        for (const AlphaComponent* member : part->members) part->box = united(part->box, member->box);
        measureLine(*part, page.height(), BodyBands::Keep);
    }
    return right;
}

}  // namespace

void split_lines_at_gutters(AlphaPage& page) {
    const int least = std::max(kLeastGutter, kLeastGutterInCharWidthTenths * page.charWidth / 10);
    bool split = false;
    LinesByTop lines(page.lines);
    for (AlphaLine* line = page.lines.first(); line; line = line->next) {
        for (bool again = true; again;) {
            again = false;
            for (const Gap& gap : gaps_in(*line, least)) {
                const Strip strip = blank_strip(page, lines, *line, gap);
                if (strip.width < least || strip.lines_beside < kLeastLinesBeside ||
                    strip.lines_aligned < kLeastLinesAligned)
                    continue;
                const int top = line->box.top;
                AlphaLine& right = split_line(page, *line, gap.split);
                lines.remove(*line, top);
                lines.add(*line);
                lines.add(right);
                split = again = true;
                break;
            }
        }
    }
    if (split) page.lines.sortLinesByTop();
}

}  // namespace pg::ocr::layout

#include "ocr/cjk/line/best_path.h"

#include <limits>
#include <tuple>

namespace pg::ocr::cjk {
namespace {

// The score of a run of segments too wide to be read as one character: worse than any reading, so that a path takes
// it only where nothing else covers the segments.
constexpr int kUnreadScore = 30000;
// What a reading that the caller does not want costs on top of its score, for each segment that it covers.
constexpr int kUnwantedPenalty = 500;

// The best way found to group the segments up to some point.
struct Tiling {
    int cost = std::numeric_limits<int>::max();
    int joins = 0;
    SegHypothesis* last = nullptr;

    bool beats(const Tiling& other) const {
        return !other.last ||
               std::tuple(cost, joins, last->segments()) < std::tuple(other.cost, other.joins, other.last->segments());
    }
};

}  // namespace

Path best_path(CjkLineContext& line, Range segments, int character_size, CodeTest unwanted) {
    std::vector<Tiling> tilings(segments.size() + 1);
    tilings[0].cost = 0;
    const auto tiling_before = [&](int segment) -> Tiling& { return tilings[segment - segments.first]; };

    for (int first = segments.first; first <= segments.last; ++first) {
        bool too_wide = false;
        for (int last = first; last <= std::min(segments.last, first + kMaxSegmentsPerCharacter - 1); ++last) {
            SegHypothesis& run = line.hypothesis(first, last);
            too_wide = too_wide || run.width() >= 3 * character_size / 2;
            if (!run.classified && !too_wide) line.classify(run, character_size, kNoCode);

            const int score = run.classified ? run.score : kUnreadScore;
            const int penalty = unwanted && unwanted(run.code()) ? kUnwantedPenalty : 0;
            const Tiling& start = tiling_before(first);
            const Tiling extended{start.cost + (score + penalty) * run.segments(), start.joins + !run.single(), &run};
            if (extended.beats(tiling_before(last + 1))) tiling_before(last + 1) = extended;
        }
    }

    Path path;
    for (int end = segments.last + 1; end > segments.first; end = path.back()->first) {
        path.push_back(tiling_before(end).last);
        if (!path.back()->classified) line.classify(*path.back(), character_size, kNoCode);
    }
    std::ranges::reverse(path);
    return path;
}

bool search_again(CjkLineContext& line, Range window, int doubted, int character_size) {
    const Path found = best_path(line, line.segments_of(window.first, window.last), character_size);
    if (std::ssize(found) == window.size() && std::ranges::find(found, &line[doubted]) != found.end()) return false;
    line.replace(window, found);
    return true;
}

void search_within(CjkLineContext& line, int entry) {
    const Path found = best_path(line, line.segments_of(entry, entry), line.character_size());
    if (found.size() > 1) line.replace({entry, entry}, found);
}

}  // namespace pg::ocr::cjk

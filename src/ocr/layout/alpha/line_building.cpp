/*
 * Grows every component that no line has claimed yet into a line, by searching a window beside the
 * line's end again and again. groupLines indexes the components once; LineChain asks that index
 * for candidates, lets CandidateWalk choose among them, then absorbs the lines of the chosen ones
 * and appends those that are free. The search stops at the first component that begins below the
 * window, so the component list must run by top edge. The index holds pointers into that list, so
 * no component may be removed while lines grow.
 */
#include "ocr/layout/alpha/alpha_page.h"

#include "ocr/layout/alpha/candidate_walk.h"

namespace pg::ocr::layout {
namespace {

constexpr std::size_t kMaxCandidates = 31;

// The components in list order, looked up by the columns and rows of a window. A page of texture has many components
// in the rows of any window, nearly all of them far to its sides, so the components are held in strips of columns,
// each in list order and able to skip at once those that end above a given row.
class ComponentIndex {
public:
    explicit ComponentIndex(std::list<AlphaComponent>& components) {
        int right = 0;
        for (const AlphaComponent& component : components) right = std::max(right, component.box.right);
        strips_.resize(static_cast<std::size_t>(right / kStripWidth + 1));
        int place = 0;
        for (AlphaComponent& component : components) {
            for (int strip = std::max(0, component.box.left) / kStripWidth; strip <= component.box.right / kStripWidth;
                 ++strip) {
                Strip& into = strips_[static_cast<std::size_t>(strip)];
                // The greatest bottom so far never falls from one member to the next, even where
                // the bottoms do, and this is what allows the binary search in around. Bottoms of
                // 30, 12 and 40 give 30, 30 and 40, so a window that begins at row 35 starts with
                // the third member.
                into.lowest_so_far.push_back(
                    std::max(component.box.bottom, into.lowest_so_far.empty() ? 0 : into.lowest_so_far.back()));
                into.members.push_back({place, &component});
            }
            ++place;
        }
    }

    // In list order, those that may meet the window: every component that meets it, and others of its rows nearby.
    std::vector<AlphaComponent*> around(const LineBox& window) const {
        std::vector<Placed> found;
        const int first = std::max(0, window.left) / kStripWidth;
        const int last = std::min<int>(window.right / kStripWidth, static_cast<int>(strips_.size()) - 1);
        for (int strip = first; strip <= last; ++strip) {
            const Strip& in = strips_[static_cast<std::size_t>(strip)];
            const auto from = std::ranges::lower_bound(in.lowest_so_far, window.top) - in.lowest_so_far.begin();
            for (auto member = in.members.begin() + from;
                 member != in.members.end() && member->component->box.top <= window.bottom; ++member)
                found.push_back(*member);
        }
        // A component that crosses several strips is found once in each. Sorting by place restores
        // list order and brings the copies together, so that the loop below can skip them.
        std::ranges::sort(found, {}, &Placed::place);
        std::vector<AlphaComponent*> components;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (i == 0 || found[i].place != found[i - 1].place) components.push_back(found[i].component);
        return components;
    }

private:
    static constexpr int kStripWidth = 64;
    struct Placed {
        int place;  // in the list
        AlphaComponent* component;
    };
    struct Strip {
        std::vector<Placed> members;
        std::vector<int> lowest_so_far;
    };
    std::vector<Strip> strips_;
};

class LineChain {
public:
    // size_, tall_ and reach_ are each worked out from earlier members, so their order of
    // declaration matters. At a charHeight of 20, a seed 20 high reaches 2 * (20 * 15 / 10) = 60
    // columns; one 30 high is tall, since 300 > 280, and reaches only 36.
    LineChain(AlphaPage& page, const ComponentIndex& index, AlphaComponent& seed)
        : page_(page),
          index_(index),
          line_(page.lines.append(seed)),
          seed_(seed),
          size_(std::max(page.charHeight, seed.height())),
          tall_(10 * size_ > 14 * page.charHeight),
          reach_(2 * (size_ * (tall_ ? 6 : 15) / 10)) {}

    void grow() {
        LineBox window = window_after(seed_);
        if (page_.is_joined_script()) window.left = std::max(0, seed_.box.left - reach_);
        // This ends because chainLine answers true only when the line has gained members, and
        // members are no longer candidates. The line is sorted again before the next window is
        // laid, as append pays no heed to columns.
        while (chainLine(window)) {
            line_.resort();
            window = window_after(line_.last());
        }
    }

private:
    LineBox window_after(const AlphaComponent& end) const {
        return {end.box.right + 1, std::max(0, end.body.top - size_ / 2), end.box.right + 1 + reach_,
                std::min(end.body.bottom + size_ / 2, page_.last_row())};
    }

    bool suits_line(const AlphaComponent& component) const {
        const int width = component.width();
        const int height = component.height();
        // Outside the joined scripts a low piece is judged by its longer side. A dash 25 wide and
        // 5 high thus stays in a tall line with a core height of 40, which asks for at least 20.
        const int extent = height >= size_ || page_.is_joined_script() ? height : std::max(width, height);
        if (tall_ ? extent < line_.coreHeight / 2 : extent > 2 * line_.coreHeight) return false;
        if (!page_.ruleMode || page_.is_joined_script()) return true;
        const bool is_rule = width > 5 * height && width > 5 * page_.charHeight;
        return !is_rule || 2 * shared_rows(component.box, line_.last().box) > std::min(height, line_.last().height());
    }

    std::vector<AlphaComponent*> candidates_in(const LineBox& window) const {
        std::vector<AlphaComponent*> candidates;
        candidates.reserve(kMaxCandidates);  // one allocation rather than one at each doubling
        for (AlphaComponent* component : index_.around(window)) {
            // The cap applies in list order, before the sort by left edge, so in a crowded window
            // the components later in the list are dropped, not those furthest right.
            if (component->box.top > window.bottom || candidates.size() == kMaxCandidates) break;
            if (intersects(component->box, window) && component->line != &line_ && suits_line(*component))
                candidates.push_back(component);
        }
        sort_by_left(candidates);
        return candidates;
    }

    bool ends_in_small_mark(const std::vector<AlphaComponent*>& candidates) const {
        const int times = page_.is_joined_script() ? 3 : 2;
        const auto much_taller = std::ranges::count_if(candidates, [&](const AlphaComponent* candidate) {
            return line_.last().height() < candidate->height() / times;
        });
        // True when at least half of the candidates are much taller: one of two is enough, since
        // (2 - 1) / 2 is 0, but of three it takes two.
        return much_taller > (std::ssize(candidates) - 1) / 2;
    }

    // Whether the line grew.
    bool chainLine(const LineBox& window) {
        const std::vector<AlphaComponent*> candidates = candidates_in(window);
        if (candidates.empty()) return false;
        AlphaComponent* reference = &line_.last();
        if (ends_in_small_mark(candidates)) {
            // The small mark is passed over in favour of the member before it. A line of one
            // member has none, so it stops growing here.
            if (line_.count() == 1) {
                line_.mark = LineMark::SmallSeed;
                return false;
            }
            reference = line_.members[line_.count() - 2];
        }

        CandidateWalk walk(line_, candidates);
        if (page_.is_joined_script())
            walk.walk_words(*reference, line_.count() == 1 ? first_right_of_seed(candidates) : 0);
        else
            walk.walk_letters(*reference, seed_.height());

        const int count_before = line_.count();
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (walk.is_taken(i) && candidates[i]->line && candidates[i]->line != &line_) absorb(*candidates[i]->line);
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (walk.is_taken(i) && !candidates[i]->line) append(*candidates[i]);
        return line_.count() > count_before;
    }

    // 0 when there is none.
    int first_right_of_seed(const std::vector<AlphaComponent*>& candidates) const {
        for (int i = 0; i < std::ssize(candidates); ++i)
            if (candidates[i]->box.left > seed_.box.left) return i;
        return 0;
    }

    void absorb(AlphaLine& other) {
        line_.coreHeight = std::max(line_.coreHeight, other.coreHeight);
        line_.box = united(line_.box, other.box);
        line_.take_members_of(other);
        page_.lines.remove(other);
    }

    void append(AlphaComponent& component) {
        // While the line grows, its core height is that of its tallest member, so the upper limit
        // in suits_line loosens: once a piece 36 high has joined a core of 20, pieces up to 72
        // pass.
        line_.coreHeight = std::max(line_.coreHeight, component.height());
        line_.box = united(line_.box, component.box);
        line_.members.push_back(&component);
        component.line = &line_;
    }

    AlphaPage& page_;
    const ComponentIndex& index_;
    AlphaLine& line_;
    AlphaComponent& seed_;
    int size_;
    bool tall_;  // the seed is much taller than the page's characters
    int reach_;
};

}  // namespace

void groupLines(AlphaPage& page) {
    const ComponentIndex index(page.components);
    for (AlphaComponent& component : page.components)
        if (!component.line) LineChain(page, index, component).grow();
}

}  // namespace pg::ocr::layout

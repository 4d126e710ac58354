#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// What a round of attachments knows of the page's lines: whether the list runs by top edge, as merging keeps it, and
// a height that no line exceeds. With it, the hosts of a small line are looked for only among the lines whose rows
// could reach it, not from the first line of the page on; they are the same lines, in the same order.
struct LineRows {
    bool by_top = false;
    int tallest = 0;
};

// Finds the place of one small line in a host line, and merges it there.
class LineAttacher {
public:
    enum class Round { First, SecondThai };

    // Nothing further away than `size` is considered. `rows`, when given, is of the page's lines, and the small line
    // is one of them.
    LineAttacher(AlphaPage& page, AlphaLine& small, int size, Round round = Round::First,
                 const LineRows* rows = nullptr)
        : page_(page), small_(small), size_(size), second_thai_round_(round == Round::SecondThai), rows_(rows) {}

    // Both answer the line that took the small one, which is then gone, or null.
    AlphaLine* attachSmallLine();
    AlphaLine* attach_to(const AlphaLine& host);

private:
    struct Neighbour {
        AlphaComponent* member;
        int gap;
    };
    struct Neighbours {
        Neighbour vertical;  // over or under the small line
        Neighbour side;
    };
    struct Hosts {
        std::vector<AlphaLine*> intersecting;
        AlphaLine* nearest = nullptr;  // of the others
    };

    Neighbours none_yet() const { return {{nullptr, size_}, {nullptr, size_}}; }

    Hosts findHostLines() const;
    AlphaLine* first_that_may_reach() const;
    bool is_too_tall_a_host(const AlphaLine& line) const;
    void findNearestMembers(const AlphaLine& host, Neighbours& found) const;
    void consider_vertical(AlphaComponent& member, Neighbour& found) const;
    void drop_smaller_neighbours(Neighbours& found) const;
    int inkGap(const AlphaComponent& member) const;

    int ascent_reach(const AlphaComponent& member) const;
    BodyBand band_of(const AlphaComponent& member) const;
    BodyBand full_rows_of(const AlphaComponent& member) const;
    bool meets(const BodyBand& rows) const;

    AlphaLine* attachToNearer(const Neighbours& found);
    AlphaLine* attachVertical(const AlphaComponent* member);
    AlphaLine* attachSide(const AlphaComponent* member);
    AlphaLine* attach_to_wide_member(const AlphaComponent& member);
    AlphaLine* merge_into(AlphaLine& host, BodyBand body);

    AlphaPage& page_;
    AlphaLine& small_;
    int size_;
    bool second_thai_round_;
    const LineRows* rows_;
};

}  // namespace pg::ocr::layout

#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// Finds the place of one small line in a host line, and merges it there.
class LineAttacher {
public:
    enum class Round { First, SecondThai };

    // Nothing further away than `size` is considered.
    LineAttacher(AlphaPage& page, AlphaLine& small, int size, Round round = Round::First)
        : page_(page), small_(small), size_(size), second_thai_round_(round == Round::SecondThai) {}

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
};

}  // namespace pg::ocr::layout

#pragma once

#include "ocr/cjk/japanese/japanese_stages.h"

namespace pg::ocr::cjk {

// One entry of the path with its neighbours, for the rules that judge an entry by them.
// "Previous" is to the left in the line's frame, whichever way the line is read.
class EntryInContext {
public:
    EntryInContext(const JapaneseLine& line, int i)
        : line_(line),
          orientation_(line.orientation()),
          entry_(line[i]),
          previous_(line.find(i - 1)),
          next_(line.find(i + 1)),
          code_(line.code(i)),
          previous_code_(line.code(i - 1)),
          next_code_(line.code(i + 1)) {}

protected:
    template <typename Predicate>
    bool either_neighbour(Predicate test) const {
        return test(previous_code_) || test(next_code_);
    }
    template <typename Predicate>
    bool both_neighbours(Predicate test) const {
        return test(previous_code_) && test(next_code_);
    }

    // Whether the entry lies where the full stop after a full-size character lies.
    bool sits_like_a_full_stop() const {
        return orientation_.upright() && is_double_byte(previous_code_) &&
               static_cast<float>(2 * previous_->height()) > line_.pitch &&
               entry_.top() < previous_->bottom() + previous_->height() / 3;
    }

    // The previous entry, or else the next, when it is more than half as high as `height`.
    const Glyph* neighbour_over_half(float height) const {
        for (const Glyph* neighbour : {previous_, next_})
            if (neighbour && static_cast<float>(2 * neighbour->height()) > height) return neighbour;
        return nullptr;
    }

    // `nearer` for an upright line, and its mirror image for one that is upside down. False in any other line.
    bool nearer_as_read(int value, int near, int far) const {
        return orientation_.upright() ? nearer(value, near, far)
                                      : orientation_.upside_down() && nearer(value, far, near);
    }

    const JapaneseLine& line_;
    LineOrientation orientation_;
    const SegHypothesis& entry_;
    const Glyph* previous_;
    const Glyph* next_;
    Code code_;
    Code previous_code_;
    Code next_code_;
};

}  // namespace pg::ocr::cjk

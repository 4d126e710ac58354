#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "ocr/script/glyph/glyph_class.h"

namespace pg::ocr::script {

// A distance is the mean absolute difference between a glyph and the nearest prototype of a class; lower is better.
// The models are scaled so that right matches lie around 1250 and touching pairs above 2500.
inline constexpr int kPoorMatch = 1900;  // a reading is poor above this
inline constexpr int kNoMatch = 10000;   // what an empty slot holds

struct Candidate {
    GlyphClass cls;
    int distance = kNoMatch;
};

// Up to ten readings of a glyph, the current one first. The classifier sorts them by distance; a promotion moves a
// candidate with its own distance, so afterwards the distances need not rise.
class GlyphCandidates {
public:
    static constexpr int kCapacity = 10;

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Candidate* begin() const { return slots_.data(); }
    const Candidate* end() const { return slots_.data() + count_; }

    // Any of the ten slots may be read, also beyond count().
    const Candidate& operator[](int place) const { return slots_.at(place); }
    Candidate& operator[](int place) { return slots_.at(place); }
    const Candidate& best() const { return slots_[0]; }
    Candidate& best() { return slots_[0]; }

    // Dropped when the list is full.
    void push_back(const Candidate& candidate);
    // Moves the candidates from `place` on one back; the tenth falls off.
    void insert(int place, const Candidate& candidate);
    void clear() { *this = {}; }

    // The place of the first candidate at or after `start` that is the class, the character, or one of the characters.
    std::optional<int> find(ClassId id, int start = 0) const;
    std::optional<int> find(char16_t character, int start = 0) const;
    std::optional<int> find_any(std::u16string_view characters, int start = 0) const;

    // Moves the candidate at `place` to the front (or to `to`); those before it move one back.
    void promote_candidate(int place, int to = 0);
    // Promotes the character or class if it is a candidate, and says whether it is.
    bool promote(char16_t character);
    bool promote(ClassId id);

private:
    std::array<Candidate, kCapacity> slots_{};
    int count_ = 0;
};

}  // namespace pg::ocr::script

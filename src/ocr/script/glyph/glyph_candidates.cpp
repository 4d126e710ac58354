/*
 * Keeps a glyph's readings in a fixed array whose first `count_` slots are in use. Searches stop
 * at that count and return a place, which the promotions feed to a single rotation. Insertion uses
 * the same rotation, so the order of the other candidates is kept throughout.
 */
#include "ocr/script/glyph/glyph_candidates.h"

#include <algorithm>

namespace pg::ocr::script {
namespace {

std::optional<int> find_from(const GlyphCandidates& candidates, int start, auto matches) {
    for (int place = start; place < candidates.count(); ++place)
        if (matches(candidates[place].cls)) return place;
    return std::nullopt;
}

}  // namespace

void GlyphCandidates::push_back(const Candidate& candidate) {
    if (count_ < kCapacity) slots_[count_++] = candidate;
}

// Writes to the last slot, then rotates it into place. With ten candidates and place 3, the tenth
// is overwritten and the new one moves from slot 9 to 3. Place 10 of a full list drops the
// candidate.
void GlyphCandidates::insert(int place, const Candidate& candidate) {
    place = std::clamp(place, 0, count_);
    if (place == kCapacity) return;
    count_ = std::min(count_ + 1, kCapacity);
    slots_[count_ - 1] = candidate;
    promote_candidate(count_ - 1, place);
}

std::optional<int> GlyphCandidates::find(ClassId id, int start) const {
    return find_from(*this, start, [&](const GlyphClass& cls) { return cls.id == id; });
}

std::optional<int> GlyphCandidates::find(char16_t character, int start) const {
    return find_from(*this, start, [&](const GlyphClass& cls) { return cls.is(character); });
}

std::optional<int> GlyphCandidates::find_any(std::u16string_view characters, int start) const {
    return find_from(*this, start, [&](const GlyphClass& cls) { return cls.is_any(characters); });
}

// Moving place 2 to 0 turns A B C D into C A B D. The limit is the capacity, not the count, and
// the count does not change.
void GlyphCandidates::promote_candidate(int place, int to) {
    if (to < 0 || place <= to || place >= kCapacity) return;
    std::rotate(slots_.begin() + to, slots_.begin() + place, slots_.begin() + place + 1);
}

// True also when the character already leads and nothing moves.
bool GlyphCandidates::promote(char16_t character) {
    const auto place = find(character);
    if (place) promote_candidate(*place);
    return place.has_value();
}

bool GlyphCandidates::promote(ClassId id) {
    const auto place = find(id);
    if (place) promote_candidate(*place);
    return place.has_value();
}

}  // namespace pg::ocr::script

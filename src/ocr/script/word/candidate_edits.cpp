/*
 * Changes which candidate stands first in a glyph's list, and so what the glyph reads as. The
 * promoting functions and find_close search from place 1, so the present first entry is not a
 * match for them. The others take a class and put it in even when the list lacks it.
 */
#include "ocr/script/word/candidate_edits.h"

#include <utility>

#include "ocr/script/classify/script_traits.h"

namespace pg::ocr::script {

bool promote_code(GlyphNode& glyph, char16_t character) {
    const auto place = glyph.candidates.find(character, 1);
    if (place) glyph.candidates.promote_candidate(*place);
    return place.has_value();
}

bool promote_code_if_close(Script script, GlyphNode& glyph, char16_t character, int tenths) {
    constexpr int kGoodMatch = 1400;
    // At a best distance of 1000, a limit of 11 becomes 12 here and admits rivals up to 1199.
    if (glyph.distance() < kGoodMatch && script_traits(script).widens_promotion_when_well_matched) ++tenths;
    const auto place = glyph.candidates.find(character, 1);
    if (!place || 10 * glyph.candidates[*place].distance >= tenths * glyph.distance()) return false;
    glyph.candidates.promote_candidate(*place);
    return true;
}

std::optional<int> find_close(const GlyphNode& glyph, char16_t character) {
    const auto place = glyph.candidates.find(character, 1);
    // The limit itself still counts: with a best distance of 1000, a rival at 1300 passes and one
    // at 1301 does not.
    return place && 10 * glyph.candidates[*place].distance <= 13 * glyph.distance() ? place : std::nullopt;
}

void force_reading(GlyphNode& glyph, const GlyphClass& cls) {
    if (glyph.candidates.empty()) return glyph.candidates.push_back({cls, 1});
    const int last = glyph.candidates.count() - 1;
    // A distance of 1 makes the reading hard to displace, since later rules measure rivals as a
    // multiple of the best distance.
    glyph.candidates[last] = {cls, 1};
    glyph.candidates.promote_candidate(last);
}

void give_reading(GlyphNode& glyph, const GlyphClass& cls) {
    if (!glyph.candidates.promote(cls.id)) force_reading(glyph, cls);
}

void set_best_code(GlyphNode& glyph, const GlyphClass& cls) {
    if (!glyph.candidates.promote(cls.id)) glyph.candidates.insert(0, {cls, glyph.distance()});
}

void put_code_at(GlyphNode& glyph, const GlyphClass& cls, int place) {
    GlyphCandidates& candidates = glyph.candidates;
    // The swap exchanges whole entries, so here the distances move along with the classes.
    if (const auto found = candidates.find(cls.id)) return std::swap(candidates[*found], candidates[place]);
    candidates.push_back({});
    // Runs from the end, so that a class is copied down before its own place is overwritten.
    for (int i = candidates.count() - 1; i > place; --i) candidates[i].cls = candidates[i - 1].cls;
    candidates[place].cls = cls;
}

}  // namespace pg::ocr::script

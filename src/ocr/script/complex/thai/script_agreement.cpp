/*
 * Settles which script each unbroken run of glyphs is written in, since single glyphs are often
 * ambiguous. It keeps two cheapest paths through the run, one ending in Thai and one in Latin, and
 * promotes the readings of the cheaper one. Digits are settled afterwards, because that step looks
 * at the neighbours' final readings.
 */
#include <tuple>

#include "ocr/script/complex/thai/thai_classes.h"
#include "ocr/script/complex/thai/thai_passes.h"
#include "ocr/script/segment/position_tests.h"

namespace pg::ocr::script::thai {
namespace {

constexpr int kChangeOfScript = 450;
// The model holds Latin letters back as rare, which they are not among their own kind.
constexpr int kLatinRebate = 100;

// The glyph's best reading in one script. Common punctuation belongs to both.
struct Reading {
    std::optional<int> place;
    int cost = 0;
};

Reading reading_as(bool thai, const GlyphNode& glyph) {
    for (int place = 0; place < glyph.candidates.count(); ++place) {
        const auto& [cls, distance] = glyph.candidates[place];
        // The best candidate counts even where its class does not match the position flags; later
        // ones must match.
        const bool fits = place == 0 || class_matches_mask(cls, glyph.positionFlags);
        if (fits && (is_thai(cls.character) == thai || cls.is_any(u".,-\"()[]")))
            return {place, distance - (thai || cls.is_sign() ? 0 : kLatinRebate)};
    }
    // With no place the glyph keeps its candidate order, but the path pays double.
    return {std::nullopt, 2 * glyph.distance()};
}

// The cheapest reading of the run so far that ends in one script.
struct Path {
    int cost = 0;
    std::vector<Reading> readings;
};

Path extended(const Path& same, const Path& other, const Reading& reading) {
    // With costs of 1000 for the same script and 500 for the other, changing gives 950 and wins.
    const bool changes = other.cost + kChangeOfScript < same.cost;
    Path path = changes ? other : same;
    path.cost += reading.cost + (changes ? kChangeOfScript : 0);
    path.readings.push_back(reading);
    return path;
}

void prefer_digit_in_number(GlyphNode& glyph) {
    const auto is_in_number = [](const GlyphNode* node) { return node && node->reads_any(u"0123456789"); };
    if (!is_in_number(glyph.prev) && !is_in_number(glyph.next)) return;
    if (glyph.reads_any(u"oO")) glyph.candidates.promote(u'0');
    if (glyph.reads_any(u"lI|")) glyph.candidates.promote(u'1');
}

}  // namespace

void agree_with_neighbours(RecognizerContext& context) {
    for (GlyphNode& first : context.line) {
        if (first.blank || !is_missing_or_blank(first.prev)) continue;
        Path thai;
        // Thai has a head start of 225, and it also wins a tie.
        Path latin{.cost = kChangeOfScript / 2};
        // Both new paths are built from the old pair before either is assigned.
        for (const GlyphNode* glyph = &first; !is_missing_or_blank(glyph); glyph = glyph->next)
            std::tie(thai, latin) = std::pair(extended(thai, latin, reading_as(true, *glyph)),
                                              extended(latin, thai, reading_as(false, *glyph)));
        GlyphNode* glyph = &first;
        for (const Reading& reading : (thai.cost <= latin.cost ? thai : latin).readings) {
            if (reading.place) glyph->candidates.promote_candidate(*reading.place);
            glyph = glyph->next;
        }
    }
    for (GlyphNode& glyph : context.line) prefer_digit_in_number(glyph);
}

}  // namespace pg::ocr::script::thai

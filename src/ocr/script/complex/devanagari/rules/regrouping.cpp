// The segmenter goes by outlines alone. It leaves many half forms joined to the next letter, in conjuncts for which
// there is no class, and it takes some letters apart. Both show as poor readings.

#include <algorithm>

#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/glyph_anatomy.h"
#include "ocr/script/complex/devanagari/glyph_ink.h"
#include "ocr/script/complex/devanagari/rules/passes.h"
#include "ocr/script/word/characters.h"

namespace pg::ocr::script::devanagari {
namespace {

constexpr int kDoubtfulMatch = 1600;

// What a new grouping may cost, in per cent of the present one. Halves of a letter look much like half forms.
constexpr int kJoinedCost = 106;
constexpr int kMovedCutCost = 95;
constexpr int kCutCost = 83;

// How far behind the reading of a letter with the sign I the same with a subscript RA may be, in per cent, and stay.
constexpr int kSubscriptRaMargin = 110;

struct Reading {
    GlyphInk ink;
    GlyphCandidates candidates;

    int distance() const { return candidates.best().distance; }
};

using Grouping = std::vector<Reading>;

// The mean distance over the glyphs' columns.
int cost_of(const Grouping& glyphs) {
    int sum = 0;
    int columns = 0;
    for (const Reading& glyph : glyphs) {
        sum += glyph.distance() * glyph.ink.box.width();
        columns += glyph.ink.box.width();
    }
    return sum / columns;
}

// The segmenter often leaves the sign I apart from the letter that it hangs over. Read alone, that letter shows its
// subscript RA, or a looped KRA, which reads as the vowel RI, though no vowel takes the sign I. Read with the sign, the
// RA is a small part of a wide glyph and is often lost: where the joined glyph reads as the bare letter with the sign
// and the letter read alone was that letter with the RA, the reading with the RA is kept if it is offered close behind.
void keep_subscript_ra(const Grouping& pieces, Reading& joined) {
    const std::u16string_view codes = class_to_codes(joined.candidates.best().cls);
    if (codes.size() != 2 || !is_consonant(codes[0]) || codes[1] != kSignI) return;
    const std::u16string with_ra{codes[0], kVirama, u'र', kSignI};
    const std::u16string_view letter_with_ra = std::u16string_view(with_ra).substr(0, 3);
    const bool letter_shows_ra = std::ranges::any_of(pieces, [&](const Reading& piece) {
        const std::u16string_view read = class_to_codes(piece.candidates.best().cls);
        return read == letter_with_ra || (codes[0] == u'क' && read == u"ऋ");
    });
    const GlyphClass* cls = devanagari_classes().find(with_ra);
    if (!letter_shows_ra || !cls) return;
    const auto place = joined.candidates.find(cls->id);
    if (place && 100 * joined.candidates[*place].distance <= kSubscriptRaMargin * joined.distance())
        joined.candidates.promote_candidate(*place);
}

class Regrouper {
public:
    Regrouper(RecognizerContext& context, int letter_height) : context_(context), letter_height_(letter_height) {}

    // Looks for a better grouping of `count` glyphs from `first` on.
    bool improve(GlyphNode& first, int count) {
        Grouping present;
        for (const GlyphNode* glyph = &first; std::ssize(present) < count; glyph = glyph->next) {
            if (!is_glyph(glyph) || (glyph != &first && step_between(*glyph->prev, *glyph) > 1)) return false;
            present.push_back({ink_of(*glyph), glyph->candidates});
        }
        if (std::ranges::max(present, {}, &Reading::distance).distance() < kDoubtfulMatch) return false;
        GlyphInk whole = present.front().ink;
        for (int i = 1; i < count; ++i) whole = merged_bitmap(whole, present[i].ink);

        Grouping best;
        int limit = cost_of(present);
        const auto offer = [&](Grouping grouping, int percent) {
            if (100 * cost_of(grouping) >= percent * limit) return;
            limit = 100 * cost_of(grouping) / percent;
            best = std::move(grouping);
        };
        if (count > 1 && 2 * whole.box.width() < 5 * letter_height_)
            if (const auto letter = read(whole)) offer({*letter}, kJoinedCost);
        if (count <= 2 && limit > kDoubtfulMatch && 10 * whole.box.width() > 9 * letter_height_) {
            for (const int column : neck_columns(whole.bitmap, letter_height_)) {
                const auto sides = cut_glyph(whole, column, letter_height_);
                const auto left = read(sides[0]);
                const auto right = left && 5 * left->distance() < 6 * limit ? read(sides[1]) : std::nullopt;
                if (right) offer({*left, *right}, count == 1 ? kCutCost : kMovedCutCost);
            }
        }
        if (best.empty()) return false;
        if (best.size() == 1) keep_subscript_ra(present, best.front());
        replace(first, count, std::move(best));
        return true;
    }

private:
    // Nothing unless it reads as a letter.
    std::optional<Reading> read(const GlyphInk& ink) const {
        const auto candidates = context_.classify_box(ink.bitmap, ink.box);
        if (!candidates) return std::nullopt;
        const GlyphClass& cls = candidates->best().cls;
        if (!is_devanagari_class(cls) || cls.is_digit() || cls.is_any(u"।॥ऽ")) return std::nullopt;
        return Reading{ink, *candidates};
    }

    void replace(GlyphNode& first, int count, Grouping grouping) {
        GlyphAnatomy parts{.segment_kind = SegmentKind::Plain,
                           .headline_thickness = anatomy(first).headline_thickness,
                           .stem_width = anatomy(first).stem_width};
        for (; count > 1; --count) context_.line.freeChar(first.next);
        GlyphNode* glyph = &first;
        for (Reading& reading : grouping) {
            if (&reading != &grouping.front()) glyph = context_.line.addChar(glyph, {});
            give_ink(*glyph, std::move(reading.ink), reading.candidates);
            anatomy(*glyph) = parts;
        }
    }

    RecognizerContext& context_;
    int letter_height_;
};

}  // namespace

void regroup_poor_glyphs(RecognizerContext& context, int letter_height) {
    constexpr int kMostRounds = 3;
    Regrouper regrouper(context, letter_height);
    for (GlyphNode& glyph : context.line) {
        for (int round = 0; round < kMostRounds && context.line.room() > 0; ++round)
            if (!regrouper.improve(glyph, 1) && !regrouper.improve(glyph, 2) && !regrouper.improve(glyph, 3)) break;
    }
}

}  // namespace pg::ocr::script::devanagari

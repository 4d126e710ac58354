/*
 * Reads stacked glyphs a second time by their parts. For a glyph whose best class is a sequence,
 * the body and the floating marks are classified apart, and their opinions are averaged with that
 * of the whole, so candidates change both order and distance. The same reading judges trial cuts
 * where a consonant's mark has been caught by the vowel after it: both halves are read as stacks,
 * and the line changes only if the pair improves clearly. The ring test uses the same measure of
 * how well a candidate list supports a class.
 */
#include "ocr/script/complex/thai/stack_reading.h"

#include <algorithm>

#include "ocr/script/complex/thai/stacker.h"
#include "ocr/script/complex/thai/thai_classes.h"
#include "ocr/script/repair/merge/glyph_pair.h"

namespace pg::ocr::script::thai {
namespace {

constexpr int kReadingsCombined = 3;  // of the body, and of the marks
// Only a vowel whose distance lies above this is tried for a cut.
constexpr int kWellRead = 1200;
constexpr int kClearGain = 100;

// The distance of the first candidate that agrees; a little beyond the last when none does.
int opinion(const GlyphCandidates& candidates, auto agrees) {
    const auto found = std::ranges::find_if(candidates, agrees, &Candidate::cls);
    // If the last candidate lies at 2000 and none agrees, the answer is 2200. The list must not be
    // empty.
    return found != candidates.end() ? found->distance : 11 * candidates[candidates.count() - 1].distance / 10;
}

// The stacks that the parts suggest and the whole does not.
std::vector<ClassId> other_combinations(const GlyphCandidates& whole, const GlyphCandidates& body,
                                        const GlyphCandidates& marks) {
    const ClassTable& classes = thai_classes();
    std::vector<ClassId> ids;
    for (int b = 0; b < std::min(kReadingsCombined, body.count()); ++b) {
        for (int m = 0; m < std::min(kReadingsCombined, marks.count()); ++m) {
            // Only the upper marks of the second reading are taken; the rest of its sequence is
            // dropped, as the body already supplies the letter.
            std::u16string stack(classes.sequence(body[b].cls.id));
            stack += upper_marks(classes.sequence(marks[m].cls.id));
            const GlyphClass* cls = classes.find(stack);
            if (cls && !whole.find(cls->id) && std::ranges::count(ids, cls->id) == 0) ids.push_back(cls->id);
        }
    }
    return ids;
}

std::optional<Trial> read_stack(const RecognizerContext& context, PlacedInk ink, const TrialPlace& place) {
    auto trial = read_trial(context, ink.box, std::move(ink.bitmap), place);
    if (!trial) return std::nullopt;
    read_parts_of_stack(context, trial->bitmap, trial->candidates);
    // The parts may have changed the order and the distances, so the trial's own distance is
    // brought into line before callers compare it.
    trial->distance = trial->candidates.best().distance;
    return trial;
}

struct Overhang {
    PlacedInk mark;
    PlacedInk rest;
};

// Parts the ink above the body and left of `column` from the glyph.
Overhang cut_overhang(const GlyphNode& glyph, int column, int body_height) {
    // Rows count from the foot of the glyph's own bitmap, so the corner starts just above one body
    // height of ink.
    const GlyphBox corner{0, glyph.height() - 1, column - 1, body_height};
    PlacedInk rest{glyph.box, glyph.bitmap};
    // The ink is cleared in a copy; the glyph itself stays whole while other columns are tried.
    for (int y = corner.bottom; y <= corner.top; ++y) std::fill_n(rest.bitmap.row(y).begin(), column, 0);
    return {trimmed({glyph.box, glyph.bitmap}, corner), trimmed(rest, rest.bitmap.ink_bounds())};
}

void return_caught_mark(const RecognizerContext& context, GlyphNode& consonant, GlyphNode& vowel) {
    const int body_height = context.size.height;
    // The cut may go a third of a body past the right edge of the consonant, but leaves at least
    // one column of the vowel.
    const int end = std::min(vowel.width() - 1, consonant.box.right - vowel.box.left + body_height / 3);
    // A bare consonant always reads better than one with a cut mark, so the vowel's gain counts for more.
    const auto cost = [](int of_consonant, int of_vowel) { return of_consonant / 2 + of_vowel; };
    // With distances of 1000 and 1600 the old cost is 2100, so a cut has to come below 2000.
    int best = cost(consonant.distance(), vowel.distance()) - kClearGain;
    std::optional<std::pair<Trial, Trial>> parted;
    // For a body of 30 the columns tried are 7, 10, 13 and so on. The added 1 keeps the step above
    // zero for very small bodies.
    for (int column = body_height / 5 + 1; column <= end; column += body_height / 12 + 1) {
        auto [mark, rest] = cut_overhang(vowel, column, body_height);
        // The vowel is read first: if it is no longer one of the three, or reads no better, the
        // consonant need not be tried.
        auto right = read_stack(context, std::move(rest), {consonant.prev, vowel.next});
        if (!right || !right->reads_any(u"โใไ") || right->distance >= vowel.distance()) continue;
        auto left = read_stack(context, merge_glyph_pair(consonant.box, mark.box, consonant.bitmap, mark.bitmap),
                               {consonant.prev, vowel.next});
        if (!left || cost(left->distance, right->distance) >= best) continue;
        best = cost(left->distance, right->distance);
        parted.emplace(std::move(*left), std::move(*right));
    }
    // Up to here neither glyph has been touched, so a failed search leaves the line as it was.
    if (!parted) return;
    adopt(consonant, std::move(parted->first), FlagSource::Neighbours);
    consonant.details<StackDetails>().has_cut_mark = true;
    adopt(vowel, std::move(parted->second), FlagSource::Neighbours);
}

}  // namespace

void read_parts_of_stack(const RecognizerContext& context, const GlyphBitmap& bitmap, GlyphCandidates& candidates) {
    const auto parts = candidates.best().cls.is_sequence ? stack_parts(bitmap, context.size.height) : std::nullopt;
    if (!parts) return;
    const ClassTable& classes = context.classes;
    const auto body = context.classifier.classify(parts->body);
    // The marks are compared only with the classes that carry marks, not with the whole alphabet.
    const auto marks = context.classifier.reclassify_among(parts->upper, mark_carriers());
    if (!body || !marks) return;

    // A vowel sign that touches its consonant is read with the body, and only the tone mark floats.
    const std::size_t stuck = upper_marks(classes.sequence(body->best().cls.id)).size();
    std::vector<Candidate> ranked(candidates.begin(), candidates.end());
    // Stacks that the whole glyph did not suggest join the ranking with a distance measured on the
    // whole bitmap, so that all three opinions exist for them too.
    if (const auto more = context.classifier.classify_among(bitmap, other_combinations(candidates, *body, *marks)))
        ranked.insert(ranked.end(), more->begin(), more->end());
    for (Candidate& whole : ranked) {
        const std::u16string_view sequence = classes.sequence(whole.cls.id);
        const std::u16string_view upper = upper_marks(sequence);
        // If the body was read with one upper mark, a class with two has its first counted with
        // the body and its second as floating. A class with only one does not exceed the stuck
        // count, so its mark is taken as floating.
        const std::u16string_view floating = upper.substr(upper.size() > stuck ? stuck : 0);
        const std::u16string_view rest = sequence.substr(0, sequence.size() - floating.size());
        const int of_body = opinion(*body, [&](const GlyphClass& cls) { return classes.sequence(cls.id) == rest; });
        const int of_marks =
            opinion(*marks, [&](const GlyphClass& cls) { return upper_marks(classes.sequence(cls.id)) == floating; });
        // Distances of 900, 1200 and 600 give 900.
        whole.distance = (whole.distance + of_body + of_marks) / 3;
    }
    std::ranges::stable_sort(ranked, {}, &Candidate::distance);
    candidates.clear();
    for (const Candidate& candidate : ranked) candidates.push_back(candidate);
}

bool reads_as_sara_am(const RecognizerContext& context, const GlyphBitmap& ring, const GlyphBitmap& stroke) {
    const auto is_close = [](const std::optional<GlyphCandidates>& candidates, auto wanted) {
        // With the best candidate at 1000, a wanted class still counts at 1299 but not at 1300.
        return candidates && 10 * opinion(*candidates, wanted) < 13 * candidates->best().distance;
    };
    // The ring is classified only after the stroke has passed.
    return is_close(context.classifier.classify(stroke), [](const GlyphClass& cls) { return cls.is_any(u"าๅ"); }) &&
           is_close(context.classifier.reclassify_among(ring, mark_carriers()),
                    [](const GlyphClass& cls) { return thai_classes().sequence(cls.id).ends_with(kNikhahit); });
}

void return_caught_marks(RecognizerContext& context) {
    const int body_height = context.size.height;
    for (GlyphNode& glyph : context.line) {
        if (glyph.blank || is_missing_or_blank(glyph.prev) || !is_consonant(glyph.prev->character())) continue;
        // For a body of 32 the consonant must reach at least 8 columns past the vowel's left edge,
        // and the vowel must be taller than 40 rows.
        const bool overhangs = 4 * (glyph.prev->box.right - glyph.box.left) >= body_height;
        if (overhangs && 4 * glyph.height() > 5 * body_height && glyph.distance() > kWellRead)
            return_caught_mark(context, *glyph.prev, glyph);
    }
}

}  // namespace pg::ocr::script::thai

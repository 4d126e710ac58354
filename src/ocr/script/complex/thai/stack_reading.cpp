#include "ocr/script/complex/thai/stack_reading.h"

#include <algorithm>

#include "ocr/script/complex/thai/stacker.h"
#include "ocr/script/complex/thai/thai_classes.h"

namespace pg::ocr::script::thai {
namespace {

constexpr int kReadingsCombined = 3;  // of the body, and of the marks

// The distance of the first candidate that agrees; a little beyond the last when none does.
int opinion(const GlyphCandidates& candidates, auto agrees) {
    const auto found = std::ranges::find_if(candidates, agrees, &Candidate::cls);
    return found != candidates.end() ? found->distance : 11 * candidates[candidates.count() - 1].distance / 10;
}

// The stacks that the parts suggest and the whole does not.
std::vector<ClassId> other_combinations(const GlyphCandidates& whole, const GlyphCandidates& body,
                                        const GlyphCandidates& marks) {
    const ClassTable& classes = thai_classes();
    std::vector<ClassId> ids;
    for (int b = 0; b < std::min(kReadingsCombined, body.count()); ++b) {
        for (int m = 0; m < std::min(kReadingsCombined, marks.count()); ++m) {
            std::u16string stack(classes.sequence(body[b].cls.id));
            stack += upper_marks(classes.sequence(marks[m].cls.id));
            const GlyphClass* cls = classes.find(stack);
            if (cls && !whole.find(cls->id) && std::ranges::count(ids, cls->id) == 0) ids.push_back(cls->id);
        }
    }
    return ids;
}

}  // namespace

void read_parts_of_stack(const RecognizerContext& context, const GlyphBitmap& bitmap, GlyphCandidates& candidates) {
    const auto parts = candidates.best().cls.is_sequence ? stack_parts(bitmap, context.size.height) : std::nullopt;
    if (!parts) return;
    const ClassTable& classes = context.classes;
    const auto body = context.classifier.classify(parts->body);
    const auto marks = context.classifier.reclassify_among(parts->upper, mark_carriers());
    if (!body || !marks) return;

    // A vowel sign that touches its consonant is read with the body, and only the tone mark floats.
    const std::size_t stuck = upper_marks(classes.sequence(body->best().cls.id)).size();
    std::vector<Candidate> ranked(candidates.begin(), candidates.end());
    if (const auto more = context.classifier.classify_among(bitmap, other_combinations(candidates, *body, *marks)))
        ranked.insert(ranked.end(), more->begin(), more->end());
    for (Candidate& whole : ranked) {
        const std::u16string_view sequence = classes.sequence(whole.cls.id);
        const std::u16string_view upper = upper_marks(sequence);
        const std::u16string_view floating = upper.substr(upper.size() > stuck ? stuck : 0);
        const std::u16string_view rest = sequence.substr(0, sequence.size() - floating.size());
        const int of_body = opinion(*body, [&](const GlyphClass& cls) { return classes.sequence(cls.id) == rest; });
        const int of_marks =
            opinion(*marks, [&](const GlyphClass& cls) { return upper_marks(classes.sequence(cls.id)) == floating; });
        whole.distance = (whole.distance + of_body + of_marks) / 3;
    }
    std::ranges::stable_sort(ranked, {}, &Candidate::distance);
    candidates.clear();
    for (const Candidate& candidate : ranked) candidates.push_back(candidate);
}

}  // namespace pg::ocr::script::thai

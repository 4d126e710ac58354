#include <gtest/gtest.h>

#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/letters.h"

namespace pg::ocr::script::arabic {
namespace {

// Some faces set the slanted stroke of an initial or medial kaf apart over its flat body, and the classifier, taking
// the stroke for a dot, reads a khah. A khah's one dot is never as wide as two and a half; a narrower mark, two
// marks, or a mark below leave the khah as it is read.
TEST(ArabicKafStroke, ReadsAsKafAKhahWhoseMarkIsAStrokeSetApart) {
    const struct {
        const char* what;
        Position place;
        int marks;
        MarkSide side;
        int mark_width;
        char16_t reading;
    } cases[] = {
        {"a stroke over a medial body", Position::Medial, 1, MarkSide::Above, 18, kKaf.medial()},
        {"a stroke over an initial body", Position::Initial, 1, MarkSide::Above, 15, kKaf.initial()},
        {"a khah's dot", Position::Medial, 1, MarkSide::Above, 7, kKhah.medial()},
        {"a dot a little wide", Position::Medial, 1, MarkSide::Above, 14, kKhah.medial()},
        {"two marks", Position::Medial, 2, MarkSide::Above, 18, kKhah.medial()},
        {"a wide mark below", Position::Medial, 1, MarkSide::Below, 18, kKhah.medial()},
    };
    for (const auto& [what, place, marks, side, mark_width, reading] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 6, .mark_width = 6, .mark_height = 6, .letter_height = 44}};
        GlyphNode& letter = *line.glyphs.append({0, 30, 34, 0});
        const int top = side == MarkSide::Above ? 30 : -4;
        traits(letter) = {.is_letter = true,
                          .position = place,
                          .mark_count = marks,
                          .side = side,
                          .first_mark = {8, top, 8 + mark_width - 1, top - 9},
                          .own_box = {2, 18, 33, 0}};
        for (const auto& [form, distance] : {std::pair{kKhah.in(place), 2600}, {kDad.in(place), 2900}})
            letter.candidates.push_back({arabic_classes()[form], distance});
        decide_letters_by_marks(line);
        EXPECT_EQ(letter.character(), reading) << what;
    }
}

}  // namespace
}  // namespace pg::ocr::script::arabic

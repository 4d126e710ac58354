// The binarisation of small print widens a dot sideways: a nukta of three pixels by three may come out five by three.
// The segmenter and the nukta rules still take it for the dot it was.

#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/devanagari_recognizer.h"
#include "ocr/script/complex/devanagari/rules/passes.h"
#include "ocr/script/complex/devanagari/segment/segmenter.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::ocr::script::devanagari {
namespace {

// A word of two letters that hang from a head line three rows thick, their bodies `body` rows high under it: a stem
// with a foot that turns right, and a stem with a bowl on its left. A dot of `width` by three hangs `gap` rows of paper
// under the first letter's foot.
GlyphBitmap word_over_dot(int body, int width, int gap) {
    const int height = 3 + body + gap + 3 + 2;
    GlyphBitmap image(64, height);
    const auto fill = [&](int left, int right, int top, int bottom) {  // rows from the top
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) image.set_ink(x, height - 1 - y);
    };
    fill(0, 63, 0, 2);
    fill(6, 8, 3, body + 2);
    fill(6, 24, body, body + 2);
    fill(48, 50, 3, body + 2);
    fill(34, 36, body / 3, 2 * body / 3);
    fill(34, 50, body / 3, body / 3 + 2);
    fill(34, 50, 2 * body / 3, 2 * body / 3 + 2);
    const int dot_top = body + 3 + gap;
    fill(15 - width / 2, 15 - width / 2 + width - 1, dot_top, dot_top + 2);
    return image;
}

int ink_in_glyphs(GlyphBitmap image) {
    const auto line = segment_glyphs(image);
    int ink = 0;
    for (const GlyphNode& glyph : line.value().glyphs) ink += glyph.bitmap.ink_count();
    return ink;
}

TEST(HindiWidenedDots, StayWithTheLetterThatTheyHangUnder) {
    // Widened by a pixel on each side, a dot is still a nukta of small print; far under the foot it is dirt, and so is
    // a dot of that size under large print.
    const struct {
        const char* what;
        int body, width, gap, kept;
    } cases[] = {{"five by three, a row under the foot", 20, 5, 1, 15},
                 {"four by three, two rows under", 20, 4, 2, 12},
                 {"five by three, far under the foot", 20, 5, 12, 0},
                 {"five by three under large print", 48, 5, 1, 0}};
    for (const auto& [what, body, width, gap, kept] : cases)
        EXPECT_EQ(ink_in_glyphs(word_over_dot(body, width, gap)) - ink_in_glyphs(word_over_dot(body, 0, gap)), kept)
            << what;
}

// The reading that the shape rules give a letter over a mark of these rows, with these readings and distances.
std::string after_shape_rules(std::string_view mark, const std::vector<std::pair<std::u16string_view, int>>& readings) {
    std::vector<std::string_view> rows = {"################...", "################..."};
    rows.insert(rows.end(), 6, "..##.......##......");
    rows.insert(rows.end(), 10, "..###########......");
    rows.insert(rows.end(), 2, "...................");
    rows.insert(rows.end(), 3, mark);
    RecognizerContext context = test::context_for(Language::Hindi, GlyphBitmap(8, 40));
    context.size = {30, 40};
    GlyphNode& glyph = test::add_glyph(context, u"a", {0, 39, 29, 0});
    glyph.candidates = {};
    for (const auto& [codes, distance] : readings) glyph.candidates.push_back({*context.classes.find(codes), distance});
    glyph.bitmap = GlyphBitmap(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x)
            glyph.bitmap.set_ink(x, int(rows.size()) - 1 - y, rows[y][x] == '#');
    glyph.box = {0, glyph.bitmap.height() - 1, glyph.bitmap.width() - 1, 0};
    apply_sequence_rules(context);
    return to_utf8(text_of(profile().write_records(context)));
}

TEST(HindiWidenedDots, GiveTheLetterTheNuktaThatTheClassifierPassedOver) {
    const std::vector<std::pair<std::u16string_view, int>> readings = {{u"डी", 1300}, {u"ड़ी", 1500}};
    const struct {
        const char* what;
        std::string_view mark;
        const char* reading;
    } cases[] = {
        {"a dot widened by a pixel on each side", ".....######........", "ड़ी"},
        {"a stroke", ".....##########.....", "डी"},
    };
    for (const auto& [what, mark, reading] : cases) EXPECT_EQ(after_shape_rules(mark, readings), reading) << what;
}

}  // namespace
}  // namespace pg::ocr::script::devanagari

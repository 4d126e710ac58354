// Reading a letter among the forms that its place allows, and reading it again without a shadda that the classifier
// took for dots.

#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"
#include "ocr/script/segment/line_measures.h"

#include <utility>

namespace pg::ocr::script::arabic {

void classify_letter(GlyphNode& letter, const GlyphSize& typical, const RecognizerContext& context) {
    std::vector<ClassId> allowed;
    for (const ClassId id : candidate_classes(subset_for(letter, typical)))
        if (context.charset().allows(context.classes[id])) allowed.push_back(id);
    if (const auto candidates = context.classifier.classify_among(letter.bitmap, allowed))
        letter.candidates = *candidates;
    else
        make_unreadable(letter);
}

namespace {

// Of a letter and a mark that is larger than a teh's dots run together: the letter read again without the mark, the
// rest of its marks, if any, below it.
GlyphNode without_shadda(const ArabicLine& line, const GlyphNode& letter, const GlyphSize& typical,
                         const RecognizerContext& context) {
    const ComplexGlyphNode& glyph = traits(letter);
    const GlyphBox mark = glyph.first_mark;
    GlyphNode bare = letter;
    for (int y = mark.bottom; y <= mark.top; ++y)
        for (int x = mark.left; x <= mark.right; ++x)
            if (line.labels.at(x, y) != 0 && !line.has_ink(letter, x, y))
                bare.bitmap.set_ink(x - letter.box.left, y - letter.box.bottom, false);
    const GlyphBox ink = bare.bitmap.ink_bounds();
    bare.bitmap = bare.bitmap.cropped(ink);
    bare.box = {letter.box.left + ink.left, letter.box.bottom + ink.top, letter.box.left + ink.right,
                letter.box.bottom + ink.bottom};
    ComplexGlyphNode& rest = traits(bare);
    rest.mark_count = glyph.mark_count - 1;
    rest.marks_above = 0;
    rest.side = MarkSide::Below;
    rest.first_mark = rest.mark_count > 0 ? glyph.last_mark : GlyphBox{};
    classify_letter(bare, typical, context);
    return bare;
}

}  // namespace

void read_past_shaddas(ArabicLine& line, const RecognizerContext& context) {
    const GlyphSize typical = typical_glyph_size(line.glyphs);
    const ArabicLineMeasures& measures = line.measures;
    for (GlyphNode* letter : line.letters()) {
        const ComplexGlyphNode& glyph = traits(*letter);
        const GlyphBox mark = glyph.first_mark;
        // The two dots of a teh run together are as tall as one.
        const bool is_shadda_sized =
            10 * mark.width() >= 16 * measures.mark_width && 10 * mark.height() >= 12 * measures.mark_height;
        if (!glyph.has_marks() || !is_shadda_sized || mark.bottom <= glyph.mean_baseline) continue;
        if (joins_left(glyph.position)) {
            // A yeh under a shadda has its own two dots below, and with the shadda reads as a teh or a qaf.
            if (glyph.mark_count != 2 || glyph.marks_above != 1 || !reads(*letter, kTeh.joining(), kQaf.joining()))
                continue;
            GlyphNode bare = without_shadda(line, *letter, typical, context);
            if (reads(bare, kYeh.joining(), kBeh.joining())) *letter = std::move(bare);
            continue;
        }
        if (glyph.mark_count != 1 || !glyph.has_marks_above() || !reads(*letter, kTeh.ending(), kTehMarbuta.ending()))
            continue;
        GlyphNode bare = without_shadda(line, *letter, typical, context);
        // Letters that never carry dots above; the rules after this one tell a squat lam from a dal.
        if (reads(bare, kDal.ending(), kReh.ending(), kWaw.ending(), kLam.ending())) *letter = std::move(bare);
    }
}

}  // namespace pg::ocr::script::arabic

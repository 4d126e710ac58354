/*
 * Cuts a line into stacks, reads them, and then mends the cuts. segment_stacks sets the body sizes
 * in the context that the later passes measure against, and classify_stacks sets the slant that
 * place_glyphs needs. Whenever a pass makes new glyphs by splitting or joining, their parts are
 * read again and their position flags renewed, because the candidates have changed.
 */
#include "ocr/script/complex/thai/thai_passes.h"

#include <algorithm>

#include "ocr/script/complex/thai/stack_reading.h"
#include "ocr/script/complex/thai/stacker.h"
#include "ocr/script/complex/thai/thai_classes.h"
#include "ocr/script/complex/thai/thai_words.h"
#include "ocr/script/repair/merge/glyph_pair.h"
#include "ocr/script/repair/split/glyph_splitter.h"
#include "ocr/script/segment/line_measures.h"

namespace pg::ocr::script::thai {
namespace {

// Runs a splitting pass, and then reads the new pieces as the stacks that they are.
void split_and_reread(RecognizerContext& context, auto split) {
    GlyphSplitter splitter(context, check_thai_piece_word);
    const int glyphs = context.line.size();
    split(splitter);
    // An unchanged number of glyphs is taken to mean that nothing was split, which saves reading
    // and placing the line again.
    if (context.line.size() == glyphs) return;
    for (GlyphNode& glyph : context.line)
        if (glyph.flagSource == FlagSource::Rebuilt) read_parts_of_stack(context, glyph.bitmap, glyph.candidates);
    // The whole line is placed anew, since the new readings change what the letter heights are
    // counted from.
    place_glyphs(context);
}

bool is_thai_letter(const GlyphClass& cls) {
    return cls.kind == ClassKind::CaselessLetter;
}

// Rarely what it seems, in the middle of Thai letters.
bool is_suspect(const GlyphNode& glyph) {
    return !is_thai_letter(glyph.best_class()) || fitting_distance(glyph) > kPoorMatch;
}

bool are_strokes_of_sara_ae(const GlyphNode& first, const GlyphNode& second) {
    return first.reads(u'เ') && second.reads(u'เ');
}

bool reads_better_joined(const GlyphNode& first, const GlyphNode& second, const Trial& joined) {
    // The braces matter: with a list std::minmax returns values, while its two-argument form
    // returns references that could dangle here.
    const auto [better, worse] = std::minmax({fitting_distance(first), fitting_distance(second)});
    if (joined.distance < better) return true;
    const bool mends_suspect = is_thai_letter(joined.best_class()) && (is_suspect(first) || is_suspect(second));
    // The joined glyph must normally beat the mean of the two distances by about an eighth, but
    // just the mean if it turns a suspect into a Thai letter. With distances 80 and 150 the sum
    // gives 2300: a joined distance of 105 fails as 23 * 105 = 2415, and passes for a suspect as
    // 20 * 105 = 2100.
    return joined.distance < kPoorMatch && (mends_suspect ? 20 : 23) * joined.distance < 10 * (better + worse);
}

std::optional<Trial> as_one_letter(const RecognizerContext& context, const GlyphNode& first, const GlyphNode& second) {
    const int body_height = context.size.height;
    // Positive when empty columns lie between the boxes, negative when they overlap.
    const int gap = -shared_columns(first.box, second.box);
    if (are_strokes_of_sara_ae(first, second)) {
        // Two "เ" are tried before the limits on gap and width, so those cannot keep the strokes
        // of "แ" apart. If the model does not offer "แ" for the joined shape, it is put first with
        // the worse of the two distances.
        auto joined = read_joined(context, first, second);
        if (joined && !joined->candidates.promote(u'แ'))
            joined->candidates.insert(0, {context.classes[u'แ'], std::max(first.distance(), second.distance())});
        return joined;
    }
    // At a body height of 30, a gap of up to 10 and a joint width of up to 45 are still accepted.
    if (3 * gap > body_height || 2 * united(first.box, second.box).width() > 3 * body_height) return std::nullopt;
    const bool has_sliver = 2 * std::min(first.width(), second.width()) < body_height;
    // Two convincing glyphs of normal width are left alone before the costly joint reading.
    if (!is_suspect(first) && !is_suspect(second) && !has_sliver) return std::nullopt;
    auto joined = read_joined(context, first, second);
    if (!joined) return std::nullopt;
    read_parts_of_stack(context, joined->bitmap, joined->candidates);
    // Reading the parts has changed the candidates, so the distance must be taken again before it
    // is compared.
    joined->distance = best_distance_matching(joined->candidates, joined->flags);
    return reads_better_joined(first, second, *joined) ? std::move(joined) : std::nullopt;
}

}  // namespace

bool segment_stacks(RecognizerContext& context) {
    const auto labels = find_components(context);
    if (!labels) return false;
    const BodyMeasures measures =
        stack_marks(context.line, *labels, std::bind_front(reads_as_sara_am, std::cref(context)));
    context.size = context.typical_size = measures.size;
    context.metrics = measures.rows;
    return !context.line.empty();
}

void classify_stacks(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line)
        if (context.classifier.recognize_component(glyph, context.size))
            read_parts_of_stack(context, glyph.bitmap, glyph.candidates);
    context.italic = context.measured_italic = detect_italic(context.line, Script::Thai);
}

void insert_phrase_spaces(RecognizerContext& context) {
    std::vector<GlyphNode*> glyphs;
    std::vector<int> gaps;
    for (GlyphNode& glyph : context.line) {
        if (!glyph.prev) continue;
        glyphs.push_back(&glyph);
        // The right edge is inclusive, hence the 1: feet ending at 20 and starting at 26 have 5
        // empty columns between them. Overlapping feet give a negative gap.
        gaps.push_back(glyph.details<StackDetails>().foot.left - glyph.prev->details<StackDetails>().foot.right - 1);
    }
    if (gaps.empty()) return;
    std::vector<int> sorted = gaps;
    std::ranges::sort(sorted);
    const int body_height = context.size.height;
    // The lower median stands for the usual gap between letters. With a height of 30 and gaps of
    // 2, 3, 3 and 14 it is 3, the limit becomes 3 + 10 = 13, and 14 gets a space. The upper clamp
    // matters on short lines: a lone gap of 40 counts as 15, so it exceeds the limit of 25 instead
    // of setting its own.
    const int letter_gap = std::clamp(sorted[(sorted.size() - 1) / 2], 0, body_height / 2);
    context.typicalWordGap = letter_gap + body_height / 3;
    // Spaces go in after all gaps are measured, so that no blank comes between two neighbours
    // still to be compared.
    for (std::size_t i = 0; i < gaps.size(); ++i)
        if (gaps[i] > context.typicalWordGap) context.line.add_space_before(*glyphs[i]);
}

void place_glyphs(RecognizerContext& context) {
    count_letter_heights(context.line, line_gauge(context, context.italic));
    apply_shape_masks(context);
}

void split_wide_stacks(RecognizerContext& context) {
    split_and_reread(context, [](GlyphSplitter& splitter) { splitter.split_wide_glyphs(true); });
}

void merge_broken_stacks(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line) {
        // The grown glyph is tried again with its new neighbour, so a letter in three pieces can
        // become whole. Blanks stop the joining, which is why the phrase spaces must be in place
        // by now.
        while (!glyph.blank && !is_missing_or_blank(glyph.next)) {
            auto joined = as_one_letter(context, glyph, *glyph.next);
            if (!joined) break;
            install_merge(context.line, glyph, *glyph.next, std::move(*joined));
            apply_shape_mask(context, glyph);
        }
    }
}

void split_stacks_by_words(RecognizerContext& context) {
    split_and_reread(context, [](GlyphSplitter& splitter) { splitter.lexicon_split_pass(); });
}

}  // namespace pg::ocr::script::thai

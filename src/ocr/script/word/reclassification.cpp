/*
 * Walks a line once, drops glyphs that have no candidates and has the doubtful ones classified
 * again. How close a rival makes a glyph doubtful depends on whether its word is known, so each
 * word is looked up when the walk reaches its first node. A new answer replaces the old candidates
 * only if its best class differs and either the old or the new reading is on the lists below.
 */
#include "ocr/script/word/reclassification.h"

#include "ocr/script/segment/position_tests.h"
#include "ocr/script/word/word_checks.h"
#include "ocr/script/word/word_collection.h"

namespace pg::ocr::script {
namespace {

// A reading may change when it is one of the first, or becomes one of the second.
constexpr std::u16string_view kReclassifyFrom = u"chjlnruvxABGHIUX7~$%^={};?/\\|";
constexpr std::u16string_view kReclassifyTo = u"@&()+:";

bool is_doubtful(const RecognizerContext& context, const GlyphNode& glyph, bool in_known_word) {
    // A margin of 110 is doubtful in an unknown word but passes in a known one, unless the glyph
    // is a sign other than a slash.
    const bool is_suspect = !in_known_word || (glyph.is_sign() && !glyph.reads(u'/'));
    return candidate_group_rank(glyph.candidates, context.classes) < (is_suspect ? 120 : 100);
}

bool is_raised(const GlyphNode& glyph) {
    const auto is_above = [&](const GlyphNode* other) {
        // Beside a letter 20 high, the glyph's bottom must lie at least 5 above the letter's.
        return !other || !other->is_letter() || 4 * (glyph.box.bottom - other->box.bottom) >= other->height();
    };
    return !glyph.next || (is_above(glyph.next) && is_above(glyph.prev));
}

// The glyph's own candidates, unless they all lie so close together that the right one may not be among them.
std::vector<ClassId> classes_to_try(const RecognizerContext& context, const GlyphNode& glyph) {
    std::vector<ClassId> classes;
    const auto offer = [&](const GlyphClass& cls) {
        const bool fits = !glyph.has_trusted_flags() || class_matches_mask(cls, glyph.positionFlags);
        if (fits && (!cls.is(u'\'') || is_raised(glyph))) classes.push_back(cls.id);
    };
    // With a best distance of 1000 the last candidate must lie beyond 1200. A single candidate
    // never passes, so the ordinary classes are offered instead.
    if (12 * glyph.distance() < 10 * glyph.candidates[glyph.candidates.count() - 1].distance) {
        for (const Candidate& candidate : glyph.candidates) offer(candidate.cls);
    } else {
        for (ClassId id : context.classifier.candidate_classes(GlyphShape::Ordinary)) offer(context.classes[id]);
    }
    return classes;
}

void take_second_opinion(const RecognizerContext& context, GlyphNode& glyph) {
    const std::vector<ClassId> classes = classes_to_try(context, glyph);
    if (classes.size() < 2) return;
    const auto opinion = context.classifier.reclassify_among(glyph.bitmap, classes);
    if (!opinion || opinion->best().cls == glyph.best_class()) return;
    if (glyph.reads_any(kReclassifyFrom) || opinion->best().cls.is_any(kReclassifyTo)) glyph.candidates = *opinion;
}

}  // namespace

void reclassify_line(RecognizerContext& context) {
    const GlyphNode* next_word = context.line.first();
    bool in_known_word = false;
    for (GlyphNode& glyph : context.line) {
        if (&glyph == next_word) {
            const CollectedWord word = collect_word(context, &glyph);
            in_known_word = is_word(context, word.text);
            next_word = word.after;
        }
        // Blanks are skipped after the word test: a word may begin at one, and next_word would
        // then never be met again.
        if (glyph.blank) continue;
        if (glyph.candidates.empty())
            context.line.freeChar(&glyph);
        else if (is_doubtful(context, glyph, in_known_word))
            take_second_opinion(context, glyph);
    }
}

}  // namespace pg::ocr::script

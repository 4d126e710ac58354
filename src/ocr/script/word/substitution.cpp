/*
 * Repairs rejected words by promoting a lower-ranked candidate of one glyph. The line is walked
 * word by word: the doubtful glyphs of a word are tried first, from left to right, and only when
 * none helps is the sign that ended the word tried as a letter, either as the last one or as the
 * link to the following word. Both ways end in try_substitutions, which changes a glyph only once
 * the resulting spelling is known, so a failed attempt leaves the line as it was.
 */
#include "ocr/script/word/substitution.h"

#include <algorithm>

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/segment/position_tests.h"
#include "ocr/script/word/word_checks.h"
#include "ocr/script/word/word_collection.h"

namespace pg::ocr::script {
namespace {

constexpr int kSlashLimit = 2300;
constexpr int kDoubtfulMargin = 120;
constexpr int kDoubtfulLooseMargin = 160;
constexpr int kDoubtfulItalicSlashMargin = 180;
constexpr std::u16string_view kJoinerSigns = u"`~!$%^*=[{]};'\",?\\|";

bool is_italic_slash(const RecognizerContext& context, const GlyphNode& glyph) {
    return context.italic && glyph.reads(u'/');
}

bool is_easily_misread(const GlyphNode& glyph) {
    return glyph.best_class().easy_override || glyph.positionFlags.has(position::Narrow) || glyph.reads_any(u"568");
}

bool are_cases_of_one_latin_letter(const GlyphClass& a, const GlyphClass& b) {
    // Cyrillic capitals and small letters can lie 32 apart too, hence the bound at z.
    const bool both_latin = a.is_letter() && b.is_letter() && a.character <= u'z' && b.character <= u'z';
    return both_latin && std::abs(a.character - b.character) == u'a' - u'A';
}

// The longer the word, the less likely that it becomes a known one by chance.
int substitution_limit(const RecognizerContext& context, const GlyphNode& glyph, int word_length) {
    const Candidate& second = glyph.candidates[1];
    int distance = glyph.distance();
    // If the first two candidates are c and C, the smaller of their distances sets the limit,
    // whichever of them leads.
    if (are_cases_of_one_latin_letter(glyph.best_class(), second.cls)) distance = std::min(distance, second.distance);
    const int weight = is_easily_misread(glyph) || is_italic_slash(context, glyph) ? 9 : 7;
    // A distance of 1000 in a word of 8 gives 1000 * (56 + 128) / 128 = 1437, or 1562 at weight 9.
    return distance * (word_length * weight + 128) / 128;
}

bool may_stand_here(Script script, const GlyphNode& glyph, const Candidate& rival) {
    if (!glyph.has_trusted_flags() || class_matches_mask(rival.cls, glyph.positionFlags)) return true;
    // At a distance of 1000 the rival must lie below 900 to outweigh its poor position.
    const bool clearly_nearer = 10 * rival.distance < 9 * glyph.distance();
    const bool wrong_case =
        glyph.distance() <= script_traits(script).trusted_case_distance && is_case_alike(script, rival.cls);
    if (clearly_nearer && !wrong_case) return true;
    if (glyph.reads_any(u"trc") && rival.cls.is_any(u"trc")) return true;
    return glyph.is_sign() && script_traits(script).signs_may_yield_to_misplaced_rivals;
}

bool is_doubtful_letter(const RecognizerContext& context, const GlyphNode& glyph) {
    const int margin = candidate_group_rank(glyph.candidates, context.classes);
    if (is_italic_slash(context, glyph)) return margin < kDoubtfulItalicSlashMargin;
    const bool loose = is_easily_misread(glyph) || glyph.best_class().attributes.has(position::Narrow);
    return margin < (loose ? kDoubtfulLooseMargin : kDoubtfulMargin);
}

bool may_be_a_letter(const RecognizerContext& context, const GlyphNode& sign) {
    if (sign.reads(u'/')) return true;
    return sign.reads_any(kJoinerSigns) && candidate_group_rank(sign.candidates, context.classes) < kDoubtfulMargin;
}

bool substitute_a_letter(const RecognizerContext& context, const CollectedWord& word) {
    for (int place = 0; place < std::ssize(word.glyphs); ++place) {
        GlyphNode& glyph = *word.glyphs[place];
        // The first hit ends the search, because word.text no longer matches the glyphs after a
        // promotion.
        if (is_doubtful_letter(context, glyph) && try_substitutions(context, glyph, word.text, place)) return true;
    }
    return false;
}

// Reads the sign after the word as a letter of it. Answers the node from which to go on.
GlyphNode* substitute_the_joiner(const RecognizerContext& context, const CollectedWord& word) {
    const int longest = context.profile.traits().longest_checked_word - 1;
    // One place is kept for the sign itself: a limit of 20 leaves 19 for the letters on both
    // sides.
    GlyphNode* joiner = word.ender;
    if (word.length() > longest || !joiner || !may_be_a_letter(context, *joiner)) return word.after;

    const std::u16string head = word.text + joiner->character();
    // With nothing to join on the right, the sign can only be the word's last letter.
    if (is_missing_or_blank(word.after) || is_punctuation(context, *word.after)) {
        try_substitutions(context, *joiner, head, word.length());
        return word.after;
    }
    const CollectedWord tail = collect_word(context, word.after);
    const bool joined = word.length() + tail.length() <= longest && count_digits(tail.text) == 0 &&
                        try_substitutions(context, *joiner, head + tail.text, word.length());
    // A joined tail is now part of a known word, so the walk skips it; otherwise it has still to
    // be checked as a word of its own.
    return joined ? tail.after : word.after;
}

}  // namespace

bool try_substitutions(const RecognizerContext& context, GlyphNode& glyph, std::u16string_view word, int place) {
    if (place < 0 || place >= std::ssize(word)) return false;
    // A slash gets a fixed limit, whatever its own distance or the word's length.
    int limit = word[place] == u'/' ? kSlashLimit : substitution_limit(context, glyph, static_cast<int>(word.size()));
    std::u16string trial(word);
    for (int rank = 1; rank < glyph.candidates.count(); ++rank) {
        const Candidate& rival = glyph.candidates[rank];
        // The wider limit, 1100 for 1000, also holds for the candidates ranked after this one.
        if (glyph.reads(u'c') && rival.cls.is(u'e')) limit = limit * 11 / 10;
        const bool has_case = rival.cls.is_small() || rival.cls.is_capital();
        if (!has_case || rival.distance >= limit || !may_stand_here(context.script(), glyph, rival)) continue;
        // Each trial overwrites the same place, so a failed one needs no undoing.
        trial[place] = to_lower(context, rival.cls.character);
        if (!is_word(context, trial)) continue;
        glyph.candidates.promote_candidate(rank);
        return true;
    }
    return false;
}

void check_joined_words(RecognizerContext& context) {
    for (GlyphNode* next = context.line.first(); next;) {
        const CollectedWord word = collect_word(context, next);
        const bool needs_repair = word.length() >= 2 &&
                                  word.length() <= context.profile.traits().longest_checked_word &&
                                  count_digits(word.text) <= 1 && is_rejected(context, word.text);
        next = needs_repair && !substitute_a_letter(context, word) ? substitute_the_joiner(context, word) : word.after;
    }
}

}  // namespace pg::ocr::script

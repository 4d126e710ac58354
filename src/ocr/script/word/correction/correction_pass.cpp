#include "ocr/script/word/correction/correction_pass.h"

#include <algorithm>

#include "ocr/core/language_profile.h"
#include "ocr/script/classify/script_traits.h"
#include "ocr/script/word/candidate_edits.h"
#include "ocr/script/word/characters.h"
#include "ocr/script/word/correction/word_corrector.h"
#include "ocr/script/word/lookalikes/lookalikes.h"
#include "ocr/script/word/text_runs.h"
#include "ocr/script/word/word_checks.h"
#include "ocr/script/word/word_splitting.h"

namespace pg::ocr::script {
namespace {

constexpr int kDistanceOfAddedGlyph = 1800;

bool is_worth_correcting(Script script, const TextRun& run) {
    if (std::ranges::all_of(run.text, is_ascii_digit)) return false;
    if (!script_traits(script).spares_cut_words) return true;
    const bool goes_on_in_next_line = run.is_hyphenated() && !run.ender->next;
    if (goes_on_in_next_line) return false;
    const ScriptTraits& traits = script_traits(script);
    if (!traits.spares_short_words_at_line_ends) return true;
    // A short word at either end of the line may be what the picture's edge has left of a longer one.
    if (run.ends_line()) return run.length() >= 3;
    return !run.starts_line() || run.length() > traits.longest_spared_line_start;
}

// No list holds every word, and a name or a rare form that is printed clearly must not become another word.
bool is_believable(const RecognizerContext& context, const TextRun& run, const CorrectionChange& change) {
    constexpr int kGoodMatch = 1400;
    constexpr std::u16string_view kStrokes = u"1IJijlíì";
    const GlyphNode& glyph = *run.glyphs[change.place];
    const char16_t written = change.rule.replacement.front();
    const char16_t before = change.place > 0 ? run.text[change.place - 1] : u'\0';
    if (to_lower(context, written) != written && to_upper(context, before) != before) return false;

    const auto covered = std::span(run.glyphs).subspan(change.place, change.rule.pattern.size());
    if (std::ranges::any_of(covered, [](const GlyphNode* node) { return node->distance() >= kGoodMatch; })) return true;
    if (covered.size() > 1) return step_between(glyph, *covered[1]) <= 2 || covered[1]->is_sign();
    // A stroke that has lost its dot is a perfect l.
    const bool both_strokes = is_one_of(change.rule.pattern.front(), kStrokes) && is_one_of(written, u"Iil");
    return change.rule.is_substitution() && (both_strokes || find_close(glyph, written));
}

// Worn type breaks the arch of "h" or "n" or the bowl of "b" or "d" into a stroke and a bracket, and the reading
// then stops at the bracket in the middle of a word ("näcl)sten"). A bracket between two letters ends no word: each
// side is a piece of one, which the old-print repairs mend as a whole, and correcting a piece alone makes another
// word of it.
bool is_piece_of_broken_word(const RecognizerContext& context, const Readings& readings, const TextRun& run) {
    const auto is_letter_code = [&](const GlyphNode* node) {
        if (!is_glyph(node)) return false;
        const char16_t character = readings.read(*node);
        return to_lower(context, character) != to_upper(context, character);
    };
    const auto is_bracket = [&](const GlyphNode* node) {
        return is_glyph(node) && is_one_of(readings.read(*node), u"()");
    };
    const GlyphNode* before = run.glyphs.front()->prev;
    const bool bracket_before = is_bracket(before) && is_letter_code(before->prev);
    const bool bracket_after = is_bracket(run.ender) && is_letter_code(run.ender->next);
    return bracket_before || bracket_after;
}

// A Greek or Russian word may have been read in either alphabet, or be a Latin one.
std::optional<Correction> correct_in_either_alphabet(const RecognizerContext& context, std::u16string_view word,
                                                     const ChangeTest& test) {
    const std::u16string native = from_latin_lookalikes(context.script(), word);
    const std::u16string latin = to_latin_lookalikes(context.script(), word);
    if (context.profile.traits().known_latin_words_stand && is_word(context, latin)) return std::nullopt;
    if (auto correction = correct_word(context, native, test)) return correction;
    return latin == native ? std::nullopt : correct_word(context, latin, test);
}

// Divides the columns from `first` to `last` evenly among `count` glyphs, of which those lacking are added.
bool divide(RecognizerContext& context, GlyphNode& first, GlyphNode& last, int present, int count) {
    if (context.line.room() < count - present) return false;
    const int left = first.box.left;
    const int right = last.box.right;
    const int distance = context.profile.traits().added_glyphs_are_fair ? kDistanceOfAddedGlyph : first.distance();
    for (int i = present; i < count; ++i)
        context.line.addChar(&last, last.box)->candidates.push_back({.distance = distance});

    GlyphNode* glyph = &first;
    for (int i = 1; i < count; ++i, glyph = glyph->next) {
        const int border = count == 2 ? (left + right) / 2 : left + i * (right - left + 1) / count;
        glyph->box.right = glyph->next->box.left = border;
    }
    glyph->box.right = right;
    return true;
}

// Makes as many glyphs of those that the rule covers as it has characters to write. False when the line is full.
bool regroup(RecognizerContext& context, const TextRun& run, const CorrectionChange& change) {
    const int present = static_cast<int>(change.rule.pattern.size());
    const int count = static_cast<int>(change.rule.replacement.size());
    GlyphNode& first = *run.glyphs[change.place];
    if (count == present) return true;
    if (count > present) return divide(context, first, *run.glyphs[change.place + present - 1], present, count);
    if (count == 1) {
        for (int i = 1; i < present; ++i) absorb_next(context.line, first);
        return true;
    }
    // Three into two: the middle glyph is shared between its neighbours.
    GlyphNode& second = *first.next;
    first.box = united(first.box, second.box);
    absorb_next(context.line, second);
    return divide(context, first, second, count, count);
}

void rewrite(RecognizerContext& context, const Readings& readings, const TextRun& run, const Correction& correction) {
    for (const CorrectionChange& change : correction) {
        if (!regroup(context, run, change)) return;
        GlyphNode* glyph = run.glyphs[change.place];
        for (char16_t character : change.rule.replacement) {
            readings.write(*glyph, character);
            glyph = glyph->next;
        }
    }
}

// Two substitutions at a glyph may each make a listed word ("oft" and "off" of "ofr"), and then the glyph itself
// decides: a small letter that it matches better than the rule's letter is what was printed.
void prefer_letters_the_glyphs_rank_higher(const RecognizerContext& context, const Readings& readings,
                                           const TextRun& run, const Correction& correction) {
    if (!std::ranges::all_of(correction, [](const CorrectionChange& change) { return change.rule.is_substitution(); }))
        return;
    std::u16string word = run.text;
    for (const CorrectionChange& change : correction) word[change.place] = change.rule.replacement.front();
    if (lookup(context, word) != Lookup::Found) return;
    for (const CorrectionChange& change : correction) {
        GlyphNode& glyph = *run.glyphs[change.place];
        const char16_t written = change.rule.replacement.front();
        const auto rank = glyph.candidates.find(written, 1);
        if (!rank || to_lower(context, written) != written) continue;
        for (int place = 1; place < *rank; ++place) {
            const GlyphClass& better = glyph.candidates[place].cls;
            if (!better.is_small() || better.character == change.rule.pattern.front()) continue;
            word[change.place] = better.character;
            if (lookup(context, word) == Lookup::Found) {
                readings.write(glyph, better.character);
                break;
            }
            word[change.place] = written;
        }
    }
}

void read_elided_articles(RecognizerContext& context, const Readings& readings) {
    if (!profile_of(context.language).elided_articles) return;
    for (GlyphNode& glyph : context.line)
        if (readings.read(glyph) == u'I' && glyph.next && readings.read(*glyph.next) == u'\'')
            readings.write(glyph, u'l');
}

void correct_words(RecognizerContext& context, const Readings& readings) {
    read_elided_articles(context, readings);
    const bool two_alphabets = context.profile.traits().mixes_latin_letters;
    for (const TextRun& run : word_runs(context, readings)) {
        if (!is_worth_correcting(context.script(), run) || is_parted_after_one_letter_word(context, run) ||
            is_piece_of_broken_word(context, readings, run))
            continue;
        const ChangeTest test = [&](const CorrectionChange& change) { return is_believable(context, run, change); };
        const auto correction =
            two_alphabets ? correct_in_either_alphabet(context, run.text, test) : correct_word(context, run.text, test);
        if (!correction) continue;
        rewrite(context, readings, run, *correction);
        prefer_letters_the_glyphs_rank_higher(context, readings, run, *correction);
    }
}

}  // namespace

void correction_pass(RecognizerContext& context) {
    correct_words(context, ClassReadings(context.classes));
}

void correction_pass_on_codes(RecognizerContext& context) {
    correct_words(context, CodeReadings());
}

}  // namespace pg::ocr::script

// The cheapest way to read a run of letters as a string of listed words.

#include <algorithm>
#include <climits>

#include "ocr/script/complex/thai/stacker.h"
#include "ocr/script/complex/thai/thai_classes.h"
#include "ocr/script/complex/thai/thai_words.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script::thai {
namespace {

// Counted in glyphs, so a stack with all its marks is one.
constexpr int kMostGlyphsInWord = 12;
constexpr int kRunnersUp = 3;

// Costs are in per cent by which a runner-up lags behind its glyph's best reading.
constexpr int kMostLag = 35;
// A word costs the same at any length, so one long word at 14 beats two short ones at 28, and also
// a single unknown glyph at 20. A word that needs a runner-up lagging by 10 costs 14 + 4 + 10 =
// 28: worth it against two unknown glyphs, but not against one.
constexpr int kWordCost = 14;
constexpr int kUnknownGlyphCost = 20;
constexpr int kChangeCost = 4;

// A reading to be used instead of the best one; without a glyph it means no change. Place 0 is
// possible too, when the consonant stays and its marks alone are respelt.
struct Change {
    GlyphNode* glyph = nullptr;
    int place = 0;
    int cost = 0;
    bool silences_vowel = false;
};

// The best way found to the boundary before a glyph.
struct Step {
    // INT_MAX marks a boundary not reached yet. Nothing may be added to it, as that would
    // overflow.
    int cost = INT_MAX;
    int from = 0;
    Change change;  // at most one a word
};

// Finds the cheapest path over the boundaries of a run, from left to right. Every step leads
// forward, so the cost of a boundary is final when its turn as a start comes. The candidates stay
// untouched until the path is known.
class RunReader {
public:
    RunReader(const RecognizerContext& context, std::vector<GlyphNode*> run)
        : context_(context), run_(std::move(run)), steps_(run_.size() + 1) {}

    void promote_best_path() {
        steps_[0].cost = 0;
        for (int start = 0; start < std::ssize(run_); ++start) {
            // Passing over one glyph as unknown is always offered, so every boundary is reached
            // and the costs added below are real ones.
            offer(start, start + 1, kUnknownGlyphCost, {});
            try_words(start, {});
            // Each word may hold one change, so the changes of every glyph within reach are tried
            // one at a time.
            for (int i = start; i < std::min<int>(start + kMostGlyphsInWord, run_.size()); ++i)
                for (const Change& change : changes_of(*run_[i])) try_words(start, change);
        }
        // Follows the path back from the end. Promotion reorders candidates, so it has to wait
        // until no stored place is needed for another comparison; the words do not overlap, so
        // each glyph is changed at most once.
        for (int end = static_cast<int>(run_.size()); end > 0; end = steps_[end].from)
            if (steps_[end].change.glyph) apply(steps_[end].change);
    }

private:
    static void apply(const Change& change) {
        change.glyph->candidates.promote_candidate(change.place);
        change.glyph->details<StackDetails>().has_silenced_vowel = change.silences_vowel;
    }

    static std::u16string spelling(const GlyphNode& glyph, const Change& change) {
        const bool is_changed = &glyph == change.glyph;
        if (is_changed && change.silences_vowel)
            return with_silenced_vowel(glyph.candidates[change.place].cls.character);
        return std::u16string(thai_classes().sequence(glyph.candidates[is_changed ? change.place : 0].cls.id));
    }

    static std::vector<Change> changes_of(GlyphNode& glyph) {
        std::vector<Change> changes;
        for (int place = 1; place < glyph.candidates.count() && changes.size() < kRunnersUp; ++place) {
            const Candidate& rival = glyph.candidates[place];
            // A best distance of 200 and a rival's 240 give a lag of 20 and a cost of 24. The
            // inner max keeps a perfect match from dividing by zero, the outer one counts a rival
            // nearer than the chosen reading as no lag.
            const int lag = std::max(0, 100 * rival.distance / std::max(1, glyph.distance()) - 100);
            if (lag <= kMostLag && is_thai(rival.cls.character)) changes.push_back({&glyph, place, kChangeCost + lag});
        }
        const std::u16string_view marks = upper_marks(thai_classes().sequence(glyph.best_class().id));
        // Goes on only if the upper marks read as U+0E4C alone, or as U+0E34 with one more mark.
        if (marks != u"\u0E4C" && (marks.size() != 2 || marks[0] != u'\u0E34')) return changes;
        // No class fits a silenced vowel, so the distances say little even about its consonant.
        std::u16string consonants;
        // Every different consonant among the candidates is offered once, the best one included,
        // and is charged by its place instead: place 3 costs 4 + 3 = 7.
        for (int place = 0; place < glyph.candidates.count(); ++place) {
            const char16_t consonant = glyph.candidates[place].cls.character;
            if (is_one_of(consonant, consonants)) continue;
            consonants += consonant;
            changes.push_back({&glyph, place, kChangeCost + place, true});
        }
        return changes;
    }

    void try_words(int start, const Change& change) {
        std::u16string word;
        // Until the changed glyph is part of the word, the word must not be offered, or it would
        // pay for a change outside itself.
        bool has_change = change.glyph == nullptr;
        for (int end = start + 1; end <= std::min<int>(start + kMostGlyphsInWord, run_.size()); ++end) {
            const GlyphNode& glyph = *run_[end - 1];
            has_change |= &glyph == change.glyph;
            // Recomposing gives the word its normal spelling, with "แ" and "ำ" as single
            // characters, before the list is asked.
            append_recomposed(word, spelling(glyph, change));
            const int cost = kWordCost + change.cost;
            // The cost is compared first, so the word list is asked only about words that would
            // improve the path.
            if (has_change && steps_[start].cost + cost < steps_[end].cost && is_word(context_, word))
                offer(start, end, cost, change);
        }
    }

    void offer(int start, int end, int cost, const Change& change) {
        // On equal costs the earlier offer stays, so the plain reading, tried first from each
        // start, wins over a changed one.
        if (steps_[start].cost + cost < steps_[end].cost) steps_[end] = {steps_[start].cost + cost, start, change};
    }

    const RecognizerContext& context_;
    std::vector<GlyphNode*> run_;
    // Must stay declared after run_, whose size it is built from.
    std::vector<Step> steps_;
};

// A tone mark that runs into the flourish of the vowel after it may vanish, and a mark that lost its tail to a cut
// looks like another. Only the word list can tell.
void offer_spoilt_marks(GlyphNode& glyph) {
    const bool is_cut = glyph.details<StackDetails>().has_cut_mark;
    const bool is_overhung = glyph.next && glyph.next->reads_any(u"โใไ") && glyph.next->box.left <= glyph.box.right + 1;
    if (!is_cut && !is_overhung) return;
    std::u16string sequence(thai_classes().sequence(glyph.best_class().id));
    // A cut mark is replaced, so the old upper marks go. For an overhung glyph the sequence is
    // kept and a tone mark is added to it.
    if (is_cut) std::erase_if(sequence, is_upper_mark);
    // Each find goes in right behind the best reading, so the last mark listed ends up nearest to
    // it. At 105 per cent, a distance of 200 becomes 210, a lag of 5, well within kMostLag. Stacks
    // without a class are skipped.
    for (char16_t mark : std::u16string_view(is_cut ? u"\u0E31\u0E49\u0E48" : u"\u0E49\u0E48"))
        if (const GlyphClass* cls = thai_classes().find(sequence + mark))
            glyph.candidates.insert(1, {*cls, 105 * glyph.distance() / 100});
}

bool may_be_thai(const GlyphNode* glyph) {
    return !is_missing_or_blank(glyph) && (is_thai(glyph->character()) || glyph->is_sign());
}

}  // namespace

void choose_readings_by_words(RecognizerContext& context) {
    std::vector<GlyphNode*> run;
    for (GlyphNode& glyph : context.line) {
        if (!may_be_thai(&glyph)) continue;
        offer_spoilt_marks(glyph);
        run.push_back(&glyph);
        // The run is read as soon as the next glyph cannot belong to it. A missing next glyph
        // counts as well, so the last run needs no extra step after the loop.
        if (may_be_thai(glyph.next)) continue;
        RunReader(context, run).promote_best_path();
        run.clear();
    }
}

}  // namespace pg::ocr::script::thai

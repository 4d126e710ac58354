// The cheapest way to read a run of letters as a string of listed words.

#include <algorithm>
#include <climits>

#include "ocr/script/complex/thai/thai_classes.h"
#include "ocr/script/complex/thai/thai_words.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script::thai {
namespace {

constexpr int kMostGlyphsInWord = 12;
constexpr int kRunnersUp = 3;

// Costs are in per cent by which a runner-up lags behind its glyph's best reading.
constexpr int kMostLag = 35;
constexpr int kWordCost = 14;
constexpr int kUnknownGlyphCost = 20;
constexpr int kChangeCost = 4;

struct Change {
    GlyphNode* glyph = nullptr;
    int place = 0;
    int cost = 0;
};

// The best way found to the boundary before a glyph.
struct Step {
    int cost = INT_MAX;
    int from = 0;
    Change change;  // at most one a word
};

class RunReader {
public:
    RunReader(const RecognizerContext& context, std::vector<GlyphNode*> run)
        : context_(context), run_(std::move(run)), steps_(run_.size() + 1) {}

    void promote_best_path() {
        steps_[0].cost = 0;
        for (int start = 0; start < std::ssize(run_); ++start) {
            offer(start, start + 1, kUnknownGlyphCost, {});
            try_words(start, {});
            for (int i = start; i < std::min<int>(start + kMostGlyphsInWord, run_.size()); ++i)
                for (const Change& change : changes_of(*run_[i])) try_words(start, change);
        }
        for (int end = static_cast<int>(run_.size()); end > 0; end = steps_[end].from)
            if (const Change& change = steps_[end].change; change.glyph)
                change.glyph->candidates.promote_candidate(change.place);
    }

private:
    static std::vector<Change> changes_of(GlyphNode& glyph) {
        std::vector<Change> changes;
        for (int place = 1; place < glyph.candidates.count() && changes.size() < kRunnersUp; ++place) {
            const Candidate& rival = glyph.candidates[place];
            const int lag = std::max(0, 100 * rival.distance / std::max(1, glyph.distance()) - 100);
            if (lag <= kMostLag && is_thai(rival.cls.character)) changes.push_back({&glyph, place, kChangeCost + lag});
        }
        return changes;
    }

    void try_words(int start, const Change& change) {
        std::u16string word;
        bool has_change = change.glyph == nullptr;
        for (int end = start + 1; end <= std::min<int>(start + kMostGlyphsInWord, run_.size()); ++end) {
            const GlyphNode& glyph = *run_[end - 1];
            has_change |= &glyph == change.glyph;
            append_recomposed(
                word, context_.classes.sequence(glyph.candidates[&glyph == change.glyph ? change.place : 0].cls.id));
            const int cost = kWordCost + change.cost;
            if (has_change && steps_[start].cost + cost < steps_[end].cost && is_word(context_, word))
                offer(start, end, cost, change);
        }
    }

    void offer(int start, int end, int cost, const Change& change) {
        if (steps_[start].cost + cost < steps_[end].cost) steps_[end] = {steps_[start].cost + cost, start, change};
    }

    const RecognizerContext& context_;
    std::vector<GlyphNode*> run_;
    std::vector<Step> steps_;
};

}  // namespace

void choose_readings_by_words(RecognizerContext& context) {
    std::vector<GlyphNode*> run;
    for (GlyphNode& glyph : context.line) {
        if (glyph.blank) continue;
        run.push_back(&glyph);
        if (!is_missing_or_blank(glyph.next)) continue;
        const auto thai = std::ranges::count_if(run, [](const GlyphNode* node) { return is_thai(node->character()); });
        if (2 * thai > std::ssize(run)) RunReader(context, run).promote_best_path();
        run.clear();
    }
}

}  // namespace pg::ocr::script::thai

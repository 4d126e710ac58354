// A bare upright stroke is an alef, an "l", a "1" or an Arabic-Indic one; the rest of its word decides.

#include <array>

#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"

namespace pg::ocr::script::arabic {
namespace {

// Glyphs past this many in a word are neither counted nor changed by its resolution.
constexpr std::size_t kLongestWord = 64;

enum Kind { LatinLetter, AsciiDigit, Punctuation, IndicDigit, Arabic, kKindCount };

// The order of the tests matters: Latin letters and ASCII digits also lie below u'»', so they must
// be taken out before the rest up to there counts as punctuation. Whatever is left over above it
// counts as Arabic, even a long dash.
Kind kind_of(const GlyphNode& glyph) {
    if (is_latin_letter(glyph.character())) return LatinLetter;
    if (reads(glyph, kAsciiDigits)) return AsciiDigit;
    if (glyph.character() <= u'»') return Punctuation;
    return reads(glyph, kIndicDigits) ? IndicDigit : Arabic;
}

// Whether it could as well be an Arabic-Indic digit.
bool is_ambiguous(const GlyphNode& glyph) {
    return traits(glyph).position == Position::Isolated &&
           (glyph.reads_any(u"loqvV0179`',.|") || reads(glyph, kAlef.isolated, kHeh.isolated, kComma));
}

// Works from the glyph's own runners-up, so one with no fitting candidate near the top keeps its
// reading.
void make_arabic(GlyphNode& glyph, bool is_first) {
    constexpr int kDepth = 5;
    if (kind_of(glyph) == Arabic || glyph.reads_any(u"«»")) return;
    if (is_first && kind_of(glyph) == Punctuation && !is_ambiguous(glyph) && !glyph.reads(u'|')) return;
    if (is_first && glyph.reads(kIndicZero)) promote(glyph, kDepth, u'.');
    if (reads(glyph, u'l', u'I', u'|', kIndicOne)) promote(glyph, kDepth, kAlef.isolated);

    // Only runners-up at less than one and a half times the best distance may bring in an Arabic
    // form. With distances 100, 140 and 160, `close` stops at 2, so just the second candidate is
    // tried; with 100 and 150 it stays 1 and nothing changes.
    int close = 1;
    while (close < 3 && 2 * glyph.candidates[close].distance < 3 * glyph.distance()) ++close;
    if (!reads(glyph, kPresentationForms)) promote(glyph, close, kPresentationForms);
}

// The first glyph from the left ends the word, and may well be punctuation.
void make_latin(GlyphNode& glyph, bool is_first, Kind kind) {
    if (kind_of(glyph) == kind && !is_ambiguous(glyph)) return;
    if (is_first && kind_of(glyph) == Punctuation && !is_ambiguous(glyph)) return;
    if (is_first && glyph.reads(kIndicZero)) promote(glyph, 4, u'.');
    // An ambiguous glyph already of the right kind, as a "0" among digits, stays as it is.
    if (kind_of(glyph) == kind) return;
    if (kind == AsciiDigit)
        promote(glyph, 3, kAsciiDigits);
    else
        promote(glyph, 3, Forms(u'a', u'z'), Forms(u'A', u'Z'));
}

// Keeps pointers to the line's nodes and counts their kinds as they stood when added; changes made
// while resolving do not alter the counts.
class Word {
public:
    void add(GlyphNode& glyph) {
        if (glyphs_.size() == kLongestWord) return;
        glyphs_.push_back(&glyph);
        ++count_[kind_of(glyph)];
        ambiguous_ += is_ambiguous(glyph);
    }

    // Arabic-Indic digits stand so far apart that a space may have been found between them.
    bool goes_on_with(const GlyphNode* next) const {
        // A second space in a row, or the end of the line, ends the word.
        if (is_missing_or_blank(next) || traits(*next).position != Position::Isolated) return false;
        const bool is_digit_like = is_ambiguous(*next) || reads(*next, u'I', kIndicDigits);
        // A lone Arabic-Indic digit is enough to go on, as 1 >= 1, but a lone ambiguous glyph is
        // not, as 1 > 1 fails. An empty word never goes on.
        return is_digit_like && (ambiguous_ > share(2) || count_[IndicDigit] >= share(2));
    }

    void resolve() const {
        // An isolated "100" has three ambiguous glyphs but also three ASCII digits, so it stays
        // out of this branch; "l0o" has three against one and is read as Arabic-Indic digits.
        if ((ambiguous_ > share(2) && ambiguous_ > count_[AsciiDigit]) || count_[IndicDigit] > share(3)) {
            for (GlyphNode* glyph : glyphs_)
                if (is_ambiguous(*glyph)) promote(*glyph, 3, kIndicDigits);
            return;
        }
        // On a tie Arabic wins over digits, and digits over Latin. Where punctuation or
        // Arabic-Indic digits alone lead, nothing changes.
        const int most = std::ranges::max(count_);
        for (GlyphNode* glyph : glyphs_) {
            const bool is_first = glyph == glyphs_.front();
            if (count_[Arabic] == most)
                make_arabic(*glyph, is_first);
            else if (count_[AsciiDigit] == most)
                make_latin(*glyph, is_first, AsciiDigit);
            else if (count_[LatinLetter] == most)
                make_latin(*glyph, is_first, LatinLetter);
        }
    }

private:
    // At least 1, so that short words do not pass a threshold of zero.
    int share(int divisor) const { return std::max(1, static_cast<int>(glyphs_.size()) / divisor); }

    std::vector<GlyphNode*> glyphs_;
    std::array<int, kKindCount> count_{};
    int ambiguous_ = 0;
};

// A full stop is a dot; a stop half as wide and half as tall again as a dot is a comma, whose tail small print filled
// in.
bool is_larger_than_dot(const GlyphBox& box, const ArabicLineMeasures& measures) {
    return 2 * box.width() >= 3 * measures.mark_width && 2 * box.height() >= 3 * measures.mark_height;
}

}  // namespace

void resolve_script_runs(ArabicLine& line) {
    Word word;
    for (GlyphNode& node : line.glyphs) {
        if (!node.blank)
            word.add(node);
        else if (!word.goes_on_with(node.next))
            std::exchange(word, {}).resolve();
    }
    // No space need follow the last word, so it is resolved here.
    word.resolve();
}

void fix_digit_zero(ArabicLine& line) {
    for (GlyphNode* letter : line.letters()) {
        const GlyphBox& box = letter->box;
        const int baseline = traits(*letter).mean_baseline;
        // Comes first, so the rules below also apply to a forced reading.
        if (const char16_t forced = traits(*letter).forced_reading) settle_as(*letter, forced);

        for (int place = 1; place < std::min(3, letter->candidates.count()) && letter->reads(kIndicZero); ++place) {
            const GlyphClass rival = letter->candidates[place].cls;
            // A zero 10 high becomes a dash only when wider than 15, and a full stop only when it
            // reaches below the baseline. Either change ends the loop.
            if (rival.is(u'-') ? 15 * box.height() < 10 * box.width() : rival.is(u'.') && box.bottom < baseline)
                settle_among(*letter, place + 1, rival.character);
        }
        const int above_stroke = baseline + line.measures.stroke;
        if ((letter->reads(u'\'') && box.bottom < above_stroke) || (letter->reads(u'*') && box.top < above_stroke))
            settle_as(*letter, u'.');
        else if (letter->reads(u'_') && box.bottom > baseline)
            settle_as(*letter, u'-');
        else if (letter->reads(u'.') && is_larger_than_dot(box, line.measures))
            settle_as(*letter, u'،');
    }
}

}  // namespace pg::ocr::script::arabic

// Rare conjuncts that are nearly always a misreading of a common syllable.

#include <algorithm>
#include <span>

#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/glyph_anatomy.h"
#include "ocr/script/complex/devanagari/rules/passes.h"

namespace pg::ocr::script::devanagari {
namespace {

// A row applies to a reading that equals `reading` as a whole: ग्र and ग्रे have rows of their
// own, and in different tables.
struct Alternatives {
    std::u16string_view reading;
    std::u16string_view likelier;  // separated by spaces, the likeliest first
};

// clang-format off
constexpr Alternatives kIfRunnerUp[] = {
    {u"ग्रे", u"प्रे"}, {u"त्त", u"त ल"}, {u"त्त्\u200D", u"त्\u200D च्\u200D व्\u200D"},
    {u"त्नं", u"नं"}, {u"त्नि", u"ति लि नि"}, {u"त्नी", u"ती ली"},
    {u"द्घ", u"द्धा द्ध"}, {u"द्र्रो", u"द्रों"}, {u"द्वां", u"ट्रां"},
    {u"प्त", u"प म"}, {u"प्ति", u"मि सि शि सिं पि ति नि"}, {u"र्त्ति", u"र्ति"},
    {u"र्द्य", u"र्य"}, {u"श्ची", u"श्री"}, {u"श्न", u"क्ष श्र"},
    {u"श्न्\u200D", u"क्ष्\u200D"}, {u"श्वो", u"नो"}, {u"ह्नि", u"झि"},
};

// These alternatives may stand as far down as place 5, counted from 0, against place 1 for the
// table above. That table is asked first, so a reading repeated here would have no effect.
constexpr Alternatives kIfAmongFirstSix[] = {
    {u"ऑं", u"आँ ऑ"}, {u"कॉं", u"कॉ काँ"}, {u"क्तु", u"कु"},
    {u"क्रा", u"का"}, {u"ख्र", u"ख"}, {u"ख्रा", u"खा"},
    {u"गॉं", u"गाँ"}, {u"ग्र", u"प्र"}, {u"ग्रो", u"प्रो"},
    {u"छो", u"बो"}, {u"ज्रा", u"ज़ा जा"}, {u"ज्री", u"ज़ी जी"},
    {u"ञा", u"बा वा जा ल"}, {u"डॉं", u"डॉ डाँ"}, {u"ड्र", u"इ"},
    {u"ढ़ै", u"है"}, {u"ढ़ैं", u"हैं"}, {u"ढ़ो", u"हो"},
    {u"ढो", u"हो"}, {u"त्तु", u"तु उ"}, {u"त्तू", u"तू"},
    {u"त्तृ", u"तृ"}, {u"त्तो", u"तो"}, {u"त्न", u"ल क ता जा"},
    {u"त्ना", u"वा का ता ज्ञ"}, {u"त्ने", u"ते"}, {u"द्गि", u"दि द्रि"},
    {u"द्दी", u"ही"}, {u"द्दो", u"हो"}, {u"द्बा", u"दा"},
    {u"द्बो", u"दो हो"}, {u"प्ता", u"सा मा"}, {u"प्ती", u"सी मी"},
    {u"प्ते", u"से"}, {u"प्त्\u200D", u"स्\u200D"}, {u"मॉं", u"माँ मॉ"},
    {u"यॉं", u"याँ यॉ"}, {u"वा", u"का"}, {u"श्चा", u"भा"},
    {u"श्लि", u"भि धि"}, {u"स्रा", u"सा स"}, {u"हॉँ", u"हाँ"},
    {u"हॉं", u"हाँ हॉ हों"}, {u"ह्न", u"ह ह्र"}, {u"ह्ना", u"हा"},
    {u"ह्नी", u"ही हीं दि"}, {u"ह्नू", u"हू"}, {u"ह्नें", u"हें हे"},
    {u"ह्ये", u"हो"}, {u"ह्र", u"ह"}, {u"ह्रा", u"हा"},
    {u"ह्रि", u"हि"}, {u"ह्रे", u"हे"}, {u"ह्वा", u"हा"},
    {u"ह्वी", u"ही"},
};

// What is left of a half form once it has been cut from the next letter.
constexpr Alternatives kHalfForms[] = {
    {u"च", u"क्\u200D"}, {u"चि", u"क्\u200Dि"}, {u"प", u"फ्\u200D"},
    {u"र", u"स्\u200D"}, {u"व", u"क्\u200D"}, {u"वि", u"क्\u200Dि"},
};
// clang-format on

std::u16string_view alternatives_in(std::span<const Alternatives> table, const GlyphNode& glyph) {
    // An empty result stands for a reading without a row; `apply_sequence_alternatives` relies on
    // that to go on to its next case.
    const auto row = std::ranges::find(table, codes_of(glyph), &Alternatives::reading);
    return row == table.end() ? u"" : row->likelier;
}

// The order of the table decides, not that of the candidates, as long as the place is within
// `last_place`. For त्त with the alternatives "त ल", candidates त्त, ल, त and a limit of 1, त at
// place 2 is too far down, so ल at place 1 is promoted. When no alternative qualifies, the glyph
// keeps its reading.
void promote_first_offered(GlyphNode& glyph, std::u16string_view alternatives, int last_place) {
    while (!alternatives.empty()) {
        const std::u16string_view codes = alternatives.substr(0, alternatives.find(u' '));
        const GlyphClass* cls = devanagari_classes().find(codes);
        const auto place = cls ? glyph.candidates.find(cls->id, 1) : std::nullopt;
        if (place && *place <= last_place) return glyph.candidates.promote_candidate(*place);
        // The extra one drops the space. The last alternative has none after it, and the minimum
        // keeps the removal within the text.
        alternatives.remove_prefix(std::min(alternatives.size(), codes.size() + 1));
    }
}

}  // namespace

void apply_sequence_alternatives(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line) {
        // A row in the first table ends the matter for this glyph, even if none of its
        // alternatives was near enough to promote. The last case turns र् into र when there is no
        // ink below the body to stand for the virama.
        if (const auto near = alternatives_in(kIfRunnerUp, glyph); !near.empty())
            promote_first_offered(glyph, near, 1);
        else if (const auto far = alternatives_in(kIfAmongFirstSix, glyph); !far.empty())
            promote_first_offered(glyph, far, 5);
        else if (codes_of(glyph) == kReph && !anatomy(glyph).lower_box)
            promote_or_insert(glyph, u"र");
    }
}

// The table's text is handed on whole as one reading, so a row of `kHalfForms` has to hold a
// single alternative, without spaces.
void apply_half_form_alternatives(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line)
        if (anatomy(glyph).segment_kind == SegmentKind::CutLeft)
            promote_or_insert(glyph, alternatives_in(kHalfForms, glyph));
}

}  // namespace pg::ocr::script::devanagari

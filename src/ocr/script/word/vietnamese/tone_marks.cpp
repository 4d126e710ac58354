#include "ocr/script/word/vietnamese/tone_marks.h"

#include "ocr/script/word/characters.h"
#include "ocr/script/word/context/shape_tests.h"
#include "ocr/script/word/vietnamese/mark_shapes.h"

namespace pg::ocr::script {
namespace {

constexpr int kAnyLead = kNoMatch;

// A letter whose mark may really be that of a close rival.
struct MarkDoubt {
    std::u16string_view read;
    char16_t rival;
    int lead;                          // the rival lies less than this behind
    bool (*test)(const GlyphBitmap&);  // null: the rival must win once the strokes are thinned
    int places = 4;                    // the rival is among this many candidates
    int good_match = 0;                // below this distance of its own, the rival may lie any way behind
    bool upright_only = false;
};

bool has_acute_beside_circumflex(const GlyphBitmap& glyph) {
    return !has_lone_acute(glyph);
}

// Small and bold print run two stacked marks together: an acute into the circumflex beside it, which then reads as a
// hook, or a tone into the breve under it, which then reads as the one mark or the other alone. The thinned strokes
// show both again. The rival lies less than this behind.
constexpr int kMarksRunTogetherLead = 300;

// Only the first of these whose rival is a candidate is looked into.
constexpr MarkDoubt kDoubts[] = {
    {.read = u"ã", .rival = u'ă', .lead = kAnyLead, .test = has_breve, .places = 3},
    {.read = u"ẩ", .rival = u'ầ', .lead = kAnyLead, .test = nullptr},
    {.read = u"ẩ", .rival = u'ấ', .lead = kAnyLead, .test = nullptr},
    {.read = u"ể", .rival = u'ề', .lead = 150, .test = nullptr},
    {.read = u"ể", .rival = u'ế', .lead = kAnyLead, .test = nullptr},
    {.read = u"ễ", .rival = u'ề', .lead = 500, .test = has_lopsided_marks, .upright_only = true},
    {.read = u"ổ", .rival = u'ồ', .lead = 150, .test = nullptr, .good_match = 1300},
    {.read = u"ổ", .rival = u'ố', .lead = kAnyLead, .test = nullptr},
    {.read = u"ãâ", .rival = u'á', .lead = 150, .test = has_acute},
    {.read = u"ấ", .rival = u'á', .lead = 200, .test = has_lone_acute},
    {.read = u"é", .rival = u'ế', .lead = 200, .test = has_acute_beside_circumflex, .upright_only = true},
    {.read = u"á", .rival = u'ắ', .lead = kMarksRunTogetherLead, .test = nullptr},
    {.read = u"ă", .rival = u'ắ', .lead = kMarksRunTogetherLead, .test = nullptr},
    {.read = u"ă", .rival = u'ằ', .lead = kMarksRunTogetherLead, .test = nullptr},
};
constexpr MarkDoubt kTildeOrCircumflex{.read = u"ã", .rival = u'â', .lead = 200, .test = has_circumflex};

// Blur fattens a grave into a hook; thinner strokes may show it again.
bool check_mark_candidate(const RecognizerContext& context, const GlyphNode& glyph, char16_t letter) {
    for (int cycles = 1; cycles <= 3; ++cycles) {
        const auto candidates = context.classify_box(thinned(glyph.bitmap, cycles), glyph.box);
        if (!candidates) return false;
        if (candidates->best().cls.is(letter)) return true;
    }
    return false;
}

// Says whether the doubt applies to the glyph, whichever way it is settled.
bool settle(const RecognizerContext& context, GlyphNode& glyph, const MarkDoubt& doubt) {
    const auto place = glyph.reads_any(doubt.read) ? glyph.candidates.find(doubt.rival, 1) : std::nullopt;
    if (!place || *place >= doubt.places) return false;
    const int distance = glyph.candidates[*place].distance;
    const bool close = distance - glyph.distance() < doubt.lead || distance < doubt.good_match;
    if (!close || (doubt.upright_only && context.measured_italic)) return true;
    if (doubt.test ? doubt.test(glyph.bitmap) : check_mark_candidate(context, glyph, doubt.rival))
        glyph.candidates.promote_candidate(*place);
    return true;
}

char16_t i_with_its_mark(const GlyphBitmap& glyph) {
    switch (mark_direction(glyph)) {
        case MarkDirection::Acute: return u'í';
        case MarkDirection::Grave: return u'ì';
        default: return u'i';
    }
}

bool is_i_with_dot_below(const GlyphNode& glyph) {
    const int height = glyph.bitmap.height();
    if (glyph.reads(u'!')) return has_empty_row(glyph.bitmap, height / 2, height - 1);
    return glyph.reads_any(u"/\\i") && has_empty_row(glyph.bitmap, 0, height / 2);
}

// The tail of a Q runs under the u after it, and is read as its dot below; but qu bears its tone on the vowel after
// it, so a u after q that another letter follows has none.
bool is_tail_of_q(const GlyphNode& glyph) {
    return glyph.reads(u'ụ') && reads(glyph.prev, u"qQ") && glyph.next && glyph.next->is_letter();
}

bool touch_at_horn_height(const GlyphBitmap& vowel, const GlyphBitmap& next) {
    int rows = 0;
    for (int y = std::max(vowel.height() / 2, 6 * next.height() / 10 + 1); y < vowel.height(); ++y)
        rows += vowel.is_ink(vowel.width() - 2, y) && next.is_ink(1, y);
    return rows > vowel.height() / 10;
}

}  // namespace

void resolve_marks(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line) {
        const bool is_i = glyph.reads(u'i') || (glyph.reads(u'l') && has_detached_mark(glyph.bitmap));
        if (is_i && !context.measured_italic)
            glyph.candidates.best().cls = context.classes[i_with_its_mark(glyph.bitmap)];
        for (const MarkDoubt& doubt : kDoubts)
            if (settle(context, glyph, doubt)) break;
        settle(context, glyph, kTildeOrCircumflex);
        if (is_i_with_dot_below(glyph)) glyph.candidates.best().cls = context.classes[u'ị'];
        if (is_tail_of_q(glyph)) glyph.candidates.best().cls = context.classes[u'u'];
    }
}

void fix_joined_pairs(RecognizerContext& context) {
    constexpr std::u16string_view kPlain = u"uúùủũụoóòỏõọ";
    constexpr std::u16string_view kHorned = u"ưứừửữựơớờởỡợ";
    for (GlyphNode& glyph : context.line) {
        if (!glyph.reads_any(kPlain) || !reads(glyph.next, u"mnpta") || step_between(glyph, *glyph.next) > 1) continue;
        if (touch_at_horn_height(glyph.bitmap, glyph.next->bitmap))
            glyph.candidates.best().cls = context.classes[kHorned[kPlain.find(glyph.character())]];
    }
}

}  // namespace pg::ocr::script

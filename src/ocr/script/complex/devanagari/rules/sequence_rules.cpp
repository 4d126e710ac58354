// Which shape rules a reading calls for, and what becomes of their verdicts.

#include "ocr/script/complex/devanagari/rules/glyph_picture.h"
#include "ocr/script/complex/devanagari/rules/passes.h"

namespace pg::ocr::script::devanagari {
namespace {

struct Checks {
    bool nukta = false;
    bool unread_nukta = false;
    bool anusvara = false;
    bool candra = false;
    bool sign_ai = false;
    bool reph = false;
    bool ga_pa_ra = false;
    bool ga_pa = false;
    bool pa_ma_ya = false;
    bool ca_va = false;
    bool tta_da = false;
    bool i_dda = false;
    bool ta_tta = false;
    bool candrabindu = false;
    bool ka_kra = false;
    bool sign_o_stub = false;
    bool sign_ii_stubs = false;
};

// How much a rule's verdict counts against that of the classifier.
enum class Weight {
    CloseCalls,  // only a reading that is a close call (`is_close_call`)
    Plausible,   // a reading among the candidates that is not clearly worse than the best (`kPlausible`)
    Offered,     // any reading that is among the candidates
    Final,       // any reading at all
};

struct StrokeRule {
    bool Checks::*is_called_for;
    ShapeRule* apply;
    Weight weight;
};

// Faces that the model has not learnt open or close the left stroke of GA and PA in their own ways, so what that stroke
// shows does not override a reading that the classifier finds clearly better, such as PRA at half the distance of GRA.
constexpr int kPlausible = 175;  // per cent of the best distance

// The rules measure in steps of at least four pixels. For some of them that is too coarse in print of ordinary size,
// where they would turn a clean MA into PA, or DA into TTA: those only settle close calls.
constexpr StrokeRule kStrokeRules[] = {
    {&Checks::reph, rule_reph, Weight::CloseCalls},
    {&Checks::ga_pa_ra, rule_ga_pa_ra, Weight::Plausible},
    {&Checks::ga_pa, rule_ga_pa, Weight::CloseCalls},
    {&Checks::pa_ma_ya, rule_pa_ma_ya, Weight::CloseCalls},
    {&Checks::ca_va, rule_ca_va, Weight::CloseCalls},
    {&Checks::tta_da, rule_tta_da, Weight::CloseCalls},
    {&Checks::i_dda, rule_i_dda, Weight::Final},
    {&Checks::ta_tta, rule_ta_tta, Weight::CloseCalls},
    {&Checks::candrabindu, rule_candrabindu, Weight::Final},
    {&Checks::ka_kra, rule_ka_kra, Weight::Plausible},
    {&Checks::sign_o_stub, rule_sign_o_stub, Weight::Final},
    {&Checks::sign_ii_stubs, rule_sign_ii_stubs, Weight::Offered},
};

// The letters that Hindi print sets with a nukta.
constexpr std::u16string_view kTakesNukta = u"कखगजडढफ";

bool is_sign_above(char16_t code) {
    return code == kSignIi || in_range(code, u'\u0946', u'\u094C') || code == u'\u094F';
}

Checks checks_for(std::u16string_view codes) {
    if (codes == u"है\u093C") return {.nukta = true, .anusvara = true};
    Checks checks;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char16_t code = codes[i];
        const std::u16string_view before = codes.substr(0, i);
        const std::u16string_view after = codes.substr(i + 1);
        checks.nukta = is_one_of(code, u"\u0929\u0931\u0934\u093C");
        checks.ca_va = is_one_of(code, u"चव");
        checks.ga_pa_ra = is_one_of(code, u"गप") && after.starts_with(kRakar);
        if (checks.nukta || checks.ca_va || checks.ga_pa_ra) break;
        checks.ga_pa |= is_one_of(code, u"गप") && !after.starts_with(kVirama);
        checks.tta_da |= is_one_of(code, u"टद");
        checks.pa_ma_ya |= is_one_of(code, u"पम") && !before.ends_with(u"ह्") && !before.ends_with(u"द्") &&
                           !after.starts_with(kHalfForm);
        checks.i_dda |= code == u'इ' || (code == u'ड' && after.starts_with(kNukta));
        checks.ta_tta |= code == u'त' && (after.empty() || (after.starts_with(kVirama) && !after.starts_with(kRakar)));
    }
    // Only a letter whose signs all stand above it or beside it: a dot under it may be the foot of a sign below.
    checks.unread_nukta = !codes.empty() && is_one_of(codes[0], kTakesNukta) &&
                          codes.find_first_of(u"\u093C\u094D\u0941\u0942\u0943") == codes.npos;
    checks.ka_kra =
        (codes.starts_with(u'क') && !codes.starts_with(u"क्") && !codes.starts_with(u"क\u093C")) || codes == u"ऋ";
    checks.reph = codes.starts_with(kReph);
    checks.anusvara = !checks.reph && (is_sign_above(codes.back()) || codes.back() == kSignI);
    checks.candra = codes.ends_with(kAnusvara);
    checks.sign_o_stub = codes.ends_with(kSignAa) || codes.ends_with(u"\u093E\u0902");
    checks.sign_ii_stubs = codes.ends_with(kSignAa) || codes.ends_with(u"\u093E\u0902");
    const std::u16string_view sign =
        codes.ends_with(kAnusvara) || codes.ends_with(kCandrabindu) ? codes.substr(0, codes.size() - 1) : codes;
    checks.sign_ai = sign.ends_with(u'\u0947') || sign.ends_with(u'\u094B');
    checks.candrabindu = codes.size() >= 3 && codes.back() == kCandrabindu && is_sign_above(codes[codes.size() - 2]);
    return checks;
}

// Each rule sees the characters as the earlier ones left them.
void apply_shape_rules(GlyphNode& glyph, int typical_height, int scale) {
    std::u16string codes(codes_of(glyph));
    const Checks checks = checks_for(codes);
    const GlyphPicture picture(glyph);
    if (checks.nukta) rule_nukta(picture, codes, typical_height);
    if (checks.unread_nukta) {
        std::u16string verdict = codes;
        rule_unread_nukta(picture, verdict, typical_height);
        if (is_close_call(glyph, verdict, kPlausible)) codes = verdict;
    }
    if (checks.anusvara) rule_anusvara(picture, codes, typical_height);
    if (checks.candra) rule_candra(picture, codes, typical_height);
    {
        std::u16string verdict = codes;
        rule_candra_of_english_o(picture, verdict);
        if (verdict != codes && is_close_call(glyph, verdict, kPlausible)) codes = verdict;
    }
    if (checks.sign_ai) {
        const std::u16string before = codes;
        rule_sign_ai(picture, codes, typical_height, scale);
        if (codes != before) promote_or_insert(glyph, codes);
    }
    if (checks.candra) rule_sign_o_under_dot(picture, codes);
    for (const StrokeRule& rule : kStrokeRules) {
        if (!(checks.*rule.is_called_for)) continue;
        std::u16string verdict = codes;
        rule.apply(picture, verdict);
        if (verdict == codes || (rule.weight == Weight::CloseCalls && !is_close_call(glyph, verdict)) ||
            (rule.weight == Weight::Plausible && !is_close_call(glyph, verdict, kPlausible)))
            continue;
        codes = verdict;
        if (rule.weight == Weight::Final) promote_or_insert(glyph, codes);
    }
    rule_unread_anusvara(picture, codes, typical_height);
    if (const auto place = place_of(glyph, codes)) glyph.candidates.promote_candidate(*place);
}

}  // namespace

void apply_sequence_rules(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line)
        if (is_devanagari(&glyph)) apply_shape_rules(glyph, context.size.height, context.scale);
}

}  // namespace pg::ocr::script::devanagari

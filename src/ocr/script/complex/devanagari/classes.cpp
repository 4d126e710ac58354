/*
 * Builds the table of Devanagari glyph classes on first use and translates between classes and the
 * characters they stand for. Single characters go in first, with attributes layered on in steps,
 * then the syllables, whose attributes are worked out from their characters. The visarga stays
 * outside the table, under the id after the last. For a run of glyphs the code gives one string
 * each, with rephs moved to their written place.
 */
#include "ocr/script/complex/devanagari/classes.h"

#include "ocr/script/complex/devanagari/syllables.h"
#include "ocr/script/word/candidate_edits.h"

namespace pg::ocr::script::devanagari {
namespace {

using namespace position;

constexpr std::u16string_view kVowels = u"अआइईउऊऋऌऍऎएऐऑऒओऔ";
constexpr std::u16string_view kConsonants = u"कखगघङचछजझञटठडढणतथदधनपफबभमयरलळवशषसह";
constexpr std::u16string_view kDigits = u"०१२३४५६७८९";
constexpr std::u16string_view kTallLetters = u"ईऍऎऐऑऒओऔॐ";
constexpr std::u16string_view kDeepLetters = u"इईऋऌऍऎएझहॠॡ।";

void add_attributes(ClassTable& table, std::u16string_view characters, GlyphPositionFlags attributes) {
    table.edit(characters, [&](GlyphClass& cls) { cls.attributes |= attributes; });
}

void add_single_characters(ClassTable& table) {
    table.add(u"‘", ClassKind::Sign, HighMark | SmallMark | Narrow);
    table.add(u"’", ClassKind::Sign, HighMark | SmallMark | Narrow);
    for (const std::u16string_view letters : {kVowels, kConsonants, std::u16string_view(u"ऽॐॠॡ।॥")}) {
        table.add_each(letters, ClassKind::CaselessLetter);
        table.edit(letters, [](GlyphClass& cls) { cls.anchor = cls.weak_anchor = !cls.is_any(u"ऍऎएऐहऽ"); });
    }
    table.add_each(kDigits, ClassKind::Digit);
    table.edit(kDigits, [](GlyphClass& cls) {
        cls.set = CharacterSets::Letters;
        cls.anchor = cls.weak_anchor = !cls.is(u'०');
    });

    table.set_attributes(u"023456789", XHeightBody);
    table.set_attributes(u"1", XHeightBody | Narrow);
    // The characters left out here get no XHeightBody from this function: इ receives Descender
    // alone and ॐ Tall alone, while ह receives both XHeightBody and Descender.
    for (const std::u16string_view level : {kConsonants, kDigits, std::u16string_view(u"अआउऊएऽ।॥")})
        add_attributes(table, level, XHeightBody);
    // Has to stand between the loop, which gives झ XHeightBody as a consonant, and kDeepLetters,
    // which then adds Descender.
    table.set_attributes(u"झ", {});
    add_attributes(table, kTallLetters, Tall);
    add_attributes(table, kDeepLetters, Descender);
    add_attributes(table, u"।", Narrow);
    table.edit(u"ऍऎएऐतहऽ०", [](GlyphClass& cls) { cls.easy_override = true; });
    table.edit(u"अआऋऑऒओऔकखगघचजझञणतथधनपफबभमयलवशषसॠ।॥", [](GlyphClass& cls) { cls.shows_slant = true; });
}

GlyphPositionFlags attributes_of_syllable(std::u16string_view codes) {
    constexpr std::u16string_view kSignsAbove =
        u"\u0901\u0902\u093F\u0940\u0945\u0946\u0947\u0948\u0949\u094A\u094B\u094C\u0951\u0954";
    constexpr std::u16string_view kSignsBelow = u"\u093C\u0941\u0942\u0943\u0944\u0952";
    const auto has_any = [&](std::u16string_view characters) { return codes.find_first_of(characters) != codes.npos; };
    GlyphPositionFlags flags;
    if (has_any(kSignsAbove) || has_any(kTallLetters) || (codes.starts_with(kReph) && codes.size() > 2)) flags |= Tall;
    if (has_any(kSignsBelow) || has_any(kDeepLetters) || codes.ends_with(kVirama)) flags |= Descender;
    // XHeightBody is given only when nothing rises or descends, so a syllable never has it beside
    // Tall or Descender, as the single ह does.
    return flags.empty() ? XHeightBody : flags;
}

ClassTable build_classes() {
    ClassTable table(Script::Devanagari);
    add_single_characters(table);
    for (const std::u16string& codes : syllables()) {
        GlyphClass& cls = table.add(codes, ClassKind::CaselessLetter, attributes_of_syllable(codes));
        // A syllable must not be empty, since substr(1) would throw. The half forms of these seven
        // letters are no anchors.
        cls.anchor = !(codes.substr(1) == kHalfForm && is_one_of(codes[0], u"गचनपबमव"));
        cls.easy_override = codes == u"त्त";
    }
    table.add_confusable_groups(u"cC kK lI1'|। oO0० pP sSऽ uU vV wW xX zZ -_ ',/’");
    table.add_small_classes(u"‘’०");
    table.add_small_wide_classes(u".‘’०");
    return table;
}

}  // namespace

const ClassTable& devanagari_classes() {
    static const ClassTable kClasses = build_classes();
    return kClasses;
}

const GlyphClass& visarga_class() {
    static const GlyphClass kClass{.id = class_at(devanagari_classes().size()),
                                   .character = kVisarga,
                                   .attributes = {},
                                   .kind = ClassKind::CaselessLetter};
    return kClass;
}

std::u16string_view class_to_codes(const GlyphClass& cls) {
    // The visarga's id lies past the end of the table, so it is answered before the table is
    // asked.
    return cls.is(kVisarga) ? std::u16string_view(&kVisarga, 1) : devanagari_classes().sequence(cls.id);
}

std::vector<std::u16string> readings_from(const GlyphNode* first, const GlyphNode* end) {
    std::vector<std::u16string> readings;
    for (const GlyphNode* glyph = first; glyph != end; glyph = glyph->next) readings.emplace_back(codes_of(*glyph));
    // From the right, so that a reph passes over every half form of its conjunct.
    for (std::size_t place = readings.size(); place-- > 1;) {
        std::u16string& reading = readings[place];
        // A reph with no consonant after it stays where it is, so the erase below never leaves a
        // glyph with an empty string.
        const bool starts_with_reph =
            reading.starts_with(kReph) && reading.size() > kReph.size() && is_consonant(reading[kReph.size()]);
        // In वर्त्स्य the glyphs after व are half त, half स and र्य. The reph passes to half स,
        // which then starts with it and passes it on to half त, giving र्त्, स् and य. A space
        // ends the chain, as it is no half form.
        if (!starts_with_reph || !readings[place - 1].ends_with(kHalfForm)) continue;
        reading.erase(0, kReph.size());
        readings[place - 1].insert(0, kReph);
    }
    return readings;
}

void promote_or_insert(GlyphNode& glyph, std::u16string_view codes) {
    // Without a class for the characters the glyph keeps its reading, and the caller is not told.
    if (const GlyphClass* cls = devanagari_classes().find(codes)) set_best_code(glyph, *cls);
}

}  // namespace pg::ocr::script::devanagari

/*
 * Supplies the Arabic classes and narrows down which of them a glyph is compared with. The joining
 * form and the presence of separate marks select a list of characters, which arabic_letter_classes
 * turns into classes of the main table, while low isolated glyphs are chosen by size instead. A
 * letter that still matches poorly can go to post_classify_ligature, which tries the second model
 * set with the ligatures of the same shape. The two sets number their classes separately, so an id
 * from one must not be looked up in the other.
 */
#include "ocr/script/classify/arabic_classifier.h"

namespace pg::ocr::script {
namespace {

// Dots often touch their letter, so the lists of letters without marks hold many that have them.
constexpr std::u16string_view kIsolated =
    u"abcdefghklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@#$&()+[{]}<>/\\|«»"
    u"\uFE80\uFE8D\uFEA1\uFEA9\uFEAD\uFEB1\uFEB9\uFEC1\uFEC9\uFEDD\uFEE1\uFEE9\uFEED\uFEEF\uFEFB\u0660"
    u"\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u060C\uFE87\uFE8F\uFE93\uFEA5\uFEB5\uFEBD"
    u"\uFECD\uFED1\uFED5\uFEF1\uFEF7\uFEF9";
constexpr std::u16string_view kInitial =
    u"\uFEA3\uFEB3\uFEBB\uFEC3\uFECB\uFEDB\uFEDF\uFEE3\uFEEB\uFE97\uFE9B\uFEA7\uFEB7\uFEBF\uFECF\uFED3"
    u"\uFED7\uFEED";
constexpr std::u16string_view kMedial =
    u"\uFEA4\uFEB4\uFEBC\uFEC4\uFECC\uFEDC\uFEE0\uFEE4\uFEEC\uFE92\uFE98\uFE9C\uFEA8\uFEB8\uFEC0\uFED0"
    u"\uFED4\uFED8\uFEE8\uFEF4\uFEAE\uFEED";
constexpr std::u16string_view kFinal =
    u"\uFE8E\uFEA2\uFEAA\uFEAE\uFEB2\uFEBA\uFEC2\uFECA\uFEDE\uFEE2\uFEEA\uFEEE\uFEF0\uFEFC\uFE86\uFE94"
    u"\uFEA6\uFEB6\uFEBE\uFECE\uFED2\uFED6\uFEF2\uFEF8\uFEFA";
constexpr std::u16string_view kIsolatedWithMarks =
    u"ij!%=;:?"
    u"\uFE81\uFE83\uFE85\uFE87\uFE89\uFE8F\uFE93\uFE95\uFE99\uFE9D\uFEA5\uFEAB\uFEAF\uFEB5\uFEBD\uFEC5"
    u"\uFECD\uFED1\uFED5\uFED9\uFEE5\uFEF1\uFEF5\uFEF7\uFEF9\u061B\u061F\u066A\uFEFB";
constexpr std::u16string_view kInitialWithMarks =
    u"\uFE8B\uFE91\uFE97\uFE9B\uFE9F\uFEA7\uFEB7\uFEBF\uFEC7\uFECF\uFED3\uFED7\uFEE7\uFEF3";
constexpr std::u16string_view kMedialWithMarks =
    u"\uFE8C\uFE92\uFE98\uFE9C\uFEA0\uFEA8\uFEB8\uFEC0\uFEC8\uFED0\uFED4\uFED8\uFEE8\uFEF4";
constexpr std::u16string_view kFinalWithMarks =
    u"\uFE82\uFE84\uFE86\uFE88\uFE8A\uFE90\uFE94\uFE96\uFE9A\uFE9E\uFEA6\uFEAC\uFEB0\uFEB6\uFEBE\uFEC6"
    u"\uFECE\uFED2\uFED6\uFEDA\uFEE6\uFEF2\uFEF6\uFEF8\uFEFA\uFEFC";

constexpr std::u16string_view kVowelMarks = u"\uFE70\uFE72\uFE76\uFE78\uFE7C\uFE7E";
constexpr std::u16string_view kLowGlyphs = u"«»\uFE80\u0660\u060C";  // with the hamza, the zero and the comma

// A ligature in these lists must also stand in kArabicLigatures, since its place there is its
// class; one that is missing would give the class at -1. The same ligature may be in the lists
// with and without marks, as U+FCAC is.
constexpr std::u16string_view kIsolatedLigatures = u"\uFC40\uFC42\uFC43";
constexpr std::u16string_view kIsolatedLigaturesWithMarks =
    u"\uFC08\uFC09\uFC0A\uFC0E\uFC10\uFC12\uFC31\uFC32\uFC3F\uFC41\uFC44\uFC4E\uFC4F\uFC50\uFC58\uFC59";
constexpr std::u16string_view kInitialLigatures = u"\uFCAA\uFCB0\uFCCA\uFCCC\uFCCD\uFCCF\uFCD1\uFCD8\uFD88\uFCAC";
constexpr std::u16string_view kInitialLigaturesWithMarks =
    u"\uFC9C\uFC9D\uFC9E\uFC9F\uFCA1\uFCA2\uFCA3\uFCA4\uFCA6\uFCA8\uFCAC\uFCC9\uFCCB\uFCCE\uFCD0\uFCD2"
    u"\uFCD3\uFCD4\uFCD5\uFCDA\uFCDB\uFCDC\uFCDD\uFD30\uFCA0\uFCA5\uFCD6\uFDC8";
constexpr std::u16string_view kFinalLigatures =
    u"\uFC6A\uFC6D\uFC6E\uFC6F\uFC70\uFC73\uFC74\uFC75\uFC8E\uFC8F\uFC91\uFC94\uFC95\uFC8B";

// Both ends are included. `last` must be below U+FFFF, or the counter would wrap round and the
// loop would not end.
std::u16string range(char16_t first, char16_t last) {
    std::u16string characters;
    for (char16_t character = first; character <= last; ++character) characters += character;
    return characters;
}

ClassTable build_classes() {
    const std::u16string letters = range(u'\uFE80', u'\uFEFC');
    const std::u16string digits = range(u'\u0660', u'\u0669');
    ClassTable table(Script::Arabic);
    // Everything is added as a sign first. The two edits below change only the set, to letters for
    // the 125 forms and to digits for the 10 digits; the kind stays as given here.
    table.add_each(u"«»" + letters + digits + std::u16string(kVowelMarks) + u"\u060C\u061B\u061F\u066A",
                   ClassKind::Sign);
    table.edit(letters, [](GlyphClass& cls) { cls.set = CharacterSets::Letters; });
    table.edit(digits, [](GlyphClass& cls) { cls.set = CharacterSets::Digits; });
    table.set_attributes(u"\uFE83\uFE84", position::Narrow);
    table.add_confusable_groups(kLatinConfusableGroups);
    table.add_small_classes(kLowGlyphs);
    table.add_small_wide_classes(u".");
    table.add_small_wide_classes(kLowGlyphs);
    return table;
}

std::u16string_view letters_of(ArabicShape shape) {
    switch (shape.form) {
        case JoiningForm::Initial: return shape.has_marks ? kInitialWithMarks : kInitial;
        case JoiningForm::Medial: return shape.has_marks ? kMedialWithMarks : kMedial;
        case JoiningForm::Final: return shape.has_marks ? kFinalWithMarks : kFinal;
        default: return shape.has_marks ? kIsolatedWithMarks : kIsolated;
    }
}

// A medial letter gets no ligatures, and for a final one the marks make no difference.
std::u16string_view ligatures_of(ArabicShape shape) {
    switch (shape.form) {
        case JoiningForm::Isolated: return shape.has_marks ? kIsolatedLigaturesWithMarks : kIsolatedLigatures;
        case JoiningForm::Initial: return shape.has_marks ? kInitialLigaturesWithMarks : kInitialLigatures;
        case JoiningForm::Final: return kFinalLigatures;
        default: return {};
    }
}

}  // namespace

const ClassTable& arabic_classes() {
    // Built on the first call and shared from then on; the language makes this initialisation safe
    // between threads.
    static const ClassTable table = build_classes();
    return table;
}

std::vector<ClassId> arabic_letter_classes(const GlyphClassifier& classifier, ArabicShape shape, const GlyphBox& box,
                                           GlyphSize typical) {
    // At a typical height of 40, an isolated glyph up to 20 high takes this way. It may be a
    // hamza, a zero or a comma, which the size tells better than the marks do, so `has_marks` is
    // not used.
    if (shape.form == JoiningForm::Isolated && 2 * box.height() <= typical.height) {
        const auto low = classifier.candidate_classes(glyph_shape(box, typical));
        return {low.begin(), low.end()};
    }
    std::vector<ClassId> classes;
    // The classes come in the order of the list. Those that the classifier's character set does
    // not allow are left out, so the result can be empty.
    for (char16_t character : letters_of(shape))
        if (const GlyphClass& cls = arabic_classes()[character]; classifier.charset().allows(cls))
            classes.push_back(cls.id);
    return classes;
}

std::vector<ClassId> arabic_ligature_classes(ArabicShape shape) {
    std::vector<ClassId> classes;
    // U+FC40 is the tenth character of kArabicLigatures, so it becomes the class at 9. Reordering
    // that string would break the tie to the model.
    for (char16_t ligature : ligatures_of(shape))
        classes.push_back(class_at(static_cast<int>(kArabicLigatures.find(ligature))));
    return classes;
}

std::optional<LigatureReading> post_classify_ligature(const ClassModel& model, const GlyphNode& letter,
                                                      ArabicShape shape) {
    // A letter that matched well is left alone, which also spares the cost of extracting features
    // for it.
    if (!model.second_set || letter.bitmap.empty() || letter.distance() <= kPoorMatch) return std::nullopt;
    const auto matches = model.second_set->match(extract_features(letter.bitmap), arabic_ligature_classes(shape));
    if (matches.empty()) return std::nullopt;
    const auto [id, distance] = matches.front();
    const int gain = letter.distance() - distance;
    // The nearer the ligature matches, the less it has to gain. From a letter at 2600, a ligature
    // at 1700 wins with a gain of 900, but one at 1900 gains just 700 and loses. From 3300, one at
    // 2200 wins by the second rule.
    const bool is_clearly_better = (gain > 700 && distance < 1800) || (gain > 1000 && distance < 2300);
    if (!is_clearly_better) return std::nullopt;
    // index_of undoes the class_at of arabic_ligature_classes, so the class leads back to its
    // character.
    return LigatureReading{kArabicLigatures[index_of(id)], distance};
}

}  // namespace pg::ocr::script

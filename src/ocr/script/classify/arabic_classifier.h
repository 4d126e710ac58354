#pragma once

#include "ocr/script/classify/glyph_classifier.h"

// The classifier's side of Arabic: the classes that are tried follow from how a letter joins, not from its size.
// Letters are classes of presentation forms, written as escapes because editors reorder and join them.
namespace pg::ocr::script {

// 241 classes: the common ones, the guillemets, U+FE80 to U+FEFC, the Arabic digits, six vowel marks (as their
// isolated forms) and four signs.
const ClassTable& arabic_classes();

// The ligatures that the second model set reads, in the order of its classes.
inline constexpr std::u16string_view kArabicLigatures =
    u"\uFC08\uFC09\uFC0A\uFC0E\uFC10\uFC12\uFC31\uFC32\uFC3F\uFC40\uFC41\uFC42\uFC43\uFC44\uFC4E\uFC4F"
    u"\uFC50\uFC58\uFC59\uFC6A\uFC6D\uFC6E\uFC6F\uFC70\uFC73\uFC74\uFC75\uFC8E\uFC8F\uFC91\uFC94\uFC95"
    u"\uFC9C\uFC9D\uFC9E\uFC9F\uFCA1\uFCA2\uFCA3\uFCA4\uFCA6\uFCA8\uFCAA\uFCAC\uFCB0\uFCC9\uFCCA\uFCCB"
    u"\uFCCC\uFCCD\uFCCE\uFCCF\uFCD0\uFCD1\uFCD2\uFCD3\uFCD4\uFCD5\uFCD8\uFCDA\uFCDB\uFCDC\uFCDD\uFD30"
    u"\uFD88\uFC8B\uFCA0\uFCA5\uFCD6\uFDC8";

enum class JoiningForm { Isolated, Initial, Medial, Final };

// What the segmenter knows of a letter.
struct ArabicShape {
    JoiningForm form = JoiningForm::Isolated;
    bool has_marks = false;  // its dots or hamza are separate components
};

// The classes that a letter of this shape and box may be read as.
std::vector<ClassId> arabic_letter_classes(const GlyphClassifier& classifier, ArabicShape shape, const GlyphBox& box,
                                           GlyphSize typical);

// The ligatures that have this shape, as classes of the second model set.
std::vector<ClassId> arabic_ligature_classes(ArabicShape shape);

struct LigatureReading {
    char16_t ligature = 0;
    int distance = 0;
};

// The ligature that a poorly read letter really is, if one matches clearly better.
std::optional<LigatureReading> post_classify_ligature(const ClassModel& model, const GlyphNode& letter,
                                                      ArabicShape shape);

}  // namespace pg::ocr::script

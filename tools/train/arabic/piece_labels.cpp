#include "tools/train/arabic/piece_labels.h"

#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/segment/arabic_segmenter.h"
#include "ocr/script/segment/line_measures.h"

namespace pg::train {
namespace {

using namespace ocr::script;
using namespace ocr::script::arabic;

// Much of a thin letter's ink is its joining stroke, which the segmenter drops.
constexpr Purity kPurity{.least_of_cluster = 0.5, .most_foreign = 0.3};

// The characters that a piece holds, without vowel signs.
std::u16string text_of_piece(const ShapedLine& line, const GlyphNode& piece) {
    std::u16string text;
    for (const Cluster& cluster :
         held_clusters(line.owners_of(piece.bitmap, piece.box.left, piece.box.bottom), kPurity))
        for (const char32_t character : line.text_of(cluster))
            if (character != U'\u064B') text += static_cast<char16_t>(character);
    return text;
}

// A letter is read in the form that its position calls for, whatever form the font drew.
std::optional<ClassId> class_among(std::span<const ClassId> subset, std::u16string_view text) {
    const Letter* letter = text.size() == 1 ? find_letter(text[0]) : nullptr;
    if (text.size() == 2 && text[0] == kLam.base) letter = lam_alef_with(text[1]);
    if (!letter && text.size() != 1) return std::nullopt;

    const Forms wanted = letter ? letter->all() : Forms(mirrored(text[0]));
    for (const ClassId id : subset)
        if (wanted.contains(arabic_classes()[id].character)) return id;
    return std::nullopt;
}

}  // namespace

int arabic_letter_class_count() {
    return arabic_classes().size();
}

int arabic_class_count() {
    return arabic_letter_class_count() + static_cast<int>(ligatures().size());
}

std::vector<ClassRecipe> arabic_recipes() {
    const ClassTable& classes = arabic_classes();
    std::vector<ClassRecipe> recipes(arabic_class_count());
    const auto make_twins = [&](std::u16string_view characters) {
        for (const char16_t character : characters)
            recipes[index_of(classes[character].id)].twin_group = index_of(classes[characters[0]].id);
    };
    for (const GlyphClass& cls : classes) {
        ClassRecipe& recipe = recipes[index_of(cls.id)];
        // No two forms of a letter are ever told apart.
        if (const Letter* letter = find_letter(cls.character))
            recipe.twin_group = index_of(classes[letter->isolated].id);
        else if (!is_one_of(cls.character, u".:،؛؟"))
            recipe.handicap = 150;
    }
    for (const auto twins : {u"-_", u"cC", u"oO0", u"pP", u"sS", u"uU", u"vV", u"wW", u"xX", u"zZ", u",'", u".٠"})
        make_twins(twins);
    make_twins(std::u16string{kAlef.isolated, kAlef.final(), u'l', u'I', u'|'});
    for (const char16_t stroke : {u'l', u'I', u'|'}) recipes[index_of(classes[stroke].id)].handicap = 400;
    return recipes;
}

void cut_arabic_line(const ShapedLine& line, SampleCollector& samples) {
    GlyphBitmap image = line.image;
    auto cut = segment_letters(image);
    if (!cut) return;
    const GlyphSize typical = typical_glyph_size(cut->glyphs);
    for (const GlyphNode* piece : cut->letters()) {
        const std::u16string text = text_of_piece(line, *piece);
        if (text.empty()) continue;
        if (const auto id = class_among(candidate_classes(subset_for(*piece, typical)), text)) {
            samples.add(index_of(*id), piece->bitmap);
            continue;
        }
        const std::vector<ClassId> possible = candidate_ligatures(*piece);
        const auto ligature =
            std::ranges::find_if(possible, [&](ClassId id) { return ligatures()[index_of(id)].letters == text; });
        if (ligature != possible.end())
            samples.add(arabic_letter_class_count() + index_of(*ligature), piece->bitmap);
        else if (text.size() > 1)
            samples.add_stray(piece->bitmap);
    }
}

}  // namespace pg::train

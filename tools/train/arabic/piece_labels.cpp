#include "tools/train/arabic/piece_labels.h"

#include <bit>
#include <cmath>

#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/segment/arabic_segmenter.h"
#include "ocr/script/segment/line_measures.h"
#include "tools/train/arabic/training_text.h"

namespace pg::train {
namespace {

using namespace ocr::script;
using namespace ocr::script::arabic;

// Much of a thin letter's ink is its joining stroke, which the segmenter drops.
constexpr Purity kPurity{.least_of_cluster = 0.5, .most_foreign = 0.3};

// A letter that is cut in two is no sample of itself, unless one piece has nearly all that was kept of it.
constexpr double kLeastOfKept = 0.8;

// The pieces of a line, traced back to its text.
class TracedPieces {
public:
    TracedPieces(const ShapedLine& line, const std::vector<GlyphNode*>& pieces)
        : line_(line), pieces_(pieces), kept_(line.text.size()), bounds_(line.text.size()) {
        for (const GlyphNode* piece : pieces)
            for (const Owner& owner :
                 owners_.emplace_back(line.owners_of(piece->bitmap, piece->box.left, piece->box.bottom)))
                kept_[owner.cluster.start] += owner.pixels;
        for (int y = 0; y < line.cluster_at.height; ++y) {
            for (int x = 0; x < line.cluster_at.width; ++x) {
                if (line.cluster_at.at(x, y) == render::kNoCluster) continue;
                auto& bounds = bounds_[line.clusters[line.cluster_at.at(x, y)].start];
                bounds = united(bounds.value_or(GlyphBox{x, y, x, y}), {x, y, x, y});
            }
        }
    }

    // The letters that a piece holds whole; none for a fragment, or a letter that has lost its dots.
    std::u16string text_of(std::size_t piece) const {
        if (const auto half = half_of_lam_alef(piece)) return {*half};
        std::u16string text;
        for (const Cluster& cluster : held_clusters(owners_[piece], kPurity)) {
            const Owner& owner =
                *std::ranges::find_if(owners_[piece], [&](auto& one) { return one.cluster.start == cluster.start; });
            const GlyphBox& bounds = *bounds_[cluster.start];
            const bool has_all_rows = shared_rows(bounds, pieces_[piece]->box) >= bounds.height() - 3;
            if (share_of_kept(owner) < kLeastOfKept || !has_all_rows) return {};
            text += letters_of(cluster);
        }
        return text;
    }

private:
    double share_of_kept(const Owner& owner) const { return 1.0 * owner.pixels / kept_[owner.cluster.start]; }

    std::u16string letters_of(const Cluster& cluster) const {
        std::u16string letters;
        for (const char32_t character : line_.text_of(cluster)) {
            if (const Ligature* ligature = find_ligature(static_cast<char16_t>(character)))
                letters += ligature->letters;
            else if (character != kFathatan && character != kJoiner)
                letters += static_cast<char16_t>(character);
        }
        return letters;
    }

    // Where lam-alef is drawn as two stems on the joining stroke, each is read on its own.
    std::optional<char16_t> half_of_lam_alef(std::size_t piece) const {
        const auto owner = std::ranges::max_element(owners_[piece], {}, &Owner::pixels);
        if (owner == owners_[piece].end() || owner->share_of_piece < 0.8) return std::nullopt;
        const std::u16string letters = letters_of(owner->cluster);
        const bool is_half = share_of_kept(*owner) > 0.3 && share_of_kept(*owner) < 0.7;
        if (!is_half || letters.size() != 2 || letters[0] != kLam.base || !lam_alef_with(letters[1]))
            return std::nullopt;
        return letters[joins_left(traits(*pieces_[piece]).position) ? 0 : 1];
    }

    const ShapedLine& line_;
    const std::vector<GlyphNode*>& pieces_;
    std::vector<std::vector<Owner>> owners_;
    // By the start of a cluster: how much of its ink is in any piece, and where it lies.
    std::vector<int> kept_;
    std::vector<std::optional<GlyphBox>> bounds_;
};

// A letter is read in the form that its position calls for, whatever form the font drew.
std::optional<ClassId> class_among(std::span<const ClassId> subset, std::u16string_view text, bool has_marks) {
    const Letter* letter = text.size() == 1 ? find_letter(text[0]) : nullptr;
    if (text.size() == 2 && text[0] == kLam.base) letter = lam_alef_with(text[1]);
    if (!letter && text.size() != 1) return std::nullopt;

    // With its hamza run into it, an alef is read as a bare one, and then found too tall.
    if (letter && letter->base == kAlefHamzaAbove.base && !has_marks) letter = &kAlef;

    const Forms wanted = letter ? letter->all() : Forms(mirrored(text[0]));
    for (const ClassId id : subset)
        if (wanted.contains(arabic_classes()[id].character)) return id;
    return std::nullopt;
}

// A glyph is matched only against the letters and ligatures of its position, with marks or without.
void enter_contests(std::vector<ClassRecipe>& recipes) {
    const auto bit = [](Subset subset) { return 1U << static_cast<int>(subset); };
    for (ClassRecipe& recipe : recipes) recipe.contests = 0;
    for (int subset = 0; subset <= static_cast<int>(Subset::SmallWide); ++subset)
        for (const ClassId id : candidate_classes(Subset(subset)))
            recipes[index_of(id)].contests |= bit(Subset(subset));

    for (auto recipe = recipes.begin() + arabic_letter_class_count(); const Ligature& ligature : ligatures()) {
        if (ligature.marks != Ligature::Plain) recipe->contests |= bit(subset_for(ligature.position, true));
        if (ligature.marks != Ligature::Marked) recipe->contests |= bit(subset_for(ligature.position, false));
        // A ligature is taken only where every letter matches far worse.
        recipe++->extra_margin = 0.35F;
    }
}

// The piece with its middle moved, sideways and up or down, while its edges stay, and a little wider or narrower.
// That is most of what the same letter has in one typeface over another.
GlyphBitmap reproportioned(const GlyphBitmap& piece, render::Random& random) {
    constexpr double kBulge = 0.12;
    constexpr double kShear = 0.13;
    constexpr double kStretch = 0.2;
    const double across = random.within(kBulge);
    const double upward = random.within(kBulge);
    const double shear = random.within(kShear);
    const auto moved = [](double share, double bulge) { return share + 4 * share * (1 - share) * bulge; };
    const double scale = std::max(1.0, 48.0 / std::max(piece.width(), piece.height()));

    GlyphBitmap result(static_cast<int>(std::ceil(piece.width() * scale * (1 + random.within(kStretch)))),
                       static_cast<int>(std::ceil(piece.height() * scale)));
    for (int y = 0; y < result.height(); ++y) {
        const double height = (y + 0.5) / result.height();
        const int row = static_cast<int>(moved(height, upward) * piece.height());
        for (int x = 0; x < result.width(); ++x) {
            const double column = moved((x + 0.5) / result.width(), across + shear * (2 * height - 1));
            result.set_ink(x, y, piece.is_ink(static_cast<int>(column * piece.width()), row));
        }
    }
    return result;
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
    const auto set_handicap = [&](int handicap, std::initializer_list<Letter> letters) {
        for (const Letter& letter : letters)
            for (char16_t form = letter.all().first; form <= letter.all().last; ++form)
                recipes[index_of(classes[form].id)].handicap = handicap;
    };
    // Of two letters that match alike, the rarer should come second.
    set_handicap(110, {kTheh, kZah, kGhain, kWawHamza, kAlefMadda, kLamAlefMadda});
    set_handicap(55, {kDad, kZain, kKhah, kYehHamza, kSheen});
    for (const auto twins : {u"-_", u"cC", u"oO0", u"pP", u"sS", u"uU", u"vV", u"wW", u"xX", u"zZ", u",'", u".٠"})
        make_twins(twins);
    make_twins(std::u16string{kAlef.isolated, kAlef.final(), u'l', u'I', u'|'});
    for (const char16_t stroke : {u'l', u'I', u'|'}) recipes[index_of(classes[stroke].id)].handicap = 400;
    enter_contests(recipes);
    return recipes;
}

void cut_arabic_line(const ShapedLine& line, SampleCollector& samples) {
    GlyphBitmap image = line.image;
    auto cut = segment_letters(image);
    if (!cut) return;
    const GlyphSize typical = typical_glyph_size(cut->glyphs);
    const std::vector<GlyphNode*> pieces = cut->letters();
    const TracedPieces traced(line, pieces);
    render::Random random({std::bit_cast<std::uint64_t>(line.em)});
    const auto add = [&](int cls, const GlyphBitmap& bitmap) {
        if (!samples.wants(cls)) return;
        samples.add(cls, random.chance(0.5) ? reproportioned(bitmap, random) : bitmap);
        samples.add(cls, reproportioned(bitmap, random));
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const GlyphNode* piece = pieces[i];
        const std::u16string text = traced.text_of(i);
        if (text.empty()) continue;
        if (const auto id =
                class_among(candidate_classes(subset_for(*piece, typical)), text, traits(*piece).has_marks())) {
            add(index_of(*id), piece->bitmap);
            continue;
        }
        const std::vector<ClassId> possible = candidate_ligatures(*piece);
        const auto ligature =
            std::ranges::find_if(possible, [&](ClassId id) { return ligatures()[index_of(id)].letters == text; });
        if (ligature != possible.end())
            add(arabic_letter_class_count() + index_of(*ligature), piece->bitmap);
        else if (text.size() > 1)
            samples.add_stray(piece->bitmap);
    }
}

}  // namespace pg::train

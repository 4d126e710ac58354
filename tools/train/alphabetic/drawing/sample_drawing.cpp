/*
 * Prints characters in many typefaces with simulated wear and turns the bitmaps into features,
 * filed by class or as strays. One task per face draws single characters, then touching pairs,
 * broken letters and whole numbers, and the sets are joined in face order. Pairs and fragments
 * become strays, while the digits of numbers join their classes. Empty bitmaps are dropped, so the
 * plan's counts are tries rather than samples.
 */
#include "tools/train/alphabetic/drawing/sample_drawing.h"

#include <algorithm>
#include <array>

#include "tools/train/alphabetic/drawing/class_recipes.h"
#include "tools/train/common/parallel.h"

namespace pg::train {
namespace {

using namespace ocr::script;

// When these touch they are, to any eye, one letter.
constexpr std::array<std::u32string_view, 8> kPairsLikeLetters{U"rn", U"vv", U"VV", U"ae", U"AE", U"cl", U"ri", U"rı"};
constexpr std::array<std::u32string_view, 6> kLigatures{U"fi", U"fl", U"ff", U"ffi", U"ft", U"Th"};

// Weights are kept as repetition: a character stored eight times is eight times as likely to be
// drawn as one stored once.
class PairPicker {
public:
    PairPicker(const ClassTable& classes, const std::vector<ClassRecipe>& recipes) {
        for (const GlyphClass& cls : classes) {
            if (recipes[index_of(cls.id)].same_as) continue;
            const bool is_foreign =
                is_among(classes.script(), ocr::Script::Greek, ocr::Script::Russian) && cls.character <= u'z';
            // For Russian, "д" goes in eight times and a Latin "d" once, but capitals of both
            // alphabets go in once.
            if (cls.is_small()) small_.append(sample_share(cls) > 2 && !is_foreign ? 8 : 1, cls.character);
            if (cls.is_capital()) capitals_.append(cls.character <= u'Z' && !is_foreign ? 6 : 1, cls.character);
        }
    }

    // One draw meets rising limits, so each chance is the gap between two of them: 0.27 passes
    // 0.20 and stops at 0.30, a capital and a small letter, which comes up 10% of the time. Both
    // strings must hold a character, since any() indexes into them. The ligature "ffi" makes the
    // result three characters long.
    std::u32string pick(render::Random& random) const {
        const auto any = [&](std::u32string_view characters) { return characters[random.below(characters.size())]; };
        const double kind = random.between(0, 1);
        if (kind < 0.04) return std::u32string(kLigatures[random.below(kLigatures.size())]);
        if (kind < 0.08) return {any(U"0123456789"), any(U"0123456789")};
        if (kind < 0.12) return {any(small_), any(U".,")};
        if (kind < 0.20) return {any(capitals_), any(capitals_)};
        if (kind < 0.30) return {any(capitals_), any(small_)};
        // Two narrow letters make the pair that most easily passes for one.
        if (kind < 0.45) return {any(U"filrtc"), random.chance(0.5) ? any(U"filrt") : any(small_)};
        return {any(small_), any(small_)};
    }

private:
    std::u32string small_;
    std::u32string capitals_;
};

// Old print often loses the hairline that holds the right part of these letters. That part must read badly, or the
// two are never tried together.
constexpr std::u32string_view kBrittleLetters = U"hhhnnnmbpkwyKMNWH";

GlyphBitmap without_columns(const GlyphBitmap& bitmap, int on_left, int on_right) {
    // The bounds include the last column: 20 wide with 8 off the left keeps columns 8 to 19. The
    // second crop trims blank edges that the cut leaves.
    const GlyphBitmap rest = bitmap.cropped({on_left, bitmap.height() - 1, bitmap.width() - 1 - on_right, 0});
    return rest.cropped(rest.ink_bounds());
}

// Rounds down, so a small glyph can lose nothing: 3 to 12% of 10 columns is 0 or 1.
int share_of(int length, double least, double most, render::Random& random) {
    return static_cast<int>(length * random.between(least, most));
}

GlyphBitmap right_part(const GlyphBitmap& letter, render::Random& random) {
    return without_columns(letter, share_of(letter.width(), 0.36, 0.5, random), 0);
}

// A letter that was cut from its neighbour has lost the tip of a serif.
GlyphBitmap as_if_cut(const GlyphBitmap& letter, render::Random& random) {
    const int loss = share_of(letter.width(), 0.03, 0.12, random);
    return random.chance(0.5) ? without_columns(letter, loss, 0) : without_columns(letter, 0, loss);
}

// A number as print gives them: a code, an amount grouped by a comma, a point or a space, or a fraction.
std::u32string number_text(render::Random& random) {
    const int count = 1 + static_cast<int>(random.below(7));
    std::u32string number;
    for (int i = 0; i < count; ++i) number += static_cast<char32_t>(U'0' + random.below(10));
    const double kind = random.between(0, 1);
    if (kind < 0.4 || count < 3) return number;
    if (kind < 0.75) {
        const char32_t separator = U",. "[random.below(3)];
        std::u32string grouped;
        for (int i = 0; i < count; ++i) {
            // Counts from the right: seven digits get a separator before indexes 1 and 4, as in
            // 1,234,567. Without i > 0, three or six digits would start with one.
            if (i > 0 && (count - i) % 3 == 0) grouped += separator;
            grouped += number[i];
        }
        return grouped;
    }
    number.insert(number.end() - 1 - random.below(2), random.chance(0.5) ? U',' : U'.');
    return number;
}

void add_sample(GlyphSamples& samples, const GlyphBitmap& bitmap) {
    if (!bitmap.empty()) samples.push_back(extract_features(bitmap));
}

// A narrow glyph is compared only with the narrow classes, and a Vietnamese "ì" is not among them: it has to be read
// as "i", whose mark a later pass looks at.
const GlyphClass& class_to_learn(const ClassTable& classes, const GlyphClass& cls, const GlyphBitmap& glyph) {
    const bool is_never_offered = !cls.attributes.has(position::Narrow) && 3 * glyph.width() < glyph.height();
    return is_never_offered && cls.is_any(u"ìíỉị") ? classes[u'i'] : cls;
}

// Most print is upright and of regular weight, so that is where the few prototypes of a class should go.
double face_share(const TrainingFace& face) {
    const std::string name = face.file.path.filename().string();
    // Styles multiply: a plain name gives 1.6, "Bold" 0.72 and "BoldItalic" about 0.32.
    double share = 1.6;
    for (std::string_view style : {"talic", "Oblique", "Bold", "bold", "Mono"})
        if (name.find(style) != std::string::npos) share *= 0.45;
    return share;
}

SampleSet draw_face(render::Font& font, const ClassTable& classes, const std::vector<ClassRecipe>& recipes,
                    const DrawingPlan& plan, render::Random random) {
    const auto print_any = [&](std::u32string_view characters) {
        return worn_print(font, characters.substr(random.below(characters.size()), 1), 0, plan.conditions, random);
    };
    SampleSet samples{.of_class = std::vector<GlyphSamples>(classes.size())};
    for (const GlyphClass& cls : classes) {
        if (recipes[index_of(cls.id)].same_as) continue;
        // A fractional bound rounds up: 16 variants at a share of 0.6 make 9.6, so ten draws.
        for (int variant = 0; variant < plan.variants * sample_share(cls); ++variant) {
            const GlyphBitmap glyph = print_any(printed_forms(cls.character));
            // The class is chosen from the whole glyph, before a cut can narrow it.
            GlyphSamples& of_class = samples.of_class[index_of(class_to_learn(classes, cls, glyph).id)];
            add_sample(of_class, cls.is_letter() && random.chance(plan.cut_share) ? as_if_cut(glyph, random) : glyph);
        }
    }

    const PairPicker pairs(classes, recipes);
    for (int i = 0; i < plan.pairs; ++i) {
        const std::u32string pair = pairs.pick(random);
        // A listed pair is skipped, not replaced: as a stray, "rn" would teach that the shape of
        // "m" is no letter.
        if (std::ranges::count(kPairsLikeLetters, pair) == 0)
            add_sample(samples.strays, worn_print(font, pair, random.between(-0.08, 0), plan.conditions, random));
    }
    for (int i = 0; i < plan.fragments; ++i) add_sample(samples.strays, right_part(print_any(kBrittleLetters), random));
    for (int i = 0; i < plan.numbers; ++i)
        for (const auto& [character, glyph] : worn_number(font, number_text(random), plan.conditions, random)) {
            // Separators get a null class and drop out here.
            const GlyphClass* cls =
                character >= U'0' && character <= U'9' ? classes.find(char16_t(character)) : nullptr;
            if (cls && !recipes[index_of(cls->id)].same_as) add_sample(samples.of_class[index_of(cls->id)], glyph);
        }
    return samples;
}

}  // namespace

Result<SampleSet> draw_samples(const ClassTable& classes, const std::vector<ClassRecipe>& recipes,
                               const std::vector<TrainingFace>& faces, const DrawingPlan& plan) {
    std::vector<Result<SampleSet>> of_face(faces.size());
    // Each task writes its own slot, so no lock is needed, and its random stream is seeded by the
    // plan's seed and the face's index. Thread timing therefore leaves the samples alone, but
    // reordering the faces changes them.
    parallel_for("Drawing samples", faces.size(), [&](std::size_t face) {
        of_face[face] = render::Font::open(faces[face].file).map([&](render::Font font) {
            // Only the variants are scaled by face; pairs, fragments and numbers stay as planned.
            DrawingPlan for_face = plan;
            if (plan.favours_text_faces) for_face.variants *= face_share(faces[face]);
            return draw_face(font, classes, recipes, for_face, render::Random({plan.seed, face}));
        });
    });

    // With no faces the result has no class lists at all. If several faces fail, the first in the
    // list gives the error.
    SampleSet all;
    for (Result<SampleSet>& samples : of_face) {
        if (!samples) return samples;
        append(all, std::move(*samples));
    }
    return all;
}

void append(SampleSet& samples, SampleSet more) {
    // Lists are matched by index, so both sets must come from the same class table; a shorter
    // `more` would cut off the last classes of `samples`.
    samples.of_class.resize(more.of_class.size());
    for (std::size_t cls = 0; cls < more.of_class.size(); ++cls)
        std::ranges::copy(more.of_class[cls], std::back_inserter(samples.of_class[cls]));
    std::ranges::copy(more.strays, std::back_inserter(samples.strays));
}

}  // namespace pg::train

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

class PairPicker {
public:
    PairPicker(const ClassTable& classes, const std::vector<ClassRecipe>& recipes) {
        for (const GlyphClass& cls : classes) {
            if (recipes[index_of(cls.id)].same_as) continue;
            const bool is_foreign = is_among(classes.script(), ocr::Script::Greek, ocr::Script::Russian) && cls.character <= u'z';
            if (cls.is_small()) small_.append(sample_share(cls) > 2 && !is_foreign ? 8 : 1, cls.character);
            if (cls.is_capital()) capitals_.append(cls.character <= u'Z' && !is_foreign ? 6 : 1, cls.character);
        }
    }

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

void add_sample(GlyphSamples& samples, const GlyphBitmap& bitmap) {
    if (!bitmap.empty()) samples.push_back(extract_features(bitmap));
}

}  // namespace

Result<SampleSet> draw_samples(const ClassTable& classes, const std::vector<ClassRecipe>& recipes,
                               const std::vector<TrainingFace>& faces, const DrawingPlan& plan) {
    const PairPicker pairs(classes, recipes);
    std::vector<Result<SampleSet>> of_face(faces.size());
    parallel_for("Drawing samples", faces.size(), [&](std::size_t face) {
        auto font = render::Font::open(faces[face].file);
        if (!font) {
            of_face[face] = fail(font.error());
            return;
        }
        render::Random random({plan.seed, face});
        SampleSet& samples = *of_face[face];
        samples.of_class.resize(classes.size());
        for (const GlyphClass& cls : classes) {
            if (recipes[index_of(cls.id)].same_as) continue;
            const std::u32string forms = printed_forms(cls.character);
            for (int variant = 0; variant < plan.variants * sample_share(cls); ++variant)
                add_sample(samples.of_class[index_of(cls.id)],
                           worn_print(*font, forms.substr(random.below(forms.size()), 1), 0, plan.conditions, random));
        }
        for (int i = 0; i < plan.strays; ++i) {
            const std::u32string pair = pairs.pick(random);
            if (std::ranges::count(kPairsLikeLetters, pair) == 0)
                add_sample(samples.strays, worn_print(*font, pair, random.between(-0.08, 0), plan.conditions, random));
        }
    });

    SampleSet all;
    for (Result<SampleSet>& samples : of_face) {
        if (!samples) return samples;
        append(all, std::move(*samples));
    }
    return all;
}

void append(SampleSet& samples, SampleSet more) {
    samples.of_class.resize(more.of_class.size());
    for (std::size_t cls = 0; cls < more.of_class.size(); ++cls)
        std::ranges::copy(more.of_class[cls], std::back_inserter(samples.of_class[cls]));
    std::ranges::copy(more.strays, std::back_inserter(samples.strays));
}

}  // namespace pg::train

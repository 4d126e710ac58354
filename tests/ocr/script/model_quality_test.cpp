// The passes compare distances with fixed thresholds, so each committed model must be on their scale, and on fonts
// that it has never seen.

#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/core/language_profile.h"
#include "tests/ocr/script/support/script_lines.h"
#include "tools/train/alphabetic/drawing/class_recipes.h"
#include "tools/train/glyph_model/calibration.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;

// Adds one sample of the text for each of four typefaces, at a random size and tilt, then blurred,
// speckled and binarised. Members of a braced initialiser are evaluated in order, so the same seed
// gives the same samples.
void add_worn_samples(train::GlyphSamples& samples, std::u16string_view text, double tracking, render::Random& random) {
    for (Typeface typeface : {Typeface::Sans, Typeface::SansItalic, Typeface::Serif, Typeface::SerifItalic}) {
        const Print print{.typeface = typeface,
                          .style = {.em = random.between(26, 56), .degrees = random.within(2), .tracking = tracking}};
        const render::Wear wear{
            .blur = random.between(0.3, 0.8), .noise = 0.04, .threshold = random.between(0.35, 0.5)};
        const render::Ink worn = render::binarise_and_crop(render_page(to_utf8(text), print), wear, random);
        samples.push_back(extract_features(train::glyph_bitmap(worn)));
    }
}

TEST(CommittedModels, MeetTheirBandsOnUnseenFonts) {
    const std::pair<Language, std::u16string_view> alphabets[] = {
        {Language::English, u"aehnostu"}, {Language::French, u"aehnostu"},     {Language::Czech, u"aehnostu"},
        {Language::Turkish, u"aehnostu"}, {Language::Vietnamese, u"aehnostu"}, {Language::Russian, u"авеиност"},
        {Language::Greek, u"αεηνορστ"},
    };
    for (const auto& [language, common_letters] : alphabets) {
        const ClassModel& model = model_for(language);
        // Seeded afresh for each language, so that its samples do not depend on the alphabets
        // before it.
        render::Random random({1});
        train::SampleSet samples;
        for (const GlyphClass& cls : model.classes)
            add_worn_samples(samples.of_class.emplace_back(), model.classes.sequence(cls.id), 0, random);
        // Two letters drawn tightly together stand for badly cut print. Eight letters make 64
        // pairs, in four typefaces 256 strays, which should match no class closely.
        for (char16_t first : common_letters)
            for (char16_t second : common_letters)
                add_worn_samples(samples.strays, std::u16string{first, second}, -0.07, random);

        // The second set is optional; where a model has one, it is judged on the same samples as
        // the first.
        for (const ModelSet* set : {&model.first_set, model.second_set ? &*model.second_set : nullptr}) {
            if (!set) continue;
            const train::ModelQuality quality =
                train::measure_quality(*set, train::class_recipes(model.classes), samples);
            // The trainer's own bands, but for accuracy: these worn faces cost the Vietnamese tone marks a few points.
            const Status status = train::check_bands(quality, {.least_accuracy = 0.9});
            EXPECT_TRUE(status) << language_info(language)->name << ": " << status.error().reason;
        }
    }
}

}  // namespace
}  // namespace pg::test

/*
 * Checks glyph recognition stage by stage: bitmaps become feature vectors, the vectors are matched
 * against class prototypes, and the ranked candidates are then limited by shape, read a second
 * time or settled pair by pair. The matching tests mostly use hand-made model tables whose
 * distances can be worked out on paper, while the later tests use the models of actual languages
 * with letters rendered on the spot. Pruned search, portable loops and remembered answers are
 * compared with the plain route to the same answer rather than with fixed numbers.
 */
#include <gmock/gmock.h>

#include "ocr/script/classify/confusable_pairs.h"
#include "ocr/script/word/reclassification.h"
#include "tests/ocr/script/support/script_lines.h"
#include "tools/train/glyph_model/samples.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;
using testing::Each;

// Cropping to the ink bounds drops the page margin, so the bitmap is as large as the letter
// itself. A string of several letters stays one bitmap.
GlyphBitmap printed(std::string_view letter, Typeface typeface = Typeface::Sans) {
    const render::Ink page = render_page(letter, {.typeface = typeface, .style = {.em = 48}});
    return train::glyph_bitmap(render::crop(page, render::ink_bounds(page)));
}

// Nothing checks the range: first + count must not exceed the number of features.
std::vector<int> slice(const GlyphFeatures& features, int first, int count) {
    return {features.begin() + first, features.begin() + first + count};
}

// The edge value expected of the solid square relies on integer division: 30600 / 960 is 31.875,
// which truncates to 31.
TEST(GlyphFeatures, DescribeSolidBlankAndHalfFilledSquares) {
    const GlyphFeatures solid = extract_features(drawn({"#"}));
    EXPECT_THAT(slice(solid, 0, 32), Each(0));
    EXPECT_THAT(slice(solid, 32, 32), Each(128));
    EXPECT_THAT(slice(solid, 64, 64), Each(64));
    EXPECT_THAT(slice(solid, 128 + 32 + 4, 24), Each(0));
    // A cell on the bottom edge: eight pixels of a level edge, at strength 15 along the rows.
    EXPECT_EQ(solid[128 + 4], 8 * 15 * 255 / 960);

    const GlyphFeatures blank = extract_features(GlyphBitmap(10, 30));
    EXPECT_THAT(slice(blank, 0, 32), Each(255));
    EXPECT_THAT(slice(blank, 64, 320), Each(0));
    // Two blank bitmaps that differ only in size give 160 and 1, so the last feature must come
    // from the size and not from the ink. It lies beyond indexes 64 to 383, which were all zero
    // just above.
    EXPECT_EQ(blank.back(), 160);
    EXPECT_EQ(extract_features(GlyphBitmap(20, 1)).back(), 1);

    const GlyphFeatures low = extract_features(drawn({".", "#"}));
    // With ink only in the lower half, indexes 64 to 95 read as they do for the solid square,
    // while 24 to 31 read 255 as they do for a blank one.
    EXPECT_THAT(slice(low, 64, 32), Each(64));
    EXPECT_THAT(slice(low, 24, 8), Each(255));
}

// Class `i` has one prototype whose first dimensions are random; the glyph projects onto its first features.
ModelTables random_model(int classes, render::Random& random) {
    // The diagonal of 100 with no shift makes projected value i equal to 100 times feature i, the
    // scale that the prototype bytes get from dequant. Feature 7 projects to 700 and byte 4 stands
    // for 400, so they differ by 300.
    ModelTables tables{.shift = 0, .projection = std::vector<std::int16_t>(kDimensions * kFeatureCount)};
    for (int i = 0; i < kDimensions; ++i) tables.projection[i * kFeatureCount + i] = 100;
    for (int byte = 0; byte < 256; ++byte) tables.dequant[byte] = static_cast<std::int16_t>(100 * byte);
    // Class c owns prototype rows 2c and 2c + 1. The counts must add up to the rows pushed below.
    tables.prototype_count.assign(classes, 2);
    // Each of the first eight dimensions spreads over a far wider range than any later one, so it
    // separates the classes more strongly.
    for (int i = 0; i < classes * 2 * kDimensions; ++i)
        tables.prototypes.push_back(random.below(i % kDimensions < 8 ? 250 : 40));
    return tables;
}

TEST(ModelSet, FindsTheTenNearestClassesWithOrWithoutPruning) {
    render::Random random({3});
    const ModelTables tables = random_model(1500, random);
    // Going through serialize and parse makes the test cover the stored form of the tables as well
    // as the search.
    const ModelSet model(ModelTables::parse({tables.serialize(), "test.model"}).value());
    std::vector<ClassId> classes;
    for (int i = 0; i < 1500; ++i) classes.push_back(class_at(i));

    for (int target : {0, 700, 1499}) {
        GlyphFeatures glyph{};
        // Takes the target's second prototype and raises each value by 3. The bytes stay below
        // 250, so the sum cannot wrap, and a difference of 300 in every dimension averages to the
        // distance of 300 expected below.
        for (int i = 0; i < kDimensions; ++i) glyph[i] = tables.prototypes[(2 * target + 1) * kDimensions + i] + 3;
        const std::vector<Match> all = model.match(glyph, classes);
        ASSERT_EQ(all.size(), 10U);
        EXPECT_EQ(all[0].id, class_at(target));
        EXPECT_EQ(all[0].distance, 300);
        EXPECT_TRUE(std::ranges::is_sorted(all, {}, &Match::distance));
        // Pruning must give the same ten classes in the same order; distances are not compared
        // here.
        EXPECT_TRUE(std::ranges::equal(all, model.match_pruned(glyph, classes), {}, &Match::id, &Match::id));
        const Projection projected = model.project_features(glyph);
        for (const Match& match : all) {
            // Works out the distance independently: a class is as far away as its nearest
            // prototype, measured as the sum of absolute differences divided by kDimensions, with
            // the fraction dropped.
            int nearest = std::numeric_limits<int>::max();
            for (const Projection& prototype : model.prototypes(match.id)) {
                int sum = 0;
                for (int i = 0; i < kDimensions; ++i) sum += std::abs(projected[i] - prototype[i]);
                nearest = std::min(nearest, sum);
            }
            EXPECT_EQ(match.distance, nearest / kDimensions);
        }
    }
    EXPECT_TRUE(model.match({}, {}).empty());
}

TEST(ModelSet, PutsTheEarlierOfEqualClassesFirstAndSkipsUntrainedOnes) {
    // Class 1 has no prototypes and takes no room in the block, which therefore holds two rows for
    // three classes.
    ModelTables tables{.projection = std::vector<std::int16_t>(kDimensions * kFeatureCount),
                       .prototype_count = {1, 0, 1},
                       .prototypes = Bytes(2 * kDimensions)};
    // With an all-zero projection only the bias counts, and both prototypes dequantize to 32767
    // throughout, so the two trained classes tie. The expected 65534 is 32767 - (-32767): the
    // projected values must stop at -32767, as -40000 does not fit in 16 bits.
    tables.bias.fill(40000);
    tables.dequant.fill(32767);
    // Class 2 is asked for first, so it must win the tie by its place in this list and not by its
    // index.
    const ClassId classes[] = {class_at(2), class_at(1), class_at(0)};
    const std::vector<Match> matches = ModelSet(tables).match({}, classes);
    ASSERT_EQ(matches.size(), 2U);
    EXPECT_EQ(matches[0].id, class_at(2));
    EXPECT_EQ(matches[0].distance, 65534);
}

// The plain loops are what a processor without vector instructions runs; here they must answer as the fast ones do,
// for printed letters of several scripts against their models, and for random models whose differences fit in 16 bits
// or do not, or do for some classes only, searched in full and pruned.
TEST(Kernels, ThePortableLoopsGiveTheSameFeaturesAndMatches) {
    struct Case {
        Language language;
        std::string_view letters;
        Typeface typeface;
    };
    const Case cases[] = {
        {Language::English, "agW1", Typeface::Sans}, {Language::English, "fi&", Typeface::SerifItalic},
        {Language::Russian, "Жщ", Typeface::Serif},  {Language::Greek, "λΩ", Typeface::Sans},
        {Language::Thai, "กญ", Typeface::Thai},      {Language::Hindi, "कक्ष", Typeface::Devanagari},
        {Language::Arabic, "ش", Typeface::Arabic},
    };
    const auto same = [](const std::vector<Match>& one, const std::vector<Match>& other) {
        return std::ranges::equal(
            one, other, [](const Match& a, const Match& b) { return a.id == b.id && a.distance == b.distance; });
    };
    // This overload takes the normalized bitmap and, beside it, the original size, on which the
    // last feature depends.
    const auto features_with = [](const GlyphBitmap& bitmap, Kernels kernels) {
        return extract_features(normalize(bitmap), bitmap.width(), bitmap.height(), kernels);
    };
    for (const auto& [language, letters, typeface] : cases) {
        SCOPED_TRACE(letters);
        const ModelSet& model = model_for(language).first_set;
        std::vector<ClassId> classes;
        for (int i = 0; i < model.class_count(); ++i) classes.push_back(class_at(i));
        // The whole string becomes one glyph, so "agW1" is matched as a single shape. Which class
        // wins does not matter, only that both kinds of loop agree.
        GlyphBitmap bitmap = printed(letters, typeface);
        for (const GlyphBitmap& glyph : {bitmap, drawn({"#"}), GlyphBitmap(7, 3), drawn({"#..#", ".##.", "#..#"})}) {
            const GlyphFeatures features = features_with(glyph, Kernels::fastest);
            EXPECT_EQ(features, features_with(glyph, Kernels::portable));
            const std::vector<Match> matches = model.match(features, classes);
            // Two empty lists would also compare as the same, so the search must first be seen to
            // find something.
            EXPECT_FALSE(matches.empty());
            EXPECT_TRUE(same(matches, model.match(features, classes, Kernels::portable)));
        }
    }

    render::Random random({7});
    ModelTables narrow = random_model(1500, random);
    ModelTables wide = narrow;
    // Byte 0 now stands for -32640 and byte 255 for 32385. A projected value of 25500 is 58140
    // away from the first, too much for a signed 16-bit number, whereas the narrow tables never
    // differ by more than 25500.
    for (int byte = 0; byte < 256; ++byte) wide.dequant[byte] = static_cast<std::int16_t>((byte - 128) * 255);
    // Classes of none to ten prototypes, two in three of them with values so close to the middle that no difference
    // from them reaches 32768 while it does from the others.
    ModelTables mixed = wide;
    mixed.prototype_count.clear();
    mixed.prototypes.clear();
    // Bytes 112 to 144 stand for -4080 to 4080, at most 29580 away from projected values of 0 to
    // 25500. Classes divisible by three draw from all 256 bytes and can exceed the limit. Counts
    // cycle from 0 to 10, so class 11 is untrained and class 21 has ten prototypes.
    for (int cls = 0; cls < 1500; ++cls) {
        mixed.prototype_count.push_back(static_cast<std::uint8_t>(cls % 11));
        for (int i = 0; i < cls % 11 * kDimensions; ++i)
            mixed.prototypes.push_back(cls % 3 == 0 ? random.below(256) : 112 + random.below(33));
    }
    for (const ModelTables* tables : {&narrow, &wide, &mixed}) {
        const ModelSet model(ModelTables::parse({tables->serialize(), "test.model"}).value());
        std::vector<ClassId> classes;
        for (int i = 0; i < 1500; ++i) classes.push_back(class_at(i));
        std::vector<ClassId> in_stretches;  // whose prototypes are taken in many stretches of odd lengths
        // Leaving out one class in seven breaks the rows into runs. In the mixed tables classes 4
        // to 9 hold 4 + 5 + 6 + 7 + 8 + 9 = 39 consecutive prototypes.
        for (int i = 0; i < 1500; ++i)
            if (i % 7 != 3) in_stretches.push_back(class_at(i));
        for (int round = 0; round < 20; ++round) {
            GlyphFeatures glyph{};
            for (int i = 0; i < kDimensions; ++i) glyph[i] = static_cast<std::uint8_t>(random.below(256));
            const std::vector<Match> full = model.match(glyph, classes);
            ASSERT_EQ(full.size(), 10U);
            EXPECT_TRUE(same(full, model.match(glyph, classes, Kernels::portable)));
            for (const auto& asked : {classes, in_stretches})
                EXPECT_TRUE(
                    same(model.match_pruned(glyph, asked), model.match_pruned(glyph, asked, Kernels::portable)));
        }
    }
}

TEST(GlyphClassifier, TriesOnlyTheClassesThatTheShapeAllows) {
    // Box edges are inclusive, so running from 1 to width covers exactly width pixels.
    const auto shape = [](int width, int height) { return glyph_shape({1, height, width, 1}, {20, 30}); };
    EXPECT_EQ(shape(4, 25), GlyphShape::NarrowTall);
    EXPECT_EQ(shape(15, 25), GlyphShape::Ordinary);
    EXPECT_EQ(shape(12, 10), GlyphShape::SmallWide);
    // Exactly half of both reference values, 10 of 20 and 15 of 30, still counts as Small; the 12
    // above is over half and makes the shape wide.
    EXPECT_EQ(shape(10, 15), GlyphShape::Small);

    // The shape is passed in rather than measured, so only the language differs between the two
    // calls. The result is dereferenced unchecked and must hold a candidate.
    const auto small_o = [](Language language) {
        return context_for(language).classifier.classify(printed("o"), GlyphShape::Small)->best().cls;
    };
    EXPECT_TRUE(small_o(Language::French).is_sign());
    EXPECT_TRUE(small_o(Language::Italian).is(u'o'));

    // A heavy face's full stop may be wider than half its letters, which makes it small and wide, as dashes are.
    const GlyphBitmap heavy_stop = drawn({" #### ", "######", "######", "######", "######", " #### "});
    for (Language language : {Language::English, Language::German, Language::Italian})
        EXPECT_TRUE(context_for(language).classifier.classify(heavy_stop, GlyphShape::SmallWide)->best().cls.is(u'.'))
            << int(language);

    GlyphNode dot{.box = {0, 0, 0, 0}, .bitmap = drawn({"#"})};
    const GlyphClassifier digits(model_for(Language::English), Language::English, CharacterSets::Digits);
    // Recognition reports through the node as well as the return value: a dot that gets no reading
    // among the digits is also marked blank.
    EXPECT_FALSE(digits.recognize_component(dot, {20, 30}));
    EXPECT_TRUE(dot.blank);
}

// A classifier that has read a bitmap before answers it from memory; that answer must be what a fresh classifier
// gives, and must not serve another bitmap of the same size, another set of classes or the second opinion.
TEST(GlyphClassifier, AnswersARepeatedQuestionAsAFreshClassifierDoes) {
    const ClassModel& model = model_for(Language::English);
    const GlyphClassifier remembering(model, Language::English, CharacterSets::All);
    // Builds a new classifier on every call, so no earlier question can influence the expected
    // answer.
    const auto fresh = [&] { return GlyphClassifier(model, Language::English, CharacterSets::All); };
    const auto same = [](const std::optional<GlyphCandidates>& one, const std::optional<GlyphCandidates>& other) {
        if (!one || !other) return one.has_value() == other.has_value();
        if (one->count() != other->count()) return false;
        for (int i = 0; i < one->count(); ++i)
            if ((*one)[i].cls.id != (*other)[i].cls.id || (*one)[i].distance != (*other)[i].distance) return false;
        return true;
    };
    GlyphBitmap o = printed("o");
    GlyphBitmap c = o;
    // Clearing the right third opens the o into a c while keeping the bitmap's size, so a memory
    // that told bitmaps apart by size alone would mix them up.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 2 * c.width() / 3; x < c.width(); ++x) c.set_ink(x, y, false);
    const std::vector<ClassId> round{model.classes[u'o'].id, model.classes[u'c'].id};
    // The second pass repeats the eight questions of the first, when the answers may come from
    // memory.
    for (int round_trip = 0; round_trip < 2; ++round_trip) {
        for (const GlyphBitmap* bitmap : {&o, &c}) {
            EXPECT_TRUE(same(remembering.classify(*bitmap), fresh().classify(*bitmap)));
            EXPECT_TRUE(
                same(remembering.classify(*bitmap, GlyphShape::Small), fresh().classify(*bitmap, GlyphShape::Small)));
            EXPECT_TRUE(same(remembering.classify_among(*bitmap, round), fresh().classify_among(*bitmap, round)));
            EXPECT_TRUE(same(remembering.reclassify_among(*bitmap, round), fresh().reclassify_among(*bitmap, round)));
        }
    }
    // If both bitmaps read alike, the comparisons above could not reveal one being answered with
    // the other's result.
    EXPECT_FALSE(same(remembering.classify(o), remembering.classify(c)));
}

TEST(GlyphClassifier, RanksTheNearestRivalOutsideTheGroup) {
    RecognizerContext context = context_for(Language::English);
    // Candidates start at the given distance and rise by 500. For o0e that is 2000, 2500 and 3000;
    // 0 belongs to the group of o, so e is the nearest rival and the rank is 100 * 3000 / 2000 =
    // 150.
    const auto rank = [&](std::u16string_view candidates, int distance) {
        return candidate_group_rank(add_glyph(context, candidates, {}, distance, 500).candidates, context.classes);
    };
    EXPECT_EQ(rank(u"o0e", 2000), 150);
    // 255 stands for no rival outside the group and is not a ceiling: the next case sets 501
    // against 1 and expects 50100.
    EXPECT_EQ(rank(u"o0O", 2000), 255);
    EXPECT_EQ(rank(u"oe", 1), 50100);
}

TEST(SecondOpinion, ChangesOnlyDoubtfulReadingsOfTheWeakClasses) {
    const auto reread = [](std::u16string_view candidates, int step) {
        RecognizerContext context = context_for(Language::English);
        // The bitmap has to be in the line's glyph before reclassify_line runs, since the second
        // reading is made from it.
        add_glyph(context, candidates, {}, 1500, step).bitmap = printed("b");
        reclassify_line(context);
        return text_of(context.line);
    };
    // The bitmap always shows a b. At 1500 against 1600 the h is doubtful and gives way; at 1500
    // against 1900 it stands. The k keeps its place even at the small gap, because it is not one
    // of the weak classes.
    EXPECT_EQ(reread(u"hb", 100), "b");
    EXPECT_EQ(reread(u"hb", 400), "h");
    EXPECT_EQ(reread(u"kb", 100), "k");
}

TEST(ConfusablePairs, AreSettledByTheTellingDetail) {
    // The first candidate stands at 1950 and the second trails by step. A gap of 100 lets the
    // drawn detail decide, but at 700 the c stays although an e is shown. Pairs depend on the
    // language: a drawn R displaces H in German and not in English.
    const struct {
        Language language;
        const char* shown;
        std::u16string_view candidates;
        int step;
        char16_t expected;
    } cases[] = {
        {Language::English, "e", u"ce", 100, u'e'}, {Language::English, "c", u"ce", 100, u'c'},
        {Language::English, "e", u"ce", 700, u'c'}, {Language::English, "G", u"GC", 100, u'G'},
        {Language::English, "E", u"FE", 100, u'E'}, {Language::English, "F", u"FE", 100, u'F'},
        {Language::English, "O", u"QO", 100, u'O'}, {Language::English, "Q", u"QO", 100, u'Q'},
        {Language::English, "A", u"AR", 100, u'A'}, {Language::German, "R", u"HR", 100, u'R'},
        {Language::German, "H", u"HR", 100, u'H'},  {Language::English, "R", u"HR", 100, u'H'},
        {Language::Greek, "ύ", u"ϋύ", 100, u'ύ'},   {Language::Greek, "ό", u"όά", 100, u'ό'},
    };
    for (const auto& [language, shown, ranked, step, expected] : cases) {
        RecognizerContext context = context_for(language);
        GlyphCandidates candidates = add_glyph(context, ranked, {}, 1950, step).candidates;
        const GlyphBitmap bitmap = printed(shown);
        // Reorders the candidates in place, using both the normalized and the original bitmap. The
        // normalized one is a temporary that lives only until this call ends.
        resolve_confusable_pair({context.classes, normalize(bitmap), bitmap}, candidates);
        EXPECT_EQ(candidates.best().cls.character, expected) << shown;
    }
}

}  // namespace
}  // namespace pg::test

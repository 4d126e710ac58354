/*
 * Tests a model by printing glyphs with PrintSimulator and reading the prints back. report opens
 * the classifier, then goes face by face and glyph by glyph, handing each print to score, which
 * adds to the tally of the glyph's group. Prints of first-level glyphs without rarity also enter a
 * second tally and are cut for score_half. When all faces are done, print_scores writes a row for
 * each tally that holds prints, and the first level's figures decide whether the call succeeds.
 */
#include "tools/train/cjk/report.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "base/unicode.h"
#include "ocr/cjk/classifier/char_classifier.h"
#include "ocr/cjk/classifier/template_search.h"
#include "tools/train/common/matrix.h"

namespace pg::train::cjk {
namespace {

// Indexed by the value of Group, so the order has to follow the enum's.
constexpr std::array<const char*, kGroupCount> kGroupNames{"first level", "second level", "extension",
                                                           "kana",        "symbols",      "ASCII"};

struct Scores {
    double prints = 0;
    double offered = 0;
    double first = 0;
    double listed = 0;
    std::vector<double> right_distances;
    std::vector<double> leads;  // of a right match over the runner-up
    // Keyed by two characters, the one printed and then the one read.
    std::map<std::u32string, int> confusions;
};

bool clusters_offer(const CjkClassifierFile& file, const CjkCharBitmap& image, int class_index) {
    const SearchedClusters searched =
        nearest_clusters(file.centre(0), file.project(extract_features(image)), file.layout().set);
    // The binary search relies on the members of a cluster being sorted by class index.
    return std::ranges::any_of(
        searched.all(), [&](int cluster) { return std::ranges::binary_search(file.members(cluster), class_index); });
}

void score(const CjkCharClassifier& classifier, const Glyph& glyph, const PrintSimulator::Print& print,
           const std::map<Code, char32_t>& names, Scores& scores) {
    // The second level or the extension is asked for only when the glyph belongs to it, so common
    // glyphs are scored without a special request.
    const CjkCharRequest request{.second_level = glyph.group == Group::SecondLevel,
                                 .extension = glyph.group == Group::Extension,
                                 .shape = shape_of(print)};
    const CjkCandidates answer = classifier.recognize(print.image, request);
    const int rank = answer.rank_of(glyph.code);
    ++scores.prints;
    // A print with any shape flag counts as offered without a look at the clusters; Rivals
    // likewise finds the candidates for such a print by its shape.
    scores.offered += request.shape.any() || clusters_offer(classifier.file(), print.image, glyph.class_index);
    scores.first += rank == 0;
    scores.listed += rank >= 0;
    if (rank >= 0) scores.right_distances.push_back(answer.distances[rank]);
    if (rank == 0 && answer.count > 1) scores.leads.push_back(answer.distances[1] - answer.distances[0]);
    // A glyph that is not listed has a rank below zero and counts as a confusion too. A best
    // answer whose code no glyph carries is shown as a question mark.
    if (rank != 0)
        ++scores.confusions[{glyph.drawn[0], names.contains(answer.best()) ? names.at(answer.best()) : U'?'}];
}

// What the left half of a character scores, as a measure of how a bad cut fares.
void score_half(const CjkCharClassifier& classifier, const CjkCharBitmap& image, std::vector<double>& distances) {
    CjkCharBitmap half(image.width() * 6 / 10, image.height());
    for (int y = 0; y < half.height(); ++y) std::copy_n(image.row(y), half.width(), half.row(y));
    distances.push_back(classifier.recognize(half, {}).best_distance());
}

void print_scores(const char* name, const Scores& scores) {
    if (scores.prints == 0) return;
    const auto percent = [&](double count) { return 100 * count / scores.prints; };
    std::vector<std::pair<std::u32string, int>> confusions(scores.confusions.begin(), scores.confusions.end());
    // The map yields its pairs in key order and the sort is stable, so equally frequent confusions
    // keep that order.
    std::ranges::stable_sort(confusions, std::greater(), &std::pair<std::u32string, int>::second);
    std::u32string commonest;
    for (std::size_t i = 0; i < std::min<std::size_t>(confusions.size(), 14); ++i)
        commonest += U" " + confusions[i].first;
    std::printf("%-13s%7.0f %7.2f %7.2f %7.2f %6.0f %6.0f %6.0f %6.0f %s\n", name, scores.prints,
                percent(scores.offered), percent(scores.first), percent(scores.listed),
                quantile(scores.right_distances, 0.5), quantile(scores.right_distances, 0.95),
                quantile(scores.right_distances, 0.99), quantile(scores.leads, 0.5), to_utf8(commonest).c_str());
}

}  // namespace

Status report(const std::filesystem::path& folder, CharacterSet set, std::span<const Glyph> glyphs,
              std::span<const render::FontFile> faces) {
    const auto classifier = CjkCharClassifier::open(folder, set);
    if (!classifier) return fail(classifier.error());
    std::map<Code, char32_t> names;
    // emplace keeps the first entry, so a code that several glyphs share is named after the
    // earliest of them.
    for (const Glyph& glyph : glyphs) names.emplace(glyph.code, glyph.drawn[0]);

    std::array<Scores, kGroupCount> groups;
    Scores commonest;
    std::vector<double> halves;
    for (const render::FontFile& face : faces) {
        auto font = render::Font::open(face);
        if (!font) return fail(font.error());
        // Seeded anew for each face, so what is drawn for one face does not depend on the faces
        // before it.
        render::Random random({1});
        for (const Glyph& glyph : glyphs) {
            // About one in five of the second-level and extension glyphs is tried in each face.
            if (!glyph.is_common() && !random.chance(0.2)) continue;
            const auto simulator = PrintSimulator::of(*font, glyph.drawn[0]);
            for (int i = 0; simulator && i < (glyph.is_minor() ? 10 : 2); ++i) {
                // The 0 stands where make_samples passes redesign_for, so these prints are made
                // with no redesign.
                const PrintSimulator::Print print = simulator->print(0, random);
                score(*classifier, glyph, print, names, groups[static_cast<std::size_t>(glyph.group)]);
                if (glyph.group != Group::FirstLevel || glyph.rarity > 0) continue;
                score(*classifier, glyph, print, names, commonest);
                score_half(*classifier, print.image, halves);
            }
        }
    }

    std::printf("group         prints  recall   top-1  top-10 median    95%%    99%%   lead  commonest errors\n");
    print_scores("commonest", commonest);
    for (std::size_t group = 0; group < groups.size(); ++group) print_scores(kGroupNames[group], groups[group]);
    std::printf("cut characters score %.0f (10%%), %.0f (median)\n", quantile(halves, 0.1), quantile(halves, 0.5));

    const Scores& first_level = groups[static_cast<std::size_t>(Group::FirstLevel)];
    const double median = quantile(first_level.right_distances, 0.5);
    // Checked after the table is out, so a failing model still shows its figures. Of 2000 prints,
    // 1990 offered would pass and 1970 fail; a median of exactly 800 or 1500 passes.
    if (first_level.offered < 0.99 * first_level.prints || median < 800 || median > 1500 ||
        quantile(first_level.right_distances, 0.95) > 2000)
        return fail("CjkTrainer", kOperationFailed, "the recall or the distances lie outside their bands");
    return {};
}

}  // namespace pg::train::cjk

/*
 * Turns fonts into training samples. gather_faces collects the faces with a weight each, and
 * make_samples deals the glyphs out to parallel shares that each open all the fonts. For each
 * glyph, print_glyph spreads a number of renderings over the faces that may draw it, prints each
 * rendering several times and keeps the features, shape flags and family of every print that is
 * not empty. Random numbers are seeded by glyph, so the samples do not depend on how the threads
 * run.
 */
#include "tools/train/cjk/samples.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/train/common/fonts.h"
#include "tools/train/common/parallel.h"

namespace pg::train::cjk {
namespace {

using render::Random;

// Each thread's piece of work opens the fonts anew.
constexpr std::size_t kShares = 24;

// How many of the faces a glyph is rendered in, and how often each rendering is printed.
struct Effort {
    int renderings;
    int prints;
};

// A minor glyph gets at least 15 * 8 = 120 renderings of 4 prints, so up to 480 samples; a
// first-level one gets up to 320 for Korean and 130 for the other sets, and the rest get up to 24.
Effort effort_for(const Glyph& glyph, CharacterSet set) {
    if (glyph.is_minor()) return {15 * std::max(glyph.most_templates, 8), 4};
    if (glyph.group != Group::FirstLevel) return {6, 4};
    return set == CharacterSet::Korean ? Effort{80, 4} : Effort{26, 5};
}

// Hangul designs differ far more in where they put the parts of a character.
double redesign_for(const Glyph& glyph, CharacterSet set) {
    return set == CharacterSet::Korean && glyph.group == Group::FirstLevel ? 0.022 : 0.014;
}

enum class Origin { Own, OtherRegion, Latin };

struct Face {
    render::FontFile file;
    int family;
    Origin origin;
    double weight;
};

// The array is indexed by the value of the set, so its order has to follow that of CharacterSet.
Writing writing_of(CharacterSet set) {
    return std::array{Writing::Traditional, Writing::Simplified, Writing::Japanese,
                      Writing::Korean}[static_cast<std::size_t>(set)];
}

// Books are set in serif faces, and seldom in brush or display styles. The first row that fits a face's name holds.
constexpr std::pair<std::string_view, double> kStyleWeights[] = {{"Italic", 0.2},  {"Oblique", 0.2},  {"Kai", 0.6},
                                                                 {"woowa", 0.3},   {"Barunpen", 0.5}, {"Myeongjo", 2},
                                                                 {"SerifCJK", 1.3}};

// Large families count for more than small ones, but not by their number of faces.
double weight_of(const TrainingFace& face, std::span<const TrainingFace> all) {
    // Each face of a family of nine weighs 1/3, so the family weighs 3 in all, against 1 for a
    // family with a single face.
    const double share = 1 / std::sqrt(std::ranges::count(all, face.family, &TrainingFace::family));
    for (const auto& [name, weight] : kStyleWeights)
        if ((face.family + face.file.path.string()).find(name) != std::string::npos) return share * weight;
    return share;
}

Result<std::vector<Face>> gather_faces(CharacterSet set, const std::string& held_out) {
    std::vector<Face> faces;
    std::map<std::string, int> families;
    const Writing own = writing_of(set);
    // The set's own writing comes first, so a face that several writings list is kept as Own. When
    // the same writing comes round again, its faces are already known and are skipped.
    for (const Writing writing :
         {own, Writing::Traditional, Writing::Simplified, Writing::Japanese, Writing::Korean, Writing::Latin}) {
        const auto listed = training_faces(writing);
        if (!listed) return fail(listed.error());
        const Origin origin = writing == own              ? Origin::Own
                              : writing == Writing::Latin ? Origin::Latin
                                                          : Origin::OtherRegion;
        for (const TrainingFace& face : *listed) {
            const bool known = std::ranges::any_of(faces, [&](const Face& other) {
                return other.file.path == face.file.path && other.file.face == face.file.face;
            });
            // The held-out family is dropped under every writing, not just the set's own.
            if (known || face.family == held_out) continue;
            // Gives a new family the next number and a known one the number it has, even when its
            // faces come from different writings.
            const int family = families.emplace(face.family, families.size()).first->second;
            // Another region's faces bring other designs, and the older forms that much print still has.
            const bool same_design = origin == Origin::OtherRegion && face.family.starts_with("Noto");
            // Latin faces get 0.4 as well. With no style weight, a face from another region in a
            // family of four comes to 0.4 * 0.5 = 0.2, or 0.05 if it is a Noto face.
            const double share = origin == Origin::Own ? 1 : same_design ? 0.1 : 0.4;
            faces.push_back({face.file, family, origin, share * weight_of(face, *listed)});
        }
    }
    return faces;
}

// Latin faces draw ASCII only, and Hangul is drawn by the set's own faces only.
bool may_draw(const Face& face, const Glyph& glyph, CharacterSet set) {
    if (face.origin == Origin::Latin) return glyph.group == Group::Ascii;
    const bool is_hangul = set == CharacterSet::Korean && glyph.group == Group::FirstLevel;
    return face.origin == Origin::Own || !is_hangul;
}

// Spreads the renderings over the faces in proportion to their weights, with as little left to chance as can be.
std::vector<std::size_t> pick_faces(std::span<const double> weights, int count, Random& random) {
    double total = 0;
    for (const double weight : weights) total += weight;
    std::vector<std::size_t> picked;
    // Each face adds its share to `due` and is picked once for every whole unit. With weights {1,
    // 3}, a count of 2 and a start of 0.6, the first face brings 1.1 and is picked, leaving 0.1;
    // the second brings 1.6 and is picked too. The random start keeps small weights from being
    // passed over every time.
    double due = random.between(0, 1);
    for (std::size_t face = 0; face < weights.size() && total > 0; ++face)
        for (due += weights[face] * count / total; due >= 1; due -= 1) picked.push_back(face);
    return picked;
}

std::vector<Sample> print_glyph(const Glyph& glyph, CharacterSet set, std::span<const Face> faces,
                                std::span<render::Font> fonts) {
    Random random({glyph.drawn[0], static_cast<std::uint64_t>(glyph.class_index)});
    std::vector<double> weights;
    // A face that cannot serve gets weight 0 instead of being left out, so that the positions
    // still match those in `faces` and `fonts`. If none can serve, the total is 0 and nothing is
    // picked.
    for (std::size_t i = 0; i < faces.size(); ++i)
        weights.push_back(may_draw(faces[i], glyph, set) && fonts[i].has(glyph.drawn[0]) ? faces[i].weight : 0);

    const Effort effort = effort_for(glyph, set);
    std::vector<Sample> samples;
    samples.reserve(effort.renderings * effort.prints);
    for (const std::size_t face : pick_faces(weights, effort.renderings, random)) {
        // The face was only checked for the first character. If no simulator can be had for the
        // one drawn here, the rendering yields no samples.
        const char32_t character = glyph.drawn[random.below(glyph.drawn.size())];
        const double extra_weight = random.chance(0.5) ? 0 : random.between(-0.012, 0.015);
        const auto simulator = PrintSimulator::of(fonts[face], character, extra_weight);
        for (int i = 0; simulator && i < effort.prints; ++i) {
            const PrintSimulator::Print print = simulator->print(redesign_for(glyph, set), random);
            if (!print.image.empty())
                samples.push_back({extract_features(print.image), shape_of(print), faces[face].family});
        }
    }
    return samples;
}

}  // namespace

ShapeFlags shape_of(const PrintSimulator::Print& print) {
    ShapeFlags shape = ShapeFlags::of_proportions(print.image.width(), print.image.height());
    const int extent = std::max(print.image.width(), print.image.height());
    // With an em of 40 the limit is 17.2, so an extent of 17 is small and 18 is not. Below an em
    // of about 23 the fixed limit of 10 takes over.
    shape.small = extent < 10 || extent < 0.43 * print.em;
    return shape;
}

Result<SampleSets> make_samples(CharacterSet set, std::span<const Glyph> glyphs, const std::string& held_out) {
    const auto faces = gather_faces(set, held_out);
    if (!faces) return fail(faces.error());
    SampleSets samples(glyphs.size());
    // Each share writes only its own outcome and its own glyphs' samples, so no lock is needed.
    std::vector<Status> outcomes(kShares);
    parallel_for("Printing samples", kShares, [&](std::size_t share) {
        std::vector<render::Font> fonts;
        for (const Face& face : *faces) {
            auto font = render::Font::open(face.file);
            if (!font) return void(outcomes[share] = fail(font.error()));
            // The fonts are opened in the order of `faces`, because print_glyph pairs the two by
            // position.
            fonts.push_back(std::move(*font));
        }
        // Share 3 takes glyphs 3, 27, 51 and so on, which spreads costly runs of neighbouring
        // glyphs over the shares.
        for (std::size_t i = share; i < glyphs.size(); i += kShares)
            samples[i] = print_glyph(glyphs[i], set, *faces, fonts);
    });
    for (const Status& outcome : outcomes)
        if (!outcome) return fail(outcome.error());
    return samples;
}

// Looks only among the faces of the set's own writing, so a family listed under another writing
// alone is reported as unknown.
Result<std::vector<render::FontFile>> faces_of_family(CharacterSet set, const std::string& family) {
    const auto faces = training_faces(writing_of(set));
    if (!faces) return fail(faces.error());
    std::vector<render::FontFile> files;
    for (const TrainingFace& face : *faces)
        if (face.family == family) files.push_back(face.file);
    if (files.empty()) return fail("CjkTrainer", kParameterInvalidity, "no training family is called " + family);
    return files;
}

}  // namespace pg::train::cjk

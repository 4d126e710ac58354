/*
 * Turns a glyph's bitmap into a ranked list of classes. The constructor prepares one list of
 * allowed classes per shape; classifying then picks a list by the box's size against the line's
 * typical glyph and hands it to a common ranking step. That step first looks in a memory of
 * earlier answers and matches features against a model set only when the question is new, settling
 * look-alikes before the answer is stored. The memory is filled from const methods. Results end up
 * in the line's nodes, where a glyph without candidates becomes a space.
 */
#include "ocr/script/classify/glyph_classifier.h"

#include <algorithm>
#include <cstring>

#include "ocr/core/language_profile.h"
#include "ocr/script/classify/confusable_pairs.h"
#include "ocr/script/classify/script_traits.h"

namespace pg::ocr::script {
namespace {

constexpr int kNoRival = 255;
constexpr std::size_t kMostAnswers = 4096;

// Mixes the pixels, eight at a time, and the size into one word; equal bitmaps give equal digests.
std::uint64_t digest_of(const GlyphBitmap& bitmap) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    // The size seeds the digest, so that a 4 by 6 and a 6 by 4 bitmap with the same 24 bytes start
    // from different values.
    std::uint64_t digest = (std::uint64_t(bitmap.width()) << 32 | std::uint64_t(bitmap.height())) * kMultiplier;
    const auto mix = [&](std::uint64_t word) { digest = (digest ^ word) * kMultiplier; };
    const std::span<const std::uint8_t> pixels = bitmap.pixels();
    std::size_t i = 0;
    for (; i + 8 <= pixels.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, pixels.data() + i, sizeof word);
        mix(word);
    }
    // The tail that fills no whole word goes in byte by byte: of 20 pixels, two words are mixed
    // above and four bytes here.
    for (; i < pixels.size(); ++i) mix(pixels[i]);
    // Multiplication carries changes only towards the high bits; the shift folds them back into
    // the low ones.
    return digest ^ digest >> 29;
}

// The Italian ordinal signs are a raised "o" and "a", as small as a quotation mark.
bool reads_raised_letters(const Charset& charset) {
    return profile_of(charset.language()).raised_letters_mark_ordinals &&
           overlap(charset.mode(), CharacterSets::Letters);
}

}  // namespace

GlyphShape glyph_shape(const GlyphBox& box, GlyphSize typical) {
    const int width = box.width();
    const int height = box.height();
    // With a typical glyph of 20 by 30, a height of 16 is past half (32 > 30) and 15 is not. At
    // height 16 a width of 5 is narrow, since 15 < 16 and 10 < 20, but a width of 6 is ordinary.
    // Comparing products avoids the rounding of a halved odd size.
    if (2 * height > typical.height)
        return 3 * width < height && 2 * width < typical.width ? GlyphShape::NarrowTall : GlyphShape::Ordinary;
    return 2 * width > typical.width ? GlyphShape::SmallWide : GlyphShape::Small;
}

GlyphClassifier::GlyphClassifier(const ClassModel& model, Language language, CharacterSets mode)
    : model_(model), charset_(model.classes, language, mode) {
    const ClassTable& classes = model.classes;
    const auto offer = [&](GlyphShape shape, const GlyphClass& cls) {
        if (charset_.allows(cls)) classes_by_shape_[int(shape)].push_back(cls.id);
    };
    for (const GlyphClass& cls : classes) {
        offer(GlyphShape::Ordinary, cls);
        // A narrow class stands in both lists, so a narrow letter can still be found when its box
        // counts as ordinary.
        if (cls.attributes.has(position::Narrow)) offer(GlyphShape::NarrowTall, cls);
    }
    for (ClassId id : classes.small_classes()) offer(GlyphShape::Small, classes[id]);
    for (ClassId id : classes.small_wide_classes()) offer(GlyphShape::SmallWide, classes[id]);

    if (script_traits(classes.script()).offers_narrow_tall_j) offer(GlyphShape::NarrowTall, classes[u'J']);
    if (reads_raised_letters(charset_))
        for (char16_t letter : {u'o', u'a'}) offer(GlyphShape::Small, classes[letter]);

    // A full stop of a heavy face is often wider than half its narrow letters; among the dashes alone it would read
    // as a hyphen or a comma.
    roundish_small_wide_ = classes_by_shape_[int(GlyphShape::SmallWide)];
    // The table may have no full stop, hence the null check; the search of the list keeps the stop
    // from being entered twice.
    const GlyphClass* stop = classes.find(u'.');
    if (stop && charset_.allows(*stop) &&
        std::ranges::find(roundish_small_wide_, stop->id) == roundish_small_wide_.end())
        roundish_small_wide_.push_back(stop->id);
    if (reads_raised_letters(charset_))
        for (char16_t letter : {u'o', u'a'}) roundish_small_wide_.push_back(classes[letter].id);
}

std::optional<GlyphCandidates> GlyphClassifier::classify(const GlyphBitmap& bitmap, GlyphShape shape) const {
    // The limit is a width of one and a half heights: 11 by 8 is roundish (22 < 24), 12 by 8 is
    // not.
    const bool is_roundish = shape == GlyphShape::SmallWide && 2 * bitmap.width() < 3 * bitmap.height();
    return classify_among(bitmap,
                          is_roundish ? std::span<const ClassId>(roundish_small_wide_) : candidate_classes(shape));
}

std::optional<GlyphCandidates> GlyphClassifier::classify_among(const GlyphBitmap& bitmap,
                                                               std::span<const ClassId> classes) const {
    return rank(bitmap, classes, Opinion::First);
}

std::optional<GlyphCandidates> GlyphClassifier::reclassify_among(const GlyphBitmap& bitmap,
                                                                 std::span<const ClassId> classes) const {
    return rank(bitmap, classes, Opinion::Second);
}

std::optional<GlyphCandidates> GlyphClassifier::rank(const GlyphBitmap& bitmap, std::span<const ClassId> classes,
                                                     Opinion opinion) const {
    if (bitmap.empty()) return std::nullopt;
    // The answers to one bitmap share a digest. A bitmap asked again among other classes, as a stack of marks is,
    // takes the features found the first time: they depend on nothing but the pixels.
    const std::uint64_t digest = digest_of(bitmap);
    const GlyphFeatures* known_features = nullptr;
    for (auto [at, end] = answers_.equal_range(digest); at != end; ++at) {
        const Answer& known = at->second;
        // Equal digests do not prove equal bitmaps, so the pixels are compared as well. The
        // classes are compared in order: the same ones in another order count as a new question,
        // which can still borrow the features.
        if (known.opinion == opinion && std::ranges::equal(known.classes, classes)) {
            if (known.bitmap == bitmap) return known.candidates;
        } else if (!known_features && known.bitmap == bitmap) {
            known_features = &known.features;
        }
    }
    // The image is needed even when the features are known, because the look-alike rules examine
    // it. The features are held by value, since clearing the memory below would leave a pointer
    // into it dangling.
    const NormalizedGlyph image = normalize(bitmap);
    const GlyphFeatures features =
        known_features ? *known_features : extract_features(image, bitmap.width(), bitmap.height());
    // A line holds a few hundred pieces; a line of noise might hold many more.
    if (answers_.size() >= kMostAnswers) answers_.clear();
    auto candidates = rank_afresh(bitmap, image, features, classes, opinion);
    // A failure to find candidates is remembered too. The classes are copied into a vector because
    // the span does not own them.
    answers_.emplace(digest, Answer{bitmap, {classes.begin(), classes.end()}, opinion, features, candidates});
    return candidates;
}

std::optional<GlyphCandidates> GlyphClassifier::rank_afresh(const GlyphBitmap& bitmap, const NormalizedGlyph& image,
                                                            const GlyphFeatures& features,
                                                            std::span<const ClassId> classes, Opinion opinion) const {
    const bool is_rematch = opinion == Opinion::Second;
    // A second opinion falls back on the first set in a script that has no second.
    const ModelSet& set = is_rematch && model_.second_set ? *model_.second_set : model_.first_set;
    const bool is_huge = script_traits(model_.classes.script()).prunes_matches;
    GlyphCandidates candidates;
    for (const Match& match : is_huge ? set.match_pruned(features, classes) : set.match(features, classes))
        candidates.push_back({model_.classes[match.id], match.distance});
    if (candidates.empty()) return std::nullopt;

    resolve_confusable_pair({.classes = model_.classes, .image = image, .bitmap = bitmap, .is_rematch = is_rematch},
                            candidates);
    return candidates;
}

bool GlyphClassifier::classify_with_flags(GlyphNode& glyph, GlyphShape shape) const {
    // A node that is already blank is not matched again, only reset to a space.
    const auto candidates = glyph.blank ? std::nullopt : classify(glyph.bitmap, shape);
    if (candidates)
        glyph.candidates = *candidates;
    else
        make_unreadable(glyph);
    return candidates.has_value();
}

void GlyphClassifier::classify_all(GlyphLine& line, GlyphSize typical) const {
    for (GlyphNode& glyph : line)
        if (!glyph.merged) recognize_component(glyph, typical);
}

void make_unreadable(GlyphNode& glyph) {
    glyph.blank = true;
    glyph.code = u' ';
    glyph.candidates.clear();
    // One candidate stays in the list, so code that asks a space for its best still finds an
    // entry.
    glyph.candidates.push_back({.distance = 1});
}

// Reads the best candidate before anything else, so the list must hold at least one. Look-alikes
// of the best are skipped in list order: with distances 200, 210 and 260, the second being a
// look-alike, the result is 260 * 100 / 200 = 130.
int candidate_group_rank(const GlyphCandidates& candidates, const ClassTable& classes) {
    const Candidate& best = candidates.best();
    for (int place = 1; place < candidates.count(); ++place) {
        if (classes.in_confusable_group(best.cls, candidates[place].cls)) continue;
        // An exact match has distance 0 and would divide by zero; it gives 0 instead.
        return best.distance == 0 ? 0 : candidates[place].distance * 100 / best.distance;
    }
    return kNoRival;
}

}  // namespace pg::ocr::script

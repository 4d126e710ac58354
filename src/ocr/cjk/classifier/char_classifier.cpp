/*
 * Reads a character image by projecting its features, offering classes to a TemplateRanking and
 * passing the best templates to the language's answer rules. An open request draws its classes
 * from the box's shape or from the nearest clusters, then adds the standing and preferred ones.
 * Reading against a list offers just the classes of the listed codes and turns the shape rules
 * off. The ranking is local to each call, and the model file is shared as const.
 */
#include "ocr/cjk/classifier/char_classifier.h"

#include <algorithm>
#include <vector>

#include "ocr/cjk/classifier/answer_rules.h"
#include "ocr/cjk/classifier/class_filter.h"
#include "ocr/cjk/classifier/classifier_file.h"
#include "ocr/cjk/classifier/code_lists.h"
#include "ocr/cjk/classifier/template_search.h"

namespace pg::ocr::cjk {
namespace {

constexpr std::size_t kMostPreferred = 36;

void offer_cluster_members(TemplateRanking& ranking, const CjkClassifierFile& file, const ProjectedVector& vector,
                           const CjkCharRequest& request) {
    const ClassLayout& layout = file.layout();
    const auto offer = [&](int member) {
        if (admits_cluster_member(layout, request, member)) ranking.offer_class(member);
    };
    const SearchedClusters searched = nearest_clusters(file.centre(0), vector, layout.set);
    if (searched.count == 1) {
        std::ranges::for_each(file.members(searched.clusters[0]), offer);
        return;
    }
    // A class may belong to several of the clusters. Marking members in a bit set offers each one
    // once, in ascending order; class 130 is bit 2 of word 2.
    constexpr int kWordBits = 64;
    // The extra word covers the remainder of the division, so that the highest class index always
    // has a place.
    std::vector<std::uint64_t> listed(layout.class_count() / kWordBits + 1);
    for (const int cluster : searched.all())
        for (const int member : file.members(cluster)) listed[member / kWordBits] |= 1ULL << member % kWordBits;
    for (int word = 0; word < std::ssize(listed); ++word)
        for (std::uint64_t bits = listed[word]; bits != 0; bits &= bits - 1)
            offer(word * kWordBits + std::countr_zero(bits));
}

// Some classes are too common to depend on the cluster search.
void offer_standing_classes(TemplateRanking& ranking, const ClassLayout& layout, const CjkCharRequest& request) {
    // A flagged shape keeps 的 out, as it fits no such box. Korean digits still compete in a tall
    // box, but in a very tall one only 1 does.
    const ShapeFlags& shape = request.shape;
    if (layout.set == CharacterSet::Traditional && request.native && !request.alphanumeric_only && !shape.any())
        ranking.offer_class(layout.class_of(big5(u'的')));
    if (layout.set == CharacterSet::Korean && request.digits && !shape.wide && !shape.small)
        for (const Code digit : shape.very_tall() ? u"1" : kDigits) ranking.offer_class(layout.class_of(digit));
}

void offer_preferred(TemplateRanking& ranking, const ClassLayout& layout, std::span<const Code> preferred) {
    // Japanese looks at a fixed number of codes of either level; the others look on for so many of the first level.
    const bool japanese = layout.set == CharacterSet::Japanese;
    // Cutting the list first means that unusable codes use up places. If the first 20 of 50 codes
    // are unusable, Japanese offers at most 16, while the other sets can offer up to 30.
    if (japanese) preferred = preferred.first(std::min(preferred.size(), kMostPreferred));
    std::size_t offered = 0;
    for (const Code code : preferred) {
        const int class_index = code_to_class(layout.set, code);
        if (class_index < 0 || !(japanese || layout.first_level.contains(class_index))) continue;
        ranking.offer_preferred_class(class_index);
        if (++offered == kMostPreferred) break;
    }
}

CjkCandidates build_answer(const AnswerEvidence& evidence, CharacterSet set) {
    if (set == CharacterSet::Japanese) return japanese_answer(evidence);
    if (set == CharacterSet::Korean) return korean_answer(evidence);
    return chinese_answer(evidence, set);
}

}  // namespace

Result<CjkCharClassifier> CjkCharClassifier::open(const std::filesystem::path& data_directory, CharacterSet set) {
    // The file is moved under shared ownership, so copies of the classifier keep one mapping
    // alive; a failure to open passes through unchanged.
    return CjkClassifierFile::open(data_directory, set).map([](CjkClassifierFile&& file) {
        return CjkCharClassifier(std::make_shared<const CjkClassifierFile>(std::move(file)));
    });
}

CharacterSet CjkCharClassifier::character_set() const {
    return file_->layout().set;
}

CjkCandidates CjkCharClassifier::recognize(const CjkCharBitmap& image, const CjkCharRequest& request,
                                           std::span<const Code> preferred) const {
    const ClassLayout& layout = file_->layout();
    const ProjectedVector vector = file_->project(extract_features(image));
    TemplateRanking ranking(*file_, vector);
    if (request.shape.any()) {
        for (const int class_index : candidates_by_shape(layout, request)) ranking.offer_class(class_index);
    } else {
        offer_cluster_members(ranking, *file_, vector, request);
    }
    // These two steps may name a class that the search has already offered, so the ranking has to
    // cope with repeats.
    offer_standing_classes(ranking, layout, request);
    offer_preferred(ranking, layout, preferred);
    return build_answer({.image = image, .ranked = ranking.best(), .native = request.native}, layout.set);
}

CjkCandidates CjkCharClassifier::recognize_in_list(const CjkCharBitmap& image, std::span<const Code> codes) const {
    TemplateRanking ranking(*file_, file_->project(extract_features(image)));
    for (const Code code : codes)
        if (const int class_index = file_->layout().class_of(code); class_index >= 0) ranking.offer_class(class_index);
    // When no listed code has a class nothing competes, and the Chinese rules then answer an empty
    // list.
    return build_answer({.image = image, .ranked = ranking.best(), .shape_rules = false}, character_set());
}

}  // namespace pg::ocr::cjk

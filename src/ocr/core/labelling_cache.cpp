/*
 * Keeps one picture in full beside its labelling, and compares each request's size, depth, row
 * bytes, order and survivor with it before labelling again. The free function gives callers
 * without a cache the same call.
 */
#include "ocr/core/labelling_cache.h"

#include <algorithm>

namespace pg::ocr {
namespace {

bool same_pixels(const DibImage& one, const DibImage& other) {
    return one.width() == other.width() && one.height() == other.height() && one.bit_count() == other.bit_count() &&
           std::ranges::equal(one.bits(), other.bits());
}

}  // namespace

const Labelling& LabellingCache::label(const DibImage& binary, ScanOrder order, Survivor survivor) {
    const bool known =
        last_ && last_->order == order && last_->survivor == survivor && same_pixels(last_->picture, binary);
    // The new Entry is built in full before emplace destroys the old one, so `binary` may even be
    // the picture held here.
    if (!known) last_.emplace(Entry{binary, order, survivor, label_components(binary, order, survivor)});
    return last_->labelling;
}

std::optional<LabellingCache::Remembered> LabellingCache::last() const {
    if (!last_) return std::nullopt;
    return Remembered{last_->picture, last_->order, last_->labelling};
}

const Labelling& labelled(LabellingCache* cache, std::optional<Labelling>& own, const DibImage& binary, ScanOrder order,
                          Survivor survivor) {
    if (cache) return cache->label(binary, order, survivor);
    return own.emplace(label_components(binary, order, survivor));
}

}  // namespace pg::ocr

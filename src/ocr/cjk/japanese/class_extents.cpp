/*
 * Derives the typical character sizes of a line from its sampled entries and stores them in the
 * line's extents. Single kanji set the ideograph size; joined ones replace the missing measure or
 * enlarge it where they measure better. The kana size is taken before that, because it is the
 * lower bound of the ideograph size in the end.
 */
#include "ocr/cjk/line/class_extents.h"

#include "ocr/cjk/japanese/japanese_stages.h"

namespace pg::ocr::cjk {
namespace {

Extent whole_pixels(float width, float height) {
    return {static_cast<int>(width), static_cast<int>(height)};
}

Extent larger_sides(const Extent& a, const Extent& b) {
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

Extent typical_extent(const ExtentSamples& samples) {
    return whole_pixels(plain_typical_size(samples.widths, kTinyJapaneseExtent).typical,
                        plain_typical_size(samples.heights, kTinyJapaneseExtent).typical);
}

Extent typical_kanji(const ExtentSamples& samples) {
    return whole_pixels(plain_typical_size(samples.widths, kTinyJapaneseExtent).typical,
                        plain_typical_size(samples.heights, 0).typical);
}

// Where the sizes fall into two groups, the one that makes the squarer kanji is taken.
Extent squarer_kanji(const ExtentSamples& samples) {
    const TypicalSize width = plain_typical_size(samples.widths, kTinyJapaneseExtent);
    const TypicalSize height = plain_typical_size(samples.heights, 0);
    // Two second groups are taken only as a pair, and only if the larger is under 1.2 times the
    // smaller: 30 wide and 26 high passes (300 < 312), 32 by 26 falls back to the typical sizes. A
    // second group in the heights alone changes nothing.
    if (width.second > 0 && height.second > 0) {
        if (10 * std::max(width.second, height.second) < 12 * std::min(width.second, height.second))
            return whole_pixels(width.second, height.second);
    } else if (width.second > 0) {
        if (nearer(0, static_cast<int>(width.second - height.typical),
                   static_cast<int>(width.typical - height.typical)))
            return whole_pixels(width.second, height.typical);
    }
    return whole_pixels(width.typical, height.typical);
}

}  // namespace

void JocrRuleClassExtents(JapaneseLine& line) {
    const ClassSamples samples = sample_classes(line, static_cast<int>((line.pitch + 1) / 2));
    ClassExtents& extents = line.extents;
    measure_alphanumerics(extents, samples, line.orientation().sideways(), typical_extent);

    ExtentSamples kana, single_kanji, joined_kanji;
    for (const SegHypothesis* entry : samples.double_byte) {
        if (is_kanji(entry->code()))
            (entry->single() ? single_kanji : joined_kanji).add(*entry);
        else if (entry->code() != sjis(u'ロ'))  // as likely to be 口
            kana.add(*entry);
    }
    extents.kana = typical_extent(kana);
    extents.ideograph = squarer_kanji(single_kanji);
    const Extent joined = typical_kanji(joined_kanji);
    if (single_kanji.empty() || joined_ideographs_measure_better(extents.ideograph, joined))
        extents.ideograph = larger_sides(extents.ideograph, joined);
    // Works side by side: kanji of 24 by 26 beside kana of 25 by 22 end as 25 by 26.
    extents.ideograph = larger_sides(extents.ideograph, extents.kana);
}

}  // namespace pg::ocr::cjk

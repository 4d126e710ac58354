#include "ocr/image/binarizer.h"

#include <utility>

#include "ocr/core/image_ops.h"
#include "ocr/image/component_filter.h"
#include "ocr/image/edge_analysis.h"
#include "ocr/image/region_threshold.h"

namespace pg::ocr {
namespace {

constexpr int kLowPicture = 60;  // rows

// How far a character's region reaches beyond its ink. This much of the picture around a clip is binarised with it,
// or characters at the edge of a tight clip would lose their rim, and their outline would run through ink.
constexpr int kClipMargin = 8;

int first_window(int height) {
    return height > kLowPicture ? 5 : 3;
}

class Binarizer {
public:
    Binarizer(DibImage grey, PictureSize size, const BinarizeOptions& options)
        : grey_(std::move(grey)), size_(size), options_(options) {}

    DibImage run() {
        find_edges(first_window(grey_.height()));
        noise_ = edge_stats(edges_);

        if (size_ == PictureSize::Page) calm_page();
        if (size_ == PictureSize::DoubledPhoto) calm_doubled_photo();
        if (size_ != PictureSize::Band) close_frame_components(edges_);
        fill_holes(edges_, size_);
        const Thresholded thresholded =
            threshold_regions(grey_, std::exchange(edges_, {}), options_.band_mode, options_.threads);

        const ComponentFilter filter(thresholded.ink, size_);
        const int least_gradient = size_ == PictureSize::Band
                                       ? calm_band(filter.typical_height())
                                       : least_page_gradient(thresholded.mean_contrast, filter.typical_height());
        return filter.filter_components(grey_, least_gradient, options_);
    }

private:
    // The count of isolated edge pixels that means one in every `pixels`.
    std::int64_t one_in(int pixels) const { return std::int64_t{grey_.width()} * grey_.height() / pixels; }

    void find_edges(int window) {
        const DibImage local_mean = box_mean(grey_, window, options_.threads);
        contrast_ = contrast_stats(grey_, local_mean, options_.threads);
        edges_ = edges_of(local_mean);
    }

    // With no strong pixel the contrast is 0, and a threshold of 0 would take every pixel of even ground for an edge:
    // the shade and noise of blank paper would then be thresholded into ink. Such a picture has no edges.
    PixelMask edges_of(const DibImage& local_mean) const {
        if (contrast_.strong == 0) return PixelMask(local_mean.width(), local_mean.height());
        return edge_map(local_mean, contrast_.contrast, options_.threads);
    }

    void smooth(int window) { grey_ = box_mean(grey_, window, options_.threads); }
    void find_coarser_edges() { edges_ = edges_of(box_mean(grey_, 7, options_.threads)); }

    void calm_page() {
        const int contrast = contrast_.contrast;
        const bool very_noisy =
            noise_.percent > 60 || noise_.isolated > one_in(120) || (noise_.isolated > one_in(200) && contrast > 50);
        if (very_noisy) {
            smooth(5);
            find_edges(7);
            smooth(5);
        } else if (noise_.isolated < one_in(300)) {
            smooth(contrast > 90 && contrast_.strong_ratio <= 4 ? 5 : 3);
        } else if (contrast < (contrast_.strong_ratio > 6 ? 60 : 40)) {
            smooth(3);
        } else {
            if (contrast >= 85) find_coarser_edges();
            smooth(5);
        }
    }

    void calm_doubled_photo() {
        if (noise_.isolated >= one_in(300)) find_coarser_edges();
        smooth(noise_.isolated < one_in(600) ? 3 : 5);
        if (noise_.isolated >= one_in(200)) smooth(5);
    }

    // A band is thresholded as it is, and smoothed only for judging outlines. Answers the least gradient.
    int calm_band(int typical_height) {
        const int difference = contrast_.mean_difference;
        const bool small_text = std::max(grey_.width(), grey_.height()) / typical_height > 34;
        if (small_text) return 12 * difference / 10;
        const bool noisy = (noise_.isolated > one_in(550) && contrast_.contrast > 60) || noise_.percent > 70;
        if (noisy && grey_.height() > kLowPicture) {
            smooth(5);
            return difference;
        }
        smooth(3);
        return 11 * difference / 10;
    }

    int least_page_gradient(int ink_contrast, int typical_height) const {
        const int by_contrast = ink_contrast >= 24 ? ink_contrast / 4 : 5;
        const int low = std::min(by_contrast, contrast_.mean_difference);
        const int high = std::max(by_contrast, contrast_.mean_difference);
        if (size_ == PictureSize::DoubledPhoto)
            return noise_.isolated < one_in(200) ? (high + 2 * low) / 3 : (high + 3 * low) / 4;
        if (typical_height < 40) return low;
        return typical_height < 60 ? (low + high) / 2 : high;
    }

    DibImage grey_;
    PictureSize size_;
    const BinarizeOptions& options_;
    ContrastStats contrast_;
    EdgeStats noise_;
    PixelMask edges_;
};

LayoutRect grown_within(const LayoutRect& box, int margin, const DibImage& picture) {
    return {std::max(box.left - margin, 0), std::min(box.top + margin, picture.height() - 1),
            std::min(box.right + margin, picture.width() - 1), std::max(box.bottom - margin, 0)};
}

LayoutRect clip_in_stored_rows(const DibImage& picture, const std::optional<LineBox>& clip) {
    if (!clip) return picture.bounds();
    const auto column = [&](int x) { return std::clamp(x, -1, picture.width()); };
    const auto row = [&](int y) { return picture.height() - 1 - std::clamp(y, -1, picture.height()); };
    const LayoutRect corners{column(clip->left), row(clip->top), column(clip->right), row(clip->bottom)};
    return grown_within(RectQuarterTurn(corners, QuarterTurn::None, 0, 0), 0, picture);
}

PictureSize size_of(const LayoutRect& clip, const DibImage& picture, bool doubled) {
    if (std::int64_t{clip.width()} * clip.height() <= kLargestBand) return PictureSize::Band;
    return doubled && std::min(picture.width(), picture.height()) > 1900 ? PictureSize::DoubledPhoto
                                                                         : PictureSize::Page;
}

}  // namespace

EngineResult<DibImage> OcrBinarize(const DibImage& picture, const BinarizeOptions& options) {
    if (OcrTestCancel(options.cancel)) return failure(EngineError::Cancelled);
    const LayoutRect clip = clip_in_stored_rows(picture, options.clip);
    if (clip.width() <= 0 || clip.height() <= 0) return failure(EngineError::BadArgument);
    if (picture.is_binary()) return crop_dib(picture, clip);

    const int scale = options.interpolate ? 2 : 1;
    if (scale * std::min(clip.width(), clip.height()) < first_window(scale * clip.height()))
        return failure(EngineError::BadArgument);
    const LayoutRect area = grown_within(clip, kClipMargin, picture);
    DibImage grey = options.interpolate ? upscale2x_any(picture, area, options.threads) : crop_to_grey(picture, area);
    if (grey.empty()) return failure(EngineError::BadArgument);
    if (OcrTestCancel(options.cancel)) return failure(EngineError::Cancelled);

    DibImage binary = Binarizer(std::move(grey), size_of(clip, picture, options.interpolate), options).run();
    if (area == clip) return binary;
    const int left = scale * (clip.left - area.left);
    const int bottom = scale * (clip.bottom - area.bottom);
    return crop_dib(binary, {left, bottom + scale * clip.height() - 1, left + scale * clip.width() - 1, bottom});
}

}  // namespace pg::ocr

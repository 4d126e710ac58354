#include "ocr/image/binarizer.h"

#include <array>
#include <span>
#include <type_traits>
#include <utility>

#include "ocr/core/image_ops.h"
#include "ocr/core/shared_work.h"
#include "ocr/image/component_filter.h"
#include "ocr/image/edge_analysis.h"
#include "ocr/image/edge_closing.h"
#include "ocr/image/local_mean.h"
#include "ocr/image/region_threshold.h"

namespace pg::ocr {
namespace {

constexpr int kLowPicture = 60;  // rows

// How far a character's region reaches beyond its ink. This much of the picture around a clip is binarised with it,
// or characters at the edge of a tight clip would lose their rim, and their outline would run through ink.
constexpr int kClipMargin = 8;
// A region of edges that covers a third of the picture is judged dark on light or light on dark by the greater part
// of its pixels, and a tight crop of a line of heavy type is mostly ink. The margin of paper that a low picture with
// ink at its edge gets is as wide as the picture is low, so that it is mostly paper as a page is; no wider than this.
// Other pictures get kClipMargin.
constexpr int kMostPaperMargin = 48;
// Less contrast than this between the paper and the darkest of the picture, and there is no ink to tell.
constexpr int kLeastPaperContrast = 48;
// A small picture is often a receipt under the point. Its thermal or dot-matrix print is thin and fades unevenly: a
// thin stroke differs from the mean of its surroundings by far more than the smoothed grey rises across its outline,
// so the pieces of its letters fall short of the gradient that the picture's mean difference asks. Such a picture
// takes for faint only what falls short of this share of that gradient, in tenths.
constexpr int kFadedPrintShare = 6;
// A grey picture of more pixels than this, a tall page read at twice its size, is held beside no other picture of its
// size: its local mean is found a few rows at a time, its edges and its ink are held as bits, and it is smoothed in
// its own memory.
constexpr std::int64_t kLargeGrey = 16'000'000;

int first_window(int height) {
    return height > kLowPicture ? 5 : 3;
}

// `Mask` is PixelBits for a large picture, else PixelMask; either gives the same answer.
template <typename Mask>
class Binarizer {
    static constexpr bool kInBits = std::is_same_v<Mask, PixelBits>;

public:
    Binarizer(DibImage grey, PictureSize size, const BinarizeOptions& options)
        : grey_(std::move(grey)), width_(grey_.width()), height_(grey_.height()), size_(size), options_(options) {}

    // Empty when the options' request is cancelled, which is tested between the stages.
    DibImage run() {
        find_edges(first_window(grey_.height()));
        if constexpr (kInBits)
            noise_ = edge_stats(edges_, options_.threads);
        else
            noise_ = edge_stats(edges_, *edge_runs_, options_.threads);
        if (OcrTestCancel(options_.cancel)) return {};

        if (size_ == PictureSize::Page) calm_page();
        if (size_ == PictureSize::DoubledPhoto) calm_doubled_photo();
        // A band is smoothed only once it is thresholded, by a window that is known only then.
        const bool mean_may_serve = size_ == PictureSize::Band || (!smoothing_.empty() && mean_of_grey_ &&
                                                                   smoothing_.front() == mean_of_grey_->window);
        if (!mean_may_serve) mean_of_grey_.reset();
        std::vector<InkRun> edge_runs;
        // The edges are closed and their holes filled while the grey is smoothed: the one reads and writes only the
        // edges, the other only the grey, so either may run on another thread, and each gives what it gives alone.
        const auto fill_edges = [&] {
            // Bits are closed and filled from their own marks, and their runs found only where they are needed.
            if constexpr (kInBits) {
                if (size_ != PictureSize::Band) close_frame_components(edges_, options_.threads);
                fill_holes(edges_, size_, options_.threads);
            } else {
                // Closing keeps the runs of the edges, when they are known, as the map then stands.
                if (size_ != PictureSize::Band)
                    close_frame_components(edges_, options_.threads, edge_runs_ ? &*edge_runs_ : nullptr);
                if (!edge_runs_) edge_runs_ = edges_.runs(options_.threads);
                edge_runs = fill_holes(edges_, std::move(*edge_runs_), size_, options_.threads);
                edge_runs_.reset();
            }
        };
        // The smoothed grey takes the place of the grey as soon as it is found, for the edges never read the grey.
        DibImage first_smoothed;  // the memory of the first smoothing, when it is made ahead
        const auto smooth_grey = [&] {
            for (const int window : smoothing_) smooth(window, std::exchange(first_smoothed, {}));
        };
        // A thread's heap keeps what it frees, so the memory that either makes is made on this thread, which fills the
        // edges: a picture of the grey's size made on a helper would stay in the helper's heap, and each helper's heap
        // would grow to it. So the helper smooths into memory made here, or a large grey in its own memory.
        if (options_.threads > 1 && !smoothing_.empty()) {
            if (!kInBits && !(mean_of_grey_ && mean_of_grey_->window == smoothing_.front()))
                first_smoothed = DibImage::to_be_written(width_, height_, grey_.bit_count(), grey_.dpi());
            for_each_part(2, [&](int part) { part == 0 ? fill_edges() : smooth_grey(); });
        } else {
            fill_edges();
            smooth_grey();
        }
        smoothing_.clear();
        if (OcrTestCancel(options_.cancel)) return {};
        Thresholded<Mask> thresholded = threshold_regions(grey_, std::exchange(edges_, {}), std::move(edge_runs),
                                                          options_.band_mode, options_.threads);

        if (OcrTestCancel(options_.cancel)) return {};
        ComponentFilter<Mask> filter(thresholded.ink, size_, options_);
        const int least_gradient = size_ == PictureSize::Band
                                       ? kFadedPrintShare * calm_band(filter.typical_height()) / 10
                                       : least_page_gradient(thresholded.mean_contrast, filter.typical_height());
        return std::move(filter).filter_components(std::move(grey_), least_gradient, options_);
    }

private:
    // The count of isolated edge pixels that means one in every `pixels`.
    std::int64_t one_in(int pixels) const { return std::int64_t{width_} * height_ / pixels; }

    // The runs of the edges are those of the map found last, when they are known. The local mean is kept, for it is
    // the grey smoothed by the same window, should the picture be smoothed so before it changes; a large picture's
    // is never held whole.
    void find_edges(int window) {
        if constexpr (kInBits) {
            contrast_ = contrast_of_local_mean(grey_, window, options_.threads);
            find_edges_of_mean(window);
        } else {
            DibImage local_mean = box_mean(grey_, window, options_.threads);
            contrast_ = contrast_stats(grey_, local_mean, options_.threads);
            find_edges_of(local_mean);
            mean_of_grey_ = {window, std::move(local_mean)};
        }
    }

    // The edges and their runs. With no strong pixel the contrast is 0, and a threshold of 0 would take every pixel of
    // even ground for an edge: the shade and noise of blank paper would then be thresholded into ink. Such a picture
    // has no edges.
    void find_edges_of(const DibImage& local_mean) {
        edges_ = {};  // before the new map is made, rather than beside it
        edge_runs_.reset();
        std::vector<InkRun> runs;
        edges_ = contrast_.strong == 0 ? PixelMask(local_mean.width(), local_mean.height())
                                       : edge_map(local_mean, contrast_.contrast, options_.threads, runs);
        edge_runs_ = std::move(runs);
    }
    // The same, for the local mean over `window` of the grey as it stands, found a few rows at a time. Its runs are
    // found only once it is filled.
    void find_edges_of_mean(int window) {
        edges_ = {};
        edge_runs_.reset();
        edges_ = contrast_.strong == 0 ? PixelBits(width_, height_)
                                       : edge_bits(grey_, window, contrast_.contrast, options_.threads);
    }

    // Smooths the grey at once, as a band is smoothed, or the grey that new edges are to be found in. The box mean of
    // the grey over `window` is the kept local mean when it has that window; else it is written into `memory` when
    // that was made for it.
    void smooth(int window, DibImage memory = {}) {
        if (mean_of_grey_ && mean_of_grey_->window == window) {
            grey_ = std::exchange(mean_of_grey_, std::nullopt)->mean;
        } else if (kInBits) {
            box_mean_in_place(grey_, window, options_.threads);
        } else {
            grey_ = memory.empty() ? box_mean(grey_, window, options_.threads)
                                   : box_mean(grey_, window, options_.threads, std::move(memory));
            mean_of_grey_.reset();
        }
    }
    // Smooths the grey once the edges are settled, which need the grey as it stands.
    void smooth_later(int window) { smoothing_.push_back(window); }
    void find_coarser_edges() {
        if constexpr (kInBits)
            find_edges_of_mean(7);
        else
            find_edges_of(box_mean(grey_, 7, options_.threads));
    }

    void calm_page() {
        const int contrast = contrast_.contrast;
        const bool very_noisy =
            noise_.percent > 60 || noise_.isolated > one_in(120) || (noise_.isolated > one_in(200) && contrast > 50);
        if (very_noisy) {
            smooth(5);
            find_edges(7);
            smooth_later(5);
        } else if (noise_.isolated < one_in(300)) {
            smooth_later(contrast > 90 && contrast_.strong_ratio <= 4 ? 5 : 3);
        } else if (contrast < (contrast_.strong_ratio > 6 ? 60 : 40)) {
            smooth_later(3);
        } else {
            if (contrast >= 85) find_coarser_edges();
            smooth_later(5);
        }
    }

    void calm_doubled_photo() {
        if (noise_.isolated >= one_in(300)) find_coarser_edges();
        smooth_later(noise_.isolated < one_in(600) ? 3 : 5);
        if (noise_.isolated >= one_in(200)) smooth_later(5);
    }

    // A band is thresholded as it is, and smoothed only for judging outlines. Answers the least gradient.
    int calm_band(int typical_height) {
        const int difference = contrast_.mean_difference;
        const bool small_text = std::max(width_, height_) / typical_height > 34;
        if (small_text) return 12 * difference / 10;
        const bool noisy = (noise_.isolated > one_in(550) && contrast_.contrast > 60) || noise_.percent > 70;
        if (noisy && height_ > kLowPicture) {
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
    int width_, height_;
    PictureSize size_;
    const BinarizeOptions& options_;
    ContrastStats contrast_;
    EdgeStats noise_;
    Mask edges_;
    std::optional<std::vector<InkRun>> edge_runs_;  // of edges_ as it stands, when known; never of bits
    struct LocalMean {
        int window = 0;
        DibImage mean;
    };
    std::optional<LocalMean> mean_of_grey_;  // of grey_ as it stands, when kept
    std::vector<int> smoothing_;             // the windows by which grey_ is yet to be smoothed, in turn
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

// Ink that runs into the edge of the picture has no outline there, and would be taken for ground. Where ink comes
// this near an edge of the picture, the picture is read as if paper lay beyond that edge: it gets a margin of its own
// paper's grey there.
struct PaperMargin {
    int left = 0, top = 0, right = 0, bottom = 0;  // in pixels of the grey picture
    std::uint8_t paper = 255;

    bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// Paper is the middle level of the picture, and ink is darker than halfway to its darkest fiftieth. Every fourth
// pixel of every fourth row tells that well enough.
std::pair<int, int> paper_and_ink(const DibImage& grey) {
    std::array<std::int64_t, 256> counts{};
    std::int64_t pixels = 0;
    for (int y = 0; y < grey.height(); y += 4)
        for (int x = 0; x < grey.width(); x += 4, ++pixels) ++counts[grey.row(y)[x]];
    const auto level_at = [&](std::int64_t rank) {
        int level = 0;
        for (std::int64_t seen = counts[0]; seen <= rank && level < 255;) seen += counts[++level];
        return level;
    };
    return {level_at(pixels / 2), level_at(pixels / 50)};
}

// `grey` is the area of the picture, doubled when `scale` is 2.
PaperMargin paper_margin(const DibImage& grey, const LayoutRect& area, const DibImage& picture, int scale) {
    const bool at_left = area.left == 0, at_bottom = area.bottom == 0;
    const bool at_right = area.right == picture.width() - 1, at_top = area.top == picture.height() - 1;
    if (!(at_left || at_bottom || at_right || at_top) || grey.bit_count() != 8) return {};
    const auto [paper, ink] = paper_and_ink(grey);
    if (paper - ink < kLeastPaperContrast) return {};

    const int darkest_paper = (paper + ink) / 2;
    const int w = grey.width(), h = grey.height();
    const int near = std::min({scale * kClipMargin, w, h});
    const auto dark_in = [&](int left, int bottom, int right, int top) {
        for (int y = bottom; y < top; ++y)
            for (const std::uint8_t level : std::span(grey.row(y) + left, right - left))
                if (level < darkest_paper) return true;
        return false;
    };
    const int shorter = std::min(w, h);
    const int width = shorter <= 2 * scale * kMostPaperMargin
                          ? std::clamp(shorter, scale * kClipMargin, scale * kMostPaperMargin)
                          : scale * kClipMargin;
    return {.left = at_left && dark_in(0, 0, near, h) ? width : 0,
            .top = at_top && dark_in(0, h - near, w, h) ? width : 0,
            .right = at_right && dark_in(w - near, 0, w, h) ? width : 0,
            .bottom = at_bottom && dark_in(0, 0, w, near) ? width : 0,
            .paper = static_cast<std::uint8_t>(paper)};
}

// Each byte of the framed picture is written once: paper, the grey's own pixels, and the white of the padding.
DibImage with_margin(const DibImage& grey, const PaperMargin& margin) {
    DibImage framed = DibImage::to_be_written(grey.width() + margin.left + margin.right,
                                              grey.height() + margin.top + margin.bottom, 8, grey.dpi());
    std::ranges::copy(grey.palette(), framed.palette().begin());
    const auto padding = static_cast<std::ptrdiff_t>(framed.stride()) - framed.width();
    for (int y = 0; y < framed.height(); ++y) {
        std::uint8_t* row = framed.row(y);
        const int inside = y - margin.bottom;
        if (inside < 0 || inside >= grey.height()) {
            std::fill_n(row, framed.width(), margin.paper);
        } else {
            std::fill_n(row, margin.left, margin.paper);
            std::copy_n(grey.row(inside), grey.width(), row + margin.left);
            std::fill_n(row + margin.left + grey.width(), margin.right, margin.paper);
        }
        std::fill_n(row + framed.width(), padding, 0xFF);
    }
    return framed;
}

DibImage doubled_grey(const DibImage& picture, const LayoutRect& area, const BinarizeOptions& options) {
    if (!options.copy_black_and_white) return upscale2x_any(picture, area, options.threads);
    DibImage grey = crop_to_grey(picture, area);
    return has_two_levels(grey) ? upscale2x_copy(grey) : upscale2x(grey, options.threads);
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
    DibImage grey = options.interpolate ? doubled_grey(picture, area, options) : crop_to_grey(picture, area);
    if (grey.empty()) return failure(EngineError::BadArgument);
    if (OcrTestCancel(options.cancel)) return failure(EngineError::Cancelled);
    const PaperMargin margin = paper_margin(grey, area, picture, scale);
    if (!margin.empty()) grey = with_margin(grey, margin);

    const PictureSize size = size_of(clip, picture, options.interpolate);
    const bool large = std::int64_t{grey.width()} * grey.height() > kLargeGrey;
    DibImage binary = large ? Binarizer<PixelBits>(std::move(grey), size, options).run()
                            : Binarizer<PixelMask>(std::move(grey), size, options).run();
    if (binary.empty()) return failure(EngineError::Cancelled);
    if (area == clip && margin.empty()) return binary;
    const int left = scale * (clip.left - area.left) + margin.left;
    const int bottom = scale * (clip.bottom - area.bottom) + margin.bottom;
    return crop_dib(binary, {left, bottom + scale * clip.height() - 1, left + scale * clip.width() - 1, bottom});
}

}  // namespace pg::ocr

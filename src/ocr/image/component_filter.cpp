#include "ocr/image/component_filter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <type_traits>

#include "ocr/core/shared_work.h"
#include "ocr/image/ink_profile.h"

namespace pg::ocr {
namespace {

constexpr int kLeastTypicalHeight = 15;
constexpr int kMarginSpanTenths = 9;
constexpr int kMostOutlineInkPercent = 5;
// The least width and height of a dot of a mark that is kept for its shape where the typical piece is a word: at the
// picture's own size, and doubled.
constexpr int kLeastDotSide = 2;
constexpr int kLeastDoubledDotSide = 3;
constexpr int kThinRatio = 14;  // of length to thickness

void paint(DibImage& binary, std::span<const InkRun> runs, bool ink) {
    for (const InkRun& run : runs) binary.fill({run.first, run.row, run.last, run.row}, ink);
}

// The direction that the walk round an outline takes next, by the direction that it arrived in and the marks of the
// four neighbours (one bit a direction): the first of the turns, from back over the left to the right, whose neighbour
// is marked; -1 when none is. Looked up rather than tried in turn, so that the walk does not branch on each neighbour.
using NextDirections = std::array<std::array<std::int8_t, 16>, 4>;
constexpr NextDirections kNextDirection = [] {
    NextDirections next{};
    for (int arrival = 0; arrival < 4; ++arrival)
        for (int marks = 0; marks < 16; ++marks) {
            next[arrival][marks] = -1;
            for (int turn = 3; turn < 7; ++turn)
                if (const int direction = (arrival + turn) & 3; (marks >> direction) & 1) {
                    next[arrival][marks] = static_cast<std::int8_t>(direction);
                    break;
                }
        }
    return next;
}();

// The walk's next direction, and the step to it within the pixels of a mask of one width, by the direction that it
// arrived in and the marks of the four neighbours. A step then waits on one look-up rather than two.
class OutlineSteps {
public:
    explicit OutlineSteps(std::ptrdiff_t width) {
        const std::ptrdiff_t steps[] = {1, width, -1, -width};
        for (int arrival = 0; arrival < 4; ++arrival) {
            for (int marks = 0; marks < 16; ++marks) {
                const int direction = kNextDirection[arrival][marks];
                directions_[16 * arrival + marks] = static_cast<std::int8_t>(direction);
                offsets_[16 * arrival + marks] = direction < 0 ? 0 : steps[direction];
            }
        }
    }

    // The place in the tables for the direction of arrival and the marks.
    static int place(int arrival, int marks) { return 16 * arrival + marks; }
    int direction(int place) const { return directions_[place]; }
    std::ptrdiff_t offset(int place) const { return offsets_[place]; }

private:
    std::array<std::int8_t, 64> directions_;
    std::array<std::ptrdiff_t, 64> offsets_;
};

// The marks of a mask by the places of its pixels, which step by 1 along a row and by the row step across: a
// pointer into a mask of bytes, or the index of a bit.
template <typename Mask>
struct MaskMarks;

template <>
struct MaskMarks<PixelMask> {
    using Place = const std::uint8_t*;

    explicit MaskMarks(const PixelMask& mask) : mask(mask), row_step(mask.width()) {}
    Place at(int x, int y) const { return mask.row(y) + x; }
    // The mask's pixels are 0 or 1.
    int around(Place here) const { return here[1] | here[row_step] << 1 | here[-1] << 2 | here[-row_step] << 3; }

    const PixelMask& mask;
    std::ptrdiff_t row_step;
};

template <>
struct MaskMarks<PixelBits> {
    using Place = std::ptrdiff_t;

    explicit MaskMarks(const PixelBits& mask)
        : words(mask.empty() ? nullptr : mask.row(0)), row_step(std::ptrdiff_t{64} * mask.words_per_row()) {}
    Place at(int x, int y) const { return y * row_step + x; }
    int bit(Place place) const { return static_cast<int>((words[place >> 6] >> (place & 63)) & 1); }
    int around(Place here) const {
        return bit(here + 1) | bit(here + row_step) << 1 | bit(here - 1) << 2 | bit(here - row_step) << 3;
    }

    const std::uint64_t* words;
    std::ptrdiff_t row_step;
};

// Where a walk once round the outside of a 4-connected component stands, and what it has summed so far.
template <typename Place>
struct OutlineWalk {
    Place start;                     // in the mask, the first pixel of the component's first row
    Place here;                      // in the mask
    const std::uint8_t* in_picture;  // the same place in the grey
    int place;                       // in the tables of steps, by the direction of arrival and the marks around
    int direction;                   // of the next step, -1 for none
    int first_direction;
    std::int64_t surplus = 0;  // of the gradients of the pixels visited over the least gradient
};

// Walks round the outlines of components of a mask, summing the gradient of the grey at each pixel visited. Each step
// waits on the marks around the place it reaches and on the look-up that they give, so two walks are taken by turns:
// the one's step then does not wait on the other's.
template <typename Mask>
class OutlineWalker {
    using Place = typename MaskMarks<Mask>::Place;
    using Walk = OutlineWalk<Place>;

public:
    OutlineWalker(const Mask& mask, const OutlineSteps& steps, const DibImage& grey, int least_gradient)
        : marks_(mask),
          steps_(steps),
          grey_(grey),
          stride_(static_cast<std::ptrdiff_t>(grey.stride())),
          picture_steps_{1, stride_, -1, -stride_},
          least_gradient_(least_gradient) {}

    Walk start(const InkRun& first_run) const {
        const Place start = marks_.at(first_run.first, first_run.row);
        const int place = place_from(start, 0);
        const int direction = steps_.direction(place);
        return {start, start, grey_.row(first_run.row) + first_run.first, place, direction, direction};
    }

    // Visits the pixel that the walk stands on and steps on from it; answers whether the walk goes on.
    [[gnu::always_inline]] bool step(Walk& walk) const {
        const std::uint8_t* level = walk.in_picture;
        const int gradient = std::abs(level[stride_] - level[-stride_]) + std::abs(level[1] - level[-1]);
        walk.surplus += gradient - least_gradient_;
        if (walk.direction < 0) return false;
        walk.in_picture += picture_steps_[walk.direction];
        walk.here += steps_.offset(walk.place);
        walk.place = place_from(walk.here, walk.direction);
        walk.direction = steps_.direction(walk.place);
        return walk.here != walk.start || walk.direction != walk.first_direction;
    }

    // Whether the mean gradient along each outline is below the least gradient, two walks at a time.
    template <typename Faint>
    void judge(std::span<const InkRun* const> first_runs, Faint faint) const {
        std::size_t i = 0;
        for (; i + 2 <= first_runs.size(); i += 2) {
            Walk one = start(*first_runs[i]);
            Walk other = start(*first_runs[i + 1]);
            bool one_goes_on = true, other_goes_on = true;
            while (one_goes_on && other_goes_on) {
                one_goes_on = step(one);
                other_goes_on = step(other);
            }
            while (one_goes_on) one_goes_on = step(one);
            while (other_goes_on) other_goes_on = step(other);
            faint(i, one.surplus < 0);
            faint(i + 1, other.surplus < 0);
        }
        if (i < first_runs.size()) {
            Walk last = start(*first_runs[i]);
            while (step(last)) {
            }
            faint(i, last.surplus < 0);
        }
    }

private:
    int place_from(Place here, int arrival) const { return OutlineSteps::place(arrival, marks_.around(here)); }

    MaskMarks<Mask> marks_;
    const OutlineSteps& steps_;
    const DibImage& grey_;
    std::ptrdiff_t stride_;
    std::ptrdiff_t picture_steps_[4];
    int least_gradient_;
};

// A rescue sees what was erased before it, so it needs the components in the order of one thread, and their runs.
template <typename Mask>
std::variant<Regions, BitComponents> labelled(const Mask& ink, const BinarizeOptions& options) {
    if constexpr (std::is_same_v<Mask, PixelBits>)
        if (!options.rescue_long_components)
            return std::variant<Regions, BitComponents>(std::in_place_type<BitComponents>, ink, options.threads);
    return std::variant<Regions, BitComponents>(std::in_place_type<Regions>,
                                                label_runs(ink.runs(options.threads), Connectivity::Four,
                                                           options.rescue_long_components ? 1 : options.threads));
}

}  // namespace

template <typename Mask>
ComponentFilter<Mask>::ComponentFilter(Mask& ink, PictureSize size, const BinarizeOptions& options)
    : ink_(ink),
      size_(size),
      components_(labelled(ink, options)),
      typical_height_(measure_typical_height()),
      least_dot_side_(!options.keeps_round_dots ? 0
                      : options.interpolate     ? kLeastDoubledDotSide
                                                : kLeastDotSide) {}

template <typename Mask>
const std::vector<InkComponent>& ComponentFilter<Mask>::components() const {
    return std::visit([](const auto& labelled) -> const std::vector<InkComponent>& { return labelled.components(); },
                      components_);
}

template <typename Mask>
const InkRun& ComponentFilter<Mask>::first_run(int index) const {
    return std::visit([&](const auto& labelled) -> const InkRun& { return labelled.first_run(index); }, components_);
}

template <typename Mask>
int ComponentFilter<Mask>::measure_typical_height() const {
    const bool doubled = size_ == PictureSize::DoubledPhoto;
    const int longer_side = std::max(ink_.width(), ink_.height());
    struct Group {
        int count = 0;
        std::int64_t sum = 0;
    } all, usual;
    // A scanner's dark margins run along whole edges of a page, and where two meet they are one piece as tall as the
    // page; with small print, whose letters are mostly too low to be counted, such a piece made the typical height
    // that of the page, and every letter passed for a speck. A piece of a page as wide or as high as nine tenths of it
    // is a margin, a frame or a rule, not a letter.
    // Where a sheet lies on a dark lid larger than itself, the edge of the sheet is such a frame: a piece a third of
    // the page high whose ink is a thin outline, far less of its box than a letter's.
    const auto spans_the_page = [&](const InkComponent& component) {
        const bool is_outline = 3 * component.height() >= ink_.height() &&
                                100 * std::int64_t{component.pixel_count} <
                                    kMostOutlineInkPercent * std::int64_t{component.width()} * component.height();
        return size_ != PictureSize::Band &&
               (10 * component.width() >= kMarginSpanTenths * ink_.width() ||
                10 * component.height() >= kMarginSpanTenths * ink_.height() || is_outline);
    };
    for (const InkComponent& component : components()) {
        const int height = component.height();
        if (height < (doubled ? 20 : 15) || height >= 3 * longer_side / 4 || spans_the_page(component)) continue;
        all = {all.count + 1, all.sum + height};
        if (height >= (doubled ? 35 : 20) && height < longer_side / 10) usual = {usual.count + 1, usual.sum + height};
    }
    const Group& chosen = usual.count >= 10 ? usual : all;
    return std::max(kLeastTypicalHeight, static_cast<int>(chosen.sum / std::max(chosen.count, 1)));
}

template <typename Mask>
int ComponentFilter<Mask>::width_limit() const {
    if (size_ == PictureSize::Band) return std::clamp(3 * ink_.width() / 4, 3 * typical_height_, 10 * typical_height_);
    return std::clamp(ink_.width() / 3, 10 * typical_height_, 20 * typical_height_);
}

template <typename Mask>
int ComponentFilter<Mask>::height_limit() const {
    if (size_ == PictureSize::Band)
        return std::clamp(19 * ink_.height() / 20, 3 * typical_height_, 10 * typical_height_);
    return std::clamp(ink_.height() / 3, 5 * typical_height_, 10 * typical_height_);
}

template <typename Mask>
bool ComponentFilter<Mask>::has_text_shape(const InkComponent& component) const {
    const int width = component.width();
    const int height = component.height();
    const bool doubled = size_ == PictureSize::DoubledPhoto;
    const bool small_text = typical_height_ < (doubled ? 45 : 25);
    const int least_girth = small_text ? (doubled ? 8 : 4) : typical_height_ / 5;
    // Where a word is one piece of ink, the typical piece is a word with its marks, and a dot of a mark is a far
    // smaller share of it than a dot of a letter elsewhere: a round one need only be two thirds as large.
    const auto [shorter, longer] = std::minmax(width, height);
    const bool round_dot = least_dot_side_ > 0 && shorter >= least_dot_side_ && longer <= 2 * shorter &&
                           3 * (width + height) >= 2 * least_girth;
    const bool speck = shorter <= (doubled ? 2 : 1) || (width + height < least_girth && !round_dot);
    const auto is_rule = [&](int length, int thickness) {
        return length > 3 * typical_height_ && length > kThinRatio * thickness;
    };
    return !speck && !is_rule(width, height) && !is_rule(height, width) && width <= width_limit() &&
           height <= height_limit();
}

template <typename Mask>
bool ComponentFilter<Mask>::could_be_underlined_text(const InkComponent& component) const {
    const int width = component.width();
    const int height = component.height();
    const bool too_wide = width > width_limit() && width > 7 * height;
    const bool too_flat = width > kThinRatio * height && width > 3 * typical_height_;
    return height > typical_height_ / 2 && (too_wide || too_flat);
}

template <typename Mask>
std::vector<std::uint8_t> ComponentFilter<Mask>::kept_components(const DibImage& grey, int least_gradient,
                                                                 const BinarizeOptions& options) const {
    const bool keep_faint = options.band_mode == BandMode::KeepFaint;
    // Whether a component keeps its place for its shape and its outline depends only on the picture and the ink, so
    // the components are judged on the threads first. What is erased then, and what a rescue sees of the erasing
    // before it, goes in their order on this one.
    const std::vector<InkComponent>& components = this->components();
    const int count = static_cast<int>(components.size());
    std::vector<std::uint8_t> kept(count);
    // Tracing the outlines of fewer components than this is quicker on this thread than handing them off. A page's
    // components differ much in the length of their outlines, so they are cut into up to four parts a thread, which
    // the threads take as they come free, and a part of long outlines does not hold the others up.
    constexpr int kLeastComponentsOfPart = 32;
    constexpr int kMostPartsOfThread = 4;
    const int threads = std::max(options.threads, 1);
    const int parts = threads == 1 ? 1 : std::clamp(count / kLeastComponentsOfPart, 1, kMostPartsOfThread * threads);
    const OutlineSteps steps(MaskMarks<Mask>(ink_).row_step);
    const OutlineWalker<Mask> walker(ink_, steps, grey, least_gradient);
    for_each_part(parts, [&](int part) {
        const int first = static_cast<int>(count * std::int64_t{part} / parts);
        const int end = static_cast<int>(count * std::int64_t{part + 1} / parts);
        // A component of text shape is kept unless its outline is faint; the outlines are walked after the shapes
        // are judged, two at a time.
        std::vector<int> walked;
        std::vector<const InkRun*> first_runs;
        for (int i = first; i < end; ++i) {
            kept[i] = has_text_shape(components[i]);
            if (!kept[i] || keep_faint) continue;
            walked.push_back(i);
            first_runs.push_back(&first_run(i));
        }
        walker.judge(first_runs, [&](std::size_t at, bool faint) { kept[walked[at]] = !faint; });
    });
    return kept;
}

template <typename Mask>
DibImage ComponentFilter<Mask>::filter_components(DibImage grey, int least_gradient,
                                                  const BinarizeOptions& options) && {
    const int dpi = grey.dpi();
    // The components hold every marked pixel.
    if (options.band_mode == BandMode::CameraBand) {
        grey = {};
        return ink_.to_binary(dpi);
    }
    const std::vector<std::uint8_t> kept = kept_components(grey, least_gradient, options);
    grey = {};
    if (options.rescue_long_components) {
        const Regions& regions = std::get<Regions>(components_);
        DibImage binary = ink_.to_binary(dpi);
        for (int i = 0; i < regions.size(); ++i) {
            if (kept[i]) continue;
            const InkComponent& component = regions[i];
            const bool rescued = could_be_underlined_text(component) &&
                                 has_text_profile(binary, component.bottom_up_box(), typical_height_);
            if (!rescued) paint(binary, regions.runs(i), false);
        }
        return binary;
    }
    // With no rescue, which reads the 1-bit picture as it is erased, what is erased is cleared from the ink, in any
    // order, and the components are let go before the picture is made: they, the ink and the picture are then never
    // held at once.
    {
        const std::variant<Regions, BitComponents> released = std::move(components_);
        if (const auto* regions = std::get_if<Regions>(&released)) {
            for (int i = 0; i < regions->size(); ++i)
                if (!kept[i])
                    for (const InkRun& run : regions->runs(i)) ink_.clear(run);
        } else if constexpr (std::is_same_v<Mask, PixelBits>) {
            std::get<BitComponents>(released).clear_erased(ink_, kept, options.threads);
        }
    }
    return ink_.to_binary(dpi);
}

template class ComponentFilter<PixelMask>;
template class ComponentFilter<PixelBits>;

}  // namespace pg::ocr

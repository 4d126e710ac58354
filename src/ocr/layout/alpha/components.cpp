#include "ocr/layout/alpha/alpha_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "ocr/core/language_profile.h"
#include "ocr/core/run_labeller.h"

namespace pg::ocr::layout {
namespace {

// A picture of ordinary size is laid out with at most kWorkableComponents components, and its labelling keeps at most
// kMaxComponents. A larger one may have one to every kPixelsOfComponent of its pixels where that is more, and its
// labelling as many more in proportion, so that a long page is laid out whole however much print it holds: even small
// print has fewer pieces to its pixels. The speckle of a texture has more, and is thinned out to that.
constexpr std::size_t kWorkableComponents = 12000;
constexpr std::size_t kMaxComponents = 30000;
constexpr std::int64_t kPixelsOfComponent = 200;
constexpr int kSpeckDivisor = 450;  // a speck is smaller than this part of the page
constexpr int kLeastContour = 10;
constexpr int kLeastDotSide = 3;   // a speck thinner than this is a crumb of a stroke, not a dot
constexpr int kLeastMarkSide = 2;  // but an accent over a capital in small print may be no thicker

// The pixels passed in going once round an 8-connected component from its first pixel, which counts twice.
int contour_length(const DibImage& ink, const InkRun& first_run) {
    constexpr int kStepX[] = {1, 1, 0, -1, -1, -1, 0, 1};
    constexpr int kStepY[] = {0, -1, -1, -1, 0, 1, 1, 1};
    constexpr int kFirstProbe[] = {7, 7, 1, 1, 3, 3, 5, 5};
    int x = first_run.first;
    int y = first_run.row;
    const auto next_direction = [&](int arrival) {
        for (int probe = 0; probe < 7; ++probe) {
            const int direction = (kFirstProbe[arrival] + probe) % 8;
            if (ink.is_ink(x + kStepX[direction], ink.height() - 1 - y - kStepY[direction])) return direction;
        }
        return -1;
    };
    const int first_direction = next_direction(7);
    int length = 1;
    for (int direction = first_direction; direction >= 0 && length < kLeastContour;) {
        x += kStepX[direction];
        y += kStepY[direction];
        ++length;
        direction = next_direction(direction);
        if (x == first_run.first && y == first_run.row && direction == first_direction) break;
    }
    return length;
}

// A speck is too small and too round to tell from dirt by its own shape; in Arabic and Hindi it stays where it is the
// dot of a letter.
enum class Shape { Kept, Dropped, Oversized, Speck, Dot };

Shape judge_shape(const AlphaPage& page, const InkComponent& component, const InkRun& first_run) {
    const int width = component.width();
    const int height = component.height();
    if (component.last_row == 0 || component.first_row == page.last_row()) return Shape::Dropped;
    if (2 * std::max(width, height) <= kLeastContour && contour_length(page.ink, first_run) < kLeastContour)
        return Shape::Speck;
    if (width < page.width() / kSpeckDivisor && height < page.height() / kSpeckDivisor) return Shape::Dropped;
    if (page.ruleMode) return height <= 10 * width ? Shape::Kept : Shape::Dropped;
    const bool oversized = page.width() >= 1000 && width > 2 * page.width() / 7 && height > 2 * page.height() / 7;
    if (oversized) return Shape::Oversized;
    return std::max(width, height) <= 10 * std::min(width, height) ? Shape::Kept : Shape::Dropped;
}

class SizeHistogram {
public:
    static constexpr int kLimit = 300;

    void add(int size) {
        if (size >= kLimit) return;
        ++bins_[size / 3].count;
        bins_[size / 3].sum += size;
    }

    // The mean of the fullest bin; the larger sizes win a tie.
    std::optional<int> commonest() const {
        const auto fullest = std::ranges::max_element(bins_.rbegin(), bins_.rend(), {}, &Bin::count);
        if (fullest->count == 0) return std::nullopt;
        return fullest->sum / fullest->count;
    }

private:
    struct Bin {
        int count = 0;
        int sum = 0;
    };
    std::array<Bin, kLimit / 3> bins_;
};

using ComponentPosition = std::list<AlphaComponent>::iterator;

std::size_t workable_components(const AlphaPage& page) {
    const auto by_area = static_cast<std::size_t>(std::int64_t{page.width()} * page.height() / kPixelsOfComponent);
    return std::max(kWorkableComponents, by_area);
}

std::size_t most_components(const AlphaPage& page) {
    return workable_components(page) * kMaxComponents / kWorkableComponents;
}

// A dot that hangs just below a letter or stands just over it, in its columns, as a nukta or the dots of beh and noon
// do: no further from the letter than the dot is large, on a letter at least three times as tall.
bool is_dot_of(const LineBox& dot, const LineBox& letter, int least_side = kLeastDotSide) {
    const int reach = std::max(dot.width(), dot.height());
    if (std::min(dot.width(), dot.height()) < least_side || dot.left > letter.right || dot.right < letter.left ||
        letter.height() < 3 * dot.height())
        return false;
    const bool under = dot.bottom > letter.bottom && dot.top <= letter.bottom + reach;
    const bool over = dot.top < letter.top && dot.bottom >= letter.top - reach;
    return under || over;
}

// A full stop just after a letter, at its foot: no further from it than the dot is large, in the lower half of a
// letter at least three times as tall. In Hindi, where a word is one piece of ink, such a stop is a speck by the side
// of its word, and dropped as dirt it would also fall outside its line, whose box is that of the letters, when it
// ends the line. The picture shows it and the reading needs it, so it is kept as a dot is.
bool is_stop_after(const LineBox& dot, const LineBox& letter) {
    const int reach = std::max(dot.width(), dot.height());
    if (std::min(dot.width(), dot.height()) < kLeastDotSide || letter.height() < 3 * dot.height()) return false;
    const int gap = dot.left - letter.right - 1;
    return gap >= 0 && gap <= reach && 2 * (dot.top - letter.top) > letter.height() &&
           dot.bottom <= letter.bottom + reach;
}

// Keeps the specks that are dots of a letter, and where a word is one piece of ink the full stops after one. The
// letters are looked up by the columns that they cover.
void keep_dots_of_letters(const Labelling& labelling, bool keeps_stops, int least_side, std::vector<Shape>& shapes) {
    constexpr int kColumnWidth = 32;
    std::vector<int> specks;
    int right = 0;
    for (int i = 0; i < std::ssize(shapes); ++i) {
        if (shapes[i] == Shape::Speck) specks.push_back(i);
        if (shapes[i] == Shape::Kept) right = std::max(right, labelling.components[i].right);
    }
    if (specks.empty()) return;
    std::vector<std::vector<int>> columns(right / kColumnWidth + 1);
    for (int i = 0; i < std::ssize(shapes); ++i) {
        if (shapes[i] != Shape::Kept) continue;
        const InkComponent& letter = labelling.components[i];
        for (int column = letter.left / kColumnWidth; column <= letter.right / kColumnWidth; ++column)
            columns[column].push_back(i);
    }
    for (const int speck : specks) {
        const LineBox dot = labelling.components[speck].top_down_box();
        const int look_back = keeps_stops ? std::max(dot.width(), dot.height()) + 1 : 0;  // to a stop's letter
        const int first = std::max(0, dot.left - look_back) / kColumnWidth;
        const int last = std::min<int>(dot.right / kColumnWidth, columns.size() - 1);
        bool kept = false;
        for (int column = first; column <= last && !kept; ++column)
            kept = std::ranges::any_of(columns[column], [&](int letter) {
                const LineBox box = labelling.components[letter].top_down_box();
                return is_dot_of(dot, box, least_side) || (keeps_stops && is_stop_after(dot, box));
            });
        if (kept) shapes[speck] = Shape::Dot;
    }
}

bool is_tiny(const AlphaComponent& component) {
    return component.width() <= 4 && component.height() <= 4;
}

bool first_is_bigger(const AlphaComponent& a, const AlphaComponent& b) {
    const auto [narrow, wide] = std::minmax({a.width(), b.width()});
    const bool widths_say_little = narrow <= 10 || 5 * wide < 6 * narrow;
    return widths_say_little ? a.height() > b.height() : a.width() >= b.width();
}

bool is_mark_of(const AlphaComponent& mark, const AlphaComponent& base) {
    const int overlap = -gapX(mark.box, base.box);
    const int narrower = std::min(mark.width(), base.width());
    const bool stacked = overlap > 0 && (overlap >= narrower / 2 || narrower < 10) && gapY(mark.box, base.box) <= 4;
    const bool low = std::min(mark.height(), base.height()) <= 14 && mark.height() < 2 * mark.width();
    return stacked && low && 10 * base.width() >= 8 * mark.width() && base.height() >= 3 * mark.height();
}

bool is_nearly_square(const AlphaComponent& component) {
    return 2 * component.height() < 3 * component.width() && 2 * component.width() < 3 * component.height();
}

bool is_stem_under(const AlphaComponent& stem, const AlphaComponent& dot) {
    const int gap = stem.box.top - dot.box.bottom;
    return overlapsX(stem.box, dot.box) && gap >= 0 && gap <= 5 && stem.height() >= 4 * stem.width();
}

// The joined component takes the earlier of the two places in top-edge order.
void mergeComponents(std::list<AlphaComponent>& components, ComponentPosition into, ComponentPosition from) {
    if (std::pair(from->box.top, from->box.left) < std::pair(into->box.top, into->box.left))
        components.splice(from, components, into);
    *into = AlphaComponent(united(into->box, from->box));
    components.erase(from);
}

// A scanner's lid shows as dark margins along the picture's edges, each running its whole length, so that two or three
// of them meet in the corners as one shape whose box is the whole page. A row that a shape fills across nine tenths of
// the picture's width, at the picture's top or bottom edge or next to such a row, is such a margin, and so is a column
// that it fills down nine tenths of the picture's height at its left or right edge. The shape is measured without its
// margins: what is left, such as a photograph that runs out into a margin, may be a picture, and margins alone are
// none.
constexpr int kMarginFillTenths = 9;

std::optional<std::pair<LineBox, InkMass>> without_margins(const AlphaPage& page, const Labelling& labelling,
                                                           int component_index) {
    const InkComponent& component = labelling.components[static_cast<std::size_t>(component_index)];
    const int width = page.width(), height = page.height();
    std::vector<int> in_row(static_cast<std::size_t>(height), 0);
    std::vector<int> column_steps(static_cast<std::size_t>(width) + 1, 0);  // of the ink in each column, by differences
    for (const InkRun& run : labelling.runs) {
        if (run.component != component_index) continue;
        in_row[static_cast<std::size_t>(run.row)] += run.length();
        ++column_steps[static_cast<std::size_t>(run.first)];
        --column_steps[static_cast<std::size_t>(run.last) + 1];
    }
    std::vector<int> in_column(static_cast<std::size_t>(width), 0);
    for (int x = 0, count = 0; x < width; ++x) in_column[static_cast<std::size_t>(x)] = count += column_steps[x];
    const auto fills = [](int ink, int length) { return 10 * ink >= kMarginFillTenths * length; };
    const auto rows_filled = [&](int row) { return fills(in_row[static_cast<std::size_t>(row)], width); };
    const auto columns_filled = [&](int column) { return fills(in_column[static_cast<std::size_t>(column)], height); };

    // The first and last rows and columns that are not margin.
    int top = 0, bottom = height - 1, left = 0, right = width - 1;
    while (top <= bottom && rows_filled(top)) ++top;
    while (bottom >= top && rows_filled(bottom)) --bottom;
    // The first column is paper whatever the picture holds (labelComponents whitens it), so a margin along the left
    // edge begins at the second.
    if (width > 1 && columns_filled(1)) left = 1;
    while (left <= right && columns_filled(left)) ++left;
    while (right >= left && columns_filled(right)) --right;
    const bool has_margins = top > 0 || bottom < height - 1 || left > 0 || right < width - 1;
    if (!has_margins) return std::pair(component.top_down_box(), InkMass{component.pixel_count, 0});

    std::optional<LineBox> rest;
    InkMass ink;
    for (const InkRun& run : labelling.runs) {
        if (run.component != component_index || run.row < top || run.row > bottom) continue;
        const int first = std::max(run.first, left), last = std::min(run.last, right);
        if (first > last) continue;
        const LineBox piece{first, run.row, last, run.row};
        rest = rest ? united(*rest, piece) : piece;
        ink.pixels += last - first + 1;
        ++ink.runs;
    }
    if (!rest) return std::nullopt;
    return std::pair(*rest, ink);
}

}  // namespace

void labelComponents(AlphaPage& page) {
    page.ink.fill({0, page.last_row(), 0, 1}, false);
    std::optional<Labelling> own;
    const Labelling& labelling = labelled(page.labellings, own, page.ink, ScanOrder::TopDown);

    std::vector<int> runs(labelling.components.size(), 0);
    for (const InkRun& run : labelling.runs) ++runs[run.component];

    // Each component is judged by its first run. In scripts whose marks stand loose of their joined letters, specks
    // are judged again once every letter is known, and so are those of a language whose small print puts marks no
    // larger than a speck over its letters, down to two pixels a side; elsewhere a speck by a letter is dirt.
    std::vector<Shape> shapes;
    if (page.is_joined_script() || profile_of(page.language).keeps_specks_over_letters) {
        shapes.assign(labelling.components.size(), Shape::Dropped);
        std::vector<bool> judged(labelling.components.size(), false);
        for (const InkRun& run : labelling.runs) {
            if (judged[run.component]) continue;
            judged[run.component] = true;
            shapes[run.component] = judge_shape(page, labelling.components[run.component], run);
        }
        keep_dots_of_letters(labelling, profile_of(page.language).words_in_one_piece,
                             page.is_joined_script() ? kLeastDotSide : kLeastMarkSide, shapes);
    }

    const std::size_t most = most_components(page);
    enum class Verdict : char { Unseen, Kept, Rejected };
    std::vector<Verdict> verdicts(labelling.components.size(), Verdict::Unseen);
    std::vector<int> oversized;
    for (const InkRun& run : labelling.runs) {
        Verdict& verdict = verdicts[run.component];
        if (verdict == Verdict::Unseen) {
            const InkComponent& component = labelling.components[run.component];
            const InkMass ink{component.pixel_count, runs[run.component]};
            const Shape shape = shapes.empty() ? judge_shape(page, component, run) : shapes[run.component];
            const bool kept = page.components.size() < most && (shape == Shape::Kept || shape == Shape::Dot);
            if (kept) {
                AlphaComponent& kept_component = page.components.emplace_back(component.top_down_box());
                kept_component.ink = ink;
                kept_component.dot = shape == Shape::Dot;
            }
            if (shape == Shape::Oversized) oversized.push_back(run.component);
            verdict = kept ? Verdict::Kept : Verdict::Rejected;
        }
        if (verdict == Verdict::Rejected)
            page.ink.fill(to_bottom_up({run.first, run.row, run.last, run.row}, page.height()), false);
    }
    for (const int component : oversized) {
        auto rest = without_margins(page, labelling, component);
        if (!rest) continue;
        if (rest->second.runs == 0) rest->second.runs = runs[static_cast<std::size_t>(component)];
        const bool still_oversized =
            7 * rest->first.width() > 2 * page.width() && 7 * rest->first.height() > 2 * page.height();
        if (still_oversized) page.oversized.push_back(*rest);
    }
}

bool is_workable(const AlphaPage& page) {
    return page.components.size() <= workable_components(page);
}

void limitComponents(AlphaPage& page) {
    int least = std::max(2, std::max(page.width(), page.height()) / kSpeckDivisor / 2 * 2);
    const std::size_t workable = workable_components(page);
    while (page.components.size() > workable) {
        least *= 2;
        page.components.remove_if([&](const AlphaComponent& c) { return c.width() < least && c.height() < least; });
    }
}

bool estimateCharSize(AlphaPage& page) {
    if (page.components.size() == 1) {
        page.charWidth = page.components.front().width();
        page.charHeight = page.components.front().height();
        return true;
    }
    SizeHistogram widths;
    SizeHistogram heights;
    for (const AlphaComponent& component : page.components) {
        if (component.dot || kSpeckDivisor * component.width() < page.width() ||
            kSpeckDivisor * component.height() < page.height())
            continue;
        widths.add(component.width());
        heights.add(component.height());
    }
    const std::optional<int> width = widths.commonest();
    const std::optional<int> height = heights.commonest();
    if (!width && height) return page.ruleMode;
    if (width && !height) return false;
    page.charWidth = width.value_or(page.width() / kSpeckDivisor);
    page.charHeight = height.value_or(page.height() / kSpeckDivisor);
    return true;
}

void joinPieces(AlphaPage& page) {
    auto& components = page.components;
    for (auto a = components.begin(); a != components.end(); ++a) {
        if (is_tiny(*a)) continue;
        for (auto next = std::next(a); next != components.end();) {
            const auto b = next++;
            if (is_tiny(*b)) continue;
            if (a->box.right < b->box.left) break;
            const auto [base, mark] = first_is_bigger(*a, *b) ? std::pair(a, b) : std::pair(b, a);
            if (!is_mark_of(*mark, *base)) continue;

            // A dot belongs rather to an upright stroke just under it.
            auto stem = is_nearly_square(*mark) ? next : components.end();
            while (stem != components.end() && stem->box.left <= b->box.right && !is_stem_under(*stem, *mark)) ++stem;
            if (stem == components.end() || stem->box.left > b->box.right) {
                mergeComponents(components, a, b);
                continue;
            }
            if (stem == next) ++next;
            mergeComponents(components, mark, stem);
        }
    }
}

}  // namespace pg::ocr::layout

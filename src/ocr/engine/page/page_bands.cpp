#include "ocr/engine/page/page_bands.h"

#include <algorithm>
#include <optional>

#include "ocr/core/image_ops.h"
#include "ocr/image/picture_scaling.h"

namespace pg::ocr {
namespace {

// A row is paper where, across each stretch of it this wide, its pixels differ by less than ink from paper does.
constexpr int kPaperStretch = 32;
constexpr int kLeastInkContrast = 48;

std::vector<bool> empty_rows(const DibImage& picture) {
    const DibImage grey = shrunk_to_grey(picture, 1);
    std::vector<bool> empty(static_cast<std::size_t>(picture.height()), false);
    if (grey.empty()) return empty;
    for (int y = 0; y < grey.height(); ++y) {
        const std::uint8_t* levels = grey.row_from_top(y);
        bool paper = true;
        for (int x = 0; x < grey.width() && paper; x += kPaperStretch) {
            const auto [darkest, lightest] = std::minmax_element(levels + x, levels + std::min(grey.width(), x + kPaperStretch));
            paper = *lightest - *darkest < kLeastInkContrast;
        }
        empty[static_cast<std::size_t>(y)] = paper;
    }
    return empty;
}

// The first row of the next band: in the middle of the widest run of empty rows from `first` to `last`, the first
// such run on a tie; or after `last` when none is empty.
int cut_between(const std::vector<bool>& empty, int first, int last) {
    int best_first = -1, best_length = 0;
    for (int row = first; row <= last;) {
        if (!empty[static_cast<std::size_t>(row)]) {
            ++row;
            continue;
        }
        const int run_first = row;
        while (row <= last && empty[static_cast<std::size_t>(row)]) ++row;
        if (row - run_first > best_length) {
            best_first = run_first;
            best_length = row - run_first;
        }
    }
    return best_length == 0 ? last + 1 : best_first + best_length / 2;
}

LineBox moved_down(LineBox box, int rows) {
    box.top += rows;
    box.bottom += rows;
    return box;
}

void move_down(PageResult& band, int rows) {
    for (PageBlock& block : band.blocks) {
        block.box = moved_down(block.box, rows);
        for (PageLine& line : block.lines) {
            line.box = moved_down(line.box, rows);
            for (CharResult& one : line.chars) one.box = moved_down(one.box, rows);
        }
    }
}

int shared_columns(const LineBox& a, const LineBox& b) {
    return std::max(0, std::min(a.right, b.right) - std::max(a.left, b.left) + 1);
}

// A block of the band above a cut, and the page's block that holds its lines.
struct Placed {
    std::size_t block;
    LineBox box;
    LineBox last_line;
};

// A block goes on from one above the cut when both keep to the same columns, nearly all of the wider one's, and its
// first line stands no further below that one's last than two lines' height, as the next line of a column would.
bool goes_on_from(const Placed& above, const PageBlock& block) {
    const LineBox& first_line = block.lines.front().box;
    const int width = std::max(above.box.width(), block.box.width());
    const int line_height = std::max(above.last_line.height(), first_line.height());
    const bool same_columns = 10 * shared_columns(above.box, block.box) >= 7 * width;
    return same_columns && first_line.top - above.last_line.bottom <= 2 * line_height;
}

bool is_empty_band(const Error& error) {
    return error.code == static_cast<int>(EngineError::NothingRecognised) ||
           error.code == static_cast<int>(EngineError::NoTextLine);
}

}  // namespace

int band_rows(const DibImage& picture, int factor) {
    const int rows = kLargestTunedSide * factor;
    const bool band_fits = std::int64_t{picture.width()} * rows <= kMostPixelsRead * factor * factor;
    return band_fits ? rows : 0;
}

std::vector<int> band_cuts(const DibImage& picture, int most_rows) {
    std::vector<int> cuts;
    if (picture.height() <= most_rows || most_rows < 2) return cuts;
    const std::vector<bool> empty = empty_rows(picture);
    for (int top = 0; picture.height() - top > most_rows;) {
        top = cut_between(empty, top + most_rows / 2, top + most_rows - 1);
        cuts.push_back(top);
    }
    return cuts;
}

Result<PageResult> read_in_bands(const DibImage& picture, const std::vector<int>& cuts, const ReadBand& read,
                                 const ProgressCallback& progress) {
    PageResult page;
    std::vector<Placed> above;  // the blocks of the band above, which blocks of the next may go on from
    std::vector<CharResult> chars;
    for (std::size_t band = 0; band <= cuts.size() && !page.cancelled; ++band) {
        const int top = band == 0 ? 0 : cuts[band - 1];
        const int end = band < cuts.size() ? cuts[band] : picture.height();
        const DibImage part = crop_dib(picture, {0, picture.height() - 1 - top, picture.width() - 1, picture.height() - end});
        const ProgressCallback on_picture = [&](const PageProgress& step) {
            if (!progress) return;
            chars.assign(step.chars.begin(), step.chars.end());
            for (CharResult& one : chars) one.box = moved_down(one.box, top);
            progress({step.kind, moved_down(step.box, top), chars});
        };
        auto read_band = read(part, on_picture);
        if (!read_band && read_band.error().code == static_cast<int>(EngineError::Cancelled)) {
            page.cancelled = true;
            break;
        }
        std::vector<Placed> placed;
        if (!read_band && !is_empty_band(read_band.error())) return fail(read_band.error());
        if (read_band) {
            move_down(*read_band, top);
            for (PageBlock& block : read_band->blocks) {
                const auto from = std::ranges::find_if(above, [&](const Placed& one) { return goes_on_from(one, block); });
                const Placed here{from == above.end() ? page.blocks.size() : from->block, block.box,
                                  block.lines.back().box};
                if (from == above.end()) {
                    page.blocks.push_back(std::move(block));
                } else {
                    PageBlock& whole = page.blocks[from->block];
                    whole.box = united(whole.box, block.box);
                    std::ranges::move(block.lines, std::back_inserter(whole.lines));
                    above.erase(from);
                }
                placed.push_back(here);
            }
            page.cancelled = read_band->cancelled;
        }
        above = std::move(placed);
    }
    if (page.blocks.empty())
        return engine_failure(page.cancelled ? EngineError::Cancelled : EngineError::NothingRecognised);
    return page;
}

}  // namespace pg::ocr

#include "ocr/engine/page/page_bands.h"

#include <algorithm>
#include <deque>
#include <future>
#include <iterator>
#include <optional>

#include "base/signal_stack.h"
#include "ocr/core/image_ops.h"
#include "ocr/core/shared_work.h"
#include "ocr/image/picture_scaling.h"

namespace pg::ocr {
namespace {

// A stretch of a row this wide is paper where its pixels differ by less than ink from paper does.
constexpr int kPaperStretch = 32;
constexpr int kLeastInkContrast = 48;

int inked_stretches(const std::uint8_t* levels, int width) {
    int inked = 0;
    for (int x = 0; x < width; x += kPaperStretch) {
        const auto [darkest, lightest] = std::minmax_element(levels + x, levels + std::min(width, x + kPaperStretch));
        inked += *lightest - *darkest >= kLeastInkContrast ? 1 : 0;
    }
    return inked;
}

// Of the stored row `y`.
int inked_stretches(const DibImage& picture, int y) {
    if (picture.is_binary()) {
        int inked = 0;
        for (int x = 0; x < picture.width(); x += kPaperStretch)
            for (int in = x; in < std::min(picture.width(), x + kPaperStretch); ++in)
                if (picture.is_ink(in, y)) {
                    ++inked;
                    break;
                }
        return inked;
    }
    if (picture.bit_count() == 8) return inked_stretches(picture.row(y), picture.width());
    const DibImage grey = crop_to_grey(picture, {0, y, picture.width() - 1, y});
    return grey.empty() ? picture.width() : inked_stretches(grey.row(0), picture.width());
}

// Top down, one a row, swept on up to `threads` threads.
std::vector<int> ink_of_rows(const DibImage& picture, int threads) {
    std::vector<int> ink(static_cast<std::size_t>(picture.height()), 0);
    for_each_sweep_strip(0, picture.height(), threads, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            ink[static_cast<std::size_t>(picture.height() - 1 - y)] = inked_stretches(picture, y);
    });
    return ink;
}

// The first row of the next band: in the middle of the widest run of the rows from `first` to `last` that have the
// least ink, the first such run on a tie. Where the print leaves no row of paper between its lines, that is the row
// that cuts through the fewest letters.
int cut_between(const std::vector<int>& ink, int first, int last) {
    const auto row_ink = [&](int row) { return ink[static_cast<std::size_t>(row)]; };
    int least = row_ink(first);
    for (int row = first; row <= last; ++row) least = std::min(least, row_ink(row));
    int best_first = first, best_length = 0;
    for (int row = first; row <= last;) {
        if (row_ink(row) != least) {
            ++row;
            continue;
        }
        const int run_first = row;
        while (row <= last && row_ink(row) == least) ++row;
        if (row - run_first > best_length) {
            best_first = run_first;
            best_length = row - run_first;
        }
    }
    return best_first + best_length / 2;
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

// Two threads of a band's reading are nearly twice as quick as one, and more are worth less than another band.
constexpr int kThreadsOfBand = 2;

// A band read ahead of its turn, and what its reading told.
struct ToldBand {
    struct Step {
        PageProgress::Kind kind;
        LineBox box;
        std::vector<CharResult> chars;
    };

    void record(const PageProgress& step) {
        steps.push_back({step.kind, step.box, {step.chars.begin(), step.chars.end()}});
    }

    std::vector<Step> steps;
    std::optional<Result<PageResult>> read;
};

// Keeps the first `lines` lines of the band, and the blocks that hold them.
void keep_first_lines(PageResult& band, std::size_t lines) {
    for (auto block = band.blocks.begin(); block != band.blocks.end(); ++block) {
        if (block->lines.size() >= lines) {
            block->lines.resize(lines);
            band.blocks.erase(block + (lines == 0 ? 0 : 1), band.blocks.end());
            break;
        }
        lines -= block->lines.size();
    }
    for (PageBlock& block : band.blocks) block.box = box_around(block.lines);
}

// The page as its bands are taken, in order.
class Stitching {
public:
    Stitching(const ProgressCallback& progress, CancelToken* cancel) : progress_(progress), cancel_(cancel) {}

    bool ended() const { return page_.cancelled || failure_.has_value(); }
    void cancel() { page_.cancelled = true; }

    // Progress on the picture, of a band whose first row is `top`. The page is told analysed once, with its first band.
    ProgressCallback progress_at(int top) {
        return [this, top](const PageProgress& step) {
            if (!progress_ || (top > 0 && step.kind == PageProgress::Kind::Analysed)) return;
            chars_.assign(step.chars.begin(), step.chars.end());
            for (CharResult& one : chars_) one.box = moved_down(one.box, top);
            progress_({step.kind, moved_down(step.box, top), chars_});
        };
    }

    void take(Result<PageResult> band, int top) {
        if (!band && band.error().code == static_cast<int>(EngineError::Cancelled)) return cancel();
        if (!band && !is_empty_band(band.error())) failure_ = band.error();
        std::vector<Placed> placed;
        if (band) {
            move_down(*band, top);
            for (PageBlock& block : band->blocks) placed.push_back(place(std::move(block)));
            page_.cancelled = band->cancelled;
        }
        above_ = std::move(placed);
    }

    // Tells what the band told, as its reading would have in its turn: a cancellation made meanwhile ends the band
    // after the line then told.
    void take_told(ToldBand told, int top) {
        const ProgressCallback tell = progress_at(top);
        std::size_t lines = 0;
        for (const ToldBand::Step& step : told.steps) {
            tell({step.kind, step.box, step.chars});
            lines += step.kind == PageProgress::Kind::LineRead ? 1 : 0;
            if (!OcrTestCancel(cancel_)) continue;
            if (!*told.read) return cancel();
            keep_first_lines(**told.read, lines);
            (*told.read)->cancelled = true;
            if ((*told.read)->blocks.empty()) return cancel();
            break;
        }
        take(std::move(*told.read), top);
    }

    Result<PageResult> result() {
        if (failure_) return fail(*failure_);
        if (page_.blocks.empty())
            return engine_failure(page_.cancelled ? EngineError::Cancelled : EngineError::NothingRecognised);
        return std::move(page_);
    }

private:
    Placed place(PageBlock block) {
        const auto from = std::ranges::find_if(above_, [&](const Placed& one) { return goes_on_from(one, block); });
        const Placed here{from == above_.end() ? page_.blocks.size() : from->block, block.box, block.lines.back().box};
        if (from == above_.end()) {
            page_.blocks.push_back(std::move(block));
            return here;
        }
        PageBlock& whole = page_.blocks[from->block];
        whole.box = united(whole.box, block.box);
        std::ranges::move(block.lines, std::back_inserter(whole.lines));
        above_.erase(from);
        return here;
    }

    const ProgressCallback& progress_;
    CancelToken* const cancel_;
    PageResult page_;
    std::optional<Error> failure_;
    std::vector<Placed> above_;  // the blocks of the band above, which blocks of the next may go on from
    std::vector<CharResult> chars_;
};

}  // namespace

int band_rows(const DibImage& picture, int factor) {
    const int rows = kLargestTunedSide * factor;
    const bool band_fits = std::int64_t{picture.width()} * rows <= kMostPixelsRead * factor * factor;
    return band_fits ? rows : 0;
}

std::vector<int> band_cuts(const DibImage& picture, int most_rows, int threads) {
    std::vector<int> cuts;
    if (picture.height() <= most_rows || most_rows < 2) return cuts;
    const std::vector<int> ink = ink_of_rows(picture, threads);
    for (int top = 0; picture.height() - top > most_rows;) {
        top = cut_between(ink, top + most_rows / 2, top + most_rows - 1);
        cuts.push_back(top);
    }
    return cuts;
}

Result<PageResult> read_in_bands(const DibImage& picture, const std::vector<int>& cuts, const ReadBand& read,
                                 const ProgressCallback& progress, CancelToken* cancel, int threads) {
    const std::size_t bands = cuts.size() + 1;
    const int band_threads = std::min(std::max(threads, 1), kThreadsOfBand);
    const std::size_t most_ahead = static_cast<std::size_t>(std::max(threads, 1) / band_threads - 1);
    keep_helpers_for(threads);
    const auto part_of = [&](std::size_t band) {
        const int top = band == 0 ? 0 : cuts[band - 1];
        const int end = band < cuts.size() ? cuts[band] : picture.height();
        return crop_dib(picture, {0, picture.height() - 1 - top, picture.width() - 1, picture.height() - end});
    };
    const auto top_of = [&](std::size_t band) { return band == 0 ? 0 : cuts[band - 1]; };

    // The bands read ahead of their turn, each with what it would have told, are not stopped by the request's
    // cancellation, and what they read is dropped when their turn never comes.
    CancelToken dropped;
    std::deque<std::future<ToldBand>> ahead;
    std::size_t next_ahead = 1;
    Stitching page(progress, cancel);
    for (std::size_t band = 0; band < bands && !page.ended(); ++band) {
        for (next_ahead = std::max(next_ahead, band + 1); ahead.size() < most_ahead && next_ahead < bands; ++next_ahead)
            ahead.push_back(std::async(std::launch::async, [&, band_ahead = next_ahead] {
                give_thread_a_signal_stack();  // so that a crash report is written even for an overflow of this stack
                ToldBand told;
                const ProgressCallback record = [&](const PageProgress& step) { told.record(step); };
                told.read = read(part_of(band_ahead), record, &dropped, band_threads);
                return told;
            }));
        if (band > 0 && OcrTestCancel(cancel)) {
            page.cancel();
            break;
        }
        const int top = top_of(band);
        if (!ahead.empty() && next_ahead - ahead.size() == band) {
            ToldBand told = ahead.front().get();
            ahead.pop_front();
            page.take_told(std::move(told), top);
        } else {
            page.take(read(part_of(band), page.progress_at(top), cancel, band_threads), top);
        }
    }
    // The token answers a cancellation once, so each band still being read ahead is given its own.
    for (std::future<ToldBand>& band : ahead) {
        dropped.cancel();
        band.wait();
    }
    ahead.clear();
    return page.result();
}

}  // namespace pg::ocr

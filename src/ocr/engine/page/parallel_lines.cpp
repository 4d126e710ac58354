#include "ocr/engine/page/parallel_lines.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "ocr/core/shared_work.h"
#include "ocr/engine/line/line_recognizer.h"
#include "ocr/engine/page_request.h"

namespace pg::ocr {
namespace {

LineReading read_one(const LanguageData& data, const DibImage& image, NodePool& pool, const RecogParams& params,
                     CancelToken* cancel, const LayoutNode& line) {
    return LineRecognizer(data, image, pool, for_line(params, line.vertical), cancel).recognize_line(line);
}

}  // namespace

LineReadings::LineReadings(const LanguageData& data, const DibImage& image, const NodePool& layout,
                           const RecogParams& params)
    : data_(data),
      image_(image),
      layout_(layout),
      params_(params),
      count_(lines_of(layout).size()),
      readings_(count_) {}

void LineReadings::read_ahead(CancelToken* cancel) {
    std::optional<NodePool> pool;
    read_ahead(cancel, pool);
}

void LineReadings::read_ahead(CancelToken* cancel, std::optional<NodePool>& pool) {
    std::optional<std::size_t> line = next_line();
    if (!line) return;
    if (!pool) pool.emplace(layout_.clone());
    const std::vector<const LayoutNode*> own_lines = lines_of(*pool);
    for (; line; line = next_line()) put(*line, read_one(data_, image_, *pool, params_, cancel, *own_lines[*line]));
}

std::optional<std::size_t> LineReadings::next_line() {
    const std::scoped_lock lock(mutex_);
    if (stopped_ || next_ == count_) return std::nullopt;
    return next_++;
}

void LineReadings::put(std::size_t line, LineReading reading) {
    {
        const std::scoped_lock lock(mutex_);
        readings_[line] = std::move(reading);
    }
    ready_.notify_all();
}

LineReading LineReadings::take(std::size_t line) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return readings_[line].has_value(); });
    return *std::exchange(readings_[line], std::nullopt);
}

std::optional<LineReading> LineReadings::taken_if_read(std::size_t line) {
    const std::scoped_lock lock(mutex_);
    if (!readings_[line]) return std::nullopt;
    return std::exchange(readings_[line], std::nullopt);
}

void LineReadings::stop() {
    const std::scoped_lock lock(mutex_);
    stopped_ = true;
}

bool LineReadings::surplus_was_cancelled(std::size_t taken) {
    const std::scoped_lock lock(mutex_);
    return std::any_of(readings_.begin() + static_cast<std::ptrdiff_t>(taken), readings_.end(),
                       [](const auto& one) { return one && !*one && one->error() == EngineError::Cancelled; });
}

void read_lines(const LanguageData& data, const DibImage& image, NodePool& layout, const RecogParams& params,
                CancelToken* cancel, int threads, const TakeLine& take) {
    const std::vector<const LayoutNode*> lines = lines_of(layout);
    if (std::min<std::size_t>(std::max(threads, 1), lines.size()) <= 1) {
        for (const LayoutNode* line : lines) {
            LineReading reading = read_one(data, image, layout, params, cancel, *line);
            if (!take(reading)) break;
        }
        return;
    }
    LineReadings readings(data, image, layout, params);
    read_lines(readings, cancel, threads, take);
}

void read_lines(LineReadings& readings, CancelToken* cancel, int threads, const TakeLine& take) {
    const std::size_t count = readings.count_;
    // This thread is one of the readers: while the next line to take is still being read, it reads one that no thread
    // has begun, in its own copy of the layout. The others are helpers kept for the whole run, whose heaps keep the
    // memory of the lines they read for the next page, where threads made for each region took a heap that another
    // kind of work had grown, and grew it further.
    const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1), count) - (count > 0 ? 1 : 0);
    keep_helpers_for(static_cast<int>(helpers) + 1);
    std::optional<NodePool> own_layout;
    std::vector<const LayoutNode*> own_lines;
    std::size_t taken = 0;
    // The helpers' copies of the layout are made here, in this thread's heap, which has room where the region's
    // pictures were: made on a helper, each would grow the helper's own heap by its size.
    std::vector<std::optional<NodePool>> helper_layouts(helpers);
    for (std::optional<NodePool>& layout : helper_layouts) layout.emplace(readings.layout_.clone());
    {
        std::vector<std::unique_ptr<Errand>> crew;
        for (std::size_t w = 0; w < helpers; ++w)
            crew.push_back(std::make_unique<Errand>([&, w] { readings.read_ahead(cancel, helper_layouts[w]); }));
        while (taken < count) {
            std::optional<LineReading> reading = readings.taken_if_read(taken);
            if (!reading) {
                if (const auto line = readings.next_line()) {
                    if (!own_layout) own_lines = lines_of(own_layout.emplace(readings.layout_.clone()));
                    readings.put(*line, read_one(readings.data_, readings.image_, *own_layout, readings.params_, cancel,
                                                 *own_lines[*line]));
                    continue;
                }
                reading = readings.take(taken);
            }
            ++taken;
            if (!take(*reading)) break;
            // One thread would have met a cancellation made while this line was taken, by its progress for one, as
            // it began the next line; a worker may have begun that already.
            if (taken < count && OcrTestCancel(cancel)) {
                LineReading cancelled = failure(EngineError::Cancelled);
                take(cancelled);
                break;
            }
        }
        readings.stop();
    }
    if (readings.surplus_was_cancelled(taken) && cancel) cancel->cancel();
}

int page_reading_threads() {
    constexpr unsigned kMostThreads = 4;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
}

}  // namespace pg::ocr

#include "ocr/engine/page/parallel_lines.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "ocr/engine/line/line_recognizer.h"
#include "ocr/engine/page_request.h"

namespace pg::ocr {
namespace {

LineReading read_one(const LanguageData& data, const DibImage& image, NodePool& pool, const RecogParams& params,
                     CancelToken* cancel, const LayoutNode& line) {
    return LineRecognizer(data, image, pool, for_line(params, line.vertical), cancel).recognize_line(line);
}

// The lines' readings as the workers finish them, taken in order by the calling thread.
class Readings {
public:
    explicit Readings(std::size_t count) : readings_(count) {}

    // The index of the next line to read, or none once all are given out or the reader has stopped.
    std::optional<std::size_t> next_line() {
        const std::scoped_lock lock(mutex_);
        if (stopped_ || next_ == readings_.size()) return std::nullopt;
        return next_++;
    }

    void put(std::size_t line, LineReading reading) {
        {
            const std::scoped_lock lock(mutex_);
            readings_[line] = std::move(reading);
        }
        ready_.notify_all();
    }

    LineReading take(std::size_t line) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return readings_[line].has_value(); });
        return *std::exchange(readings_[line], std::nullopt);
    }

    // No further line is given out.
    void stop() {
        const std::scoped_lock lock(mutex_);
        stopped_ = true;
    }

    // Whether a line that was read but not taken met a cancellation.
    bool surplus_was_cancelled(std::size_t taken) {
        const std::scoped_lock lock(mutex_);
        return std::any_of(readings_.begin() + static_cast<std::ptrdiff_t>(taken), readings_.end(),
                           [](const auto& one) { return one && !*one && one->error() == EngineError::Cancelled; });
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::optional<LineReading>> readings_;
    std::size_t next_ = 0;
    bool stopped_ = false;
};

}  // namespace

void read_lines(const LanguageData& data, const DibImage& image, NodePool& layout, const RecogParams& params,
                CancelToken* cancel, int threads, const TakeLine& take) {
    const std::vector<const LayoutNode*> lines = lines_of(layout);
    const std::size_t workers = std::min<std::size_t>(std::max(threads, 1), lines.size());
    if (workers <= 1) {
        for (const LayoutNode* line : lines) {
            LineReading reading = read_one(data, image, layout, params, cancel, *line);
            if (!take(reading)) break;
        }
        return;
    }

    Readings readings(lines.size());
    std::size_t taken = 0;
    {
        std::vector<std::jthread> crew;
        for (std::size_t w = 0; w < workers; ++w) {
            crew.emplace_back([&] {
                NodePool pool = layout.clone();
                const std::vector<const LayoutNode*> own_lines = lines_of(pool);
                while (const auto line = readings.next_line())
                    readings.put(*line, read_one(data, image, pool, params, cancel, *own_lines[*line]));
            });
        }
        while (taken < lines.size()) {
            LineReading reading = readings.take(taken++);
            if (!take(reading)) break;
            // One thread would have met a cancellation made while this line was taken, by its progress for one, as
            // it began the next line; a worker may have begun that already.
            if (taken < lines.size() && OcrTestCancel(cancel)) {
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

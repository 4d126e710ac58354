#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "ocr/core/cancel_token.h"
#include "ocr/core/dib_image.h"
#include "ocr/core/node_pool.h"
#include "ocr/engine/engine_loader.h"
#include "ocr/engine/results.h"

namespace pg::ocr {

using LineReading = EngineResult<std::vector<CharResult>>;

// Answers whether the next line should be read too. Called on the calling thread, in the order of the lines.
using TakeLine = std::function<bool(LineReading&)>;

// Reads every line of a laid-out 1-bit image, as LineRecognizer::recognize_line does, and hands each reading to
// `take`. With more than one thread, the lines are read on up to that many threads, the calling one among them and
// helpers kept for the whole run, each in its own copy of the layout, so that a line is read exactly as on one thread;
// the language data and the image are shared, and must not change. At most a line a worker is read beyond the one
// after which `take` stops. A cancellation made while `take` runs stops the lines after it, as on one thread; one that
// a surplus line met is left on the token for the request's next test.
void read_lines(const LanguageData& data, const DibImage& image, NodePool& layout, const RecogParams& params,
                CancelToken* cancel, int threads, const TakeLine& take);

// The readings of the lines of one laid-out image, which threads may begin before the one that takes them in order
// comes to them: a page's later region, laid out while an earlier one is read, is read by the thread that laid it
// out. Each line is read once, by whichever thread begins it, in its own copy of the layout, so exactly as on one
// thread. The language data, the image and the layout must outlive it and not change.
class LineReadings {
public:
    LineReadings(const LanguageData& data, const DibImage& image, const NodePool& layout, const RecogParams& params);

    // Reads, one after another on this thread, the lines that no thread has begun, until none is left or the lines
    // are taken no further.
    void read_ahead(CancelToken* cancel);
    // The same in `pool`, a copy of the layout made beforehand, or one made here when it holds none.
    void read_ahead(CancelToken* cancel, std::optional<NodePool>& pool);

private:
    friend void read_lines(LineReadings& readings, CancelToken* cancel, int threads, const TakeLine& take);

    std::optional<std::size_t> next_line();
    void put(std::size_t line, LineReading reading);
    LineReading take(std::size_t line);  // waits until it is read
    std::optional<LineReading> taken_if_read(std::size_t line);
    void stop();  // no further line is begun
    // Whether a line that was read but not taken met a cancellation.
    bool surplus_was_cancelled(std::size_t taken);

    const LanguageData& data_;
    const DibImage& image_;
    const NodePool& layout_;
    const RecogParams params_;
    const std::size_t count_;  // of the lines
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::optional<LineReading>> readings_;
    std::size_t next_ = 0;
    bool stopped_ = false;
};

// Takes the lines of `readings` in order as read_lines does, this thread and up to `threads` - 1 of the helpers kept
// for the whole run reading the lines that no thread has begun yet, beside any that read ahead. No line is begun after
// it returns.
void read_lines(LineReadings& readings, CancelToken* cancel, int threads, const TakeLine& take);

}  // namespace pg::ocr

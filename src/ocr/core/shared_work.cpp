#include "ocr/core/shared_work.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/signal_stack.h"

namespace pg::ocr {

// The parts of one call, taken in turn by whichever thread is free, from `first_offered` on: the parts before it are
// the caller's own. It outlives the call while a helper holds it, but `work` is only called for parts not yet taken,
// all of which are done before the call returns.
class Batch {
public:
    Batch(const std::function<void(int)>& work, int parts, int first_offered = 1)
        : work_(work), parts_(parts), next_(first_offered) {}

    void take_parts() {
        for (int part = next_.fetch_add(1); part < parts_; part = next_.fetch_add(1)) {
            work_(part);
            finish_part();
        }
    }

    // Answers whether it was the last.
    bool finish_part() {
        if (done_.fetch_add(1) + 1 < parts_) return false;
        const std::scoped_lock lock(mutex_);
        finished_.notify_all();
        return true;
    }

    void wait() {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return done_.load() == parts_; });
    }

private:
    const std::function<void(int)>& work_;
    const int parts_;
    std::atomic<int> next_;
    std::atomic<int> done_ = 0;
    std::mutex mutex_;
    std::condition_variable finished_;
};

namespace {

// Threads kept for the whole run, so that a call does not wait for new threads to start.
class Crew {
public:
    explicit Crew(int size, int most) : most_(most) { grow_to(size); }

    // As many helpers as the machine has cores beside the calling thread, at most.
    void grow_to(int size) {
        const std::scoped_lock lock(mutex_);
        while (std::ssize(helpers_) < std::min(size, most_)) helpers_.emplace_back([this] { help(); });
    }

    ~Crew() {
        {
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
    }

    void offer(const std::shared_ptr<Batch>& batch, int helpers) {
        {
            const std::scoped_lock lock(mutex_);
            for (int i = 0; i < helpers; ++i) waiting_.push_back(batch);
        }
        for (int i = 0; i < helpers; ++i) wake_.notify_one();
    }

private:
    void help() {
        give_thread_a_signal_stack();  // so that a crash report is written even for an overflow of this thread's stack
        for (;;) {
            std::shared_ptr<Batch> batch;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
                if (waiting_.empty()) return;
                batch = std::move(waiting_.front());
                waiting_.pop_front();
            }
            batch->take_parts();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Batch>> waiting_;
    bool stopping_ = false;
    const int most_;
    std::vector<std::jthread> helpers_;  // last, so that they stop before the rest goes
};

// A page is read on four threads unless its caller asks for more: the caller and three helpers. Each helper's heap
// keeps the memory that its work freed, and with more helpers than the work asks for, it went to each of them in turn,
// page after page, so that every one of their heaps grew to hold it. So the crew grows only as far as a caller asks,
// and never beyond the machine's other cores.
Crew& crew() {
    constexpr int kFirstHelpers = 3;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    static Crew helpers(std::clamp(cores - 1, 1, kFirstHelpers), std::max(cores - 1, 1));
    return helpers;
}

// Fewer rows than this to a strip are not worth a hand-off: waking the helpers and waiting for them costs more
// processor time than a shorter strip saves, so a page of a thousand rows is labelled on the calling thread, and only
// tall pages are shared. A camera band is not shared at all.
constexpr int kLeastRowsOfStrip = 1024;
// A sweep of a page's picture, or of a region's picture at twice its size, takes a few hundred microseconds, and its
// strips are of equal work and are not merged: from this many rows a strip, the helpers' waking costs less than the
// rows they take off the calling thread.
constexpr int kLeastRowsOfSweep = 150;

int strips_of(int rows, int threads, int least_rows) {
    return std::clamp(rows / least_rows, 1, std::max(threads, 1));
}

void for_each_strip(int first, int end, int strips, const std::function<void(int first, int end)>& work) {
    const int rows = end - first;
    if (strips == 1) {
        if (rows > 0) work(first, end);
        return;
    }
    const auto bound = [&](int strip) { return first + static_cast<int>(std::int64_t{rows} * strip / strips); };
    for_each_part(strips, [&](int strip) { work(bound(strip), bound(strip + 1)); });
}

}  // namespace

int row_strips(int rows, int threads) {
    return strips_of(rows, threads, kLeastRowsOfStrip);
}

void for_each_row_strip(int first, int end, int threads, const std::function<void(int first, int end)>& work) {
    for_each_strip(first, end, row_strips(end - first, threads), work);
}

void for_each_sweep_strip(int first, int end, int threads, const std::function<void(int first, int end)>& work) {
    for_each_strip(first, end, strips_of(end - first, threads, kLeastRowsOfSweep), work);
}

void keep_helpers_for(int threads) {
    crew().grow_to(threads - 1);
}

void for_each_part(int parts, const std::function<void(int part)>& work) {
    if (parts <= 1) {
        if (parts == 1) work(0);
        return;
    }
    const auto batch = std::make_shared<Batch>(work, parts);
    crew().grow_to(parts - 1);
    crew().offer(batch, parts - 1);
    work(0);
    // The parts that no helper has taken yet are this thread's too, so that a call made from a helper, or while all of
    // them are busy, still ends.
    if (!batch->finish_part()) batch->take_parts();
    batch->wait();
}

Errand::Errand(std::function<void()> work)
    : work_([work = std::move(work)](int) { work(); }), batch_(std::make_shared<Batch>(work_, 1, 0)) {
    crew().offer(batch_, 1);
}

Errand::~Errand() {
    finish();
}

void Errand::finish() {
    if (finished_) return;
    batch_->take_parts();
    batch_->wait();
    finished_ = true;
}

}  // namespace pg::ocr

/*
 * Threads draw the next index from one shared atomic counter, so a slow item holds up one thread
 * and not the rest. After an item the thread reports to a progress object, which counts under a
 * lock and outlives the threads, so its closing line comes when the work is done.
 */
#include "tools/train/common/parallel.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace pg::train {
namespace {

// A percentage that counts up on a terminal, and one line at the end.
class Progress {
public:
    Progress(std::string_view title, std::size_t total) : title_(title), total_(total) {}

    ~Progress() {
        if (title_.empty()) return;
        const auto taken = std::chrono::round<std::chrono::seconds>(std::chrono::steady_clock::now() - start_);
        std::cerr << (live_ ? "\r" : "") << title_ << ": done in " << taken.count() << " s\n";
    }

    void advance() {
        if (title_.empty() || !live_) return;
        const std::scoped_lock lock(mutex_);
        // Prints when the whole percentage changes: of 250 items the fourth goes from 1 to 1 and
        // prints nothing, the fifth from 1 to 2 and prints.
        const std::size_t before = 100 * done_ / total_, after = 100 * ++done_ / total_;
        if (after != before) std::cerr << '\r' << title_ << ": " << after << '%';
    }

private:
    const std::string_view title_;
    const std::size_t total_;
    const bool live_ = ::isatty(STDERR_FILENO);
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::size_t done_ = 0;
};

}  // namespace

unsigned thread_count() {
    const char* wanted = std::getenv("POLYGLOSSARIUM_THREADS");
    // At least one thread, even when the variable holds no number or the core count is unknown and
    // comes back as 0.
    return std::max(1, wanted ? std::atoi(wanted) : static_cast<int>(std::thread::hardware_concurrency()));
}

void parallel_for(std::string_view title, std::size_t count, const std::function<void(std::size_t)>& work) {
    Progress progress(title, count);
    std::atomic<std::size_t> next = 0;
    // Declared last, so destroyed first: the threads are joined here while the counter and the
    // progress they refer to still exist.
    std::vector<std::jthread> threads(thread_count());
    for (std::jthread& thread : threads) {
        thread = std::jthread([&] {
            for (std::size_t i = next++; i < count; i = next++) {
                work(i);
                progress.advance();
            }
        });
    }
}

}  // namespace pg::train

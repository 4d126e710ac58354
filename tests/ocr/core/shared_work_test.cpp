#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ocr/core/shared_work.h"

namespace pg::ocr {
namespace {

// Several threads share the helpers at once, and parts share work again from within: each part must run once, and
// every call must end only when its own parts are done.
TEST(SharedWork, RunsEachPartOnceFromManyCallersAndWithin) {
    constexpr int kCallers = 6, kCalls = 200, kParts = 5, kInner = 3;
    std::vector<std::jthread> callers;
    std::atomic<int> failures = 0;
    for (int caller = 0; caller < kCallers; ++caller)
        callers.emplace_back([&] {
            for (int call = 0; call < kCalls; ++call) {
                std::vector<std::atomic<int>> runs(kParts * kInner);
                for_each_part(kParts, [&](int part) {
                    for_each_part(kInner, [&](int inner) { ++runs[part * kInner + inner]; });
                });
                for (const std::atomic<int>& count : runs) failures += count.load() != 1;
            }
        });
    callers.clear();
    EXPECT_EQ(failures.load(), 0);

    int alone = 0;
    for_each_part(1, [&](int part) { alone += part + 1; });
    for_each_part(0, [&](int) { alone += 10; });
    EXPECT_EQ(alone, 1);
}

// An errand runs once, on a helper or on the thread that finishes it, also when every helper is busy with the errands
// of other threads and with the parts within them; it has run by the time it is finished.
TEST(SharedWork, RunsEachErrandOnceByTheTimeItIsFinished) {
    constexpr int kCallers = 6, kErrands = 100, kParts = 3;
    std::vector<std::jthread> callers;
    std::atomic<int> failures = 0;
    for (int caller = 0; caller < kCallers; ++caller)
        callers.emplace_back([&] {
            for (int errand = 0; errand < kErrands; ++errand) {
                std::atomic<int> runs = 0;
                std::vector<std::atomic<int>> parts(kParts);
                {
                    Errand work([&] {
                        ++runs;
                        for_each_part(kParts, [&](int part) { ++parts[part]; });
                    });
                    if (errand % 2 == 0) {
                        work.finish();
                        failures += runs.load() != 1;
                        work.finish();
                    }
                }
                failures += runs.load() != 1;
                for (const std::atomic<int>& count : parts) failures += count.load() != 1;
            }
        });
    callers.clear();
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace pg::ocr

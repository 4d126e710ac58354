#pragma once

#include <functional>
#include <memory>

namespace pg::ocr {

// Runs `work(first, end)` on strips of the rows from `first` to `end` (exclusive) that together cover them once, on up
// to `threads` threads, the calling one among them, and returns when all are done. With one thread, or too few rows
// to share, it is one call on the calling thread. `work` must only write what its own rows decide.
void for_each_row_strip(int first, int end, int threads, const std::function<void(int first, int end)>& work);

// The same for a sweep: work whose rows each cost about the same, read only the input, and write only their own rows
// of the output or sums of them. Such strips end together and need no merging, so a sweep is shared from much shorter
// strips, and a page of ordinary height is swept on all the threads.
void for_each_sweep_strip(int first, int end, int threads, const std::function<void(int first, int end)>& work);

// The number of strips into which `for_each_row_strip` cuts `rows` rows for `threads` threads: 1 when they are swept
// on the calling thread alone.
int row_strips(int rows, int threads);

// Runs `work(part)` for each part from 0 to `parts` (exclusive), part 0 on the calling thread and the others on it or
// on helper threads kept for the whole run (as many as the parts, as far as the machine has cores), as they come free,
// and returns when all are done. It may be called from several threads at once, and from within `work`.
void for_each_part(int parts, const std::function<void(int part)>& work);

// Makes sure that the helpers kept for the whole run are enough for work shared among `threads` threads, as far as the
// machine has cores beside the calling thread. Three are kept from the start; the crew never shrinks.
void keep_helpers_for(int threads);

class Batch;

// Work begun on a helper thread kept for the whole run, while the thread that made it goes on. Finishing it waits for
// it, or runs it on the finishing thread if no helper has begun it yet, so that it ends even while all the helpers are
// busy. It is finished when destroyed. Made and finished on one thread.
class Errand {
public:
    explicit Errand(std::function<void()> work);
    Errand(const Errand&) = delete;
    Errand& operator=(const Errand&) = delete;
    ~Errand();

    void finish();

private:
    std::function<void(int)> work_;
    std::shared_ptr<Batch> batch_;
    bool finished_ = false;
};

}  // namespace pg::ocr

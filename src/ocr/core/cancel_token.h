#pragma once

#include <atomic>

namespace pg::ocr {

// Lets another thread stop a request. The engine looks at it between stages.
class CancelToken {
public:
    void cancel() { cancelled_.store(true); }

    // True once for each cancellation, so that the next request starts afresh.
    bool test_and_clear() { return cancelled_.exchange(false); }

private:
    std::atomic<bool> cancelled_ = false;
};

// A request without a token cannot be cancelled.
inline bool OcrTestCancel(CancelToken* token) {
    return token != nullptr && token->test_and_clear();
}

}  // namespace pg::ocr

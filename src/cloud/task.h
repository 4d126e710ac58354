#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "base/result.h"
#include "platform/dispatch.h"

// Coroutines on the main event loop, so that work of many requests reads from top to bottom without blocking.
//
//     Task<QString> linkTo(QString path) {
//         const QJsonObject item = co_await find(path);  // a failure there ends this task too, with the same error
//         const Result<QJsonObject> link = co_await share(item).outcome();  // this one is ours to look at
//         co_return ...;
//     }
//
// A task outlives the call that made it, so it takes its arguments by value. GCC 12 mishandles braced lists and lambdas
// inside a co_await expression: give those a name first.
namespace pg {

namespace detail {

struct TaskState {
    std::optional<Error> error;
    std::coroutine_handle<> awaiter;
    TaskState* sharesFailureWith = nullptr;
    std::function<void()> onFinished;

    // What runs next. An awaiter that shares the failure is never resumed; its owner destroys it where it stands.
    std::coroutine_handle<> finish() {
        if (error && sharesFailureWith) {
            sharesFailureWith->error = error;
            return sharesFailureWith->finish();
        }
        if (awaiter) return awaiter;
        onFinished();
        return std::noop_coroutine();
    }
};

}  // namespace detail

// Work that ends in a Result<T>. It begins when it is awaited or started. Destroying it cancels it: its local
// variables go, and with them its connections and half-written files.
template <typename T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskState {
        struct HandOver : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) const noexcept {
                return self.promise().finish();
            }
        };

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const { return {}; }
        HandOver final_suspend() const noexcept { return {}; }
        void unhandled_exception() const { std::terminate(); }
        void return_value(Result<T> returned) {
            if (!returned) error = returned.error();
            result.emplace(std::move(returned));
        }

        std::optional<Result<T>> result;
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ~Task() {
        if (handle_) handle_.destroy();
    }

    // For the outermost task. `onFinished` runs inside the task, and so must not destroy it.
    void start(std::function<void()> onFinished) {
        handle_.promise().onFinished = std::move(onFinished);
        handle_.resume();
    }

    // Once, after it has finished.
    Result<T> takeResult() {
        promise_type& promise = handle_.promise();
        if (promise.error) return fail(*promise.error);
        return std::move(*promise.result);
    }

    // Awaiting the task itself gives its value; awaiting this gives its Result.
    class Outcome : public std::suspend_always {
    public:
        explicit Outcome(Task&& task) : task_(std::move(task)) {}
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiter) {
            task_.handle_.promise().awaiter = awaiter;
            return task_.handle_;
        }
        Result<T> await_resume() { return task_.takeResult(); }

    private:
        Task task_;
    };
    Outcome outcome() && { return Outcome(std::move(*this)); }

    bool await_ready() const { return false; }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> awaiter) {
        handle_.promise().awaiter = awaiter;
        handle_.promise().sharesFailureWith = &awaiter.promise();
        return handle_;
    }
    T await_resume() {
        if constexpr (!std::is_void_v<T>) return std::move(**handle_.promise().result);
    }

private:
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle handle) : handle_(handle) {}

    Handle handle_;
};

// A value that a signal or a callback will bring, for a task to await. The first one given counts, and the task goes on
// from the event loop. The giver does nothing once the answer is gone.
template <typename T>
class Answer {
public:
    std::function<void(T)> giver() const {
        return [weakState = std::weak_ptr(state_)](T value) {
            const auto state = weakState.lock();
            if (!state || state->value) return;
            state->value.emplace(std::move(value));
            if (!state->awaiter) return;
            dispatch::toMain([weakState] {
                if (const auto alive = weakState.lock()) alive->awaiter.resume();
            });
        };
    }

    bool await_ready() const { return state_->value.has_value(); }
    void await_suspend(std::coroutine_handle<> awaiter) { state_->awaiter = awaiter; }
    T await_resume() { return std::move(*state_->value); }

private:
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> awaiter;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace pg

#pragma once
// A value that arrives later on the main thread: a promise completes it with a value or fails it
// with a message, once; handlers added before run then, handlers added after run at once.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::utils {

template <class T>
class Future {
public:
    using CompleteHandler = std::function<void(const T&)>;
    using ErrorHandler = std::function<void(const std::string&)>;

    Future() : state_(std::make_shared<State>()) {}
    static Future withValue(T value) {
        Future future;
        future.state_->value = std::move(value);
        return future;
    }

    bool isComplete() const { return state_->value.has_value(); }
    bool isError() const { return state_->error.has_value(); }
    const std::optional<T>& value() const { return state_->value; }
    const std::optional<std::string>& error() const { return state_->error; }

    const Future& onComplete(CompleteHandler handler) const {
        if (state_->value)
            handler(*state_->value);
        else if (!state_->error)
            state_->completes.push_back(std::move(handler));
        return *this;
    }
    const Future& onError(ErrorHandler handler) const {
        if (state_->error)
            handler(*state_->error);
        else if (!state_->value)
            state_->errors.push_back(std::move(handler));
        return *this;
    }

private:
    template <class>
    friend class Promise;
    struct State {
        std::optional<T> value;
        std::optional<std::string> error;
        std::vector<CompleteHandler> completes;
        std::vector<ErrorHandler> errors;
    };
    std::shared_ptr<State> state_;
};

template <class T>
class Promise {
public:
    Future<T> future;

    // Only the first of complete or fail counts.
    void complete(T value) {
        auto& state = *future.state_;
        if (state.value || state.error) return;
        state.value = std::move(value);
        auto handlers = std::move(state.completes);
        state.errors.clear();
        for (auto& handler : handlers) handler(*state.value);
    }
    void fail(std::string message) {
        auto& state = *future.state_;
        if (state.value || state.error) return;
        state.error = std::move(message);
        auto handlers = std::move(state.errors);
        state.completes.clear();
        for (auto& handler : handlers) handler(*state.error);
    }
};

}  // namespace platform::utils

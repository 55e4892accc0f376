#pragma once
// Work handed to the main thread from any thread: a worker posts a function, and the frame
// loop runs everything posted so far between frames, in the order it was posted.
#include <functional>

namespace platform::app {

class MainQueue {
public:
    // The answer a worker owes the main thread, promised when the work is handed out. A
    // fixed-step run waits for every open promise before it drains (waitForPromised), so the
    // answer runs on the same frame however long the worker takes. Kept by post, or by the
    // promise's end when the worker finishes without answering.
    class Promise {
    public:
        Promise();
        Promise(Promise&& other) noexcept;
        Promise(const Promise&) = delete;
        Promise& operator=(const Promise&) = delete;
        Promise& operator=(Promise&&) = delete;
        ~Promise();
        // Posts the answer and keeps the promise; a second call posts without waiting.
        void post(std::function<void()> work);

    private:
        void keep();
        bool open_ = true;
    };

    static void post(std::function<void()> work);
    // Runs what was posted before the call, on the calling thread; work posted while it runs
    // waits for the next drain. A failing function does not stop the ones after it: the first
    // failure is thrown again once all of them ran. Answers how many ran.
    static int drain();
    // How many functions wait.
    static int pending();
    // Blocks until no promise is open: every promised answer is then posted.
    static void waitForPromised();
    // How many promises are open.
    static int promised();
};

}  // namespace platform::app

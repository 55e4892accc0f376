#pragma once
// Work handed to the main thread from any thread: a worker posts a function, and the frame
// loop runs everything posted so far between frames, in the order it was posted.
#include <functional>

namespace platform::app {

class MainQueue {
public:
    static void post(std::function<void()> work);
    // Runs what was posted before the call, on the calling thread; work posted while it runs
    // waits for the next drain. A failing function does not stop the ones after it: the first
    // failure is thrown again once all of them ran. Answers how many ran.
    static int drain();
    // How many functions wait.
    static int pending();
};

}  // namespace platform::app

#pragma once
// A request to end the program, which may come at any moment: SIGTERM, SIGINT or SIGHUP, or the
// window's close seen while a script holds the frame. The frame loop leaves at the end of the
// frame it is in, and the script watchdog stops a script that is running, so the program ends
// the ordinary way (saves written whole) within a fraction of a second whatever a script does.
// A second signal, when the first did not end the program, ends it at once.
#include <atomic>

namespace platform::app {

class Shutdown {
public:
    // Catches the termination signals (once; later calls do nothing). In Application.cpp.
    static void installSignalHandlers();
    static bool requested() { return requested_.load(std::memory_order_relaxed); }
    static void request() { requested_.store(true); }
    // A new application starts with no request standing.
    static void clear() { requested_.store(false); }

    // Looks for a close of the window that the window system holds but the frame loop has not
    // taken yet, and requests the shutdown when there is one (main thread only; the events stay
    // for the frame loop). Installed by the application that has a window; none: nothing to do.
    // Read by the script watchdog's thread, hence atomic.
    using Poll = void (*)();
    static inline std::atomic<Poll> pollWindowClose{nullptr};

private:
    static inline std::atomic<bool> requested_{false};
};

}  // namespace platform::app

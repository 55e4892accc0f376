#include "platform/app/Clock.h"

#include <chrono>
#include <thread>

namespace platform::app {

double SteadyClock::nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleepUntilMs(double ms) {
    using namespace std::chrono;
    // Sleep most of the way, then yield: plain sleeps overshoot by up to a scheduler tick.
    for (;;) {
        double left = ms - nowMs();
        if (left <= 0) return;
        if (left > 2)
            std::this_thread::sleep_for(duration<double, std::milli>(left - 1.5));
        else
            std::this_thread::yield();
    }
}

}  // namespace platform::app

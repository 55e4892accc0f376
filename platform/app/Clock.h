#pragma once
// The time source of the native loop and of Lib.getTimer: milliseconds on a monotonic
// scale, and a way to wait until a moment. Tests and fixed-step runs use ManualClock.
#include <memory>

namespace platform::app {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() = 0;
    // Returns at or after `ms` (a moment already past returns at once).
    virtual void sleepUntilMs(double ms) = 0;
};

// The process's monotonic clock, with real sleeps.
class SteadyClock : public Clock {
public:
    double nowMs() override;
    void sleepUntilMs(double ms) override;
};

// A clock that moves only when told to; waiting jumps straight to the moment waited for,
// so a run paced by it advances exactly one frame period per frame.
class ManualClock : public Clock {
public:
    explicit ManualClock(double startMs = 0) : now_(startMs) {}
    double nowMs() override { return now_; }
    void sleepUntilMs(double ms) override {
        if (ms > now_) now_ = ms;
    }
    void advance(double ms) { now_ += ms; }
    void set(double ms) { now_ = ms; }

private:
    double now_;
};

}  // namespace platform::app

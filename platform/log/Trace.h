#pragma once
// A line of diagnostic output for failures the program survives (a save kept aside, an
// asset that did not load): written to standard error, or to a sink a test installs.
#include <functional>
#include <string>

namespace platform::log {

void trace(const std::string& text);

// Replaces where trace lines go (null: standard error again); answers the previous sink.
// Any thread may trace: the sink gets one line at a time, and is not called again once it is
// replaced. It runs with the trace lock held, so it must not wait for another thread that traces.
using TraceSink = std::function<void(const std::string&)>;
TraceSink setTraceSink(TraceSink sink);

}  // namespace platform::log

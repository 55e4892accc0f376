#pragma once
// A line of diagnostic output for failures the program survives (a save kept aside, an
// asset that did not load): written to standard error, or to a sink a test installs.
#include <functional>
#include <string>

namespace platform::log {

void trace(const std::string& text);

// Replaces where trace lines go (null: standard error again); answers the previous sink.
using TraceSink = std::function<void(const std::string&)>;
TraceSink setTraceSink(TraceSink sink);

}  // namespace platform::log

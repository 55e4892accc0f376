#pragma once
// A line of diagnostic output (a save kept aside, an asset that did not load, a screen's own
// notes). It goes through the process-wide trace function (runtime/Trace.h) with the file, line
// and function of the call, so it prints as "File.cpp:10: text" on standard output and the log
// front end's redirection silences it with every other trace. The place is the caller's by
// default; nothing at a call site has to name it.
#include <functional>
#include <string>
#include <string_view>

#include "runtime/Trace.h"

namespace platform::log {

void trace(std::string_view text, const char* file = __builtin_FILE(), int line = __builtin_LINE(),
           const char* function = __builtin_FUNCTION());

// A trace function that hands on the text of each trace (the value and its custom parameters,
// without the place), as tests and tools collect or drop them. Installed as the trace function,
// so it answers the one it replaced, which setTraceSink(previous) puts back.
using TextSink = std::function<void(const std::string& text)>;
using TraceSink = rt::TraceFunction;
TraceSink setTraceSink(TextSink sink);
// Puts back a trace function that setTraceSink answered (empty: the standard one).
TraceSink setTraceSink(TraceSink function);

}  // namespace platform::log

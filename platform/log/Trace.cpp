#include "platform/log/Trace.h"

#include <cstdio>
#include <mutex>

namespace platform::log {

namespace {
// Held while a line goes out and while the sink is replaced: a sink sees one line at a time
// whatever thread traces, and once setTraceSink returns no thread still runs the sink it
// replaced (a test's sink dies with the test). Recursive, so a sink may trace or replace itself.
std::recursive_mutex traceLock;
TraceSink& currentSink() {
    static TraceSink sink;
    return sink;
}
}  // namespace

void trace(const std::string& text) {
    std::lock_guard<std::recursive_mutex> hold(traceLock);
    // A copy, so that a sink that replaces itself runs on to its end.
    TraceSink sink = currentSink();
    if (sink) {
        sink(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

TraceSink setTraceSink(TraceSink sink) {
    std::lock_guard<std::recursive_mutex> hold(traceLock);
    TraceSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace platform::log

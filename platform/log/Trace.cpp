#include "platform/log/Trace.h"

#include <cstdio>
#include <mutex>

namespace platform::log {

namespace {
std::mutex traceLock;
TraceSink& currentSink() {
    static TraceSink sink;
    return sink;
}
}  // namespace

void trace(const std::string& text) {
    TraceSink sink;
    {
        std::lock_guard<std::mutex> hold(traceLock);
        sink = currentSink();
    }
    if (sink) {
        sink(text);  // outside the lock, so a sink may trace itself
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

TraceSink setTraceSink(TraceSink sink) {
    std::lock_guard<std::mutex> hold(traceLock);
    TraceSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace platform::log

#pragma once
// Collects the text of every trace (from any thread, without its file and line) while it
// lives, then puts back the trace function it found.
#include <mutex>
#include <string>
#include <vector>

#include "platform/log/Trace.h"

namespace testsupport {

struct TraceCapture {
    mutable std::mutex lock;
    // Read directly only while no other thread traces.
    std::vector<std::string> lines;
    platform::log::TraceSink previous;

    TraceCapture() {
        previous = platform::log::setTraceSink([this](const std::string& line) {
            std::lock_guard hold(lock);
            lines.push_back(line);
        });
    }
    ~TraceCapture() { platform::log::setTraceSink(previous); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    bool has(const std::string& line) const {
        return any([&](const std::string& l) { return l == line; });
    }
    bool hasPrefix(const std::string& prefix) const {
        return any([&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    bool contains(const std::string& part) const {
        return any([&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

private:
    template <class Test>
    bool any(Test test) const {
        std::lock_guard hold(lock);
        for (auto& l : lines)
            if (test(l)) return true;
        return false;
    }
};

}  // namespace testsupport

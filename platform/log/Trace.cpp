/*
 * Passes diagnostic lines and sink changes on to the process-wide trace function, cutting source
 * paths to the file name.
 */
#include "platform/log/Trace.h"

#include <cstring>

namespace platform::log {

namespace {
// The file's own name: the build names sources by their whole path.
const char* fileName(const char* path) {
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    return slash ? slash + 1 : (path ? path : "");
}
}  // namespace

void trace(std::string_view text, const char* file, int line, const char* function) {
    rt::traceTextAt(text, fileName(file), line, function ? function : "");
}

TraceSink setTraceSink(TextSink sink) {
    // An empty sink must not be wrapped: the lambda would count as a set function and throw
    // std::bad_function_call when called.
    if (!sink) return rt::setTraceFunction(nullptr);
    return rt::setTraceFunction(
        [sink = std::move(sink)](const rt::Dynamic& value, const rt::PosInfos* infos) { sink(rt::traceText(value, infos)); });
}

TraceSink setTraceSink(TraceSink function) { return rt::setTraceFunction(std::move(function)); }

}  // namespace platform::log

/*
 * Sends a value and its source position to the one function held by current(). traceAt packs the
 * position into a PosInfos and calls trace, which runs the function under traceLock;
 * setTraceFunction takes the same lock, so a swap waits for a trace running on another thread.
 * traceTextAt skips those steps while standardTrace is installed and falls back on traceAt
 * otherwise, so its direct output must stay the same as what traceLine builds.
 */
#include "runtime/Trace.h"

#include <cstdio>
#include <mutex>

namespace rt {

namespace {
// Held while a trace runs and while the function is replaced; recursive, so that a trace
// function may trace or replace itself.
std::recursive_mutex traceLock;
// Never destroyed: a thread may still trace while the program's statics go at exit.
TraceFunction& current() {
    static TraceFunction& function = *new TraceFunction(standardTrace);
    return function;
}
}  // namespace

// A text field that is not a string keeps its default, and a value that is not a record gives an
// empty position.
PosInfos PosInfos::fromRecord(const Dynamic& record) {
    PosInfos infos;
    if (!record.isRecord()) return infos;
    if (Dynamic v = record.field("fileName"); v.isString()) infos.fileName = v.str();
    if (Dynamic v = record.field("lineNumber"); !v.isNull()) infos.lineNumber = v.asInt();
    if (Dynamic v = record.field("className"); v.isString()) infos.className = v.str();
    if (Dynamic v = record.field("methodName"); v.isString()) infos.methodName = v.str();
    if (auto params = record.field("customParams").arr()) infos.customParams = std::vector<Dynamic>(params->begin(), params->end());
    return infos;
}

Dynamic PosInfos::toRecord() const {
    Dynamic record =
        Dynamic::record({{"fileName", fileName}, {"lineNumber", lineNumber}, {"className", className}, {"methodName", methodName}});
    if (customParams) record.rec()->set("customParams", Dynamic(std::make_shared<Array>(customParams->begin(), customParams->end())));
    return record;
}

std::string traceText(const Dynamic& value, const PosInfos* infos) {
    std::string text = value.toString();
    if (infos && infos->customParams)
        for (auto& param : *infos->customParams) text += "," + param.toString();
    return text;
}

std::string traceLine(const Dynamic& value, const PosInfos* infos) {
    if (!infos) return "?? " + value.toString();
    return infos->fileName + ":" + std::to_string(infos->lineNumber) + ": " + traceText(value, infos);
}

void standardTrace(const Dynamic& value, const PosInfos* infos) {
    std::string line = traceLine(value, infos) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

TraceFunction traceFunction() {
    std::lock_guard<std::recursive_mutex> hold(traceLock);
    return current();
}

TraceFunction setTraceFunction(TraceFunction function) {
    std::lock_guard<std::recursive_mutex> hold(traceLock);
    // A moved-from function is in no specified state, so the next line must put a new one in
    // before the lock is released.
    TraceFunction previous = std::move(current());
    current() = function ? std::move(function) : TraceFunction(standardTrace);
    return previous;
}

void trace(const Dynamic& value, const PosInfos* infos) {
    std::lock_guard<std::recursive_mutex> hold(traceLock);
    // A copy, so that a function that replaces itself runs on to its end.
    TraceFunction function = current();
    function(value, infos);
}

void traceTextAt(std::string_view text, const char* fileName, Int lineNumber, const char* methodName) {
    {
        std::lock_guard<std::recursive_mutex> hold(traceLock);
        using Plain = void (*)(const Dynamic&, const PosInfos*);
        // target gives a pointer only when the function holds a plain function pointer of this
        // type; a lambda or other callable gives null and takes the longer path below.
        const Plain* plain = current().target<Plain>();
        if (plain && *plain == &standardTrace) {
            // standardTrace's line, piece by piece.
            char line[16];
            // The longest 32-bit number, -2147483648, makes 14 characters with the colons and the
            // space, so the line and its end mark fit in 16.
            const int lineLength = std::snprintf(line, sizeof line, ":%d: ", static_cast<int>(lineNumber));
            std::fputs(fileName, stdout);
            std::fwrite(line, 1, static_cast<size_t>(lineLength), stdout);
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            return;
        }
    }
    // The lock is released by now; trace takes it again and reads the function afresh, since
    // another thread may have replaced it in between.
    traceAt(Dynamic(text), fileName, lineNumber, methodName, {});
}

void traceAt(const Dynamic& value, const char* fileName, Int lineNumber, const char* methodName, std::vector<Dynamic> params) {
    PosInfos infos{fileName, lineNumber, "", methodName, std::nullopt};
    if (!params.empty()) infos.customParams = std::move(params);
    trace(value, &infos);
}

}  // namespace rt

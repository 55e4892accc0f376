#pragma once
// The trace call: a value and the place in the source that traced it, handed to one
// process-wide trace function that code may replace. The standard function writes one line to
// standard output: "File.cpp:10: text" with the custom parameters joined on with ",", or
// "?? text" without a place. Every diagnostic of the program comes through here (the
// platform's log::trace too), so replacing the function silences or collects them all.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"

namespace rt {

struct PosInfos {
    std::string fileName;
    Int lineNumber = 0;
    std::string className;
    std::string methodName;
    std::optional<std::vector<Dynamic>> customParams;

    // A record with the fields "fileName", "lineNumber", "className", "methodName" and
    // "customParams" (a list), as loose code passes a position.
    static PosInfos fromRecord(const Dynamic& record);
    Dynamic toRecord() const;
};

using TraceFunction = std::function<void(const Dynamic& value, const PosInfos* infos)>;

// The text of a trace: the value with the custom parameters joined on with ",".
std::string traceText(const Dynamic& value, const PosInfos* infos);
// The line the standard function writes, without its line break.
std::string traceLine(const Dynamic& value, const PosInfos* infos);
void standardTrace(const Dynamic& value, const PosInfos* infos);

// The current trace function (the standard one at start-up); never empty.
TraceFunction traceFunction();
// Replaces it; an empty function puts the standard one back. Any thread may trace: the
// function sees one trace at a time, and once this returns no thread still runs the function
// it replaced (a test's collector may die with the test). The function runs with the trace
// lock held, so it may trace or replace itself but must not wait for another thread that traces.
// Answers the function it replaced.
TraceFunction setTraceFunction(TraceFunction function);
void trace(const Dynamic& value, const PosInfos* infos);
// A trace from a file and line with custom parameters (none: no custom parameters).
void traceAt(const Dynamic& value, const char* fileName, Int lineNumber, const char* methodName, std::vector<Dynamic> params);
// A trace of plain text from a file and line: the same as traceAt with the text and no custom
// parameters, but while the standard function is in place the line is written as it stands,
// with no value or place made for it, so a diagnostic on the frame path allocates nothing.
void traceTextAt(std::string_view text, const char* fileName, Int lineNumber, const char* methodName);

}  // namespace rt

// trace(value, params…) from this place in the source.
#define RT_TRACE(value, ...) ::rt::traceAt((value), __FILE_NAME__, __LINE__, __func__, {__VA_ARGS__})

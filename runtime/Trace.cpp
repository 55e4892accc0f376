#include "runtime/Trace.h"

#include <cstdio>
#include <mutex>

namespace rt {

namespace {
std::mutex traceLock;
TraceFunction& current() {
    static TraceFunction function = standardTrace;
    return function;
}
}  // namespace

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
    Dynamic record = Dynamic::record({{"fileName", fileName}, {"lineNumber", lineNumber}, {"className", className}, {"methodName", methodName}});
    if (customParams) record.rec()->set("customParams", Dynamic(std::make_shared<Array>(customParams->begin(), customParams->end())));
    return record;
}

std::string traceLine(const Dynamic& value, const PosInfos* infos) {
    std::string text = value.toString();
    if (!infos) return "?? " + text;
    if (infos->customParams)
        for (auto& param : *infos->customParams) text += "," + param.toString();
    return infos->fileName + ":" + std::to_string(infos->lineNumber) + ": " + text;
}

void standardTrace(const Dynamic& value, const PosInfos* infos) {
    std::string line = traceLine(value, infos) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

TraceFunction traceFunction() {
    std::lock_guard<std::mutex> hold(traceLock);
    return current();
}

void setTraceFunction(TraceFunction function) {
    std::lock_guard<std::mutex> hold(traceLock);
    current() = function ? std::move(function) : TraceFunction(standardTrace);
}

void trace(const Dynamic& value, const PosInfos* infos) {
    TraceFunction function = traceFunction();  // called outside the lock: it may trace itself
    function(value, infos);
}

void traceAt(const Dynamic& value, const char* fileName, Int lineNumber, const char* methodName, std::vector<Dynamic> params) {
    PosInfos infos{fileName, lineNumber, "", methodName, std::nullopt};
    if (!params.empty()) infos.customParams = std::move(params);
    trace(value, &infos);
}

}  // namespace rt

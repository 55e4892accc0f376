#pragma once
#include "engine/system/debug/log/LogStyle.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"

namespace zazovu::system::frontEnds {

// The engine's log (FlxG.log). There is no log window, so its calls do nothing: what the program
// prints goes through the trace call. Redirecting traces puts this front end's own handler in
// place of the trace function, which drops every message.
class LogFrontEnd : public rt::Object {
    RT_CLASS(LogFrontEnd)
public:
    bool redirectTraces = false;
    // The trace function when the front end was made; switching redirection off puts it back.
    rt::TraceFunction _standardTraceFunction;

    void construct();

    void add(const rt::Dynamic&) {}
    void warn(const rt::Dynamic&) {}
    void error(const rt::Dynamic&) {}
    void notice(const rt::Dynamic&) {}
    void advanced(const rt::Dynamic&, const rt::Ref<debug::log::LogStyle>& = nullptr, bool = false) {}
    void clear() {}

    bool set_redirectTraces(bool value);
    void processTraceData(const rt::Dynamic& value, const rt::PosInfos* infos);
};

}  // namespace zazovu::system::frontEnds

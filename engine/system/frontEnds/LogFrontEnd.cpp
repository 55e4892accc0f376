/*
 * Switches the program's trace output between the function found at construction and a handler of
 * its own. The redirected path runs from the runtime's trace call through processTraceData, where
 * the message ends. The logging calls bound by name ignore their arguments.
 */
#include "engine/system/frontEnds/LogFrontEnd.h"

#include <vector>

namespace zazovu::system::frontEnds {

// Must run before any redirection, as this saved function is what switching it off restores.
void LogFrontEnd::construct() { _standardTraceFunction = rt::traceFunction(); }

bool LogFrontEnd::set_redirectTraces(bool value) {
    if (value) {
        std::weak_ptr<LogFrontEnd> weak = self<LogFrontEnd>();
        // The runtime keeps this handler, so it holds the log weakly: the log can still be freed,
        // and traces arriving afterwards are dropped. Setting false installs the saved function
        // even if nothing was redirected.
        rt::setTraceFunction([weak](const rt::Dynamic& traced, const rt::PosInfos* infos) {
            if (auto log = weak.lock()) log->processTraceData(traced, infos);
        });
    } else {
        rt::setTraceFunction(_standardTraceFunction);
    }
    return redirectTraces = value;
}

void LogFrontEnd::processTraceData(const rt::Dynamic& value, const rt::PosInfos* infos) {
    // The message and its parameters as a log line would take them; with no log to show them,
    // they are dropped.
    std::vector<rt::Dynamic> message{value};
    // Both the position and its extra parameters may be absent. A trace of "a" with extras 1 and 2
    // gives the three values "a", 1, 2.
    if (infos && infos->customParams) message.insert(message.end(), infos->customParams->begin(), infos->customParams->end());
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::LogFrontEnd;

RT_REGISTER(LogFrontEnd, "zazovu.system.frontEnds.LogFrontEnd", rt::Object) {
    RT_PROPERTY_SET(c, redirectTraces);
    c.method("add", [](LogFrontEnd&, const std::vector<rt::Dynamic>&) { return rt::Dynamic(); });
    c.method("warn", [](LogFrontEnd&, const std::vector<rt::Dynamic>&) { return rt::Dynamic(); });
    c.method("error", [](LogFrontEnd&, const std::vector<rt::Dynamic>&) { return rt::Dynamic(); });
    c.method("clear", [](LogFrontEnd&, const std::vector<rt::Dynamic>&) { return rt::Dynamic(); });
    c.method("notice", [](LogFrontEnd&, const std::vector<rt::Dynamic>&) { return rt::Dynamic(); });
    RT_METHOD(c, advanced);
    RT_METHOD(c, set_redirectTraces);
    // Calls by name may leave out either argument: a missing value becomes null, and a missing
    // position is built from a null record.
    c.method("processTraceData", [](LogFrontEnd& log, const std::vector<rt::Dynamic>& a) {
        rt::PosInfos infos = rt::PosInfos::fromRecord(a.size() > 1 ? a[1] : rt::Dynamic());
        log.processTraceData(a.empty() ? rt::Dynamic() : a[0], &infos);
        return rt::Dynamic();
    });
    c.fieldBy(
        "_standardTraceFunction",
        [](LogFrontEnd& log) {
            // The wrapper captures the function rather than the log, so it stays callable after
            // the log is gone.
            auto function = log._standardTraceFunction;
            return rt::Dynamic::function([function](const std::vector<rt::Dynamic>& a) {
                rt::PosInfos infos = rt::PosInfos::fromRecord(a.size() > 1 ? a[1] : rt::Dynamic());
                // A missing or null position is passed on as a null pointer, so the trace function
                // can tell it from a real one.
                if (function) function(a.empty() ? rt::Dynamic() : a[0], a.size() > 1 && !a[1].isNull() ? &infos : nullptr);
                return rt::Dynamic();
            });
        },
        {}, false);
}

#include "engine/system/frontEnds/LogFrontEnd.h"

#include "platform/log/Trace.h"

namespace zazovu::system::frontEnds {

void LogFrontEnd::add(const rt::Dynamic& data) { advanced(data, ""); }
void LogFrontEnd::warn(const rt::Dynamic& data) { advanced(data, "[WARNING] "); }
void LogFrontEnd::error(const rt::Dynamic& data) { advanced(data, "[ERROR] "); }
void LogFrontEnd::notice(const rt::Dynamic& data) { advanced(data, "[NOTICE] "); }
void LogFrontEnd::advanced(const rt::Dynamic& data, const std::string& prefix) { platform::log::trace(prefix + data.toString()); }

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::LogFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::LogFrontEnd, "zazovu.system.frontEnds.LogFrontEnd", rt::Object) {
    c.field("redirectTraces", &LogFrontEnd::redirectTraces);
    c.method("add", &LogFrontEnd::add);
    c.method("warn", &LogFrontEnd::warn);
    c.method("error", &LogFrontEnd::error);
    c.method("notice", &LogFrontEnd::notice);
    c.method("advanced", &LogFrontEnd::advanced);
}

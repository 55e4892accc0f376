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
    RT_FIELD(c, redirectTraces);
    RT_METHOD(c, add);
    RT_METHOD(c, warn);
    RT_METHOD(c, error);
    RT_METHOD(c, notice);
    RT_METHOD(c, advanced);
}

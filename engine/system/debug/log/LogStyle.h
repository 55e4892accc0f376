#pragma once
#include <functional>
#include <optional>
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::system::debug::log {

// How one kind of log message looks: its prefix, colour (RRGGBB) and font, the sound tied to
// it and whether it opens the console. The five styles are shared: a change to one is seen by
// every later user.
class LogStyle : public rt::Object {
    RT_CLASS(LogStyle)
public:
    std::string prefix;
    std::string color = "FFFFFF";
    rt::Int size = 12;
    bool bold = false;
    bool italic = false;
    bool underlined = false;
    std::optional<std::string> errorSound;
    bool openConsole = false;
    std::function<void()> callbackFunction;

    // A null prefix is empty and a null colour "FFFFFF".
    void construct(std::optional<std::string> prefix = "", std::optional<std::string> color = "FFFFFF", rt::Int size = 12,
                   bool bold = false, bool italic = false, bool underlined = false, std::optional<std::string> errorSound = std::nullopt,
                   bool openConsole = false, std::function<void()> callbackFunction = nullptr);

    static inline rt::Ref<LogStyle> NORMAL = rt::make<LogStyle>();
    static inline rt::Ref<LogStyle> WARNING =
        rt::make<LogStyle>("[WARNING] ", "D9F85C", 12, false, false, false, "zazovu/sounds/beep", true);
    static inline rt::Ref<LogStyle> ERROR = rt::make<LogStyle>("[ERROR] ", "FF8888", 12, false, false, false, "zazovu/sounds/beep", true);
    static inline rt::Ref<LogStyle> NOTICE = rt::make<LogStyle>("[NOTICE] ", "5CF878");
    static inline rt::Ref<LogStyle> CONSOLE = rt::make<LogStyle>("> ", "5A96FA");
};

}  // namespace zazovu::system::debug::log

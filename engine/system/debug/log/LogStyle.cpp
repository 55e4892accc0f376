/*
 * Fills in a log style from its arguments and registers the class for reflection, with a factory
 * that builds a style from a list of dynamic values.
 */
#include "engine/system/debug/log/LogStyle.h"

namespace zazovu::system::debug::log {

void LogStyle::construct(std::optional<std::string> prefix_, std::optional<std::string> color_, rt::Int size_, bool bold_, bool italic_,
                         bool underlined_, std::optional<std::string> errorSound_, bool openConsole_,
                         std::function<void()> callbackFunction_) {
    prefix = prefix_.value_or("");
    color = color_.value_or("FFFFFF");
    size = size_;
    bold = bold_;
    italic = italic_;
    underlined = underlined_;
    // Stays empty when no sound is given, unlike prefix and colour, which get a default.
    errorSound = std::move(errorSound_);
    openConsole = openConsole_;
    callbackFunction = std::move(callbackFunction_);
}

}  // namespace zazovu::system::debug::log

using zazovu::system::debug::log::LogStyle;

RT_REGISTER(LogStyle, "zazovu.system.debug.log.LogStyle", rt::Object) {
    RT_FIELD(c, prefix);
    RT_FIELD(c, color);
    RT_FIELD(c, size);
    RT_FIELD(c, bold);
    RT_FIELD(c, italic);
    RT_FIELD(c, underlined);
    RT_FIELD(c, errorSound);
    RT_FIELD(c, openConsole);
    RT_FIELD(c, callbackFunction);
    RT_STATIC(c, NORMAL);
    RT_STATIC(c, WARNING);
    RT_STATIC(c, ERROR);
    RT_STATIC(c, NOTICE);
    RT_STATIC(c, CONSOLE);
    // The arguments come in the order of construct, and trailing ones may be left out.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        // A missing text takes the default here; an explicit null is passed on, and construct
        // replaces it.
        auto text = [&](size_t i, const char* otherwise) -> std::optional<std::string> {
            if (i >= a.size()) return std::string(otherwise);
            return a[i].isNull() ? std::nullopt : std::optional<std::string>(a[i].toString());
        };
        // Missing and null both mean false.
        auto flag = [&](size_t i) { return !arg(i).isNull() && arg(i).asBool(); };
        std::function<void()> callback;
        // The lambda holds the function, so it lives as long as the style. Anything but a function
        // leaves the callback empty.
        if (auto f = arg(8).fn()) callback = [f] { f->call({}); };
        return rt::make<LogStyle>(text(0, ""), text(1, "FFFFFF"), arg(2).isNull() ? 12 : arg(2).asInt(), flag(3), flag(4), flag(5),
                                  arg(6).isString() ? std::optional<std::string>(arg(6).str()) : std::nullopt, flag(7), callback);
    });
}

/*
 * Fills window and render context attributes from dynamic values by field name, and tells whether
 * a name is known. Each setByName walks a chain of names, converts the value to the member's type
 * and answers false, with nothing changed, for a name it lacks. A "context" record is passed on
 * field by field to the context's own setByName. hasField reads separate name tables, so a new
 * field belongs in both its table and its chain.
 */
#include "platform/app/WindowAttributes.h"

#include <array>
#include <string_view>

namespace platform::app {

namespace {

// Null becomes "unset", which stays distinct from 0: an x of 0 is a real coordinate, an x of null
// is no position.
std::optional<rt::Int> optionalInt(const rt::Dynamic& value) {
    if (value.isNull()) return std::nullopt;
    return value.asInt();
}

// "context" is left out because hasField tests it separately.
constexpr std::array<std::string_view, 16> windowFields = {
    "allowHighDPI", "alwaysOnTop", "borderless", "element",   "frameRate", "fullscreen", "height", "hidden",
    "maximized",    "minimized",   "parameters", "resizable", "title",     "width",      "x",      "y"};
constexpr std::array<std::string_view, 8> contextFields = {"antialiasing", "background", "colorDepth", "depth",
                                                           "hardware",     "stencil",    "type",       "vsync"};

}  // namespace

bool WindowAttributes::hasField(const std::string& name) const {
    for (auto field : windowFields)
        if (field == name) return true;
    return name == "context";
}

// Whatever is not a record turns "parameters" into a new empty record, so this call never leaves
// that pointer null. A null "title" becomes an empty string, and a null "frameRate" unsets the
// rate.
bool WindowAttributes::setByName(const std::string& name, const rt::Dynamic& value) {
    if (name == "allowHighDPI")
        allowHighDPI = value.asBool();
    else if (name == "alwaysOnTop")
        alwaysOnTop = value.asBool();
    else if (name == "borderless")
        borderless = value.asBool();
    else if (name == "element")
        element = value;
    else if (name == "frameRate")
        frameRate = value.isNull() ? std::nullopt : std::optional<double>(value.asFloat());
    else if (name == "fullscreen")
        fullscreen = value.asBool();
    else if (name == "height")
        height = value.asInt();
    else if (name == "hidden")
        hidden = value.asBool();
    else if (name == "maximized")
        maximized = value.asBool();
    else if (name == "minimized")
        minimized = value.asBool();
    else if (name == "parameters")
        parameters = value.rec() ? value.rec() : std::make_shared<rt::Record>();
    else if (name == "resizable")
        resizable = value.asBool();
    else if (name == "title")
        title = value.isNull() ? std::string() : value.toString();
    else if (name == "width")
        width = value.asInt();
    else if (name == "x")
        x = optionalInt(value);
    else if (name == "y")
        y = optionalInt(value);
    else if (name == "context") {
        // Merges instead of replacing: context fields the record does not name keep their values.
        // The inner result is not used, so the answer is true even for a field the context does
        // not know.
        if (auto record = value.rec())
            for (auto& [field, fieldValue] : record->fields()) context.setByName(field, fieldValue);
    } else
        return false;
    return true;
}

bool RenderContextAttributes::hasField(const std::string& name) const {
    for (auto field : contextFields)
        if (field == name) return true;
    return false;
}

bool RenderContextAttributes::setByName(const std::string& name, const rt::Dynamic& value) {
    if (name == "antialiasing")
        antialiasing = value.asInt();
    else if (name == "background")
        background = optionalInt(value);
    else if (name == "colorDepth")
        colorDepth = value.asInt();
    else if (name == "depth")
        depth = value.asBool();
    else if (name == "hardware")
        hardware = value.asBool();
    else if (name == "stencil")
        stencil = value.asBool();
    else if (name == "type")
        type = value.isNull() ? std::nullopt : std::optional<std::string>(value.toString());
    else if (name == "vsync")
        vsync = value.asBool();
    else
        return false;
    return true;
}

}  // namespace platform::app

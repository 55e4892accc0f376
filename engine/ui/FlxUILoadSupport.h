#pragma once
// Small helpers shared by the layout loader's source files.
#include <cmath>
#include <limits>
#include <string>

#include <optional>

#include "engine/ui/U.h"
#include "platform/display/PictureBudget.h"
#include "runtime/Num.h"
#include "runtime/Xml.h"

namespace zazovu::ui::layout {

// A float as a 32-bit integer, truncated toward zero. NaN gives 0 and values beyond the range
// (infinities included) give the nearest end, so that a bad layout value never reaches an
// undefined conversion.
inline rt::Int toInt32(rt::Float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<rt::Float>(std::numeric_limits<rt::Int>::max())) return std::numeric_limits<rt::Int>::max();
    if (value <= static_cast<rt::Float>(std::numeric_limits<rt::Int>::min())) return std::numeric_limits<rt::Int>::min();
    return static_cast<rt::Int>(std::trunc(value));
}

inline rt::Ref<rt::Xml> firstChildNamed(const rt::Ref<rt::Xml>& data, const std::string& name) {
    if (!data) return nullptr;
    for (auto& child : data->children())
        if (child->isElement() && child->nodeName() == name) return child;
    return nullptr;
}

// An element as its writer finds it in the document: its kind and its name (else its id) as
// written, such as <sprite name="big">.
inline std::string elementText(const rt::Ref<rt::Xml>& element) {
    if (!element) return "<>";
    std::string text = "<" + element->nodeName();
    for (const char* attribute : {"name", "id"})
        if (auto value = element->get(attribute)) {
            text += std::string(" ") + attribute + "=\"" + *value + "\"";
            break;
        }
    return text + ">";
}

// A picture refused while `element` was built or changed, refused again with the element named
// (the innermost one, where elements hold elements), so that the reason says which element of
// the layout asked for it.
[[noreturn]] inline void refusePictureOf(const rt::Ref<rt::Xml>& element, const platform::display::PictureBudgetExceeded& refused) {
    static const std::string named = "layout element ";
    if (refused.message().rfind(named, 0) == 0) throw refused;
    throw platform::display::PictureBudgetExceeded(named + elementText(element) + ": " + refused.message());
}

inline bool hasChildNamed(const rt::Ref<rt::Xml>& data, const std::string& name) { return firstChildNamed(data, name) != nullptr; }

inline constexpr rt::Float infinity = std::numeric_limits<rt::Float>::infinity();

// A size limit of a layout ("min_width", "max_height" ...), absent when the layout leaves it out.
inline std::optional<rt::Float> limitOf(const rt::Dynamic& limits, const char* name) {
    rt::Dynamic value = U::field(limits, name);
    if (value.isNull()) return std::nullopt;
    return value.asFloat();
}

}  // namespace zazovu::ui::layout

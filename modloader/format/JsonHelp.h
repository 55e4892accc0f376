#pragma once
// Typed readers of members of parsed JSON objects, with defaults; a member holding null reads
// as a missing one.
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace modlayer::format {

class JsonHelp : public rt::Object {
    RT_CLASS(JsonHelp)
public:
    // The member's text form when it is there and not empty; else the default ("" for none).
    static std::string str(const rt::Dynamic& json, const std::optional<std::string>& field,
                           const std::optional<std::string>& defaultValue = std::nullopt);
    // Member name → text form of its value, for the object held in the member; empty for none.
    static rt::Ref<rt::StringMap> mapStr(const rt::Dynamic& json, const std::optional<std::string>& field);
    // The member's array as texts, when it is an array; else the default.
    static std::optional<std::vector<std::string>> arrStr(const rt::Dynamic& json, const std::optional<std::string>& field,
                                                          const std::optional<std::vector<std::string>>& defaultValue = std::nullopt);
    // A value's usual printed form: a text is itself, other values as JSON writes them.
    static std::string textOf(const rt::Dynamic& value);
};

}  // namespace modlayer::format

/*
 * Holds a declared parameter's name, type and kind, and works out from the type's spelling how
 * many values one element takes.
 */
#include "platform/display/ShaderParameter.h"

namespace platform::display {

void ShaderParameter::construct(const std::string& parameterName, const std::string& parameterType, bool attribute) {
    name = parameterName;
    type = parameterType;
    isAttribute = attribute;
}

int ShaderParameter::componentCount() const {
    // The digit ending the name is the count: for "vec3", '3' - '0' gives 3. Types not matched
    // here or below count as one value.
    if (type.size() == 4 && (type.rfind("vec", 0) == 0)) return type[3] - '0';
    if (type.size() == 5 && (type.rfind("bvec", 0) == 0 || type.rfind("ivec", 0) == 0)) return type[4] - '0';
    if (type == "mat2") return 4;
    if (type == "mat3") return 9;
    if (type == "mat4") return 16;
    return 1;
}

}  // namespace platform::display

using platform::display::ShaderParameter;
RT_REGISTER(platform::display::ShaderParameter, "platform.display.ShaderParameter", rt::Object) {
    RT_FIELD(c, name);
    RT_FIELD(c, type);
    RT_FIELD(c, isAttribute);
    RT_FIELD(c, value);
}

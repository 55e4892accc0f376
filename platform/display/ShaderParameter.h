#pragma once
// One attribute or uniform a shader declares, with the values the caller sets for it: an
// attribute reads its values per vertex, a uniform its first elements. Booleans are 0 or 1.
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace platform::display {

class ShaderParameter : public rt::Object {
    RT_CLASS(ShaderParameter)
public:
    std::string name;
    std::string type;  // the declared GLSL type: "float", "vec4", "bool", "mat4" …
    bool isAttribute = false;
    std::vector<double> value;

    void construct(const std::string& name = "", const std::string& type = "float", bool isAttribute = false);

    // Values per element of the type: 1 for float and bool, 4 for vec4, 16 for mat4.
    int componentCount() const;
    bool isBool() const { return type.rfind("bool", 0) == 0; }
};

}  // namespace platform::display

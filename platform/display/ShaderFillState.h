#pragma once
// What a shader fill draws with, copied when the fill is recorded: the sources and the values
// of every parameter and input at that moment. Later changes to the shader do not reach it.
#include <string>
#include <vector>

#include "platform/display/ShaderInput.h"
#include "runtime/Reflect.h"

namespace platform::display {

class Shader;

class ShaderFillState : public rt::Object {
    RT_CLASS(ShaderFillState)
public:
    struct Parameter {
        std::string name;
        std::string type;
        bool isAttribute = false;
        int components = 1;
        std::vector<double> value;
    };
    struct Input {
        std::string name;
        rt::Ref<BitmapData> bitmap;
        ShaderFilter filter = ShaderFilter::NEAREST;
    };

    std::string vertexSource;    // as written, without the precision header
    std::string fragmentSource;
    std::vector<Parameter> parameters;
    std::vector<Input> inputs;  // in declaration order: input i samples texture unit i

    void construct(const Shader& shader);
    const Parameter* parameter(const std::string& name) const;
};

}  // namespace platform::display

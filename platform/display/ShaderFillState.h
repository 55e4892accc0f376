#pragma once
// What a shader fill draws with, copied when the fill is recorded: the sources and the values
// of every parameter and input at that moment. Later changes to the shader do not reach it.
#include <cstdint>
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

    std::string vertexSource;  // as written, without the precision header
    std::string fragmentSource;
    std::vector<Parameter> parameters;
    std::vector<Input> inputs;  // in declaration order: input i samples texture unit i
    // The same number for every state with these two sources (see sourceIdOf); renderers key
    // their compiled programs by it. Set again by whoever changes the sources afterwards.
    std::uint64_t sourceId = 0;

    void construct(const Shader& shader);
    const Parameter* parameter(const std::string& name) const;

    // Takes the shader's sources and values again, reusing this state's storage.
    void assign(const Shader& shader);
    // True when this state holds exactly what the shader holds now.
    bool matches(const Shader& shader) const;
    // The same, where the caller knows the id of the shader's sources as they stand
    // (sourceIdOf): the sources are compared by id instead of character by character.
    bool matches(const Shader& shader, std::uint64_t shaderSourceId) const;
    // True when `assign(shader)` would fit in the storage this state already has.
    bool hasRoomFor(const Shader& shader) const;
    // The number of parameter values this state has room for.
    size_t room() const;

    // A number of its own for each distinct pair of sources, the same for as long as the
    // program runs; finding a pair seen before allocates nothing.
    static std::uint64_t sourceIdOf(const std::string& vertexSource, const std::string& fragmentSource);

private:
    // Everything matches compares but the sources.
    bool matchesValues(const Shader& shader) const;
};

}  // namespace platform::display

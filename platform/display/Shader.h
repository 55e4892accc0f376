#pragma once
// A GPU program given as GLSL sources without a version line. Building the object makes no GL
// call (loader threads build shaders too): it scans the declarations, so that every attribute
// and uniform not named "openfl_…" becomes a ShaderParameter and every sampler2D a ShaderInput,
// each stored into the shader's field of the same name when the class has one. The renderer
// compiles the program on the main thread the first time it draws with it.
#include <string>
#include <vector>

#include "platform/display/ShaderInput.h"
#include "platform/display/ShaderParameter.h"
#include "runtime/Reflect.h"

namespace platform::display {

class Shader : public rt::Object {
    RT_CLASS(Shader)
public:
    // Set these before construct runs (a derived shader sets them, then calls its parent's construct).
    std::string glVertexSource;
    std::string glFragmentSource;

    void construct();

    const std::vector<rt::Ref<ShaderParameter>>& parameters() const { return parameters_; }
    const std::vector<rt::Ref<ShaderInput>>& inputs() const { return inputs_; }
    // Null when the sources declare no such name.
    rt::Ref<ShaderParameter> parameter(const std::string& name) const;
    rt::Ref<ShaderInput> input(const std::string& name) const;

    // The first lines of both stages as compiled: GLSL ES 1.00 and one float precision, the
    // same in both stages because some uniforms are declared in both.
    static const std::string& precisionHeader();

protected:
    // Finds the declarations and makes the parameters and inputs; called by construct.
    void scanSources();

private:
    void scan(const std::string& source, bool vertexStage);
    std::vector<rt::Ref<ShaderParameter>> parameters_;
    std::vector<rt::Ref<ShaderInput>> inputs_;
};

}  // namespace platform::display

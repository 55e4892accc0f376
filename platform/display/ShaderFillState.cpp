#include "platform/display/ShaderFillState.h"

#include "platform/display/Shader.h"

namespace platform::display {

void ShaderFillState::construct(const Shader& shader) {
    vertexSource = shader.glVertexSource;
    fragmentSource = shader.glFragmentSource;
    for (auto& p : shader.parameters()) parameters.push_back({p->name, p->type, p->isAttribute, p->componentCount(), p->value});
    for (auto& i : shader.inputs()) inputs.push_back({i->name, i->input, i->filter});
}

const ShaderFillState::Parameter* ShaderFillState::parameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace platform::display

using platform::display::ShaderFillState;
RT_REGISTER(platform::display::ShaderFillState, "platform.display.ShaderFillState", rt::Object) {
    RT_FIELD(c, vertexSource);
    RT_FIELD(c, fragmentSource);
}

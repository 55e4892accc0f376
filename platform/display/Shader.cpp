/*
 * Reads the declarations out of GLSL text with a regular expression and keeps them in two lists
 * that parameter and input search by name. The vertex source is scanned first, so a uniform
 * declared in both stages is made from its vertex declaration and skipped in the fragment one.
 */
#include "platform/display/Shader.h"

#include <regex>

namespace platform::display {

namespace {

std::string withoutComments(const std::string& source) {
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(source, comments, " ");
}

}  // namespace

void Shader::construct() { scanSources(); }

const std::string& Shader::precisionHeader() {
    static const std::string header = "#version 100\n#ifdef GL_ES\nprecision highp float;\n#endif\n";
    return header;
}

rt::Ref<ShaderParameter> Shader::parameter(const std::string& name) const {
    for (auto& p : parameters_)
        if (p->name == name) return p;
    return nullptr;
}

rt::Ref<ShaderInput> Shader::input(const std::string& name) const {
    for (auto& i : inputs_)
        if (i->name == name) return i;
    return nullptr;
}

void Shader::scanSources() {
    parameters_.clear();
    inputs_.clear();
    scan(glVertexSource, true);
    scan(glFragmentSource, false);
}

void Shader::scan(const std::string& source, bool vertexStage) {
    // "uniform mediump vec4 tint[2];" gives type vec4 and name tint, dropping precision and array
    // size. Each name needs its own declaration, as a comma-separated list does not match.
    static const std::regex declaration(R"(\b(attribute|uniform)\s+(?:(?:lowp|mediump|highp)\s+)?(\w+)\s+(\w+)\s*(?:\[[^\]]*\])?\s*;)");
    std::string text = withoutComments(source);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it) {
        const auto& match = *it;
        bool attribute = match[1] == "attribute";
        if (attribute && !vertexStage) continue;
        std::string type = match[2], name = match[3];
        if (type == "sampler2D") {
            if (input(name)) continue;
            // The index is the place in the list; repeated names were skipped above, so indices
            // run 0, 1, 2 without gaps.
            auto made = rt::make<ShaderInput>(name, static_cast<rt::Int>(inputs_.size()));
            inputs_.push_back(made);
            if (classInfo().findField(name)) setFieldByName(name, rt::Dynamic(made));
            continue;
        }
        // Searching from position 0 backwards makes this a test of the prefix only. Samplers were
        // handled above, so the prefix does not exclude them.
        if (name.rfind("openfl_", 0) == 0 || parameter(name)) continue;
        auto made = rt::make<ShaderParameter>(name, type, attribute);
        parameters_.push_back(made);
        if (classInfo().findField(name)) setFieldByName(name, rt::Dynamic(made));
    }
}

}  // namespace platform::display

using platform::display::Shader;
RT_REGISTER(platform::display::Shader, "platform.display.Shader", rt::Object) {
    RT_FIELD(c, glVertexSource);
    RT_FIELD(c, glFragmentSource);
}

#pragma once
// Shader filters for tests: a fragment source over the framework's picture input, with the
// built-in vertex source.
#include <string>

#include "platform/display/GraphicsShader.h"
#include "platform/filters/ShaderFilter.h"
#include "runtime/Dynamic.h"

class PictureShader : public platform::display::GraphicsShader {
    RT_CLASS(PictureShader)
public:
    rt::Ref<platform::display::ShaderParameter> level;
    // `body` computes gl_FragColor from `picture` (the premultiplied texel) and `uv`.
    void construct(const std::string& body = "") {
        if (!body.empty())
            glFragmentSource =
                "varying vec2 openfl_TextureCoordv;\nuniform sampler2D bitmap;\nuniform float level;\n"
                "void main(void) {\n    vec2 uv = openfl_TextureCoordv;\n"
                "    vec4 picture = texture2D(bitmap, uv);\n    " +
                body + "\n}\n";
        GraphicsShader::construct();
    }
};

inline rt::Ref<platform::filters::ShaderFilter> filterOf(const std::string& body) {
    return rt::make<platform::filters::ShaderFilter>(rt::make<PictureShader>(body));
}

// A `filters` value as the engine sets it: a loose array of filter objects.
inline rt::Dynamic filterArray(std::initializer_list<rt::Ref<platform::filters::ShaderFilter>> filters) {
    auto array = std::make_shared<rt::Array>();
    for (auto& f : filters) array->push_back(rt::Dynamic(rt::Ref<rt::Object>(f)));
    return rt::Dynamic(array);
}

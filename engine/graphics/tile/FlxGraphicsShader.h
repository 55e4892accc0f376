#pragma once
// The default shader of quad batches and the base of the game's shaders: the batch's
// per-vertex alpha and colour transform reach the GPU through its attributes. A derived
// shader sets both sources (this vertex source unchanged, this fragment header followed by its
// own code) before it calls construct, which keeps them.
#include "platform/display/GraphicsShader.h"

namespace zazovu::graphics::tile {

class FlxGraphicsShader : public platform::display::GraphicsShader {
    RT_CLASS(FlxGraphicsShader)
public:
    using ShaderParameter = platform::display::ShaderParameter;

    // Filled by the declaration scan through their names.
    rt::Ref<ShaderParameter> alpha;
    rt::Ref<ShaderParameter> colorMultiplier;
    rt::Ref<ShaderParameter> colorOffset;
    rt::Ref<ShaderParameter> hasColorTransform;
    rt::Ref<ShaderParameter> hasTransform;

    void construct();

    static const std::string& builtInVertexSource();
    static const std::string& builtInFragmentSource();
    // The framework's fragment header followed by the engine's, ending with zazovu_texture2D:
    // what a derived shader's fragment source starts with.
    static const std::string& fragmentHeader();
};

}  // namespace zazovu::graphics::tile

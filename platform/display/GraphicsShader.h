#pragma once
// A shader that fills vector drawing: it samples the fill's bitmap through its `bitmap` input
// (texels premultiplied) and receives the framework's per-vertex alpha and colour transform.
// A shader fill records a copy of it, so the object can be set up anew for the next fill.
#include "platform/display/GraphicsShaderSnapshot.h"
#include "platform/display/Shader.h"

namespace platform::display {

class ShaderFillState;

class GraphicsShader : public Shader, public GraphicsShaderSnapshot {
    RT_CLASS(GraphicsShader)
public:
    rt::Ref<ShaderInput> bitmap;

    // Keeps sources already set; fills in the built-in ones where none is.
    void construct();

    static const std::string& defaultVertexSource();
    static const std::string& defaultFragmentSource();
    // The framework's own parts of those sources, for shaders that build on them: the vertex
    // declarations, the statements of its vertex main, and the fragment declarations.
    static const std::string& vertexHeader();
    static const std::string& vertexBody();
    static const std::string& fragmentHeader();

    // Fills recorded while the values stay the same share one copy; a copy no recorded fill
    // holds any more is overwritten in place, so a steady frame copies nothing new.
    rt::Ref<rt::Object> snapshotForFill() override;
    rt::Ref<BitmapData> fillBitmap() override;

private:
    std::vector<rt::Ref<ShaderFillState>> fills_;
};

}  // namespace platform::display

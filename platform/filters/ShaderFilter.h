#pragma once
// A filter that runs a shader over the object's rendered picture: the picture is the shader's
// `bitmap` input (texels premultiplied), drawn as one quad whose texture coordinates run from
// (0, 0) at the top-left to (1, 1) at the bottom-right. The shader's parameters are read at
// every frame the object is drawn. A shader without sources passes the picture through.
#include "platform/display/Shader.h"
#include "platform/filters/BitmapFilter.h"

namespace platform::filters {

class ShaderFilter : public BitmapFilter {
    RT_CLASS(ShaderFilter)
public:
    rt::Ref<display::Shader> shader;
    // Pixels added around the picture on each side. The picture already covers the whole
    // target, so they are kept for callers and change nothing drawn.
    rt::Int bottomExtension = 0;
    rt::Int leftExtension = 0;
    rt::Int rightExtension = 0;
    rt::Int topExtension = 0;

    void construct(const rt::Ref<display::Shader>& shader = nullptr);
    rt::Ref<BitmapFilter> clone() override;
};

}  // namespace platform::filters

#pragma once
// A sampler a shader declares: the bitmap it samples and how texels are filtered.
#include <string>

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"

namespace platform::display {

enum class ShaderFilter { LINEAR, NEAREST };

class ShaderInput : public rt::Object {
    RT_CLASS(ShaderInput)
public:
    std::string name;
    rt::Ref<BitmapData> input;
    ShaderFilter filter = ShaderFilter::NEAREST;
    rt::Int index = 0;  // the texture unit, in declaration order

    void construct(const std::string& name = "", rt::Int index = 0);
};

}  // namespace platform::display

RT_ENUM(platform::display::ShaderFilter, "platform.display.ShaderFilter", "LINEAR", "NEAREST")

#pragma once
// A full-screen shader pass over the finished frame. The pass is inert: code and scripts
// written against it load and run, but nothing it does changes what is drawn.
#include <string>

#include "runtime/Reflect.h"

namespace platform::geom {
class Rectangle;
}

namespace zazovu::effects::postprocess {

class PostProcess : public rt::Object {
    RT_CLASS(PostProcess)
public:
    // The source is taken and dropped.
    void construct(const std::string& fragmentShader = "");

    void enable(const rt::Ref<PostProcess>& to = nullptr);
    void update(rt::Float elapsed);
    void render(const rt::Ref<platform::geom::Rectangle>& rect);
    void capture();
    void rebuild();
    void setUniform(const std::string& uniform, rt::Float value);
    // The `to` property can be written (a post process or null) and stores nothing.
    void set_to(const rt::Ref<PostProcess>& value);
};

}  // namespace zazovu::effects::postprocess

#pragma once
// Implemented by shaders that can fill vector shapes: a shader object is reused with new
// parameter values before the recorded commands are drawn, so a shader fill keeps a copy.
#include "runtime/Ref.h"

namespace rt {
class Object;
}

namespace platform::display {

class BitmapData;

class GraphicsShaderSnapshot {
public:
    virtual ~GraphicsShaderSnapshot() = default;
    // A copy of the shader as it is now: parameter values, bitmap input and filter.
    virtual rt::Ref<rt::Object> snapshotForFill() = 0;
    // The bitmap the copy samples, for software drawing; null when it has none.
    virtual rt::Ref<BitmapData> fillBitmap() = 0;
};

}  // namespace platform::display

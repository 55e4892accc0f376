#pragma once
// Pictures of recorded graphics the GPU path cannot replay (paths, curves, lines, gradients,
// rounded shapes): painted in software once per change and then drawn as a textured quad.
#include <cstdint>
#include <unordered_map>

#include "runtime/Ref.h"

namespace platform::display {
class BitmapData;
class Graphics;
}  // namespace platform::display

namespace platform::gl {

class GlSoftwareGraphics {
public:
    // True when the list holds a command that only the software painter draws.
    static bool needsSoftware(const display::Graphics& graphics);
    // The picture in the graphics' own space with its top-left corner at (x, y); null when
    // the graphics draw nothing.
    const display::BitmapData* imageFor(display::Graphics& graphics, double& x, double& y, std::uint64_t frame);
    void dropUnused(std::uint64_t frame);

private:
    struct Entry {
        rt::WeakRef<display::Graphics> owner;  // a later graphics at the same address is another one
        std::uint64_t version = 0;
        rt::Ref<display::BitmapData> image;
        double x = 0, y = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    std::unordered_map<const void*, Entry> entries_;
};

}  // namespace platform::gl

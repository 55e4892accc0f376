#pragma once
namespace platform::render {

// A rectangle of window pixels (stage coordinates) that drawing is kept inside.
struct ClipRect {
    double x = 0, y = 0, width = 0, height = 0;
};

}  // namespace platform::render

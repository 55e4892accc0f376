#pragma once
// A small built-in pixel font (5×7 cells: digits, capital letters and a few signs), for
// text the platform draws itself before any font file is loaded. Lower-case letters are
// drawn as capitals; characters it lacks are drawn as blanks.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::display {

class BuiltinFont {
public:
    static constexpr int cellWidth = 5;
    static constexpr int cellHeight = 7;

    // The text as straight 0xAARRGGBB pixels, each font pixel `scale`×`scale` screen pixels,
    // one blank font column between characters; transparent elsewhere. Written into `pixels`,
    // whose storage is kept when it is large enough (a counter redraws its text as it changes).
    static void render(const std::string& text, std::uint32_t argb, int scale, int& width, int& height, std::vector<std::uint32_t>& pixels);
};

}  // namespace platform::display

/*
 * Builds the text with a separator before every side, then cuts the first one off: " | L | U"
 * becomes "L | U".
 */
#include "engine/util/FlxDirectionFlags.h"

namespace zazovu::util {

std::string FlxDirectionFlags::toString() const {
    if (value == NONE) return "NONE";
    std::string text;
    if (has(LEFT)) text += " | L";
    if (has(RIGHT)) text += " | R";
    if (has(UP)) text += " | U";
    if (has(DOWN)) text += " | D";
    // Empty when only bits outside the four sides are set.
    return text.size() > 3 ? text.substr(3) : std::string();
}

}  // namespace zazovu::util

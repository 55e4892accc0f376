/*
 * Matches one side exactly, so a combination such as LEFT | RIGHT (0x0011) gives nothing.
 */
#include "engine/util/FlxDirection.h"

namespace zazovu::util {

std::optional<std::string> FlxDirection::toString() const {
    switch (value) {
        case LEFT:
            return "L";
        case RIGHT:
            return "R";
        case UP:
            return "U";
        case DOWN:
            return "D";
        default:
            return std::nullopt;
    }
}

}  // namespace zazovu::util

/*
 * Gives reflection the names of the collection kinds, each with its number of by-name arguments:
 * one for USER, none for the others.
 */
#include "engine/graphics/frames/FlxFrameCollectionType.h"

const rt::EnumInfo& rt::EnumTraits<zazovu::graphics::frames::FlxFrameCollectionType>::info() {
    static const rt::EnumInfo value("zazovu.graphics.frames.FlxFrameCollectionType",
                                    {{"IMAGE", 0}, {"TILES", 0}, {"ATLAS", 0}, {"FONT", 0}, {"USER", 1}, {"FILTER", 0}});
    return value;
}

RT_REGISTER_ENUM(zazovu::graphics::frames::FlxFrameCollectionType)

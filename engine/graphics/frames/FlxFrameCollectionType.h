#pragma once
#include "runtime/Reflect.h"

namespace zazovu::graphics::frames {

// The kind of a frame collection; a graphic files its collections in one list per kind.
// USER carries a text argument by name; no collection of that kind is made here.
enum class FlxFrameCollectionType { IMAGE, TILES, ATLAS, FONT, USER, FILTER };

}  // namespace zazovu::graphics::frames

template <>
struct rt::EnumTraits<zazovu::graphics::frames::FlxFrameCollectionType> {
    static const ::rt::EnumInfo& info();
};

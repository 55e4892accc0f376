#pragma once
#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
}

namespace zazovu::system::frontEnds {

// Logged bitmaps (FlxG.bitmapLog). The game has no bitmap log window, so the calls do nothing.
class BitmapLogFrontEnd : public rt::Object {
    RT_CLASS(BitmapLogFrontEnd)
public:
    void construct() {}
    void add(const rt::Ref<platform::display::BitmapData>&, const std::string& = "") {}
    void clearAt(rt::Int = -1) {}
    void clear() {}
    void viewCache() {}
};

}  // namespace zazovu::system::frontEnds

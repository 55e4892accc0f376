#pragma once
// A picture effect a display object carries in its `filters` list: the renderer draws the
// object and what it holds into an off-screen image, then runs each filter over it in turn.
#include "runtime/Reflect.h"

namespace platform::filters {

class BitmapFilter : public rt::Object {
    RT_CLASS(BitmapFilter)
public:
    void construct() {}
    // A filter with the same settings.
    virtual rt::Ref<BitmapFilter> clone();
};

}  // namespace platform::filters

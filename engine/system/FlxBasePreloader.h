#pragma once
#include <functional>

#include "engine/system/DefaultPreloader.h"

namespace platform::display {
class Bitmap;
class BitmapData;
}  // namespace platform::display

namespace zazovu::system {

// The engine's rules for a loading screen: loading counts as finished from the start, the
// screen stays up for at least `minDisplayTime` seconds, its `update` hook gets the progress
// every frame (never ahead of the share of that time that has passed), and at the end it
// sends "unload" and runs its `destroy` hook, once.
class FlxBasePreloader : public DefaultPreloader {
    RT_CLASS(FlxBasePreloader)
public:
    rt::Float minDisplayTime = 0;
    rt::Float _percent = 0;
    rt::Int _width = 0;
    rt::Int _height = 0;
    bool _loaded = false;
    bool _destroyed = false;
    rt::Float _startTime = 0;

    void construct(rt::Float MinDisplayTime = 0);

    void onInit() override;
    void onLoaded() override;
    void onUpdate(rt::Int, rt::Int) override {}

    // Hooks of the screen that draws: built once on the stage, updated each frame, torn down.
    virtual void create() {}
    virtual void destroy() {}
    virtual void update(rt::Float) {}

    void onEnterFrame(const rt::Ref<platform::events::Event>& event);

    using BitmapLoaded = std::function<void(const rt::Ref<platform::display::Bitmap>&)>;
    using BitmapDataLoaded = std::function<void(const rt::Ref<platform::display::BitmapData>&)>;
    // A new picture of an engine image class, handed to onLoad before it is returned; a null
    // onLoad fails.
    rt::Ref<platform::display::Bitmap> createBitmap(const rt::ClassInfo* bitmapDataClass, const BitmapLoaded& onLoad);
    rt::Ref<platform::display::BitmapData> loadBitmapData(const rt::ClassInfo* bitmapDataClass, const BitmapDataLoaded& onLoad);

protected:
    // The bitmap of an engine image class, made with a size of 0 × 0.
    static rt::Ref<platform::display::BitmapData> bitmapOf(const rt::ClassInfo* bitmapDataClass);
};

}  // namespace zazovu::system

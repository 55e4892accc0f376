/*
 * Runs a loading screen by the clock rather than by real load progress. construct marks loading as
 * finished and notes the start time, onInit sets up the stage, calls create and subscribes to
 * frames, and onEnterFrame then drives update until the minimum time is over. Only at that point
 * does the base class hear that loading is done.
 */
#include "engine/system/FlxBasePreloader.h"

#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/EventListener.h"
#include "runtime/ClassValueConvert.h"

namespace zazovu::system {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::events::Event;
using platform::events::EventListener;

void FlxBasePreloader::construct(rt::Float MinDisplayTime) {
    _loaded = false;
    _destroyed = false;
    _percent = 0;
    minDisplayTime = 0;
    DefaultPreloader::construct();
    minDisplayTime = MinDisplayTime;
    // The clock starts after the base is constructed, so that work does not count towards the
    // minimum time.
    _startTime = platform::Lib::getTimer();
    // Nothing is left to load by the time a screen exists.
    onLoaded();
}

void FlxBasePreloader::onInit() {
    DefaultPreloader::onInit();
    if (auto stage = get_stage()) {
        stage->scaleMode = platform::display::StageScaleMode::NO_SCALE;
        stage->align = platform::display::StageAlign::TOP_LEFT;
    }
    create();
    addEventListener(Event::ENTER_FRAME, EventListener::bindRaw(this, &FlxBasePreloader::onEnterFrame));
}

// Does not call the base version on purpose of order: onEnterFrame calls it once the minimum time
// has passed.
void FlxBasePreloader::onLoaded() {
    _loaded = true;
    _percent = 1;
}

void FlxBasePreloader::onEnterFrame(const rt::Ref<Event>&) {
    rt::Float time = platform::Lib::getTimer() - _startTime;
    // Seconds become the timer's milliseconds. With a minimum of 2 and 500 ms gone, the limit is
    // 500 / 2000, so update gets 0.25 although _percent is 1.
    rt::Float min = minDisplayTime * 1000;
    rt::Float percent = _percent;
    // The bar never runs ahead of the share of the minimum time that has passed.
    if (min > 0 && percent > time / min) percent = time / min;
    if (!_destroyed) update(percent);
    // Testing for a minimum of 0 first avoids the division and ends the screen on its first frame,
    // after one update with 1.
    if (_loaded && (min <= 0 || time / min >= 1)) {
        removeEventListener(Event::ENTER_FRAME, EventListener::bindRaw(this, &FlxBasePreloader::onEnterFrame));
        DefaultPreloader::onLoaded();
        destroy();
        _destroyed = true;
    }
}

rt::Ref<BitmapData> FlxBasePreloader::bitmapOf(const rt::ClassInfo* bitmapDataClass) {
    if (!bitmapDataClass) return nullptr;
    auto instance = bitmapDataClass->creatable() ? bitmapDataClass->create({rt::Dynamic(0), rt::Dynamic(0)}) : bitmapDataClass->create();
    return rt::cast<BitmapData>(instance);
}

rt::Ref<Bitmap> FlxBasePreloader::createBitmap(const rt::ClassInfo* bitmapDataClass, const BitmapLoaded& onLoad) {
    if (!onLoad) rt::fail("FlxBasePreloader.createBitmap: a required argument is null");
    // When bitmapOf gives null, the picture is still made, without bitmap data, and onLoad still
    // runs.
    auto bitmap = rt::make<Bitmap>(bitmapOf(bitmapDataClass));
    onLoad(bitmap);
    return bitmap;
}

rt::Ref<BitmapData> FlxBasePreloader::loadBitmapData(const rt::ClassInfo* bitmapDataClass, const BitmapDataLoaded& onLoad) {
    if (!onLoad) rt::fail("FlxBasePreloader.loadBitmapData: a required argument is null");
    auto bitmapData = bitmapOf(bitmapDataClass);
    onLoad(bitmapData);
    return bitmapData;
}

}  // namespace zazovu::system

using zazovu::system::FlxBasePreloader;

RT_REGISTER(zazovu::system::FlxBasePreloader, "zazovu.system.FlxBasePreloader", zazovu::system::DefaultPreloader) {
    RT_FIELD(c, minDisplayTime);
    RT_FIELD(c, _percent);
    RT_FIELD(c, _width);
    RT_FIELD(c, _height);
    RT_FIELD(c, _loaded);
    RT_FIELD(c, _destroyed);
    RT_FIELD(c, _startTime);
    RT_METHOD(c, create);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, onEnterFrame);
    RT_METHOD(c, createBitmap);
    RT_METHOD(c, loadBitmapData);
}

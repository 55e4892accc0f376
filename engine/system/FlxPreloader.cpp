#include "engine/system/FlxPreloader.h"

namespace zazovu::system {

void FlxPreloader::construct(rt::Float minimum, const rt::Dynamic&) {
    Sprite::construct();
    minDisplayTime = minimum;
}

void FlxPreloader::update(rt::Int nowLoaded, rt::Int nowTotal) {
    loaded = nowLoaded;
    total = nowTotal;
}

// With no display of its own to play out, the preloader completes as soon as loading has.
void FlxPreloader::start() {
    if (started) return;
    started = true;
    if (auto done = onComplete) done();
}

}  // namespace zazovu::system

using zazovu::system::FlxPreloader;

RT_REGISTER(zazovu::system::FlxPreloader, "zazovu.system.FlxPreloader", platform::display::Sprite) {
    c.field("minDisplayTime", &FlxPreloader::minDisplayTime);
    c.field("loaded", &FlxPreloader::loaded);
    c.field("total", &FlxPreloader::total);
    c.field("started", &FlxPreloader::started);
    c.method("update", &FlxPreloader::update);
    c.method("start", &FlxPreloader::start);
}

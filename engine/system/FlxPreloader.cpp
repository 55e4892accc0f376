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
    RT_FIELD(c, minDisplayTime);
    RT_FIELD(c, loaded);
    RT_FIELD(c, total);
    RT_FIELD(c, started);
    RT_METHOD(c, update);
    RT_METHOD(c, start);
}

#include "engine/FlxG.h"

#include "engine/math/FlxRect.h"

namespace zazovu {

void FlxG::boot() {
    if (!worldBounds) worldBounds = math::FlxRect::get(0, 0, 0, 0);
    if (!swipes) swipes = rt::newList<rt::Ref<input::FlxSwipe>>();
}

void FlxG::shutdown() {
    timeScale = 1.0;
    autoPause = true;
    fixedTimestep = true;
    worldDivisions = 6;
    elapsed = 0;
    maxElapsed = 0.1;
    worldBounds = nullptr;
    swipes = nullptr;
    initialZoom = 0;
    initialWidth = initialHeight = 0;
    width = height = 0;
    renderMethod = FlxRenderMethod::BLITTING;
    renderBlit = renderTile = false;
    updateFramerate = drawFramerate = 0;
}

}  // namespace zazovu

using zazovu::FlxG;

RT_REGISTER_ENUM(zazovu::FlxRenderMethod)

RT_REGISTER(zazovu::FlxG, "zazovu.FlxG", rt::Object) {
    c.staticField("timeScale", &FlxG::timeScale);
    c.staticField("autoPause", &FlxG::autoPause);
    c.staticField("fixedTimestep", &FlxG::fixedTimestep);
    c.staticField("worldDivisions", &FlxG::worldDivisions);
    c.staticField("elapsed", &FlxG::elapsed);
    c.staticField("maxElapsed", &FlxG::maxElapsed);
    c.staticField("worldBounds", &FlxG::worldBounds);
    c.staticField("initialZoom", &FlxG::initialZoom);
    c.staticField("initialWidth", &FlxG::initialWidth);
    c.staticField("initialHeight", &FlxG::initialHeight);
    c.staticField("width", &FlxG::width);
    c.staticField("height", &FlxG::height);
    c.staticField("renderMethod", &FlxG::renderMethod);
    c.staticField("renderBlit", &FlxG::renderBlit);
    c.staticField("renderTile", &FlxG::renderTile);
    c.staticField("updateFramerate", &FlxG::updateFramerate);
    c.staticField("drawFramerate", &FlxG::drawFramerate);
}

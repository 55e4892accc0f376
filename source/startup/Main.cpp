/*
 * Sets up the game's display tree once a stage is available. Construction either runs the set-up
 * at once or waits for the event that reports the sprite was added to a stage. The set-up then
 * settles zoom and size, creates the engine's game object from them and lays the frame-rate
 * counter over it. The counter's methods can be called earlier, as they check that it exists.
 */
#include "source/startup/Main.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/display/FPS.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "runtime/ClassValueConvert.h"
#include "source/menus/TitleState.h"
#include "source/startup/Caching.h"

using platform::events::Event;

void Main::main() { platform::Lib::current()->addChild(rt::make<Main>()); }

void Main::construct() {
    gameWidth = 1280;
    gameHeight = 720;
    // Not the first screen shown: setupGame replaces it with Caching before the game object is
    // made.
    initialState = &TitleState::staticClass();
    zoom = -1.0;
    framerate = 120;
    skipSplash = true;
    startFullscreen = false;
    Sprite::construct();
    if (get_stage())
        init(nullptr);
    else
        addEventListener(Event::ADDED_TO_STAGE, platform::events::EventListener::bindRaw(this, &Main::init));
}

void Main::init(const rt::Ref<Event>&) {
    auto listener = platform::events::EventListener::bindRaw(this, &Main::init);
    // Taken off before the set-up so that adding the sprite to a stage again does not build a
    // second game. When construct calls init directly there is no listener to remove.
    if (hasEventListener(Event::ADDED_TO_STAGE)) removeEventListener(Event::ADDED_TO_STAGE, listener);
    setupGame();
}

// Fits by the smaller ratio and widens the other side to fill the stage. A 1920 × 1200 stage with
// a 1280 × 720 design has ratios 1.5 and 1.67, so the zoom is 1.5 and the size 1280 × 800. A zoom
// other than -1 is returned with the size unchanged.
Main::Fit Main::fitToStage(rt::Int stageWidth, rt::Int stageHeight, rt::Int width, rt::Int height, rt::Float zoom) {
    if (zoom != -1.0) return {zoom, width, height};
    double ratioX = static_cast<double>(stageWidth) / width;
    double ratioY = static_cast<double>(stageHeight) / height;
    zoom = std::min(ratioX, ratioY);
    return {zoom, rt::num::toInt(std::ceil(stageWidth / zoom)), rt::num::toInt(std::ceil(stageHeight / zoom))};
}

void Main::setupGame() {
    auto stage = platform::Lib::current()->get_stage();
    if (!stage) stage = get_stage();
    rt::Int stageWidth = stage ? stage->get_stageWidth() : gameWidth;
    rt::Int stageHeight = stage ? stage->get_stageHeight() : gameHeight;
    Fit fit = fitToStage(stageWidth, stageHeight, gameWidth, gameHeight, zoom);
    // The fitted zoom replaces -1, so another call would keep it and not fit again.
    zoom = fit.zoom;
    gameWidth = fit.width;
    gameHeight = fit.height;
    initialState = &Caching::staticClass();
    game = rt::make<zazovu::FlxGame>(gameWidth, gameHeight, initialState, zoom, framerate, framerate, skipSplash, startFullscreen);
    addChild(game);
    fpsCounter = rt::make<platform::display::FPS>(10, 3, 0xFFFFFF);
    addChild(fpsCounter);
    GameDisplay::useCounter(fpsCounter);
    // The save is still bound to the engine's default name here; VeskEngineData.initSave sets
    // the counter again from the game's own save once the title screen has bound it.
    auto data = zazovu::FlxG::save ? zazovu::FlxG::save->data : rt::Dynamic();
    fpsCounter->visible = data.field("fps").asBool();
}

void Main::changeFPSColor(rt::Int color) {
    if (fpsCounter) fpsCounter->textColor = color;
}

rt::Float Main::getFPS() { return fpsCounter ? fpsCounter->get_currentFPS() : 0; }

void Main::toggleFPS(bool show) {
    if (fpsCounter) fpsCounter->visible = show;
}

RT_REGISTER(Main, "Main", platform::display::Sprite) {
    RT_STATIC(c, watermarks);
    RT_FIELD(c, gameWidth);
    RT_FIELD(c, gameHeight);
    RT_FIELD(c, initialState);
    RT_FIELD(c, zoom);
    RT_FIELD(c, framerate);
    RT_FIELD(c, skipSplash);
    RT_FIELD(c, startFullscreen);
    RT_FIELD(c, game);
    RT_FIELD(c, fpsCounter);
    RT_STATIC_METHOD(c, main);
    RT_STATIC_METHOD(c, setFPSCap);
    RT_STATIC_METHOD(c, getFPSCap);
    RT_METHOD(c, init);
    RT_METHOD(c, setupGame);
    RT_METHOD(c, changeFPSColor);
    RT_METHOD(c, getFPS);
    RT_METHOD(c, toggleFPS);
}

/*
 * Starts, resets and clears the engine's shared statics and turns calls on them into changes of
 * the game object, the stage or a front end. boot() makes the services that need no game. init()
 * calls it, stores the game and adds what depends on one, such as input devices and sound, and
 * reset() later restores the play settings. State and reset requests are only recorded on the
 * game, whose own step carries them out, while framerate changes are worked out here and written
 * straight into its timing fields. The block at the end registers the statics by name for runtime
 * access.
 */
#include "engine/FlxG.h"

#include <cmath>
#include <cstdlib>

#include "engine/FlxCamera.h"
#include "engine/FlxCollision.h"
#include "engine/FlxGame.h"
#include "engine/FlxObject.h"
#include "engine/FlxState.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxQuadTree.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/BitmapLogFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/ConsoleFrontEnd.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/frontEnds/WatchFrontEnd.h"
#include "engine/system/scaleModes/RatioScaleMode.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/Lib.h"
#include "platform/app/Window.h"
#include "platform/display/Stage.h"
#include "runtime/Text.h"

namespace zazovu {

using namespace system::frontEnds;

void FlxG::boot() {
    // signals is the last object made below, so finding it set means the whole group exists. Keep
    // it last: a later call must not replace services that others already hold.
    if (signals) return;
    VERSION = rt::make<system::FlxVersion>(4, 10, 0);
    scaleMode = rt::make<system::scaleModes::RatioScaleMode>();
    // Empty until reset() sizes it from the game's width and height.
    worldBounds = math::FlxRect::get(0, 0, 0, 0);
    save = rt::make<util::FlxSave>();
    random = rt::make<math::FlxRandom>();
    swipes = rt::newList<rt::Ref<input::FlxSwipe>>();
    inputs = rt::make<InputFrontEnd>();
    console = rt::make<ConsoleFrontEnd>();
    log = rt::make<LogFrontEnd>();
    bitmapLog = rt::make<BitmapLogFrontEnd>();
    watch = rt::make<WatchFrontEnd>();
    debugger = rt::make<DebuggerFrontEnd>();
    bitmap = rt::make<BitmapFrontEnd>();
    cameras = rt::make<CameraFrontEnd>();
    initialZoom = 0;
    initialWidth = initialHeight = 0;
    signals = rt::make<SignalFrontEnd>();
}

// Leaves signals null, which is what allows boot() to build everything again. The null tests let
// it run when boot() or init() never did. Services that need an explicit destroy() get it before
// their reference is dropped.
void FlxG::shutdown() {
    game = nullptr;
    timeScale = 1.0;
    autoPause = true;
    fixedTimestep = true;
    worldDivisions = 6;
    elapsed = 0;
    maxElapsed = 0.1;
    VERSION = nullptr;
    scaleMode = nullptr;
    worldBounds = nullptr;
    if (save) save->destroy();
    save = nullptr;
    random = nullptr;
    swipes = nullptr;
    inputs = nullptr;
    console = nullptr;
    log = nullptr;
    bitmapLog = nullptr;
    watch = nullptr;
    debugger = nullptr;
    bitmap = nullptr;
    cameras = nullptr;
    initialZoom = 0;
    initialWidth = initialHeight = 0;
    signals = nullptr;
    width = height = 0;
    renderMethod = FlxRenderMethod::BLITTING;
    renderBlit = renderTile = false;
    keys = nullptr;
    mouse = nullptr;
    touches = nullptr;
    // The manager leaves the platform's shared controller list it listens to.
    if (gamepads) gamepads->destroy();
    gamepads = nullptr;
    plugins = nullptr;
    // Listed tweens and timers and their managers refer to each other: clearing the lists lets
    // them all go.
    if (tweens::FlxTween::globalManager) tweens::FlxTween::globalManager->clear();
    tweens::FlxTween::globalManager = nullptr;
    if (util::FlxTimer::globalManager) util::FlxTimer::globalManager->clear();
    util::FlxTimer::globalManager = nullptr;
    vcr = nullptr;
    sound = nullptr;
    camera = nullptr;
    updateFramerate = drawFramerate = 0;
    FlxCamera::set_defaultCameras(nullptr);
    FlxCamera::defaultZoom = 1.0;
}

// The order matters. boot() supplies inputs, save and scaleMode used below, and game is stored
// before initRenderMethod(), because the context type is looked up through get_stage(), which asks
// the game first. FlxGame::construct() calls this while the game is not on a stage yet, so the
// stage found here may be that of the display root.
void FlxG::init(const rt::Ref<FlxGame>& newGame, rt::Int newWidth, rt::Int newHeight, rt::Float zoom) {
    boot();
    game = newGame;
    // A negative size counts by its magnitude: -640 gives a width of 640.
    width = std::abs(newWidth);
    height = std::abs(newHeight);
    initRenderMethod();
    initialWidth = width;
    initialHeight = height;
    FlxCamera::defaultZoom = zoom;
    initialZoom = zoom;
    if (auto stage = get_stage(); stage && scaleMode) scaleMode->onMeasure(stage->get_stageWidth(), stage->get_stageHeight());
    keys = inputs->add(rt::make<input::keyboard::FlxKeyboard>());
    // Goes through set_mouse() so that a mouse left from an earlier init() is replaced in the
    // input list instead of a second one being added beside it.
    set_mouse(rt::make<input::mouse::FlxMouse>(game ? game->_inputContainer : nullptr));
    touches = inputs->add(rt::make<input::touch::FlxTouchManager>());
    gamepads = inputs->add(rt::make<input::gamepad::FlxGamepadManager>());
    save->bind("zazovu");
    plugins = rt::make<PluginFrontEnd>();
    vcr = rt::make<VCRFrontEnd>();
    sound = rt::make<SoundFrontEnd>();
}

// Run by FlxGame::resetGame(). Screen size, render mode, framerates and the camera are kept; only
// play settings and the contents of services go back to their starting values. boot() must have
// run, as random, bitmap and inputs are used unchecked.
void FlxG::reset() {
    random->resetInitialSeed();
    bitmap->reset();
    inputs->reset();
    if (sound) sound->destroy(true);
    elapsed = 0;
    timeScale = 1.0;
    maxElapsed = 0.1;
    autoPause = true;
    fixedTimestep = true;
    if (!worldBounds) worldBounds = math::FlxRect::get();
    // Leaves a margin of 10 on every side of the screen: a 640 by 480 game gets x -10, y -10,
    // width 660 and height 500, so the bounds reach to 650 and 490.
    worldBounds->set(-10, -10, width + 20, height + 20);
    worldDivisions = 6;
}

// The empty string for a missing stage or window is a valid answer, which renderMethodFor() turns
// into blitting.
std::string FlxG::renderContextType() {
    auto stage = get_stage();
    return stage && stage->window ? stage->window->context.type : std::string();
}

// The comparison is exact and case-sensitive, so "OpenGL" would select blitting.
FlxRenderMethod FlxG::renderMethodFor(const std::string& type) {
    return type == "opengl" || type == "opengles" || type == "webgl" ? FlxRenderMethod::DRAW_TILES : FlxRenderMethod::BLITTING;
}

// Until this has run both flags are false; afterwards exactly one is true. Change the method
// through here, since the flags and the default pixel position of objects must agree with it.
void FlxG::initRenderMethod() {
    renderMethod = renderMethodFor(renderContextType());
    renderBlit = renderMethod == FlxRenderMethod::BLITTING;
    renderTile = renderMethod == FlxRenderMethod::DRAW_TILES;
    FlxObject::defaultPixelPerfectPosition = renderBlit;
}

rt::Int FlxG::set_updateFramerate(rt::Int framerate) {
    updateFramerate = framerate;
    if (!game) return framerate;
    // A rate of 60 gives a step of about 16.67 ms, or 0.01667 s. The sign is dropped, so -60 gives
    // the same step.
    game->_stepMS = std::abs(1000.0 / framerate);
    game->_stepSeconds = game->_stepMS / 1000;
    // FlxGame::onEnterFrame() caps its accumulator at _maxAccumulation. With a cap below one step
    // the accumulator could never reach a step and the game would stop updating.
    if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    return framerate;
}

rt::Int FlxG::set_drawFramerate(rt::Int framerate) {
    drawFramerate = std::abs(framerate);
    if (!game) return framerate;
    if (auto stage = game->get_stage()) stage->set_frameRate(drawFramerate);
    // The cap is just under two drawn frames, which bounds the catching up after a slow frame. At
    // 60 it is about 32.33 ms, room for one step of 16.67 ms; drawing at 30 with 60 updates gives
    // 65.67 ms, room for three. Drawing at 144 gives 12.89 ms, less than a step, so the next line
    // raises it to 16.67.
    game->_maxAccumulation = 2000.0 / drawFramerate - 1;
    if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    return framerate;
}

// The requests that reach the game object do nothing before there is one.
void FlxG::switchState(const rt::Ref<FlxState>& nextState) {
    if (!game) return;
    auto current = get_state();
    // Only records the wish; FlxGame::update() makes the exchange at the start of a later step, so
    // the current state is not destroyed in the middle of its own update. A running state can
    // refuse by returning false from switchTo().
    if (!current || current->switchTo(nextState)) game->_requestedState = nextState;
}

void FlxG::resetState() {
    auto current = get_state();
    if (!current) return;
    // A new object of the same class is needed, because the game detects a switch by comparing the
    // requested state with the current one; the same object again would change nothing.
    switchState(rt::cast<FlxState>(current->classInfo().create()));
}

void FlxG::resetGame() {
    // Taken up by the next FlxGame::step().
    if (game) game->_resetGame = true;
}

bool FlxG::overlap(rt::Ref<FlxBasic> objectOrGroup1, rt::Ref<FlxBasic> objectOrGroup2, NotifyCallback notifyCallback,
                   ProcessCallback processCallback) {
    // The default is filled in before the comparison below, so overlap(null, state) also ends up
    // as the state alone, with a null second argument, just like overlap() without arguments.
    if (!objectOrGroup1) objectOrGroup1 = get_state();
    if (objectOrGroup2 == objectOrGroup1) objectOrGroup2 = nullptr;
    // The query takes no depth argument, so the static has to be set before each call.
    system::FlxQuadTree::divisions = worldDivisions;
    return system::FlxQuadTree::overlapQuery(worldBounds->x, worldBounds->y, worldBounds->width, worldBounds->height, objectOrGroup1,
                                             objectOrGroup2, std::move(notifyCallback), std::move(processCallback));
}

// An overlap() whose process callback is FlxObject::separate, so the same defaults hold: without
// arguments the current state is collided with itself.
bool FlxG::collide(rt::Ref<FlxBasic> objectOrGroup1, rt::Ref<FlxBasic> objectOrGroup2, NotifyCallback notifyCallback) {
    return overlap(std::move(objectOrGroup1), std::move(objectOrGroup2), std::move(notifyCallback), &FlxObject::separate);
}

bool FlxG::pixelPerfectOverlap(rt::Ref<FlxSprite> sprite1, rt::Ref<FlxSprite> sprite2, rt::Int alphaTolerance, rt::Ref<FlxCamera> camera) {
    // The tolerance is always passed on, as the defaults differ: 255 here, 1 in
    // pixelPerfectCheck().
    return util::FlxCollision::pixelPerfectCheck(sprite1, sprite2, alphaTolerance, camera);
}

rt::Ref<platform::display::DisplayObject> FlxG::addChildBelowMouse(const rt::Ref<platform::display::DisplayObject>& child,
                                                                   rt::Int indexModifier) {
    if (!game || !child) return child;
    // Inserting at the input container's own index pushes the container up by one, which puts the
    // child right below it. A positive modifier moves the child up, a negative one down.
    rt::Int index = rt::num::add(game->getChildIndex(game->_inputContainer), indexModifier);
    rt::Int max = game->get_numChildren();
    // The number of children is itself a valid index, meaning on top of all. With 3 children,
    // index 7 becomes 3; a negative index becomes 0.
    if (index > max) index = max;
    if (index < 0) index = 0;
    game->addChildAt(child, index);
    return child;
}

rt::Ref<platform::display::DisplayObject> FlxG::removeChild(const rt::Ref<platform::display::DisplayObject>& child) {
    // A child that is not in the game's display tree is left alone and still returned.
    if (game && child && game->contains(child)) game->removeChild(child);
    return child;
}

// Only remeasures the scale mode. The state, cameras and resize signal are informed by
// FlxGame::resizeGame().
void FlxG::resizeGame(rt::Int newWidth, rt::Int newHeight) { scaleMode->onMeasure(newWidth, newHeight); }

void FlxG::resizeWindow(rt::Int newWidth, rt::Int newHeight) {
    auto stage = get_stage();
    if (stage && stage->window) stage->window->resize(newWidth, newHeight);
}

bool FlxG::get_fullscreen() {
    auto stage = get_stage();
    if (!stage) return false;
    auto state = stage->get_displayState();
    return state == platform::display::StageDisplayState::FULL_SCREEN ||
           state == platform::display::StageDisplayState::FULL_SCREEN_INTERACTIVE;
}

bool FlxG::set_fullscreen(bool value) {
    if (auto stage = get_stage())
        stage->set_displayState(value ? platform::display::StageDisplayState::FULL_SCREEN : platform::display::StageDisplayState::NORMAL);
    // The requested value comes back even without a stage, when nothing was changed;
    // get_fullscreen() tells the real state.
    return value;
}

void FlxG::openURL(std::string url, std::string target) {
    if (target.empty()) target = "_blank";
    // The scheme is matched in any letter case, so "HTTPS://..." is not prefixed a second time.
    if (!rt::text::startsWithIgnoringCase(url, "http://") && !rt::text::startsWithIgnoringCase(url, "https://")) url = "http://" + url;
    platform::Lib::getURL(url, target);
}

rt::Ref<input::mouse::FlxMouse> FlxG::set_mouse(const rt::Ref<input::mouse::FlxMouse>& newMouse) {
    // The first mouse is simply added; from then on the input list has to swap the old one for the
    // new.
    if (!mouse) {
        mouse = inputs->add(newMouse);
        return mouse;
    }
    auto oldMouse = mouse;
    // The old mouse is destroyed only once the list has accepted the new one. If the swap is
    // refused, the old mouse stays in use and is returned. oldMouse keeps it referenced after the
    // static has moved on.
    if (inputs->replace(oldMouse, newMouse)) {
        mouse = newMouse;
        oldMouse->destroy();
        return newMouse;
    }
    return oldMouse;
}

rt::Ref<system::scaleModes::BaseScaleMode> FlxG::set_scaleMode(const rt::Ref<system::scaleModes::BaseScaleMode>& mode) {
    scaleMode = mode;
    // Makes the new mode measure the stage at once. onResize() does not read its event, so null
    // will do.
    if (game) game->onResize(nullptr);
    return mode;
}

// The game's own stage, or that of the display list's root while the game is not on one yet.
rt::Ref<platform::display::Stage> FlxG::get_stage() {
    if (game)
        if (auto stage = game->get_stage()) return stage;
    auto root = platform::Lib::current();
    return root ? root->get_stage() : nullptr;
}

// Null before there is a game and until its first state switch.
rt::Ref<FlxState> FlxG::get_state() { return game ? game->_state : nullptr; }

}  // namespace zazovu

using zazovu::FlxG;

RT_REGISTER_ENUM(zazovu::FlxRenderMethod)

RT_REGISTER(zazovu::FlxG, "zazovu.FlxG", rt::Object) {
    RT_STATIC_METHOD(c, pixelPerfectOverlap);
    RT_STATIC(c, timeScale);
    RT_STATIC(c, autoPause);
    RT_STATIC(c, fixedTimestep);
    RT_STATIC(c, worldDivisions);
    RT_STATIC(c, elapsed);
    RT_STATIC(c, maxElapsed);
    RT_STATIC(c, VERSION);
    // scaleMode, mouse and the two framerates are registered as properties with setters, because a
    // plain store would skip the remeasuring, the input list swap or the timing update.
    RT_STATIC_PROPERTY_SET(c, scaleMode);
    RT_STATIC(c, worldBounds);
    RT_STATIC(c, save);
    RT_STATIC(c, random);
    RT_STATIC(c, swipes);
    RT_STATIC(c, inputs);
    RT_STATIC(c, console);
    RT_STATIC(c, log);
    RT_STATIC(c, bitmapLog);
    RT_STATIC(c, watch);
    RT_STATIC(c, debugger);
    RT_STATIC(c, bitmap);
    RT_STATIC(c, cameras);
    RT_STATIC(c, initialZoom);
    RT_STATIC(c, initialWidth);
    RT_STATIC(c, initialHeight);
    RT_STATIC(c, signals);
    RT_STATIC(c, game);
    RT_STATIC(c, width);
    RT_STATIC(c, height);
    RT_STATIC(c, renderMethod);
    RT_STATIC(c, renderBlit);
    RT_STATIC(c, renderTile);
    RT_STATIC(c, keys);
    RT_STATIC_PROPERTY_SET(c, mouse);
    RT_STATIC(c, touches);
    RT_STATIC(c, gamepads);
    RT_STATIC(c, plugins);
    RT_STATIC(c, vcr);
    RT_STATIC(c, sound);
    RT_STATIC(c, camera);
    RT_STATIC_PROPERTY_SET(c, updateFramerate);
    RT_STATIC_PROPERTY_SET(c, drawFramerate);
    // These values have no field behind them and are worked out by their getters. The typed null
    // pointers only convey the property's type; a null last argument means there is no setter.
    c.staticProperty("stage", static_cast<rt::Ref<platform::display::Stage>*>(nullptr), &FlxG::get_stage, nullptr);
    c.staticProperty("state", static_cast<rt::Ref<zazovu::FlxState>*>(nullptr), &FlxG::get_state, nullptr);
    c.staticProperty("onMobile", static_cast<bool*>(nullptr), &FlxG::get_onMobile, nullptr);
    c.staticProperty("fullscreen", static_cast<bool*>(nullptr), &FlxG::get_fullscreen, &FlxG::set_fullscreen);
    RT_STATIC_METHOD(c, init);
    RT_STATIC_METHOD(c, reset);
    RT_STATIC_METHOD(c, initRenderMethod);
    RT_STATIC_METHOD(c, set_updateFramerate);
    RT_STATIC_METHOD(c, set_drawFramerate);
    RT_STATIC_METHOD(c, switchState);
    RT_STATIC_METHOD(c, resetState);
    RT_STATIC_METHOD(c, resetGame);
    RT_STATIC_METHOD(c, overlap);
    RT_STATIC_METHOD(c, collide);
    RT_STATIC_METHOD(c, addChildBelowMouse);
    RT_STATIC_METHOD(c, removeChild);
    RT_STATIC_METHOD(c, addPostProcess);
    RT_STATIC_METHOD(c, removePostProcess);
    RT_STATIC_METHOD(c, resizeGame);
    RT_STATIC_METHOD(c, resizeWindow);
    RT_STATIC_METHOD(c, get_fullscreen);
    RT_STATIC_METHOD(c, set_fullscreen);
    RT_STATIC_METHOD(c, openURL);
    RT_STATIC_METHOD(c, set_mouse);
    RT_STATIC_METHOD(c, set_scaleMode);
}

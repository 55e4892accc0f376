/*
 * Runs the game's life on the stage: start-up, the frame loop, state switches, focus changes and
 * resizing. construct() prepares FlxG and waits; create() runs once the game is on a stage, makes
 * the first state current and hooks up the stage events. Each frame event then turns elapsed time
 * into zero or more steps and one draw, unless the game is paused. A step first handles a reset
 * request, then a pending state, then the updates. _requestedState and _state carry the switch:
 * they differ from the request until switchState() makes them equal.
 */
#include "engine/FlxGame.h"

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxState.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/system/FlxSplash.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/util/FlxArrayUtil.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/render/RenderContext.h"
#include "platform/system/Memory.h"
#include "runtime/ClassValueConvert.h"

namespace zazovu {

using platform::events::Event;
using Listener = platform::events::EventListener;

namespace {
// Walks the camera list by index, reading its length afresh, over cameras that exist and
// pass the flag test.
template <class F>
void forEachCamera(bool (*test)(FlxCamera&), F&& work) {
    if (!FlxG::cameras || !FlxG::cameras->list) return;
    auto list = FlxG::cameras->list;
    // An index survives a camera being added or removed by the work, where an iterator could be
    // left invalid.
    for (size_t i = 0; i < list->size(); ++i) {
        auto camera = (*list)[i];
        if (camera && camera->exists && test(*camera)) work(*camera);
    }
}
bool isActive(FlxCamera& camera) { return camera.active; }

// The display root's stage, usable while the game itself has not been added to one.
rt::Ref<platform::display::Stage> libStage() {
    auto root = platform::Lib::current();
    return root ? root->get_stage() : nullptr;
}
}  // namespace

// The game is not on a stage yet, so anything that needs its own stage is left to create().
void FlxGame::construct(rt::Int gameWidth, rt::Int gameHeight, const rt::ClassInfo* initialState, rt::Float zoom, rt::Int updateFramerate,
                        rt::Int drawFramerate, bool skipSplash, bool startFullscreen) {
    focusLostFramerate = 10;
    filtersEnabled = true;
    _customSoundTray = &system::ui::FlxSoundTray::staticClass();
    // A clock that is already set is kept, which lets time be supplied from outside.
    if (!getTimer) getTimer = [] { return platform::Lib::getTimer(); };
    Sprite::construct();
    _startFullscreen = startFullscreen;
    _inputContainer = rt::make<platform::display::Sprite>();
    if (gameWidth == 0 || gameHeight == 0) {
        auto stage = libStage();
        // Each zero dimension is filled in separately: 0 by 480 on a 1280 by 720 stage becomes
        // 1280 by 480. Without a stage it remains zero.
        if (gameWidth == 0 && stage) gameWidth = stage->get_stageWidth();
        if (gameHeight == 0 && stage) gameHeight = stage->get_stageHeight();
    }
    // Must come before the two framerate setters, which write the step and cap into the game
    // through FlxG::game. The draw rate goes last because its cap is compared with the step
    // length.
    FlxG::init(self<FlxGame>(), gameWidth, gameHeight, zoom);
    FlxG::set_updateFramerate(updateFramerate);
    FlxG::set_drawFramerate(drawFramerate);
    // Starts with one whole step in hand, so the first running frame updates the state before it
    // is drawn, even if no time has passed.
    _accumulator = _stepMS;
    _skipSplash = skipSplash;
    _initialState = initialState ? initialState : &FlxState::staticClass();
    // The listener sits in the game's own list, so a raw pointer is enough and a counted one would
    // make the game hold itself.
    addEventListener(Event::ADDED_TO_STAGE, Listener::bindRaw(this, &FlxGame::create));
}

void FlxGame::create(const rt::Ref<Event>&) {
    auto stage = get_stage();
    // The listener is still in place here, so a later addition to a stage can start the game.
    if (!stage) return;
    removeEventListener(Event::ADDED_TO_STAGE, Listener::bindRaw(this, &FlxGame::create));
    _startTime = getTimer();
    _total = rt::num::sub(getTimer(), _startTime);
    FlxG::set_fullscreen(_startFullscreen);
    stage->scaleMode = platform::display::StageScaleMode::NO_SCALE;
    stage->align = platform::display::StageAlign::TOP_LEFT;
    stage->set_frameRate(FlxG::drawFramerate);
    // Added before the sound tray, which therefore lies above it.
    addChild(_inputContainer);
    soundTray = _customSoundTray ? rt::cast<system::ui::FlxSoundTray>(_customSoundTray->create()) : nullptr;
    if (soundTray) addChild(soundTray);
    // Weak: the stage's listener lists must not keep the game alive after the stage lets it go.
    auto me = self<FlxGame>();
    stage->addEventListener(Event::DEACTIVATE, Listener::bindWeak(me, &FlxGame::onFocusLost));
    stage->addEventListener(Event::ACTIVATE, Listener::bindWeak(me, &FlxGame::onFocus));
    // resetGame() chooses the requested state and switchState() makes it current. Both come before
    // the frame listener, so the first frame already finds a state.
    resetGame();
    switchState();
    stage->addEventListener(Event::ENTER_FRAME, Listener::bindWeak(me, &FlxGame::onEnterFrame));
    stage->addEventListener(Event::RESIZE, Listener::bindWeak(me, &FlxGame::onResize));
    // Follows the first switch so that the new state and its cameras receive the stage size too.
    resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
    // One listener for the whole program, whatever the number of games made (tests make many).
    platform::assets::Assets::addEventListener(Event::CHANGE, Listener::withIdentity(
                                                                  [](const rt::Ref<Event>&) {
                                                                      if (FlxG::bitmap) FlxG::bitmap->onAssetsReload();
                                                                  },
                                                                  &FlxG::bitmap, "FlxGame.onAssetsReload"));
}

void FlxGame::onEnterFrame(const rt::Ref<Event>&) {
    // The frame after a switch: the old state's pictures and sounds are gone and its textures
    // deleted, the new one's pictures uploaded and their decoded pixels dropped. The heap keeps
    // what they held, in the resident size, unless given back; this frame is a load's anyway.
    if (_switchedState) {
        _switchedState = false;
        platform::system::returnFreedMemory();
    }
    // ticks counts milliseconds from the start and _total holds the previous frame's value: 1016
    // after 1000 gives 16 elapsed. Both are brought up to date before the pause tests below, so
    // time spent paused is not made up for on return.
    ticks = rt::num::sub(getTimer(), _startTime);
    _elapsedMS = rt::num::sub(ticks, _total);
    _total = ticks;
    // Stands before the pause tests so that the tray keeps moving while the game is halted.
    if (soundTray && soundTray->active) soundTray->update(_elapsedMS);
    if (_lostFocus && FlxG::autoPause) return;
    // A paused game still lets a frame through for a step request, which is used up, or for a
    // pending state switch.
    if (FlxG::vcr && FlxG::vcr->paused) {
        if (FlxG::vcr->stepRequested)
            FlxG::vcr->stepRequested = false;
        else if (_state == _requestedState)
            return;
    }
    if (FlxG::fixedTimestep) {
        // With 16.67 ms steps and a cap of 32.33, a frame of 40 ms on an empty accumulator is cut
        // to 32.33, runs one step and carries 15.67 over. A short frame may run no step at all and
        // is still drawn.
        _accumulator = std::min(_maxAccumulation, _accumulator + _elapsedMS);
        while (_accumulator >= _stepMS) {
            step();
            _accumulator -= _stepMS;
        }
    } else {
        step();
    }
    draw();
}

void FlxGame::onFocus(const rt::Ref<Event>&) {
    _lostFocus = false;
    FlxG::signals->focusGained->dispatch();
    if (_state) _state->onFocus();
    // The signal and the state hear of every focus change; the framerate, sound and input are
    // touched only under autoPause, here and in onFocusLost().
    if (!FlxG::autoPause) return;
    if (auto stage = get_stage()) stage->set_frameRate(FlxG::drawFramerate);
    if (FlxG::sound) FlxG::sound->onFocus();
    FlxG::inputs->onFocus();
}

void FlxGame::onFocusLost(const rt::Ref<Event>&) {
    _lostFocus = true;
    FlxG::signals->focusLost->dispatch();
    if (_state) _state->onFocusLost();
    if (!FlxG::autoPause) return;
    // onEnterFrame() returns early while unfocused, so a low rate, 10 by default, is enough.
    if (auto stage = get_stage()) stage->set_frameRate(focusLostFramerate);
    if (FlxG::sound) FlxG::sound->onFocusLost();
    FlxG::inputs->onFocusLost();
}

void FlxGame::onResize(const rt::Ref<Event>&) {
    auto stage = libStage();
    if (!stage) stage = get_stage();
    if (!stage) return;
    if (FlxG::renderTile) FlxG::bitmap->onContext();
    resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
}

void FlxGame::step() {
    // Resets happen between updates. resetGame() only sets the requested state; the update() right
    // after makes the switch.
    if (_resetGame) {
        resetGame();
        _resetGame = false;
    }
    update();
}

void FlxGame::update() {
    // An inactive state holds back the whole step, including a pending switch. A null state does
    // not.
    if (_state && (!_state->active || !_state->exists)) return;
    if (_state != _requestedState) switchState();
    // Comes first because the listeners and updates below read FlxG::elapsed. Input follows before
    // the plugins and the state, so they see this step's input.
    updateElapsed();
    FlxG::signals->preUpdate->dispatch();
    updateInput();
    if (FlxG::sound) FlxG::sound->update(FlxG::elapsed);
    if (FlxG::plugins) FlxG::plugins->update(FlxG::elapsed);
    // The local reference keeps the state alive through its own update. Cameras come after it, so
    // they work from the positions of this step.
    if (auto state = _state) state->tryUpdate(FlxG::elapsed);
    forEachCamera(isActive, [](FlxCamera& camera) { camera.update(FlxG::elapsed); });
    FlxG::signals->postUpdate->dispatch();
    // Emptied after postUpdate, so swipes recorded by the input update can be read throughout this
    // step but not in the next.
    if (FlxG::swipes) util::FlxArrayUtil::clearArray(FlxG::swipes);
    // Turning filters off hides them without losing the list in _filters.
    filters = filtersEnabled ? _filters : rt::Dynamic();
}

void FlxGame::updateElapsed() {
    if (FlxG::fixedTimestep) {
        // At 60 updates and a timeScale of 0.5 each step counts as about 0.0083 s, however long
        // the frame really took.
        FlxG::elapsed = FlxG::timeScale * _stepSeconds;
        return;
    }
    FlxG::elapsed = _elapsedMS / 1000 * FlxG::timeScale;
    // The cap is scaled as well, so it limits real time: a 250 ms frame at timeScale 0.5 gives
    // 0.125, cut to 0.05, which is 0.1 real seconds.
    double cap = FlxG::maxElapsed * FlxG::timeScale;
    if (FlxG::elapsed > cap) FlxG::elapsed = cap;
}

void FlxGame::updateInput() { FlxG::inputs->update(); }

void FlxGame::draw() {
    if (!_state || !_state->visible || !_state->exists) return;
    FlxG::signals->preDraw->dispatch();
    if (FlxG::renderTile) graphics::tile::FlxDrawBaseItem::drawCalls = 0;
    // All drawing by plugins and the state has to fall between lock() and render(); unlock()
    // closes the frame before postDraw is sent.
    FlxG::cameras->lock();
    if (FlxG::plugins) FlxG::plugins->draw();
    _state->draw();
    FlxG::cameras->render();
    FlxG::cameras->unlock();
    FlxG::signals->postDraw->dispatch();
}

void FlxGame::switchState() {
    FlxG::cameras->reset();
    FlxG::inputs->onStateSwitch();
    if (FlxG::sound) FlxG::sound->destroy(false);
    FlxG::signals->preStateSwitch->dispatch();
    // The old state is destroyed before the bitmap cache is cleared, so that it has let go of its
    // pictures by then.
    if (_state) _state->destroy();
    if (FlxG::renderTile) graphics::tile::FlxDrawQuadsItem::letGoOfDefaultFillPictures();
    FlxG::bitmap->clearCache();
    // What the old state held goes back before the new one loads, so the loads' peak is not
    // made on top of it: its pictures' textures too, which the renderer otherwise drops only
    // when a new picture is handed to it or after frames unused.
    platform::render::RenderContext::letGoOfGoneImages();
    platform::system::returnFreedMemory();
    // Set before create(), so code run there already gets the new state from FlxG::get_state().
    _state = _requestedState;
    if (_gameJustStarted) FlxG::signals->preGameStart->dispatch();
    FlxG::signals->preStateCreate->dispatch(_state);
    if (_state) _state->create();
    if (_gameJustStarted) gameStart();
    FlxG::signals->postStateSwitch->dispatch();
    _switchedState = true;
}

void FlxGame::resetGame() {
    FlxG::signals->preGameReset->dispatch();
    // The splash is shown at most once per game, since _skipSplash is set here. The initial
    // state's class is handed to it as nextState, and the start of the game is not marked until a
    // reset finds nextState empty.
    if (!_skipSplash && !system::FlxSplash::nextState) {
        system::FlxSplash::nextState = _initialState;
        _requestedState = rt::make<system::FlxSplash>();
        _skipSplash = true;
    } else {
        _requestedState = _initialState ? rt::cast<FlxState>(_initialState->create()) : nullptr;
        if (!system::FlxSplash::nextState) _gameJustStarted = true;
    }
    FlxG::reset();
    FlxG::signals->postGameReset->dispatch();
}

void FlxGame::gameStart() {
    FlxG::signals->postGameStart->dispatch();
    // Cleared after the signal; from then on, switches send no game start signals until
    // resetGame() sets the flag again.
    _gameJustStarted = false;
}

void FlxGame::resizeGame(rt::Int width, rt::Int height) {
    // The scale mode measures first so that the state, cameras and listeners see the new scale.
    if (FlxG::scaleMode) FlxG::scaleMode->onMeasure(width, height);
    if (_state) _state->onResize(width, height);
    FlxG::cameras->resize();
    FlxG::signals->gameResized->dispatch(width, height);
    if (soundTray) soundTray->screenCenter();
}

// Reads the clock afresh, unlike the ticks field, which stands still within a frame.
rt::Int FlxGame::getTicks() { return rt::num::sub(getTimer(), _startTime); }

}  // namespace zazovu

using zazovu::FlxGame;

RT_REGISTER(zazovu::FlxGame, "zazovu.FlxGame", platform::display::Sprite) {
    RT_FIELD(c, focusLostFramerate);
    RT_FIELD(c, soundTray);
    RT_FIELD(c, ticks);
    RT_FIELD(c, filtersEnabled);
    RT_FIELD(c, _gameJustStarted);
    RT_FIELD(c, _initialState);
    RT_FIELD(c, _state);
    RT_FIELD(c, _total);
    RT_FIELD(c, _startTime);
    RT_FIELD(c, _accumulator);
    RT_FIELD(c, _elapsedMS);
    RT_FIELD(c, _stepMS);
    RT_FIELD(c, _stepSeconds);
    RT_FIELD(c, _maxAccumulation);
    RT_FIELD(c, _lostFocus);
    RT_FIELD(c, _filters);
    RT_FIELD(c, _inputContainer);
    RT_FIELD(c, _customSoundTray);
    RT_FIELD(c, _skipSplash);
    RT_FIELD(c, _startFullscreen);
    RT_FIELD(c, _requestedState);
    RT_FIELD(c, _resetGame);
    RT_FIELD(c, getTimer);
    RT_METHOD(c, create);
    RT_METHOD(c, onEnterFrame);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
    RT_METHOD(c, onResize);
    RT_METHOD(c, step);
    RT_METHOD(c, update);
    RT_METHOD(c, updateElapsed);
    RT_METHOD(c, updateInput);
    RT_METHOD(c, draw);
    RT_METHOD(c, switchState);
    RT_METHOD(c, resetGame);
    RT_METHOD(c, gameStart);
    RT_METHOD(c, resizeGame);
    RT_METHOD(c, getTicks);
    RT_METHOD(c, setFilters);
    RT_METHOD(c, handleReplayRequests);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        // Missing trailing arguments read as null and take the fallbacks below. Two arguments, 640
        // and 480, give zoom 1.0, 60 for both framerates and false for both flags; a null class
        // makes construct() use FlxState.
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        auto integer = [&](size_t i, rt::Int fallback) { return at(i).isNull() ? fallback : at(i).asInt(); };
        auto flag = [&](size_t i) { return at(i).isNull() ? false : at(i).asBool(); };
        return rt::make<FlxGame>(integer(0, 0), integer(1, 0), at(2).classValue(), at(3).isNull() ? 1.0 : at(3).asFloat(), integer(4, 60),
                                 integer(5, 60), flag(6), flag(7));
    });
}

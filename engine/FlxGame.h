#pragma once
#include <functional>

#include "platform/display/Sprite.h"
#include "runtime/Reflect.h"

namespace platform::events {
class Event;
}

namespace zazovu {

class FlxState;
namespace system::ui {
class FlxSoundTray;
}

// The engine's root display object: turns the stage's frames into fixed or variable logic
// steps and one draw, carries out state switches and game resets, and reacts to focus and
// stage size changes.
class FlxGame : public platform::display::Sprite {
    RT_CLASS(FlxGame)
public:
    rt::Int focusLostFramerate = 10;
    rt::Ref<system::ui::FlxSoundTray> soundTray;
    rt::Int ticks = 0;
    bool filtersEnabled = true;
    bool _gameJustStarted = false;
    const rt::ClassInfo* _initialState = nullptr;
    rt::Ref<FlxState> _state;
    rt::Int _total = 0;
    rt::Int _startTime = 0;
    rt::Float _accumulator = 0;
    rt::Float _elapsedMS = 0;
    rt::Float _stepMS = 0;
    rt::Float _stepSeconds = 0;
    rt::Float _maxAccumulation = 0;
    bool _lostFocus = false;
    rt::Dynamic _filters;
    rt::Ref<platform::display::Sprite> _inputContainer;
    const rt::ClassInfo* _customSoundTray = nullptr;
    bool _skipSplash = false;
    bool _startFullscreen = false;
    rt::Ref<FlxState> _requestedState;
    bool _resetGame = false;
    // A state switch ran: the next frame starts by giving the heap's freed pages back.
    bool _switchedState = false;
    // The millisecond clock of every timing decision; the platform's timer unless replaced.
    std::function<rt::Int()> getTimer;

    void construct(rt::Int gameWidth = 0, rt::Int gameHeight = 0, const rt::ClassInfo* initialState = nullptr, rt::Float zoom = 1.0,
                   rt::Int updateFramerate = 60, rt::Int drawFramerate = 60, bool skipSplash = false, bool startFullscreen = false);

    void create(const rt::Ref<platform::events::Event>& event);
    void onEnterFrame(const rt::Ref<platform::events::Event>& event);
    void onFocus(const rt::Ref<platform::events::Event>& event);
    void onFocusLost(const rt::Ref<platform::events::Event>& event);
    void onResize(const rt::Ref<platform::events::Event>& event);
    void step();
    void update();
    void updateElapsed();
    void updateInput();
    void draw();
    void switchState();
    void resetGame();
    void gameStart();
    void resizeGame(rt::Int width, rt::Int height);
    rt::Int getTicks();
    void setFilters(const rt::Dynamic& filters) { _filters = filters; }
    void handleReplayRequests() {}
};

}  // namespace zazovu

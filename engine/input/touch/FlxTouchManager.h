#pragma once
#include <map>

#include "engine/input/IFlxInputManager.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace platform::display {
class Stage;
}
namespace platform::events {
class Event;
}

namespace zazovu::input::touch {

class FlxTouch;

// The touch input manager (FlxG.touches): one FlxTouch per finger on the screen, from the
// stage's touch events. Ended touches move to an inactive list and serve later fingers.
class FlxTouchManager : public rt::Object, public IFlxInputManager {
    RT_CLASS(FlxTouchManager)
public:
    // Information for game code only: nothing limits the number of touches.
    static inline rt::Int maxTouchPoints = 0;

    rt::List<rt::Ref<FlxTouch>> list;
    rt::List<rt::Ref<FlxTouch>> _inactiveTouches;
    std::map<rt::Int, rt::Ref<FlxTouch>> _touchesCache;
    rt::Ref<platform::display::Stage> _stage;

    void construct();

    rt::Ref<FlxTouch> getByID(rt::Int touchPointID);
    rt::Ref<FlxTouch> getFirst();
    // The given list is emptied and refilled; null makes a new one.
    rt::List<rt::Ref<FlxTouch>> justStarted(rt::List<rt::Ref<FlxTouch>> touchArray = nullptr);
    rt::List<rt::Ref<FlxTouch>> justReleased(rt::List<rt::Ref<FlxTouch>> touchArray = nullptr);

    void destroy() override;
    void reset() override;
    void update() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }

    void handleTouchBegin(const rt::Ref<platform::events::Event>& event);
    void handleTouchMove(const rt::Ref<platform::events::Event>& event);
    void handleTouchEnd(const rt::Ref<platform::events::Event>& event);
    rt::Ref<FlxTouch> recycle(rt::Int x, rt::Int y, rt::Int pointID);
    rt::Ref<FlxTouch> add(const rt::Ref<FlxTouch>& touch);

private:
    rt::List<rt::Ref<FlxTouch>> touchesInState(rt::List<rt::Ref<FlxTouch>> result, rt::Int state);
    void listenOnStage(bool add);
};

}  // namespace zazovu::input::touch

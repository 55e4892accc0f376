#pragma once
#include <functional>
#include <unordered_map>

#include "engine/util/FlxPool.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu {
class FlxObject;
}
namespace zazovu::util {
class FlxTimer;
}

namespace zazovu::effects {

// Blinks an object by toggling its visibility every interval for a while, driven by a timer
// of the global timer manager; at most one flicker runs per object. Finished flickers go
// back to a pool, so the one `flicker` answers is valid only while it runs.
class FlxFlicker : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxFlicker)
public:
    using Callback = std::function<void(rt::Ref<FlxFlicker>)>;

    rt::Ref<FlxObject> object;
    bool endVisibility = true;
    rt::Ref<util::FlxTimer> timer;
    Callback completionCallback;
    Callback progressCallback;
    rt::Float duration = 0;
    rt::Float interval = 0;

    // The spare flickers; it grows to the most that ran at once and is never trimmed.
    static const rt::Ref<util::FlxPool<FlxFlicker>>& get__pool();
    // Each flickering object (by identity) with its running flicker.
    static std::unordered_map<const FlxObject*, rt::Ref<FlxFlicker>>& boundObjects();

    void construct() {}

    // With forceRestart false an object that flickers keeps its flicker and the arguments are
    // ignored; an interval of 0 or less takes the current frame's elapsed time.
    static rt::Ref<FlxFlicker> flicker(const rt::Ref<FlxObject>& object, rt::Float duration = 1, rt::Float interval = 0.04,
                                       bool endVisibility = true, bool forceRestart = true, Callback completionCallback = {},
                                       Callback progressCallback = {});
    static bool isFlickering(const rt::Ref<FlxObject>& object);
    // Leaves the object visible and calls no callback.
    static void stopFlickering(const rt::Ref<FlxObject>& object);

    void start(const rt::Ref<FlxObject>& object, rt::Float duration, rt::Float interval, bool endVisibility, Callback completionCallback,
               Callback progressCallback);
    void flickerProgress(const rt::Ref<util::FlxTimer>& timer);
    void stop();
    void release();
    void destroy() override;
};

}  // namespace zazovu::effects

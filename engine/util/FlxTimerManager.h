#pragma once
#include <functional>
#include <vector>

#include "engine/FlxBasic.h"
#include "runtime/List.h"

namespace zazovu::util {

class FlxTimer;

// The plugin that advances its running timers once per frame and then runs the completion
// functions of those that looped; it drops every timer when the game switches state.
class FlxTimerManager : public FlxBasic {
    RT_CLASS(FlxTimerManager)
public:
    rt::List<rt::Ref<FlxTimer>> _timers;

    void construct();

    void destroy() override;
    void update(rt::Float elapsed) override;
    void add(const rt::Ref<FlxTimer>& timer);
    // Moves the last timer into the freed slot, so the order of the others changes.
    void remove(const rt::Ref<FlxTimer>& timer);
    void completeAll();
    void clear();
    void forEach(const std::function<void(rt::Ref<FlxTimer>)>& function);

private:
    // The timers that looped in this update, kept between updates for its room.
    std::vector<rt::Ref<FlxTimer>> looped_;
};

}  // namespace zazovu::util

#pragma once
#include <optional>
#include <string>

#include "engine/input/actions/FlxActionInput.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace zazovu::input::actions {

// A named player intent that fires when any of its inputs fires. It evaluates its inputs at
// most once per tick of the game (FlxG.game.ticks) and answers repeats from that evaluation, so
// screens may read it as often as they like and the inputs' own state moves once a frame.
class FlxAction : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxAction)
public:
    FlxInputType type = FlxInputType::DIGITAL;
    std::string name;
    rt::Int steamHandle = -1;
    bool triggered = false;
    // Owned; null after destroy.
    rt::List<rt::Ref<FlxActionInput>> inputs;
    // What firing analog inputs report during an evaluation; unset until one does.
    std::optional<rt::Float> _x;
    std::optional<rt::Float> _y;
    rt::Int _timestamp = 0;
    bool _checked = false;
    bool steamOriginsChanged = false;

    void construct(FlxInputType inputType, const std::string& actionName);

    // Appends the input unless this very object is listed already; answers the action.
    rt::Ref<FlxAction> addGenericInput(const rt::Ref<FlxActionInput>& input);
    bool checkExists(const rt::Ref<FlxActionInput>& input);
    virtual bool check();
    virtual void update() { check(); }
    void destroy() override;
    void remove(const rt::Ref<FlxActionInput>& input, bool destroy = false);
    void removeAll(bool destroy = true);
    bool match(const rt::Ref<FlxAction>& other);
    std::string toString() override;
    rt::Int getFirstSteamOrigin() { return 0; }
    rt::List<rt::Int> getSteamOrigins(const rt::List<rt::Int>& origins) { return origins; }
};

}  // namespace zazovu::input::actions

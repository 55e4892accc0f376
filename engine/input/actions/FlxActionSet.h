#pragma once
#include <string>

#include "engine/input/actions/FlxActionAnalog.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace zazovu::input::actions {

// Named actions switched on and off together. The set owns its actions: removing one may
// destroy it, and destroying the set destroys every action still listed.
class FlxActionSet : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxActionSet)
public:
    std::string name;
    rt::List<rt::Ref<FlxActionDigital>> digitalActions;
    rt::List<rt::Ref<FlxActionAnalog>> analogActions;
    bool active = true;

    void construct(const std::string& setName, const rt::List<rt::Ref<FlxActionDigital>>& digital = nullptr,
                   const rt::List<rt::Ref<FlxActionAnalog>>& analog = nullptr);

    // False for an action of neither kind and for one this very set already lists.
    bool add(const rt::Ref<FlxAction>& action);
    bool remove(const rt::Ref<FlxAction>& action, bool destroy = true);
    // Re-checks every action while active, digital ones first.
    virtual void update();
    void destroy() override;

    // The set as JSON text, tab-indented: its data fields in order, each action as its Steam
    // handle, name and kind.
    std::string toJson();
    // A set from one parsed entry of action-set JSON; null when the entry has no name.
    static rt::Ref<FlxActionSet> fromJson(const rt::Dynamic& data, FlxActionDigital::Callback digitalCallback = {},
                                          FlxActionAnalog::Callback analogCallback = {});

    void attachSteamController(rt::Int handle, bool attach = true);
    void attachSteamControllerSub(rt::Int handle, bool attach, FlxInputType inputType, const rt::List<rt::Ref<FlxActionDigital>>& digital,
                                  const rt::List<rt::Ref<FlxActionAnalog>>& analog);

protected:
    // The fields a subclass adds to the JSON form, after the set's own.
    virtual void addJsonFields(rt::Record&) {}
};

}  // namespace zazovu::input::actions

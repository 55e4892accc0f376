// The modchart's 32 tween functions: the game camera, the HUD camera or an actor moved, turned,
// zoomed or faded to end values over a time, along a fixed ease, calling a script function by
// name when done. The target and its properties are checked when the function is called, so a
// script's typo is a script error then and never a failure inside the frame loop.
#include <string>
#include <utility>
#include <vector>

#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "runtime/Failure.h"
#include "source/play/PlayState.h"
#include "source/script/ModchartState.h"
#include "source/script/ScriptAccess.h"
#include "source/script/ScriptArguments.h"

namespace {

using zazovu::tweens::FlxEase;

enum class Target { Camera, Hud, Actor };

// One tween function: its target, the properties it moves (each end value an integer or a
// number, in argument order) and its ease.
struct TweenFunction {
    std::string name;
    Target target;
    std::vector<std::pair<const char*, bool>> properties;  // name, integer
    rt::Float (*ease)(rt::Float);
};

rt::Dynamic startTween(ModchartState& host, const TweenFunction& f, const ScriptArguments& a) {
    std::size_t at = 0;
    rt::Dynamic target, holder;
    std::string completionArgument = "camera";
    if (f.target == Target::Camera) {
        target = rt::Dynamic(mainCamera());
        if (target.isNull()) rt::fail(f.name + ": there is no game camera");
    } else if (f.target == Target::Hud) {
        PlayState& play = runningPlayScreen(f.name.c_str());
        if (!play.camHUD) rt::fail(f.name + ": the play screen has no HUD camera");
        target = rt::Dynamic(play.camHUD);
    } else {
        completionArgument = a.text(0);
        rt::Object& actor = requireActor(host, f.name.c_str(), a, 0, holder);
        target = rt::Dynamic(std::static_pointer_cast<rt::Object>(actor.shared_from_this()));
        at = 1;
    }
    rt::Object& object = *target.object();
    auto values = std::make_shared<rt::Record>();
    for (auto& [property, integer] : f.properties) {
        if (!object.getFieldByName(property).isNumber())
            rt::fail(f.name + ": " + (f.target == Target::Actor ? "the actor \"" + completionArgument + "\"" : std::string("the camera")) +
                     " has no number " + property);
        values->set(property, integer ? rt::Dynamic(a.integer(at)) : rt::Dynamic::strictFloat(a.number(at)));
        ++at;
    }
    double seconds = a.number(at);
    // A time of 0 (or none) moves nothing and calls nothing back: a script's way of leaving a
    // tween out, whatever the engine does with runs of no length.
    if (seconds == 0) return {};
    std::optional<std::string> completion = a.optionalText(at + 1);
    rt::WeakRef<ModchartState> weak = host.self<ModchartState>();
    zazovu::tweens::TweenOptions options;
    options.ease = f.ease;
    options.onComplete = [weak, completion, completionArgument](rt::Ref<zazovu::tweens::FlxTween>) {
        if (!completion || completion->empty()) return;
        // After the song the script may be closed: the call then does nothing.
        if (auto owner = weak.lock()) {
            rt::Dynamic argument[] = {rt::Dynamic(completionArgument)};
            owner->callLua(completion->c_str(), argument);
        }
    };
    zazovu::tweens::FlxTween::tween(target, rt::Dynamic(values), seconds, options);
    return {};
}

const std::vector<TweenFunction>& tweenFunctions() {
    using E = FlxEase;
    static const std::vector<TweenFunction> functions = [] {
        std::vector<TweenFunction> list;
        struct Ease {
            const char* suffix;
            rt::Float (*ease)(rt::Float);
        };
        for (Ease ease : {Ease{"", &E::linear}, Ease{"Out", &E::cubeOut}, Ease{"In", &E::cubeIn}}) {
            auto name = [&](const char* base) { return std::string(base) + ease.suffix; };
            list.push_back({name("tweenCameraPos"), Target::Camera, {{"x", true}, {"y", true}}, ease.ease});
            list.push_back({name("tweenCameraAngle"), Target::Camera, {{"angle", false}}, ease.ease});
            list.push_back({name("tweenCameraZoom"), Target::Camera, {{"zoom", false}}, ease.ease});
            list.push_back({name("tweenHudPos"), Target::Hud, {{"x", true}, {"y", true}}, ease.ease});
            list.push_back({name("tweenHudAngle"), Target::Hud, {{"angle", false}}, ease.ease});
            list.push_back({name("tweenHudZoom"), Target::Hud, {{"zoom", false}}, ease.ease});
            list.push_back({name("tweenPos"), Target::Actor, {{"x", true}, {"y", true}}, ease.ease});
            list.push_back({name("tweenPosXAngle"), Target::Actor, {{"x", true}, {"angle", false}}, ease.ease});
            list.push_back({name("tweenPosYAngle"), Target::Actor, {{"y", true}, {"angle", false}}, ease.ease});
            list.push_back({name("tweenAngle"), Target::Actor, {{"angle", true}}, ease.ease});
        }
        list.push_back({"tweenFadeIn", Target::Actor, {{"alpha", false}}, &E::circIn});
        list.push_back({"tweenFadeOut", Target::Actor, {{"alpha", false}}, &E::circOut});
        return list;
    }();
    return functions;
}

template <std::size_t I>
rt::Dynamic tweenAt(ModchartState& host, const ScriptArguments& a) {
    return startTween(host, tweenFunctions()[I], a);
}

template <std::size_t... I>
void registerAll(ModchartState& host, std::index_sequence<I...>) {
    (addScriptFunction(host, tweenFunctions()[I].name.c_str(), &tweenAt<I>), ...);
}

}  // namespace

void registerTweenFunctions(ModchartState& host) { registerAll(host, std::make_index_sequence<32>{}); }

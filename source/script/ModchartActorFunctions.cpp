// The modchart functions that read and change one actor: position, motion, angle, alpha,
// flips, size and animation. The setters take the id last, the getters and
// playActorAnimation first. A setter on an id that names nothing, or on a member the actor
// lacks, fails as a script error; a getter then gives nil.
#include <cmath>
#include <optional>

#include "source/script/ModchartState.h"
#include "source/script/ScriptAccess.h"
#include "source/script/ScriptArguments.h"

namespace {

// Writes the member of the actor named by the argument at `idAt`.
template <const char* Function, const char* Member>
rt::Dynamic setMember(ModchartState& host, const ScriptArguments& a, const rt::Dynamic& value, std::size_t idAt) {
    // Each pairing of function and member is its own instantiation with its own static, so the
    // name object is built on the first call and reused for every later actor.
    static MemberByName member(Member);
    // Declared out here because requireActor hands back a plain reference: whatever it puts in
    // holder lasts until the write is done.
    rt::Dynamic holder;
    member.write(requireActor(host, Function, a, idAt, holder), value);
    return {};
}

// Writes x or y of the actor's point (its velocity, acceleration or drag).
template <const char* Function, const char* Point, const char* Axis>
rt::Dynamic setPointMember(ModchartState& host, const ScriptArguments& a) {
    // The arguments are fixed for this family: the value at 0 and the actor id at 1.
    static MemberByName point(Point), axis(Axis);
    rt::Dynamic holder;
    rt::Object& actor = requireActor(host, Function, a, 1, holder);
    rt::Dynamic held = point.read(actor);
    // The member has to be an object, as the axis is written into it in place and the actor keeps
    // the same point. Otherwise the script gets an error such as: setActorDragX: the actor "3" has
    // no drag.
    auto target = held.object();
    if (!target) rt::fail(std::string(Function) + ": the actor \"" + a.text(1) + "\" has no " + Point);
    axis.write(*target, rt::Dynamic(a.integer(0)));
    return {};
}

// The getters use findActor, which reports an unknown id as null, where the setters use
// requireActor, which fails.
template <const char* Member>
rt::Dynamic getMember(ModchartState& host, const ScriptArguments& a) {
    static MemberByName member(Member);
    rt::Dynamic holder;
    rt::Object* actor = findActor(host, a, 0, holder);
    if (!actor) return {};
    rt::Dynamic value = member.read(*actor);
    // Numbers go back as floats even when the member holds a whole number, so a script sees one
    // kind of number from all getters. A value that is not a number gives nil.
    return value.isNumber() ? rt::Dynamic::strictFloat(value.asFloat()) : rt::Dynamic();
}

// setGraphicSize with the actor's own width and height times the factors; without a height
// factor the width goes alone, and the height follows it.
rt::Dynamic scaleActor(ModchartState& host, const char* function, const ScriptArguments& a, std::size_t idAt, double scaleX,
                       std::optional<double> scaleY) {
    static MemberByName width("width"), height("height"), setGraphicSize("setGraphicSize");
    rt::Dynamic holder;
    rt::Object& actor = requireActor(host, function, a, idAt, holder);
    // The factor applies to the width as it stands at the call. For an actor of 100 by 40, a
    // single factor of 0.5 asks for setGraphicSize(50), and factors of 0.5 and 2 ask for
    // setGraphicSize(50, 80).
    std::vector<rt::Dynamic> size = {rt::Dynamic(rt::num::toInt(width.read(actor).asFloat() * scaleX))};
    // The height argument is left out entirely, not passed as 0, when there is no factor for it.
    if (scaleY) size.push_back(rt::Dynamic(rt::num::toInt(height.read(actor).asFloat() * *scaleY)));
    setGraphicSize.call(actor, size, function, "the actor \"" + a.text(idAt) + "\"");
    return {};
}

// A string literal cannot be a template argument, but a named constant array can, so every name
// handed to the templates above is given one here.
#define NAME(variable, text) constexpr char variable[] = text
NAME(kSetActorX, "setActorX");
NAME(kSetActorY, "setActorY");
NAME(kSetActorAccelerationX, "setActorAccelerationX");
NAME(kSetActorAccelerationY, "setActorAccelerationY");
NAME(kSetActorDragX, "setActorDragX");
NAME(kSetActorDragY, "setActorDragY");
NAME(kSetActorVelocityX, "setActorVelocityX");
NAME(kSetActorVelocityY, "setActorVelocityY");
NAME(kSetActorAngle, "setActorAngle");
NAME(kSetActorAlpha, "setActorAlpha");
NAME(kSetActorFlipX, "setActorFlipX");
NAME(kSetActorFlipY, "setActorFlipY");
NAME(kX, "x");
NAME(kY, "y");
NAME(kAngle, "angle");
NAME(kAlpha, "alpha");
NAME(kFlipX, "flipX");
NAME(kFlipY, "flipY");
NAME(kWidth, "width");
NAME(kHeight, "height");
NAME(kAcceleration, "acceleration");
NAME(kDrag, "drag");
NAME(kVelocity, "velocity");
#undef NAME

}  // namespace

// The literal given to addScriptFunction is the name a script calls; the matching kSet constant
// only supplies the name for error messages. Keep the two equal when renaming.
void registerActorFunctions(ModchartState& host) {
    addScriptFunction(host, "setActorX", [](ModchartState& h, const ScriptArguments& a) {
        // The lambda picks how the argument is read, here as an integer, because setMember takes a
        // finished value.
        return setMember<kSetActorX, kX>(h, a, rt::Dynamic(a.integer(0)), 1);
    });
    // setPointMember reads its own arguments and already has the callback's signature, so its
    // instantiation is registered directly.
    addScriptFunction(host, "setActorAccelerationX", &setPointMember<kSetActorAccelerationX, kAcceleration, kX>);
    addScriptFunction(host, "setActorDragX", &setPointMember<kSetActorDragX, kDrag, kX>);
    addScriptFunction(host, "setActorVelocityX", &setPointMember<kSetActorVelocityX, kVelocity, kX>);
    addScriptFunction(host, "playActorAnimation", [](ModchartState& h, const ScriptArguments& a) {
        static MemberByName playAnim("playAnim");
        rt::Dynamic holder;
        rt::Object& actor = requireActor(h, "playActorAnimation", a, 0, holder);
        // After the id come the animation's name and two flags, passed to playAnim in the same
        // order. An actor without playAnim is named in the error by its id.
        playAnim.call(actor, {rt::Dynamic(a.text(1)), rt::Dynamic(a.flag(2)), rt::Dynamic(a.flag(3))}, "playActorAnimation",
                      "the actor \"" + a.text(0) + "\"");
        return rt::Dynamic();
    });
    addScriptFunction(host, "setActorAlpha", [](ModchartState& h, const ScriptArguments& a) {
        // Alpha is read as a number and kept a float, since its useful values lie between 0 and 1;
        // position and angle are read as integers.
        return setMember<kSetActorAlpha, kAlpha>(h, a, rt::Dynamic::strictFloat(a.number(0)), 1);
    });
    addScriptFunction(host, "setActorY", [](ModchartState& h, const ScriptArguments& a) {
        return setMember<kSetActorY, kY>(h, a, rt::Dynamic(a.integer(0)), 1);
    });
    addScriptFunction(host, "setActorAccelerationY", &setPointMember<kSetActorAccelerationY, kAcceleration, kY>);
    addScriptFunction(host, "setActorDragY", &setPointMember<kSetActorDragY, kDrag, kY>);
    addScriptFunction(host, "setActorVelocityY", &setPointMember<kSetActorVelocityY, kVelocity, kY>);
    addScriptFunction(host, "setActorAngle", [](ModchartState& h, const ScriptArguments& a) {
        return setMember<kSetActorAngle, kAngle>(h, a, rt::Dynamic(a.integer(0)), 1);
    });
    addScriptFunction(host, "setActorScale", [](ModchartState& h, const ScriptArguments& a) {
        return scaleActor(h, "setActorScale", a, 1, a.number(0), std::nullopt);
    });
    addScriptFunction(host, "setActorScaleXY", [](ModchartState& h, const ScriptArguments& a) {
        // Two factors come before the id here, which moves it to argument 2.
        return scaleActor(h, "setActorScaleXY", a, 2, a.number(0), a.number(1));
    });
    // The flips are absolute: the flag is written as given, and does not toggle the present state.
    addScriptFunction(host, "setActorFlipX", [](ModchartState& h, const ScriptArguments& a) {
        return setMember<kSetActorFlipX, kFlipX>(h, a, rt::Dynamic(a.flag(0)), 1);
    });
    addScriptFunction(host, "setActorFlipY", [](ModchartState& h, const ScriptArguments& a) {
        return setMember<kSetActorFlipY, kFlipY>(h, a, rt::Dynamic(a.flag(0)), 1);
    });
    // The getters take the id as argument 0.
    addScriptFunction(host, "getActorWidth", &getMember<kWidth>);
    addScriptFunction(host, "getActorHeight", &getMember<kHeight>);
    addScriptFunction(host, "getActorAlpha", &getMember<kAlpha>);
    addScriptFunction(host, "getActorAngle", &getMember<kAngle>);
    addScriptFunction(host, "getActorX", &getMember<kX>);
    addScriptFunction(host, "getActorY", &getMember<kY>);
}

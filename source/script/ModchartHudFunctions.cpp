// The modchart functions of the HUD camera, the game camera, the health and the strum line.
// What the play screen drives every frame overrides them (the camera angles come from the
// script's globals after its update hook).
#include "engine/FlxCamera.h"
#include "engine/FlxSprite.h"
#include "runtime/Failure.h"
#include "source/play/PlayState.h"
#include "source/script/ModchartState.h"
#include "source/script/ScriptAccess.h"
#include "source/script/ScriptArguments.h"

namespace {

// Lets a modchart script move, turn and zoom the cameras, move the strum line and set the health.
// Each registered function looks its target up again at call time, through the running play screen
// or the main camera, and keeps no pointer to it between calls. Camera and strum line values go by
// member name through the shared accessors below; a missing target fails with the script
// function's name in the message. Setters answer a null value.
rt::Object& hudCamera(const char* function) {
    PlayState& play = runningPlayScreen(function);
    if (!play.camHUD) rt::fail(std::string(function) + ": the play screen has no HUD camera");
    return *play.camHUD;
}

// Hands back an owning reference, so the camera stays alive while the caller uses it, where
// hudCamera lends one the play screen owns.
rt::Ref<rt::Object> gameCamera(const char* function) {
    auto camera = mainCamera();
    if (!camera) rt::fail(std::string(function) + ": there is no game camera");
    return camera;
}

// Made at the first call and then reused. The accessor is tied to a name and not to a class:
// memberY serves both cameras and the strum line.
MemberByName& memberX() {
    static MemberByName x("x");
    return x;
}
MemberByName& memberY() {
    static MemberByName y("y");
    return y;
}
MemberByName& memberAngle() {
    static MemberByName angle("angle");
    return angle;
}
MemberByName& memberZoom() {
    static MemberByName zoom("zoom");
    return zoom;
}

}  // namespace

// The host calls this after the script's top level has run, so only the script's later hooks can
// reach these names.
void registerHudFunctions(ModchartState& host) {
    addScriptFunction(host, "setHudAngle", [](ModchartState&, const ScriptArguments& a) {
        memberAngle().write(hudCamera("setHudAngle"), rt::Dynamic::strictFloat(a.number(0)));
        return rt::Dynamic();
    });
    addScriptFunction(host, "setHealth", [](ModchartState&, const ScriptArguments& a) {
        // Health is a plain field of the play screen, written directly and not by name.
        runningPlayScreen("setHealth").health = a.number(0);
        return rt::Dynamic();
    });
    addScriptFunction(host, "setHudPosition", [](ModchartState&, const ScriptArguments& a) {
        // Looked up once, so both coordinates land on the same camera.
        rt::Object& camera = hudCamera("setHudPosition");
        // Positions are taken as whole numbers, unlike the angle and the zoom.
        memberX().write(camera, rt::Dynamic(a.integer(0)));
        memberY().write(camera, rt::Dynamic(a.integer(1)));
        return rt::Dynamic();
    });
    addScriptFunction(host, "getHudX", [](ModchartState&, const ScriptArguments&) { return memberX().read(hudCamera("getHudX")); });
    addScriptFunction(host, "getHudY", [](ModchartState&, const ScriptArguments&) { return memberY().read(hudCamera("getHudY")); });
    addScriptFunction(host, "setCamPosition", [](ModchartState&, const ScriptArguments& a) {
        auto camera = gameCamera("setCamPosition");
        memberX().write(*camera, rt::Dynamic(a.integer(0)));
        memberY().write(*camera, rt::Dynamic(a.integer(1)));
        return rt::Dynamic();
    });
    // The temporary reference lasts to the end of the full expression, so the camera is held
    // during the read.
    addScriptFunction(host, "getCameraX", [](ModchartState&, const ScriptArguments&) { return memberX().read(*gameCamera("getCameraX")); });
    addScriptFunction(host, "getCameraY", [](ModchartState&, const ScriptArguments&) { return memberY().read(*gameCamera("getCameraY")); });
    addScriptFunction(host, "setCamZoom", [](ModchartState&, const ScriptArguments& a) {
        memberZoom().write(*gameCamera("setCamZoom"), rt::Dynamic::strictFloat(a.number(0)));
        return rt::Dynamic();
    });
    addScriptFunction(host, "setHudZoom", [](ModchartState&, const ScriptArguments& a) {
        memberZoom().write(hudCamera("setHudZoom"), rt::Dynamic::strictFloat(a.number(0)));
        return rt::Dynamic();
    });
    addScriptFunction(host, "setStrumlineY", [](ModchartState&, const ScriptArguments& a) {
        PlayState& play = runningPlayScreen("setStrumlineY");
        // The strum line has no lookup helper, so its null test and message stand here.
        if (!play.strumLine) rt::fail("setStrumlineY: the play screen has no strum line");
        memberY().write(*play.strumLine, rt::Dynamic::strictFloat(a.number(0)));
        return rt::Dynamic();
    });
}

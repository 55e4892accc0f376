// The modchart functions of the background video: starting it behind the characters, pausing,
// resuming and restarting it through the current video handler, and placing and sizing the
// sprite that shows it. The control functions do nothing before a video was started; the
// sprite's functions fail as script errors then.
#include "engine/FlxSprite.h"
#include "platform/script/LuaState.h"
#include "runtime/Failure.h"
#include "source/play/PlayState.h"
#include "source/script/ModchartState.h"
#include "source/script/ScriptAccess.h"
#include "source/script/ScriptArguments.h"
#include "source/video/GlobalVideo.h"

namespace {

// The sprite is looked up anew on each call, so a script acts on the one the play screen holds at
// that moment.
rt::Object& videoSprite(const char* function) {
    PlayState& play = runningPlayScreen(function);
    if (!play.videoSprite) rt::fail(std::string(function) + ": no background video was started");
    return *play.videoSprite;
}

// A video's name may name a folder below assets/videos/, never one above it.
std::string videoPath(const std::string& name) {
    // An empty name, a leading slash, a backslash or a zero character is refused before the name
    // is split, since the loop below separates parts at forward slashes only.
    bool climbs = name.empty() || name.front() == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos;
    for (std::size_t from = 0; !climbs && from <= name.size();) {
        std::size_t slash = name.find('/', from);
        std::string part = name.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // Whole parts are compared, not substrings: "week1/../x" is refused at its second part,
        // while "intro..final" passes. A name ending in a slash yields an empty last part and ends
        // the loop.
        climbs = part == "..";
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    if (climbs) rt::fail("initBackgroundVideo: \"" + name + "\" does not name a video in assets/videos");
    return "assets/videos/" + name + ".webm";
}

}  // namespace

// The lambdas capture nothing because ScriptFunction is a plain function pointer; what must
// outlast a call is kept in statics inside them.
void registerVideoFunctions(ModchartState& host) {
    addScriptFunction(host, "initBackgroundVideo", [](ModchartState&, const ScriptArguments& a) {
        // The name is checked first, so a refused one is neither traced nor handed to the play
        // screen.
        std::string path = videoPath(a.text(0));
        if (ModchartState::lua) ModchartState::lua->scriptTrace("playing " + path, 0, platform::script::LuaState::TraceSource::Game);
        runningPlayScreen("initBackgroundVideo").backgroundVideo(path);
        return rt::Dynamic();
    });
    addScriptFunction(host, "pauseVideo", [](ModchartState&, const ScriptArguments&) {
        // The handler is tested before its paused state is read, and pause is sent only to a video
        // that is not paused yet, so repeated calls from a script have no further effect.
        if (GlobalVideo::get() && !GlobalVideo::readCurrent("paused").asBool()) GlobalVideo::callCurrent("pause");
        return rt::Dynamic();
    });
    addScriptFunction(host, "resumeVideo", [](ModchartState&, const ScriptArguments&) {
        if (GlobalVideo::get() && GlobalVideo::readCurrent("paused").asBool()) GlobalVideo::callCurrent("resume");
        return rt::Dynamic();
    });
    addScriptFunction(host, "restartVideo", [](ModchartState&, const ScriptArguments&) {
        GlobalVideo::callCurrent("restart");
        return rt::Dynamic();
    });
    addScriptFunction(host, "getVideoSpriteX", [](ModchartState&, const ScriptArguments&) {
        // Static so that the table entry found for the sprite's class is kept between calls; a
        // script may ask for the position every frame.
        static MemberByName x("x");
        return x.read(videoSprite("getVideoSpriteX"));
    });
    addScriptFunction(host, "getVideoSpriteY", [](ModchartState&, const ScriptArguments&) {
        static MemberByName y("y");
        return y.read(videoSprite("getVideoSpriteY"));
    });
    addScriptFunction(host, "setVideoSpritePos", [](ModchartState&, const ScriptArguments& a) {
        static MemberByName setPosition("setPosition");
        // Both coordinates are cut toward zero, so 12.9 places the sprite at 12, and a missing
        // argument counts as 0.
        setPosition.call(videoSprite("setVideoSpritePos"), {rt::Dynamic(a.integer(0)), rt::Dynamic(a.integer(1))}, "setVideoSpritePos",
                         "the video sprite");
        return rt::Dynamic();
    });
    addScriptFunction(host, "setVideoSpriteScale", [](ModchartState&, const ScriptArguments& a) {
        static MemberByName width("width"), setGraphicSize("setGraphicSize");
        rt::Object& sprite = videoSprite("setVideoSpriteScale");
        // The factor applies to the width the sprite reports at this moment, not to a remembered
        // original: a width of 1280 and a factor of 0.5 ask for 640. Only a width is passed on.
        setGraphicSize.call(sprite, {rt::Dynamic(rt::num::toInt(width.read(sprite).asFloat() * a.number(0)))}, "setVideoSpriteScale",
                            "the video sprite");
        return rt::Dynamic();
    });
}

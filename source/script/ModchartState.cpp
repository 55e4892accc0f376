#include "source/script/ModchartState.h"

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxSprite.h"
#include "platform/app/MainQueue.h"
#include "platform/app/Shutdown.h"
#include "platform/app/Window.h"
#include "platform/log/Trace.h"
#include "platform/script/Convert.h"
#include "platform/script/LuaState.h"
#include "platform/script/Lua_helper.h"
#include "source/app/LoadingState.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/menus/MainMenuState.h"
#include "source/play/PlayState.h"
#include "source/script/ScriptArguments.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"

using platform::script::LuaState;

namespace {

const char* const BOX_TITLE = "Vesk Engine Modcharts";

double flagNumber(const rt::Dynamic& value) {
    if (value.isBool()) return value.asBool() ? 1 : 0;
    return value.isNumber() ? value.asFloat() : 0;
}

}  // namespace

std::string ModchartState::songFileName() { return PlayState::SONG ? Song::folderKey(PlayState::SONG->song) : std::string(); }

rt::Ref<ModchartState> ModchartState::createModchartState() { return rt::make<ModchartState>(); }

ModchartState::~ModchartState() {
    if (current == this) current = nullptr;
}

void ModchartState::construct() {
    platform::log::trace("opening a lua state (because we are cool :))");
    // One script at a time: the previous play's state and its sprites go first (a restart
    // makes a new host without the old one having been closed).
    if (lua) lua->close();
    luaSprites.clear();
    lua = rt::make<LuaState>();
    platform::log::trace(std::string("Lua version: ") + LuaState::languageVersion());
    platform::log::trace(std::string("LuaJIT version: ") + LuaState::engineVersion());
    platform::script::Lua_helper::handler = &platform::script::Lua_helper::callback_handler;

    // The script is the file the play screen found in the game's folder, read as a plain file
    // of limited size; a song name that is no safe folder name has no script.
    auto key = PlayState::songKey(PlayState::SONG ? PlayState::SONG->song : std::string());
    int status = LuaState::ERRFILE;
    if (key)
        status = lua->loadFile(Paths::lua(*key + "/modchart"));
    else
        lua->pushString("this song has no modchart: its name is no folder name");
    // The script's top level runs now, before the globals and functions below exist.
    if (status == LuaState::OK) status = lua->pcall(0, LuaState::MULTRET);
    if (status != LuaState::OK) {
        failLoad(lua->toText(1).value_or(lua->toText(-1).value_or("")));
        return;
    }

    const rt::Dynamic savedSpeed = SaveData::field("scrollSpeed");
    double scrollSpeed = savedSpeed.isNull() ? 0 : savedSpeed.asFloat();
    if (scrollSpeed == 1 && PlayState::SONG) scrollSpeed = PlayState::SONG->speed;
    auto* play = PlayState::instance;
    rt::Ref<zazovu::FlxCamera> camHUD = play ? play->camHUD : nullptr;
    rt::Ref<zazovu::FlxCamera> camera = zazovu::FlxG::camera;
    setVar("difficulty", PlayState::storyDifficulty);
    setVar("bpm", Conductor::bpm);
    setVar("scrollspeed", scrollSpeed);
    setVar("fpsCap", SaveData::field("fpsCap"));
    setVar("downscroll", SaveData::field("downscroll"));
    setVar("flashing", SaveData::field("flashing"));
    setVar("distractions", SaveData::field("distractions"));
    setVar("curStep", 0);
    setVar("curBeat", 0);
    setVar("crochet", Conductor::stepCrochet);
    setVar("safeZoneOffset", Conductor::safeZoneOffset);
    setVar("hudZoom", camHUD ? camHUD->zoom : 1.0);
    setVar("cameraZoom", camera ? camera->zoom : 1.0);
    setVar("cameraAngle", camera ? camera->angle : 0.0);
    setVar("camHudAngle", camHUD ? camHUD->angle : 0.0);
    setVar("followXOffset", 0);
    setVar("followYOffset", 0);
    setVar("showOnlyStrums", false);
    setVar("strumLine1Visible", true);
    setVar("strumLine2Visible", true);
    setVar("screenWidth", zazovu::FlxG::width);
    setVar("screenHeight", zazovu::FlxG::height);
    setVar("windowWidth", zazovu::FlxG::width);
    setVar("windowHeight", zazovu::FlxG::height);
    setVar("hudWidth", camHUD ? camHUD->width : 0);
    setVar("hudHeight", camHUD ? camHUD->height : 0);
    setVar("mustHit", false);
    setVar("strumLineY", play && play->strumLine ? play->strumLine->y : 0.0);

    registerActorLookupFunctions(*this);
    registerDestroySprite(*this);
    registerVideoFunctions(*this);
    registerHudFunctions(*this);
    registerNoteFunctions(*this);
    registerActorFunctions(*this);
    registerWindowFunctions(*this);
    registerTweenFunctions(*this);

    if (auto& strums = PlayState::strumLineNotes) {
        for (rt::Int i = 0; i < strums->length; ++i) {
            auto& member = (*strums->members)[size_t(i)];
            if (!member) continue;
            std::string index = std::to_string(i);
            platform::log::trace(rt::num::format(member->x) + " " + rt::num::format(member->y) + " " + rt::num::format(member->angle) +
                                 " | strum" + index);
            setVar("defaultStrum" + index + "X", std::floor(member->x));
            setVar("defaultStrum" + index + "Y", std::floor(member->y));
            setVar("defaultStrum" + index + "Angle", std::floor(member->angle));
            platform::log::trace("Adding strum" + index);
        }
    }
}

void ModchartState::failLoad(const std::string& message) {
    platform::app::Window::alertOnCurrent("LUA COMPILE ERROR:\n" + message, BOX_TITLE);
    lua->close();
    lua = nullptr;
    // The script loads while the play screen is still being made, and a switch asked for then
    // is lost once the screen opens its way in: the way back to the menu is asked for between
    // this frame and the next, when the screen stands, unless the player has left it by then.
    rt::Ref<zazovu::FlxState> menu = LoadingState::getNextState(rt::make<MainMenuState>(), false);
    rt::WeakRef<zazovu::FlxState> failed = zazovu::FlxG::get_state();
    platform::app::MainQueue::post([menu, failed] {
        auto shown = zazovu::FlxG::get_state();
        if (shown && shown == failed.lock()) zazovu::FlxG::switchState(menu);
    });
}

rt::Dynamic ModchartState::executeState(const std::string& name, const rt::Ref<rt::Array>& args) { return callLua(name, args); }

rt::Dynamic ModchartState::executeHook(const char* name, std::span<const rt::Dynamic> args) { return callLua(name, args); }

rt::Dynamic ModchartState::callLua(const std::string& name, const rt::Ref<rt::Array>& args, const std::optional<std::string>& type) {
    std::span<const rt::Dynamic> values;
    if (args) values = std::span<const rt::Dynamic>(args->data(), args->size());
    return callLua(name.c_str(), values, type);
}

rt::Dynamic ModchartState::callLua(const char* name, std::span<const rt::Dynamic> args, const std::optional<std::string>& type) {
    if (!lua || !lua->isOpen()) return {};
    if (platform::app::Shutdown::requested()) {
        tellClosing();
        return convert(rt::Dynamic(LuaState::ERRRUN), type);
    }
    if (!switchedOff_.empty() && switchedOff_.count(name)) return convert(rt::Dynamic(LuaState::ERRRUN), type);
    int top = lua->getTop();
    lua->getGlobal(name);
    // A hook the script does not define is no failure worth a trace.
    if (lua->type(-1) != LuaState::TFUNCTION) {
        lua->setTop(top);
        return convert(rt::Dynamic(LuaState::ERRRUN), type);
    }
    for (const rt::Dynamic& arg : args)
        if (!platform::script::Convert::toLua(*lua, arg)) lua->pushNil();
    // The script may close its own state (a function that ends the song): the call holds it.
    auto state = lua;
    int status = state->pcall(int(args.size()), 1);
    if (status != LuaState::OK) {
        std::string_view message = state->textView(-1).value_or("(no message)");
        if (platform::app::Shutdown::requested())
            tellClosing();
        else if (state->lastCallTimedOut())
            switchOff(name, message);
        else
            reportFailure(name, message);
    }
    state->setTop(top);
    return convert(rt::Dynamic(status), type);
}

void ModchartState::reportFailure(const std::string& name, std::string_view message) {
    // A failure the frame has no line for is reported at its next occurrence.
    if (!lua || !lua->mayTrace(LuaState::TraceSource::Game)) return;
    // Known by its beginning and its length, so a long message is not kept whole.
    std::string known = std::string(message.substr(0, LuaState::SCRIPT_LINE_LIMIT)) + "#" + std::to_string(message.size());
    auto& last = lastFailures_[name];
    if (last == known) return;
    last = std::move(known);
    std::string line = "modchart error in " + name + ": ";
    std::size_t whole = line.size() + message.size();
    lua->scriptTrace(line.append(message.substr(0, LuaState::SCRIPT_LINE_LIMIT)), whole, LuaState::TraceSource::Game);
}

// A function that ran out of time would do so again at its next call, and every frame would
// then take the whole limit: it is not called again for the rest of the song, which is said
// once whatever the script has written to the trace.
void ModchartState::switchOff(const std::string& name, std::string_view message) {
    switchedOff_.insert(name);
    platform::log::trace("modchart error in " + name + ": " + std::string(message.substr(0, LuaState::SCRIPT_LINE_LIMIT)) + "; " + name +
                         " is not called again");
}

// The program is ending: the script is stopped wherever it is and called no more, said once.
void ModchartState::tellClosing() {
    if (toldClosing_) return;
    toldClosing_ = true;
    platform::log::trace("the game is closing: the modchart was stopped and is not called again");
}

void ModchartState::setVar(const std::string& name, const rt::Dynamic& value) {
    if (!lua) return;
    lua->pushNumber(flagNumber(value));
    lua->setGlobal(name.c_str());
}

rt::Dynamic ModchartState::getVar(const std::string& name, const std::optional<std::string>& type) {
    if (!lua) return {};
    lua->getGlobal(name.c_str());
    // The play screen reads its numbers and flags every frame: they are read from the plain kinds
    // without the loose conversion, and a value it cannot use reads as nil does, said once for
    // each global (a table of any depth or size, a long text, NaN, an infinity, a number whose
    // sums overflow), so it never reaches a camera or a follow point.
    if (type && (*type == "float" || *type == "int" || *type == "bool")) {
        rt::Dynamic value;
        switch (lua->type(-1)) {
            case LuaState::TNIL:
                break;
            case LuaState::TNUMBER:
                value = rt::Dynamic::strictFloat(lua->toNumber(-1));
                break;
            case LuaState::TBOOLEAN:
                value = rt::Dynamic(lua->toBoolean(-1));
                break;
            case LuaState::TSTRING: {
                std::string_view text = lua->textView(-1).value_or("");
                if (text.size() > LONGEST_TEXT_VALUE) {
                    dropGlobal(name, "a text of " + std::to_string(text.size()) + " bytes");
                    break;
                }
                value = convert(rt::Dynamic(std::string(text)), type);
                break;
            }
            default:
                dropGlobal(name, std::string("a ") + LuaState::typeName(lua->type(-1)));
                break;
        }
        lua->pop();
        if (value.isNumber() && !saneNumber(value.asFloat())) {
            dropGlobal(name, rt::num::format(value.asFloat()));
            return {};
        }
        return value;
    }
    rt::Dynamic value = platform::script::Convert::fromLua(*lua, -1);
    lua->pop();
    if (value.isNull()) return value;
    value = convert(value, type);
    if (value.isNumber() && !saneNumber(value.asFloat())) return {};
    return value;
}

void ModchartState::dropGlobal(const std::string& name, const std::string& what) {
    if (!droppedGlobals_.insert(name).second) return;
    platform::log::trace("the modchart's " + name + " is " + what + ", which the game cannot use: it is read as nil");
}

void ModchartState::die() {
    if (!lua) return;
    lua->close();
    lua = nullptr;
    luaSprites.clear();
}

RT_REGISTER(ModchartState, "ModchartState", rt::Object) {
    RT_STATIC(c, lua);
    c.staticProperty(
        "luaSprites", static_cast<rt::Ref<rt::StringMap>*>(nullptr),
        +[] {
            auto map = std::make_shared<rt::StringMap>();
            for (auto& [name, sprite] : ModchartState::luaSprites) map->set(name, rt::Dynamic(sprite));
            return map;
        },
        +[](rt::Ref<rt::StringMap> map) {
            ModchartState::luaSprites.clear();
            if (!map) return;
            for (auto& [name, value] : map->entries())
                if (auto sprite = value.as<zazovu::FlxSprite>()) ModchartState::luaSprites[name] = sprite;
        });
    RT_STATIC_METHOD(c, createModchartState);
    // The operations on a script state take it as their first argument.
    auto stateOf = [](const std::vector<rt::Dynamic>& args) { return args.empty() ? nullptr : args[0].as<LuaState>(); };
    c.staticFunction("toLua", [stateOf](const std::vector<rt::Dynamic>& args) {
        auto state = stateOf(args);
        return rt::Dynamic(state && ModchartState::toLua(*state, args.size() > 1 ? args[1] : rt::Dynamic()));
    });
    c.staticFunction("objectToLua", [stateOf](const std::vector<rt::Dynamic>& args) {
        if (auto state = stateOf(args)) ModchartState::objectToLua(*state, args.size() > 1 ? args[1] : rt::Dynamic());
        return rt::Dynamic();
    });
    c.method("convert", [](ModchartState&, const std::vector<rt::Dynamic>& args) {
        std::optional<std::string> type;
        if (args.size() > 1 && !args[1].isNull()) type = args[1].toString();
        return ModchartState::convert(args.empty() ? rt::Dynamic() : args[0], type);
    });
    c.method("getType", [stateOf](ModchartState&, const std::vector<rt::Dynamic>& args) {
        auto state = stateOf(args);
        return state ? ModchartState::getType(*state, args.size() > 1 ? args[1].asInt() : 0) : rt::Dynamic();
    });
    c.method("getLuaErrorMessage", [stateOf](ModchartState&, const std::vector<rt::Dynamic>& args) {
        auto state = stateOf(args);
        auto message = state ? ModchartState::getLuaErrorMessage(*state) : std::nullopt;
        return message ? rt::Dynamic(*message) : rt::Dynamic();
    });
    c.method("getReturnValues", [stateOf](ModchartState&, const std::vector<rt::Dynamic>& args) {
        auto state = stateOf(args);
        return state ? ModchartState::getReturnValues(*state) : rt::Dynamic();
    });
    c.method("callLua",
             static_cast<rt::Dynamic (ModchartState::*)(const std::string&, const rt::Ref<rt::Array>&, const std::optional<std::string>&)>(
                 &ModchartState::callLua),
             RT_CALL_MEMBER(callLua));
    RT_METHOD(c, executeState);
    RT_METHOD(c, setVar);
    RT_METHOD(c, getVar);
    RT_METHOD(c, die);
    RT_METHOD(c, getActorByName);
    RT_METHOD(c, getPropertyByName);
    RT_METHOD(c, makeLuaSprite);
    RT_METHOD(c, makeAnimatedLuaSprite);
    RT_METHOD(c, changeDadCharacter);
    RT_METHOD(c, changeBoyfriendCharacter);
}

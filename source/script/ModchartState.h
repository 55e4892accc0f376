#pragma once
// The host of a song's modchart script ("data/<song>/modchart.lua"). Making one opens a
// sandboxed script state, runs the script, publishes the song's settings as script globals and
// registers the modchart functions; the play screen then calls the script's hooks and trades
// globals with it every frame, and closes it with `die`. One script runs at a time: the state
// and the script's sprites are class-wide, and a new host first closes the previous state.
//
// A script error never ends the song: a failing hook is traced (once for each new message) and
// the song goes on; a call that runs too long is stopped by the state's time limit, and that
// function is not called again; once the program is asked to end, the script is stopped and
// called no more.
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

namespace platform::script {
class LuaState;
}
namespace zazovu {
class FlxSprite;
}

class ModchartState : public rt::Object {
    RT_CLASS(ModchartState)
public:
    // The script's state; null before the first host, after `die` and after a failed load.
    static inline rt::Ref<platform::script::LuaState> lua;
    // The script's sprites by name.
    static inline std::unordered_map<std::string, rt::Ref<zazovu::FlxSprite>> luaSprites;
    // The host whose functions the state's registered names call; a raw link, cleared when that
    // host goes.
    static inline ModchartState* current = nullptr;

    // The whole set-up: see ModchartState.cpp.
    void construct();
    ~ModchartState() override;
    static rt::Ref<ModchartState> createModchartState();

    // Calls the script function `name` with the arguments; answers the call's status.
    rt::Dynamic executeState(const std::string& name, const rt::Ref<rt::Array>& args);
    // The same for the play screen's per-frame hooks: the arguments are borrowed, nothing is made.
    rt::Dynamic executeHook(const char* name, std::span<const rt::Dynamic> args);
    // The call's status (0 success, 2 error, 4 out of memory, 5 error in the error handler),
    // passed through `convert` with `type`. A function the script does not define gives 2.
    rt::Dynamic callLua(const std::string& name, const rt::Ref<rt::Array>& args, const std::optional<std::string>& type = std::nullopt);
    rt::Dynamic callLua(const char* name, std::span<const rt::Dynamic> args, const std::optional<std::string>& type = std::nullopt);
    // Writes the global as a number: a number as it is, a flag as 1 or 0, anything else as 0.
    void setVar(const std::string& name, const rt::Dynamic& value);
    // The global through `convert` with `type`; null for nil.
    rt::Dynamic getVar(const std::string& name, const std::optional<std::string>& type);
    // Closes the script state and forgets the script's sprites (they belong to the play screen
    // that is being left, and a name must never reach a destroyed sprite).
    void die();

    // ---- values (ModchartValues.cpp) ----
    // The text of the value on top of the stack, popped; none when it has no text.
    static std::optional<std::string> getLuaErrorMessage(platform::script::LuaState& state);
    // Pops every value left on the stack.
    static rt::Dynamic getReturnValues(platform::script::LuaState& state);
    // The value at the index: nil, number, string or boolean; any other kind fails with
    // "you don goofed up. lua type error (<type code>)".
    static rt::Dynamic getType(platform::script::LuaState& state, rt::Int index);
    // A text turned into the type asked for: "float", "int", "bool", "array", "arrayfloat",
    // "arrayint"; anything that is not a text, or a null type, comes back as it is.
    static rt::Dynamic convert(const rt::Dynamic& value, const std::optional<std::string>& type);
    // Pushes the value as Convert::toLua does, tracing an unsupported kind in the host's words.
    static bool toLua(platform::script::LuaState& state, const rt::Dynamic& value);
    static void objectToLua(platform::script::LuaState& state, const rt::Dynamic& record);

    // ---- actors (ModchartActors.cpp) ----
    // The object an actor id names: "boyfriend", "dad", "girlfriend", a script sprite, a
    // receptor by index, or a member of the play screen by name; null when none.
    rt::Dynamic getActorByName(const std::string& id);
    // A plain field of the play screen.
    rt::Dynamic getPropertyByName(const std::string& id);
    // A sprite from the picture "<name>.png" of the song's data folder, fitted into the game
    // area, behind the characters or on top; answers the sprite's name. A picture name that is
    // not a plain file name, or a picture that cannot be read, fails and makes nothing.
    std::string makeLuaSprite(const std::string& spritePath, const std::string& toBeCalled, bool drawBehind);
    std::string makeAnimatedLuaSprite(const std::string& spritePath, const std::vector<std::string>& names,
                                      const std::vector<std::string>& prefixes, const std::string& startAnim,
                                      const std::string& toBeCalled);
    void changeDadCharacter(const std::string& id);
    void changeBoyfriendCharacter(const std::string& id);

    // The song's file name, as its data folder is named.
    static std::string songFileName();

    // The largest size of a number a script may hand the game: far beyond any position, zoom,
    // angle or time, and far enough below the largest double that differences and sums of
    // such numbers stay finite.
    static constexpr double LARGEST_NUMBER = 1e15;
    // Whether a script's number is one the game can use: finite and at most LARGEST_NUMBER.
    static bool saneNumber(double value) { return value >= -LARGEST_NUMBER && value <= LARGEST_NUMBER; }

private:
    void reportFailure(const std::string& name, std::string_view message);
    void switchOff(const std::string& name, std::string_view message);
    void failLoad(const std::string& message);
    void tellClosing();
    void dropGlobal(const std::string& name, const std::string& what);
    // A text longer than this in a global read as a number or a flag is no number or flag.
    static constexpr std::size_t LONGEST_TEXT_VALUE = 1024;
    // The last failure traced for each hook, so one failing every frame is traced once.
    std::unordered_map<std::string, std::string> lastFailures_;
    // The functions that ran out of time, not called again.
    std::set<std::string, std::less<>> switchedOff_;
    // The globals the game read back and could not use, each said once.
    std::set<std::string, std::less<>> droppedGlobals_;
    bool toldClosing_ = false;
};

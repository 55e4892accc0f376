#pragma once
// How the modchart functions reach the objects they act on. The play screen's own fields are
// read as the game's code reads them; the engine's objects (sprites, cameras, points) are read,
// written and called only through their by-name tables, each member's table entry found once
// for the class it was last used with.
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

class ModchartState;
class PlayState;

// One member name of the engine's objects.
class MemberByName {
public:
    explicit MemberByName(const char* name) : name_(name) {}
    // As setFieldByName with property access: the setter runs; an unknown member fails.
    void write(rt::Object& object, const rt::Dynamic& value);
    // As getFieldByName with property access: the getter runs; an unknown member reads null.
    rt::Dynamic read(rt::Object& object);
    // Calls the method of that name; fails as "<function>: <what> has no <name>" without one.
    rt::Dynamic call(rt::Object& object, const std::vector<rt::Dynamic>& args, const char* function, const std::string& what);
    const std::string& name() const { return name_; }

private:
    const rt::FieldInfo* field(rt::Object& object);
    std::string name_;
    const rt::ClassInfo* class_ = nullptr;
    const rt::FieldInfo* field_ = nullptr;
};

// The running play screen; fails as "<function>: there is no play screen" without one.
PlayState& runningPlayScreen(const char* function);

// The engine's main camera, read from its by-name statics.
rt::Ref<rt::Object> mainCamera();

struct ScriptArguments;

// The object the actor id at argument `at` names (see ModchartState::getActorByName), or null;
// `holder` keeps it alive when nothing else does. A number as the id is read as its decimal
// text would be.
rt::Object* findActor(ModchartState& host, const ScriptArguments& args, std::size_t at, rt::Dynamic& holder);
// The same, failing as `<function>: no actor "<id>"` when the id names no object.
rt::Object& requireActor(ModchartState& host, const char* function, const ScriptArguments& args, std::size_t at, rt::Dynamic& holder);

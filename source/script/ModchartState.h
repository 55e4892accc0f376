#pragma once
// The host of a song's modchart script. The game has no script engine built in yet, so a host
// runs no script: every hook answers nothing and the globals it is given are kept for reading
// back, so the play screen calls its hooks the same way whether a script exists or not.
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

class ModchartState : public rt::Object {
    RT_CLASS(ModchartState)
public:
    void construct();

    // A host for the current song's script.
    static rt::Ref<ModchartState> createModchartState();
    // Calls the script function of that name when the script defines one; its result as text,
    // or "" when nothing answers.
    std::string executeState(const std::string& name, rt::Ref<rt::Array> args);
    // The global's value: a Float for "float", a Bool for "bool"; null when never set.
    rt::Dynamic getVar(const std::string& name, const std::string& type);
    void setVar(const std::string& name, const rt::Dynamic& value);
    // Closes the script; the host answers nothing afterwards.
    void die();

    bool closed = false;

private:
    rt::Ref<rt::StringMap> globals = std::make_shared<rt::StringMap>();
};

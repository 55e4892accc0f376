#include "source/script/ModchartState.h"

void ModchartState::construct() {}

rt::Ref<ModchartState> ModchartState::createModchartState() { return rt::make<ModchartState>(); }

std::string ModchartState::executeState(const std::string&, rt::Ref<rt::Array>) { return ""; }

rt::Dynamic ModchartState::getVar(const std::string& name, const std::string& type) {
    rt::Dynamic value = globals->get(name);
    if (value.isNull()) return value;
    if (type == "bool") return value.asBool();
    if (type == "float") return value.asFloat();
    return value;
}

void ModchartState::setVar(const std::string& name, const rt::Dynamic& value) {
    if (!closed) globals->set(name, value);
}

void ModchartState::die() { closed = true; }

RT_REGISTER(ModchartState, "ModchartState", rt::Object) {
    RT_STATIC_METHOD(c, createModchartState);
    RT_METHOD(c, executeState);
    RT_METHOD(c, getVar);
    RT_METHOD(c, setVar);
    RT_METHOD(c, die);
}

/*
 * Turns a console line into an expression tree and runs it against names the program has bound.
 * One shared parser and one shared interpreter serve all callers; init makes both, and the
 * functions that need one call it when theirs is missing. Registered objects and functions go into
 * the interpreter's variables, where later commands find them until init runs again. The rest
 * lists a value's fields for display, writes to the log and makes part of this callable by name.
 */
#include "engine/system/debug/console/ConsoleUtil.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/system/debug/log/LogStyle.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/util/FlxStringUtil.h"

namespace zazovu::system::debug::console {

void ConsoleUtil::init() {
    parser = rt::make<ScriptParser>();
    parser->allowJSON = true;
    parser->allowTypes = true;
    interp = rt::make<Interp>();
}

rt::Ref<ScriptExpr> ConsoleUtil::parseCommand(const std::string& command) {
    std::string text = command;
    // Only the very last character is tested: "a;" becomes "a", "a;;" becomes "a;", and "a; " with
    // a trailing space reaches the parser as it is.
    if (!text.empty() && text.back() == ';') text.pop_back();
    if (!parser) init();
    return parser->parseString(text);
}

rt::Dynamic ConsoleUtil::runCommand(const std::string& command) { return runExpr(parseCommand(command)); }

rt::Dynamic ConsoleUtil::runExpr(const rt::Ref<ScriptExpr>& expr) {
    if (!interp) init();
    return interp->execute(expr);
}

namespace {
// Class instances, records, texts, lists and classes; not numbers, truth values, functions or
// enumeration values.
bool isObjectValue(const rt::Dynamic& value) {
    using K = rt::Dynamic::Kind;
    switch (value.kind()) {
        case K::Object:
        case K::Record:
        case K::String:
        case K::Array:
        case K::Class:
        case K::StringMap:
        case K::IntMap:
        case K::ObjectMap:
            return true;
        default:
            return false;
    }
}
}  // namespace

void ConsoleUtil::registerObject(const std::string& name, const rt::Dynamic& object) {
    // Null needs its own test because isObjectValue refuses it. A refused value leaves an earlier
    // binding of the same name in place.
    if (!object.isNull() && !isObjectValue(object)) return;
    if (!interp) init();
    ScriptEvaluator::bind(interp->variables, name, object);
}

void ConsoleUtil::registerFunction(const std::string& name, const rt::Dynamic& function) {
    if (!function.fn()) return;
    if (!interp) init();
    ScriptEvaluator::bind(interp->variables, name, function);
}

// Gathers the raw names first and folds accessors afterwards, since whether "get_x" adds "x"
// depends on the whole list. Values that are neither a class nor an object give an empty list.
std::vector<std::string> ConsoleUtil::getFields(const rt::Dynamic& object) {
    std::vector<std::string> names;
    if (auto* cls = object.classValue()) {
        for (auto& s : cls->statics_) names.push_back(s.name);
    } else if (auto o = object.object()) {
        // Goes from the object's own class up through its parents, so a name declared again
        // further up turns up twice here; the check against fields below keeps one.
        for (const rt::ClassInfo* cls = &o->classInfo(); cls; cls = cls->parent()) {
            for (auto& f : cls->fields_) names.push_back(f.name);
            for (auto& m : cls->methods_) names.push_back(m.name);
        }
    }
    std::erase(names, std::string("__constructs__"));
    std::vector<std::string> fields;
    auto has = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (auto& name : names) {
        // With "get_width" and "set_width" but no "width", the first adds "width" and the second
        // finds it there. When "width" is itself in names, both accessors are skipped and the
        // plain name adds it.
        if (name.rfind("get_", 0) == 0 || name.rfind("set_", 0) == 0) {
            std::string property = name.substr(4);
            if (!has(names, property) && !has(fields, property)) fields.push_back(property);
        } else if (!has(fields, name)) {
            fields.push_back(name);
        }
    }
    return sortFields(fields);
}

std::vector<std::string> ConsoleUtil::sortFields(const std::vector<std::string>& fields) {
    std::vector<std::string> underscored, others;
    // Splitting before sorting is what puts the underscored names last: "_b", "a", "_a" comes back
    // as "a", "_a", "_b".
    for (auto& name : fields) (name.rfind("_", 0) == 0 ? underscored : others).push_back(name);
    util::FlxStringUtil::sortAlphabetically(others);
    util::FlxStringUtil::sortAlphabetically(underscored);
    others.insert(others.end(), underscored.begin(), underscored.end());
    return others;
}

void ConsoleUtil::log(const rt::Dynamic& text) {
    if (FlxG::log) FlxG::log->advanced(rt::Dynamic(std::make_shared<rt::Array>(rt::Array{text})), log::LogStyle::CONSOLE);
}

// A name bound both as a local and as a global is listed twice.
rt::List<std::string> Interp::getGlobals() const {
    auto names = rt::newList<std::string>();
    for (auto& [name, value] : locals) names->push_back(name);
    for (auto& [name, value] : variables) names->push_back(name);
    return names;
}

// The result is a new array even for an array argument, so adding to it leaves the argument alone;
// null gives an empty one.
rt::Ref<rt::Array> Interp::toArray(const rt::Ref<rt::Array>& iterator) {
    return iterator ? std::make_shared<rt::Array>(*iterator) : std::make_shared<rt::Array>();
}

rt::Dynamic Interp::get(const rt::Dynamic& object, const std::string& field) {
    // invalidAccess does not return, so the base class is reached only with a value that is not
    // null.
    if (object.isNull()) invalidAccess(field);
    return ScriptEvaluator::get(object, field);
}

rt::Dynamic Interp::set(const rt::Dynamic& object, const std::string& field, const rt::Dynamic& value) {
    if (object.isNull()) invalidAccess(field);
    return ScriptEvaluator::set(object, field, value);
}

}  // namespace zazovu::system::debug::console

using namespace zazovu::system::debug::console;

RT_REGISTER(Interp, "zazovu.system.debug.console.Interp", zazovu::system::debug::console::ScriptEvaluator) {
    RT_METHOD(c, getGlobals);
    RT_STATIC_METHOD(c, toArray);
}

RT_REGISTER(ConsoleUtil, "zazovu.system.debug.console.ConsoleUtil", rt::Object) {
    RT_STATIC(c, parser);
    RT_STATIC(c, interp);
    RT_STATIC_METHOD(c, getFields);
    RT_STATIC_METHOD(c, sortFields);
    RT_STATIC_METHOD(c, log);
}

#pragma once
#include <string>
#include <vector>

#include "engine/system/debug/console/ConsoleScript.h"
#include "engine/system/debug/console/Interp.h"

namespace zazovu::system::debug::console {

// What the debugger console runs: a command line parsed into the console's script language
// and evaluated with the names bound to objects and functions for commands to use. Nothing in
// the game makes a console, and commands are never taken from outside input: the functions
// that parse and run commands are not reachable by name.
class ConsoleUtil : public rt::Object {
    RT_CLASS(ConsoleUtil)
public:
    static inline rt::Ref<ScriptParser> parser;
    static inline rt::Ref<Interp> interp;

    // A new parser and interpreter: every bound name is dropped.
    static void init();
    // One ";" at the end is dropped.
    static rt::Ref<ScriptExpr> parseCommand(const std::string& command);
    static rt::Dynamic runCommand(const std::string& command);
    static rt::Dynamic runExpr(const rt::Ref<ScriptExpr>& expr);
    // Binds the name to an object value or null; other values are ignored.
    static void registerObject(const std::string& name, const rt::Dynamic& object);
    // Binds the name to a function; other values are ignored.
    static void registerFunction(const std::string& name, const rt::Dynamic& function);
    // The fields of a value's class (a class: its statics), accessor names standing for their
    // property, sorted.
    static std::vector<std::string> getFields(const rt::Dynamic& object);
    // Case-blind order, names starting with "_" last.
    static std::vector<std::string> sortFields(const std::vector<std::string>& fields);
    static void log(const rt::Dynamic& text);
};

}  // namespace zazovu::system::debug::console

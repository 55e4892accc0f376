#pragma once
// The console's small script language: literals (numbers, text in ' or ", true, false, null,
// lists, and records written as JSON objects when allowed), names, fields, calls, assignment,
// `var` declarations (with an optional ": Type" when types are allowed), arithmetic,
// comparison and logic, and statements joined by ";". A parse fails with a text failure.
#include <string>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

namespace zazovu::system::debug::console {

// One node of an expression tree.
struct ScriptExpr {
    enum class Kind { Constant, Name, Field, Call, Assign, Var, Unary, Binary, ArrayLiteral, ObjectLiteral, Index, Block };
    Kind kind = Kind::Constant;
    rt::Dynamic value;  // Constant
    std::string name;   // Name, Field, Var, Unary and Binary operators, ObjectLiteral keys joined
    std::vector<rt::Ref<ScriptExpr>> parts;
    std::vector<std::string> keys;  // ObjectLiteral

    // The tree as text, for comparing trees.
    std::string dump() const;
};

class ScriptParser : public rt::Object {
    RT_CLASS(ScriptParser)
public:
    bool allowJSON = false;
    bool allowTypes = false;

    rt::Ref<ScriptExpr> parseString(const std::string& text);
};

// Evaluates trees against global and local names. Every field read and write of a script goes
// through get and set.
class ScriptEvaluator : public rt::Object {
    RT_CLASS(ScriptEvaluator)
public:
    // In the order the names were first bound.
    std::vector<std::pair<std::string, rt::Dynamic>> variables;
    std::vector<std::pair<std::string, rt::Dynamic>> locals;

    rt::Dynamic execute(const rt::Ref<ScriptExpr>& expr);
    virtual rt::Dynamic get(const rt::Dynamic& object, const std::string& field);
    virtual rt::Dynamic set(const rt::Dynamic& object, const std::string& field, const rt::Dynamic& value);

    static void bind(std::vector<std::pair<std::string, rt::Dynamic>>& table, const std::string& name, const rt::Dynamic& value);
    // The failure of a field read or write on null.
    [[noreturn]] static void invalidAccess(const std::string& field);

private:
    rt::Dynamic evaluate(const ScriptExpr& expr);
    rt::Dynamic call(const ScriptExpr& expr);
    rt::Dynamic assign(const ScriptExpr& target, const rt::Dynamic& value);
};

}  // namespace zazovu::system::debug::console

/*
 * Turns console text into a tree of expressions and computes its value. parseString cuts the whole
 * text into tokens first, then a recursive descent parser builds ScriptExpr nodes, and
 * ScriptEvaluator walks these. The evaluator counts on the layout of parts that the parser gives
 * each kind, so a change to one needs the same change in the other, and in dump. Names live in two
 * tables, locals and variables, which execute does not clear, so they last from one command to the
 * next. Text that cannot be parsed and commands that cannot be carried out end in an exception,
 * not in a special value.
 */
#include "engine/system/debug/console/ConsoleScript.h"

#include <cctype>
#include <cmath>

#include "runtime/Failure.h"

namespace zazovu::system::debug::console {

using Kind = ScriptExpr::Kind;

// Writes the tree as nested text: "a.b = 1" gives "assign( field(b name(a)) const(1))". Strings
// are quoted, so the text "1" and the number 1 look different.
std::string ScriptExpr::dump() const {
    std::string out;
    switch (kind) {
        case Kind::Constant:
            out = "const(" + (value.isString() ? "\"" + value.str() + "\"" : value.toString()) + ")";
            break;
        case Kind::Name:
            out = "name(" + name + ")";
            break;
        case Kind::Field:
            out = "field(" + name;
            break;
        case Kind::Call:
            out = "call(";
            break;
        case Kind::Assign:
            out = "assign(";
            break;
        case Kind::Var:
            out = "var(" + name;
            break;
        case Kind::Unary:
            out = "unary(" + name;
            break;
        case Kind::Binary:
            out = "binary(" + name;
            break;
        case Kind::ArrayLiteral:
            out = "array(";
            break;
        case Kind::ObjectLiteral:
            out = "object(";
            break;
        case Kind::Index:
            out = "index(";
            break;
        case Kind::Block:
            out = "block(";
            break;
    }
    // These two kinds have already closed their bracket; the others are still open and get their
    // keys and parts below.
    if (kind == Kind::Constant || kind == Kind::Name) return out;
    // Only object literals have keys. They come first, joined by commas, so {x: 1, y: 2} gives
    // "object(x,y const(1) const(2))".
    for (size_t i = 0; i < keys.size(); ++i) out += (i ? "," : "") + keys[i];
    for (auto& part : parts) out += " " + (part ? part->dump() : std::string("null"));
    return out + ")";
}

namespace {

// A default token is the end marker. A number keeps its source text as well, which error messages
// quote.
struct Token {
    enum class Type { Name, Number, Text, Symbol, End } type = Type::End;
    std::string text;
    rt::Dynamic number;
};

std::vector<Token> tokenize(const std::string& source) {
    std::vector<Token> tokens;
    size_t i = 0;
    // The position is captured by reference, so the message gives the place reached when it fails,
    // counted from 0.
    auto fail = [&](const std::string& why) { rt::fail(why + " at character " + std::to_string(i)); };
    while (i < source.size()) {
        unsigned char c = static_cast<unsigned char>(source[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (std::isalpha(c) || c == '_') {
            size_t start = i;
            while (i < source.size() && (std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '_')) ++i;
            // Keywords are not told apart here; "var", "true", "false" and "null" come out as
            // plain names, and the parser picks them out.
            tokens.push_back({Token::Type::Name, source.substr(start, i - start), {}});
        } else if (std::isdigit(c)) {
            // A number starts with a digit, so a minus sign is a symbol of its own that unary
            // handles. A dot makes the value a float: "2" is an integer and "2.0" is not, which
            // later decides how arithmetic treats it.
            size_t start = i;
            bool isFloat = false;
            while (i < source.size() && (std::isdigit(static_cast<unsigned char>(source[i])) || source[i] == '.'))
                isFloat |= source[i++] == '.';
            std::string text = source.substr(start, i - start);
            tokens.push_back(
                {Token::Type::Number, text, isFloat ? rt::Dynamic(std::stod(text)) : rt::Dynamic(static_cast<rt::Int>(std::stoll(text)))});
        } else if (c == '"' || c == '\'') {
            std::string text;
            ++i;
            // Only the quote that opened the string ends it, so "it's" needs no backslash.
            while (i < source.size() && source[i] != static_cast<char>(c)) {
                // The index moves onto the escaped character here and past it below, so the loop's
                // test does not see an escaped quote. Apart from n and t, a character stands for
                // itself after a backslash.
                if (source[i] == '\\' && i + 1 < source.size()) {
                    char e = source[++i];
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    text += source[i];
                }
                ++i;
            }
            if (i >= source.size()) fail("Unterminated string");
            ++i;
            tokens.push_back({Token::Type::Text, text, {}});
        } else {
            static const char* const pairs[] = {"==", "!=", "<=", ">=", "&&", "||"};
            std::string symbol(1, static_cast<char>(c));
            // A two-character operator wins over its first character, so "<=" is one symbol and
            // not "<" and "=". A lone "&" or "|" matches neither list and is rejected.
            for (const char* p : pairs)
                if (source.compare(i, 2, p) == 0) symbol = p;
            if (symbol.size() == 1 && std::string(".,()[]{}:;=<>+-*/%!").find(static_cast<char>(c)) == std::string::npos)
                fail("Unexpected character");
            i += symbol.size();
            tokens.push_back({Token::Type::Symbol, symbol, {}});
        }
    }
    // The end marker lets peek read the current token without a range check, because the parser
    // does not step past it.
    tokens.push_back({});
    return tokens;
}

// Has one method for each level of the grammar, each calling the next tighter one and leaving the
// position at the first token it did not use. It holds the options by reference, so it must not
// outlive the ScriptParser it was made with.
class Parser {
public:
    Parser(std::vector<Token> tokens, const ScriptParser& options) : tokens_(std::move(tokens)), options_(options) {}

    // A single statement without any semicolon is returned as it is; otherwise the result is a
    // block. So "a" gives a name, "a;" a block with one part, and empty text an empty block, which
    // evaluates to null. Two statements without a semicolon between them are an error.
    rt::Ref<ScriptExpr> program() {
        std::vector<rt::Ref<ScriptExpr>> statements;
        bool separated = false;
        while (peek().type != Token::Type::End) {
            if (accept(";")) {
                separated = true;
                continue;
            }
            statements.push_back(statement());
            if (peek().type != Token::Type::End && !isSymbol(";")) unexpected();
        }
        if (statements.size() == 1 && !separated) return statements[0];
        auto block = node(Kind::Block);
        block->parts = std::move(statements);
        return block;
    }

private:
    static rt::Ref<ScriptExpr> node(Kind kind) {
        auto e = std::make_shared<ScriptExpr>();
        e->kind = kind;
        return e;
    }
    const Token& peek() const { return tokens_[at_]; }
    // At the end marker the position stays put, so reading on returns the same token again.
    const Token& next() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
    bool isSymbol(const char* s) const { return peek().type == Token::Type::Symbol && peek().text == s; }
    bool accept(const char* s) {
        if (!isSymbol(s)) return false;
        ++at_;
        return true;
    }
    [[noreturn]] void unexpected() const {
        const Token& t = peek();
        rt::fail(t.type == Token::Type::End ? std::string("Unexpected end of command") : "Unexpected \"" + t.text + "\"");
    }
    void expect(const char* s) {
        if (!accept(s)) unexpected();
    }
    std::string name() {
        if (peek().type != Token::Type::Name) unexpected();
        return next().text;
    }

    rt::Ref<ScriptExpr> statement() {
        if (peek().type == Token::Type::Name && peek().text == "var") {
            next();
            auto v = node(Kind::Var);
            v->name = name();
            // The type is read and dropped, so it has no effect on the value. When types are not
            // allowed, the colon stays unread and program rejects it.
            if (options_.allowTypes && accept(":")) name();
            // Without a value the node has no parts, which evaluate takes as null.
            if (accept("=")) v->parts.push_back(expression());
            return v;
        }
        return expression();
    }
    rt::Ref<ScriptExpr> expression() {
        auto left = binary(0);
        if (accept("=")) {
            // The left side is parsed as an ordinary expression and checked only once "=" follows,
            // so "a + b = 3" fails here.
            if (left->kind != Kind::Name && left->kind != Kind::Field && left->kind != Kind::Index) rt::fail("Invalid assignment");
            auto a = node(Kind::Assign);
            // Calling expression again makes assignment group to the right: "a = b = 3" assigns to
            // b first and gives the same value to a.
            a->parts = {left, expression()};
            return a;
        }
        return left;
    }
    // The levels run from loosest to tightest. Both operands are read one level tighter, so "1 + 2
    // * 3" multiplies first, and the loop wraps what it has so far as the left operand, so "10 - 4
    // - 3" is (10 - 4) - 3 = 3.
    rt::Ref<ScriptExpr> binary(int level) {
        static const std::vector<std::vector<std::string>> levels = {{"||"},     {"&&"},         {"==", "!="}, {"<", ">", "<=", ">="},
                                                                     {"+", "-"}, {"*", "/", "%"}};
        if (level == static_cast<int>(levels.size())) return unary();
        auto left = binary(level + 1);
        for (;;) {
            bool matched = false;
            for (auto& op : levels[static_cast<size_t>(level)])
                if (isSymbol(op.c_str())) {
                    next();
                    auto b = node(Kind::Binary);
                    b->name = op;
                    b->parts = {left, binary(level + 1)};
                    left = b;
                    matched = true;
                    break;
                }
            if (!matched) return left;
        }
    }
    rt::Ref<ScriptExpr> unary() {
        if (isSymbol("-") || isSymbol("!")) {
            auto u = node(Kind::Unary);
            u->name = next().text;
            // The operand may have a sign of its own, as in "!!a". Postfix parts bind tighter, so
            // "-a.b" negates the field's value.
            u->parts = {unary()};
            return u;
        }
        return postfix(primary());
    }
    // Each round wraps the expression so far, so "a.b(1)[0]" becomes an index into a call of a
    // field. A call keeps its callee as the first part and its arguments after it.
    rt::Ref<ScriptExpr> postfix(rt::Ref<ScriptExpr> e) {
        for (;;) {
            if (accept(".")) {
                auto f = node(Kind::Field);
                f->name = name();
                f->parts = {e};
                e = f;
            } else if (accept("(")) {
                auto c = node(Kind::Call);
                c->parts = {e};
                if (!accept(")")) {
                    do c->parts.push_back(expression());
                    while (accept(","));
                    expect(")");
                }
                e = c;
            } else if (accept("[")) {
                auto i = node(Kind::Index);
                i->parts = {e, expression()};
                expect("]");
                e = i;
            } else {
                return e;
            }
        }
    }
    rt::Ref<ScriptExpr> primary() {
        // The reference stays good after next, because the token list does not change during
        // parsing.
        const Token& t = peek();
        if (t.type == Token::Type::Number || t.type == Token::Type::Text) {
            auto c = node(Kind::Constant);
            c->value = t.type == Token::Type::Number ? t.number : rt::Dynamic(t.text);
            next();
            return c;
        }
        if (t.type == Token::Type::Name) {
            std::string word = next().text;
            // These words are tested before names, so reading them gives the constant and not a
            // variable of that name.
            if (word == "true" || word == "false" || word == "null") {
                auto c = node(Kind::Constant);
                c->value = word == "null" ? rt::Dynamic() : rt::Dynamic(word == "true");
                return c;
            }
            auto n = node(Kind::Name);
            n->name = word;
            return n;
        }
        if (accept("(")) {
            auto e = expression();
            expect(")");
            return e;
        }
        if (accept("[")) {
            auto a = node(Kind::ArrayLiteral);
            if (!accept("]")) {
                do a->parts.push_back(expression());
                while (accept(","));
                expect("]");
            }
            return a;
        }
        // Without allowJSON an opening brace falls through to the error at the end.
        if (options_.allowJSON && accept("{")) {
            auto o = node(Kind::ObjectLiteral);
            if (!accept("}")) {
                do {
                    if (peek().type != Token::Type::Name && peek().type != Token::Type::Text) unexpected();
                    // Keys and values are added in step, so keys[i] belongs to parts[i], as
                    // evaluate expects.
                    o->keys.push_back(next().text);
                    expect(":");
                    o->parts.push_back(expression());
                } while (accept(","));
                expect("}");
            }
            return o;
        }
        unexpected();
    }

    std::vector<Token> tokens_;
    const ScriptParser& options_;
    size_t at_ = 0;
};

// Returns a pointer so that an unknown name, a null pointer, differs from a name whose value is
// null. It points into the table, so it must be used before anything is added there.
const rt::Dynamic* lookup(const std::vector<std::pair<std::string, rt::Dynamic>>& table, const std::string& name) {
    for (auto& [key, value] : table)
        if (key == name) return &value;
    return nullptr;
}

rt::Dynamic arithmetic(const std::string& op, const rt::Dynamic& a, const rt::Dynamic& b) {
    // evaluate has already settled the cases where the left side alone decides, so both operands
    // count here. The result is a boolean, not one of the operands.
    if (op == "&&") return rt::Dynamic(a.asBool() && b.asBool());
    if (op == "||") return rt::Dynamic(a.asBool() || b.asBool());
    if (op == "==") return rt::Dynamic(a == b);
    if (op == "!=") return rt::Dynamic(!(a == b));
    // One string is enough to make this a joining of texts: "a" + 1 gives "a1". It has to come
    // before the numeric cases.
    if (op == "+" && (a.isString() || b.isString())) return rt::Dynamic(a.toString() + b.toString());
    bool ints = a.kind() == rt::Dynamic::Kind::Int && b.kind() == rt::Dynamic::Kind::Int;
    double x = a.asFloat(), y = b.asFloat();
    if (op == "<") return rt::Dynamic(x < y);
    if (op == ">") return rt::Dynamic(x > y);
    if (op == "<=") return rt::Dynamic(x <= y);
    if (op == ">=") return rt::Dynamic(x >= y);
    if (op == "+") return ints ? rt::Dynamic(rt::num::add(a.asInt(), b.asInt())) : rt::Dynamic(x + y);
    if (op == "-") return ints ? rt::Dynamic(rt::num::sub(a.asInt(), b.asInt())) : rt::Dynamic(x - y);
    if (op == "*") return ints ? rt::Dynamic(rt::num::mul(a.asInt(), b.asInt())) : rt::Dynamic(x * y);
    // Division gives a float even for two integers, so 7 / 2 is 3.5.
    if (op == "/") return rt::Dynamic(x / y);
    if (op == "%") {
        // The remainder by -1 is 0 for every integer, but computing it for the smallest one
        // overflows, so it is answered directly.
        if (ints && b.asInt() == -1) return rt::Dynamic(0);
        // An integer remainder by 0 is undefined in C++, so that case goes to std::fmod, which
        // gives NaN.
        return ints && b.asInt() != 0 ? rt::Dynamic(a.asInt() % b.asInt()) : rt::Dynamic(std::fmod(x, y));
    }
    rt::fail("Unknown operator " + op);
}

}  // namespace

rt::Ref<ScriptExpr> ScriptParser::parseString(const std::string& text) { return Parser(tokenize(text), *this).program(); }

// Replaces the value of a name already in the table, so binding it twice leaves one entry with the
// later value.
void ScriptEvaluator::bind(std::vector<std::pair<std::string, rt::Dynamic>>& table, const std::string& name, const rt::Dynamic& value) {
    for (auto& [key, existing] : table)
        if (key == name) {
            existing = value;
            return;
        }
    table.emplace_back(name, value);
}

// The failure carries a record, so whoever catches it can read the field's name apart from the
// message.
void ScriptEvaluator::invalidAccess(const std::string& field) {
    throw rt::Failure(
        rt::Dynamic::record({{"error", std::string("EInvalidAccess")}, {"field", field}, {"message", "Invalid access to field " + field}}));
}

rt::Dynamic ScriptEvaluator::execute(const rt::Ref<ScriptExpr>& expr) { return expr ? evaluate(*expr) : rt::Dynamic(); }

// The kinds are tried in order, so a record with its own "length" field gives that field. The
// built-in length of a string counts bytes. For other values, and other fields of strings and
// arrays, the result is null, not an error.
rt::Dynamic ScriptEvaluator::get(const rt::Dynamic& object, const std::string& field) {
    if (object.isNull()) invalidAccess(field);
    if (auto o = object.object()) return o->getFieldByName(field, true);
    if (auto* cls = object.classValue()) return cls->getStaticByName(field, true);
    if (object.isRecord()) return object.field(field);
    if (field == "length") {
        if (object.isString()) return rt::Dynamic(static_cast<rt::Int>(object.str().size()));
        if (auto list = object.arr()) return rt::Dynamic(static_cast<rt::Int>(list->size()));
    }
    return {};
}

// Returns the assigned value so that assignments can be chained. A value that is neither an
// object, a class nor a record is left as it was, without an error.
rt::Dynamic ScriptEvaluator::set(const rt::Dynamic& object, const std::string& field, const rt::Dynamic& value) {
    if (object.isNull()) invalidAccess(field);
    if (auto o = object.object())
        o->setFieldByName(field, value, true);
    else if (auto* cls = object.classValue())
        cls->setStaticByName(field, value, true);
    else if (auto record = object.rec())
        record->set(field, value);
    return value;
}

// Evaluates the callee first, then the arguments from left to right, and only then checks that the
// callee is a function, so the arguments' effects happen even if the call fails. Only the
// arguments are passed on, so a method read through a field must carry its own object.
rt::Dynamic ScriptEvaluator::call(const ScriptExpr& expr) {
    rt::Dynamic callee = evaluate(*expr.parts[0]);
    std::vector<rt::Dynamic> args;
    for (size_t i = 1; i < expr.parts.size(); ++i) args.push_back(evaluate(*expr.parts[i]));
    auto function = callee.fn();
    if (!function) rt::fail("Cannot call " + callee.toString());
    return function->call(args);
}

rt::Dynamic ScriptEvaluator::assign(const ScriptExpr& target, const rt::Dynamic& value) {
    switch (target.kind) {
        case Kind::Name:
            // A name declared with "var" is changed in place; any other name goes to variables,
            // where it is created if new.
            if (lookup(locals, target.name))
                bind(locals, target.name, value);
            else
                bind(variables, target.name, value);
            return value;
        case Kind::Field:
            return set(evaluate(*target.parts[0]), target.name, value);
        case Kind::Index: {
            rt::Dynamic list = evaluate(*target.parts[0]);
            auto array = list.arr();
            rt::Int index = evaluate(*target.parts[1]).asInt();
            if (!array || index < 0) rt::fail("Invalid array access");
            // Writing past the end makes the array longer: index 4 in an array of 2 gives 5 items,
            // with nulls at 2 and 3.
            if (static_cast<size_t>(index) >= array->size()) array->resize(static_cast<size_t>(index) + 1);
            (*array)[static_cast<size_t>(index)] = value;
            return value;
        }
        default:
            rt::fail("Invalid assignment");
    }
}

rt::Dynamic ScriptEvaluator::evaluate(const ScriptExpr& expr) {
    switch (expr.kind) {
        case Kind::Constant:
            return expr.value;
        case Kind::Name: {
            // Locals come first, so a local hides a variable of the same name.
            if (auto* v = lookup(locals, expr.name)) return *v;
            if (auto* v = lookup(variables, expr.name)) return *v;
            rt::fail("Unknown variable " + expr.name);
        }
        case Kind::Field:
            return get(evaluate(*expr.parts[0]), expr.name);
        case Kind::Call:
            return call(expr);
        case Kind::Assign:
            // The right side is evaluated before the object or index on the left, so its effects
            // are already in place when the target is worked out.
            return assign(*expr.parts[0], evaluate(*expr.parts[1]));
        case Kind::Var: {
            // The value is computed before the name is bound, so "var a = a + 1" still reads the
            // earlier a.
            rt::Dynamic value = expr.parts.empty() ? rt::Dynamic() : evaluate(*expr.parts[0]);
            bind(locals, expr.name, value);
            return value;
        }
        case Kind::Unary: {
            rt::Dynamic v = evaluate(*expr.parts[0]);
            if (expr.name == "!") return rt::Dynamic(!v.asBool());
            // Negating an integer as 0 - v keeps it an integer; anything else becomes a float.
            return v.kind() == rt::Dynamic::Kind::Int ? rt::Dynamic(rt::num::sub(0, v.asInt())) : rt::Dynamic(-v.asFloat());
        }
        case Kind::Binary: {
            rt::Dynamic a = evaluate(*expr.parts[0]);
            // The logical operators stop early, as the language's own do.
            if (expr.name == "&&" && !a.asBool()) return rt::Dynamic(false);
            if (expr.name == "||" && a.asBool()) return rt::Dynamic(true);
            return arithmetic(expr.name, a, evaluate(*expr.parts[1]));
        }
        case Kind::ArrayLiteral: {
            // A new array is made on each evaluation, so running the same tree twice does not
            // share one.
            auto list = std::make_shared<rt::Array>();
            for (auto& part : expr.parts) list->push_back(evaluate(*part));
            return rt::Dynamic(list);
        }
        case Kind::ObjectLiteral: {
            rt::Dynamic record = rt::Dynamic::record();
            for (size_t i = 0; i < expr.parts.size(); ++i) record.rec()->set(expr.keys[i], evaluate(*expr.parts[i]));
            return record;
        }
        case Kind::Index: {
            rt::Dynamic list = evaluate(*expr.parts[0]);
            rt::Int index = evaluate(*expr.parts[1]).asInt();
            auto array = list.arr();
            // Reading outside the array, or from something that is not one, gives null, while
            // assign fails on a negative index and grows the array for one past the end.
            if (!array || index < 0 || static_cast<size_t>(index) >= array->size()) return {};
            return (*array)[static_cast<size_t>(index)];
        }
        case Kind::Block: {
            // A block's value is that of its last statement, or null when it has none.
            rt::Dynamic last;
            for (auto& part : expr.parts) last = evaluate(*part);
            return last;
        }
    }
    return {};
}

}  // namespace zazovu::system::debug::console

using namespace zazovu::system::debug::console;

// Makes the two options reachable by name at run time.
RT_REGISTER(ScriptParser, "zazovu.system.debug.console.ScriptParser", rt::Object) {
    RT_FIELD(c, allowJSON);
    RT_FIELD(c, allowTypes);
}

RT_REGISTER(ScriptEvaluator, "zazovu.system.debug.console.ScriptEvaluator", rt::Object) {}

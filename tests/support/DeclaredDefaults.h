#pragma once
// Whether every member reached by name has the default arguments its C++ declaration gives it.
// The declarations are read from the source files themselves: a light scan that follows
// namespaces, classes and their bases, and counts, for every member function a class declares,
// the parameters written with "= value". The registry records what each by-name member takes
// (its arity); a member declared with defaults must be registered with as many, which a
// registration through the member's own call does by itself, and an adapter over the loose
// argument list never does. A by-name member that leaves out the declaration's last parameters
// (an out-parameter for an error text) needs only the defaults of the parameters it keeps.
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Reflect.h"

namespace declared {

// One declaration of a member function: its parameter count and how many of them have defaults.
struct Declaration {
    int parameters = 0, defaults = 0;
    bool operator<(const Declaration& other) const { return std::tie(parameters, defaults) < std::tie(other.parameters, other.defaults); }
};

struct ClassDeclarations {
    std::string scope;                                       // the enclosing namespaces and classes: "zazovu::group"
    std::vector<std::string> bases;                          // as written, without template arguments
    std::map<std::string, std::set<Declaration>> functions;  // member function name -> its declarations (overloads)
};
// By qualified name: "zazovu::FlxSprite".
using Declarations = std::map<std::string, ClassDeclarations>;

// C++ tokens without comments, preprocessor lines and the contents of literals.
inline std::vector<std::string> tokenize(const std::string& text) {
    static const std::set<std::string> pairs = {
        "::", "==", "!=", "<=", ">=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "->", "&&", "||", "++", "--"};
    std::vector<std::string> tokens;
    size_t i = 0, n = text.size();
    bool lineStart = true;
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    while (i < n) {
        char c = text[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && lineStart) {
            while (i < n && text[i] != '\n') i += text[i] == '\\' && i + 1 < n ? 2 : 1;
            continue;
        }
        lineStart = false;
        if (text.compare(i, 2, "//") == 0) {
            while (i < n && text[i] != '\n') ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (c == '"' || c == '\'') {
            bool raw = c == '"' && !tokens.empty() && !tokens.back().empty() && tokens.back().back() == 'R' && i > 0 && text[i - 1] == 'R';
            if (raw) {
                tokens.pop_back();
                size_t open = text.find('(', i);
                std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
                size_t end = text.find(close, open);
                i = end == std::string::npos ? n : end + close.size();
            } else {
                for (++i; i < n && text[i] != c; ++i)
                    if (text[i] == '\\') ++i;
                ++i;
            }
            tokens.push_back(std::string(2, c));
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t start = i;
            while (i < n && (isWord(text[i]) || text[i] == '.' || text[i] == '\'' ||
                             ((text[i] == '+' || text[i] == '-') && (text[i - 1] == 'e' || text[i - 1] == 'E'))))
                ++i;
            tokens.push_back(text.substr(start, i - start));
        } else if (isWord(c)) {
            size_t start = i;
            while (i < n && isWord(text[i])) ++i;
            tokens.push_back(text.substr(start, i - start));
        } else if (i + 1 < n && pairs.count(text.substr(i, 2))) {
            tokens.push_back(text.substr(i, 2));
            i += 2;
        } else {
            tokens.push_back(std::string(1, c));
            ++i;
        }
    }
    return tokens;
}

namespace detail {

inline bool isIdentifier(const std::string& t) { return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_'); }

// Words that stand before "(" without naming a member function.
inline bool isKeyword(const std::string& t) {
    static const std::set<std::string> words = {"if",
                                                "for",
                                                "while",
                                                "switch",
                                                "return",
                                                "sizeof",
                                                "alignof",
                                                "alignas",
                                                "decltype",
                                                "noexcept",
                                                "static_assert",
                                                "requires",
                                                "operator",
                                                "void",
                                                "int",
                                                "bool",
                                                "char",
                                                "double",
                                                "float",
                                                "long",
                                                "short",
                                                "unsigned",
                                                "signed",
                                                "auto",
                                                "const",
                                                "volatile",
                                                "new",
                                                "delete",
                                                "throw",
                                                "case",
                                                "typeid",
                                                "static_cast",
                                                "dynamic_cast",
                                                "reinterpret_cast",
                                                "const_cast",
                                                "explicit",
                                                "catch",
                                                "template",
                                                "typename",
                                                "using",
                                                "this",
                                                "default",
                                                "__attribute__"};
    return words.count(t) > 0;
}

// The index just past the group that opens at `open` ("(", "[", "{" or "<"), nesting all four.
inline size_t pastGroup(const std::vector<std::string>& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        const std::string& s = t[i];
        if (s == "(" || s == "[" || s == "{" || s == "<")
            ++depth;
        else if (s == ")" || s == "]" || s == "}" || s == ">")
            --depth;
        if (depth == 0) return i + 1;
    }
    return t.size();
}

// The parameters in tokens [begin, end), and how many are written with a default value.
inline Declaration readParameters(const std::vector<std::string>& t, size_t begin, size_t end) {
    Declaration d;
    if (begin == end || (end == begin + 1 && t[begin] == "void")) return d;
    int depth = 0;
    bool hasDefault = false;
    d.parameters = 1;
    for (size_t i = begin; i < end; ++i) {
        const std::string& s = t[i];
        if (s == "(" || s == "[" || s == "{" || s == "<")
            ++depth;
        else if (s == ")" || s == "]" || s == "}" || s == ">")
            --depth;
        else if (depth == 0 && s == "=")
            hasDefault = true;
        else if (depth == 0 && s == ",") {
            d.defaults += hasDefault;
            hasDefault = false;
            ++d.parameters;
        }
    }
    d.defaults += hasDefault;
    return d;
}

inline std::string qualified(const std::string& scope, const std::string& name) { return scope.empty() ? name : scope + "::" + name; }

}  // namespace detail

// Adds the classes that `text` declares, with their member functions' default counts.
inline void scanDeclarations(const std::string& text, Declarations& out) {
    using namespace detail;
    std::vector<std::string> t = tokenize(text);
    struct Scope {
        enum Kind { Namespace, Class, Other } kind;
        std::string name;  // qualified, for namespaces and classes
    };
    std::vector<Scope> scopes;
    auto scopeName = [&] {
        for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
            if (it->kind != Scope::Other) return it->name;
        return std::string();
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string& s = t[i];
        bool inClass = !scopes.empty() && scopes.back().kind == Scope::Class;
        bool inCode = !scopes.empty() && scopes.back().kind == Scope::Other;
        if (s == "{") {
            scopes.push_back({Scope::Other, ""});
        } else if (s == "}") {
            if (!scopes.empty()) scopes.pop_back();
        } else if (inCode) {
            continue;
        } else if (s == "namespace") {
            std::string name;
            size_t j = i + 1;
            for (; j < t.size() && (isIdentifier(t[j]) || t[j] == "::"); ++j) name += t[j];
            if (j < t.size() && t[j] == "{") {
                std::string outer = scopeName();
                scopes.push_back({Scope::Namespace, name.empty() ? outer : qualified(outer, name)});
                i = j;
            }
        } else if (s == "enum") {
            size_t j = i + 1;
            while (j < t.size() && t[j] != "{" && t[j] != ";") ++j;
            if (j < t.size() && t[j] == "{") scopes.push_back({Scope::Other, ""});
            i = j;
        } else if ((s == "class" || s == "struct" || s == "union") && i + 1 < t.size() && isIdentifier(t[i + 1])) {
            size_t j = i + 1;
            std::string name;
            for (; j < t.size() && (isIdentifier(t[j]) || t[j] == "::") && t[j] != "final"; ++j) name += t[j];
            if (j < t.size() && t[j] == "<") j = pastGroup(t, j);
            if (j < t.size() && t[j] == "final") ++j;
            std::vector<std::string> bases;
            if (j < t.size() && t[j] == ":") {
                std::string base;
                for (++j; j < t.size() && t[j] != "{" && t[j] != ";"; ++j) {
                    const std::string& b = t[j];
                    if (b == "<") {
                        j = pastGroup(t, j) - 1;
                    } else if (b == ",") {
                        if (!base.empty()) bases.push_back(base);
                        base.clear();
                    } else if (b != "public" && b != "protected" && b != "private" && b != "virtual") {
                        base += b;
                    }
                }
                if (!base.empty()) bases.push_back(base);
            }
            if (j < t.size() && t[j] == "{") {
                std::string outer = scopeName();
                std::string full = qualified(outer, name);
                ClassDeclarations& c = out[full];
                c.scope = outer;
                if (c.bases.empty()) c.bases = bases;
                scopes.push_back({Scope::Class, full});
                i = j;
            }
        } else if (inClass && isIdentifier(s) && !isKeyword(s) && i + 1 < t.size() && t[i + 1] == "(" &&
                   (i == 0 || (t[i - 1] != "::" && t[i - 1] != "." && t[i - 1] != "->" && t[i - 1] != "operator" && t[i - 1] != "~"))) {
            size_t close = pastGroup(t, i + 1);
            out[scopes.back().name].functions[s].insert(readParameters(t, i + 2, close - 1));
            i = close - 1;
        }
    }
}

// Every header and source below `folders` of `root`.
inline Declarations scanFolders(const std::filesystem::path& root, const std::vector<std::string>& folders) {
    Declarations out;
    for (auto& folder : folders)
        for (auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            scanDeclarations(text.str(), out);
        }
    return out;
}

// "zazovu::group::FlxTypedGroup" for the C++ class of a registered class (template arguments dropped).
inline std::string cppName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 ? name.get() : type.name();
    if (auto open = text.find('<'); open != std::string::npos) text.erase(open);
    const std::string anonymous = "(anonymous namespace)::";
    for (size_t at; (at = text.find(anonymous)) != std::string::npos;) text.erase(at, anonymous.size());
    return text;
}

namespace detail {

// A base class as written, looked up from the class's scope outward, then by its simple name alone.
inline const ClassDeclarations* findBase(const Declarations& all, const std::string& scope, const std::string& base) {
    for (std::string s = scope;; s = s.substr(0, s.rfind("::") == std::string::npos ? 0 : s.rfind("::"))) {
        if (auto it = all.find(qualified(s, base)); it != all.end()) return &it->second;
        if (s.empty()) break;
    }
    std::string simple = base.substr(base.rfind("::") == std::string::npos ? 0 : base.rfind("::") + 2);
    const ClassDeclarations* found = nullptr;
    for (auto& [name, c] : all)
        if (name == simple ||
            (name.size() > simple.size() + 2 && name.compare(name.size() - simple.size() - 2, std::string::npos, "::" + simple) == 0)) {
            if (found) return nullptr;  // ambiguous
            found = &c;
        }
    return found;
}

// The member's declarations in the class, else in its nearest base that declares it.
inline const std::set<Declaration>* findMember(const Declarations& all, const ClassDeclarations& c, const std::string& member,
                                               int depth = 0) {
    if (auto it = c.functions.find(member); it != c.functions.end()) return &it->second;
    if (depth > 32) return nullptr;
    for (auto& base : c.bases)
        if (auto b = findBase(all, c.scope, base))
            if (auto found = findMember(all, *b, member, depth + 1)) return found;
    return nullptr;
}

inline std::string argumentsText(int count) { return std::to_string(count) + (count == 1 ? " default argument" : " default arguments"); }

// The member's declarations in the first of the classes (with their bases) that declares it.
inline const std::set<Declaration>* findMember(const Declarations& all, const std::vector<const ClassDeclarations*>& classes,
                                               const std::string& member) {
    for (auto c : classes)
        if (auto found = findMember(all, *c, member)) return found;
    return nullptr;
}

inline void checkMember(const Declarations& all, const std::vector<const ClassDeclarations*>& classes, const std::string& where,
                        const std::string& name, const rt::Arity& arity, std::vector<std::string>& problems) {
    const std::set<Declaration>* declared = findMember(all, classes, name);
    if (!declared) return;  // a by-name name with no C++ member of its own
    int most = 0;
    for (auto& d : *declared) most = std::max(most, d.defaults);
    if (arity.parameters == rt::Arity::loose) {
        if (most > 0)
            problems.push_back(where + name + ": declared with " + argumentsText(most) +
                               ", registered over the loose arguments with none recorded");
        return;
    }
    for (auto& d : *declared) {
        int leftOut = std::max(0, d.parameters - arity.parameters);
        if (arity.optional == std::max(0, d.defaults - leftOut)) return;
    }
    problems.push_back(where + name + ": declared with " + argumentsText(most) + ", registered with " + std::to_string(arity.optional));
}

}  // namespace detail

// One line per registered member whose recorded defaults differ from its declaration's. A member
// is looked up in the registered C++ class (or, for one a macro declares and the scan does not
// find, its nearest registered base), then in the class the dotted name names: a stand-in class
// that registers the statics of a value type ("zazovu.util.FlxColor") is checked against that type.
inline std::vector<std::string> checkRecordedDefaults(const Declarations& all, const std::vector<const rt::ClassInfo*>& classes) {
    std::vector<std::string> problems;
    for (const rt::ClassInfo* cls : classes) {
        std::vector<const ClassDeclarations*> declarations;
        for (auto c = cls; c && declarations.empty(); c = c->parent())
            if (c->cppType())
                if (auto found = all.find(cppName(*c->cppType())); found != all.end()) declarations.push_back(&found->second);
        std::string dotted = cls->fullName();
        for (size_t at; (at = dotted.find('.')) != std::string::npos;) dotted.replace(at, 1, "::");
        if (auto named = all.find(dotted); named != all.end() && (declarations.empty() || declarations[0] != &named->second))
            declarations.push_back(&named->second);
        if (declarations.empty()) {
            problems.push_back(cls->fullName() + ": no declaration of its class or of a base found");
            continue;
        }
        std::string where = cls->fullName() + ".";
        for (auto& m : cls->ownMethods()) detail::checkMember(all, declarations, where, m.name, m.arity, problems);
        for (auto& s : cls->ownStatics())
            if (s.arity) detail::checkMember(all, declarations, where, s.name, *s.arity, problems);
    }
    return problems;
}

}  // namespace declared

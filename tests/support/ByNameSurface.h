#pragma once
// The by-name surface of a class: the members scripts, layouts and save data reach by name,
// read from a text file of one member a line and checked against the class's registration
// both ways: every listed member is registered, and every registered member is listed.
//
//   # comment
//   x          list get set     instance field or property: listed, readable, writable
//   camera     get set          a property read and written through its accessors
//   kill       call             instance method, callable by name
//   width      static get set   class-level value
//   overlap    static call      class-level function
//
// The `list` names of a file must come in the class's own listed-field order. A file may name
// members that the class inherits (an override the class documents); every member of the
// class's own table must be in its file.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace byname {

struct Member {
    std::string name;
    bool isStatic = false, list = false, get = false, set = false, call = false;
    int line = 0;
};

// Parses a surface text; a malformed line is reported in `problems` as "<source>:<line>: ...".
inline std::vector<Member> parseSurface(const std::string& text, const std::string& source, std::vector<std::string>& problems) {
    std::vector<Member> members;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Member m;
        m.line = number;
        if (!(words >> m.name)) continue;
        std::string where = source + ":" + std::to_string(number) + ": ";
        std::string word;
        bool any = false;
        while (words >> word) {
            any = true;
            if (word == "static") m.isStatic = true;
            else if (word == "list") m.list = true;
            else if (word == "get") m.get = true;
            else if (word == "set") m.set = true;
            else if (word == "call") m.call = true;
            else problems.push_back(where + "unknown access \"" + word + "\"");
        }
        if (!any) problems.push_back(where + "\"" + m.name + "\" needs an access");
        if (m.isStatic && m.list) problems.push_back(where + "class-level \"" + m.name + "\" cannot be listed");
        members.push_back(m);
    }
    return members;
}

namespace detail {

inline bool readable(const rt::FieldInfo& f) { return f.read || f.getter; }
inline bool writable(const rt::FieldInfo& f) { return f.write || f.setter; }

// A listed instance member that the class (or a class above it) does not answer to.
inline void checkListedInstance(const rt::ClassInfo& cls, const Member& m, std::vector<std::string>& out) {
    auto miss = [&](const std::string& what) { out.push_back(cls.fullName() + ": " + m.name + ": listed, but " + what); };
    if (m.call && !cls.findMethod(m.name)) miss("no method by that name is registered");
    if (m.list || m.get || m.set) {
        const rt::FieldInfo* f = cls.findField(m.name);
        if (!f) return miss("no field or property by that name is registered");
        if (m.list && !f->listed) miss("not in the registered listed field names");
        if (m.get && !readable(*f)) miss("registered as not readable by name");
        if (m.set && !writable(*f)) miss("registered as not writable by name");
    }
}

inline void checkListedStatic(const rt::ClassInfo& cls, const Member& m, std::vector<std::string>& out) {
    auto miss = [&](const std::string& what) { out.push_back(cls.fullName() + ": static " + m.name + ": listed, but " + what); };
    const rt::StaticInfo* s = cls.findStatic(m.name);
    if (!s) return miss("no class-level member by that name is registered");
    if ((m.get || m.call) && !s->read && !s->getter) miss("registered as not readable by name");
    if (m.set && !s->write && !s->setter) miss("registered as not writable by name");
    if (m.call && (s->getter || s->read) && !(s->getter ? s->getter() : s->read()).fn()) miss("registered as a value, not a function");
}

// The `list` names must follow the class's own listed fields in order (other listed fields may sit between).
inline void checkOrder(const rt::ClassInfo& cls, const std::vector<Member>& members, std::vector<std::string>& out) {
    std::vector<std::string> own;
    for (auto& f : cls.ownFields())
        if (f.listed) own.push_back(f.name);
    size_t at = 0;
    std::string previous;
    for (auto& m : members) {
        if (!m.list) continue;
        size_t found = at;
        while (found < own.size() && own[found] != m.name) ++found;
        if (found == own.size()) {
            bool ownField = false;
            for (auto& name : own) ownField = ownField || name == m.name;
            if (ownField) out.push_back(cls.fullName() + ": " + m.name + ": listed before " + previous + ", against the registration order");
            continue;  // an inherited field: its order is the base class's
        }
        at = found + 1;
        previous = m.name;
    }
}

// Members of the class's own table that its file does not name, as members of that kind.
inline void checkRegistered(const rt::ClassInfo& cls, const std::vector<Member>& members, const std::string& file, std::vector<std::string>& out) {
    std::set<std::string> fields, methods, statics;
    for (auto& m : members) {
        if (m.isStatic) statics.insert(m.name);
        else {
            if (m.list || m.get || m.set) fields.insert(m.name);
            if (m.call) methods.insert(m.name);
        }
    }
    auto unlisted = [&](const std::string& what, const std::string& name) {
        out.push_back(cls.fullName() + ": " + what + name + ": registered, but not listed in " + file);
    };
    for (auto& f : cls.ownFields())
        if (!fields.count(f.name)) unlisted("", f.name);
    for (auto& m : cls.methods_)
        if (!methods.count(m.name)) unlisted("method ", m.name);
    for (auto& s : cls.statics_)
        if (!statics.count(s.name)) unlisted("static ", s.name);
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace detail

// One line per disagreement between the file `file` and the class's registration:
// "<class>: <member>: listed, but ..." or "<class>: <member>: registered, but not listed in <file>".
inline std::vector<std::string> checkSurface(const rt::ClassInfo& cls, const std::vector<Member>& members, const std::string& file) {
    std::vector<std::string> out;
    for (auto& m : members) {
        if (m.isStatic) detail::checkListedStatic(cls, m, out);
        else detail::checkListedInstance(cls, m, out);
    }
    detail::checkOrder(cls, members, out);
    detail::checkRegistered(cls, members, file, out);
    return out;
}

// A suite's folder of surfaces: `surface/<dotted.Name>.txt` for each class the suite owns, and
// `without-surface.txt`, the owned classes that are not checked (one name a line, with the
// reason in a comment).
struct SurfaceFolder {
    std::filesystem::path folder;      // the suite's folder below the source tree
    std::string shownFolder;           // the same, as messages show it: "tests/game_byname"
    std::function<bool(const std::string&)> owns;  // whether a registered class is the suite's to check

    std::map<std::string, std::filesystem::path> files() const {
        std::map<std::string, std::filesystem::path> found;
        for (auto& entry : std::filesystem::directory_iterator(folder / "surface"))
            if (entry.path().extension() == ".txt") found[entry.path().stem().string()] = entry.path();
        return found;
    }
    std::set<std::string> without() const {
        std::set<std::string> names;
        std::vector<std::string> ignored;  // the names stand alone on their lines: no access to complain of
        for (auto& m : parseSurface(detail::readText(folder / "without-surface.txt"), "without-surface.txt", ignored)) names.insert(m.name);
        return names;
    }

    // Classes without a file, files without a class.
    std::vector<std::string> checkFiles() const {
        auto found = files();
        auto excused = without();
        std::vector<std::string> problems;
        for (const rt::ClassInfo* cls : rt::ClassInfo::all()) {
            const std::string& name = cls->fullName();
            if (!owns(name)) continue;
            bool hasFile = found.count(name) > 0, isExcused = excused.count(name) > 0;
            if (!hasFile && !isExcused)
                problems.push_back(name + ": registered without a surface file: write " + shownFolder + "/surface/" + name +
                                   ".txt with the members scripts, layouts and save data reach by name");
            if (hasFile && isExcused) problems.push_back(name + ": has a surface file but is listed in " + shownFolder + "/without-surface.txt");
        }
        for (auto& [name, path] : found)
            if (!rt::ClassInfo::byName(name)) problems.push_back(name + ": has a surface file but no class registers under that name");
        for (auto& name : excused)
            if (!rt::ClassInfo::byName(name)) problems.push_back(name + ": listed in " + shownFolder + "/without-surface.txt but not registered");
        return problems;
    }

    // Every file against its class, both ways.
    std::vector<std::string> checkMembers() const {
        std::vector<std::string> problems;
        for (auto& [name, path] : files()) {
            const rt::ClassInfo* cls = rt::ClassInfo::byName(name);
            if (!cls) continue;  // reported by checkFiles
            std::string shown = shownFolder + "/surface/" + path.filename().string();
            auto members = parseSurface(detail::readText(path), shown, problems);
            auto found = checkSurface(*cls, members, shown);
            problems.insert(problems.end(), found.begin(), found.end());
        }
        return problems;
    }
};

inline std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (auto& line : lines) text += "\n  " + line;
    return text;
}

}  // namespace byname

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
//
// TUNEVALE_WRITE_SURFACES=1 makes the suites write the files from the registry instead of only
// checking them (`rewriteSurface`), so that a change of the registry shows as a diff to review.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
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
            if (word == "static")
                m.isStatic = true;
            else if (word == "list")
                m.list = true;
            else if (word == "get")
                m.get = true;
            else if (word == "set")
                m.set = true;
            else if (word == "call")
                m.call = true;
            else
                problems.push_back(where + "unknown access \"" + word + "\"");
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

// What the registry answers for a name: the access words of its line, or nothing when the
// class (an instance member: or a class above it) registers no member of that name.
inline std::optional<std::string> registeredAccess(const rt::ClassInfo& cls, const std::string& name, bool isStatic) {
    std::vector<std::string> words;
    if (isStatic) {
        const rt::StaticInfo* s = cls.findStatic(name);
        if (!s) return std::nullopt;
        words.push_back("static");
        if (s->arity)
            words.push_back("call");
        else {
            if (s->read || s->getter) words.push_back("get");
            if (s->write || s->setter) words.push_back("set");
        }
    } else {
        const rt::FieldInfo* f = cls.findField(name);
        const rt::MethodInfo* m = cls.findMethod(name);
        if (!f && !m) return std::nullopt;
        if (f && f->listed) words.push_back("list");
        if (f && readable(*f)) words.push_back("get");
        if (f && writable(*f)) words.push_back("set");
        if (m) words.push_back("call");
    }
    std::string text;
    for (auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// The access words of a member line as written, in the order the file gives them.
inline std::string writtenAccess(const std::string& line) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word, text;
    words >> word;  // the name
    while (words >> word) text += (text.empty() ? "" : " ") + word;
    return text;
}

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

// A line that says less than the registry gives its member: every access is written out, so
// that a change of the registry changes the file.
inline void checkComplete(const rt::ClassInfo& cls, const Member& m, std::vector<std::string>& out) {
    std::string written;
    for (auto [word, given] : {std::pair{"static", m.isStatic}, {"list", m.list}, {"get", m.get}, {"set", m.set}, {"call", m.call}})
        if (given) written += (written.empty() ? "" : " ") + std::string(word);
    auto registered = registeredAccess(cls, m.name, m.isStatic);
    if (!registered || *registered == written) return;
    // Only a line whose every word the registry gives: a word it does not give is reported as such.
    auto within = [](const std::string& words, const std::string& of) {
        std::istringstream in(words);
        for (std::string word; in >> word;)
            if ((" " + of + " ").find(" " + word + " ") == std::string::npos) return false;
        return true;
    };
    if (within(written, *registered))
        out.push_back(cls.fullName() + ": " + m.name + ": registered as \"" + *registered + "\", listed as \"" + written + "\"");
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
            if (ownField)
                out.push_back(cls.fullName() + ": " + m.name + ": listed before " + previous + ", against the registration order");
            continue;  // an inherited field: its order is the base class's
        }
        at = found + 1;
        previous = m.name;
    }
}

// Members of the class's own table that its file does not name, as members of that kind.
inline void checkRegistered(const rt::ClassInfo& cls, const std::vector<Member>& members, const std::string& file,
                            std::vector<std::string>& out) {
    std::set<std::string> fields, methods, statics;
    for (auto& m : members) {
        if (m.isStatic)
            statics.insert(m.name);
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

// Whether the suites write the surface files from the registry instead of only checking them.
inline bool writingSurfaces() {
    const char* write = std::getenv("TUNEVALE_WRITE_SURFACES");
    return write && std::string(write) == "1";
}

namespace detail {

// Where the access words of a member line start (the name's padded width).
inline size_t accessColumn(const std::string& line) {
    size_t name = line.find_first_not_of(" \t");
    size_t gap = line.find_first_of(" \t", name);
    if (gap == std::string::npos) return line.size() + 1;
    size_t access = line.find_first_not_of(" \t", gap);
    return access == std::string::npos ? gap + 1 : access;
}

// One member line of a surface file and the comment and blank lines right above it.
struct SurfaceLine {
    std::string above;  // whole lines, each with its line break
    std::string name;
    bool isStatic = false;
    bool ownListedField = false;
    std::string text;  // the line as it will be written, without its line break
};

}  // namespace detail

// The surface text of the class as its registration gives it, keeping all that `existing` holds
// where it still agrees: its comments, the order and spacing of its lines. A line whose
// accesses changed is written anew at its own column; a member the file lacks is put after the
// member registered before it, at that line's column; a line of a member the class does not
// register is left out (the comments above it stay); listed fields are put back in their
// registration order. A file with no member lines is written as a new one.
inline std::string rewriteSurface(const rt::ClassInfo& cls, const std::string& existing) {
    using detail::SurfaceLine;
    auto format = [](const std::string& name, const std::string& access, size_t column) {
        return name + std::string(std::max(column, name.size() + 1) - name.size(), ' ') + access;
    };
    auto isOwnListedField = [&](const std::string& name) {
        for (auto& f : cls.ownFields())
            if (f.listed && f.name == name) return true;
        return false;
    };

    // The file's lines, each member with the lines above it; what follows the last member stays last.
    std::vector<SurfaceLine> lines;
    std::string pending;
    std::set<std::pair<std::string, bool>> seen;
    {
        std::istringstream in(existing);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line.substr(0, line.find('#')));
            SurfaceLine member;
            if (!(words >> member.name)) {
                pending += line + "\n";
                continue;
            }
            for (std::string word; words >> word;) member.isStatic = member.isStatic || word == "static";
            auto access = detail::registeredAccess(cls, member.name, member.isStatic);
            if (!access || !seen.insert({member.name, member.isStatic}).second) continue;  // its comments go to the next line
            member.above = std::move(pending);
            pending.clear();
            member.ownListedField = !member.isStatic && isOwnListedField(member.name);
            member.text = *access == detail::writtenAccess(line) ? line : format(member.name, *access, detail::accessColumn(line));
            if (auto hash = line.find('#'); hash != std::string::npos && member.text != line) member.text += " " + line.substr(hash);
            lines.push_back(std::move(member));
        }
    }
    const bool fresh = lines.empty();

    // Listed fields back in registration order: their lines trade places, the rest stay put.
    {
        std::vector<size_t> slots;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].ownListedField) slots.push_back(i);
        std::vector<SurfaceLine> ordered;
        for (auto& f : cls.ownFields())
            for (size_t slot : slots)
                if (lines[slot].name == f.name) ordered.push_back(lines[slot]);
        for (size_t i = 0; i < slots.size(); ++i) {
            std::string above = std::move(lines[slots[i]].above);
            lines[slots[i]] = std::move(ordered[i]);
            lines[slots[i]].above = std::move(above);  // a comment heads its place, not its member
        }
    }

    // The class's own members in registration order: fields, methods, class-level members.
    struct Registered {
        std::string name;
        bool isStatic, listedField;
    };
    std::vector<Registered> registered;
    for (auto& f : cls.ownFields()) registered.push_back({f.name, false, f.listed});
    for (auto& m : cls.ownMethods())  // a method named as a field shares the field's line
        if (std::none_of(cls.ownFields().begin(), cls.ownFields().end(), [&](const rt::FieldInfo& f) { return f.name == m.name; }))
            registered.push_back({m.name, false, false});
    for (auto& s : cls.ownStatics()) registered.push_back({s.name, true, false});

    auto lineOf = [&](const std::string& name, bool isStatic) -> std::optional<size_t> {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].name == name && lines[i].isStatic == isStatic) return i;
        return std::nullopt;
    };
    size_t width = 0;
    for (auto& r : registered) width = std::max(width, r.name.size() + 1);
    for (size_t k = 0; k < registered.size(); ++k) {
        const Registered& r = registered[k];
        if (lineOf(r.name, r.isStatic)) continue;
        // After the nearest member registered before it that has a line (for a listed field,
        // the nearest listed field, so the order holds); else before the first line.
        std::optional<size_t> after;
        for (size_t j = k; j-- > 0 && !after;)
            if (!r.listedField || registered[j].listedField) after = lineOf(registered[j].name, registered[j].isStatic);
        SurfaceLine member;
        member.name = r.name;
        member.isStatic = r.isStatic;
        member.ownListedField = r.listedField;
        const size_t at = after ? *after + 1 : 0;
        const size_t column = fresh ? width : !lines.empty() ? detail::accessColumn(lines[after ? *after : 0].text) : width;
        member.text = format(r.name, *detail::registeredAccess(cls, r.name, r.isStatic), column);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(member));
    }

    std::string text;
    for (auto& line : lines) text += line.above + line.text + "\n";
    return text + pending;
}

// One line per disagreement between the file `file` and the class's registration:
// "<class>: <member>: listed, but ..." or "<class>: <member>: registered, but not listed in <file>".
inline std::vector<std::string> checkSurface(const rt::ClassInfo& cls, const std::vector<Member>& members, const std::string& file) {
    std::vector<std::string> out;
    for (auto& m : members) {
        if (m.isStatic)
            detail::checkListedStatic(cls, m, out);
        else
            detail::checkListedInstance(cls, m, out);
        detail::checkComplete(cls, m, out);
    }
    detail::checkOrder(cls, members, out);
    detail::checkRegistered(cls, members, file, out);
    return out;
}

// A suite's folder of surfaces: `surface/<dotted.Name>.txt` for each class the suite owns, and
// `without-surface.txt`, the owned classes that are not checked (one name a line, with the
// reason in a comment).
struct SurfaceFolder {
    std::filesystem::path folder;                  // the suite's folder below the source tree
    std::string shownFolder;                       // the same, as messages show it: "tests/game_byname"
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
            if (hasFile && isExcused)
                problems.push_back(name + ": has a surface file but is listed in " + shownFolder + "/without-surface.txt");
        }
        for (auto& [name, path] : found)
            if (!rt::ClassInfo::byName(name)) problems.push_back(name + ": has a surface file but no class registers under that name");
        for (auto& name : excused)
            if (!rt::ClassInfo::byName(name))
                problems.push_back(name + ": listed in " + shownFolder + "/without-surface.txt but not registered");
        return problems;
    }

    // Writes every file from the registry (`rewriteSurface`): a file for each class the suite
    // owns and does not excuse, none for a name no class registers under.
    void writeFiles() const {
        auto found = files();
        auto excused = without();
        for (const rt::ClassInfo* cls : rt::ClassInfo::all()) {
            const std::string& name = cls->fullName();
            if (!owns(name) || excused.count(name)) continue;
            const std::filesystem::path path = found.count(name) ? found[name] : folder / "surface" / (name + ".txt");
            const std::string before = found.count(name) ? detail::readText(path) : std::string();
            const std::string after = rewriteSurface(*cls, before);
            if (after != before || !found.count(name)) std::ofstream(path, std::ios::binary) << after;
        }
        for (auto& [name, path] : found)
            if (!rt::ClassInfo::byName(name)) std::filesystem::remove(path);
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

// What the suites add to a failure of the surface check.
inline constexpr const char* writeHint = "\n(TUNEVALE_WRITE_SURFACES=1 writes the surface files from the registry: then review the diff)";

inline std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (auto& line : lines) text += "\n  " + line;
    return text;
}

}  // namespace byname

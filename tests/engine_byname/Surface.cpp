/*
 * Turns the text of a by-name surface into members and compares them with a class's registration
 * data. parseSurface adds format errors to the caller's list, while checkSurface returns what the
 * class lacks, first member by member and then for the order of the listed fields. The comparison
 * runs from the text towards the class, so a registered member that the text leaves out is not
 * noticed here.
 */
#include "tests/engine_byname/Surface.h"

#include <sstream>

namespace byname {

std::vector<Member> parseSurface(const std::string& text, const std::string& source, std::vector<std::string>& problems) {
    std::vector<Member> members;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // A comment may follow a member on its line: "x get # note" is read as "x get ".
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Member m;
        m.line = number;
        // Blank and comment-only lines yield no member but still advance `number`, so reported
        // numbers match the file.
        if (!(words >> m.name)) continue;
        std::string word;
        bool any = false;
        while (words >> word) {
            // Set for an unknown word too, so "third gte" gives one problem and not a second one
            // about needing an access.
            any = true;
            if (word == "static") m.isStatic = true;
            else if (word == "list") m.list = true;
            else if (word == "get") m.get = true;
            else if (word == "set") m.set = true;
            else if (word == "call") m.call = true;
            else problems.push_back(source + ":" + std::to_string(number) + ": unknown access \"" + word + "\"");
        }
        if (!any) problems.push_back(source + ":" + std::to_string(number) + ": \"" + m.name + "\" needs an access");
        if (m.isStatic && m.list) problems.push_back(source + ":" + std::to_string(number) + ": class-level \"" + m.name + "\" cannot be listed");
        // A member with a problem is kept as far as it was understood, so callers must look at
        // `problems` as well.
        members.push_back(m);
    }
    return members;
}

namespace {

bool readable(const rt::FieldInfo& f) { return f.read || f.getter; }
bool writable(const rt::FieldInfo& f) { return f.write || f.setter; }

void checkInstance(const rt::ClassInfo& cls, const Member& m, std::vector<std::string>& out) {
    // Returns void, which lets `return miss(...)` record the problem and leave before a null
    // pointer is used.
    auto miss = [&](const std::string& what) { out.push_back(cls.fullName() + ": " + m.name + ": " + what); };
    if (m.call) {
        if (!cls.findMethod(m.name)) miss("no method by that name");
    }
    if (m.list || m.get || m.set) {
        const rt::FieldInfo* f = cls.findField(m.name);
        if (!f) return miss("no field or property by that name");
        if (m.list && !f->listed) miss("not in the listed field names");
        if (m.get && !readable(*f)) miss("cannot be read by name");
        if (m.set && !writable(*f)) miss("cannot be written by name");
    }
}

void checkStatic(const rt::ClassInfo& cls, const Member& m, std::vector<std::string>& out) {
    auto miss = [&](const std::string& what) { out.push_back(cls.fullName() + ": static " + m.name + ": " + what); };
    const rt::StaticInfo* s = cls.findStatic(m.name);
    if (!s) return miss("no class-level member by that name");
    if ((m.get || m.call) && !s->read && !s->getter) miss("cannot be read by name");
    if (m.set && !s->write && !s->setter) miss("cannot be written by name");
    // Telling a function from a value means reading it, so the check runs the getter, or the plain
    // reader when there is none. The first test keeps an empty reader from being called.
    if (m.call && (s->getter || s->read) && !(s->getter ? s->getter() : s->read()).fn()) miss("is not a function");
}

// The `list` names must follow the class's own listed fields in order (other listed fields may sit between).
void checkOrder(const rt::ClassInfo& cls, const std::vector<Member>& members, std::vector<std::string>& out) {
    std::vector<std::string> own;
    for (auto& f : cls.ownFields())
        if (f.listed) own.push_back(f.name);
    size_t at = 0;
    std::string previous;
    for (auto& m : members) {
        if (!m.list) continue;
        // The search resumes after the last match. With own fields {second, first} and the text
        // giving first then second, first matches at 1, `at` becomes 2, and second is no longer
        // found. A name from `own` can only be missed once `at` has moved, so `previous` is set
        // whenever it is reported.
        size_t found = at;
        while (found < own.size() && own[found] != m.name) ++found;
        if (found == own.size()) {
            bool ownField = false;
            for (auto& name : own) ownField = ownField || name == m.name;
            if (ownField) out.push_back(cls.fullName() + ": " + m.name + ": listed before " + previous + ", against the declaration order");
            continue;  // an inherited field: its order is the base class's
        }
        at = found + 1;
        previous = m.name;
    }
}

}  // namespace

std::vector<std::string> checkSurface(const rt::ClassInfo& cls, const std::vector<Member>& members) {
    std::vector<std::string> out;
    for (auto& m : members) {
        if (m.isStatic) checkStatic(cls, m, out);
        else checkInstance(cls, m, out);
    }
    checkOrder(cls, members, out);
    return out;
}

}  // namespace byname

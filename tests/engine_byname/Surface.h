#pragma once
// The by-name surface of a class: the members scripts, layouts and save data reach by name,
// read from a text file of one member a line, and checked against the class's registration.
//
//   # comment
//   x          list get set     instance field or property: listed, readable, writable
//   camera     get set          a property without storage (not listed)
//   kill       call             instance method, callable by name
//   width      static get set   class-level value
//   overlap    static call      class-level function
//
// The `list` names of a file must come in the class's own listed-field order.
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
std::vector<Member> parseSurface(const std::string& text, const std::string& source, std::vector<std::string>& problems);

// One line per member the class fails to answer to: "<class>: <member>: <what is missing>".
std::vector<std::string> checkSurface(const rt::ClassInfo& cls, const std::vector<Member>& members);

}  // namespace byname

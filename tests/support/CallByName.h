#pragma once
// A method of an object called by name with loose arguments, as scripts and layouts call it.
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace testsupport {

inline rt::Dynamic callByName(const rt::Ref<rt::Object>& object, const char* name, std::vector<rt::Dynamic> args = {}) {
    rt::Dynamic f = object->getFieldByName(name);
    if (!f.fn()) throw std::runtime_error(std::string("not a method: ") + name);
    return f.fn()->call(args);
}

}  // namespace testsupport

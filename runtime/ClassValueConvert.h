#pragma once
// Fields that hold a class value (a state class to create later, a sound tray class) read
// and write by name as class values; anything else written to them gives null.
#include "runtime/Reflect.h"

namespace rt {

template <>
struct Convert<const ClassInfo*> {
    static Dynamic to(const ClassInfo* v) { return v ? Dynamic(v) : Dynamic(); }
    static const ClassInfo* from(const Dynamic& v) { return v.classValue(); }
};

}  // namespace rt

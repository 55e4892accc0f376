#pragma once
// Class values for class templates: every instantiation gets its own member table under the
// one dotted name the system gives the class (its instances are told apart by C++ type).
// The class declares RT_TEMPLATE_CLASS(Parent, "dotted.Name") in its body and a static
// `describe(rt::ClassBuilder<Self>& c)` listing its members; an instantiation is found by
// name only where a .cpp registers it with ClassRegistrar.
#include "runtime/Reflect.h"

namespace rt {

// Types that cross the by-name boundary; a template registers the members that use its
// type parameters only when they do, so it can still be instantiated with any type.
template <class T>
concept ByNameConvertible = requires(const Dynamic& value) {
    Convert<std::decay_t<T>>::from(value);
};

template <class T, class Parent>
const ClassInfo& templateClass(const char* fullName) {
    static const ClassInfo info = describeClass<T, Parent>(fullName, &T::describe);
    return info;
}

}  // namespace rt

#define RT_TEMPLATE_CLASS(Self, Parent, FullName)                                                       \
public:                                                                                                 \
    static const ::rt::ClassInfo& staticClass() { return ::rt::templateClass<Self, Parent>(FullName); } \
    const ::rt::ClassInfo& classInfo() const override { return staticClass(); }                         \
                                                                                                        \
private:

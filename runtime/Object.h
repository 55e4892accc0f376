#pragma once
// The root of every engine and game class: identity, class value and by-name access.
#include <memory>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Ref.h"

namespace rt {

class ClassInfo;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // The registered class of the object's most-derived class (see RT_CLASS in Reflect.h).
    virtual const ClassInfo& classInfo() const;
    static const ClassInfo& staticClass();

    // The object's text form; engine classes override it with their debug strings.
    virtual std::string toString();

    // By-name access through the class's member table, with the conversion rules of the
    // object model. An undeclared name reads as null; writing one fails with "Invalid field:" + name.
    virtual Dynamic getFieldByName(const std::string& name, bool propertyAccess = true);
    virtual Dynamic setFieldByName(const std::string& name, const Dynamic& value, bool propertyAccess = true);
    // Own fields and properties in declaration order, then the base class's; function fields left out.
    virtual void listFieldNames(std::vector<std::string>& names);

    // A Ref to this object, usable from construct() onward.
    template <class T = Object>
    Ref<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
};

}  // namespace rt

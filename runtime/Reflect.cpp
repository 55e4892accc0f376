/*
 * Implements lookup by name over tables filled when classes and enumerations are described.
 * Registration stores the address of each description in a locked map, and byName hands that
 * address back. Object's by-name calls start from the virtual classInfo, search that class's table
 * and then its parents', and run the accessor or adapter found there. A name that matches a method
 * instead yields a bound function value. The lock covers the maps only, not the member tables, so
 * those must be complete before they are shared.
 */
#include "runtime/Reflect.h"

#include <map>
#include <mutex>

namespace rt {

namespace {
// One map per description type, so a class and an enumeration may share a dotted name. The
// pointers are not owned: a registered description must stay alive and in place as long as lookups
// can happen. The transparent comparison lets a string_view be looked up without building a
// string.
template <class Info>
struct Registry {
    std::mutex lock;
    std::map<std::string, const Info*, std::less<>> byName;
};
template <class Info>
Registry<Info>& registry() {
    // Built on first use, because registrars in other translation units run during static
    // initialization, in no fixed order between units.
    static Registry<Info> r;
    return r;
}
}  // namespace

ClassInfo::ClassInfo(std::string fullName, const ClassInfo* parent, std::function<bool(const Object*)> test)
    : fullName_(std::move(fullName)), parent_(parent), test_(std::move(test)) {
    // Reads the member, as the parameter has been moved from. "zazovu.FlxSprite" gives
    // "FlxSprite"; a name without a dot is kept whole.
    auto dot = fullName_.rfind('.');
    name_ = dot == std::string::npos ? fullName_ : fullName_.substr(dot + 1);
}

Ref<Object> ClassInfo::create() const { return create({}); }

// The factory that describeClass installs ignores the arguments; they matter only once a class
// sets its own through ClassBuilder::factory.
Ref<Object> ClassInfo::create(const std::vector<Dynamic>& args) const { return factory_ ? factory_(args) : nullptr; }

bool ClassInfo::isInstance(const Object* object) const { return object && test_ && test_(object); }

bool ClassInfo::isSubclassOf(const ClassInfo& other) const {
    // Compares addresses, not names, so each class must have a single ClassInfo.
    for (auto c = this; c; c = c->parent_)
        if (c == &other) return true;
    return false;
}

// The nearest class wins, so a field declared again in a subclass hides its parent's entry. The
// result points into the table's vector and would dangle if that vector grew.
const FieldInfo* ClassInfo::findField(std::string_view name) const {
    for (auto c = this; c; c = c->parent_)
        for (auto& f : c->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::findMethod(std::string_view name) const {
    for (auto c = this; c; c = c->parent_)
        for (auto& m : c->methods_)
            if (m.name == name) return &m;
    return nullptr;
}

const StaticInfo* ClassInfo::findStatic(std::string_view name) const {
    for (auto& s : statics_)
        if (s.name == name) return &s;
    return nullptr;
}

Dynamic ClassInfo::getStaticByName(const std::string& name, bool propertyAccess) const {
    auto s = findStatic(name);
    if (!s) return {};
    // A class-level function has only a read, so it comes back as a function value with either
    // kind of access.
    if (propertyAccess && s->getter) return s->getter();
    return s->read ? s->read() : Dynamic();
}

Dynamic ClassInfo::setStaticByName(const std::string& name, const Dynamic& value, bool propertyAccess) const {
    auto s = findStatic(name);
    if (!s) return value;
    if (propertyAccess && s->setter)
        s->setter(value);
    else if (s->write)
        s->write(value);
    else
        fail("Invalid field:" + name);
    return value;
}

const ClassInfo* ClassInfo::byName(std::string_view fullName) {
    auto& r = registry<ClassInfo>();
    std::lock_guard guard(r.lock);
    auto it = r.byName.find(fullName);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassInfo::all() {
    auto& r = registry<ClassInfo>();
    std::lock_guard guard(r.lock);
    std::vector<const ClassInfo*> classes;
    classes.reserve(r.byName.size());
    for (auto& entry : r.byName) classes.push_back(entry.second);
    return classes;
}

void ClassInfo::registerClass(const ClassInfo& info) {
    auto& r = registry<ClassInfo>();
    std::lock_guard guard(r.lock);
    // Registering a second description under the same name replaces the first.
    r.byName[info.fullName()] = &info;
}

// The function value holds a Ref, so it keeps the object alive. Its identity is the object's
// address plus the key. When reached through getFieldByName, owner is the object's own class, even
// for an inherited method: kill taken from a zazovu.FlxSprite has the key "zazovu.FlxSprite.kill".
Dynamic bindMethod(const Ref<Object>& object, const MethodInfo& method, const ClassInfo& owner) {
    auto f = std::make_shared<Function>();
    Invoker invoke = method.invoke;
    f->call = [object, invoke](const std::vector<Dynamic>& args) { return invoke(object.get(), args); };
    f->boundObject = object.get();
    f->methodKey = owner.fullName() + "." + method.name;
    return Dynamic(f);
}

// ---- Object ----------------------------------------------------------------------------

const ClassInfo& Object::staticClass() {
    static const ClassInfo info("Object", nullptr, [](const Object* o) { return o != nullptr; });
    return info;
}

const ClassInfo& Object::classInfo() const { return staticClass(); }

std::string Object::toString() { return classInfo().fullName(); }

Dynamic Object::getFieldByName(const std::string& name, bool propertyAccess) {
    const ClassInfo& cls = classInfo();
    // Fields come before methods, so a field hides a method of the same name. A computed property
    // has no read, so without property access it gives null.
    if (auto f = cls.findField(name)) {
        if (propertyAccess && f->getter) return f->getter(*this);
        if (f->read) return f->read(*this);
        return {};
    }
    // shared_from_this throws unless a Ref already owns the object, so methods cannot be bound
    // from a C++ constructor.
    if (auto m = cls.findMethod(name)) return bindMethod(shared_from_this(), *m, cls);
    return {};
}

Dynamic Object::setFieldByName(const std::string& name, const Dynamic& value, bool propertyAccess) {
    if (auto f = classInfo().findField(name)) {
        // Returns the value passed in, not what the setter made of it. A property with neither a
        // usable setter nor storage falls through to the failure below, as does a method's name.
        if (propertyAccess && f->setter) {
            f->setter(*this, value);
            return value;
        }
        if (f->write) {
            f->write(*this, value);
            return value;
        }
    }
    fail("Invalid field:" + name);
}

// Appends without clearing or removing duplicates: a listed name declared in both a class and its
// parent appears twice.
void Object::listFieldNames(std::vector<std::string>& names) {
    for (auto c = &classInfo(); c; c = c->parent())
        for (auto& f : c->ownFields())
            if (f.listed) names.push_back(f.name);
}

// ---- enumerations ------------------------------------------------------------------------

EnumInfo::EnumInfo(std::string fullName, std::vector<Constructor> constructors)
    : fullName_(std::move(fullName)), constructors_(std::move(constructors)) {
    auto dot = fullName_.rfind('.');
    name_ = dot == std::string::npos ? fullName_ : fullName_.substr(dot + 1);
}

int EnumInfo::indexOf(std::string_view constructor) const {
    for (size_t i = 0; i < constructors_.size(); ++i)
        if (constructors_[i].name == constructor) return static_cast<int>(i);
    return -1;
}

Dynamic EnumInfo::createByName(const std::string& constructor, const std::vector<Dynamic>& args) const {
    // The -1 for an unknown name is caught here so that the failure names the constructor rather
    // than an index.
    int index = indexOf(constructor);
    if (index < 0) fail("Invalid enum constructor for " + fullName_ + ": " + constructor);
    return createByIndex(index, args);
}

Dynamic EnumInfo::createByIndex(int index, const std::vector<Dynamic>& args) const {
    // Also guards conversions from C++ enumerations, which pass their numeric value as the index.
    if (index < 0 || index >= static_cast<int>(constructors_.size())) fail("Unknown enum index " + fullName_ + "@" + num::format(index));
    auto& c = constructors_[static_cast<size_t>(index)];
    if (static_cast<int>(args.size()) != c.argCount)
        fail("Invalid enum arg count for " + fullName_ + "." + c.name + ": expected " + num::format(c.argCount) + ", got " +
             num::format(static_cast<Int>(args.size())));
    auto v = std::make_shared<EnumValue>();
    // The value points back at this description, which must therefore outlive it.
    v->type = this;
    v->enumName = fullName_;
    v->constructor = c.name;
    v->index = index;
    v->args = args;
    return Dynamic(v);
}

const EnumInfo* EnumInfo::byName(std::string_view fullName) {
    auto& r = registry<EnumInfo>();
    std::lock_guard guard(r.lock);
    auto it = r.byName.find(fullName);
    return it == r.byName.end() ? nullptr : it->second;
}

void EnumInfo::registerEnum(const EnumInfo& info) {
    auto& r = registry<EnumInfo>();
    std::lock_guard guard(r.lock);
    r.byName[info.fullName()] = &info;
}

// Position in the list becomes the index, so names must follow the order of a C++ enumeration
// numbered from 0: for "X", "Y", "XY", the value XY is 2.
EnumInfo makeSimpleEnum(const char* fullName, std::initializer_list<const char*> names) {
    std::vector<EnumInfo::Constructor> constructors;
    for (auto n : names) constructors.push_back({n, 0});
    return EnumInfo(fullName, std::move(constructors));
}

}  // namespace rt

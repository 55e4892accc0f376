#pragma once
// The class registry and by-name access: class values (create, is-instance, dotted name),
// member tables registered one line per member next to each class, value conversions of
// the object model, and enumerations created by name.
//
// A class takes part like this:
//
//   // FlxBasic.h
//   class FlxBasic : public rt::Object {
//       RT_CLASS(FlxBasic)
//   public:
//       bool visible = true;
//       virtual bool set_visible(bool value);
//       ...
//   };
//
//   // FlxBasic.cpp
//   RT_REGISTER(zazovu::FlxBasic, "zazovu.FlxBasic", rt::Object) {
//       RT_FIELD(c, ID);
//       RT_PROPERTY_SET(c, visible);
//       RT_COMPUTED(c, camera);
//       RT_METHOD(c, kill);
//       RT_STATIC(c, idEnumerator);
//   }
//
// The RT_ member macros spell each name once, from the C++ member itself, so a by-name entry
// cannot drift from the member it reaches; RT_METHOD and RT_STATIC_METHOD call the member by its
// name, so the arguments a call by name leaves out take the declaration's defaults (ReflectCall.h). A name that differs from its C++ member
// (a C++ keyword such as "int", an adapter, a renamed static) is written out with c.field(...) etc.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Failure.h"
#include "runtime/Object.h"
#include "runtime/ReflectCall.h"

namespace rt {

// ---- value conversions ---------------------------------------------------------------

template <class T, class = void>
struct Convert;  // to(const T&) -> Dynamic, from(const Dynamic&) -> T

template <>
struct Convert<Dynamic> {
    static Dynamic to(const Dynamic& v) { return v; }
    static Dynamic from(const Dynamic& v) { return v; }
};
template <>
struct Convert<bool> {
    static Dynamic to(bool v) { return v; }
    static bool from(const Dynamic& v) { return v.asBool(); }
};
template <class T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Dynamic to(T v) { return Dynamic(static_cast<int>(v)); }
    static T from(const Dynamic& v) { return static_cast<T>(v.asInt()); }
};
template <class T>
struct Convert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    // Typed float fields hold floats; read by name they follow the loose-number rule.
    static Dynamic to(T v) { return Dynamic(static_cast<double>(v)); }
    static T from(const Dynamic& v) { return static_cast<T>(v.asFloat()); }
};
template <>
struct Convert<std::string> {
    static Dynamic to(const std::string& v) { return v; }
    static std::string from(const Dynamic& v) { return v.isNull() ? std::string() : v.isString() ? v.str() : v.toString(); }
};
template <class T>
struct Convert<std::optional<T>> {
    static Dynamic to(const std::optional<T>& v) { return v ? Convert<T>::to(*v) : Dynamic(); }
    static std::optional<T> from(const Dynamic& v) {
        if (v.isNull()) return std::nullopt;
        return Convert<T>::from(v);
    }
};
// A reference field stores an object only when it is of the field's class (or interface).
template <class T>
struct Convert<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static Dynamic to(const Ref<T>& v) { return Dynamic(v); }
    static Ref<T> from(const Dynamic& v) { return std::dynamic_pointer_cast<T>(v.object()); }
};
template <class T>
struct Convert<std::vector<T>> {
    static Dynamic to(const std::vector<T>& v) {
        auto a = std::make_shared<Array>();
        a->reserve(v.size());
        for (auto& x : v) a->push_back(Convert<T>::to(x));
        return Dynamic(a);
    }
    static std::vector<T> from(const Dynamic& v) {
        std::vector<T> out;
        if (auto a = v.arr())
            for (auto& x : *a) out.push_back(Convert<T>::from(x));
        return out;
    }
};
#define RT_SHARED_CONVERT(T, accessor)                                \
    template <>                                                       \
    struct Convert<Ref<T>> {                                          \
        static Dynamic to(const Ref<T>& v) { return Dynamic(v); }     \
        static Ref<T> from(const Dynamic& v) { return v.accessor(); } \
    };
RT_SHARED_CONVERT(Array, arr)
RT_SHARED_CONVERT(Record, rec)
RT_SHARED_CONVERT(StringMap, stringMap)
RT_SHARED_CONVERT(IntMap, intMap)
RT_SHARED_CONVERT(ObjectMap, objectMap)
RT_SHARED_CONVERT(Bytes, bytes)
RT_SHARED_CONVERT(Function, fn)
RT_SHARED_CONVERT(EnumValue, enumValue)
#undef RT_SHARED_CONVERT

// Callbacks cross the boundary as function values, converting their arguments and result.
template <class R, class... Args>
struct Convert<std::function<R(Args...)>> {
    static Dynamic to(const std::function<R(Args...)>& f);
    static std::function<R(Args...)> from(const Dynamic& v);
};

template <class T>
Dynamic toDynamic(const T& v) {
    return Convert<std::decay_t<T>>::to(v);
}
// By value even when T is a reference type (a method parameter `const Ref<X>&`), so that
// the converted argument outlives the call instead of dangling.
template <class T>
std::decay_t<T> fromDynamic(const Dynamic& v) {
    return Convert<std::decay_t<T>>::from(v);
}

template <class R, class... Args>
Dynamic Convert<std::function<R(Args...)>>::to(const std::function<R(Args...)>& f) {
    if (!f) return {};
    return Dynamic::function([f](const std::vector<Dynamic>& args) -> Dynamic {
        size_t i = 0;
        auto next = [&] { return i < args.size() ? args[i++] : Dynamic(); };
        if constexpr (std::is_void_v<R>) {
            std::apply(f, std::tuple<Args...>{fromDynamic<Args>(next())...});
            return {};
        } else {
            return toDynamic(std::apply(f, std::tuple<Args...>{fromDynamic<Args>(next())...}));
        }
    });
}

template <class R, class... Args>
std::function<R(Args...)> Convert<std::function<R(Args...)>>::from(const Dynamic& v) {
    auto f = v.fn();
    if (!f) return {};
    return [f](Args... args) -> R {
        Dynamic result = f->call(std::vector<Dynamic>{toDynamic(args)...});
        if constexpr (!std::is_void_v<R>) return fromDynamic<R>(result);
    };
}

// ---- member tables -------------------------------------------------------------------

using Reader = std::function<Dynamic(Object&)>;
using Writer = std::function<void(Object&, const Dynamic&)>;
using Invoker = std::function<Dynamic(Object*, const std::vector<Dynamic>&)>;

struct FieldInfo {
    std::string name;
    bool listed = true;  // function-typed fields are reachable but not listed
    Reader read;         // plain read of the stored field (empty: no storage of its own)
    Writer write;        // plain store, with the conversion to the field's type
    Reader getter;       // get_ accessor, used with property access
    Writer setter;       // set_ accessor, used with property access
};

struct MethodInfo {
    std::string name;
    Invoker invoke;  // object is null for static methods
    Arity arity;     // loose for an adapter over the loose arguments
};

struct StaticInfo {
    std::string name;
    std::function<Dynamic()> read;
    std::function<void(const Dynamic&)> write;
    std::function<Dynamic()> getter;
    std::function<void(const Dynamic&)> setter;
    std::optional<Arity> arity;  // set for class-level functions
};

class ClassInfo {
public:
    const std::string& fullName() const { return fullName_; }  // "zazovu.FlxSprite"
    const std::string& name() const { return name_; }          // "FlxSprite"
    const ClassInfo* parent() const { return parent_; }

    // A new instance made with no constructor arguments; null when the class cannot be made.
    Ref<Object> create() const;
    // A new instance from constructor arguments (the registered factory); null when none.
    Ref<Object> create(const std::vector<Dynamic>& args) const;
    bool creatable() const { return static_cast<bool>(factory_); }

    bool isInstance(const Object* object) const;
    bool isInstance(const Dynamic& value) const { return isInstance(value.object().get()); }
    // True for the class itself and every class below it.
    bool isSubclassOf(const ClassInfo& other) const;

    // Member lookup: this class first, then up the class tree.
    const FieldInfo* findField(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const;
    const StaticInfo* findStatic(std::string_view name) const;  // this class only
    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    const std::vector<MethodInfo>& ownMethods() const { return methods_; }
    const std::vector<StaticInfo>& ownStatics() const { return statics_; }
    // The C++ class the table describes (null for the root class).
    const std::type_info* cppType() const { return cppType_; }

    Dynamic getStaticByName(const std::string& name, bool propertyAccess = true) const;
    Dynamic setStaticByName(const std::string& name, const Dynamic& value, bool propertyAccess = true) const;

    // The registered class with this dotted name, or null.
    static const ClassInfo* byName(std::string_view fullName);
    // Every registered class, by dotted name.
    static std::vector<const ClassInfo*> all();
    static void registerClass(const ClassInfo& info);

    // Used by RT_REGISTER.
    ClassInfo(std::string fullName, const ClassInfo* parent, std::function<bool(const Object*)> test);
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<StaticInfo> statics_;
    std::function<Ref<Object>(const std::vector<Dynamic>&)> factory_;
    const std::type_info* cppType_ = nullptr;

private:
    std::string fullName_, name_;
    const ClassInfo* parent_;
    std::function<bool(const Object*)> test_;
};

// A callable bound to an object's method: taken twice from the same method of the same
// object, the two compare equal.
Dynamic bindMethod(const Ref<Object>& object, const MethodInfo& method, const ClassInfo& owner);

namespace detail {
// Whether a callable's parameters after `Lead` leading ones are only the loose argument list, which
// the adapter reads itself.
template <class Params, size_t Lead>
constexpr bool takesLooseList() {
    if constexpr (std::tuple_size_v<Params> != Lead + 1)
        return false;
    else
        return std::is_same_v<std::decay_t<std::tuple_element_t<Lead, Params>>, std::vector<Dynamic>>;
}
// A callable object with one signature (a lambda that is not generic) whose parameters after `Lead`
// leading ones are typed.
template <class F, size_t Lead>
concept TypedAdapter = requires {
    typename Signature<decltype(&F::operator())>::Parameters;
}
&&(std::tuple_size_v<ParametersOf<decltype(&F::operator())>> >= Lead) && (!takesLooseList<ParametersOf<decltype(&F::operator())>, Lead>());
template <class T>
struct IsFunctionField : std::false_type {};
template <class S>
struct IsFunctionField<std::function<S>> : std::true_type {};
template <>
struct IsFunctionField<Ref<Function>> : std::true_type {};
}  // namespace detail

// Fills a ClassInfo for the class T; used inside RT_REGISTER blocks as `c`.
template <class T>
class ClassBuilder {
public:
    using Class = T;
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A stored field without accessors.
    template <class V>
    ClassBuilder& field(const char* name, V T::*member) {
        info_.fields_.push_back(makeField(name, member));
        return *this;
    }
    // A stored field with accessors (either may be null): property access goes through them.
    template <class V, class G = std::nullptr_t, class S = std::nullptr_t>
    ClassBuilder& property(const char* name, V T::*member, G getter, S setter) {
        FieldInfo f = makeField(name, member);
        f.getter = makeGetter(getter);
        f.setter = makeSetter(setter);
        info_.fields_.push_back(std::move(f));
        return *this;
    }
    // A property with no storage of its own: found only with property access.
    template <class G, class S = std::nullptr_t>
    ClassBuilder& computed(const char* name, G getter, S setter = nullptr) {
        FieldInfo f;
        f.name = name;
        f.getter = makeGetter(getter);
        f.setter = makeSetter(setter);
        info_.fields_.push_back(std::move(f));
        return *this;
    }
    // A stored field read (and written) through hand-written adapters, for storage with no direct
    // conversion (a weak link, a map keyed by enumeration values); a plain read and write.
    // `listed` false keeps it out of the listed field names, as a function-typed field is.
    ClassBuilder& fieldBy(const char* name, std::function<Dynamic(T&)> read, std::function<void(T&, const Dynamic&)> write = {},
                          bool listed = true) {
        FieldInfo f;
        f.name = name;
        f.listed = listed;
        f.read = [read](Object& o) { return read(static_cast<T&>(o)); };
        if (write) f.write = [write](Object& o, const Dynamic& v) { write(static_cast<T&>(o), v); };
        info_.fields_.push_back(std::move(f));
        return *this;
    }
    // A member by its pointer alone, which carries no defaults: every parameter is required. RT_METHOD
    // also passes the member's call by name, through which the declaration's defaults apply.
    template <class M>
    requires std::is_member_function_pointer_v<M> ClassBuilder& method(const char* name, M member) {
        auto call = [member](T& object, auto&&... a) -> decltype(auto) { return (object.*member)(std::forward<decltype(a)>(a)...); };
        using Params = detail::ParametersOf<M>;
        return addMethod<Params, std::tuple_size_v<Params>>(name, call);
    }
    // A member (or a class-level function reached on instances) called as call(object, arguments...),
    // its parameter types those of `member`: arguments left out take the declaration's defaults.
    template <class M, class Call>
    ClassBuilder& method(const char* name, M, Call call) {
        using Params = detail::ParametersOf<M>;
        constexpr Arity arity = detail::arityOf<Call, Params, T>();
        return addMethod<Params, static_cast<size_t>(arity.parameters - arity.optional)>(name, call);
    }
    // A typed adapter: a callable taking the object and then parameters of its own, whose own
    // defaults apply to arguments left out.
    template <class F>
    requires detail::TypedAdapter<F, 1> ClassBuilder& method(const char* name, F adapter) {
        using Params = typename detail::DropFirst<detail::ParametersOf<decltype(&F::operator())>>::type;
        constexpr Arity arity = detail::arityOf<F, Params, T>();
        return addMethod<Params, static_cast<size_t>(arity.parameters - arity.optional)>(name, adapter);
    }
    // An adapter over the loose argument list (variable arguments, in-place effects on the caller's
    // values); it records no defaults, so a member declared with some is registered typed instead.
    ClassBuilder& method(const char* name, std::function<Dynamic(T&, const std::vector<Dynamic>&)> adapter) {
        info_.methods_.push_back(
            {name, [adapter](Object* o, const std::vector<Dynamic>& args) { return adapter(*static_cast<T*>(o), args); }, {}});
        return *this;
    }
    template <class V>
    ClassBuilder& staticField(const char* name, V* variable) {
        StaticInfo s;
        s.name = name;
        s.read = [variable] { return toDynamic(*variable); };
        s.write = [variable](const Dynamic& v) { *variable = fromDynamic<V>(v); };
        info_.statics_.push_back(std::move(s));
        return *this;
    }
    template <class V, class G, class S>
    ClassBuilder& staticProperty(const char* name, V* variable, G getter, S setter) {
        StaticInfo s;
        s.name = name;
        if (variable) {
            s.read = [variable] { return toDynamic(*variable); };
            s.write = [variable](const Dynamic& v) { *variable = fromDynamic<V>(v); };
        }
        if constexpr (!std::is_same_v<G, std::nullptr_t>) s.getter = [getter] { return toDynamic(getter()); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) s.setter = [setter](const Dynamic& v) { callStaticSetter(setter, v); };
        info_.statics_.push_back(std::move(s));
        return *this;
    }
    // A class-level function by its pointer alone, which carries no defaults: every parameter is
    // required. RT_STATIC_METHOD also passes the call by name, through which the defaults apply.
    template <class R, class... Args>
    ClassBuilder& staticMethod(const char* name, R (*f)(Args...)) {
        return addStaticFunction<std::tuple<Args...>, sizeof...(Args)>(name, f);
    }
    // A class-level function called as call(arguments...), its parameter types those of `function`:
    // arguments left out take the declaration's defaults.
    template <class F, class Call>
    ClassBuilder& staticMethod(const char* name, F, Call call) {
        using Params = detail::ParametersOf<F>;
        constexpr Arity arity = detail::arityOf<Call, Params>();
        return addStaticFunction<Params, static_cast<size_t>(arity.parameters - arity.optional)>(name, call);
    }
    // A typed class-level adapter, whose own defaults apply to arguments left out.
    template <class F>
    requires detail::TypedAdapter<F, 0> ClassBuilder& staticFunction(const char* name, F adapter) {
        using Params = detail::ParametersOf<decltype(&F::operator())>;
        constexpr Arity arity = detail::arityOf<F, Params>();
        return addStaticFunction<Params, static_cast<size_t>(arity.parameters - arity.optional)>(name, adapter);
    }
    // A class-level function with a hand-written adapter over the loose arguments.
    ClassBuilder& staticFunction(const char* name, std::function<Dynamic(const std::vector<Dynamic>&)> call) {
        StaticInfo s;
        s.name = name;
        s.arity = Arity{};
        s.read = [call] { return Dynamic::function(call); };
        info_.statics_.push_back(std::move(s));
        return *this;
    }
    // Creation by class value with arguments (the no-argument form is registered by itself).
    ClassBuilder& factory(std::function<Ref<Object>(const std::vector<Dynamic>&)> make) {
        info_.factory_ = std::move(make);
        return *this;
    }

private:
    template <class Params, size_t Required, class Call>
    ClassBuilder& addMethod(const char* name, Call call) {
        constexpr size_t all = std::tuple_size_v<Params>;
        info_.methods_.push_back({name,
                                  [call](Object* o, const std::vector<Dynamic>& args) {
                                      return detail::callDeclared<Params, Required>(call, args, *static_cast<T*>(o));
                                  },
                                  Arity{static_cast<int>(all), static_cast<int>(all - Required)}});
        return *this;
    }
    template <class Params, size_t Required, class Call>
    ClassBuilder& addStaticFunction(const char* name, Call call) {
        constexpr size_t all = std::tuple_size_v<Params>;
        StaticInfo s;
        s.name = name;
        s.arity = Arity{static_cast<int>(all), static_cast<int>(all - Required)};
        auto invoke = [call](const std::vector<Dynamic>& args) { return detail::callDeclared<Params, Required>(call, args); };
        s.read = [invoke] { return Dynamic::function(invoke); };
        info_.statics_.push_back(std::move(s));
        return *this;
    }

    template <class R, class A>
    static void callStaticSetter(R (*setter)(A), const Dynamic& v) {
        setter(fromDynamic<std::decay_t<A>>(v));
    }

    template <class V>
    static FieldInfo makeField(const char* name, V T::*member) {
        FieldInfo f;
        f.name = name;
        f.listed = !detail::IsFunctionField<V>::value;
        f.read = [member](Object& o) { return toDynamic(static_cast<T&>(o).*member); };
        f.write = [member](Object& o, const Dynamic& v) { static_cast<T&>(o).*member = fromDynamic<V>(v); };
        return f;
    }
    template <class G>
    static Reader makeGetter(G getter) {
        if constexpr (std::is_same_v<G, std::nullptr_t>)
            return {};
        else
            return [getter](Object& o) { return toDynamic((static_cast<T&>(o).*getter)()); };
    }
    template <class S>
    static Writer makeSetter(S setter) {
        if constexpr (std::is_same_v<S, std::nullptr_t>)
            return {};
        else
            return [setter](Object& o, const Dynamic& v) { callSetter(static_cast<T&>(o), setter, v); };
    }
    template <class C, class R, class A>
    static void callSetter(T& o, R (C::*setter)(A), const Dynamic& v) {
        (o.*setter)(fromDynamic<std::decay_t<A>>(v));
    }

    ClassInfo& info_;
};

// The class a builder fills, from the type of the builder expression (used by RT_FIELD and kin).
template <class Builder>
using BuilderClass = typename std::remove_reference_t<Builder>::Class;

// Registers a class value at program start so that ClassInfo::byName finds it.
struct ClassRegistrar {
    explicit ClassRegistrar(const ClassInfo& (*get)()) { ClassInfo::registerClass(get()); }
};

template <class T, class Parent>
ClassInfo describeClass(const char* fullName, void (*describe)(ClassBuilder<T>&)) {
    ClassInfo info(fullName, &Parent::staticClass(), [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; });
    info.cppType_ = &typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.factory_ = [](const std::vector<Dynamic>&) -> Ref<Object> { return make<T>(); };
    ClassBuilder<T> builder(info);
    describe(builder);
    return info;
}

// ---- enumerations --------------------------------------------------------------------

class EnumInfo {
public:
    struct Constructor {
        std::string name;
        int argCount = 0;
    };
    EnumInfo(std::string fullName, std::vector<Constructor> constructors);
    const std::string& fullName() const { return fullName_; }
    const std::string& name() const { return name_; }
    const std::vector<Constructor>& constructors() const { return constructors_; }
    // -1 when the enumeration has no such constructor.
    int indexOf(std::string_view constructor) const;

    // "Invalid enum constructor for <name>: <ctor>" / "Invalid enum arg count for <name>.<ctor>: expected N, got M".
    Dynamic createByName(const std::string& constructor, const std::vector<Dynamic>& args = {}) const;
    Dynamic createByIndex(int index, const std::vector<Dynamic>& args = {}) const;

    static const EnumInfo* byName(std::string_view fullName);
    static void registerEnum(const EnumInfo& info);

private:
    std::string fullName_, name_;
    std::vector<Constructor> constructors_;
};

// A C++ enumeration with argument-free constructors, registered by name:
//   enum class FlxAxes { X, Y, XY };
//   RT_ENUM(zazovu::util::FlxAxes, "zazovu.util.FlxAxes", "X", "Y", "XY")   (in a header, at namespace scope)
//   RT_REGISTER_ENUM(zazovu::util::FlxAxes)                                (in one .cpp)
template <class E>
struct EnumTraits;

template <class E>
struct Convert<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Dynamic to(E v) { return EnumTraits<E>::info().createByIndex(static_cast<int>(v)); }
    static E from(const Dynamic& v) {
        if (auto e = v.enumValue()) return static_cast<E>(e->index);
        if (v.isString()) {
            int i = EnumTraits<E>::info().indexOf(v.str());
            if (i >= 0) return static_cast<E>(i);
        }
        return static_cast<E>(v.asInt());
    }
};

// The constructor name of a C++ enumeration value ("XY").
template <class E>
const std::string& enumName(E value) {
    return EnumTraits<E>::info().constructors().at(static_cast<size_t>(value)).name;
}

}  // namespace rt

// Inside a class body: the class value accessors.
#define RT_CLASS(Name)                                 \
public:                                                \
    static const ::rt::ClassInfo& staticClass();       \
    const ::rt::ClassInfo& classInfo() const override; \
                                                       \
private:

#define RT_CONCAT_INNER(a, b) a##b
#define RT_CONCAT(a, b) RT_CONCAT_INNER(a, b)

// In the class's .cpp: the member table, one line per member, as `c.field(...)` etc.
// The helper names take a number unique in the translation unit (__COUNTER__), so that several
// .cpp files compiled as one unit (the batched build) still give each table its own names.
#define RT_REGISTER(Type, FullName, Parent) RT_REGISTER_AS(Type, FullName, Parent, __COUNTER__)
#define RT_REGISTER_AS(Type, FullName, Parent, id)                                                                     \
    static void RT_CONCAT(rt_describe_, id)(::rt::ClassBuilder<Type> & c);                                             \
    const ::rt::ClassInfo& Type::staticClass() {                                                                       \
        static const ::rt::ClassInfo info = ::rt::describeClass<Type, Parent>(FullName, &RT_CONCAT(rt_describe_, id)); \
        return info;                                                                                                   \
    }                                                                                                                  \
    const ::rt::ClassInfo& Type::classInfo() const { return staticClass(); }                                           \
    static const ::rt::ClassRegistrar RT_CONCAT(rt_registrar_, id)(&Type::staticClass);                                \
    static void RT_CONCAT(rt_describe_, id)([[maybe_unused]] ::rt::ClassBuilder<Type> & c)

// One member of the class that the builder `c` fills, its by-name name spelt from the member.
// PROPERTY: a stored field with get_/set_ accessors (GET or SET: only that one); COMPUTED: accessors
// with no storage of their own.
#define RT_FIELD(c, name) (c).field(#name, &::rt::BuilderClass<decltype(c)>::name)
#define RT_PROPERTY(c, name)                                                                                  \
    (c).property(#name, &::rt::BuilderClass<decltype(c)>::name, &::rt::BuilderClass<decltype(c)>::get_##name, \
                 &::rt::BuilderClass<decltype(c)>::set_##name)
#define RT_PROPERTY_GET(c, name) \
    (c).property(#name, &::rt::BuilderClass<decltype(c)>::name, &::rt::BuilderClass<decltype(c)>::get_##name, nullptr)
#define RT_PROPERTY_SET(c, name) \
    (c).property(#name, &::rt::BuilderClass<decltype(c)>::name, nullptr, &::rt::BuilderClass<decltype(c)>::set_##name)
#define RT_COMPUTED(c, name) (c).computed(#name, &::rt::BuilderClass<decltype(c)>::get_##name, &::rt::BuilderClass<decltype(c)>::set_##name)
#define RT_COMPUTED_GET(c, name) (c).computed(#name, &::rt::BuilderClass<decltype(c)>::get_##name)
#define RT_COMPUTED_SET(c, name) (c).computed(#name, nullptr, &::rt::BuilderClass<decltype(c)>::set_##name)
// METHOD and STATIC_METHOD call the member by its name, so that the declaration's defaults fill in
// the arguments a call by name leaves out; the _AS forms register it under another name (a C++
// keyword, a by-name adapter function with defaults of its own).
#define RT_METHOD(c, name) (c).method(#name, &::rt::BuilderClass<decltype(c)>::name, RT_CALL_MEMBER(name))
#define RT_METHOD_AS(c, byName, member) (c).method(byName, &::rt::BuilderClass<decltype(c)>::member, RT_CALL_MEMBER(member))
#define RT_STATIC(c, name) (c).staticField(#name, &::rt::BuilderClass<decltype(c)>::name)
#define RT_STATIC_PROPERTY(c, name)                                                                                 \
    (c).staticProperty(#name, &::rt::BuilderClass<decltype(c)>::name, &::rt::BuilderClass<decltype(c)>::get_##name, \
                       &::rt::BuilderClass<decltype(c)>::set_##name)
#define RT_STATIC_PROPERTY_GET(c, name) \
    (c).staticProperty(#name, &::rt::BuilderClass<decltype(c)>::name, &::rt::BuilderClass<decltype(c)>::get_##name, nullptr)
#define RT_STATIC_PROPERTY_SET(c, name) \
    (c).staticProperty(#name, &::rt::BuilderClass<decltype(c)>::name, nullptr, &::rt::BuilderClass<decltype(c)>::set_##name)
#define RT_STATIC_METHOD(c, name) \
    (c).staticMethod(#name, &::rt::BuilderClass<decltype(c)>::name, RT_CALL_FUNCTION(::rt::BuilderClass<decltype(c)>::name))
#define RT_STATIC_METHOD_AS(c, byName, function) (c).staticMethod(byName, &function, RT_CALL_FUNCTION(function))
// A call of a member or function by its name, with whatever arguments it is given.
#define RT_CALL_MEMBER(member) \
    [](auto& o, auto&&... a) -> decltype(o.member(static_cast<decltype(a)&&>(a)...)) { return o.member(static_cast<decltype(a)&&>(a)...); }
#define RT_CALL_FUNCTION(function) \
    [](auto&&... a) -> decltype(function(static_cast<decltype(a)&&>(a)...)) { return function(static_cast<decltype(a)&&>(a)...); }

#define RT_ENUM(Type, FullName, ...)                                                           \
    template <>                                                                                \
    struct rt::EnumTraits<Type> {                                                              \
        static const ::rt::EnumInfo& info() {                                                  \
            static const ::rt::EnumInfo value = ::rt::makeSimpleEnum(FullName, {__VA_ARGS__}); \
            return value;                                                                      \
        }                                                                                      \
    };

#define RT_REGISTER_ENUM(Type) \
    static const bool RT_CONCAT(rt_enum_registrar_, __COUNTER__) = (::rt::EnumInfo::registerEnum(::rt::EnumTraits<Type>::info()), true);

namespace rt {
EnumInfo makeSimpleEnum(const char* fullName, std::initializer_list<const char*> names);
}

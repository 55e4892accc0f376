#pragma once
// The loosely typed value: parsed JSON, save data, script values and widget parameters.
// Arrays, records, maps, byte blocks and functions are shared and mutable, by reference.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/Num.h"
#include "runtime/Ref.h"

namespace rt {

class Object;
class ClassInfo;
class EnumInfo;
class Dynamic;

using Array = std::vector<Dynamic>;
using Bytes = std::vector<std::uint8_t>;

// An anonymous record: named fields in insertion order.
class Record {
public:
    bool has(std::string_view name) const;
    // The field's value, or null when absent.
    Dynamic get(std::string_view name) const;
    // Sets a field; a new field goes last.
    void set(std::string_view name, Dynamic value);
    // Appends a field without looking for one of the same name, for builders that already know
    // the name is new (the JSON reader), so that a large record is built in linear time.
    void appendNew(std::string name, Dynamic value);
    void reserve(size_t count);
    bool remove(std::string_view name);
    size_t size() const;
    const std::vector<std::pair<std::string, Dynamic>>& fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, Dynamic>> fields_;
};

// A map keeping its keys in insertion order, so that walks over it are repeatable.
template <class Key>
class OrderedMap {
public:
    bool has(const Key& key) const { return index_.count(key) != 0; }
    Dynamic get(const Key& key) const;
    void set(const Key& key, Dynamic value);
    bool remove(const Key& key);
    size_t size() const { return entries_.size(); }
    const std::vector<std::pair<Key, Dynamic>>& entries() const { return entries_; }

private:
    std::vector<std::pair<Key, Dynamic>> entries_;
    std::unordered_map<Key, size_t> index_;
};
using StringMap = OrderedMap<std::string>;
using IntMap = OrderedMap<Int>;

// A map keyed by object identity (records, arrays, instances...).
class ObjectMap {
public:
    Dynamic get(const Dynamic& key) const;
    void set(const Dynamic& key, Dynamic value);
    bool remove(const Dynamic& key);
    size_t size() const;
    const std::vector<std::pair<Dynamic, Dynamic>>& entries() const;

private:
    std::vector<std::pair<Dynamic, Dynamic>> entries_;
};

// A date, as milliseconds since the epoch.
struct Date {
    Float time = 0;
};

// A callable value. Functions compare by identity: a copy of the Dynamic is the same function.
struct Function {
    std::function<Dynamic(const std::vector<Dynamic>&)> call;
    // Optional identity of a bound method (object and method key), so that the same method of
    // the same object taken twice compares equal.
    const void* boundObject = nullptr;
    std::string methodKey;
};

// A value of an enumeration: its type, constructor name and index, and arguments.
struct EnumValue {
    const EnumInfo* type = nullptr;
    std::string enumName;
    std::string constructor;
    Int index = 0;
    std::vector<Dynamic> args;
};

class Dynamic {
public:
    enum class Kind {
        Null,
        Bool,
        Int,
        Float,
        String,
        Array,
        Record,
        StringMap,
        IntMap,
        ObjectMap,
        Bytes,
        Date,
        Function,
        Enum,
        Object,
        Class,
        EnumType
    };

    Dynamic() = default;
    Dynamic(std::nullptr_t) {}
    Dynamic(bool v) : v_(v) {}
    Dynamic(int v) : v_(static_cast<Int>(v)) {}
    // A float that is a whole number from -1 to 255 is held as an integer (the loose-number rule).
    Dynamic(double v);
    Dynamic(const char* v) : v_(std::string(v)) {}
    Dynamic(std::string v) : v_(std::move(v)) {}
    Dynamic(std::string_view v) : v_(std::string(v)) {}
    Dynamic(Ref<Array> v);
    Dynamic(Ref<Record> v);
    Dynamic(Ref<StringMap> v);
    Dynamic(Ref<IntMap> v);
    Dynamic(Ref<ObjectMap> v);
    Dynamic(Ref<Bytes> v);
    Dynamic(Ref<Date> v);
    Dynamic(Ref<Function> v);
    Dynamic(Ref<EnumValue> v);
    Dynamic(const ClassInfo* v);
    Dynamic(const EnumInfo* v);
    template <class T>
    requires std::is_base_of_v<Object, T> Dynamic(const Ref<T>& v) {
        if (v) v_ = std::static_pointer_cast<Object>(v);
    }

    // A float kept as a float even when whole (for values that are not loose). Inline: the
    // script bridge makes one for every number a script passes.
    static Dynamic strictFloat(double v) {
        Dynamic d;
        d.v_.emplace<Float>(v);
        return d;
    }
    static Dynamic array(std::initializer_list<Dynamic> items = {});
    static Dynamic record(std::initializer_list<std::pair<std::string, Dynamic>> fields = {});
    static Dynamic function(std::function<Dynamic(const std::vector<Dynamic>&)> call);

    Kind kind() const;
    bool isNull() const { return v_.index() == 0; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isFloat() const { return kind() == Kind::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isRecord() const { return kind() == Kind::Record; }
    bool isFunction() const { return kind() == Kind::Function; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isEnum() const { return kind() == Kind::Enum; }

    // Conversions with the by-name rules: a float truncates toward zero, a bool gives 0 or 1,
    // null and other kinds give 0; a number is true when its integer part is not zero.
    Int asInt() const;
    Float asFloat() const;
    bool asBool() const;
    // The value's standard text form ("null", "true", numbers as num::format, ...).
    std::string toString() const;

    // Typed access; null (or an empty string) when the value is of another kind.
    const std::string& str() const;
    Ref<Array> arr() const;
    Ref<Record> rec() const;
    Ref<StringMap> stringMap() const;
    Ref<IntMap> intMap() const;
    Ref<ObjectMap> objectMap() const;
    Ref<Bytes> bytes() const;
    Ref<Date> date() const;
    Ref<Function> fn() const;
    Ref<EnumValue> enumValue() const;
    Ref<Object> object() const;
    const ClassInfo* classValue() const;
    const EnumInfo* enumType() const;
    template <class T>
    Ref<T> as() const {
        return std::dynamic_pointer_cast<T>(object());
    }

    // Record field and array element shortcuts (null when absent or not that kind).
    Dynamic field(std::string_view name) const;
    Dynamic at(size_t index) const;
    // Calls a function value; calling anything else fails.
    Dynamic operator()(const std::vector<Dynamic>& args = {}) const;

    // Numbers and strings compare by value (an int equals a float of the same value),
    // enumeration values by type, constructor and arguments, everything else by identity.
    friend bool operator==(const Dynamic& a, const Dynamic& b);
    // The address behind a reference value (nullptr for null, numbers, bools and strings).
    const void* identity() const;

private:
    using Storage =
        std::variant<std::monostate, bool, Int, Float, std::string, Ref<Array>, Ref<Record>, Ref<StringMap>, Ref<IntMap>, Ref<ObjectMap>,
                     Ref<Bytes>, Ref<Date>, Ref<Function>, Ref<EnumValue>, Ref<Object>, const ClassInfo*, const EnumInfo*>;
    Storage v_;
};

// Defined here, where Dynamic is complete: a vector's size is taken from its element size.
inline size_t Record::size() const { return fields_.size(); }
inline size_t ObjectMap::size() const { return entries_.size(); }

template <class Key>
Dynamic OrderedMap<Key>::get(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? Dynamic() : entries_[it->second].second;
}

template <class Key>
void OrderedMap<Key>::set(const Key& key, Dynamic value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

template <class Key>
bool OrderedMap<Key>::remove(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t at = it->second;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    index_.erase(it);
    for (auto& [k, i] : index_)
        if (i > at) --i;
    return true;
}

}  // namespace rt

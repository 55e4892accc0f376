/*
 * Holds a value whose type is known only at run time, together with the record and object map it
 * can contain. Constructors settle the stored form, and conversion, printing and comparison then
 * branch on kind, the index of the variant's active alternative. Asking for the wrong type gives a
 * zero, empty or null result, whereas calling a value that is no function fails. Containers are
 * held by shared reference, so copies of a value see the same contents.
 */
#include "runtime/Dynamic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/Failure.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

namespace rt {

// Fields lie in a plain list in the order they were added, and lookups walk it from the front, so
// their cost grows with the number of fields.
bool Record::has(std::string_view name) const {
    for (auto& f : fields_)
        if (f.first == name) return true;
    return false;
}

Dynamic Record::get(std::string_view name) const {
    for (auto& f : fields_)
        if (f.first == name) return f.second;
    // A missing field reads the same as one holding null; has tells them apart.
    return {};
}

void Record::set(std::string_view name, Dynamic value) {
    for (auto& f : fields_)
        if (f.first == name) {
            // Replaced in place, so a field set again keeps its position in the order of fields.
            f.second = std::move(value);
            return;
        }
    fields_.emplace_back(std::string(name), std::move(value));
}

// Skips the search that set makes, so the caller must know the name is new. With a duplicate, get
// and set would reach only the first, and remove would bring the second to light.
void Record::appendNew(std::string name, Dynamic value) { fields_.emplace_back(std::move(name), std::move(value)); }

void Record::reserve(size_t count) { fields_.reserve(count); }

bool Record::remove(std::string_view name) {
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
        if (it->first == name) {
            fields_.erase(it);
            return true;
        }
    return false;
}

// Keys match by the == at the end of the file: strings by content, arrays and objects by identity.
// A NaN key equals nothing, itself included, so get does not find it and set appends another
// entry.
Dynamic ObjectMap::get(const Dynamic& key) const {
    for (auto& e : entries_)
        if (e.first == key) return e.second;
    return {};
}

void ObjectMap::set(const Dynamic& key, Dynamic value) {
    for (auto& e : entries_)
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

bool ObjectMap::remove(const Dynamic& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == key) {
            entries_.erase(it);
            return true;
        }
    return false;
}

const std::vector<std::pair<Dynamic, Dynamic>>& ObjectMap::entries() const { return entries_; }

// A double that isLooseInt accepts is stored as an Int, so a number's kind does not tell which
// type it was made from. Use isNumber or asFloat rather than a test for Kind::Float.
Dynamic::Dynamic(double v) {
    if (num::isLooseInt(v))
        v_ = static_cast<Int>(v);
    else
        v_ = v;
}
// Here and in the constructors below, a null reference or pointer leaves the value Null. toString
// and == rely on this when they follow a container's reference without checking it.
Dynamic::Dynamic(Ref<Array> v) {
    if (v) v_ = std::move(v);
}
Dynamic::Dynamic(Ref<Record> v) {
    if (v) v_ = std::move(v);
}
Dynamic::Dynamic(Ref<StringMap> v) {
    if (v) v_ = std::move(v);
}
Dynamic::Dynamic(Ref<IntMap> v) {
    if (v) v_ = std::move(v);
}
Dynamic::Dynamic(Ref<ObjectMap> v) {
    if (v) v_ = std::move(v);
}
Dynamic::Dynamic(Ref<Bytes> v) {
    if (v) v_ = std::move(v);
}
Dynamic::Dynamic(Ref<Date> v) {
    if (v) v_ = std::move(v);
}
Dynamic::Dynamic(Ref<Function> v) {
    if (v) v_ = std::move(v);
}
Dynamic::Dynamic(Ref<EnumValue> v) {
    if (v) v_ = std::move(v);
}
Dynamic::Dynamic(const ClassInfo* v) {
    if (v) v_ = v;
}
Dynamic::Dynamic(const EnumInfo* v) {
    if (v) v_ = v;
}

Dynamic Dynamic::array(std::initializer_list<Dynamic> items) { return Dynamic(std::make_shared<Array>(items)); }

Dynamic Dynamic::record(std::initializer_list<std::pair<std::string, Dynamic>> fields) {
    auto r = std::make_shared<Record>();
    // Goes through set, so a name listed twice keeps its first place and takes the last value.
    for (auto& f : fields) r->set(f.first, f.second);
    return Dynamic(r);
}

Dynamic Dynamic::function(std::function<Dynamic(const std::vector<Dynamic>&)> call) {
    auto f = std::make_shared<Function>();
    f->call = std::move(call);
    return Dynamic(f);
}

// The cast holds only while the enumerators of Kind stand in the same order as the variant's
// alternatives; a type added to one must be added at the same place in the other.
Dynamic::Kind Dynamic::kind() const { return static_cast<Kind>(v_.index()); }

Int Dynamic::asInt() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Kind::Int:
            return std::get<Int>(v_);
        case Kind::Float:
            return num::toInt(std::get<Float>(v_));
        // Text is not parsed: the string "12" gives 0, as do null and the containers.
        default:
            return 0;
    }
}

Float Dynamic::asFloat() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Kind::Int:
            return std::get<Int>(v_);
        case Kind::Float:
            return std::get<Float>(v_);
        default:
            return 0;
    }
}

bool Dynamic::asBool() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(v_);
        case Kind::Int:
            return std::get<Int>(v_) != 0;
        case Kind::Float:
            // Judged by the integer part, so 0.5 and -0.9 are false and 1.5 is true. Strings and
            // containers fall to the default and are false even when not empty.
            return std::trunc(std::get<Float>(v_)) != 0;  // NaN: true, as its integer part is not 0
        default:
            return false;
    }
}

namespace {

// The containers whose text is being built on this thread: a container met again inside
// itself prints as "<cycle>" instead of recursing for ever.
thread_local std::vector<const void*> printing;

// Keeps printing in step with the nesting of toString calls. Only a guard that added its container
// removes it, also when an exception unwinds the call, so a container that appears twice side by
// side is printed in full both times.
struct PrintGuard {
    bool entered;
    explicit PrintGuard(const void* container) {
        entered = std::find(printing.begin(), printing.end(), container) == printing.end();
        if (entered) printing.push_back(container);
    }
    ~PrintGuard() {
        if (entered) printing.pop_back();
    }
};

}  // namespace

std::string Dynamic::toString() const {
    // Only kinds that can contain other values, and so themselves, are tracked here. The rest
    // leave this null, and the guard's answer is then ignored. An array holding 1 and itself
    // prints as "[1,<cycle>]".
    const void* container = nullptr;
    switch (kind()) {
        case Kind::Array:
            container = std::get<Ref<Array>>(v_).get();
            break;
        case Kind::Record:
            container = std::get<Ref<Record>>(v_).get();
            break;
        case Kind::StringMap:
            container = std::get<Ref<StringMap>>(v_).get();
            break;
        case Kind::IntMap:
            container = std::get<Ref<IntMap>>(v_).get();
            break;
        case Kind::ObjectMap:
            container = std::get<Ref<ObjectMap>>(v_).get();
            break;
        case Kind::Enum:
            container = std::get<Ref<EnumValue>>(v_).get();
            break;
        default:
            break;
    }
    PrintGuard guard(container);
    if (container && !guard.entered) return "<cycle>";
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return std::get<bool>(v_) ? "true" : "false";
        case Kind::Int:
            return num::format(std::get<Int>(v_));
        case Kind::Float:
            return num::format(std::get<Float>(v_));
        case Kind::String:
            return std::get<std::string>(v_);
        case Kind::Array: {
            std::string out = "[";
            auto& a = *std::get<Ref<Array>>(v_);
            for (size_t i = 0; i < a.size(); ++i) out += (i ? "," : "") + a[i].toString();
            return out + "]";
        }
        case Kind::Record: {
            auto& r = *std::get<Ref<Record>>(v_);
            // Without this an empty record would print its two halves with both their spaces, as
            // "{  }".
            if (r.size() == 0) return "{}";
            std::string out = "{ ";
            bool first = true;
            for (auto& [name, value] : r.fields()) {
                out += (first ? "" : ", ") + name + " : " + value.toString();
                first = false;
            }
            return out + " }";
        }
        case Kind::StringMap: {
            std::string out = "{";
            bool first = true;
            for (auto& [k, v] : std::get<Ref<StringMap>>(v_)->entries()) {
                out += (first ? "" : ", ") + k + " => " + v.toString();
                first = false;
            }
            return out + "}";
        }
        case Kind::IntMap: {
            std::string out = "{";
            bool first = true;
            for (auto& [k, v] : std::get<Ref<IntMap>>(v_)->entries()) {
                out += (first ? "" : ", ") + num::format(k) + " => " + v.toString();
                first = false;
            }
            return out + "}";
        }
        case Kind::ObjectMap: {
            std::string out = "{";
            bool first = true;
            for (auto& [k, v] : std::get<Ref<ObjectMap>>(v_)->entries()) {
                out += (first ? "" : ", ") + k.toString() + " => " + v.toString();
                first = false;
            }
            return out + "}";
        }
        // The bytes are copied as they are, zeros included, with no check that they form valid
        // text.
        case Kind::Bytes: {
            std::string out;
            for (auto b : *std::get<Ref<Bytes>>(v_)) out += static_cast<char>(b);
            return out;
        }
        case Kind::Date:
            return num::format(std::get<Ref<Date>>(v_)->time);
        case Kind::Function:
            return "<function>";
        case Kind::Enum: {
            auto& e = *std::get<Ref<EnumValue>>(v_);
            // A constructor without arguments prints as its bare name; with arguments 1 and 2 it
            // prints as the name followed by "(1,2)".
            if (e.args.empty()) return e.constructor;
            std::string out = e.constructor + "(";
            for (size_t i = 0; i < e.args.size(); ++i) out += (i ? "," : "") + e.args[i].toString();
            return out + ")";
        }
        case Kind::Object:
            return std::get<Ref<Object>>(v_)->toString();
        case Kind::Class:
            return std::get<const ClassInfo*>(v_)->fullName();
        case Kind::EnumType:
            return std::get<const EnumInfo*>(v_)->fullName();
    }
    return "";
}

// The reference points into this value, or to a shared empty string when it holds no text. It must
// not be used after the value is changed or destroyed.
const std::string& Dynamic::str() const {
    static const std::string empty;
    auto p = std::get_if<std::string>(&v_);
    return p ? *p : empty;
}

template <class T>
static T getOr(const auto& v) {
    // A value of another kind gives T{}, a null reference or pointer, so callers can ask and test
    // in one step, as field does.
    auto p = std::get_if<T>(&v);
    return p ? *p : T{};
}

Ref<Array> Dynamic::arr() const { return getOr<Ref<Array>>(v_); }
Ref<Record> Dynamic::rec() const { return getOr<Ref<Record>>(v_); }
Ref<StringMap> Dynamic::stringMap() const { return getOr<Ref<StringMap>>(v_); }
Ref<IntMap> Dynamic::intMap() const { return getOr<Ref<IntMap>>(v_); }
Ref<ObjectMap> Dynamic::objectMap() const { return getOr<Ref<ObjectMap>>(v_); }
Ref<Bytes> Dynamic::bytes() const { return getOr<Ref<Bytes>>(v_); }
Ref<Date> Dynamic::date() const { return getOr<Ref<Date>>(v_); }
Ref<Function> Dynamic::fn() const { return getOr<Ref<Function>>(v_); }
Ref<EnumValue> Dynamic::enumValue() const { return getOr<Ref<EnumValue>>(v_); }
Ref<Object> Dynamic::object() const { return getOr<Ref<Object>>(v_); }
const ClassInfo* Dynamic::classValue() const { return getOr<const ClassInfo*>(v_); }
const EnumInfo* Dynamic::enumType() const { return getOr<const EnumInfo*>(v_); }

Dynamic Dynamic::field(std::string_view name) const {
    if (auto r = rec()) return r->get(name);
    if (auto o = object()) return o->getFieldByName(std::string(name), true);
    return {};
}

Dynamic Dynamic::at(size_t index) const {
    auto a = arr();
    // An index past the end gives null. A negative one turned into size_t becomes very large and
    // ends up here as well.
    return a && index < a->size() ? (*a)[index] : Dynamic();
}

Dynamic Dynamic::operator()(const std::vector<Dynamic>& args) const {
    // This local reference keeps the function alive during the call, even if the call overwrites
    // the value it was reached through.
    auto f = fn();
    if (!f || !f->call) fail("Cannot call " + toString());
    return f->call(args);
}

const void* Dynamic::identity() const {
    return std::visit(
        [](const auto& x) -> const void* {
            using T = std::decay_t<decltype(x)>;
            // Class and enum types are plain pointers and give their own address; shared
            // references give the address of what they point to. Numbers, text, booleans and null
            // have no identity and give nullptr, so two of them must not be compared this way.
            if constexpr (std::is_pointer_v<T>)
                return x;
            else if constexpr (requires { x.get(); })
                return x.get();
            else
                return nullptr;
        },
        v_);
}

bool operator==(const Dynamic& a, const Dynamic& b) {
    using K = Dynamic::Kind;
    K ka = a.kind(), kb = b.kind();
    // Numbers come before the test for equal kinds, so an Int and a Float can be equal. Two Ints
    // are compared directly, and other pairs as floating point.
    if (a.isNumber() && b.isNumber()) {
        if (ka == K::Int && kb == K::Int) return std::get<Int>(a.v_) == std::get<Int>(b.v_);
        return a.asFloat() == b.asFloat();
    }
    if (ka != kb) return false;
    switch (ka) {
        case K::Null:
            return true;
        case K::Bool:
            return std::get<bool>(a.v_) == std::get<bool>(b.v_);
        case K::String:
            return std::get<std::string>(a.v_) == std::get<std::string>(b.v_);
        case K::Enum: {
            auto& x = *std::get<Ref<EnumValue>>(a.v_);
            auto& y = *std::get<Ref<EnumValue>>(b.v_);
            // Enum values are equal by content, without being the same instance. Their arguments
            // go through this same operator, so an array among them still has to be the same
            // array.
            return x.enumName == y.enumName && x.index == y.index && x.constructor == y.constructor && x.args == y.args;
        }
        case K::Function: {
            auto& x = *std::get<Ref<Function>>(a.v_);
            auto& y = *std::get<Ref<Function>>(b.v_);
            if (&x == &y) return true;
            // Two Function instances bound to the same object under the same method key count as
            // one, so a method fetched twice compares equal. Functions without a bound object are
            // equal only to themselves.
            return x.boundObject && x.boundObject == y.boundObject && x.methodKey == y.methodKey;
        }
        default:
            // The kinds left here are compared by address: two separate arrays with the same items
            // differ, and so do two dates with the same time.
            return a.identity() == b.identity();
    }
}

}  // namespace rt

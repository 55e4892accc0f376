#pragma once
// A value of an engine object that a frame reads over thousands of objects (a position, a size,
// an angle and its motion, a flag, the alpha) as a member that reads and writes like the plain
// value it holds: code uses it as a double or a bool, and by name it is registered as one.
// Every write goes through it, so it is where those values can be kept in a store of compact
// records beside other objects' instead of inside each object, without the code that uses them
// changing. Today it holds its value itself.
#include "runtime/Reflect.h"

namespace zazovu {

template <class T>
class StoredValue {
public:
    constexpr StoredValue() = default;
    constexpr StoredValue(T value) : value_(value) {}
    constexpr operator T() const { return value_; }
    constexpr T get() const { return value_; }
    // A loose value of what it holds, as the plain value converts (one conversion, not two).
    operator rt::Dynamic() const { return rt::Dynamic(value_); }
    constexpr StoredValue& operator=(T value) {
        value_ = value;
        return *this;
    }
    constexpr StoredValue& operator+=(T value) { return *this = value_ + value; }
    constexpr StoredValue& operator-=(T value) { return *this = value_ - value; }
    constexpr StoredValue& operator*=(T value) { return *this = value_ * value; }
    constexpr StoredValue& operator/=(T value) { return *this = value_ / value; }

private:
    T value_{};
};

}  // namespace zazovu

namespace rt {
// By name a stored value is the value it holds.
template <class T>
struct Convert<zazovu::StoredValue<T>> {
    static Dynamic to(const zazovu::StoredValue<T>& v) { return Convert<T>::to(v.get()); }
    static zazovu::StoredValue<T> from(const Dynamic& v) { return Convert<T>::from(v); }
};
}  // namespace rt

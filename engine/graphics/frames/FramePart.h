#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "runtime/Reflect.h"

namespace zazovu::math {
class FlxPoint;
class FlxRect;
}  // namespace zazovu::math

namespace zazovu::graphics::frames {

// A frame's point (FlxPoint) or rectangle (FlxRect), held like a reference to it. The atlas
// readers make thousands of frames that are mostly never drawn, so they may leave a part as
// plain values (defer): the object is made from them the first time anyone reaches for it,
// and from then on it is the frame's own object, handed out every time until it is replaced,
// as if it had been there from the start. value() reads a coordinate without making it.
template <class T>
class FramePart {
public:
    // x, y for a point; x, y, width, height for a rectangle.
    static constexpr size_t count = std::is_same_v<T, math::FlxPoint> ? 2 : 4;

    FramePart() { new (&held_.object) rt::Ref<T>(); }
    FramePart(std::nullptr_t) : FramePart() {}
    explicit FramePart(rt::Ref<T> object) { new (&held_.object) rt::Ref<T>(std::move(object)); }
    // A copy refers to the same object, as a copied reference does.
    FramePart(const FramePart& other) { new (&held_.object) rt::Ref<T>(other.ref()); }
    ~FramePart() {
        if (!deferred_) std::destroy_at(&held_.object);
    }
    FramePart& operator=(const FramePart& other) {
        if (this != &other) *this = other.ref();
        return *this;
    }
    FramePart& operator=(rt::Ref<T> object) {
        if (deferred_) {
            new (&held_.object) rt::Ref<T>(std::move(object));
            deferred_ = false;
        } else {
            held_.object = std::move(object);
        }
        return *this;
    }
    FramePart& operator=(std::nullptr_t) { return *this = rt::Ref<T>(); }

    // Drops any object and keeps values to make one from when it is first asked for.
    void defer(double v0, double v1) requires(count == 2) {
        drop();
        held_.values[0] = v0, held_.values[1] = v1;
    }
    void defer(double v0, double v1, double v2, double v3) requires(count == 4) {
        drop();
        held_.values[0] = v0, held_.values[1] = v1, held_.values[2] = v2, held_.values[3] = v3;
    }

    const rt::Ref<T>& ref() const {
        if (deferred_) [[unlikely]]
            make();
        return held_.object;
    }
    operator const rt::Ref<T>&() const { return ref(); }
    T* operator->() const { return ref().get(); }
    T& operator*() const { return *ref(); }
    T* get() const { return ref().get(); }
    explicit operator bool() const { return deferred_ || held_.object != nullptr; }
    // Coordinate i (in the order of count) without making the object; 0 when there is none.
    double value(size_t i) const;
    bool deferred() const { return deferred_; }

    friend bool operator==(const FramePart& a, std::nullptr_t) { return !a; }
    friend bool operator==(const FramePart& a, const rt::Ref<T>& b) { return a.ref() == b; }
    friend bool operator==(const FramePart& a, const FramePart& b) { return a.ref() == b.ref(); }

private:
    void make() const;
    void drop() {
        if (!deferred_) std::destroy_at(&held_.object);
        deferred_ = true;
    }
    // The object, or while deferred the values it is to be made from: never both.
    union Held {
        Held() {}
        ~Held() {}
        rt::Ref<T> object;
        double values[count];
    };
    mutable Held held_;
    mutable bool deferred_ = false;
};

extern template class FramePart<math::FlxPoint>;
extern template class FramePart<math::FlxRect>;

}  // namespace zazovu::graphics::frames

namespace rt {
// By name a part reads and writes as the object it stands for.
template <class T>
struct Convert<zazovu::graphics::frames::FramePart<T>> {
    static Dynamic to(const zazovu::graphics::frames::FramePart<T>& part) { return Convert<Ref<T>>::to(part.ref()); }
    static zazovu::graphics::frames::FramePart<T> from(const Dynamic& v) {
        return zazovu::graphics::frames::FramePart<T>(Convert<Ref<T>>::from(v));
    }
};
}  // namespace rt

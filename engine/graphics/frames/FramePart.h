#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "runtime/Reflect.h"

namespace zazovu::math {
class FlxPoint;
class FlxRect;
}  // namespace zazovu::math

namespace zazovu::graphics::frames {

class FrameArena;

// The small reads and writes are always inlined: the class is instantiated once, in
// FramePart.cpp, and the compiler would otherwise call them out of line.
// A point (FlxPoint) or rectangle (FlxRect) of a frame or an object, held like a reference to
// it. The atlas readers make thousands of frames that are mostly never drawn, and an object's
// own points (its motion, scale, origin...) are read every frame from the object's own lines,
// so a part may be left as plain values (defer): the object is made from them the first time
// anyone reaches for it, and from then on it is the owner's own object, handed out every time
// until it is replaced, as if it had been there from the start. value(), x() and y() read a
// coordinate, and the point writes below change one, without making it.
template <class T>
class FramePart {
public:
    // x, y for a point; x, y, width, height for a rectangle.
    static constexpr size_t count = std::is_same_v<T, math::FlxPoint> ? 2 : 4;

    FramePart() { new (&held_.object) rt::Ref<T>(); }
    FramePart(std::nullptr_t) : FramePart() {}
    explicit FramePart(rt::Ref<T> object) : state_(objectState(object.get())) { new (&held_.object) rt::Ref<T>(std::move(object)); }
    // A copy refers to the same object, as a copied reference does.
    FramePart(const FramePart& other) : FramePart(other.ref()) {}
    ~FramePart() {
        if (!deferred()) std::destroy_at(&held_.object);
    }
    FramePart& operator=(const FramePart& other) {
        if (this != &other) *this = other.ref();
        return *this;
    }
    FramePart& operator=(rt::Ref<T> object) {
        const std::uintptr_t state = objectState(object.get());
        if (deferred())
            new (&held_.object) rt::Ref<T>(std::move(object));
        else
            held_.object = std::move(object);
        state_ = state;
        return *this;
    }
    FramePart& operator=(std::nullptr_t) { return *this = rt::Ref<T>(); }

    // While deferred, the object is to be made in `arena` (its owner's block, alive while the
    // owner is) instead of on the heap; no change once the object exists.
    void makeIn(FrameArena* arena) {
        if (deferred() && arena) state_ = reinterpret_cast<std::uintptr_t>(arena) | deferredBit;
    }

    // Drops any object and keeps values to make one from when it is first asked for.
    void defer(double v0, double v1) requires(count == 2) {
        drop();
        held_.values[0] = v0, held_.values[1] = v1;
    }
    void defer(double v0, double v1, double v2, double v3) requires(count == 4) {
        drop();
        // Copied `count` at a time: clang checks the body even where `count` is 2 (the explicit
        // instantiations of a point's part), and four stores by index would read as past the end.
        const double given[] = {v0, v1, v2, v3};
        for (std::size_t i = 0; i < count; ++i) held_.values[i] = given[i];
    }

    [[gnu::always_inline]] const rt::Ref<T>& ref() const {
        if (deferred()) [[unlikely]]
            make();
        return held_.object;
    }
    operator const rt::Ref<T>&() const { return ref(); }
    T* operator->() const { return ref().get(); }
    T& operator*() const { return *ref(); }
    T* get() const { return ref().get(); }
    [[gnu::always_inline]] explicit operator bool() const { return deferred() || held_.object != nullptr; }
    // Coordinate i (x, y, then width, height for a rectangle), without making the object; 0
    // when there is none.
    [[gnu::always_inline]] double value(size_t i) const {
        if (deferred()) return held_.values[i];
        const T* object = held_.object.get();
        if (!object) return 0;
        if constexpr (count == 4)
            return i == 0 ? object->x : i == 1 ? object->y : i == 2 ? object->width : object->height;
        else
            return i == 0 ? object->x : i == 1 ? object->y : 0;
    }
    [[gnu::always_inline]] bool deferred() const { return state_ & deferredBit; }

    // A point's own reads and writes that make no object: while deferred they read and write
    // the values, afterwards the object (through its own setters when a subclass has them, as
    // FlxPoint's assign, store, storeX and storeY do). A write to a part with no object at all
    // (cleared by destroy) does nothing; a read gives 0. The writes that call a point's own
    // setters are member templates, so the rectangle's explicit instantiation never compiles
    // them (clang 14 instantiates members whose constraints fail).
    [[gnu::always_inline]] double x() const requires(count == 2) {
        return deferred() ? held_.values[0] : held_.object ? held_.object->x : 0;
    }
    [[gnu::always_inline]] double y() const requires(count == 2) {
        return deferred() ? held_.values[1] : held_.object ? held_.object->y : 0;
    }
    template <class P = T>
    [[gnu::always_inline]] void assign(double x, double y) requires(count == 2) {
        if (deferred())
            held_.values[0] = x, held_.values[1] = y;
        else if (state_ & plainObjectBit)
            held_.object->x = x, held_.object->y = y;
        else if (held_.object)
            held_.object->assign(x, y);
    }
    template <class P = T>
    [[gnu::always_inline]] void store(double x, double y) requires(count == 2) {
        if (deferred())
            held_.values[0] = x, held_.values[1] = y;
        else if (state_ & plainObjectBit)
            held_.object->x = x, held_.object->y = y;
        else if (held_.object)
            held_.object->store(x, y);
    }
    template <class P = T>
    [[gnu::always_inline]] void storeX(double x) requires(count == 2) {
        if (deferred())
            held_.values[0] = x;
        else if (state_ & plainObjectBit)
            held_.object->x = x;
        else if (held_.object)
            held_.object->storeX(x);
    }
    template <class P = T>
    [[gnu::always_inline]] void storeY(double y) requires(count == 2) {
        if (deferred())
            held_.values[1] = y;
        else if (state_ & plainObjectBit)
            held_.object->y = y;
        else if (held_.object)
            held_.object->storeY(y);
    }
    // Both coordinates at once, for a run of reads: the values while deferred, else the
    // object's x and y (which lie side by side); {0, 0} when there is no object.
    [[gnu::always_inline]] const double* coordinates() const requires(count == 2) {
        static constexpr double none[2] = {0, 0};
        return deferred() ? held_.values : held_.object ? &held_.object->x : none;
    }
    // The same to write to, when writes need no setters (see hasPlainSetters); else null.
    [[gnu::always_inline]] double* plainCoordinates() requires(count == 2) {
        return deferred() ? held_.values : (state_ & plainObjectBit) ? &held_.object->x : nullptr;
    }
    // Whether writes land without any subclass's setters: deferred values, or a plain point.
    [[gnu::always_inline]] bool hasPlainSetters() const requires(count == 2) { return state_ & (deferredBit | plainObjectBit); }

    friend bool operator==(const FramePart& a, std::nullptr_t) { return !a; }
    friend bool operator==(const FramePart& a, const rt::Ref<T>& b) { return a.ref() == b; }
    friend bool operator==(const FramePart& a, const FramePart& b) { return a.ref() == b.ref(); }

private:
    void make() const;
    void drop() {
        if (!deferred()) std::destroy_at(&held_.object);
        state_ = deferredBit;
    }
    // The object, or while deferred the values it is to be made from: never both.
    union Held {
        Held() {}
        ~Held() {}
        rt::Ref<T> object;
        double values[count];
    };
    mutable Held held_;
    // While deferred: the block the object is to be made in (null: the heap) with deferredBit
    // set. Once there is an object (or none): plainObjectBit when it is a plain object of the
    // class, whose setters only store (known once, when the object is taken in).
    static constexpr std::uintptr_t deferredBit = 1, plainObjectBit = 2;
    mutable std::uintptr_t state_ = 0;
    FrameArena* arena() const { return reinterpret_cast<FrameArena*>(state_ & ~(deferredBit | plainObjectBit)); }
    static std::uintptr_t objectState(const T* object);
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

#pragma once
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/util/IFlxDestroyable.h"
#include "engine/util/IFlxPooled.h"
#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "runtime/Reflect.h"

namespace zazovu::util {

// Null-safe release helpers for destroy(): each returns null, so a member is released and
// cleared in one assignment (`sprite = FlxDestroyUtil::destroy(sprite);`).
// The bitmap and display-list helpers take any type with the display list's calls
// (dispose, width/height, contains, removeChild), so they work on whatever the platform layer offers.
class FlxDestroyUtil : public rt::Object {
    RT_CLASS(FlxDestroyUtil)
public:
    template <class T>
    static std::nullptr_t destroy(const rt::Ref<T>& object) {
        if (object) object->destroy();
        return nullptr;
    }
    // A part that keeps plain values until someone reaches for its object (an object's own
    // point): its object, when it has one.
    template <class Part>
    requires requires(const Part& part) {
        part.deferred();
        part.ref();
    }
    static std::nullptr_t destroy(const Part& part) {
        if (!part.deferred() && part.ref()) part.ref()->destroy();
        return nullptr;
    }
    static std::nullptr_t destroy(IFlxDestroyable* object) {
        if (object) object->destroy();
        return nullptr;
    }

    // Visits elements appended during the walk too, then empties the array (which stays usable).
    template <class T>
    static std::nullptr_t destroyArray(std::vector<rt::Ref<T>>* array) {
        if (array) walk(*array, [](const rt::Ref<T>& item) { item->destroy(); });
        return nullptr;
    }
    template <class T>
    static std::nullptr_t destroyArray(std::vector<rt::Ref<T>>& array) {
        return destroyArray(&array);
    }
    template <class T>
    static std::nullptr_t destroyArray(const rt::Ref<std::vector<rt::Ref<T>>>& array) {
        return destroyArray(array.get());
    }

    template <class T>
    static std::nullptr_t put(const rt::Ref<T>& object) {
        if (object) object->put();
        return nullptr;
    }

    template <class Part>
    requires requires(const Part& part) {
        part.deferred();
        part.ref();
    }
    static std::nullptr_t put(const Part& part) {
        if (!part.deferred() && part.ref()) part.ref()->put();
        return nullptr;
    }

    template <class T>
    static std::nullptr_t putArray(std::vector<rt::Ref<T>>* array) {
        if (array) walk(*array, [](const rt::Ref<T>& item) { item->put(); });
        return nullptr;
    }
    template <class T>
    static std::nullptr_t putArray(std::vector<rt::Ref<T>>& array) {
        return putArray(&array);
    }
    template <class T>
    static std::nullptr_t putArray(const rt::Ref<std::vector<rt::Ref<T>>>& array) {
        return putArray(array.get());
    }

    template <class B>
    static std::nullptr_t dispose(const rt::Ref<B>& bitmap) {
        if (bitmap) bitmap->dispose();
        return nullptr;
    }

    // The bitmap itself when its size is exactly width × height; otherwise it is disposed.
    template <class B>
    static rt::Ref<B> disposeIfNotEqual(const rt::Ref<B>& bitmap, double width, double height) {
        if (!bitmap) return nullptr;
        if (static_cast<double>(sizeOf(*bitmap, true)) == width && static_cast<double>(sizeOf(*bitmap, false)) == height) return bitmap;
        bitmap->dispose();
        return nullptr;
    }

    template <class P, class C>
    static std::nullptr_t removeChild(const rt::Ref<P>& parent, const rt::Ref<C>& child) {
        if (parent && child && parent->contains(child)) parent->removeChild(child);
        return nullptr;
    }

private:
    template <class T, class F>
    static void walk(std::vector<rt::Ref<T>>& array, F release) {
        // Indexes, re-reading the length: a release may append to the array.
        for (size_t i = 0; i < array.size(); ++i) {
            rt::Ref<T> item = array[i];
            if (item) release(item);
        }
        array.clear();
    }

    template <class B>
    static auto sizeOf(B& bitmap, bool width) {
        if constexpr (requires { bitmap.get_width(); })
            return width ? bitmap.get_width() : bitmap.get_height();
        else if constexpr (requires { bitmap.width(); })
            return width ? bitmap.width() : bitmap.height();
        else
            return width ? bitmap.width : bitmap.height;
    }
};

}  // namespace zazovu::util

#pragma once
// In-place list helpers for per-frame code: removal by swapping with the last element,
// shrinking and clearing without allocating, and a few queries. Lists are shared
// (`rt::List<T>`), so every change is seen by all holders of the list.
#include <type_traits>

#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace zazovu::util {

namespace detail {
template <class T>
struct IsList : std::false_type {};
template <class U>
struct IsList<rt::Ref<std::vector<U>>> : std::true_type {};
}  // namespace detail

class FlxArrayUtil : public rt::Object {
    RT_CLASS(FlxArrayUtil)
public:
    // Drops elements from the end down to newLength; a negative length or one not below the
    // current length changes nothing (the list never grows).
    template <class T>
    static rt::List<T> setLength(rt::List<T> list, rt::Int newLength) {
        if (!list || newLength < 0) return list;
        auto target = static_cast<size_t>(newLength);
        while (list->size() > target) list->pop_back();
        return list;
    }

    // Removes the first occurrence of element by moving the last element into its place.
    template <class T, class E>
    static rt::List<T> fastSplice(rt::List<T> list, const E& element) {
        if (!list) return list;
        for (size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i] == element) {
                (*list)[i] = std::move(list->back());
                list->pop_back();
                break;
            }
        }
        return list;
    }

    template <class T>
    static rt::List<T> swapAndPop(rt::List<T> list, rt::Int index) {
        // An index outside the list (or a missing list) changes nothing rather than corrupting memory.
        if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return list;
        auto i = static_cast<size_t>(index);
        if (i + 1 != list->size()) (*list)[i] = list->back();
        list->pop_back();
        return list;
    }

    // Empties the list from the end; with recursive, every removed element that is itself a
    // list is emptied the same way.
    template <class T>
    static rt::List<T> clearArray(rt::List<T> list, bool recursive = false) {
        if (!list) return list;
        while (!list->empty()) {
            T item = std::move(list->back());
            list->pop_back();
            if (!recursive) continue;
            if constexpr (detail::IsList<T>::value) {
                clearArray(item, true);
            } else if constexpr (std::is_same_v<T, rt::Dynamic>) {
                if (auto inner = item.arr()) clearArray(inner, true);
            }
        }
        return list;
    }

    template <class T>
    static rt::List<T> flatten2DArray(rt::List<rt::List<T>> rows) {
        auto out = rt::newList<T>();
        if (!rows) return out;
        for (auto& row : *rows)
            if (row) out->insert(out->end(), row->begin(), row->end());
        return out;
    }
    static rt::List<rt::Int> flatten2DArray_Int(rt::List<rt::List<rt::Int>> rows) { return flatten2DArray(rows); }

    template <class T>
    static bool equals(rt::List<T> list1, rt::List<T> list2) {
        if (!list1 && !list2) return true;
        if (!list1 || !list2 || list1->size() != list2->size()) return false;
        for (size_t i = 0; i < list1->size(); ++i)
            if (!((*list1)[i] == (*list2)[i])) return false;
        return true;
    }

    // The last element, or the element type's null for a missing or empty list.
    template <class T>
    static T last(rt::List<T> list) {
        if (!list || list->empty()) return T{};
        return list->back();
    }

    template <class T>
    static rt::List<T> safePush(rt::List<T> list, T element) {
        if (!list) list = rt::newList<T>();
        list->push_back(std::move(element));
        return list;
    }

    template <class T, class E>
    static bool contains(rt::List<T> list, const E& element) {
        if (!list) return false;
        for (auto& item : *list)
            if (item == element) return true;
        return false;
    }

    static rt::List<rt::Int> setLength_Int(rt::List<rt::Int> list, rt::Int newLength) { return setLength(list, newLength); }
};

}  // namespace zazovu::util
